// Start-up time: runs the program's own start on a program folder and ends right after the
// start screen has been painted once. Timed from outside (hyperfine, /usr/bin/time -v):
//   bench_inicio <program folder>
#include "Caminhos.h"
#include "frmMain.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>

namespace {
class FimAposPintura : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !m_pintou) {
            m_pintou = true;
            QTimer::singleShot(0, qApp, &QApplication::quit); // after this paint has finished
        }
        return QObject::eventFilter(alvo, e);
    }

private:
    bool m_pintou = false;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 1)
        DefinePastaPrograma(QString::fromLocal8Bit(argv[1]));
    frmMain principal;
    if (!principal.Carrega()) {
        std::fprintf(stderr, "load step failed\n");
        return 1;
    }
    FimAposPintura filtro;
    if (principal.SknMapa && principal.SknMapa->tela())
        principal.SknMapa->tela()->installEventFilter(&filtro);
    principal.Mostra();
    return app.exec();
}
