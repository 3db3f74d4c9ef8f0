#pragma once
// The navigation menu: a borderless modal pop-up with three collapsible panels and their submenus.
// One object for the whole run; loading creates the on-screen window, its timers and its skin,
// unloading destroys them and keeps the variables.
#include "Tipos.h"

#include <QObject>
#include <QString>

class QLineEdit;
class QTimer;
class QWidget;
namespace skin {
class Skin;
class ElementoSkin;
} // namespace skin

class FrmMenu : public QObject {
    Q_OBJECT
public:
    static FrmMenu& objeto();

    // Shows the window modally, loading it first; returns when the window has unloaded.
    void MostraModal();
    void Descarrega();           // the unload step (safe inside the window's own handlers)
    bool carregado() const;
    QWidget* janela() const;

    // Public members.
    MapaReferencia mapa;
    QString txtBarraSup;
    void Menu_Click();
    void Cons_Click();
    void Busca_Click();

    // Controls while loaded (null otherwise).
    skin::Skin* SknMenu = nullptr;
    QTimer* TimerMenu = nullptr;   // the close timer, 500 ms
    QTimer* TimerBusca = nullptr;  // the search timer, 1000 ms
    QLineEdit* TxtBusca = nullptr;

private:
    FrmMenu();
};
