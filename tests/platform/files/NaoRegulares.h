#pragma once
// What the readers' tests put where a regular file is expected: a FIFO with no writer, a link to
// /dev/zero. Each returns whether it was made.

#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace teste {

inline bool CriaFifo(const QString& caminho)
{
    return ::mkfifo(QFile::encodeName(caminho).constData(), 0600) == 0;
}

inline bool LigaADevZero(const QString& caminho)
{
    return QFile::link(QStringLiteral("/dev/zero"), caminho);
}

} // namespace teste
