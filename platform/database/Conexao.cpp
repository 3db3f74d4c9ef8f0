/*
 * Turns a connection text into a read-only SQLite copy of a database file, held in memory. open
 * goes through connection text, file, header, password and copy in that order, and d->db is set
 * only near its end, so a failure on the way leaves the object closed and open can be called
 * again. The file is read once and not kept open; later changes to it do not show. The object owns
 * the SQLite handle, and sqlite() only lends it until close.
 */
#include "Conexao.h"

#include "CabecalhoJet.h"
#include "ColacaoJet.h"
#include "CopiaJet.h"
#include "LeitorIsolado.h"
#include "TextoConexao.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

namespace {

constexpr auto kProvedor = "Microsoft.Jet.OLEDB.4.0";

// After the copy the engine only reads: every statement that would write, attach a file or
// change the engine is refused.
int autorizador(void*, int acao, const char*, const char*, const char*, const char*)
{
    switch (acao) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

} // namespace

struct Conexao::Dados {
    sqlite3* db = nullptr;
    QString erro;
};

Conexao::Conexao() : d(new Dados) {}

Conexao::~Conexao()
{
    close();
    delete d;
}

bool Conexao::open(const QString& textoConexao, const QString& usuario, const QString& senha)
{
    // The user name and password arguments belong to user-level security, which these files do
    // not use; the database password comes from the connection text.
    Q_UNUSED(usuario);
    Q_UNUSED(senha);
    auto falha = [this](const QString& m) {
        d->erro = m;
        return false;
    };
    if (d->db)
        return falha(QStringLiteral("A conexão já está aberta"));

    const orqdb::TextoConexao tc = orqdb::analisaTextoConexao(textoConexao);
    if (!tc.valido)
        return falha(tc.erro);
    if (!tc.tem(QStringLiteral("Provider")))
        return falha(QStringLiteral("O texto de conexão não indica o provedor"));
    const QString provedor = tc.valor(QStringLiteral("Provider"));
    if (provedor.compare(QLatin1String(kProvedor), Qt::CaseInsensitive) != 0)
        return falha(QStringLiteral("Provedor não suportado: %1").arg(provedor));
    QString caminho = tc.valor(QStringLiteral("Data Source"));
    if (caminho.isEmpty())
        return falha(QStringLiteral("O texto de conexão não indica o arquivo (Data Source)"));
    caminho.replace(QLatin1Char('\\'), QLatin1Char('/'));

    const QFileInfo info(caminho);
    if (!info.exists())
        return falha(QStringLiteral("Arquivo do banco de dados não encontrado: %1").arg(caminho));
    if (info.isDir())
        return falha(QStringLiteral("O caminho do banco de dados é uma pasta: %1").arg(caminho));
    // Tested before readAll, which loads the whole file into memory.
    if (info.size() > qint64(2) * 1024 * 1024 * 1024)
        return falha(QStringLiteral("O arquivo do banco de dados é grande demais"));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return falha(QStringLiteral("Não foi possível ler o arquivo do banco de dados: %1").arg(caminho));
    QByteArray dados = arquivo.readAll();
    arquivo.close();

    orqdb::CabecalhoJet cab;
    QString erro;
    if (!orqdb::verificaCabecalho(dados, &cab, &erro))
        return falha(erro);
    if (!orqdb::senhaConfere(dados, cab, tc.valor(QStringLiteral("Jet OLEDB:Database Password"))))
        return falha(QStringLiteral("Senha do banco de dados incorreta"));

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it must still be closed.
        sqlite3_close(db);
        return falha(QStringLiteral("Não foi possível criar o banco de dados em memória"));
    }
    // The encoding is fixed once the first table exists, so it is set before the copy.
    sqlite3_exec(db, "PRAGMA encoding = 'UTF-16le'; PRAGMA journal_mode = OFF; "
                     "PRAGMA synchronous = OFF",
                 nullptr, nullptr, nullptr);
    // The collation comes first because the copied text columns name it. If it is the registration
    // that fails, erro is still empty and the general message stands in.
    if (!orqdb::registraColacao(db) || !orqdb::copiaIsolada(dados, cab, db, &erro)) {
        sqlite3_close(db);
        return falha(erro.isEmpty() ? QStringLiteral("Falha ao preparar o banco de dados") : erro);
    }
    // Sorting wide rows (ORDER BY over tables with memos) stays in memory instead of temp files.
    sqlite3_exec(db, "PRAGMA temp_store = MEMORY; PRAGMA cache_size = -65536; PRAGMA query_only = 1",
                 nullptr, nullptr, nullptr);
    sqlite3_set_authorizer(db, autorizador, nullptr);
    d->db = db;
    d->erro.clear();
    return true;
}

void Conexao::close()
{
    if (d->db) {
        // A statement still open elsewhere does not make this fail; SQLite then frees the
        // connection when the last one is finalized.
        sqlite3_close_v2(d->db);
        d->db = nullptr;
    }
}

bool Conexao::isOpen() const
{
    return d->db != nullptr;
}

QString Conexao::lastError() const
{
    return d->erro;
}

sqlite3* Conexao::sqlite() const
{
    return d->db;
}
