#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget janela;
    janela.setWindowTitle(QStringLiteral("Orquimba"));
    janela.resize(802, 513);
    janela.show();
    return app.exec();
}
