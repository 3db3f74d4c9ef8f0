// The category bar and the group topic texts.
#include "frmMain.h"

#include "Caminhos.h"
#include "Elementos.h"
#include "Mensagens.h"
#include "platform/richtext/VisaoRTF.h"
#include "platform/ui/Dialogos.h"

// The In states open this bar and the Out states close it, whereas for Scroll and Scroll2 it is
// Out that goes with something to scroll. Closing takes the open inner bar along first.
void frmMain::AlternaSupCat()
{
    if (supCatAberta != Falso) {
        if (supCatAmeAberta != Falso)
            AlternaSupCatAme();
        aplicaEstado(QStringLiteral("Sup_Cat_AmeOut"));
        aplicaEstado(QStringLiteral("Sup_Cat_DDOut"));
        aplicaEstado(QStringLiteral("Sup_Cat_NTOut"));
    } else {
        aplicaEstado(QStringLiteral("Sup_Cat_AmeIn"));
        aplicaEstado(QStringLiteral("Sup_Cat_DDIn"));
        aplicaEstado(QStringLiteral("Sup_Cat_NTIn"));
    }
    // The complement toggles between 0 and -1, so the flag must hold one of these two: a 1 would
    // become -2 and still count as open. It flips even if a state could not be applied.
    supCatAberta = static_cast<Booleano>(~supCatAberta);
}

// State names are put together from code and suffix, such as Sup_Cat_Ame_REIn when opening.
void frmMain::AlternaSupCatAme()
{
    const char* const codigos[] = {"RE", "CR", "EN", "VU"};
    const QLatin1String sufixo(supCatAmeAberta != Falso ? "Out" : "In");
    for (const char* c : codigos)
        aplicaEstado(QStringLiteral("Sup_Cat_Ame_") + QLatin1String(c) + sufixo);
    supCatAmeAberta = static_cast<Booleano>(~supCatAmeAberta);
}

// newCons makes Consulta set up the page bar again, and scrollPos starts at the first page. The
// final toggle closes the bar the category was picked from, so it must be open on entry.
void frmMain::ConsultaCategoria(const CodigoCategoria& tipo)
{
    tipoCons = tipo;
    newCons = Verdadeiro;
    scrollPos = 1;
    Consulta();
    AlternaSupCat();
}

// The file name of a group's topic document: topic, "_", then the group's suffix.
static QString arquivoTextoGrupo(const QString& topico, GrupoAnimal grupo)
{
    // "Agrad" uses naotem.rtf for groups 3 and 8, and groups 5 and 6 share one file: "Intro" with
    // group 5 gives Intro_peixes.rtf.
    const bool agrad = topico == QLatin1String("Agrad");
    const char* sufixo = "";
    switch (grupo) {
    case 1: sufixo = "aves.rtf"; break;
    case 2: sufixo = "rep.rtf"; break;
    case 3: sufixo = agrad ? "naotem.rtf" : "anf.rtf"; break;
    case 4: sufixo = "mam.rtf"; break;
    case 5:
    case 6: sufixo = "peixes.rtf"; break;
    case 7: sufixo = "abe.rtf"; break;
    case 8: sufixo = agrad ? "naotem.rtf" : "borb.rtf"; break;
    default: break;
    }
    return topico + QLatin1Char('_') + QLatin1String(sufixo);
}

// The document is loaded before the page is cleared, so a failure shows the message and leaves the
// current page as it was.
void frmMain::CarregaTextoGrupo(const QString& topico)
{
    bool& f = m_falhou;
    const QString arquivo = arquivoTextoGrupo(topico, idGrupo);
    const QString caminho = ResolveCaminho(PastaPrograma() + QStringLiteral("/pomxe7tqa/") + arquivo);
    if (!TxtGrande || caminho.isEmpty() || !TxtGrande->CarregaRTF(caminho)) {
        dialogos::MsgBox(MsgArquivosAlterados, m_janela);
        return;
    }
    LimpaEspecie();
    // LimpaEspecie has just hidden the group band, so it is shown again for the same group.
    LoadLat(idGrupo);
    aplicaEstado(QStringLiteral("Scroll2In"));
    TxtGrande->Seleciona(0, 0);
    TxtGrande->setVisible(true);
    if (CopiaHistorico())
        elem::mostra(cmdVoltar, f);
}
