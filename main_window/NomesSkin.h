#pragma once
// The names the main window uses in its skin "mapa.skn": the skin window, the elements it binds
// (in the order of the load step), the other elements its clicks name, and the states it applies.
#include "platform/skin/Skin.h"

#include <QString>
#include <QStringList>

namespace nomes_mapa {

inline const QString arquivoSkin = QStringLiteral("mapa.skn");
inline const QString janelaSkin = QStringLiteral("FormMapa");

struct Vinculo {
    const char* nome;
    skin::TipoElemento tipo;
};

// The binding list, in lookup order (52 elements).
inline constexpr Vinculo vinculos[] = {
    {"RadarArea", skin::TipoElemento::Area},
    {"TxtEspecie", skin::TipoElemento::Texto},
    {"txtAutor", skin::TipoElemento::Texto},
    {"txtTit_Geral", skin::TipoElemento::Texto},
    {"txtCrd_Foto", skin::TipoElemento::Texto},
    {"ImgEspecie", skin::TipoElemento::Texto},
    {"CmdJustificativa", skin::TipoElemento::Botao},
    {"CmdDistribuicao", skin::TipoElemento::Botao},
    {"CmdPresenca", skin::TipoElemento::Botao},
    {"CmdInfo", skin::TipoElemento::Botao},
    {"CmdAmeacas", skin::TipoElemento::Botao},
    {"CmdMedidas", skin::TipoElemento::Botao},
    {"CmdExtincao", skin::TipoElemento::Botao},
    {"CmdComent", skin::TipoElemento::Botao},
    {"CmdMTB", skin::TipoElemento::Botao},
    {"CmdMBR", skin::TipoElemento::Botao},
    {"CmdMaq1", skin::TipoElemento::Botao},
    {"CmdMaq2", skin::TipoElemento::Botao},
    {"Crd_Tessam", skin::TipoElemento::Botao},
    {"Crd_Lomira", skin::TipoElemento::Botao},
    {"Cmd_Sup_Intro", skin::TipoElemento::Botao},
    {"Cmd_Sup_Ref", skin::TipoElemento::Botao},
    {"Cmd_Sup_Agrad", skin::TipoElemento::Botao},
    {"Cmd_Sup_Cat", skin::TipoElemento::Botao},
    {"CmdVoltar", skin::TipoElemento::Botao},
    {"Scroll", skin::TipoElemento::Rolagem},
    {"Scroll2", skin::TipoElemento::Rolagem},
    {"Cmd_Res1", skin::TipoElemento::Botao},
    {"Lbl_Res1", skin::TipoElemento::Texto},
    {"Cmd_Res2", skin::TipoElemento::Botao},
    {"Lbl_Res2", skin::TipoElemento::Texto},
    {"Cmd_Res3", skin::TipoElemento::Botao},
    {"Lbl_Res3", skin::TipoElemento::Texto},
    {"Cmd_Res4", skin::TipoElemento::Botao},
    {"Lbl_Res4", skin::TipoElemento::Texto},
    {"Cmd_Res5", skin::TipoElemento::Botao},
    {"Lbl_Res5", skin::TipoElemento::Texto},
    {"Lat_Vermelha", skin::TipoElemento::Botao},
    {"Lat_Aves", skin::TipoElemento::Botao},
    {"Lat_Abe", skin::TipoElemento::Botao},
    {"Lat_Anf", skin::TipoElemento::Botao},
    {"Lat_Borb", skin::TipoElemento::Botao},
    {"Lat_Mam", skin::TipoElemento::Botao},
    {"Lat_PAg", skin::TipoElemento::Botao},
    {"Lat_PMar", skin::TipoElemento::Botao},
    {"Lat_Rep", skin::TipoElemento::Botao},
    {"Tit_Linha_Sup", skin::TipoElemento::Botao},
    {"Tit_Linha_Inf", skin::TipoElemento::Botao},
    {"Barra_Menu_Sup", skin::TipoElemento::Botao},
    {"Barra_Inf", skin::TipoElemento::Botao},
    {"TxtBarra_Inf", skin::TipoElemento::Texto},
    {"Txt_Barra_Sup", skin::TipoElemento::Texto},
};

// Buttons that the click dispatch names but the load step does not bind.
inline const QStringList botoesComandos = {
    QStringLiteral("CmdMenu"),         QStringLiteral("CmdConsulta"),       QStringLiteral("CmdBusca"),
    QStringLiteral("CmdClose"),        QStringLiteral("CmdMin"),            QStringLiteral("Cmd_Sup_Cat_Ame"),
    QStringLiteral("Cmd_Sup_Cat_NT"),  QStringLiteral("Cmd_Sup_Cat_DD"),    QStringLiteral("Cmd_Sup_Cat_Am_RE"),
    QStringLiteral("Cmd_Sup_Cat_Am_CR"), QStringLiteral("Cmd_Sup_Cat_Am_EN"), QStringLiteral("Cmd_Sup_Cat_Am_VU"),
};

// Every state the main window applies. "In" opens a part of the category bar and hides a scroll
// bar; "Out" closes the part and shows the scroll bar.
inline const QStringList estados = {
    QStringLiteral("ScrollIn"),          QStringLiteral("ScrollOut"),         // the text scroller "Scroll"
    QStringLiteral("Scroll2In"),         QStringLiteral("Scroll2Out"),        // the page scroller "Scroll2"
    QStringLiteral("Sup_Cat_AmeIn"),     QStringLiteral("Sup_Cat_AmeOut"),    // "Cmd_Sup_Cat_Ame"
    QStringLiteral("Sup_Cat_DDIn"),      QStringLiteral("Sup_Cat_DDOut"),     // "Cmd_Sup_Cat_DD"
    QStringLiteral("Sup_Cat_NTIn"),      QStringLiteral("Sup_Cat_NTOut"),     // "Cmd_Sup_Cat_NT"
    QStringLiteral("Sup_Cat_Ame_REIn"),  QStringLiteral("Sup_Cat_Ame_REOut"), // "Cmd_Sup_Cat_Am_RE"
    QStringLiteral("Sup_Cat_Ame_CRIn"),  QStringLiteral("Sup_Cat_Ame_CROut"), // "Cmd_Sup_Cat_Am_CR"
    QStringLiteral("Sup_Cat_Ame_ENIn"),  QStringLiteral("Sup_Cat_Ame_ENOut"), // "Cmd_Sup_Cat_Am_EN"
    QStringLiteral("Sup_Cat_Ame_VUIn"),  QStringLiteral("Sup_Cat_Ame_VUOut"), // "Cmd_Sup_Cat_Am_VU"
};

inline const QString itemClique = QStringLiteral("start");

} // namespace nomes_mapa
