#pragma once
// The device context that WMF and EMF records play into: pen, brush, font, colours, mapping of
// logical units (window, viewport, map mode, world transform), clipping, paths, the object table
// and the saved states; the drawing goes onto a QPainter over the picture's image. Coordinates
// given here are logical; regions of EMF records are in the reference device's pixels.
#include "platform/richtext/metafile/Metarquivo.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <QString>
#include <QTransform>
#include <QVector>

#include <optional>
#include <vector>

struct CanetaGdi {
    int estilo = 0;           // PS_* with end cap, join and type bits
    double largura = 0;       // logical units; 0 draws one pixel wide
    QColor cor = Qt::black;
    QVector<qreal> tracos;    // PS_USERSTYLE dashes, in widths
};

struct PincelGdi {
    int estilo = 0;           // BS_*
    QColor cor = Qt::white;
    int hachura = 0;          // HS_*
    QImage padrao;            // BS_PATTERN and BS_DIBPATTERN
};

struct FonteGdi {
    QString nome;
    int altura = 0, largura = 0, escapamento = 0, peso = 400, charset = 1;
    bool italico = false, sublinhado = false, riscado = false;
};

struct ObjetoGdi {
    enum Tipo : uint8_t { Vazio, Caneta, Pincel, Fonte, Regiao, Outro } tipo = Vazio;
    ObjetoGdi() = default;
    explicit ObjetoGdi(Tipo t) : tipo(t) {}   // Outro: an object that only takes its slot
    CanetaGdi caneta;
    PincelGdi pincel;
    FonteGdi fonte;
    QVector<QRectF> retangulos;   // a region, in logical units
};

struct EstadoGdi {
    CanetaGdi caneta;
    PincelGdi pincel;
    FonteGdi fonte;
    QColor corTexto = Qt::black, corFundo = Qt::white;
    int modoFundo = 2, alinhaTexto = 0, modoPreenche = 1, rop2 = 13, direcaoArco = 1;
    int modoMapa = 1;
    QPointF origemJanela, origemVista;
    QSizeF extensaoJanela {1, 1}, extensaoVista {1, 1};
    QTransform mundo;
    std::optional<QRegion> recorte;   // in the image's pixels
    QPointF atual;                    // the current position
};

class PintorGdi {
public:
    // `dispositivo` maps the reference device's pixels onto the image; `pxPorMm` is the device's
    // resolution, for the metric map modes.
    PintorGdi(QImage& imagem, const QTransform& dispositivo, double pxPorMm, const LimitesMetarquivo& limites,
              int objetos);
    ~PintorGdi();

    EstadoGdi& dc() { return m_dc; }
    const LimitesMetarquivo& limites() const { return m_limites; }
    // False once the drawing budget is spent: the rest of the records are not drawn.
    bool temOrcamento() const { return m_orcamento > 0; }
    bool contaPixelsBitmap(qint64 pixels);
    qint64 pixelsBitmap() const { return m_pixelsBitmap; }

    // settings
    void salva();
    void restaura(int quantos);
    void setModoMapa(int modo);
    void setOrigemJanela(QPointF p) { m_dc.origemJanela = p; }
    void setExtensaoJanela(QSizeF s);
    void setOrigemVista(QPointF p) { m_dc.origemVista = p; }
    void setExtensaoVista(QSizeF s);
    void escalaJanela(double xn, double xd, double yn, double yd);
    void escalaVista(double xn, double xd, double yn, double yd);
    void setMundo(const QTransform& t, int modo);

    // objects: WMF puts a new object in the first free slot (`indice` -1), EMF at its own index
    void criaObjeto(int64_t indice, ObjetoGdi objeto);
    void selecionaObjeto(uint32_t indice);
    void apagaObjeto(uint32_t indice);
    const ObjetoGdi* objeto(uint32_t indice) const;

    // drawing
    void moveTo(QPointF p);
    void linhaPara(QPointF p);
    void polilinha(const QPolygonF& pontos, bool daAtual);
    void poligonos(const QVector<QPolygonF>& poligonos);
    void polilinhas(const QVector<QPolygonF>& linhas);
    void bezier(const QPolygonF& pontos, bool daAtual);
    void poliDesenho(const QPolygonF& pontos, const QByteArray& tipos);
    void retangulo(const QRectF& r, QSizeF cantos = {});
    void elipse(const QRectF& r);
    enum class TipoArco { Arco, ArcoPara, Corda, Torta };
    void arco(const QRectF& caixa, QPointF inicio, QPointF fim, TipoArco tipo);
    void arcoAngulo(QPointF centro, double raio, double inicio, double varredura);
    void pixel(QPointF p, const QColor& cor);
    void preencheRegiao(const QRegion& regiaoImagem, const PincelGdi& pincel);
    void contornaRegiao(const QRegion& regiaoImagem, const PincelGdi& pincel, QSizeF espessura);
    void gradienteRetangulo(const QRectF& r, const QColor& a, const QColor& b, bool vertical);
    void gradienteTriangulo(const QPolygonF& t, const QColor& media);

    // text: `dx` the advance of each character in logical units (may be empty); `caixa` the
    // rectangle of ETO_OPAQUE and ETO_CLIPPED
    void texto(QPointF referencia, const QString& texto, const QVector<double>& dx, uint32_t opcoes,
               const QRectF& caixa);

    // pixels: `destino` in logical units, `origem` in the bitmap's pixels (top row first)
    void bitmap(const QRectF& destino, const QImage& imagem, const QRectF& origem, uint32_t rop,
                int alfa = 255, bool alfaProprio = false, std::optional<QRgb> transparente = {});
    void patBlt(const QRectF& destino, uint32_t rop);

    // clipping
    void recorteIntersecta(const QRectF& r);
    void recorteExclui(const QRectF& r);
    void recorteDesloca(QPointF d);
    void recorteCombina(const std::optional<QRegion>& regiaoImagem, int modo);
    // regions in logical units and in device pixels, onto the image
    QRegion regiaoLogica(const QVector<QRectF>& retangulos) const;
    QRegion regiaoDispositivo(const QVector<QRectF>& retangulos) const;

    // paths
    void iniciaCaminho();
    void terminaCaminho() { m_caminhoAberto = false; }
    void fechaFigura();
    void usaCaminho(bool preenche, bool contorna);
    void recorteCaminho(int modo);
    void abandonaCaminho();

private:
    QTransform total() const;
    QTransform pagina() const;
    double escala(const QTransform& t) const;
    bool prepara(const QTransform& t, const QRectF& limitesImagem);
    void desenha(const QPainterPath& p, bool fechado);
    void pinta(const QPainterPath& p, bool preenche, bool contorna);
    QPen canetaQt(const QTransform& t, const QRectF& limitesImagem) const;
    QBrush pincelQt(const PincelGdi& p, const QTransform& t) const;
    void preenche(const QPainterPath& p, const PincelGdi& pincel, const QTransform& t);
    QPainterPath arcoCaminho(const QRectF& caixa, QPointF inicio, QPointF fim, TipoArco tipo) const;

    QImage& m_imagem;
    QPainter m_p;
    QTransform m_dispositivo;
    double m_pxPorMm;
    LimitesMetarquivo m_limites;
    EstadoGdi m_dc;
    QVector<EstadoGdi> m_pilha;
    std::vector<ObjetoGdi> m_objetos;
    QPainterPath m_caminho;
    bool m_caminhoAberto = false;
    qint64 m_orcamento;
    qint64 m_pixelsBitmap = 0;
    std::optional<QRegion> m_ultimoRecorte;
};
