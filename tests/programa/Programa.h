#pragma once
// A program folder for one test of the main window, the menu or the maps window: a database
// written by the Jet writer, the settings file, the skins (the real ones of the program folder or
// the small fixture skins), pictures and a data folder. Message boxes and web addresses go through
// the dialog hooks and are recorded. Its end unloads the windows and closes the shared connection.
#include "Caminhos.h"
#include "FrmMapas.h"
#include "FrmMenu.h"
#include "Global.h"
#include "frmMain.h"
#include "platform/skin/Skin.h"
#include "platform/ui/Dialogos.h"
#include "tools/jetwriter/EscritorJet.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

namespace teste {

inline const QString senhaTeste = QStringLiteral("tb2026");

// One species row, with every column of Especies; unset columns are Null.
struct Especie {
    QMap<QString, QVariant> v;
    Especie(int id, int grupo, const QString& nome, const QString& cat)
    {
        v[QStringLiteral("IdEspecie")] = id;
        v[QStringLiteral("IdGrupo")] = grupo;
        v[QStringLiteral("NomeEspecie")] = nome;
        v[QStringLiteral("Autores")] = QStringLiteral("Autor, 1900");
        v[QStringLiteral("CatTobiru")] = cat;
        v[QStringLiteral("NomeVulgar")] = QStringLiteral("nome comum");
        v[QStringLiteral("Classe")] = QStringLiteral("Aves");
        v[QStringLiteral("Ordem")] = QStringLiteral("Ordem");
        v[QStringLiteral("Familia")] = QStringLiteral("Familia");
        v[QStringLiteral("Situacao")] = QStringLiteral("Situação de exemplo");
    }
    Especie& com(const QString& coluna, const QVariant& valor)
    {
        v[coluna] = valor;
        return *this;
    }
};

inline const QStringList colunasEspecies = {
    QStringLiteral("IdEspecie"),      QStringLiteral("IdGrupo"),       QStringLiteral("NomeEspecie"),
    QStringLiteral("Autores"),        QStringLiteral("Sinonimos"),     QStringLiteral("NomeVulgar"),
    QStringLiteral("Classe"),         QStringLiteral("Ordem"),         QStringLiteral("Familia"),
    QStringLiteral("Situacao"),       QStringLiteral("CatTobiru"),     QStringLiteral("Justificativas"),
    QStringLiteral("Distribuicao"),   QStringLiteral("Presenca"),      QStringLiteral("InfoGerais"),
    QStringLiteral("Ameacas"),        QStringLiteral("Conservacao"),   QStringLiteral("CausaExtincao"),
    QStringLiteral("ComentAdicionais"), QStringLiteral("MapaTobiru"),  QStringLiteral("MapaBrasil"),
};

struct Foto {
    int id;
    QString arquivo, autor;
    QVariant legenda;
};

class Programa {
public:
    QTemporaryDir dir;
    QStringList mensagens;
    std::function<void(const QString&)> aoMostrarMensagem; // runs while the message box is "up"
    QList<QUrl> enderecos;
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
        dialogos::ganchos().abreEndereco = [this](const QUrl& u) {
            enderecos << u;
            return true;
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

    // ---- The folder's files.

    bool banco(const QList<Especie>& especies, const QList<Foto>& fotos = {},
               const QList<QPair<int, QString>>& unidades = {}, const QString& senha = senhaTeste)
    {
        using namespace jet;
        Tabela e{QStringLiteral("Especies"), {}, {}};
        for (const QString& c : colunasEspecies) {
            TipoColuna t = TipoColuna::Text;
            if (c == QLatin1String("IdEspecie"))
                t = TipoColuna::Long;
            else if (c == QLatin1String("IdGrupo"))
                t = TipoColuna::Integer;
            else if (c != QLatin1String("NomeEspecie") && c != QLatin1String("MapaTobiru") &&
                     c != QLatin1String("MapaBrasil"))
                t = TipoColuna::Memo;
            e.colunas.append(Coluna{c, t, 255});
        }
        for (const Especie& s : especies) {
            QVariantList linha;
            for (const QString& c : colunasEspecies)
                linha << s.v.value(c);
            e.linhas << linha;
        }
        Tabela f{QStringLiteral("Foto"),
                 {{QStringLiteral("IdEspecie"), TipoColuna::Long, 255},
                  {QStringLiteral("NomeFoto"), TipoColuna::Text, 255},
                  {QStringLiteral("AutorFoto"), TipoColuna::Text, 255},
                  {QStringLiteral("Legenda"), TipoColuna::Text, 255}},
                 {}};
        for (const Foto& p : fotos)
            f.linhas << QVariantList{p.id, p.arquivo, p.autor, p.legenda};
        Tabela u{QStringLiteral("Unidade_De_Conservacao"),
                 {{QStringLiteral("Numero"), TipoColuna::Long, 255}, {QStringLiteral("Descricao"), TipoColuna::Text, 255}},
                 {}};
        for (const auto& [n, d] : unidades)
            u.linhas << QVariantList{n, d};
        QString erro;
        const bool ok = EscreveBanco(caminho(QStringLiteral("db_orquimba.mdb")), {e, f, u}, senha, &erro);
        if (!ok)
            qWarning("%s", qPrintable(erro));
        return ok;
    }

    void configuracao(const QString& senha = senhaTeste, const QString& host = QStringLiteral("www.orquimba.example"))
    {
        QFile f(caminho(QStringLiteral("orquimba.ini")));
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("[banco]\nsenha=%1\n[fabricantes]\nhost=%2\n").arg(senha, host).toUtf8());
    }

