/*
 * Tests the dialog functions and the image box, partly through hooks that stand in for real
 * dialogs and partly with a real message box and real files. A hook is a lambda stored in the
 * shared object returned by dialogos::ganchos(); the test then calls the public function and
 * compares what the lambda recorded. Hooks capture test locals by reference, so they must be gone
 * before the next test runs.
 */
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include "platform/ui/CaixaImagem.h"
#include "platform/ui/Dialogos.h"

#include <QFile>
#include <QImageReader>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

class TstDialogos : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this after each test function, even a failed one, so no hook leaks into the
    // next.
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
        // Armed before MsgBox because that call blocks; the callback runs inside the box's own
        // event loop and its click on Ok lets MsgBox return.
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
            visto = p;
            // An empty optional means no file was chosen, and MostraSalvar must pass it on
            // unchanged.
            return std::nullopt;
        };
        dialogos::PedidoSalvar p{QStringLiteral("A|*.*|"), 2, QStringLiteral("/tmp"), QStringLiteral("x.jpg")};
        QVERIFY(!dialogos::MostraSalvar(p).has_value());
        QCOMPARE(visto.indiceFiltro, 2);
        QCOMPARE(visto.nomeArquivo, QStringLiteral("x.jpg"));

        QUrl aberto;
        dialogos::ganchos().abreEndereco = [&](const QUrl& u) { aberto = u; return true; };
        QVERIFY(dialogos::AbreEndereco(QUrl(QStringLiteral("http://h/ac.asp"))));
        QCOMPARE(aberto.toString(), QStringLiteral("http://h/ac.asp"));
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
        // The name ends in .jpg, yet the content must be BMP, whose files start with the bytes
        // "BM".
        const QString destino = dir.filePath(QStringLiteral("saida.jpg"));
        QVERIFY(caixa.SalvaBMP(destino));
        QFile f(destino);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(2), QByteArray("BM"));
        // A folder that cannot be written leaves nothing behind.
        QVERIFY(!caixa.SalvaBMP(dir.filePath(QStringLiteral("nao/existe/x.bmp"))));
    }
};

QTEST_MAIN(TstDialogos)
#include "tst_dialogos.moc"
