#pragma once
// The main window: start-up and shutdown, view states and history, species queries and result
// pages, the species record, topic texts, photos and maps, the category bar, group texts, the
// click dispatch, scrolling and paging, and picture saving. One object for the whole run; its
// code is split over the frmMain_*.cpp files by concern.
#include "Tipos.h"
#include "platform/skin/Skin.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <variant>

class QAction;
class QFrame;
class QMenu;
class QTimer;
class CaixaImagem;
class VisaoRTF;

namespace skin {
class BotaoSkin;
class TextoSkin;
class RolagemSkin;
class AreaSkin;
} // namespace skin

class frmMain : public QObject {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // The main window object of this run (the last one created and still alive).
    static frmMain* atual();

    // Runs the load step. Gives false when the load failed: the window then has closed
    // (the unload step ran) and must not be shown.
    bool Carrega();
    void Mostra();
    // The unload step; afterwards no window of the program is left and terminou() is emitted.
    void Descarrega();
    bool carregado() const { return m_janela != nullptr; }
    QWidget* janela() const { return m_janela; }

    // Query state and other public variables.
    TipoConsulta tipoCons;
    GrupoAnimal idGrupo = 0;
    QString tBusca;
    std::int16_t scrollPos = 1;
    Booleano newCons = Verdadeiro;
    QString FotoAtual;
    QPointer<skin::TextoSkin> txtBarraSup;

    // Public procedures.
    void mudaEstadoInicio();
    void loadCmd(Booleano st);
    void LimpaEspecie();
    void LoadLat(GrupoAnimal lat);
    void Consulta();
    void CmdClick(const QString& cmd);

    // Controls (while loaded; null otherwise).
    skin::Skin* SknMapa = nullptr;
    CaixaImagem* PicAbert = nullptr;
    CaixaImagem* ImgFoto = nullptr;
    QFrame* FrGeral = nullptr;
    VisaoRTF* TxtScroll = nullptr;
    VisaoRTF* TxtGrande = nullptr;
    QTimer* TimerMenu = nullptr;
    QTimer* TimerConsulta = nullptr;
    QTimer* TimerBusca = nullptr;
    QMenu* MnuSave = nullptr;
    QAction* MnuSavePic = nullptr;

    // A cell of the view history keeps the kind of value stored in it.
    using Celula = std::variant<QString, std::int16_t>;
    using LinhaHistorico = std::array<Celula, 6>;

    // Read access for tests and for the windows that cooperate with this one.
    bool estaNoInicio() const { return estadoInicio != Falso; }
    std::int16_t especieAtual() const { return idEspecie; }
    const std::array<LinhaHistorico, 2>& historicoAtual() const { return historico; }
    Booleano barraCategoriaAberta() const { return supCatAberta; }
    Booleano barraAmeacadasAberta() const { return supCatAmeAberta; }
    std::int16_t idResultado(int linha) const { return idRes[linha - 1]; }
    static int EstimaRolagem(const QString& texto);
    static QString AjustaTresLinhas(const QString& descricao);
    // Position of TxtScroll's top edge inside FrGeral, in twips.
    int topoTxtScrollTwips() const;

signals:
    void terminou();

private:
    friend class JanelaPrincipal;

    // Load and unload.
    void criaControles();
    bool vinculaElementos();
    void fechaPorFalha();

    // View states and history.
    void MostraGeral(Booleano visivel);
    void EmpilhaHistorico(const Celula& tipo, const Celula& pagina, const Celula& grupo, const Celula& consulta,
                          const Celula& busca, const Celula& especie);
    bool CopiaHistorico();
    void defineTopoTxtScroll(int twips);

    // Record, topics, pictures.
    void MostraEspecie();
    void MostraTopico(const QString& nome);
    void MostraFoto(int p);
    bool carregaFigura(const QString& arquivo);
    void armaRolagemTexto(int n); // the text scroller's values for an estimate n

    // Category bar and group texts.
    void AlternaSupCat();
    void AlternaSupCatAme();
    void ConsultaCategoria(const CodigoCategoria& tipo);
    void CarregaTextoGrupo(const QString& topico);

    // Commands.
    void SknMapa_Click(skin::ElementoSkin* elemento);
    void abreMenu(QTimer* timer);
    void abrePaginaFabricante(const QString& empresa);
    void Voltar();
    void TimerMenu_Timer();
    void TimerConsulta_Timer();
    void TimerBusca_Timer();

    // Scrolling, paging and saving.
    void SknMapa_Scroll(skin::ElementoSkin* elemento, int posicao);
    void TxtScroll_KeyDown(int tecla);
    void Form_KeyDown(int tecla);
    void ImgFoto_MouseUp(Qt::MouseButton botao, const QPoint& posicaoGlobal);
    void MnuSavePic_Click();

    bool aplicaEstado(const QString& estado);

    QWidget* m_janela = nullptr;

    // Fields.
    Booleano estadoInicio = Falso;
    Booleano supCatAberta = Falso;
    Booleano supCatAmeAberta = Falso;
    std::int16_t idEspecie = 0;
    std::array<std::int16_t, 5> idRes{};
    struct Foto {
        QString arquivo, autor, legenda;
    };
    std::array<Foto, 2> fotos;
    std::array<LinhaHistorico, 2> historico;
    skin::CorSkin corAmeacada, corNaoAmeacada, corNenhuma;
    skin::EstiloTextoSkin estiloBarraSup;
    bool m_falhou = false; // the load step's failure mark
    int m_topoTwips = 0;   // top edge of TxtScroll inside FrGeral, in twips

    // Element references, bound by the load step.
    QPointer<skin::AreaSkin> radarArea;
    QPointer<skin::TextoSkin> txtEspecie, txtAutor, txtTitGeral, txtCrdFoto, imgEspecie;
    QPointer<skin::BotaoSkin> cmdJustificativa, cmdDistribuicao, cmdPresenca, cmdInfo, cmdAmeacas, cmdMedidas,
        cmdExtincao, cmdComent, cmdMTB, cmdMBR;
    QPointer<skin::BotaoSkin> cmdMaq1, cmdMaq2, crdTessam, crdLomira;
    QPointer<skin::BotaoSkin> cmdSupIntro, cmdSupRef, cmdSupAgrad, cmdSupCat, cmdVoltar;
    QPointer<skin::RolagemSkin> scroll, scroll2;
    std::array<QPointer<skin::BotaoSkin>, 5> cmdRes;
    std::array<QPointer<skin::TextoSkin>, 5> lblRes;
    QPointer<skin::BotaoSkin> latVermelha, latAves, latAbe, latAnf, latBorb, latMam, latPAg, latPMar, latRep;
    QPointer<skin::BotaoSkin> titLinhaSup, titLinhaInf, barraMenuSup, barraInf;
    QPointer<skin::TextoSkin> txtBarraInf;
};
