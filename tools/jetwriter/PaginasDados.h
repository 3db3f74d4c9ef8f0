#pragma once
// Rows packed onto data pages (type 1) of one owner: table rows, long-value rows ("LVAL") or
// usage-map rows (owner 0). Rows go back to back from the end of the page, at most 255 a page.
#include "ArquivoJet.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace jet {

class EmpacotadorLinhas {
public:
    EmpacotadorLinhas(ArquivoJet& arquivo, uint32_t dono) : arquivo_(arquivo), dono_(dono) {}

    // Places the row on the current page, or on a new one when it does not fit; gives its pg_row.
    uint32_t Acrescenta(const QByteArray& linha);
    // Pages written so far, in allocation order.
    const std::vector<uint32_t>& Paginas() const { return paginas_; }

    // Sets up `pagina` as an empty data page of `dono` (page 1 is prepared this way too).
    static void IniciaPagina(QByteArray& pagina, uint32_t dono);
    // Appends a row to a prepared page; false when it does not fit.
    static bool PoeLinha(QByteArray& pagina, const QByteArray& linha, int* numeroLinha);

private:
    ArquivoJet& arquivo_;
    uint32_t dono_;
    std::vector<uint32_t> paginas_;
};

} // namespace jet
