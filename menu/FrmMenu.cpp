#include "FrmMenu.h"

#include "Caminhos.h"
#include "FrmMapas.h"
#include "Mensagens.h"
#include "NomesSkin.h"
#include "frmMain.h"
#include "platform/richtext/VisaoRTF.h"
#include "platform/skin/Skin.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Janelas.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <iterator>
#include <vector>

using namespace nomes_menu;


// The on-screen menu: borderless, kept out of the task bar; a close request from the platform
// runs the unload step, and the keys typed into the search box go to the key handler.
class JanelaMenu : public QWidget {
public:
    explicit JanelaMenu(FrmMenu* dono) : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), m_dono(dono) {}
    FrmMenu* m_dono;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        e->accept();
        if (m_dono)
            m_dono->Descarrega();
    }
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        // Every click into the search box puts the keyboard focus there.
        if (m_dono && e->type() == QEvent::MouseButtonPress && alvo == m_dono->TxtBusca) {
            activateWindow();
            m_dono->TxtBusca->setFocus(Qt::MouseFocusReason);
        }
        if (m_dono && e->type() == QEvent::KeyPress && alvo == m_dono->TxtBusca) {
            auto* k = static_cast<QKeyEvent*>(e);
            int codigo = 0;
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                codigo = 13;
            else if (!k->text().isEmpty())
                codigo = k->text().at(0).unicode();
            if (codigo == 13) {
                m_dono->TxtBusca_KeyPress(codigo);
                return true;
            }
            if (codigo)
                m_dono->TxtBusca_KeyPress(codigo);
        }
        return QWidget::eventFilter(alvo, e);
    }
};

FrmMenu& FrmMenu::objeto()
{
    static FrmMenu o;
    return o;
}

FrmMenu::FrmMenu() = default;

bool FrmMenu::carregado() const { return m_janela != nullptr; }

QWidget* FrmMenu::janela() const { return m_janela; }

// ---------------------------------------------------------------------------------------------
// Load, show, unload.

void FrmMenu::criaControles()
{
    auto* j = new JanelaMenu(this);
    m_janela = j;
    j->resize(842, 485); // 12630 x 7275 twips

    SknMenu = new skin::Skin(j);
    connect(SknMenu, &skin::Skin::Click, this, &FrmMenu::SknMenu_Click);

    TimerMenu = new QTimer(j);
    TimerMenu->setInterval(500);
    TimerMenu->setSingleShot(true);
    connect(TimerMenu, &QTimer::timeout, this, &FrmMenu::TimerMenu_Timer);

    TimerBusca = new QTimer(j);
    TimerBusca->setInterval(1000);
    connect(TimerBusca, &QTimer::timeout, this, &FrmMenu::TimerBusca_Timer);

    TxtBusca = new QLineEdit(j);
    TxtBusca->setGeometry(573, 348, 108, 16); // 8595, 5220, 1620 x 240 twips
    TxtBusca->setFrame(false);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    TxtBusca->setFont(f);
    TxtBusca->clear();
    TxtBusca->hide();
    TxtBusca->installEventFilter(j);
}

void FrmMenu::Carrega()
{
    if (m_janela)
        return;
    criaControles();

    if (!SknMenu->CarregaSkin(ResolveCaminho(PastaPrograma() + QStringLiteral("\\") + arquivoSkin))) {
        dialogos::MsgBox(MsgArquivosAlterados, m_janela);
        if (frmMain* principal = frmMain::atual())
            principal->Descarrega(); // ends the program; it unloads this window too
        if (m_janela)
            Descarrega();
        return;
    }
    SknMenu->AplicaJanela(m_janela, janelaSkin);

    // The flags survive from the previous window, while the new one starts with its panels closed;
    // an old open flag would make the first click close a panel that is not shown.
    menuAberto = gruposAberto = apresAberto = metodosAberto = creditosAberto = Falso;
    metMapasAberto = consAberto = consCatAberto = catAmeAberto = buscaAberto = Falso;
    // A map chosen in an earlier showing would otherwise open again when this one closes.
    mapa.clear();
}

void FrmMenu::MostraModal()
{
    if (m_laco)
        return; // already shown
    if (!carregado())
        Carrega();
    if (!m_janela)
        return;
    CentraNaTela(m_janela);
    m_janela->show();
    m_janela->raise();
    m_janela->activateWindow();

    // Modal: the caller waits here, and the main window and the maps window take no input, until
    // the unload; a close request from the platform still reaches the main window.
    BloqueioModal bloqueio(m_janela, [] {
        const frmMain* principal = frmMain::atual();
        return std::vector<QWidget*>{principal ? principal->janela() : nullptr, FrmMapas::objeto().janela()};
    });
    QEventLoop laco;
    m_laco = &laco;
    laco.exec();
    m_laco = nullptr;
}

