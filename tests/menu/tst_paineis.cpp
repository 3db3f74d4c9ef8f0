// The menu window's panels, submenus and timers on a fixture skin with every element and state
// the window names: the journal of applied states for each toggle, the search box's delay, the
// close timer unloading the window and opening the chosen map.
#include "Programa.h"

#include "Mensagens.h"
#include "menu/NomesSkin.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

using namespace teste;

namespace {

// These lists are compared with the journal element by element, so their order is part of the
// expectation: it is the order in which the window applies the states. Reordering a list here
// changes what the tests demand.
const QStringList menuIn = {"CreditoIn", "AgradIn", "SinteseIn", "GruposIn", "MetodosIn", "PrefacioIn", "ApresIn", "IntroIn"};
const QStringList menuOut = {"CreditoOut", "AgradOut", "SinteseOut", "GruposOut",
                             "MetodosOut", "PrefacioOut", "ApresOut",  "IntroOut"};
const QStringList grOut = {"Gr_MamOut", "Gr_AvesOut", "Gr_RepOut", "Gr_AnfOut",
                           "Gr_PMarOut", "Gr_PAgOut", "Gr_AbeOut", "Gr_BorbOut"};
const QStringList grIn = {"Gr_MamIn", "Gr_AvesIn", "Gr_RepIn", "Gr_AnfIn", "Gr_PMarIn", "Gr_PAgIn", "Gr_AbeIn", "Gr_BorbIn"};
// The rows nested inside a submenu have lists of their own, because a close is expected from the
// innermost level outwards and the tests build it by concatenation, as in metMapOut + metOut +
// menuOut.
const QStringList metMapOut = {"Met_Map_UCOut", "Met_Map_BioOut"};
const QStringList metOut = {"Met_ObraOut", "Met_AnexOut", "Met_MapasOut"};
const QStringList catAmeOut = {"Cat_Ame_REOut", "Cat_Ame_CROut", "Cat_Ame_ENOut", "Cat_Ame_VUOut"};
const QStringList catOut = {"Cat_AmeOut", "Cat_DDOut", "Cat_NTOut"};
const QStringList consIn = {"Cons_CatIn", "Cons_ListaIn"};
const QStringList consOut = {"Cons_CatOut", "Cons_ListaOut"};
const QStringList buscaIn = {"BuscaIn", "Busca_SetaIn", "Busca_TxtIn"};
const QStringList buscaOut = {"BuscaOut", "Busca_SetaOut", "Busca_TxtOut"};

} // namespace

// The menu and maps windows are reached through objeto(), so they are shared by all the tests
// here, while the Programa around them is new for each test function and data row. Most checks run
// in a lambda given to naModal, while the window is showing. A failing QVERIFY or QCOMPARE there
// returns from the lambda alone, so checks placed after the naModal call can still run and report
// further failures.
class TstPaineis : public QObject {
    Q_OBJECT
    FrmMenu& menu = FrmMenu::objeto();
    // Created in init() and destroyed in cleanup(), so one data row's skins and database do not
    // carry over to the next.
    std::unique_ptr<Programa> p;

    // Null while the menu has no skin loaded. Tests that dereference it directly must do so inside
    // the modal body, before anything unloads the window.
    skin::JanelaSkin* js() const { return menu.SknMenu ? menu.SknMenu->ObtemJanela(menu.janela()) : nullptr; }
    QStringList diario() const { return diarioMenu(); }
    bool faz(const QString& acao) { return fazNoMenu(acao); }
    // Pass false for descarrega when the body leaves the window to unload through its own close
    // timer, as fechamento() and mapaEscolhido() do; what they measure is that timer ending the
    // showing.
    qint64 naModal(const std::function<void()>& corpo, bool descarrega = true)
    {
        return naModalDoMenu(this, corpo, descarrega);
    }

private slots:
    // Qt Test calls this before every test function and every data row, and does not run the test
    // when a check here fails. The two map skins and the two units in the database are there for
    // mapaEscolhido().
    void init()
    {
        p = std::make_unique<Programa>();
        QVERIFY(p->skinsTeste({QStringLiteral("menu"), QStringLiteral("mapabio"), QStringLiteral("mapauc")}));
        QVERIFY(p->banco({}, {}, {{12, QStringLiteral("Parque Doze")}, {4, QStringLiteral("Estação Quatro")}}));
        QVERIFY(p->conecta());
    }
    // Runs after a failed test too, so the next init() starts without the old Programa.
    void cleanup() { p.reset(); }

