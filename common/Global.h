#pragma once
// The shared data module: the one connection, the one record set and the query text.
#include "platform/database/Conexao.h"
#include "platform/database/Registros.h"

#include <QString>

namespace Global {
extern Conexao conexao;
extern Registros registros;
extern QString sql;
} // namespace Global
