// Renders the program's skins with the real engine on bare widgets, in the windows' main states,
// and writes one PNG per scene: orq_retratos_skins <program folder> <output folder>.
// The scenes fill the skins' texts as the windows' code does, with a record of the sample kind.
#include "main_window/NomesSkin.h"
#include "platform/skin/Skin.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTextEdit>

#include <cstdio>
#include <memory>

using namespace skin;

namespace {

// Both folders are set once in main(), before the first scene runs. They are joined to file names
// with a '/' added at each use.
QString g_programa, g_saida;

// Waits with the event loop running, so timers and repaints carry on and slides can come to rest
// before a picture is taken. A plain sleep would freeze them.
void espera() { QTest::qWait(320); }

// Saves one scene. Qt picks the format from the ".png" suffix. A failed save is reported on stderr
// and the run goes on to the next scene; written paths go to stdout.
void grava(const QImage& im, const QString& nome)
{
    const QString arq = g_saida + '/' + nome + ".png";
    if (!im.save(arq))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arq));
    else
        std::printf("%s\n", qPrintable(arq));
}

// A main window on a bare widget, with the plain controls that lie over its skin. carrega() must
// succeed before the other methods are called: it creates the controls and makes the named
// elements available. The controls are children of janela, which deletes them. skin is declared
// after janela and so is destroyed first, while the widget still exists.
struct Principal {
    QWidget janela;
    Skin skin;
    QLabel* picAbert = nullptr;
    QTextEdit* frGeral = nullptr;
    QTextEdit* txtGrande = nullptr;
    QLabel* imgFoto = nullptr;

    JanelaSkin* js() { return skin.ObtemJanela(&janela); }
    // Callers use the result directly, so the name must be that of a button in the applied skin;
    // t() asks the same for texts.
    BotaoSkin* b(const char* n) { return js()->ElementoPorNome<BotaoSkin>(n); }
    TextoSkin* t(const char* n) { return js()->ElementoPorNome<TextoSkin>(n); }
    void oculta(std::initializer_list<const char*> ns, bool o)
    {
        for (const char* n : ns)
            b(n)->setOculto(o);
    }

    // Brings the window to its start state. The controls are created after the skin is applied, so
    // they stack above what it has already put in the window.
    bool carrega()
    {
        janela.resize(802, 513);
        // The window is applied only if the file loaded, so the error printed below belongs to the
        // step that failed.
        if (!skin.CarregaSkin(g_programa + "/mapa.skn") || !skin.AplicaJanela(&janela, "FormMapa")) {
            std::fprintf(stderr, "%s\n", qPrintable(skin.ultimoErro()));
            return false;
        }
        // The explicit hide() matters: a child that was never hidden would appear together with
        // its parent at janela.show(). Scenes show the controls they need.
        auto controle = [&](QWidget* w, QRect r) {
            w->setGeometry(r);
            w->setStyleSheet("background: rgb(239,239,239); border: none;");
            w->hide();
        };
        picAbert = new QLabel(&janela);
        controle(picAbert, QRect(171, 79, 358, 301));
        // A picture that can't be read gives a null pixmap and no error; the label then shows only
        // its grey background.
        picAbert->setPixmap(QPixmap(g_programa + "/logo.jpg"));
        picAbert->show();
        frGeral = new QTextEdit(&janela);
        controle(frGeral, QRect(110, 163, 366, 280));
        frGeral->setFont(QFont("DejaVu Sans Mono", 8));
        txtGrande = new QTextEdit(&janela);
        controle(txtGrande, QRect(106, 110, 498, 315));
        imgFoto = new QLabel(&janela);
        controle(imgFoto, QRect(110, 162, 366, 276));
        // The start state as the load step leaves it.
        for (const char* n : {"CmdVoltar", "Barra_Inf", "Tit_Linha_Sup", "Tit_Linha_Inf", "Barra_Menu_Sup",
                              "Lat_Vermelha", "Lat_Aves", "Lat_Abe", "Lat_Anf", "Lat_Borb", "Lat_Mam", "Lat_PAg",
                              "Lat_PMar", "Lat_Rep", "CmdJustificativa", "CmdDistribuicao", "CmdPresenca", "CmdInfo",
                              "CmdAmeacas", "CmdMedidas", "CmdExtincao", "CmdComent", "CmdMTB", "CmdMBR", "CmdMaq1",
                              "CmdMaq2", "Cmd_Sup_Intro", "Cmd_Sup_Ref", "Cmd_Sup_Agrad", "Cmd_Sup_Cat"})
            b(n)->setOculto(true);
        // The string made here lives until the end of the full statement, so the pointer from
        // qPrintable is still valid inside b().
        for (int i = 1; i <= 5; ++i)
            b(qPrintable(QString("Cmd_Res%1").arg(i)))->setOculto(true);
        EstiloTextoSkin e;
        e.bytes[4] = e.bytes[5] = e.bytes[6] = 255;
        e.defineInteiro(9);
        t("Txt_Barra_Sup")->setEstilo(e);
        t("ImgEspecie")->setCor(CorSkin{});
        t("ImgEspecie")->setAtivo(true);
        // For scroll bars "In" hides and "Out" shows, the reverse of the category bar's states.
        skin.AplicaEstado(&janela, "ScrollIn");
        janela.show();
        return true;
    }

