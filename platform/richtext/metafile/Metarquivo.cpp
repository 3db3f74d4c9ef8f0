/*
 * Tells which of the two metafile kinds the bytes hold and passes measuring or drawing on to that
 * kind's decoder.
 */
#include "platform/richtext/metafile/Metarquivo.h"

#include "platform/richtext/metafile/Formatos.h"

TipoMetarquivo TipoDeMetarquivo(QByteArrayView dados)
{
    if (EhEmf(dados)) return TipoMetarquivo::Emf;
    if (EhWmf(dados)) return TipoMetarquivo::Wmf;
    return TipoMetarquivo::Nenhum;
}

QSizeF TamanhoMetarquivo(QByteArrayView dados)
{
    switch (TipoDeMetarquivo(dados)) {
    case TipoMetarquivo::Emf: return TamanhoEmf(dados);
    case TipoMetarquivo::Wmf: return TamanhoWmf(dados);
    default: return {};
    }
}

bool DesenhaMetarquivo(QByteArrayView dados, QImage& imagem, const LimitesMetarquivo& limites, qint64* pixels)
{
    // Zeroed before the kind is tested, so a caller that passes a counter reads 0 when the bytes
    // are neither kind.
    if (pixels) *pixels = 0;
    switch (TipoDeMetarquivo(dados)) {
    case TipoMetarquivo::Emf: return DesenhaEmf(dados, imagem, limites, pixels);
    case TipoMetarquivo::Wmf: return DesenhaWmf(dados, imagem, limites, pixels);
    default: return false;
    }
}
