#pragma once
// Row layout: column count, fixed area, variable data, offset table, null mask.
#include "ArquivoJet.h"
#include "DefinicaoTabela.h"
#include "ValoresLongos.h"

#include <QByteArray>
#include <QVariant>
#include <memory>
#include <vector>

namespace jet {

class CodificadorLinhas {
public:
    CodificadorLinhas(ArquivoJet& arquivo, const DefinicaoTabela& def);

    // One row from one value per column (null QVariant: Null). Values already have the column's
    // kind: integers, double, QDateTime/QDate or a day count for dates, QString for Text/Memo,
    // QByteArray for Binary/OLE. Long values that do not stay inline go to the column's pages.
    QByteArray Codifica(const QVariantList& valores);

    // The long-value pages of column `coluna` (empty for other columns).
    std::vector<uint32_t> PaginasLongas(int coluna) const;

private:
    ArquivoJet& arquivo_;
    const DefinicaoTabela& def_;
    std::vector<std::unique_ptr<EscritorValoresLongos>> longos_;
};

} // namespace jet
