// The program as its reader uses it: the real program folder on the sample book, real mouse and
// key events, the windows' timers running. Screenshots of each view go to the build folder.
#include "Caminhos.h"
#include "frmMain.h"
#include "maps/FrmMapas.h"
#include "menu/FrmMenu.h"
#include "platform/richtext/VisaoRTF.h"
#include "platform/skin/Skin.h"
#include "platform/ui/CaixaImagem.h"
#include "platform/ui/Dialogos.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// A null skin, a null window or a window the skin does not know gives nullptr instead of a crash.
// Callers ask again on each use rather than keep the pointer, because the menu's window comes and
// goes.
skin::ElementoSkin* elemento(skin::Skin* s, QWidget* janela, const QString& nome)
{
    skin::JanelaSkin* j = s && janela ? s->ObtemJanela(janela) : nullptr;
    return j ? j->ElementoPorNome(nome) : nullptr;
}

// Waits until the element is visible and has finished sliding in, then clicks it.
bool clica(skin::Skin* s, QWidget* janela, const QString& nome)
{
    skin::ElementoSkin* e = nullptr;
    // The element is looked up again on every poll, so one whose window or panel appears later is
    // still found. With a null skin the lookup keeps failing and the function returns false before
    // s->tela() is reached.
    if (!QTest::qWaitFor([&] { return (e = elemento(s, janela, nome)) && e->visivel(); }, 3000))
        return false;
    QTest::qWait(250); // let the slide finish, as a reader would
    // The position is read after the wait, since the element moves while it slides. The event goes
    // to the skin's canvas, so the skin's own hit test decides which element receives it.
    QTest::mouseClick(s->tela(), Qt::LeftButton, {}, e->geometria().center());
    return true;
}

void foto(QWidget* w, const QString& nome)
{
    // The folder is created on demand and files of the same name are replaced. The result of
    // save() is not used, so a missing picture does not fail a test.
    const QString pasta = QStringLiteral(ORQ_BINARY_DIR "/capturas");
    QDir().mkpath(pasta);
    w->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}
} // namespace

// One frmMain, created in initTestCase, serves all the slots, which Qt Test runs in the order they
// are declared. Each slot goes on from the view the previous one left, and mapaDeUnidades closes
// the window at its end, so it has to stay last. Menu actions go through abreMenu, which runs the
// given steps while the menu is up, and results are then read from the main window.
class TstPontaAPonta : public QObject {
    Q_OBJECT
    std::unique_ptr<frmMain> m;
    // The list is filled by the message hook and not emptied between slots, so each isEmpty()
    // check also covers the slots before it.
    QStringList mensagens;

    QWidget* janelaMenu() const { return FrmMenu::objeto().janela(); }
    skin::Skin* skinMenu() const { return FrmMenu::objeto().SknMenu; }
    // An element that is missing or is not a text also gives an empty string, so an empty result
    // does not prove that the element exists.
    QString textoSkin(const QString& nome) const
    {
        auto* t = qobject_cast<skin::TextoSkin*>(elemento(m->SknMapa, m->janela(), nome));
        return t ? t->Texto() : QString();
    }
    bool visivelPrincipal(const QString& nome) const
    {
        skin::ElementoSkin* e = elemento(m->SknMapa, m->janela(), nome);
        return e && e->visivel();
    }
    // Clicks a main-window button that opens the menu and runs `noMenu` while the menu is up.
    bool abreMenu(const QString& botao, const std::function<void()>& noMenu)
    {
        // Unlike clica(), this does not wait: the button must be visible already, or the call
        // fails at once.
        skin::ElementoSkin* e = elemento(m->SknMapa, m->janela(), botao);
        if (!e || !e->visivel())
            return false;
        // Runs inside the menu's modal showing, which the click below starts.
        bool rodou = false;
        // The timer has to be set before the click, because mouseClick() does not return while the
        // menu is open. The menu's own event loop fires it.
        QTimer::singleShot(0, this, [&] {
            // This records that the steps were started, not that they passed. A QVERIFY that fails
            // inside leaves just its own lambda, but Qt Test still marks the test as failed.
            rodou = true;
            // The timer may fire before the menu has finished loading, so the steps wait for that
            // first.
            QVERIFY(QTest::qWaitFor([] { return FrmMenu::objeto().carregado(); }, 2000));
            noMenu();
        });
        QTest::mouseClick(m->SknMapa->tela(), Qt::LeftButton, {}, e->geometria().center());
        // The click returns when the menu has unloaded.
        return rodou && !FrmMenu::objeto().carregado();
    }

private slots:
    void initTestCase()
    {
        // A skip here in initTestCase skips all the tests, so a build without the program folder
        // reports no failures.
        if (!QFile::exists(QStringLiteral(ORQ_PROGRAM_DIR "/db_orquimba.mdb")) ||
            !QFile::exists(QStringLiteral(ORQ_PROGRAM_DIR "/mapa.skn")))
            QSKIP("the program folder is not assembled");
        // The folder must be set before frmMain loads, since the database and the skin are taken
        // from it.
        DefinePastaPrograma(QStringLiteral(ORQ_PROGRAM_DIR));
        // A real message box would wait for a reader and block the run, so its text is collected
        // instead. Web addresses are reported as opened without starting a browser.
        dialogos::ganchos().msgBox = [this](const QString& t) { mensagens << t; };
        dialogos::ganchos().abreEndereco = [](const QUrl&) { return true; };
        m = std::make_unique<frmMain>();
        QVERIFY(m->Carrega());
        m->Mostra();
        // Clicks and screenshots need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m->janela()));
        foto(m->janela(), QStringLiteral("01_inicio"));
    }
    void cleanupTestCase()
    {
        // The window goes first, while the hooks are still in place. They are cleared next because
        // the message hook captures this object.
        m.reset();
        dialogos::ganchos() = {};
        DefinePastaPrograma(QString());
    }

