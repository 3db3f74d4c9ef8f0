#pragma once
// The names the menu window uses in its skin "menu.skn": the skin window, the elements its command
// table names, and the states its panel toggles apply (each state shows or hides the element(s)
// named beside it; "In" opens, "Out" closes).
#include <QString>
#include <QStringList>

namespace nomes_menu {

inline const QString arquivoSkin = QStringLiteral("menu.skn");
inline const QString janelaSkin = QStringLiteral("FormMenu");

// Every element the command table names, in its order.
inline const QStringList elementos = {
    QStringLiteral("CmdMenu"),        QStringLiteral("CmdClose"),       QStringLiteral("CmdMin"),
    QStringLiteral("Cmd_Busca_Seta"), QStringLiteral("CmdGrupos"),      QStringLiteral("CmdMetodos"),
    QStringLiteral("CmdApres"),       QStringLiteral("CmdCreditos"),    QStringLiteral("CmdConsulta"),
    QStringLiteral("Cmd_Cons_Lista"), QStringLiteral("Cmd_Cons_Cat"),   QStringLiteral("Cmd_Cat_Ame"),
    QStringLiteral("Cmd_Cat_NT"),     QStringLiteral("Cmd_Cat_DD"),     QStringLiteral("Cmd_Cat_Ame_RE"),
    QStringLiteral("Cmd_Cat_Ame_CR"), QStringLiteral("Cmd_Cat_Ame_EN"), QStringLiteral("Cmd_Cat_Ame_VU"),
    QStringLiteral("CmdBusca"),       QStringLiteral("Cmd_Ap_Prop"),    QStringLiteral("Cmd_Ap_Exec"),
    QStringLiteral("Cmd_Met_Anex"),   QStringLiteral("Cmd_Met_Obra"),   QStringLiteral("Cmd_Met_Mapas"),
    QStringLiteral("Cmd_Met_Map_Bio"), QStringLiteral("Cmd_Met_Map_UC"), QStringLiteral("Cmd_Crd_Gerais"),
    QStringLiteral("Cmd_Crd_Work"),   QStringLiteral("Cmd_Crd_Auto"),   QStringLiteral("CmdIntro"),
    QStringLiteral("CmdPrefacio"),    QStringLiteral("CmdSintese"),     QStringLiteral("CmdAgrad"),
    QStringLiteral("Cmd_Gr_Mam"),     QStringLiteral("Cmd_Gr_Aves"),    QStringLiteral("Cmd_Gr_Rep"),
    QStringLiteral("Cmd_Gr_Anf"),     QStringLiteral("Cmd_Gr_PMar"),    QStringLiteral("Cmd_Gr_PAg"),
    QStringLiteral("Cmd_Gr_Abe"),     QStringLiteral("Cmd_Gr_Borb"),
};

// Panels and submenus: the opening and the closing states, in the order they are applied.
// Shown by each "...In" state: main panel -> CmdCreditos, CmdAgrad, CmdSintese, CmdGrupos,
// CmdMetodos, CmdPrefacio, CmdApres, CmdIntro; query panel -> Cmd_Cons_Cat, Cmd_Cons_Lista;
// search panel -> the panel, Cmd_Busca_Seta, the search field's frame (TxtBusca sits on it at
// 573, 348, 108 x 16); Gr_X -> Cmd_Gr_X; Ap_X -> Cmd_Ap_X; Met_Obra/Met_Anex/Met_Mapas ->
// Cmd_Met_Obra/Cmd_Met_Anex/Cmd_Met_Mapas; Crd_Gerais/Crd_Auto/Crd_Work -> Cmd_Crd_...;
// Met_Map_UC/Met_Map_Bio -> Cmd_Met_Map_UC/Cmd_Met_Map_Bio; Cat_Ame/Cat_DD/Cat_NT ->
// Cmd_Cat_Ame/Cmd_Cat_DD/Cmd_Cat_NT; Cat_Ame_X -> Cmd_Cat_Ame_X.
// Always shown: CmdMenu, CmdConsulta, CmdBusca, CmdMin, CmdClose.
struct Painel {
    QStringList abre;
    QStringList fecha;
};
inline const Painel painelMenu = {
    {QStringLiteral("CreditoIn"), QStringLiteral("AgradIn"), QStringLiteral("SinteseIn"), QStringLiteral("GruposIn"),
     QStringLiteral("MetodosIn"), QStringLiteral("PrefacioIn"), QStringLiteral("ApresIn"), QStringLiteral("IntroIn")},
    {QStringLiteral("CreditoOut"), QStringLiteral("AgradOut"), QStringLiteral("SinteseOut"), QStringLiteral("GruposOut"),
     QStringLiteral("MetodosOut"), QStringLiteral("PrefacioOut"), QStringLiteral("ApresOut"), QStringLiteral("IntroOut")}};
inline const Painel painelConsulta = {{QStringLiteral("Cons_CatIn"), QStringLiteral("Cons_ListaIn")},
                                      {QStringLiteral("Cons_CatOut"), QStringLiteral("Cons_ListaOut")}};
inline const Painel painelBusca = {
    {QStringLiteral("BuscaIn"), QStringLiteral("Busca_SetaIn"), QStringLiteral("Busca_TxtIn")},
    {QStringLiteral("BuscaOut"), QStringLiteral("Busca_SetaOut"), QStringLiteral("Busca_TxtOut")}};
inline const Painel submenuGrupos = {
    {QStringLiteral("Gr_MamIn"), QStringLiteral("Gr_AvesIn"), QStringLiteral("Gr_RepIn"), QStringLiteral("Gr_AnfIn"),
     QStringLiteral("Gr_PMarIn"), QStringLiteral("Gr_PAgIn"), QStringLiteral("Gr_AbeIn"), QStringLiteral("Gr_BorbIn")},
    {QStringLiteral("Gr_MamOut"), QStringLiteral("Gr_AvesOut"), QStringLiteral("Gr_RepOut"), QStringLiteral("Gr_AnfOut"),
     QStringLiteral("Gr_PMarOut"), QStringLiteral("Gr_PAgOut"), QStringLiteral("Gr_AbeOut"), QStringLiteral("Gr_BorbOut")}};
inline const Painel submenuApres = {{QStringLiteral("Ap_PropIn"), QStringLiteral("Ap_ExecIn")},
                                    {QStringLiteral("Ap_PropOut"), QStringLiteral("Ap_ExecOut")}};
inline const Painel submenuMetodos = {
    {QStringLiteral("Met_ObraIn"), QStringLiteral("Met_AnexIn"), QStringLiteral("Met_MapasIn")},
    {QStringLiteral("Met_ObraOut"), QStringLiteral("Met_AnexOut"), QStringLiteral("Met_MapasOut")}};
inline const Painel submenuCreditos = {
    {QStringLiteral("Crd_GeraisIn"), QStringLiteral("Crd_AutoIn"), QStringLiteral("Crd_WorkIn")},
    {QStringLiteral("Crd_GeraisOut"), QStringLiteral("Crd_AutoOut"), QStringLiteral("Crd_WorkOut")}};
inline const Painel linhaMetMapas = {{QStringLiteral("Met_Map_UCIn"), QStringLiteral("Met_Map_BioIn")},
                                     {QStringLiteral("Met_Map_UCOut"), QStringLiteral("Met_Map_BioOut")}};
inline const Painel submenuConsCat = {
    {QStringLiteral("Cat_AmeIn"), QStringLiteral("Cat_DDIn"), QStringLiteral("Cat_NTIn")},
    {QStringLiteral("Cat_AmeOut"), QStringLiteral("Cat_DDOut"), QStringLiteral("Cat_NTOut")}};
inline const Painel linhaCatAme = {
    {QStringLiteral("Cat_Ame_REIn"), QStringLiteral("Cat_Ame_CRIn"), QStringLiteral("Cat_Ame_ENIn"),
     QStringLiteral("Cat_Ame_VUIn")},
    {QStringLiteral("Cat_Ame_REOut"), QStringLiteral("Cat_Ame_CROut"), QStringLiteral("Cat_Ame_ENOut"),
     QStringLiteral("Cat_Ame_VUOut")}};

inline QStringList todosEstados()
{
    QStringList t;
    for (const Painel* p : {&painelMenu, &painelConsulta, &painelBusca, &submenuGrupos, &submenuApres, &submenuMetodos,
                            &submenuCreditos, &linhaMetMapas, &submenuConsCat, &linhaCatAme})
        t << p->abre << p->fecha;
    return t;
}

inline const QString itemClique = QStringLiteral("start");

} // namespace nomes_menu
