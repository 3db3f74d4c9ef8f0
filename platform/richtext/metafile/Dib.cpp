// Windows bitmaps: the packed DIB (BITMAPCOREHEADER or BITMAPINFOHEADER and later, colour table,
// bits) and the device-dependent bitmap. The header is checked here against the caps and the bits
// are padded to the size the header gives before Qt's BMP reader sees them.
#include "platform/richtext/metafile/Bytes.h"
#include "platform/richtext/metafile/Metarquivo.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdlib>

namespace {
constexpr uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_JPEG = 4, BI_PNG = 5;

// Both sides are tested before the product, so the 64-bit multiplication only sees positive sides
// within maxLado.
bool dentroDosLimites(qint64 largura, qint64 altura, const LimitesMetarquivo& l)
{
    return largura > 0 && altura > 0 && largura <= l.maxLado && altura <= l.maxLado &&
           largura * altura <= l.maxPixelsBitmap;
}

// Appends the low byte first, as BMP fields need: 14 becomes 0E 00 00 00.
void escreve32(QByteArray& b, uint32_t v) { for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF)); }

// Decodes a JPEG or PNG held as the bits of a DIB. The size is asked of the reader first, so a
// picture over the limits is refused before its pixels are decoded.
QImage comprimida(QByteArrayView bits, const char* formato, const LimitesMetarquivo& l)
{
    QByteArray dados = bits.toByteArray();
    QBuffer buf(&dados);
    buf.open(QIODevice::ReadOnly);
    QImageReader leitor(&buf, formato);
    const QSize tam = leitor.size();
    if (!tam.isValid() || !dentroDosLimites(tam.width(), tam.height(), l)) return {};
    return leitor.read();
}
}

// Rebuilds a BMP file in memory (file header, DIB header with masks and table, bits) and lets Qt
// decode it. A null bitsApartados means the bits follow the colour table; a view that is empty but
// not null means they are kept apart and there are none. Every refusal returns a null image.
QImage LeDib(QByteArrayView dib, const LimitesMetarquivo& limites, QByteArrayView bitsApartados)
{
    Bytes r(dib);
    const uint32_t tamCabecalho = r.u32();
    if (!r.ok()) return {};
    int64_t largura = 0, altura = 0;
    uint32_t bitsPixel = 0, compressao = BI_RGB, cores = 0;
    qsizetype tamCor = 4;
    if (tamCabecalho == 12) {   // BITMAPCOREHEADER
        largura = r.u16();
        altura = r.u16();
        r.u16();
        bitsPixel = r.u16();
        tamCor = 3;
    } else if (tamCabecalho >= 40 && tamCabecalho <= 1024) {
        largura = r.i32();
        altura = r.i32();
        r.u16();
        bitsPixel = r.u16();
        compressao = r.u32();
        r.u32();   // image size
        r.u32();
        r.u32();   // resolution
        cores = r.u32();
    } else {
        return {};
    }
    if (!r.ok() || tamCabecalho > uint32_t(dib.size())) return {};
    // A negative height marks rows stored top first, so only its size is checked. The 64-bit type
    // lets the lowest 32-bit value be negated without overflow.
    const int64_t alturaAbs = std::llabs(altura);
    if (!dentroDosLimites(largura, alturaAbs, limites)) return {};
    // A depth of 0 is accepted only for JPEG and PNG, whose own data carries the depth.
    if (bitsPixel != 1 && bitsPixel != 4 && bitsPixel != 8 && bitsPixel != 16 && bitsPixel != 24 &&
        bitsPixel != 32 && !(bitsPixel == 0 && (compressao == BI_JPEG || compressao == BI_PNG)))
        return {};

    qsizetype tamTabela = 0;
    if (bitsPixel <= 8 && bitsPixel > 0) {
        const uint32_t maximo = 1u << bitsPixel;
        // A count of 0, or one above what the depth can index, means the full table: 8 bits with
        // 4-byte entries gives 256 * 4 = 1024 bytes.
        tamTabela = qsizetype(cores == 0 || cores > maximo ? maximo : cores) * tamCor;
    } else if (cores > 0 && cores <= 256) {
        // Deeper bitmaps may still carry a palette, which has to be counted to find where the bits
        // start.
        tamTabela = qsizetype(cores) * tamCor;
    }
    // Three 4-byte masks follow a plain 40-byte header; longer headers hold the masks inside their
    // own size.
    qsizetype tamMascaras = (tamCabecalho == 40 && compressao == BI_BITFIELDS) ? 12 : 0;
    const qsizetype inicioBits = qsizetype(tamCabecalho) + tamMascaras + tamTabela;
    QByteArrayView cabecalho = dib.first(std::min<qsizetype>(inicioBits, dib.size()));
    QByteArrayView bits = bitsApartados.isNull() ? (inicioBits <= dib.size() ? dib.sliced(inicioBits) : QByteArrayView())
                                                 : bitsApartados;
    if (compressao == BI_JPEG) return comprimida(bits, "jpeg", limites);
    if (compressao == BI_PNG) return comprimida(bits, "png", limites);
    if (compressao != BI_RGB && compressao != BI_BITFIELDS && compressao != BI_RLE8 && compressao != BI_RLE4)
        return {};
    if ((compressao == BI_RLE8 && bitsPixel != 8) || (compressao == BI_RLE4 && bitsPixel != 4)) return {};
    if (compressao == BI_BITFIELDS && bitsPixel != 16 && bitsPixel != 32) return {};

    QByteArray info = cabecalho.toByteArray();
    info.resize(inicioBits, '\0');   // a short colour table reads as black
    QByteArray dadosBits = bits.toByteArray();
    if (compressao == BI_RGB || compressao == BI_BITFIELDS) {
        // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, and (240 + 31) / 32 * 4
        // gives 32 bytes. Run-length bits skip this step, since the header does not tell their
        // length.
        const qint64 linha = ((largura * bitsPixel + 31) / 32) * 4;
        const qint64 total = linha * alturaAbs;
        if (dadosBits.size() < total) dadosBits.resize(total, '\0');
        else dadosBits.truncate(total);
    }
    QByteArray arquivo;
    arquivo.reserve(14 + info.size() + dadosBits.size());
    arquivo.append("BM", 2);
    // File size, a reserved zero, then the offset of the bits, which must count the 14 bytes of
    // this file header.
    escreve32(arquivo, uint32_t(14 + info.size() + dadosBits.size()));
    escreve32(arquivo, 0);
    escreve32(arquivo, uint32_t(14 + info.size()));
    arquivo.append(info);
    arquivo.append(dadosBits);
    QImage im;
    if (!im.loadFromData(arquivo, "BMP")) return {};
    // pixels may name colours past the end of a short table; Qt would read beyond it
    if (im.format() == QImage::Format_Indexed8 || im.format() == QImage::Format_Mono ||
        im.format() == QImage::Format_MonoLSB) {
        QList<QRgb> tabela = im.colorTable();
        const int cores = im.format() == QImage::Format_Indexed8 ? 256 : 2;
        if (tabela.size() < cores) {
            tabela.resize(cores, qRgb(0, 0, 0));
            im.setColorTable(tabela);
        }
    }
    return im;
}

