#pragma once
// The parsed skin file: windows, elements, looks, states and items, with every image checked.
// Read once by CarregaSkin, shared read-only by the windows the skin is applied to.
#include "platform/skin/Skin.h"

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

#include <memory>
#include <optional>

namespace skin::detail {

// One look, with what it inherits already filled in.
struct Visual {
    QColor fill{0, 0, 0, 0};          // alpha 0: no fill
    QColor gradTopo, gradBase;        // both valid: a vertical gradient instead of fill
    QColor borda{0, 0, 0, 0};         // alpha 0: no border
    int larguraBorda = 0;
    qreal raio = 0;
    QString imagem;                   // key into SkinDef::imagens
    QString icone;
    QString alinhaIcone = QStringLiteral("center");
    QColor corTexto;                  // invalid: the element's colour
    std::optional<bool> negrito;
    QPoint deslocamento;
    qreal opacidade = 1.0;
    bool vazio() const;
};

struct Visuais {
    Visual normal, hover, pressed, disabled;
};

struct ElementoDef {
    QString nome;
    TipoElemento tipo = TipoElemento::Botao;
    QRect rect;
    bool oculto = false;
    int z = 0;
    int indice = 0;                   // position in the file's list
    bool clicavel = true;
    bool habilitado = true;
    QFont fonte;
    QColor cor = Qt::black;
    Qt::Alignment alinhamento;
    int margem = 2;
    Visuais visual;
    QHash<QString, Visuais> visuais;  // alternative sets by name
    QString rotulo;                   // buttons
    QString texto;                    // texts
    bool quebra = true;
    // scroll bars
    int minimo = 0, maximo = 1, valor = 0, passoA = 1, passoB = 1;
    int tamSeta = -1;                 // -1: the bar's width
    int minPolegar = 12;
    Visuais trilho, polegar, setaCima, setaBaixo;
};

struct MudancaDef {
    int elemento = -1;                // index into JanelaDef::elementos
    int mostra = -1;                  // 1 show, 0 hide, -1 leave
    std::optional<QPoint> move;
    std::optional<QRect> rect;
    std::optional<QString> visual;    // "" for the default set
    std::optional<QPoint> deslizaDe, deslizaPara;
    bool esmaece = false;
    int duracao = -1;                 // -1: the state's
};

struct EstadoDef {
    QString nome;
    int duracao = 150;
    QEasingCurve curva{QEasingCurve::OutCubic};
    QVector<MudancaDef> mudancas;
};

struct JanelaDef {
    QString nome;
    QSize tamanho;                    // invalid: leave the window's size
    bool semFundo = false;
    QColor corFundo{239, 239, 239};
    QString imagemFundo;
    enum class Forma { Retangulo, Elementos, Imagem } forma = Forma::Retangulo;
    QString imagemForma;
    QFont fonte;
    QVector<ElementoDef> elementos;
    QHash<QString, int> porNome;
    QHash<QString, EstadoDef> estados;
    QStringList ordemEstados;
};

struct ItemDef {
    QString nome;
    QColor flash;                     // alpha 0: nothing drawn
    int duracao = 120;
};

// One picture of the skin: its checked bytes, decoded when it is first drawn.
struct ImagemSkin {
    QByteArray bytes;
    QByteArray formato;               // "png", "jpeg" or "bmp", from its first bytes
    QSize tamanho;                    // from its header, within the limits
    // The decoded picture; a null image when the bytes prove broken.
    const QImage& imagem() const;

private:
    mutable QImage m_imagem;
    mutable bool m_lida = false;
};

struct SkinDef {
    QHash<QString, JanelaDef> janelas;
    QStringList ordemJanelas;
    QHash<QString, ItemDef> itens;
    QStringList ordemItens;
    QHash<QString, ImagemSkin> imagens;
    // The picture by key; a null image for an unknown key.
    const QImage& imagem(const QString& chave) const;
};

// Limits of a skin window and of a skin picture.
constexpr int kMaxLadoJanela = 4096;
constexpr int kMaxLadoImagem = 8192;
constexpr qint64 kMaxPixelsImagem = 16ll * 1024 * 1024;


// Reads a compiled skin file. nullptr and a message when it cannot be read. `decodificaTudo`
// decodes every picture at once and fails on one that proves broken (the build's check).
std::shared_ptr<const SkinDef> leSkin(const QString& caminho, QString* erro, bool decodificaTudo = false);
// Reads a skin from the bytes of a compiled skin file (the same checks).
std::shared_ptr<const SkinDef> leSkinDeBytes(const QByteArray& bytes, QString* erro, bool decodificaTudo = false);

} // namespace skin::detail
