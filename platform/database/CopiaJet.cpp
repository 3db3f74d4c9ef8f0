/*
 * Copies the user tables of a Jet file into an SQLite connection. The public entry points differ
 * in how libmdb opens the data; copiaDe then checks version and catalog and passes the tables one
 * by one to Copia inside a single transaction. Copia creates the SQLite table, binds the rows
 * value by value and adds the indexes last. Values are decoded straight from libmdb's current page
 * buffer, so nothing may load another page into it between cracking a row and binding its fields.
 * The connection must already know the collation GERAL, or creating a table with a text column
 * fails.
 */
#include "CopiaJet.h"
#include "ColacaoJet.h"

extern "C" {
#include <mdbtools.h>
}
#include <sqlite3.h>

#include <QDate>
#include <QSet>
#include <QStringList>

#include <cmath>
#include <cstring>
#include <vector>

namespace orqdb {
namespace {

// Keeps the low 13 bits of a row's start; the bits above them are row flags, not part of the
// offset.
constexpr int kMascaraDeslocamento = 0x1FFF;
constexpr int kCabecalhoLongo = 12; // the slot of a Memo/OLE value in its row

// Built byte by byte, so p needs no alignment and the host's byte order does not matter: 01 02 00
// 00 gives 513.
quint32 le32(const unsigned char* p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// cp1252, bytes 0x80..0x9F; 0 where the code page has no character (read as "?").
const char16_t kCp1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                              0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// One byte gives one character, so the length is known beforehand. Outside 0x80..0x9F the byte is
// already the code point: 0xE7 stays U+00E7, while 0x80 takes table entry 0 (U+20AC) and 0x81
// finds 0 there and becomes "?".
QString textoJet3(const unsigned char* p, qsizetype n)
{
    QString s(n, Qt::Uninitialized);
    QChar* d = s.data();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        char16_t u = c;
        if (c >= 0x80 && c < 0xA0)
            u = kCp1252[c - 0x80] ? kCp1252[c - 0x80] : u'?';
        d[i] = QChar(u);
    }
    return s;
}

// Jet 4 text: UCS-2 little-endian, or the "compressed" form that starts with FF FE, in which a
// zero byte switches between one byte per character and two.
QString textoJet4(const unsigned char* p, qsizetype n)
{
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        // n is room enough: a character uses up at least one input byte, and the two marker bytes
        // yield none.
        QString s(n, Qt::Uninitialized);
        QChar* d = s.data();
        qsizetype k = 0;
        // The text starts in one-byte mode. FF FE 41 42 00 AC 20 00 43 reads as "AB", switches to
        // two bytes for U+20AC, switches back and ends with "C".
        bool comprimido = true;
        for (qsizetype i = 2; i < n;) {
            if (p[i] == 0) {
                comprimido = !comprimido;
                ++i;
            } else if (comprimido) {
                d[k++] = QChar(char16_t(p[i]));
                ++i;
            } else if (i + 1 < n) {
                d[k++] = QChar(char16_t(p[i] | p[i + 1] << 8));
                i += 2;
            } else {
                // A lone last byte in two-byte mode is half a character and is dropped.
                break;
            }
        }
        s.truncate(k);
        return s;
    }
    // With an odd n the last byte is ignored here too: 5 bytes give 2 characters.
    QString s(n / 2, Qt::Uninitialized);
    QChar* d = s.data();
    for (qsizetype i = 0; i + 1 < n; i += 2)
        d[i / 2] = QChar(char16_t(p[i] | p[i + 1] << 8));
    return s;
}

// Quotes a Jet name for SQL, so that spaces, keywords and quotes in it are harmless to the
// statement: a"b becomes "a""b".
QString identificador(const QString& nome)
{
    QString r = nome;
    r.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

// The declared type also sets the column's affinity, which can convert what ligaValor binds: a
// number bound to a TEXT column is stored as its text. The collation given here is inherited by
// the indexes that copiaTabela makes.
const char* tipoSql(int tipo)
{
    switch (tipo) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return "INTEGER";
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return "REAL";
    case MDB_DATETIME:
        return "TEXT";
    case MDB_TEXT:
    case MDB_MEMO:
        return "TEXT COLLATE GERAL";
    case MDB_REPID:
        return "TEXT";
    default:
        return "BLOB";
    }
}

// Borrows the handle and the connection; copiaDe closes the first, and the second stays with its
// caller.
class Copia {
public:
    Copia(MdbHandle* mdb, const CabecalhoJet& cab, sqlite3* db, const std::function<void()>& progresso)
        : mdb_(mdb), cab_(cab), db_(db), progresso_(progresso)
    {
    }

