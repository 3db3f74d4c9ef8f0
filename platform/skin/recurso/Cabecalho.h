#pragma once
// The header of a compiled skin file: magic, version and the three blocks it points at.
#include "platform/skin/recurso/Bytes.h"

#include <QString>

namespace skin::recurso {

struct Cabecalho {
    uint32_t versao = 0;
    Trecho arvore, dados, nomes;     // each ends where the next block starts, or at the end
    int tamNo = 0;
};

// false and a message when the header is not one of a skin file or points outside it.
bool LeCabecalho(const QByteArray& arquivo, Cabecalho* cab, QString* erro);

} // namespace skin::recurso
