#pragma once
// Every file the program opens is outside input: it is read only when, after links are followed,
// it is a regular file no larger than the limit of its kind. A device, a FIFO, a folder or a file
// over its limit fails at once, as a missing file does.

#include <QByteArray>
#include <QString>

#include <optional>

namespace arquivos {

inline constexpr qint64 kKiB = 1024;
inline constexpr qint64 kMiB = 1024 * kKiB;

// Limits by kind of file.
inline constexpr qint64 LimiteBanco = 2048 * kMiB;       // Jet's own limit
inline constexpr qint64 LimiteSkin = 256 * kMiB;
inline constexpr qint64 LimiteImagem = 256 * kMiB;
inline constexpr qint64 LimiteDocumento = 256 * kMiB;
inline constexpr qint64 LimiteConfiguracao = 64 * kKiB;

// Why a file was refused; Nenhuma when it may be read.
enum class Recusa { Nenhuma, Ausente, NaoRegular, Grande, Ilegivel };

struct Exame {
    Recusa recusa = Recusa::Ausente;
    qint64 tamanho = 0;
    bool ok() const { return recusa == Recusa::Nenhuma; }
};

// Looks at the file without reading it (the open is non-blocking, so a FIFO never hangs).
Exame Examina(const QString& caminho, qint64 limite);

// The whole file, read from the same descriptor that was checked; nothing when refused.
std::optional<QByteArray> LeArquivo(const QString& caminho, qint64 limite);

// Opens the file for reading after the same checks; returns a descriptor (close-on-exec) or -1.
// The caller owns the descriptor.
int AbreArquivo(const QString& caminho, qint64 limite, qint64* tamanho = nullptr);

} // namespace arquivos
