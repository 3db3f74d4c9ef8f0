/*
 * Runs one query and holds its whole result in memory, read through a forward cursor with page
 * jumps. open() checks the SQL, steps the statement to its end and copies the values into a vector
 * of Celula, with text and blob bytes in the Arena. The statement is finalised before open()
 * returns, so later reads do not touch the connection. field() finds the column through a
 * lower-case index and builds its QVariant on demand. The order is bind(), open(), reads, then
 * close() before another open().
 */
#include "Registros.h"

#include "Conexao.h"

#include <sqlite3.h>

#include <QHash>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// One value of the result. Texts and blobs live in the arena; a QVariant is made only when the
// field is read, so a wide result (every memo of every species) costs one copy of its bytes.
struct Celula {
    int tipo = SQLITE_NULL;
    int bytes = 0;
    // tipo tells which member is valid; dados points into the arena and is null when bytes is 0.
    union {
        qint64 inteiro;
        double real;
        const char* dados;
    };
    Celula() : inteiro(0) {}
};

// Bytes copied into large blocks that never move. Closing keeps the blocks (up to a cap) for the
// next result: fresh memory costs a page fault per page, which would weigh more than the copy.
class Arena {
public:
    const char* guarda(const void* p, size_t n)
    {
        if (n == 0)
            return nullptr;
        // Runs when the current block lacks room; its unused tail stays idle until limpa(). livre_
        // starts at 0, so the first value also comes through here.
        while (n > livre_) {
            const size_t prox = emUso_ ? atual_ + 1 : 0;
            if (prox >= blocos_.size() || blocos_[prox].tamanho < n) {
                const size_t tamanho = qMax(n, kBloco);
                // The new block goes before one that is too small, which stays available for later
                // values. A 5 MiB memo gets a block of exactly 5 MiB, a short text one of 4 MiB.
                // Inserting moves only the owning pointers, so addresses already handed out stay
                // valid.
                blocos_.insert(blocos_.begin() + qsizetype(prox),
                               Bloco{std::unique_ptr<char[]>(new char[tamanho]), tamanho});
            }
            atual_ = prox;
            emUso_ = true;
            pos_ = blocos_[atual_].dados.get();
            livre_ = blocos_[atual_].tamanho;
        }
        char* destino = pos_;
        std::memcpy(destino, p, n);
        pos_ += n;
        livre_ -= n;
        return destino;
    }
    // Forgets the contents; keeps at most kGuardar bytes of blocks for reuse.
    void limpa()
    {
        size_t total = 0;
        std::vector<Bloco> ficam;
        // A block that would pass the cap is freed, yet smaller ones after it may still be kept.
        // Every pointer given out before this call is invalid from here on.
        for (Bloco& b : blocos_)
            if (total + b.tamanho <= kGuardar) {
                total += b.tamanho;
                ficam.push_back(std::move(b));
            }
        blocos_ = std::move(ficam);
        atual_ = 0;
        emUso_ = false;
        pos_ = nullptr;
        livre_ = 0;
    }

private:
    struct Bloco {
        std::unique_ptr<char[]> dados;
        size_t tamanho;
    };
    static constexpr size_t kBloco = size_t(4) << 20;
    static constexpr size_t kGuardar = size_t(512) << 20;
    std::vector<Bloco> blocos_;
    size_t atual_ = 0;
    bool emUso_ = false;
    char* pos_ = nullptr;
    size_t livre_ = 0;
};

} // namespace

struct Registros::Dados {
    Conexao* conexao = nullptr;
    bool aberto = false;
    int colunas = 0;
    // Number of rows; atual runs from 0 to linhas, and atual == linhas means the end.
    int linhas = 0;
    int atual = 0;
    int tamanhoPagina = 10;
    QHash<QString, int> indice; // column name in lower case -> column
    std::vector<Celula> valores; // row after row
    Arena arena;
    QString erro;
};

Registros::Registros() : d(new Dados) {}

Registros::~Registros()
{
    delete d;
}

bool Registros::bind(Conexao* c)
{
    if (!c) {
        d->erro = QStringLiteral("Conexão nula");
        return false;
    }
    // The pointer is borrowed: neither release() nor the destructor deletes it, so the connection
    // must still exist when open() runs.
    d->conexao = c;
    return true;
}

