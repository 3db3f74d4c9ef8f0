#pragma once
// The record set: a static cursor over the rows of one SQL text run on the connection.
// Opening runs the query to its end: the count, the pages and the order are fixed then. A query
// of the form "SELECT * FROM <table> [WHERE ...] [ORDER BY ...]" keeps only the ids of the rows
// it found and reads a row when a field of it is asked for (the engine only reads, so the row is
// the one found); any other query keeps every value of every row.
// Values: INTEGER columns give qlonglong, REAL double, TEXT QString, BLOB QByteArray, Null a null
// QVariant. Text compares as Jet's General order: ORDER BY and "=" ignore case, LIKE ignores case
// over all of Unicode ("%", "_", "[set]", "[!set]").
#include <QString>
#include <QStringList>
#include <QVariant>

class Conexao;

class Registros {
public:
    Registros();
    ~Registros();
    Registros(const Registros&) = delete;
    Registros& operator=(const Registros&) = delete;

    // Binds the record set to a connection with a static cursor. Gives false when c is null.
    bool bind(Conexao* c);
    void release(); // drops the binding (closes first)

    // Runs `sql`; each "?" of the text takes one of `parametros` in order, bound as text.
    // Refused (false, lastError set, stays closed) when already open, unbound, the connection is
    // closed or the engine refuses the text.
    bool open(const QString& sql, const QStringList& parametros = {});
    void close();
    bool isOpen() const;

    bool eof() const;     // true on an empty result and after moving past the last row
    void moveNext();
    // The value of the current row's column (case-insensitive name); a null QVariant where the
    // column holds Null, or when there is no current row or no such column.
    QVariant field(const QString& coluna) const;
    bool hasField(const QString& coluna) const;

    int recordCount() const;          // exact number of rows
    void setPageSize(int n);
    int pageSize() const;
    int pageCount() const;            // rows / page size, rounded up
    // The current row becomes the first row of 1-based page `pagina`; out of range: eof.
    void setAbsolutePage(int pagina);

    QString lastError() const;

    // A text made to match itself inside a LIKE pattern: "%", "_" and "[" are each put in brackets
    // ("[%]", "[_]", "[[]"), which the engine's LIKE reads as that one character, as Jet's does.
    // The text search binds "%" + escapaPadrao(texto) + "%" to each "?" of
    //   "SELECT * FROM Especies WHERE NomeEspecie LIKE ? OR Sinonimos LIKE ? OR NomeVulgar LIKE ?
    //    OR Classe LIKE ? OR Ordem LIKE ? OR Familia LIKE ? OR CatTobiru LIKE ?
    //    ORDER BY NomeEspecie"
    // with seven parameters; no ESCAPE clause is needed and the typed text never enters the SQL.
    static QString escapaPadrao(const QString& texto);

    struct Dados;

private:
    bool abrePorLinha(const QString& sql, const QStringList& parametros);
    Dados* d;
};
