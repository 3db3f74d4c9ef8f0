/*
 * Encodes sets of page numbers as bitmaps, either inside the map row or, for wide spans, on
 * separate bitmap pages whose numbers the row holds. Those bitmap pages come from the same file,
 * so building a map can raise the page count. The global map differs in meaning, as its bits mark
 * pages past the end of the file, and it must therefore be written once the count is otherwise
 * final.
 */
#include "MapasUso.h"

#include "Bytes.h"
#include "ErroJet.h"
#include "FormatoJet.h"
#include "PaginasDados.h"

#include <algorithm>

namespace jet {

using namespace formato;

namespace {

void MarcaBit(QByteArray& b, int pos, uint32_t bit)
{
    b[pos + int(bit / 8)] = char(uint8_t(b[pos + int(bit / 8)]) | (1u << (bit % 8)));
}

QByteArray MapaInline(uint32_t inicio, int bytesBitmap, const std::vector<uint32_t>& paginas)
{
    QByteArray linha(5 + bytesBitmap, '\0');
    Poe8(linha, 0, kMapaInline);
    Poe32(linha, 1, inicio);
    for (uint32_t p : paginas)
        MarcaBit(linha, 5, p - inicio);
    return linha;
}

uint32_t NovaPaginaBitmap(ArquivoJet& arquivo)
{
    const uint32_t numero = arquivo.NovaPagina();
    Poe8(arquivo.Pagina(numero), 0, kPaginaBitmap);
    Poe8(arquivo.Pagina(numero), 1, 0x01);
    return numero;
}

} // namespace

QByteArray MapaVazio() { return MapaInline(0, kTamLinhaMapa - 5, {}); }

QByteArray MapaDePaginas(ArquivoJet& arquivo, std::vector<uint32_t> paginas)
{
    std::sort(paginas.begin(), paginas.end());
    if (paginas.empty())
        return MapaVazio();
    // Starting on a multiple of 8 can cost a few pages of the window: for pages 13 and 520 the
    // start is 8, the distance 512 is out of range, and the map goes to bitmap pages.
    const uint32_t inicio = paginas.front() & ~7u;
    if (paginas.back() - inicio < uint32_t(kPaginasMapaInline))
        return MapaInline(inicio, kTamLinhaMapa - 5, paginas);

    QByteArray linha(kTamLinhaMapa, '\0');
    Poe8(linha, 0, kMapaReferencia);
    size_t i = 0;
    while (i < paginas.size()) {
        // Each bitmap page covers 32736 pages, so page 40000 is bit 7264 of slice 1. Sorted input
        // keeps a slice together, giving it one bitmap page; slices without pages keep a zero
        // slot.
        const uint32_t fatia = paginas[i] / kPaginasPorBitmap;
        if (fatia >= uint32_t(kSlotsMapaReferencia))
            Falha(QStringLiteral("Mapa de uso além do limite do formato."));
        const uint32_t numero = NovaPaginaBitmap(arquivo);
        QByteArray& bitmap = arquivo.Pagina(numero);
        for (; i < paginas.size() && paginas[i] / kPaginasPorBitmap == fatia; ++i)
            MarcaBit(bitmap, 4, paginas[i] % kPaginasPorBitmap);
        Poe32(linha, 1 + 4 * int(fatia), numero);
    }
    return linha;
}

void EscreveMapaGlobal(ArquivoJet& arquivo)
{
    EmpacotadorLinhas::IniciaPagina(arquivo.Pagina(1), kDonoMapaGlobal);
    // Room on page 1 for row 0 next to the 69-byte row 1.
    const int maxBitmap = kTamPagina - kDadosOffsets - 4 - kTamLinhaMapa - 5;
    QByteArray linha;
    const uint32_t total = arquivo.NumPaginas();
    if (total <= uint32_t(maxBitmap) * 8) {
        const int bytes = std::max(kTamLinhaMapa - 5, int((total + 7) / 8));
        linha = QByteArray(5 + bytes, '\0');
        Poe8(linha, 0, kMapaInline);
        // A file of 100 pages gets the minimum of 64 bytes, with bits 100 to 511 set.
        for (uint32_t p = total; p < uint32_t(bytes) * 8; ++p)
            MarcaBit(linha, 5, p);
    } else {
        // Bitmap pages are pages too: allocate them first, then mark what lies past the end.
        std::vector<uint32_t> bitmaps;
        // The count is read again on each turn because every new bitmap page raises it: 32736
        // pages need a second bitmap once the first is added.
        while (uint64_t(bitmaps.size()) * kPaginasPorBitmap < arquivo.NumPaginas()) {
            bitmaps.push_back(NovaPaginaBitmap(arquivo));
        }
        const uint32_t fim = arquivo.NumPaginas();
        linha = QByteArray(kTamLinhaMapa, '\0');
        Poe8(linha, 0, kMapaReferencia);
        for (size_t k = 0; k < bitmaps.size(); ++k) {
            Poe32(linha, 1 + 4 * int(k), bitmaps[k]);
            QByteArray& bitmap = arquivo.Pagina(bitmaps[k]);
            for (uint32_t bit = 0; bit < uint32_t(kPaginasPorBitmap); ++bit)
                if (k * kPaginasPorBitmap + bit >= fim)
                    MarcaBit(bitmap, 4, bit);
        }
    }
    int numero = 0;
    QByteArray& p1 = arquivo.Pagina(1);
    if (!EmpacotadorLinhas::PoeLinha(p1, linha, &numero)
        || !EmpacotadorLinhas::PoeLinha(p1, MapaVazio(), &numero))
        Falha(QStringLiteral("Mapa global não cabe na página 1."));
}

} // namespace jet
