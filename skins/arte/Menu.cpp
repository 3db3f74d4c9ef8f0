// menu.skn: the navigation menu "FormMenu" (842 x 485), a shaped window over the main window.
#include "Desenho.h"
#include "Icones.h"
#include "Pasta.h"
#include "Skins.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <vector>

using namespace arte;

namespace {

// The window's size as written to the skin. ao_lado also uses H as the lower limit when it places
// a card.
const int W = 842, H = 485;
const Margem margem;             // the shadow around every card
// Items start every 29 pixels and are 27 high, which leaves a gap of 2; folga is the space between
// a card's edge and its items. A column of n items therefore needs 2 * 6 + n * 29 - 2 pixels, the
// last gap being dropped: 68 for two items, 242 for eight.
const int passo = 29, alturaItem = 27, folga = 6;

// The "bold" key is written only when it is wanted, so a plain font has just family and size.
QJsonObject fonteJ(double pt, bool negrito = false)
{
    QJsonObject f{{"family", "DejaVu Sans"}, {"size", pt}};
    if (negrito)
        f["bold"] = true;
    return f;
}

// Filled by position in the tables of geraMenu, so the order of the fields matters. The strings
// are bare pointers to literals, which live as long as the program.
struct Item {
    const char* nome;
    const char* rotulo;
    const char* estado;          // the state that shows it, without "In"/"Out"
    // Gives the item a chevron and an "ativo" look. It must be true for an item that another Menu
    // names in `pai`, because opening that menu switches the item to "ativo".
    bool submenu = false;
    // Picks the caption's colour: the usual ink, red or the category grey. A tone other than Comum
    // also makes the caption bold. Items laid out in a row get the pill look instead, which
    // ignores the tone.
    enum Tom { Comum, Ameacada, NaoAmeacada } tom = Comum;
};

// Describes one card and its items. menu() needs at least one item; the search card and the spine
// leave the list empty and go through cartaoDe alone.
struct Menu {
    QString cartao;              // the card's element name
    QRect caixa;                 // the card as seen (its element is larger by the shadow)
    std::vector<Item> itens;
    QString pai;                 // the button whose menu this is ("ativo" while it is open)
    bool emLinha = false;        // items side by side (the threatened-category row)
};

// Collects the window's elements and states while geraMenu describes it. Each call appends to
// `els` and fills `estados`, and the pictures go to the Pasta, which keeps them in memory until
// grava. Nothing reaches the disk from here.
class Construtor {
public:
    explicit Construtor(Pasta& p) : pasta(p) {}

    // Adds only the card's background. The light cards start hidden and wait for a state to show
    // them; the dark one, used for the spine, is visible from the start.
    void cartaoDe(const Menu& m, int z, bool escuro = false)
    {
        // The picture includes the shadow, so the element's rectangle below grows by the same
        // margins and starts further left and up. That way the card itself lands exactly on
        // `caixa`.
        const QImage im = escuro ? cartaoComSombra(m.caixa.width(), m.caixa.height(), carvao, carvaoEscuro, 6, margem)
                                 : cartaoComSombra(m.caixa.width(), m.caixa.height(), cartao, borda, 5, margem);
        // The name holds everything that varies between these pictures, the size and the dark
        // variant, so cards of equal size share one file. Sub_Metodos, Sub_Creditos and
        // Sub_Cons_Cat are all 180 x 97 and use cartao_180x97.png. A new parameter that changes
        // the drawing would have to enter the name too, or one card would overwrite another's
        // picture.
        const QString arq = QStringLiteral("cartao_%1x%2%3.png")
                                .arg(m.caixa.width())
                                .arg(m.caixa.height())
                                .arg(escuro ? QStringLiteral("_escuro") : QString());
        els.append(QJsonObject{{"name", m.cartao},
                               {"kind", "button"},
                               {"rect", ret(m.caixa.x() - margem.esq, m.caixa.y() - margem.topo,
                                            m.caixa.width() + margem.esq + margem.dir,
                                            m.caixa.height() + margem.topo + margem.base)},
                               {"clickable", false},
                               {"hidden", !escuro},
                               {"z", z},
                               {"look", QJsonObject{{"normal", QJsonObject{{"image", pasta.imagem(arq, im)}}}}}});
    }