    // The real skins of the program folder.
    bool skinsReais()
    {
        bool ok = true;
        for (const char* s : {"mapa.skn", "menu.skn", "mapabio.skn", "mapauc.skn"}) {
            const QString origem = QStringLiteral(ORQ_PROGRAM_DIR "/") + QLatin1String(s);
            QFile::remove(caminho(QLatin1String(s)));
            ok = QFile::copy(origem, caminho(QLatin1String(s))) && ok;
        }
        return ok;
    }

    // A small fixture skin ("menu", "mapa", "mapabio", "mapauc") with every element and state
    // its window names.
    bool skinTeste(const QString& nome)
    {
        const QString destino = caminho(nome + QStringLiteral(".skn"));
        QFile::remove(destino);
        return QFile::copy(QStringLiteral(ORQ_SKINS_TESTE "/") + nome + QStringLiteral(".skn"), destino);
    }
    bool skinsTeste(const QStringList& nomes)
    {
        bool ok = true;
        for (const QString& n : nomes)
            ok = skinTeste(n) && ok;
        return ok;
    }

    bool imagem(const QString& rel, QSize tamanho = {120, 90}, const char* formato = "JPG",
                QColor cor = QColor(40, 120, 60))
    {
        QImage img(tamanho, QImage::Format_RGB32);
        img.fill(cor);
        QPainter(&img).fillRect(QRect(QPoint(5, 5), tamanho / 3), Qt::white);
        return img.save(caminho(rel), formato);
    }

    bool arquivo(const QString& rel, const QByteArray& dados)
    {
        QDir().mkpath(QFileInfo(caminho(rel)).path());
        QFile f(caminho(rel));
        return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
    }

    static QByteArray rtf(const QString& texto)
    {
        return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + texto.toLatin1() + "\\par}";
    }
    // A document of the data folder.
    bool documento(const QString& nome, const QString& texto)
    {
        return arquivo(QStringLiteral("pomxe7tqa/") + nome, rtf(texto));
    }

    // A complete folder: database, settings, the real skins and the opening picture.
    bool completo(const QList<Especie>& especies, const QList<Foto>& fotos = {},
                  const QList<QPair<int, QString>>& unidades = {})
    {
        configuracao();
        return banco(especies, fotos, unidades) && skinsReais() && imagem(QStringLiteral("logo.jpg"), {358, 301});
    }

    // ---- The windows.

    // Creates the main window and runs its load step.
    bool inicia()
    {
        principal = std::make_unique<frmMain>();
        const bool ok = principal->Carrega();
        if (ok)
            principal->Mostra();
        return ok;
    }

    // The main window on the fixture skin "mapa", behind the menu or the maps window: settings,
    // database and opening picture, then its load step. The other skins are the test's choice.
    bool iniciaPrincipal(const QList<Especie>& especies = {}, const QList<QPair<int, QString>>& unidades = {})
    {
        configuracao();
        return imagem(QStringLiteral("logo.jpg"), {358, 301}) && banco(especies, {}, unidades) &&
               skinTeste(QStringLiteral("mapa")) && inicia();
    }

    // The shared connection and record set, as the main window's load step leaves them.
    bool conecta()
    {
        const QString texto = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + PastaPrograma() +
                              QStringLiteral("\\db_orquimba.mdb;Jet OLEDB:Database Password=") + senhaTeste +
                              QStringLiteral(";Persist Security Info=false");
        return Global::conexao.open(texto) && Global::registros.bind(&Global::conexao);
    }

    // ---- The main window's skin.

    skin::JanelaSkin* janelaSkin() const
    {
        return principal && principal->SknMapa ? principal->SknMapa->ObtemJanela(principal->janela()) : nullptr;
    }
    template <class T> T* elemento(const QString& nome) const
    {
        skin::JanelaSkin* j = janelaSkin();
        return j ? j->ElementoPorNome<T>(nome) : nullptr;
    }
    skin::BotaoSkin* botao(const QString& nome) const { return elemento<skin::BotaoSkin>(nome); }
    skin::TextoSkin* texto(const QString& nome) const { return elemento<skin::TextoSkin>(nome); }
    skin::RolagemSkin* rolagem(const QString& nome) const { return elemento<skin::RolagemSkin>(nome); }
    bool oculto(const QString& nome) const
    {
        skin::BotaoSkin* b = botao(nome);
        return !b || b->Oculto();
    }
    QStringList diario() const { return janelaSkin() ? janelaSkin()->diario() : QStringList(); }
    void limpaDiario() const
    {
        if (janelaSkin())
            janelaSkin()->limpaDiario();
    }

    // A real click of the left button in the middle of a visible element of the main window, at
    // once.
    bool clica(const QString& nome) const
    {
        skin::JanelaSkin* j = janelaSkin();
        skin::ElementoSkin* e = j ? j->ElementoPorNome(nome) : nullptr;
        if (!e || !e->visivel())
            return false;
        QTest::mouseClick(principal->SknMapa->tela(), Qt::LeftButton, {}, e->geometria().center());
        return true;
    }
};

// ---- The menu window.

// A real left click in the middle of a visible element of a skinned window, once the element has
// stopped sliding.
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
