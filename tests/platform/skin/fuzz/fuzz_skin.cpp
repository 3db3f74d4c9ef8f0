// libFuzzer target: any bytes as a skin file, through the loader and the drawing of every skin
// window it defines, in every state. Built with -DORQ_FUZZ=ON and clang; run by fuzz/fuzz.sh,
// not by ctest.
#include "platform/skin/Modelo.h"
#include "platform/skin/Skin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace {
QString g_arquivo;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype");
    static QApplication app(*argc, *argv);
    const QString pasta = QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    g_arquivo = QStringLiteral("%1/fuzz_skin_%2.skn").arg(pasta).arg(getpid());
    return 0;
}

namespace {
int testa(const QByteArray& bytes);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    return testa(QByteArray::fromRawData(reinterpret_cast<const char*>(dados), qsizetype(tamanho)));
}

namespace {
int testa(const QByteArray& bytes)
{
    // Every picture decoded, as the build's check does.
    QString erro;
    const auto def = skin::detail::leSkinDeBytes(bytes, &erro, true);

    // The program's own road: a file on disk, loaded and drawn.
    {
        QFile f(g_arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    skin::Skin sk;
    const bool carregou = sk.CarregaSkin(g_arquivo);
    if (!carregou || !def)
        return 0;
    for (const QString& nome : def->ordemJanelas) {
        QWidget janela;
        if (!sk.AplicaJanela(&janela, nome))
            continue;
        QImage img(janela.size(), QImage::Format_ARGB32_Premultiplied);
        janela.render(&img);
        for (const QString& estado : def->janelas.value(nome).ordemEstados) {
            sk.AplicaEstado(&janela, estado);
            janela.render(&img);
        }
        for (const QString& item : def->ordemItens)
            sk.DisparaItem(item);
        sk.RetiraSkin(&janela);
    }
    return 0;
}
} // namespace
