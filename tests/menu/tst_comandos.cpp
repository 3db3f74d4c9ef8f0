// The menu's commands with the real main window behind it: the command table's edge cases,
// chapters and group introductions loaded into the main window, the queries handed to it, the
// search box, minimise and close.
#include "Programa.h"

#include "Mensagens.h"
#include "platform/richtext/VisaoRTF.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

#include <qpa/qwindowsysteminterface.h>

using namespace teste;

namespace {

// Ids follow the alphabetical order of the names, so expected results read the same sorted either
// way. The rows are picked for the queries: EN sits in group 1 and group 4, which shows whether a
// query spans groups, and the other categories appear once each. Species 1 has two blanks inside
// its name, so a search for two blanks finds it alone.
const QList<Especie> especies = {
    {1, 1, QStringLiteral("Aus  duplus"), QStringLiteral("EN")},  {2, 4, QStringLiteral("Bus mammalis"), QStringLiteral("EN")},
    {3, 1, QStringLiteral("Cus avis"), QStringLiteral("VU")},     {4, 2, QStringLiteral("Dus reptilis"), QStringLiteral("NT")},
    {5, 3, QStringLiteral("Eus anfibius"), QStringLiteral("DD")}, {6, 1, QStringLiteral("Fus extinctus"), QStringLiteral("RE")},
    {7, 1, QStringLiteral("Gus criticus"), QStringLiteral("CR")},
};

// Closing entries of the main panel's eight buttons, in the order the menu's journal records them.
// They are matched as the tail of the journal, because an open submenu writes its own closing
// entries first.
const QStringList menuOut = {"CreditoOut", "AgradOut", "SinteseOut", "GruposOut",
                             "MetodosOut", "PrefacioOut", "ApresOut",  "IntroOut"};

// The documents of the data folder, stored in other capitals than the command table names them.
const QStringList arquivosDados = {"apres_prop.rtf", "APRES_EXEC.RTF", "met_anex.rtf",   "Met_Obra.rtf", "crd_gerais.rtf",
                                "Crd_Work.rtf",   "crd_auto.rtf",   "intro_geral.rtf", "prefacio.rtf", "sintese.rtf",
                                "agrad.rtf",      "intro_mam.rtf",  "intro_aves.rtf", "intro_rep.rtf", "intro_anf.rtf",
                                "intro_peixes.rtf", "intro_abe.rtf", "intro_borb.rtf"};

// True when the list ends with the given entries in the same order; whatever stands before them is
// ignored.
bool terminaCom(const QStringList& l, const QStringList& fim)
{
    // The length is tested first so that the start index can't go negative. With a journal of 10
    // entries and the 8 of menuOut, the comparison starts at index 2.
    return l.size() >= fim.size() && l.mid(l.size() - fim.size()) == fim;
}

} // namespace

class TstComandos : public QObject {
    Q_OBJECT
    FrmMenu& menu = FrmMenu::objeto();
    // Owns the main window too, so principal() is valid from iniciaPrincipal in init until
    // cleanup.
    std::unique_ptr<Programa> p;

    frmMain* principal() const { return p->principal.get(); }
    // Null while the menu has no skin, so the tests use it inside a modal showing.
    skin::JanelaSkin* js() const { return menu.SknMenu ? menu.SknMenu->ObtemJanela(menu.janela()) : nullptr; }
    QStringList diario() const { return diarioMenu(); }
    // Looks at the main window's skin, not the menu's. A name the skin doesn't hold counts as not
    // visible.
    bool visivelNoPrincipal(const QString& nome) const
    {
        skin::JanelaSkin* j = principal()->SknMapa->ObtemJanela(principal()->janela());
        skin::ElementoSkin* e = j ? j->ElementoPorNome(nome) : nullptr;
        return e && e->visivel();
    }

