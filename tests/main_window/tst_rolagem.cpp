// Scrolling the record text, turning result pages, and saving the picture shown.
#include "Programa.h"
#include "platform/richtext/VisaoRTF.h"
#include "platform/ui/CaixaImagem.h"
#include "tests/platform/skin/Roda.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QMenu>
#include <QtTest>

using namespace teste;

namespace {
// Builds words of 51 letters and a space, so that the length can be told in lines of 52
// characters: linhas - 1 words and the closing "fim". texto(80) gives 79 * 52 + 3 = 4111
// characters. For 1 or less the result is just "fim".
QString texto(int linhas)
{
    QString t;
    for (int i = 1; i < linhas; ++i)
        t += QString(51, QLatin1Char('x')) + QLatin1Char(' ');
    return t + QStringLiteral("fim");
}

// The three categories give the tests three result lists: VU has 11 species, which fill pages of
// 5, 5 and 1; CR has a single one; EN has a single one whose record text is long. The numbers are
// padded to two digits, so page 2 can be recognised by "Réptil 06".
QList<Especie> livro()
{
    QList<Especie> l;
    for (int i = 1; i <= 11; ++i)
        l << Especie(i, 2, QStringLiteral("Réptil %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("VU"))
                 .com(QStringLiteral("Justificativas"), texto(80))
                 .com(QStringLiteral("MapaTobiru"), QStringLiteral("mapa.jpg"));
    l << Especie(50, 3, QStringLiteral("Só"), QStringLiteral("CR"));
    l << Especie(60, 3, QStringLiteral("Longa"), QStringLiteral("EN"))
             .com(QStringLiteral("Situacao"), texto(40))
             .com(QStringLiteral("Justificativas"), texto(80));
    return l;
}
} // namespace

// Drives a loaded window through its input paths and watches where the text and the page end up.
// Three routes are covered: keys, clicks and the wheel that move TxtScroll through Scroll, the
// same inputs turning result pages through scrollPos and a new query, and a right click on ImgFoto
// that saves the picture. init() starts a new program on the data of livro() for each test and
// data row; lista() and abreTopico() then bring it to a result page or to an open topic.
class TstRolagem : public QObject {
    Q_OBJECT
    Programa* a = nullptr;
    frmMain* m = nullptr;

    // Consulta() takes no arguments and works from the window's own fields, so category, page and
    // the new-query flag must be set before the call.
    void lista(const QString& tipo = QStringLiteral("VU"))
    {
        m->tipoCons = tipo;
        m->scrollPos = 1;
        m->newCons = Verdadeiro;
        m->Consulta();
    }
    // The window has to be active before it can hold the keyboard focus, hence the wait. A QVERIFY
    // that fails in this helper returns from the helper alone; the failure is recorded, but the
    // calling test runs on.
    void focaJanela()
    {
        m->janela()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m->janela()));
        m->janela()->setFocus();
        QCOMPARE(QApplication::focusWidget(), m->janela());
    }
    // Goes through the list and the first record, since the topic is reached from an open record.
    // It is the 80-line text from livro(), which gives Scroll a real range.
    void abreTopico()
    {
        lista();
        QVERIFY(a->clica(QStringLiteral("Cmd_Res1")));
        QVERIFY(a->clica(QStringLiteral("CmdJustificativa")));
        QVERIFY(m->FrGeral->isVisible());
    }
    QRect geometria(const QString& nome) const { return a->janelaSkin()->ElementoPorNome(nome)->geometria(); }

private slots:
    // Qt Test calls this before every test function and again for every data row, so no scroll
    // position or history carries over. The files are written before inicia() so that the program
    // finds them at start.
    void init()
    {
        a = new Programa;
        QVERIFY(a->completo(livro()));
        QVERIFY(a->imagem(QStringLiteral("pomxe7tqa/mapa.jpg"), {300, 200}));
        QVERIFY(a->inicia());
        m = a->principal.get();
    }
    void cleanup()
    {
        delete a;
        a = nullptr;
        m = nullptr;
    }