    void categoriaPeloMenu()
    {
        QVERIFY(abreMenu(QStringLiteral("CmdConsulta"), [this] {
            QVERIFY(clica(skinMenu(), janelaMenu(), QStringLiteral("Cmd_Cons_Cat")));
            QVERIFY(clica(skinMenu(), janelaMenu(), QStringLiteral("Cmd_Cat_Ame")));
            foto(m->janela(), QStringLiteral("02_menu_categorias"));
            if (janelaMenu())
                foto(janelaMenu(), QStringLiteral("02b_menu_janela"));
            // The last choice runs the query and closes the menu by itself, which ends the modal
            // showing and lets abreMenu() return.
            QVERIFY(clica(skinMenu(), janelaMenu(), QStringLiteral("Cmd_Cat_Ame_EN")));
            // The query ran before the menu unloads.
            QVERIFY(textoSkin(QStringLiteral("TxtBarra_Inf")).startsWith(QStringLiteral("Consulta por: Ameaçadas - EN")));
            QVERIFY(QTest::qWaitFor([] { return !FrmMenu::objeto().carregado(); }, 2000));
        }));
        QVERIFY(!m->estaNoInicio());
        QVERIFY(textoSkin(QStringLiteral("TxtBarra_Inf")).contains(QStringLiteral("  -  Encontrados: ")));
        QVERIFY(visivelPrincipal(QStringLiteral("Cmd_Res1")));
        foto(m->janela(), QStringLiteral("03_resultado_EN"));

        auto* r1 = qobject_cast<skin::BotaoSkin*>(elemento(m->SknMapa, m->janela(), QStringLiteral("Cmd_Res1")));
        // The label is copied before the click changes the view. The record's title must equal it,
        // both on opening and after coming back with CmdVoltar.
        const QString nome = r1->Rotulo();
        QVERIFY(clica(m->SknMapa, m->janela(), QStringLiteral("Cmd_Res1")));
        QCOMPARE(textoSkin(QStringLiteral("TxtEspecie")), nome);
        QVERIFY(m->FrGeral->isVisible());
        QVERIFY(m->TxtScroll->Texto().contains(QStringLiteral("Categoria proposta para o estado do Tobiru")));
        foto(m->janela(), QStringLiteral("04_registro"));

        // A topic text, a map and a photo of that record, when it has them.
        for (const char* b : {"CmdJustificativa", "CmdMTB", "CmdMaq1"}) {
            // Which buttons appear depends on the species that comes first in the sample book, so
            // an absent one is passed over and not counted as a failure.
            if (!visivelPrincipal(QLatin1String(b)))
                continue;
            QVERIFY(clica(m->SknMapa, m->janela(), QLatin1String(b)));
            foto(m->janela(), QStringLiteral("05_") + QLatin1String(b));
        }
        QVERIFY(mensagens.isEmpty());
        QVERIFY(clica(m->SknMapa, m->janela(), QStringLiteral("CmdVoltar")));
        QCOMPARE(textoSkin(QStringLiteral("TxtEspecie")), nome);
    }

    void buscaComEnter()
    {
        QVERIFY(abreMenu(QStringLiteral("CmdBusca"), [this] {
            FrmMenu& menu = FrmMenu::objeto();
            QVERIFY(menu.TxtBusca);
            QVERIFY(!menu.TxtBusca->isVisible()); // shown 1000 ms after the panel
            // The limit of 2500 ms leaves room for the 1000 ms delay. The pointer is tested on
            // each poll because the menu may drop the box.
            QVERIFY(QTest::qWaitFor([&] { return menu.TxtBusca && menu.TxtBusca->isVisible(); }, 2500));
            menu.TxtBusca->setFocus();
            QTest::keyClicks(menu.TxtBusca, QStringLiteral("a"));
            foto(m->janela(), QStringLiteral("06_busca"));
            // Return starts the search and closes the menu, with no button clicked.
            QTest::keyClick(menu.TxtBusca, Qt::Key_Return);
            QVERIFY(QTest::qWaitFor([] { return !FrmMenu::objeto().carregado(); }, 2000));
        }));
        QVERIFY(textoSkin(QStringLiteral("TxtBarra_Inf")).startsWith(QStringLiteral("Busca por: a  -  Encontrados: ")));
        foto(m->janela(), QStringLiteral("07_resultado_busca"));
    }

