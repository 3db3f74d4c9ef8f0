// EMF: an EMR_HEADER (bounds, frame in 0.01 mm, the reference device's size in pixels and in
// millimetres), then records of Type and Size (bytes, the eight header bytes included). Offsets
// inside a record count from the record's first byte; each record is read through a Bytes over
// its own bytes only.
#include "platform/richtext/metafile/Comum.h"
#include "platform/richtext/metafile/Formatos.h"
#include "platform/richtext/metafile/PintorGdi.h"
#include "platform/richtext/metafile/RegistrosMetarquivo.h"

#include "platform/richtext/CodigosRTF.h"

#include <cmath>

using namespace gdi;
using namespace metarquivo;

namespace {
constexpr uint32_t kAssinatura = 0x464D4520;   // " EMF"
constexpr uint32_t ETO_NO_RECT = 0x100;

// What the header record gives to the rest of the decoder. dispositivo and milimetros measure the
// same device, so their ratio turns the frame into pixels; tamanho is the header's own length and
// therefore where the next record starts.
struct CabecalhoEmf {
    QRectF limites, quadro;        // device pixels; 0.01 mm
    QSizeF dispositivo, milimetros;
    int objetos = 0;
    uint32_t tamanho = 0;
};

// Reads all the fields straight through and judges them at the end, which works because a read
// past the end gives 0 and clears ok(). The fields read here add up to the 88 bytes asked of the
// header. *c is filled even when the result is false, so callers must test the result first.
bool leCabecalho(QByteArrayView dados, CabecalhoEmf* c)
{
    Bytes r(dados);
    const uint32_t tipo = r.u32();
    c->tamanho = r.u32();
    auto retangulo = [&r] {
        // Initialisers in one declaration run left to right, so the fields are read in file order.
        // Reading them as constructor arguments would lose that guarantee.
        const int32_t l = r.i32(), t = r.i32(), d = r.i32(), b = r.i32();
        return QRectF(QPointF(l, t), QPointF(double(d), double(b)));
    };
    c->limites = retangulo();
    c->quadro = retangulo();
    const uint32_t assinatura = r.u32();
    r.u32();
    r.u32();
    r.u32();
    c->objetos = r.u16();
    r.u16();
    r.pula(12);
    const int32_t dx = r.i32(), dy = r.i32(), mx = r.i32(), my = r.i32();
    c->dispositivo = QSizeF(dx, dy);
    c->milimetros = QSizeF(mx, my);
    return r.ok() && tipo == 1 && assinatura == kAssinatura && c->tamanho >= 88 && c->tamanho <= dados.size();
}

// The frame in the reference device's pixels.
QRectF quadroDispositivo(const CabecalhoEmf& c)
{
    const QSizeF d = c.dispositivo, m = c.milimetros;
    if (d.width() > 0 && d.height() > 0 && m.width() > 0 && m.height() > 0) {
        // Pixels per 0.01 mm: a device 1920 pixels and 480 mm wide gives 1920 / 48000 = 0.04, so a
        // frame 10000 units wide is 400 pixels.
        const double sx = d.width() / (m.width() * 100), sy = d.height() / (m.height() * 100);
        const QRectF q = c.quadro.normalized();
        const QRectF r(q.x() * sx, q.y() * sy, q.width() * sx, q.height() * sy);
        if (r.width() > 0 && r.height() > 0) return r;
    }
    const QRectF b = c.limites;   // inclusive; right below left is an empty picture
    // The extra pixel makes up for the inclusive edge: bounds from 0 to 99 are 100 pixels wide.
    // This is reached only when the frame or the device sizes give no usable area.
    if (b.width() >= 0 && b.height() >= 0) return b.adjusted(0, 0, 1, 1);
    return {};
}

// Two 32-bit coordinates. A short record gives zeros, so the caller checks ok() before using the
// point.
QPointF pontoL(Bytes& r)
{
    const int32_t x = r.i32(), y = r.i32();
    return QPointF(x, y);
}

// Left, top, right and bottom are edges, not sizes, and are kept in the order given, so width or
// height may be negative.
QRectF retanguloL(Bytes& r)
{
    const int32_t l = r.i32(), t = r.i32(), d = r.i32(), b = r.i32();
    return QRectF(QPointF(l, t), QPointF(double(d), double(b)));
}

// Reads n points of 16-bit or 32-bit coordinates. A count above the cap or beyond the bytes left
// marks the reader as failed and returns no points, before any memory is reserved for them; a
// count of 0 is valid and gives an empty polygon.
QPolygonF pontos(Bytes& r, uint32_t n, bool curtos)
{
    QPolygonF p;
    if (n > uint32_t(kMaxPontos) || qint64(n) * (curtos ? 4 : 8) > r.restante()) {
        r.falha();
        return p;
    }
    p.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        if (curtos) {
            const int16_t x = r.i16(), y = r.i16();
            p << QPointF(x, y);
        } else {
            p << pontoL(r);
        }
    }
    return p;
}

