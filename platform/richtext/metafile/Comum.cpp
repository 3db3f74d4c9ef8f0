/*
 * Turns raw bytes into a colour, a row order or a string; short input shows as zeros, and only Cor
 * leaves the failure visible, in the caller's reader.
 */
#include "platform/richtext/metafile/Comum.h"

#include "platform/richtext/CodigosRTF.h"

namespace metarquivo {

QColor Cor(Bytes& r)
{
    const uint8_t vermelho = r.u8(), verde = r.u8(), azul = r.u8(), flag = r.u8();
    if (flag == 1) return Qt::black;
    return QColor(vermelho, verde, azul);
}

bool DibDeBaixoParaCima(QByteArrayView dib)
{
    Bytes r(dib);
    const uint32_t tam = r.u32();
    // A 12-byte core header has no signed height.
    if (tam == 12) return true;
    r.i32();
    return r.i32() > 0;
}

QString TextoNoCharset(DecodificadorRTF& dec, QByteArrayView bytes, int charset)
{
    int cp = CodigoDoCharset(charset);
    if (cp <= 0) cp = 1252;   // the default and symbol charsets read as Windows Latin
    QString s;
    dec.decodifica(bytes, cp, s);
    return s;
}

}
