#pragma once
// Windows metafiles (WMF and EMF) and Windows bitmaps (DIB and device-dependent) drawn into a
// QImage. The records are read by our own checked decoders; a record that cannot be drawn is
// skipped and the rest drawn.
#include <QByteArrayView>
#include <QImage>
#include <QSizeF>

// Caps on what one picture may decode; the RTF reader passes its own.
struct LimitesMetarquivo {
    int maxLado = 10000;                    // pixels a side of one bitmap
    qint64 maxPixelsBitmap = 25'000'000;    // pixels of one bitmap
    qint64 maxPixelsTotal = 100'000'000;    // bitmap pixels of one metafile
};

enum class TipoMetarquivo { Nenhum, Wmf, Emf };

// The kind of metafile the bytes hold, from their header.
TipoMetarquivo TipoDeMetarquivo(QByteArrayView dados);

// The picture's own size in pixels at 96 dpi, from its header (the EMF frame, the placeable WMF
// box); empty when the header does not give one.
QSizeF TamanhoMetarquivo(QByteArrayView dados);

// Plays the records onto `imagem` (already of the size to fill, usually transparent), the
// picture's frame stretched over the whole image. False when the bytes are not a metafile that can
// be read at all; then nothing is drawn. `pixels` receives the bitmap pixels decoded.
bool DesenhaMetarquivo(QByteArrayView dados, QImage& imagem, const LimitesMetarquivo& limites = {},
                       qint64* pixels = nullptr);

// A packed device-independent bitmap: its header, colour table and bits. `bits`, when given,
// holds the bits apart from the header. A null image when it cannot be read or is over the caps.
QImage LeDib(QByteArrayView dib, const LimitesMetarquivo& limites, QByteArrayView bits = {});

// A device-dependent bitmap: rows of `bytesLinha` bytes, `bitsPixel` bits a pixel (1, 4, 8, 16,
// 24 or 32), top row first.
QImage LeBitmapDispositivo(QByteArrayView bits, int largura, int altura, int bytesLinha, int bitsPixel,
                           const LimitesMetarquivo& limites);
