#pragma once
// The one reader of compiled skin files: checks every offset and length of the header, the tree,
// the names and the data against the file before any byte of it is used, and hands back the
// files it holds by path ("skin.json", "icones/lupa.png").
#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace skin::recurso {

using Arquivos = QHash<QString, QByteArray>;

std::optional<Arquivos> LeRecurso(const QByteArray& arquivo, QString* erro);

} // namespace skin::recurso