    // erro must not be null: the failure paths write to it without a test.
    bool copiaTabela(MdbCatalogEntry* entrada, QString* erro);

private:
    // erro may be null, in which case the message is dropped and the result alone tells of the
    // failure.
    bool executa(const QString& sql, QString* erro);
    // n counts bytes, not characters. Version 0 is Jet 3, with one byte per character; the others
    // use the Jet 4 forms.
    QString texto(const unsigned char* p, qsizetype n) const
    {
        return cab_.versao == 0 ? textoJet3(p, n) : textoJet4(p, n);
    }
    // Gives false when the value's pages cannot be followed.
    bool valorLongo(const unsigned char* slot, int tamanho, QByteArray* saida);
    // pos counts from 1, as SQLite parameters do. Whatever the value looks like, exactly one bind
    // is made for it, Null when it cannot be decoded.
    void ligaValor(sqlite3_stmt* st, int pos, MdbColumn* col, const MdbField& campo);

    MdbHandle* mdb_;
    CabecalhoJet cab_;
    sqlite3* db_;
    // A reference, not a copy: the function object must outlive this one.
    const std::function<void()>& progresso_;
};

bool Copia::executa(const QString& sql, QString* erro)
{
    char* msg = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
        if (erro)
            *erro = QString::fromUtf8(msg ? msg : "erro do SQLite");
        // The message belongs to SQLite's allocator, so it is freed here once copied; a null
        // pointer is accepted.
        sqlite3_free(msg);
        return false;
    }
    return true;
}

// Collects a Memo/OLE value into saida. The slot's first word holds the length in its low 24 bits
// and the storage kind in the top 8; the next word points to the row with the data when it is
// stored elsewhere.
bool Copia::valorLongo(const unsigned char* slot, int tamanho, QByteArray* saida)
{
    saida->clear();
    // A slot of 0 bytes is an empty value; 1 to 11 bytes cannot hold the header and count as
    // unreadable.
    if (tamanho < kCabecalhoLongo)
        return tamanho == 0;
    const quint32 palavra = le32(slot);
    // For example 0x40000BB8 splits into length 3000 and kind 0x40.
    const quint32 comprimento = palavra & 0x00FFFFFF;
    const unsigned tipo = palavra >> 24;
    if (tipo == 0x80) { // inline: the data follows in the row
        saida->append(reinterpret_cast<const char*>(slot + kCabecalhoLongo),
                      tamanho - kCabecalhoLongo);
        return true;
    }
    // libmdb takes the low byte as the row and the rest as the page: 0x00012A03 is row 3 of page
    // 298.
    quint32 pgLinha = le32(slot + 4);
    if (tipo == 0x40) { // one long-value row holds the data
        void* buf = nullptr;
        int inicio = 0;
        size_t n = 0;
        // libmdb loads this page through its alternate buffer, so pg_buf keeps the row whose
        // remaining fields are still to be bound.
        if (mdb_find_pg_row(mdb_, int(pgLinha), &buf, &inicio, &n) != 0 || !buf)
            return false;
        // The row must lie within one page. The sign is tested first because a negative start
        // would turn into a huge size_t.
        if (inicio < 0 || size_t(inicio) + n > size_t(cab_.tamanhoPagina))
            return false;
        saida->append(static_cast<const char*>(buf) + inicio, qsizetype(n));
        return true;
    }
    if (tipo != 0x00)
        return false;
    // A chain of rows: each starts with the pointer to the next one.
    QSet<quint32> vistas;
    // The length has 24 bits, so even a damaged one reserves less than 16 MB.
    saida->reserve(qsizetype(comprimento));
    // Ends at a zero pointer or once the announced length is reached; a chain that stops early
    // gives the bytes it had.
    while (pgLinha != 0 && quint32(saida->size()) < comprimento) {
        // The length alone would not stop a loop of rows that hold just the 4-byte pointer, since
        // saida would not grow.
        if (vistas.contains(pgLinha))
            return false; // a loop
        vistas.insert(pgLinha);
        void* buf = nullptr;
        int inicio = 0;
        size_t n = 0;
        if (mdb_find_pg_row(mdb_, int(pgLinha), &buf, &inicio, &n) != 0 || !buf || n < 4)
            return false;
        if (inicio < 0 || size_t(inicio) + n > size_t(cab_.tamanhoPagina))
            return false;
        const auto* linha = static_cast<const unsigned char*>(buf) + inicio;
        const quint32 proxima = le32(linha);
        // The last row may be longer than what is still due. With length 3000 and rows of 2000
        // bytes, the first gives 1996 and the second 1004.
        const qsizetype dados = qsizetype(qMin<size_t>(n - 4, comprimento - quint32(saida->size())));
        saida->append(reinterpret_cast<const char*>(linha + 4), dados);
        pgLinha = proxima;
    }
    return true;
}

