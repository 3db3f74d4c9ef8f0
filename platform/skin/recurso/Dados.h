#pragma once
// The data block: the bytes of one file of the skin, checked and inflated.
#include "platform/skin/recurso/Bytes.h"

#include <QString>

#include <optional>

namespace skin::recurso {

// The file's bytes at `deslocamento` in the data block, inflated when `flags` say zlib; nothing
// and a message when the block leaves the data, inflates to another length than it states or
// beyond the limit, or is packed in a way this reader does not take.
std::optional<QByteArray> LeDado(const QByteArray& arquivo, const Trecho& dados, uint32_t deslocamento,
                                 uint16_t flags, QString* erro);

} // namespace skin::recurso
