#pragma once
// Drawing helpers and the palette shared by every skin's artwork.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>

namespace arte {

// The palette (skins/README.md).
inline const QColor vermelho{218, 37, 29};        // the book's red
inline const QColor vermelhoClaro{229, 72, 63};   // its hover step
inline const QColor vermelhoEscuro{176, 27, 20};  // its pressed step
inline const QColor cinzaCategoria{132, 130, 130};
inline const QColor carvao{46, 46, 46};
inline const QColor carvaoClaro{66, 66, 66};
inline const QColor carvaoEscuro{30, 30, 30};
inline const QColor papel{239, 239, 239};
inline const QColor cartao{251, 251, 251};
inline const QColor borda{208, 208, 208};
inline const QColor tinta{31, 31, 31};
inline const QColor tintaSuave{92, 92, 92};

inline QString hex(const QColor& c)
{
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

inline QFont fonte(double pt, bool negrito = false, bool italico = false,
                   const QString& familia = QStringLiteral("DejaVu Sans"))
{
    QFont f(familia);
    f.setPointSizeF(pt);
    f.setBold(negrito);
    f.setItalic(italico);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

inline QImage imagem(int w, int h, const QColor& fundo = Qt::transparent)
{
    QImage im(w, h, QImage::Format_ARGB32_Premultiplied);
    im.fill(fundo);
    return im;
}

inline void suaviza(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// A soft drop shadow under a rounded rectangle: stacked translucent outlines.
inline void sombra(QPainter& p, const QRectF& r, qreal raio, int alcance = 6, int alfa = 70)
{
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = alcance; i >= 1; --i) {
        QColor c(0, 0, 0, alfa * (alcance - i + 1) / (alcance * alcance / 2 + alcance));
        p.setBrush(c);
        p.drawRoundedRect(r.adjusted(-i, -i + 2, i, i + 2), raio + i, raio + i);
    }
    p.restore();
}

// A card with its shadow: the image is `margem` larger on every side than the card itself.
struct Margem {
    int esq = 8, topo = 6, dir = 8, base = 10;
};
inline QImage cartaoComSombra(int w, int h, const QColor& fill, const QColor& contorno, qreal raio,
                              Margem m = {})
{
    QImage im = imagem(w + m.esq + m.dir, h + m.topo + m.base);
    QPainter p(&im);
    suaviza(p);
    QRectF r(m.esq, m.topo, w, h);
    sombra(p, r, raio);
    p.setPen(contorno.alpha() ? QPen(contorno, 1) : Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), raio, raio);
    return im;
}

} // namespace arte
