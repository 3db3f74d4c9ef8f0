#pragma once
// What the WMF and EMF decoders read alike: colours, fonts' names and text in a font's code
// page, the orientation of a DIB.
#include "platform/richtext/metafile/Bytes.h"

#include <QColor>
#include <QString>

class DecodificadorRTF;

namespace metarquivo {
constexpr int kMaxRegistros = 1'000'000;   // records of one picture
constexpr int kMaxPontos = 100'000;        // points of one record
constexpr int kMaxCaracteres = 8192;       // characters of one text record
constexpr int kMaxRetangulos = 10'000;     // rectangles of one region

// A COLORREF: red, green, blue and a flag byte; a palette index reads as black.
QColor Cor(Bytes& r);
// A DIB whose rows are stored bottom row first (a positive height), where GDI counts the source
// rectangle's y from the bottom.
bool DibDeBaixoParaCima(QByteArrayView dib);
// Bytes in the code page of a font's charset.
QString TextoNoCharset(DecodificadorRTF& dec, QByteArrayView bytes, int charset);
}
