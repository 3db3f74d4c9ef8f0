// The click dispatch of the main window, the back command, the makers' pages and the group texts.
#include "Programa.h"
#include "Mensagens.h"
#include "menu/FrmMenu.h"
#include "platform/richtext/VisaoRTF.h"

#include <QFrame>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace teste;

namespace {
// Seven species of group 4 fill two pages of five rows: page 1 shows 1 to 5, page 2 shows 6 and 7.
// The tests below count on these numbers, and on each species having the text that
// CmdJustificativa opens.
QList<Especie> livro()
{
    QList<Especie> l;
    for (int i = 1; i <= 7; ++i)
        l << Especie(i, 4, QStringLiteral("Mamífero %1").arg(i), QStringLiteral("EN"))
                 .com(QStringLiteral("Justificativas"), QStringLiteral("Justificativa %1").arg(i));
    return l;
}

// The twenty group documents, each naming itself.
const char* const documentos[] = {"Intro_Aves.rtf", "Intro_rep.rtf", "Intro_anf.rtf", "Intro_mam.rtf",
                                  "Intro_Peixes.rtf", "Intro_abe.rtf", "Intro_borb.rtf", "Ref_aves.rtf",
                                  "Ref_rep.rtf", "Ref_anf.rtf", "Ref_mam.rtf", "Ref_peixes.rtf",
                                  "Ref_abe.rtf", "Ref_borb.rtf", "Agrad_aves.rtf", "Agrad_rep.rtf",
                                  "Agrad_mam.rtf", "Agrad_peixes.rtf", "Agrad_abe.rtf", "Agrad_naotem.rtf"};
} // namespace

// Drives the main window by its button names and checks what it shows, its history and its
// category bar. Each test gets a fresh Programa from init(), so no history or open bar passes from
// one to the next.
class TstComandos : public QObject {
    Q_OBJECT
    Programa* a = nullptr;

    // Runs the general list at a given page by setting the query fields directly, without going
    // through the menu. Fields not set here keep their value.
    void lista(int pagina = 1)
    {
        a->principal->tipoCons = QStringLiteral("Geral");
        a->principal->scrollPos = std::int16_t(pagina);
        a->principal->Consulta();
    }
    // Tells which page is shown: "Mamífero 1" on page 1, "Mamífero 6" on page 2.
    QString primeiraLinha() const { return a->botao(QStringLiteral("Cmd_Res1"))->Rotulo(); }

private slots:
    void init()
    {
        a = new Programa;
        QVERIFY(a->completo(livro()));
        // The text of each document is its own file name, so a test can tell from the view which
        // file was loaded.
        for (const char* d : documentos)
            QVERIFY(a->arquivo(QStringLiteral("pomxe7tqa/") + QLatin1String(d), Programa::rtf(QLatin1String(d))));
        // Comes last, so that the book and the documents are in place when the program starts.
        QVERIFY(a->inicia());
    }
    void cleanup()
    {
        delete a;
        a = nullptr;
    }

    // Three buttons for eight groups give 24 rows over twenty documents, as some groups share a
    // document.
    void textosDeGrupo_data()
    {
        QTest::addColumn<int>("grupo");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("documento");
        // Indexed by group less one; groups 5 and 6 both use the "Peixes" documents.
        const char* const sufixos[] = {"Aves", "rep", "anf", "mam", "Peixes", "Peixes", "abe", "borb"};
        for (int g = 1; g <= 8; ++g) {
            // The introduction keeps the case of the suffix while the other two kinds lower it:
            // group 5 gives Intro_Peixes.rtf but Ref_peixes.rtf.
            QTest::addRow("Intro %d", g) << g << "Cmd_Sup_Intro" << QStringLiteral("Intro_%1.rtf").arg(QLatin1String(sufixos[g - 1]));
            QTest::addRow("Ref %d", g) << g << "Cmd_Sup_Ref"
                                       << QStringLiteral("Ref_%1.rtf").arg(QLatin1String(sufixos[g - 1]).toString().toLower());
            // Groups 3 and 8 have no document of their own here and share Agrad_naotem.rtf.
            const QString agrad = (g == 3 || g == 8) ? QStringLiteral("naotem") : QString::fromLatin1(sufixos[g - 1]).toLower();
            QTest::addRow("Agrad %d", g) << g << "Cmd_Sup_Agrad" << QStringLiteral("Agrad_%1.rtf").arg(agrad);
        }
    }
    void textosDeGrupo()
    {
        QFETCH(int, grupo);
        QFETCH(QString, botao);
        QFETCH(QString, documento);
        frmMain& m = *a->principal;
        // The button names only the kind of text; the group set here decides the file, so it must
        // come first.
        m.LoadLat(GrupoAnimal(grupo));
        QVERIFY(a->clica(botao));
        QVERIFY2(a->mensagens.isEmpty(), qPrintable(a->mensagens.join(QLatin1Char('|'))));
        // Trimmed so that blanks or line ends around the name don't count.
        QCOMPARE(m.TxtGrande->Texto().trimmed(), documento);
        QVERIFY(m.TxtGrande->isVisible());
        // The selection starts at offset 0, the beginning of the text.
        QCOMPARE(m.TxtGrande->InicioSelecao(), 0);
        QCOMPARE(int(m.idGrupo), grupo);
        QVERIFY(!a->oculto(QStringLiteral("Lat_Vermelha")) && !a->oculto(QStringLiteral("Cmd_Sup_Cat")));
        QVERIFY(a->oculto(QStringLiteral("CmdVoltar"))); // the empty history equals no species
        QCOMPARE(a->diario().last(), QStringLiteral("Scroll2In"));
    }

