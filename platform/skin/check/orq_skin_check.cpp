// Checks a compiled skin file with the engine's own reader, every picture decoded; used by the
// build after rcc.
#include "platform/skin/Modelo.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "uso: orq_skin_check <arquivo.skn>\n";
        return 2;
    }
    QString erro;
    const QString caminho = QString::fromLocal8Bit(argv[1]);
    if (!skin::detail::leSkin(caminho, &erro, true)) {
        QTextStream(stderr) << "erro na skin " << caminho << ": " << erro << '\n';
        return 1;
    }
    return 0;
}
