/*
 * Decodes one length-prefixed UTF-16 name, testing each unit as it is copied, so a refused name
 * gives nothing rather than a partial string.
 */
#include "platform/skin/recurso/Nomes.h"

#include "platform/skin/recurso/FormatoRecurso.h"

namespace skin::recurso {

using namespace formato;

std::optional<QString> LeNome(const QByteArray& arquivo, const Trecho& nomes, uint32_t deslocamento)
{
    const qint64 pos = deslocamento;
    uint16_t tamanho = 0;
    // Checks the whole entry at once, 6 bytes plus 2 per unit (16 for a 5-unit name), so the reads
    // in the loop cannot fail.
    if (!Le16(arquivo, nomes, pos + kNomeTamanho, &tamanho) || !nomes.contem(pos, kNomeTexto + 2 * qint64(tamanho)))
        return std::nullopt;
    if (tamanho == 0 || tamanho > kMaxTamNome)
        return std::nullopt;
    QString nome(tamanho, Qt::Uninitialized);
    for (int i = 0; i < tamanho; ++i) {
        uint16_t u = 0;
        Le16(arquivo, nomes, pos + kNomeTexto + 2 * i, &u);
        if (u == 0 || u == '/' || u == '\\')
            return std::nullopt;
        nome[i] = QChar(u);
    }
    if (nome == QLatin1String(".") || nome == QLatin1String(".."))
        return std::nullopt;
    return nome;
}

} // namespace skin::recurso
