/*
 * Paints pictures with QPainter into QImage objects that the drawing functions return: animal
 * illustrations, two kinds of occurrence map, a map background, a logo and an icon. LeContorno
 * reads a region outline from JSON and refuses one without a frame size or with fewer than three
 * points; ContornoEm then fits that outline into a rectangle for the logo and both maps. Seeded
 * generators supply the variation, so the order of the random draws is part of the result: adding,
 * removing or moving one changes the pictures of existing seeds. Shapes are painted back to front,
 * and later ones hide the joints of earlier ones.
 */
#include "Desenhos.h"

#include "Livro.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QtMath>

namespace {
const QColor Vermelho(218, 37, 29);
const QColor VermelhoClaro(238, 120, 112);
const QColor Papel(239, 239, 239);
const QColor Carvao(46, 46, 46);

// The size goes to setPixelSize, so `pontos` counts pixels and the text keeps its size whatever
// resolution the image declares. The lower limit of 1 is there because Qt refuses a pixel size of
// zero or less: 0.4 would round to 0 and becomes 1.
QFont fonte(const QString& familia, qreal pontos, bool negrito = false, bool italico = false)
{
    QFont f(familia);
    f.setPixelSize(qMax(1, qRound(pontos)));
    f.setBold(negrito);
    f.setItalic(italico);
    return f;
}

// A new QImage holds undefined pixels, so the fill is required before anything is painted. 96 dots
// per inch divided by 0.0254 m gives 3779.5, rounded to 3780.
QImage imagemVazia(QSize tamanho, const QColor& fundo)
{
    QImage img(tamanho, QImage::Format_RGB32);
    img.setDotsPerMeterX(3780); // 96 dpi
    img.setDotsPerMeterY(3780);
    img.fill(fundo);
    return img;
}

// A colour of the animal, chosen from the seed within a palette that suits the group.
QColor corDoAnimal(int grupo, QRandomGenerator& r)
{
    // The position in the list is the group number, 1 to 8; the empty entry at 0 keeps the
    // numbering aligned. The switch in DesenhaIlustracao uses the same numbers, so the two must
    // change together.
    static const QList<QList<QColor>> paletas = {
        {},
        {{60, 110, 170}, {200, 120, 40}, {80, 140, 70}, {150, 60, 50}, {90, 90, 90}},   // birds
        {{110, 130, 60}, {140, 110, 70}, {90, 110, 90}},                                // reptiles
        {{80, 150, 70}, {200, 150, 40}, {170, 60, 40}},                                 // amphibians
        {{140, 100, 60}, {110, 90, 80}, {170, 130, 80}, {80, 70, 60}},                  // mammals
        {{70, 110, 160}, {180, 140, 60}, {150, 90, 120}},                               // marine fish
        {{120, 130, 90}, {160, 110, 60}, {90, 110, 120}},                               // freshwater fish
        {{60, 50, 40}, {200, 150, 30}},                                                 // bees
        {{230, 140, 30}, {70, 110, 200}, {190, 60, 60}, {230, 200, 60}},                // butterflies
    };
    // value() gives an empty list for an index out of range, where operator[] would be invalid.
    // Group 0 and unknown groups therefore both end in the plain dark colour, without drawing a
    // random number.
    const auto& p = paletas.value(grupo);
    if (p.isEmpty())
        return Carvao;
    return p[int(r.bounded(quint32(p.size())))];
}

// Fills the whole rectangle before the animal is painted. Only view 1 draws from the generator, so
// the caller's later random values differ between view 1 and the other views even with the same
// seed.
void fundoDoGrupo(QPainter& p, int grupo, const QRectF& r, int vista, QRandomGenerator& aleatorio)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    if (vista == 1) {
        // Another part of the habitat: the shade of vegetation, with out-of-focus leaves.
        g.setColorAt(0, grupo == 5 || grupo == 6 ? QColor(70, 120, 120) : QColor(120, 150, 95));
        // Groups 5 and 6, the fish, get a blue-green gradient here instead of the vegetation
        // green.
        g.setColorAt(1, grupo == 5 || grupo == 6 ? QColor(20, 50, 60) : QColor(45, 70, 40));
        p.fillRect(r, g);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 14; ++i) {
            const QPointF c(r.left() + aleatorio.generateDouble() * r.width(),
                            r.top() + aleatorio.generateDouble() * r.height());
            // The radius runs from 10 to 40 pixels and does not follow the picture's size, so the
            // blurs look larger in a small picture.
            const qreal raio = 10 + aleatorio.generateDouble() * 30;
            // Opacity runs from 25 to 59 out of 255, faint enough for overlapping circles to add
            // up softly.
            p.setBrush(QColor(230, 240, 200, 25 + int(aleatorio.bounded(35u))));
            p.drawEllipse(c, raio, raio);
        }
        return;
    }
    switch (grupo) {
    case 5:
        g.setColorAt(0, QColor(120, 180, 215));
        g.setColorAt(1, QColor(30, 80, 130));
        break;
    case 6:
        g.setColorAt(0, QColor(150, 185, 170));
        g.setColorAt(1, QColor(60, 95, 80));
        break;
    case 3:
        g.setColorAt(0, QColor(200, 225, 190));
        g.setColorAt(1, QColor(90, 130, 80));
        break;
    default:
        g.setColorAt(0, QColor(215, 230, 240));
        // The middle stop keeps the upper 70% nearly even and pale; the change to the darker
        // ground tone happens in the last 30%.
        g.setColorAt(0.7, QColor(225, 232, 215));
        g.setColorAt(1, QColor(160, 175, 130));
    }
    p.fillRect(r, g);
}

