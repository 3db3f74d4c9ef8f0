/*
 * Replays GDI drawing calls on a QImage through a QPainter. Settings live in m_dc, which can be
 * stacked and restored, and selecting an object copies it there from the object table. Shapes go
 * through desenha, which adds them to an open path or hands them to pinta; text and pixels paint
 * directly. Before painting, prepara checks the transform, charges a work budget and loads clip,
 * raster operation and transform into the painter. Coordinates pass through world, page and device
 * mapping in that order, while clip regions are kept in image pixels.
 */
#include "platform/richtext/metafile/PintorGdi.h"

#include "platform/richtext/metafile/RegistrosMetarquivo.h"

#include <QFontMetricsF>
#include <QLinearGradient>

#include <algorithm>
#include <cmath>

using namespace gdi;

namespace {
constexpr int kMaxPilha = 1000;          // saved states
// Limits both the table size asked for at construction and the highest index criaObjeto accepts.
constexpr int kMaxObjetos = 65536;
constexpr qint64 kCustoRegistro = 256;   // pixels of budget each drawing record costs at least

// Besides NaN, infinity and huge coefficients this refuses a nearly singular matrix, because
// pincelQt and texto later invert the transform.
bool finito(const QTransform& t)
{
    const double v[] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
    for (double x : v)
        if (!std::isfinite(x) || std::abs(x) > 1e9) return false;
    return std::abs(t.determinant()) > 1e-12;
}

bool pontosFinitos(const QPolygonF& p)
{
    for (const QPointF& q : p)
        if (!std::isfinite(q.x()) || !std::isfinite(q.y())) return false;
    return true;
}

// Maps a stock object number to its colour. `pincel` tells brush from pen and `nulo` marks the
// ones that draw nothing. An unknown number yields an invalid QColor, which selecionaObjeto takes
// as a sign to leave the selection alone.
QColor estoque(uint32_t i, bool* pincel, bool* nulo)
{
    *nulo = false;
    *pincel = true;
    switch (i) {
    case 0: return Qt::white;
    case 1: return QColor(192, 192, 192);
    case 2: return QColor(128, 128, 128);
    case 3: return QColor(64, 64, 64);
    case 4: return Qt::black;
    case 5: *nulo = true; return Qt::black;
    case 18: return Qt::white;   // DC_BRUSH
    case 6: *pincel = false; return Qt::white;
    case 7: case 19: *pincel = false; return Qt::black;
    case 8: *pincel = false; *nulo = true; return Qt::black;
    default: *pincel = false; *nulo = true; return QColor();
    }
}
}

PintorGdi::PintorGdi(QImage& imagem, const QTransform& dispositivo, double pxPorMm,
                     const LimitesMetarquivo& limites, int objetos)
    : m_imagem(imagem), m_dispositivo(dispositivo), m_pxPorMm(pxPorMm > 0 ? pxPorMm : 96 / 25.4),
      m_limites(limites)
{
    // A negative or oversized count from the caller is brought into range before it becomes an
    // allocation.
    m_objetos.resize(size_t(std::clamp(objetos, 0, kMaxObjetos)));
    const qint64 area = qint64(imagem.width()) * imagem.height();
    // The budget equals 200 fills of the whole image, with a floor for small ones: 1000 x 1000
    // gives 200 million, while 100 x 100 would give 2 million and is raised to 50 million.
    m_orcamento = std::max<qint64>(area * 200, 50'000'000);
    // The painter stays open on the caller's image until the destructor ends it, so the image must
    // outlive this object.
    m_p.begin(&m_imagem);
    m_p.setRenderHint(QPainter::Antialiasing);
    m_p.setRenderHint(QPainter::SmoothPixmapTransform);
}

PintorGdi::~PintorGdi() { m_p.end(); }

bool PintorGdi::contaPixelsBitmap(qint64 pixels)
{
    // A refused bitmap is not added to the count, so a smaller one that still fits can pass later.
    if (pixels < 0 || m_pixelsBitmap + pixels > m_limites.maxPixelsTotal) return false;
    m_pixelsBitmap += pixels;
    return true;
}

// ---- settings and mapping

void PintorGdi::salva()
{
    if (m_pilha.size() < kMaxPilha) m_pilha.append(m_dc);
}

void PintorGdi::restaura(int quantos)
{
    // negative: that many states back; positive: the state saved as that number
    qsizetype alvo = quantos < 0 ? m_pilha.size() + quantos : qsizetype(quantos) - 1;
    // With three states saved, -1 gives index 2, the latest, and 1 gives index 0, the oldest. Zero
    // gives -1 and is ignored, like a number beyond the stack.
    if (alvo < 0 || alvo >= m_pilha.size()) return;
    m_dc = m_pilha[alvo];
    // The restored state leaves the stack together with those saved after it. The painter's clip
    // is not touched here; prepara notices the difference at the next drawing.
    m_pilha.resize(alvo);
}

void PintorGdi::setModoMapa(int modo)
{
    if (modo >= MM_TEXT && modo <= MM_ANISOTROPIC) m_dc.modoMapa = modo;
}

void PintorGdi::setExtensaoJanela(QSizeF s)
{
    // A zero extent is ignored because pagina() divides by the window extent.
    if (s.width() != 0 && s.height() != 0) m_dc.extensaoJanela = s;
}

void PintorGdi::setExtensaoVista(QSizeF s)
{
    // A zero here would flatten the mapping to a singular matrix, and prepara would then refuse
    // each drawing.
    if (s.width() != 0 && s.height() != 0) m_dc.extensaoVista = s;
}

void PintorGdi::escalaJanela(double xn, double xd, double yn, double yd)
{
    if (xd == 0 || yd == 0) return;
    // Going through the setter means a numerator of zero leaves the old extent in place.
    setExtensaoJanela(QSizeF(m_dc.extensaoJanela.width() * xn / xd, m_dc.extensaoJanela.height() * yn / yd));
}

void PintorGdi::escalaVista(double xn, double xd, double yn, double yd)
{
    if (xd == 0 || yd == 0) return;
    setExtensaoVista(QSizeF(m_dc.extensaoVista.width() * xn / xd, m_dc.extensaoVista.height() * yn / yd));
}

