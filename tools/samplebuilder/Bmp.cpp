/*
 * Builds an uncompressed 32-bit BMP in memory and saves it through QSaveFile, which replaces the
 * target at commit, so a failed write leaves an earlier file in place.
 */
#include "Bmp.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QSaveFile>

#include <cmath>

namespace {
void poe16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
void poe32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}
} // namespace

bool GravaBmp32(const QImage& imagem, const QString& caminho, int dpi, QString* erro)
{
    // Gives every pixel the QRgb layout that the scan-line cast below relies on.
    const QImage img = imagem.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    // Rows need no padding, since 4 bytes a pixel already end each row on a 4-byte boundary.
    const quint32 tamDados = quint32(w) * quint32(h) * 4;
    const quint32 inicio = 14 + 40;
    // Dots per inch become dots per metre: 96 gives 3780.
    const quint32 porMetro = quint32(std::lround(dpi / 0.0254));

    QByteArray b;
    b.reserve(int(inicio + tamDados));
    b.append("BM");
    poe32(b, inicio + tamDados);
    poe32(b, 0);
    poe32(b, inicio);
    poe32(b, 40);          // BITMAPINFOHEADER
    poe32(b, quint32(w));
    poe32(b, quint32(h));  // positive: bottom-up
    poe16(b, 1);           // planes
    poe16(b, 32);          // bits per pixel
    poe32(b, 0);           // BI_RGB
    poe32(b, tamDados);
    poe32(b, porMetro);
    poe32(b, porMetro);
    poe32(b, 0);
    poe32(b, 0);
    // The last image row goes first, and each pixel is stored blue, green, red.
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* linha = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            b.append(char(qBlue(linha[x])));
            b.append(char(qGreen(linha[x])));
            b.append(char(qRed(linha[x])));
            b.append(char(0xFF));
        }
    }
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit()) {
        if (erro)
            *erro = QStringLiteral("não foi possível gravar %1").arg(caminho);
        return false;
    }
    return true;
}
