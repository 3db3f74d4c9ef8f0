// Scrolling the record text, turning result pages, and saving the picture shown.
#include "frmMain.h"

#include "NomesSkin.h"
#include "platform/richtext/VisaoRTF.h"
#include "platform/ui/CaixaImagem.h"
#include "platform/ui/Dialogos.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include <algorithm>

namespace {
constexpr int unidadeTwips = 300; // one scroll unit: 20 pixels
// Must match the constant of the same name in frmMain_estados.cpp, so that text reset from either
// place rests at the same height.
constexpr int restoTwips = -30;
// These are Windows virtual-key codes, not Qt::Key values, so the key handlers expect the key in
// that form.
constexpr int teclaPageUp = 33, teclaPageDown = 34, teclaCima = 38, teclaBaixo = 40;
} // namespace

// Serves both bars, told apart by element name. For Scroll the position is a count of units: 3
// gives -900 twips, or 60 pixels up, and a negative one gives the rest position.
void frmMain::SknMapa_Scroll(skin::ElementoSkin* elemento, int posicao)
{
    if (!SknMapa)
        return;
    SknMapa->DisparaItem(nomes_mapa::itemClique);
    if (!elemento)
        return;
    const QString nome = elemento->Nome();
    if (nome == QLatin1String("Scroll")) {
        defineTopoTxtScroll(posicao >= 0 ? -unidadeTwips * posicao : restoTwips);
        if (TxtScroll)
            TxtScroll->Atualiza();
    } else if (nome == QLatin1String("Scroll2") && posicao >= 0) {
        // scrollPos has 16 bits, so the position is capped before the cast; Consulta then limits
        // it to the pages that exist.
        scrollPos = static_cast<std::int16_t>(std::min(posicao, 32767));
        Consulta();
    }
}

// Arrows move the text by one unit and the page keys by five. Nothing moves unless the maximum is
// above 1, and MostraTopico sets it to 1 when the text needs no scrolling.
void frmMain::TxtScroll_KeyDown(int tecla)
{
    if (!scroll || !TxtScroll)
        return;
    const int M = scroll->Maximo();
    const int V = scroll->Valor();
    bool atualiza = false;
    switch (tecla) {
    case teclaCima:
        if (M > 1 && V > 0) {
            scroll->setValor(V - 1);
            // The offset is taken from the bar after the change, so text and bar stay together:
            // from 4, one step up gives 3 and -900 twips.
            defineTopoTxtScroll(-unidadeTwips * scroll->Valor());
        } else if (M > 1) {
            // Already at the top, the text goes to its rest position of -30 twips, not to 0.
            scroll->setValor(0);
            defineTopoTxtScroll(restoTwips);
        }
        atualiza = true;
        break;
    case teclaBaixo:
        if (M > 1 && V < M) {
            scroll->setValor(V + 1);
            defineTopoTxtScroll(-unidadeTwips * scroll->Valor());
            atualiza = true;
        }
        break;
    case teclaPageUp:
        if (M > 1 && V > 0) {
            // Stops at the top: from 3, five units up gives 0.
            scroll->setValor(V - 5 > 0 ? V - 5 : 0);
            defineTopoTxtScroll(-unidadeTwips * scroll->Valor());
            atualiza = true;
        } else if (M > 1) {
            scroll->setValor(0);
            defineTopoTxtScroll(restoTwips);
        }
        break;
    case teclaPageDown:
        if (M > 1 && V < M) {
            // Stops at the end: with a maximum of 12, five units down from 10 gives 12.
            scroll->setValor(V + 5 < M ? V + 5 : M);
            defineTopoTxtScroll(-unidadeTwips * scroll->Valor());
            atualiza = true;
        }
        break;
    default:
        break;
    }
    if (atualiza)
        TxtScroll->Atualiza();
}

// Turns result pages one at a time; arrows and page keys do the same here. scrollPos is changed
// before Consulta because Consulta picks its page from it.
void frmMain::Form_KeyDown(int tecla)
{
    if (!scroll2)
        return;
    const int M = scroll2->Maximo();
    const int P = scrollPos;
    if ((tecla == teclaCima || tecla == teclaPageUp) && M > 1 && P > 1) {
        scrollPos = static_cast<std::int16_t>(P - 1);
        scroll2->setValor(scrollPos);
        Consulta();
    } else if ((tecla == teclaBaixo || tecla == teclaPageDown) && M > 1 && P < M) {
        scrollPos = static_cast<std::int16_t>(P + 1);
        scroll2->setValor(scrollPos);
        Consulta();
    }
}

void frmMain::ImgFoto_MouseUp(Qt::MouseButton botao, const QPoint& posicaoGlobal)
{
    if (botao != Qt::RightButton || !MnuSave || !MnuSavePic)
        return;
    MnuSavePic->setEnabled(true);
    QAction* escolhida = dialogos::MostraPopup(MnuSave, posicaoGlobal);
    // The pointer is tested again after the popup: if the action had gone meanwhile and nothing
    // was chosen, both sides of the comparison would be null and would match.
    if (escolhida == MnuSavePic && MnuSavePic && MnuSavePic->isEnabled())
        MnuSavePic_Click();
}

void frmMain::MnuSavePic_Click()
{
    dialogos::PedidoSalvar pedido;
    pedido.filtro = QStringLiteral("Todos arquivos (*.*)|*.*|Fotos JPG (*.jpg)|*.jpg|");
    pedido.indiceFiltro = 2;
    pedido.pastaInicial = QDir::homePath(); // the user's home folder stands for "C:"
    // FotoAtual is the file name that MostraTopico or MostraFoto stored when the picture was
    // shown, offered here as the suggested name.
    pedido.nomeArquivo = FotoAtual;
    const std::optional<QString> escolhido = dialogos::MostraSalvar(pedido, m_janela);
    // A cancelled dialog gives no value, and nothing is written.
    if (!escolhido || !ImgFoto)
        return;
    ImgFoto->SalvaBMP(*escolhido); // a failed write shows nothing
}
