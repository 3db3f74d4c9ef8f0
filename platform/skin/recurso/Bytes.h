#pragma once
// Big-endian reads that never leave their block: each says false when the bytes are not there.
#include <QByteArray>

#include <cstdint>

namespace skin::recurso {

// A part of the file: [inicio, fim) in bytes, always inside the file.
struct Trecho {
    qint64 inicio = 0;
    qint64 fim = 0;
    qint64 tamanho() const { return fim - inicio; }
    // [pos, pos + n) lies inside the part (pos relative to its start).
    bool contem(qint64 pos, qint64 n) const { return pos >= 0 && n >= 0 && pos <= tamanho() && n <= tamanho() - pos; }
};

inline bool Le16(const QByteArray& b, const Trecho& t, qint64 pos, uint16_t* v)
{
    if (!t.contem(pos, 2))
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + t.inicio + pos);
    *v = uint16_t(p[0] << 8 | p[1]);
    return true;
}

inline bool Le32(const QByteArray& b, const Trecho& t, qint64 pos, uint32_t* v)
{
    if (!t.contem(pos, 4))
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + t.inicio + pos);
    *v = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
    return true;
}

} // namespace skin::recurso
