// mapabio.skn and mapauc.skn: the maps window "Mapas" (803 x 512), both drawn from the region's one
// outline (sample/regiao/contorno.json) at its own scale, so they lie exactly over the window's
// background picture; the unit map is numbered from the sample book's units (sample/unidades.json).
#include "Desenho.h"
#include "Pasta.h"
#include "Skins.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineF>
#include <QPainterPathStroker>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

using namespace arte;

namespace {

// Every coordinate in the file, the outline's points included, is in pixels of this one window
// size. The rectangles below share that frame: the title and legend ones place the drawing, and
// posicionaUnidades also keeps unit centres out of the title, unit legend and list rectangles, so
// moving one moves both the drawing and the exclusion.
const int W = 803, H = 512;
const QRect quadroListas(430, 4, 317, 27);   // the window's unit lists sit here
const QRect caixaTitulo(12, 10, 400, 56);
const QRect caixaLegendaBio(604, 38, 190, 137);
const QRect caixaLegendaUC(604, 38, 190, 70);

// A file that cannot be opened is reported, but malformed JSON gives the same null document
// without a message. Callers read both as empty arrays: no outline points make geraMapas fail,
// while no unit rows just leave the unit map without units.
QJsonDocument leJson(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(caminho));
        return {};
    }
    return QJsonDocument::fromJson(f.readAll());
}

// costa is an open run of contorno's own vertices, used for distances to the sea; forma is the
// whole outline closed, used for clipping and drawing.
struct Regiao {
    QPolygonF contorno;
    QPolygonF costa;              // the sea coast: the outline from the north-east round the eastern tip
    QPainterPath forma;
};

Regiao leRegiao(const QString& raiz)
{
    Regiao r;
    const QJsonArray pts = leJson(raiz + "/sample/regiao/contorno.json").object().value("pontos").toArray();
    for (const auto& p : pts)
        r.contorno << QPointF(p.toArray().at(0).toDouble(), p.toArray().at(1).toDouble());
    // The coast runs through the vertices whose x lies east of the outline's northern bulge and whose
    // y lies south of it: from the north-eastern shore to the south-eastern bay.
    const int n = r.contorno.size();
    // The start is the vertex that crosses from y <= 185 to y > 185 while east of x = 640. Adding
    // n before the modulo lets vertex 0 take the last vertex as its predecessor. With no such
    // crossing the walk starts at vertex 0.
    int inicio = 0;
    for (int i = 0; i < n; ++i)
        if (r.contorno[i].x() > 640 && r.contorno[i].y() > 185 && r.contorno[(i - 1 + n) % n].y() <= 185)
            inicio = i;
    // The walk follows the order of the points in the file and wraps past the end, stopping at the
    // first vertex west of x = 540. That order must therefore run from the north-east down the
    // coast; reversed, it would trace the other side.
    for (int k = 0; k < n; ++k) {
        const QPointF p = r.contorno[(inicio + k) % n];
        if (k > 0 && p.x() < 540)
            break;
        r.costa << p;
    }
    r.forma.addPolygon(r.contorno);
    r.forma.closeSubpath();
    return r;
}

