#pragma once
// A mouse wheel or touchpad step as the platform delivers it: through the window system into the
// window under the pointer, which hands it to the widget there and on to its parents when ignored.
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace teste {

// `delta` in eighths of a degree (120 a notch, a few for a touchpad's step); `p` in `alvo`'s
// coordinates.
inline void Roda(QWidget* alvo, const QPoint& p, int delta)
{
    QWidget* janela = alvo->window();
    const QPoint local = alvo->mapTo(janela, p);
    QWindowSystemInterface::handleWheelEvent(janela->windowHandle(), QPointF(local), QPointF(janela->mapToGlobal(local)),
                                             QPoint(), QPoint(0, delta));
    QWindowSystemInterface::flushWindowSystemEvents();
}

} // namespace teste
