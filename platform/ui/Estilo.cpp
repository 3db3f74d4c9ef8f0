/*
 * Gives Qt's pop-up menus and vertical scroll bars one fixed look from a shared set of colours.
 * The menu is styled through a style sheet, while the scroll bar gets a proxy style that paints it
 * by hand. Both entry points do nothing when given a null pointer.
 */
#include "Estilo.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace ui {

namespace {

// The skins' palette.
const QColor papel(239, 239, 239);
const QColor cartao(251, 251, 251);
const QColor borda(208, 208, 208);
const QColor tinta(31, 31, 31);
const QColor vermelho(218, 37, 29);
const QColor trilho(224, 224, 224);
const QColor polegar(166, 166, 166);
const QColor polegarSobre(135, 135, 135);
const QColor seta(210, 210, 210);
const QColor setaSobre(191, 191, 191);
const QColor triangulo(80, 80, 80);

QFont fonteInterface()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(9);
    return f;
}

// Qt asks pixelMetric for sizes when it lays the bar out, and drawComplexControl paints inside the
// rectangles that subControlRect works out. Whatever is not a vertical scroll bar goes on to the
// base style.
class EstiloBarra : public QProxyStyle {
public:
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override
    {
        if (m == PM_ScrollBarExtent)
            return 14;
        // The thumb keeps at least 20 pixels however long the text is, so it can still be grabbed.
        if (m == PM_ScrollBarSliderMin)
            return 20;
        return QProxyStyle::pixelMetric(m, o, w);
    }

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w) const override
    {
        const auto* sb = qstyleoption_cast<const QStyleOptionSlider*>(opt);
        if (cc != CC_ScrollBar || !sb || sb->orientation != Qt::Vertical) {
            QProxyStyle::drawComplexControl(cc, opt, p, w);
            return;
        }
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->fillRect(sb->rect, papel);
        // A disabled bar or an empty range (minimum equal to maximum) has nothing to scroll: the
        // thumb is left out and the arrows are drawn at half opacity.
        const bool move = (sb->state & State_Enabled) && sb->minimum != sb->maximum;
        auto parte = [&](SubControl sc) { return subControlRect(CC_ScrollBar, sb, sc, w); };
        // The state flags speak for the whole bar; activeSubControls narrows them to one part, so
        // only the part under the mouse or being pressed changes colour.
        auto sobre = [&](SubControl sc) { return (sb->state & State_MouseOver) && (sb->activeSubControls & sc); };
        auto premida = [&](SubControl sc) { return (sb->state & State_Sunken) && (sb->activeSubControls & sc); };
        auto arredondado = [&](const QRectF& r, const QColor& c) {
            QPainterPath caminho;
            caminho.addRoundedRect(r, 3, 3);
            p->fillPath(caminho, c);
        };

        // The track goes first because the thumb and the arrows are painted over it.
        arredondado(parte(SC_ScrollBarGroove), trilho);
        if (move)
            arredondado(parte(SC_ScrollBarSlider), premida(SC_ScrollBarSlider) ? vermelho
                                                   : sobre(SC_ScrollBarSlider) ? polegarSobre
                                                                               : polegar);
        for (SubControl sc : {SC_ScrollBarSubLine, SC_ScrollBarAddLine}) {
            const QRectF r = parte(sc);
            if (r.isEmpty())
                continue;
            // Saved for each arrow, so the opacity, pen and brush set for one do not carry over to
            // the next.
            p->save();
            if (!move)
                p->setOpacity(0.5);
            const bool baixa = premida(sc) && move;
            arredondado(r, baixa ? vermelho : sobre(sc) ? setaSobre : seta);
            // In a 14 by 14 button l is 4.2: the triangle's base is 8.4 wide and lies 2.1 from the
            // centre, with the tip 2.1 away on the other side. A negative s puts the tip above the
            // centre, a positive one below.
            const qreal l = std::min(r.width(), r.height()) * 0.3;
            const QPointF c = r.center();
            const qreal s = sc == SC_ScrollBarSubLine ? -1 : 1; // up or down
            const QPolygonF t{QPointF(c.x() - l, c.y() - s * l / 2), QPointF(c.x() + l, c.y() - s * l / 2),
                              QPointF(c.x(), c.y() + s * l / 2)};
            p->setPen(Qt::NoPen);
            p->setBrush(baixa ? QColor(Qt::white) : sobre(sc) ? tinta : triangulo);
            p->drawPolygon(t);
            p->restore();
        }
        p->restore();
    }
};

} // namespace

void EstilizaMenu(QMenu* menu)
{
    if (!menu)
        return;
    menu->setFont(fonteInterface());
    menu->setStyleSheet(QStringLiteral(
        "QMenu { background: %1; border: 1px solid %2; padding: 4px; color: %3; }"
        "QMenu::item { padding: 5px 22px 5px 14px; border-radius: 3px; background: transparent; }"
        "QMenu::item:selected { background: %4; color: #ffffff; }"
        "QMenu::item:disabled { color: #9a9a9a; }")
                            .arg(cartao.name(), borda.name(), tinta.name(), vermelho.name()));
}

void EstilizaBarraRolagem(QScrollBar* barra)
{
    if (!barra)
        return;
    // QWidget::setStyle takes no ownership, so the style needs a parent to delete it. Each bar
    // gets its own instance, since one shared between bars would die with the bar that is its
    // parent.
    auto* estilo = new EstiloBarra;
    estilo->setParent(barra); // the bar keeps its style for as long as it lives
    barra->setStyle(estilo);
}

} // namespace ui
