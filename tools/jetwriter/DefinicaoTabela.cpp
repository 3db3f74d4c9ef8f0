/*
 * Lays out a table's columns and serialises the definition into pages. Column flags decide the
 * layout, so they must be set before DistribuiColunas, whose numbers and offsets MontaTdef then
 * writes into the descriptors. MontaTdef yields one continuous byte string, and GravaTdef cuts it
 * into chained pages and fills in the per-page fields.
 */
#include "DefinicaoTabela.h"

#include "Bytes.h"
#include "ErroJet.h"
#include "FormatoJet.h"

#include <algorithm>
#include <cstring>

namespace jet {

using namespace formato;

bool ColunaJet::Fixa() const { return (flags & kFlagFixa) != 0; }
bool ColunaJet::Longa() const { return tipo == kTipoMemo || tipo == kTipoOle; }
bool ColunaJet::Textual() const { return tipo == kTipoTexto || tipo == kTipoMemo; }
// A Boolean has descriptor length 1 but takes no room in the fixed area.
int ColunaJet::TamanhoFixo() const { return tipo == kTipoBooleano ? 0 : tamanho; }

// The given length counts only for Text and Binary; the other types get their length from the
// switch, with 0 for long values.
ColunaJet ColunaDeUsuario(const QString& nome, uint8_t tipo, uint16_t tamanho, bool compressao)
{
    ColunaJet c;
    c.nome = nome;
    c.tipo = tipo;
    switch (tipo) {
    case kTipoBooleano: c.tamanho = 1; break;
    case kTipoInteiro: c.tamanho = 2; break;
    case kTipoLongo: c.tamanho = 4; break;
    case kTipoDuplo:
    case kTipoData: c.tamanho = 8; break;
    case kTipoTexto:
    case kTipoBinario: c.tamanho = tamanho; break;
    default: c.tamanho = 0; break;
    }
    const bool fixa = tipo != kTipoTexto && tipo != kTipoBinario && tipo != kTipoMemo && tipo != kTipoOle;
    c.flags = uint8_t(kFlagAtualizavel | (fixa ? kFlagFixa : 0));
    c.extra = (compressao && c.Textual()) ? kExtraCompressao : 0;
    return c;
}

// Long, Text, Boolean, Double get numbers 0 to 3. Long sits at offset 0 and Double at 4, Text
// takes variable slot 0, and Boolean and Double record one variable column before them. The totals
// are 12 fixed bytes and 1 variable column.
void DistribuiColunas(DefinicaoTabela& def)
{
    int offset = 0, variaveis = 0;
    for (int i = 0; i < def.colunas.size(); ++i) {
        ColunaJet& c = def.colunas[i];
        c.numero = i;
        if (c.Fixa()) {
            c.indiceVar = variaveis;
            c.offsetFixo = c.tipo == kTipoBooleano ? 0 : offset;
            offset += c.TamanhoFixo();
        } else {
            c.indiceVar = variaveis++;
            c.offsetFixo = 0;
        }
    }
    def.tamanhoFixo = offset;
    def.numVariaveis = variaveis;
}

// Expects a definition already passed through DistribuiColunas, and map references to rows already
// stored.
QByteArray MontaTdef(const DefinicaoTabela& def, uint32_t numLinhas, uint32_t mapaDono, uint32_t mapaLivre,
                     const QList<MapaColunaLonga>& mapasLongos)
{
    QByteArray t(kTdefInicioColunas, '\0');
    Poe8(t, 0, kPaginaTdef);
    Poe8(t, 1, 0x01);
    Poe32(t, kTdefConstante, kConstante1625);
    Poe32(t, kTdefNumLinhas, numLinhas);
    Poe32(t, kTdefAutoNumero, 0);
    Poe8(t, kTdefFlagAutoNumero, 0x01);
    Poe8(t, kTdefTipoTabela, def.tipoTabela);
    Poe16(t, kTdefMaxColunas, uint16_t(def.colunas.size()));
    Poe16(t, kTdefNumVariaveis, uint16_t(def.numVariaveis));
    Poe16(t, kTdefNumColunas, uint16_t(def.colunas.size()));
    Poe32(t, kTdefNumIndicesLogicos, 0);
    Poe32(t, kTdefNumIndicesReais, 0);
    Poe32(t, kTdefMapaDono, mapaDono);
    Poe32(t, kTdefMapaLivre, mapaLivre);

    for (const ColunaJet& c : def.colunas) {
        QByteArray d(kTamDescritorColuna, '\0');
        Poe8(d, 0, c.tipo);
        Poe32(d, 1, kConstante1625);
        Poe16(d, 5, uint16_t(c.numero));
        Poe16(d, 7, uint16_t(c.indiceVar));
        Poe16(d, 9, uint16_t(c.numero));
        if (c.Textual()) {
            Poe16(d, 11, kOrdemGeral); // sort order "General", version 0 at byte 14
        }
        Poe8(d, 15, c.flags);
        Poe8(d, 16, c.extra);
        Poe16(d, 21, uint16_t(c.offsetFixo));
        Poe16(d, 23, c.tamanho);
        t.append(d);
    }
    // Names follow all the descriptors, in the same column order, each prefixed by its length in
    // bytes: "Id" becomes 04 00 49 00 64 00.
    for (const ColunaJet& c : def.colunas) {
        Junta16(t, uint16_t(c.nome.size() * 2));
        for (QChar ch : c.nome)
            Junta16(t, ch.unicode());
    }
    for (const MapaColunaLonga& m : mapasLongos) {
        Junta16(t, uint16_t(m.numeroColuna));
        Junta32(t, m.dono);
        Junta32(t, m.livre);
    }
    // Ends the list of long-value maps, and is written even when that list is empty.
    Junta16(t, 0xFFFF);
    // Written last because the total length is known only now.
    Poe32(t, kTdefTamanho, uint32_t(t.size()));
    return t;
}

// The page at `primeira` must already exist. A definition of 10000 bytes splits into 4096, 4088
// and 1816 bytes on three pages.
void GravaTdef(ArquivoJet& arquivo, uint32_t primeira, const QByteArray& tdef)
{
    // The first page carries bytes 0..4095; each continuation page an 8-byte header and 4088 more.
    QList<QByteArray> partes{tdef.left(kTamPagina)};
    for (qsizetype pos = kTamPagina; pos < tdef.size(); pos += kTamPagina - kCabContinuacaoTdef)
        partes.append(tdef.mid(pos, kTamPagina - kCabContinuacaoTdef));

    // All pages are allocated before any is filled: NovaPagina may move the vector's storage,
    // which would invalidate a reference obtained from Pagina.
    QList<uint32_t> paginas{primeira};
    for (int i = 1; i < partes.size(); ++i)
        paginas.append(arquivo.NovaPagina());

    for (int i = 0; i < partes.size(); ++i) {
        QByteArray& pagina = arquivo.Pagina(paginas[i]);
        pagina.fill('\0', kTamPagina);
        const int inicio = i == 0 ? 0 : kCabContinuacaoTdef;
        std::memcpy(pagina.data() + inicio, partes[i].constData(), size_t(partes[i].size()));
        Poe8(pagina, 0, kPaginaTdef);
        Poe8(pagina, 1, 0x01);
        const int usados = inicio + int(partes[i].size());
        // A last part of 1816 bytes uses 1824 with its header and leaves 2264; a full page would
        // give -8, hence the floor of 0.
        Poe16(pagina, kTdefLivre, uint16_t(std::max(0, kTamPagina - usados - 8)));
        // Zero marks the end of the chain.
        Poe32(pagina, kTdefProxima, i + 1 < paginas.size() ? paginas[i + 1] : 0);
    }
}

} // namespace jet