void PintorGdi::setMundo(const QTransform& t, int modo)
{
    switch (modo) {
    case MWT_IDENTITY: m_dc.mundo = QTransform(); break;
    // QTransform products apply the left factor first, so this runs `t` before the existing world
    // transform, and the next case runs it after.
    case MWT_LEFTMULTIPLY: m_dc.mundo = t * m_dc.mundo; break;
    case MWT_RIGHTMULTIPLY: m_dc.mundo = m_dc.mundo * t; break;
    case MWT_SET: m_dc.mundo = t; break;
    default: return;
    }
    // A product that has overflowed or collapsed falls back to identity, so that later drawings
    // still have a usable mapping.
    if (!finito(m_dc.mundo)) m_dc.mundo = QTransform();
}

QTransform PintorGdi::pagina() const
{
    double sx = 1, sy = 1;
    const double mm = m_pxPorMm;
    switch (m_dc.modoMapa) {
    // The metric and English modes fix the size of a unit, here 0.1 mm, so 100 units at 96 dpi are
    // about 37.8 pixels. Their y axis points up, hence the negative sy.
    case MM_LOMETRIC: sx = mm * 0.1; sy = -sx; break;
    case MM_HIMETRIC: sx = mm * 0.01; sy = -sx; break;
    case MM_LOENGLISH: sx = mm * 0.254; sy = -sx; break;
    case MM_HIENGLISH: sx = mm * 0.0254; sy = -sx; break;
    case MM_TWIPS: sx = mm * 25.4 / 1440; sy = -sx; break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
        sx = m_dc.extensaoVista.width() / m_dc.extensaoJanela.width();
        sy = m_dc.extensaoVista.height() / m_dc.extensaoJanela.height();
        // Both axes take the smaller magnitude but keep their own sign: sx = 2 and sy = -3 become
        // 2 and -2.
        if (m_dc.modoMapa == MM_ISOTROPIC) {
            const double m = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
        break;
    default: break;
    }
    // The offsets make the window origin land on the viewport origin. With window origin 10,
    // viewport origin 5 and sx = 2 the offset is 5 - 20 = -15, and x = 10 maps to 5.
    return QTransform(sx, 0, 0, sy, m_dc.origemVista.x() - m_dc.origemJanela.x() * sx,
                      m_dc.origemVista.y() - m_dc.origemJanela.y() * sy);
}

// World first, then page, then device; the order matters because matrix products do not commute.
QTransform PintorGdi::total() const { return m_dc.mundo * pagina() * m_dispositivo; }

// One figure for the scale when the axes differ, the square root of the area factor: 2 across and
// 8 down give 4. Pen widths are judged with it.
double PintorGdi::escala(const QTransform& t) const { return std::sqrt(std::abs(t.determinant())); }

// ---- objects

void PintorGdi::criaObjeto(int64_t indice, ObjetoGdi objeto)
{
    // A negative index asks for the first free slot, so slots emptied by apagaObjeto are used
    // again in table order.
    if (indice < 0) {
        for (ObjetoGdi& o : m_objetos)
            if (o.tipo == ObjetoGdi::Vazio) {
                o = std::move(objeto);
                return;
            }
        return;   // the table is full: the object is lost, as GDI would fail to create it
    }
    if (indice >= kMaxObjetos) return;
    // An explicit index past the end grows the table, which may move its entries; a pointer
    // obtained from objeto() must not be kept across this call.
    if (size_t(indice) >= m_objetos.size()) m_objetos.resize(size_t(indice) + 1);
    m_objetos[size_t(indice)] = std::move(objeto);
}

const ObjetoGdi* PintorGdi::objeto(uint32_t indice) const
{
    // Returns null for an index out of range and for an empty slot alike.
    return indice < m_objetos.size() && m_objetos[indice].tipo != ObjetoGdi::Vazio ? &m_objetos[indice] : nullptr;
}

void PintorGdi::selecionaObjeto(uint32_t indice)
{
    if (indice & 0x80000000u) {   // a stock object
        bool pincel, nulo;
        const QColor c = estoque(indice & 0x7FFFFFFFu, &pincel, &nulo);
        const uint32_t i = indice & 0x7FFFFFFFu;
        // These stock numbers are fonts and bring back the default FonteGdi. Number 15 is left out
        // because it is the default palette.
        if (i >= 10 && i <= 17 && i != 15) { m_dc.fonte = FonteGdi(); return; }
        if (!c.isValid()) return;
        if (pincel) {
            m_dc.pincel = PincelGdi();
            m_dc.pincel.estilo = nulo ? BS_NULL : BS_SOLID;
            m_dc.pincel.cor = c;
        } else {
            m_dc.caneta = CanetaGdi();
            m_dc.caneta.estilo = nulo ? PS_NULL : PS_SOLID;
            m_dc.caneta.cor = c;
        }
        return;
    }
    const ObjetoGdi* o = objeto(indice);
    if (!o) return;
    switch (o->tipo) {
    case ObjetoGdi::Caneta: m_dc.caneta = o->caneta; break;
    case ObjetoGdi::Pincel: m_dc.pincel = o->pincel; break;
    case ObjetoGdi::Fonte: m_dc.fonte = o->fonte; break;
    // A selected region becomes the clip at once, mapped with the transform in force now; later
    // mapping changes do not move it.
    case ObjetoGdi::Regiao: recorteCombina(regiaoLogica(o->retangulos), RGN_COPY); break;
    default: break;
    }
}

void PintorGdi::apagaObjeto(uint32_t indice)
{
    // Pens, brushes and fonts were copied into m_dc when selected, so one that is still in use
    // keeps drawing after its slot is emptied.
    if (indice < m_objetos.size()) m_objetos[indice] = ObjetoGdi();
}

// ---- drawing helpers

bool PintorGdi::prepara(const QTransform& t, const QRectF& limitesImagem)
{
    if (!finito(t) || m_orcamento <= 0) return false;
    const QRectF dentro = limitesImagem.intersected(QRectF(m_imagem.rect()));
    // Charged before the test for being outside, so records that show nothing still use up budget.
    // A shape covering 100 x 50 visible pixels costs 256 + 5000 = 5256. The last one may push the
    // balance below zero, and the next is then refused.
    m_orcamento -= kCustoRegistro + (dentro.isValid() ? qint64(dentro.width() * dentro.height()) : 0);
    if (!dentro.isValid() && !limitesImagem.isEmpty()) return false;   // wholly outside the picture
    if (m_dc.recorte) {
        // m_ultimoRecorte remembers the clip the painter holds, which saves setting the same
        // region again for each record. Code that changes the painter's clip elsewhere must update
        // it.
        if (!m_ultimoRecorte || *m_ultimoRecorte != *m_dc.recorte) {
            // The region is in image pixels, and QPainter would otherwise run it through the
            // transform left by the previous record.
            m_p.resetTransform();
            m_p.setClipRegion(*m_dc.recorte);
            m_ultimoRecorte = m_dc.recorte;
        }
    } else if (m_ultimoRecorte) {
        m_p.setClipping(false);
        m_ultimoRecorte.reset();
    }
    // R2_BLACK, R2_WHITE and R2_NOP are not composition modes here; canetaQt and pincelQt turn
    // them into a fixed colour or into no pen and no brush.
    QPainter::CompositionMode modo = QPainter::CompositionMode_SourceOver;
    switch (m_dc.rop2) {
    case R2_XORPEN: modo = QPainter::RasterOp_SourceXorDestination; break;
    case R2_MASKPEN: modo = QPainter::RasterOp_SourceAndDestination; break;
    case R2_MERGEPEN: modo = QPainter::RasterOp_SourceOrDestination; break;
    case R2_NOT: modo = QPainter::RasterOp_NotDestination; break;
    default: break;
    }
    m_p.setCompositionMode(modo);
    m_p.setTransform(t);
    return true;
}

QPen PintorGdi::canetaQt(const QTransform& t, const QRectF& limitesImagem) const
{
    const CanetaGdi& c = m_dc.caneta;
    // The pen style packs several fields: the low four bits are the line type, and the end cap,
    // join and geometric flag are read from higher bits below.
    const int tipo = c.estilo & 0xF;
    if (tipo == PS_NULL || m_dc.rop2 == R2_NOP) return Qt::NoPen;
    QColor cor = m_dc.rop2 == R2_BLACK ? QColor(Qt::black) : m_dc.rop2 == R2_WHITE ? QColor(Qt::white) : c.cor;
    QPen p(cor);
    const double s = escala(t);
    const double lado = std::max(m_imagem.width(), m_imagem.height());
    // A width of zero, or one that would come out under a pixel, becomes a cosmetic one-pixel line
    // so that it stays visible: 20 units at scale 0.04 would be 0.8 pixels.
    if (c.largura <= 0 || c.largura * s < 1.0) {
        p.setWidthF(1);
        p.setCosmetic(true);
    } else {
        // The width is in logical units, so the cap of four image sides is divided by the scale: a
        // 500-pixel side at scale 2 allows 1000 units, or 2000 pixels.
        p.setWidthF(std::min(c.largura, 4 * lado / s));
    }
    // dashes over a very long outline would make millions of segments
    const bool longo = limitesImagem.width() > 16 * lado || limitesImagem.height() > 16 * lado;
    if (!longo) {
        switch (tipo) {
        case PS_DASH: p.setStyle(Qt::DashLine); break;
        case PS_DOT: case PS_ALTERNATE: p.setStyle(Qt::DotLine); break;
        case PS_DASHDOT: p.setStyle(Qt::DashDotLine); break;
        case PS_DASHDOTDOT: p.setStyle(Qt::DashDotDotLine); break;
        case PS_USERSTYLE:
            // A custom pattern needs at least one dash and one gap; with fewer entries the line
            // stays solid.
            if (c.tracos.size() >= 2) p.setDashPattern(c.tracos);
            break;
        default: break;
        }
    }
    // One-pixel cosmetic lines without the geometric flag keep Qt's default caps and joins.
    if (c.estilo & PS_GEOMETRIC || !p.isCosmetic()) {
        p.setCapStyle((c.estilo & 0xF00) == PS_ENDCAP_SQUARE ? Qt::SquareCap
                      : (c.estilo & 0xF00) == PS_ENDCAP_FLAT ? Qt::FlatCap : Qt::RoundCap);
        p.setJoinStyle((c.estilo & 0xF000) == PS_JOIN_BEVEL ? Qt::BevelJoin
                       : (c.estilo & 0xF000) == PS_JOIN_MITER ? Qt::MiterJoin : Qt::RoundJoin);
    }
    return p;
}

// Builds the Qt brush for painting under `t`, which must be invertible. Callers meet this by
// passing prepara first.
QBrush PintorGdi::pincelQt(const PincelGdi& b, const QTransform& t) const
{
    if (m_dc.rop2 == R2_NOP) return Qt::NoBrush;
    if (m_dc.rop2 == R2_BLACK) return QBrush(Qt::black);
    if (m_dc.rop2 == R2_WHITE) return QBrush(Qt::white);
    QBrush r;
    switch (b.estilo) {
    case BS_NULL: return Qt::NoBrush;
    case BS_HATCHED: {
        static const Qt::BrushStyle hachuras[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                  Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        // A hatch number outside the table falls back to a solid fill instead of reading past the
        // array.
        r = QBrush(b.cor, b.hachura >= 0 && b.hachura < 6 ? hachuras[b.hachura] : Qt::SolidPattern);
        break;
    }
    case BS_PATTERN:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT:
        // A pattern brush whose bitmap is missing fills with its plain colour.
        if (b.padrao.isNull()) return QBrush(b.cor);
        r = QBrush(b.padrao);
        break;
    default: return QBrush(b.cor);
    }
    r.setTransform(t.inverted());   // patterns and hatches keep their size in the picture's pixels
    return r;
}

void PintorGdi::preenche(const QPainterPath& p, const PincelGdi& pincel, const QTransform& t)
{
    const QBrush b = pincelQt(pincel, t);
    if (b.style() == Qt::NoBrush) return;
    // Hatch lines leave gaps, and in opaque mode those gaps show the background colour, so it has
    // to go down before the hatch.
    if (pincel.estilo == BS_HATCHED && m_dc.modoFundo == OPAQUE) m_p.fillPath(p, m_dc.corFundo);
    m_p.fillPath(p, b);
}

// Common exit for shape records. While a path is open the shape is just collected, `fechado` is
// dropped, and usaCaminho later decides on fill and outline.
void PintorGdi::desenha(const QPainterPath& caminho, bool fechado)
{
    if (m_caminhoAberto) {
        m_caminho.addPath(caminho);
        return;
    }
    pinta(caminho, fechado, true);
}

namespace {
// The part of the segment a-b inside `r` (Liang-Barsky); false when none.
bool recortaSegmento(QPointF& a, QPointF& b, const QRectF& r)
{
    // t0 and t1 bound the visible part as fractions of the segment. For (-10,5) to (10,5) against
    // x from 0 to 10, the left edge gives t0 = 10/20 = 0.5 and the right edge t1 = 1, so the
    // result runs from (0,5) to (10,5).
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // The segment is parallel to this edge: it is either wholly on the outer side, or the edge
        // does not limit it.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment is entering through this edge, which raises t0; a
        // positive one means it is leaving, which lowers t1.
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // The endpoints are overwritten only on success, and both are computed from the original
    // start.
    const QPointF a0 = a;
    a = a0 + QPointF(dx * t0, dy * t0);
    b = a0 + QPointF(dx * t1, dy * t1);
    return true;
}
}

// Paints a path given in logical units. Shapes near the picture are drawn directly under the
// transform; larger ones are first mapped to image pixels and cut.
void PintorGdi::pinta(const QPainterPath& caminho, bool preencheIt, bool contorna)
{
    const QTransform t = total();
    const double s = escala(t);
    // Half the pen width in pixels, plus one for the antialiased edge, by which the outline
    // reaches beyond the path.
    const double meia = m_dc.caneta.largura * s / 2 + 1;
    // The control point rectangle encloses the curves and is cheaper to get than their exact
    // bounds.
    const QRectF limites = t.mapRect(caminho.controlPointRect()).adjusted(-meia, -meia, meia, meia);
    if (!prepara(t, limites)) return;
    QPainterPath p = caminho;
    p.setFillRule(m_dc.modoPreenche == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    QPen caneta = contorna ? canetaQt(t, limites) : QPen(Qt::NoPen);
    // The margin puts the cut edges outside the visible picture, so the pen does not show them. It
    // is capped so that a very wide pen cannot make the cutting box itself huge.
    const double margem = std::min(meia, double(std::max(m_imagem.width(), m_imagem.height()))) + 2;
    const QRectF dentro = QRectF(m_imagem.rect()).adjusted(-margem, -margem, margem, margem);
    if (dentro.contains(limites)) {
        if (preencheIt) preenche(p, m_dc.pincel, t);
        if (caneta.style() != Qt::NoPen) m_p.strokePath(p, caneta);
        return;
    }
    // Qt rasterises a shape far larger than the picture slowly: cut it to the picture first
    const QPainterPath naImagem = t.map(p);
    // From here on the coordinates are image pixels. The painter's transform must therefore be
    // identity, the brush gets an identity transform, and the pen width is scaled by hand.
    m_p.resetTransform();
    if (preencheIt) {
        QPainterPath r;
        r.addRect(dentro);
        QPainterPath cortado = naImagem.intersected(r);
        // The cut path is a new object, so the fill rule is carried over to it.
        cortado.setFillRule(p.fillRule());
        preenche(cortado, m_dc.pincel, QTransform());
    }
    if (caneta.style() == Qt::NoPen) return;
    // A pen of 10 units at scale 0.5 becomes 5 pixels. A cosmetic pen is already measured in
    // pixels.
    if (!caneta.isCosmetic()) caneta.setWidthF(caneta.widthF() * s);
    QPainterPath linhas;
    // The outline is cut segment by segment instead of using the cut fill, whose edges along the
    // box would be stroked as if they belonged to the shape.
    for (const QPolygonF& poligono : naImagem.toSubpathPolygons()) {
        for (qsizetype i = 0; i + 1 < poligono.size(); ++i) {
            QPointF a = poligono[i], b = poligono[i + 1];
            if (!recortaSegmento(a, b, dentro)) continue;
            // Segments that still meet stay in one subpath, so they keep their joins and dash run;
            // a new one starts where a piece was cut away.
            if (linhas.elementCount() == 0 || linhas.currentPosition() != a) linhas.moveTo(a);
            linhas.lineTo(b);
        }
    }
    m_p.strokePath(linhas, caneta);
}

// ---- drawing records

void PintorGdi::moveTo(QPointF p)
{
    // The current position and the open path move together, so that a following linhaPara
    // continues from the same point.
    m_dc.atual = p;
    if (m_caminhoAberto) m_caminho.moveTo(p);
}

void PintorGdi::linhaPara(QPointF p)
{
    if (m_caminhoAberto) {
        // The current position may have changed without the path knowing, for example through
        // restaura; the line then starts a new subpath at the right place.
        if (m_caminho.elementCount() == 0 || m_caminho.currentPosition() != m_dc.atual) m_caminho.moveTo(m_dc.atual);
        m_caminho.lineTo(p);
    } else {
        QPainterPath c(m_dc.atual);
        c.lineTo(p);
        desenha(c, false);
    }
    m_dc.atual = p;
}

void PintorGdi::polilinha(const QPolygonF& pontos, bool daAtual)
{
    if (pontos.isEmpty() || !pontosFinitos(pontos)) return;
    if (daAtual) {
        // Point by point through linhaPara the lines extend the current figure, whereas addPath in
        // desenha would start a separate one.
        if (m_caminhoAberto) {
            for (const QPointF& p : pontos) linhaPara(p);
            return;
        }
        QPolygonF todos;
        todos << m_dc.atual << pontos;
        QPainterPath c;
        c.addPolygon(todos);
        desenha(c, false);
        // Just the variant that starts at the current position moves it; the plain polyline below
        // leaves it where it was.
        m_dc.atual = pontos.last();
        return;
    }
    if (pontos.size() < 2) return;
    QPainterPath c;
    c.addPolygon(pontos);
    desenha(c, false);
}

void PintorGdi::poligonos(const QVector<QPolygonF>& poligonos)
{
    // The polygons share one path so that the fill rule works across them: under the alternate
    // rule a square inside another leaves a hole. A polygon with too few or non-finite points is
    // skipped and the others stay.
    QPainterPath c;
    for (const QPolygonF& p : poligonos) {
        if (p.size() < 2 || !pontosFinitos(p)) continue;
        c.addPolygon(p);
        c.closeSubpath();
    }
    if (!c.isEmpty()) desenha(c, true);
}

void PintorGdi::polilinhas(const QVector<QPolygonF>& linhas)
{
    QPainterPath c;
    for (const QPolygonF& p : linhas)
        if (p.size() >= 2 && pontosFinitos(p)) c.addPolygon(p);
    if (!c.isEmpty()) desenha(c, false);
}

void PintorGdi::bezier(const QPolygonF& pontos, bool daAtual)
{
    if (!pontosFinitos(pontos)) return;
    qsizetype i = 0;
    QPainterPath c;
    if (daAtual) {
        c.moveTo(m_dc.atual);
    } else {
        if (pontos.isEmpty()) return;
        c.moveTo(pontos[0]);
        i = 1;
    }
    // Each curve takes two control points and an end point. Leftovers are ignored: of five points
    // with their own start, the first four make one curve and the fifth is unused.
    for (; i + 2 < pontos.size(); i += 3) c.cubicTo(pontos[i], pontos[i + 1], pontos[i + 2]);
    if (c.elementCount() < 2) return;
    if (daAtual) m_dc.atual = c.currentPosition();
    if (m_caminhoAberto && daAtual) {
        if (m_caminho.elementCount() == 0) m_caminho.moveTo(c.elementAt(0));
        // connectPath continues the open figure, so a later fechaFigura closes it as a whole. The
        // path needs a start point first if it is still empty.
        m_caminho.connectPath(c);
        return;
    }
    desenha(c, false);
}

void PintorGdi::poliDesenho(const QPolygonF& pontos, const QByteArray& tipos)
{
    if (!pontosFinitos(pontos)) return;
    QPainterPath c(m_dc.atual);
    for (qsizetype i = 0; i < pontos.size() && i < tipos.size(); ++i) {
        const int t = uint8_t(tipos[i]);
        // The lowest bit is a flag and the remaining bits are the kind, so the value 3 means a
        // line to this point followed by closing the figure.
        switch (t & ~1) {
        case 6: c.moveTo(pontos[i]); break;   // PT_MOVETO
        case 2: c.lineTo(pontos[i]); break;   // PT_LINETO
        case 4:                               // PT_BEZIERTO: three points
            if (i + 2 < pontos.size()) {
                c.cubicTo(pontos[i], pontos[i + 1], pontos[i + 2]);
                // Together with the loop's own increment this steps over the three points of the
                // curve.
                i += 2;
            }
            break;
        default: break;
        }
        if (t & 1) c.closeSubpath();          // PT_CLOSEFIGURE
    }
    m_dc.atual = c.currentPosition();
    desenha(c, false);
}

void PintorGdi::retangulo(const QRectF& r, QSizeF cantos)
{
    QPainterPath c;
    // The corners may come in either order, and mirrored mappings are common, so the sides are
    // made positive first.
    const QRectF n = r.normalized();
    if (cantos.width() > 0 && cantos.height() > 0)
        c.addRoundedRect(n, std::min(cantos.width(), n.width()) / 2, std::min(cantos.height(), n.height()) / 2);
    else
        c.addRect(n);
    desenha(c, true);
}

void PintorGdi::elipse(const QRectF& r)
{
    QPainterPath c;
    c.addEllipse(r.normalized());
    desenha(c, true);
}

QPainterPath PintorGdi::arcoCaminho(const QRectF& caixa, QPointF inicio, QPointF fim, TipoArco tipo) const
{
    const QRectF r = caixa.normalized();
    const QPointF centro = r.center();
    // The tiny minimum keeps the angle calculation from dividing by zero when the box is flat.
    const double rx = std::max(r.width() / 2, 1e-9), ry = std::max(r.height() / 2, 1e-9);
    // the angles of the radial lines, on the ellipse's own parameter, counter-clockwise
    auto angulo = [&](QPointF p) {
        // Dividing by the radii turns the ellipse into a unit circle, and y is negated because it
        // grows downwards: a point straight above the centre gives 90 degrees.
        return std::atan2(-(p.y() - centro.y()) / ry, (p.x() - centro.x()) / rx) * 180 / M_PI;
    };
    const double a0 = angulo(inicio), a1 = angulo(fim);
    double varre = a1 - a0;
    // The sweep is forced to the sign of the arc direction. From 0 to 90 degrees it is 90
    // counter-clockwise but 90 - 360 = -270 clockwise; equal start and end angles give a full
    // turn.
    if (m_dc.direcaoArco == AD_CLOCKWISE) {
        if (varre >= 0) varre -= 360;
    } else if (varre <= 0) {
        varre += 360;
    }
    QPainterPath c;
    if (tipo == TipoArco::Torta) {
        // Starting at the centre makes arcTo add the first straight side of the pie, and closing
        // the figure adds the second.
        c.moveTo(centro);
        c.arcTo(r, a0, varre);
        c.closeSubpath();
    } else {
        c.arcMoveTo(r, a0);
        c.arcTo(r, a0, varre);
        if (tipo == TipoArco::Corda) c.closeSubpath();
    }
    return c;
}

void PintorGdi::arco(const QRectF& caixa, QPointF inicio, QPointF fim, TipoArco tipo)
{
    QPainterPath c = arcoCaminho(caixa, inicio, fim, tipo);
    if (c.isEmpty()) return;   // an empty box
    if (tipo == TipoArco::ArcoPara) {
        // This variant first draws a line from the current position to the start of the arc, and
        // then leaves the current position at the arc's end.
        QPainterPath l(m_dc.atual);
        l.lineTo(c.elementAt(0));
        l.connectPath(c);
        c = l;
        m_dc.atual = c.currentPosition();
        if (m_caminhoAberto) {
            if (m_caminho.elementCount() == 0) m_caminho.moveTo(c.elementAt(0));
            m_caminho.connectPath(c);
            return;
        }
    }
    desenha(c, tipo == TipoArco::Corda || tipo == TipoArco::Torta);
}

void PintorGdi::arcoAngulo(QPointF centro, double raio, double inicio, double varredura)
{
    if (!std::isfinite(inicio) || !std::isfinite(varredura) || raio < 0) return;
    // Limited to ten turns either way, so that a huge sweep cannot produce an endless run of curve
    // pieces.
    varredura = std::clamp(varredura, -3600.0, 3600.0);
    const QRectF r(centro.x() - raio, centro.y() - raio, 2 * raio, 2 * raio);
    QPainterPath c(m_dc.atual);
    // A scratch path that serves to find the point where the arc begins, so the connecting line
    // can be drawn to it.
    QPainterPath arco;
    arco.arcMoveTo(r, inicio);
    c.lineTo(arco.currentPosition());
    c.arcTo(r, inicio, varredura);
    m_dc.atual = c.currentPosition();
    if (m_caminhoAberto) {
        if (m_caminho.elementCount() == 0) m_caminho.moveTo(c.elementAt(0));
        m_caminho.connectPath(c);
        return;
    }
    desenha(c, false);
}

void PintorGdi::pixel(QPointF p, const QColor& cor)
{
    const QTransform t = total();
    const QPointF q = t.map(p);
    // Painted under the identity transform so the mark is one image pixel at any mapping; floor
    // puts a position of 3.7 in pixel 3.
    if (!prepara(QTransform(), QRectF(q, QSizeF(1, 1)))) return;
    m_p.fillRect(QRectF(std::floor(q.x()), std::floor(q.y()), 1, 1), cor);
}

void PintorGdi::preencheRegiao(const QRegion& regiao, const PincelGdi& pincel)
{
    // The region is already in image pixels, so neither the bounds nor the fill go through the
    // logical mapping.
    if (regiao.isEmpty() || !prepara(QTransform(), regiao.boundingRect())) return;
    QPainterPath c;
    c.addRegion(regiao);
    preenche(c, pincel, QTransform());
}

void PintorGdi::contornaRegiao(const QRegion& regiao, const PincelGdi& pincel, QSizeF espessura)
{
    if (regiao.isEmpty()) return;
    const QTransform t = total();
    // Subtracting the mapped origin removes the translation and leaves the thickness as a pure
    // length in pixels.
    const QPointF e = QPointF(t.map(QPointF(espessura.width(), espessura.height())) - t.map(QPointF(0, 0)));
    const int ex = std::clamp(int(std::abs(e.x()) + 0.5), 1, 1000), ey = std::clamp(int(std::abs(e.y()) + 0.5), 1, 1000);
    // A pixel belongs to the inside when it stays in the region after a shift in each of the four
    // directions. A 10 x 10 region with thickness 1 keeps an 8 x 8 core, and subtracting it leaves
    // a one-pixel frame.
    const QRegion dentro = regiao.translated(ex, 0).intersected(regiao.translated(-ex, 0))
                               .intersected(regiao.translated(0, ey)).intersected(regiao.translated(0, -ey));
    preencheRegiao(regiao.subtracted(dentro), pincel);
}

void PintorGdi::gradienteRetangulo(const QRectF& r, const QColor& a, const QColor& b, bool vertical)
{
    const QTransform t = total();
    if (!prepara(t, t.mapRect(r))) return;
    const QRectF n = r.normalized();
    // The rectangle is normalised first, so `a` is at the left or top in logical coordinates and
    // `b` at the opposite side.
    QLinearGradient g(n.topLeft(), vertical ? n.bottomLeft() : n.topRight());
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    m_p.fillRect(n, g);
}

// Fills the whole triangle with the one colour it is given; there is no blending between corners.
void PintorGdi::gradienteTriangulo(const QPolygonF& tri, const QColor& media)
{
    const QTransform t = total();
    if (!pontosFinitos(tri) || !prepara(t, t.mapRect(tri.boundingRect()))) return;
    QPainterPath c;
    c.addPolygon(tri);
    m_p.fillPath(c, media);
}

// ---- text

void PintorGdi::texto(QPointF referencia, const QString& texto, const QVector<double>& dx, uint32_t opcoes,
                      const QRectF& caixa)
{
    // Text adds nothing to an open path and is not painted either.
    if (m_caminhoAberto) return;
    const QTransform t = total();
    if (!finito(t)) return;
    const FonteGdi& f = m_dc.fonte;
    const bool usaAtual = m_dc.alinhaTexto & TA_UPDATECP;
    if (usaAtual) referencia = m_dc.atual;
    const QPointF o = t.map(referencia);
    const QPointF vx = t.map(QPointF(1, 0)) - t.map(QPointF(0, 0));
    const QPointF vy = t.map(QPointF(0, 1)) - t.map(QPointF(0, 0));
    // Lengths of the mapped unit vectors, that is, image pixels per logical unit along x and along
    // y, whatever the rotation.
    const double sx = std::hypot(vx.x(), vx.y()), sy = std::hypot(vy.x(), vy.y());
    const double lado = std::max(m_imagem.width(), m_imagem.height());

    // The box is filled before the test for empty text, because a record may carry just a
    // background. It has its own prepara call since the letters use a different transform.
    if ((opcoes & ETO_OPAQUE) && caixa.isValid()) {
        if (prepara(t, t.mapRect(caixa))) m_p.fillRect(caixa.normalized(), m_dc.corFundo);
    }
    if (texto.isEmpty()) return;

    QFont fonte(f.nome.isEmpty() ? QStringLiteral("Sans Serif") : f.nome);
    // The sign of the height tells a cell height from a letter height, so the size uses the
    // magnitude; zero stands for 12 units.
    double px = (f.altura == 0 ? 12 : std::abs(double(f.altura))) * sy;
    if (!std::isfinite(px) || px < 0.5) return;
    px = std::min(px, 4 * lado);
    fonte.setPixelSize(std::max(1, int(std::lround(px))));
    if (f.altura > 0) {   // a cell height: the letters are that tall with their internal leading
        const QFontMetricsF m(fonte);
        // Shrinks the font by the ratio of wanted to measured height: if 20 pixels are asked for
        // and the font measures 24, the size becomes 20 * 20 / 24, rounded to 17.
        if (m.height() > 0) fonte.setPixelSize(std::max(1, int(std::lround(px * px / m.height()))));
    }
    fonte.setWeight(QFont::Weight(std::clamp(f.peso == 0 ? 400 : f.peso, 100, 900)));
    fonte.setItalic(f.italico);
    fonte.setUnderline(f.sublinhado);
    fonte.setStrikeOut(f.riscado);
    const QFontMetricsF m(fonte);

    // letters keep the picture's proportions: stretched across as much as the mapping stretches
    // the x axis against the y axis
    double kx = sy > 0 ? std::clamp(sx / sy, 0.05, 20.0) : 1.0;
    // A stretch within one percent counts as none.
    if (std::abs(kx - 1) < 0.01) kx = 1;
    QVector<double> avancos;   // in the letters' own units
    double largura = 0;
    if (!dx.isEmpty()) {
        avancos.reserve(texto.size());
        for (qsizetype i = 0; i < texto.size(); ++i) {
            // Given spacings are logical units; they are turned into pixels and divided by kx,
            // which the painter applies again. A spacing of 10 with sx = 3 and kx = 1.5 is stored
            // as 20 and shows as 30 pixels. A missing or non-finite entry uses the font's own
            // advance.
            const double a = i < dx.size() && std::isfinite(dx[i]) ? dx[i] * sx / kx : m.horizontalAdvance(texto[i]);
            avancos.append(a);
            largura += a;
        }
    } else {
        largura = m.horizontalAdvance(texto);
    }
    double x0 = 0;
    // TA_CENTER contains the TA_RIGHT bit, so the full value has to be compared before the single
    // bit; TA_BASELINE and TA_BOTTOM below are related in the same way.
    if ((m_dc.alinhaTexto & TA_CENTER) == TA_CENTER) x0 = -largura / 2;
    else if (m_dc.alinhaTexto & TA_RIGHT) x0 = -largura;
    double y0 = m.ascent();
    if ((m_dc.alinhaTexto & TA_BASELINE) == TA_BASELINE) y0 = 0;
    else if (m_dc.alinhaTexto & TA_BOTTOM) y0 = -m.descent();

    // The escapement is in tenths of a degree counter-clockwise, while QTransform turns clockwise
    // on a downward y axis: 900 becomes -90.
    double angulo = -f.escapamento / 10.0;
    // The direction of the x axis counts only when a world transform is set. A page mapping with a
    // negative x extent would otherwise give 180 degrees and turn the text upside down.
    if (!m_dc.mundo.isIdentity()) angulo += std::atan2(vx.y(), vx.x()) * 180 / M_PI;
    QTransform tt;
    // Calls on a QTransform act on points in reverse order: letters are stretched, then rotated,
    // then moved to the reference point.
    tt.translate(o.x(), o.y());
    tt.rotate(angulo);
    tt.scale(kx, 1);
    const QRectF limites = tt.mapRect(QRectF(x0, y0 - m.ascent(), largura, m.height()));
    if (limites.width() > 64 * lado || !prepara(tt, limites)) return;
    if (opcoes & ETO_CLIPPED && caixa.isValid()) {
        // The clip box is in logical units, so it is set under `t`, and the letters' transform is
        // put back afterwards.
        m_p.setTransform(t);
        m_p.setClipRect(caixa.normalized(), m_dc.recorte ? Qt::IntersectClip : Qt::ReplaceClip);
        m_ultimoRecorte = QRegion(QRect(0, 0, 1, 1));   // forces the next record to set its own clip
        m_p.setTransform(tt);
    }
    if (m_dc.modoFundo == OPAQUE && !(opcoes & ETO_OPAQUE))
        m_p.fillRect(QRectF(x0, y0 - m.ascent(), largura, m.height()), m_dc.corFundo);
    m_p.setFont(fonte);
    m_p.setPen(m_dc.corTexto);
    // Without given spacings the string is drawn whole, which leaves shaping and kerning to Qt.
    if (avancos.isEmpty()) {
        m_p.drawText(QPointF(x0, y0), texto);
    } else {
        double x = x0;
        for (qsizetype i = 0; i < texto.size(); ++i) {
            const QChar c = texto[i];
            // Both halves of a surrogate pair must be drawn in one call to form a character, and
            // both of their advances are consumed.
            if (c.isHighSurrogate() && i + 1 < texto.size()) {
                m_p.drawText(QPointF(x, y0), texto.mid(i, 2));
                x += avancos[i] + avancos[i + 1];
                ++i;
                continue;
            }
            if (!c.isSpace()) m_p.drawText(QPointF(x, y0), QString(c));
            x += avancos[i];
        }
    }
    if (opcoes & ETO_CLIPPED && caixa.isValid()) {
        // Undoes the text's own clip, so that the painter and m_ultimoRecorte agree again with the
        // clip in m_dc.
        if (m_dc.recorte) {
            m_p.resetTransform();
            m_p.setClipRegion(*m_dc.recorte);
            m_ultimoRecorte = m_dc.recorte;
        } else {
            m_p.setClipping(false);
            m_ultimoRecorte.reset();
        }
    }
    if (usaAtual && sx > 0) {
        // The text width is turned along the baseline in image pixels and then mapped back,
        // because the current position is kept in logical units.
        const QPointF avanco = QTransform().rotate(angulo).map(QPointF(largura * kx, 0));
        m_dc.atual = t.inverted().map(o + avanco);
    }
}

// ---- pixels

void PintorGdi::bitmap(const QRectF& destino, const QImage& imagem, const QRectF& origem, uint32_t rop,
                       int alfa, bool alfaProprio, std::optional<QRgb> transparente)
{
    if (m_caminhoAberto) return;
    switch (rop) {
    // These operations do not use the source bitmap, so patBlt deals with them even when an image
    // was supplied.
    case BLACKNESS: case WHITENESS: case PATCOPY: case DSTINVERT: case PATINVERT:
        patBlt(destino, rop);
        return;
    default: break;
    }
    if (imagem.isNull()) {
        patBlt(destino, rop);
        return;
    }
    const QTransform t = total();
    if (!prepara(t, t.mapRect(destino))) return;
    QImage im = imagem;
    // An empty source rectangle stands for the whole bitmap.
    QRectF o = origem.isValid() ? origem : QRectF(im.rect());
    QRectF d = destino;
    // a source rectangle reaching outside the bitmap: only the part inside is drawn, where it falls
    const QRectF dentro = o.intersected(QRectF(im.rect()));
    if (dentro.isEmpty()) return;
    if (dentro != o) {
        // The destination shrinks in step with the source. For a source from -50 to 50 and a
        // destination 200 wide the factor is 2, so drawing starts 100 further right and is 100
        // wide.
        const double sx = d.width() / o.width(), sy = d.height() / o.height();
        d = QRectF(d.x() + (dentro.x() - o.x()) * sx, d.y() + (dentro.y() - o.y()) * sy, dentro.width() * sx,
                   dentro.height() * sy);
        o = dentro;
    }
    if (d.width() < 0 || d.height() < 0) {   // negative sizes mirror the bitmap
        // The source part is cut out before mirroring, so the flip happens within that part and
        // not across the whole bitmap.
        im = im.copy(o.toAlignedRect()).mirrored(d.width() < 0, d.height() < 0);
        o = QRectF(im.rect());
        d = d.normalized();
    }
    // Makes pixels of one colour fully transparent, comparing red, green and blue and ignoring
    // alpha. The conversion guarantees the 32-bit layout that the row pointer relies on.
    auto semCor = [&](QRgb cor) {
        im = im.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < im.height(); ++y) {
            QRgb* l = reinterpret_cast<QRgb*>(im.scanLine(y));
            for (int x = 0; x < im.width(); ++x)
                if ((l[x] & 0xFFFFFF) == (cor & 0xFFFFFF)) l[x] = 0;
        }
    };
    // raster operations on a transparent picture: the mask half of a masked transfer keeps only
    // its ink, the image half only its colours
    if (rop == SRCAND) semCor(0xFFFFFF);
    else if (rop == SRCPAINT || rop == SRCINVERT) semCor(0);
    else if (rop == NOTSRCCOPY) {
        im = im.convertToFormat(QImage::Format_RGB32);
        im.invertPixels();
    }
    if (transparente) semCor(*transparente);
    // On a plain copy the alpha channel is discarded unless the caller says it is meaningful, so
    // stray alpha values do not make the bitmap vanish.
    if (!alfaProprio && im.hasAlphaChannel() && rop == SRCCOPY && !transparente)
        im = im.convertToFormat(QImage::Format_RGB32);
    // GDI stretches without blending; only a bitmap drawn smaller is smoothed
    const QRectF naImagem = t.mapRect(d);
    m_p.setRenderHint(QPainter::SmoothPixmapTransform, naImagem.width() < o.width() || naImagem.height() < o.height());
    m_p.setOpacity(std::clamp(alfa, 0, 255) / 255.0);
    m_p.drawImage(d, im, o);
    // The painter is shared by later records, so the opacity must not stay changed.
    m_p.setOpacity(1);
}

void PintorGdi::patBlt(const QRectF& destino, uint32_t rop)
{
    if (m_caminhoAberto) return;
    const QTransform t = total();
    if (!prepara(t, t.mapRect(destino))) return;
    QPainterPath c;
    c.addRect(destino.normalized());
    switch (rop) {
    case BLACKNESS: m_p.fillPath(c, Qt::black); break;
    case WHITENESS: m_p.fillPath(c, Qt::white); break;
    case PATCOPY: preenche(c, m_dc.pincel, t); break;
    default: break;   // operations that combine with what is already drawn are not shown
    }
}

// ---- clipping

QRegion PintorGdi::regiaoLogica(const QVector<QRectF>& retangulos) const
{
    // Result in image pixels. With an unusable mapping it is empty, and intersecting the clip with
    // that hides later drawing.
    const QTransform t = total();
    QRegion r;
    if (!finito(t)) return r;
    for (const QRectF& q : retangulos) {
        const QPolygonF p = t.map(QPolygonF(q.normalized()));
        // A rotated or sheared rectangle needs its true outline. An upright one is widened to
        // whole pixels: 1.2 to 3.5 covers 1 to 4.
        if (t.isRotating()) r += QRegion(p.toPolygon());
        else r += p.boundingRect().toAlignedRect();
    }
    return r;
}

// For rectangles already in device units, so the world and page mappings are left out.
QRegion PintorGdi::regiaoDispositivo(const QVector<QRectF>& retangulos) const
{
    QRegion r;
    for (const QRectF& q : retangulos) r += m_dispositivo.mapRect(q.normalized()).toAlignedRect();
    return r;
}

void PintorGdi::recorteCombina(const std::optional<QRegion>& regiao, int modo)
{
    // Copying an absent region removes the clip altogether; in the other modes an absent region
    // changes nothing.
    if (modo == RGN_COPY) {
        m_dc.recorte = regiao;
        return;
    }
    if (!regiao) return;
    // No clip counts as the whole picture, which gives an exclusion something to subtract from.
    const QRegion atual = m_dc.recorte ? *m_dc.recorte : QRegion(m_imagem.rect());
    switch (modo) {
    case RGN_AND: m_dc.recorte = atual.intersected(*regiao); break;
    case RGN_OR: m_dc.recorte = atual.united(*regiao); break;
    case RGN_XOR: m_dc.recorte = atual.xored(*regiao); break;
    case RGN_DIFF: m_dc.recorte = atual.subtracted(*regiao); break;
    default: break;
    }
}

void PintorGdi::recorteIntersecta(const QRectF& r) { recorteCombina(regiaoLogica({r}), RGN_AND); }

void PintorGdi::recorteExclui(const QRectF& r) { recorteCombina(regiaoLogica({r}), RGN_DIFF); }

void PintorGdi::recorteDesloca(QPointF d)
{
    if (!m_dc.recorte) return;
    const QTransform t = total();
    if (!finito(t)) return;
    // The offset is mapped as a vector, without the translation, because the clip is held in image
    // pixels.
    const QPointF v = t.map(d) - t.map(QPointF(0, 0));
    // Larger moves are ignored, which also keeps the rounded values within int range.
    if (std::abs(v.x()) > 1e6 || std::abs(v.y()) > 1e6) return;
    m_dc.recorte = m_dc.recorte->translated(int(std::lround(v.x())), int(std::lround(v.y())));
}

// ---- paths

void PintorGdi::iniciaCaminho()
{
    // Starting a path throws away one that was still unfinished.
    m_caminho = QPainterPath();
    m_caminhoAberto = true;
}

void PintorGdi::fechaFigura()
{
    if (m_caminhoAberto) m_caminho.closeSubpath();
}

void PintorGdi::usaCaminho(bool preencheIt, bool contorna)
{
    // The path is closed and emptied before painting, then given straight to pinta. Its points
    // were stored in logical units, so the transform in force now applies, not the one at
    // recording time.
    m_caminhoAberto = false;
    const QPainterPath c = m_caminho;
    m_caminho = QPainterPath();
    if (!c.isEmpty()) pinta(c, preencheIt, contorna);
}

void PintorGdi::recorteCaminho(int modo)
{
    // The path is used up even when the returns below leave the clip unchanged.
    m_caminhoAberto = false;
    QPainterPath c = m_caminho;
    m_caminho = QPainterPath();
    const QTransform t = total();
    if (!finito(t)) return;
    c.setFillRule(m_dc.modoPreenche == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    // toFillPolygon joins the subpaths into a single polygon, since QRegion is built from one
    // polygon and a fill rule.
    const QPolygonF poligono = t.map(c).toFillPolygon();
    // Building a region from that many points would be slow, so the clip stays as it was.
    if (poligono.size() > 100000) return;
    recorteCombina(QRegion(poligono.toPolygon(), c.fillRule()), modo);
}

void PintorGdi::abandonaCaminho()
{
    m_caminho = QPainterPath();
    m_caminhoAberto = false;
}
