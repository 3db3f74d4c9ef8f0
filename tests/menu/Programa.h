#pragma once
// A program folder for one test of the menu and maps windows: fixture skins, a database written
// by the Jet writer, the settings file, the opening picture and a data folder. Message boxes go
// through the dialog hook and are recorded.
#include "Caminhos.h"
#include "FrmMapas.h"
#include "FrmMenu.h"
#include "Global.h"
#include "frmMain.h"
#include "platform/skin/Skin.h"
#include "platform/ui/Dialogos.h"
#include "tools/jetwriter/EscritorJet.h"

#include <QPointer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace teste {

inline const QString senha = QStringLiteral("tb2026");

struct Especie {
    int id;
    int grupo;
    QString nome;
    QString categoria;
};

inline const QStringList colunasEspecies = {
    QStringLiteral("IdEspecie"),  QStringLiteral("IdGrupo"),        QStringLiteral("NomeEspecie"),
    QStringLiteral("Autores"),    QStringLiteral("Sinonimos"),      QStringLiteral("NomeVulgar"),
    QStringLiteral("Classe"),     QStringLiteral("Ordem"),          QStringLiteral("Familia"),
    QStringLiteral("Situacao"),   QStringLiteral("CatTobiru"),      QStringLiteral("Justificativas"),
    QStringLiteral("Distribuicao"), QStringLiteral("Presenca"),     QStringLiteral("InfoGerais"),
    QStringLiteral("Ameacas"),    QStringLiteral("Conservacao"),    QStringLiteral("CausaExtincao"),
    QStringLiteral("ComentAdicionais"), QStringLiteral("MapaTobiru"), QStringLiteral("MapaBrasil"),
};

class Programa {
public:
    QTemporaryDir dir;
    QStringList mensagens;
    std::function<void(const QString&)> aoMostrarMensagem; // runs while the message box is "up"
    std::unique_ptr<frmMain> principal;

    Programa()
    {
        DefinePastaPrograma(dir.path());
        QDir(dir.path()).mkpath(QStringLiteral("pomxe7tqa"));
        dialogos::ganchos().msgBox = [this](const QString& t) {
            mensagens << t;
            if (aoMostrarMensagem)
                aoMostrarMensagem(t);
        };
    }
    ~Programa()
    {
        if (FrmMenu::objeto().carregado())
            FrmMenu::objeto().Descarrega();
        if (FrmMapas::objeto().carregado())
            FrmMapas::objeto().Descarrega();
        FrmMapas::objeto().TipoMapa.clear();
        principal.reset();
        Global::registros.close();
        Global::registros.release();
        Global::conexao.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialogos::ganchos() = {};
        DefinePastaPrograma(QString());
    }

    QString caminho(const QString& rel) const { return dir.path() + QLatin1Char('/') + rel; }

    // Copies a compiled fixture skin ("menu", "mapa", "mapabio", "mapauc") into the folder.
    bool skin(const QString& nome)
    {
        const QString destino = caminho(nome + QStringLiteral(".skn"));
        QFile::remove(destino);
        return QFile::copy(QStringLiteral(ORQ_TEST_SKINS "/") + nome + QStringLiteral(".skn"), destino);
    }
    bool skins(const QStringList& nomes)
    {
        bool ok = true;
        for (const QString& n : nomes)
            ok = skin(n) && ok;
        return ok;
    }

    bool banco(const QList<QPair<int, QString>>& unidades, const QList<Especie>& especies = {})
    {
        using namespace jet;
        Tabela e{QStringLiteral("Especies"), {}, {}};
        for (const QString& c : colunasEspecies) {
            TipoColuna t = TipoColuna::Memo;
            if (c == QLatin1String("IdEspecie"))
                t = TipoColuna::Long;
            else if (c == QLatin1String("IdGrupo"))
                t = TipoColuna::Integer;
            else if (c == QLatin1String("NomeEspecie") || c == QLatin1String("MapaTobiru") ||
                     c == QLatin1String("MapaBrasil") || c == QLatin1String("CatTobiru"))
                t = TipoColuna::Text;
            e.colunas.append(Coluna{c, t, 255});
        }
        for (const Especie& s : especies) {
            QVariantList linha;
            for (const QString& c : colunasEspecies) {
                if (c == QLatin1String("IdEspecie"))
                    linha << s.id;
                else if (c == QLatin1String("IdGrupo"))
                    linha << s.grupo;
                else if (c == QLatin1String("NomeEspecie"))
                    linha << s.nome;
                else if (c == QLatin1String("CatTobiru"))
                    linha << s.categoria;
                else if (c == QLatin1String("Autores"))
                    linha << QStringLiteral("Autor, 1900");
                else if (c == QLatin1String("Situacao"))
                    linha << QStringLiteral("Situação de exemplo");
                else
                    linha << QVariant();
            }
            e.linhas << linha;
        }
        Tabela f{QStringLiteral("Foto"),
                 {{QStringLiteral("IdEspecie"), TipoColuna::Long, 255},
                  {QStringLiteral("NomeFoto"), TipoColuna::Text, 255},
                  {QStringLiteral("AutorFoto"), TipoColuna::Text, 255},
                  {QStringLiteral("Legenda"), TipoColuna::Text, 255}},
                 {}};
        Tabela u{QStringLiteral("Unidade_De_Conservacao"),
                 {{QStringLiteral("Numero"), TipoColuna::Long, 255},
                  {QStringLiteral("Descricao"), TipoColuna::Text, 255}},
                 {}};
        for (const auto& [n, d] : unidades)
            u.linhas << QVariantList{n, d};
        QString erro;
        const bool ok = EscreveBanco(caminho(QStringLiteral("db_orquimba.mdb")), {e, f, u}, senha, &erro);
        if (!ok)
            qWarning("%s", qPrintable(erro));
        return ok;
    }

