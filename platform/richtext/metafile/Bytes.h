#pragma once
// Little-endian reads over one record's bytes; every read is checked against the end. A read
// past the end gives 0 and marks the reader as failed, so a record decoder reads its fields and
// checks `ok()` once.
#include <QByteArrayView>
#include <cstdint>
#include <cstring>

class Bytes {
public:
    Bytes() = default;
    explicit Bytes(QByteArrayView dados) : m_dados(dados) {}

    qsizetype tamanho() const { return m_dados.size(); }
    qsizetype posicao() const { return m_pos; }
    qsizetype restante() const { return m_dados.size() - m_pos; }
    bool ok() const { return m_ok; }
    void falha() { m_ok = false; }

    void vai(qsizetype pos)
    {
        if (pos < 0 || pos > m_dados.size()) { m_ok = false; return; }
        m_pos = pos;
    }
    void pula(qsizetype n) { vai(n < 0 || n > restante() ? -1 : m_pos + n); }

    uint8_t u8() { return uint8_t(le(1)); }
    uint16_t u16() { return uint16_t(le(2)); }
    int16_t i16() { return int16_t(le(2)); }
    uint32_t u32() { return uint32_t(le(4)); }
    int32_t i32() { return int32_t(le(4)); }
    float f32()
    {
        const uint32_t v = u32();
        float f;
        std::memcpy(&f, &v, sizeof f);
        return f;
    }

    // `n` bytes from the current position, or an empty view (and failure) when they are not there.
    QByteArrayView bloco(qsizetype n)
    {
        if (n < 0 || n > restante()) { m_ok = false; return {}; }
        QByteArrayView b = m_dados.sliced(m_pos, n);
        m_pos += n;
        return b;
    }
    // `n` bytes at `inicio` of the whole record, or an empty view (and failure).
    QByteArrayView trecho(qint64 inicio, qint64 n)
    {
        if (inicio < 0 || n < 0 || inicio > m_dados.size() || n > m_dados.size() - inicio) {
            m_ok = false;
            return {};
        }
        return m_dados.sliced(qsizetype(inicio), qsizetype(n));
    }

private:
    uint32_t le(int n)
    {
        if (!m_ok || n > restante()) { m_ok = false; m_pos = m_dados.size(); return 0; }
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v |= uint32_t(uint8_t(m_dados[m_pos + i])) << (8 * i);
        m_pos += n;
        return v;
    }

    QByteArrayView m_dados;
    qsizetype m_pos = 0;
    bool m_ok = true;
};
