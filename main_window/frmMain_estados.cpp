// View states of the main window and its one-step history.
#include "frmMain.h"

#include "Elementos.h"
#include "platform/richtext/VisaoRTF.h"
#include "platform/ui/CaixaImagem.h"

#include <QFrame>

namespace {
constexpr int restoTwips = -30; // rest position of TxtScroll: 2 pixels above the frame's top
}

// Leaves the opening screen once: the flag falls to Falso and nothing in this method raises it, so
// later calls return at once. Hiding the two makers' buttons also stops CmdClick from acting on
// them.
void frmMain::mudaEstadoInicio()
{
    if (estadoInicio == Falso)
        return;
    if (PicAbert)
        PicAbert->setVisible(false);
    elem::mostra(titLinhaSup, m_falhou);
    elem::mostra(titLinhaInf, m_falhou);
    elem::mostra(barraMenuSup, m_falhou);
    elem::esconde(crdTessam, m_falhou);
    elem::esconde(crdLomira, m_falhou);
    estadoInicio = Falso;
}

// st tells whether to hide: Verdadeiro hides the ten topic buttons and Falso shows them.
void frmMain::loadCmd(Booleano st)
{
    const bool oculto = st != Falso;
    for (const auto* b : {&cmdJustificativa, &cmdDistribuicao, &cmdPresenca, &cmdInfo, &cmdAmeacas, &cmdMedidas,
                          &cmdExtincao, &cmdComent, &cmdMTB, &cmdMBR})
        elem::oculta(*b, oculto, m_falhou);
}

// Brings the window to a blank page, the common start of Consulta, MostraEspecie and
// CarregaTextoGrupo, which then show their own parts. It leaves idEspecie, idGrupo and the history
// alone, so callers can still use them afterwards.
void frmMain::LimpaEspecie()
{
    bool& f = m_falhou;
    elem::esconde(latVermelha, f);
    for (const auto* b : {&latAves, &latAbe, &latAnf, &latBorb, &latMam, &latPAg, &latPMar, &latRep})
        elem::esconde(*b, f);
    elem::texto(txtBarraSup, QString(), f);
    loadCmd(Verdadeiro);
    elem::esconde(cmdVoltar, f);
    for (const auto* b : {&cmdSupIntro, &cmdSupRef, &cmdSupAgrad, &cmdSupCat})
        elem::esconde(*b, f);
    for (const auto* t : {&txtAutor, &txtEspecie, &txtTitGeral, &txtCrdFoto})
        elem::texto(*t, QString(), f);
    elem::cor(imgEspecie, corNenhuma, f);
    elem::esconde(cmdMaq1, f);
    elem::esconde(cmdMaq2, f);
    // Covers the text scroll bar; the state of the page bar, Scroll2, is left to the callers.
    aplicaEstado(QStringLiteral("ScrollIn"));
    // Without this, the next text would appear at the offset to which the previous one was
    // scrolled.
    defineTopoTxtScroll(restoTwips);
    for (int i = 0; i < 5; ++i) {
        elem::rotulo(cmdRes[i], QString(), f);
        elem::esconde(cmdRes[i], f);
        elem::texto(lblRes[i], QString(), f);
    }
    for (QWidget* w : {static_cast<QWidget*>(FrGeral), static_cast<QWidget*>(TxtGrande), static_cast<QWidget*>(ImgFoto)})
        if (w)
            w->setVisible(false);
    elem::esconde(barraInf, f);
    elem::texto(txtBarraInf, QString(), f);
    elem::redesenha(radarArea, f);
}

// Shows the band, the group's tab and the group buttons, and makes lat the current group for later
// category queries and group texts. All tabs are hidden first, so at most one is visible.
void frmMain::LoadLat(GrupoAnimal lat)
{
    bool& f = m_falhou;
    elem::mostra(latVermelha, f);
    for (const auto* b : {&latAves, &latAbe, &latAnf, &latBorb, &latMam, &latPAg, &latPMar, &latRep})
        elem::esconde(*b, f);
    idGrupo = lat;
    for (const auto* b : {&cmdSupIntro, &cmdSupRef, &cmdSupAgrad, &cmdSupCat})
        elem::mostra(*b, f);
    // A group outside 1 to 8 leaves this null: the band and buttons appear without a tab.
    const QPointer<skin::BotaoSkin>* aba = nullptr;
    switch (lat) {
    case 1: aba = &latAves; break;
    case 2: aba = &latRep; break;
    case 3: aba = &latAnf; break;
    case 4: aba = &latMam; break;
    case 5: aba = &latPMar; break;
    case 6: aba = &latPAg; break;
    case 7: aba = &latAbe; break;
    case 8: aba = &latBorb; break;
    default: break;
    }
    if (aba)
        elem::mostra(*aba, f);
}

// Falso clears the record frame away for a picture. Either way the text returns to its rest
// position.
void frmMain::MostraGeral(Booleano visivel)
{
    if (FrGeral)
        FrGeral->setVisible(visivel != Falso);
    defineTopoTxtScroll(restoTwips);
}

void frmMain::defineTopoTxtScroll(int twips)
{
    // The position is kept in twips, even without a TxtScroll, because the move rounds to pixels
    // at 15 twips each: -900 becomes -60.
    m_topoTwips = twips;
    if (TxtScroll)
        TxtScroll->move(TxtScroll->x(), twips / 15);
}

int frmMain::topoTxtScrollTwips() const { return m_topoTwips; }

// Slot 0 is the page shown and slot 1 the one Voltar returns to. Voltar reads the cells by index,
// so their order must not change.
void frmMain::EmpilhaHistorico(const Celula& tipo, const Celula& pagina, const Celula& grupo, const Celula& consulta,
                               const Celula& busca, const Celula& especie)
{
    historico[1] = historico[0];
    historico[0] = {tipo, pagina, grupo, consulta, busca, especie};
}

// Called when a topic, photo or group text opens over the current page. With species 12 over a
// query, slot 1 becomes species 12, so going back leaves the topic for the species instead of
// skipping to the query. Returns false, changing nothing, if the entry belongs to another species
// id.
bool frmMain::CopiaHistorico()
{
    // A text cell never equals an integer: the empty text equals no species id.
    if (historico[0][5] != Celula(idEspecie))
        return false;
    historico[1] = historico[0];
    return true;
}

// A missing map, a missing window or a refused state all raise m_falhou, which is not lowered
// again here.
bool frmMain::aplicaEstado(const QString& estado)
{
    if (!SknMapa || !m_janela || !SknMapa->AplicaEstado(m_janela, estado)) {
        m_falhou = true;
        return false;
    }
    return true;
}
