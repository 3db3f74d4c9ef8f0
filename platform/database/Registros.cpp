/*
 * Runs one SQL query on a bound connection and serves the result as a cursor over a fixed set of
 * rows. open first tries abrePorLinha, which takes the shapes umaTabela recognises and keeps only
 * row ids; otherwise it steps the whole query and copies the values into Celula entries whose
 * bytes sit in an Arena. field reads from the store that porLinha selects. Calls go bind, open,
 * then field and moveNext until eof, then close; a second open without a close is refused.
 * Emptying an arena makes the cells that point into it stale, so both are dropped together.
 */
#include "Registros.h"

#include "Conexao.h"

#include <sqlite3.h>

#include <QHash>
#include <QRegularExpression>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// One value of the result. Texts and blobs live in the arena; a QVariant is made only when the
// field is read, so a wide result (every memo of every species) costs one copy of its bytes.
struct Celula {
    // SQLite's type code, which tells the live member of the union. bytes has a meaning only for
    // text and blobs.
    int tipo = SQLITE_NULL;
    int bytes = 0;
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
    // Copies n bytes in and returns their new place, which holds until limpa. Zero bytes give
    // null, so a cell whose bytes is 0 has no pointer to read from.
    const char* guarda(const void* p, size_t n)
    {
        if (n == 0)
            return nullptr;
        // The rest of the current block is left unused when n does not fit. One turn is enough,
        // because the block chosen has at least n bytes.
        while (n > livre_) {
            const size_t prox = emUso_ ? atual_ + 1 : 0;
            if (prox >= blocos_.size() || blocos_[prox].tamanho < n) {
                const size_t tamanho = qMax(n, kBloco);
                // A block too small for n moves one place back and stays available for later
                // copies. Only the owning pointers shift inside the vector, so addresses handed
                // out before still hold. A 5 MiB blob gets a block of exactly 5 MiB, a 10-byte
                // text one of 4 MiB.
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
        for (Bloco& b : blocos_)
            if (total + b.tamanho <= kGuardar) {
                total += b.tamanho;
                ficam.push_back(std::move(b));
            }
        blocos_ = std::move(ficam);
        atual_ = 0;
        // With emUso_ false the next guarda starts at block 0 instead of block 1, and livre_ at 0
        // forces it to pick a block before copying.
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

// State of one record set. While porLinha is true the result is ids, leLinha and the one-row
// cache; otherwise it is valores with arena. The counts, atual and indice serve both modes.
struct Registros::Dados {
    Conexao* conexao = nullptr;
    bool aberto = false;
    // Row by row: the ids of the rows in the query's order, each row read when a field of it is
    // asked for (a query over one table with no grouping or limit).
    bool porLinha = false;
    quint64 geracao = 0; // of the connection the statement belongs to
    std::vector<qint64> ids;
    sqlite3_stmt* leLinha = nullptr; // SELECT * FROM <table> WHERE <rowid> = ?
    // Row now held in celulasLinha, -1 for none. It lets several fields of one row cost a single
    // read.
    int linhaLida = -1;
    std::vector<Celula> celulasLinha;
    Arena arenaLinha;
    int colunas = 0;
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
    // Finalizes the row statement, which deleting Dados alone would leak.
    close();
    delete d;
}

bool Registros::bind(Conexao* c)
{
    if (!c) {
        d->erro = QStringLiteral("Conexão nula");
        return false;
    }
    d->conexao = c;
    return true;
}

void Registros::release()
{
    close();
    d->conexao = nullptr;
}

namespace {

// Copies column i of the statement's current row. SQLite's own text and blob buffers last only
// until the next step, reset or finalize, so the bytes have to go into the arena at once.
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
        // The text comes before its length: this call may convert the value to UTF-16, and
        // sqlite3_column_bytes16 then gives the size of that form.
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

// The QString or QByteArray made here has its own copy of the bytes, so a value given to the
// caller outlives the arena.
QVariant valorDaCelula(const Celula& c)
{
    switch (c.tipo) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(c.inteiro));
    case SQLITE_FLOAT:
        return QVariant(c.real);
    case SQLITE_TEXT:
        // A zero-length text has a null dados, so it must not reach the pointer read below.
        if (c.bytes == 0)
            return QVariant(QString(QLatin1String("")));
        // The count is in bytes of UTF-16: 10 bytes make 5 QChars.
        return QVariant(QString(reinterpret_cast<const QChar*>(c.dados), c.bytes / 2));
    case SQLITE_BLOB:
        return QVariant(c.bytes ? QByteArray(c.dados, c.bytes) : QByteArray(""));
    default:
        return QVariant();
    }
}

// Tells whether only blanks and semicolons are left before fim or a terminating zero. It accepts
// what follows "SELECT 1" in "SELECT 1 ; " and rejects what follows it in "SELECT 1; SELECT 2".
bool soEspacos(const char16_t* p, const char16_t* fim)
{
    for (; p < fim && *p; ++p)
        if (!QChar(*p).isSpace() && *p != u';')
            return false;
    return true;
}

// The query "SELECT * FROM <table> [WHERE ...] [ORDER BY ...]" split into its table and the
// rest; false for any other shape (joins, grouping, limits, compound queries, ORDER BY a column
// number, more than one table).
bool umaTabela(const QString& sql, QString* tabela, QString* resto)
{
    // The name may stand in brackets, in double quotes or bare, and must be followed by a blank or
    // the end, so "FROM a,b" and "FROM a.b" do not match.
    static const QRegularExpression forma(
        QStringLiteral("^\\s*SELECT\\s+\\*\\s*FROM\\s+(\\[[^\\]]+\\]|\"(?:[^\"]|\"\")+\"|[A-Za-z_][A-Za-z0-9_]*)"
                       "(\\s.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = forma.match(sql);
    if (!m.hasMatch())
        return false;
    *tabela = m.captured(1);
    *resto = m.captured(2);
    // The rest, outside quotes, brackets and parentheses, as upper-case words and signs.
    QString topo;
    // For " WHERE a IN (1,2) ORDER BY b" the loop leaves the words WHERE, A, IN, x, ORDER, BY, B.
    // The lower-case x stands for a skipped piece and can't equal a keyword, since the words
    // copied are upper case.
    int profundidade = 0;
    for (qsizetype i = 0; i < resto->size(); ++i) {
        const QChar c = resto->at(i);
        // Skipping quoted pieces keeps a value such as 'limit' from being taken for a keyword. A
        // doubled quote reads as two quoted pieces side by side, which comes to the same end.
        if (c == u'\'' || c == u'"' || c == u'[') {
            const QChar fim = c == u'[' ? QChar(u']') : c;
            const qsizetype j = resto->indexOf(fim, i + 1);
            if (j < 0)
                return false;
            i = j;
            if (profundidade == 0)
                topo += QLatin1String(" x ");
            continue;
        }
        if (c == u'-' && i + 1 < resto->size() && resto->at(i + 1) == u'-')
            return false; // comments: not this shape
        if (c == u'/' && i + 1 < resto->size() && resto->at(i + 1) == u'*')
            return false;
        // Nothing inside parentheses reaches topo, so a subquery's SELECT or a function's commas
        // do not rule the query out.
        if (c == u'(') {
            ++profundidade;
            continue;
        }
        if (c == u')') {
            if (--profundidade < 0)
                return false;
            if (profundidade == 0)
                topo += QLatin1String(" x ");
            continue;
        }
        if (profundidade == 0)
            topo += c == u',' ? QStringLiteral(" , ") : QString(c.toUpper());
    }
    if (profundidade != 0)
        return false;
    const QStringList palavras = topo.split(QRegularExpression(QStringLiteral("\\s+|;")), Qt::SkipEmptyParts);
    // Anything else in first place, such as an alias, a comma or a join word, means another shape.
    if (!palavras.isEmpty() && palavras.first() != u"WHERE" && palavras.first() != u"ORDER")
        return false;
    static const QStringList proibidas = {"GROUP", "HAVING", "LIMIT", "OFFSET", "UNION", "INTERSECT",
                                          "EXCEPT", "WINDOW", "JOIN", "NATURAL", "FROM", "SELECT"};
    bool ordem = false;
    // True just after ORDER and after each comma of its list, where a number would name a result
    // column.
    bool inicioTermo = false;
    for (qsizetype i = 0; i < palavras.size(); ++i) {
        const QString& w = palavras.at(i);
        if (proibidas.contains(w))
            return false;
        if (w == u"ORDER") {
            ordem = true;
            inicioTermo = true;
            continue;
        }
        if (ordem && inicioTermo && w == u"BY")
            continue;
        if (w == u",") {
            if (!ordem)
                return false;
            inicioTermo = true;
            continue;
        }
        // The id query selects a single column, so a number that counts along the columns of "*"
        // would no longer name the same one.
        if (ordem && inicioTermo && (w.at(0).isDigit() || w.at(0) == u'+' || w.at(0) == u'-'))
            return false; // ORDER BY a column number
        inicioTermo = false;
    }
    return true;
}

void liberaLinha(Registros::Dados* d);

} // namespace

bool Registros::open(const QString& sql, const QStringList& parametros)
{
    auto falha = [this](const QString& m) {
        d->erro = m;
        return false;
    };
    if (d->aberto)
        return falha(QStringLiteral("O conjunto de registros já está aberto"));
    if (!d->conexao)
        return falha(QStringLiteral("O conjunto de registros não está ligado a uma conexão"));
    sqlite3* db = d->conexao->sqlite();
    if (!db)
        return falha(QStringLiteral("A conexão está fechada"));

    // A false here is not final: the full query below runs instead and sets or clears erro itself,
    // replacing a message left by the attempt.
    if (abrePorLinha(sql, parametros))
        return true;

    sqlite3_stmt* st = nullptr;
    const void* resto = nullptr;
    const auto* texto = reinterpret_cast<const char16_t*>(sql.utf16());
    if (sqlite3_prepare16_v2(db, texto, int(sql.size() * 2), &st, &resto) != SQLITE_OK) {
        const QString m = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        return falha(QStringLiteral("Comando SQL recusado: %1").arg(m));
    }
    // SQLite reports success with a null statement when the text holds only blanks or comments.
    if (!st)
        return falha(QStringLiteral("Comando SQL vazio"));
    // Finalizes the statement on every return from here on. The failure messages are built before
    // that happens, while the engine's error text still belongs to this statement.
    struct Finaliza {
        sqlite3_stmt* s;
        ~Finaliza() { sqlite3_finalize(s); }
    } finaliza{st};
    if (!soEspacos(static_cast<const char16_t*>(resto), texto + sql.size()))
        return falha(QStringLiteral("O texto SQL tem mais de um comando"));
    if (!sqlite3_stmt_readonly(st))
        return falha(QStringLiteral("Só são aceitos comandos de consulta"));
    const int nParametros = sqlite3_bind_parameter_count(st);
    // SQLite treats an unbound "?" as NULL, so too few values would quietly give a wrong result
    // rather than an error.
    if (nParametros != parametros.size())
        return falha(QStringLiteral("O comando pede %1 parâmetros e recebeu %2")
                         .arg(nParametros)
                         .arg(parametros.size()));
    for (int i = 0; i < nParametros; ++i) {
        const QString& p = parametros.at(i);
        // SQLite numbers parameters from 1 and takes the length in bytes. SQLITE_TRANSIENT makes
        // it keep its own copy of the text.
        sqlite3_bind_text16(st, i + 1, p.utf16(), int(p.size() * 2), SQLITE_TRANSIENT);
    }

    const int colunas = sqlite3_column_count(st);
    std::vector<Celula> valores;
    // close empties valores but leaves its capacity, so the size of an earlier result serves as
    // the first guess for this one.
    valores.reserve(d->valores.capacity());
    Arena& arena = d->arena;
    arena.limpa();
    int linhas = 0;
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            return falha(QStringLiteral("Comando SQL recusado: %1")
                             .arg(QString::fromUtf8(sqlite3_errmsg(db))));
        for (int c = 0; c < colunas; ++c)
            valores.push_back(celulaDaColuna(st, c, arena));
        ++linhas;
    }
    // The result moves into d only after the last row has been read; a failure above leaves the
    // set closed.
    d->indice.clear();
    for (int c = 0; c < colunas; ++c) {
        const auto* nome = static_cast<const QChar*>(sqlite3_column_name16(st, c));
        const QString chave = nome ? QString(nome).toLower() : QString();
        // When two columns share a name, as a join may give, the first keeps it and field can't
        // reach the later one.
        if (!d->indice.contains(chave))
            d->indice.insert(chave, c);
    }
    d->valores = std::move(valores);
    d->porLinha = false;
    d->colunas = colunas;
    d->linhas = linhas;
    d->atual = 0;
    d->aberto = true;
    d->erro.clear();
    return true;
}

// Opens the result as a list of row ids plus a prepared statement that reads one row by its id. It
// relies on open having checked that the connection is bound and open. When it returns false, its
// statements are already finalized and the set is still closed.
bool Registros::abrePorLinha(const QString& sql, const QStringList& parametros)
{
    QString tabela, resto;
    if (!umaTabela(sql, &tabela, &resto))
        return false;
    sqlite3* db = d->conexao->sqlite();
    // Succeeds only for text with exactly one command. On failure *st is null again, so the caller
    // has nothing to free.
    auto prepara = [db](const QString& texto, sqlite3_stmt** st) {
        const void* cauda = nullptr;
        const auto* t = reinterpret_cast<const char16_t*>(texto.utf16());
        if (sqlite3_prepare16_v2(db, t, int(texto.size() * 2), st, &cauda) != SQLITE_OK || !*st
            || !soEspacos(static_cast<const char16_t*>(cauda), t + texto.size())) {
            sqlite3_finalize(*st);
            *st = nullptr;
            return false;
        }
        return true;
    };
    // The table's columns, to pick a name for the row id that no column has.
    sqlite3_stmt* linha = nullptr;
    // Never stepped: the column names are known as soon as the statement is prepared.
    if (!prepara(QStringLiteral("SELECT * FROM %1 WHERE 0").arg(tabela), &linha))
        return false;
    QStringList nomes;
    for (int c = 0; c < sqlite3_column_count(linha); ++c)
        nomes << QString::fromUtf8(sqlite3_column_name(linha, c)).toLower();
    sqlite3_finalize(linha);
    linha = nullptr;
    QString id;
    // These are SQLite's three names for the row id, and a real column of the same name hides it.
    // A table with a column "rowid" is therefore read through "_rowid_".
    for (const char* candidato : {"rowid", "_rowid_", "oid"})
        if (!nomes.contains(QLatin1String(candidato))) {
            id = QLatin1String(candidato);
            break;
        }
    if (id.isEmpty())
        return false;
    sqlite3_stmt* ids = nullptr;
    // resto starts with its own blank, so it joins straight onto the table name. The
    // three-argument arg fills all places in one pass, which leaves a "%1" inside a LIKE text of
    // resto untouched.
    if (!prepara(QStringLiteral("SELECT %1 FROM %2%3").arg(id, tabela, resto), &ids))
        return false;
    struct Finaliza {
        sqlite3_stmt* s;
        ~Finaliza() { sqlite3_finalize(s); }
    } finaliza{ids};
    // linha is kept by d on success, so it has no Finaliza, and each failure below has to free it
    // by hand.
    if (!prepara(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(tabela, id), &linha))
        return false;
    const int nParametros = sqlite3_bind_parameter_count(ids);
    if (nParametros != parametros.size()) {
        sqlite3_finalize(linha);
        return false; // the whole query reports it
    }
    for (int i = 0; i < nParametros; ++i) {
        const QString& p = parametros.at(i);
        sqlite3_bind_text16(ids, i + 1, p.utf16(), int(p.size() * 2), SQLITE_TRANSIENT);
    }
    std::vector<qint64> lista;
    for (;;) {
        const int rc = sqlite3_step(ids);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            d->erro = QStringLiteral("Comando SQL recusado: %1").arg(QString::fromUtf8(sqlite3_errmsg(db)));
            sqlite3_finalize(linha);
            d->aberto = false;
            return false; // prepared but refused while running: the whole query runs and reports
        }
        lista.push_back(sqlite3_column_int64(ids, 0));
    }
    const int colunas = sqlite3_column_count(linha);
    d->indice.clear();
    for (int c = 0; c < colunas; ++c) {
        const auto* nome = static_cast<const QChar*>(sqlite3_column_name16(linha, c));
        const QString chave = nome ? QString(nome).toLower() : QString();
        if (!d->indice.contains(chave))
            d->indice.insert(chave, c);
    }
    d->valores.clear();
    d->arena.limpa();
    d->ids = std::move(lista);
    d->leLinha = linha;
    // field compares this with the connection's present value before it touches leLinha.
    d->geracao = d->conexao->geracao();
    d->linhaLida = -1;
    d->porLinha = true;
    d->colunas = colunas;
    d->linhas = int(d->ids.size());
    d->atual = 0;
    d->aberto = true;
    d->erro.clear();
    return true;
}

// The binding, the page size and the last error survive, so the set can be opened again. Calling
// it on a closed set does no harm.
void Registros::close()
{
    liberaLinha(d);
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
    // Row 2, column 1 of a result with 3 columns is cell 2 * 3 + 1 = 7. The casts come first so
    // that the product is not computed in int.
    if (!d->porLinha)
        return valorDaCelula(d->valores[size_t(d->atual) * size_t(d->colunas) + size_t(it.value())]);
    // Loads the current row unless it is the one already cached. The method is const, yet the
    // cache changes, because it lives behind d.
    if (d->linhaLida != d->atual) {
        // The engine only reads after the copy, so a row read now is the row the query found.
        if (!d->conexao || d->conexao->geracao() != d->geracao)
            return QVariant(); // the connection has closed: its engine is gone
        sqlite3_stmt* st = d->leLinha;
        sqlite3_reset(st);
        sqlite3_bind_int64(st, 1, d->ids[size_t(d->atual)]);
        d->arenaLinha.limpa();
        // The cells start as Null, so an id that gives no row makes each of its fields read as
        // Null.
        d->celulasLinha.assign(size_t(d->colunas), Celula());
        if (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < d->colunas; ++c)
                d->celulasLinha[size_t(c)] = celulaDaColuna(st, c, d->arenaLinha);
        // Ends the read, so the statement does not stay active between calls.
        sqlite3_reset(st);
        d->linhaLida = d->atual;
    }
    return valorDaCelula(d->celulasLinha[size_t(it.value())]);
}

namespace {
// Drops what the row-by-row mode holds. sqlite3_finalize ignores a null pointer, so this also
// suits a set opened with the full query or never opened.
void liberaLinha(Registros::Dados* d)
{
    sqlite3_finalize(d->leLinha);
    d->leLinha = nullptr;
    d->porLinha = false;
    d->ids.clear();
    d->ids.shrink_to_fit();
    d->linhaLida = -1;
    d->celulasLinha.clear();
    d->arenaLinha.limpa();
}
} // namespace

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
    // Smaller sizes are ignored and the old one stays, since pageCount divides by it.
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
    // 21 rows at 10 a page give (21 + 9) / 10 = 3 pages; no rows give 9 / 10 = 0.
    return (d->linhas + d->tamanhoPagina - 1) / d->tamanhoPagina;
}

void Registros::setAbsolutePage(int pagina)
{
    if (!d->aberto)
        return;
    // Page 3 at 10 rows a page starts at row index 20. An empty result has 0 pages, so any page
    // number leads to eof.
    if (pagina < 1 || pagina > pageCount())
        d->atual = d->linhas;
    else
        d->atual = (pagina - 1) * d->tamanhoPagina;
}

QString Registros::lastError() const
{
    return d->erro;
}

QString Registros::escapaPadrao(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        // "50%_[a]" becomes "50[%][_][[]a]". A "]" stays as it is, because it has a special
        // meaning only after an opening "[".
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            r += QLatin1Char('[') + c + QLatin1Char(']');
        else
            r += c;
    }
    return r;
}
