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
#include <sys/mman.h>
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
        // A pipe may accept only part of a large buffer, so the loop advances by what was taken.
        // An interrupted write is repeated; another error gives up.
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
    // The length travels in the machine's own byte order, which suits both ends because the writer
    // is a fork of the reader. With n = 0 only the 9 header bytes go out.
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

// The child builds the database straight into the shared memory file `memoria` (`reserva` bytes
// mapped; untouched pages cost nothing) and reports its size.
[[noreturn]] void filho(int fd, int arquivo, qint64 tamanhoArquivo, const CabecalhoJet& cab,
                        int memoria, size_t reserva)
{
    sqlite3* db = nullptr;
    QString erro;
    void* base = ::mmap(nullptr, reserva, PROT_READ | PROT_WRITE, MAP_SHARED, memoria, 0);
    bool ok = base != MAP_FAILED
              && sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                     == SQLITE_OK
              && sqlite3_deserialize(db, "main", static_cast<unsigned char*>(base), 0,
                                     sqlite3_int64(reserva), 0)
                     == SQLITE_OK;
    if (ok) {
        // Pages of 16 KB keep an index entry of all the short columns of a row on its page.
        sqlite3_exec(db, "PRAGMA page_size = 16384; PRAGMA encoding = 'UTF-16le'; "
                         "PRAGMA journal_mode = OFF; PRAGMA temp_store = MEMORY",
                     nullptr, nullptr, nullptr);
        // libmdb reads the very file that was checked, mapped from its descriptor. Now and then
        // the pages read so far are let go of (they stay in the file), so that the child never
        // holds the whole file as well as the copy.
        const size_t tamanho = size_t(tamanhoArquivo);
        void* mapa = ::mmap(nullptr, tamanho, PROT_READ, MAP_PRIVATE, arquivo, 0);
        int vezes = 0;
        auto progresso = [fd, mapa, tamanho, &vezes] {
            escreveTudo(fd, "p", 1);
            if (++vezes % 16 == 0)
                ::madvise(mapa, tamanho, MADV_DONTNEED);
        };
        if (mapa == MAP_FAILED) {
            const QByteArray caminho = "/proc/self/fd/" + QByteArray::number(arquivo);
            ok = registraColacao(db) && copiaDeArquivo(caminho, cab, db, &erro, progresso);
        } else {
            ok = registraColacao(db)
                 && copiaParaSqlite(static_cast<char*>(mapa), tamanho, cab, db, &erro, progresso);
        }
    }
    if (ok) {
        // A file without user tables gives an empty database: zero bytes.
        sqlite3_int64 tamanho = 0;
        if (paginasDe(db) > 0 && !sqlite3_serialize(db, "main", &tamanho, SQLITE_SERIALIZE_NOCOPY))
            ok = false;
        sqlite3_close(db);
        ok = ok && mensagem(fd, 'R', "", 0) && escreveTudo(fd, &tamanho, sizeof tamanho);
    } else {
        sqlite3_close(db);
        if (erro.isEmpty())
            erro = QStringLiteral("Falha ao preparar o banco de dados");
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
        // The limit restarts for each piece: a slow but steady sender may take far longer in
        // total, and only a gap of limiteMs counts as Silencio.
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
                  CopiaMapeada* mapa, QString* erro, int silencioMaximoMs)
{
    auto falha = [erro](const QString& m) {
        if (erro)
            *erro = m;
        return false;
    };
    // Room for the copy: texts at most double in UTF-16, plus the engine's pages and indexes.
    const size_t pagina = size_t(::sysconf(_SC_PAGESIZE));
    const size_t reserva = (size_t(tamanhoArquivo) * 3 + (size_t(64) << 20) + pagina - 1) / pagina * pagina;
    const int memoria = ::memfd_create("orquimba-banco", MFD_CLOEXEC);
    if (memoria < 0 || ::ftruncate(memoria, off_t(reserva)) != 0) {
        if (memoria >= 0)
            ::close(memoria);
        return falha(QStringLiteral("Não foi possível iniciar a leitura do banco de dados"));
    }
    struct FechaMemoria {
        int fd;
        ~FechaMemoria() { ::close(fd); }
    } fechaMemoria{memoria};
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
        const rlim_t limite = rlim_t(8) * 1024 * 1024 * 1024 + rlim_t(reserva);
        const rlimit rl{limite, limite};
        ::setrlimit(RLIMIT_AS, &rl);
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
        filho(fds[1], arquivo, tamanhoArquivo, cab, memoria, reserva);
    }
    ::close(fds[1]);
    const int fd = fds[0];

    QString resultado;
    bool ok = false;
    bool matar = false;
    qint64 tamanhoCopia = 0;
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
        if (l != Leitura::Ok || (tipo == 'E' && n > (quint64(1) << 20))) {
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
        qint64 tamanho = -1;
        l = leExato(fd, &tamanho, sizeof tamanho, silencioMaximoMs);
        if (l != Leitura::Ok || n != 0 || tamanho < 0 || quint64(tamanho) > reserva) {
            matar = l == Leitura::Silencio;
            resultado = QStringLiteral("O arquivo do banco de dados está corrompido (o leitor falhou)");
            break;
        }
        tamanhoCopia = tamanho;
        ok = true;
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
    if (tamanhoCopia == 0) // no user table: the database stays empty
        return true;
    // The child has ended: the copy is mapped read-only, without a second copy of it, and the
    // engine reads its pages where they lie.
    ::ftruncate(memoria, off_t(tamanhoCopia));
    void* dados = ::mmap(nullptr, size_t(tamanhoCopia), PROT_READ, MAP_SHARED, memoria, 0);
    if (dados == MAP_FAILED)
        return falha(QStringLiteral("Memória insuficiente para o banco de dados"));
    if (sqlite3_deserialize(db, "main", static_cast<unsigned char*>(dados), tamanhoCopia, tamanhoCopia,
                            SQLITE_DESERIALIZE_READONLY)
        != SQLITE_OK) {
        ::munmap(dados, size_t(tamanhoCopia));
        return falha(QStringLiteral("Falha ao preparar o banco de dados"));
    }
    const QByteArray mmap = "PRAGMA mmap_size = " + QByteArray::number(tamanhoCopia);
    sqlite3_exec(db, mmap.constData(), nullptr, nullptr, nullptr);
    mapa->dados = dados;
    mapa->tamanho = size_t(tamanhoCopia);
    return true;
}

void liberaCopia(CopiaMapeada* mapa)
{
    if (mapa->dados)
        ::munmap(mapa->dados, mapa->tamanho);
    *mapa = CopiaMapeada();
}

} // namespace orqdb
