/*
 * Tests the dialog helpers, the image box and the widget styling, partly through replaceable hooks
 * and partly with real widgets. The hook tests store a lambda in the shared object returned by
 * dialogos::ganchos(), call the public function and check what reached the lambda. The others put
 * real files in a temporary folder, or show a widget and sample pixels from a grab of it. The
 * hooks outlive a single test, so they are reset between tests.
 */
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include "platform/files/ArquivoRegular.h"
#include "tests/platform/files/NaoRegulares.h"
#include "platform/ui/CaixaImagem.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Estilo.h"

#include <QFile>
#include <QImageReader>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Qt Test finds the private slots through the meta-object and runs them as tests. A slot ending in
// _data is not a test itself: it supplies the rows for the slot of the same name without that
// suffix.
class TstDialogos : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function, and after each row of a data-driven one. The
    // hooks capture locals by reference, so one left installed would point at dead variables when
    // the next test runs.
    void cleanup() { dialogos::ganchos() = {}; }

    void mensagemPassaPeloGancho()
    {
        QStringList vistas;
        dialogos::ganchos().msgBox = [&](const QString& t) { vistas << t; };
        dialogos::MsgBox(QStringLiteral("Não foi possivel"));
        QCOMPARE(vistas, QStringList{QStringLiteral("Não foi possivel")});
    }

    void mensagemRealSoTemOk()
    {
        // Without a hook a real box shows; close it from a timer and check its buttons.
        bool viu = false;
        // The timer has to be armed before MsgBox is called: viu is checked right after that call
        // returns, so the lambda must run while the box is still up, and its click on Ok is what
        // lets the call return.
        QTimer::singleShot(50, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* mb = qobject_cast<QMessageBox*>(w)) {
                    viu = true;
                    QCOMPARE(mb->buttons().size(), 1);
                    QCOMPARE(mb->windowTitle(), QStringLiteral("Orquimba"));
                    QCOMPARE(mb->text(), QStringLiteral("texto"));
                    mb->button(QMessageBox::Ok)->click();
                }
            }
        });
        dialogos::MsgBox(QStringLiteral("texto"));
        QVERIFY(viu);
    }

    void salvarEEnderecoPassamPeloGancho()
    {
        dialogos::PedidoSalvar visto;
        dialogos::ganchos().salvar = [&](const dialogos::PedidoSalvar& p) -> std::optional<QString> {
            // The request is copied out because its fields are checked after the call has ended.
            // Returning nullopt stands for a cancelled dialog, and MostraSalvar must hand that on.
            visto = p;
            return std::nullopt;
        };
        // The filter text has one entry while the index is 2, so the check below also shows that
        // the index reaches the hook unchanged.
        dialogos::PedidoSalvar p{QStringLiteral("A|*.*|"), 2, QStringLiteral("/tmp"), QStringLiteral("x.jpg")};
        QVERIFY(!dialogos::MostraSalvar(p).has_value());
        QCOMPARE(visto.indiceFiltro, 2);
        QCOMPARE(visto.nomeArquivo, QStringLiteral("x.jpg"));

        QUrl aberto;
        dialogos::ganchos().abreEndereco = [&](const QUrl& u) { aberto = u; return true; };
        QVERIFY(dialogos::AbreEndereco(QUrl(QStringLiteral("http://h/ac.asp"))));
        QCOMPARE(aberto.toString(), QStringLiteral("http://h/ac.asp"));
    }

    // Exactly the file named is read, a regular one only, and its content decides the format.
    void leImagem_data()
    {
        // preparo selects how the file is set up in leImagem, and lida says whether loading must
        // then succeed.
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<bool>("lida");
        QTest::newRow("jpeg") << "jpeg" << true;
        QTest::newRow("png sob um nome .jpg") << "png como jpg" << true;
        QTest::newRow("ligacao a um jpeg") << "ligacao" << true;
        QTest::newRow("ausente, o nome com .png ao lado") << "png ao lado" << false;
        QTest::newRow("ausente, o nome com .bmp ao lado") << "bmp ao lado" << false;
        QTest::newRow("fila FIFO") << "fifo" << false;
        QTest::newRow("ligado a /dev/zero") << "zero" << false;
        QTest::newRow("pasta") << "pasta" << false;
        QTest::newRow("vazio") << "vazio" << false;
        QTest::newRow("texto") << "texto" << false;
        QTest::newRow("png seguido de zeros alem do limite") << "grande" << false;
    }
    void leImagem()
    {
        QFETCH(QString, preparo);
        QFETCH(bool, lida);
        QTemporaryDir dir;
        // The path under test is the same for each row, so only what lies there differs. In the
        // two "ao lado" rows nothing exists at this path, just logo.jpg.png or logo.jpg.bmp.
        const QString nome = dir.filePath(QStringLiteral("logo.jpg"));
        QImage img(12, 8, QImage::Format_RGB32);
        img.fill(Qt::blue);
        if (preparo == QLatin1String("jpeg"))
            QVERIFY(img.save(nome, "JPG"));
        else if (preparo == QLatin1String("png como jpg"))
            QVERIFY(img.save(nome, "PNG"));
        else if (preparo == QLatin1String("ligacao"))
            QVERIFY(img.save(dir.filePath(QStringLiteral("alvo.jpg")), "JPG") &&
                    QFile::link(dir.filePath(QStringLiteral("alvo.jpg")), nome));
        else if (preparo == QLatin1String("png ao lado"))
            QVERIFY(img.save(nome + QStringLiteral(".png"), "PNG"));
        else if (preparo == QLatin1String("bmp ao lado"))
            QVERIFY(img.save(nome + QStringLiteral(".bmp"), "BMP"));
        else if (preparo == QLatin1String("fifo"))
            QVERIFY(teste::CriaFifo(nome));
        else if (preparo == QLatin1String("zero"))
            QVERIFY(teste::LigaADevZero(nome));
        else if (preparo == QLatin1String("pasta"))
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("logo.jpg")));
        else if (preparo == QLatin1String("vazio"))
            QVERIFY(QFile(nome).open(QIODevice::WriteOnly));
        else if (preparo == QLatin1String("grande")) {
            // The file starts as a valid PNG and is then stretched to one byte over the limit, so
            // its opening bytes alone would pass as a picture.
            QVERIFY(img.save(nome, "PNG"));
            QFile f(nome);
            QVERIFY(f.resize(arquivos::LimiteImagem + 1)); // sparse: nothing is written
        } else if (preparo == QLatin1String("texto")) {
            QFile f(nome);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("not a picture") > 0);
        }

        // A null image is how LeImagem reports failure. The same file then goes through
        // CaixaImagem, whose result and empty state must agree with it.
        QCOMPARE(!LeImagem(nome).isNull(), lida);
        CaixaImagem caixa;
        QCOMPARE(caixa.CarregaImagem(nome), lida);
        QCOMPARE(caixa.vazia(), !lida);
        if (lida)
            QCOMPARE(caixa.imagem().size(), QSize(12, 8));
    }

    // The pop-up menu on the skins' card, the chosen item in the book's red, the skins' type.
    void menuNaPaletaDaSkin()
    {
        QMenu menu;
        ui::EstilizaMenu(&menu);
        QAction* item = menu.addAction(QStringLiteral("Salvar Imagem"));
        // popup() returns at once, unlike exec(), so the test can go on to inspect the open menu.
        menu.popup(QPoint(100, 100));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QCOMPARE(menu.font().family(), QStringLiteral("DejaVu Sans"));
        const QRect r = menu.actionGeometry(item);
        // This sample must come before setActiveAction, while the item still shows the plain card
        // colour; the second grab then sees the highlight.
        QCOMPARE(menu.grab().toImage().pixelColor(r.left() + 2, r.center().y()), QColor(251, 251, 251));
        menu.setActiveAction(item);
        QCOMPARE(menu.grab().toImage().pixelColor(r.left() + 4, r.center().y()), QColor(218, 37, 29));
        menu.close();
    }

    // A text view's own scroll bar in the skins' colours: light track, grey thumb, light arrows.
    void barraNaPaletaDaSkin()
    {
        QScrollBar barra(Qt::Vertical);
        ui::EstilizaBarraRolagem(&barra);
        barra.setRange(0, 100);
        // The value stays at 0 and the page step is small against the range, about 10/110 of the
        // groove, so the thumb sits near the top and y = 150 falls on bare track.
        barra.setPageStep(10);
        barra.setGeometry(300, 300, barra.sizeHint().width(), 200); // away from the pointer
        barra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&barra));
        // The width fixes the sampling column: x = 7 is the middle of 14 pixels. With a height of
        // 200, y = 197 lies in the bottom arrow.
        QCOMPARE(barra.width(), 14);
        const QImage img = barra.grab().toImage();
        QCOMPARE(img.pixelColor(7, 2), QColor(210, 210, 210));    // up arrow
        QCOMPARE(img.pixelColor(7, 197), QColor(210, 210, 210));  // down arrow
        QCOMPARE(img.pixelColor(7, 7), QColor(80, 80, 80));       // its triangle
        QCOMPARE(img.pixelColor(7, 22), QColor(166, 166, 166));   // thumb at the top
        QCOMPARE(img.pixelColor(7, 150), QColor(224, 224, 224));  // track
    }

    void caixaImagemSalvaBmp()
    {
        QTemporaryDir dir;
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString jpg = dir.filePath(QStringLiteral("foto.jpg"));
        QVERIFY(img.save(jpg, "JPG"));

        CaixaImagem caixa;
        QVERIFY(!caixa.CarregaImagem(dir.filePath(QStringLiteral("nao_existe.jpg"))));
        QVERIFY(caixa.vazia());
        QVERIFY(caixa.CarregaImagem(jpg));
        // The name ends in .jpg on purpose: the "BM" signature checked below shows that SalvaBMP
        // writes a bitmap whatever the extension says.
        const QString destino = dir.filePath(QStringLiteral("saida.jpg"));
        QVERIFY(caixa.SalvaBMP(destino));
        QFile f(destino);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(2), QByteArray("BM"));
        // A folder that cannot be written leaves nothing behind.
        QVERIFY(!caixa.SalvaBMP(dir.filePath(QStringLiteral("nao/existe/x.bmp"))));
    }
};

// Supplies a main() that creates the QApplication these widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TstDialogos)
#include "tst_dialogos.moc"