    bool faz(const QString& acao) { return fazNoMenu(acao); }
    // Stops at the first action that fails, since later ones usually sit in a panel that the
    // earlier ones open.
    bool fazTodos(const QStringList& acoes)
    {
        for (const QString& a : acoes)
            if (!faz(a)) {
                // QVERIFY reports just the expression fazTodos(...), so the failing action is
                // named here.
                qWarning("%s", qPrintable(a));
                return false;
            }
        return true;
    }
    // With descarrega false the body must bring about the unload itself, by a choice that starts
    // the menu's timer or by minimise or close. With true the menu is unloaded as soon as the body
    // ends, even after a failed check.
    void naModal(const std::function<void()>& corpo, bool descarrega = true)
    {
        naModalDoMenu(this, corpo, descarrega);
    }
    // Types into the search box once it shows, as the user does.
    bool digita(const QString& texto)
    {
        // The box appears some time after the panel is toggled, so its existence and visibility
        // are polled for up to two seconds.
        if (!QTest::qWaitFor([&] { return menu.TxtBusca && menu.TxtBusca->isVisible(); }, 2000))
            return false;
        menu.TxtBusca->setFocus();
        QTest::keyClicks(menu.TxtBusca, texto);
        // The keys add to what the box already holds, so this also fails if it didn't start empty.
        // With an empty text no key is sent, and the call just waits for the box and confirms it
        // is empty.
        return menu.TxtBusca->text() == texto;
    }

private slots:
    void init()
    {
        p = std::make_unique<Programa>();
        QVERIFY(p->skinsTeste({QStringLiteral("menu"), QStringLiteral("mapabio"), QStringLiteral("mapauc")}));
        for (const QString& d : arquivosDados)
            QVERIFY(p->documento(d, QStringLiteral("Documento ") + d));
        QVERIFY(p->iniciaPrincipal(especies, {{12, QStringLiteral("Parque Doze")}}));
        QVERIFY(principal()->estaNoInicio());
    }
    void cleanup() { p.reset(); }

    // Names that no row carries, in other capitals or with a trailing blank: the item fires, the
    // top-bar title of the menu empties, the main window leaves its start screen, nothing else.
    void semComando_data()
    {
        QTest::addColumn<QString>("elemento");
        // The fixture skin has to hold a visible element under each of these names, because clica
        // returns false for one it can't find.
        QTest::newRow("sem linha") << "CmdNada";
        QTest::newRow("outras maiusculas") << "cmdclose";
        QTest::newRow("espaco no fim") << "CmdClose ";
        QTest::newRow("painel em maiusculas") << "CMDMENU";
    }
    void semComando()
    {
        QFETCH(QString, elemento);
        // A marker value: finding it empty later proves that the click cleared it.
        menu.txtBarraSup = QStringLiteral("antes");
        naModal([&] {
            js()->limpaDiario();
            QVERIFY(faz(elemento));
            // The click did reach the item, so the empty panel journal and idle timer below mean
            // that no command matched, not that the click missed.
            QCOMPARE(js()->diarioItens(), QStringList{"start"});
            QVERIFY(menu.txtBarraSup.isEmpty());
            QVERIFY(!principal()->estaNoInicio());
            QVERIFY(diario().isEmpty());
            QVERIFY(!menu.TimerMenu->isActive());
            QVERIFY(menu.carregado());
        });
        QVERIFY(principal()->carregado()); // the program goes on
        QVERIFY(p->mensagens.isEmpty());
    }

    // The three panel buttons leave the start screen alone; every other element leaves it.
    void telaInicial_data()
    {
        QTest::addColumn<QStringList>("preparo");
        QTest::addColumn<QString>("elemento");
        QTest::addColumn<bool>("inicio");
        QTest::newRow("CmdMenu") << QStringList{} << "CmdMenu" << true;
        QTest::newRow("CmdConsulta") << QStringList{} << "CmdConsulta" << true;
        QTest::newRow("CmdBusca") << QStringList{} << "CmdBusca" << true;
        // This button lies in the main panel and the next one in the query panel, so the panel is
        // opened first by calling its toggle directly.
        QTest::newRow("CmdGrupos") << QStringList{"@Menu"} << "CmdGrupos" << false;
        QTest::newRow("Cmd_Cons_Cat") << QStringList{"@Cons"} << "Cmd_Cons_Cat" << false;
    }
    void telaInicial()
    {
        QFETCH(QStringList, preparo);
        QFETCH(QString, elemento);
        QFETCH(bool, inicio);
        naModal([&] {
            QVERIFY(fazTodos(preparo));
            QVERIFY(faz(elemento));
            QCOMPARE(principal()->estaNoInicio(), inicio);
        });
    }

