/*
 * Builds each icon as a small transparent image in the colour the caller passes, so one shape can
 * serve several states of a button. Each icon function hands its drawing to comPincel, which makes
 * the image, opens a smoothing painter on it and runs the lambda. Stroked icons take their pen
 * from traco, and coordinates are pixels of the icon's own size.
 */
#pragma once
// The small line icons of the buttons, drawn at their pixel size in one colour.
#include "Desenho.h"

#include <functional>

namespace arte::icones {

inline QImage comPincel(int w, int h, const std::function<void(QPainter&)>& desenha)
{
    QImage im = imagem(w, h);
    QPainter p(&im);
    suaviza(p);
    desenha(p);
    return im;
}

// Round caps reach half the pen width past each end point, so end points must stay that far inside
// the image: with 1.8, a line to x 12.5 ends at 13.4 of 14.
inline QPen traco(const QColor& c, qreal largura = 1.6)
{
    return QPen(c, largura, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

inline QImage menu(const QColor& c)
{
    return comPincel(14, 12, [&](QPainter& p) {
        p.setPen(traco(c, 1.8));
        for (qreal y : {2.0, 6.0, 10.0})
            p.drawLine(QPointF(1.5, y), QPointF(12.5, y));
    });
}

inline QImage lista(const QColor& c)
{
    return comPincel(14, 12, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        for (qreal y : {2.0, 6.0, 10.0})
            p.drawEllipse(QPointF(2.2, y), 1.4, 1.4);
        p.setPen(traco(c, 1.6));
        for (qreal y : {2.0, 6.0, 10.0})
            p.drawLine(QPointF(5.5, y), QPointF(12.8, y));
    });
}

inline QImage lupa(const QColor& c)
{
    return comPincel(14, 14, [&](QPainter& p) {
        p.setPen(traco(c, 1.7));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(5.8, 5.8), 4.2, 4.2);
        p.setPen(traco(c, 2.2));
        // The handle starts just past the ring's centre line, which crosses the diagonal at about
        // 8.8 (5.8 + 4.2 x 0.707).
        p.drawLine(QPointF(9.0, 9.0), QPointF(12.6, 12.6));
    });
}

inline QImage minimizar(const QColor& c)
{
    return comPincel(12, 12, [&](QPainter& p) {
        p.setPen(traco(c, 1.8));
        p.drawLine(QPointF(2, 9), QPointF(10, 9));
    });
}

inline QImage fechar(const QColor& c)
{
    return comPincel(12, 12, [&](QPainter& p) {
        p.setPen(traco(c, 1.7));
        p.drawLine(QPointF(2.5, 2.5), QPointF(9.5, 9.5));
        p.drawLine(QPointF(9.5, 2.5), QPointF(2.5, 9.5));
    });
}

inline QImage voltar(const QColor& c)
{
    return comPincel(14, 12, [&](QPainter& p) {
        p.setPen(traco(c, 1.8));
        p.drawLine(QPointF(2, 6), QPointF(12.5, 6));
        p.drawLine(QPointF(2, 6), QPointF(6.5, 1.5));
        p.drawLine(QPointF(2, 6), QPointF(6.5, 10.5));
    });
}

inline QImage avancar(const QColor& c)
{
    return comPincel(14, 12, [&](QPainter& p) {
        p.setPen(traco(c, 1.9));
        p.drawLine(QPointF(1.5, 6), QPointF(12, 6));
        p.drawLine(QPointF(12, 6), QPointF(7.5, 1.5));
        p.drawLine(QPointF(12, 6), QPointF(7.5, 10.5));
    });
}

// A compact camera: body, lens, viewfinder hump.
inline QImage camera(const QColor& c)
{
    return comPincel(26, 20, [&](QPainter& p) {
        QPainterPath corpo;
        corpo.addRoundedRect(QRectF(1.5, 5.5, 23, 13), 2.5, 2.5);
        QPainterPath topo;
        topo.moveTo(8, 5.5);
        topo.lineTo(9.8, 2.2);
        topo.lineTo(16.2, 2.2);
        topo.lineTo(18, 5.5);
        topo.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // Joined first because body and hump meet at y 5.5: drawn apart, each would half cover
        // pixel row 5 and leave a paler seam.
        p.drawPath(corpo.united(topo));
        // Clear erases to transparent, so what lies behind the icon shows through a ring 1.8 px
        // wide (4.6 - 2.8) round the lens.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.drawEllipse(QPointF(13, 12), 4.6, 4.6);
        // Back to normal painting, or the inner lens would be erased too.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.drawEllipse(QPointF(13, 12), 2.8, 2.8);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.drawRect(QRectF(3.5, 7.5, 3, 1.6));
    });
}

inline QImage chevronBaixo(const QColor& c)
{
    return comPincel(9, 6, [&](QPainter& p) {
        p.setPen(traco(c, 1.6));
        p.drawPolyline(QPolygonF({{1, 1}, {4.5, 4.5}, {8, 1}}));
    });
}

inline QImage chevronEsquerda(const QColor& c)
{
    return comPincel(6, 10, [&](QPainter& p) {
        p.setPen(traco(c, 1.6));
        p.drawPolyline(QPolygonF({{4.8, 1}, {1.2, 5}, {4.8, 9}}));
    });
}

inline QImage ponto(const QColor& c)
{
    return comPincel(8, 8, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // Inset by half a pixel so that the smoothed edge is not cut off.
        p.drawEllipse(QRectF(0.5, 0.5, 7, 7));
    });
}

} // namespace arte::icones
