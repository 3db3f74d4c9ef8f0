#include "Global.h"

namespace Global {
Conexao conexao;
Registros registros;
QString sql;
} // namespace Global
