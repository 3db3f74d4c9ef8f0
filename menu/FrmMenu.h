#pragma once
// The navigation menu: a borderless modal pop-up with three collapsible panels and their submenus.
// One object for the whole run; loading creates the on-screen window, its timers and its skin,
// unloading destroys them and keeps the variables.
#include "Tipos.h"

#include <QObject>
#include <QString>

#include <vector>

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
    friend class JanelaMenu;

    void Carrega();
    void criaControles();
    void aplica(const QStringList& estados);

    // The ten toggles: one row each in the toggle table, walked by one routine. The rows stand
    // in the order of this enumeration, which is the order the flags are declared in.
    enum class Alterna { menu, grupos, apres, metodos, creditos, metMapas, cons, consCat, catAme, busca };
    struct Alternancia;
    static const Alternancia tabela[];
    void alterna(Alterna qual);
    void fechaAbertos(const std::vector<Alterna>& lista);
    bool painelAberto() const;

    // Submenu toggles.
    void AlternaGrupos();
    void AlternaApres();
    void AlternaMetodos();
    void AlternaCreditos();
    void AlternaMetMapas();
    void AlternaConsCat();
    void AlternaCatAme();

    // Timer ticks.
    void TimerMenu_Timer();
    void TimerBusca_Timer();

    // Commands.
    void SknMenu_Click(skin::ElementoSkin* elemento);
    void AbreCapitulo(const QString& arquivo, GrupoAnimal grupo);
    void IniciaConsulta(const TipoConsulta& tipo);
    void TxtBusca_KeyPress(int codigo);

    QWidget* m_janela = nullptr;
    class QEventLoop* m_laco = nullptr;

    // Open (Verdadeiro) or closed, one per panel, submenu and row.
    Booleano menuAberto = Falso;
    Booleano gruposAberto = Falso;
    Booleano apresAberto = Falso;
    Booleano metodosAberto = Falso;
    Booleano creditosAberto = Falso;
    Booleano metMapasAberto = Falso;
    Booleano consAberto = Falso;
    Booleano consCatAberto = Falso;
    Booleano catAmeAberto = Falso;
    Booleano buscaAberto = Falso;
};
