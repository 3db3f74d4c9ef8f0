#pragma once
// Checks of a Jet file made before the reader sees it: the header page (engine name, version,
// page size, file length), the system catalog's definition page, and the database password that
// the header keeps masked.
#include <QByteArray>
#include <QString>

namespace orqdb {

struct CabecalhoJet {
    int versao = -1;        // 0: Jet 3 (Access 97), 1: Jet 4 (Access 2000-2003)
    int tamanhoPagina = 0;  // 2048 or 4096
    quint32 chaveBanco = 0; // non-zero: pages 1.. are RC4-encoded ("encoded" database)
    quint16 paginaCodigo = 0;
};

// Fills *cab from the first bytes of the file; false with *erro on anything that is not a readable
// Jet 3 / Jet 4 file (too short, not a database, ACCDB or other version, truncated length, broken
// catalog page).
bool verificaCabecalho(const QByteArray& arquivo, CabecalhoJet* cab, QString* erro);
// The same from the file's first bytes (at least its first three pages, when it has them) and its
// length: the checks read nothing else.
bool verificaCabecalho(const QByteArray& inicio, qint64 tamanhoArquivo, CabecalhoJet* cab, QString* erro);

// How many of the file's first bytes the checks and the password read.
inline constexpr int kBytesCabecalho = 3 * 4096;

// Whether `senha` opens the file (`arquivo`: at least its first page): the stored password must equal it exactly (case included); a
// file without a password opens with any password, as the provider does.
bool senhaConfere(const QByteArray& arquivo, const CabecalhoJet& cab, const QString& senha);

// The RC4 stream cipher (the header obfuscation and the page encoding both use it).
void rc4(const unsigned char* chave, int tamanhoChave, unsigned char* dados, qsizetype n);

} // namespace orqdb