// The file's order, m11 m12 m21 m22 dx dy, is also the argument order of Qt's affine constructor.
QTransform xform(Bytes& r)
{
    const float m11 = r.f32(), m12 = r.f32(), m21 = r.f32(), m22 = r.f32(), dx = r.f32(), dy = r.f32();
    return QTransform(m11, m12, m21, m22, dx, dy);
}

// RGNDATA: its header, then its rectangles, in device pixels.
QVector<QRectF> regiao(Bytes& r, uint32_t tamanho)
{
    QVector<QRectF> rs;
    // The region gets a reader of its own, so its rectangles cannot run into the bytes after it,
    // while r moves past the whole block.
    Bytes d(r.bloco(tamanho));
    d.u32();
    d.u32();
    const uint32_t n = d.u32();
    d.u32();
    retanguloL(d);
    if (!d.ok() || n > uint32_t(kMaxRetangulos) || qint64(n) * 16 > d.restante()) {
        // The inner reader is lost on return, so the failure is passed on to r, where callers look
        // for it.
        r.falha();
        return rs;
    }
    for (uint32_t i = 0; i < n; ++i) rs.append(retanguloL(d));
    return rs;
}

// Plays one record at a time on a painter. The device context and the object table live in the
// painter and carry over from record to record, so records must be played in file order. Only a
// reference to the painter is kept, so it must outlive this object.
class TocadorEmf {
public:
    explicit TocadorEmf(PintorGdi& p) : m_p(p) {}
    bool registro(uint32_t tipo, Bytes& r);

private:
    // Decodes the DIB whose header and bits lie at the two offsets of the record. It returns a
    // null image when the header is absent, the DIB is refused or the pixel budget says no.
    // *deBaixo is written only when there is a header.
    QImage dib(Bytes& r, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits, uint32_t cbBits, bool* deBaixo,
               bool alfa = false)
    {
        const QByteArrayView info = r.trecho(offBmi, cbBmi);
        const QByteArrayView bits = r.trecho(offBits, cbBits);
        if (info.isEmpty()) return {};
        *deBaixo = DibDeBaixoParaCima(info);
        // A null view would tell LeDib to look for the bits after the colour table, so a missing
        // block is passed as an empty view that is not null.
        QImage im = LeDib(info, m_p.limites(), bits.isNull() ? QByteArrayView("", 0) : bits);
        if (alfa && !im.isNull()) {   // 32-bit bits with their own premultiplied alpha
            Bytes h(info);
            // The bit count sits 14 bytes into the header, after the size, width, height and
            // planes.
            h.pula(14);
            // The alpha copy needs every row in full; with fewer bytes the image decoded above is
            // kept.
            if (h.u16() == 32 && im.width() > 0 && bits.size() >= qsizetype(im.width()) * im.height() * 4) {
                QImage a(im.width(), im.height(), QImage::Format_ARGB32_Premultiplied);
                for (int y = 0; y < a.height(); ++y) {
                    // Turns bottom-up rows over: in a 10-row image, output row 0 is copied from
                    // stored row 9.
                    const int linha = *deBaixo ? a.height() - 1 - y : y;
                    std::memcpy(a.scanLine(y), bits.data() + qsizetype(linha) * a.width() * 4, size_t(a.width()) * 4);
                }
                im = a;
            }
        }
        // Each decoded image is charged to the painter's running count, so many small bitmaps add
        // up like one large one.
        if (!im.isNull() && !m_p.contaPixelsBitmap(qint64(im.width()) * im.height())) return {};
        return im;
    }
    // Changes a source rectangle counted from the bottom into one counted from the top: in an
    // image 100 high, y 10 and height 20 become y 100 - 10 - 20 = 70.
    QRectF origemDib(const QImage& im, QRectF origem, bool deBaixo)
    {
        if (deBaixo && !im.isNull())
            origem = QRectF(origem.x(), im.height() - origem.y() - origem.height(), origem.width(), origem.height());
        return origem;
    }
    // Finds a brush by handle without selecting it for later drawing. A handle with the top bit
    // set names a stock object, which only selecting resolves, so the current brush is saved, the
    // stock one copied out and the saved one put back. An index that holds no brush gives a
    // default PincelGdi.
    PincelGdi pincelDe(uint32_t indice)
    {
        if (indice & 0x80000000u) {
            const PincelGdi guardado = m_p.dc().pincel;
            m_p.selecionaObjeto(indice);
            const PincelGdi p = m_p.dc().pincel;
            m_p.dc().pincel = guardado;
            return p;
        }
        const ObjetoGdi* o = m_p.objeto(indice);
        return o && o->tipo == ObjetoGdi::Pincel ? o->pincel : PincelGdi();
    }