void FrmMenu::Descarrega()
{
    if (!m_janela)
        return;
    SknMenu->RetiraSkin(m_janela);

    // The window goes later: this may run inside its own click handler or timer tick.
    auto* j = static_cast<JanelaMenu*>(m_janela);
    // The window stays alive until the event loop deletes it, so the timers and the key filter are
    // stopped by hand; a pending tick would otherwise still reach this object.
    TimerMenu->stop();
    TimerBusca->stop();
    TxtBusca->removeEventFilter(j);
    m_janela = nullptr;
    SknMenu = nullptr;
    TimerMenu = TimerBusca = nullptr;
    TxtBusca = nullptr;
    j->m_dono = nullptr;
    j->hide();
    j->deleteLater();
    if (m_laco)
        m_laco->quit();
}

// ---------------------------------------------------------------------------------------------
// Panels and submenus.

void FrmMenu::aplica(const QStringList& estados)
{
    for (const QString& e : estados)
        if (SknMenu)
            SknMenu->AplicaEstado(m_janela, e);
}

namespace {
// When a toggle flips its flag: before anything else (the panels) or after everything else.
enum class Vira { primeiro, ultimo };
// When a toggle hides the search box: never, first on opening, or after the closing states.
enum class Oculta { nunca, aoAbrir, aoFechar };
// The timers a toggle drives. A panel stops the close timer on opening (a panel open again keeps
// the window up) and, on closing, starts it when no panel is left open; the search panel also
// starts the search timer after its opening states and stops it after its closing states (the box
// does not appear over a closed panel).
enum class Timers { nenhum, fechamento, fechamentoEBusca };
} // namespace

struct FrmMenu::Alternancia {
    Booleano FrmMenu::*aberto;
    Vira vira;
    const Painel* estados; // applied on opening (abre) and on closing (fecha), in order
    Oculta ocultaBusca;
    Timers timers;
    std::vector<Alterna> fechaAoAbrir;  // closed first on opening, each if open when reached
    std::vector<Alterna> fechaAoFechar; // closed first on closing, likewise
};

// The toggle table, one row per toggle, in the order of Alterna: the flag, when it flips, its
// states, the search box rule and the timer rule; then what closes first on opening and what
// closes first on closing.
const FrmMenu::Alternancia FrmMenu::tabela[] = {
    {&FrmMenu::menuAberto,     Vira::primeiro, &painelMenu,      Oculta::aoAbrir,  Timers::fechamento,
     {Alterna::cons, Alterna::busca}, {Alterna::grupos, Alterna::apres, Alterna::metodos, Alterna::creditos}},
    {&FrmMenu::gruposAberto,   Vira::ultimo,   &submenuGrupos,   Oculta::nunca,    Timers::nenhum,
     {Alterna::apres, Alterna::metodos, Alterna::creditos}, {}},
    {&FrmMenu::apresAberto,    Vira::ultimo,   &submenuApres,    Oculta::nunca,    Timers::nenhum,
     {Alterna::grupos, Alterna::metodos, Alterna::creditos, Alterna::metMapas}, {}},
    {&FrmMenu::metodosAberto,  Vira::ultimo,   &submenuMetodos,  Oculta::nunca,    Timers::nenhum,
     {Alterna::grupos, Alterna::apres, Alterna::creditos}, {Alterna::metMapas}},
    {&FrmMenu::creditosAberto, Vira::ultimo,   &submenuCreditos, Oculta::nunca,    Timers::nenhum,
     {Alterna::grupos, Alterna::apres, Alterna::metodos}, {}},
    {&FrmMenu::metMapasAberto, Vira::ultimo,   &linhaMetMapas,   Oculta::nunca,    Timers::nenhum,
     {}, {}},
    {&FrmMenu::consAberto,     Vira::primeiro, &painelConsulta,  Oculta::aoAbrir,  Timers::fechamento,
     {Alterna::menu, Alterna::busca}, {Alterna::consCat, Alterna::catAme}},
    {&FrmMenu::consCatAberto,  Vira::ultimo,   &submenuConsCat,  Oculta::nunca,    Timers::nenhum,
     {}, {Alterna::catAme}},
    {&FrmMenu::catAmeAberto,   Vira::ultimo,   &linhaCatAme,     Oculta::nunca,    Timers::nenhum,
     {}, {}},
    {&FrmMenu::buscaAberto,    Vira::primeiro, &painelBusca,     Oculta::aoFechar, Timers::fechamentoEBusca,
     {Alterna::cons, Alterna::menu}, {}},
};

