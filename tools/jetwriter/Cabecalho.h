#pragma once
// Page 0: engine name, version, code page, sort order, creation date and the database password,
// under the fixed RC4 mask of the header.
#include <QByteArray>
#include <QString>

namespace jet {

// `senha` (at most 20 characters, no U+0000) is stored XORed with the creation date's mask;
// an empty one leaves the field as the mask itself, which readers take as "no password".
QByteArray PaginaCabecalho(double dataCriacao, const QString& senha);

} // namespace jet
