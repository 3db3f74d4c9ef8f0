/*
 * Stores integers and doubles low byte first by shifting, so the result does not depend on the
 * host's byte order. The Poe functions overwrite bytes at a position the buffer must already have;
 * the Junta functions grow the buffer at its end.
 */
#pragma once
// Little-endian writes into byte buffers.
#include <QByteArray>
#include <cstdint>
#include <cstring>

namespace jet {

inline void Poe8(QByteArray& b, int pos, uint8_t v) { b[pos] = char(v); }
inline void Poe16(QByteArray& b, int pos, uint16_t v)
{
    b[pos] = char(v & 0xFF);
    b[pos + 1] = char(v >> 8);
}
inline void Poe32(QByteArray& b, int pos, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[pos + i] = char((v >> (8 * i)) & 0xFF);
}
inline void PoeDuplo(QByteArray& b, int pos, double v)
{
    uint64_t u;
    // Copies the bit pattern; a cast would convert the number instead.
    std::memcpy(&u, &v, sizeof u);
    for (int i = 0; i < 8; ++i)
        b[pos + i] = char((u >> (8 * i)) & 0xFF);
}

inline void Junta8(QByteArray& b, uint8_t v) { b.append(char(v)); }
inline void Junta16(QByteArray& b, uint16_t v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
inline void Junta32(QByteArray& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}
inline void JuntaDuplo(QByteArray& b, double v)
{
    const int pos = int(b.size());
    b.resize(pos + 8);
    PoeDuplo(b, pos, v);
}

} // namespace jet