// Every animal is drawn in a unit box of 100 x 75, the painter scaled to the picture.
void desenhaAve(QPainter& p, const QColor& c)
{
    // The branch comes first so the legs can end on it: at x = 43 its line is at y = 58.3, and the
    // leg drawn last stops at y = 58. Moving one end of the branch means moving the feet too.
    p.setPen(QPen(QColor(90, 60, 40), 2.2));
    p.drawLine(QPointF(8, 60), QPointF(92, 56)); // branch
    p.setPen(QPen(c.darker(150), 0.8));
    p.setBrush(c);
    // The path is left open: Qt fills it as if closed but strokes no line between its two ends.
    // Both ends lie inside the body ellipse painted next, which hides the join.
    QPainterPath cauda;
    cauda.moveTo(30, 42);
    cauda.lineTo(12, 58);
    cauda.lineTo(20, 60);
    cauda.lineTo(36, 47);
    p.drawPath(cauda);
    p.drawEllipse(QRectF(28, 30, 36, 22));   // body
    p.drawEllipse(QRectF(56, 20, 16, 16));   // head
    p.setBrush(c.darker(130));
    p.drawEllipse(QRectF(34, 33, 22, 12));   // wing
    p.setBrush(QColor(230, 190, 60));
    // Open on the side that touches the head, so no outline separates the beak from it.
    QPainterPath bico;
    bico.moveTo(71, 26);
    bico.lineTo(80, 29);
    bico.lineTo(71, 31);
    p.drawPath(bico);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(63, 23, 5, 5));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(64.5, 24.5, 2.2, 2.2));
    p.setPen(QPen(QColor(90, 60, 40), 1.2));
    p.drawLine(QPointF(44, 51), QPointF(43, 58));
    p.drawLine(QPointF(50, 51), QPointF(51, 58));
}

// The body is a single curve from the tail tip along the back to the snout and back along the
// belly, ending where it began at (8, 52). The leg lines start near the belly edge, so reshaping
// the lower curves means moving them as well.
void desenhaReptil(QPainter& p, const QColor& c)
{
    p.setPen(QPen(c.darker(160), 0.8));
    p.setBrush(c);
    QPainterPath corpo;
    corpo.moveTo(8, 52);
    corpo.cubicTo(20, 44, 30, 56, 42, 48);
    corpo.cubicTo(52, 42, 64, 42, 74, 46);
    corpo.cubicTo(82, 44, 90, 46, 94, 50);
    corpo.cubicTo(90, 54, 82, 55, 74, 53);
    corpo.cubicTo(64, 56, 52, 56, 44, 54);
    corpo.cubicTo(30, 60, 20, 56, 8, 52);
    p.drawPath(corpo);
    p.setPen(QPen(c.darker(160), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 54), QPointF(46, 62));
    p.drawLine(QPointF(56, 54), QPointF(60, 62));
    p.drawLine(QPointF(70, 52), QPointF(66, 60));
    p.drawLine(QPointF(74, 52), QPointF(79, 59));
    p.setPen(Qt::NoPen);
    p.setBrush(c.lighter(130));
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QRectF(48 + i * 5.5, 46, 3, 2.2));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(88, 47.5, 1.8, 1.8));
}

