#pragma once
#include <QString>

// Shown by every window when a file that it needs fails to load.
inline const QString MsgArquivosAlterados =
    QStringLiteral("Os arquivos de execução do Orquimba foram alterados. ") + QLatin1Char('\n') +
    QStringLiteral("Para corrigir o erro, instale novamente o programa.");

// Shown when the database connection fails at start-up.
inline const QString MsgConexaoFalhou = QStringLiteral("Não foi possivel conectar com o banco de dados");
