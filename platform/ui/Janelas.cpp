/*
 * Moves a window so that its middle meets the area's centre; without a window or screen nothing
 * happens.
 */
#include "Janelas.h"

#include <QScreen>
#include <QWidget>

void CentraNaTela(QWidget* janela)
{
    if (!janela)
        return;
    if (QScreen* tela = janela->screen()) {
        const QRect area = tela->availableGeometry();
        janela->move(area.center() - QPoint(janela->width() / 2, janela->height() / 2));
    }
}
