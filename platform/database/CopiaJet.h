#pragma once
// The copy of every user table of a Jet file into the SQLite engine, through libmdb.
//
// Each table becomes a table of the same name with its columns in the same order:
//   Boolean                         -> INTEGER 1 (true) or 0 (false), never Null
//   Byte, Integer, Long Integer     -> INTEGER
//   Single, Double, Currency, Decimal -> REAL (Currency as value / 10000)
//   Date/Time                       -> TEXT "yyyy-MM-dd HH:mm:ss" (whole days counted from
//                                      1899-12-30; before it the time of day stays positive)
//   Text, Memo                      -> TEXT COLLATE GERAL, whole (long memos are not cut)
//   Replication ID                  -> TEXT "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
//   Binary, OLE Object              -> BLOB
// Null stays Null; an empty text stays an empty text.
#include "CabecalhoJet.h"

#include <QByteArray>
#include <QString>

#include <functional>

struct sqlite3;

namespace orqdb {

// `arquivo` must stay alive and unchanged during the call; it must have passed verificaCabecalho.
// `progresso`, when given, is called after each table and every few hundred rows.
bool copiaParaSqlite(QByteArray& arquivo, const CabecalhoJet& cab, sqlite3* db, QString* erro,
                     const std::function<void()>& progresso = {});

// The same over `tamanho` bytes at `arquivo` (read only, for instance a read-only mapping).
bool copiaParaSqlite(const char* arquivo, size_t tamanho, const CabecalhoJet& cab, sqlite3* db,
                     QString* erro, const std::function<void()>& progresso = {});

// The same, with libmdb reading the file at `caminho` page by page (the file must have passed
// verificaCabecalho).
bool copiaDeArquivo(const QByteArray& caminho, const CabecalhoJet& cab, sqlite3* db, QString* erro,
                    const std::function<void()>& progresso = {});

// A Jet date/time value as text, or a null QString when it lies outside the years 1..9999.
QString textoDataJet(double valor);

} // namespace orqdb