// Expands a device-dependent bitmap into RGB32 pixel by pixel, first row at the top. Bytes missing
// from the end of the bits read as zero, so a short bitmap still gives a full image.
QImage LeBitmapDispositivo(QByteArrayView bits, int largura, int altura, int bytesLinha, int bitsPixel,
                           const LimitesMetarquivo& limites)
{
    if (!dentroDosLimites(largura, altura, limites)) return {};
    if (bitsPixel != 1 && bitsPixel != 4 && bitsPixel != 8 && bitsPixel != 16 && bitsPixel != 24 && bitsPixel != 32)
        return {};
    // These rows are padded to 2 bytes, not 4: 10 pixels of 1 bit take (10 + 15) / 16 * 2 = 2
    // bytes. A smaller stride is raised to this so that rows do not overlap.
    const qint64 minimo = (qint64(largura) * bitsPixel + 15) / 16 * 2;
    if (bytesLinha < minimo) bytesLinha = int(minimo);
    if (qint64(bytesLinha) * altura > qint64(limites.maxPixelsBitmap) * 4) return {};
    // the sixteen colours of the standard VGA palette, for 4-bit bitmaps that carry none
    static const QRgb vga[16] = {0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080,
                                 0xff008080, 0xffc0c0c0, 0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00,
                                 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};
    QImage im(largura, altura, QImage::Format_RGB32);
    if (im.isNull()) return {};
    for (int y = 0; y < altura; ++y) {
        const qint64 inicio = qint64(y) * bytesLinha;
        auto byte = [&](qint64 i) -> uint8_t {
            const qint64 p = inicio + i;
            return p < bits.size() ? uint8_t(bits[qsizetype(p)]) : 0;
        };
        QRgb* linha = reinterpret_cast<QRgb*>(im.scanLine(y));
        for (int x = 0; x < largura; ++x) {
            switch (bitsPixel) {
            // The highest bit of each byte is the leftmost pixel.
            case 1: linha[x] = (byte(x / 8) >> (7 - x % 8)) & 1 ? 0xffffffff : 0xff000000; break;
            // The high half of the byte is the left pixel of the pair.
            case 4: linha[x] = vga[(byte(x / 2) >> (x % 2 ? 0 : 4)) & 0xF]; break;
            case 8: { const uint8_t v = byte(x); linha[x] = qRgb(v, v, v); break; }
            case 16: {
                const uint16_t v = uint16_t(byte(2 * x) | byte(2 * x + 1) << 8);
                // Five bits a channel with the top bit ignored; the scaling takes 31 to 255.
                linha[x] = qRgb((v >> 10 & 31) * 255 / 31, (v >> 5 & 31) * 255 / 31, (v & 31) * 255 / 31);
                break;
            }
            case 24: linha[x] = qRgb(byte(3 * x + 2), byte(3 * x + 1), byte(3 * x)); break;
            default: linha[x] = qRgb(byte(4 * x + 2), byte(4 * x + 1), byte(4 * x)); break;
            }
        }
    }
    return im;
}
