// WMF: the optional placeable header, the META_HEADER, then records of RecordSize (16-bit words,
// the six header bytes included) and RecordFunction; the parameters of most records come in the
// reverse order of the GDI call's arguments. Every record is read through a Bytes over its own
// bytes only.
#include "platform/richtext/metafile/Comum.h"
#include "platform/richtext/metafile/Formatos.h"
#include "platform/richtext/metafile/PintorGdi.h"
#include "platform/richtext/metafile/RegistrosMetarquivo.h"

#include "platform/richtext/CodigosRTF.h"

using namespace gdi;
using namespace metarquivo;

namespace {
// Recognises, measures and plays WMF data. The three entry points at the end share leCabecalho,
// which also gives the position of the first record. Playing maps the picture's window onto the
// whole image, then steps from record to record by the size each one states and hands its
// parameter bytes to TocadorWmf. That class finds the operation in the record table, decodes the
// parameters and calls PintorGdi. The painter keeps the device context and the object slots from
// one record to the next, so records must be played in file order.
constexpr uint32_t kChavePlaceable = 0x9AC6CDD7;

// Filled by leCabecalho. The box and the units per inch come only from a placeable header, and
// temCaixa stays false when that header's box has no area, so test it before using caixa.
struct CabecalhoWmf {
    qsizetype inicio = 0;        // first record
    int objetos = 0;
    bool temCaixa = false;
    QRectF caixa;                // the placeable header's box, in logical units
    int unidadesPolegada = 0;
};

// Tells the two layouts apart by the first four bytes, and returns false when the data is too
// short or the META_HEADER does not have the expected type and size. On false, some fields of c
// may already have been filled.
bool leCabecalho(QByteArrayView dados, CabecalhoWmf* c)
{
    Bytes r(dados);
    qsizetype inicio = 0;
    if (r.u32() == kChavePlaceable) {
        r.u16();
        const int16_t esquerda = r.i16(), topo = r.i16(), direita = r.i16(), baixo = r.i16();
        c->unidadesPolegada = r.u16();
        r.u32();
        r.u16();
        if (!r.ok()) return false;
        // The corners may come swapped, so they are put in order before the area is tested.
        c->caixa = QRectF(QPointF(esquerda, topo), QPointF(direita, baixo)).normalized();
        c->temCaixa = c->caixa.width() > 0 && c->caixa.height() > 0;
        // The placeable header takes 4 + 2 + 8 + 2 + 4 + 2 = 22 bytes, and the META_HEADER follows
        // it.
        inicio = 22;
    }
    // Without a placeable header this goes back to 0, because the four bytes tested as the key are
    // then the header's own type and size and must be read again.
    r.vai(inicio);
    const uint16_t tipo = r.u16(), tamCabecalho = r.u16();
    r.u16();   // version
    r.u32();   // size
    c->objetos = r.u16();
    r.u32();
    r.u16();
    if (!r.ok() || (tipo != 1 && tipo != 2) || tamCabecalho != 9) return false;
    // The nine words just checked are 18 bytes, so records begin at 18, or at 40 behind a
    // placeable header.
    c->inicio = inicio + 18;
    return true;
}

QPointF ponto(Bytes& r)   // x, y
{
    const int16_t x = r.i16(), y = r.i16();
    return QPointF(x, y);
}

// The two reads are declarators of one declaration because C++ runs those from left to right.
// Written as arguments of QPointF their order would be unspecified and x and y could change
// places.
QPointF pontoInverso(Bytes& r)   // y, x
{
    const int16_t y = r.i16(), x = r.i16();
    return QPointF(x, y);
}

// The corners are kept as stored: when right is less than left the rectangle has a negative width.
QRectF retanguloInverso(Bytes& r)   // bottom, right, top, left
{
    const int16_t baixo = r.i16(), direita = r.i16(), topo = r.i16(), esquerda = r.i16();
    return QRectF(QPointF(esquerda, topo), QPointF(direita, baixo));
}

// Reads n points of four bytes each. The count is tested against the bytes left before any memory
// is reserved, so a count of 1000 needs 4000 bytes. A zero, negative or excessive count marks r as
// failed, and callers test r.ok() rather than an empty polygon.
QPolygonF pontos(Bytes& r, int n)
{
    QPolygonF p;
    if (n <= 0 || n > kMaxPontos || qsizetype(n) * 4 > r.restante()) {
        r.falha();
        return p;
    }
    p.reserve(n);
    for (int i = 0; i < n; ++i) p << ponto(r);
    return p;
}

// A Bitmap16: type, width, height, bytes a row, planes, bits a pixel, then the bits.
QImage bitmap16(Bytes& r, const LimitesMetarquivo& l, bool pulaPonteiro = false)
{
    r.i16();
    const int largura = r.i16(), altura = r.i16(), bytesLinha = r.i16();
    const int planos = r.u8(), bitsPixel = r.u8();
    // Only the pattern brush record asks for this: it has 22 more bytes between the bitmap's
    // fields and its rows.
    if (pulaPonteiro) r.pula(4 + 18);
    if (!r.ok() || planos != 1) return {};
    return LeBitmapDispositivo(r.bloco(r.restante()), largura, altura, bytesLinha, bitsPixel, l);
}

// Plays one record at a time onto a painter it does not own, so the painter must outlive it. The
// text decoder is a member so that font names and text records share it.
class TocadorWmf {
public:
    explicit TocadorWmf(PintorGdi& p) : m_p(p) {}
    // r covers the parameters only, while palavras is the whole record's size, its three header
    // words included. Returns false only at the end record.
    bool registro(uint16_t funcao, Bytes& r, uint32_t palavras);

private:
    // Takes all the bytes left in the record, so the other parameters must be read first. The
    // image is null when it cannot be read or when the painter refuses its pixel count. origem may
    // be null; deBaixo may not.
    QImage dib(Bytes& r, QRectF* origem, bool* deBaixo)
    {
        QByteArrayView d = r.bloco(r.restante());
        *deBaixo = DibDeBaixoParaCima(d);
        QImage im = LeDib(d, m_p.limites());
        if (!im.isNull() && !m_p.contaPixelsBitmap(qint64(im.width()) * im.height())) return {};
        // Records count the source rows of a bottom-up DIB from the bottom, while the painter
        // wants the top row first. In an image 100 high, y 10 with height 30 becomes 100 - 10 - 30
        // = 60.
        if (origem && *deBaixo && !im.isNull())
            *origem = QRectF(origem->x(), im.height() - origem->y() - origem->height(), origem->width(), origem->height());
        return im;
    }
    // A slot that is empty or holds another kind of object gives the default brush, solid white.
    PincelGdi pincelDe(uint16_t indice)
    {
        const ObjetoGdi* o = m_p.objeto(indice);
        return o && o->tipo == ObjetoGdi::Pincel ? o->pincel : PincelGdi();
    }