// The figure is symmetrical about x = 50: a shape from 22 to 38 has its twin from 62 to 78. Legs
// are painted before the body, which covers their inner part, and the eyes after it so they sit on
// top.
void desenhaAnfibio(QPainter& p, const QColor& c)
{
    p.setPen(QPen(c.darker(160), 0.8));
    p.setBrush(QColor(70, 110, 60));
    p.drawEllipse(QRectF(18, 56, 64, 10)); // leaf
    p.setBrush(c);
    p.drawEllipse(QRectF(22, 46, 16, 14));  // hind legs
    p.drawEllipse(QRectF(62, 46, 16, 14));
    p.drawEllipse(QRectF(32, 30, 36, 28));  // body
    p.drawEllipse(QRectF(36, 26, 10, 10));  // eyes
    p.drawEllipse(QRectF(54, 26, 10, 10));
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QRectF(38.5, 28.5, 5, 5));
    p.drawEllipse(QRectF(56.5, 28.5, 5, 5));
    p.setBrush(c.lighter(140));
    p.drawEllipse(QRectF(40, 42, 20, 12));
}

// The tail's open ends and the tops of the legs fall inside the body ellipse, so these parts have
// to be painted before it. The ears come after the head and overlap its upper edge.
void desenhaMamifero(QPainter& p, const QColor& c)
{
    p.setPen(QPen(c.darker(160), 0.8));
    p.setBrush(c);
    QPainterPath cauda;
    cauda.moveTo(22, 40);
    cauda.cubicTo(10, 36, 8, 24, 14, 18);
    cauda.cubicTo(14, 28, 18, 34, 25, 37);
    p.drawPath(cauda);
    p.drawRoundedRect(QRectF(30, 46, 6, 18), 2, 2); // legs
    p.drawRoundedRect(QRectF(58, 46, 6, 18), 2, 2);
    p.drawEllipse(QRectF(20, 30, 50, 24));           // body
    p.drawEllipse(QRectF(60, 22, 22, 18));           // head
    p.drawEllipse(QRectF(62, 16, 7, 10));            // ears
    p.drawEllipse(QRectF(71, 16, 7, 10));
    p.setBrush(c.darker(140));
    p.drawEllipse(QRectF(80, 30, 5, 4));             // nose
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(73, 26, 3, 3));
}

// Serves both fish groups, which differ only in palette and background. The bubbles are white at
// low opacity so the water shows through.
void desenhaPeixe(QPainter& p, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QRectF(78 + i * 3, 14 + i * 7, 3.5, 3.5)); // bubbles
    p.setPen(QPen(c.darker(160), 0.8));
    p.setBrush(c);
    QPainterPath cauda;
    cauda.moveTo(26, 40);
    cauda.lineTo(10, 28);
    cauda.lineTo(13, 40);
    cauda.lineTo(10, 52);
    // The tail is closed explicitly because its last edge lies partly outside the body and needs
    // an outline. The fin below stays open, since the body covers its base.
    cauda.closeSubpath();
    p.drawPath(cauda);
    QPainterPath nadadeira;
    nadadeira.moveTo(44, 28);
    nadadeira.lineTo(52, 18);
    nadadeira.lineTo(60, 29);
    p.drawPath(nadadeira);
    p.drawEllipse(QRectF(22, 26, 56, 28));
    p.setBrush(c.lighter(135));
    p.drawEllipse(QRectF(34, 40, 36, 10));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(64, 33, 6, 6));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(66, 35, 2.6, 2.6));
}

void desenhaAbelha(QPainter& p, const QColor& c)
{
    p.setPen(QPen(QColor(60, 110, 50), 2));
    p.drawLine(QPointF(76, 74), QPointF(74, 50)); // flower stem
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 240, 250));
    // Six petals at 60 degree steps, their centres 7 units from the flower's centre. Neighbours
    // are then also 7 apart and, with a radius of 5, overlap; the gap of radius 2 left in the
    // middle is covered by the disc of radius 4.
    for (int i = 0; i < 6; ++i) {
        const qreal a = i * M_PI / 3;
        p.drawEllipse(QPointF(74 + 7 * qCos(a), 46 + 7 * qSin(a)), 5, 5);
    }
    p.setBrush(QColor(240, 190, 40));
    p.drawEllipse(QPointF(74, 46), 4, 4);
    p.setPen(QPen(QColor(120, 140, 160), 0.6));
    p.setBrush(QColor(220, 235, 250, 170));
    p.drawEllipse(QRectF(32, 12, 16, 22)); // wings
    p.drawEllipse(QRectF(44, 14, 14, 20));
    p.setPen(QPen(QColor(40, 30, 20), 0.8));
    p.setBrush(c);
    p.drawEllipse(QRectF(20, 32, 26, 16)); // abdomen
    p.setPen(QPen(QColor(30, 25, 20), 2.4));
    // The stripes are cut to the abdomen's height at their own x: at x = 27 the ellipse spans
    // about 32.9 to 47.1, and the line runs from 33 to 47. Changing the ellipse requires new end
    // points.
    p.drawLine(QPointF(27, 33), QPointF(27, 47));
    p.drawLine(QPointF(34, 32.5), QPointF(34, 47.5));
    p.setPen(QPen(QColor(40, 30, 20), 0.8));
    p.setBrush(QColor(70, 55, 40));
    p.drawEllipse(QRectF(44, 33, 12, 13)); // thorax
    p.drawEllipse(QRectF(55, 35, 9, 9));   // head
    p.drawLine(QPointF(61, 36), QPointF(66, 29));
    p.drawLine(QPointF(59, 35.5), QPointF(62, 28));
}

