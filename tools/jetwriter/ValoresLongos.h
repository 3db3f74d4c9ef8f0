#pragma once
// Long values (Memo/OLE): the 12-byte slot header and the data on "LVAL" pages, as one row
// or as a chain of 4072-byte chunks.
#include "ArquivoJet.h"
#include "PaginasDados.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace jet {

// Slot holding the value itself after its header.
QByteArray ValorLongoInline(const QByteArray& dados);

// The long-value pages of one column.
class EscritorValoresLongos {
public:
    explicit EscritorValoresLongos(ArquivoJet& arquivo);
    // Stores `dados` on LVAL pages and gives the slot header that points at them.
    QByteArray Grava(const QByteArray& dados);
    const std::vector<uint32_t>& Paginas() const { return linhas_.Paginas(); }

private:
    EmpacotadorLinhas linhas_;
};

} // namespace jet