    PintorGdi& m_p;
    DecodificadorRTF m_dec;
};

bool TocadorWmf::registro(uint16_t funcao, Bytes& r, uint32_t palavras)
{
    const RegistroMetarquivo* reg = ProcuraRegistro(FormatoRegistro::Wmf, funcao);
    // A function that is not in the table is passed over and the picture goes on.
    if (!reg) return true;
    // This refers to the painter's live state, so the settings assigned below take effect for the
    // records that follow.
    EstadoGdi& dc = m_p.dc();
    switch (reg->operacao) {
    case Operacao::Fim: return false;
    case Operacao::ModoFundo: dc.modoFundo = r.u16(); break;
    case Operacao::Rop2: dc.rop2 = r.u16(); break;
    case Operacao::ModoPreenche: dc.modoPreenche = r.u16(); break;
    case Operacao::AlinhaTexto: dc.alinhaTexto = r.u16(); break;
    case Operacao::ModoMapa: m_p.setModoMapa(r.u16()); break;
    case Operacao::SalvaDC: m_p.salva(); break;
    // Signed, because GDI counts back from the latest saved state with negative numbers, -1 being
    // the last one saved.
    case Operacao::RestauraDC: m_p.restaura(r.i16()); break;
    case Operacao::CorFundo: dc.corFundo = Cor(r); break;
    case Operacao::CorTexto: dc.corTexto = Cor(r); break;
    case Operacao::OrigemJanela: m_p.setOrigemJanela(pontoInverso(r)); break;
    case Operacao::ExtensaoJanela: { const QPointF e = pontoInverso(r); m_p.setExtensaoJanela(QSizeF(e.x(), e.y())); break; }
    case Operacao::OrigemVista: m_p.setOrigemVista(pontoInverso(r)); break;
    case Operacao::ExtensaoVista: { const QPointF e = pontoInverso(r); m_p.setExtensaoVista(QSizeF(e.x(), e.y())); break; }
    // The offset is added to the origin in force: (10, 20) moved by (5, -5) becomes (15, 15).
    case Operacao::DeslocaJanela: m_p.setOrigemJanela(dc.origemJanela + pontoInverso(r)); break;
    case Operacao::DeslocaVista: m_p.setOrigemVista(dc.origemVista + pontoInverso(r)); break;
    case Operacao::EscalaJanela:
    case Operacao::EscalaVista: {
        // Denominators come before numerators and y before x, the reverse of the GDI call.
        const int16_t yd = r.i16(), yn = r.i16(), xd = r.i16(), xn = r.i16();
        if (!r.ok()) break;
        if (reg->operacao == Operacao::EscalaJanela) m_p.escalaJanela(xn, xd, yn, yd);
        else m_p.escalaVista(xn, xd, yn, yd);
        break;
    }
    case Operacao::MoveTo: { const QPointF p = pontoInverso(r); if (r.ok()) m_p.moveTo(p); break; }
    case Operacao::LinhaPara: { const QPointF p = pontoInverso(r); if (r.ok()) m_p.linhaPara(p); break; }
    case Operacao::RecorteDesloca: { const QPointF p = pontoInverso(r); if (r.ok()) m_p.recorteDesloca(p); break; }
    case Operacao::RecorteExclui:
    case Operacao::RecorteIntersecta: {
        const QRectF q = retanguloInverso(r);
        if (!r.ok()) break;
        if (reg->operacao == Operacao::RecorteExclui) m_p.recorteExclui(q);
        else m_p.recorteIntersecta(q);
        break;
    }
    case Operacao::RecorteRegiao: {
        const ObjetoGdi* o = m_p.objeto(r.u16());
        if (!r.ok()) break;
        // RGN_COPY replaces the clipping instead of combining with it. A slot without a region
        // passes no region at all.
        if (o && o->tipo == ObjetoGdi::Regiao) m_p.recorteCombina(m_p.regiaoLogica(o->retangulos), RGN_COPY);
        else m_p.recorteCombina(std::nullopt, RGN_COPY);
        break;
    }
    case Operacao::PreencheRegiao:
    case Operacao::ContornaRegiao:
    case Operacao::PintaRegiao: {
        const ObjetoGdi* o = m_p.objeto(r.u16());
        if (!r.ok() || !o || o->tipo != ObjetoGdi::Regiao) break;
        // The object keeps its rectangles in logical units and they are converted at each use, so
        // the mapping in force now decides where the region falls.
        const QRegion regiao = m_p.regiaoLogica(o->retangulos);
        if (reg->operacao == Operacao::PintaRegiao) {
            m_p.preencheRegiao(regiao, dc.pincel);
            break;
        }
        // Only the fill and frame records name a brush; PintaRegiao has already used the selected
        // one.
        const PincelGdi pincel = pincelDe(r.u16());
        if (reg->operacao == Operacao::PreencheRegiao) {
            if (r.ok()) m_p.preencheRegiao(regiao, pincel);
            break;
        }
        const int16_t altura = r.i16(), largura = r.i16();
        if (r.ok()) m_p.contornaRegiao(regiao, pincel, QSizeF(largura, altura));
        break;
    }
    case Operacao::CriaCaneta: {
        ObjetoGdi o;
        o.tipo = ObjetoGdi::Caneta;
        o.caneta.estilo = r.u16();
        o.caneta.largura = r.i16();
        // The pen's width is stored as a point, of which only x counts.
        r.i16();
        o.caneta.cor = Cor(r);
        // A pen that cannot be read still takes a slot. Objects go into the first free slot and
        // later records name them by number, so leaving one out would shift the ones created after
        // it: with slots 0 and 1 taken, the next pen would land in 2 instead of 3.
        if (r.ok()) m_p.criaObjeto(-1, std::move(o));
        else m_p.criaObjeto(-1, ObjetoGdi(ObjetoGdi::Outro));
        break;
    }
    case Operacao::CriaPincel: {
        ObjetoGdi o;
        o.tipo = ObjetoGdi::Pincel;
        o.pincel.estilo = r.u16();
        o.pincel.cor = Cor(r);
        o.pincel.hachura = r.u16();
        // This record has no pixels for a pattern, so these styles become a solid brush of the
        // colour just read.
        if (o.pincel.estilo == BS_PATTERN || o.pincel.estilo == BS_DIBPATTERNPT) o.pincel.estilo = BS_SOLID;
        m_p.criaObjeto(-1, r.ok() ? std::move(o) : ObjetoGdi(ObjetoGdi::Outro));
        break;
    }
    case Operacao::CriaPincelDib:
    case Operacao::CriaPincelBitmap: {
        ObjetoGdi o;
        o.tipo = ObjetoGdi::Pincel;
        o.pincel.estilo = BS_DIBPATTERN;
        o.pincel.cor = Qt::black;
        if (reg->operacao == Operacao::CriaPincelDib) {
            const uint16_t estilo = r.u16();
            r.u16();
            // The style word tells which kind of bitmap follows: a Bitmap16 for BS_PATTERN,
            // otherwise a DIB.
            if (estilo == BS_PATTERN) {
                o.pincel.padrao = bitmap16(r, m_p.limites());
            } else {
                bool deBaixo;
                o.pincel.padrao = dib(r, nullptr, &deBaixo);
            }
        } else {
            o.pincel.padrao = bitmap16(r, m_p.limites(), true);
        }
        // A pattern of 512 by 512 is kept and one 513 wide is dropped. The brush is created all
        // the same, to hold its slot.
        if (o.pincel.padrao.width() > 512 || o.pincel.padrao.height() > 512) o.pincel.padrao = QImage();
        m_p.criaObjeto(-1, std::move(o));
        break;
    }
    case Operacao::CriaFonte: {
        ObjetoGdi o;
        o.tipo = ObjetoGdi::Fonte;
        FonteGdi& f = o.fonte;
        f.altura = r.i16();
        f.largura = r.i16();
        f.escapamento = r.i16();
        r.i16();
        f.peso = r.i16();
        f.italico = r.u8();
        f.sublinhado = r.u8();
        f.riscado = r.u8();
        f.charset = r.u8();
        r.pula(4);
        if (!r.ok()) {
            m_p.criaObjeto(-1, ObjetoGdi(ObjetoGdi::Outro));
            break;
        }
        // The name field may be cut short by the end of the record, and whatever follows its first
        // zero byte is not part of the name.
        QByteArrayView nome = r.bloco(std::min<qsizetype>(32, r.restante()));
        const qsizetype fim = nome.indexOf('\0');
        if (fim >= 0) nome = nome.first(fim);
        // The symbol charset describes the font's glyphs, not the spelling of its name, so the
        // name is decoded as ANSI.
        f.nome = TextoNoCharset(m_dec, nome, f.charset == SYMBOL_CHARSET ? ANSI_CHARSET : f.charset).trimmed();
        m_p.criaObjeto(-1, std::move(o));
        break;
    }
    // Palettes draw nothing here but must occupy their slot, so that later objects keep their
    // numbers.
    case Operacao::CriaPaleta: m_p.criaObjeto(-1, ObjetoGdi(ObjetoGdi::Outro)); break;
    case Operacao::CriaRegiao: {
        // nextInChain, ObjectType, ObjectCount, RegionSize, ScanCount, maxScan, bounding box, scans
        ObjetoGdi o;
        o.tipo = ObjetoGdi::Regiao;
        // The first four fields take 2 + 2 + 4 + 2 bytes.
        r.pula(10);
        const int scans = r.i16();
        r.i16();
        const int16_t l = r.i16(), t = r.i16(), d = r.i16(), b = r.i16();
        for (int s = 0; s < scans && r.ok() && o.retangulos.size() < kMaxRetangulos; ++s) {
            // n counts x values, not rectangles: 4 values are two left and right pairs that share
            // this scan's top and bottom.
            const int n = r.u16();
            const int16_t topo = r.i16(), baixo = r.i16();
            for (int i = 0; i + 1 < n && r.ok(); i += 2) {
                const int16_t esquerda = r.i16(), direita = r.i16();
                if (r.ok()) o.retangulos.append(QRectF(QPointF(esquerda, topo), QPointF(direita, baixo)));
            }
            // An odd value left over is read so that the next scan starts at the right place; the
            // word after it closes the scan.
            if (n % 2) r.i16();
            r.u16();
        }
        // A region that declares no scans is taken to be its bounding box.
        if (o.retangulos.isEmpty() && scans == 0) o.retangulos.append(QRectF(QPointF(l, t), QPointF(d, b)));
        m_p.criaObjeto(-1, std::move(o));
        break;
    }
    case Operacao::SelecionaObjeto: { const uint16_t i = r.u16(); if (r.ok()) m_p.selecionaObjeto(i); break; }
    case Operacao::ApagaObjeto: { const uint16_t i = r.u16(); if (r.ok()) m_p.apagaObjeto(i); break; }
    case Operacao::Poligono:
    case Operacao::Polilinha: {
        // The count is read before pontos runs, so the check against the remaining bytes sees only
        // the points.
        const QPolygonF p = pontos(r, r.i16());
        if (!r.ok()) break;
        if (reg->operacao == Operacao::Poligono) m_p.poligonos({p});
        else m_p.polilinha(p, false);
        break;
    }
    case Operacao::PoliPoligono: {
        const int n = r.u16();
        // The counts, two bytes each, all come before the first point.
        if (qsizetype(n) * 2 > r.restante()) break;
        QVector<int> contagens;
        qint64 total = 0;
        for (int i = 0; i < n; ++i) {
            contagens.append(r.u16());
            total += contagens.back();
        }
        // The sum is 64 bits wide because 65535 counts of 65535 come to about 4.29 thousand
        // million, more than an int holds.
        if (total > kMaxPontos) break;
        QVector<QPolygonF> polis;
        for (int c : contagens) {
            polis.append(pontos(r, c));
            // A break would leave only the inner loop and draw the polygons read so far; returning
            // true drops the whole record and lets the picture go on.
            if (!r.ok()) return true;
        }
        m_p.poligonos(polis);
        break;
    }
    case Operacao::Retangulo:
    case Operacao::Elipse: {
        const QRectF q = retanguloInverso(r);
        if (!r.ok()) break;
        if (reg->operacao == Operacao::Retangulo) m_p.retangulo(q);
        else m_p.elipse(q);
        break;
    }
    case Operacao::RetanguloRedondo: {
        const int16_t altura = r.i16(), largura = r.i16();
        const QRectF q = retanguloInverso(r);
        if (r.ok()) m_p.retangulo(q, QSizeF(largura, altura));
        break;
    }
    case Operacao::Arco:
    case Operacao::Torta:
    case Operacao::Corda: {
        // The end point is stored before the start point, and both before the box.
        const QPointF fim = pontoInverso(r), inicio = pontoInverso(r);
        const QRectF q = retanguloInverso(r);
        if (!r.ok()) break;
        m_p.arco(q, inicio, fim, reg->operacao == Operacao::Arco ? PintorGdi::TipoArco::Arco
                                 : reg->operacao == Operacao::Torta ? PintorGdi::TipoArco::Torta
                                                                   : PintorGdi::TipoArco::Corda);
        break;
    }
    case Operacao::Pixel: {
        const QColor c = Cor(r);
        const QPointF p = pontoInverso(r);
        if (r.ok()) m_p.pixel(p, c);
        break;
    }
    case Operacao::Texto: {
        const int n = r.u16();
        const QByteArrayView s = r.bloco(n);
        // Strings are padded to a whole word: 5 characters take 6 bytes, and the position follows
        // them.
        r.pula(n % 2);
        const QPointF p = pontoInverso(r);
        if (!r.ok() || n > kMaxCaracteres) break;
        m_p.texto(p, TextoNoCharset(m_dec, s, dc.fonte.charset), {}, 0, QRectF());
        break;
    }
    case Operacao::TextoExt: {
        const QPointF p = pontoInverso(r);
        const int n = r.i16();
        const uint16_t opcoes = r.u16();
        QRectF caixa;
        // The rectangle is in the record only when one of these options is set. Reading it
        // regardless would take the first eight bytes of the string.
        if (opcoes & (ETO_OPAQUE | ETO_CLIPPED)) {
            const int16_t l = r.i16(), t = r.i16(), d = r.i16(), b = r.i16();
            caixa = QRectF(QPointF(l, t), QPointF(d, b));
        }
        if (!r.ok() || n < 0 || n > kMaxCaracteres) break;
        const QByteArrayView s = r.bloco(n);
        r.pula(n % 2);
        if (!r.ok()) break;
        QVector<double> dx;
        // The advances are optional and are taken only when there is one for each byte of the
        // string: 3 bytes need 6 more. Otherwise dx stays empty.
        if (r.restante() >= qsizetype(n) * 2)
            for (int i = 0; i < n; ++i) dx.append(r.i16());
        QString texto = TextoNoCharset(m_dec, s, dc.fonte.charset);
        if (dx.size() != texto.size()) dx.clear();   // a multi-byte code page: one advance a byte
        m_p.texto(p, texto, dx, opcoes, caixa);
        break;
    }
    case Operacao::PatBlt: {
        const uint32_t rop = r.u32();
        const int16_t altura = r.i16(), largura = r.i16();
        const QPointF p = pontoInverso(r);
        if (r.ok()) m_p.patBlt(QRectF(p, QSizeF(largura, altura)), rop);
        break;
    }
    case Operacao::BitBlt:
    case Operacao::StretchBlt: {
        const bool esticado = reg->operacao == Operacao::StretchBlt;
        // The form without a bitmap is known by its size alone, which is why palavras is passed
        // in. For 0x0940 the high byte is 9, and 9 parameter words plus 3 header words make 12;
        // for 0x0B41 it is 11 + 3 = 14.
        const bool semBitmap = palavras == uint32_t((funcao >> 8) + 3);
        const uint32_t rop = r.u32();
        int16_t altOrigem = 0, largOrigem = 0;
        if (esticado) {
            altOrigem = r.i16();
            largOrigem = r.i16();
        }
        const QPointF origemPonto = pontoInverso(r);
        // Only the form without a bitmap has this unused word; it must be passed over or the sizes
        // after it would be read one word early.
        if (semBitmap) r.i16();
        const int16_t altura = r.i16(), largura = r.i16();
        const QPointF destino = pontoInverso(r);
        if (!r.ok()) break;
        // BitBlt does not scale, so its source is as large as its destination.
        if (!esticado) {
            altOrigem = altura;
            largOrigem = largura;
        }
        const QRectF alvo(destino, QSizeF(largura, altura));
        // With no source pixels the operation works with the brush alone.
        if (semBitmap) {
            m_p.patBlt(alvo, rop);
            break;
        }
        QRectF origem(origemPonto, QSizeF(largOrigem, altOrigem));
        QImage im;
        // These two functions carry a DIB, and dib counts its pixels and turns the source
        // rectangle when needed. The others carry a Bitmap16, whose pixels are counted here
        // because bitmap16 does not do it.
        if (funcao == 0x0940 || funcao == 0x0B41) {
            bool deBaixo;
            im = dib(r, &origem, &deBaixo);
        } else {
            im = bitmap16(r, m_p.limites());
            if (!im.isNull() && !m_p.contaPixelsBitmap(qint64(im.width()) * im.height())) im = QImage();
        }
        m_p.bitmap(alvo, im, origem, rop);
        break;
    }
    case Operacao::StretchDib: {
        const uint32_t rop = r.u32();
        r.u16();
        const int16_t altOrigem = r.i16(), largOrigem = r.i16();
        const QPointF origemPonto = pontoInverso(r);
        const int16_t altura = r.i16(), largura = r.i16();
        const QPointF destino = pontoInverso(r);
        if (!r.ok()) break;
        QRectF origem(origemPonto, QSizeF(largOrigem, altOrigem));
        bool deBaixo;
        // dib takes the rest of the record, so this comes after the last parameter.
        const QImage im = dib(r, &origem, &deBaixo);
        m_p.bitmap(QRectF(destino, QSizeF(largura, altura)), im, origem, rop);
        break;
    }
    case Operacao::DibParaDispositivo: {
        // Three words, the colour usage and the scan range, are not used.
        r.u16();
        r.u16();
        r.u16();
        const QPointF origemPonto = pontoInverso(r);
        const int16_t altura = r.i16(), largura = r.i16();
        const QPointF destino = pontoInverso(r);
        if (!r.ok()) break;
        QRectF origem(origemPonto, QSizeF(largura, altura));
        bool deBaixo;
        const QImage im = dib(r, &origem, &deBaixo);
        // The record has no raster operation and no separate source size: it is a plain copy at
        // the same size.
        m_p.bitmap(QRectF(destino, QSizeF(largura, altura)), im, origem, SRCCOPY);
        break;
    }
    // Operations of the table without a case here change nothing, and the record counts as played.
    default: break;
    }
    return true;
}

// The first window origin and extent the records set, for a WMF without a placeable header.
bool janelaInicial(QByteArrayView dados, qsizetype inicio, QRectF* janela)
{
    // The two records may come in either order, and the walk ends once both are found. Without an
    // origin it stays at (0, 0); without an extent there is no window to report.
    bool temOrigem = false, temExtensao = false;
    QPointF origem, extensao;
    qsizetype pos = inicio;
    for (int n = 0; n < kMaxRegistros && pos + 6 <= dados.size(); ++n) {
        Bytes r(dados.sliced(pos));
        const uint32_t palavras = r.u32();
        const uint16_t funcao = r.u16();
        // Function 0 is the end record. The size tests are those of DesenhaWmf, so both walks step
        // alike.
        if (palavras < 3 || qint64(palavras) * 2 > dados.size() - pos || funcao == 0) break;
        if (funcao == 0x020B && !temOrigem) {
            origem = pontoInverso(r);
            temOrigem = r.ok();
        } else if (funcao == 0x020C && !temExtensao) {
            extensao = pontoInverso(r);
            // An extent with a zero side cannot be scaled to the image, so the search goes on to
            // the next one. Negative extents are accepted, as they turn an axis round.
            temExtensao = r.ok() && extensao.x() != 0 && extensao.y() != 0;
        }
        if (temOrigem && temExtensao) break;
        pos += qsizetype(palavras) * 2;
    }
    if (!temExtensao) return false;
    *janela = QRectF(origem, QSizeF(extensao.x(), extensao.y()));
    return true;
}
}