    void janela()
    {
        menu.mapa = QStringLiteral("mapauc"); // a load empties it
        naModal([&] {
            QWidget* j = menu.janela();
            QVERIFY(j && j->isVisible());
            QVERIFY(j->windowFlags() & Qt::FramelessWindowHint);
            // The window type is a value spread over several bits, some shared with other types: a
            // plain Qt::Window also has a bit in common with Qt::Tool. Masking and comparing for
            // equality tells them apart, where a bitwise test would not.
            QCOMPARE(j->windowFlags() & Qt::WindowType_Mask, Qt::Tool); // kept out of the task bar
            // manhattanLength() adds the horizontal and vertical distances, so being one pixel off
            // in both directions gives 2 and still passes. This absorbs the rounding of centres
            // for odd and even sizes.
            QVERIFY((j->geometry().center() - j->screen()->availableGeometry().center()).manhattanLength() <= 2);
            QCOMPARE(j->size(), QSize(842, 485));
            QVERIFY(js());
            QCOMPARE(js()->nome(), QStringLiteral("FormMenu"));
            QVERIFY(menu.mapa.isEmpty());
            QVERIFY(menu.TxtBusca && menu.TimerMenu && menu.TimerBusca);
            QCOMPARE(menu.TxtBusca->geometry(), QRect(573, 348, 108, 16));
            QVERIFY(!menu.TxtBusca->hasFrame());
            QCOMPARE(menu.TxtBusca->font().family(), QStringLiteral("Arial"));
            // The size is fractional, so it is read with pointSizeF(); the integer pointSize()
            // could not tell 8.25 from 8.
            QCOMPARE(menu.TxtBusca->font().pointSizeF(), 8.25);
            QVERIFY(menu.TxtBusca->text().isEmpty());
            QVERIFY(!menu.TxtBusca->isVisible());
            QCOMPARE(menu.TimerMenu->interval(), 500);
            QCOMPARE(menu.TimerBusca->interval(), 1000);
            QVERIFY(!menu.TimerMenu->isActive() && !menu.TimerBusca->isActive());
            QVERIFY(diario().isEmpty()); // every panel closed, no state applied
        });
        QVERIFY(!menu.carregado());
        // Unloading must also clear these pointers, not just hide the window: js() relies on a
        // null SknMenu to know that there is no skin to ask.
        QVERIFY(!menu.SknMenu && !menu.TimerMenu && !menu.TimerBusca && !menu.TxtBusca);
    }

