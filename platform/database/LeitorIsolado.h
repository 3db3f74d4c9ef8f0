#pragma once
// The libmdb copy run in a child process: a file that makes libmdb crash or loop forever costs the
// child, never the program. The child sends the finished SQLite database back through a pipe
// (serialised), with a heartbeat while it works; silence longer than the limit ends it.
#include "CabecalhoJet.h"

#include <QString>

struct sqlite3;

namespace orqdb {

inline constexpr int kSilencioMaximoMs = 5000;

// Fills `db` (an open, empty in-memory database with the collation registered) with the tables
// of the Jet file open on the descriptor `arquivo` (checked, `tamanhoArquivo` bytes long). The
// child reads that descriptor and dies with the program. False with *erro on failure.
bool copiaIsolada(int arquivo, qint64 tamanhoArquivo, const CabecalhoJet& cab, sqlite3* db,
                  QString* erro, int silencioMaximoMs = kSilencioMaximoMs);

} // namespace orqdb
