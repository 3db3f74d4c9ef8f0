#pragma once
// Checks of the caller's tables and values against what Jet 4 can hold.
#include "DefinicaoTabela.h"
#include "EscritorJet.h"

#include <QString>
#include <QVariant>

namespace jet {

// The on-disk layout of a user table; fails on bad names, duplicate columns, bad lengths.
DefinicaoTabela DefinicaoDeUsuario(const Tabela& tabela);

// The value in the form the row encoder takes, or a null QVariant and *porque saying why it
// does not fit the column.
QVariant Normaliza(const Coluna& coluna, const QVariant& valor, QString* porque);

bool SemNul(const QString& texto);

} // namespace jet