    // The states each toggle applies, in order, after the preparing actions; and whether the close
    // timer is running afterwards.
    void estados_data()
    {
        // Column names and types must match the QFETCH calls in estados(), and each row streams
        // its values in this column order.
        QTest::addColumn<QStringList>("preparo");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<bool>("fecha");
        QTest::newRow("painel principal abre") << QStringList{} << "@Menu" << menuIn << false;
        QTest::newRow("painel de consulta abre") << QStringList{} << "@Cons" << consIn << false;
        QTest::newRow("painel de busca abre") << QStringList{} << "@Busca" << buscaIn << false;
        QTest::newRow("unico painel fecha") << QStringList{"@Menu"} << "CmdMenu" << menuOut << true;
        // Three levels are open here, so one click gives 2 + 3 + 8 = 13 states: the map row, then
        // the methods submenu, then the panel. No panel is left, so the close timer must run.
        QTest::newRow("principal fecha com metodos e mapas")
            << QStringList{"@Menu", "CmdMetodos", "Cmd_Met_Mapas"} << "CmdMenu" << (metMapOut + metOut + menuOut) << true;
        // Changing panels closes the old one completely before the new one opens: 4 + 3 + 2
        // closing states, then the 3 opening ones. A panel is open at the end, so the close timer
        // must stay idle.
        QTest::newRow("busca sobre consulta com categorias e ameacadas")
            << QStringList{"@Cons", "Cmd_Cons_Cat", "Cmd_Cat_Ame"} << "CmdBusca"
            << (catAmeOut + catOut + consOut + buscaIn) << false;
        QTest::newRow("consulta e depois CmdMenu") << QStringList{"@Cons"} << "CmdMenu" << (consOut + menuIn) << false;
        QTest::newRow("busca e depois CmdMenu") << QStringList{"@Busca"} << "CmdMenu" << (buscaOut + menuIn) << false;
        QTest::newRow("principal e depois CmdConsulta")
            << QStringList{"@Menu", "CmdGrupos"} << "CmdConsulta" << (grOut + menuOut + consIn) << false;
        QTest::newRow("consulta fecha com categorias")
            << QStringList{"@Cons", "Cmd_Cons_Cat"} << "CmdConsulta" << (catOut + consOut) << true;
        QTest::newRow("busca fecha") << QStringList{"@Busca"} << "CmdBusca" << buscaOut << true;
        QTest::newRow("grupos abre") << QStringList{"@Menu"} << "CmdGrupos" << grIn << false;
        // Submenus of one panel exclude each other. The open one closes first, and the panel
        // itself applies no state, so menuOut does not appear.
        QTest::newRow("apresentacao substitui grupos")
            << QStringList{"@Menu", "CmdGrupos"} << "CmdApres" << (grOut + QStringList{"Ap_PropIn", "Ap_ExecIn"}) << false;
        QTest::newRow("apresentacao substitui metodos com mapas")
            << QStringList{"@Menu", "CmdMetodos", "Cmd_Met_Mapas"} << "CmdApres"
            << (metMapOut + metOut + QStringList{"Ap_PropIn", "Ap_ExecIn"}) << false;
        QTest::newRow("creditos substitui apresentacao")
            << QStringList{"@Menu", "CmdApres"} << "CmdCreditos"
            << QStringList{"Ap_PropOut", "Ap_ExecOut", "Crd_GeraisIn", "Crd_AutoIn", "Crd_WorkIn"} << false;
        QTest::newRow("metodos substitui creditos")
            << QStringList{"@Menu", "CmdCreditos"} << "CmdMetodos"
            << QStringList{"Crd_GeraisOut", "Crd_AutoOut", "Crd_WorkOut", "Met_ObraIn", "Met_AnexIn", "Met_MapasIn"}
            << false;
        QTest::newRow("grupos substitui metodos com mapas")
            << QStringList{"@Menu", "CmdMetodos", "Cmd_Met_Mapas"} << "CmdGrupos" << (metMapOut + metOut + grIn) << false;
        // Closing a submenu is not closing a panel: the main panel remains open, hence false for
        // the timer.
        QTest::newRow("segundo clique fecha grupos") << QStringList{"@Menu", "CmdGrupos"} << "CmdGrupos" << grOut << false;
        QTest::newRow("metodos fecha a linha de mapas primeiro")
            << QStringList{"@Menu", "CmdMetodos", "Cmd_Met_Mapas"} << "CmdMetodos" << (metMapOut + metOut) << false;
        QTest::newRow("linha de mapas abre") << QStringList{"@Menu", "CmdMetodos"} << "Cmd_Met_Mapas"
                                             << QStringList{"Met_Map_UCIn", "Met_Map_BioIn"} << false;
        QTest::newRow("linha de mapas fecha") << QStringList{"@Menu", "CmdMetodos", "Cmd_Met_Mapas"} << "Cmd_Met_Mapas"
                                              << metMapOut << false;
        QTest::newRow("categorias abre") << QStringList{"@Cons"} << "Cmd_Cons_Cat"
                                         << QStringList{"Cat_AmeIn", "Cat_DDIn", "Cat_NTIn"} << false;
        QTest::newRow("categorias fecha a linha de ameacadas primeiro")
            << QStringList{"@Cons", "Cmd_Cons_Cat", "Cmd_Cat_Ame"} << "Cmd_Cons_Cat" << (catAmeOut + catOut) << false;
        QTest::newRow("linha de ameacadas abre")
            << QStringList{"@Cons", "Cmd_Cons_Cat"} << "Cmd_Cat_Ame"
            << QStringList{"Cat_Ame_REIn", "Cat_Ame_CRIn", "Cat_Ame_ENIn", "Cat_Ame_VUIn"} << false;
        // Choosing a map gives the same 13 closing states as clicking CmdMenu with everything
        // open, and starts the same timer. What the tick does afterwards is covered by
        // mapaEscolhido().
        QTest::newRow("mapa de biomas escolhido")
            << QStringList{"@Menu", "CmdMetodos", "Cmd_Met_Mapas"} << "Cmd_Met_Map_Bio" << (metMapOut + metOut + menuOut)
            << true;
    }
    void estados()
    {
        QFETCH(QStringList, preparo);
        QFETCH(QString, acao);
        QFETCH(QStringList, esperado);
        QFETCH(bool, fecha);
        naModal([&] {
            for (const QString& a : preparo)
                QVERIFY2(faz(a), qPrintable(a));
            // Preparation must leave the timer idle; otherwise a timer already running could
            // satisfy the later check for rows that expect a close.
            QVERIFY(!menu.TimerMenu->isActive());
            // Drops the states applied by the preparation, so that the comparison sees those of
            // the tested action alone.
            js()->limpaDiario();
            QVERIFY2(faz(acao), qPrintable(acao));
            QCOMPARE(diario(), esperado);
            QCOMPARE(menu.TimerMenu->isActive(), fecha);
            QVERIFY(menu.carregado()); // nothing unloads before the tick
        });
    }

