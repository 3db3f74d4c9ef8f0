// What the reader waits for on a large book, from the real event to the first painted frame that
// shows the new content (the skin's fades and slides run after it):
//   bench_consulta <program folder> [rounds]
// Each measurement alternates, round by round, with the same measurement on a bare Qt window (a
// click on it changes its text; the time to its painted frame), and gives the medians of both.
//  - the first whole list after start (a new main window each round; the list command as the
//    menu gives it);
//  - a page turn: a click on the page scroller's lower arrow;
//  - a search from the menu: Enter in the menu's search box;
//  - a category from the category bar within a group;
//  - opening a record: a click on the first result row.
#include "Caminhos.h"
#include "frmMain.h"
#include "menu/FrmMenu.h"
#include "platform/skin/Skin.h"
#include "platform/ui/Dialogos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<frmMain> principal;

skin::ElementoSkin* elemento(skin::Skin* s, QWidget* janela, const QString& nome)
{
    skin::JanelaSkin* j = s && janela ? s->ObtemJanela(janela) : nullptr;
    return j ? j->ElementoPorNome(nome) : nullptr;
}

skin::ElementoSkin* doPrincipal(const QString& nome)
{
    return elemento(principal->SknMapa, principal->janela(), nome);
}

QString texto(const QString& nome)
{
    auto* t = qobject_cast<skin::TextoSkin*>(doPrincipal(nome));
    return t ? t->Texto() : QString();
}

// Notes the first paint event, anywhere in the program, at which `pronto` holds.
class Pintura : public QObject {
public:
    std::function<bool()> pronto;
    bool pintou = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !pintou && pronto && pronto())
            pintou = true;
        return false;
    }
};
Pintura* pintura = nullptr;

// Runs `acao` (which sends the real event) and gives the milliseconds until the paint event at
// which `pronto` holds has been handled; -1 after 5 s without it.
// A wait that must succeed: the benchmark never goes on to measure a state it did not reach.
void exige(bool ok, const char* oQue)
{
    if (!ok) {
        std::fprintf(stderr, "bench_consulta: %s\n", oQue);
        std::exit(1);
    }
}