    // Swaps the start picture and the two credit buttons for the head bars. Scenes that show a
    // list, a record or a chapter call it right after carrega().
    void saiDoInicio()
    {
        picAbert->hide();
        oculta({"Tit_Linha_Sup", "Tit_Linha_Inf", "Barra_Menu_Sup"}, false);
        oculta({"Crd_Tessam", "Crd_Lomira"}, true);
    }

    // Shows the tab named by aba with the group's common buttons. It doesn't hide a tab shown
    // earlier, so a second call with another name would leave both on screen.
    void grupo(const char* aba)
    {
        oculta({"Lat_Vermelha", aba, "Cmd_Sup_Intro", "Cmd_Sup_Ref", "Cmd_Sup_Agrad", "Cmd_Sup_Cat"}, false);
    }

    // Fills the five result rows, then the lower bar and the second scroll bar.
    void lista()
    {
        const char* nomes[] = {"Amazona brasiliensis", "Anodorhynchus glaucus", "Crax blumenbachii",
                               "Harpia harpyja", "Leucopternis lacernulatus"};
        const QString desc = QString::fromUtf8(
            "(Linnaeus, 1758) - Nomes vulgares: papagaio-de-cara-roxa, chauá - Classe: Aves - Ordem: "
            "Psittaciformes - Familia: Psittacidae - Categoria proposta: EN B1ab(iii)");
        for (int i = 0; i < 5; ++i) {
            b(qPrintable(QString("Cmd_Res%1").arg(i + 1)))->setRotulo(nomes[i]);
            b(qPrintable(QString("Cmd_Res%1").arg(i + 1)))->setOculto(false);
            // The three-line fit of the window's code, cut at the blank within 71 characters.
            QString rest = desc, out;
            int consumido = 0, linhas = 0;
            while (!rest.isEmpty()) {
                // A remainder of up to 70 characters is taken whole. Otherwise the cut falls just
                // after the last blank among the first 71, so the blank stays at the end of the
                // line. This description of 160 characters is cut into 66, 62 and 32.
                int corte = rest.size() <= 70 ? rest.size() : rest.left(71).lastIndexOf(' ') + 1;
                ++linhas;
                consumido += corte;
                rest = rest.mid(corte);
                // Text left over after the third line is dropped, and the last three characters
                // kept give way to the dots, so the length stays at consumido.
                if (linhas == 3 && !rest.isEmpty()) {
                    out = desc.left(consumido - 3) + "...";
                    break;
                }
            }
            // An empty out means that the description fitted in three lines, as this one does, and
            // is shown uncut.
            t(qPrintable(QString("Lbl_Res%1").arg(i + 1)))->setTexto(out.isEmpty() ? desc : out);
        }
        b("Barra_Inf")->setOculto(false);
        t("TxtBarra_Inf")->setTexto(QString::fromUtf8("Consulta por: Ameaçadas - EN  -  Encontrados: 23"));
        auto* r2 = js()->ElementoPorNome<RolagemSkin>("Scroll2");
        r2->setMaximo(5);
        r2->setPassoA(1);
        r2->setPassoB(1);
        r2->setMinimo(1);
        r2->setValor(2);
        skin.AplicaEstado(&janela, "Scroll2Out");
        b("CmdVoltar")->setOculto(false);
    }

