/*
 * Paints the elements of a skin window on one widget laid over it, and turns mouse input on that
 * widget into clicks and scroll steps. Painting and input read the same element records, reached
 * through dados(): acerta finds the element under the pointer, desenho says where an element
 * stands at this moment, and partes cuts a scroll bar into the pieces that both sides use. One
 * timer drives animation frames and the fading flash, another repeats a held scroll bar part.
 * Click and Scroll handlers can destroy the widget, so member state is settled before a signal and
 * checked again after it.
 */
#include "platform/skin/Interno.h"

#include <QBitmap>
#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace skin::detail {

namespace {

// Both in milliseconds. A held arrow or track steps at once on the press, again after 350, and
// then at gaps of 60.
constexpr int kRepeteInicio = 350;
constexpr int kRepeteIntervalo = 60;
// One notch of a mouse wheel, in eighths of a degree. Qt gives a touchpad's movement in the same
// unit (a few eighths each), also where the platform reports pixels too.
constexpr int kOitavosPorPasso = 120;

QColor deCor(const CorSkin& c)
{
    return QColor(c.R, c.G, c.B, c.A);
}

// The text broken into lines at blanks only (a hyphen never ends a line), each as long as fits
// `largura`; the text's own line ends stay, and a word wider than a line is cut where it fills it.
QString quebraEmBrancos(const QString& texto, const QFont& fonte, qreal largura)
{
    const QFontMetricsF fm(fonte);
    // Measured with mnemonics hidden, as the text is drawn later, so the "&" of a mnemonic takes
    // no room in a line.
    const auto larguraDe = [&](const QString& s) {
        return fm.size(Qt::TextSingleLine | Qt::TextHideMnemonic, s).width();
    };
    QString normalizado = texto;
    // The pair goes first: were a lone "\r" replaced before it, "\r\n" would turn into two line
    // ends and show an empty line.
    normalizado.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList linhas;
    for (const QString& paragrafo : normalizado.split(QLatin1Char('\n'))) {
        QString linha;
        // Blanks in a row give empty words, which keeps them: "a", "", "b" grows to "a ", then "a
        // b". At the start of a line they vanish, since an empty line takes the next word without
        // a blank before it.
        for (QString palavra : paragrafo.split(QLatin1Char(' '))) {
            const QString junto = linha.isEmpty() ? palavra : linha + QLatin1Char(' ') + palavra;
            if (larguraDe(junto) <= largura || (linha.isEmpty() && palavra.isEmpty())) {
                linha = junto;
                continue;
            }
            if (!linha.isEmpty())
                linhas << linha;
            linha.clear();
            // A word wider than the whole line: as many characters as fit, line after line.
            while (palavra.size() > 1 && larguraDe(palavra) > largura) {
                // At least one character is taken on each pass, so the loop ends even when the
                // width is zero or negative.
                qsizetype n = 1;
                while (n < palavra.size() && larguraDe(palavra.left(n + 1)) <= largura)
                    ++n;
                linhas << palavra.left(n);
                palavra = palavra.mid(n);
            }
            // What is left of a cut word opens the next line, and the words after it may still
            // join it.
            linha = palavra;
        }
        linhas << linha;
    }
    return linhas.join(QLatin1Char('\n'));
}

} // namespace

Tela::Tela(QWidget* janela, JanelaSkin* js) : QWidget(janela), m_js(js)
{
    m_relogio.start();
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    // With a background, pintaEm covers the whole rectangle itself, so Qt need not prepare the
    // area below. Without one the widget must stay see-through.
    if (!js->dados()->jd->semFundo)
        setAttribute(Qt::WA_OpaquePaintEvent);
    m_quadros.setInterval(16);
    m_quadros.setTimerType(Qt::PreciseTimer);
    connect(&m_quadros, &QTimer::timeout, this, &Tela::quadro);
    // Single shot, because repete starts the timer again only after its checks: a slow Scroll
    // handler cannot pile up steps.
    m_repeticao.setSingleShot(true);
    connect(&m_repeticao, &QTimer::timeout, this, &Tela::repete);
    setGeometry(janela->rect());
    // The widget is a child laid over the window and gets no resize of its own from it, so it
    // watches the window's events.
    janela->installEventFilter(this);
}

Tela::~Tela() = default;

JanelaSkin::Dados* Tela::dados() const
{
    return m_js ? m_js->dados() : nullptr;
}

