// The click dispatch of the main window, the back command, the makers' pages and the timers
// that open the menu on a panel.
#include "frmMain.h"

#include "Configuracao.h"
#include "Elementos.h"
#include "NomesSkin.h"
#include "menu/FrmMenu.h"
#include "platform/ui/Dialogos.h"

#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace {
// Voltar reads numeric history cells through this. A text cell goes through toInt, which gives 0
// for text that is not a number, so an empty cell becomes 0 instead of raising an error.
std::int16_t inteiroDe(const frmMain::Celula& c)
{
    if (const auto* n = std::get_if<std::int16_t>(&c))
        return *n;
    return static_cast<std::int16_t>(std::get<QString>(c).toInt());
}
QString textoDe(const frmMain::Celula& c)
{
    if (const auto* s = std::get_if<QString>(&c))
        return *s;
    return QString::number(std::get<std::int16_t>(c));
}

// A plain host name: labels of letters, digits and inner hyphens, separated by dots.
bool hostValido(const QString& host)
{
    // The lookahead holds the whole name to 253 characters and refuses an empty one. A label takes
    // up to 63: one letter or digit at each end and at most 61 characters between them.
    static const QRegularExpression re(QStringLiteral(
        "^(?=.{1,253}$)[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    return re.match(host).hasMatch();
}
} // namespace

void frmMain::SknMapa_Click(skin::ElementoSkin* elemento)
{
    if (!SknMapa || !elemento)
        return;
    SknMapa->DisparaItem(nomes_mapa::itemClique);
    CmdClick(elemento->Nome());
}

// Dispatches by the exact, case-sensitive element name. A hidden button in the Cmd_Sup_ group
// fails its own condition and falls through to the last branch, where MostraTopico finds no such
// name and just redraws.
void frmMain::CmdClick(const QString& cmd)
{
    // AlternaSupCat is a toggle, so the flag is tested first; without the test a closed bar would
    // be opened here.
    auto fechaBarra = [this] {
        if (supCatAberta != Falso)
            AlternaSupCat();
    };
    const auto e = [&cmd](const char* nome) { return cmd == QLatin1String(nome); };

    if (e("CmdMenu")) {
        fechaBarra();
        abreMenu(TimerMenu);
    } else if (e("CmdConsulta")) {
        fechaBarra();
        abreMenu(TimerConsulta);
    } else if (e("CmdBusca")) {
        fechaBarra();
        abreMenu(TimerBusca);
    } else if (e("Crd_Tessam")) {
        if (!elem::escondido(crdTessam))
            abrePaginaFabricante(QStringLiteral("Tessam"));
    } else if (e("Crd_Lomira")) {
        if (!elem::escondido(crdLomira))
            abrePaginaFabricante(QStringLiteral("Lomira"));
    } else if (e("CmdClose")) {
        Descarrega();
    } else if (e("CmdMin")) {
        if (m_janela)
            m_janela->showMinimized();
    } else if (e("CmdVoltar")) {
        fechaBarra();
        Voltar();
    } else if (e("Cmd_Sup_Agrad") && !elem::escondido(cmdSupAgrad)) {
        fechaBarra();
        CarregaTextoGrupo(QStringLiteral("Agrad"));
    } else if (e("Cmd_Sup_Intro") && !elem::escondido(cmdSupIntro)) {
        fechaBarra();
        CarregaTextoGrupo(QStringLiteral("Intro"));
    } else if (e("Cmd_Sup_Ref") && !elem::escondido(cmdSupRef)) {
        fechaBarra();
        CarregaTextoGrupo(QStringLiteral("Ref"));
    } else if (e("Cmd_Sup_Cat") && !elem::escondido(cmdSupCat)) {
        // No fechaBarra before this call: closing an open bar first would make the toggle open it
        // again.
        AlternaSupCat();
    } else if (e("Cmd_Sup_Cat_Ame")) {
        AlternaSupCatAme();
    } else if (e("Cmd_Sup_Cat_NT")) {
        // The category branches leave the bar alone because ConsultaCategoria toggles it itself
        // once the query has run.
        ConsultaCategoria(QStringLiteral("NT"));
    } else if (e("Cmd_Sup_Cat_DD")) {
        ConsultaCategoria(QStringLiteral("DD"));
    } else if (e("Cmd_Sup_Cat_Am_RE")) {
        ConsultaCategoria(QStringLiteral("RE"));
    } else if (e("Cmd_Sup_Cat_Am_CR")) {
        ConsultaCategoria(QStringLiteral("CR"));
    } else if (e("Cmd_Sup_Cat_Am_EN")) {
        ConsultaCategoria(QStringLiteral("EN"));
    } else if (e("Cmd_Sup_Cat_Am_VU")) {
        ConsultaCategoria(QStringLiteral("VU"));
    } else {
        // Names count from 1 and idRes from 0, so Cmd_Res3 opens idRes[2], the id that Consulta
        // stored for the third row. A row whose id is 0 opens nothing, since MostraEspecie returns
        // at once.
        for (int i = 0; i < 5; ++i) {
            if (cmd == QStringLiteral("Cmd_Res") + QString::number(i + 1) && !elem::escondido(cmdRes[i])) {
                idEspecie = idRes[i];
                MostraEspecie();
                return;
            }
        }
        if (e("CmdMaq1") && !elem::escondido(cmdMaq1)) {
            fechaBarra();
            MostraFoto(1);
        } else if (e("CmdMaq2") && !elem::escondido(cmdMaq2)) {
            fechaBarra();
            MostraFoto(2);
        } else {
            fechaBarra();
            MostraTopico(cmd);
        }
    }
}

// The timer has to start before MostraModal, which holds this method until the menu is gone. The
// tick arrives while the menu is up, and its handler then opens the wanted panel.
void frmMain::abreMenu(QTimer* timer)
{
    if (timer)
        timer->start();
    FrmMenu::objeto().MostraModal(); // returns when the menu window has unloaded
}

// Stopping the timer in its own tick makes it fire once for each abreMenu call.
void frmMain::TimerMenu_Timer()
{
    if (TimerMenu)
        TimerMenu->stop();
    if (FrmMenu::objeto().carregado()) // a tick after the menu has gone is ignored
        FrmMenu::objeto().Menu_Click();
}

void frmMain::TimerConsulta_Timer()
{
    if (TimerConsulta)
        TimerConsulta->stop();
    if (FrmMenu::objeto().carregado())
        FrmMenu::objeto().Cons_Click();
}

void frmMain::TimerBusca_Timer()
{
    if (TimerBusca)
        TimerBusca->stop();
    if (FrmMenu::objeto().carregado())
        FrmMenu::objeto().Busca_Click();
}

// The host comes from HostFabricantes and must pass hostValido before an address is built. The
// company name travels as a query value, so QUrlQuery handles its encoding.
void frmMain::abrePaginaFabricante(const QString& empresa)
{
    const QString host = HostFabricantes();
    if (!hostValido(host))
        return; // nothing is reported
    QUrl endereco;
    endereco.setScheme(QStringLiteral("http"));
    endereco.setHost(host);
    endereco.setPath(QStringLiteral("/ac.asp"));
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("tipo"), QStringLiteral("Orquimba"));
    consulta.addQueryItem(QStringLiteral("emp"), empresa);
    endereco.setQuery(consulta);
    dialogos::AbreEndereco(endereco);
}

// Restores the page in historico[1]. The entry is copied first because MostraEspecie and Consulta
// push a new one, which overwrites that slot.
void frmMain::Voltar()
{
    const LinhaHistorico anterior = historico[1];
    if (anterior[0] == Celula(QStringLiteral("Especie"))) {
        idEspecie = inteiroDe(anterior[5]);
        // Species entries are pushed with group 0, so idGrupo is 0 here until MostraEspecie sets
        // it from the record; it stays 0 for a species without a group.
        idGrupo = inteiroDe(anterior[2]);
        MostraEspecie();
    } else if (anterior[1] != Celula(QString())) {
        scrollPos = inteiroDe(anterior[1]);
        idGrupo = inteiroDe(anterior[2]);
        tipoCons = textoDe(anterior[3]);
        tBusca = textoDe(anterior[4]);
        Consulta();
    }
    // With B shown over A, the restored page is pushed and the slots become A, B; this line makes
    // them A, A. Going back again therefore shows A once more instead of returning to B.
    historico[1] = historico[0];
}
