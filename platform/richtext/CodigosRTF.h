#pragma once
// Code pages: from \ansicpg, \fcharset and \cpg to characters, through iconv.
#include <QByteArrayView>
#include <QString>

// The code page a font's \fcharset stands for; 0 when the charset says "the document's own".
// The symbol charset (2) gives CodigoSimbolo.
constexpr int CodigoSimbolo = -2;
// LibreOffice's OpenSymbol font: 0x96 is its bullet; the rest reads as 1252.
constexpr int CodigoOpenSymbol = -3;
int CodigoDoCharset(int charset);

class DecodificadorRTF {
public:
    DecodificadorRTF() = default;
    ~DecodificadorRTF();
    DecodificadorRTF(const DecodificadorRTF&) = delete;
    DecodificadorRTF& operator=(const DecodificadorRTF&) = delete;

    // Appends the characters of `bytes` in code page `cp` to `saida`. Bytes that the code page
    // does not map become U+FFFD; an unknown code page reads as 1252.
    void decodifica(QByteArrayView bytes, int cp, QString& saida);

private:
    struct Conversor { int cp; void* cd; };
    void* conversor(int cp);
    Conversor m_cache[8] {};
    int m_usados = 0;
};
