/*
 * Centres a window on its screen, and keeps input from chosen windows while another is shown over
 * them. The blocking is an event filter on the whole application, installed for exactly the
 * lifetime of a BloqueioModal. It lets through what is not input, then what goes to the modal
 * window, and only then asks which windows are blocked; returning true drops the event.
 */
#include "Janelas.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

void CentraNaTela(QWidget* janela)
{
    if (!janela)
        return;
    if (QScreen* tela = janela->screen()) {
        const QRect area = tela->availableGeometry();
        // Uses the window's size at the time of the call, so a later resize leaves it off centre.
        janela->move(area.center() - QPoint(janela->width() / 2, janela->height() / 2));
    }
}

BloqueioModal::BloqueioModal(QWidget* modal, std::function<std::vector<QWidget*>()> bloqueadas)
    : m_modal(modal), m_bloqueadas(std::move(bloqueadas))
{
    qApp->installEventFilter(this);
}

BloqueioModal::~BloqueioModal() { qApp->removeEventFilter(this); }

bool BloqueioModal::eventFilter(QObject* alvo, QEvent* e)
{
    // m_modal turns null when its window is destroyed, and from then on nothing is blocked, even
    // if this object lives on.
    if (!m_modal || !entrada(e->type()))
        return false;
    // Tested before the blocked list, so the modal window keeps its input even if that list names
    // it.
    if (de(alvo, m_modal)) {
        if (e->type() == QEvent::MouseButtonPress && !m_modal->isActiveWindow())
            m_modal->activateWindow();
        return false;
    }
    bool bloqueada = false;
    // The list is asked for again at each input event that gets this far, mouse moves included, so
    // the callback can follow windows that come and go but should stay cheap.
    for (const QWidget* j : m_bloqueadas())
        bloqueada = bloqueada || de(alvo, j);
    if (!bloqueada)
        return false;
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::NonClientAreaMouseButtonPress) {
        m_modal->raise();
        m_modal->activateWindow();
    }
    return true;
}

// Types not listed here, such as close and paint events, pass through to blocked windows as well.
bool BloqueioModal::entrada(int tipo)
{
    switch (QEvent::Type(tipo)) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

// Whether an event for `alvo` goes to the window `janela`: to one of its widgets, or to its
// platform window.
bool BloqueioModal::de(QObject* alvo, const QWidget* janela)
{
    if (!janela)
        return false;
    // window() climbs to the nearest top-level widget, so a dialog or pop-up owned by `janela`
    // counts as a window of its own and does not match.
    if (alvo->isWidgetType())
        return static_cast<QWidget*>(alvo)->window() == janela;
    return alvo == janela->windowHandle();
}