    // The look of an item in a column. Hover and pressed give only what they change from normal.
    QJsonObject visualItem(const Item& it)
    {
        QColor cor = tinta;
        if (it.tom == Item::Ameacada)
            cor = vermelho;
        else if (it.tom == Item::NaoAmeacada)
            cor = cinzaCategoria;
        // An item without a submenu still names an icon, the 6 x 10 vazio.png, so both kinds of
        // item have one at the left.
        const QString icone = it.submenu ? pasta.imagem("chevron.png", icones::chevronEsquerda(tintaSuave))
                                         : pasta.imagem("vazio.png", imagem(6, 10));
        // On hover a common item turns red, while a toned one keeps its hue and gets darker:
        // darker(115) divides the colour's brightness by 1.15. When pressed the fill is red, so
        // the chevron changes to its white version.
        return QJsonObject{
            {"normal", QJsonObject{{"radius", 3}, {"textColor", hex(cor)}, {"icon", icone}, {"iconAlign", "left"}}},
            {"hover", QJsonObject{{"fill", "#ebebeb"}, {"textColor", hex(it.tom == Item::Comum ? vermelho : cor.darker(115))}}},
            {"pressed", QJsonObject{{"fill", hex(vermelho)},
                                    {"textColor", "#ffffff"},
                                    {"icon", it.submenu ? pasta.imagem("chevron_b.png", icones::chevronEsquerda(Qt::white))
                                                        : icone},
                                    {"offset", par(0, 1)}}}};
    }

    // The look of an item while its submenu is open. Only items with `submenu` set receive it,
    // under the name "ativo" that the states refer to. It registers chevron_b.png again with the
    // same drawing as visualItem, so the repeat changes nothing.
    QJsonObject visualAtivo()
    {
        return QJsonObject{
            {"normal", QJsonObject{{"fill", hex(vermelho)},
                                   {"radius", 3},
                                   {"textColor", "#ffffff"},
                                   {"icon", pasta.imagem("chevron_b.png", icones::chevronEsquerda(Qt::white))},
                                   {"iconAlign", "left"}}},
            {"hover", QJsonObject{{"fill", hex(vermelhoClaro)}}},
            {"pressed", QJsonObject{{"fill", hex(vermelhoEscuro)}, {"offset", par(0, 1)}}}};
    }

    // The look of an item in a row: a filled red button with a centred caption and no icon.
    QJsonObject visualPilula()
    {
        return QJsonObject{{"normal", QJsonObject{{"fill", hex(vermelho)}, {"radius", 3}, {"textColor", "#ffffff"}}},
                           {"hover", QJsonObject{{"fill", hex(vermelhoClaro)}}},
                           {"pressed", QJsonObject{{"fill", hex(vermelhoEscuro)}, {"offset", par(0, 1)}}}};
    }

    // Writes the card, its items and the states that open and close it.
    void menu(const Menu& m, int z)
    {
        cartaoDe(m, z);
        for (size_t i = 0; i < m.itens.size(); ++i) {
            const Item& it = m.itens[i];
            // In a row the items are 40 wide and start every 42 pixels; in a column they fill the
            // card's width less folga on both sides. The fourth item of the main panel (i = 3)
            // starts at y = 98 + 6 + 3 * 29 = 191 and is 172 - 12 = 160 wide.
            QRect r = m.emLinha ? QRect(m.caixa.x() + folga + int(i) * 42, m.caixa.y() + folga, 40, alturaItem)
                                : QRect(m.caixa.x() + folga, m.caixa.y() + folga + int(i) * passo,
                                        m.caixa.width() - 2 * folga, alturaItem);
            // Items start hidden, like their card, and lie one level above it. Levels given to
            // menu() must therefore be at least 2 apart for one menu's items to stay below the
            // next card.
            QJsonObject e{{"name", it.nome},
                          {"kind", "button"},
                          {"rect", ret(r)},
                          {"caption", QString::fromUtf8(it.rotulo)},
                          {"hidden", true},
                          {"z", z + 1},
                          {"font", fonteJ(9, it.tom != Item::Comum || m.emLinha)}};
            if (m.emLinha) {
                e["look"] = visualPilula();
            } else {
                e["align"] = "left middle";
                e["padding"] = 4;
                e["look"] = visualItem(it);
                if (it.submenu)
                    e["looks"] = QJsonObject{{"ativo", visualAtivo()}};
            }
            els.append(e);
        }
        // The states: each shows its item; the first also brings the card and marks the parent.
        const QString primeiro = ordemPrimeiro.value(m.cartao, m.itens.front().estado);
        // Each item has its own pair of states, so items can enter and leave one at a time. The
        // card and the parent's look belong to one item's pair only. If `primeiro` matched no
        // item, no state would show the card or mark the parent.
        for (const Item& it : m.itens) {
            QJsonArray abre{desliza(it.nome, true)}, fecha{desliza(it.nome, false)};
            if (primeiro == it.estado) {
                abre.prepend(desliza(m.cartao, true));
                fecha.append(desliza(m.cartao, false));
                if (!m.pai.isEmpty()) {
                    abre.append(QJsonObject{{"element", m.pai}, {"look", "ativo"}});
                    fecha.append(QJsonObject{{"element", m.pai}, {"look", "default"}});
                }
            }
            // The key is the item's state name plus "In" or "Out", in one table for the whole
            // window. State names must be unique across all the menus, as a repeated one would
            // replace the earlier pair.
            estados[QString(it.estado) + "In"] = QJsonObject{{"duration", 160}, {"changes", abre}};
            estados[QString(it.estado) + "Out"] = QJsonObject{{"duration", 130}, {"changes", fecha}};
        }
    }