bool Tela::eventFilter(QObject* o, QEvent* ev)
{
    // The event is only observed: it goes on to the window as usual.
    if (o == parent() && ev->type() == QEvent::Resize && m_js) {
        setGeometry(parentWidget()->rect());
        reformata();
    }
    return QWidget::eventFilter(o, ev);
}

void Tela::atualiza()
{
    update();
    reformata();
}

// Cuts the window to the shape of what is drawn, by painting the whole scene into an image and
// taking its mask. Forms other than Elementos leave the window's shape alone.
void Tela::reformata()
{
    JanelaSkin::Dados* d = dados();
    if (!d || !d->janela)
        return;
    if (d->jd->forma == JanelaDef::Forma::Elementos) {
        // The window exists where the drawing is at least half opaque: the elements' rounded
        // corners and soft shadows stay out, so nothing shows black without a compositor.
        QImage desenhado(size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, which would end up in the mask.
        desenhado.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is read.
            QPainter p(&desenhado);
            pintaEm(p);
        }
        QRegion regiao(QBitmap::fromImage(desenhado.createAlphaMask(Qt::ThresholdAlphaDither)));
        // The window's own controls that sit on a visible element keep their place.
        for (QWidget* filho : d->janela->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (filho != this && filho->isVisible() && regiao.intersects(filho->geometry()))
                regiao += filho->geometry();
        // An empty region would remove the mask and show the full rectangle, so a window with
        // nothing visible keeps a single pixel.
        d->janela->setMask(regiao.isEmpty() ? QRegion(0, 0, 1, 1) : regiao);
    }
}

void Tela::animacaoIniciada()
{
    // Starting a running timer would restart its interval and delay the frame already due.
    if (!m_quadros.isActive())
        m_quadros.start();
    atualiza();
}

// One frame: retires the animations whose time is up, then repaints and reshapes. The timer stops
// when neither an element nor the flash is still moving.
void Tela::quadro()
{
    JanelaSkin::Dados* d = dados();
    if (!d)
        return;
    const qint64 t = agora();
    bool algum = false;
    for (auto& e : d->elementos) {
        if (!e->animando)
            continue;
        if (t - e->inicio >= e->duracao) {
            // From here on desenho uses the resting rectangle and the plain hidden state;
            // desenhaOculto only kept a hidden element visible while it was moving out.
            e->animando = false;
            e->desenhaOculto = false;
        } else {
            algum = true;
        }
    }
    if (m_flashDuracao > 0 && t - m_flashInicio < m_flashDuracao)
        algum = true;
    else
        m_flashDuracao = 0;
    if (!algum)
        m_quadros.stop();
    // Also runs after the timer has stopped, so that the final state gets painted.
    atualiza();
}

void Tela::flash(const QRect& r, const QColor& cor, int duracao)
{
    m_flashRect = r;
    m_flashCor = cor;
    m_flashInicio = agora();
    // Zero means "no flash", and pintaEm divides by the duration, so at least one millisecond is
    // kept.
    m_flashDuracao = std::max(duracao, 1);
    if (!m_quadros.isActive())
        m_quadros.start();
    update(r);
}

// Tells whether the element is to be drawn now, and with what rectangle and opacity. On a false
// result the outputs may be left unset, so callers test the result first.
bool Tela::desenho(const ElementoDados& e, QRectF* r, qreal* opacidade) const
{
    if (!e.animando) {
        *r = e.rect;
        *opacidade = 1;
        return !e.oculto;
    }
    if (e.oculto && !e.desenhaOculto)
        return false;
    // Share of the time gone by, with a zero duration counted as one. At 50 of 200 ms t is 0.25,
    // and with a linear curve an x going from 100 to 300 stands at 150.
    const qreal t = std::clamp(qreal(agora() - e.inicio) / std::max(e.duracao, 1), 0.0, 1.0);
    const qreal k = e.curva.valueForProgress(t);
    auto mistura = [k](qreal a, qreal b) { return a + (b - a) * k; };
    *r = QRectF(mistura(e.rectDe.x(), e.rectPara.x()), mistura(e.rectDe.y(), e.rectPara.y()),
                mistura(e.rectDe.width(), e.rectPara.width()), mistura(e.rectDe.height(), e.rectPara.height()));
    *opacidade = mistura(e.opDe, e.opPara);
    // A hidden element disappears as soon as its time is up, even if quadro has not yet ended the
    // animation.
    return t < 1.0 || !e.oculto;
}

// Cuts a scroll bar into arrows, track and thumb. For a bar 16 wide and 100 high with a negative
// tamSeta, the arrows are 16 high and the track 68. A range of 0 to 9 has 10 positions, so the
// thumb would be 6.8 high; a minPolegar of 10 raises it to 10. At value 9 it starts at 16 + 58 =
// 74 and ends at the lower arrow.
Tela::Partes Tela::partes(const ElementoDados& e, const QRectF& r)
{
    Partes p;
    // A negative tamSeta makes the arrows square. Half the height is the limit, so the two never
    // overlap, though the track may shrink to nothing.
    const qreal seta = std::min<qreal>(e.def->tamSeta < 0 ? r.width() : e.def->tamSeta, r.height() / 2);
    p.cima = QRectF(r.x(), r.y(), r.width(), seta);
    p.baixo = QRectF(r.x(), r.bottom() - seta, r.width(), seta);
    p.trilho = QRectF(r.x(), r.y() + seta, r.width(), std::max<qreal>(0, r.height() - 2 * seta));
    // Counted in 64 bits: the distance between two int limits can exceed an int.
    const qint64 n = std::llabs(qint64(e.maximo) - e.minimo) + 1;
    qreal alt = std::max<qreal>(e.def->minPolegar, p.trilho.height() / n);
    alt = std::min(alt, p.trilho.height());
    // Also right for a reversed range: with minimo 10 and maximo 0, value 10 gives 0 (top) and
    // value 0 gives 1 (bottom). An empty range would divide by zero, so it puts the thumb at the
    // top.
    const qreal frac = e.maximo == e.minimo ? 0.0 : qreal(qint64(e.valor) - e.minimo) / (qint64(e.maximo) - e.minimo);
    p.polegar = QRectF(r.x(), p.trilho.y() + std::clamp(frac, 0.0, 1.0) * (p.trilho.height() - alt), r.width(), alt);
    return p;
}

// Finds the topmost element that takes the mouse, by its resting rectangle and not the animated
// one. Disabled elements are returned too and so cover those below; callers check habilitado.
// Elements that are neither clickable nor scroll bars let the pointer through.
ElementoDados* Tela::acerta(const QPoint& pos, Parte* parte) const
{
    if (parte)
        *parte = Parte::Nenhuma;
    JanelaSkin::Dados* d = dados();
    if (!d)
        return nullptr;
    // Painting follows ordem forwards, so the last one lies on top and is asked first.
    for (auto it = d->ordem.rbegin(); it != d->ordem.rend(); ++it) {
        ElementoDados* e = d->elementos[*it].get();
        if (e->oculto || !e->rect.contains(pos))
            continue;
        if (e->def->tipo == TipoElemento::Rolagem) {
            if (parte) {
                const Partes p = partes(*e, e->rect);
                // The middle of the pixel, since the parts have fractional edges.
                const QPointF q(pos.x() + 0.5, pos.y() + 0.5);
                if (p.cima.contains(q)) *parte = Parte::SetaCima;
                else if (p.baixo.contains(q)) *parte = Parte::SetaBaixo;
                else if (p.polegar.contains(q)) *parte = Parte::Polegar;
                else if (q.y() < p.polegar.top()) *parte = Parte::TrilhoCima;
                else *parte = Parte::TrilhoBaixo;
            }
            return e;
        }
        if (e->def->clicavel)
            return e;
    }
    return nullptr;
}

// Tests the last known pointer position again, for when elements change under a pointer that stays
// still. While an element is held, the mouse handlers decide.
void Tela::reavaliaMouse()
{
    if (!m_mouseDentro || m_pressionado)
        return;
    Parte parte;
    ElementoDados* e = acerta(m_posMouse, &parte);
    defineHover(e, parte);
}

void Tela::defineHover(ElementoDados* e, Parte parte)
{
    if (e != m_hover || parte != m_hoverParte) {
        m_hover = e;
        m_hoverParte = parte;
        update();
    }
    // The cursor is worked out even when the hover is unchanged, because the element may have been
    // enabled or its range altered since.
    bool mao = false;
    if (e && e->def->habilitado) {
        if (e->def->tipo == TipoElemento::Rolagem)
            mao = e->minimo != e->maximo;
        else
            mao = e->def->clicavel;
    }
    if (mao)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void Tela::mousePressEvent(QMouseEvent* ev)
{
    m_posMouse = ev->position().toPoint();
    m_mouseDentro = true;
    if (ev->button() != Qt::LeftButton || m_pressionado) {
        ev->accept();
        return;
    }
    Parte parte;
    ElementoDados* e = acerta(m_posMouse, &parte);
    defineHover(e, parte);
    if (!e) {
        comecaAMoverAJanela(ev);
        ev->accept();
        return;
    }
    if (!e->def->habilitado) {
        ev->accept();
        return;
    }
    // Set before passo runs, as the repeat and the pressed look both depend on it.
    m_pressionado = e;
    m_parte = parte;
    if (e->def->tipo == TipoElemento::Rolagem) {
        if (parte == Parte::Polegar) {
            // Distance from the thumb's top to the pointer, which arrasta takes off again so the
            // thumb does not jump to the pointer. With the top at 74, a press at y 80 gives 6.5.
            m_agarre = m_posMouse.y() + 0.5 - partes(*e, e->rect).polegar.top();
        } else {
            // The step can emit Scroll, whose handler may destroy this widget; only the local
            // pointer can tell.
            QPointer<Tela> vivo(this);
            passo(e, parte);
            if (!vivo || !m_js)
                return;
            m_repeticao.start(kRepeteInicio);
        }
    }
    update();
    ev->accept();
}

bool Tela::comecaAMoverAJanela(QMouseEvent* ev)
{
    // Only a window the skin draws whole: no system frame to drag it by.
    QWidget* janela = window();
    if (!janela->isWindow() || !(janela->windowFlags() & Qt::FramelessWindowHint))
        return false;
    if (QWindow* w = janela->windowHandle(); w && w->startSystemMove())
        return true;
    // No window manager that moves windows for us: follow the pointer ourselves.
    m_arrastaJanela = true;
    // Offset of the pointer inside the window, in screen coordinates. Window at (100, 50) and
    // press at (130, 60) give (30, 10); with the pointer at (200, 100) the window then moves to
    // (170, 90).
    m_agarreJanela = ev->globalPosition().toPoint() - janela->pos();
    return true;
}

void Tela::mouseMoveEvent(QMouseEvent* ev)
{
    m_posMouse = ev->position().toPoint();
    m_mouseDentro = true;
    if (m_arrastaJanela) {
        // The release may have gone elsewhere, so a move without the left button also ends the
        // drag.
        if (ev->buttons() & Qt::LeftButton)
            window()->move(ev->globalPosition().toPoint() - m_agarreJanela);
        else
            m_arrastaJanela = false;
        return;
    }
    // Comes before any hit test: the thumb follows the pointer even when it strays off the bar.
    if (m_pressionado && m_pressionado->def->tipo == TipoElemento::Rolagem && m_parte == Parte::Polegar) {
        arrasta(m_posMouse);
        return;
    }
    if (m_pressionado) {
        // Pressed look only while the pointer stays on the pressed element.
        Parte parte;
        ElementoDados* e = acerta(m_posMouse, &parte);
        if ((e == m_pressionado) != (m_hover == m_pressionado))
            update();
        // Set directly and not through defineHover, so the cursor shape stays as it was during the
        // press.
        m_hover = e;
        m_hoverParte = parte;
        return;
    }
    Parte parte;
    defineHover(acerta(m_posMouse, &parte), parte);
}

void Tela::mouseReleaseEvent(QMouseEvent* ev)
{
    m_posMouse = ev->position().toPoint();
    if (ev->button() == Qt::LeftButton)
        m_arrastaJanela = false;
    if (ev->button() != Qt::LeftButton || !m_pressionado) {
        ev->accept();
        return;
    }
    // The press state, hover and repaint are all settled before Click goes out, since this object
    // may be gone afterwards.
    ElementoDados* e = m_pressionado;
    m_pressionado = nullptr;
    m_repeticao.stop();
    const Parte parte = m_parte;
    m_parte = Parte::Nenhuma;
    Parte sob;
    ElementoDados* alvo = acerta(m_posMouse, &sob);
    defineHover(alvo, sob);
    update();
    ev->accept();
    // A scroll bar has already reported its changes through Scroll, so its release is no click.
    if (e->def->tipo == TipoElemento::Rolagem || parte != Parte::Nenhuma)
        return;
    // A click counts only if the button comes up over the element it went down on, and that
    // element can still be clicked.
    if (alvo != e || e->oculto || !e->def->habilitado || !e->def->clicavel || !e->objeto || !m_js)
        return;
    JanelaSkin::Dados* d = dados();
    QPointer<Skin> skin = d->skin;
    if (!skin)
        return;
    skin->marcaAlvo(this, e->rect);
    emit skin->Click(e->objeto);
    // The handler may have removed the skin or destroyed the window: touch nothing after this.
}

void Tela::leaveEvent(QEvent*)
{
    m_mouseDentro = false;
    // While an element is held, mouseMoveEvent keeps track of the hover.
    if (!m_pressionado)
        defineHover(nullptr, Parte::Nenhuma);
}

void Tela::wheelEvent(QWheelEvent* ev)
{
    // Over a scroll bar each notch is one click on an arrow; elsewhere the wheel is not ours.
    ElementoDados* e = acerta(ev->position().toPoint());
    const int delta = ev->angleDelta().y();
    if (!e || e->def->tipo != TipoElemento::Rolagem || !e->def->habilitado || delta == 0) {
        // Leaving the bar drops the part of a notch gathered so far, and ignoring the event lets
        // Qt offer it to the parent.
        m_rodaAlvo = nullptr;
        m_rodaResto = 0;
        ev->ignore();
        return;
    }
    ev->accept();
    // A touchpad's small steps add up to a notch; turning back starts again.
    if (e != m_rodaAlvo || (m_rodaResto > 0) != (delta > 0))
        m_rodaResto = 0;
    m_rodaAlvo = e;
    m_rodaResto += delta;
    QPointer<Tela> vivo(this);
    while (std::abs(m_rodaResto) >= kOitavosPorPasso) {
        const bool cima = m_rodaResto > 0;
        // Taken off before the step, because the widget may not exist after it.
        m_rodaResto -= cima ? kOitavosPorPasso : -kOitavosPorPasso;
        passo(e, cima ? Parte::SetaCima : Parte::SetaBaixo);
        // The handler may have removed the skin or hidden the bar.
        if (!vivo || !m_js || e->oculto)
            return;
    }
}

// The one place where user input changes a value: it limits the value to the range, stores it and
// emits Scroll. An unchanged value emits nothing, so dragging within one position or stepping at
// the end stays silent. Callers must check that the widget is still alive before they go on.
void Tela::mudaValor(ElementoDados* e, int novo)
{
    // The range may run backwards, and std::clamp needs its limits in order.
    const int lo = std::min(e->minimo, e->maximo), hi = std::max(e->minimo, e->maximo);
    novo = std::clamp(novo, lo, hi);
    if (novo == e->valor)
        return;
    // Stored before the signal, so a handler that reads the element finds the new value.
    e->valor = novo;
    update();
    JanelaSkin::Dados* d = dados();
    QPointer<Skin> skin = d ? d->skin : nullptr;
    if (!skin || !e->objeto)
        return;
    skin->marcaAlvo(this, e->rect);
    emit skin->Scroll(e->objeto, novo);
}

void Tela::passo(ElementoDados* e, Parte parte)
{
    // Down leads towards maximo. In a range from 10 to 0 the lower arrow with passoA 1 therefore
    // goes from 10 to 9.
    const int sentido = e->maximo >= e->minimo ? 1 : -1;
    qint64 delta = 0;
    switch (parte) {
    // Arrows move by passoA, the track by passoB; a negative step counts as zero.
    case Parte::SetaCima: delta = -qint64(std::max(e->passoA, 0)); break;
    case Parte::SetaBaixo: delta = std::max(e->passoA, 0); break;
    case Parte::TrilhoCima: delta = -qint64(std::max(e->passoB, 0)); break;
    case Parte::TrilhoBaixo: delta = std::max(e->passoB, 0); break;
    default: return;
    }
    if (delta == 0)
        return;
    // Added in 64 bits, so a step near the int limits does not wrap round; mudaValor then applies
    // the real range.
    const qint64 novo = std::clamp<qint64>(e->valor + delta * sentido, INT_MIN, INT_MAX);
    mudaValor(e, int(novo));
}

// Each return before the timer starts again ends the repeat for this press: bringing the pointer
// back over the part does not resume it.
void Tela::repete()
{
    ElementoDados* e = m_pressionado;
    if (!e || e->def->tipo != TipoElemento::Rolagem || e->oculto)
        return;
    Parte sob;
    if (acerta(m_posMouse, &sob) != e || sob != m_parte)
        return;                      // the pointer left the part, or the thumb reached it
    QPointer<Tela> vivo(this);
    passo(e, m_parte);
    // The handler may have destroyed the widget or ended the press, so the timer starts only if
    // the same element is still held.
    if (vivo && m_js && m_pressionado == e)
        m_repeticao.start(kRepeteIntervalo);
}

// The reverse of partes: from thumb position to value. With a track from 16 to 84 and a thumb of
// 10, the travel is 58. A pointer at y 44 with a grab of 5 gives 23.5 / 58 = 0.405, which over 0
// to 9 is 3.65 and rounds to 4.
void Tela::arrasta(const QPoint& pos)
{
    ElementoDados* e = m_pressionado;
    const Partes p = partes(*e, e->rect);
    const qreal curso = p.trilho.height() - p.polegar.height();
    // A thumb that fills the track has no travel to divide by.
    if (curso <= 0 || e->maximo == e->minimo)
        return;
    const qreal frac = std::clamp((pos.y() + 0.5 - m_agarre - p.trilho.top()) / curso, 0.0, 1.0);
    const qint64 novo = e->minimo + std::llround(frac * (qint64(e->maximo) - e->minimo));
    mudaValor(e, int(novo));
}

// Needs dados() to be non-null. The painting methods that call it run below pintaEm, which returns
// early otherwise.
const QImage& Tela::imagem(const QString& chave) const
{
    // Drawn straight from the skin's decoded picture: no copy per window.
    return dados()->def->imagem(chave);
}

void Tela::pintaVisual(QPainter& p, const Visual& v, const QRectF& r)
{
    QPainterPath caminho;
    // A pen draws half its width on each side of the path. Moving the path in by that half, 1 for
    // a border of 2, keeps the border inside r.
    const qreal meia = v.borda.alpha() > 0 ? v.larguraBorda / 2.0 : 0;
    const QRectF dentro = r.adjusted(meia, meia, -meia, -meia);
    caminho.addRoundedRect(dentro, v.raio, v.raio);
    // A gradient needs both its colours and then takes the place of the plain fill.
    if (v.gradTopo.isValid() && v.gradBase.isValid()) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, v.gradTopo);
        g.setColorAt(1, v.gradBase);
        p.fillPath(caminho, g);
    } else if (v.fill.alpha() > 0) {
        p.fillPath(caminho, v.fill);
    }
    if (!v.imagem.isEmpty()) {
        p.save();
        // Keeps the picture inside the rounded corners; intersecting preserves the clip the caller
        // has set.
        if (v.raio > 0)
            p.setClipPath(caminho, Qt::IntersectClip);
        const QImage& img = imagem(v.imagem);
        p.drawImage(r, img, QRectF(img.rect()));
        p.restore();
    }
    // Drawn last, so neither fill nor picture covers the border.
    if (v.borda.alpha() > 0 && v.larguraBorda > 0) {
        p.setPen(QPen(v.borda, v.larguraBorda));
        p.setBrush(Qt::NoBrush);
        p.drawPath(caminho);
    }
}