// Looks at the headers only; the records may still turn out to be unreadable.
bool EhWmf(QByteArrayView dados)
{
    CabecalhoWmf c;
    return leCabecalho(dados, &c);
}

// The size in pixels at 96 to the inch: a box 2880 wide at 1440 units to the inch gives 2880 * 96
// / 1440 = 192. Without a usable box or unit the result is an invalid QSizeF, and the caller must
// choose a size.
QSizeF TamanhoWmf(QByteArrayView dados)
{
    CabecalhoWmf c;
    if (!leCabecalho(dados, &c) || !c.temCaixa || c.unidadesPolegada <= 0) return {};
    return QSizeF(c.caixa.width() * 96 / c.unidadesPolegada, c.caixa.height() * 96 / c.unidadesPolegada);
}

// Returns false only for a bad header or a null image, and then leaves pixels untouched. Records
// that break off early still give true, with what was drawn so far on the image.
bool DesenhaWmf(QByteArrayView dados, QImage& imagem, const LimitesMetarquivo& limites, qint64* pixels)
{
    CabecalhoWmf c;
    if (!leCabecalho(dados, &c) || imagem.isNull()) return false;
    QRectF janela;
    // The placeable box comes first, then the window the records set, and last the image's own
    // rectangle, which makes one unit one pixel.
    if (c.temCaixa) janela = c.caixa;
    else if (!janelaInicial(dados, c.inicio, &janela)) janela = QRectF(imagem.rect());
    // The picture is played as an application plays one into a frame: the map mode anisotropic,
    // the window the picture's own, the viewport the whole image.
    PintorGdi p(imagem, QTransform(), 96 / 25.4, limites, std::max(c.objetos, 16));
    // Set before the extents, because GDI accepts those only in the isotropic and anisotropic
    // modes.
    p.setModoMapa(MM_ANISOTROPIC);
    p.setOrigemJanela(janela.topLeft());
    p.setExtensaoJanela(janela.size());
    // With a window 2000 wide from origin 0 and an image 400 wide, x 1000 lands on pixel 200. The
    // records may change this mapping later.
    p.setExtensaoVista(QSizeF(imagem.width(), imagem.height()));
    TocadorWmf tocador(p);
    qsizetype pos = c.inicio;
    // The walk is bounded by the number of records, by the six bytes a record header needs and by
    // the painter's drawing budget.
    for (int n = 0; n < kMaxRegistros && pos + 6 <= dados.size() && p.temOrcamento(); ++n) {
        Bytes cab(dados.sliced(pos, 6));
        const uint32_t palavras = cab.u32();
        const uint16_t funcao = cab.u16();
        // Below 3 words a record cannot hold its own header: the slice below would get a negative
        // length, and a size of 0 would never advance pos. The product is 64 bits wide because
        // 0x80000000 words doubled would wrap to 0 in 32 bits.
        if (palavras < 3 || qint64(palavras) * 2 > dados.size() - pos) break;   // the rest cannot be read
        // The decoder sees this record's parameters and nothing beyond: 5 words leave 4 bytes, and
        // 3 words leave none.
        Bytes r(dados.sliced(pos + 6, qsizetype(palavras) * 2 - 6));
        if (!tocador.registro(funcao, r, palavras)) break;
        pos += qsizetype(palavras) * 2;
    }
    if (pixels) *pixels = p.pixelsBitmap();
    return true;
}
