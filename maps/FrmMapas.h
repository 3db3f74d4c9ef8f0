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
};