// Decodes one field by its Jet type and binds it. campo.start is an offset into mdb_->pg_buf, so
// the row's page must still be loaded there.
void Copia::ligaValor(sqlite3_stmt* st, int pos, MdbColumn* col, const MdbField& campo)
{
    // Jet keeps a Boolean in the row's Null mask, so is_null means false here. This has to come
    // before the general Null test, or false would be stored as Null.
    if (col->col_type == MDB_BOOL) {
        sqlite3_bind_int(st, pos, campo.is_null ? 0 : 1);
        return;
    }
    if (campo.is_null) {
        sqlite3_bind_null(st, pos);
        return;
    }
    const int tamPagina = cab_.tamanhoPagina;
    const int inicio = campo.start;
    const int tam = campo.siz;
    // A field that reaches past the page becomes Null instead of being read from beyond the
    // buffer.
    if (inicio < 0 || tam < 0 || inicio + tam > tamPagina) {
        sqlite3_bind_null(st, pos);
        return;
    }
    const unsigned char* p = mdb_->pg_buf + inicio;
    auto precisa = [&](int n) { return tam >= n; };
    // A case either binds and returns or breaks to the Null at the end. The cast to void lets this
    // void function return the bind call directly.
    switch (col->col_type) {
    case MDB_BYTE:
        if (precisa(1))
            return (void)sqlite3_bind_int(st, pos, p[0]);
        break;
    case MDB_INT:
        // The cast restores the sign: FF FF is 65535 as an int and -1 as a qint16.
        if (precisa(2))
            return (void)sqlite3_bind_int(st, pos, qint16(p[0] | p[1] << 8));
        break;
    case MDB_LONGINT:
    case MDB_COMPLEX:
        if (precisa(4))
            return (void)sqlite3_bind_int(st, pos, qint32(le32(p)));
        break;
    case MDB_MONEY:
        // The value is an integer count of ten-thousandths: 12345 gives 1.2345. memcpy is used
        // because p may not be aligned for a qint64.
        if (precisa(8)) {
            qint64 v;
            std::memcpy(&v, p, 8);
            return (void)sqlite3_bind_double(st, pos, double(v) / 10000.0);
        }
        break;
    case MDB_FLOAT:
        if (precisa(4)) {
            float f;
            std::memcpy(&f, p, 4);
            return (void)sqlite3_bind_double(st, pos, double(f));
        }
        break;
    case MDB_DOUBLE:
        if (precisa(8)) {
            double d;
            std::memcpy(&d, p, 8);
            if (std::isnan(d))
                break;
            return (void)sqlite3_bind_double(st, pos, d);
        }
        break;
    case MDB_DATETIME:
        if (precisa(8)) {
            double d;
            std::memcpy(&d, p, 8);
            // A null result means a date outside the years 1..9999; the raw number is bound then,
            // and the column's TEXT affinity stores it as text. SQLITE_TRANSIENT makes SQLite take
            // its own copy, as s is gone after the return.
            const QString s = textoDataJet(d);
            if (!s.isNull())
                return (void)sqlite3_bind_text16(st, pos, s.utf16(), int(s.size() * 2),
                                                 SQLITE_TRANSIENT);
            if (!std::isnan(d))
                return (void)sqlite3_bind_double(st, pos, d);
        }
        break;
    case MDB_NUMERIC:
        if (precisa(17)) {
            // sign byte, then a 128-bit integer as four 32-bit little-endian words, high first
            unsigned __int128 v = 0;
            // Bytes 1..4 are the highest word. With three zero words, a last word of 39 30 00 00
            // and scale 2, v is 12345 and the result 123.45.
            for (int w = 0; w < 4; ++w)
                v = (v << 32) | le32(p + 1 + 4 * w);
            double d = double(v) / std::pow(10.0, qBound(0, col->col_scale, 28));
            if (p[0] & 0x80)
                d = -d;
            return (void)sqlite3_bind_double(st, pos, d);
        }
        break;
    case MDB_TEXT: {
        // A text of 0 bytes binds as an empty text; Null was settled above by is_null.
        const QString s = texto(p, tam);
        return (void)sqlite3_bind_text16(st, pos, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
    }
    case MDB_REPID:
        if (precisa(16)) {
            // The first three groups are stored low byte first and are reversed here, the last
            // eight bytes are not: 01 02 03 04 05 06 07 08 starts the text {04030201-0605-0807-.
            const QString s = QString::asprintf(
                "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", p[3],
                p[2], p[1], p[0], p[5], p[4], p[7], p[6], p[8], p[9], p[10], p[11], p[12], p[13],
                p[14], p[15]);
            return (void)sqlite3_bind_text16(st, pos, s.utf16(), int(s.size() * 2),
                                             SQLITE_TRANSIENT);
        }
        break;
    case MDB_MEMO:
    case MDB_OLE: {
        QByteArray dados;
        // A value whose pages cannot be followed costs just that value: it becomes Null and the
        // row is still copied.
        if (!valorLongo(p, tam, &dados))
            break;
        if (col->col_type == MDB_OLE)
            return (void)sqlite3_bind_blob64(st, pos, dados.constData(), sqlite3_uint64(dados.size()),
                                             SQLITE_TRANSIENT);
        // Decoded after the chain is joined, because a two-byte character or the compression mode
        // may run across the border between two rows.
        const QString s =
            texto(reinterpret_cast<const unsigned char*>(dados.constData()), dados.size());
        return (void)sqlite3_bind_text16(st, pos, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
    }
    default: // Binary and types this engine does not know: the bytes as they are
        return (void)sqlite3_bind_blob(st, pos, p, tam, SQLITE_TRANSIENT);
    }
    sqlite3_bind_null(st, pos);
}

// Reads the definition, creates the table, inserts its rows and then builds the indexes, which is
// cheaper than updating them at each insert. A bad definition or an SQLite error on the table or a
// row gives false; a row that libmdb cannot crack is skipped.
bool Copia::copiaTabela(MdbCatalogEntry* entrada, QString* erro)
{
    const QString nome = QString::fromUtf8(entrada->object_name);
    MdbTableDef* tabela = mdb_read_table(entrada);
    if (!tabela) {
        *erro = QStringLiteral("Definição ilegível da tabela \"%1\"").arg(nome);
        return false;
    }
    // Frees the definition on all the returns below. The pointers in colunas belong to it and are
    // valid until then.
    struct Libera {
        MdbTableDef* t;
        ~Libera() { mdb_free_tabledef(t); }
    } libera{tabela};
    // g_ptr_array_index checks no bounds, so the array's length must agree with num_cols before
    // the loops below rely on it.
    if (!mdb_read_columns(tabela) || tabela->num_cols == 0 || tabela->num_cols > MDB_MAX_COLS
        || !tabela->columns || tabela->columns->len != tabela->num_cols) {
        *erro = QStringLiteral("Colunas ilegíveis na tabela \"%1\"").arg(nome);
        return false;
    }
    // libmdb follows the owned-pages map without checking that it could read it.
    if (!tabela->usage_map || tabela->map_sz == 0) {
        *erro = QStringLiteral("Mapa de páginas ilegível na tabela \"%1\"").arg(nome);
        return false;
    }
    const int numColunas = int(tabela->num_cols);
    std::vector<MdbColumn*> colunas(static_cast<size_t>(numColunas));
    QStringList defs;
    for (int i = 0; i < numColunas; ++i) {
        colunas[size_t(i)] = static_cast<MdbColumn*>(g_ptr_array_index(tabela->columns, i));
        defs << identificador(QString::fromUtf8(colunas[size_t(i)]->name)) + QLatin1Char(' ')
                    + QLatin1String(tipoSql(colunas[size_t(i)]->col_type));
    }
    QString msg;
    // Both arguments go into one arg() call, which replaces them in a single pass; chained calls
    // would also replace a "%2" found in a table name.
    if (!executa(QStringLiteral("CREATE TABLE %1 (%2)").arg(identificador(nome), defs.join(u", ")),
                 &msg)) {
        *erro = QStringLiteral("Tabela \"%1\" não copiada: %2").arg(nome, msg);
        return false;
    }
    // No column list is given, so the parameters follow the column order of the CREATE TABLE
    // above.
    QString insert = QStringLiteral("INSERT INTO %1 VALUES (?").arg(identificador(nome));
    for (int i = 1; i < numColunas; ++i)
        insert += QLatin1String(", ?");
    insert += QLatin1Char(')');
    sqlite3_stmt* st = nullptr;
    const QByteArray insertUtf8 = insert.toUtf8();
    if (sqlite3_prepare_v2(db_, insertUtf8.constData(), -1, &st, nullptr) != SQLITE_OK) {
        *erro = QStringLiteral("Tabela \"%1\" não copiada: %2")
                    .arg(nome, QString::fromUtf8(sqlite3_errmsg(db_)));
        sqlite3_finalize(st);
        return false;
    }
    std::vector<MdbField> campos(static_cast<size_t>(numColunas));
    mdb_rewind_table(tabela);
    bool ok = true;
    unsigned linhas = 0;
    while (mdb_fetch_row(tabela)) {
        // libmdb has chosen the row; crack it again to see its Null mask and value places.
        int inicio = 0;
        size_t tam = 0;
        // mdb_fetch_row leaves cur_row one past the row it chose, hence the -1; 0 would ask for
        // row -1.
        if (tabela->cur_row == 0
            || mdb_find_row(mdb_, int(tabela->cur_row) - 1, &inicio, &tam) != 0)
            continue;
        inicio &= kMascaraDeslocamento;
        const int n = mdb_crack_row(tabela, inicio, tam, campos.data());
        if (n < 0)
            continue;
        for (int i = 0; i < numColunas; ++i) {
            const MdbField& campo = campos[size_t(i)];
            // The column comes from colnum, not from the position in campos, so the bind works for
            // whatever order the fields are in.
            const int c = campo.colnum;
            if (c < 0 || c >= numColunas) {
                sqlite3_bind_null(st, i + 1);
                continue;
            }
            ligaValor(st, c + 1, colunas[size_t(c)], campo);
        }
        if (sqlite3_step(st) != SQLITE_DONE) {
            *erro = QStringLiteral("Tabela \"%1\" não copiada: %2")
                        .arg(nome, QString::fromUtf8(sqlite3_errmsg(db_)));
            // Leaves the loop rather than the method, so that the statement is finalised below on
            // this path too.
            ok = false;
            break;
        }
        // A reset keeps the bound values, so they are cleared separately and none can carry over
        // to the next row.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        // Called at rows 256, 512 and so on; without a callback the rows are not even counted.
        if (progresso_ && (++linhas % 256) == 0)
            progresso_();
    }
    sqlite3_finalize(st);
    if (!ok)
        return false;
    // Indexes for what the queries look for: each integer column (a row looked up by its id or
    // group), and the table's first text column (its name, that lists are ordered by) in its
    // own collation, once alone and once leading every short column, so that a query that
    // filters on short columns and orders by that one never reads the wide rows. An index that
    // cannot be made only costs speed.
    QStringList curtas;
    QString primeiroTexto;
    for (int i = 0; i < numColunas; ++i) {
        const int tipo = colunas[size_t(i)]->col_type;
        if (tipo != MDB_BYTE && tipo != MDB_INT && tipo != MDB_LONGINT && tipo != MDB_TEXT)
            continue;
        const QString coluna = identificador(QString::fromUtf8(colunas[size_t(i)]->name));
        // A quoted name has at least its two quotes, so an empty primeiroTexto can only mean that
        // no text column was found yet.
        if (tipo == MDB_TEXT && primeiroTexto.isEmpty())
            primeiroTexto = coluna;
        curtas << coluna;
    }
    // Index names are shared by the whole database, so they carry the table's name and this
    // counter: "orq indice Clientes 0", then 1.
    int n = 0;
    auto indice = [&](const QStringList& chave) {
        executa(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                    .arg(identificador(QStringLiteral("orq indice %1 %2").arg(nome).arg(n++)),
                         identificador(nome), chave.join(u", ")),
                nullptr);
        if (progresso_)
            progresso_();
    };
    for (int i = 0; i < numColunas; ++i) {
        const int tipo = colunas[size_t(i)]->col_type;
        if (tipo == MDB_BYTE || tipo == MDB_INT || tipo == MDB_LONGINT)
            indice({identificador(QString::fromUtf8(colunas[size_t(i)]->name))});
    }
    if (!primeiroTexto.isEmpty()) {
        indice({primeiroTexto});
        // With columns Id (long), Nome (text), Grupo (integer) and Obs (memo), the indexes are
        // (Id), (Grupo), (Nome) and (Nome, Id, Grupo).
        QStringList chave{primeiroTexto};
        for (const QString& c : curtas)
            if (c != primeiroTexto)
                chave << c;
        // With no other short column this key would repeat the index just made.
        if (chave.size() > 1)
            indice(chave);
    }
    return true;
}

// The catalog's own definition (page 2) read as libmdb will read it, to see its page map is there.
bool catalogoLegivel(MdbHandle* mdb)
{
    // A hand-made entry, because the catalog that would supply it has not been read yet. It must
    // outlive t, which is freed before the return.
    MdbCatalogEntry entrada{};
    entrada.mdb = mdb;
    std::strcpy(entrada.object_name, "MSysObjects");
    entrada.object_type = MDB_TABLE;
    entrada.table_pg = 2;
    MdbTableDef* t = mdb_read_table(&entrada);
    if (!t)
        return false;
    const bool ok = t->usage_map && t->map_sz > 0;
    mdb_free_tabledef(t);
    return ok;
}

} // namespace

QString textoDataJet(double valor)
{
    // Day 2958465 is the last of the year 9999, so the limit drops no date that could be shown,
    // and it keeps NaN, infinities and huge values away from the integer conversions.
    if (!std::isfinite(valor) || std::fabs(valor) > 3.0e6)
        return {};
    // Whole days from 1899-12-30; before that day the fraction is still the time of day.
    double dias = std::trunc(valor);
    // The absolute value keeps the time positive: -1.25 is day -1 plus a quarter day, 1899-12-29
    // 06:00:00.
    double fracao = std::fabs(valor - dias);
    qint64 segundos = qint64(std::llround(fracao * 86400.0));
    // Rounding can reach a full day: 1.999999 gives 86400 seconds, which becomes day 2 at 00:00:00
    // instead of a time of 24:00:00.
    if (segundos >= 86400) {
        segundos -= 86400;
        dias += valor < 0 ? -1 : 1;
    }
    const QDate d = QDate(1899, 12, 30).addDays(qint64(dias));
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return {};
    return QString::asprintf("%04d-%02d-%02d %02lld:%02lld:%02lld", d.year(), d.month(), d.day(),
                             segundos / 3600, (segundos / 60) % 60, segundos % 60);
}

namespace {

// Takes over the handle and closes it on all returns once it is known not to be null. After false
// the contents of db must not be used: filho sets journal_mode = OFF, under which ROLLBACK cannot
// be relied on to restore them.
bool copiaDe(MdbHandle* mdb, const CabecalhoJet& cab, sqlite3* db, QString* erro,
             const std::function<void()>& progresso)
{
    QString e;
    if (!mdb) {
        if (erro)
            *erro = QStringLiteral("O arquivo não é um banco de dados do Access");
        return false;
    }
    struct Fecha {
        MdbHandle* m;
        ~Fecha() { mdb_close(m); }
    } fecha{mdb};
    // Copia picks the text decoder and the page limit from cab, so libmdb must have found the same
    // version in the file.
    if (!mdb->f || int(mdb->f->jet_version) != cab.versao) {
        if (erro)
            *erro = QStringLiteral("Versão do banco de dados não suportada");
        return false;
    }
    // The order matters: mdb_read_catalog walks the catalog table's page map, so the map is
    // checked first.
    if (!catalogoLegivel(mdb) || !mdb_read_catalog(mdb, MDB_TABLE) || !mdb->catalog) {
        if (erro)
            *erro = QStringLiteral("O arquivo do banco de dados está corrompido (catálogo)");
        return false;
    }
    Copia copia(mdb, cab, db, progresso);
    char* msg = nullptr;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, &msg);
    sqlite3_free(msg);
    for (guint i = 0; i < mdb->catalog->len; ++i) {
        auto* entrada = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        // Jet's own system tables are passed over as well as entries that are not tables.
        if (!entrada || entrada->object_type != MDB_TABLE || !mdb_is_user_table(entrada))
            continue;
        if (!copia.copiaTabela(entrada, &e)) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            if (erro)
                *erro = QStringLiteral("O arquivo do banco de dados está corrompido: ") + e;
            return false;
        }
        if (progresso)
            progresso();
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (erro)
            *erro = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    return true;
}

} // namespace

bool copiaParaSqlite(QByteArray& arquivo, const CabecalhoJet& cab, sqlite3* db, QString* erro,
                     const std::function<void()>& progresso)
{
    // The non-const data() first makes a private copy if the bytes are shared with another
    // QByteArray.
    return copiaParaSqlite(arquivo.data(), size_t(arquivo.size()), cab, db, erro, progresso);
}

bool copiaParaSqlite(const char* arquivo, size_t tamanho, const CabecalhoJet& cab, sqlite3* db,
                     QString* erro, const std::function<void()>& progresso)
{
    // libmdb only reads the buffer it is given.
    return copiaDe(mdb_open_buffer(const_cast<char*>(arquivo), tamanho, MDB_NOFLAGS), cab, db, erro,
                   progresso);
}

// caminho holds the path's raw bytes; filho passes a /proc/self/fd path here when it cannot map
// the file.
bool copiaDeArquivo(const QByteArray& caminho, const CabecalhoJet& cab, sqlite3* db, QString* erro,
                    const std::function<void()>& progresso)
{
    return copiaDe(mdb_open(caminho.constData(), MDB_NOFLAGS), cab, db, erro, progresso);
}

} // namespace orqdb