    // Shows a species record: name, author, text and topic buttons. It expects saiDoInicio() and
    // grupo() to have prepared the window.
    void ficha()
    {
        t("TxtEspecie")->setTexto("Amazona brasiliensis");
        t("txtAutor")->setTexto("(Linnaeus, 1758)");
        t("ImgEspecie")->setCor(CorSkin{29, 37, 218, 255});
        frGeral->setPlainText(QString::fromUtf8(
            "Nomes vulgares: papagaio-de-cara-roxa, chauá\nClasse: Aves\nOrdem: Psittaciformes\n"
            "Familia: Psittacidae\n\nCategoria proposta para o estado do Tobiru\nEN B1ab(iii)\n\nSituação\n"
            "Espécie endêmica das florestas de baixada e das restingas do litoral."));
        frGeral->show();
        for (const char* n : {"CmdJustificativa", "CmdDistribuicao", "CmdPresenca", "CmdInfo", "CmdAmeacas",
                              "CmdMedidas", "CmdExtincao", "CmdComent", "CmdMTB", "CmdMBR", "CmdMaq1", "CmdMaq2",
                              "CmdVoltar"})
            b(n)->setOculto(false);
    }

    // Turns the record into a topic view by replacing the text in frGeral. It doesn't show that
    // control itself, so ficha() must come first.
    void topico()
    {
        t("txtTit_Geral")->setTexto(QString::fromUtf8("Informações Gerais"));
        QString texto;
        for (int i = 0; i < 8; ++i)
            texto += QString::fromUtf8("A espécie ocupa matas de baixada, restingas e manguezais do litoral, "
                                       "onde se alimenta de frutos e sementes de palmeiras nativas. ");
        frGeral->setPlainText(texto);
        auto* r = js()->ElementoPorNome<RolagemSkin>("Scroll");
        r->setMaximo(12);
        r->setPassoA(1);
        r->setPassoB(1);
        r->setMinimo(0);
        r->setValor(3);
        skin.AplicaEstado(&janela, "ScrollOut");
    }

    QImage foto() { return janela.grab().toImage(); }
};

// Each block builds a new window, so nothing carries over between them. Inside the last block the
// scenes build on one another, and their order matters. The first load also stands as the check
// for the later ones: if it fails, no main window scene is drawn.
void principal()
{
    {
        Principal m;
        if (!m.carrega())
            return;
        espera();
        grava(m.foto(), "mapa_inicio");
    }
    {
        Principal m;
        m.carrega();
        m.saiDoInicio();
        m.grupo("Lat_Aves");
        m.lista();
        espera();
        grava(m.foto(), "mapa_lista");
    }
    {
        Principal m;
        m.carrega();
        m.saiDoInicio();
        m.grupo("Lat_PAg");
        m.ficha();
        espera();
        grava(m.foto(), "mapa_ficha");
        m.topico();
        espera();
        grava(m.foto(), "mapa_topico");
        for (const char* s : {"Sup_Cat_AmeIn", "Sup_Cat_DDIn", "Sup_Cat_NTIn"})
            m.skin.AplicaEstado(&m.janela, s);
        espera();
        grava(m.foto(), "mapa_categorias");
        // The threatened categories are opened after the category entries above, the same order in
        // which the menu opens its own nested rows.
        for (const char* s : {"Sup_Cat_Ame_REIn", "Sup_Cat_Ame_CRIn", "Sup_Cat_Ame_ENIn", "Sup_Cat_Ame_VUIn"})
            m.skin.AplicaEstado(&m.janela, s);
        espera();
        grava(m.foto(), "mapa_categorias_ameacadas");
        // Mid-slide, to see the animation's frame.
        for (const char* s : {"Sup_Cat_Ame_REOut", "Sup_Cat_Ame_CROut", "Sup_Cat_Ame_ENOut", "Sup_Cat_Ame_VUOut"})
            m.skin.AplicaEstado(&m.janela, s);
        // Much shorter than espera(), so that the entries are caught while still moving out.
        QTest::qWait(60);
        grava(m.foto(), "mapa_categorias_deslizando");
    }
}

// The main window's picture that menu() draws behind the menu. menus() fills it before its first
// call to menu().
QImage g_fundoMenu;