    // The shared connection and record set, as the main window's load step leaves them.
    bool conecta()
    {
        const QString texto = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + PastaPrograma() +
                              QStringLiteral("\\db_orquimba.mdb;Jet OLEDB:Database Password=") + senha +
                              QStringLiteral(";Persist Security Info=false");
        return Global::conexao.open(texto) && Global::registros.bind(&Global::conexao);
    }

    bool arquivo(const QString& rel, const QByteArray& dados)
    {
        QDir().mkpath(QFileInfo(caminho(rel)).path());
        QFile f(caminho(rel));
        return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
    }
    bool rtf(const QString& nome, const QString& texto)
    {
        return arquivo(QStringLiteral("pomxe7tqa/") + nome,
                       "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + texto.toLatin1() + "\\par}");
    }

    // Everything the main window needs, then its load step.
    bool iniciaPrincipal(const QList<Especie>& especies = {}, const QList<QPair<int, QString>>& unidades = {})
    {
        arquivo(QStringLiteral("orquimba.ini"), QStringLiteral("[banco]\nsenha=%1\n").arg(senha).toUtf8());
        QImage logo(358, 301, QImage::Format_RGB32);
        logo.fill(Qt::darkGreen);
        logo.save(caminho(QStringLiteral("logo.jpg")), "JPG");
        if (!banco(unidades, especies) || !skin(QStringLiteral("mapa")))
            return false;
        principal = std::make_unique<frmMain>();
        if (!principal->Carrega())
            return false;
        principal->Mostra();
        return true;
    }
};

// A real left click in the middle of a visible element of a skinned window.
inline bool clica(skin::Skin* s, QWidget* janela, const QString& nome)
{
    skin::JanelaSkin* j = s ? s->ObtemJanela(janela) : nullptr;
    QPointer<skin::ElementoSkin> e = j ? j->ElementoPorNome(nome) : nullptr;
    if (!e || !e->visivel())
        return false;
    // Wait for a slide to end: while it runs the element is drawn away from the place that
    // takes the click.
    QRect antes;
    for (int i = 0; i < 100 && e && e->geometria() != antes; ++i) {
        antes = e->geometria();
        QTest::qWait(20);
    }
    if (!e)
        return false;
    QTest::mouseClick(s->tela(), Qt::LeftButton, {}, e->geometria().center());
    return true;
}

// The menu window's skin journal; empty while it is not loaded.
inline QStringList diarioMenu()
{
    FrmMenu& menu = FrmMenu::objeto();
    skin::JanelaSkin* j = menu.SknMenu ? menu.SknMenu->ObtemJanela(menu.janela()) : nullptr;
    return j ? j->diario() : QStringList();
}

// "@Menu", "@Cons", "@Busca": the main window's 300 ms timer calling a panel toggle; any other
// name: a real click on that element of the menu.
inline bool fazNoMenu(const QString& acao)
{
    FrmMenu& menu = FrmMenu::objeto();
    if (acao == QLatin1String("@Menu"))
        menu.Menu_Click();
    else if (acao == QLatin1String("@Cons"))
        menu.Cons_Click();
    else if (acao == QLatin1String("@Busca"))
        menu.Busca_Click();
    else
        return clica(menu.SknMenu, menu.janela(), acao);
    return true;
}

// Shows the menu modally and runs `corpo` inside the showing; unloads the menu after it when
// `descarrega` and the menu is still up. Gives the time MostraModal took to return.
inline qint64 naModalDoMenu(QObject* contexto, const std::function<void()>& corpo, bool descarrega = true)
{
    FrmMenu& menu = FrmMenu::objeto();
    QTimer::singleShot(0, contexto, [&menu, corpo, descarrega] {
        corpo();
        if (descarrega && menu.carregado())
            menu.Descarrega();
    });
    QElapsedTimer t;
    t.start();
    menu.MostraModal();
    return t.elapsed();
}

} // namespace teste
