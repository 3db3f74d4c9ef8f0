#pragma once
#include <QString>

class QImage;

// Writes `imagem` as an uncompressed 32 bits per pixel Windows bitmap (BI_RGB, bottom-up rows,
// B G R and a fourth byte of 255) with the given resolution in dots per inch.
bool GravaBmp32(const QImage& imagem, const QString& caminho, int dpi, QString* erro = nullptr);
