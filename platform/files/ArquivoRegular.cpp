/*
 * Opens a file only after checking its kind and size, and can read it whole. Examina, AbreArquivo
 * and LeArquivo all go through abreExaminado, which gives back an open descriptor or -1 and fills
 * an Exame with the reason. Each caller then closes the descriptor or, in AbreArquivo, hands it
 * on.
 */
#include "ArquivoRegular.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace arquivos {

namespace {

// Opens without blocking, then checks the opened object itself (no window between check and use).
int abreExaminado(const QString& caminho, qint64 limite, Exame& exame)
{
    // An empty path returns with these defaults and so counts as Ausente.
    exame = {};
    if (caminho.isEmpty())
        return -1;
    const QByteArray nome = QFile::encodeName(caminho);
    int fd;
    do {
        fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // ENOTDIR means that a part of the path is not a folder, so the file can't exist there
        // either.
        exame.recusa = (errno == ENOENT || errno == ENOTDIR) ? Recusa::Ausente : Recusa::Ilegivel;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        exame.recusa = Recusa::Ilegivel;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        exame.recusa = Recusa::NaoRegular;
        return -1;
    }
    // Set before the limit is tested, so a file refused as Grande still reports its size. A size
    // equal to the limit is accepted.
    exame.tamanho = st.st_size;
    if (st.st_size < 0 || st.st_size > limite) {
        ::close(fd);
        exame.recusa = Recusa::Grande;
        return -1;
    }
    // Regular files never block; reads go back to the ordinary blocking mode.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    exame.recusa = Recusa::Nenhuma;
    return fd;
}

} // namespace

Exame Examina(const QString& caminho, qint64 limite)
{
    Exame exame;
    const int fd = abreExaminado(caminho, limite, exame);
    if (fd >= 0)
        ::close(fd);
    return exame;
}

int AbreArquivo(const QString& caminho, qint64 limite, qint64* tamanho)
{
    Exame exame;
    const int fd = abreExaminado(caminho, limite, exame);
    // Written on failure too: 0 when the file could not be opened.
    if (tamanho)
        *tamanho = exame.tamanho;
    return fd;
}

std::optional<QByteArray> LeArquivo(const QString& caminho, qint64 limite)
{
    Exame exame;
    const int fd = abreExaminado(caminho, limite, exame);
    if (fd < 0)
        return std::nullopt;
    QByteArray dados;
    // The size read may differ from the size seen if the file changes; never read past the limit.
    dados.reserve(static_cast<qsizetype>(exame.tamanho));
    char bloco[64 * 1024];
    bool falhou = false;
    for (;;) {
        const ssize_t n = ::read(fd, bloco, sizeof bloco);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            falhou = true;
            break;
        }
        if (n == 0)
            break;
        // Tested before the append, so dados never passes the limit. With a limit of 65536, a file
        // that has grown to 65537 bytes since the check gives no data at all, not a cut copy.
        if (dados.size() + n > limite) {
            falhou = true;
            break;
        }
        dados.append(bloco, static_cast<qsizetype>(n));
    }
    ::close(fd);
    if (falhou)
        return std::nullopt;
    return dados;
}

} // namespace arquivos