    // One change for a state: the element fades while it slides 22 pixels horizontally, from that
    // offset when shown and towards it when hidden. It uses no member, so geraMenu also calls it
    // for the search panel.
    static QJsonObject desliza(const QString& el, bool mostra)
    {
        return QJsonObject{{"element", el}, {mostra ? "show" : "hide", true},
                           {mostra ? "slideFrom" : "slideTo", par(22, 0)}, {"fade", true}};
    }

    // Held by reference, so the Pasta must outlive this object; geraMenu declares it first.
    Pasta& pasta;
    QJsonArray els;
    QJsonObject estados;
    // Must be filled before menu() is called for that card, and with the state name of one of its
    // items. A card without an entry uses its first item.
    QHash<QString, QString> ordemPrimeiro; // card -> the state applied first when it opens
};

// The card of a submenu opened beside the item at `yItem`, kept inside the window.
QRect ao_lado(int x, int yItem, int n, int largura = 180)
{
    // The height of n items, by the same sum as the panels in geraMenu. Subtracting folga from
    // yItem then puts the first item level with the item that opens the card.
    const int h = 2 * folga + n * passo - (passo - alturaItem);
    // Keeps 8 pixels free at the top and the shadow plus 2 at the bottom. std::clamp needs its
    // lower limit not to exceed the upper one, so a card too tall for the window is not a valid
    // input.
    const int y = std::clamp(yItem - folga, 8, H - margem.base - 2 - h);
    return QRect(x, y, largura, h);
}

// Builds one of the spine's large buttons, with the icon above the caption. `desenha` draws the
// icon in the colour it is given, and `icone` is the file name it is stored under, which must
// differ for each drawing.
QJsonObject botaoLombada(Pasta& pasta, const QString& nome, const QRect& r, const QString& rotulo,
                         const QString& icone, const std::function<QImage(const QColor&)>& desenha)
{
    const QColor claro(236, 236, 236);
    QJsonObject normal{{"radius", 4}, {"textColor", hex(claro)}, {"icon", pasta.imagem(icone, desenha(claro))},
                       {"iconAlign", "top"}};
    QJsonObject e{{"name", nome},
                  {"kind", "button"},
                  {"rect", ret(r)},
                  {"caption", rotulo},
                  {"padding", 3},
                  {"z", 51},
                  {"font", fonteJ(8.5, true)},
                  {"look", QJsonObject{{"normal", normal},
                                       {"hover", QJsonObject{{"fill", "#474747"}, {"textColor", "#ffffff"}}},
                                       {"pressed", QJsonObject{{"fill", hex(vermelhoEscuro)}, {"offset", par(0, 1)}}}}}};
    // A copy of the normal look with the fill and text colour replaced, so the open state keeps
    // the same icon, radius and alignment. `e` already holds its own copy and is not affected.
    QJsonObject ativo = normal;
    ativo["fill"] = hex(vermelho);
    ativo["textColor"] = "#ffffff";
    e["looks"] = QJsonObject{{"ativo", QJsonObject{{"normal", ativo},
                                                   {"hover", QJsonObject{{"fill", hex(vermelhoClaro)}}},
                                                   {"pressed", QJsonObject{{"fill", hex(vermelhoEscuro)},
                                                                           {"offset", par(0, 1)}}}}}};
    return e;
}

} // namespace