    // The arrow with an empty box still counts as a menu click and so leaves the start screen, but
    // it starts no query and doesn't unload the menu.
    void setaComBuscaVazia()
    {
        // A query overwrites tipoCons, as busca shows with "busca", so the marker survives just
        // when none ran.
        principal()->tipoCons = QStringLiteral("antes");
        naModal([&] {
            QVERIFY(faz(QStringLiteral("@Busca")));
            QVERIFY(digita(QString()));
            js()->limpaDiario();
            QVERIFY(faz(QStringLiteral("Cmd_Busca_Seta")));
            QVERIFY(!principal()->estaNoInicio());
            QCOMPARE(principal()->tipoCons, QStringLiteral("antes")); // no query
            QVERIFY(diario().isEmpty());                              // the search panel stays open
            QVERIFY(!menu.TimerMenu->isActive());
        });
    }

    // Unlike the arrow, Enter is handled by the text box and not by a skin item, so with an empty
    // box even the start screen stays.
    void enterComBuscaVazia()
    {
        principal()->tipoCons = QStringLiteral("antes");
        naModal([&] {
            QVERIFY(faz(QStringLiteral("@Busca")));
            QVERIFY(digita(QString()));
            js()->limpaDiario();
            QTest::keyClick(menu.TxtBusca, Qt::Key_Return);
            QVERIFY(principal()->estaNoInicio()); // nothing at all
            QCOMPARE(principal()->tipoCons, QStringLiteral("antes"));
            QVERIFY(diario().isEmpty());
            QVERIFY(js()->diarioItens().isEmpty());
        });
    }

