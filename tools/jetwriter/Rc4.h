#pragma once
// RC4 keystream XORed over a byte range (the same call encodes and decodes).
#include <cstddef>
#include <cstdint>

namespace jet {

void AplicaRc4(const uint8_t* chave, size_t tamChave, uint8_t* dados, size_t tamDados);

} // namespace jet
