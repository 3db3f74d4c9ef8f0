// Start-up and shutdown of the main window, and its view states.
#include "Programa.h"
#include "tests/platform/files/NaoRegulares.h"
#include "Global.h"
#include "Mensagens.h"
#include "platform/richtext/VisaoRTF.h"
#include "platform/ui/CaixaImagem.h"

#include <QApplication>
#include <QFrame>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <sys/stat.h>

using namespace teste;

// Runs the main window's load step against a freshly written installation and checks the outcome:
// what a complete one shows, and how a broken one ends. Every test builds its own Programa, fills
// it with completo() and then either calls inicia() or, where it must listen or damage something
// first, makes frmMain itself and calls Carrega(). The later tests start from the loaded window
// and drive its view changes, mudaEstadoInicio(), LoadLat() and LimpaEspecie(), reading the skin
// elements back through Programa. Global::conexao is shared by the whole process, so falhas() and
// fecharEncerra() check that it ends up closed.
class TstInicio : public QObject {
    Q_OBJECT

    static QList<Especie> umaEspecie() { return {Especie(1, 1, QStringLiteral("Amazona brasiliensis"), QStringLiteral("EN"))}; }

    static int janelasVisiveis()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->isVisible() ? 1 : 0;
        return n;
    }

private slots:
    void falhas_data()
    {
        // caso selects the damage done in falhas(); mensagem is the one text the user must then
        // get. The first three rows break the database side, the other eight a file of the skin or
        // the logo.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem banco") << "sem banco" << MsgConexaoFalhou;
        QTest::newRow("senha errada") << "senha errada" << MsgConexaoFalhou;
        QTest::newRow("sem configuracao") << "sem configuracao" << MsgConexaoFalhou;
        QTest::newRow("sem mapa.skn") << "sem skin" << MsgArquivosAlterados;
        QTest::newRow("skin corrompida") << "skin corrompida" << MsgArquivosAlterados;
        QTest::newRow("sem logo.jpg") << "sem logo" << MsgArquivosAlterados;
        QTest::newRow("logo corrompido") << "logo corrompido" << MsgArquivosAlterados;
        // A valid picture under a longer name must not stand in for the missing logo.jpg, so this
        // row still expects the message.
        QTest::newRow("sem logo.jpg, logo.jpg.png ao lado") << "logo png ao lado" << MsgArquivosAlterados;
        // Opening a FIFO for reading blocks until a writer appears, so a loader that simply opened
        // the path would hang on this row instead of failing.
        QTest::newRow("logo.jpg uma fila FIFO") << "logo fifo" << MsgArquivosAlterados;
        // Reading /dev/zero never reaches an end, so the load has to refuse it rather than read it
        // whole.
        QTest::newRow("logo.jpg ligado a /dev/zero") << "logo zero" << MsgArquivosAlterados;
        QTest::newRow("skin sem um elemento") << "skin incompleta" << MsgArquivosAlterados;
    }
    void falhas()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        Programa a;
        QVERIFY(a.completo(umaEspecie()));
        // The strings must match the caso column exactly: a value that meets no branch leaves the
        // installation complete, and Carrega() below would then have nothing to fail on. The
        // branches need no braces because QVERIFY expands to a single statement.
        if (caso == QLatin1String("sem banco"))
            QVERIFY(QFile::remove(a.caminho(QStringLiteral("db_orquimba.mdb"))));
        else if (caso == QLatin1String("senha errada"))
            a.configuracao(QStringLiteral("errada"));
        else if (caso == QLatin1String("sem configuracao"))
            QVERIFY(QFile::remove(a.caminho(QStringLiteral("orquimba.ini"))));
        else if (caso == QLatin1String("sem skin"))
            QVERIFY(QFile::remove(a.caminho(QStringLiteral("mapa.skn"))));
        else if (caso == QLatin1String("skin corrompida"))
            QVERIFY(a.arquivo(QStringLiteral("mapa.skn"), QByteArray(4096, 'x')));
        else if (caso == QLatin1String("sem logo"))
            QVERIFY(QFile::remove(a.caminho(QStringLiteral("logo.jpg"))));
        else if (caso == QLatin1String("logo corrompido"))
            QVERIFY(a.arquivo(QStringLiteral("logo.jpg"), "not a picture"));
        else if (caso == QLatin1String("logo png ao lado"))
            QVERIFY(QFile::remove(a.caminho(QStringLiteral("logo.jpg"))) &&
                    a.imagem(QStringLiteral("logo.jpg.png"), {358, 301}, "PNG"));
        else if (caso == QLatin1String("logo fifo"))
            QVERIFY(QFile::remove(a.caminho(QStringLiteral("logo.jpg"))) &&
                    teste::CriaFifo(a.caminho(QStringLiteral("logo.jpg"))));
        else if (caso == QLatin1String("logo zero"))
            QVERIFY(QFile::remove(a.caminho(QStringLiteral("logo.jpg"))) &&
                    teste::LigaADevZero(a.caminho(QStringLiteral("logo.jpg"))));
        else if (caso == QLatin1String("skin incompleta"))
            QVERIFY(QFile::remove(a.caminho(QStringLiteral("mapa.skn"))) &&
                    QFile::copy(QStringLiteral(ORQ_SKIN_INCOMPLETA), a.caminho(QStringLiteral("mapa.skn"))));

        // inicia() is not used, since the spy must be connected before Carrega() runs: a
        // QSignalSpy counts just the emissions that come after it was built.
        a.principal = std::make_unique<frmMain>();
        QSignalSpy fim(a.principal.get(), &frmMain::terminou);
        QVERIFY(!a.principal->Carrega());
        QCOMPARE(a.mensagens, QStringList{mensagem});
        QCOMPARE(fim.count(), 1);                  // the program ends
        QVERIFY(!a.principal->carregado());        // and no window is left
        QVERIFY(!Global::conexao.isOpen());        // the unload step closed the database
        QCoreApplication::processEvents();
        QCOMPARE(janelasVisiveis(), 0);
    }

    // A lookup that fails does not stop the load step: the rest runs, the opening picture loads,
    // and only then the message comes.
    void elementoAusenteNaoParaOPasso()
    {
        Programa a;
        QVERIFY(a.completo(umaEspecie()));
        // QFile::copy() refuses to overwrite, so the complete skin has to go before the one
        // lacking an element can take its name.
        QVERIFY(QFile::remove(a.caminho(QStringLiteral("mapa.skn"))));
        QVERIFY(QFile::copy(QStringLiteral(ORQ_SKIN_INCOMPLETA), a.caminho(QStringLiteral("mapa.skn"))));
        a.principal = std::make_unique<frmMain>();
        bool logoCarregado = false;
        frmMain* m = a.principal.get();
        // Assigned before Carrega(), because the message comes from inside that call. The hook
        // adds the text to a.mensagens itself, as the comparison below reads that list. A failed
        // load ends with the window unloaded, so its state must be sampled at this moment and kept
        // in logoCarregado.
        dialogos::ganchos().msgBox = [&](const QString& t) {
            a.mensagens << t;
            // At the message, the steps after the lookups have run.
            logoCarregado = m->PicAbert && !m->PicAbert->vazia() && m->estaNoInicio() &&
                            m->txtBarraSup && m->txtBarraSup->Estilo().inteiro() == 9;
        };
        QVERIFY(!m->Carrega());
        QCOMPARE(a.mensagens, QStringList{MsgArquivosAlterados});
        QVERIFY(logoCarregado);
    }

    void inicioNormal()
    {
        Programa a;
        QVERIFY(a.completo(umaEspecie()));
        QVERIFY(a.inicia());
        QVERIFY(a.mensagens.isEmpty());
        frmMain& m = *a.principal;
        QVERIFY(m.estaNoInicio());
        QCOMPARE(m.scrollPos, std::int16_t(1));
        QCOMPARE(m.newCons, Verdadeiro);
        QCOMPARE(m.idGrupo, GrupoAnimal(0));
        QCOMPARE(m.barraCategoriaAberta(), Falso);
        QCOMPARE(m.barraAmeacadasAberta(), Falso);
        for (const auto& linha : m.historicoAtual())
            for (const auto& c : linha)
                QVERIFY(c == frmMain::Celula(QString()));
        QCOMPARE(m.janela()->windowTitle(), QStringLiteral("Orquimba"));
        // The skin draws the one frame; a normal window all the same, with its task-bar entry.
        QVERIFY(m.janela()->windowFlags() & Qt::FramelessWindowHint);
        // FramelessWindowHint lies outside WindowType_Mask, so masking leaves the bare window type
        // and the hint tested above does not disturb the comparison.
        QCOMPARE(m.janela()->windowFlags() & Qt::WindowType_Mask, Qt::Window);
        QCOMPARE(m.janela()->size(), QSize(802, 513));
        QCOMPARE(m.PicAbert->geometry(), QRect(171, 79, 358, 301));
        QCOMPARE(m.ImgFoto->geometry(), QRect(110, 162, 366, 276));
        QCOMPARE(m.FrGeral->geometry(), QRect(110, 163, 366, 280));
        QCOMPARE(m.TxtGrande->geometry(), QRect(106, 110, 498, 315));
        QCOMPARE(m.TxtScroll->height(), 281 * 6);
        // -30 twips is the rest position, 2 pixels above the origin at 15 twips to the pixel.
        QCOMPARE(m.topoTxtScrollTwips(), -30);
        QVERIFY(m.PicAbert->isVisible() && !m.PicAbert->vazia());
        QVERIFY(!m.FrGeral->isVisible() && !m.TxtGrande->isVisible() && !m.ImgFoto->isVisible());
        QVERIFY(!m.TimerMenu->isActive() && !m.TimerConsulta->isActive() && !m.TimerBusca->isActive());
        QVERIFY(!m.MnuSavePic->isEnabled());
        QCOMPARE(m.MnuSavePic->text(), QStringLiteral("Salvar Imagem"));
        // The makers' logos as the skin first shows them; everything else of the browser hidden.
        QVERIFY(!a.oculto(QStringLiteral("Crd_Tessam")) && !a.oculto(QStringLiteral("Crd_Lomira")));
        for (const char* n : {"Tit_Linha_Sup", "Tit_Linha_Inf", "Barra_Menu_Sup", "Barra_Inf", "CmdVoltar",
                              "Cmd_Res1", "Cmd_Res5", "CmdJustificativa", "CmdMBR", "CmdMaq1", "Cmd_Sup_Cat",
                              "Lat_Vermelha", "Lat_Aves"})
            QVERIFY2(a.oculto(QLatin1String(n)), n);
        // A maximum of 1 stands for a scroller with nothing to scroll.
        QCOMPARE(a.rolagem(QStringLiteral("Scroll"))->Maximo(), 1);
        QCOMPARE(a.rolagem(QStringLiteral("Scroll2"))->Maximo(), 1);
        QVERIFY(a.diario().contains(QStringLiteral("ScrollIn")));
        const skin::EstiloTextoSkin e = m.txtBarraSup->Estilo();
        QCOMPARE(int(e.bytes[4]), 255);
        QCOMPARE(int(e.bytes[6]), 255);
        QCOMPARE(e.inteiro(), 9);
        QVERIFY(Global::conexao.isOpen());
        QVERIFY(!Global::registros.isOpen());
    }

    // Qt's own menus speak Portuguese in every window the load step makes, and the toolkit's
    // controls wear the skin's palette: the pop-up menu and the chapter view's scroll bar.
    void controlesDaPlataforma()
    {
        Programa a;
        QVERIFY(a.completo(umaEspecie()));
        QVERIFY(a.inicia());
        frmMain& m = *a.principal;

        QStringList vistos;
        // The timer is armed before the event is sent, so the menu gets read whether it opens a
        // loop of its own or returns at once and waits for qWait() below. Closing it inside the
        // timer also ends such a loop.
        QTimer::singleShot(50, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible() && menu != m.MnuSave) {
                    // Qt puts the shortcut after a tab in the action text; cutting there keeps the
                    // check to the translated words.
                    for (const QAction* ac : menu->actions())
                        if (!ac->isSeparator())
                            vistos << ac->text().section(QLatin1Char('\t'), 0, 0);
                    menu->close();
                }
        });
        m.FrGeral->show();
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), m.TxtScroll->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(m.TxtScroll->viewport(), &e);
        QTest::qWait(100);
        QCOMPARE(vistos, (QStringList{"&Copiar", "Copiar localização do &link", "Selecionar tudo"}));

        m.MnuSave->popup(m.janela()->mapToGlobal(QPoint(200, 200)));
        QVERIFY(QTest::qWaitForWindowExposed(m.MnuSave));
        QCOMPARE(m.MnuSave->font().family(), QStringLiteral("DejaVu Sans"));
        const QRect r = m.MnuSave->actionGeometry(m.MnuSavePic);
        QCOMPARE(m.MnuSave->grab().toImage().pixelColor(r.left() + 2, r.center().y()), QColor(251, 251, 251));
        m.MnuSave->close();

        QString longo;
        for (int i = 0; i < 200; ++i)
            longo += QStringLiteral("Linha %1 do capítulo\r\n").arg(i);
        m.TxtGrande->DefineTexto(longo);
        m.TxtGrande->show();
        QScrollBar* barra = m.TxtGrande->verticalScrollBar();
        QTRY_VERIFY(barra->isVisible() && barra->maximum() > 0);
        const QImage img = barra->grab().toImage();
        // The width is checked first because the samples below use x = 7 as its middle column. The
        // view is still at its top, so half height falls on the track below the handle.
        QCOMPARE(barra->width(), 14);
        QCOMPARE(img.pixelColor(7, img.height() - 3), QColor(210, 210, 210)); // the down arrow
        QCOMPARE(img.pixelColor(7, img.height() / 2), QColor(224, 224, 224)); // the track
    }

    void fecharEncerra()
    {
        Programa a;
        QVERIFY(a.completo(umaEspecie()));
        QVERIFY(a.inicia());
        QSignalSpy fim(a.principal.get(), &frmMain::terminou);
        // close() delivers the close event before it returns, so the results can be checked
        // without running the event loop.
        a.principal->janela()->close(); // the platform's request
        QCOMPARE(fim.count(), 1);
        QVERIFY(!a.principal->carregado());
        QVERIFY(!Global::conexao.isOpen());
    }

    void mudaEstadoInicioUmaVez()
    {
        Programa a;
        QVERIFY(a.completo(umaEspecie()));
        QVERIFY(a.inicia());
        frmMain& m = *a.principal;
        m.mudaEstadoInicio();
        QVERIFY(!m.estaNoInicio());
        QVERIFY(!m.PicAbert->isVisible());
        QVERIFY(!a.oculto(QStringLiteral("Tit_Linha_Sup")) && !a.oculto(QStringLiteral("Barra_Menu_Sup")));
        QVERIFY(a.oculto(QStringLiteral("Crd_Tessam")) && a.oculto(QStringLiteral("Crd_Lomira")));
        // A second call changes nothing, even after an element was changed in between.
        a.botao(QStringLiteral("Crd_Tessam"))->setOculto(false);
        a.botao(QStringLiteral("Tit_Linha_Sup"))->setOculto(true);
        // Both elements now hold the opposite of what the first call set, so a repeat of its steps
        // would show up in either.
        m.mudaEstadoInicio();
        QVERIFY(!a.oculto(QStringLiteral("Crd_Tessam")));
        QVERIFY(a.oculto(QStringLiteral("Tit_Linha_Sup")));
        QVERIFY(!m.PicAbert->isVisible());
    }

    void loadLat_data()
    {
        QTest::addColumn<QList<int>>("grupos");
        QTest::addColumn<QString>("aba"); // the one tab shown, "" for none
        QTest::newRow("aves") << QList<int>{1} << "Lat_Aves";
        QTest::newRow("peixes de agua doce") << QList<int>{6} << "Lat_PAg";
        // Groups 0 and 9 have no tab, yet the number is stored in idGrupo and Lat_Vermelha and the
        // four upper buttons are shown as for the others.
        QTest::newRow("zero") << QList<int>{0} << "";
        QTest::newRow("nove") << QList<int>{9} << "";
        // The calls are made in order: 4 first, then 8, which must leave idGrupo at 8 and Lat_Borb
        // as the one tab showing.
        QTest::newRow("duas vezes") << QList<int>{4, 8} << "Lat_Borb";
    }
    void loadLat()
    {
        QFETCH(QList<int>, grupos);
        QFETCH(QString, aba);
        Programa a;
        QVERIFY(a.completo(umaEspecie()));
        QVERIFY(a.inicia());
        for (int g : grupos)
            a.principal->LoadLat(GrupoAnimal(g));
        QCOMPARE(int(a.principal->idGrupo), grupos.last());
        QVERIFY(!a.oculto(QStringLiteral("Lat_Vermelha")));
        for (const char* b : {"Cmd_Sup_Intro", "Cmd_Sup_Ref", "Cmd_Sup_Agrad", "Cmd_Sup_Cat"})
            QVERIFY2(!a.oculto(QLatin1String(b)), b);
        // For "Lat_Aves" the expected oculto() is false at that name and true at the other seven;
        // an empty aba matches no name, so all eight must be hidden.
        for (const char* t : {"Lat_Aves", "Lat_Abe", "Lat_Anf", "Lat_Borb", "Lat_Mam", "Lat_PAg", "Lat_PMar", "Lat_Rep"})
            QCOMPARE(a.oculto(QLatin1String(t)), aba != QLatin1String(t));
    }

    void limpaEspecieDeixaPaginador()
    {
        Programa a;
        QVERIFY(a.completo(umaEspecie()));
        QVERIFY(a.inicia());
        skin::RolagemSkin* s2 = a.rolagem(QStringLiteral("Scroll2"));
        s2->setMaximo(3);
        s2->setValor(2);
        QVERIFY(a.janelaSkin()->nomesEstados().contains(QStringLiteral("Scroll2Out")));
        a.principal->SknMapa->AplicaEstado(a.principal->janela(), QStringLiteral("Scroll2Out"));
        a.limpaDiario();
        a.principal->LoadLat(3);
        a.principal->LimpaEspecie();
        QCOMPARE(s2->Maximo(), 3);
        QCOMPARE(s2->Valor(), 2);
        // A single entry means that LimpaEspecie() puts the text scroller away and applies no
        // state to the pager, which stays as it was set above.
        QCOMPARE(a.diario(), QStringList{QStringLiteral("ScrollIn")});
        QVERIFY(a.oculto(QStringLiteral("Lat_Vermelha")) && a.oculto(QStringLiteral("Lat_Anf")));
        QCOMPARE(int(a.principal->idGrupo), 3); // the query state is left alone
    }
};

QTEST_MAIN(TstInicio)
#include "tst_inicio.moc"