    PintorGdi& m_p;
    DecodificadorRTF m_dec;
};

// Decodes one record and applies it to the painter. It returns false only for the end record; an
// unknown or malformed record is passed over with true, so the caller goes on to the next. r must
// already stand after the 8 header bytes.
bool TocadorEmf::registro(uint32_t tipo, Bytes& r)
{
    const RegistroMetarquivo* reg = ProcuraRegistro(FormatoRegistro::Emf, tipo);
    if (!reg) return true;
    EstadoGdi& dc = m_p.dc();
    // Types 85 to 92 are the poly records with 16-bit points; they share their operations with the
    // 32-bit ones, so the type number decides the point size.
    const bool curtos = tipo >= 85 && tipo <= 92;
    switch (reg->operacao) {
    case Operacao::Fim: return false;
    case Operacao::ModoFundo: dc.modoFundo = int(r.u32()); break;
    case Operacao::Rop2: dc.rop2 = int(r.u32()); break;
    case Operacao::ModoPreenche: dc.modoPreenche = int(r.u32()); break;
    case Operacao::AlinhaTexto: dc.alinhaTexto = int(r.u32()); break;
    case Operacao::DirecaoArco: dc.direcaoArco = int(r.u32()); break;
    case Operacao::ModoMapa: m_p.setModoMapa(int(r.u32())); break;
    case Operacao::SalvaDC: m_p.salva(); break;
    case Operacao::RestauraDC: m_p.restaura(r.i32()); break;
    case Operacao::CorFundo: dc.corFundo = Cor(r); break;
    case Operacao::CorTexto: dc.corTexto = Cor(r); break;
    // Without the ok() test a short record would move the origin to zeros; this and the coordinate
    // records below leave the state alone instead.
    case Operacao::OrigemJanela: { const QPointF p = pontoL(r); if (r.ok()) m_p.setOrigemJanela(p); break; }
    case Operacao::OrigemVista: { const QPointF p = pontoL(r); if (r.ok()) m_p.setOrigemVista(p); break; }
    case Operacao::ExtensaoJanela: { const QPointF p = pontoL(r); if (r.ok()) m_p.setExtensaoJanela(QSizeF(p.x(), p.y())); break; }
    case Operacao::ExtensaoVista: { const QPointF p = pontoL(r); if (r.ok()) m_p.setExtensaoVista(QSizeF(p.x(), p.y())); break; }
    case Operacao::EscalaJanela:
    case Operacao::EscalaVista: {
        const int32_t xn = r.i32(), xd = r.i32(), yn = r.i32(), yd = r.i32();
        if (!r.ok()) break;
        if (reg->operacao == Operacao::EscalaJanela) m_p.escalaJanela(xn, xd, yn, yd);
        else m_p.escalaVista(xn, xd, yn, yd);
        break;
    }
    case Operacao::Mundo: { const QTransform t = xform(r); if (r.ok()) m_p.setMundo(t, MWT_SET); break; }
    case Operacao::ModificaMundo: {
        const QTransform t = xform(r);
        const uint32_t modo = r.u32();
        if (r.ok()) m_p.setMundo(t, int(modo));
        break;
    }
    case Operacao::MoveTo: { const QPointF p = pontoL(r); if (r.ok()) m_p.moveTo(p); break; }
    case Operacao::LinhaPara: { const QPointF p = pontoL(r); if (r.ok()) m_p.linhaPara(p); break; }
    case Operacao::RecorteDesloca: { const QPointF p = pontoL(r); if (r.ok()) m_p.recorteDesloca(p); break; }
    case Operacao::RecorteExclui:
    case Operacao::RecorteIntersecta: {
        const QRectF q = retanguloL(r);
        if (!r.ok()) break;
        if (reg->operacao == Operacao::RecorteExclui) m_p.recorteExclui(q);
        else m_p.recorteIntersecta(q);
        break;
    }
    case Operacao::RecorteRegiaoExt: {
        const uint32_t tamanho = r.u32(), modo = r.u32();
        if (!r.ok()) break;
        if (tamanho == 0) {
            // Without region data only RGN_COPY does something: it passes nullopt, which is not
            // the same as a region with no rectangles.
            if (modo == uint32_t(RGN_COPY)) m_p.recorteCombina(std::nullopt, RGN_COPY);
            break;
        }
        const QVector<QRectF> rs = regiao(r, tamanho);
        if (r.ok()) m_p.recorteCombina(m_p.regiaoDispositivo(rs), int(modo));
        break;
    }
    case Operacao::RecorteCaminho: { const uint32_t modo = r.u32(); if (r.ok()) m_p.recorteCaminho(int(modo)); break; }
    case Operacao::PreencheRegiao:
    case Operacao::ContornaRegiao:
    case Operacao::PintaRegiao: {
        retanguloL(r);
        const uint32_t tamanho = r.u32();
        PincelGdi pincel = dc.pincel;
        QSizeF espessura;
        // The paint record has no brush field and keeps the current brush. The other two store a
        // handle here, so it must be read before the frame thickness and the region.
        if (reg->operacao != Operacao::PintaRegiao) pincel = pincelDe(r.u32());
        if (reg->operacao == Operacao::ContornaRegiao) {
            const int32_t l = r.i32(), a = r.i32();
            espessura = QSizeF(l, a);
        }
        if (!r.ok()) break;
        const QVector<QRectF> rs = regiao(r, tamanho);
        if (!r.ok()) break;
        if (reg->operacao == Operacao::ContornaRegiao) m_p.contornaRegiao(m_p.regiaoDispositivo(rs), pincel, espessura);
        else m_p.preencheRegiao(m_p.regiaoDispositivo(rs), pincel);
        break;
    }
    case Operacao::CriaCaneta: {
        const uint32_t ih = r.u32();
        ObjetoGdi o;
        o.tipo = ObjetoGdi::Caneta;
        o.caneta.estilo = int(r.u32());
        o.caneta.largura = r.i32();
        // The pen width is stored as a point, of which only x counts; y is read to reach the
        // colour.
        r.i32();
        o.caneta.cor = Cor(r);
        // The object is stored only after all its fields were read, so a cut record never leaves a
        // half-read pen in the table.
        if (r.ok()) m_p.criaObjeto(ih, std::move(o));
        break;
    }
    case Operacao::CriaCanetaExt: {
        const uint32_t ih = r.u32();
        // Skips the offsets and sizes of a pattern bitmap, which is not used for pens here.
        r.pula(16);
        ObjetoGdi o;
        o.tipo = ObjetoGdi::Caneta;
        o.caneta.estilo = int(r.u32());
        const uint32_t largura = r.u32();
        const uint32_t estiloPincel = r.u32();
        o.caneta.cor = Cor(r);
        r.u32();
        const uint32_t tracos = r.u32();
        if (!r.ok()) break;
        // Only geometric pens keep their width, capped at 2^30; a cosmetic pen gets 0.
        o.caneta.largura = (o.caneta.estilo & PS_GEOMETRIC) ? double(std::min<uint32_t>(largura, 1u << 30)) : 0;
        if (estiloPincel == uint32_t(BS_NULL)) o.caneta.estilo = PS_NULL;
        if ((o.caneta.estilo & 0xF) == PS_USERSTYLE && tracos <= 16) {
            const double w = std::max(1.0, o.caneta.largura);
            // Dash lengths become multiples of the pen width, at least 1 each: with a width of 4,
            // an entry of 12 gives 3. A width below 1 divides by 1.
            for (uint32_t i = 0; i < tracos && r.ok(); ++i) o.caneta.tracos.append(std::max(1.0, r.u32() / w));
            // Dashes and gaps go in pairs, so an odd list repeats its last entry: three entries
            // become four.
            if (o.caneta.tracos.size() % 2) o.caneta.tracos.append(o.caneta.tracos.back());
        }
        m_p.criaObjeto(ih, std::move(o));
        break;
    }
    case Operacao::CriaPincel: {
        const uint32_t ih = r.u32();
        ObjetoGdi o;
        o.tipo = ObjetoGdi::Pincel;
        o.pincel.estilo = int(r.u32());
        o.pincel.cor = Cor(r);
        o.pincel.hachura = int(r.u32());
        // Styles other than null and hatched are drawn as solid in the colour of the record.
        if (o.pincel.estilo != BS_NULL && o.pincel.estilo != BS_HATCHED) o.pincel.estilo = BS_SOLID;
        if (r.ok()) m_p.criaObjeto(ih, std::move(o));
        break;
    }
    case Operacao::CriaPincelDib: {
        const uint32_t ih = r.u32();
        r.u32();
        const uint32_t offBmi = r.u32(), cbBmi = r.u32(), offBits = r.u32(), cbBits = r.u32();
        if (!r.ok()) break;
        ObjetoGdi o;
        o.tipo = ObjetoGdi::Pincel;
        o.pincel.estilo = BS_DIBPATTERN;
        o.pincel.cor = Qt::black;
        bool deBaixo;
        o.pincel.padrao = dib(r, offBmi, cbBmi, offBits, cbBits, &deBaixo);
        // A pattern over 512 pixels on a side is dropped, but the brush is still created, so its
        // index stays filled for later records.
        if (o.pincel.padrao.width() > 512 || o.pincel.padrao.height() > 512) o.pincel.padrao = QImage();
        if (tipo == 93 && !o.pincel.padrao.isNull()) {   // a monochrome brush: text colour on background
            QImage m = o.pincel.padrao.convertToFormat(QImage::Format_Mono);
            // The two colours are baked in as they stand now; later changes of text or background
            // colour do not reach this brush.
            m.setColor(0, dc.corTexto.rgb());
            m.setColor(1, dc.corFundo.rgb());
            o.pincel.padrao = m;
        }
        m_p.criaObjeto(ih, std::move(o));
        break;
    }
    case Operacao::CriaFonte: {
        const uint32_t ih = r.u32();
        ObjetoGdi o;
        o.tipo = ObjetoGdi::Fonte;
        FonteGdi& f = o.fonte;
        // The clamps keep absurd heights, angles and weights out of later arithmetic; the angle is
        // in tenths of a degree, so 3600 is a full turn.
        f.altura = std::clamp(r.i32(), -100000000, 100000000);
        f.largura = r.i32();
        f.escapamento = std::clamp(r.i32(), -3600, 3600);
        r.i32();
        f.peso = std::clamp(r.i32(), 0, 1000);
        f.italico = r.u8();
        f.sublinhado = r.u8();
        f.riscado = r.u8();
        f.charset = r.u8();
        r.pula(4);
        QString nome;
        // The name fills at most 32 UTF-16 units and ends early at a zero.
        for (int i = 0; i < 32 && r.ok(); ++i) {
            const char16_t c = r.u16();
            if (c == 0) break;
            nome.append(QChar(c));
        }
        // A record cut inside the name still makes a font from the characters read; one cut before
        // the name has none and is dropped.
        if (!r.ok() && nome.isEmpty()) break;
        f.nome = nome.trimmed();
        m_p.criaObjeto(ih, std::move(o));
        break;
    }
    // The colours are not read; the entry only keeps the palette's index taken, so later select
    // and delete records find an object there.
    case Operacao::CriaPaleta: { const uint32_t ih = r.u32(); if (r.ok()) m_p.criaObjeto(ih, ObjetoGdi(ObjetoGdi::Outro)); break; }
    case Operacao::SelecionaObjeto: { const uint32_t i = r.u32(); if (r.ok()) m_p.selecionaObjeto(i); break; }
    case Operacao::ApagaObjeto: { const uint32_t i = r.u32(); if (r.ok()) m_p.apagaObjeto(i); break; }
    case Operacao::Poligono:
    case Operacao::Polilinha:
    case Operacao::PolilinhaPara:
    case Operacao::Bezier:
    case Operacao::BezierPara: {
        retanguloL(r);
        // The count is an argument, so it is read before pontos takes the first point from the
        // same reader.
        const QPolygonF p = pontos(r, r.u32(), curtos);
        if (!r.ok()) break;
        switch (reg->operacao) {
        case Operacao::Poligono: m_p.poligonos({p}); break;
        case Operacao::Polilinha: m_p.polilinha(p, false); break;
        // The flag marks the forms that go on from the current position.
        case Operacao::PolilinhaPara: m_p.polilinha(p, true); break;
        case Operacao::Bezier: m_p.bezier(p, false); break;
        default: m_p.bezier(p, true); break;
        }
        break;
    }
    case Operacao::PoliPolilinha:
    case Operacao::PoliPoligono: {
        retanguloL(r);
        const uint32_t n = r.u32(), total = r.u32();
        // Each polygon has a 4-byte count, so n is checked against the bytes left before the list
        // of counts is built.
        if (!r.ok() || total > uint32_t(kMaxPontos) || qint64(n) * 4 > r.restante()) break;
        QVector<uint32_t> contagens;
        uint64_t soma = 0;
        for (uint32_t i = 0; i < n; ++i) {
            contagens.append(r.u32());
            soma += contagens.back();
        }
        // The sum is 64-bit and cannot wrap. It may not pass the declared total, which is itself
        // capped: counts of 6 and 5 with a total of 10 drop the record.
        if (soma > total) break;
        QVector<QPolygonF> polis;
        for (uint32_t c : contagens) {
            polis.append(pontos(r, c, curtos));
            // Leaves the loop and the switch together; nothing has been drawn yet, so the record
            // is dropped whole.
            if (!r.ok()) return true;
        }
        if (reg->operacao == Operacao::PoliPoligono) m_p.poligonos(polis);
        else m_p.polilinhas(polis);
        break;
    }
    case Operacao::PoliDesenho: {
        retanguloL(r);
        const uint32_t n = r.u32();
        const QPolygonF p = pontos(r, n, curtos);
        // One type byte for each point follows the points. A failure in either read stays in r, so
        // one check covers both.
        const QByteArrayView tipos = r.bloco(n);
        if (r.ok()) m_p.poliDesenho(p, tipos.toByteArray());
        break;
    }
    case Operacao::Retangulo:
    case Operacao::Elipse: {
        const QRectF q = retanguloL(r);
        if (!r.ok()) break;
        if (reg->operacao == Operacao::Retangulo) m_p.retangulo(q);
        else m_p.elipse(q);
        break;
    }
    case Operacao::RetanguloRedondo: {
        const QRectF q = retanguloL(r);
        const QPointF cantos = pontoL(r);
        if (r.ok()) m_p.retangulo(q, QSizeF(cantos.x(), cantos.y()));
        break;
    }
    case Operacao::Arco:
    case Operacao::ArcoPara:
    case Operacao::Torta:
    case Operacao::Corda: {
        const QRectF q = retanguloL(r);
        const QPointF inicio = pontoL(r), fim = pontoL(r);
        if (!r.ok()) break;
        using T = PintorGdi::TipoArco;
        m_p.arco(q, inicio, fim, reg->operacao == Operacao::Arco ? T::Arco : reg->operacao == Operacao::ArcoPara ? T::ArcoPara
                                 : reg->operacao == Operacao::Torta ? T::Torta : T::Corda);
        break;
    }
    case Operacao::ArcoAngulo: {
        const QPointF centro = pontoL(r);
        const uint32_t raio = r.u32();
        const float inicio = r.f32(), varre = r.f32();
        // The radius is unsigned in the record; values of 2^30 and above are ignored.
        if (r.ok() && raio < (1u << 30)) m_p.arcoAngulo(centro, raio, inicio, varre);
        break;
    }
    case Operacao::Pixel: {
        const QPointF p = pontoL(r);
        const QColor c = Cor(r);
        if (r.ok()) m_p.pixel(p, c);
        break;
    }
    case Operacao::IniciaCaminho: m_p.iniciaCaminho(); break;
    case Operacao::TerminaCaminho: m_p.terminaCaminho(); break;
    case Operacao::FechaFigura: m_p.fechaFigura(); break;
    case Operacao::PreencheCaminho: m_p.usaCaminho(true, false); break;
    case Operacao::ContornaCaminho: m_p.usaCaminho(false, true); break;
    case Operacao::ContornaPreencheCaminho: m_p.usaCaminho(true, true); break;
    case Operacao::AbandonaCaminho: m_p.abandonaCaminho(); break;
    case Operacao::Texto:
    case Operacao::TextoExt: {
        retanguloL(r);
        // Skips the graphics mode and the two scale factors that come before the text fields.
        r.u32();
        r.f32();
        r.f32();
        const QPointF ref = pontoL(r);
        const uint32_t n = r.u32(), offTexto = r.u32(), opcoes = r.u32();
        QRectF caixa;
        // With this option the record holds no rectangle, so the offset of the advances comes
        // right after the options.
        if (!(opcoes & ETO_NO_RECT)) caixa = retanguloL(r);
        const uint32_t offDx = r.u32();
        if (!r.ok() || n > uint32_t(kMaxCaracteres) || (opcoes & ETO_GLYPH_INDEX)) {
            // Glyph indices and overlong text give no characters to draw, but an opaque background
            // box is still painted.
            if (r.ok() && (opcoes & ETO_OPAQUE)) m_p.texto(ref, QString(), {}, opcoes, caixa);
            break;
        }
        const bool largo = reg->operacao == Operacao::TextoExt;
        // Offsets count from the start of the record, and trecho does not move the reading
        // position.
        const QByteArrayView bytes = r.trecho(offTexto, qint64(n) * (largo ? 2 : 1));
        if (!r.ok()) break;
        QString texto;
        if (largo) {
            texto.resize(n);
            for (uint32_t i = 0; i < n; ++i)
                texto[i] = QChar(char16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8));
        } else {
            texto = TextoNoCharset(m_dec, bytes, dc.fonte.charset);
        }
        QVector<double> dx;
        // With ETO_PDY each character has an x and a y advance, of which only x is kept: 3
        // characters take 3 * 4 * 2 = 24 bytes.
        const int passo = (opcoes & ETO_PDY) ? 2 : 1;
        if (offDx > 0) {
            Bytes d(r.trecho(offDx, qint64(n) * 4 * passo));
            // A new reader over an empty view still says ok(), so the size is tested too. Text
            // whose advances are missing is drawn without them.
            if (d.ok() && d.tamanho() > 0)
                for (uint32_t i = 0; i < n; ++i) {
                    dx.append(d.i32());
                    if (passo == 2) d.i32();
                }
        }
        // Advances come one per byte for narrow text, and a two-byte character decodes to fewer
        // characters than bytes. Lists that no longer match are dropped, not applied to the wrong
        // letters.
        if (dx.size() != texto.size()) dx.clear();
        m_p.texto(ref, texto, dx, opcoes, caixa);
        break;
    }
    case Operacao::BitBlt:
    case Operacao::StretchBlt:
    case Operacao::AlphaBlend:
    case Operacao::TransparentBlt: {
        retanguloL(r);
        const int32_t xd = r.i32(), yd = r.i32(), cxd = r.i32(), cyd = r.i32();
        const uint32_t rop = r.u32();   // or BLENDFUNCTION, or the transparent colour
        const int32_t xs = r.i32(), ys = r.i32();
        r.pula(24);   // the source's transform
        r.u32();
        r.u32();
        const uint32_t offBmi = r.u32(), cbBmi = r.u32(), offBits = r.u32(), cbBits = r.u32();
        // BitBlt stores no source size, since it does not scale; the source takes the size of the
        // target.
        int32_t cxs = cxd, cys = cyd;
        if (reg->operacao != Operacao::BitBlt) {
            cxs = r.i32();
            cys = r.i32();
        }
        if (!r.ok()) break;
        const QRectF alvo(xd, yd, cxd, cyd);
        if (cbBmi == 0) {
            // Without a source bitmap only the raster operation is left, applied to the target;
            // the alpha and transparent forms then draw nothing.
            if (reg->operacao == Operacao::BitBlt || reg->operacao == Operacao::StretchBlt) m_p.patBlt(alvo, rop);
            break;
        }
        // For AlphaBlend the top byte of this field tells whether the pixels have alpha and the
        // next byte is the overall opacity: 0x01800000 means per-pixel alpha with opacity 128.
        // TransparentBlt reads the same field as a colour with red in the lowest byte.
        const bool alfa = reg->operacao == Operacao::AlphaBlend && ((rop >> 24) & 1);
        bool deBaixo;
        const QImage im = dib(r, offBmi, cbBmi, offBits, cbBits, &deBaixo, alfa);
        // This rectangle is used as it stands, without the turn that origemDib makes for the DIB
        // records below.
        const QRectF origem(xs, ys, cxs, cys);
        if (reg->operacao == Operacao::AlphaBlend)
            m_p.bitmap(alvo, im, origem, SRCCOPY, int((rop >> 16) & 0xFF), alfa);
        else if (reg->operacao == Operacao::TransparentBlt)
            m_p.bitmap(alvo, im, origem, SRCCOPY, 255, false, qRgb(rop & 0xFF, (rop >> 8) & 0xFF, (rop >> 16) & 0xFF));
        else
            m_p.bitmap(alvo, im, origem, rop);
        break;
    }
    case Operacao::StretchDib:
    case Operacao::DibParaDispositivo: {
        retanguloL(r);
        const int32_t xd = r.i32(), yd = r.i32(), xs = r.i32(), ys = r.i32(), cxs = r.i32(), cys = r.i32();
        const uint32_t offBmi = r.u32(), cbBmi = r.u32(), offBits = r.u32(), cbBits = r.u32();
        r.u32();
        uint32_t rop = SRCCOPY;
        // The device form has no target size and no raster operation, so it copies the source
        // unscaled.
        int32_t cxd = cxs, cyd = cys;
        if (reg->operacao == Operacao::StretchDib) {
            rop = r.u32();
            cxd = r.i32();
            cyd = r.i32();
        }
        if (!r.ok()) break;
        // Needs a starting value because dib leaves it untouched when there is no header, and it
        // is read below in that case as well.
        bool deBaixo = true;
        const QImage im = dib(r, offBmi, cbBmi, offBits, cbBits, &deBaixo);
        m_p.bitmap(QRectF(xd, yd, cxd, cyd), im, origemDib(im, QRectF(xs, ys, cxs, cys), deBaixo), rop);
        break;
    }
    case Operacao::Gradiente: {
        retanguloL(r);
        const uint32_t nv = r.u32(), nt = r.u32(), modo = r.u32();
        // A vertex takes 16 bytes: two 32-bit coordinates and four 16-bit channels. The index list
        // is not measured here; the loop below stops when the reader fails.
        if (!r.ok() || nv > uint32_t(kMaxPontos) || nt > uint32_t(kMaxPontos) || qint64(nv) * 16 > r.restante()) break;
        struct Vertice { QPointF p; QColor c; };
        QVector<Vertice> vs;
        for (uint32_t i = 0; i < nv; ++i) {
            const QPointF p = pontoL(r);
            // Channels are 16 bits wide with the value in the high byte: 0xFF00 gives 255. The
            // fourth, alpha, is skipped.
            const int vm = r.u16() >> 8, vd = r.u16() >> 8, az = r.u16() >> 8;
            r.u16();
            vs.append({p, QColor(vm, vd, az)});
        }
        for (uint32_t i = 0; i < nt && r.ok(); ++i) {
            if (modo == 2) {
                const uint32_t a = r.u32(), b = r.u32(), c = r.u32();
                // An index outside the vertex list ends the record; shapes already drawn stay.
                if (!r.ok() || a >= nv || b >= nv || c >= nv) break;
                // A triangle is filled with one flat colour, the mean of its corners: reds of 255,
                // 0 and 0 give 85.
                const QColor m((vs[a].c.red() + vs[b].c.red() + vs[c].c.red()) / 3,
                               (vs[a].c.green() + vs[b].c.green() + vs[c].c.green()) / 3,
                               (vs[a].c.blue() + vs[b].c.blue() + vs[c].c.blue()) / 3);
                m_p.gradienteTriangulo(QPolygonF({vs[a].p, vs[b].p, vs[c].p}), m);
            } else {
                const uint32_t a = r.u32(), b = r.u32();
                if (!r.ok() || a >= nv || b >= nv) break;
                // The two vertices are opposite corners of the rectangle; mode 1 runs the colours
                // from top to bottom, mode 0 from left to right.
                m_p.gradienteRetangulo(QRectF(vs[a].p, vs[b].p), vs[a].c, vs[b].c, modo == 1);
            }
        }
        break;
    }
    default: break;
    }
    return true;
}
}

