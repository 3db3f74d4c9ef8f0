#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QWidget;

// Places a top-level window at the centre of the available area of its screen.
void CentraNaTela(QWidget* janela);

// While it lives, a window shown modally over others without Qt's own modality: the windows that
// `bloqueadas` names take no input (the mouse, the wheel, the keys are dropped before they reach
// them, and a press on one of them brings `modal` forward), but what the platform asks of them
// still arrives: a request to close one is handled as usual, which Qt's modality would drop.
// A press inside `modal` makes it the active window, so the keys that follow go to it.
class BloqueioModal : public QObject {
public:
    BloqueioModal(QWidget* modal, std::function<std::vector<QWidget*>()> bloqueadas);
    ~BloqueioModal() override;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    static bool entrada(int tipo);
    static bool de(QObject* alvo, const QWidget* janela);

    QPointer<QWidget> m_modal;
    std::function<std::vector<QWidget*>()> m_bloqueadas;
};
