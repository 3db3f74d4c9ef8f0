/*
 * Reads one length-prefixed block from the data part and returns its bytes, copied as they are or
 * inflated. The stated length is checked against the part first, then the flags choose the path,
 * and the inflated length is held to the limit before zlib runs.
 */
#include "platform/skin/recurso/Dados.h"

#include "platform/skin/recurso/FormatoRecurso.h"

namespace skin::recurso {

using namespace formato;

std::optional<QByteArray> LeDado(const QByteArray& arquivo, const Trecho& dados, uint32_t deslocamento,
                                 uint16_t flags, QString* erro)
{
    // Widened to 64 bits, so adding the field sizes to an offset near the 32-bit maximum cannot
    // wrap.
    const qint64 pos = deslocamento;
    uint32_t tamanho = 0;
    if (!Le32(arquivo, dados, pos + kDadoTamanho, &tamanho) || !dados.contem(pos + kDadoBytes, tamanho)) {
        *erro = QStringLiteral("bloco de dados fora do arquivo de skin");
        return std::nullopt;
    }
    const Trecho bloco{dados.inicio + pos + kDadoBytes, dados.inicio + pos + kDadoBytes + tamanho};
    if (flags & kFlagZstd) {
        *erro = QStringLiteral("compressão zstd não suportada");
        return std::nullopt;
    }
    if (!(flags & kFlagZlib))
        return arquivo.mid(bloco.inicio, bloco.tamanho());
    uint32_t inflado = 0;
    // At least one byte must follow the 4-byte inflated length; a block of exactly 4 bytes is
    // refused.
    if (!Le32(arquivo, bloco, 0, &inflado) || bloco.tamanho() <= kZlibTamanho) {
        *erro = QStringLiteral("bloco comprimido truncado");
        return std::nullopt;
    }
    if (inflado > kMaxInflado) {
        *erro = QStringLiteral("bloco comprimido grande demais (%1 bytes)").arg(inflado);
        return std::nullopt;
    }
    // qUncompress reads the stated length first and never writes beyond it.
    const QByteArray r = qUncompress(reinterpret_cast<const uchar*>(arquivo.constData() + bloco.inicio),
                                     bloco.tamanho());
    // qUncompress gives an empty array on bad input, which differs from any nonzero stated length.
    if (r.size() != qint64(inflado)) {
        *erro = QStringLiteral("bloco comprimido corrompido");
        return std::nullopt;
    }
    return r;
}

} // namespace skin::recurso
