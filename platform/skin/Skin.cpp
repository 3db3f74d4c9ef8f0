/*
 * Holds the working half of the skin control: it attaches a parsed skin window to a QWidget, keeps
 * the live values of its elements and changes them by named states. A skin must be loaded first,
 * then applied to a window, and only then can elements be looked up or states applied. Applying
 * copies the starting values out of the read-only definition into one ElementoDados per element;
 * the element objects are thin handles that read and write those records and then ask the canvas
 * to redraw. Failures are returned as false or nullptr, with the message kept in the Skin.
 */
#include "platform/skin/Skin.h"

#include "platform/skin/Interno.h"

#include <QBitmap>
#include <QFileInfo>
#include <QRegion>

#include <algorithm>

namespace skin {

using detail::Tela;

// ---- records ----

std::int32_t EstiloTextoSkin::inteiro() const
{
    // Each byte is widened to unsigned before its shift, since a byte of 128 or more shifted by 24
    // would not fit a signed int. Bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
    const std::uint32_t v = std::uint32_t(bytes[12]) | std::uint32_t(bytes[13]) << 8
                          | std::uint32_t(bytes[14]) << 16 | std::uint32_t(bytes[15]) << 24;
    return static_cast<std::int32_t>(v);
}

void EstiloTextoSkin::defineInteiro(std::int32_t v)
{
    // Working on the unsigned form keeps the bit pattern of negative numbers: -1 is stored as four
    // bytes of 255 and reads back as -1.
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        bytes[12 + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// ---- element state ----

const detail::Visuais& ElementoDados::visuais() const
{
    // An empty name selects the default set, and so does a name the element does not define, so
    // the caller gets a usable set either way.
    if (!visual.isEmpty()) {
        auto it = def->visuais.constFind(visual);
        if (it != def->visuais.constEnd())
            return *it;
    }
    return def->visual;
}

void ElementoDados::limitaValor()
{
    // The bounds are set one at a time and may be crossed for a while, and std::clamp is undefined
    // when low exceeds high, so they are ordered first. With minimo 10, maximo 1 and valor 0, the
    // range is 1 to 10 and valor becomes 1.
    valor = std::clamp(valor, std::min(minimo, maximo), std::max(minimo, maximo));
}

void JanelaSkin::Dados::atualiza()
{
    // The canvas can be absent; the changed value is then simply kept in the record.
    if (tela)
        tela->atualiza();
}

// ---- elements ----

ElementoSkin::ElementoSkin(JanelaSkin* janela, ElementoDados* dados)
    : QObject(janela), m_janela(janela), m_dados(dados)
{
    setObjectName(dados->def->nome);
}

QString ElementoSkin::Nome() const { return m_dados->def->nome; }
TipoElemento ElementoSkin::tipo() const { return m_dados->def->tipo; }
bool ElementoSkin::visivel() const { return !m_dados->oculto; }
QRect ElementoSkin::geometria() const { return m_dados->rect; }

bool BotaoSkin::Oculto() const { return m_dados->oculto; }

void BotaoSkin::setOculto(bool oculto)
{
    // An equal value is still acted on during an animation. If a state is fading the button out,
    // oculto is already true, and setOculto(true) must cut the fade short.
    if (m_dados->oculto == oculto && !m_dados->animando)
        return;
    m_dados->oculto = oculto;
    m_dados->animando = false;       // a program set is immediate
    m_dados->desenhaOculto = false;
    m_janela->dados()->atualiza();
    if (auto* t = m_janela->dados()->tela.data())
        t->reavaliaMouse();
}

QString BotaoSkin::Rotulo() const { return m_dados->rotulo; }

void BotaoSkin::setRotulo(const QString& rotulo)
{
    m_dados->rotulo = rotulo;
    m_janela->dados()->atualiza();
}

QString TextoSkin::Texto() const { return m_dados->texto; }

void TextoSkin::setTexto(const QString& texto)
{
    m_dados->texto = texto;
    m_janela->dados()->atualiza();
}

EstiloTextoSkin TextoSkin::Estilo() const { return m_dados->estilo; }

void TextoSkin::setEstilo(const EstiloTextoSkin& estilo)
{
    m_dados->estilo = estilo;
    m_janela->dados()->atualiza();
}

CorSkin TextoSkin::Cor() const { return m_dados->cor; }

void TextoSkin::setCor(const CorSkin& cor)
{
    m_dados->cor = cor;
    m_janela->dados()->atualiza();
}

bool TextoSkin::Ativo() const { return m_dados->ativo; }

void TextoSkin::setAtivo(bool ativo)
{
    m_dados->ativo = ativo;
    m_janela->dados()->atualiza();
}

int RolagemSkin::Minimo() const { return m_dados->minimo; }

void RolagemSkin::setMinimo(int v)
{
    m_dados->minimo = v;
    m_dados->limitaValor();
    m_janela->dados()->atualiza();
}

int RolagemSkin::Maximo() const { return m_dados->maximo; }

void RolagemSkin::setMaximo(int v)
{
    m_dados->maximo = v;
    m_dados->limitaValor();
    m_janela->dados()->atualiza();
}

int RolagemSkin::Valor() const { return m_dados->valor; }

void RolagemSkin::setValor(int v)
{
    // The value is limited by the bounds of this moment, so set the bounds first. With bounds 0
    // and 1, a value of 50 becomes 1 and stays 1 when Maximo is later raised to 100.
    m_dados->valor = v;
    m_dados->limitaValor();
    m_janela->dados()->atualiza();
}

int RolagemSkin::PassoA() const { return m_dados->passoA; }

void RolagemSkin::setPassoA(int v)
{
    m_dados->passoA = v;
    m_janela->dados()->atualiza();
}

int RolagemSkin::PassoB() const { return m_dados->passoB; }

void RolagemSkin::setPassoB(int v)
{
    m_dados->passoB = v;
    m_janela->dados()->atualiza();
}

void AreaSkin::Redesenha()
{
    // Counted even when nothing is painted, because the element is hidden or the canvas is not
    // visible.
    ++m_dados->redesenhos;
    Tela* t = m_janela->dados()->tela.data();
    // repaint draws before this call returns, unlike a queued update, and is limited to the area's
    // own rectangle.
    if (t && t->isVisible() && !m_dados->oculto)
        t->repaint(m_dados->rect);
}

int AreaSkin::redesenhos() const { return m_dados->redesenhos; }

// ---- window ----

JanelaSkin::JanelaSkin(Skin* skin) : QObject(skin), d(std::make_unique<Dados>())
{
    d->skin = skin;
}

JanelaSkin::~JanelaSkin()
{
    // Elements first, so that every reference the window code keeps turns null at once.
    for (auto& e : d->elementos) {
        // The elements are also QObject children, but the base destructor would delete them only
        // after d is freed, while they still hold raw pointers into it.
        delete e->objeto;
        e->objeto = nullptr;
    }
    if (d->tela) {
        // The canvas may be inside its own mouse handler (a click that removes the skin).
        d->tela->hide();
        d->tela->deleteLater();
    }
    if (d->janela) {
        // Undoes what applying changed, and a rectangular skin leaves the window's own mask alone.
        // The size given by the skin is not restored.
        if (d->jd->forma != detail::JanelaDef::Forma::Retangulo)
            d->janela->clearMask();
        // Translucency is switched off only if the window did not have it before the skin was
        // applied.
        if (d->jd->semFundo && d->janela->isWindow() && !d->translucidoAntes)
            d->janela->setAttribute(Qt::WA_TranslucentBackground, false);
    }
}

ElementoSkin* JanelaSkin::criaElemento(ElementoDados* dados)
{
    switch (dados->def->tipo) {
    case TipoElemento::Botao: return new BotaoSkin(this, dados);
    case TipoElemento::Texto: return new TextoSkin(this, dados);
    case TipoElemento::Rolagem: return new RolagemSkin(this, dados);
    case TipoElemento::Area: return new AreaSkin(this, dados);
    }
    return nullptr;
}

QString JanelaSkin::nome() const { return d->jd->nome; }

ElementoSkin* JanelaSkin::ElementoPorNome(const QString& nome)
{
    auto it = d->jd->porNome.constFind(nome);
    if (it == d->jd->porNome.constEnd()) {
        if (d->skin)
            d->skin->falha(QStringLiteral("elemento desconhecido \"%1\" na janela de skin \"%2\"").arg(nome, d->jd->nome));
        return nullptr;
    }
    // porNome gives a position in the definition's list, and d->elementos is filled in that same
    // order.
    return d->elementos[*it]->objeto;
}

void JanelaSkin::falhaTipo(const QString& nome)
{
    // The typed lookup calls this only when the element exists, so the message for an unknown name
    // is not overwritten.
    if (d->skin)
        d->skin->falha(QStringLiteral("o elemento \"%1\" da janela de skin \"%2\" é de outro tipo").arg(nome, d->jd->nome));
}

QStringList JanelaSkin::nomesElementos() const
{
    QStringList r;
    for (const auto& e : d->jd->elementos)
        r << e.nome;
    return r;
}

QStringList JanelaSkin::nomesEstados() const { return d->jd->ordemEstados; }
QStringList JanelaSkin::nomesItens() const { return d->def->ordemItens; }
QStringList JanelaSkin::diario() const { return d->diario; }
QStringList JanelaSkin::diarioItens() const { return d->diarioItens; }

void JanelaSkin::limpaDiario()
{
    d->diario.clear();
    d->diarioItens.clear();
}

// ---- the control ----

JanelaSkin* Skin::Dados::procura(QWidget* janela) const
{
    // A null window matches no entry, even one whose own window pointer is null.
    for (const auto& [w, js] : janelas)
        if (w == janela && janela)
            return js;
    return nullptr;
}

Skin::Skin(QObject* pai) : QObject(pai), d(std::make_unique<Dados>()) {}

Skin::~Skin()
{
    // The window objects are deleted here, while the Skin's data still exists, and not left to
    // QObject's cleanup of children. The list is moved out first so that the loop does not depend
    // on the member.
    auto janelas = std::move(d->janelas);
    for (auto& [w, js] : janelas)
        delete js;
}

void Skin::falha(const QString& erro)
{
    // Only the latest message is kept, and a successful call does not clear it, so read it right
    // after a call that failed.
    d->erro = erro;
}

void Skin::marcaAlvo(detail::Tela* tela, const QRect& rect)
{
    d->telaAlvo = tela;
    d->rectAlvo = rect;
}

QString Skin::ultimoErro() const { return d->erro; }

bool Skin::CarregaSkin(const QString& caminho)
{
    QString erro;
    // The program's paths may use "\" as the separator.
    QString arquivo = caminho;
    // The path is tried as given first, so a file whose name really contains a backslash is still
    // found.
    if (!QFileInfo::exists(arquivo) && arquivo.contains('\\'))
        arquivo.replace('\\', '/');
    auto def = detail::leSkin(arquivo, &erro);
    if (!def) {
        falha(erro);
        return false;
    }
    // Replaced only on success, so a failed load keeps the previous skin. Windows already skinned
    // hold their own reference to the older definition and do not change.
    d->def = std::move(def);
    return true;
}

bool Skin::AplicaJanela(QWidget* janela, const QString& nomeJanela)
{
    if (!janela) {
        falha(QStringLiteral("AplicaJanela sem janela"));
        return false;
    }
    if (!d->def) {
        falha(QStringLiteral("nenhuma skin carregada"));
        return false;
    }
    auto it = d->def->janelas.constFind(nomeJanela);
    if (it == d->def->janelas.constEnd()) {
        falha(QStringLiteral("janela de skin desconhecida \"%1\"").arg(nomeJanela));
        return false;
    }
    // Done after the checks, so a failed call leaves the present skin in place, and before the new
    // object is built, so that the window's translucency is back to its earlier value when it is
    // recorded below.
    RetiraSkin(janela);

    auto* js = new JanelaSkin(this);
    JanelaSkin::Dados& jd = *js->d;
    jd.janela = janela;
    // This shared reference keeps alive the definition that jd.jd and every element's def point
    // into, even after another skin is loaded.
    jd.def = d->def;
    jd.jd = &*it;
    const detail::JanelaDef& def = *jd.jd;
    for (const detail::ElementoDef& ed : def.elementos) {
        auto e = std::make_unique<ElementoDados>();
        e->def = &ed;
        e->indice = ed.indice;
        e->rect = ed.rect;
        e->oculto = ed.oculto;
        e->rotulo = ed.rotulo;
        e->texto = ed.texto;
        e->minimo = ed.minimo;
        e->maximo = ed.maximo;
        e->valor = ed.valor;
        e->passoA = ed.passoA;
        e->passoB = ed.passoB;
        // The handle keeps this raw pointer; the record is on the heap, so it does not move when
        // the list grows.
        e->objeto = js->criaElemento(e.get());
        jd.elementos.push_back(std::move(e));
    }
    for (int i = 0; i < int(def.elementos.size()); ++i)
        jd.ordem.push_back(i);
    // Sorts indices, not elements, because names and states refer to elements by position. The
    // stable sort keeps file order among equal z: values 1, 0, 0 give the order 1, 2, 0.
    std::stable_sort(jd.ordem.begin(), jd.ordem.end(),
                     [&](int a, int b) { return def.elementos[a].z < def.elementos[b].z; });

    if (def.tamanho.isValid())
        janela->resize(def.tamanho);
    if (def.semFundo && janela->isWindow()) {
        jd.translucidoAntes = janela->testAttribute(Qt::WA_TranslucentBackground);
        janela->setAttribute(Qt::WA_TranslucentBackground, true);
    }
    auto* tela = new Tela(janela, js);
    jd.tela = tela;
    // Puts the canvas beneath the window's other child widgets, so they stay visible and usable.
    tela->lower();
    tela->show();
    if (def.forma == detail::JanelaDef::Forma::Imagem) {
        const QImage& img = d->def->imagem(def.imagemForma);
        janela->setMask(QRegion(QBitmap::fromImage(img.createAlphaMask())));
    }
    tela->atualiza();

    // With js as the context, the connection ends when js is deleted, so a window that lost its
    // skin earlier triggers nothing here. The entry is removed before the delete, and found by js
    // because the window itself is going away.
    connect(janela, &QObject::destroyed, js, [this, js] {
        auto& v = d->janelas;
        v.erase(std::remove_if(v.begin(), v.end(), [js](const auto& p) { return p.second == js; }), v.end());
        delete js;
    });
    d->janelas.emplace_back(janela, js);
    d->ultima = js;
    return true;
}

JanelaSkin* Skin::ObtemJanela(QWidget* janela)
{
    return d->procura(janela);
}

bool Skin::AplicaEstado(QWidget* janela, const QString& estado)
{
    JanelaSkin* js = d->procura(janela);
    if (!js) {
        falha(QStringLiteral("AplicaEstado \"%1\" numa janela sem skin").arg(estado));
        return false;
    }
    JanelaSkin::Dados& jd = *js->d;
    auto it = jd.jd->estados.constFind(estado);
    if (it == jd.jd->estados.constEnd()) {
        falha(QStringLiteral("estado desconhecido \"%1\" na janela de skin \"%2\"").arg(estado, jd.jd->nome));
        return false;
    }
    Tela* tela = jd.tela.data();
    // One clock reading serves every change, so the animations of a state start together.
    const qint64 agora = tela ? tela->agora() : 0;
    bool anima = false;
    for (const detail::MudancaDef& m : it->mudancas) {
        // The index must be valid in the definition's element list; it is not checked here.
        ElementoDados& e = *jd.elementos[m.elemento];
        // Where it is drawn now: the start of any new animation.
        QRectF deR = e.rect;
        qreal deOp = 1;
        const bool desenhado = tela ? tela->desenho(e, &deR, &deOp) : !e.oculto;
        // A change may give 0 to take effect at once even when the state lasts 150 ms; only a
        // negative value falls back to the state's duration.
        const int dur = m.duracao >= 0 ? m.duracao : it->duracao;

        const bool estavaOculto = e.oculto;
        QRect novo = e.rect;
        if (m.rect)
            novo = *m.rect;
        else if (m.move)
            novo.moveTopLeft(*m.move);
        const bool mudouLugar = novo != e.rect;
        // The final place is stored at once, and the animation only affects drawing, so
        // geometria() already gives the end position.
        e.rect = novo;
        if (m.visual)
            e.visual = *m.visual;
        if (m.mostra == 1)
            e.oculto = false;
        else if (m.mostra == 0)
            e.oculto = true;

        QRectF paraR = e.rect;
        qreal paraOp = 1;
        bool animar = false;
        QRectF inicioR = deR;
        qreal inicioOp = desenhado ? deOp : 0;
        // Also covers an element already hidden but still drawn by its hide animation, which
        // resumes from where it is seen. For a hidden element at x 20 with deslizaDe (-100, 0),
        // the slide starts at x -80 and ends at 20, at full opacity unless esmaece is set.
        if (m.mostra == 1 && (!desenhado || estavaOculto)) {
            if (m.deslizaDe) {
                inicioR = desenhado ? deR : QRectF(e.rect).translated(*m.deslizaDe);
                animar = true;
            } else if (!desenhado) {
                inicioR = e.rect;
            }
            if (m.esmaece)
                animar = true;
            else
                inicioOp = 1;
        } else if (m.mostra == 0) {
            // An element that is not drawn has nothing to animate out. A fade without a slide
            // stays where it is drawn, and a slide without a fade keeps its present opacity.
            if (desenhado && (m.deslizaPara || m.esmaece)) {
                paraR = m.deslizaPara ? QRectF(e.rect).translated(*m.deslizaPara) : deR;
                paraOp = m.esmaece ? 0 : deOp;
                animar = true;
            }
        } else if (mudouLugar && desenhado && !e.oculto) {
            if (m.deslizaDe)
                inicioR = QRectF(e.rect).translated(*m.deslizaDe);
            animar = true;
        }
        if (animar && dur > 0 && tela) {
            e.animando = true;
            e.inicio = agora;
            e.duracao = dur;
            e.curva = it->curva;
            e.rectDe = inicioR;
            e.rectPara = paraR;
            e.opDe = inicioOp;
            e.opPara = paraOp;
            // Marks an element that already counts as hidden but must still be painted while its
            // exit animation runs.
            e.desenhaOculto = e.oculto;
            anima = true;
        } else {
            // A listed change that does not animate also ends an earlier animation of that
            // element. Elements the state does not list keep theirs.
            e.animando = false;
            e.desenhaOculto = false;
        }
    }
    jd.diario << estado;
    if (tela) {
        if (anima)
            tela->animacaoIniciada();
        else
            tela->atualiza();
        tela->reavaliaMouse();
    }
    return true;
}

void Skin::DisparaItem(const QString& item)
{
    if (!d->def) {
        falha(QStringLiteral("DisparaItem \"%1\" sem skin carregada").arg(item));
        return;
    }
    auto it = d->def->itens.constFind(item);
    if (it == d->def->itens.constEnd()) {
        falha(QStringLiteral("item desconhecido \"%1\"").arg(item));
        return;
    }
    // Items belong to the skin and not to one window, so each skinned window records them, while
    // the flash goes only to the last marked target.
    for (auto& [w, js] : d->janelas)
        js->d->diarioItens << item;
    if (it->flash.alpha() > 0 && d->telaAlvo)
        d->telaAlvo->flash(d->rectAlvo, it->flash, it->duracao);
}

void Skin::RetiraSkin(QWidget* janela)
{
    auto& v = d->janelas;
    for (auto i = v.begin(); i != v.end(); ++i) {
        if (i->first == janela && janela) {
            JanelaSkin* js = i->second;
            // Taken out of the list before deletion, so a lookup made during the destructor cannot
            // find it. The return is needed because erase invalidates the iterator.
            v.erase(i);
            delete js;
            return;
        }
    }
}

QWidget* Skin::tela() const
{
    return d->ultima ? d->ultima->d->tela.data() : nullptr;
}

} // namespace skin
