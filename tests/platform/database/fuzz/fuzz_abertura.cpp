// libFuzzer target for the open path: header and password checks, then the libmdb copy into
// SQLite and one query over what was copied.
#include "platform/database/CabecalhoJet.h"
#include "platform/database/ColacaoJet.h"
#include "platform/database/CopiaJet.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    // Keep whole pages so that mutations reach past the length check.
    size_t n = tamanho;
    if (n > 0x14) {
        const size_t pagina = dados[0x14] == 0 ? 2048 : 4096;
        n -= n % pagina;
    }
    QByteArray arquivo(reinterpret_cast<const char*>(dados), qsizetype(n));
    orqdb::CabecalhoJet cab;
    QString erro;
    if (!orqdb::verificaCabecalho(arquivo, &cab, &erro))
        return 0;
    orqdb::senhaConfere(arquivo, cab, QStringLiteral("senha"));
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "PRAGMA encoding = 'UTF-16le'", nullptr, nullptr, nullptr);
    orqdb::registraColacao(db);
    if (orqdb::copiaParaSqlite(arquivo, cab, db, &erro)) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
            }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return 0;
}
