#pragma once
// The RTF reader: turns an RTF byte stream into a QTextDocument.
#include <QByteArray>
#include <QString>

class QTextDocument;

// Gives false (and leaves `doc` untouched) when the data is not RTF. A malformed document is read
// as far as it makes sense; the reader never crashes or hangs on any input.
bool LeRTF(const QByteArray& dados, QTextDocument* doc, QString* erro = nullptr);
