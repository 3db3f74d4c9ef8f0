#pragma once
// The rich-text view: read-only; shows an RTF document loaded from a file, or plain text whose
// ranges are made bold, italic or coloured. Every offset and length of its public face counts a
// line end as the characters it was given as: in plain text CR LF counts two, a lone CR or LF,
// U+2028 and U+2029 one each; in an RTF document every line end counts two (CR LF).
#include <QColor>
#include <QTextEdit>
#include <QVector>

class VisaoRTF : public QTextEdit {
    Q_OBJECT
public:
    explicit VisaoRTF(QWidget* pai = nullptr);

    // Reads the RTF document at the full path and shows it in place of what the view showed.
    // Gives false when the file cannot be read or is not RTF (the view then keeps its content).
    // The document is laid out once, at the width it is shown at.
    bool CarregaRTF(const QString& caminho);

    void FonteNegrito(bool negrito);          // the view's own font
    void DefineTexto(const QString& texto);   // replaces the whole content by plain text; "\r\n" is one line end
    QString Texto() const;                    // the plain text, line ends as they were given ("\r\n" for RTF)

    void Seleciona(int inicio, int comprimento);
    int InicioSelecao() const;
    int ComprimentoSelecao() const;
    void SelecaoNegrito(bool negrito);
    void SelecaoItalico(bool italico);
    void SelecaoCor(const QColor& cor);

    void Atualiza();                          // repaints at once
    int atualizacoes() const;                 // how many times Atualiza ran (tests read it)

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void defineLargura();
    const QVector<int>& fimDeLinhas() const;   // document positions of the line ends
    int publico(int posicao) const;             // document position -> offset with CR LF
    int interno(int offset) const;              // offset with CR LF -> document position
    void aplicaNaSelecao(const QTextCharFormat& f);

    int m_atualizacoes = 0;
    mutable QVector<int> m_fins;     // document positions of the line ends
    mutable QVector<int> m_extras;   // m_extras[k]: characters beyond one held by the first k line ends
    mutable bool m_mapaValido = false;
    // The line ends of the plain text as given, in order: 0 for CR LF, else the one character.
    // Empty for an RTF document.
    QVector<char16_t> m_quebras;
};
