// mapa.skn: the main window "FormMapa" (802 x 513).
#include "Desenho.h"
#include "Icones.h"
#include "Pasta.h"
#include "Skins.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLinearGradient>

using namespace arte;

namespace {

// Builds the skin of the main window: a list of positioned elements with their looks, a table of
// named states, and the images both refer to. The helpers in the unnamed namespace either paint a
// QImage or return a JSON fragment, and geraMapa puts them together from the back of the window to
// the front. Images go into a shared Pasta, which gives back the file name that the JSON then
// carries. Elements must all be in the list before the pass that hides most buttons, and images
// must all be registered before the final grava writes the folder. States refer to elements by
// name, so the spelling has to agree in both places.
const int W = 802, H = 513;
const int cabeca = 36;        // the charcoal head band, in the background
const int pe = 489;           // top of the charcoal foot band
// Starts 67 px down, two rows inside the shade under the top bar (rows 65 to 68), and runs to the
// foot: 489 - 67 = 422 px high.
const QRect faixa(0, 67, 100, pe - 67); // the red side band

// The JSON twin of arte::fonte, with the same default family, so text measured with one matches
// text described by the other. Bold and italic are written only when set, which leaves the plain
// case as just family and size.
QJsonObject fonteJ(double pt, bool negrito = false, bool italico = false,
                   const QString& familia = QStringLiteral("DejaVu Sans"))
{
    QJsonObject f{{"family", familia}, {"size", pt}};
    if (negrito)
        f["bold"] = true;
    if (italico)
        f["italic"] = true;
    return f;
}

// Paints what never changes: paper, head band, wordmark and foot band. It becomes the window's
// background image, so it lies under the elements. The order of the fills matters, because each
// one-pixel line is drawn over a gradient that would otherwise erase it.
QImage fundo()
{
    QImage im = imagem(W, H, papel);
    QPainter p(&im);
    suaviza(p);
    QLinearGradient g(0, 0, 0, cabeca);
    g.setColorAt(0, QColor(58, 58, 58));
    g.setColorAt(1, QColor(38, 38, 38));
    p.fillRect(0, 0, W, cabeca, g);
    // The last row of the band, row 35; the red title line element begins on the next one, row 36.
    p.fillRect(0, cabeca - 1, W, 1, QColor(24, 24, 24));
    // The soft edge under the head band (covered by the top bar once it shows).
    QLinearGradient s(0, cabeca, 0, cabeca + 6);
    s.setColorAt(0, QColor(0, 0, 0, 46));
    s.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(0, cabeca, W, 6, s);
    // Wordmark: the book's red mark and the program's name.
    p.setPen(Qt::NoPen);
    p.setBrush(vermelho);
    // Centred in the band: 11 px above, 14 of mark and 11 below make the 36 of cabeca.
    p.drawRoundedRect(QRectF(16, 11, 14, 14), 2, 2);
    p.setPen(QColor(242, 242, 242));
    p.setFont(fonte(13, true));
    p.drawText(QRectF(38, 0, 200, cabeca), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orquimba"));
    // Foot band.
    QLinearGradient f(0, pe, 0, H);
    f.setColorAt(0, QColor(50, 50, 50));
    f.setColorAt(1, QColor(36, 36, 36));
    // The band takes whatever is left below pe: 513 - 489 = 24 px.
    p.fillRect(0, pe, W, H - pe, f);
    p.fillRect(0, pe, W, 1, QColor(70, 70, 70));
    return im;
}

// The band is flat red for 85 of its 100 px and darkens only over the last 15, on the side of the
// page. Its size comes from faixa, so the picture and the element's rectangle stay equal.
QImage imagemFaixa()
{
    QImage im = imagem(faixa.width(), faixa.height());
    QPainter p(&im);
    QLinearGradient g(0, 0, faixa.width(), 0);
    g.setColorAt(0, vermelho);
    g.setColorAt(0.85, vermelho);
    g.setColorAt(1, QColor(190, 30, 23));
    p.fillRect(im.rect(), g);
    return im;
}

// A group's tab on the band: paper joined to the page, the name in the book's red.
QImage aba(const QString& nome)
{
    QImage im = imagem(92, 46);
    QPainter p(&im);
    suaviza(p);
    QPainterPath forma;
    // The shape is 110 px wide in an image of 92, so its right-hand corners fall outside and are
    // cut off. Only the left corners show as round, and the right edge stays straight where it
    // meets the page.
    forma.addRoundedRect(QRectF(0, 0, 110, 46), 7, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(papel);
    p.drawPath(forma);
    p.setPen(vermelho);
    p.setFont(fonte(8.5, true));
    // The text box is 82 px wide and wraps between words, so a long name such as "Peixes de Água
    // Doce" takes more than one line. The box is centred in the 46 px height.
    p.drawText(QRectF(6, 2, 82, 42), Qt::AlignCenter | Qt::TextWordWrap, nome);
    return im;
}

// A maker's logotype, in plain type.
QImage logotipo(const QString& nome, bool serifa, const QColor& cor)
{
    QImage im = imagem(150, 42);
    QPainter p(&im);
    suaviza(p);
    QFont f = serifa ? fonte(19, true, true, QStringLiteral("DejaVu Serif")) : fonte(18, true);
    // The spacing is set before the font is given to the painter and before it is measured below,
    // so the drawn text and the rule under it use the same width.
    f.setLetterSpacing(QFont::AbsoluteSpacing, serifa ? 0.5 : 2.5);
    p.setFont(f);
    p.setPen(cor);
    QRectF caixa(0, 0, 150, 34);
    p.drawText(caixa, Qt::AlignCenter, nome);
    QFontMetricsF m(f);
    qreal larg = m.horizontalAdvance(nome);
    // The rule starts at the left edge of the centred name. With the serif face it runs the full
    // width of the name in the name's colour; otherwise it is a short red dash of 24 px. For a
    // name 100 px wide the start is (150 - 100) / 2 = 25.
    p.fillRect(QRectF((150 - larg) / 2, 35, serifa ? larg : 24, 2.5), serifa ? cor : vermelho);
    return im;
}

// A captioned button for the dark head band. With an empty `icone` no image is registered and
// `claro` is ignored; otherwise the picture is stored under that name and placed left of the
// caption. Pressing moves the content by one pixel down through "offset".
QJsonObject botaoEscuro(Pasta& pasta, const QString& nome, const QRect& r, const QString& rotulo,
                        const QString& icone, const QImage& claro)
{
    QJsonObject normal{{"fill", "#3c3c3c"}, {"border", "#555555"}, {"radius", 4}, {"textColor", "#ececec"}};
    if (!icone.isEmpty()) {
        normal["icon"] = pasta.imagem(icone, claro);
        normal["iconAlign"] = "left";
    }
    return QJsonObject{{"name", nome},
                       {"kind", "button"},
                       {"rect", ret(r)},
                       {"caption", rotulo},
                       {"font", fonteJ(8.5, true)},
                       {"padding", 8},
                       {"z", 30},
                       {"look", QJsonObject{{"normal", normal},
                                            {"hover", QJsonObject{{"fill", "#505050"}, {"border", "#6a6a6a"}}},
                                            {"pressed", QJsonObject{{"fill", hex(vermelho)},
                                                                    {"border", hex(vermelhoEscuro)},
                                                                    {"offset", par(0, 1)}}}}}};
}

// An icon-only button for the window's corner. Its normal look has no fill, only the icon; `foco`
// fills it on hover. The pressed fill is derived from it: darker(125) divides the brightness by
// 1.25, so a grey of 84 becomes about 67.
QJsonObject botaoJanela(Pasta& pasta, const QString& nome, const QRect& r, const QString& icone,
                        const QImage& im, const QColor& foco)
{
    return QJsonObject{{"name", nome},
                       {"kind", "button"},
                       {"rect", ret(r)},
                       {"z", 30},
                       {"look", QJsonObject{{"normal", QJsonObject{{"radius", 4}, {"icon", pasta.imagem(icone, im)}}},
                                            {"hover", QJsonObject{{"fill", hex(foco)}}},
                                            {"pressed", QJsonObject{{"fill", hex(foco.darker(125))},
                                                                    {"offset", par(0, 1)}}}}}};
}

// A plain button on the paper: card in normal, red outline on hover, red when pressed.
QJsonObject visualCartao(Pasta& pasta, const QString& icone, const std::function<QImage(const QColor&)>& desenha)
{
    QJsonObject normal{{"fill", hex(cartao)}, {"border", "#d4d4d4"}, {"radius", 3}, {"textColor", hex(tinta)}};
    QJsonObject hover{{"fill", "#ffffff"}, {"border", hex(vermelho)}, {"textColor", hex(vermelho)}};
    QJsonObject pressed{{"fill", hex(vermelho)}, {"border", hex(vermelhoEscuro)}, {"textColor", "#ffffff"},
                        {"offset", par(0, 1)}};
    // An empty function gives a card without an icon. Otherwise the icon is drawn three times, in
    // the text colour of each look, so that icon and caption change colour together. The files
    // take the base name plus _n, _h or _p; "camera" gives camera_n.png, camera_h.png and
    // camera_p.png.
    if (desenha) {
        normal["icon"] = pasta.imagem(icone + "_n.png", desenha(tinta));
        hover["icon"] = pasta.imagem(icone + "_h.png", desenha(vermelho));
        pressed["icon"] = pasta.imagem(icone + "_p.png", desenha(Qt::white));
    }
    return QJsonObject{{"normal", normal}, {"hover", hover}, {"pressed", pressed}};
}

// A scroll bar that starts hidden, with the placeholder range 0 to 1 and value 0. Both arrows
// share the looks in `seta`. The states made for it at the end of geraMapa are what show and hide
// it.
QJsonObject barraRolagem(const QString& nome, const QRect& r)
{
    QJsonObject seta{{"normal", QJsonObject{{"fill", "#d2d2d2"}, {"radius", 3}, {"textColor", "#505050"}}},
                     {"hover", QJsonObject{{"fill", "#bfbfbf"}, {"textColor", hex(tinta)}}},
                     {"pressed", QJsonObject{{"fill", hex(vermelho)}, {"textColor", "#ffffff"}}}};
    return QJsonObject{
        {"name", nome},
        {"kind", "scrollbar"},
        {"rect", ret(r)},
        {"hidden", true},
        {"min", 0},
        {"max", 1},
        {"value", 0},
        {"arrowSize", 14},
        {"thumbMin", 20},
        {"track", QJsonObject{{"normal", QJsonObject{{"fill", "#e0e0e0"}, {"radius", 3}}}}},
        {"thumb", QJsonObject{{"normal", QJsonObject{{"fill", "#a6a6a6"}, {"radius", 3}}},
                              {"hover", QJsonObject{{"fill", "#878787"}}},
                              {"pressed", QJsonObject{{"fill", hex(vermelho)}}}}},
        {"arrowUp", seta},
        {"arrowDown", seta}};
}

// A coloured entry of the category bar (threatened red, or the grey of NT and DD).
QJsonObject entradaCategoria(const QString& nome, const QRect& r, const QString& rotulo, bool ameacada, int z)
{
    // The three steps are chosen together so that hover is lighter and pressed darker than the
    // base. For the grey, the red channel goes from 132 to 152 on hover and to 106 when pressed.
    const QColor base = ameacada ? vermelho : cinzaCategoria;
    const QColor claro = ameacada ? vermelhoClaro : QColor(152, 150, 150);
    const QColor escuro = ameacada ? vermelhoEscuro : QColor(106, 104, 104);
    QJsonObject e{{"name", nome},
                  {"kind", "button"},
                  {"rect", ret(r)},
                  {"caption", rotulo},
                  {"hidden", true},
                  {"z", z},
                  {"font", fonteJ(8, true)},
                  {"look", QJsonObject{{"normal", QJsonObject{{"fill", hex(base)}, {"radius", 3}, {"textColor", "#ffffff"}}},
                                       {"hover", QJsonObject{{"fill", hex(claro)}}},
                                       {"pressed", QJsonObject{{"fill", hex(escuro)}, {"offset", par(0, 1)}}}}}};
    return e;
}

// One entry of a state's list of changes. Showing uses "slideFrom" and hiding uses "slideTo", both
// with the same offset, so an element leaves by the way it came. A negative `dy` lies above the
// resting place. For instance, ("Sup_Cat_Barra", true, -34) gives "show": true and "slideFrom":
// [0, -34]. With `comDeslize` false no offset is written.
QJsonObject mudanca(const QString& el, bool mostra, int dy, bool comDeslize = true)
{
    QJsonObject m{{"element", el}, {mostra ? "show" : "hide", true}};
    if (comDeslize)
        m[mostra ? "slideFrom" : "slideTo"] = par(0, dy);
    return m;
}

} // namespace

// Writes the skin under `raiz`/skins/mapa and gives grava's result, false when an image cannot be
// saved or skin.json cannot be opened. It paints text and measures fonts, so a QGuiApplication
// must already exist.
bool arte::geraMapa(const QString& raiz)
{
    Pasta pasta(raiz + "/skins/mapa");
    QJsonArray els;
    // Appends a copy, so changing an object after adding it has no effect on the list; later edits
    // must go through `els` itself, as the hiding pass does.
    auto add = [&](const QJsonObject& o) { els.append(o); };

    // Drawn first, under everything: the redraw area (draws nothing of its own).
    add({{"name", "RadarArea"}, {"kind", "area"}, {"rect", ret(106, 110, 498, 333)}});

    // The red side band and the eight group tabs, each at its own height like a thumb index.
    add({{"name", "Lat_Vermelha"},
         {"kind", "button"},
         {"rect", ret(faixa)},
         {"clickable", false},
         {"z", 2},
         {"look", QJsonObject{{"normal", QJsonObject{{"image", pasta.imagem("faixa.png", imagemFaixa())}}}}}});
    struct Aba {
        const char* nome;
        const char* rotulo;
        const char* arquivo;
    };
    // The file name is kept apart from the label, which may have accents and spaces. The loop
    // below counts to a fixed 8, so it must change together with this table.
    const Aba abas[] = {{"Lat_Aves", "Aves", "aba_aves.png"},
                        {"Lat_Rep", "Répteis", "aba_repteis.png"},
                        {"Lat_Anf", "Anfíbios", "aba_anfibios.png"},
                        {"Lat_Mam", "Mamíferos", "aba_mamiferos.png"},
                        {"Lat_PMar", "Peixes Marinhos", "aba_peixes_marinhos.png"},
                        {"Lat_PAg", "Peixes de Água Doce", "aba_peixes_agua_doce.png"},
                        {"Lat_Abe", "Abelhas", "aba_abelhas.png"},
                        {"Lat_Borb", "Borboletas", "aba_borboletas.png"}};
    // The first tab is at y 74 and each next one 52 lower, leaving 6 px between them. The last is
    // at 74 + 7 * 52 = 438 and ends at 484, just above the foot band at 489. Each spans x 8 to
    // 100, up to the band's right edge.
    for (int i = 0; i < 8; ++i)
        add({{"name", abas[i].nome},
             {"kind", "button"},
             {"rect", ret(8, faixa.y() + 7 + i * 52, 92, 46)},
             {"clickable", false},
             {"z", 3},
             {"look", QJsonObject{{"normal", QJsonObject{{"image",
                                                          pasta.imagem(abas[i].arquivo,
                                                                       aba(QString::fromUtf8(abas[i].rotulo)))}}}}}});

    // The species header: category mark, name, authors; the title over the content; the credit.
    add({{"name", "ImgEspecie"},
         {"kind", "text"},
         {"rect", ret(110, 73, 7, 42)},
         {"look", QJsonObject{{"normal", QJsonObject{{"radius", 3}}}}}});
    add({{"name", "TxtEspecie"},
         {"kind", "text"},
         {"rect", ret(126, 70, 474, 28)},
         {"wrap", false},
         {"align", "left middle"},
         {"color", hex(tinta)},
         {"font", fonteJ(16, false, true, "DejaVu Serif")}});
    add({{"name", "txtAutor"},
         {"kind", "text"},
         {"rect", ret(127, 98, 474, 18)},
         {"wrap", false},
         {"color", hex(tintaSuave)},
         {"font", fonteJ(9)}});
    // As wide as the free band over the content and the photo buttons: the longest topic title
    // fits whole in the title's face.
    add({{"name", "txtTit_Geral"},
         {"kind", "text"},
         {"rect", ret(110, 136, 490, 24)},
         {"wrap", false},
         {"align", "left bottom"},
         {"color", hex(tinta)},
         {"font", fonteJ(11, true)}});
    add({{"name", "txtCrd_Foto"},
         {"kind", "text"},
         {"rect", ret(110, 444, 366, 18)},
         {"wrap", false},
         {"color", hex(tintaSuave)},
         {"font", fonteJ(8, false, true)}});

    // Scroll bars beside the record text and beside the result rows.
    add(barraRolagem("Scroll", QRect(480, 163, 14, 280)));
    // This bar covers x 590 to 604, which overlaps the photo buttons at 504 to 600, so the result
    // list and the photo buttons cannot be on screen together without colliding. The result rows
    // end at 584 and stay clear of it.
    add(barraRolagem("Scroll2", QRect(590, 112, 14, 326)));

    // The two photo buttons, then the ten topic buttons in the right-hand column.
    for (int i = 0; i < 2; ++i)
        add({{"name", QString("CmdMaq%1").arg(i + 1)},
             {"kind", "button"},
             {"rect", ret(504, 163 + i * 62, 96, 56)},
             {"caption", QString("Foto %1").arg(i + 1)},
             {"font", fonteJ(8, true)},
             {"padding", 6},
             {"look", [&] {
                  // Called once per button with the same base name. The second call only replaces
                  // the registered pictures with equal ones, so the folder still gets three camera
                  // files. The ten topic buttons do the same with "marca".
                  QJsonObject v = visualCartao(pasta, "camera", icones::camera);
                  for (const char* k : {"normal"}) {
                      // toObject gives a copy, so the changed look has to be stored back in `v`;
                      // without that the alignment would be lost.
                      QJsonObject o = v[k].toObject();
                      o["iconAlign"] = "top";
                      v[k] = o;
                  }
                  return v;
              }()}});
    struct Topico {
        const char* nome;
        const char* rotulo;
    };
    const Topico topicos[] = {{"CmdJustificativa", "Justificativas"}, {"CmdDistribuicao", "Distribuição"},
                              {"CmdPresenca", "Presença em UCs"},     {"CmdInfo", "Informações Gerais"},
                              {"CmdAmeacas", "Ameaças"},              {"CmdMedidas", "Medidas"},
                              {"CmdExtincao", "Causas da Extinção"},  {"CmdComent", "Comentários"},
                              {"CmdMTB", "Mapa do Tobiru"},           {"CmdMBR", "Mapa do Brasil"}};
    // Ten buttons of 25 px, 28 apart: from y 163 to 415 + 25 = 440, above the back button at 448.
    // The bound is fixed and must follow the number of entries in `topicos`.
    for (int i = 0; i < 10; ++i)
        add({{"name", topicos[i].nome},
             {"kind", "button"},
             {"rect", ret(614, 163 + i * 28, 178, 25)},
             {"caption", QString::fromUtf8(topicos[i].rotulo)},
             {"align", "left middle"},
             {"padding", 4},
             {"font", fonteJ(8.5)},
             {"look", [&] {
                  QJsonObject v = visualCartao(pasta, "marca", [](const QColor& c) {
                      QImage im = imagem(14, 8);
                      QPainter p(&im);
                      suaviza(p);
                      p.setPen(Qt::NoPen);
                      p.setBrush(c);
                      // The dot is 5 px across and centred in the 8 px height (1.5 + 2.5 = 4),
                      // painted in whatever colour visualCartao passes for the look.
                      p.drawEllipse(QRectF(5, 1.5, 5, 5));
                      return im;
                  });
                  QJsonObject o = v["normal"].toObject();
                  o["iconAlign"] = "left";
                  v["normal"] = o;
                  return v;
              }()}});

    // The five result rows: the species name as the button, its description under it.
    for (int i = 0; i < 5; ++i) {
        // A row is 66 px: 23 for the name and 43 for the description right under it. The fifth
        // starts at 110 + 4 * 66 = 374 and ends at 440, inside RadarArea, which ends at 443.
        const int y = 110 + i * 66;
        add({{"name", QString("Cmd_Res%1").arg(i + 1)},
             {"kind", "button"},
             {"rect", ret(108, y, 476, 23)},
             {"align", "left middle"},
             {"padding", 3},
             {"color", hex(tinta)},
             {"font", fonteJ(10.5, true, true, "DejaVu Serif")},
             {"look", QJsonObject{{"normal", QJsonObject{{"radius", 3}}},
                                  {"hover", QJsonObject{{"fill", "#e3e3e3"}, {"textColor", hex(vermelho)}}},
                                  {"pressed", QJsonObject{{"fill", "#d8d8d8"},
                                                          {"textColor", hex(vermelhoEscuro)},
                                                          {"offset", par(0, 1)}}}}}});
        add({{"name", QString("Lbl_Res%1").arg(i + 1)},
             {"kind", "text"},
             // A monospaced face in which 70 characters fill the width (6.6 px each in 466 px) and
             // three lines of 13 px fit inside the padding: the lines the window cuts the
             // description to are the lines drawn.
             {"rect", ret(112, y + 23, 470, 43)},
             {"color", "#4d4d4d"},
             {"font", fonteJ(8.25, false, false, "DejaVu Sans Mono")}});
    }

    // The bottom bar of a result list, and the back button beside it.
    add({{"name", "Barra_Inf"},
         {"kind", "button"},
         {"rect", ret(106, 448, 498, 26)},
         {"clickable", false},
         {"look", QJsonObject{{"normal", QJsonObject{{"fill", hex(carvao)}, {"radius", 3}}}}}});
    add({{"name", "TxtBarra_Inf"},
         {"kind", "text"},
         {"rect", ret(116, 448, 480, 26)},
         {"wrap", false},
         {"align", "left middle"},
         {"color", "#f0f0f0"},
         {"font", fonteJ(8.5)}});
    add({{"name", "CmdVoltar"},
         {"kind", "button"},
         {"rect", ret(614, 448, 178, 26)},
         {"caption", "Voltar"},
         {"font", fonteJ(9, true)},
         {"padding", 4},
         {"look", QJsonObject{{"normal", QJsonObject{{"fill", "#ffffff"},
                                                     {"border", hex(vermelho)},
                                                     {"radius", 3},
                                                     {"textColor", hex(vermelho)},
                                                     {"icon", pasta.imagem("voltar_v.png", icones::voltar(vermelho))},
                                                     {"iconAlign", "left"}}},
                              {"hover", QJsonObject{{"fill", hex(vermelho)},
                                                    {"textColor", "#ffffff"},
                                                    {"icon", pasta.imagem("voltar_b.png", icones::voltar(Qt::white))}}},
                              {"pressed", QJsonObject{{"fill", hex(vermelhoEscuro)},
                                                      {"border", hex(vermelhoEscuro)},
                                                      {"offset", par(0, 1)}}}}}});

    // The makers' logotypes, on the start screen beside the opening picture.
    struct Logo {
        const char* nome;
        const char* rotulo;
        bool serifa;
        int y;
    };
    for (const Logo& l : {Logo{"Crd_Tessam", "Tessam", false, 286}, Logo{"Crd_Lomira", "Lomira", true, 338}}) {
        // The lower-cased element name serves as file name: "Crd_Tessam" gives crd_tessam.png for
        // normal and crd_tessam_h.png for the red hover picture. The "Crd_" prefix also matters
        // further down, where it keeps the logotypes visible at the start.
        const QString base = QString(l.nome).toLower();
        add({{"name", l.nome},
             {"kind", "button"},
             {"rect", ret(590, l.y, 150, 42)},
             {"look", QJsonObject{{"normal", QJsonObject{{"image", pasta.imagem(base + ".png",
                                                                             logotipo(l.rotulo, l.serifa, carvao))}}},
                                  {"hover", QJsonObject{{"image", pasta.imagem(base + "_h.png",
                                                                            logotipo(l.rotulo, l.serifa, vermelho))}}},
                                  {"pressed", QJsonObject{{"offset", par(0, 1)}}}}}});
    }

    // The category bar: it slides down from under the top bar, the threatened row from under it.
    add({{"name", "Sup_Cat_Linha"},
         {"kind", "button"},
         {"rect", ret(596, 92, 210, 44)},
         {"clickable", false},
         {"hidden", true},
         {"z", 20},
         {"look", QJsonObject{{"normal", QJsonObject{{"image", pasta.imagem("categorias_linha.png",
                                                                         cartaoComSombra(194, 30, cartao, borda, 3))}}}}}});
    // The order counts: the first code, "RE", also carries the row's card and the look of the
    // "Ameaçadas" button in its states below.
    const char* linha[] = {"RE", "CR", "EN", "VU"};
    // Four buttons of 44 px, 46 apart, from x 610 to 748 + 44 = 792, the same right edge as the
    // "DD" button above them. Their z of 21 lies over the row's card (20) but under the bar's card
    // (22), which hides them while they slide.
    for (int j = 0; j < 4; ++j)
        add(entradaCategoria(QString("Cmd_Sup_Cat_Am_%1").arg(linha[j]), QRect(610 + j * 46, 102, 44, 22), linha[j],
                             true, 21));
    // The rectangle includes the shadow's margins: 194 + 8 + 8 = 210 wide and 32 + 6 + 10 = 48
    // high. The card itself therefore covers x 604 to 798 and y 66 to 98, and the three buttons on
    // it sit inside that.
    add({{"name", "Sup_Cat_Barra"},
         {"kind", "button"},
         {"rect", ret(596, 60, 210, 48)},
         {"clickable", false},
         {"hidden", true},
         {"z", 22},
         {"look", QJsonObject{{"normal", QJsonObject{{"image", pasta.imagem("categorias_barra.png",
                                                                         cartaoComSombra(194, 32, cartao, borda, 3))}}}}}});
    QJsonObject ame = entradaCategoria("Cmd_Sup_Cat_Ame", QRect(610, 70, 94, 24), "Ameaçadas", true, 23);
    // A second set of looks, used while the threatened row is open. Its key "ativo" is the name
    // the states give in "look", and the set repeats the radius and text colour of the default
    // one. It must be put in before `ame` is added, since add copies.
    ame["looks"] = QJsonObject{
        {"ativo", QJsonObject{{"normal", QJsonObject{{"fill", hex(vermelhoEscuro)}, {"radius", 3}, {"textColor", "#ffffff"}}},
                              {"hover", QJsonObject{{"fill", hex(vermelho)}}},
                              {"pressed", QJsonObject{{"fill", hex(vermelhoEscuro)}, {"offset", par(0, 1)}}}}}};
    add(ame);
    add(entradaCategoria("Cmd_Sup_Cat_NT", QRect(708, 70, 40, 24), "NT", false, 23));
    add(entradaCategoria("Cmd_Sup_Cat_DD", QRect(752, 70, 40, 24), "DD", false, 23));

    // The top bar under the head band: the red title line, the bar, its shade.
    add({{"name", "Tit_Linha_Sup"},
         {"kind", "button"},
         {"rect", ret(0, cabeca, W, 3)},
         {"clickable", false},
         {"z", 25},
         {"look", QJsonObject{{"normal", QJsonObject{{"fill", hex(vermelho)}}}}}});
    add({{"name", "Barra_Menu_Sup"},
         {"kind", "button"},
         {"rect", ret(0, cabeca + 3, W, 26)},
         {"clickable", false},
         {"z", 25},
         {"look", QJsonObject{{"normal", QJsonObject{{"gradient", QJsonArray{"#4a4a4a", "#3b3b3b"}}}}}}});
    add({{"name", "Tit_Linha_Inf"},
         {"kind", "button"},
         {"rect", ret(0, cabeca + 29, W, 4)},
         {"clickable", false},
         {"z", 25},
         {"look", QJsonObject{{"normal", QJsonObject{{"gradient", QJsonArray{"#50000000", "#00000000"}}}}}}});
    add({{"name", "Txt_Barra_Sup"},
         {"kind", "text"},
         {"rect", ret(110, cabeca + 3, 680, 26)},
         {"wrap", false},
         {"align", "left middle"},
         {"color", "#ffffff"},
         {"z", 26},
         {"font", fonteJ(9, true)}});

    // The four group buttons of the top bar; "Categorias" opens the category bar.
    struct Grupo {
        const char* nome;
        const char* rotulo;
        int x, w;
    };
    Grupo grupos[] = {{"Cmd_Sup_Intro", "Introdução", 0, 0},
                      {"Cmd_Sup_Ref", "Referências", 0, 0},
                      {"Cmd_Sup_Agrad", "Agradecimentos", 0, 0},
                      {"Cmd_Sup_Cat", "Categorias", 0, 0}};
    {
        // Each as wide as its caption needs, the row ending at the window's right margin.
        const QFontMetrics m(fonte(8, true));
        // Widths are known only after measuring, so the row is laid out from the right edge
        // backwards, with 4 px between buttons. The measuring font must match the fonteJ(8, true)
        // given to the buttons below.
        int x = 794;
        for (int i = 3; i >= 0; --i) {
            // The caption gets 20 px of air, and index 3, "Categorias", 16 more for its chevron.
            // If its caption measured 60 px, it would be 96 wide at x 698, and the next button to
            // the left would end at 694. Reordering the table must keep this index in step with
            // the name test below.
            grupos[i].w = m.horizontalAdvance(QString::fromUtf8(grupos[i].rotulo)) + 20 + (i == 3 ? 16 : 0);
            x -= grupos[i].w;
            grupos[i].x = x;
            x -= 4;
        }
    }
    for (const Grupo& g : grupos) {
        QJsonObject normal{{"radius", 3}, {"textColor", "#e6e6e6"}};
        QJsonObject e{{"name", g.nome},
                      {"kind", "button"},
                      {"rect", ret(g.x, cabeca + 5, g.w, 22)},
                      {"caption", QString::fromUtf8(g.rotulo)},
                      {"font", fonteJ(8, true)},
                      {"z", 26}};
        QJsonObject hover{{"fill", "#5c5c5c"}, {"textColor", "#ffffff"}};
        QJsonObject pressed{{"fill", hex(vermelho)}, {"textColor", "#ffffff"}, {"offset", par(0, 1)}};
        // The chevron is registered here once; the "ativo" set names the same file directly, so
        // both spellings must agree or grava would not have written the picture the set asks for.
        if (QString(g.nome) == "Cmd_Sup_Cat") {
            normal["icon"] = pasta.imagem("chevron_baixo.png", icones::chevronBaixo(QColor(230, 230, 230)));
            normal["iconAlign"] = "right";
            e["padding"] = 3;
            e["looks"] = QJsonObject{
                {"ativo", QJsonObject{{"normal", QJsonObject{{"fill", hex(vermelho)}, {"radius", 3}, {"textColor", "#ffffff"},
                                                             {"icon", "chevron_baixo.png"}, {"iconAlign", "right"}}},
                                      {"hover", QJsonObject{{"fill", hex(vermelhoClaro)}}},
                                      {"pressed", QJsonObject{{"fill", hex(vermelhoEscuro)}, {"offset", par(0, 1)}}}}}};
        }
        e["look"] = QJsonObject{{"normal", normal}, {"hover", hover}, {"pressed", pressed}};
        add(e);
    }

    // The head band's commands: the menu's three panels, minimise and close.
    add(botaoEscuro(pasta, "CmdMenu", QRect(448, 6, 92, 24), "Menu", "menu_b.png", icones::menu(QColor(236, 236, 236))));
    add(botaoEscuro(pasta, "CmdConsulta", QRect(544, 6, 104, 24), "Consulta", "consulta_b.png",
                    icones::lista(QColor(236, 236, 236))));
    add(botaoEscuro(pasta, "CmdBusca", QRect(652, 6, 84, 24), "Busca", "busca_b.png", icones::lupa(QColor(236, 236, 236))));
    add(botaoJanela(pasta, "CmdMin", QRect(746, 6, 24, 24), "min_b.png", icones::minimizar(QColor(230, 230, 230)),
                    QColor(84, 84, 84)));
    add(botaoJanela(pasta, "CmdClose", QRect(772, 6, 24, 24), "fechar_b.png", icones::fechar(QColor(230, 230, 230)),
                    vermelho));

    // The skin starts as the window's load step leaves it: only the head band's commands and the
    // makers' logos are up (the texts are empty).
    for (qsizetype i = 0; i < els.size(); ++i) {
        QJsonObject o = els[i].toObject();
        const QString n = o["name"].toString();
        // A new button that should be visible at the start needs its name here or the "Crd_"
        // prefix, or this pass hides it.
        const bool fica = n.startsWith("Crd_") || QStringList{"CmdMenu", "CmdConsulta", "CmdBusca", "CmdMin", "CmdClose"}.contains(n);
        if (o["kind"].toString() == "button" && !fica) {
            o["hidden"] = true;
            // `o` is a copy of the element, so it is written back into the array.
            els[i] = o;
        }
    }

    // States. The scroll bars fade; the category bar slides.
    QJsonObject estados;
    // States are kept by name in an object, so a repeated name would replace the earlier state
    // instead of adding to it.
    auto estado = [&](const QString& nome, int duracao, const QJsonArray& mudancas) {
        estados[nome] = QJsonObject{{"duration", duracao}, {"changes", mudancas}};
    };
    // For the scroll bars "In" hides and "Out" shows, the reverse of the category states below,
    // where "In" shows. The names are ScrollIn, ScrollOut, Scroll2In and Scroll2Out.
    for (const char* s : {"Scroll", "Scroll2"}) {
        estado(QString(s) + "In", 120, {QJsonObject{{"element", s}, {"hide", true}, {"fade", true}}});
        estado(QString(s) + "Out", 120, {QJsonObject{{"element", s}, {"show", true}, {"fade", true}}});
    }
    // Switches an element between its ordinary look and the set called "ativo" in its "looks".
    // Only "Cmd_Sup_Cat" and "Cmd_Sup_Cat_Ame" define that set, so only they are passed here.
    auto ativo = [](const QString& el, bool sim) { return QJsonObject{{"element", el}, {"look", sim ? "ativo" : "default"}}; };
    // Shifted up by 34, the "Ameaçadas" button goes from y 70 to 94 to y 36 to 60, wholly behind
    // the top bar and its red line (36 to 65, z 25), so it seems to come out from under them. "NT"
    // and "DD" have states of their own with the same offset and duration, to be run along with
    // this one to open the whole bar.
    estado("Sup_Cat_AmeIn", 160, {mudanca("Sup_Cat_Barra", true, -34), mudanca("Cmd_Sup_Cat_Ame", true, -34),
                                  ativo("Cmd_Sup_Cat", true)});
    estado("Sup_Cat_AmeOut", 140, {mudanca("Sup_Cat_Barra", false, -34), mudanca("Cmd_Sup_Cat_Ame", false, -34),
                                   ativo("Cmd_Sup_Cat", false)});
    estado("Sup_Cat_DDIn", 160, {mudanca("Cmd_Sup_Cat_DD", true, -34)});
    estado("Sup_Cat_DDOut", 140, {mudanca("Cmd_Sup_Cat_DD", false, -34)});
    estado("Sup_Cat_NTIn", 160, {mudanca("Cmd_Sup_Cat_NT", true, -34)});
    estado("Sup_Cat_NTOut", 140, {mudanca("Cmd_Sup_Cat_NT", false, -34)});
    for (int j = 0; j < 4; ++j) {
        const QString c = linha[j];
        // With 30 px less, a button resting at y 102 to 124 starts at 72 to 94, behind the bar's
        // card at 66 to 98.
        QJsonArray abre{mudanca("Cmd_Sup_Cat_Am_" + c, true, -30)};
        QJsonArray fecha{mudanca("Cmd_Sup_Cat_Am_" + c, false, -30)};
        // The row's card and the active look of "Ameaçadas" belong to the whole row, so they are
        // tied to one code instead of being repeated four times. The states of "CR", "EN" and "VU"
        // move just their own button; without those of "RE" the buttons would appear with no card
        // behind them.
        if (j == 0) {
            abre.append(mudanca("Sup_Cat_Linha", true, -30));
            abre.append(ativo("Cmd_Sup_Cat_Ame", true));
            fecha.append(mudanca("Sup_Cat_Linha", false, -30));
            fecha.append(ativo("Cmd_Sup_Cat_Ame", false));
        }
        estado("Sup_Cat_Ame_" + c + "In", 160, abre);
        estado("Sup_Cat_Ame_" + c + "Out", 140, fecha);
    }

    // Takes copies of `els` and `estados`, so it comes after the hiding pass and the last state.
    // The background is painted and registered here, still ahead of grava.
    QJsonObject janela{{"size", par(W, H)},
                       {"background", QJsonObject{{"color", hex(papel)}, {"image", pasta.imagem("fundo.png", fundo())}}},
                       {"font", fonteJ(9)},
                       {"elements", els},
                       {"states", estados}};
    QJsonObject skin{{"_nota", notaGerado()},
                     {"format", 1},
                     {"windows", QJsonObject{{"FormMapa", janela}}},
                     {"items", QJsonObject{{"start", QJsonObject{{"flash", "#38ffffff"}, {"duration", 140}}}}}};
    // grava also deletes PNG files in the folder that were not registered in this run, so a
    // picture that is named in the JSON but never passed to pasta.imagem would be removed, not
    // kept from an earlier run.
    return pasta.grava(skin);
}
