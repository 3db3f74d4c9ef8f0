#include "Conexao.h"

#include "CabecalhoJet.h"
#include "ColacaoJet.h"
#include "CopiaJet.h"
#include "LeitorIsolado.h"
#include "TextoConexao.h"

#include "platform/files/ArquivoRegular.h"

#include <sqlite3.h>

#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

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
    orqdb::CopiaMapeada copia;
    quint64 geracao = 0;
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

    // Only a regular file (after links) within Jet's size limit is read; anything else fails at
    // once, as a missing file does. The checked descriptor is what the reader reads.
    const arquivos::Exame exame = arquivos::Examina(caminho, arquivos::LimiteBanco);
    if (exame.recusa == arquivos::Recusa::Grande)
        return falha(QStringLiteral("O arquivo do banco de dados é grande demais"));
    if (!exame.ok() && QFileInfo(caminho).isDir())
        return falha(QStringLiteral("O caminho do banco de dados é uma pasta: %1").arg(caminho));
    qint64 tamanho = 0;
    const int fd = exame.ok() ? arquivos::AbreArquivo(caminho, arquivos::LimiteBanco, &tamanho) : -1;
    if (fd < 0)
        return falha(QStringLiteral("Arquivo do banco de dados não encontrado: %1").arg(caminho));
    struct Fecha {
        int fd;
        ~Fecha() { ::close(fd); }
    } fecha{fd};
    // The checks read the first pages only.
    QByteArray inicio(qsizetype(qMin<qint64>(tamanho, orqdb::kBytesCabecalho)), Qt::Uninitialized);
    qsizetype lidos = 0;
    while (lidos < inicio.size()) {
        const ssize_t r = ::pread(fd, inicio.data() + lidos, size_t(inicio.size() - lidos), lidos);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        lidos += r;
    }
    if (lidos < inicio.size())
        return falha(QStringLiteral("Não foi possível ler o arquivo do banco de dados: %1").arg(caminho));

    orqdb::CabecalhoJet cab;
    QString erro;
    if (!orqdb::verificaCabecalho(inicio, tamanho, &cab, &erro))
        return falha(erro);
    if (!orqdb::senhaConfere(inicio, cab, tc.valor(QStringLiteral("Jet OLEDB:Database Password"))))
        return falha(QStringLiteral("Senha do banco de dados incorreta"));

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        return falha(QStringLiteral("Não foi possível criar o banco de dados em memória"));
    }
    sqlite3_exec(db, "PRAGMA encoding = 'UTF-16le'; PRAGMA journal_mode = OFF; "
                     "PRAGMA synchronous = OFF",
                 nullptr, nullptr, nullptr);
    if (!orqdb::registraColacao(db) || !orqdb::copiaIsolada(fd, tamanho, cab, db, &d->copia, &erro)) {
        sqlite3_close(db);
        orqdb::liberaCopia(&d->copia);
        return falha(erro.isEmpty() ? QStringLiteral("Falha ao preparar o banco de dados") : erro);
    }
    // Sorting stays in memory instead of temp files; pages are read where the copy lies.
    sqlite3_exec(db, "PRAGMA temp_store = MEMORY; PRAGMA query_only = 1",
                 nullptr, nullptr, nullptr);
    sqlite3_set_authorizer(db, autorizador, nullptr);
    d->db = db;
    ++d->geracao;
    d->erro.clear();
    return true;
}

void Conexao::close()
{
    if (d->db) {
        // A record set still bound finalises its statements when it sees the new generation.
        sqlite3_close_v2(d->db);
        d->db = nullptr;
        ++d->geracao;
    }
    orqdb::liberaCopia(&d->copia);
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

quint64 Conexao::geracao() const
{
    return d->geracao;
}
