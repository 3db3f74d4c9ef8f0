/*
 * Packs rows onto fixed-size pages: row bytes grow down from the page end, the offset table grows
 * up behind the header, and a page is full when they would meet. New rows are tried on the newest
 * page alone, so space left on earlier ones stays unused.
 */
#include "PaginasDados.h"

#include "Bytes.h"
#include "ErroJet.h"
#include "FormatoJet.h"

namespace jet {

using namespace formato;

namespace {

uint16_t Le16(const QByteArray& b, int pos)
{
    return uint16_t(uint8_t(b[pos]) | (uint8_t(b[pos + 1]) << 8));
}

} // namespace

void EmpacotadorLinhas::IniciaPagina(QByteArray& pagina, uint32_t dono)
{
    pagina.fill('\0', kTamPagina);
    Poe8(pagina, 0, kPaginaDados);
    Poe8(pagina, 1, 0x01);
    Poe16(pagina, kDadosLivre, kTamPagina - kDadosOffsets);
    Poe32(pagina, kDadosDono, dono);
}

bool EmpacotadorLinhas::PoeLinha(QByteArray& pagina, const QByteArray& linha, int* numeroLinha)
{
    const int n = Le16(pagina, kDadosNumLinhas);
    // The low 13 bits of the last entry give the lowest used position. On an empty page a 100-byte
    // row starts at 3996 and leaves 3980 bytes free.
    const int inicioAnterior = n == 0 ? kTamPagina : (Le16(pagina, kDadosOffsets + 2 * (n - 1)) & 0x1FFF);
    const int inicio = inicioAnterior - int(linha.size());
    if (n >= kMaxLinhasPagina || inicio < kDadosOffsets + 2 * (n + 1))
        return false;
    std::memcpy(pagina.data() + inicio, linha.constData(), size_t(linha.size()));
    Poe16(pagina, kDadosOffsets + 2 * n, uint16_t(inicio));
    Poe16(pagina, kDadosNumLinhas, uint16_t(n + 1));
    Poe16(pagina, kDadosLivre, uint16_t(inicio - (kDadosOffsets + 2 * (n + 1))));
    *numeroLinha = n;
    return true;
}

uint32_t EmpacotadorLinhas::Acrescenta(const QByteArray& linha)
{
    int numero = 0;
    if (!paginas_.empty() && PoeLinha(arquivo_.Pagina(paginas_.back()), linha, &numero))
        return PaginaLinha(paginas_.back(), numero);
    const uint32_t nova = arquivo_.NovaPagina();
    IniciaPagina(arquivo_.Pagina(nova), dono_);
    // An empty page holds a row of up to 4080 bytes, which is 4096 less the 14-byte header and one
    // offset entry.
    if (!PoeLinha(arquivo_.Pagina(nova), linha, &numero))
        Falha(QStringLiteral("Linha de %1 bytes não cabe numa página.").arg(linha.size()));
    paginas_.push_back(nova);
    return PaginaLinha(nova, numero);
}

} // namespace jet