// Takes one random number per call to choose dark or light spots. The generator is the picture's
// own, not the species' one, so two butterflies in the same picture can have different spots.
void desenhaBorboleta(QPainter& p, const QColor& c, QRandomGenerator& r)
{
    const QColor manchas = r.bounded(2) ? QColor(30, 30, 30) : QColor(250, 250, 240);
    p.setPen(QPen(c.darker(170), 0.8));
    // One set of wing shapes serves both sides: the origin moves to x = 50 and a horizontal scale
    // of -1 mirrors it. A wing from 2 to 38 lands on 52 to 88 and, mirrored, on 12 to 48. Without
    // save and restore the second pass would start from the first one's transform.
    for (int lado : {-1, 1}) {
        p.save();
        p.translate(50, 38);
        p.scale(lado, 1);
        p.setBrush(c);
        p.drawEllipse(QRectF(2, -30, 36, 30));
        p.setBrush(c.darker(115));
        p.drawEllipse(QRectF(2, -2, 26, 24));
        p.setBrush(manchas);
        p.drawEllipse(QRectF(22, -22, 7, 7));
        p.drawEllipse(QRectF(12, 6, 5, 5));
        p.restore();
    }
    // The body is painted after the wings to fill the gap of 4 units between them.
    p.setBrush(QColor(40, 35, 30));
    p.drawEllipse(QRectF(47.5, 16, 5, 40));
    p.setPen(QPen(QColor(40, 35, 30), 0.8));
    p.drawLine(QPointF(49, 17), QPointF(44, 6));
    p.drawLine(QPointF(51, 17), QPointF(56, 6));
}

// Changes the painter's font, pen and brush without restoring them, so a caller that draws
// afterwards must set its own.
void marcaIlustracao(QPainter& p, const QRectF& r)
{
    const QString texto = QStringLiteral("ilustração");
    p.setFont(fonte(QStringLiteral("DejaVu Sans"), 10));
    // The font has to be set before this measurement. Only the width and height of the box are
    // used, because its origin is relative to the text baseline; the box is then placed 4 pixels
    // from the right and bottom edges.
    const QRectF caixa = p.fontMetrics().boundingRect(texto).adjusted(-4, -1, 4, 1);
    const QRectF onde(r.right() - caixa.width() - 4, r.bottom() - caixa.height() - 4, caixa.width(),
                      caixa.height());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(onde, 3, 3);
    p.setPen(Carvao);
    p.drawText(onde, Qt::AlignCenter, texto);
}

// Uses the odd-even rule, which is also drawPolygon's default, so a point counts as inside exactly
// where the shape is filled.
bool dentro(const QPolygonF& poli, const QPointF& ponto) { return poli.containsPoint(ponto, Qt::OddEvenFill); }
} // namespace