    // The search box shows 1000 ms after the search panel opened, not at once.
    void caixaDeBusca()
    {
        naModal([&] {
            QVERIFY(faz(QStringLiteral("@Busca")));
            QElapsedTimer t;
            // Started after the click has been handled, so the measured time can come out slightly
            // shorter than the timer's real interval.
            t.start();
            QVERIFY(!menu.TxtBusca->isVisible());
            QVERIFY(menu.TimerBusca->isActive());
            // 800 ms stays below the earliest expected tick: a 1000 ms coarse timer may be 5 %
            // early, at about 950 ms. The lower bound of 930 below leaves a little more room for
            // the late start of the clock.
            QTest::qWait(800);
            QVERIFY(!menu.TxtBusca->isVisible());
            QTRY_VERIFY_WITH_TIMEOUT(menu.TxtBusca->isVisible(), 1000);
            QVERIFY2(t.elapsed() >= 930 && t.elapsed() < 1500, qPrintable(QString::number(t.elapsed())));
            // The timer must stop after its tick; left running, it would tick again every second.
            QVERIFY(!menu.TimerBusca->isActive());
            // Opening the main menu panel hides it again.
            QVERIFY(faz(QStringLiteral("CmdMenu")));
            QVERIFY(!menu.TxtBusca->isVisible());
        });
    }

    // Closing the search panel before the box shows keeps the box hidden.
    void buscaFechadaAntesDaCaixa()
    {
        naModal([&] {
            QVERIFY(faz(QStringLiteral("@Busca")));
            QTest::qWait(300);
            QVERIFY(faz(QStringLiteral("@Menu")));
            // With the 300 ms above this reaches 1300 ms after the panel opened, well past the
            // 1000 ms at which the box would have appeared.
            QTest::qWait(1000);
            QVERIFY(!menu.TxtBusca->isVisible());
        });
    }

