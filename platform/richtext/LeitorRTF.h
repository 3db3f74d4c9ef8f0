#pragma once
// The RTF reader: turns an RTF byte stream into a QTextDocument.
#include <QByteArray>
#include <QString>
#include <QTextFormat>

class QTextDocument;

// Gives false (and leaves `doc` untouched) when the data is not RTF. A malformed document is read
// as far as it makes sense; the reader never crashes or hangs on any input.
bool LeRTF(const QByteArray& dados, QTextDocument* doc, QString* erro = nullptr);

// Whether LeRTF takes the data for RTF ("{\rtf" at the start, possibly after a little junk).
bool EhRTF(const QByteArray& dados);

// Footnotes are gathered after the body; their blocks carry this block property (true).
constexpr int PropriedadeNotaRTF = QTextFormat::UserProperty + 1;
// The text of a list item's number or bullet (\listtext, \pntext) carries this character
// property (true).
constexpr int PropriedadeMarcadorRTF = QTextFormat::UserProperty + 2;
// The URL scheme of the pictures that the reader adds to the document as image resources.
inline constexpr const char* EsquemaImagemRTF = "rtfimg";
