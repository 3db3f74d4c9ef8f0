/*
 * Cuts RTF bytes into tokens in one forward pass: proximo() returns the next token and leaves
 * m_pos past it, and leBinario() moves the same position over raw bytes. The caller must take a
 * binary payload before it calls proximo() again, or braces and backslashes inside the payload
 * would be read as syntax. Words and text are views into the caller's array, which must outlive
 * the tokenizer and its tokens and stay unchanged. At the end of the data, each further call gives
 * Fim.
 */
#include "platform/richtext/TokenizadorRTF.h"

#include <limits>

namespace {
// Ten digits reach at most 9,999,999,999, which fits a qint64 yet exceeds int, so an overlong
// number still reaches the clamp in proximo().
constexpr int kMaxDigitos = 10;

bool letra(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool digito(char c) { return c >= '0' && c <= '9'; }
int valorHex(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}

TokenizadorRTF::TokenizadorRTF(const QByteArray& dados) : m_p(dados.constData()), m_tam(dados.size()) {}

QByteArray TokenizadorRTF::leBinario(qint64 n)
{
    if (n <= 0) return {};
    // Comparing with the bytes left, instead of adding n to m_pos, cannot overflow for a huge n.
    if (n > m_tam - m_pos) n = m_tam - m_pos;
    QByteArray r(m_p + m_pos, n);
    m_pos += n;
    return r;
}

TokenRTF TokenizadorRTF::proximo()
{
    TokenRTF t;
    while (m_pos < m_tam) {
        const char c = m_p[m_pos];
        if (c == '{') { ++m_pos; t.tipo = TokenRTF::AbreGrupo; return t; }
        if (c == '}') { ++m_pos; t.tipo = TokenRTF::FechaGrupo; return t; }
        if (c == '\\') {
            ++m_pos;
            if (m_pos >= m_tam) { t.tipo = TokenRTF::Fim; return t; }
            const char d = m_p[m_pos];
            if (letra(d)) {
                const qint64 ini = m_pos;
                while (m_pos < m_tam && letra(m_p[m_pos])) ++m_pos;
                t.tipo = TokenRTF::Palavra;
                t.palavra = QByteArrayView(m_p + ini, m_pos - ini);
                bool negativo = false;
                // The minus counts only before a digit: \li-720 gives -720, while \b-x ends the
                // word at b and leaves -x as text.
                if (m_pos + 1 < m_tam && m_p[m_pos] == '-' && digito(m_p[m_pos + 1])) {
                    negativo = true;
                    ++m_pos;
                }
                if (m_pos < m_tam && digito(m_p[m_pos])) {
                    qint64 v = 0;
                    int n = 0;
                    while (m_pos < m_tam && digito(m_p[m_pos])) {
                        // Digits past the limit are still consumed, so that they don't turn up as
                        // text.
                        if (n < kMaxDigitos) v = v * 10 + (m_p[m_pos] - '0');
                        ++n;
                        ++m_pos;
                    }
                    if (negativo) v = -v;
                    if (v > std::numeric_limits<int>::max()) v = std::numeric_limits<int>::max();
                    if (v < std::numeric_limits<int>::min()) v = std::numeric_limits<int>::min();
                    t.temParametro = true;
                    t.parametro = int(v);
                }
                // Just one space goes; a second one is text, or the first raw byte after \binN.
                if (m_pos < m_tam && m_p[m_pos] == ' ') ++m_pos;   // the delimiter belongs to the word
                return t;
            }
            if (d == '\'') {
                const int a = m_pos + 1 < m_tam ? valorHex(m_p[m_pos + 1]) : -1;
                const int b = m_pos + 2 < m_tam ? valorHex(m_p[m_pos + 2]) : -1;
                if (a >= 0 && b >= 0) {
                    m_pos += 3;
                    t.tipo = TokenRTF::Hex;
                    // For example, \'e9 gives 14 * 16 + 9 = 233.
                    t.parametro = a * 16 + b;
                    return t;
                }
                ++m_pos;   // a broken escape: drop it
                continue;
            }
            ++m_pos;
            t.tipo = TokenRTF::Simbolo;
            t.parametro = static_cast<unsigned char>(d);
            if (d == '\r' && m_pos < m_tam && m_p[m_pos] == '\n') ++m_pos;
            return t;
        }
        if (c == '\r' || c == '\n') { ++m_pos; continue; }
        const qint64 ini = m_pos;
        while (m_pos < m_tam) {
            const char e = m_p[m_pos];
            if (e == '{' || e == '}' || e == '\\' || e == '\r' || e == '\n') break;
            ++m_pos;
        }
        t.tipo = TokenRTF::Texto;
        t.palavra = QByteArrayView(m_p + ini, m_pos - ini);
        return t;
    }
    t.tipo = TokenRTF::Fim;
    return t;
}