// Closes each listed panel or submenu that is open at the moment it is reached, by its own toggle.
void FrmMenu::fechaAbertos(const std::vector<Alterna>& lista)
{
    for (Alterna s : lista)
        if (this->*tabela[static_cast<int>(s)].aberto)
            alterna(s);
}

// Whether a panel (a row that drives the close timer) is open.
bool FrmMenu::painelAberto() const
{
    for (const Alternancia& t : tabela)
        if (t.timers != Timers::nenhum && this->*t.aberto)
            return true;
    return false;
}

void FrmMenu::alterna(Alterna qual)
{
    static_assert(std::size(tabela) == std::size_t(Alterna::busca) + 1, "one row per toggle");
    if (!carregado())
        return;
    const Alternancia& t = tabela[static_cast<int>(qual)];
    Booleano& aberto = this->*t.aberto;
    if (t.vira == Vira::primeiro)
        aberto = ~aberto;
    const bool abre = t.vira == Vira::primeiro ? aberto != Falso : aberto == Falso;
    if (abre) {
        if (t.timers != Timers::nenhum)
            TimerMenu->stop();
        if (t.ocultaBusca == Oculta::aoAbrir)
            TxtBusca->hide();
        fechaAbertos(t.fechaAoAbrir);
        aplica(t.estados->abre);
        if (t.timers == Timers::fechamentoEBusca)
            TimerBusca->start();
    } else {
        fechaAbertos(t.fechaAoFechar);
        aplica(t.estados->fecha);
        if (t.timers == Timers::fechamentoEBusca)
            TimerBusca->stop();
        if (t.ocultaBusca == Oculta::aoFechar)
            TxtBusca->hide();
        if (t.timers != Timers::nenhum && !painelAberto())
            TimerMenu->start();
    }
    if (t.vira == Vira::ultimo)
        aberto = ~aberto;
}

void FrmMenu::Menu_Click() { alterna(Alterna::menu); }
void FrmMenu::Cons_Click() { alterna(Alterna::cons); }
void FrmMenu::Busca_Click() { alterna(Alterna::busca); }
void FrmMenu::AlternaGrupos() { alterna(Alterna::grupos); }
void FrmMenu::AlternaApres() { alterna(Alterna::apres); }
void FrmMenu::AlternaMetodos() { alterna(Alterna::metodos); }
void FrmMenu::AlternaCreditos() { alterna(Alterna::creditos); }
void FrmMenu::AlternaMetMapas() { alterna(Alterna::metMapas); }
void FrmMenu::AlternaConsCat() { alterna(Alterna::consCat); }
void FrmMenu::AlternaCatAme() { alterna(Alterna::catAme); }

// ---------------------------------------------------------------------------------------------
// Timers.

void FrmMenu::TimerMenu_Timer()
{
    // The unload leaves mapa as it was, so the choice can still be read below. The modal loop has
    // only been told to quit; the maps window is shown before MostraModal returns.
    Descarrega(); // ends both timers and the modal showing
    if (mapa.isEmpty())
        return;
    FrmMapas& mapas = FrmMapas::objeto();
    // A non-empty TipoMapa means a maps window is loaded, since its unload clears the kind. Mostra
    // would keep that window as it is, so it is unloaded first, and the new kind is set after that
    // because the unload would erase it.
    if (!mapas.TipoMapa.isEmpty())
        mapas.Descarrega();
    mapas.TipoMapa = mapa;
    mapas.Mostra();
}

void FrmMenu::TimerBusca_Timer()
{
    if (TxtBusca) {
        TxtBusca->show(); // takes the keyboard focus, so that the user can type at once
        m_janela->activateWindow();
        TxtBusca->setFocus(Qt::OtherFocusReason);
    }
    if (TimerBusca)
        TimerBusca->stop();
}

// ---------------------------------------------------------------------------------------------
// Commands.

