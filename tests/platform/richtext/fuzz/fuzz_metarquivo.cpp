// libFuzzer target: any bytes into the metafile renderer (WMF and EMF records drawn onto an
// image) and into the bitmap readers. Built with -DORQ_FUZZ=ON and clang; run by
// `fuzz/fuzz.sh SECONDS BUILD_DIR fuzz_metarquivo`, not by ctest.
#include "platform/richtext/metafile/Metarquivo.h"
#include "tests/platform/richtext/fuzz/inicio_fuzz.h"

#include <QImage>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    LimitesMetarquivo limites;
    limites.maxLado = 2000;
    limites.maxPixelsBitmap = 1'000'000;
    limites.maxPixelsTotal = 4'000'000;
    TipoDeMetarquivo(bytes);
    TamanhoMetarquivo(bytes);
    QImage imagem(160, 120, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    DesenhaMetarquivo(bytes, imagem, limites);
    LeDib(bytes, limites);
    LeBitmapDispositivo(bytes, 17, 9, 0, tamanho % 2 ? 1 : 24, limites);
    return 0;
}
