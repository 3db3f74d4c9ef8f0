#pragma once
// Reads the character formats of a rich-text view at offsets that count a line end as two.
#include "platform/richtext/VisaoRTF.h"

#include <QTextCursor>
#include <QTextDocument>

namespace teste {

inline QTextCharFormat formatoEm(VisaoRTF* v, int deslocamento)
{
    const QString t = v->Texto();
    const int quebras = t.left(deslocamento).count(QStringLiteral("\r\n"));
    QTextCursor c(v->document());
    c.setPosition(deslocamento - quebras);
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return c.charFormat();
}

// The maximal runs of text[inicio, fim) whose characters pass `marca`.
template <class Marca> QStringList trechos(const QString& t, int inicio, int fim, Marca marca)
{
    QStringList r;
    QString atual;
    for (int i = inicio; i < fim && i < t.size(); ++i) {
        if (marca(i)) {
            atual += t.at(i);
        } else if (!atual.isEmpty()) {
            r << atual;
            atual.clear();
        }
    }
    if (!atual.isEmpty())
        r << atual;
    return r;
}

// The maximal runs of italic characters of text[inicio, fim) (line ends excluded).
inline QStringList trechosItalicos(VisaoRTF* v, int inicio, int fim)
{
    const QString t = v->Texto();
    return trechos(t, inicio, fim, [&](int i) {
        const QChar ch = t.at(i);
        return ch != QLatin1Char('\r') && ch != QLatin1Char('\n') && formatoEm(v, i).fontItalic();
    });
}

// The format of the character at a position of the view's document (one position a character
// that the document stores, each line end one).
inline QTextCharFormat formatoNoDocumento(VisaoRTF* v, int posicao)
{
    QTextCursor c(v->document());
    c.setPosition(posicao);
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return c.charFormat();
}

// The maximal runs of italic characters of the view's document (line ends excluded).
inline QStringList trechosItalicosNoDocumento(VisaoRTF* v)
{
    const QString doc = v->document()->toRawText();
    return trechos(doc, 0, int(doc.size()), [&](int i) {
        const QChar ch = doc.at(i);
        return ch != QChar::ParagraphSeparator && ch != QChar::LineSeparator && formatoNoDocumento(v, i).fontItalic();
    });
}

inline bool negrito(VisaoRTF* v, int i) { return formatoEm(v, i).fontWeight() >= QFont::Bold; }

} // namespace teste
