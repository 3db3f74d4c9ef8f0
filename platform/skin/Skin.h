#pragma once
// The skin control: one per window. It loads a skin file, draws a named skin window over the
// window's client area on one canvas, gives the window's elements by name, applies named states,
// fires items, and reports the user's clicks on elements and movements of its scroll bars.
// No call that the program makes raises an event; only the user's mouse does.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

namespace skin {

// 4 bytes: B, G, R, A. A 255: the colour shows; all four 0: no colour.
struct CorSkin {
    std::uint8_t B = 0, G = 0, R = 0, A = 0;
};
static_assert(sizeof(CorSkin) == 4);

// 16 bytes; one-byte fields at 4, 5 and 6, a little-endian 32-bit integer at 12..15.
// The meaning of the fields is documented in docs/skin-format.md.
struct EstiloTextoSkin {
    std::array<std::uint8_t, 16> bytes{};
    std::int32_t inteiro() const;
    void defineInteiro(std::int32_t v);
};
static_assert(sizeof(EstiloTextoSkin) == 16);

enum class TipoElemento { Botao, Texto, Rolagem, Area };

class Skin;
class JanelaSkin;
struct ElementoDados;
namespace detail {
class Tela;
}

// A named element of a skinned window. Lives until the skin is removed from its window.
class ElementoSkin : public QObject {
    Q_OBJECT
public:
    QString Nome() const;
    TipoElemento tipo() const;
    bool visivel() const;            // shown now (Oculto and states together); a running
                                     // animation does not change it
    QRect geometria() const;         // in the window's client coordinates, where the last
                                     // state put it (the end of a running animation)

protected:
    ElementoSkin(JanelaSkin* janela, ElementoDados* dados);
    JanelaSkin* m_janela;
    ElementoDados* m_dados;
    friend class JanelaSkin;
};

// Buttons, tabs, bars, title lines, logos.
class BotaoSkin : public ElementoSkin {
    Q_OBJECT
public:
    bool Oculto() const;             // as last set, or as the skin file first shows it
    void setOculto(bool oculto);
    QString Rotulo() const;
    void setRotulo(const QString& rotulo);

private:
    using ElementoSkin::ElementoSkin;
    friend class JanelaSkin;
};

// Texts, row labels, the category mark.
class TextoSkin : public ElementoSkin {
    Q_OBJECT
public:
    QString Texto() const;
    void setTexto(const QString& texto);
    EstiloTextoSkin Estilo() const;
    void setEstilo(const EstiloTextoSkin& estilo);
    CorSkin Cor() const;
    void setCor(const CorSkin& cor);
    bool Ativo() const;
    void setAtivo(bool ativo);

private:
    using ElementoSkin::ElementoSkin;
    friend class JanelaSkin;
};

// Scroll bars. PassoA and PassoB are set to 1 or 0 (meaning in docs/skin-format.md).
class RolagemSkin : public ElementoSkin {
    Q_OBJECT
public:
    int Minimo() const;
    void setMinimo(int v);
    int Maximo() const;
    void setMaximo(int v);
    int Valor() const;
    void setValor(int v);            // never raises the scroll event
    int PassoA() const;
    void setPassoA(int v);
    int PassoB() const;
    void setPassoB(int v);

private:
    using ElementoSkin::ElementoSkin;
    friend class JanelaSkin;
};

// An area that can be redrawn.
class AreaSkin : public ElementoSkin {
    Q_OBJECT
public:
    void Redesenha();
    int redesenhos() const;          // how many times Redesenha ran (tests read it)

private:
    using ElementoSkin::ElementoSkin;
    friend class JanelaSkin;
};

// The skin's object for one skinned window.
class JanelaSkin : public QObject {
    Q_OBJECT
public:
    QString nome() const;

    // The element of that name, or nullptr and a reported failure (Skin::ultimoErro()).
    ElementoSkin* ElementoPorNome(const QString& nome);
    // The element of that name and of kind T, or nullptr and a reported failure when it is
    // absent or of another kind.
    template <class T> T* ElementoPorNome(const QString& nome)
    {
        ElementoSkin* e = ElementoPorNome(nome);
        T* t = qobject_cast<T*>(e);
        if (e && !t)
            falhaTipo(nome);
        return t;
    }

    QStringList nomesElementos() const;
    QStringList nomesEstados() const;
    QStringList nomesItens() const;

    // Every state applied to this window, in order, since it was applied (or since limpaDiario).
    QStringList diario() const;
    // Every item fired, in order.
    QStringList diarioItens() const;
    void limpaDiario();

    struct Dados;
    Dados* dados() const { return d.get(); }
    ~JanelaSkin() override;

private:
    explicit JanelaSkin(Skin* skin);
    void falhaTipo(const QString& nome);
    ElementoSkin* criaElemento(ElementoDados* dados);
    std::unique_ptr<Dados> d;
    friend class Skin;
};

class Skin : public QObject {
    Q_OBJECT
public:
    explicit Skin(QObject* pai = nullptr);
    ~Skin() override;

    // Loads the skin file at the full path; false and ultimoErro() when it cannot be loaded.
    bool CarregaSkin(const QString& caminho);
    // Draws `janela`'s client area by the skin window of that name; false when there is none.
    bool AplicaJanela(QWidget* janela, const QString& nomeJanela);
    // The window's JanelaSkin, or nullptr when no skin window is applied to it.
    JanelaSkin* ObtemJanela(QWidget* janela);
    // Applies a named state at once (animations only change the drawing); false when unknown.
    bool AplicaEstado(QWidget* janela, const QString& estado);
    // Fires a named item (short feedback on screen); nothing is read back.
    void DisparaItem(const QString& item);
    // Removes the skin from the window; the elements die with it. A second call is harmless.
    void RetiraSkin(QWidget* janela);

    QString ultimoErro() const;
    QWidget* tela() const;           // the canvas, while a skin window is applied

signals:
    void Click(skin::ElementoSkin* elemento);
    void Scroll(skin::ElementoSkin* elemento, int posicao);

private:
    struct Dados;
    std::unique_ptr<Dados> d;
    void falha(const QString& erro);
    void marcaAlvo(detail::Tela* tela, const QRect& rect);
    friend class JanelaSkin;
    friend class detail::Tela;
};

} // namespace skin