// Draws one menu scene. The states are applied in the order given, so a panel's states must come
// before those of its submenus. A state that fails is reported and the next ones are still
// applied.
void menu(const QString& nome, const QStringList& estados, bool campoBusca = false)
{
    QWidget janela(nullptr, Qt::FramelessWindowHint);
    janela.resize(842, 485);
    Skin skin;
    if (!skin.CarregaSkin(g_programa + "/menu.skn") || !skin.AplicaJanela(&janela, "FormMenu")) {
        std::fprintf(stderr, "%s\n", qPrintable(skin.ultimoErro()));
        return;
    }
    QLineEdit* busca = new QLineEdit(&janela);
    busca->setGeometry(573, 348, 108, 16);
    busca->setFrame(false);
    busca->setFont(QFont("Liberation Sans", 8));
    busca->setText(QString::fromUtf8("papagaio"));
    // Set either way, because without an explicit hide the box would appear with the window in the
    // other scenes too.
    busca->setVisible(campoBusca);
    janela.show();
    for (const QString& s : estados)
        if (!skin.AplicaEstado(&janela, s))
            std::fprintf(stderr, "%s\n", qPrintable(skin.ultimoErro()));
    espera();
    // The menu over the main window, as both sit centred on the screen.
    QImage comp(842, 513, QImage::Format_ARGB32_Premultiplied);
    comp.fill(QColor(90, 90, 90));
    QPainter p(&comp);
    p.drawImage(20, 0, g_fundoMenu);
    p.drawImage(0, 14, janela.grab().toImage());
    p.end();
    grava(comp, nome);
}

void menus()
{
    {
        Principal m;
        m.carrega();
        m.saiDoInicio();
        m.txtGrande->setPlainText(QString::fromUtf8("Texto do capítulo."));
        m.txtGrande->show();
        m.t("Txt_Barra_Sup")->setTexto(QString::fromUtf8("MÉTODOS - ORGANIZAÇÃO DA OBRA"));
        espera();
        g_fundoMenu = m.foto();
        grava(g_fundoMenu, "mapa_capitulo");
    }
    // Within this function the name means this list of states, not the function principal() above.
    const QStringList principal = {"CreditoIn", "AgradIn", "SinteseIn", "GruposIn",
                                   "MetodosIn", "PrefacioIn", "ApresIn", "IntroIn"};
    menu("menu_fechado", {});
    menu("menu_painel", principal);
    menu("menu_submenu", principal + QStringList{"Met_ObraIn", "Met_AnexIn", "Met_MapasIn", "Met_Map_UCIn", "Met_Map_BioIn"});
    menu("menu_grupos", principal + QStringList{"Gr_MamIn", "Gr_AvesIn", "Gr_RepIn", "Gr_AnfIn", "Gr_PMarIn", "Gr_PAgIn",
                                                "Gr_AbeIn", "Gr_BorbIn"});
    menu("menu_creditos", principal + QStringList{"Crd_GeraisIn", "Crd_AutoIn", "Crd_WorkIn"});
    // The query and search panels open on their own, so these two scenes leave out the main
    // panel's states.
    menu("menu_consulta", {"Cons_CatIn", "Cons_ListaIn", "Cat_AmeIn", "Cat_DDIn", "Cat_NTIn", "Cat_Ame_REIn",
                           "Cat_Ame_CRIn", "Cat_Ame_ENIn", "Cat_Ame_VUIn"});
    menu("menu_busca", {"BuscaIn", "Busca_SetaIn", "Busca_TxtIn"}, true);
}

// tipo names both the skin file and the picture. The two map skins share one window name.
void mapas(const QString& tipo)
{
    QWidget janela;
    janela.resize(803, 512);
    Skin skin;
    if (!skin.CarregaSkin(g_programa + '/' + tipo + ".skn") || !skin.AplicaJanela(&janela, "Mapas")) {
        std::fprintf(stderr, "%s\n", qPrintable(skin.ultimoErro()));
        return;
    }
    // Only this map has the unit lists. The combo boxes are placed relative to their frame, and
    // they are created before show() so that they appear with the window.
    if (tipo == "mapauc") {
        QFrame* fr = new QFrame(&janela);
        fr->setGeometry(430, 4, 317, 27);
        fr->setStyleSheet("background: rgb(222,222,222);");
        QComboBox* num = new QComboBox(fr);
        num->setGeometry(2, 2, 47, 22);
        num->addItem("--");
        QComboBox* nome = new QComboBox(fr);
        nome->setGeometry(52, 2, 261, 22);
        nome->addItem(QString::fromUtf8("Lista das Unidades de Conservação"));
    }
    janela.show();
    espera();
    grava(janela.grab().toImage(), tipo);
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before any widget is made. It also removes the options Qt knows, such as
    // -platform, from argc, so the count below sees only the two folders.
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: orq_retratos_skins <program folder> <output folder>\n");
        return 2;
    }
    g_programa = QString::fromLocal8Bit(argv[1]);
    g_saida = QString::fromLocal8Bit(argv[2]);
    // Creates missing parent folders too, and accepts a folder that already exists.
    QDir().mkpath(g_saida);
    principal();
    menus();
    mapas("mapabio");
    mapas("mapauc");
    return 0;
}