double mede(const std::function<void()>& acao, const std::function<bool()>& pronto)
{
    pintura->pronto = pronto;
    pintura->pintou = false;
    QElapsedTimer t;
    t.start();
    acao();
    while (!pintura->pintou && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    const double ms = pintura->pintou ? double(t.nsecsElapsed()) / 1e6 : -1;
    pintura->pronto = nullptr;
    return ms;
}

// The reference: a bare window whose text a click changes.
class Nua : public QWidget {
public:
    QLabel* rotulo;
    int n = 0;
    Nua()
    {
        auto* l = new QVBoxLayout(this);
        rotulo = new QLabel(QStringLiteral("0"), this);
        l->addWidget(rotulo);
        resize(802, 513);
    }
    void mousePressEvent(QMouseEvent*) override { rotulo->setText(QString::number(++n)); }
};
Nua* nua = nullptr;

double medeNua()
{
    const QString esperado = QString::number(nua->n + 1);
    return mede([] { QTest::mouseClick(nua, Qt::LeftButton, {}, QPoint(400, 250)); },
                [esperado] { return nua->rotulo->text() == esperado; });
}

void clica(const QPoint& p)
{
    QTest::mouseClick(principal->SknMapa->tela(), Qt::LeftButton, {}, p);
}

bool clicaVisivel(skin::Skin* s, QWidget* janela, const QString& nome)
{
    skin::ElementoSkin* e = nullptr;
    if (!QTest::qWaitFor([&] { return (e = elemento(s, janela, nome)) && e->visivel(); }, 3000))
        return false;
    QTest::qWait(250); // the slide ends
    QTest::mouseClick(s->tela(), Qt::LeftButton, {}, e->geometria().center());
    return true;
}

// Clicks a main-window button that opens the menu and runs `noMenu` inside the menu's showing.
bool noMenu(const QString& botao, const std::function<void()>& f)
{
    skin::ElementoSkin* e = doPrincipal(botao);
    if (!e || !e->visivel())
        return false;
    bool rodou = false;
    QTimer::singleShot(0, [&] {
        rodou = QTest::qWaitFor([] { return FrmMenu::objeto().carregado(); }, 2000);
        if (rodou)
            f();
    });
    clica(e->geometria().center());
    return rodou;
}

void listaGeral()
{
    principal->tipoCons = QStringLiteral("Geral");
    principal->idGrupo = 0;
    principal->newCons = Verdadeiro;
    principal->scrollPos = 1;
    principal->Consulta();
}

bool novoPrincipal()
{
    principal.reset();
    principal = std::make_unique<frmMain>();
    if (!principal->Carrega())
        return false;
    principal->Mostra();
    return QTest::qWaitForWindowExposed(principal->janela());
}

struct Linha {
    const char* nome;
    std::vector<double> nosso, referencia;
};

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_consulta <program folder> [rounds]\n");
        return 2;
    }
    const int rodadas = std::max(5, argc > 2 ? atoi(argv[2]) : 7);
    DefinePastaPrograma(QString::fromLocal8Bit(argv[1]));
    dialogos::ganchos().msgBox = [](const QString& t) { std::fprintf(stderr, "%s\n", qPrintable(t)); };
    Pintura p;
    pintura = &p;
    app.installEventFilter(&p);
    Nua janelaNua;
    nua = &janelaNua;
    janelaNua.show();
    exige(QTest::qWaitForWindowExposed(&janelaNua), "the bare window was never shown");

    Linha primeira{"first whole list after start", {}, {}};
    Linha pagina{"page turn (arrow click)", {}, {}};
    Linha busca{"search from the menu (Enter)", {}, {}};
    Linha categoria{"category within a group", {}, {}};
    Linha registro{"open a record (row click)", {}, {}};

    for (int i = 0; i < rodadas; ++i) {
        if (!novoPrincipal())
            return 1;
        QTest::qWait(200);
        primeira.nosso.push_back(mede(listaGeral, [] { return !texto(QStringLiteral("Lbl_Res1")).isEmpty(); }));
        primeira.referencia.push_back(medeNua());
    }

    // Page turns over the whole list.
    skin::ElementoSkin* rolagem = doPrincipal(QStringLiteral("Scroll2"));
    if (!rolagem || !rolagem->visivel()) {
        std::fprintf(stderr, "no page scroller\n");
        return 1;
    }
    const QRect r = rolagem->geometria();
    const QPoint seta(r.center().x(), r.bottom() - 3);
    for (int i = 0; i < rodadas; ++i) {
        QTest::qWait(300);
        const QString antes = texto(QStringLiteral("Lbl_Res1"));
        pagina.nosso.push_back(mede([&] { clica(seta); },
                                    [antes] { return texto(QStringLiteral("Lbl_Res1")) != antes; }));
        pagina.referencia.push_back(medeNua());
    }

    // Opening the record of the first row, then the list again (not timed).
    for (int i = 0; i < rodadas; ++i) {
        listaGeral();
        QTest::qWait(300);
        skin::ElementoSkin* linha = doPrincipal(QStringLiteral("Cmd_Res1"));
        const QString antes = texto(QStringLiteral("TxtEspecie"));
        if (!linha || !linha->visivel())
            return 1;
        registro.nosso.push_back(mede([&] { clica(linha->geometria().center()); }, [] {
            return !texto(QStringLiteral("TxtEspecie")).isEmpty() && principal->FrGeral->isVisible();
        }));
        registro.referencia.push_back(medeNua());
        QTest::qWait(300);
        listaGeral();
    }

    // Searches from the menu, each with a new word so that the result changes.
    const QStringList palavras = {"ara", "ave", "mar", "rio", "ema", "sul", "lua", "cor", "sol", "ilha"};
    for (int i = 0; i < rodadas; ++i) {
        const QString palavra = palavras.at(i % palavras.size());
        double ms = -1;
        noMenu(QStringLiteral("CmdBusca"), [&] {
            FrmMenu& menu = FrmMenu::objeto();
            if (!QTest::qWaitFor([&] { return menu.TxtBusca && menu.TxtBusca->isVisible(); }, 2500))
                return;
            menu.TxtBusca->setFocus();
            QTest::keyClicks(menu.TxtBusca, palavra);
            const QString barra = QStringLiteral("Busca por: ") + palavra;
            ms = mede([&] { QTest::keyClick(menu.TxtBusca, Qt::Key_Return); },
                      [barra] { return texto(QStringLiteral("TxtBarra_Inf")).startsWith(barra); });
            exige(QTest::qWaitFor([] { return !FrmMenu::objeto().carregado(); }, 3000), "the menu stayed up after a search");
        });
        busca.nosso.push_back(ms);
        busca.referencia.push_back(medeNua());
    }

    // A group (Aves, from the menu), its category bar, then categories of the threatened row.
    noMenu(QStringLiteral("CmdMenu"), [] {
        clicaVisivel(FrmMenu::objeto().SknMenu, FrmMenu::objeto().janela(), QStringLiteral("CmdGrupos"));
        clicaVisivel(FrmMenu::objeto().SknMenu, FrmMenu::objeto().janela(), QStringLiteral("Cmd_Gr_Aves"));
        exige(QTest::qWaitFor([] { return !FrmMenu::objeto().carregado(); }, 3000), "the menu stayed up after a group");
    });
    clicaVisivel(principal->SknMapa, principal->janela(), QStringLiteral("Cmd_Sup_Cat"));
    clicaVisivel(principal->SknMapa, principal->janela(), QStringLiteral("Cmd_Sup_Cat_Ame"));
    const QStringList categorias = {"Cmd_Sup_Cat_Am_EN", "Cmd_Sup_Cat_Am_VU", "Cmd_Sup_Cat_Am_CR"};
    for (int i = 0; i < rodadas; ++i) {
        skin::ElementoSkin* botao = nullptr;
        const QString nome = categorias.at(i % categorias.size());
        // The bar closes after a choice: open it and its threatened row again.
        if (!((botao = doPrincipal(nome)) && botao->visivel())) {
            clicaVisivel(principal->SknMapa, principal->janela(), QStringLiteral("Cmd_Sup_Cat"));
            clicaVisivel(principal->SknMapa, principal->janela(), QStringLiteral("Cmd_Sup_Cat_Ame"));
        }
        // a button that does not show is counted as a failed round below
        static_cast<void>(QTest::qWaitFor([&] { return (botao = doPrincipal(nome)) && botao->visivel(); }, 3000));
        QTest::qWait(300);
        if (!botao || !botao->visivel()) {
            categoria.nosso.push_back(-1);
            continue;
        }
        const QString antes = texto(QStringLiteral("TxtBarra_Inf"));
        categoria.nosso.push_back(mede([&] { clica(botao->geometria().center()); },
                                       [antes] { return texto(QStringLiteral("TxtBarra_Inf")) != antes; }));
        categoria.referencia.push_back(medeNua());
    }

    std::printf("%d rounds, median ms (click to painted); reference: a bare Qt window\n", rodadas);
    std::printf("%-34s %10s %12s\n", "", "Orquimba", "bare window");
    for (const Linha* l : {&primeira, &pagina, &busca, &categoria, &registro}) {
        std::printf("%-34s %10.2f %12.2f   [", l->nome, mediana(l->nosso), mediana(l->referencia));
        for (double v : l->nosso)
            std::printf(" %.1f", v);
        std::printf(" ]\n");
    }
    principal.reset();
    return 0;
}