    // A search by the arrow or by Enter: the text whole and untrimmed, all groups, page 1; the
    // search panel closes before the query runs and the menu unloads 500 ms later.
    void busca_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QList<int>>("resultado");
        // Of the fixture names only "Bus mammalis" contains "us m", which gives id 2. The blank in
        // the middle shows that the text isn't split into words.
        QTest::newRow("seta") << "us m" << false << QList<int>{2};
        QTest::newRow("enter") << "us m" << true << QList<int>{2};
        // Two blanks match "Aus  duplus" alone. If the text were trimmed it would become empty,
        // and an empty search runs no query.
        QTest::newRow("so espacos pela seta") << "  " << false << QList<int>{1};
        QTest::newRow("so espacos com enter") << "  " << true << QList<int>{1};
    }
    void busca()
    {
        QFETCH(QString, texto);
        QFETCH(bool, enter);
        QFETCH(QList<int>, resultado);
        // Browsing group 1 is simulated first. Species 2 belongs to group 4, so a group filter
        // left in place would hide it from the "us m" search.
        principal()->idGrupo = 1;
        principal()->scrollPos = 2;
        menu.txtBarraSup = QStringLiteral("antes");
        naModal(
            [&] {
                QVERIFY(faz(QStringLiteral("@Busca")));
                QVERIFY(digita(texto));
                // Opening the panel wrote entries too; they are dropped so that the journal shows
                // just what the search did.
                js()->limpaDiario();
                if (enter)
                    QTest::keyClick(menu.TxtBusca, Qt::Key_Return);
                else
                    QVERIFY(faz(QStringLiteral("Cmd_Busca_Seta")));
                QCOMPARE(diario(), (QStringList{"BuscaOut", "Busca_SetaOut", "Busca_TxtOut"}));
                QCOMPARE(js()->diarioItens().isEmpty(), enter); // Enter fires no item
                QCOMPARE(menu.txtBarraSup.isEmpty(), !enter);   // nor touches the title
                QVERIFY(menu.TimerMenu->isActive());
            },
            false);
        // Nothing in the body unloads the menu, so naModal returned because the menu's own timer
        // did it.
        QVERIFY(!menu.carregado());
        QVERIFY(!principal()->estaNoInicio());
        QCOMPARE(principal()->tipoCons, QStringLiteral("busca"));
        QCOMPARE(principal()->tBusca, texto);
        QCOMPARE(principal()->idGrupo, 0);
        QCOMPARE(principal()->scrollPos, 1);
        // idResultado counts from 1 and the expected list from 0, so resultado[0] is compared with
        // idResultado(1).
        for (int i = 0; i < resultado.size(); ++i)
            QCOMPARE(int(principal()->idResultado(i + 1)), resultado[i]);
    }

    // Every query row: its kind, all groups from page 1, the query panel closed; the old search
    // text kept.
    void consultas_data()
    {
        // The last step of each path is the query itself; the steps before it open the panels that
        // lead there.
        QTest::addColumn<QStringList>("caminho");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QList<int>>("resultado");
        const QStringList cat{"@Cons", "Cmd_Cons_Cat"};
        const QStringList ame = cat + QStringList{"Cmd_Cat_Ame"};
        QTest::newRow("lista") << QStringList{"@Cons", "Cmd_Cons_Lista"} << "Geral" << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("NT") << (cat + QStringList{"Cmd_Cat_NT"}) << "NT" << QList<int>{4};
        QTest::newRow("DD") << (cat + QStringList{"Cmd_Cat_DD"}) << "DD" << QList<int>{5};
        QTest::newRow("RE") << (ame + QStringList{"Cmd_Cat_Ame_RE"}) << "RE" << QList<int>{6};
        QTest::newRow("CR") << (ame + QStringList{"Cmd_Cat_Ame_CR"}) << "CR" << QList<int>{7};
        // Species 1 is in group 1 and species 2 in group 4. With idGrupo preset to 1, a filter
        // that was kept would leave species 2 out.
        QTest::newRow("EN de todos os grupos") << (ame + QStringList{"Cmd_Cat_Ame_EN"}) << "EN" << QList<int>{1, 2};
        QTest::newRow("VU") << (ame + QStringList{"Cmd_Cat_Ame_VU"}) << "VU" << QList<int>{3};
    }
    void consultas()
    {
        QFETCH(QStringList, caminho);
        QFETCH(QString, tipo);
        QFETCH(QList<int>, resultado);
        principal()->idGrupo = 1; // a group was being browsed
        principal()->scrollPos = 3;
        principal()->newCons = Falso;
        principal()->tBusca = QStringLiteral("busca antiga");
        naModal(
            [&] {
                // Runs everything but the last step. For NT that is "@Cons" and "Cmd_Cons_Cat",
                // after which the journal is cleared and "Cmd_Cat_NT" is clicked on its own.
                QVERIFY(fazTodos(caminho.mid(0, caminho.size() - 1)));
                js()->limpaDiario();
                QVERIFY(faz(caminho.last()));
                // Compares just the tail, because the deeper category panels may write closing
                // entries before these two.
                QCOMPARE(diario().mid(diario().size() - 2), (QStringList{"Cons_CatOut", "Cons_ListaOut"}));
                QVERIFY(menu.TimerMenu->isActive());
            },
            false);
        QVERIFY(!menu.carregado());
        QCOMPARE(principal()->tipoCons, tipo);
        QCOMPARE(principal()->idGrupo, 0);
        QCOMPARE(principal()->scrollPos, 1);
        QCOMPARE(principal()->tBusca, QStringLiteral("busca antiga"));
        // Checks the leading rows in order; the "lista" row names five of the seven species.
        for (int i = 0; i < resultado.size(); ++i)
            QCOMPARE(int(principal()->idResultado(i + 1)), resultado[i]);
    }

    // Chapters and group introductions: the document in the large text view with the caret at its
    // start, the main panel closed, the title or the group's side tab.
    void documentos_data()
    {
        QTest::addColumn<QStringList>("caminho");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("grupo"); // 0: a chapter, idGrupo kept at 3
        QTest::addColumn<QString>("aba");
        const QStringList ap{"@Menu", "CmdApres"}, met{"@Menu", "CmdMetodos"}, crd{"@Menu", "CmdCreditos"},
            gr{"@Menu", "CmdGrupos"}, m{"@Menu"};
        // The path comes in by value, so adding the element's name leaves the shared prefixes ap,
        // met, crd, gr and m unchanged for the next rows.
        auto linha = [&](const char* tag, QStringList c, const char* elem, const QString& t, const char* a, int g,
                         const char* aba) {
            c << QLatin1String(elem);
            QTest::newRow(tag) << c << t << QString::fromLatin1(a) << g << QString::fromLatin1(aba);
        };
        linha("Cmd_Ap_Prop", ap, "Cmd_Ap_Prop", QStringLiteral("APRESENTAÇÃO - INSTITUIÇÃO PROPONENTE"), "apres_prop.rtf", 0, "");
        linha("Cmd_Ap_Exec", ap, "Cmd_Ap_Exec", QStringLiteral("APRESENTAÇÃO - INSTITUIÇÃO EXECUTORA"), "APRES_EXEC.RTF", 0, "");
        linha("Cmd_Met_Anex", met, "Cmd_Met_Anex", QStringLiteral("MÉTODOS - ANEXOS"), "met_anex.rtf", 0, "");
        linha("Cmd_Met_Obra", met, "Cmd_Met_Obra", QStringLiteral("MÉTODOS - ORGANIZAÇÃO DA OBRA"), "Met_Obra.rtf", 0, "");
        linha("Cmd_Crd_Gerais", crd, "Cmd_Crd_Gerais", QStringLiteral("CRÉDITOS - GERAIS"), "crd_gerais.rtf", 0, "");
        linha("Cmd_Crd_Work", crd, "Cmd_Crd_Work", QStringLiteral("CRÉDITOS - PARTICIPANTES DO WORKSHOP"), "Crd_Work.rtf", 0, "");
        linha("Cmd_Crd_Auto", crd, "Cmd_Crd_Auto", QStringLiteral("CRÉDITOS - AUTORES"), "crd_auto.rtf", 0, "");
        linha("CmdIntro", m, "CmdIntro", QStringLiteral("INTRODUÇÃO GERAL"), "intro_geral.rtf", 0, "");
        linha("CmdPrefacio", m, "CmdPrefacio", QStringLiteral("PREFÁCIO"), "prefacio.rtf", 0, "");
        linha("CmdSintese", m, "CmdSintese", QStringLiteral("SÍNTESE"), "sintese.rtf", 0, "");
        linha("CmdAgrad", m, "CmdAgrad", QStringLiteral("AGRADECIMENTOS"), "agrad.rtf", 0, "");
        // Group introductions carry no title, so both title bars are expected to be empty for
        // them; the side tab tells which group is open.
        linha("Cmd_Gr_Mam", gr, "Cmd_Gr_Mam", QString(), "intro_mam.rtf", 4, "Lat_Mam");
        linha("Cmd_Gr_Aves", gr, "Cmd_Gr_Aves", QString(), "intro_aves.rtf", 1, "Lat_Aves");
        linha("Cmd_Gr_Rep", gr, "Cmd_Gr_Rep", QString(), "intro_rep.rtf", 2, "Lat_Rep");
        linha("Cmd_Gr_Anf", gr, "Cmd_Gr_Anf", QString(), "intro_anf.rtf", 3, "Lat_Anf");
        // Both fish groups load the same document, so the group number, 5 or 6, and the side tab
        // are what tell these two rows apart.
        linha("Cmd_Gr_PMar", gr, "Cmd_Gr_PMar", QString(), "intro_peixes.rtf", 5, "Lat_PMar");
        linha("Cmd_Gr_PAg", gr, "Cmd_Gr_PAg", QString(), "intro_peixes.rtf", 6, "Lat_PAg");
        linha("Cmd_Gr_Abe", gr, "Cmd_Gr_Abe", QString(), "intro_abe.rtf", 7, "Lat_Abe");
        linha("Cmd_Gr_Borb", gr, "Cmd_Gr_Borb", QString(), "intro_borb.rtf", 8, "Lat_Borb");
    }
    void documentos()
    {
        QFETCH(QStringList, caminho);
        QFETCH(QString, titulo);
        QFETCH(QString, arquivo);
        QFETCH(int, grupo);
        QFETCH(QString, aba);
        // A chapter has to leave this 3 alone, while a group row replaces it with its own number.
        principal()->idGrupo = 3;
        naModal([&] {
            QVERIFY(fazTodos(caminho));
            QVERIFY(p->mensagens.isEmpty());
            QCOMPARE(menu.txtBarraSup, titulo);
            QVERIFY(terminaCom(diario(), menuOut)); // the main panel closed, its submenu first
            // The timer has been started, but naModal unloads the menu right after the body, so
            // these rows don't sit out the delay.
            QVERIFY(menu.TimerMenu->isActive());
        });
        VisaoRTF* t = principal()->TxtGrande;
        QVERIFY(t->isVisible());
        // Trimmed because the fixture ends in a paragraph mark, which can leave a line break after
        // the text.
        QCOMPARE(t->Texto().trimmed(), QStringLiteral("Documento ") + arquivo);
        // Start 0 with length 0 means a bare caret at the top, with nothing selected.
        QCOMPARE(t->InicioSelecao(), 0);
        QCOMPARE(t->ComprimentoSelecao(), 0);
        QCOMPARE(principal()->txtBarraSup->Texto(), titulo);
        QVERIFY(!visivelNoPrincipal(QStringLiteral("Scroll2")));
        QCOMPARE(int(principal()->idGrupo), grupo ? grupo : 3);
        // The red side strip and the introduction button belong to group pages; a chapter must
        // show neither.
        QCOMPARE(visivelNoPrincipal(QStringLiteral("Lat_Vermelha")), grupo != 0);
        QCOMPARE(visivelNoPrincipal(QStringLiteral("Cmd_Sup_Intro")), grupo != 0);
        if (!aba.isEmpty())
            QVERIFY(visivelNoPrincipal(aba));
    }

    // A missing chapter: the message while the panel is still open; then the panel closes and the
    // menu unloads 500 ms later; the main window only left its start screen.
    void capituloAusente()
    {
        // Removes the copy in this test's temporary folder; the next init writes a new one.
        QVERIFY(QFile::remove(p->caminho(QStringLiteral("pomxe7tqa/prefacio.rtf"))));
        bool abertoNaMensagem = false;
        p->aoMostrarMensagem = [&](const QString&) {
            // Runs while the click is still being handled. "IntroOut" is the last entry of the
            // closing sequence, so its absence together with an idle timer shows that the message
            // comes before the panel has closed and before the unload is scheduled.
            abertoNaMensagem = !diario().contains(QStringLiteral("IntroOut")) && !menu.TimerMenu->isActive();
        };
        QElapsedTimer t;
        naModal(
            [&] {
                QVERIFY(faz(QStringLiteral("@Menu")));
                QVERIFY(faz(QStringLiteral("CmdPrefacio")));
                // Started once the click has returned, so the menu's 500 ms are already running by
                // then.
                t.start();
                QCOMPARE(p->mensagens, QStringList{MsgArquivosAlterados});
                QVERIFY(abertoNaMensagem);
                QVERIFY(terminaCom(diario(), menuOut));
                // The menu sets its title even though the document is missing, while the main
                // window's title bar stays empty, as checked below.
                QCOMPARE(menu.txtBarraSup, QStringLiteral("PREFÁCIO"));
            },
            false);
        // The lower bound is under 500 because the count began a little after the menu's timer
        // did; the upper one leaves room for a slow machine.
        QVERIFY2(t.elapsed() >= 450 && t.elapsed() < 900, qPrintable(QString::number(t.elapsed())));
        QVERIFY(!principal()->estaNoInicio());
        QVERIFY(!principal()->TxtGrande->isVisible());
        QVERIFY(principal()->txtBarraSup->Texto().isEmpty());
    }

    // "CmdMin": the menu unloads at once, then the main window minimises, off its start screen.
    void minimiza()
    {
        // Clears itself when the window is destroyed, so it can be tested after the menu is gone.
        QPointer<QWidget> j;
        naModal(
            [&] {
                j = menu.janela();
                // Minimising is tried with a panel and a submenu open, so the unload has to cope
                // with both.
                QVERIFY(fazTodos({QStringLiteral("@Menu"), QStringLiteral("CmdGrupos")}));
                QVERIFY(faz(QStringLiteral("CmdMin")));
                QVERIFY(!menu.carregado());
                QVERIFY(!menu.TimerMenu);
            },
            false);
        QVERIFY(principal()->janela()->isMinimized());
        QVERIFY(!principal()->estaNoInicio());
        QVERIFY(principal()->carregado());
        // The widget may be destroyed later than the unload, so the check is repeated while events
        // are processed.
        QTRY_VERIFY(!j);
    }

    // "CmdClose": the program ends from inside the menu's own handler; a maps window goes too.
    void fecha()
    {
        // Chooses the skin that the maps window loads; init has copied mapabio.skn into the
        // folder.
        FrmMapas::objeto().TipoMapa = QStringLiteral("mapabio");
        FrmMapas::objeto().Mostra();
        QVERIFY(FrmMapas::objeto().carregado());
        // The frmMain object belongs to p and outlives its window, so the spy and carregado() can
        // still be used after the program has ended.
        QSignalSpy fim(principal(), &frmMain::terminou);
        naModal([&] { QVERIFY(faz(QStringLiteral("CmdClose"))); }, false);
        QVERIFY(!menu.carregado());
        QVERIFY(!principal()->carregado());
        QVERIFY(!FrmMapas::objeto().carregado());
        // Three windows unload here, yet the end of the program is announced once.
        QCOMPARE(fim.count(), 1);
    }

    // The platform's request to close the main window (a window manager's close button) while
    // the menu is up: the unload step runs and the program ends, the menu and a maps window with
    // it. The menu is shown by the real road: a click on the main window's menu button.
    void fechamentoPelaPlataforma_data()
    {
        QTest::addColumn<bool>("comMapa");
        QTest::newRow("com o menu") << false;
        QTest::newRow("com o menu e o mapa") << true;
    }
    void fechamentoPelaPlataforma()
    {
        QFETCH(bool, comMapa);
        if (comMapa) {
            FrmMapas::objeto().TipoMapa = QStringLiteral("mapabio");
            FrmMapas::objeto().Mostra();
            QVERIFY(FrmMapas::objeto().carregado());
        }
        QSignalSpy fim(principal(), &frmMain::terminou);
        QPointer<QWidget> janela = principal()->janela();
        bool pedido = false;
        QTimer::singleShot(0, this, [&] {
            if (QTest::qWaitFor([&] { return menu.carregado() && menu.janela()->isVisible(); }, 2000)) {
                pedido = true;
                QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
                    janela->windowHandle());
            }
            if (menu.carregado()) // the request was dropped: end the showing so that the test ends
                menu.Descarrega();
        });
        skin::JanelaSkin* j = principal()->SknMapa->ObtemJanela(janela);
        skin::ElementoSkin* e = j->ElementoPorNome(QStringLiteral("CmdMenu"));
        QVERIFY(e && e->visivel());
        QTest::mouseClick(principal()->SknMapa->tela(), Qt::LeftButton, {}, e->geometria().center());
        QVERIFY(pedido);
        QCOMPARE(fim.count(), 1);
        QVERIFY(!principal()->carregado());
        QVERIFY(!menu.carregado());
        QVERIFY(!FrmMapas::objeto().carregado());
        QTRY_VERIFY(!janela);
    }

    // While the menu is up, the main window takes no input: a real click on its menu button and
    // a Down key over a list of two pages reach nothing. Afterwards the key turns the page.
    void principalSemEntradaNaModal()
    {
        principal()->tipoCons = QStringLiteral("Geral");
        principal()->scrollPos = 1;
        principal()->newCons = Verdadeiro;
        principal()->Consulta();
        QWidget* janela = principal()->janela();
        QWindow* w = janela->windowHandle();
        skin::JanelaSkin* j = principal()->SknMapa->ObtemJanela(janela);
        skin::ElementoSkin* e = j->ElementoPorNome(QStringLiteral("CmdMenu"));
        QVERIFY(e && e->visivel());
        const QPoint ponto = principal()->SknMapa->tela()->mapTo(janela, e->geometria().center());
        const qsizetype itens = j->diarioItens().size();
        naModal([&] {
            QTest::mouseClick(w, Qt::LeftButton, {}, ponto);
            QTest::keyClick(w, Qt::Key_Down);
            QTest::qWait(400); // a menu timer the click started would have ticked
            QCOMPARE(j->diarioItens().size(), itens);
            QCOMPARE(int(principal()->scrollPos), 1);
            QVERIFY(menu.carregado());
            QVERIFY(diario().isEmpty());
        });
        janela->setFocus();
        QTest::keyClick(w, Qt::Key_Down);
        QCOMPARE(int(principal()->scrollPos), 2);
    }

    // The search box: when the search timer shows it, it takes the keyboard focus; a real click
    // into it puts the focus there, also after the focus went to another window; the keys the
    // user then types land in it.
    void focoDaBusca_data()
    {
        QTest::addColumn<bool>("focoFora");
        QTest::newRow("o temporizador mostra a caixa") << false;
        QTest::newRow("clique depois de o foco sair") << true;
    }
    void focoDaBusca()
    {
        QFETCH(bool, focoFora);
        QString digitado;
        naModal([&] {
            QVERIFY(faz(QStringLiteral("@Busca")));
            QVERIFY(QTest::qWaitFor([&] { return menu.TxtBusca && menu.TxtBusca->isVisible(); }, 2000));
            QWidget* j = menu.janela();
            if (focoFora) {
                principal()->janela()->activateWindow();
                QVERIFY(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == principal()->janela()->windowHandle(); }, 2000));
                const QPoint centro = menu.TxtBusca->mapTo(j, menu.TxtBusca->rect().center());
                QTest::mouseClick(j->windowHandle(), Qt::LeftButton, {}, centro);
            }
            QTRY_COMPARE(QGuiApplication::focusWindow(), j->windowHandle());
            QCOMPARE(QApplication::focusWidget(), menu.TxtBusca);
            // The keys go where the platform sends them: to the window that has the focus.
            for (char c : {'a', 'v', 'e'})
                QTest::keyClick(QGuiApplication::focusWindow(), c);
            digitado = menu.TxtBusca->text();
        });
        QCOMPARE(digitado, QStringLiteral("ave"));
    }

    // The biome map from the menu with the main window behind it.
    void mapaDeBiomas()
    {
        // Choosing the map ends the modal showing by itself. The maps window stays loaded after
        // it, and the Programa destructor unloads it.
        naModal([&] { QVERIFY(fazTodos({"@Menu", "CmdMetodos", "Cmd_Met_Mapas", "Cmd_Met_Map_Bio"})); }, false);
        QVERIFY(!principal()->estaNoInicio());
        QVERIFY(FrmMapas::objeto().carregado());
        QCOMPARE(FrmMapas::objeto().janela()->windowTitle(), QStringLiteral("Mapa Biomas"));
        QVERIFY(principal()->carregado());
    }

    // The road through the main window: its menu button shows the menu, its 300 ms timer opens the
    // main panel.
    void peloPrincipal()
    {
        // Must be queued before the click below, which doesn't return while the menu is up; the
        // lambda runs in the event loop of that showing.
        QTimer::singleShot(0, this, [&] {
            // Eight entries, one for each main panel button, mean that the timer has opened the
            // whole panel, so CmdIntro can then be clicked.
            QVERIFY(QTest::qWaitFor([&] { return menu.carregado() && diario().size() == 8; }, 2000));
            QVERIFY(fazTodos({"CmdIntro"}));
        });
        skin::JanelaSkin* j = principal()->SknMapa->ObtemJanela(principal()->janela());
        skin::ElementoSkin* e = j->ElementoPorNome(QStringLiteral("CmdMenu"));
        QVERIFY(e && e->visivel());
        // Nothing in this test unloads the menu: the click returns once the CmdIntro command has
        // let the menu's own timer do it.
        QTest::mouseClick(principal()->SknMapa->tela(), Qt::LeftButton, {}, e->geometria().center());
        QVERIFY(!menu.carregado()); // the click returned after the menu unloaded
        QCOMPARE(principal()->txtBarraSup->Texto(), QStringLiteral("INTRODUÇÃO GERAL"));
        QVERIFY(principal()->TxtGrande->isVisible());
    }
};

// Supplies main with a QApplication and runs the slots. The moc file is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstComandos)
#include "tst_comandos.moc"