void FrmMenu::SknMenu_Click(skin::ElementoSkin* elemento)
{
    if (SknMenu)
        SknMenu->DisparaItem(itemClique);
    // The name is held in a local string because a command may unload the window and its skin. A
    // null element gives an empty name, which matches no entry in the table.
    const QString nome = elemento ? elemento->Nome() : QString();
    // Cleared so that a title from an earlier chapter is not shown again; AbreCapitulo leaves the
    // bar alone when this is empty.
    txtBarraSup.clear();
    // The three panel buttons just open or close panels, so the main window keeps its state for
    // them; any other name, even an unknown one, calls mudaEstadoInicio.
    if (nome != QLatin1String("CmdMenu") && nome != QLatin1String("CmdConsulta") && nome != QLatin1String("CmdBusca"))
        if (frmMain* principal = frmMain::atual())
            principal->mudaEstadoInicio();

    // The command table, in the order of its tests; names are compared whole and exactly.
    auto capitulo = [this](const char* titulo, const char* arquivo) {
        return [this, titulo, arquivo] {
            txtBarraSup = QString::fromUtf8(titulo);
            AbreCapitulo(QString::fromUtf8(arquivo), 0);
        };
    };
    // An introduction passes its group number and no title. Cmd_Gr_PMar and Cmd_Gr_PAg load the
    // same text and differ only in the group, 5 or 6.
    auto introducao = [this](const char* arquivo, GrupoAnimal grupo) {
        return [this, arquivo, grupo] { AbreCapitulo(QString::fromUtf8(arquivo), grupo); };
    };
    auto consulta = [this](const char* tipo) { return [this, tipo] { IniciaConsulta(QString::fromLatin1(tipo)); }; };
    const std::pair<const char*, std::function<void()>> comandos[] = {
        {"CmdMenu", [this] { Menu_Click(); }},
        {"CmdClose",
         [this] {
             if (frmMain* principal = frmMain::atual())
                 principal->Descarrega(); // the program ends; this window is unloaded with it
             else
                 Descarrega();
         }},
        {"CmdMin",
         [this] {
             Descarrega();
             if (frmMain* principal = frmMain::atual())
                 principal->CmdClick(QStringLiteral("CmdMin"));
         }},
        {"Cmd_Busca_Seta",
         [this] {
             if (TxtBusca && !TxtBusca->text().isEmpty())
                 IniciaConsulta(QStringLiteral("busca"));
         }},
        {"CmdGrupos", [this] { AlternaGrupos(); }},
        {"CmdMetodos", [this] { AlternaMetodos(); }},
        {"CmdApres", [this] { AlternaApres(); }},
        {"CmdCreditos", [this] { AlternaCreditos(); }},
        {"CmdConsulta", [this] { Cons_Click(); }},
        {"Cmd_Cons_Lista", consulta("Geral")},
        {"Cmd_Cons_Cat", [this] { AlternaConsCat(); }},
        {"Cmd_Cat_Ame", [this] { AlternaCatAme(); }},
        {"Cmd_Cat_NT", consulta("NT")},
        {"Cmd_Cat_DD", consulta("DD")},
        {"Cmd_Cat_Ame_RE", consulta("RE")},
        {"Cmd_Cat_Ame_CR", consulta("CR")},
        {"Cmd_Cat_Ame_EN", consulta("EN")},
        {"Cmd_Cat_Ame_VU", consulta("VU")},
        {"CmdBusca", [this] { Busca_Click(); }},
        {"Cmd_Ap_Prop", capitulo("APRESENTAÇÃO - INSTITUIÇÃO PROPONENTE", "Apres_prop.rtf")},
        {"Cmd_Ap_Exec", capitulo("APRESENTAÇÃO - INSTITUIÇÃO EXECUTORA", "Apres_exec.rtf")},
        {"Cmd_Met_Anex", capitulo("MÉTODOS - ANEXOS", "Met_Anex.rtf")},
        {"Cmd_Met_Obra", capitulo("MÉTODOS - ORGANIZAÇÃO DA OBRA", "Met_obra.rtf")},
        {"Cmd_Met_Mapas", [this] { AlternaMetMapas(); }},
        {"Cmd_Met_Map_Bio",
         [this] {
             // Choosing a map records it and closes the panel; TimerMenu_Timer opens the window
             // 500 ms later.
             mapa = QStringLiteral("mapabio");
             Menu_Click();
         }},
        {"Cmd_Met_Map_UC",
         [this] {
             mapa = QStringLiteral("mapauc");
             Menu_Click();
         }},
        {"Cmd_Crd_Gerais", capitulo("CRÉDITOS - GERAIS", "Crd_gerais.rtf")},
        {"Cmd_Crd_Work", capitulo("CRÉDITOS - PARTICIPANTES DO WORKSHOP", "Crd_work.rtf")},
        {"Cmd_Crd_Auto", capitulo("CRÉDITOS - AUTORES", "Crd_Auto.rtf")},
        {"CmdIntro", capitulo("INTRODUÇÃO GERAL", "Intro_geral.rtf")},
        {"CmdPrefacio", capitulo("PREFÁCIO", "Prefacio.rtf")},
        {"CmdSintese", capitulo("SÍNTESE", "Sintese.rtf")},
        {"CmdAgrad", capitulo("AGRADECIMENTOS", "Agrad.rtf")},
        {"Cmd_Gr_Mam", introducao("Intro_Mam.rtf", 4)},
        {"Cmd_Gr_Aves", introducao("Intro_Aves.rtf", 1)},
        {"Cmd_Gr_Rep", introducao("Intro_Rep.rtf", 2)},
        {"Cmd_Gr_Anf", introducao("Intro_Anf.rtf", 3)},
        {"Cmd_Gr_PMar", introducao("Intro_Peixes.rtf", 5)},
        {"Cmd_Gr_PAg", introducao("Intro_Peixes.rtf", 6)},
        {"Cmd_Gr_Abe", introducao("Intro_Abe.rtf", 7)},
        {"Cmd_Gr_Borb", introducao("Intro_Borb.rtf", 8)},
    };
    for (const auto& [elem, acao] : comandos) {
        if (nome == QString::fromUtf8(elem)) {
            acao();
            return;
        }
    }
}