void Tela::pinta(QPainter& p, const ElementoDados& e, const QRectF& r)
{
    const ElementoDef& def = *e.def;
    const Visuais& vs = e.visuais();
    // Disabled beats the rest. The pressed look needs the pointer still on the held element, and
    // while one element is held no other shows hover.
    const Visual* v = &vs.normal;
    if (!def.habilitado)
        v = &vs.disabled;
    else if (def.clicavel && m_pressionado == &e && m_hover == &e)
        v = &vs.pressed;
    else if (def.clicavel && m_hover == &e && (!m_pressionado || m_pressionado == &e))
        v = &vs.hover;

    p.save();
    // setOpacity replaces the value, so it is multiplied to keep the animation's opacity set in
    // pintaEm.
    p.setOpacity(p.opacity() * v->opacidade);
    const QRectF rr = r.translated(v->deslocamento);
    p.setClipRect(rr.adjusted(-1, -1, 1, 1), Qt::IntersectClip);

    // The element's own colour has two uses: behind the text while ativo is set, and as the text
    // colour otherwise.
    if (def.tipo == TipoElemento::Texto && e.ativo && e.cor.A > 0) {
        QPainterPath marca;
        marca.addRoundedRect(rr, vs.normal.raio, vs.normal.raio);
        p.fillPath(marca, deCor(e.cor));
    } else {
        pintaVisual(p, *v, rr);
    }

    QRectF conteudo = rr.adjusted(def.margem, def.margem, -def.margem, -def.margem);
    if (!v->icone.isEmpty()) {
        const QImage& ic = imagem(v->icone);
        // In logical units: a picture 32 pixels wide with a pixel ratio of 2 takes 16.
        const QSizeF t = ic.deviceIndependentSize();
        QPointF canto;
        // A side or top icon takes its room from the text: 16 wide at the left moves the text 20
        // in. Any other value centres the icon and leaves the text area whole.
        if (v->alinhaIcone == QLatin1String("left")) {
            canto = QPointF(conteudo.left(), conteudo.center().y() - t.height() / 2);
            conteudo.setLeft(conteudo.left() + t.width() + 4);
        } else if (v->alinhaIcone == QLatin1String("right")) {
            canto = QPointF(conteudo.right() - t.width(), conteudo.center().y() - t.height() / 2);
            conteudo.setRight(conteudo.right() - t.width() - 4);
        } else if (v->alinhaIcone == QLatin1String("top")) {
            canto = QPointF(conteudo.center().x() - t.width() / 2, conteudo.top());
            conteudo.setTop(conteudo.top() + t.height() + 2);
        } else {
            canto = conteudo.center() - QPointF(t.width() / 2, t.height() / 2);
        }
        p.drawImage(canto, ic);
    }

    QString texto = def.tipo == TipoElemento::Botao ? e.rotulo : (def.tipo == TipoElemento::Texto ? e.texto : QString());
    if (!texto.isEmpty()) {
        QFont f = def.fonte;
        if (v->negrito)
            f.setBold(*v->negrito);
        QColor cor = v->corTexto.isValid() ? v->corTexto : def.cor;
        Qt::Alignment al = def.alinhamento;
        bool umaLinha = def.tipo == TipoElemento::Botao || !def.quebra;
        bool sombra = false;
        if (def.tipo == TipoElemento::Texto) {
            // These bytes only add to the definition: a zero leaves the font's own italic,
            // underline or weight as it is. Byte 2 replaces the horizontal alignment for 1, 2 and
            // 3, and the vertical one stays.
            const auto& b = e.estilo.bytes;
            if (b[0]) f.setItalic(true);
            if (b[1]) f.setUnderline(true);
            if (b[4]) f.setBold(true);
            if (e.estilo.inteiro() > 0) f.setPointSizeF(std::min(e.estilo.inteiro(), 200));
            const Qt::Alignment v0 = al & Qt::AlignVertical_Mask;
            if (b[2] == 1) al = Qt::AlignLeft | v0;
            else if (b[2] == 2) al = Qt::AlignHCenter | v0;
            else if (b[2] == 3) al = Qt::AlignRight | v0;
            sombra = b[5] != 0;
            umaLinha = umaLinha || b[6] != 0;
            if (!e.ativo && e.cor.A > 0)
                cor = deCor(e.cor);
        }
        p.setFont(f);
        // The padding never cuts a line: too low a box centres the line on the element.
        const qreal altura = QFontMetricsF(f).height();
        // A box of 12 for a line of 16 grows by 2 at the top and 2 at the bottom.
        if (conteudo.height() < altura) {
            const qreal meio = conteudo.center().y();
            conteudo.setTop(meio - altura / 2);
            conteudo.setBottom(meio + altura / 2);
        }
        // "&&" shows one "&"; a lone "&" marks a mnemonic, which is not drawn.
        int flags = int(al) | Qt::TextHideMnemonic;
        if (umaLinha) {
            // One line: line ends become blanks; the text's own blanks stay as they are.
            texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            texto.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
            texto = QFontMetricsF(f).elidedText(texto, Qt::ElideRight, conteudo.width(),
                                                Qt::TextHideMnemonic);
            flags |= Qt::TextSingleLine | Qt::TextDontClip;   // the element's own clip holds it
        } else {
            // Wrapped at blanks only; lines that do not fit are cut at the padding.
            texto = quebraEmBrancos(texto, f, conteudo.width());
        }
        // The shadow is the same text one pixel down and to the right, drawn first so the real
        // text covers it.
        if (sombra) {
            p.setPen(QColor(0, 0, 0, 110));
            p.drawText(conteudo.translated(1, 1), flags, texto);
        }
        p.setPen(cor);
        p.drawText(conteudo, flags, texto);
    }
    p.restore();
}