// Lays out the whole window in absolute coordinates, working leftwards from the spine, then writes
// the folder. Panels end 4 pixels before the spine at x = 716, and submenus end 4 pixels before
// the card they open from. Moving one column means moving those to its left.
bool arte::geraMenu(const QString& raiz)
{
    Pasta pasta(raiz + "/skins/menu");
    Construtor c(pasta);

    // The main panel: eight items beside the "Menu" button.
    const QRect painel(540, 98, 172, 2 * folga + 8 * passo - (passo - alturaItem));
    // The top of item i in a card, matching the column layout in menu(): item 2 of the main panel
    // is at 98 + 6 + 58 = 162.
    auto yItem = [&](const QRect& card, int i) { return card.y() + folga + i * passo; };
    Menu principal{"Painel_Menu", painel,
                   {{"CmdIntro", "Introdução Geral", "Intro"},
                    {"CmdPrefacio", "Prefácio", "Prefacio"},
                    {"CmdApres", "Apresentação", "Apres", true},
                    {"CmdMetodos", "Métodos", "Metodos", true},
                    {"CmdGrupos", "Grupos", "Grupos", true},
                    {"CmdSintese", "Síntese", "Sintese"},
                    {"CmdAgrad", "Agradecimentos", "Agrad"},
                    {"CmdCreditos", "Créditos", "Credito", true}},
                   "CmdMenu"};
    // The card comes with the last item, so the items are expected to enter from the bottom up.
    c.ordemPrimeiro["Painel_Menu"] = "Credito";

    // x = 356 plus the default width of 180 gives 536, 4 short of the panel at 540.
    Menu apres{"Sub_Apres", ao_lado(356, yItem(painel, 2), 2),
               {{"Cmd_Ap_Prop", "Instituição Proponente", "Ap_Prop"}, {"Cmd_Ap_Exec", "Instituição Executora", "Ap_Exec"}},
               "CmdApres"};
    Menu metodos{"Sub_Metodos", ao_lado(356, yItem(painel, 3), 3),
                 {{"Cmd_Met_Obra", "Organização da Obra", "Met_Obra"},
                  {"Cmd_Met_Anex", "Anexos", "Met_Anex"},
                  {"Cmd_Met_Mapas", "Mapas", "Met_Mapas", true}},
                 "CmdMetodos"};
    // Placed from metodos.caixa, so it has to come after `metodos`. It is 204 wide and starts at
    // 148, ending at 352, 4 before its parent card.
    Menu mapas{"Sub_Met_Mapas", ao_lado(148, yItem(metodos.caixa, 2), 2, 204),
               {{"Cmd_Met_Map_UC", "Unidades de Conservação", "Met_Map_UC"}, {"Cmd_Met_Map_Bio", "Biomas", "Met_Map_Bio"}},
               "Cmd_Met_Mapas"};
    // Passing the panel's top plus folga cancels the subtraction in ao_lado, so this card of eight
    // items asks for the same top as the main panel, and has the same height of 242.
    Menu grupos{"Sub_Grupos", ao_lado(356, painel.y() + folga, 8),
                {{"Cmd_Gr_Aves", "Aves", "Gr_Aves"},
                 {"Cmd_Gr_Rep", "Répteis", "Gr_Rep"},
                 {"Cmd_Gr_Anf", "Anfíbios", "Gr_Anf"},
                 {"Cmd_Gr_Mam", "Mamíferos", "Gr_Mam"},
                 {"Cmd_Gr_PMar", "Peixes Marinhos", "Gr_PMar"},
                 {"Cmd_Gr_PAg", "Peixes de Água Doce", "Gr_PAg"},
                 {"Cmd_Gr_Abe", "Abelhas", "Gr_Abe"},
                 {"Cmd_Gr_Borb", "Borboletas", "Gr_Borb"}},
                "CmdGrupos"};
    // Here the card comes with the fourth item instead of the first or last.
    c.ordemPrimeiro["Sub_Grupos"] = "Gr_Mam";
    Menu creditos{"Sub_Creditos", ao_lado(356, yItem(painel, 7), 3),
                  {{"Cmd_Crd_Gerais", "Gerais", "Crd_Gerais"},
                   {"Cmd_Crd_Auto", "Autores", "Crd_Auto"},
                   {"Cmd_Crd_Work", "Participantes do Workshop", "Crd_Work"}},
                  "CmdCreditos"};

    // The query panel beside "Consulta", its categories and their threatened row.
    const QRect consulta(540, 276, 172, 2 * folga + 2 * passo - (passo - alturaItem));
    Menu cons{"Painel_Consulta", consulta,
              {{"Cmd_Cons_Lista", "Lista Geral", "Cons_Lista"}, {"Cmd_Cons_Cat", "Categorias", "Cons_Cat", true}},
              "CmdConsulta"};
    c.ordemPrimeiro["Painel_Consulta"] = "Cons_Cat";
    Menu cat{"Sub_Cons_Cat", ao_lado(356, yItem(consulta, 1), 3),
             {{"Cmd_Cat_Ame", "Ameaçadas", "Cat_Ame", true, Item::Ameacada},
              {"Cmd_Cat_DD", "DD", "Cat_DD", false, Item::NaoAmeacada},
              {"Cmd_Cat_NT", "NT", "Cat_NT", false, Item::NaoAmeacada}},
             "Cmd_Cons_Cat"};
    // Four pills of 40 with gaps of 2 and folga at both ends give a width of 12 + 168 - 2 = 178.
    // The x given here is provisional.
    Menu ame{"Sub_Cat_Ame", QRect(172, cat.caixa.y(), 2 * folga + 4 * 42 - 2, 2 * folga + alturaItem),
             {{"Cmd_Cat_Ame_RE", "RE", "Cat_Ame_RE"},
              {"Cmd_Cat_Ame_CR", "CR", "Cat_Ame_CR"},
              {"Cmd_Cat_Ame_EN", "EN", "Cat_Ame_EN"},
              {"Cmd_Cat_Ame_VU", "VU", "Cat_Ame_VU"}},
             "Cmd_Cat_Ame", true};
    // Puts the right edge 4 pixels before the category card at 356, now that the width is known:
    // 356 - 4 - 178 = 174.
    ame.caixa.moveLeft(356 - 4 - ame.caixa.width());

    // Deeper menus lie under the ones they open from, so they come out from behind them.
    c.menu(mapas, 10);
    c.menu(ame, 10);
    c.menu(apres, 20);
    c.menu(metodos, 20);
    c.menu(grupos, 20);
    c.menu(creditos, 20);
    c.menu(cat, 20);
    c.menu(principal, 30);
    c.menu(cons, 30);

    // The search panel beside "Busca": the field's frame (the program's own text box sits on it
    // at 573, 348, 108 x 16) and the arrow that starts the search.
    const QRect busca(560, 336, 152, 40);
    c.cartaoDe(Menu{"Busca", busca, {}, {}}, 30);
    // The frame leaves 4 pixels around the program's text box on each side: 569 + 4 = 573 and 116
    // - 8 = 108 across, 344 + 4 = 348 and 24 - 8 = 16 down. If one moves, the other must follow.
    c.els.append(QJsonObject{{"name", "Busca_Txt"},
                             {"kind", "button"},
                             {"rect", ret(569, 344, 116, 24)},
                             {"clickable", false},
                             {"hidden", true},
                             {"z", 31},
                             {"look", QJsonObject{{"normal", QJsonObject{{"fill", "#ffffff"},
                                                                         {"border", "#b9b9b9"},
                                                                         {"radius", 3}}}}}});
    c.els.append(QJsonObject{
        {"name", "Cmd_Busca_Seta"},
        {"kind", "button"},
        {"rect", ret(688, 344, 22, 24)},
        {"hidden", true},
        {"z", 31},
        {"look", QJsonObject{{"normal", QJsonObject{{"fill", hex(vermelho)}, {"radius", 3},
                                                    {"icon", pasta.imagem("seta_busca.png", icones::avancar(Qt::white))}}},
                             {"hover", QJsonObject{{"fill", hex(vermelhoClaro)}}},
                             {"pressed", QJsonObject{{"fill", hex(vermelhoEscuro)}, {"offset", par(0, 1)}}}}}});
    // The search panel has no Menu items, so its states are built by hand with the same durations
    // as in menu(). This pair moves only the card and marks its button.
    auto painelBusca = [&](bool abre) {
        QJsonArray a{Construtor::desliza("Busca", abre),
                     QJsonObject{{"element", "CmdBusca"}, {"look", abre ? "ativo" : "default"}}};
        return QJsonObject{{"duration", abre ? 160 : 130}, {"changes", a}};
    };
    c.estados["BuscaIn"] = painelBusca(true);
    c.estados["BuscaOut"] = painelBusca(false);
    // The frame and the arrow each get their own pair of states, as menu items do. The arrow's
    // state drops the "Cmd_" of its element name, giving Busca_SetaIn and Busca_SetaOut.
    for (const char* el : {"Cmd_Busca_Seta", "Busca_Txt"}) {
        const QString estado = QString(el) == "Busca_Txt" ? "Busca_Txt" : "Busca_Seta";
        c.estados[estado + "In"] = QJsonObject{{"duration", 160}, {"changes", QJsonArray{Construtor::desliza(el, true)}}};
        c.estados[estado + "Out"] = QJsonObject{{"duration", 130}, {"changes", QJsonArray{Construtor::desliza(el, false)}}};
    }

    // The spine: the three panel buttons in a column, minimise and close on top.
    const QRect lombada(716, 212, 104, 168);
    // Level 50, with its contents at 51, is above all the menus, whose highest items are at 31.
    // The panels thus pass behind the spine as they slide.
    c.cartaoDe(Menu{"Lombada", lombada, {}, {}}, 50, true);
    QJsonObject janelaMin{{"name", "CmdMin"}, {"kind", "button"}, {"rect", ret(760, 218, 26, 22)}, {"z", 51}};
    QJsonObject janelaFecha{{"name", "CmdClose"}, {"kind", "button"}, {"rect", ret(789, 218, 26, 22)}, {"z", 51}};
    janelaMin["look"] = QJsonObject{
        {"normal", QJsonObject{{"radius", 3}, {"icon", pasta.imagem("min_b.png", icones::minimizar(QColor(225, 225, 225)))}}},
        {"hover", QJsonObject{{"fill", "#505050"}}},
        {"pressed", QJsonObject{{"fill", "#3a3a3a"}, {"offset", par(0, 1)}}}};
    janelaFecha["look"] = QJsonObject{
        {"normal", QJsonObject{{"radius", 3}, {"icon", pasta.imagem("fechar_b.png", icones::fechar(QColor(225, 225, 225)))}}},
        {"hover", QJsonObject{{"fill", hex(vermelho)}}},
        {"pressed", QJsonObject{{"fill", hex(vermelhoEscuro)}, {"offset", par(0, 1)}}}};
    c.els.append(janelaMin);
    c.els.append(janelaFecha);
    c.els.append(QJsonObject{{"name", "Lombada_Marca"},
                             {"kind", "button"},
                             {"rect", ret(724, 222, 12, 12)},
                             {"clickable", false},
                             {"z", 51},
                             {"look", QJsonObject{{"normal", QJsonObject{{"fill", hex(vermelho)}, {"radius", 2}}}}}});
    // An element one pixel high serves as the line between the window buttons, which end at y =
    // 240, and the first panel button at 248.
    c.els.append(QJsonObject{{"name", "Lombada_Linha"},
                             {"kind", "button"},
                             {"rect", ret(722, 244, 92, 1)},
                             {"clickable", false},
                             {"z", 51},
                             {"look", QJsonObject{{"normal", QJsonObject{{"fill", "#4a4a4a"}}}}}});
    // The names must match the `pai` of the main and query menus and the element in painelBusca,
    // since those states switch these buttons to "ativo".
    c.els.append(botaoLombada(pasta, "CmdMenu", QRect(720, 248, 96, 40), "Menu", "menu_b.png", icones::menu));
    c.els.append(botaoLombada(pasta, "CmdConsulta", QRect(720, 292, 96, 40), "Consulta", "consulta_b.png", icones::lista));
    c.els.append(botaoLombada(pasta, "CmdBusca", QRect(720, 336, 96, 40), "Busca", "busca_b.png", icones::lupa));

    // Elements and states are copied here, so anything added to `c` after this point would not
    // reach the skin.
    QJsonObject janela{{"size", par(W, H)},
                       {"background", "none"},
                       {"shape", "elements"},
                       {"font", fonteJ(9)},
                       {"elements", c.els},
                       {"states", c.estados}};
    QJsonObject skin{{"_nota", notaGerado()},
                     {"format", 1},
                     {"windows", QJsonObject{{"FormMenu", janela}}},
                     {"items", QJsonObject{{"start", QJsonObject{{"flash", "#38ffffff"}, {"duration", 140}}}}}};
    // Must come last: grava saves only the images registered so far and removes other PNG files
    // from the top of the folder. It returns false at the first image it cannot save, before
    // skin.json is written.
    return pasta.grava(skin);
}