    // The last panel closing: 500 ms later the window unloads and the modal showing ends.
    void fechamento_data()
    {
        // Each row opens one panel and closes it with that panel's own button, so that no panel is
        // left open.
        QTest::addColumn<QStringList>("acoes");
        QTest::newRow("principal") << QStringList{"@Menu", "CmdMenu"};
        QTest::newRow("consulta") << QStringList{"@Cons", "CmdConsulta"};
        QTest::newRow("busca") << QStringList{"@Busca", "CmdBusca"};
    }
    void fechamento()
    {
        QFETCH(QStringList, acoes);
        // Declared outside the lambda because it is started at the closing click and read once the
        // modal showing has returned.
        QElapsedTimer desdeFechar;
        // A QPointer turns null when its widget is deleted, which shows that the window was
        // destroyed rather than hidden. The check below retries, since the deletion may wait for
        // the event loop.
        QPointer<QWidget> j;
        naModal(
            [&] {
                j = menu.janela();
                for (const QString& a : acoes)
                    QVERIFY(faz(a));
                desdeFechar.start();
                // qWait keeps the event loop running, so a timer with too short an interval would
                // fire here. 400 ms is below the 475 ms at which a 500 ms coarse timer may tick at
                // the earliest.
                QTest::qWait(400);
                QVERIFY(menu.carregado());
            },
            false);
        const qint64 ms = desdeFechar.elapsed(); // a coarse timer may tick up to 5 % early
        QVERIFY(!menu.carregado());
        QVERIFY2(ms >= 450 && ms < 900, qPrintable(QString::number(ms)));
        QTRY_VERIFY(!j);
        QVERIFY(!FrmMapas::objeto().carregado()); // no map was chosen
    }

    // A panel opened again before the tick keeps the window up.
    void painelReabertoAntesDoTique()
    {
        naModal([&] {
            QVERIFY(faz(QStringLiteral("@Menu")));
            QVERIFY(faz(QStringLiteral("CmdMenu")));
            QTest::qWait(200);
            QVERIFY(faz(QStringLiteral("CmdConsulta")));
            // 200 + 600 = 800 ms after the first close, so the tick due at 500 ms would already
            // have unloaded the window. The test checks the outcome and not whether the timer was
            // stopped or its tick ignored.
            QTest::qWait(600);
            QVERIFY(menu.carregado());
        });
    }

    // A map row: the menu unloads 500 ms after the panel closes and the maps window opens on the
    // chosen map, replacing a maps window already open.
    void mapaEscolhido_data()
    {
        QTest::addColumn<QString>("aberto"); // the maps window already open, or empty
        QTest::addColumn<QString>("elemento");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("biomas") << "" << "Cmd_Met_Map_Bio" << "mapabio";
        QTest::newRow("unidades") << "" << "Cmd_Met_Map_UC" << "mapauc";
        QTest::newRow("biomas sobre unidades") << "mapauc" << "Cmd_Met_Map_Bio" << "mapabio";
        QTest::newRow("unidades sobre biomas") << "mapabio" << "Cmd_Met_Map_UC" << "mapauc";
        // Choosing the map that is already open must still replace its window, and the list counts
        // checked at the end show whether the refill repeated entries.
        QTest::newRow("unidades duas vezes") << "mapauc" << "Cmd_Met_Map_UC" << "mapauc";
    }
    void mapaEscolhido()
    {
        QFETCH(QString, aberto);
        QFETCH(QString, elemento);
        QFETCH(QString, tipo);
        FrmMapas& mapas = FrmMapas::objeto();
        // Stays null in the rows that start without a maps window. The comparison before the tick
        // then means that no window exists yet, and the check that the old one is gone passes
        // trivially.
        QPointer<QWidget> antiga;
        if (!aberto.isEmpty()) {
            mapas.TipoMapa = aberto;
            mapas.Mostra();
            QVERIFY(mapas.carregado());
            antiga = mapas.janela();
        }
        QElapsedTimer t;
        naModal(
            [&] {
                for (const QString& a : {QStringLiteral("@Menu"), QStringLiteral("CmdMetodos"),
                                         QStringLiteral("Cmd_Met_Mapas"), elemento})
                    QVERIFY(faz(a));
                // Started after the last click, the one on the map row, since that click closes
                // the panel and starts the 500 ms.
                t.start();
                // The choice is recorded at the click and not at the tick, so the tick can read it
                // once all the panels are closed.
                QCOMPARE(menu.mapa, tipo);
                QCOMPARE(mapas.janela(), antiga.data()); // nothing changes before the tick
            },
            false);
        QVERIFY2(t.elapsed() >= 450 && t.elapsed() < 900, qPrintable(QString::number(t.elapsed())));
        QVERIFY(!menu.carregado());
        QCOMPARE(menu.mapa, tipo); // kept until the next load
        QVERIFY(mapas.carregado());
        QVERIFY(!antiga);          // the window already open was unloaded first
        QCOMPARE(mapas.TipoMapa, tipo);
        QVERIFY(mapas.janela()->isVisible());
        QCOMPARE(mapas.janela()->windowTitle(), tipo == QLatin1String("mapabio")
                                                    ? QStringLiteral("Mapa Biomas")
                                                    : QStringLiteral("Mapa Unidades de Conservação"));
        // isVisibleTo() asks whether the frame itself was hidden relative to the window, so the
        // answer does not depend on the window's own visibility.
        QCOMPARE(mapas.FrUC->isVisibleTo(mapas.janela()), tipo == QLatin1String("mapauc"));
        if (tipo == QLatin1String("mapauc")) {
            // init() supplies two units, so 3 is those two and one further entry. Filling the
            // lists again without clearing them would give a larger count.
            QCOMPARE(mapas.CmbNum->count(), 3); // filled afresh, without repeated entries
            QCOMPARE(mapas.CmbNome->count(), 3);
        }
        // The maps window is shared between rows and does not close with the menu, so it is
        // unloaded here before the next row checks its starting state.
        mapas.Descarrega();
    }