void Tela::pintaRolagem(QPainter& p, const ElementoDados& e, const QRectF& r)
{
    const ElementoDef& def = *e.def;
    const Partes ps = partes(e, r);
    const bool move = def.habilitado && e.minimo != e.maximo;
    // Picks the look of one part. A held thumb stays pressed wherever the pointer goes, while an
    // arrow needs the pointer on it. Nothing shows hover while an element is held.
    auto escolhe = [&](const Visuais& vs, Parte parte) -> const Visual& {
        if (!def.habilitado)
            return vs.disabled;
        const bool sobre = m_hover == &e && m_hoverParte == parte;
        if (m_pressionado == &e && m_parte == parte && (sobre || parte == Parte::Polegar))
            return vs.pressed;
        if (sobre && !m_pressionado)
            return vs.hover;
        return vs.normal;
    };
    p.save();
    pintaVisual(p, def.trilho.normal, ps.trilho);
    auto seta = [&](const Visuais& vs, Parte parte, const QRectF& q, bool paraCima) {
        if (q.height() <= 0)
            return;
        const Visual& v = escolhe(vs, parte);
        p.save();
        // Half strength tells the user the arrow does nothing: bar disabled, empty range or no
        // step.
        if (!move || e.passoA <= 0)
            p.setOpacity(p.opacity() * 0.5);
        p.setOpacity(p.opacity() * v.opacidade);
        const QRectF qq = q.translated(v.deslocamento);
        pintaVisual(p, v, qq);
        // Without an icon a triangle is drawn, sized by the shorter side: in a 16 by 16 arrow l is
        // 4.8 and the base 9.6 wide.
        if (v.icone.isEmpty()) {
            const qreal l = std::min(qq.width(), qq.height()) * 0.3;
            const QPointF c = qq.center();
            QPolygonF tri;
            if (paraCima)
                tri << QPointF(c.x() - l, c.y() + l * 0.5) << QPointF(c.x() + l, c.y() + l * 0.5) << QPointF(c.x(), c.y() - l * 0.6);
            else
                tri << QPointF(c.x() - l, c.y() - l * 0.5) << QPointF(c.x() + l, c.y() - l * 0.5) << QPointF(c.x(), c.y() + l * 0.6);
            p.setPen(Qt::NoPen);
            p.setBrush(v.corTexto.isValid() ? v.corTexto : def.cor);
            p.drawPolygon(tri);
        } else {
            const QImage& ic = imagem(v.icone);
            p.drawImage(qq.center() - QPointF(ic.deviceIndependentSize().width() / 2, ic.deviceIndependentSize().height() / 2), ic);
        }
        p.restore();
    };
    seta(def.setaCima, Parte::SetaCima, ps.cima, true);
    seta(def.setaBaixo, Parte::SetaBaixo, ps.baixo, false);
    if (ps.trilho.height() > 0) {
        const Visual& v = escolhe(def.polegar, Parte::Polegar);
        p.setOpacity(p.opacity() * v.opacidade * (move ? 1.0 : 0.5));
        // Drawn one pixel smaller on each side than the thumb area that acerta tests.
        pintaVisual(p, v, ps.polegar.adjusted(1, 1, -1, -1).translated(v.deslocamento));
    }
    p.restore();
}

