#pragma once
// The engine's private parts: the live state of elements and windows, and the canvas.
#include "platform/skin/Modelo.h"
#include "platform/skin/Skin.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

namespace skin {

namespace detail {
class Tela;
}

// The live state of one element.
struct ElementoDados {
    const detail::ElementoDef* def = nullptr;
    int indice = 0;
    QRect rect;
    bool oculto = false;
    QString rotulo, texto;
    EstiloTextoSkin estilo;
    CorSkin cor;
    bool ativo = false;
    int minimo = 0, maximo = 1, valor = 0, passoA = 1, passoB = 1;
    int redesenhos = 0;
    QString visual;                  // "" the default set, else a name in def->visuais

    // How the element is drawn while a state's animation runs (logical values above are final).
    bool animando = false;
    qint64 inicio = 0;
    int duracao = 0;
    QEasingCurve curva;
    QRectF rectDe, rectPara;
    qreal opDe = 1, opPara = 1;
    bool desenhaOculto = false;      // still drawn while sliding out

    ElementoSkin* objeto = nullptr;

    const detail::Visuais& visuais() const;
    void limitaValor();
};

struct JanelaSkin::Dados {
    QPointer<Skin> skin;
    QPointer<QWidget> janela;
    std::shared_ptr<const detail::SkinDef> def;
    const detail::JanelaDef* jd = nullptr;
    std::vector<std::unique_ptr<ElementoDados>> elementos;
    std::vector<int> ordem;          // drawing order: z, then file order
    QPointer<detail::Tela> tela;
    QStringList diario, diarioItens;
    bool translucidoAntes = false;
    bool tinhaMascara = false;

    void atualiza();                 // the element changed: redraw (and reshape)
};

struct Skin::Dados {
    std::shared_ptr<const detail::SkinDef> def;
    QString erro;
    std::vector<std::pair<QPointer<QWidget>, JanelaSkin*>> janelas;
    QPointer<JanelaSkin> ultima;
    // The element the user last clicked or scrolled, for the items' flash.
    QPointer<detail::Tela> telaAlvo;
    QRect rectAlvo;

    JanelaSkin* procura(QWidget* janela) const;
};

namespace detail {

// The one canvas under the window's own controls: paints the skin window, tracks the mouse.
class Tela : public QWidget {
    Q_OBJECT
public:
    Tela(QWidget* janela, JanelaSkin* js);
    ~Tela() override;

    void atualiza();                 // repaint soon, reshape when the window is shaped
    void animacaoIniciada();         // at least one element animates: run the frame timer
    qint64 agora() const { return m_relogio.elapsed(); }
    void flash(const QRect& r, const QColor& cor, int duracao);
    void reavaliaMouse();            // elements moved under a still mouse
    // Where and how visible `e` is drawn at the moment; false when not drawn at all.
    bool desenho(const ElementoDados& e, QRectF* r, qreal* opacidade) const;

    enum class Parte { Nenhuma, SetaCima, SetaBaixo, TrilhoCima, TrilhoBaixo, Polegar };
    struct Partes {
        QRectF cima, baixo, trilho, polegar;
    };
    static Partes partes(const ElementoDados& e, const QRectF& r);

protected:
    void paintEvent(QPaintEvent*) override;
    void pintaEm(QPainter& p); // the whole canvas
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    bool eventFilter(QObject* o, QEvent* ev) override;

private:
    JanelaSkin::Dados* dados() const;
    ElementoDados* acerta(const QPoint& pos, Parte* parte = nullptr) const;
    void pinta(QPainter& p, const ElementoDados& e, const QRectF& r);
    void pintaRolagem(QPainter& p, const ElementoDados& e, const QRectF& r);
    void pintaVisual(QPainter& p, const Visual& v, const QRectF& r);
    const QImage& imagem(const QString& chave) const;
    void defineHover(ElementoDados* e, Parte parte);
    void passo(ElementoDados* e, Parte parte);
    void arrasta(const QPoint& pos);
    void mudaValor(ElementoDados* e, int novo);
    bool comecaAMoverAJanela(QMouseEvent* ev);
    void quadro();
    void repete();
    void reformata();

    QPointer<JanelaSkin> m_js;
    QElapsedTimer m_relogio;
    QTimer m_quadros;
    QTimer m_repeticao;
    ElementoDados* m_hover = nullptr;
    Parte m_hoverParte = Parte::Nenhuma;
    ElementoDados* m_pressionado = nullptr;
    Parte m_parte = Parte::Nenhuma;
    qreal m_agarre = 0;              // thumb drag: pointer offset inside the thumb
    QPoint m_posMouse;
    bool m_arrastaJanela = false;    // a press where no control is moves a frameless window
    QPoint m_agarreJanela;           // the pointer's offset from the window's corner
    ElementoDados* m_rodaAlvo = nullptr; // the bar the wheel's partial steps add up on
    int m_rodaResto = 0;             // eighths of a degree not yet a notch
    bool m_mouseDentro = false;
    QRect m_flashRect;
    QColor m_flashCor;
    qint64 m_flashInicio = 0;
    int m_flashDuracao = 0;
};

} // namespace detail
} // namespace skin