void FrmMenu::AbreCapitulo(const QString& arquivo, GrupoAnimal grupo)
{
    frmMain* principal = frmMain::atual();
    const QString caminho = PastaPrograma() + QStringLiteral("/pomxe7tqa/") + arquivo;
    const QString resolvido = ResolveCaminho(caminho);
    // The text is loaded before the main window is changed in other ways. The tests run left to
    // right: a missing main window or text control, or an unresolved path, ends the chain before
    // CarregaRTF is called.
    const bool carregou =
        principal && principal->TxtGrande && !resolvido.isEmpty() && principal->TxtGrande->CarregaRTF(resolvido);
    if (!carregou) {
        dialogos::MsgBox(MsgArquivosAlterados, m_janela);
        // Menu_Click is a toggle, so calling it with the panel closed would open it.
        if (menuAberto)
            Menu_Click();
        return;
    }
    if (menuAberto)
        Menu_Click();
    if ((principal = frmMain::atual())) {
        principal->LimpaEspecie();
        // Plain chapters pass 0 and skip this step; Cmd_Gr_Mam passes 4, so LoadLat(4) runs and
        // idGrupo becomes 4.
        if (grupo != 0) {
            principal->LoadLat(grupo);
            principal->idGrupo = grupo;
        }
        if (!txtBarraSup.isEmpty() && principal->txtBarraSup)
            principal->txtBarraSup->setTexto(txtBarraSup);
        if (principal->SknMapa)
            principal->SknMapa->AplicaEstado(principal->janela(), QStringLiteral("Scroll2In"));
        if (principal->TxtGrande) {
            principal->TxtGrande->Seleciona(0, 0);
            principal->TxtGrande->setVisible(true);
        }
    }
}

void FrmMenu::IniciaConsulta(const TipoConsulta& tipo)
{
    frmMain* principal = frmMain::atual();
    if (principal) {
        principal->tipoCons = tipo;
        principal->idGrupo = 0;
        principal->newCons = Verdadeiro;
        principal->scrollPos = 1;
    }
    if (tipo == QLatin1String("busca")) {
        // The search text is handed over before the panel closes; a box already gone counts as
        // empty text.
        if (principal)
            principal->tBusca = TxtBusca ? TxtBusca->text() : QString();
        if (buscaAberto) // the search panel is open whenever the box shows
            Busca_Click();
    } else {
        // This toggle counts on the query panel being open, as it is when one of its commands is
        // clicked; it closes the panel, which starts the close timer.
        Cons_Click();
    }
    if ((principal = frmMain::atual()))
        principal->Consulta();
}

void FrmMenu::TxtBusca_KeyPress(int codigo)
{
    // Enter with an empty box does nothing, the same rule Cmd_Busca_Seta follows.
    if (codigo != 13 || !TxtBusca || TxtBusca->text().isEmpty())
        return;
    // For a click on Cmd_Busca_Seta this call is made by SknMenu_Click; the key does not pass
    // through there.
    if (frmMain* principal = frmMain::atual())
        principal->mudaEstadoInicio();
    IniciaConsulta(QStringLiteral("busca"));
}
