#pragma once
// The names block: one name of a tree node, checked.
#include "platform/skin/recurso/Bytes.h"

#include <QString>

#include <optional>

namespace skin::recurso {

// The name at `deslocamento` in the names block; nothing when it leaves the block or is no
// usable path part (empty, ".", "..", or holding '/', '\\' or a NUL).
std::optional<QString> LeNome(const QByteArray& arquivo, const Trecho& nomes, uint32_t deslocamento);

} // namespace skin::recurso
