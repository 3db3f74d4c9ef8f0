#include "FrmMapas.h"

#include "Caminhos.h"
#include "Global.h"
#include "Mensagens.h"
#include "NomesSkin.h"
#include "frmMain.h"
#include "platform/skin/Skin.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Janelas.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QWidget>

#include <cstdint>

namespace {

const QSize tamanhoCliente(803, 512);

QFont fonteListas()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    return f;
}

// The region's outline, decoded from the embedded bitmap's own bytes (a reader given the name
// would try other names with image suffixes appended when it is missing).
QImage leFundo()
{
    QFile arquivo(QStringLiteral(":/mapas/fundo_mapas.bmp"));
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    QImageReader leitor(&arquivo, "BMP");
    return leitor.read();
}

QIcon iconeMapas()
{
    QIcon icone;
    for (int lado : {16, 24, 32, 48}) {
        const QString arquivo = QStringLiteral(":/mapas/icone_%1.png").arg(lado);
        if (QFile::exists(arquivo))
            icone.addFile(arquivo, QSize(lado, lado));
    }
    return icone;
}

} // namespace

// The on-screen maps window: draws the region's outline under the skin and turns the platform's
// close request into the unload step.
class JanelaMapas : public QWidget {
public:
    explicit JanelaMapas(FrmMapas* dono)
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
          m_dono(dono), m_fundo(leFundo())
    {
    }
    FrmMapas* m_dono;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // White goes first because the bitmap may be smaller than the window or fail to load; in
        // both cases the uncovered area stays white.
        p.fillRect(rect(), Qt::white);
        if (!m_fundo.isNull())
            p.drawImage(QPoint(0, 0), m_fundo); // unscaled, from the top left corner
    }
    void closeEvent(QCloseEvent* e) override
    {
        e->accept();
        if (m_dono)
            m_dono->fechaPelaJanela();
    }

private:
    QImage m_fundo;
};

FrmMapas& FrmMapas::objeto()
{
    static FrmMapas o;
    return o;
}

FrmMapas::FrmMapas() = default;

bool FrmMapas::carregado() const { return m_janela != nullptr; }

QWidget* FrmMapas::janela() const { return m_janela; }

void FrmMapas::Mostra()
{
    // A window already loaded is just centred and raised again; a changed TipoMapa takes effect
    // only after Descarrega.
    if (!carregado())
        Carrega();
    if (!m_janela)
        return; // the load step unloaded the window
    CentraNaTela(m_janela);
    m_janela->show();
    m_janela->raise();
}

void FrmMapas::criaControles()
{
    auto* j = new JanelaMapas(this);
    m_janela = j;
    j->setWindowTitle(QStringLiteral("Mapa"));
    j->setWindowIcon(iconeMapas());
    j->setFixedSize(tamanhoCliente);

    SknMapas = new skin::Skin(j);

    FrUC = new QFrame(j);
    FrUC->setFrameShape(QFrame::NoFrame);
    QPalette pal = FrUC->palette();
    pal.setColor(QPalette::Window, QColor(222, 222, 222));
    FrUC->setPalette(pal);
    FrUC->setAutoFillBackground(true);
    FrUC->setGeometry(430, 4, 317, 27);

    CmbNum = new QComboBox(FrUC);
    CmbNum->setEditable(false);
    CmbNum->setFont(fonteListas());
    CmbNum->setGeometry(2, 2, 47, 22);

    CmbNome = new QComboBox(FrUC);
    CmbNome->setEditable(false);
    CmbNome->setFont(fonteListas());
    CmbNome->setGeometry(52, 2, 261, 22);

    // A selection, by the user or by the program, runs the list's handler; choosing the entry
    // that is already selected changes no index and runs nothing.
    connect(CmbNum, &QComboBox::currentIndexChanged, this, [this] { selecionaIgual(CmbNum, CmbNome); });
    // The two handlers set each other off, but the chain ends: choosing number 12 selects name 12,
    // whose handler selects number 12 again, which is already current and emits nothing.
    connect(CmbNome, &QComboBox::currentIndexChanged, this, [this] { selecionaIgual(CmbNome, CmbNum); });
}

