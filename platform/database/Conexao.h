#pragma once
// The database connection: opens a Jet 3/4 (.mdb) file read-only from an OLE DB style connection
// text, checks its password, and copies every user table into an in-memory SQLite database on which
// the record set runs its SQL texts.
#include <QString>

struct sqlite3;

class Conexao {
public:
    Conexao();
    ~Conexao();
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    // textoConexao: "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<path>;
    //                Jet OLEDB:Database Password=<pw>;Persist Security Info=false"
    // usuario and senha are the (empty) user name and password arguments.
    // Gives false and sets lastError() on every failure; the error text never holds the password.
    bool open(const QString& textoConexao, const QString& usuario = {}, const QString& senha = {});
    void close();
    bool isOpen() const;
    QString lastError() const;

    sqlite3* sqlite() const; // the in-memory engine; null while closed

private:
    struct Dados;
    Dados* d;
};
