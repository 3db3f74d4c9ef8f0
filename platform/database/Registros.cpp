#include "Registros.h"

#include "Conexao.h"

#include <sqlite3.h>

#include <QHash>

#include <vector>

struct Registros::Dados {
    Conexao* conexao = nullptr;
    bool aberto = false;
    int colunas = 0;
    int linhas = 0;
    int atual = 0;
    int tamanhoPagina = 10;
    QHash<QString, int> indice; // column name in lower case -> column
    std::vector<QVariant> valores; // row after row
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
    d->conexao = c;
    return true;
}

void Registros::release()
{
    close();
    d->conexao = nullptr;
}

namespace {

QVariant valorDaColuna(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT: {
        const auto* t = static_cast<const QChar*>(sqlite3_column_text16(st, i));
        return QVariant(QString(t, sqlite3_column_bytes16(st, i) / 2));
    }
    case SQLITE_BLOB: {
        const auto* b = static_cast<const char*>(sqlite3_column_blob(st, i));
        return QVariant(QByteArray(b, sqlite3_column_bytes(st, i)));
    }
    default:
        return QVariant();
    }
}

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
    if (!st)
        return falha(QStringLiteral("Comando SQL vazio"));
    struct Finaliza {
        sqlite3_stmt* s;
        ~Finaliza() { sqlite3_finalize(s); }
    } finaliza{st};
    if (!soEspacos(static_cast<const char16_t*>(resto), texto + sql.size()))
        return falha(QStringLiteral("O texto SQL tem mais de um comando"));
    if (!sqlite3_stmt_readonly(st))
        return falha(QStringLiteral("Só são aceitos comandos de consulta"));
    const int nParametros = sqlite3_bind_parameter_count(st);
    if (nParametros != parametros.size())
        return falha(QStringLiteral("O comando pede %1 parâmetros e recebeu %2")
                         .arg(nParametros)
                         .arg(parametros.size()));
    for (int i = 0; i < nParametros; ++i) {
        const QString& p = parametros.at(i);
        sqlite3_bind_text16(st, i + 1, p.utf16(), int(p.size() * 2), SQLITE_TRANSIENT);
    }

    const int colunas = sqlite3_column_count(st);
    std::vector<QVariant> valores;
    int linhas = 0;
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            return falha(QStringLiteral("Comando SQL recusado: %1")
                             .arg(QString::fromUtf8(sqlite3_errmsg(db))));
        for (int c = 0; c < colunas; ++c)
            valores.push_back(valorDaColuna(st, c));
        ++linhas;
    }
    d->indice.clear();
    for (int c = 0; c < colunas; ++c) {
        const auto* nome = static_cast<const QChar*>(sqlite3_column_name16(st, c));
        const QString chave = nome ? QString(nome).toLower() : QString();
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
    d->valores.shrink_to_fit();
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
    return d->valores[size_t(d->atual) * size_t(d->colunas) + size_t(it.value())];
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
    return (d->linhas + d->tamanhoPagina - 1) / d->tamanhoPagina;
}

void Registros::setAbsolutePage(int pagina)
{
    if (!d->aberto)
        return;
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
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            r += QLatin1Char('[') + c + QLatin1Char(']');
        else
            r += c;
    }
    return r;
}
