// The program starts by creating its main window; it ends when that window has closed.
#include "frmMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    frmMain principal;
    QObject::connect(&principal, &frmMain::terminou, &app, &QApplication::quit, Qt::QueuedConnection);
    if (!principal.Carrega())
        return 0;
    principal.Mostra();
    return app.exec();
}