void Tela::paintEvent(QPaintEvent* ev)
{
    QPainter p(this);
    p.setClipRegion(ev->region());
    pintaEm(p);
}

// Draws the whole scene for both the screen and the image behind the window mask, so the shape
// matches what is seen.
void Tela::pintaEm(QPainter& p)
{
    JanelaSkin::Dados* d = dados();
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    if (!d) {
        return;
    }
    const JanelaDef& jd = *d->jd;
    if (jd.semFundo) {
        // Source mode overwrites the pixels; drawing transparent in the normal mode would leave
        // the old ones standing.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(rect(), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
        p.fillRect(rect(), jd.corFundo);
        if (!jd.imagemFundo.isEmpty())
            p.drawImage(0, 0, imagem(jd.imagemFundo));
    }
    for (int i : d->ordem) {
        const ElementoDados& e = *d->elementos[i];
        QRectF r;
        qreal op = 1;
        if (!desenho(e, &r, &op) || op <= 0)
            continue;
        p.save();
        p.setOpacity(op);
        if (e.def->tipo == TipoElemento::Rolagem)
            pintaRolagem(p, e, r);
        else
            pinta(p, e, r);
        p.restore();
    }
    if (m_flashDuracao > 0) {
        // The flash fades evenly: 100 ms into 300, an alpha of 200 is down to about 133.
        const qreal t = qreal(agora() - m_flashInicio) / m_flashDuracao;
        if (t < 1) {
            // Only over what is still drawn there: a click that hid its element leaves no band.
            QRegion visivel;
            for (int i : d->ordem) {
                QRectF r;
                qreal op = 0;
                if (desenho(*d->elementos[i], &r, &op) && op > 0)
                    visivel += r.toAlignedRect();
            }
            QColor c = m_flashCor;
            c.setAlphaF(c.alphaF() * (1 - t));
            p.save();
            p.setClipRegion(visivel.intersected(m_flashRect), Qt::IntersectClip);
            p.fillRect(m_flashRect, c);
            p.restore();
        }
    }
}

} // namespace skin::detail
