/*
 * Builds a temporary program folder and runs a real frmMain on it, so that tests can query, click
 * and read the screen. The constructor points the process-wide program folder and dialog hooks at
 * the new object, completo fills the folder, and inicia then creates and loads the window. From
 * there the lookup helpers go from the window's SknMapa to a named element, while mensagens and
 * enderecos collect what the hooks caught. As that state is global, an old Ambiente must be
 * destroyed before the next one is built.
 */
#pragma once
// A program folder for one test: a database written by the Jet writer, the real skins, an
// opening picture, the settings file and a data folder. Message boxes, save dialogs, pop-up menus
// and web addresses go through the dialog hooks and are recorded.
#include "Caminhos.h"
#include "frmMain.h"
#include "platform/skin/Skin.h"
#include "platform/ui/Dialogos.h"
#include "tools/jetwriter/EscritorJet.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace teste {

// Default password of both the database and the settings file, so that the two match; pass another
// to banco or configuracao to make them differ.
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
    // Returns the row itself so that calls can be chained; an invalid QVariant sets the column
    // back to Null.
    Especie& com(const QString& coluna, const QVariant& valor)
    {
        v[coluna] = valor;
        return *this;
    }
};

// Gives both the order of the table's columns and the order of the values in each row; a key of
// Especie::v that is not listed here is left out of the file.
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

class Ambiente {
public:
    // Declared first, so destroyed last: the folder outlives the window and is then removed from
    // disk.
    QTemporaryDir dir;
    QStringList mensagens;
    QList<QUrl> enderecos;
    std::unique_ptr<frmMain> principal;

    Ambiente()
    {
        DefinePastaPrograma(dir.path());
        // imagem creates no folders, so the data folder has to exist before a picture is saved
        // there.
        QDir(dir.path()).mkpath(QStringLiteral("pomxe7tqa"));
        // The hooks hold this object's address, so it must stay where it is until the destructor
        // clears them.
        dialogos::ganchos().msgBox = [this](const QString& t) { mensagens << t; };
        dialogos::ganchos().abreEndereco = [this](const QUrl& u) {
            enderecos << u;
            return true;
        };
    }
    ~Ambiente()
    {
        // The window goes first, while the hooks and the folder are still in place for anything it
        // does on closing.
        principal.reset();
        dialogos::ganchos() = {};
        DefinePastaPrograma(QString());
    }

    QString caminho(const QString& rel) const { return dir.path() + QLatin1Char('/') + rel; }

    bool banco(const QList<Especie>& especies, const QList<Foto>& fotos = {},
               const QList<QPair<int, QString>>& unidades = {}, const QString& senha = senhaTeste)
    {
        using namespace jet;
        Tabela e{QStringLiteral("Especies"), {}, {}};
        // Numbers go by name, the species name and the two maps become Text, and the rest, such as
        // Autores, becomes Memo, which may exceed the 255 characters of a Text column.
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
        // All three tables are written even when their lists are empty.
        const bool ok = EscreveBanco(caminho(QStringLiteral("db_orquimba.mdb")), {e, f, u}, senha, &erro);
        if (!ok)
            qWarning("%s", qPrintable(erro));
        return ok;
    }

    void configuracao(const QString& senha = senhaTeste, const QString& host = QStringLiteral("www.orquimba.example"))
    {
        QFile f(caminho(QStringLiteral("orquimba.ini")));
        // WriteOnly truncates, so a test may call this again while the window is running to
        // replace the settings.
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("[banco]\nsenha=%1\n[fabricantes]\nhost=%2\n").arg(senha, host).toUtf8());
    }

    // The real skins of the program folder.
    bool skins()
    {
        bool ok = true;
        for (const char* s : {"mapa.skn", "menu.skn", "mapabio.skn", "mapauc.skn"}) {
            const QString origem = QStringLiteral(ORQ_PROGRAM_DIR "/") + QLatin1String(s);
            // QFile::copy does not overwrite, so an earlier copy has to go first.
            QFile::remove(caminho(QLatin1String(s)));
            // The copy stands before && so that the remaining skins are still copied after one has
            // failed.
            ok = QFile::copy(origem, caminho(QLatin1String(s))) && ok;
        }
        return ok;
    }

    bool imagem(const QString& rel, QSize tamanho = {120, 90}, const char* formato = "JPG",
                QColor cor = QColor(40, 120, 60))
    {
        QImage img(tamanho, QImage::Format_RGB32);
        img.fill(cor);
        // Marks the top left corner: for 120 x 90 a white block of 40 x 30 at (5, 5). The
        // temporary painter ends with this statement, before the image is saved.
        QPainter(&img).fillRect(QRect(QPoint(5, 5), tamanho / 3), Qt::white);
        return img.save(caminho(rel), formato);
    }

    bool arquivo(const QString& rel, const QByteArray& dados)
    {
        QDir().mkpath(QFileInfo(caminho(rel)).path());
        QFile f(caminho(rel));
        return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
    }

    // The text goes in unescaped and as Latin-1, so it must hold no braces or backslashes.
    static QByteArray rtf(const QString& texto)
    {
        return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + texto.toLatin1() + "\\par}";
    }

    // A complete folder: database, settings, skins and opening picture.
    bool completo(const QList<Especie>& especies, const QList<Foto>& fotos = {},
                  const QList<QPair<int, QString>>& unidades = {})
    {
        configuracao();
        return banco(especies, fotos, unidades) && skins() && imagem(QStringLiteral("logo.jpg"), {358, 301});
    }

    // Creates the main window and runs its load step.
    bool inicia()
    {
        principal = std::make_unique<frmMain>();
        // When Carrega fails, the window object is kept but not shown.
        const bool ok = principal->Carrega();
        if (ok)
            principal->Mostra();
        return ok;
    }

    skin::JanelaSkin* janelaSkin() const
    {
        // Null before inicia and while the window has no skin; the helpers below pass that on.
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
    // A missing button also counts as hidden, so a misspelt name passes a check for hidden.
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

    // A real click of the left button in the middle of a visible element.
    bool clica(const QString& nome) const
    {
        skin::JanelaSkin* j = janelaSkin();
        skin::ElementoSkin* e = j ? j->ElementoPorNome(nome) : nullptr;
        // A hidden element gets no click; tests that need its command anyway call CmdClick.
        if (!e || !e->visivel())
            return false;
        QTest::mouseClick(principal->SknMapa->tela(), Qt::LeftButton, {}, e->geometria().center());
        return true;
    }
};

} // namespace teste