// Only the header is checked, so a file with cut or broken records after it still counts as an
// EMF.
bool EhEmf(QByteArrayView dados)
{
    CabecalhoEmf c;
    return leCabecalho(dados, &c);
}

// The natural size in pixels at 96 per inch, from the frame alone: 2540 units of 0.01 mm are one
// inch, so 5080 gives 192. A bad header or an empty frame gives an invalid size, with no fallback
// to the bounds.
QSizeF TamanhoEmf(QByteArrayView dados)
{
    CabecalhoEmf c;
    if (!leCabecalho(dados, &c)) return {};
    const QRectF q = c.quadro.normalized();
    if (q.width() <= 0 || q.height() <= 0) return {};
    return QSizeF(q.width() * 96 / 2540, q.height() * 96 / 2540);
}

// Plays the records onto the caller's image, which sets the output size. It returns false only
// before any record is played: bad header, null image or empty frame. If the records break off
// later, what was drawn stays and the result is true. pixels may be null and is written only on
// success.
bool DesenhaEmf(QByteArrayView dados, QImage& imagem, const LimitesMetarquivo& limites, qint64* pixels)
{
    CabecalhoEmf c;
    if (!leCabecalho(dados, &c) || imagem.isNull()) return false;
    const QRectF quadro = quadroDispositivo(c);
    if (!(quadro.width() > 0) || !(quadro.height() > 0)) return false;
    // The frame's corner moves to 0,0 first and is scaled after that: a 400-pixel frame on an
    // 800-pixel image doubles every distance.
    const QTransform dispositivo = QTransform::fromTranslate(-quadro.x(), -quadro.y()) *
                                   QTransform::fromScale(imagem.width() / quadro.width(), imagem.height() / quadro.height());
    // Falls back to 96 pixels per inch, about 3.78 per mm, when the header gives no width in
    // millimetres.
    const double pxPorMm = c.milimetros.width() > 0 ? c.dispositivo.width() / c.milimetros.width() : 96 / 25.4;
    PintorGdi p(imagem, dispositivo, pxPorMm, limites, c.objetos);
    TocadorEmf tocador(p);
    qsizetype pos = c.tamanho;
    // Playing stops at the record cap, when fewer than 8 bytes are left for a record header, or
    // when the painter's budget runs out.
    for (int n = 0; n < kMaxRegistros && pos + 8 <= dados.size() && p.temOrcamento(); ++n) {
        Bytes cab(dados.sliced(pos, 8));
        const uint32_t tipo = cab.u32(), tamanho = cab.u32();
        // A size below 8 could not cover its own header, and 0 would never move the position
        // forward.
        if (tamanho < 8 || tamanho > uint64_t(dados.size() - pos)) break;   // the rest cannot be read
        Bytes r(dados.sliced(pos, tamanho));
        // The view keeps the 8 header bytes, since offsets count from them, and only the reading
        // position moves past.
        r.pula(8);
        if (!tocador.registro(tipo, r)) break;
        // The step is the declared size, not what the decoder read, so unread or refused fields do
        // not shift the next record.
        pos += tamanho;
    }
    if (pixels) *pixels = p.pixelsBitmap();
    return true;
}