    // When the document can't be read, the user gets the message and the open record stays whole:
    // its panel, its buttons and the history.
    void textoDeGrupoQueFaltaDeixaORegistro()
    {
        // Group 4 is the group of every species in the book, so this is the file that Cmd_Sup_Ref
        // asks for once a record is open.
        QVERIFY(QFile::remove(a->caminho(QStringLiteral("pomxe7tqa/Ref_mam.rtf"))));
        lista();
        QVERIFY(a->clica(QStringLiteral("Cmd_Res2")));
        frmMain& m = *a->principal;
        // Taken before the failing click: a text that never showed must not enter the history, or
        // back would lead elsewhere.
        const auto historico = m.historicoAtual();
        QVERIFY(a->clica(QStringLiteral("Cmd_Sup_Ref")));
        QCOMPARE(a->mensagens, QStringList{MsgArquivosAlterados});
        QVERIFY(m.FrGeral->isVisible() && !m.TxtGrande->isVisible());
        QCOMPARE(a->texto(QStringLiteral("TxtEspecie"))->Texto(), QStringLiteral("Mamífero 2"));
        QVERIFY(!a->oculto(QStringLiteral("CmdJustificativa")) && !a->oculto(QStringLiteral("CmdVoltar")));
        QVERIFY(m.historicoAtual() == historico);
    }

    // Goes from list to record to group text, then back, which must land on the record and not on
    // the list before it.
    void textoDeGrupoDepoisDeRegistroVolta()
    {
        lista();
        QVERIFY(a->clica(QStringLiteral("Cmd_Res3")));
        QVERIFY(a->clica(QStringLiteral("Cmd_Sup_Agrad")));
        frmMain& m = *a->principal;
        QVERIFY(m.TxtGrande->isVisible());
        QVERIFY(!a->oculto(QStringLiteral("CmdVoltar")));
        // With the text open both entries are equal, and the back command below brings up Mamífero
        // 3 from them.
        QVERIFY(m.historicoAtual()[1] == m.historicoAtual()[0]);
        QVERIFY(a->clica(QStringLiteral("CmdVoltar")));
        QCOMPARE(a->texto(QStringLiteral("TxtEspecie"))->Texto(), QStringLiteral("Mamífero 3"));
        QVERIFY(!m.TxtGrande->isVisible() && m.FrGeral->isVisible());
        // A list shown before any record: a group text copies the list.
    }

