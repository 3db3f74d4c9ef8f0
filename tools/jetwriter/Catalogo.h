#pragma once
// The system catalog MSysObjects (TDEF on page 2): its 17 columns and its rows.
#include "DefinicaoTabela.h"

#include <QList>
#include <QVariant>

namespace jet {

DefinicaoTabela DefinicaoCatalogo();

struct TabelaNoCatalogo {
    QString nome;
    uint32_t paginaTdef = 0;
};

// Rows "Tables", "Databases", "Relationships", "MSysDb", "MSysObjects", then one per user table.
QList<QVariantList> LinhasCatalogo(const QList<TabelaNoCatalogo>& tabelas, double dataCriacao);

} // namespace jet
