/*
 * Turns the bytes of RTF text into UTF-16 according to a code page. CodigoDoCharset gives the code
 * page for a font's charset number, and decodifica appends the converted text to the caller's
 * string. Symbol fonts, plain ASCII and cp1252 are handled by tables and direct copies here; other
 * code pages go through iconv, with the open converters kept in a small cache that the object
 * owns.
 */
#include "platform/richtext/CodigosRTF.h"

#include <cerrno>
#include <cstring>
#include <iterator>
#include <iconv.h>

namespace {
// cp1252's 0x80..0x9F; the rest of its upper half is Latin-1.
const char16_t k1252[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// The Symbol font's letters are Greek; a few of its signs are common in documents.
char16_t simbolo(unsigned char b)
{
    static const char16_t maiusculas[26] = {0x391, 0x392, 0x3A7, 0x394, 0x395, 0x3A6, 0x393,
        0x397, 0x399, 0x3D1, 0x39A, 0x39B, 0x39C, 0x39D, 0x39F, 0x3A0, 0x398, 0x3A1, 0x3A3,
        0x3A4, 0x3A5, 0x3C2, 0x3A9, 0x39E, 0x3A8, 0x396};
    static const char16_t minusculas[26] = {0x3B1, 0x3B2, 0x3C7, 0x3B4, 0x3B5, 0x3C6, 0x3B3,
        0x3B7, 0x3B9, 0x3D5, 0x3BA, 0x3BB, 0x3BC, 0x3BD, 0x3BF, 0x3C0, 0x3B8, 0x3C1, 0x3C3,
        0x3C4, 0x3C5, 0x3D6, 0x3C9, 0x3BE, 0x3C8, 0x3B6};
    if (b >= 'A' && b <= 'Z') return maiusculas[b - 'A'];
    if (b >= 'a' && b <= 'z') return minusculas[b - 'a'];
    switch (b) {
    case 0xA3: return 0x2264;
    case 0xA5: return 0x221E;
    case 0xA7: return 0x2663;
    case 0xA8: return 0x2666;
    case 0xA9: return 0x2665;
    case 0xAA: return 0x2660;
    case 0xAB: return 0x2194;
    case 0xAC: return 0x2190;
    case 0xAD: return 0x2191;
    case 0xAE: return 0x2192;
    case 0xAF: return 0x2193;
    case 0xB0: return 0x00B0;
    case 0xB1: return 0x00B1;
    case 0xB3: return 0x2265;
    case 0xB4: return 0x00D7;
    case 0xB7: return 0x2022;
    case 0xB8: return 0x00F7;
    case 0xB9: return 0x2260;
    case 0xBA: return 0x2261;
    case 0xBB: return 0x2248;
    case 0xBC: return 0x2026;
    case 0xD2: return 0x00AE;
    case 0xD3: return 0x00A9;
    case 0xD4: return 0x2122;
    case 0xD6: return 0x221A;
    case 0xD7: return 0x22C5;
    case 0xE5: return 0x2211;
    case 0xF2: return 0x222B;
    // Other bytes of the upper half go to the private use area, so 0xC0 becomes U+F0C0 and the
    // original byte can still be told.
    default: return b < 0x80 ? char16_t(b) : char16_t(0xF000 + b);
    }
}

// Code pages without a name of their own here become "CP" plus the number, as 1251 gives "CP1251".
// A name iconv does not know makes iconv_open fail, which decodifica handles.
QByteArray nomeIconv(int cp)
{
    switch (cp) {
    case 10000: return "MACINTOSH";
    case 10001: return "SHIFT_JIS";
    case 10006: return "MAC-GREEK";
    case 10007: return "MAC-CYRILLIC";
    case 10029: return "MAC-CENTRALEUROPE";
    case 10079: return "MAC-IS";
    case 10081: return "MAC-TURKISH";
    case 1361: return "JOHAB";
    case 20127: return "ASCII";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 28591: return "ISO-8859-1";
    case 28592: return "ISO-8859-2";
    case 28595: return "ISO-8859-5";
    case 65001: return "UTF-8";
    default: return "CP" + QByteArray::number(cp);
    }
}
}

int CodigoDoCharset(int charset)
{
    switch (charset) {
    case 2: return CodigoSimbolo;
    case 77: return 10000;
    case 78: return 10001;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    // decodifica treats 0 as cp1252 when it meets bytes above ASCII.
    default: return 0;
    }
}

DecodificadorRTF::~DecodificadorRTF()
{
    // An entry of -1 records a failed iconv_open and has nothing to close.
    for (int i = 0; i < m_usados; ++i)
        if (m_cache[i].cd != reinterpret_cast<void*>(-1)) iconv_close(static_cast<iconv_t>(m_cache[i].cd));
}

// Returns the converter for cp, or -1 when iconv has none. Failures are cached as well, so an
// unknown code page is not tried again on each run of text. The cache keeps ownership, and a later
// call may close the converter returned.
void* DecodificadorRTF::conversor(int cp)
{
    for (int i = 0; i < m_usados; ++i)
        if (m_cache[i].cp == cp) return m_cache[i].cd;
    // Naming the byte order keeps iconv from writing a byte order mark into the text.
    void* cd = iconv_open("UTF-16LE", nomeIconv(cp).constData());
    if (m_usados == int(std::size(m_cache))) {   // full: drop the oldest
        if (m_cache[0].cd != reinterpret_cast<void*>(-1)) iconv_close(static_cast<iconv_t>(m_cache[0].cd));
        for (int i = 1; i < m_usados; ++i) m_cache[i - 1] = m_cache[i];
        --m_usados;
    }
    m_cache[m_usados++] = {cp, cd};
    return cd;
}

void DecodificadorRTF::decodifica(QByteArrayView bytes, int cp, QString& saida)
{
    if (bytes.isEmpty()) return;
    // Has to come before the ASCII shortcut: in this font the byte "a" is the Greek alpha, U+03B1.
    if (cp == CodigoSimbolo) {
        for (char c : bytes) saida += QChar(simbolo(static_cast<unsigned char>(c)));
        return;
    }
    if (cp == CodigoOpenSymbol) {
        for (char c : bytes) {
            const unsigned char b = static_cast<unsigned char>(c);
            // 0x96 is a bullet here, while the cp1252 table has an en dash, U+2013, in that place.
            saida += QChar(b == 0x96 ? char16_t(0x2022)
                           : b >= 0x80 && b < 0xA0 ? k1252[b - 0x80] : char16_t(b));
        }
        return;
    }
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) { ascii = false; break; }
    if (ascii) {
        saida += QLatin1StringView(bytes.data(), bytes.size());
        return;
    }
    void* cd = (cp == 1252 || cp <= 0) ? reinterpret_cast<void*>(-1) : conversor(cp);
    if (cd == reinterpret_cast<void*>(-1)) {
        for (char c : bytes) {
            const unsigned char b = static_cast<unsigned char>(c);
            saida += QChar(b >= 0x80 && b < 0xA0 ? k1252[b - 0x80] : char16_t(b));
        }
        return;
    }
    iconv_t ic = static_cast<iconv_t>(cd);
    // Clears any shift state left from the last text. Each call therefore stands alone, and a
    // multibyte character split between two calls is not joined.
    iconv(ic, nullptr, nullptr, nullptr, nullptr);
    const qsizetype inicio = saida.size();
    // Makes room for the worst case first and cuts the string back at the end. 3 bytes reserve 10
    // units, which livre counts as 20 bytes.
    saida.resize(inicio + bytes.size() * 2 + 4);
    char* entrada = const_cast<char*>(bytes.data());
    size_t resta = size_t(bytes.size());
    char* destino = reinterpret_cast<char*>(saida.data() + inicio);
    size_t livre = size_t(bytes.size() * 2 + 4) * 2;
    while (resta > 0) {
        const size_t r = iconv(ic, &entrada, &resta, &destino, &livre);
        if (r != size_t(-1)) break;
        if (errno == E2BIG) break;   // cannot happen: two units per byte suffice
        // EILSEQ or EINVAL: one byte the code page does not map, or a lead byte at the end
        if (livre < 2) break;
        // Puts one replacement character for one input byte and goes on behind it. In UTF-8 the
        // bytes 61 FF 62 give "a", U+FFFD, "b".
        const char16_t substituto = 0xFFFD;
        memcpy(destino, &substituto, 2);
        destino += 2;
        livre -= 2;
        ++entrada;
        --resta;
        iconv(ic, nullptr, nullptr, nullptr, nullptr);
    }
    // destino has moved past the last unit written, so the distance in bytes, halved, is the
    // length to keep.
    const qsizetype escritos = (destino - reinterpret_cast<char*>(saida.data() + inicio)) / 2;
    saida.resize(inicio + escritos);
}
