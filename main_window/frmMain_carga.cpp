// Start-up and shutdown of the main window.
#include "frmMain.h"

#include "Caminhos.h"
#include "Configuracao.h"
#include "Elementos.h"
#include "Global.h"
#include "JanelaPrincipal.h"
#include "Mensagens.h"
#include "NomesSkin.h"
#include "maps/FrmMapas.h"
#include "menu/FrmMenu.h"
#include "platform/database/TextoConexao.h"
#include "platform/richtext/VisaoRTF.h"
#include "platform/ui/CaixaImagem.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Estilo.h"
#include "platform/ui/Janelas.h"
#include "platform/ui/Plataforma.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

namespace {
// Returned by reference so that the constructor and destructor of frmMain can assign the pointer
// as well as read it.
frmMain*& instancia()
{
    static frmMain* p = nullptr;
    return p;
}

// Converts twips to pixels at 15 to the pixel, which is 96 dpi (1440 / 96). The division drops any
// remainder.
constexpr int twips(int t) { return t / 15; }

const QColor cinzaControles(239, 239, 239);

QIcon iconePrograma()
{
    QIcon icone;
    for (int lado : {16, 24, 32, 48}) {
        const QString arquivo = QStringLiteral(":/icone/icone_%1.png").arg(lado);
        // Sizes absent from the resources are skipped; with none present the icon stays null.
        if (QFile::exists(arquivo))
            icone.addFile(arquivo, QSize(lado, lado));
    }
    return icone;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// The skin draws the whole window, title band included: no system frame. A normal window all
// the same, so that it keeps its task-bar entry and icon and minimises to it.
JanelaPrincipal::JanelaPrincipal(frmMain* dono) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_dono(dono)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
}

void JanelaPrincipal::closeEvent(QCloseEvent* e)
{
    // Closing the window by any road ends the program; the unload step cannot be refused.
    e->accept();
    // Descarrega clears both m_janela and m_dono before it hides the window, so a close event that
    // arrives during or after the unload does not start it again.
    if (m_dono && m_dono->janela() == this)
        m_dono->Descarrega();
}

void JanelaPrincipal::keyPressEvent(QKeyEvent* e)
{
    // The window sees only the keys pressed while it has the focus itself.
    QWidget* foco = QApplication::focusWidget();
    // A key that a focused child ignores travels up to its parent. The focus test keeps such a key
    // from being acted on here as well.
    if (m_dono && (foco == nullptr || foco == this))
        m_dono->Form_KeyDown(CodigoTecla(e->key()));
    QWidget::keyPressEvent(e);
}

bool JanelaPrincipal::eventFilter(QObject* alvo, QEvent* e)
{
    // The window outlives the unload until the event loop deletes it. This test must come first,
    // because SknMapa is null by then and is dereferenced below.
    if (!m_dono)
        return false;
    if (alvo == m_dono->TxtScroll && e->type() == QEvent::KeyPress)
        m_dono->TxtScroll_KeyDown(CodigoTecla(static_cast<QKeyEvent*>(e)->key())); // the view still handles it
    else if (alvo == m_dono->SknMapa->tela() && e->type() == QEvent::MouseButtonPress)
        setFocus(Qt::MouseFocusReason); // a click on the skin gives the focus to the window
    return false;
}

int CodigoTecla(int teclaQt)
{
    switch (teclaQt) {
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_Up: return 38;
    case Qt::Key_Down: return 40;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------------------------
frmMain::frmMain()
{
    // The newest object wins. The destructor clears the pointer only if it still names the object
    // being destroyed, so an older one cannot erase a newer one.
    instancia() = this;
    for (auto& linha : historico)
        linha.fill(Celula(QString()));
}

frmMain::~frmMain()
{
    if (carregado())
        Descarrega();
    if (instancia() == this)
        instancia() = nullptr;
}

frmMain* frmMain::atual() { return instancia(); }

void frmMain::criaControles()
{
    auto* janela = new JanelaPrincipal(this);
    m_janela = janela;
    janela->setWindowTitle(QStringLiteral("Orquimba"));
    janela->setWindowIcon(iconePrograma());
    janela->setFixedSize(twips(12030), twips(7695)); // 802 x 513

    SknMapa = new skin::Skin(janela);
    connect(SknMapa, &skin::Skin::Click, this, &frmMain::SknMapa_Click);
    connect(SknMapa, &skin::Skin::Scroll, this, &frmMain::SknMapa_Scroll);

    auto fundoCinza = [](QWidget* w) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, cinzaControles);
        p.setColor(QPalette::Base, cinzaControles);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    };

    PicAbert = new CaixaImagem(janela);
    PicAbert->setGeometry(twips(2565), twips(1185), twips(5370), twips(4515));
    PicAbert->DefineCorFundo(cinzaControles);

    ImgFoto = new CaixaImagem(janela);
    ImgFoto->setGeometry(twips(1650), twips(2430), twips(5490), twips(4140));
    ImgFoto->DefineCorFundo(cinzaControles);
    ImgFoto->hide();
    connect(ImgFoto, &CaixaImagem::botaoSolto, this, &frmMain::ImgFoto_MouseUp);

    FrGeral = new QFrame(janela);
    FrGeral->setFrameShape(QFrame::NoFrame);
    FrGeral->setGeometry(twips(1650), twips(2445), twips(5490), twips(4200));
    fundoCinza(FrGeral);
    FrGeral->hide();

    const QFont fonte(QStringLiteral("Monospac821 BT"), -1);
    auto preparaTexto = [&](VisaoRTF* v) {
        fundoCinza(v);
        v->setFrameShape(QFrame::NoFrame);
        QFont f = fonte;
        f.setPointSizeF(8.25);
        f.setStyleHint(QFont::Monospace);
        v->setFont(f);
    };

    TxtScroll = new VisaoRTF(FrGeral);
    preparaTexto(TxtScroll);
    TxtScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TxtScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TxtScroll->setGeometry(0, 0, twips(5505), twips(4215));
    m_topoTwips = 0;
    TxtScroll->installEventFilter(janela);

    TxtGrande = new VisaoRTF(janela);
    preparaTexto(TxtGrande);
    TxtGrande->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TxtGrande->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TxtGrande->setGeometry(twips(1590), twips(1650), twips(7470), twips(4725));
    TxtGrande->hide();
    ui::EstilizaBarraRolagem(TxtGrande->verticalScrollBar());

    auto criaTimer = [&](void (frmMain::*tick)()) {
        auto* t = new QTimer(janela);
        t->setInterval(300);
        connect(t, &QTimer::timeout, this, tick);
        return t;
    };
    TimerMenu = criaTimer(&frmMain::TimerMenu_Timer);
    TimerConsulta = criaTimer(&frmMain::TimerConsulta_Timer);
    TimerBusca = criaTimer(&frmMain::TimerBusca_Timer);

    MnuSave = new QMenu(janela);
    MnuSavePic = MnuSave->addAction(QStringLiteral("Salvar Imagem"));
    MnuSavePic->setEnabled(false);
    ui::EstilizaMenu(MnuSave);
}

// Looks up one skin element by type and name. A miss gives a null reference and sets falha, which
// is never set back to false here, so one miss among many lookups is not lost.
template <class T> static QPointer<T> busca(skin::Skin* s, QWidget* janela, const char* nome, bool& falha)
{
    skin::JanelaSkin* j = s->ObtemJanela(janela); // asked anew for each lookup
    T* e = j ? j->template ElementoPorNome<T>(QString::fromLatin1(nome)) : nullptr;
    if (!e)
        falha = true;
    return QPointer<T>(e);
}

bool frmMain::vinculaElementos()
{
    using namespace skin;
    // An alias of m_falhou, so each miss marks the whole load. The lookups go on after a miss, and
    // the result is also false when an earlier step had already failed.
    bool& f = m_falhou;
    QWidget* w = m_janela;
    radarArea = busca<AreaSkin>(SknMapa, w, "RadarArea", f);
    txtEspecie = busca<TextoSkin>(SknMapa, w, "TxtEspecie", f);
    txtAutor = busca<TextoSkin>(SknMapa, w, "txtAutor", f);
    txtTitGeral = busca<TextoSkin>(SknMapa, w, "txtTit_Geral", f);
    txtCrdFoto = busca<TextoSkin>(SknMapa, w, "txtCrd_Foto", f);
    imgEspecie = busca<TextoSkin>(SknMapa, w, "ImgEspecie", f);
    cmdJustificativa = busca<BotaoSkin>(SknMapa, w, "CmdJustificativa", f);
    cmdDistribuicao = busca<BotaoSkin>(SknMapa, w, "CmdDistribuicao", f);
    cmdPresenca = busca<BotaoSkin>(SknMapa, w, "CmdPresenca", f);
    cmdInfo = busca<BotaoSkin>(SknMapa, w, "CmdInfo", f);
    cmdAmeacas = busca<BotaoSkin>(SknMapa, w, "CmdAmeacas", f);
    cmdMedidas = busca<BotaoSkin>(SknMapa, w, "CmdMedidas", f);
    cmdExtincao = busca<BotaoSkin>(SknMapa, w, "CmdExtincao", f);
    cmdComent = busca<BotaoSkin>(SknMapa, w, "CmdComent", f);
    cmdMTB = busca<BotaoSkin>(SknMapa, w, "CmdMTB", f);
    cmdMBR = busca<BotaoSkin>(SknMapa, w, "CmdMBR", f);
    cmdMaq1 = busca<BotaoSkin>(SknMapa, w, "CmdMaq1", f);
    cmdMaq2 = busca<BotaoSkin>(SknMapa, w, "CmdMaq2", f);
    crdTessam = busca<BotaoSkin>(SknMapa, w, "Crd_Tessam", f);
    crdLomira = busca<BotaoSkin>(SknMapa, w, "Crd_Lomira", f);
    cmdSupIntro = busca<BotaoSkin>(SknMapa, w, "Cmd_Sup_Intro", f);
    cmdSupRef = busca<BotaoSkin>(SknMapa, w, "Cmd_Sup_Ref", f);
    cmdSupAgrad = busca<BotaoSkin>(SknMapa, w, "Cmd_Sup_Agrad", f);
    cmdSupCat = busca<BotaoSkin>(SknMapa, w, "Cmd_Sup_Cat", f);
    cmdVoltar = busca<BotaoSkin>(SknMapa, w, "CmdVoltar", f);
    elem::esconde(cmdVoltar, f);
    scroll = busca<RolagemSkin>(SknMapa, w, "Scroll", f);
    scroll2 = busca<RolagemSkin>(SknMapa, w, "Scroll2", f);
    for (int i = 0; i < 5; ++i) {
        // The skin numbers its result rows from 1 and the arrays from 0: i = 0 binds "Cmd_Res1"
        // and "Lbl_Res1". The joined name is a temporary that lives until the call ends, long
        // enough for the lookup.
        const QByteArray n = QByteArray::number(i + 1);
        cmdRes[i] = busca<BotaoSkin>(SknMapa, w, ("Cmd_Res" + n).constData(), f);
        elem::esconde(cmdRes[i], f);
        lblRes[i] = busca<TextoSkin>(SknMapa, w, ("Lbl_Res" + n).constData(), f);
    }
    latVermelha = busca<BotaoSkin>(SknMapa, w, "Lat_Vermelha", f);
    latAves = busca<BotaoSkin>(SknMapa, w, "Lat_Aves", f);
    latAbe = busca<BotaoSkin>(SknMapa, w, "Lat_Abe", f);
    latAnf = busca<BotaoSkin>(SknMapa, w, "Lat_Anf", f);
    latBorb = busca<BotaoSkin>(SknMapa, w, "Lat_Borb", f);
    latMam = busca<BotaoSkin>(SknMapa, w, "Lat_Mam", f);
    latPAg = busca<BotaoSkin>(SknMapa, w, "Lat_PAg", f);
    latPMar = busca<BotaoSkin>(SknMapa, w, "Lat_PMar", f);
    latRep = busca<BotaoSkin>(SknMapa, w, "Lat_Rep", f);
    titLinhaSup = busca<BotaoSkin>(SknMapa, w, "Tit_Linha_Sup", f);
    titLinhaInf = busca<BotaoSkin>(SknMapa, w, "Tit_Linha_Inf", f);
    barraMenuSup = busca<BotaoSkin>(SknMapa, w, "Barra_Menu_Sup", f);
    barraInf = busca<BotaoSkin>(SknMapa, w, "Barra_Inf", f);
    txtBarraInf = busca<TextoSkin>(SknMapa, w, "TxtBarra_Inf", f);
    txtBarraSup = busca<TextoSkin>(SknMapa, w, "Txt_Barra_Sup", f);
    return !f;
}

bool frmMain::Carrega()
{
    if (carregado())
        return true;
    m_falhou = false;
    ui::PreparaPlataforma(); // Qt's own dialogs and menus in Portuguese, before any control exists
    criaControles();

    // 1. The connection. Each value goes in quoted, so that a folder or a password holding ";",
    // "=" or quotes stays one value.
    const QString texto =
        orqdb::montaTextoConexao(PastaPrograma() + QStringLiteral("\\db_orquimba.mdb"), SenhaBanco());
    if (!Global::conexao.open(texto, QString(), QString()))
        m_falhou = true;
    if (m_falhou) {
        dialogos::MsgBox(MsgConexaoFalhou);
        Descarrega();
        return false;
    }

    // 2. The record set, with a static cursor.
    if (!Global::registros.bind(&Global::conexao))
        m_falhou = true;

    // 3. The skin file.
    if (!SknMapa->CarregaSkin(ResolveCaminho(PastaPrograma() + QStringLiteral("\\") + nomes_mapa::arquivoSkin)))
        m_falhou = true;
    if (m_falhou) {
        dialogos::MsgBox(MsgArquivosAlterados);
        Descarrega();
        return false;
    }

    // 4. The skin window; 5. the element lookups.
    if (!SknMapa->AplicaJanela(m_janela, nomes_mapa::janelaSkin))
        m_falhou = true;
    vinculaElementos();
    if (SknMapa->tela())
        SknMapa->tela()->installEventFilter(m_janela);

    // 6-7. Bottom bar hidden; the top-bar title's style.
    elem::esconde(barraInf, m_falhou);
    estiloBarraSup = skin::EstiloTextoSkin{};
    estiloBarraSup.bytes[4] = estiloBarraSup.bytes[5] = estiloBarraSup.bytes[6] = 255;
    estiloBarraSup.defineInteiro(9);
    if (txtBarraSup)
        txtBarraSup->setEstilo(estiloBarraSup);
    else
        m_falhou = true;

    // 8-11. The start screen.
    estadoInicio = Verdadeiro;
    elem::esconde(titLinhaSup, m_falhou);
    elem::esconde(titLinhaInf, m_falhou);
    elem::esconde(barraMenuSup, m_falhou);
    loadCmd(Verdadeiro);
    LimpaEspecie();

    // 12-13. Query state, bar flags and colours.
    scrollPos = 1;
    newCons = Verdadeiro;
    supCatAberta = Falso;
    supCatAmeAberta = Falso;
    corAmeacada = {29, 37, 218, 255};
    corNaoAmeacada = {130, 130, 132, 255};
    corNenhuma = {0, 0, 0, 0};

    // 14. Both scroll bars reset.
    for (const QPointer<skin::RolagemSkin>& r : {scroll, scroll2}) {
        if (!r) {
            m_falhou = true;
            continue;
        }
        r->setMaximo(1);
        r->setPassoA(0);
        r->setPassoB(0);
    }

    // 15. TxtScroll six times its height.
    TxtScroll->resize(TxtScroll->width(), TxtScroll->height() * 6);

    // 16. The category mark.
    if (imgEspecie) {
        imgEspecie->setCor(corNenhuma);
        imgEspecie->setAtivo(true);
    } else {
        m_falhou = true;
    }

    // 17. History cleared, then the opening picture.
    for (auto& linha : historico)
        linha.fill(Celula(QString()));
    if (!PicAbert->CarregaImagem(ResolveCaminho(PastaPrograma() + QStringLiteral("/logo.jpg"))))
        m_falhou = true;
    if (m_falhou) {
        dialogos::MsgBox(MsgArquivosAlterados);
        Descarrega();
        return false;
    }
    return true;
}

void frmMain::Mostra()
{
    // After a failed load or an unload there is no window, and the call does nothing.
    if (!m_janela)
        return;
    CentraNaTela(m_janela);
    m_janela->show();
    // Gives the focus to the window itself, which keyPressEvent requires before it passes keys on.
    m_janela->setFocus();
}

// Takes everything down in reverse dependence: data, other windows, element references, skin, then
// the window. It is reached from closeEvent, from a failed Carrega and from the destructor;
// m_janela serves as the guard, so a second call returns at once and terminou is emitted once per
// load.
void frmMain::Descarrega()
{
    if (!m_janela)
        return;
    // 1. The database.
    Global::registros.close();
    Global::conexao.close();
    Global::registros.release();

    // 2. The other windows.
    if (FrmMenu::objeto().carregado())
        FrmMenu::objeto().Descarrega();
    if (FrmMapas::objeto().carregado())
        FrmMapas::objeto().Descarrega();

    // 3. The element references.
    radarArea.clear();
    // The list holds addresses, not copies; clearing copies would leave the members themselves
    // bound.
    for (auto* t : {&txtEspecie, &txtAutor, &txtTitGeral, &txtCrdFoto, &imgEspecie, &txtBarraInf, &txtBarraSup})
        t->clear();
    for (auto* b : {&cmdJustificativa, &cmdDistribuicao, &cmdPresenca, &cmdInfo, &cmdAmeacas, &cmdMedidas,
                    &cmdExtincao, &cmdComent, &cmdMTB, &cmdMBR, &cmdMaq1, &cmdMaq2, &crdTessam, &crdLomira,
                    &cmdSupIntro, &cmdSupRef, &cmdSupAgrad, &cmdSupCat, &cmdVoltar, &latVermelha, &latAves,
                    &latAbe, &latAnf, &latBorb, &latMam, &latPAg, &latPMar, &latRep, &titLinhaSup, &titLinhaInf,
                    &barraMenuSup, &barraInf})
        b->clear();
    for (auto& b : cmdRes)
        b.clear();
    for (auto& t : lblRes)
        t.clear();
    scroll.clear();
    scroll2.clear();

    // 4. The skin.
    SknMapa->RetiraSkin(m_janela);

    // The on-screen window goes; later, since this may run inside one of its own handlers.
    QWidget* janela = m_janela;
    // The members are cleared before the window is hidden, so code that runs from here on sees an
    // unloaded object. The controls themselves are freed later, with their parent window.
    m_janela = nullptr;
    SknMapa = nullptr;
    PicAbert = ImgFoto = nullptr;
    FrGeral = nullptr;
    TxtScroll = TxtGrande = nullptr;
    TimerMenu = TimerConsulta = TimerBusca = nullptr;
    MnuSave = nullptr;
    MnuSavePic = nullptr;
    // Cuts the way back to this object, which may be destroyed before the window is; the window's
    // handlers test this pointer.
    static_cast<JanelaPrincipal*>(janela)->m_dono = nullptr;
    // The timers live as long as the window, and a late tick would call a slot of this object
    // after its controls are gone.
    for (QTimer* t : janela->findChildren<QTimer*>())
        t->stop();
    janela->hide();
    janela->deleteLater();
    // Comes last, when the state is fully cleared. In main it leads to quit through a queued
    // connection, which is what ends the event loop, as closing the last window does not.
    emit terminou();
}