// `contorno` and `erro` must both be valid pointers. A failure of the last check leaves `contorno`
// already overwritten; reading or parsing failures leave it untouched.
bool LeContorno(const QString& caminho, Contorno* contorno, QString* erro)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        *erro = QStringLiteral("não foi possível ler %1").arg(caminho);
        return false;
    }
    QJsonParseError pe;
    // Chaining object() before looking at the error works because a failed parse gives a null
    // document, whose object is empty. A valid file with an array at its root also gives an empty
    // object and is refused by the frame check below.
    const QJsonObject o = QJsonDocument::fromJson(f.readAll(), &pe).object();
    if (pe.error != QJsonParseError::NoError) {
        *erro = QStringLiteral("%1: %2").arg(caminho, pe.errorString());
        return false;
    }
    contorno->quadro = QSizeF(o.value(QLatin1String("largura")).toDouble(), o.value(QLatin1String("altura")).toDouble());
    contorno->pontos.clear();
    // A missing or non-numeric coordinate is read as 0 and raises no error.
    for (const QJsonValue v : o.value(QLatin1String("pontos")).toArray()) {
        const QJsonArray xy = v.toArray();
        contorno->pontos << QPointF(xy.at(0).toDouble(), xy.at(1).toDouble());
    }
    // isEmpty is true when either side is zero or negative, so this check also protects the
    // divisions in ContornoEm.
    if (contorno->quadro.isEmpty() || contorno->pontos.size() < 3) {
        *erro = QStringLiteral("%1: contorno sem quadro ou com menos de três pontos").arg(caminho);
        return false;
    }
    return true;
}

// Takes the smaller of the two scale ratios to keep the proportions, then centres the result in
// the leftover space. A 200 x 100 frame in a 100 x 100 rectangle at the origin gets factor 0.5 and
// a vertical shift of 25, so (200, 100) becomes (100, 75). The frame counts, not the points' own
// bounds, so margins inside it are kept.
QPolygonF ContornoEm(const Contorno& contorno, const QRectF& destino)
{
    const qreal fator = qMin(destino.width() / contorno.quadro.width(), destino.height() / contorno.quadro.height());
    const QPointF deslocamento(destino.x() + (destino.width() - contorno.quadro.width() * fator) / 2,
                               destino.y() + (destino.height() - contorno.quadro.height() * fator) / 2);
    QPolygonF poli;
    for (const QPointF& ponto : contorno.pontos)
        poli << ponto * fator + deslocamento;
    return poli;
}

// The image takes the outline's own frame size, so the points are used unscaled, one unit per
// pixel.
QImage DesenhaFundoMapas(const Contorno& contorno)
{
    QImage img(contorno.quadro.toSize(), QImage::Format_RGB32);
    img.setDotsPerMeterX(11811); // 300 dpi
    img.setDotsPerMeterY(11811);
    img.fill(Qt::white);
    QPainter p(&img);
    // Without antialiasing the image holds just two colours, white and the region's; smoothing
    // would add blended pixels along the border.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(CorRegiaoFundo));
    p.drawPolygon(contorno.pontos, Qt::OddEvenFill);
    return img;
}

QImage DesenhaIcone(int lado)
{
    QImage img(lado, lado, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are on a 48 x 48 grid; a side of 96 gives a scale of 2. The alpha
    // format and transparent fill leave the corners outside the rounded square see-through.
    const qreal s = lado / 48.0;
    p.scale(s, s);
    p.setPen(Qt::NoPen);
    p.setBrush(Vermelho);
    p.drawRoundedRect(QRectF(1, 1, 46, 46), 9, 9);
    // an open book with a leaf over it
    p.setBrush(Papel);
    QPainterPath livro;
    livro.moveTo(8, 16);
    livro.quadTo(16, 12, 24, 16);
    livro.quadTo(32, 12, 40, 16);
    livro.lineTo(40, 38);
    livro.quadTo(32, 34, 24, 38);
    livro.quadTo(16, 34, 8, 38);
    livro.closeSubpath();
    p.drawPath(livro);
    p.setPen(QPen(Carvao, 2));
    p.drawLine(QPointF(24, 16), QPointF(24, 37));
    p.setPen(Qt::NoPen);
    p.setBrush(Carvao);
    QPainterPath folha;
    folha.moveTo(14, 30);
    folha.cubicTo(14, 20, 26, 18, 34, 20);
    folha.cubicTo(32, 28, 24, 32, 14, 30);
    p.drawPath(folha);
    return img;
}

// Horizontal positions follow the width of TamanhoLogo, but the text lines have fixed heights, so
// a change of its height needs these positions adjusted by hand.
QImage DesenhaLogo(const Contorno& contorno)
{
    QImage img = imagemVazia(TamanhoLogo, Papel);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(TamanhoLogo));
    // the region's shape, faint, behind the title
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 222, 222));
    p.drawPolygon(ContornoEm(contorno, r.adjusted(24, 40, -24, -40)));
    p.fillRect(QRectF(0, 0, r.width(), 10), Vermelho);
    p.fillRect(QRectF(0, r.height() - 10, r.width(), 10), Vermelho);

    p.setPen(Vermelho);
    p.setFont(fonte(QStringLiteral("DejaVu Serif"), 54, true));
    p.drawText(QRectF(0, 70, r.width(), 70), Qt::AlignCenter, QStringLiteral("Orquimba"));
    p.setPen(Carvao);
    p.setFont(fonte(QStringLiteral("DejaVu Sans"), 15));
    p.drawText(QRectF(10, 146, r.width() - 20, 48), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Livro da fauna ameaçada\ndo Estado do Tobiru"));
    p.setPen(QPen(Vermelho, 1.5));
    p.drawLine(QPointF(120, 206), QPointF(r.width() - 120, 206));
    p.setPen(QColor(110, 110, 110));
    p.setFont(fonte(QStringLiteral("DejaVu Sans"), 11, false, true));
    p.drawText(QRectF(0, 224, r.width(), 20), Qt::AlignCenter, QStringLiteral("Conteúdo de exemplo"));
    return img;
}