void FrmMapas::Carrega()
{
    if (m_janela)
        return;
    criaControles();

    if (TipoMapa.isEmpty()) {
        Descarrega(); // nothing to show
        return;
    }

    const QString caminho = PastaPrograma() + QStringLiteral("\\") + TipoMapa + QStringLiteral(".skn");
    if (!SknMapas->CarregaSkin(ResolveCaminho(caminho))) {
        dialogos::MsgBox(MsgArquivosAlterados, m_janela);
        if (frmMain* principal = frmMain::atual())
            principal->Descarrega(); // ends the program and unloads this window
        // Without a main window, or if its unload left this window in place, the window is
        // unloaded here; the test avoids acting on one already gone.
        if (m_janela)
            Descarrega();
        return;
    }
    SknMapas->AplicaJanela(m_janela, nomes_mapas::janelaSkin);
    m_janela->setFixedSize(tamanhoCliente);

    m_janela->setWindowTitle(QStringLiteral("Mapa ") +
                             (TipoMapa == QLatin1String("mapabio") ? QStringLiteral("Biomas")
                                                                   : QStringLiteral("Unidades de Conservação")));

    if (TipoMapa == QLatin1String("mapauc"))
        preencheListas();
    else
        FrUC->hide();
}

void FrmMapas::preencheListas()
{
    Registros& r = Global::registros;
    {
        // Filling changes the current index; with signals blocked no handler runs against a
        // half-filled partner. The block ends with this scope, before the selection below that
        // must emit.
        const QSignalBlocker b1(CmbNum), b2(CmbNome);

        Global::sql = QStringLiteral("SELECT Numero FROM Unidade_De_Conservacao ORDER BY Numero");
        r.open(Global::sql);
        CmbNum->clear();
        // The unit number is stored as item data, and the heading entries of both lists carry 0,
        // so choosing one heading selects the other.
        CmbNum->addItem(QStringLiteral("--"), 0);
        while (!r.eof()) {
            const int numero = r.field(QStringLiteral("Numero")).toInt();
            CmbNum->addItem(QString::number(numero), numero);
            r.moveNext();
        }
        r.close();

        Global::sql = QStringLiteral("SELECT Numero, Descricao FROM Unidade_De_Conservacao ORDER BY Descricao");
        r.open(Global::sql);
        CmbNome->clear();
        CmbNome->addItem(QStringLiteral("Lista das Unidades de Conservação"), 0);
        while (!r.eof()) {
            CmbNome->addItem(r.field(QStringLiteral("Descricao")).toString(), r.field(QStringLiteral("Numero")).toInt());
            r.moveNext();
        }
        r.close();

        // A list selects its first entry by itself when it is filled; nothing is selected until
        // the program selects it below.
        CmbNum->setCurrentIndex(-1);
        CmbNome->setCurrentIndex(-1);
    }
    CmbNum->setCurrentIndex(0); // its handler selects the first name in turn
}

void FrmMapas::selecionaIgual(QComboBox* origem, QComboBox* destino)
{
    if (!origem || !destino || origem->currentIndex() < 0)
        return;
    const auto n = static_cast<std::int16_t>(origem->currentData().toInt());
    for (int i = 0; i < destino->count(); ++i) {
        if (destino->itemData(i).toInt() == n) {
            destino->setCurrentIndex(i);
            return;
        }
    }
}

void FrmMapas::fechaPelaJanela()
{
    // The flag tells Descarrega that the window's closeEvent is still on the stack, where deleting
    // the window at once would destroy the object whose method is running.
    m_dentroDaJanela = true;
    Descarrega();
    m_dentroDaJanela = false;
}

void FrmMapas::Descarrega()
{
    // A second call finds no window and does nothing, not even clearing TipoMapa.
    if (!m_janela)
        return;
    SknMapas->RetiraSkin(m_janela);
    TipoMapa.clear();

    // The members are nulled before the window goes, so carregado() is already false and no call
    // made during destruction reaches the old controls. FrUC and the lists are freed with their
    // parent window.
    auto* j = static_cast<JanelaMapas*>(m_janela);
    m_janela = nullptr;
    SknMapas = nullptr;
    FrUC = nullptr;
    CmbNum = CmbNome = nullptr;
    j->m_dono = nullptr;
    j->hide();
    if (m_dentroDaJanela)
        j->deleteLater(); // inside the window's own close handler
    else
        delete j;
}
