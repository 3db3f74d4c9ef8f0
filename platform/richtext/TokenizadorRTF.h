#pragma once
// Cuts an RTF byte stream into groups, control words, control symbols and text. It knows nothing
// of what the words mean; the reader asks it for raw bytes after \binN.
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

struct TokenRTF {
    enum Tipo { Fim, AbreGrupo, FechaGrupo, Palavra, Simbolo, Hex, Texto };
    Tipo tipo = Fim;
    QByteArrayView palavra;   // points into the data. Palavra: the letters; Texto: the bytes (line ends dropped)
    bool temParametro = false;
    int parametro = 0;        // Palavra: the number, clamped to int; Simbolo: the character; Hex: the byte
};

class TokenizadorRTF {
public:
    explicit TokenizadorRTF(const QByteArray& dados);

    TokenRTF proximo();
    // The next n raw bytes (fewer at the end of the data), for \binN.
    QByteArray leBinario(qint64 n);
    qint64 posicao() const { return m_pos; }

private:
    const char* m_p;
    qint64 m_tam;
    qint64 m_pos = 0;
};