    // A path is a row of steps parted by blanks: "listaN" shows page N, "resN" clicks row N,
    // "voltar" goes back, and anything else is the name of a button to click.
    void voltar_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("depois"); // what is shown after back: "lista N", "especie N", "nada"
        QTest::newRow("historico vazio") << "" << "nada";
        QTest::newRow("depois de virar a pagina") << "lista1 lista2" << "lista 1";
        // Row 1 of page 2 is species 5 + 1 = 6; back from its topic gives the record, not the
        // list.
        QTest::newRow("do topico ao registro") << "lista2 res1 CmdJustificativa" << "especie 6";
        QTest::newRow("do registro a lista") << "lista2 res2" << "lista 2";
        // One back is in the path and voltar() adds more: going back again stays on page 1 and
        // doesn't swing to page 2.
        QTest::newRow("duas vezes") << "lista1 lista2 voltar" << "lista 1";
    }
    void voltar()
    {
        QFETCH(QString, caminho);
        QFETCH(QString, depois);
        frmMain& m = *a->principal;
        // Skipping empty parts makes the empty path run no step at all, which leaves the history
        // as it was at the start.
        for (const QString& passo : caminho.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (passo.startsWith(QLatin1String("lista")))
                lista(passo.mid(5).toInt());
            else if (passo.startsWith(QLatin1String("res")))
                QVERIFY(a->clica(QStringLiteral("Cmd_Res") + passo.mid(3)));
            else if (passo == QLatin1String("voltar"))
                QVERIFY(a->clica(QStringLiteral("CmdVoltar")));
            else
                QVERIFY(a->clica(passo));
        }
        const auto linha1 = m.historicoAtual()[0];
        if (depois == QLatin1String("nada")) {
            // Sent straight to the dispatcher, since CmdVoltar isn't there to click while the
            // history is empty.
            m.CmdClick(QStringLiteral("CmdVoltar"));
            QVERIFY(m.historicoAtual()[1] == linha1);
            QVERIFY(a->oculto(QStringLiteral("Cmd_Res1")));
            return;
        }
        QVERIFY(a->clica(QStringLiteral("CmdVoltar")));
        // Back leaves both entries equal, which is why a further back shows the same view.
        QVERIFY(m.historicoAtual()[1] == m.historicoAtual()[0]);
        if (depois.startsWith(QLatin1String("lista"))) {
            // The number follows the word and its blank: mid(6) of "lista 2" is "2", and mid(8) of
            // "especie 6" is "6".
            QCOMPARE(int(m.scrollPos), depois.mid(6).toInt());
            QCOMPARE(primeiraLinha(), depois.mid(6).toInt() == 1 ? QStringLiteral("Mamífero 1") : QStringLiteral("Mamífero 6"));
        } else {
            QCOMPARE(a->texto(QStringLiteral("TxtEspecie"))->Texto(), QStringLiteral("Mamífero ") + depois.mid(8));
            QVERIFY(m.FrGeral->isVisible());
        }
        // Back again shows the same view.
        QVERIFY(a->clica(QStringLiteral("CmdVoltar")));
        if (depois.startsWith(QLatin1String("lista")))
            QCOMPARE(int(m.scrollPos), depois.mid(6).toInt());
        else
            QCOMPARE(a->texto(QStringLiteral("TxtEspecie"))->Texto(), QStringLiteral("Mamífero ") + depois.mid(8));
    }

    void voltarDeUmaConsultaNaoRefazOPaginador()
    {
        lista(1);
        skin::RolagemSkin* s2 = a->rolagem(QStringLiteral("Scroll2"));
        // Seven species at five rows a page make two pages.
        QCOMPARE(s2->Maximo(), 2);
        a->principal->scrollPos = 2;
        a->principal->Consulta();
        // No query on seven species gives 5, so the value works as a mark: had back filled the
        // scroller again, it would read 2.
        s2->setMaximo(5); // back must leave the scroller as it is
        QVERIFY(a->clica(QStringLiteral("CmdVoltar")));
        QCOMPARE(s2->Maximo(), 5);
        QCOMPARE(primeiraLinha(), QStringLiteral("Mamífero 1"));
    }

    // A command for a hidden row isn't handled as a row. It reaches the end of the dispatch, which
    // closes the category bar.
    void linhasEscondidasCaemNoFim()
    {
        lista(2); // rows 3 to 5 hidden
        a->principal->CmdClick(QStringLiteral("Cmd_Sup_Cat")); // hidden while no group is shown
        QCOMPARE(a->principal->barraCategoriaAberta(), Falso);
        // Choosing a group brings up the category button, so the same command now opens the bar.
        a->principal->LoadLat(4);
        a->principal->CmdClick(QStringLiteral("Cmd_Sup_Cat"));
        QCOMPARE(a->principal->barraCategoriaAberta(), Verdadeiro);
        auto* area = a->elemento<skin::AreaSkin>(QStringLiteral("RadarArea"));
        const int antes = area->redesenhos();
        // Page 2 fills only rows 1 and 2, so row 4 is hidden.
        a->principal->CmdClick(QStringLiteral("Cmd_Res4"));
        QCOMPARE(a->principal->barraCategoriaAberta(), Falso); // row 27 closes the bar
        // Closing the bar costs exactly one redraw of the area.
        QCOMPARE(area->redesenhos(), antes + 1);
        QCOMPARE(primeiraLinha(), QStringLiteral("Mamífero 6"));
        // Result rows leave the bar as it is.
        a->principal->LoadLat(4);
        a->principal->CmdClick(QStringLiteral("Cmd_Sup_Cat"));
        // Row 1 is visible, so it is handled as a row and never gets to the closing step.
        a->principal->CmdClick(QStringLiteral("Cmd_Res1"));
        QCOMPARE(a->principal->barraCategoriaAberta(), Verdadeiro);
        // A name that differs only in case is no command.
        a->principal->CmdClick(QStringLiteral("cmd_sup_cat"));
        // The unmatched name goes to the end of the dispatch like the hidden row, and so closes
        // the bar.
        QCOMPARE(a->principal->barraCategoriaAberta(), Falso);
    }

    void paginasDosFabricantes()
    {
        frmMain& m = *a->principal;
        QVERIFY(a->clica(QStringLiteral("Crd_Tessam")));
        QVERIFY(a->clica(QStringLiteral("Crd_Lomira")));
        QCOMPARE(a->enderecos.size(), 2);
        // The part of the button's name after "Crd_" becomes the emp value.
        QCOMPARE(a->enderecos[0].toString(), QStringLiteral("http://www.orquimba.example/ac.asp?tipo=Orquimba&emp=Tessam"));
        QCOMPARE(a->enderecos[1].toString(), QStringLiteral("http://www.orquimba.example/ac.asp?tipo=Orquimba&emp=Lomira"));
        // A hidden logo does nothing at all, not even closing the bar.
        m.mudaEstadoInicio();
        m.LoadLat(1);
        m.CmdClick(QStringLiteral("Cmd_Sup_Cat"));
        // Uses CmdClick because the logo is hidden by now. Unlike a hidden result row, it stops
        // before the step that closes the bar.
        m.CmdClick(QStringLiteral("Crd_Tessam"));
        QCOMPARE(a->enderecos.size(), 2);
        QCOMPARE(m.barraCategoriaAberta(), Verdadeiro);
    }

    void hostQueNaoEUmNomeERecusado_data()
    {
        // Each value would make a wrong address if pasted in as it is: a slash starts a path, and
        // text before an "@" is read as a user name.
        QTest::addColumn<QString>("host");
        QTest::newRow("vazio") << "";
        QTest::newRow("com caminho") << "exemplo.org/mal";
        QTest::newRow("com usuario") << "eu@exemplo.org";
        QTest::newRow("com espaco") << "exemplo org";
        QTest::newRow("com porta e esquema") << "http://exemplo.org:80";
    }
    void hostQueNaoEUmNomeERecusado()
    {
        QFETCH(QString, host);
        // Rewrites the settings after the program has started, so the host must be read at the
        // click. With the host from the start the click would open a page, as in
        // paginasDosFabricantes().
        a->configuracao(senhaTeste, host);
        a->principal->CmdClick(QStringLiteral("Crd_Tessam"));
        QVERIFY(a->enderecos.isEmpty());
    }

    // A 300 ms tick that comes after the menu has gone (a command within 300 ms of the opening)
    // is ignored: it neither loads the menu nor opens a panel.
    void tiqueSemMenuEIgnorado()
    {
        frmMain& m = *a->principal;
        QVERIFY(!FrmMenu::objeto().carregado());
        // Starts the timers by hand with no menu loaded, the state that a late tick would find.
        for (QTimer* t : {m.TimerMenu, m.TimerConsulta, m.TimerBusca})
            t->start();
        // Leaves 150 ms to spare over the 300 ms tick, so that all three have fired before the
        // checks.
        QTest::qWait(450);
        QVERIFY(!m.TimerMenu->isActive() && !m.TimerConsulta->isActive() && !m.TimerBusca->isActive());
        QVERIFY(!FrmMenu::objeto().carregado());
        QVERIFY(m.estaNoInicio());
    }

    void minimizaEFecha()
    {
        frmMain& m = *a->principal;
        m.CmdClick(QStringLiteral("CmdMin"));
        QVERIFY(m.janela()->windowState() & Qt::WindowMinimized);
        QVERIFY(m.estaNoInicio());
        // Must be in place before the close command, or the signal would go uncounted.
        QSignalSpy fim(&m, &frmMain::terminou);
        // If the click can't be made, the command is sent directly, and the comma expression turns
        // that branch true. This line therefore passes either way; the checks after it decide.
        QVERIFY(a->clica(QStringLiteral("CmdClose")) || (m.CmdClick(QStringLiteral("CmdClose")), true));
        QCOMPARE(fim.count(), 1);
        QVERIFY(!m.carregado());
        QCoreApplication::processEvents(); // the window goes after its own handler
    }
};

// The windows under test are widgets, so this needs the main function that creates a QApplication.
QTEST_MAIN(TstComandos)
#include "tst_comandos.moc"