// Projects p on the segment's line and clamps to its ends. For a = (0,0), b = (10,0), p = (13,4),
// t is 1.3, clamped to 1, so q = (10,0) and the distance is 5. A segment of zero length takes t =
// 0 and measures to a, which avoids dividing by zero.
double distSegmento(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    const double l2 = QPointF::dotProduct(ab, ab);
    double t = l2 > 0 ? QPointF::dotProduct(p - a, ab) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = a + t * ab;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

// With fechada the loop runs one step more and the modulo joins the last point back to the first.
// An open line of fewer than two points has no segment and returns 1e9, which callers read as very
// far away.
double distLinha(const QPointF& p, const QPolygonF& linha, bool fechada = false)
{
    double m = 1e9;
    const int n = linha.size();
    for (int i = 0; i + 1 < n + (fechada ? 1 : 0); ++i)
        m = std::min(m, distSegmento(p, linha[i], linha[(i + 1) % n]));
    return m;
}

// Smooth value noise in [-1, 1], for the irregular edges of the zones.
double ruido(double x, double y)
{
    // Hashes a grid corner to a fixed value, so the same point gives the same noise on each call.
    // The zone picture and the placing of units rely on this to agree about the landscape.
    // Unsigned arithmetic makes the overflow and negative indices well defined.
    auto h = [](int i, int j) {
        unsigned v = unsigned(i) * 374761393u + unsigned(j) * 668265263u;
        v = (v ^ (v >> 13)) * 1274126177u;
        return double(v & 0xffff) / 32767.5 - 1.0;
    };
    // Blends the four corners around the point. floor, unlike a plain cast, keeps fx and fy in 0
    // to 1 for negative coordinates too. The cubic weights have zero slope at both ends, so no
    // creases show along the grid; x = 1.5 gives fx = 0.5 and sx = 0.5.
    auto camada = [&](double x, double y) {
        const int i = int(std::floor(x)), j = int(std::floor(y));
        const double fx = x - i, fy = y - j;
        const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        const double a = h(i, j) + sx * (h(i + 1, j) - h(i, j));
        const double b = h(i, j + 1) + sx * (h(i + 1, j + 1) - h(i, j + 1));
        return a + sy * (b - a);
    };
    // The weights add up to 1, which keeps the sum within [-1, 1]. The offsets 17 and 5 stop the
    // fine layer from sharing its grid origin with the coarse one.
    return 0.65 * camada(x / 60, y / 60) + 0.35 * camada(x / 23 + 17, y / 23 + 5);
}

// The values index the biomas table and set the legend's order, so a new entry must go at the same
// place in both, before NBiomas.
enum Bioma { Ombrofila, Estacional, Cerrado, Altitude, Restinga, Manguezal, Banhado, NBiomas };

struct InfoBioma {
    const char* nome;
    QColor cor;
};
const InfoBioma biomas[NBiomas] = {
    {"Floresta Ombrófila Densa", QColor(86, 150, 92)},
    {"Floresta Estacional", QColor(160, 196, 118)},
    {"Cerrado", QColor(222, 203, 128)},
    {"Campos de Altitude", QColor(190, 170, 196)},
    {"Restinga", QColor(238, 228, 170)},
    {"Manguezal", QColor(92, 136, 128)},
    {"Banhados", QColor(146, 196, 206)},
};

struct Centro {
    QPointF c;
    double r;
};
const Centro serras[] = {{{452, 108}, 36}, {{522, 166}, 24}, {{392, 76}, 20}, {{300, 196}, 18}, {{488, 136}, 22}};
const Centro banhados[] = {{{140, 432}, 42}, {{232, 452}, 24}, {{96, 380}, 18}};
const QPointF estuarios[] = {{699, 347}, {603, 468}};

// The first match wins, so the order matters: mangrove lies within the beach strip and must be
// tested before it, and the hills and wetlands before the wide coastal forest. Coast distance uses
// the undisplaced p0 and wavers through n instead. With n = 0.4 and dCosta = 16, the mangrove
// limit is 14 and the Restinga limit 19.8, so the point is Restinga.
Bioma biomaEm(const Regiao& r, const QPointF& p0)
{
    // The point is displaced by the noise first, so that every boundary wanders.
    const QPointF p = p0 + QPointF(28 * ruido(p0.x() + 311, p0.y()), 28 * ruido(p0.x(), p0.y() + 577));
    const double n = ruido(p0.x(), p0.y());
    const double dCosta = distLinha(p0, r.costa);
    for (const QPointF& e : estuarios)
        if (dCosta < 12 + 5 * n && QLineF(p, e).length() < 48 + 10 * n)
            return Manguezal;
    if (dCosta < 17 + 7 * n)
        return Restinga;
    for (const Centro& s : serras)
        if (QLineF(p, s.c).length() < s.r * (1 + 0.35 * n))
            return Altitude;
    for (const Centro& b : banhados)
        if (QLineF(p, b.c).length() < b.r * (1 + 0.4 * n))
            return Banhado;
    if (dCosta < 150 + 45 * n)
        return Ombrofila;
    if (p.x() + 60 * n < 265 && p.y() < 400)
        return Cerrado;
    return Estacional;
}

// The two rivers, as smooth paths from their sources to the coast.
std::vector<QPainterPath> rios()
{
    std::vector<QPainterPath> v;
    QPainterPath tobiru(QPointF(92, 302));
    tobiru.cubicTo(QPointF(170, 270), QPointF(250, 300), QPointF(330, 318));
    tobiru.cubicTo(QPointF(420, 340), QPointF(480, 300), QPointF(560, 318));
    tobiru.cubicTo(QPointF(620, 332), QPointF(660, 352), QPointF(698, 347));
    v.push_back(tobiru);
    QPainterPath jequiri(QPointF(404, 44));
    jequiri.cubicTo(QPointF(420, 100), QPointF(460, 150), QPointF(520, 190));
    jequiri.cubicTo(QPointF(570, 222), QPointF(630, 214), QPointF(688, 220));
    v.push_back(jequiri);
    QPainterPath afluente(QPointF(250, 430));
    afluente.cubicTo(QPointF(300, 390), QPointF(330, 360), QPointF(372, 332));
    v.push_back(afluente);
    return v;
}

// The page both maps share: sea along the coast, the neighbouring land in pale grey, the title.
void pagina(QPainter& p, const Regiao& r, const QString& titulo)
{
    p.fillRect(0, 0, W, H, Qt::white);
    QPainterPath costa;
    costa.addPolygon(r.costa);
    // Widths fall from 70 to 5 while alpha rises from 60 to 190, so the overlapping strokes deepen
    // towards the shore. The strokes also spill inland; callers must paint the land afterwards to
    // cover that half.
    for (int i = 0; i < 14; ++i) {
        const int larg = 70 - i * 5;
        p.setPen(QPen(QColor(214, 232, 243, 60 + i * 10), larg, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(costa);
    }
    // Title, top left.
    p.setPen(tinta);
    p.setFont(fonte(15, true, false, QStringLiteral("DejaVu Serif")));
    p.drawText(QRectF(caixaTitulo.x() + 4, caixaTitulo.y(), caixaTitulo.width(), 30), Qt::AlignLeft | Qt::AlignVCenter,
               titulo);
    p.fillRect(QRectF(caixaTitulo.x() + 5, caixaTitulo.y() + 32, 28, 3), vermelho);
    p.setPen(tintaSuave);
    p.setFont(fonte(9));
    p.drawText(QRectF(caixaTitulo.x() + 5, caixaTitulo.y() + 37, caixaTitulo.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Estado do Tobiru"));
}

void contornoERios(QPainter& p, const Regiao& r)
{
    p.save();
    p.setClipPath(r.forma);
    p.setBrush(Qt::NoBrush);
    for (const QPainterPath& rio : rios()) {
        p.setPen(QPen(QColor(255, 255, 255, 110), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(rio);
        p.setPen(QPen(QColor(74, 140, 186), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(rio);
    }
    // The clip cuts the rivers off at the outline, but it has to go before the outline is stroked,
    // or the outer half of that line would be lost.
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(carvao, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(r.forma);
}

void rosaDosVentos(QPainter& p)
{
    const QPointF c(768, 468);
    QPolygonF esq({c + QPointF(0, -20), c + QPointF(-7, 6), c + QPointF(0, 1)});
    QPolygonF dir({c + QPointF(0, -20), c + QPointF(7, 6), c + QPointF(0, 1)});
    p.setPen(QPen(carvao, 1));
    p.setBrush(carvao);
    p.drawPolygon(esq);
    p.setBrush(Qt::white);
    p.drawPolygon(dir);
    p.setPen(carvao);
    p.setFont(fonte(9, true));
    p.drawText(QRectF(c.x() - 10, c.y() + 6, 20, 16), Qt::AlignCenter, QStringLiteral("N"));
}

void caixaLegenda(QPainter& p, const QRect& caixa, const QString& titulo)
{
    sombra(p, caixa, 4, 4, 40);
    p.setPen(QPen(borda, 1));
    p.setBrush(QColor(255, 255, 255, 240));
    p.drawRoundedRect(QRectF(caixa).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(tinta);
    p.setFont(fonte(8.5, true));
    p.drawText(QRectF(caixa.x() + 10, caixa.y() + 6, caixa.width() - 20, 16), Qt::AlignLeft | Qt::AlignVCenter, titulo);
}

void entradaLegenda(QPainter& p, int x, int y, const QColor& cor, const QColor& contorno, const QString& nome)
{
    p.setPen(QPen(contorno, 1));
    p.setBrush(cor);
    p.drawRoundedRect(QRectF(x + 0.5, y + 2.5, 20, 11), 2, 2);
    p.setPen(tinta);
    p.setFont(fonte(8));
    p.drawText(QRectF(x + 28, y, 160, 16), Qt::AlignLeft | Qt::AlignVCenter, nome);
}

// The zones, sampled at twice the resolution and scaled down for soft edges.
QImage zonas(const Regiao& r)
{
    QImage z = imagem(2 * W, 2 * H);
    const QRectF limites = r.contorno.boundingRect().adjusted(-2, -2, 2, 2);
    for (int y = int(2 * limites.top()); y < int(2 * limites.bottom()); ++y)
        for (int x = int(2 * limites.left()); x < int(2 * limites.right()); ++x)
            z.setPixelColor(x, y, biomas[biomaEm(r, QPointF((x + 0.5) / 2, (y + 0.5) / 2))].cor);
    return z.scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void pintaZonas(QPainter& p, const Regiao& r, const QImage& z, qreal opacidade)
{
    p.save();
    p.setClipPath(r.forma);
    p.setOpacity(opacidade);
    p.drawImage(0, 0, z);
    p.restore();
}

QImage mapaBiomas(const Regiao& r, const QImage& z)
{
    QImage im = imagem(W, H, Qt::white);
    QPainter p(&im);
    suaviza(p);
    pagina(p, r, QStringLiteral("Biomas"));
    pintaZonas(p, r, z, 1.0);
    contornoERios(p, r);
    caixaLegenda(p, caixaLegendaBio, QStringLiteral("Legenda"));
    // Rows are 15 pixels apart: the seventh starts 115 below the box's top and ends at 131, within
    // its height of 137. Another biome would need a taller box.
    for (int i = 0; i < NBiomas; ++i)
        entradaLegenda(p, caixaLegendaBio.x() + 10, caixaLegendaBio.y() + 25 + i * 15, biomas[i].cor,
                       biomas[i].cor.darker(140), QString::fromUtf8(biomas[i].nome));
    rosaDosVentos(p);
    return im;
}

struct Unidade {
    int numero;
    QString nome;
    bool integral;
    QPointF centro;
    double raio;
    QPolygonF forma;
};

// Goes by the start of the name, case-sensitively, so a \"Reserva\" of another kind is not
// matched. The result picks the unit's colour and, for most names, its radius.
bool protecaoIntegral(const QString& nome)
{
    for (const char* p : {"Parque", "Reserva Biológica", "Estação Ecológica", "Monumento Natural", "Refúgio de Vida Silvestre"})
        if (nome.startsWith(QString::fromUtf8(p)))
            return true;
    return false;
}

// Where a unit may lie, from the landscape its name speaks of.
bool lugarCabe(const Regiao& r, const QString& nome, const QPointF& p)
{
    auto tem = [&](std::initializer_list<const char*> palavras) {
        for (const char* w : palavras)
            if (nome.contains(QString::fromUtf8(w)))
                return true;
        return false;
    };
    const Bioma b = biomaEm(r, p);
    if (tem({"Marinho", "Ilha", "Arquipélago", "Manguezal", "Estuário", "Restinga"}))
        return distLinha(p, r.costa) < 22;
    if (tem({"Banhados", "Lagoa", "Lago"}))
        return b == Banhado;
    if (tem({"Campos de Altitude", "Pico", "Serra", "Pedra", "Morro"}))
        return b == Altitude || (b == Ombrofila && distLinha(p, r.costa) > 90);
    if (tem({"Cerrado", "Chapada", "Campos Gerais"}))
        return b == Cerrado;
    if (tem({"Mata Atlântica"}))
        return b == Ombrofila;
    return true;
}

std::vector<Unidade> posicionaUnidades(const Regiao& r, const QString& raiz)
{
    std::vector<Unidade> us;
    const QJsonArray linhas = leJson(raiz + "/sample/unidades.json").object().value("unidades").toArray();
    // The fixed seed repeats the same layout from run to run. All units draw from this one
    // sequence and avoid those already placed, so adding or reordering rows can move every later
    // unit.
    std::mt19937 gerador(20261221);
    const QRectF lim = r.contorno.boundingRect();
    std::uniform_real_distribution<double> ux(lim.left(), lim.right()), uy(lim.top(), lim.bottom());
    const QList<QRect> reservados = {quadroListas.adjusted(-12, -12, 12, 12), caixaTitulo.adjusted(-6, -6, 6, 6),
                                     caixaLegendaUC.adjusted(-14, -14, 14, 14)};
    for (const auto& l : linhas) {
        Unidade u;
        u.numero = l.toObject().value("Numero").toInt();
        u.nome = l.toObject().value("Descricao").toString();
        u.integral = protecaoIntegral(u.nome);
        u.raio = u.nome.startsWith(QString::fromUtf8("Área de Proteção")) ? 22 : (u.integral ? 15 : 17);
        double afastamento = 50;
        // Random points are tried until one passes. The spacing starts at 50 for each unit and
        // shrinks by 15% at tries 1499, 2999 and so on, to 42.5, then 36.1; from try 6000 the
        // landscape rule is dropped, so a crowded or rare landscape does not block the unit.
        for (int tentativa = 0;; ++tentativa) {
            if (tentativa % 1500 == 1499)
                afastamento *= 0.85;
            const QPointF p(ux(gerador), uy(gerador));
            if (!r.contorno.containsPoint(p, Qt::OddEvenFill) || distLinha(p, r.contorno, true) < u.raio * 0.8)
                continue;
            if (tentativa < 6000 && !lugarCabe(r, u.nome, p))
                continue;
            bool livre = true;
            // Only the centre is tested, so the margins added to these rectangles make up for part
            // of the unit's radius.
            for (const QRect& q : reservados)
                livre = livre && !q.contains(p.toPoint());
            for (const Unidade& o : us)
                livre = livre && QLineF(p, o.centro).length() >= afastamento;
            if (!livre)
                continue;
            u.centro = p;
            break;
        }
        // The number shifts the waves, giving each unit its own repeatable shape. The two waves
        // change the radius by at most 28%, so radius 15 stays between 10.8 and 19.2, before the
        // vertical flattening by 0.85.
        const double fase = u.numero * 1.7;
        for (int k = 0; k < 18; ++k) {
            const double a = k * 2 * M_PI / 18;
            const double rr = u.raio * (1 + 0.18 * std::sin(3 * a + fase) + 0.1 * std::cos(5 * a + 2 * fase));
            u.forma << u.centro + QPointF(rr * std::cos(a), rr * std::sin(a) * 0.85);
        }
        us.push_back(u);
    }
    return us;
}

const QColor corIntegral(47, 125, 79), corSustentavel(185, 207, 107);

QImage mapaUnidades(const Regiao& r, const QImage& z, const std::vector<Unidade>& us)
{
    QImage im = imagem(W, H, Qt::white);
    QPainter p(&im);
    suaviza(p);
    pagina(p, r, QStringLiteral("Unidades de Conservação"));
    // The opaque base hides the sea strokes that spilled inland; the zones at 0.22 opacity would
    // let them show through.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(244, 242, 234));
    p.drawPath(r.forma);
    pintaZonas(p, r, z, 0.22); // the landscape, faintly, under the units
    contornoERios(p, r);
    for (const Unidade& u : us) {
        const QColor c = u.integral ? corIntegral : corSustentavel;
        p.setPen(QPen(c.darker(150), 1.2));
        p.setBrush(c);
        QPainterPath f;
        f.addPolygon(u.forma);
        f.closeSubpath();
        p.drawPath(f);
    }
    caixaLegenda(p, caixaLegendaUC, QStringLiteral("Legenda"));
    entradaLegenda(p, caixaLegendaUC.x() + 10, caixaLegendaUC.y() + 25, corIntegral, corIntegral.darker(150),
                   QString::fromUtf8("Proteção Integral"));
    entradaLegenda(p, caixaLegendaUC.x() + 10, caixaLegendaUC.y() + 43, corSustentavel, corSustentavel.darker(150),
                   QString::fromUtf8("Uso Sustentável"));
    rosaDosVentos(p);
    return im;
}

QJsonObject janelaMapas(Pasta& pasta, const QImage& fundo, const QJsonArray& elementos)
{
    return QJsonObject{{"size", par(W, H)},
                       {"background", QJsonObject{{"color", "#ffffff"}, {"image", pasta.imagem("fundo.png", fundo)}}},
                       {"font", QJsonObject{{"family", "DejaVu Sans"}, {"size", 9}}},
                       {"elements", elementos}};
}

QJsonObject skinDe(const QJsonObject& janela)
{
    return QJsonObject{{"_nota", notaGerado()}, {"format", 1}, {"windows", QJsonObject{{"Mapas", janela}}}};
}

} // namespace

bool arte::geraMapas(const QString& raiz)
{
    // Fewer than three points make no area, which also covers an unreadable outline file, and
    // nothing is drawn. The biome skin is written first, so a failure in the second leaves the
    // first in place.
    const Regiao r = leRegiao(raiz);
    if (r.contorno.size() < 3)
        return false;
    Pasta bio(raiz + "/skins/mapabio");
    const QImage z = zonas(r);
    if (!bio.grava(skinDe(janelaMapas(bio, mapaBiomas(r, z), {}))))
        return false;

    // Each unit's number is an element of its own over the drawn unit, so the numbers can be checked
    // against the book's rows.
    const std::vector<Unidade> us = posicionaUnidades(r, raiz);
    QJsonArray marcas;
    for (const Unidade& u : us) {
        const QString t = QString::number(u.numero);
        // The box is wider for two digits or more and is centred on the unit: centre x = 300 with
        // width 21 gives 289.5, rounded to 290. Element rectangles and background share the
        // window's pixels, so no conversion is needed.
        const int w = t.size() > 1 ? 21 : 16;
        marcas.append(QJsonObject{
            {"name", QStringLiteral("UC_%1").arg(u.numero)},
            {"kind", "text"},
            {"rect", ret(int(std::lround(u.centro.x() - w / 2.0)), int(std::lround(u.centro.y() - 8)), w, 16)},
            {"text", t},
            {"wrap", false},
            {"align", "center middle"},
            {"padding", 0},
            {"color", hex(tinta)},
            {"font", QJsonObject{{"family", "DejaVu Sans"}, {"size", 7}, {"bold", true}}},
            {"look", QJsonObject{{"normal", QJsonObject{{"fill", "#f8ffffff"}, {"border", hex(carvao)}, {"radius", 7}}}}}});
    }
    Pasta uc(raiz + "/skins/mapauc");
    return uc.grava(skinDe(janelaMapas(uc, mapaUnidades(r, z, us), marcas)));
}