    // Toggles called while the window is not loaded are ignored; nothing loads.
    void semJanela()
    {
        // Guards the premise of the test: with a window left over from an earlier test, the calls
        // below would be ordinary clicks.
        QVERIFY(!menu.carregado());
        menu.Menu_Click();
        menu.Cons_Click();
        menu.Busca_Click();
        QVERIFY(!menu.carregado());
        QVERIFY(!menu.janela());
        // The next showing starts with every panel closed.
        naModal([&] {
            QVERIFY(faz(QStringLiteral("@Menu")));
            // Exactly the opening states, with nothing before them: a flag changed by the ignored
            // calls would show up as different or additional states.
            QCOMPARE(diario(), menuIn);
        });
    }

    // Unloaded with submenus open: the next load closes every flag, so the first click on a
    // submenu's button opens it.
    void recargaFechaTudo()
    {
        naModal([&] {
            for (const QString& a : {QStringLiteral("@Menu"), QStringLiteral("CmdMetodos"), QStringLiteral("Cmd_Met_Mapas")})
                QVERIFY(faz(a));
            QVERIFY(faz(QStringLiteral("CmdMin"))); // no main window here: the menu just unloads
            QVERIFY(!menu.carregado());
        });
        naModal([&] {
            QVERIFY(faz(QStringLiteral("@Menu")));
            js()->limpaDiario();
            QVERIFY(faz(QStringLiteral("CmdMetodos")));
            // If the flag of this submenu had survived the unload, the first click would close it
            // and the journal would hold the three closing states instead.
            QCOMPARE(diario(), (QStringList{"Met_ObraIn", "Met_AnexIn", "Met_MapasIn"}));
            QVERIFY(faz(QStringLiteral("Cmd_Met_Mapas")));
            // The journal was not cleared between the two clicks, so mid(3) skips the three states
            // that CmdMetodos applied.
            QCOMPARE(diario().mid(3), (QStringList{"Met_Map_UCIn", "Met_Map_BioIn"}));
        });
    }

