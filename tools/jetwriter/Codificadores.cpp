/*
 * Turns text and date-times into the bytes and numbers that Jet stores. Text takes one of three
 * forms: compressed with one byte per character, compressed with mode switches, or plain UCS-2.
 */
#include "Codificadores.h"

#include "FormatoJet.h"

#include <cmath>

namespace jet {

namespace {

// U+0000 is refused because a zero byte is the mode toggle in compressed text.
bool Compressivel(const QString& texto)
{
    for (QChar c : texto)
        if (c.unicode() == 0 || c.unicode() > 0xFF)
            return false;
    return true;
}

QByteArray Ucs2(const QString& texto)
{
    QByteArray b;
    b.reserve(texto.size() * 2);
    for (QChar c : texto) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

// FF FE, then runs of one-byte characters and of UCS-2 characters separated by a 00 toggle.
std::optional<QByteArray> ComModos(const QString& texto)
{
    QByteArray b("\xFF\xFE", 2);
    bool compacto = true;
    for (QChar c : texto) {
        const ushort u = c.unicode();
        // A low byte of 0 would be read as a toggle, so the text has no such form.
        if ((u & 0xFF) == 0)
            return std::nullopt;
        const bool cabe = u <= 0xFF;
        // Starts in one-byte mode, so U+FEFF followed by "a" becomes FF FE 00 FF FE 00 61.
        if (cabe != compacto) {
            b.append('\0');
            compacto = cabe;
        }
        b.append(char(u & 0xFF));
        if (!cabe)
            b.append(char(u >> 8));
    }
    return b;
}

} // namespace

std::optional<QByteArray> CodificaTexto(const QString& texto, bool compressao)
{
    using namespace formato;
    if (compressao && texto.size() >= kMinCompressao && texto.size() <= kMaxCompressao
        && Compressivel(texto)) {
        // "abc" takes 5 bytes here instead of 6.
        QByteArray b("\xFF\xFE", 2);
        b.append(texto.toLatin1());
        return b;
    }
    // Applies even when compression is off.
    if (!texto.isEmpty() && texto.front().unicode() == 0xFEFF)
        return ComModos(texto);
    return Ucs2(texto);
}

double DataJet(const QDateTime& momento)
{
    static const qint64 base = QDate(1899, 12, 30).toJulianDay();
    const qint64 dias = momento.date().toJulianDay() - base;
    const double fracao = momento.time().msecsSinceStartOfDay() / 86400000.0;
    // 1900-01-01 12:00 gives 2 + 0.5 = 2.5, and 1899-12-28 12:00 gives -2 - 0.5 = -2.5.
    return dias >= 0 ? double(dias) + fracao : double(dias) - fracao;
}

} // namespace jet
