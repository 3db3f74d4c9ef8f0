#pragma once
// The libmdb copy run in a child process: a file that makes libmdb crash or loop forever costs the
// child, never the program. The child builds the SQLite database in a shared memory file and
// reports through a pipe, with a heartbeat while it works; silence longer than the limit ends it.
// When it has ended, the parent maps the finished database read-only: one copy, never piped.
#include "CabecalhoJet.h"

#include <QString>

#include <cstddef>

struct sqlite3;

namespace orqdb {

inline constexpr int kSilencioMaximoMs = 5000;

// The mapped copy that the engine reads; freed by liberaCopia once the engine has closed.
struct CopiaMapeada {
    void* dados = nullptr;
    size_t tamanho = 0;
};

// Fills `db` (an open, empty in-memory database with the collation registered) with the tables
// of the Jet file open on the descriptor `arquivo` (checked, `tamanhoArquivo` bytes long). The
// child reads that descriptor and dies with the program. False with *erro on failure.
bool copiaIsolada(int arquivo, qint64 tamanhoArquivo, const CabecalhoJet& cab, sqlite3* db,
                  CopiaMapeada* mapa, QString* erro, int silencioMaximoMs = kSilencioMaximoMs);
void liberaCopia(CopiaMapeada* mapa);

} // namespace orqdb