    // "menu.skn" missing: the message, then the main window closes and the program ends.
    void semSkin()
    {
        // Destroys the Programa from init() before the next one is built; the assignment alone
        // would construct the new one while the old still existed. The new one gets no
        // skinsTeste() call, which is what leaves "menu.skn" out.
        p.reset();
        p = std::make_unique<Programa>();
        QVERIFY(p->iniciaPrincipal());
        // Connected before the showing, because the signal is expected while MostraModal() runs
        // and a spy created later would miss it.
        QSignalSpy fim(p->principal.get(), &frmMain::terminou);
        // A hanging showing would end here; the guard dies with this test, so it never fires
        // into a later one.
        QTimer guarda;
        // Its timeout can be delivered by an event loop running inside MostraModal(), so it can
        // end a showing that would otherwise block the test.
        guarda.setSingleShot(true);
        connect(&guarda, &QTimer::timeout, this, [this] {
            if (menu.carregado())
                menu.Descarrega();
        });
        guarda.start(2000);
        menu.MostraModal();
        guarda.stop();
        // Comparing the whole list also demands that the message appears once and that no other
        // accompanies it.
        QCOMPARE(p->mensagens, QStringList{MsgArquivosAlterados});
        QVERIFY(!menu.carregado());
        QVERIFY(!p->principal->carregado());
        QCOMPARE(fim.count(), 1);
    }

    // The states and elements the real "menu.skn" must carry, when the program folder has it.
    void skinReal()
    {
        const QString arquivo = QStringLiteral(ORQ_PROGRAM_DIR "/menu.skn");
        // A skip is reported separately from a pass, so a run without the real skin does not look
        // as if it had been checked.
        if (!QFile::exists(arquivo))
            QSKIP("the program folder has no menu.skn yet");
        skin::Skin s;
        QVERIFY2(s.CarregaSkin(arquivo), qPrintable(s.ultimoErro()));
        QWidget w;
        QVERIFY(s.AplicaJanela(&w, nomes_menu::janelaSkin));
        const QStringList estados = s.ObtemJanela(&w)->nomesEstados();
        // Only absence is an error; the skin may carry more states and elements than the window
        // names.
        for (const QString& e : nomes_menu::todosEstados())
            QVERIFY2(estados.contains(e), qPrintable(e));
        const QStringList elementos = s.ObtemJanela(&w)->nomesElementos();
        for (const QString& e : nomes_menu::elementos)
            QVERIFY2(elementos.contains(e), qPrintable(e));

        // The window on the real skin with a submenu open, and with the search box shown.
        const QString destino = p->caminho(QStringLiteral("menu.skn"));
        // QFile::copy() does not overwrite an existing file, so the fixture skin that init() put
        // in place is removed first. A failed removal fails the test before the copy is tried.
        QVERIFY(QFile::remove(destino) && QFile::copy(arquivo, destino));
        // QPixmap::save() does not create missing folders, so the path has to exist before the
        // screenshots are written.
        QDir().mkpath(QStringLiteral(ORQ_BINARY_DIR "/tests/menu/screenshots"));
        naModal([&] {
            QVERIFY(faz(QStringLiteral("@Menu")));
            QVERIFY(faz(QStringLiteral("CmdGrupos")));
            // Taken before the wait, so that the failure message can still list the applied states
            // if the window has gone by then.
            QStringList antes = diario();
            QTest::qWait(400);
            QVERIFY2(menu.janela(), qPrintable(antes.join(QLatin1Char(' '))));
            menu.janela()->grab().save(QStringLiteral(ORQ_BINARY_DIR "/tests/menu/screenshots/real_grupos.png"));
            QVERIFY(faz(QStringLiteral("CmdBusca")));
            // The box appears about 1000 ms after the click. QTRY_VERIFY polls for up to 5 seconds
            // by default while events are processed, and the typing below needs the box visible.
            QTRY_VERIFY(menu.TxtBusca->isVisible());
            QTest::keyClicks(menu.TxtBusca, QStringLiteral("arara"));
            QTest::qWait(200);
            QVERIFY2(menu.janela(), qPrintable(diario().join(QLatin1Char(' '))));
            menu.janela()->grab().save(QStringLiteral(ORQ_BINARY_DIR "/tests/menu/screenshots/real_busca.png"));
        });
    }
};

// Supplies main(), which creates the application object and runs the private slots as tests. The
// .moc include after it is needed because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(TstPaineis)
#include "tst_paineis.moc"
