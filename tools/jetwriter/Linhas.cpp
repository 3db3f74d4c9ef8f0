/*
 * Turns one row of column values into the bytes that go on a data page. A first pass over the
 * columns puts fixed-size values in place, gathers text and binary values, and queues Memo and OLE
 * values. Once the size of the rest is known, each queued value either stays in the row or goes to
 * its column's long-value writer, and the pieces are joined in disk order. The encoder holds
 * references to the file and the definition, so both must outlive it.
 */
#include "Linhas.h"

#include "Bytes.h"
#include "Codificadores.h"
#include "ErroJet.h"
#include "FormatoJet.h"

namespace jet {

using namespace formato;

namespace {

QByteArray Texto(const ColunaJet& c, const QVariant& v)
{
    auto bytes = CodificaTexto(v.toString(), c.extra & kExtraCompressao);
    if (!bytes)
        Falha(QStringLiteral("O texto da coluna \"%1\" começa com U+FEFF e tem um caractere que não se "
                             "pode gravar junto.")
                  .arg(c.nome));
    // The limit is compared with encoded bytes, not characters, and Memo text skips it.
    if (c.tipo == kTipoTexto && bytes->size() > c.tamanho)
        Falha(QStringLiteral("O texto da coluna \"%1\" ocupa %2 bytes; a coluna admite %3.")
                  .arg(c.nome)
                  .arg(bytes->size())
                  .arg(c.tamanho));
    return *bytes;
}

double Data(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDateTime)
        return DataJet(v.toDateTime());
    if (v.metaType().id() == QMetaType::QDate)
        return DataJet(QDateTime(v.toDate(), QTime(0, 0), Qt::UTC));
    return v.toDouble();
}

} // namespace

CodificadorLinhas::CodificadorLinhas(ArquivoJet& arquivo, const DefinicaoTabela& def)
    : arquivo_(arquivo), def_(def)
{
    for (const ColunaJet& c : def_.colunas)
        longos_.push_back(c.Longa() ? std::make_unique<EscritorValoresLongos>(arquivo_) : nullptr);
}

std::vector<uint32_t> CodificadorLinhas::PaginasLongas(int coluna) const
{
    return longos_[size_t(coluna)] ? longos_[size_t(coluna)]->Paginas() : std::vector<uint32_t>{};
}

QByteArray CodificadorLinhas::Codifica(const QVariantList& valores)
{
    const int n = int(def_.colunas.size());
    QByteArray fixo(def_.tamanhoFixo, '\0');
    QByteArray mascara((n + 7) / 8, '\0');
    std::vector<QByteArray> variaveis(size_t(def_.numVariaveis));
    struct Pendente {
        int coluna;
        QByteArray dados;
    };
    std::vector<Pendente> longos;

    for (int i = 0; i < n; ++i) {
        const ColunaJet& c = def_.colunas[i];
        const QVariant& v = valores[i];
        const bool presente = !v.isNull();
        // A Boolean takes no room in the row: its mask bit is the value itself, so Null and false
        // come out the same.
        if (c.tipo == kTipoBooleano) {
            if (presente && v.toBool())
                mascara[i / 8] = char(uint8_t(mascara[i / 8]) | (1u << (i % 8)));
            continue;
        }
        if (!presente)
            continue;
        // For other types a set bit means that a value is present; column 10 sets bit 2 of byte 1.
        mascara[i / 8] = char(uint8_t(mascara[i / 8]) | (1u << (i % 8)));
        switch (c.tipo) {
        case kTipoInteiro: Poe16(fixo, c.offsetFixo, uint16_t(v.toInt())); break;
        case kTipoLongo: Poe32(fixo, c.offsetFixo, uint32_t(v.toLongLong())); break;
        case kTipoDuplo: PoeDuplo(fixo, c.offsetFixo, v.toDouble()); break;
        case kTipoData: PoeDuplo(fixo, c.offsetFixo, Data(v)); break;
        case kTipoTexto: variaveis[size_t(c.indiceVar)] = Texto(c, v); break;
        case kTipoBinario: variaveis[size_t(c.indiceVar)] = v.toByteArray(); break;
        case kTipoMemo: longos.push_back({i, Texto(c, v)}); break;
        case kTipoOle: longos.push_back({i, v.toByteArray()}); break;
        default: Falha(QStringLiteral("Tipo de coluna %1 desconhecido.").arg(c.tipo));
        }
    }

    qsizetype tamanho = 2 + fixo.size() + mascara.size();
    // Variable columns add an end offset, one start offset each and a count: three columns cost 2
    // + 6 + 2 = 10 bytes.
    if (def_.numVariaveis > 0)
        tamanho += 2 + 2 * def_.numVariaveis + 2;
    for (const QByteArray& b : variaveis)
        tamanho += b.size();
    // The 12-byte headers of all queued values are reserved before any is placed, so an early
    // inline value cannot use up the room that later headers need.
    tamanho += qsizetype(longos.size()) * kTamCabValorLongo;
    // Short long values stay in the row while it has room; the rest go to LVAL pages.
    for (Pendente& p : longos) {
        const ColunaJet& c = def_.colunas[p.coluna];
        QByteArray& slot = variaveis[size_t(c.indiceVar)];
        if (p.dados.size() <= kMaxInline && tamanho + p.dados.size() <= kMaxTamLinha) {
            tamanho += p.dados.size();
            slot = ValorLongoInline(p.dados);
        } else {
            slot = longos_[size_t(p.coluna)]->Grava(p.dados);
        }
    }
    if (tamanho > kMaxTamLinha)
        Falha(QStringLiteral("A linha tem %1 bytes; o máximo é %2.").arg(tamanho).arg(kMaxTamLinha));

    QByteArray linha;
    linha.reserve(tamanho);
    Junta16(linha, uint16_t(n));
    linha.append(fixo);
    std::vector<uint16_t> offsets;
    for (const QByteArray& b : variaveis) {
        // Offsets count from the start of the row. A Null column adds no bytes, so its start
        // equals the next one's.
        offsets.push_back(uint16_t(linha.size()));
        linha.append(b);
    }
    if (def_.numVariaveis > 0) {
        // The table runs backwards: with 4 fixed bytes and texts of 5 and 3 bytes, the starts are
        // 6 and 11 and the end is 14, so it holds 14, 11, 6 and then the count 2.
        Junta16(linha, uint16_t(linha.size()));
        for (auto it = offsets.rbegin(); it != offsets.rend(); ++it)
            Junta16(linha, *it);
        Junta16(linha, uint16_t(def_.numVariaveis));
    }
    linha.append(mascara);
    return linha;
}

} // namespace jet