    void capituloEIntroducao()
    {
        QVERIFY(abreMenu(QStringLiteral("CmdMenu"), [this] {
            foto(m->janela(), QStringLiteral("08_menu"));
            QVERIFY(clica(skinMenu(), janelaMenu(), QStringLiteral("CmdIntro")));
            QVERIFY(QTest::qWaitFor([] { return !FrmMenu::objeto().carregado(); }, 2000));
        }));
        QVERIFY(m->TxtGrande->isVisible());
        QVERIFY(!m->TxtGrande->Texto().isEmpty());
        // A general chapter puts its title in the upper bar. The introduction of a group, opened
        // below, leaves that bar empty and shows the group's side tab instead.
        QCOMPARE(m->txtBarraSup->Texto(), QStringLiteral("INTRODUÇÃO GERAL"));
        foto(m->janela(), QStringLiteral("09_capitulo"));

        QVERIFY(abreMenu(QStringLiteral("CmdMenu"), [this] {
            QVERIFY(clica(skinMenu(), janelaMenu(), QStringLiteral("CmdGrupos")));
            foto(m->janela(), QStringLiteral("10_menu_grupos"));
            QVERIFY(clica(skinMenu(), janelaMenu(), QStringLiteral("Cmd_Gr_Aves")));
            QVERIFY(QTest::qWaitFor([] { return !FrmMenu::objeto().carregado(); }, 2000));
        }));
        QVERIFY(m->TxtGrande->isVisible());
        // The button for birds gives group 1, the same number for which LoadLat() shows Lat_Aves.
        QCOMPARE(int(m->idGrupo), 1);
        QVERIFY(visivelPrincipal(QStringLiteral("Lat_Aves")));
        QCOMPARE(m->txtBarraSup->Texto(), QString());
        foto(m->janela(), QStringLiteral("11_introducao_aves"));
        QVERIFY(clica(m->SknMapa, m->janela(), QStringLiteral("Cmd_Sup_Cat")));
        foto(m->janela(), QStringLiteral("12_barra_categorias"));
        QVERIFY(mensagens.isEmpty());
    }

    void mapaDeUnidades()
    {
        QVERIFY(abreMenu(QStringLiteral("CmdMenu"), [this] {
            QVERIFY(clica(skinMenu(), janelaMenu(), QStringLiteral("CmdMetodos")));
            QVERIFY(clica(skinMenu(), janelaMenu(), QStringLiteral("Cmd_Met_Mapas")));
            QVERIFY(clica(skinMenu(), janelaMenu(), QStringLiteral("Cmd_Met_Map_UC")));
            QVERIFY(QTest::qWaitFor([] { return !FrmMenu::objeto().carregado(); }, 2000));
        }));
        FrmMapas& mapas = FrmMapas::objeto();
        // The maps window is not part of the menu's modal showing, so it may still be loading
        // after abreMenu() returns.
        QVERIFY(QTest::qWaitFor([&] { return mapas.carregado(); }, 2000));
        QCOMPARE(mapas.janela()->windowTitle(), QStringLiteral("Mapa Unidades de Conservação"));
        QVERIFY(mapas.CmbNum->count() > 1);
        QTest::qWait(100);
        foto(mapas.janela(), QStringLiteral("13_mapa_uc"));
        // The biome map replaces it.
        QVERIFY(abreMenu(QStringLiteral("CmdMenu"), [this] {
            QVERIFY(clica(skinMenu(), janelaMenu(), QStringLiteral("CmdMetodos")));
            QVERIFY(clica(skinMenu(), janelaMenu(), QStringLiteral("Cmd_Met_Mapas")));
            QVERIFY(clica(skinMenu(), janelaMenu(), QStringLiteral("Cmd_Met_Map_Bio")));
            QVERIFY(QTest::qWaitFor([] { return !FrmMenu::objeto().carregado(); }, 2000));
        }));
        QVERIFY(QTest::qWaitFor([&] { return mapas.carregado(); }, 2000));
        // The same FrmMapas object serves both maps, so carregado() could still be true from the
        // first one. The title is what shows that the biome map has taken its place.
        QCOMPARE(mapas.janela()->windowTitle(), QStringLiteral("Mapa Biomas"));
        QVERIFY(!mapas.FrUC->isVisible());
        foto(mapas.janela(), QStringLiteral("14_mapa_biomas"));
        // Closing the main window closes the maps window too; the program ends.
        m->janela()->close();
        // There is no wait here: the maps window must be unloaded by the time close() returns.
        QVERIFY(!mapas.carregado());
        QVERIFY(mensagens.isEmpty());
    }
};

QTEST_MAIN(TstPontaAPonta)
#include "tst_ponta_a_ponta.moc"
