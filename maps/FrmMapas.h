#pragma once
// The maps window: the biome map or the conservation-unit map, skinned by map kind, with two
// linked unit selectors. One object for the whole run; shown modeless.
#include "Tipos.h"

#include <QObject>
#include <QString>

class QComboBox;
class QFrame;
class QWidget;
namespace skin {
class Skin;
}

class FrmMapas : public QObject {
    Q_OBJECT
public:
    static FrmMapas& objeto();

    void Mostra();               // shows modeless, loading first
    void Descarrega();           // the unload step
    bool carregado() const;
    QWidget* janela() const;

    MapaReferencia TipoMapa;

    skin::Skin* SknMapas = nullptr;
    QFrame* FrUC = nullptr;
    QComboBox* CmbNum = nullptr;
    QComboBox* CmbNome = nullptr;

private:
    FrmMapas();
    friend class JanelaMapas;
    void Carrega();
    void criaControles();
    void preencheListas();
    // The selection handler of `origem`: selects in `destino` the first entry carrying the same
    // unit number; leaves `destino` as it was when none does.
    void selecionaIgual(QComboBox* origem, QComboBox* destino);
    void fechaPelaJanela();

    QWidget* m_janela = nullptr;
    bool m_dentroDaJanela = false;
};
