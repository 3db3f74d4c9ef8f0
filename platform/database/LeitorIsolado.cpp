#include "LeitorIsolado.h"

#include "ColacaoJet.h"
#include "CopiaJet.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// AddressSanitizer builds (gcc says so with __SANITIZE_ADDRESS__, clang through __has_feature).
#if defined(__SANITIZE_ADDRESS__)
#define ORQ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORQ_ASAN 1
#endif
#endif

namespace orqdb {
namespace {

// Messages from the child: 'p' heartbeat; 'R' + 8-byte length + serialised database;
// 'E' + 8-byte length + UTF-8 error text.
bool escreveTudo(int fd, const void* dados, size_t n)
{
    const char* p = static_cast<const char*>(dados);
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        n -= size_t(w);
    }
    return true;
}

bool mensagem(int fd, char tipo, const void* dados, quint64 n)
{
    return escreveTudo(fd, &tipo, 1) && escreveTudo(fd, &n, sizeof n) && escreveTudo(fd, dados, n);
}

qint64 paginasDe(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    qint64 n = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

[[noreturn]] void filho(int fd, int arquivo, const CabecalhoJet& cab)
{
    sqlite3* db = nullptr;
    QString erro;
    bool ok = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
              == SQLITE_OK;
    if (ok) {
        sqlite3_exec(db, "PRAGMA encoding = 'UTF-16le'; PRAGMA journal_mode = OFF", nullptr,
                     nullptr, nullptr);
        // libmdb reads the very file that was checked, through its descriptor.
        const QByteArray caminho = "/proc/self/fd/" + QByteArray::number(arquivo);
        ok = registraColacao(db)
             && copiaDeArquivo(caminho, cab, db, &erro, [fd] { escreveTudo(fd, "p", 1); });
    }
    if (ok) {
        // A file without user tables gives an empty database: zero bytes.
        if (paginasDe(db) == 0) {
            ok = mensagem(fd, 'R', "", 0);
        } else {
            sqlite3_int64 tamanho = 0;
            unsigned char* bytes = sqlite3_serialize(db, "main", &tamanho, 0);
            ok = bytes && mensagem(fd, 'R', bytes, quint64(tamanho));
            sqlite3_free(bytes);
        }
    } else {
        const QByteArray e = erro.toUtf8();
        mensagem(fd, 'E', e.constData(), quint64(e.size()));
    }
    _exit(ok ? 0 : 1);
}

// Reads exactly n bytes, waiting at most limiteMs for each piece; answers 'p' heartbeats.
enum class Leitura { Ok, Fim, Silencio };

Leitura leExato(int fd, void* destino, size_t n, int limiteMs)
{
    char* p = static_cast<char*>(destino);
    while (n > 0) {
        pollfd pf{fd, POLLIN, 0};
        const int r = ::poll(&pf, 1, limiteMs);
        if (r < 0 && errno == EINTR)
            continue;
        if (r == 0)
            return Leitura::Silencio;
        const ssize_t lidos = ::read(fd, p, n);
        if (lidos < 0 && errno == EINTR)
            continue;
        if (lidos <= 0)
            return Leitura::Fim;
        p += lidos;
        n -= size_t(lidos);
    }
    return Leitura::Ok;
}

} // namespace

bool copiaIsolada(int arquivo, qint64 tamanhoArquivo, const CabecalhoJet& cab, sqlite3* db,
                  QString* erro, int silencioMaximoMs)
{
    auto falha = [erro](const QString& m) {
        if (erro)
            *erro = m;
        return false;
    };
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return falha(QStringLiteral("Não foi possível iniciar a leitura do banco de dados"));
    const pid_t pai = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return falha(QStringLiteral("Não foi possível iniciar a leitura do banco de dados"));
    }
    if (pid == 0) {
        // The child ends with the program: a signal when the parent dies, and a look at the
        // parent in case it died before the signal was asked for.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != pai)
            _exit(1);
        ::close(fds[0]);
        ::signal(SIGPIPE, SIG_DFL);
        // A broken file may make libmdb ask for absurd amounts of memory: cap the child. (Not in
        // an AddressSanitizer build, whose shadow memory alone is far larger than any cap.)
#if !defined(ORQ_ASAN)
        const rlim_t limite = rlim_t(8) * 1024 * 1024 * 1024 + rlim_t(tamanhoArquivo) * 4;
        const rlimit rl{limite, limite};
        ::setrlimit(RLIMIT_AS, &rl);
#else
        Q_UNUSED(tamanhoArquivo);
#endif
        // libmdb reports damage on stderr and dumps pages on stdout: on a broken file that can be
        // megabytes. They are kept only when ORQ_DB_MENSAGENS is set.
        if (!::getenv("ORQ_DB_MENSAGENS")) {
            const int nulo = ::open("/dev/null", O_WRONLY);
            if (nulo >= 0) {
                ::dup2(nulo, 1);
                ::dup2(nulo, 2);
                ::close(nulo);
            }
        }
        filho(fds[1], arquivo, cab);
    }
    ::close(fds[1]);
    const int fd = fds[0];

    QString resultado;
    bool ok = false;
    bool matar = false;
    for (;;) {
        char tipo = 0;
        Leitura l = leExato(fd, &tipo, 1, silencioMaximoMs);
        if (l == Leitura::Silencio) {
            matar = true;
            resultado = QStringLiteral("O arquivo do banco de dados está corrompido (a leitura não termina)");
            break;
        }
        if (l == Leitura::Fim || (tipo != 'p' && tipo != 'R' && tipo != 'E')) {
            resultado = QStringLiteral("O arquivo do banco de dados está corrompido (o leitor falhou)");
            break;
        }
        if (tipo == 'p')
            continue;
        quint64 n = 0;
        l = leExato(fd, &n, sizeof n, silencioMaximoMs);
        if (l != Leitura::Ok || n > quint64(8) * 1024 * 1024 * 1024) {
            matar = l == Leitura::Silencio;
            resultado = QStringLiteral("O arquivo do banco de dados está corrompido (o leitor falhou)");
            break;
        }
        if (tipo == 'E') {
            QByteArray texto(qsizetype(n), Qt::Uninitialized);
            if (leExato(fd, texto.data(), size_t(n), silencioMaximoMs) == Leitura::Ok)
                resultado = QString::fromUtf8(texto);
            else
                resultado = QStringLiteral("O arquivo do banco de dados está corrompido (o leitor falhou)");
            break;
        }
        if (n == 0) { // no user table: the database stays empty
            ok = true;
            break;
        }
        auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(n));
        if (!bytes) {
            matar = true;
            resultado = QStringLiteral("Memória insuficiente para o banco de dados");
            break;
        }
        l = leExato(fd, bytes, size_t(n), silencioMaximoMs);
        if (l != Leitura::Ok) {
            sqlite3_free(bytes);
            matar = l == Leitura::Silencio;
            resultado = QStringLiteral("O arquivo do banco de dados está corrompido (o leitor falhou)");
            break;
        }
        const int rc = sqlite3_deserialize(db, "main", bytes, sqlite3_int64(n), sqlite3_int64(n),
                                           SQLITE_DESERIALIZE_FREEONCLOSE
                                               | SQLITE_DESERIALIZE_RESIZEABLE);
        ok = rc == SQLITE_OK;
        if (!ok)
            resultado = QStringLiteral("Falha ao preparar o banco de dados");
        break;
    }
    ::close(fd);
    if (matar)
        ::kill(pid, SIGKILL);
    int estado = 0;
    while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
    }
    if (!ok)
        return falha(resultado);
    return true;
}

} // namespace orqdb