    void teclasDoTexto_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("M");
        QTest::addColumn<int>("V");
        QTest::addColumn<int>("novoV");
        QTest::addColumn<int>("topo"); // twips; 1 means unchanged
        QTest::addColumn<bool>("atualiza");
        const int cima = Qt::Key_Up, baixo = Qt::Key_Down, pgUp = Qt::Key_PageUp, pgDn = Qt::Key_PageDown;
        // A maximum of 1 means nothing to scroll: the value and the top stay, though this key
        // still makes the view refresh.
        QTest::newRow("cima M=1") << cima << 1 << 0 << 0 << 1 << true;
        // The top is the new value times -300 twips: 3 - 1 = 2 gives -600.
        QTest::newRow("cima V=3") << cima << 5 << 3 << 2 << -600 << true;
        QTest::newRow("cima V=1") << cima << 5 << 1 << 0 << 0 << true;
        // Up at 0 goes to the rest position of -30, while arriving at 0 from 1, as in the row
        // above, gives 0.
        QTest::newRow("cima V=0") << cima << 5 << 0 << 0 << -30 << true;
        QTest::newRow("baixo V=2") << baixo << 5 << 2 << 3 << -900 << true;
        QTest::newRow("baixo V=M") << baixo << 5 << 5 << 5 << 1 << false;
        QTest::newRow("baixo M=1") << baixo << 1 << 0 << 0 << 1 << false;
        QTest::newRow("pgup V=7") << pgUp << 10 << 7 << 2 << -600 << true;
        // A page is five steps, cut at the ends: 3 - 5 stops at 0 here, and 8 + 5 stops at 10 in
        // the row V=M-2.
        QTest::newRow("pgup V=3") << pgUp << 10 << 3 << 0 << 0 << true;
        QTest::newRow("pgup V=0") << pgUp << 10 << 0 << 0 << -30 << false;
        QTest::newRow("pgup M=1") << pgUp << 1 << 0 << 0 << 1 << false;
        QTest::newRow("pgdn V=3") << pgDn << 10 << 3 << 8 << -2400 << true;
        QTest::newRow("pgdn V=M-2") << pgDn << 10 << 8 << 10 << -3000 << true;
        QTest::newRow("pgdn V=M") << pgDn << 10 << 10 << 10 << 1 << false;
        QTest::newRow("pgdn M=1") << pgDn << 1 << 0 << 0 << 1 << false;
        QTest::newRow("outra tecla") << int(Qt::Key_A) << 10 << 3 << 3 << 1 << false;
    }
    void teclasDoTexto()
    {
        QFETCH(int, tecla);
        QFETCH(int, M);
        QFETCH(int, V);
        QFETCH(int, novoV);
        QFETCH(int, topo);
        QFETCH(bool, atualiza);
        abreTopico();
        skin::RolagemSkin* s = a->rolagem(QStringLiteral("Scroll"));
        s->setMinimo(0);
        // The range is set before the value, so that V lies within it. Setting the value from the
        // program moves no text, so topoAntes below is still the top that abreTopico() left.
        s->setMaximo(M);
        s->setValor(V);
        const int topoAntes = m->topoTxtScrollTwips();
        const int atualizacoes = m->TxtScroll->atualizacoes();
        const std::int16_t pagina = m->scrollPos;
        m->TxtScroll->setFocus();
        QTest::keyClick(m->TxtScroll, Qt::Key(tecla));
        QCOMPARE(s->Valor(), novoV);
        QCOMPARE(m->topoTxtScrollTwips(), topo == 1 ? topoAntes : topo);
        QCOMPARE(m->TxtScroll->atualizacoes() > atualizacoes, atualiza);
        QCOMPARE(m->scrollPos, pagina); // keys in the text view never turn a page
        // At 15 twips to the pixel, -900 must put the view at y = -60 and the rest position at y =
        // -2.
        QCOMPARE(m->TxtScroll->y(), m->topoTxtScrollTwips() / 15);
    }

    // After a long topic text was scrolled, the record sets the text scroller up for its own
    // text: the keys move the record only within it.
    void registroArmaORolador_data()
    {
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<bool>("longo");
        QTest::newRow("registro curto") << "VU" << false;
        QTest::newRow("registro longo") << "EN" << true;
    }
    void registroArmaORolador()
    {
        QFETCH(QString, categoria);
        QFETCH(bool, longo);
        lista(categoria);
        QVERIFY(a->clica(QStringLiteral("Cmd_Res1")));
        QVERIFY(a->clica(QStringLiteral("CmdJustificativa")));
        skin::RolagemSkin* s = a->rolagem(QStringLiteral("Scroll"));
        QCOMPARE(s->Maximo(), 80 - 20 - 8);
        m->TxtScroll->setFocus();
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(m->TxtScroll, Qt::Key_PageDown);
        QCOMPARE(s->Valor(), 25);
        QVERIFY(a->clica(QStringLiteral("CmdVoltar"))); // back to the record
        QVERIFY(m->FrGeral->isVisible());
        QVERIFY(m->TxtScroll->Texto().startsWith(QStringLiteral("Nomes vulgares: ")));
        const int estimativa = frmMain::EstimaRolagem(m->TxtScroll->Texto());
        QCOMPARE(estimativa > 1, longo);
        // EstimaRolagem() supplies the maximum as long as it is above 1; for a short text the
        // scroller gets 1, which blocks the keys.
        QCOMPARE(s->Maximo(), longo ? estimativa : 1);
        QCOMPARE(s->Valor(), 0);
        QCOMPARE(s->Minimo(), 0);
        QVERIFY(!s->visivel()); // the record keeps the bar hidden
        QCOMPARE(m->topoTxtScrollTwips(), -30);
        m->TxtScroll->setFocus();
        // The first step tells the two apart: from 0 to 1 the long record moves to -300, while the
        // short one keeps its rest position of -30.
        QTest::keyClick(m->TxtScroll, Qt::Key_Down);
        QCOMPARE(s->Valor(), longo ? 1 : 0);
        QCOMPARE(m->topoTxtScrollTwips(), longo ? -300 : -30);
        QTest::keyClick(m->TxtScroll, Qt::Key_End);
        // Thirty pages of five steps ask for 150, meant to overshoot the estimate, so the value
        // must end exactly at the maximum and the top at -300 times it.
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(m->TxtScroll, Qt::Key_PageDown);
        QCOMPARE(s->Valor(), longo ? estimativa : 0);
        QCOMPARE(m->topoTxtScrollTwips(), longo ? -300 * estimativa : -30);
    }

    void eventoDoRolador()
    {
        abreTopico();
        skin::RolagemSkin* s = a->rolagem(QStringLiteral("Scroll"));
        QVERIFY(s->visivel());
        QCOMPARE(s->Maximo(), 80 - 20 - 8);
        const QRect r = geometria(QStringLiteral("Scroll"));
        // The scroll bars are elements of the skin, not widgets, so the clicks go to its canvas at
        // points taken from the element's geometry.
        QWidget* tela = m->SknMapa->tela();
        const QStringList itens = a->janelaSkin()->diarioItens();
        QTest::mouseClick(tela, Qt::LeftButton, {}, QPoint(r.center().x(), r.bottom() - 3)); // down arrow
        QCOMPARE(s->Valor(), 1);
        QCOMPARE(m->topoTxtScrollTwips(), -300);
        QTest::mouseClick(tela, Qt::LeftButton, {}, QPoint(r.center().x(), r.top() + 3)); // up arrow
        QCOMPARE(m->topoTxtScrollTwips(), 0); // position 0 is not the rest position
        // A minimum below zero lets the next up click go from 0 to -1; with a minimum of 0 it
        // would have nowhere to go.
        s->setMinimo(-2);
        QTest::mouseClick(tela, Qt::LeftButton, {}, QPoint(r.center().x(), r.top() + 3));
        QCOMPARE(s->Valor(), -1);
        QCOMPARE(m->topoTxtScrollTwips(), -30); // a negative position: the rest position
        QCOMPARE(a->janelaSkin()->diarioItens().size(), itens.size() + 3); // "start" fired for each
        // Setting the value from the program raises nothing.
        s->setValor(5);
        QCOMPARE(m->topoTxtScrollTwips(), -30);
    }

    void paginadorERepeticao()
    {
        lista(); // 11 species, 3 pages
        skin::RolagemSkin* s2 = a->rolagem(QStringLiteral("Scroll2"));
        QVERIFY(s2->visivel());
        const QRect r = geometria(QStringLiteral("Scroll2"));
        QWidget* tela = m->SknMapa->tela();
        QTest::mouseClick(tela, Qt::LeftButton, {}, QPoint(r.center().x(), r.bottom() - 3));
        QCOMPARE(int(m->scrollPos), 2);
        QCOMPARE(a->botao(QStringLiteral("Cmd_Res1"))->Rotulo(), QStringLiteral("Réptil 06"));
        // Back to page 1 leaves the scroller at 2; moving it to 1 reports the page already shown,
        // which runs the query again and records it once more.
        QVERIFY(a->clica(QStringLiteral("CmdVoltar")));
        QCOMPARE(int(m->scrollPos), 1);
        QCOMPARE(s2->Valor(), 2);
        const auto antes = m->historicoAtual();
        QTest::mouseClick(tela, Qt::LeftButton, {}, QPoint(r.center().x(), r.top() + 3));
        QCOMPARE(int(m->scrollPos), 1);
        // The newest entry stands at index 0, so the entry that was first before the click must
        // now be second.
        QVERIFY(m->historicoAtual()[1] == antes[0]);
        QVERIFY(m->historicoAtual()[0][0] == frmMain::Celula(QStringLiteral("Consulta")));
    }

    // A wheel notch over a skin scroll bar is the user's click on its arrow: the page turns, the
    // text scrolls, the item "start" fires, through the window's own scroll handler.
    void rodaNosRoladores_data()
    {
        // topo counts just for the rows on Scroll; the others compare with the top measured before
        // the wheel. eventos is the number of item starts expected, one for each step the scroller
        // really takes.
        QTest::addColumn<QString>("barra");
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<int>("topo");
        QTest::addColumn<int>("eventos");
        QTest::newRow("Scroll2, um passo para baixo") << "Scroll2" << QList<int>{-120} << 2 << 0 << 1;
        // Three notches are asked for, but from page 1 of 3 there are two turns, hence two events.
        QTest::newRow("Scroll2, três passos até a última") << "Scroll2" << QList<int>{-360} << 3 << 0 << 2;
        QTest::newRow("Scroll2, para cima na primeira") << "Scroll2" << QList<int>{120} << 1 << 0 << 0;
        // Four quarter notches add up to -120, one whole step, so the remainder must be carried
        // from event to event.
        QTest::newRow("Scroll2, touchpad em quartos") << "Scroll2" << QList<int>{-30, -30, -30, -30} << 2 << 0 << 1;
        QTest::newRow("Scroll, um passo para baixo") << "Scroll" << QList<int>{-120} << 1 << -300 << 1;
        QTest::newRow("Scroll, dois para baixo, um para cima") << "Scroll" << QList<int>{-240, 120} << 1 << -300 << 3;
        QTest::newRow("Scroll, para cima no início") << "Scroll" << QList<int>{120} << 1 << -30 << 0;
        QTest::newRow("fora das barras") << "" << QList<int>{-120, -120} << 1 << -30 << 0;
    }
    void rodaNosRoladores()
    {
        QFETCH(QString, barra);
        QFETCH(QList<int>, deltas);
        QFETCH(int, pagina);
        QFETCH(int, topo);
        QFETCH(int, eventos);
        m->mudaEstadoInicio();   // as the menu's first command does: the opening picture goes
        if (barra == "Scroll")
            abreTopico();
        else
            lista();
        QWidget* tela = m->SknMapa->tela();
        const QPoint ponto = barra.isEmpty() ? QPoint(780, 490) : geometria(barra).center();
        QCOMPARE(m->janela()->childAt(ponto), tela);   // nothing of the window's own over it
        if (!barra.isEmpty())
            QVERIFY(a->rolagem(barra)->visivel());
        const int topoAntes = m->topoTxtScrollTwips();
        const int itens = a->janelaSkin()->diarioItens().size();
        for (int d : deltas)
            teste::Roda(tela, ponto, d);
        QCOMPARE(int(m->scrollPos), pagina);
        // Five results to a page: page 2 starts at 5 * 2 - 4 = 6, page 3 at 11. Page 1 is left
        // out, since the rows on Scroll end in an open topic, not a list.
        if (pagina > 1)
            QCOMPARE(a->botao(QStringLiteral("Cmd_Res1"))->Rotulo(), QStringLiteral("Réptil %1").arg(5 * pagina - 4, 2, 10, QLatin1Char('0')));
        QCOMPARE(m->topoTxtScrollTwips(), barra == "Scroll" ? topo : topoAntes);
        QCOMPARE(a->janelaSkin()->diarioItens().size(), itens + eventos);
    }

    // Unlike in the text view, Page Up and Page Down move a single step here, the same as the
    // arrows, and stop at pages 1 and 3.
    void teclasDaJanela_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("depois");
        QTest::newRow("primeira, cima") << 1 << int(Qt::Key_Up) << 1;
        QTest::newRow("primeira, pgup") << 1 << int(Qt::Key_PageUp) << 1;
        QTest::newRow("primeira, baixo") << 1 << int(Qt::Key_Down) << 2;
        QTest::newRow("segunda, pgup") << 2 << int(Qt::Key_PageUp) << 1;
        QTest::newRow("segunda, pgdn") << 2 << int(Qt::Key_PageDown) << 3;
        QTest::newRow("ultima, baixo") << 3 << int(Qt::Key_Down) << 3;
        QTest::newRow("ultima, pgdn") << 3 << int(Qt::Key_PageDown) << 3;
        QTest::newRow("outra") << 2 << int(Qt::Key_Right) << 2;
    }
    void teclasDaJanela()
    {
        QFETCH(int, pagina);
        QFETCH(int, tecla);
        QFETCH(int, depois);
        lista();
        m->scrollPos = std::int16_t(pagina);
        m->Consulta();
        // Taken after the query that set the page up, so that an equal history later shows the key
        // started no query.
        const auto historico = m->historicoAtual();
        focaJanela();
        const int topo = m->topoTxtScrollTwips();
        QTest::keyClick(m->janela(), Qt::Key(tecla));
        QCOMPARE(int(m->scrollPos), depois);
        if (depois != pagina)
            QCOMPARE(a->rolagem(QStringLiteral("Scroll2"))->Valor(), depois);
        else
            QVERIFY(m->historicoAtual() == historico); // no query ran
        QCOMPARE(m->topoTxtScrollTwips(), topo); // keys to the window never scroll the text
    }

    void umaPaginaSoNaoVira()
    {
        lista(QStringLiteral("CR"));
        focaJanela();
        QTest::keyClick(m->janela(), Qt::Key_Down);
        QCOMPARE(int(m->scrollPos), 1);
    }

    void registroAindaViraAPagina()
    {
        lista();
        QVERIFY(a->clica(QStringLiteral("Cmd_Res2")));
        focaJanela();
        QTest::keyClick(m->janela(), Qt::Key_Down);
        QCOMPARE(int(m->scrollPos), 2);
        QVERIFY(!a->oculto(QStringLiteral("Cmd_Res1")));
        QVERIFY(!m->FrGeral->isVisible());
    }

    void salvar_data()
    {
        QTest::addColumn<int>("botao");
        QTest::addColumn<QString>("escolha"); // "" cancels; relative to a temporary folder
        QTest::addColumn<bool>("escreve");
        QTest::newRow("botao esquerdo") << int(Qt::LeftButton) << "x.jpg" << false;
        QTest::newRow("botao do meio") << int(Qt::MiddleButton) << "x.jpg" << false;
        QTest::newRow("cancelar") << int(Qt::RightButton) << "" << false;
        QTest::newRow("nome proposto") << int(Qt::RightButton) << "mapa.jpg" << true;
        QTest::newRow("sem extensao") << int(Qt::RightButton) << "semext" << true;
        QTest::newRow("substitui") << int(Qt::RightButton) << "existe.jpg" << true;
    }
    void salvar()
    {
        QFETCH(int, botao);
        QFETCH(QString, escolha);
        QFETCH(bool, escreve);
        lista();
        QVERIFY(a->clica(QStringLiteral("Cmd_Res1")));
        QVERIFY(a->clica(QStringLiteral("CmdMTB")));
        QVERIFY(m->ImgFoto->isVisible());
        QTemporaryDir destino;
        QFile existe(destino.filePath(QStringLiteral("existe.jpg")));
        // Written for every row, so the rows that must not write can expect this as the folder's
        // one file, and the row "substitui" has something to overwrite.
        QVERIFY(existe.open(QIODevice::WriteOnly));
        existe.write("velho");
        existe.close();

        int popups = 0;
        dialogos::PedidoSalvar pedido;
        // Stands in for the user's choice by returning the menu's first action; value(0) gives
        // null for an empty menu instead of asserting.
        dialogos::ganchos().popup = [&](QMenu* menu, const QPoint&) {
            ++popups;
            return menu->actions().value(0);
        };
        dialogos::ganchos().salvar = [&](const dialogos::PedidoSalvar& p) -> std::optional<QString> {
            pedido = p;
            if (escolha.isEmpty())
                return std::nullopt;
            return destino.filePath(escolha);
        };
        QTest::mouseRelease(m->ImgFoto, Qt::MouseButton(botao), {}, QPoint(20, 20));
        QCOMPARE(popups, botao == Qt::RightButton ? 1 : 0);
        QCOMPARE(m->MnuSavePic->isEnabled(), botao == Qt::RightButton);
        if (botao == Qt::RightButton) {
            QCOMPARE(pedido.nomeArquivo, QStringLiteral("mapa.jpg"));
            QCOMPARE(pedido.filtro, QStringLiteral("Todos arquivos (*.*)|*.*|Fotos JPG (*.jpg)|*.jpg|"));
            QCOMPARE(pedido.indiceFiltro, 2);
            QCOMPARE(pedido.pastaInicial, QDir::homePath());
        }
        const QStringList arquivos = QDir(destino.path()).entryList(QDir::Files);
        if (!escreve) {
            QCOMPARE(arquivos, QStringList{QStringLiteral("existe.jpg")});
            return;
        }
        QVERIFY(arquivos.contains(escolha)); // exactly the name chosen, no extension added
        QFile f(destino.filePath(escolha));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // BM opens a BMP file. The content is a bitmap whatever the extension says, so the reader
        // below is told the format instead of going by the name.
        QCOMPARE(f.read(2), QByteArray("BM"));
        QImage lido(destino.filePath(escolha), "BMP");
        // The file keeps the picture's own 300 by 200, not the size of the box that shows it.
        QCOMPARE(lido.size(), QSize(300, 200));
    }

    void salvarEmPastaSemEscritaNaoMostraNada()
    {
        lista();
        QVERIFY(a->clica(QStringLiteral("Cmd_Res1")));
        QVERIFY(a->clica(QStringLiteral("CmdMTB")));
        QTemporaryDir destino;
        const QString arquivo = destino.filePath(QStringLiteral("arquivo"));
        // A regular file used as a folder in the path makes the write fail for every user, where a
        // permission bit would not stop root.
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        dialogos::ganchos().popup = [](QMenu* menu, const QPoint&) { return menu->actions().value(0); };
        dialogos::ganchos().salvar = [&](const dialogos::PedidoSalvar&) -> std::optional<QString> {
            return arquivo + QStringLiteral("/dentro/de/um/arquivo.bmp"); // a folder that cannot exist
        };
        const QString titulo = a->texto(QStringLiteral("txtTit_Geral"))->Texto();
        QTest::mouseRelease(m->ImgFoto, Qt::RightButton, {}, QPoint(10, 10));
        QVERIFY(a->mensagens.isEmpty());
        QCOMPARE(a->texto(QStringLiteral("txtTit_Geral"))->Texto(), titulo);
        QVERIFY(m->ImgFoto->isVisible());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("x"));
    }
};

QTEST_MAIN(TstRolagem)
#include "tst_rolagem.moc"
