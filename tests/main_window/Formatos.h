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

// The maximal runs of italic characters of text[inicio, fim) (line ends excluded).
inline QStringList trechosItalicos(VisaoRTF* v, int inicio, int fim)
{
    const QString t = v->Texto();
    QStringList trechos;
    QString atual;
    for (int i = inicio; i < fim && i < t.size(); ++i) {
        const QChar ch = t.at(i);
        const bool italico = ch != QLatin1Char('\r') && ch != QLatin1Char('\n') && formatoEm(v, i).fontItalic();
        if (italico) {
            atual += ch;
        } else if (!atual.isEmpty()) {
            trechos << atual;
            atual.clear();
        }
    }
    if (!atual.isEmpty())
        trechos << atual;
    return trechos;
}

inline bool negrito(VisaoRTF* v, int i) { return formatoEm(v, i).fontWeight() >= QFont::Bold; }

} // namespace teste
