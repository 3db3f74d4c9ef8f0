/*
 * Shuffles a 256-byte table by the key, then XORs the data in place with the bytes the table
 * yields; the key must not be empty, since its length is a divisor.
 */
#include "Rc4.h"

#include <utility>

namespace jet {

void AplicaRc4(const uint8_t* chave, size_t tamChave, uint8_t* dados, size_t tamDados)
{
    uint8_t s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = uint8_t(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + chave[size_t(i) % tamChave]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    int i = 0, j = 0;
    for (size_t n = 0; n < tamDados; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        dados[n] ^= s[(s[i] + s[j]) & 0xFF];
    }
}

} // namespace jet