// Uses two generators: one from `semente` for background, size, place and butterfly spots, and one
// from the name for the colour alone. Keeping them apart lets pictures of one species vary while
// the colour stays the same.
QImage DesenhaIlustracao(int grupo, const QString& nome, quint32 semente, QSize tamanho, int vista)
{
    // Only shrinks: a size within the limit is kept, and a larger one is reduced in proportion
    // until both sides fit.
    if (tamanho.width() > TamanhoFotoMax.width() || tamanho.height() > TamanhoFotoMax.height())
        tamanho.scale(TamanhoFotoMax, Qt::KeepAspectRatio);
    QImage img = imagemVazia(tamanho, Papel);
    QRandomGenerator r(semente);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(QPointF(0, 0), QSizeF(tamanho));
    fundoDoGrupo(p, grupo, area, vista, r);

    // The animal in a 100 x 75 box, slightly varied in size and place: whole and centred; from its
    // other side, closer and off centre; or two of them.
    const qreal base = qMin(area.width() / 100.0, area.height() / 75.0);
    // Gives 0.78 up to 0.92 of the full fit, and below it a sideways shift between -6 and 6
    // pixels. Both numbers are drawn for every view, although the view with two animals ignores
    // the shift.
    const qreal variacao = 0.78 + 0.14 * r.generateDouble();
    const qreal desvio = (r.generateDouble() - 0.5) * 12;
    QRandomGenerator daEspecie(Semente(nome)); // one species, one colour, in all its photos
    const QColor c = corDoAnimal(grupo, daEspecie);
    // The transforms act on a point in reverse order of the calls: (50, 40) of the box goes to the
    // origin, is scaled, then lands on `centro`. With scale 3 and a centre at x = 200, the box's x
    // = 60 falls at 230, or at 170 when mirrored.
    auto animal = [&](qreal escala, QPointF centro, bool espelhado) {
        p.save();
        p.translate(centro);
        p.scale(espelhado ? -escala : escala, escala);
        p.translate(-50, -40);
        switch (grupo) {
        case 1: desenhaAve(p, c); break;
        case 2: desenhaReptil(p, c); break;
        case 3: desenhaAnfibio(p, c); break;
        case 4: desenhaMamifero(p, c); break;
        case 5:
        case 6: desenhaPeixe(p, c); break;
        case 7: desenhaAbelha(p, c); break;
        case 8: desenhaBorboleta(p, c, r); break;
        // An unknown group leaves only the background and the labels.
        default: break;
        }
        p.restore();
    };
    if (vista == 0) {
        animal(base * variacao, area.center() + QPointF(desvio, 0), false);
    } else if (vista == 1) {
        // The factor 1.55 brings the scale to between 1.2 and 1.43 times the full fit, so the box
        // is larger than the picture and its edges are clipped.
        animal(base * variacao * 1.55, QPointF(area.width() * 0.42 + desvio, area.height() * 0.55), true);
    } else {
        // At most 0.51 and 0.44 of the full fit, so the two boxes together are narrower than one
        // full box.
        animal(base * variacao * 0.55, QPointF(area.width() * 0.30, area.height() * 0.58), false);
        animal(base * variacao * 0.48, QPointF(area.width() * 0.72, area.height() * 0.50), true);
    }

    p.setFont(fonte(QStringLiteral("DejaVu Sans"), 12, false, true));
    // The text box is measured from the baseline, so the font's ascent is added to bring the top
    // of the line to about y = 6 before the padding.
    const QRectF rotulo = p.fontMetrics().boundingRect(nome).translated(8, 6 + p.fontMetrics().ascent()).adjusted(-4, -1, 4, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawRoundedRect(rotulo, 3, 3);
    p.setPen(Carvao);
    p.drawText(rotulo, Qt::AlignCenter, nome);
    marcaIlustracao(p, area);
    return img;
}

QImage DesenhaMapaRegiao(const Contorno& contorno, const QString& nome, quint32 semente)
{
    const QSize tamanho = TamanhoFotoMax;
    QImage img = imagemVazia(tamanho, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(QPointF(0, 0), QSizeF(tamanho));
    // The 30 pixels kept free above and below hold the title line and the legend.
    const QPolygonF poli = ContornoEm(contorno, area.adjusted(12, 30, -12, -30));
    p.setPen(QPen(Carvao, 1.4));
    p.setBrush(Papel);
    p.drawPolygon(poli);

    // the records: a few clusters of dots inside the shape
    QRandomGenerator r(semente);
    const QRectF caixa = poli.boundingRect();
    // One to three clusters of dots; `grupos` here has nothing to do with the animal groups.
    const int grupos = 1 + int(r.bounded(3u));
    p.setPen(QPen(Vermelho.darker(140), 0.8));
    p.setBrush(Vermelho);
    for (int g = 0; g < grupos; ++g) {
        QPointF centro;
        // Draws points from the bounding box until one falls inside the shape. This needs an
        // outline that encloses some area, or the loop would not end.
        do
            centro = QPointF(caixa.left() + r.generateDouble() * caixa.width(),
                             caixa.top() + r.generateDouble() * caixa.height());
        while (!dentro(poli, centro));
        const int n = 2 + int(r.bounded(6u));
        for (int i = 0; i < n; ++i) {
            // Spreads the 2 to 7 dots up to 30 pixels sideways and 20 up or down from the centre.
            // Those outside the outline are dropped, not redrawn, so a cluster near the border
            // shows fewer.
            const QPointF ponto = centro + QPointF((r.generateDouble() - 0.5) * 60, (r.generateDouble() - 0.5) * 40);
            if (dentro(poli, ponto))
                p.drawEllipse(ponto, 3.2, 3.2);
        }
    }
    p.setPen(Carvao);
    p.setFont(fonte(QStringLiteral("DejaVu Sans"), 12, true));
    p.drawText(QRectF(10, 6, area.width() - 20, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tobiru"));
    p.setFont(fonte(QStringLiteral("DejaVu Sans"), 11, false, true));
    p.drawText(QRectF(10, 6, area.width() - 20, 20), Qt::AlignRight | Qt::AlignVCenter, nome);
    p.setBrush(Vermelho);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(16, area.height() - 14), 3.2, 3.2);
    p.setPen(Carvao);
    p.setFont(fonte(QStringLiteral("DejaVu Sans"), 10));
    p.drawText(QRectF(24, area.height() - 24, 200, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Registros de ocorrência"));
    p.drawText(QRectF(0, area.height() - 24, area.width() - 10, 20), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Conteúdo de exemplo"));
    return img;
}

QImage DesenhaMapaPais(const Contorno& contorno, const QString& nome, quint32 semente)
{
    // The country's states as a tile map, roughly where each lies, each tile labelled with the
    // state's abbreviation; the region ("TB") is drawn in its own outline and always has records.
    struct Ladrilho {
        const char* sigla;
        // Row and column in the grid, counted from 0 at the top left.
        int linha, coluna;
    };
    static const Ladrilho estados[] = {
        {"RR", 0, 1}, {"AP", 0, 2},
        {"AM", 1, 0}, {"PA", 1, 1}, {"MA", 1, 2}, {"CE", 1, 3}, {"RN", 1, 4},
        {"AC", 2, 0}, {"RO", 2, 1}, {"TO", 2, 2}, {"PI", 2, 3}, {"PB", 2, 4},
        {"MT", 3, 1}, {"BA", 3, 2}, {"PE", 3, 3}, {"AL", 3, 4},
        {"GO", 4, 1}, {"DF", 4, 2}, {"MG", 4, 3}, {"SE", 4, 4},
        {"MS", 5, 1}, {"SP", 5, 2}, {"RJ", 5, 3}, {"ES", 5, 4},
        {"PR", 6, 1}, {"TB", 6, 2},
        {"SC", 7, 1},
        {"RS", 8, 1},
    };
    const QString regiao = QStringLiteral("TB");
    const QSize tamanho = TamanhoFotoMax;
    QImage img = imagemVazia(tamanho, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QRandomGenerator r(semente);
    // Tiles of 23 pixels every 25 leave gaps of 2. MG, at row 4 and column 3, starts at x = 196 +
    // 75 = 271 and y = 30 + 100 = 130. The five columns end at x = 319 and the nine rows at y =
    // 253.
    const qreal lado = 23, passo = 25;
    const QPointF origem(196, 30);
    const QFont fonteSigla = fonte(QStringLiteral("DejaVu Sans"), 9, true);

    // A label in white with a dark edge reads on red, on paper and across an outline.
    auto sigla = [&](const QRectF& caixa, const QString& texto, bool sobreVermelho, bool contornada) {
        if (!contornada) {
            p.setFont(fonteSigla);
            p.setPen(sobreVermelho ? QColor(Qt::white) : Carvao);
            p.drawText(caixa, Qt::AlignCenter, texto);
            return;
        }
        QPainterPath caminho;
        const QFontMetricsF m(fonteSigla);
        // addText takes a baseline position, so centring is done by hand. With ascent 9 and
        // descent 3 the baseline goes 3 below the centre, and the text spans 6 above to 6 below
        // it.
        const QPointF base(caixa.center().x() - m.horizontalAdvance(texto) / 2,
                           caixa.center().y() + (m.ascent() - m.descent()) / 2);
        caminho.addText(base, fonteSigla, texto);
        // The dark stroke is painted first and the white fill over it, which leaves only the outer
        // half of the stroke, about 1.1 pixels, as an edge. The other order would thin the
        // letters.
        p.setPen(QPen(Carvao, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(caminho);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(caminho);
    };

    for (const Ladrilho& e : estados) {
        const QString texto = QString::fromLatin1(e.sigla);
        const QRectF ladrilho(origem.x() + e.coluna * passo, origem.y() + e.linha * passo, lado, lado);
        const bool ehRegiao = texto == regiao;
        // The region skips the random draw, while every other state takes exactly one, in table
        // order, with a 30 in 100 chance of being red. Reordering the table therefore moves the
        // records of existing seeds to other states.
        const bool registro = ehRegiao || r.bounded(100u) < 30;
        // Pen and brush are set again for each tile because `sigla` leaves its own behind.
        p.setPen(QPen(Carvao, 1));
        p.setBrush(registro ? Vermelho : Papel);
        if (ehRegiao)
            p.drawPolygon(ContornoEm(contorno, ladrilho.adjusted(-3, -3, 3, 3)));
        else
            p.drawRoundedRect(ladrilho, 3, 3);
        sigla(ladrilho, texto, registro, ehRegiao);
    }

    p.setPen(Carvao);
    p.setFont(fonte(QStringLiteral("DejaVu Sans"), 11, false, true));
    p.drawText(QRectF(10, 6, tamanho.width() - 20, 20), Qt::AlignRight | Qt::AlignVCenter, nome);

    // The legend, at the left beside the tiles.
    p.setFont(fonte(QStringLiteral("DejaVu Sans"), 10, true));
    p.drawText(QRectF(10, 112, 130, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Legenda"));
    p.setFont(fonte(QStringLiteral("DejaVu Sans"), 10));
    // Samples are 14 pixels high and 22 apart; the text boxes are 18 high and start 2 pixels
    // higher, so both share a centre line, y = 141 for the first. Moving one set means moving the
    // other.
    const QRectF amostra(12, 134, 14, 14);
    p.setPen(QPen(Carvao, 1));
    p.setBrush(Vermelho);
    p.drawRoundedRect(amostra, 2, 2);
    p.setBrush(Papel);
    p.drawRoundedRect(amostra.translated(0, 22), 2, 2);
    p.setBrush(Vermelho);
    p.drawPolygon(ContornoEm(contorno, amostra.translated(0, 44).adjusted(-2, -2, 2, 2)));
    p.setPen(Carvao);
    p.drawText(QRectF(32, 132, 118, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Registros confirmados"));
    p.drawText(QRectF(32, 154, 118, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Sem registros"));
    p.drawText(QRectF(32, 176, 118, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TB: Estado do Tobiru"));
    p.setFont(fonte(QStringLiteral("DejaVu Sans"), 9));
    p.drawText(QRectF(12, 198, 140, 30), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Cada quadro é um estado, com a sua sigla."));
    p.drawText(QRectF(0, tamanho.height() - 22, tamanho.width() - 10, 18), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Conteúdo de exemplo"));
    return img;
}