void Registros::release()
{
    close();
    d->conexao = nullptr;
}

namespace {

Celula celulaDaColuna(sqlite3_stmt* st, int i, Arena& arena)
{
    Celula c;
    c.tipo = sqlite3_column_type(st, i);
    switch (c.tipo) {
    case SQLITE_INTEGER:
        c.inteiro = sqlite3_column_int64(st, i);
        break;
    case SQLITE_FLOAT:
        c.real = sqlite3_column_double(st, i);
        break;
    case SQLITE_TEXT: {
        // SQLite's pointer lasts only until the next step, hence the copy. The byte count is asked
        // for after the text, so that it measures the UTF-16 form.
        const void* t = sqlite3_column_text16(st, i);
        c.bytes = sqlite3_column_bytes16(st, i);
        c.dados = arena.guarda(t, size_t(c.bytes));
        break;
    }
    case SQLITE_BLOB: {
        const void* b = sqlite3_column_blob(st, i);
        c.bytes = sqlite3_column_bytes(st, i);
        c.dados = arena.guarda(b, size_t(c.bytes));
        break;
    }
    default:
        c.tipo = SQLITE_NULL;
        break;
    }
    return c;
}

QVariant valorDaCelula(const Celula& c)
{
    switch (c.tipo) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(c.inteiro));
    case SQLITE_FLOAT:
        return QVariant(c.real);
    case SQLITE_TEXT:
        // An empty text becomes an empty but non-null QString, which keeps it distinct from a Null
        // field, returned as an invalid QVariant.
        if (c.bytes == 0)
            return QVariant(QString(QLatin1String("")));
        // bytes counts bytes and QString wants UTF-16 units: "abc" is 6 bytes, so 3 characters.
        return QVariant(QString(reinterpret_cast<const QChar*>(c.dados), c.bytes / 2));
    case SQLITE_BLOB:
        return QVariant(c.bytes ? QByteArray(c.dados, c.bytes) : QByteArray(""));
    default:
        return QVariant();
    }
}

// Decides whether the text left after the first command is blank: "SELECT 1; ;" passes, while
// "SELECT 1; SELECT 2" or a trailing comment does not.
bool soEspacos(const char16_t* p, const char16_t* fim)
{
    for (; p < fim && *p; ++p)
        if (!QChar(*p).isSpace() && *p != u';')
            return false;
    return true;
}

} // namespace

bool Registros::open(const QString& sql, const QStringList& parametros)
{
    auto falha = [this](const QString& m) {
        d->erro = m;
        return false;
    };
    // A refusal here changes only the error text; the result already open stays readable.
    if (d->aberto)
        return falha(QStringLiteral("O conjunto de registros já está aberto"));
    if (!d->conexao)
        return falha(QStringLiteral("O conjunto de registros não está ligado a uma conexão"));
    sqlite3* db = d->conexao->sqlite();
    if (!db)
        return falha(QStringLiteral("A conexão está fechada"));

    sqlite3_stmt* st = nullptr;
    const void* resto = nullptr;
    const auto* texto = reinterpret_cast<const char16_t*>(sql.utf16());
    if (sqlite3_prepare16_v2(db, texto, int(sql.size() * 2), &st, &resto) != SQLITE_OK) {
        const QString m = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        return falha(QStringLiteral("Comando SQL recusado: %1").arg(m));
    }
    // SQLite reports success with no statement when the text is empty or holds only comments.
    if (!st)
        return falha(QStringLiteral("Comando SQL vazio"));
    // Finalises the statement on every return below, including the refusals.
    struct Finaliza {
        sqlite3_stmt* s;
        ~Finaliza() { sqlite3_finalize(s); }
    } finaliza{st};
    if (!soEspacos(static_cast<const char16_t*>(resto), texto + sql.size()))
        return falha(QStringLiteral("O texto SQL tem mais de um comando"));
    // Checked before the first step, so a refused command has changed nothing.
    if (!sqlite3_stmt_readonly(st))
        return falha(QStringLiteral("Só são aceitos comandos de consulta"));
    const int nParametros = sqlite3_bind_parameter_count(st);
    if (nParametros != parametros.size())
        return falha(QStringLiteral("O comando pede %1 parâmetros e recebeu %2")
                         .arg(nParametros)
                         .arg(parametros.size()));
    for (int i = 0; i < nParametros; ++i) {
        const QString& p = parametros.at(i);
        // SQLite numbers parameters from 1, the list from 0. Each value is bound as text, and
        // SQLITE_TRANSIENT makes SQLite take its own copy.
        sqlite3_bind_text16(st, i + 1, p.utf16(), int(p.size() * 2), SQLITE_TRANSIENT);
    }

    const int colunas = sqlite3_column_count(st);
    std::vector<Celula> valores;
    // close() clears the vector but keeps its capacity, so this reserves as much room as the
    // previous result needed.
    valores.reserve(d->valores.capacity());
    Arena& arena = d->arena;
    arena.limpa();
    int linhas = 0;
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            break;
        // Leaving midway drops the local rows; d still describes a closed set, because its fields
        // are filled only after the last row.
        if (rc != SQLITE_ROW)
            return falha(QStringLiteral("Comando SQL recusado: %1")
                             .arg(QString::fromUtf8(sqlite3_errmsg(db))));
        for (int c = 0; c < colunas; ++c)
            valores.push_back(celulaDaColuna(st, c, arena));
        ++linhas;
    }
    d->indice.clear();
    for (int c = 0; c < colunas; ++c) {
        const auto* nome = static_cast<const QChar*>(sqlite3_column_name16(st, c));
        const QString chave = nome ? QString(nome).toLower() : QString();
        // With repeated column names the first one wins; the later ones are stored but cannot be
        // reached by name.
        if (!d->indice.contains(chave))
            d->indice.insert(chave, c);
    }
    d->valores = std::move(valores);
    d->colunas = colunas;
    d->linhas = linhas;
    d->atual = 0;
    d->aberto = true;
    d->erro.clear();
    return true;
}

