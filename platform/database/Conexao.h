#pragma once
// The database connection: opens a Jet 3/4 (.mdb) file read-only from an OLE DB style connection
// text, checks its password, and copies every user table into an in-memory SQLite database on which
// the record set runs its SQL texts.
//
// The password is compared with the one the file's header keeps: exactly, case included; a file
// that has none opens with any password. Jet 3 and Jet 4 files open; ACCDB and anything else are
// refused before libmdb sees them. Only a regular file (after links) of at most 2 GB is read; the
// parent reads its first pages, and libmdb, in a child process that dies with the program, reads
// the same open descriptor. libmdb reads in a child process, so a file that makes it crash
// or loop is a reported failure (after at most a few seconds of silence), never the program's end.
// Column types in the engine: platform/database/CopiaJet.h. Once copied the engine only reads.
#include <QString>

struct sqlite3;

class Conexao {
public:
    Conexao();
    ~Conexao();
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    // textoConexao: "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<path>;
    //                Jet OLEDB:Database Password=<pw>;Persist Security Info=false", values
    //                quoted where needed (orqdb::montaTextoConexao); a key given twice is refused.
    // usuario and senha are the (empty) user name and password arguments.
    // Gives false and sets lastError() on every failure; the error text never holds the password.
    bool open(const QString& textoConexao, const QString& usuario = {}, const QString& senha = {});
    void close();
    bool isOpen() const;
    QString lastError() const;

    sqlite3* sqlite() const; // the in-memory engine; null while closed
    quint64 geracao() const; // changes on every open and close

private:
    struct Dados;
    Dados* d;
};
