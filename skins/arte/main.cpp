// Writes the four skins' source folders (skin.json and images) under <repository>/skins.
//   orq_gera_arte <repository>
#include "Skins.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orq_gera_arte <repository>\n");
        return 2;
    }
    const QString raiz = QString::fromLocal8Bit(argv[1]);
    bool ok = arte::geraMapa(raiz);
    ok = arte::geraMenu(raiz) && ok;
    ok = arte::geraMapas(raiz) && ok;
    return ok ? 0 : 1;
}