void Registros::close()
{
    d->aberto = false;
    d->valores.clear();
    d->arena.limpa();
    d->indice.clear();
    d->linhas = d->colunas = d->atual = 0;
}

bool Registros::isOpen() const
{
    return d->aberto;
}

bool Registros::eof() const
{
    // A closed set counts as being at the end, so a reading loop on it stops at once.
    return !d->aberto || d->atual >= d->linhas;
}

void Registros::moveNext()
{
    if (d->aberto && d->atual < d->linhas)
        ++d->atual;
}

QVariant Registros::field(const QString& coluna) const
{
    if (eof())
        return QVariant();
    const auto it = d->indice.constFind(coluna.toLower());
    if (it == d->indice.constEnd())
        return QVariant();
    // With 5 columns, row 2 and column 3 (both from 0) give cell 2 * 5 + 3 = 13.
    return valorDaCelula(d->valores[size_t(d->atual) * size_t(d->colunas) + size_t(it.value())]);
}

bool Registros::hasField(const QString& coluna) const
{
    return d->aberto && d->indice.contains(coluna.toLower());
}

int Registros::recordCount() const
{
    return d->aberto ? d->linhas : 0;
}

void Registros::setPageSize(int n)
{
    // Smaller values are ignored, which keeps the divisor in pageCount() above zero.
    if (n >= 1)
        d->tamanhoPagina = n;
}

int Registros::pageSize() const
{
    return d->tamanhoPagina;
}

int Registros::pageCount() const
{
    if (!d->aberto)
        return 0;
    // Rounds up: 21 rows in pages of 10 give 30 / 10 = 3, and no rows give 9 / 10 = 0.
    return (d->linhas + d->tamanhoPagina - 1) / d->tamanhoPagina;
}

void Registros::setAbsolutePage(int pagina)
{
    if (!d->aberto)
        return;
    // Pages count from 1: page 3 of size 10 starts at row 20. A page out of range moves to the
    // end, so eof() becomes true.
    if (pagina < 1 || pagina > pageCount())
        d->atual = d->linhas;
    else
        d->atual = (pagina - 1) * d->tamanhoPagina;
}

QString Registros::lastError() const
{
    // Holds the last failure of bind() or open(); a successful open() clears it, close() does not.
    return d->erro;
}

QString Registros::escapaPadrao(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        // Each of these three characters is wrapped in brackets, so "50%_a" becomes "50[%][_]a"; a
        // closing bracket passes unchanged.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            r += QLatin1Char('[') + c + QLatin1Char(']');
        else
            r += c;
    }
    return r;
}
