/*
 * Places a long value on LVAL pages as one row or a chain of rows, and builds the 12-byte header
 * that leads to it. Each writer packs its rows one after another, so short values can share a
 * page.
 */
#include "ValoresLongos.h"

#include "Bytes.h"
#include "ErroJet.h"
#include "FormatoJet.h"

namespace jet {

using namespace formato;

namespace {

QByteArray Cabecalho(uint32_t tamanho, uint8_t tipo, uint32_t pgLinha)
{
    QByteArray cab(kTamCabValorLongo, '\0');
    Poe32(cab, 0, tamanho);
    // Overwrites the top byte of the length just stored, so this must come second and the length
    // must fit in 3 bytes.
    Poe8(cab, 3, tipo);
    Poe32(cab, 4, pgLinha);
    return cab;
}

} // namespace

QByteArray ValorLongoInline(const QByteArray& dados)
{
    return Cabecalho(uint32_t(dados.size()), kLongoInline, 0) + dados;
}

EscritorValoresLongos::EscritorValoresLongos(ArquivoJet& arquivo) : linhas_(arquivo, kDonoLval) {}

QByteArray EscritorValoresLongos::Grava(const QByteArray& dados)
{
    const qsizetype tamanho = dados.size();
    if (tamanho > qsizetype(kMaxValorLongo))
        Falha(QStringLiteral("Valor longo de %1 bytes passa do limite de %2 bytes.")
                  .arg(tamanho)
                  .arg(kMaxValorLongo));
    if (tamanho <= kMaxTamLinhaLval)
        return Cabecalho(uint32_t(tamanho), kLongoUmaLinha, linhas_.Acrescenta(dados));

    // Each chunk starts with the pg_row of the next one, so the chain is laid down last chunk first.
    uint32_t proxima = 0;
    // Rounds up: 10000 bytes make chunks of 4072, 4072 and 1856.
    const qsizetype pedacos = (tamanho + kTamPedacoLval - 1) / kTamPedacoLval;
    for (qsizetype i = pedacos - 1; i >= 0; --i) {
        QByteArray linha;
        Junta32(linha, proxima);
        linha.append(dados.mid(i * kTamPedacoLval, kTamPedacoLval));
        proxima = linhas_.Acrescenta(linha);
    }
    // The last row written is the first chunk, so the header points at the start of the chain.
    return Cabecalho(uint32_t(tamanho), kLongoCadeia, proxima);
}

} // namespace jet
