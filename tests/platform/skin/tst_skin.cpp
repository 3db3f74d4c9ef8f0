// The skin engine on small fixture skins compiled by orq_compile_skin, driven by real mouse
// events on the offscreen platform.
#include "platform/skin/Skin.h"
#include "tests/platform/skin/Roda.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace skin;

namespace {

// Directory of the compiled fixture skins, spliced in by the build as a string literal. It carries
// no final separator: fixture() adds a slash, and caminhoComBarraInvertida() adds a backslash to
// the same base.
const QString kFixtures = QStringLiteral(ORQ_SKIN_FIXTURES);

// Turns a bare fixture name into a full path, so "basica" becomes the fixture directory plus
// "/basica.skn". The name is read as Latin-1, and existence is not checked here: tests that want a
// load failure pass through it too.
QString fixture(const char* nome)
{
    return kFixtures + '/' + QLatin1String(nome) + QStringLiteral(".skn");
}

// Builds a style record from (index, value) pairs plus the integer kept in bytes 12 to 15. The
// integer is written last, so a pair naming one of those four bytes would be overwritten. Indices
// must lie within the 16 bytes. For example, {{4, 255}} with 9 sets byte 4 to 255 and byte 12 to
// 9.
EstiloTextoSkin estilo(std::initializer_list<std::pair<int, std::uint8_t>> bytes, std::int32_t inteiro)
{
    EstiloTextoSkin e;
    for (auto [i, v] : bytes)
        e.bytes[i] = v;
    e.defineInteiro(inteiro);
    return e;
}

// Flattens a style into a 16-byte array so that it can travel in a QVariant column and be compared
// byte by byte. QByteArray copies the bytes, so the result outlives a temporary argument.
QByteArray bytesDe(const EstiloTextoSkin& e)
{
    return QByteArray(reinterpret_cast<const char*>(e.bytes.data()), 16);
}

// The same for a colour, which must stay four plain bytes for this to hold. The order in memory is
// blue, green, red and a fourth byte: corEAtivoDaMarca() sets {29, 37, 218, 255} and reads back
// red 218, green 37, blue 29.
QByteArray bytesDe(const CorSkin& c)
{
    return QByteArray(reinterpret_cast<const char*>(&c), 4);
}

// Dark pixels inside r: the ink of a text.
int tinta(const QImage& img, const QRect& r)
{
    // Counts pixels whose grey level is below 110, so pale antialiased edges do not count. QRect's
    // right() and bottom() are the last pixels inside, hence the inclusive loops; an empty
    // rectangle gives 0. r must lie inside the image.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) < 110)
                ++n;
    return n;
}

// Rows of r that carry ink.
int linhasComTinta(const QImage& img, const QRect& r)
{
    // Counts bands of neighbouring inked rows, not single rows, so one line of text several pixels
    // high counts once. Rows reading blank, ink, ink, blank, ink give 2. An accent parted from its
    // letter by a blank row adds a band unless a taller letter on the same line bridges the gap.
    int linhas = 0;
    bool antes = false;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        bool aqui = false;
        for (int x = r.left(); x <= r.right() && !aqui; ++x)
            aqui = qGray(img.pixel(x, y)) < 110;
        // A band is counted on its first row, where ink follows a blank row or the top of r. Text
        // touching the top edge is therefore counted as well.
        if (aqui && !antes)
            ++linhas;
        antes = aqui;
    }
    return linhas;
}

} // namespace

// Qt Test calls init() before and cleanup() after each test and each data row, so a test starts
// from a freshly applied "Teste" window and may change or destroy it freely. Input goes in through
// the canvas or a child widget; results are read from the two signal logs, the elements'
// properties and grabbed pixels. A slot ending in _data fills the table for the slot of the same
// name.
class TstSkin : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_janela;
    // Declared after the window so that, members being destroyed in reverse order, the skin goes
    // first, as it does in cleanup().
    std::unique_ptr<Skin> m_skin;
    // Owned by m_janela through Qt parenting, so it must not be deleted by hand and is dangling
    // once the window is gone.
    QLabel* m_controle = nullptr;    // one of the window's own controls
    // Names of the elements that raised Skin::Click, in order of arrival. Tests of calls made by
    // the program check that it stays empty.
    QStringList m_cliques;
    // Element name and new position from each Skin::Scroll, in order. The whole sequence is
    // compared, so a repeated or missing report fails a test even when the final position is
    // right.
    QList<QPair<QString, int>> m_rolagens;

    // The skin's canvas, which receives the mouse events. It is null after the skin has been
    // removed or its window destroyed, so tests of those cases check it before use.
    QWidget* tela() const { return m_skin->tela(); }
    // Looked up afresh on each use instead of being stored, because applying the window again
    // replaces its elements and removing the skin destroys the JanelaSkin. Null when the window
    // has no skin.
    JanelaSkin* js() const { return m_skin->ObtemJanela(m_janela.get()); }
    // Typed lookup by name. An unknown name or an element of another type gives null, as falhas()
    // checks, and the callers use the result without testing it, so the name and type must match
    // the fixture.
    template <class T> T* el(const char* nome) { return js()->ElementoPorNome<T>(QString::fromUtf8(nome)); }
    QPoint centro(const char* nome) { return js()->ElementoPorNome(QString::fromUtf8(nome))->geometria().center(); }
    // Renders the window and its children at the moment of the call, so two calls around an action
    // show what it changed, including a half-finished animation.
    QImage foto() { return m_janela->grab().toImage(); }
    void roda(const QPoint& p, int delta) { teste::Roda(tela(), p, delta); }

private slots:
    // The order matters. The logs are connected before loading and applying, so a signal raised by
    // either would show up in tests that expect silence. The window is shown after the skin has
    // sized it, and the wait for exposure guarantees the native window handle that teste::Roda()
    // passes to the window system. A failed check here keeps the test itself from running.
    void init()
    {
        m_janela = std::make_unique<QWidget>();
        m_controle = new QLabel(QStringLiteral("controle"), m_janela.get());
        m_controle->setGeometry(200, 170, 60, 20);
        // Makes the label opaque, so that it covers the canvas in grabs. It spans x 200 to 259 and
        // y 170 to 189, and the pixels probed by the animation test lie outside it.
        m_controle->setAutoFillBackground(true);
        m_skin = std::make_unique<Skin>();
        m_cliques.clear();
        m_rolagens.clear();
        connect(m_skin.get(), &Skin::Click, this, [this](ElementoSkin* e) { m_cliques << e->Nome(); });
        connect(m_skin.get(), &Skin::Scroll, this,
                [this](ElementoSkin* e, int p) { m_rolagens << qMakePair(e->Nome(), p); });
        QVERIFY2(m_skin->CarregaSkin(fixture("basica")), qPrintable(m_skin->ultimoErro()));
        QVERIFY(m_skin->AplicaJanela(m_janela.get(), QStringLiteral("Teste")));
        m_janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
    }

    // Removes the skin while its window still exists. The opposite order is the subject of
    // janelaDestruidaAntesDeRetirar(). Either pointer may already be empty after a test that
    // destroyed the window, and resetting it is then harmless.
    void cleanup()
    {
        m_skin.reset();
        m_janela.reset();
    }

    void aplicaEProcuraPorNomeETipo_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("tipo");
        QTest::newRow("botão") << "CmdA" << int(TipoElemento::Botao);
        QTest::newRow("texto") << "Marca" << int(TipoElemento::Texto);
        QTest::newRow("rolagem") << "Scroll" << int(TipoElemento::Rolagem);
        QTest::newRow("área") << "Radar" << int(TipoElemento::Area);
    }
    // Looks up one element of each type both by plain name and through the typed template, and
    // requires the very same object from both. Callers may therefore compare element pointers and
    // keep connections to them while the application of the skin lasts.
    void aplicaEProcuraPorNomeETipo()
    {
        QFETCH(QString, nome);
        QFETCH(int, tipo);
        QCOMPARE(m_janela->size(), QSize(320, 220));
        QVERIFY(js());
        QCOMPARE(js()->nome(), QStringLiteral("Teste"));
        ElementoSkin* e = js()->ElementoPorNome(nome);
        QVERIFY(e);
        QCOMPARE(e->Nome(), nome);
        QCOMPARE(int(e->tipo()), tipo);
        // Starts null, so a type with no case in the switch fails the comparison below instead of
        // passing unnoticed.
        QObject* tipado = nullptr;
        switch (TipoElemento(tipo)) {
        case TipoElemento::Botao: tipado = js()->ElementoPorNome<BotaoSkin>(nome); break;
        case TipoElemento::Texto: tipado = js()->ElementoPorNome<TextoSkin>(nome); break;
        case TipoElemento::Rolagem: tipado = js()->ElementoPorNome<RolagemSkin>(nome); break;
        case TipoElemento::Area: tipado = js()->ElementoPorNome<AreaSkin>(nome); break;
        }
        QCOMPARE(tipado, e);
        // The same object on every lookup, through a fresh ObtemJanela.
        QCOMPARE(m_skin->ObtemJanela(m_janela.get())->ElementoPorNome(nome), e);
        QVERIFY(js()->nomesElementos().contains(nome));
        // The canvas lies under the window's own controls.
        QCOMPARE(tela()->parentWidget(), m_janela.get());
        // childAt() answers with the topmost widget: the label wins at its own centre, while the
        // bare corner at (5, 5) belongs to the canvas.
        QCOMPARE(m_janela->childAt(m_controle->geometry().center()), m_controle);
        QCOMPARE(m_janela->childAt(5, 5), tela());
    }

    // The loader must accept a backslash as separator even where the file system takes it for an
    // ordinary character. The second load shows that the conversion does not hide a file that is
    // really absent.
    void caminhoComBarraInvertida()
    {
        Skin s;
        QVERIFY2(s.CarregaSkin(kFixtures + QStringLiteral("\\basica.skn")), qPrintable(s.ultimoErro()));
        QVERIFY(!s.CarregaSkin(kFixtures + QStringLiteral("\\nada.skn")));
    }

    // `caso` picks a branch in falhas(), and `trecho` is a fragment that the error message must
    // contain. The malformed file must be reported with its line number and the absent picture
    // with its file name.
    void falhas_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("trecho");
        QTest::newRow("arquivo inexistente") << "inexistente" << "não encontrado";
        QTest::newRow("arquivo que não é skin") << "naoskin" << "não é um arquivo de skin";
        QTest::newRow("arquivo malformado") << "malformada" << "malformado, linha 3";
        QTest::newRow("imagem faltando") << "sem_imagem" << "falta.png";
        QTest::newRow("janela de skin desconhecida") << "janela" << "Inexistente";
        QTest::newRow("elemento desconhecido") << "elemento" << "Nada";
        QTest::newRow("elemento de outro tipo") << "tipo" << "outro tipo";
        QTest::newRow("estado desconhecido") << "estado" << "EstadoNenhum";
        QTest::newRow("estado sem janela aplicada") << "estadoSemJanela" << "sem skin";
        QTest::newRow("item desconhecido") << "item" << "nenhum";
    }
    // Provokes one failure per row, then checks three things: the call reported it, ultimoErro()
    // explains it, and the window applied by init() still works.
    void falhas()
    {
        QFETCH(QString, caso);
        QFETCH(QString, trecho);
        QTemporaryDir tmp;
        // Starts true so that a row whose name matches no branch fails below.
        bool ok = true;
        if (caso == "inexistente") {
            ok = m_skin->CarregaSkin(tmp.path() + "/nada.skn");
        } else if (caso == "naoskin") {
            QFile f(tmp.path() + "/texto.skn");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("isto não é uma skin\n");
            f.close();
            ok = m_skin->CarregaSkin(f.fileName());
        } else if (caso == "malformada" || caso == "sem_imagem") {
            ok = m_skin->CarregaSkin(fixture(qPrintable(caso)));
        } else if (caso == "janela") {
            QWidget outra;
            ok = m_skin->AplicaJanela(&outra, QStringLiteral("Inexistente"));
            // A refused application must leave the widget without any skin, not half applied.
            QVERIFY(!m_skin->ObtemJanela(&outra));
        } else if (caso == "elemento") {
            // The lookup is made on the JanelaSkin, yet its message is read from the Skin below:
            // both report through the same ultimoErro().
            ok = js()->ElementoPorNome(QStringLiteral("Nada")) != nullptr;
        } else if (caso == "tipo") {
            ok = js()->ElementoPorNome<RolagemSkin>(QStringLiteral("CmdA")) != nullptr;
        } else if (caso == "estado") {
            ok = m_skin->AplicaEstado(m_janela.get(), QStringLiteral("EstadoNenhum"));
            // A refused state must not enter the journal, which lists the states that took effect.
            QVERIFY(js()->diario().isEmpty());
        } else if (caso == "estadoSemJanela") {
            QWidget outra;
            ok = m_skin->AplicaEstado(&outra, QStringLiteral("ScrollIn"));
        } else if (caso == "item") {
            m_skin->DisparaItem(QStringLiteral("nenhum"));
            // The result is forced to failure because DisparaItem() is not asked for one; the
            // error text and the empty item journal decide this row.
            ok = false;
            QVERIFY(js()->diarioItens().isEmpty());
        }
        QVERIFY(!ok);
        QVERIFY2(m_skin->ultimoErro().contains(trecho), qPrintable(m_skin->ultimoErro()));
        // The window keeps its skin: a failed load leaves the loaded skin in place.
        QVERIFY(js());
        // Applying a state and then the whole window again needs the definition loaded by init(),
        // so these calls would fail if a refused load had replaced or emptied it.
        QVERIFY(m_skin->AplicaEstado(m_janela.get(), QStringLiteral("ScrollIn")));
        QVERIFY(m_skin->AplicaJanela(m_janela.get(), QStringLiteral("Teste")));
        QVERIFY(m_cliques.isEmpty() && m_rolagens.isEmpty());
    }

    // The build-time checker refuses what CarregaSkin refuses.
    void verificadorDaCompilacao_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<int>("saida");
        QTest::newRow("válida") << "basica" << 0;
        QTest::newRow("malformada") << "malformada" << 1;
        QTest::newRow("imagem faltando") << "sem_imagem" << 1;
    }
    void verificadorDaCompilacao()
    {
        // Runs the checker as a separate process and compares its exit code, 0 for a good skin and
        // 1 for a bad one. The wait also fails when the program could not be started, so the exit
        // code is read from a process that really ended.
        QFETCH(QString, skin);
        QFETCH(int, saida);
        QProcess p;
        p.start(QStringLiteral(ORQ_SKIN_CHECK), {fixture(qPrintable(skin))});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), saida);
    }

    void ocultoComoASkinMostra_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("oculto");
        QTest::newRow("mostrado") << "CmdA" << false;
        QTest::newRow("oculto") << "CmdOculto" << true;
        QTest::newRow("painel oculto") << "Painel" << true;
        QTest::newRow("coberto, mas mostrado") << "CmdCoberto" << false;
    }
    // Oculto() must begin as the skin file says and be the opposite of visivel(). Being covered by
    // another element does not count as hidden, which is why "CmdCoberto" expects false.
    void ocultoComoASkinMostra()
    {
        QFETCH(QString, nome);
        QFETCH(bool, oculto);
        BotaoSkin* b = js()->ElementoPorNome<BotaoSkin>(nome);
        QVERIFY(b);
        QCOMPARE(b->Oculto(), oculto);
        QCOMPARE(b->visivel(), !oculto);
    }

    // `valor` is what is set and `lido` what must be read back. They differ where the scroll bar
    // clamps: with the fixture's range 0 to 10, setting 99 reads 10 and setting -5 reads 0. Styles
    // and colours travel as raw bytes, so a setter that altered a single byte would be caught.
    void propriedades_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("propriedade");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QVariant>("lido");
        QTest::newRow("Oculto true") << "CmdA" << "Oculto" << QVariant(true) << QVariant(true);
        QTest::newRow("Oculto false") << "CmdOculto" << "Oculto" << QVariant(false) << QVariant(false);
        QTest::newRow("Rotulo") << "CmdA" << "Rotulo" << QVariant("Répteis") << QVariant("Répteis");
        QTest::newRow("Rotulo vazio") << "CmdA" << "Rotulo" << QVariant("") << QVariant("");
        QTest::newRow("Texto") << "Linhas" << "Texto" << QVariant("Ação e reação") << QVariant("Ação e reação");
        QTest::newRow("Texto vazio") << "Titulo" << "Texto" << QVariant("") << QVariant("");
        const QByteArray barra = bytesDe(estilo({{4, 255}, {5, 255}, {6, 255}}, 9));
        QTest::newRow("Estilo da barra") << "Titulo" << "Estilo" << QVariant(barra) << QVariant(barra);
        const QByteArray negativo = bytesDe(estilo({{0, 1}}, -2));
        QTest::newRow("Estilo inteiro negativo") << "Titulo" << "Estilo" << QVariant(negativo) << QVariant(negativo);
        const QByteArray vermelho = bytesDe(CorSkin{29, 37, 218, 255});
        QTest::newRow("Cor") << "Marca" << "Cor" << QVariant(vermelho) << QVariant(vermelho);
        QTest::newRow("Cor nenhuma") << "Marca" << "Cor" << QVariant(QByteArray(4, 0)) << QVariant(QByteArray(4, 0));
        QTest::newRow("Ativo") << "Marca" << "Ativo" << QVariant(true) << QVariant(true);
        QTest::newRow("Maximo") << "Scroll" << "Maximo" << QVariant(25) << QVariant(25);
        QTest::newRow("Minimo") << "Scroll" << "Minimo" << QVariant(-3) << QVariant(-3);
        QTest::newRow("Valor no intervalo") << "Scroll" << "Valor" << QVariant(7) << QVariant(7);
        QTest::newRow("Valor acima do Maximo") << "Scroll" << "Valor" << QVariant(99) << QVariant(10);
        QTest::newRow("Valor abaixo do Minimo") << "Scroll" << "Valor" << QVariant(-5) << QVariant(0);
        QTest::newRow("PassoA") << "Scroll" << "PassoA" << QVariant(0) << QVariant(0);
        QTest::newRow("PassoB") << "Scroll" << "PassoB" << QVariant(1) << QVariant(1);
    }
    // The element's real type chooses the branch and the property name chooses the setter and
    // getter inside it. The closing check holds for every row: a value set by the program raises
    // neither Click nor Scroll.
    void propriedades()
    {
        QFETCH(QString, nome);
        QFETCH(QString, propriedade);
        QFETCH(QVariant, valor);
        QFETCH(QVariant, lido);
        ElementoSkin* e = js()->ElementoPorNome(nome);
        QVERIFY(e);
        // Stays invalid if no branch matches the row, so a misspelt property name fails the
        // comparison instead of being skipped.
        QVariant r;
        if (auto* b = qobject_cast<BotaoSkin*>(e)) {
            if (propriedade == "Oculto") { b->setOculto(valor.toBool()); r = b->Oculto(); QCOMPARE(b->visivel(), !r.toBool()); }
            if (propriedade == "Rotulo") { b->setRotulo(valor.toString()); r = b->Rotulo(); }
        } else if (auto* t = qobject_cast<TextoSkin*>(e)) {
            if (propriedade == "Texto") { t->setTexto(valor.toString()); r = t->Texto(); }
            if (propriedade == "Estilo") {
                EstiloTextoSkin s;
                // The row must hold exactly 16 bytes, which bytesDe() guarantees. The temporary
                // array lives until the end of the statement, long enough for the copy.
                memcpy(s.bytes.data(), valor.toByteArray().constData(), 16);
                t->setEstilo(s);
                r = bytesDe(t->Estilo());
            }
            if (propriedade == "Cor") {
                CorSkin c;
                memcpy(&c, valor.toByteArray().constData(), 4);
                t->setCor(c);
                r = bytesDe(t->Cor());
            }
            // Checks the initial false first, since otherwise a mark that began active would pass
            // without the setter doing anything.
            if (propriedade == "Ativo") { QCOMPARE(t->Ativo(), false); t->setAtivo(valor.toBool()); r = t->Ativo(); }
        } else if (auto* s = qobject_cast<RolagemSkin*>(e)) {
            if (propriedade == "Minimo") { s->setMinimo(valor.toInt()); r = s->Minimo(); }
            if (propriedade == "Maximo") { s->setMaximo(valor.toInt()); r = s->Maximo(); }
            if (propriedade == "Valor") { s->setValor(valor.toInt()); r = s->Valor(); }
            if (propriedade == "PassoA") { s->setPassoA(valor.toInt()); r = s->PassoA(); }
            if (propriedade == "PassoB") { s->setPassoB(valor.toInt()); r = s->PassoB(); }
        }
        QCOMPARE(r, lido);
        QVERIFY(m_cliques.isEmpty() && m_rolagens.isEmpty());
    }

    // Fixes the layout of the integer regardless of the host: 0x01020304 puts 4, the lowest byte,
    // at index 12 and 1 at index 15. The -1 shows that the sign survives the round trip through
    // four bytes.
    void estiloInteiroLittleEndian()
    {
        EstiloTextoSkin e;
        e.defineInteiro(0x01020304);
        QCOMPARE(int(e.bytes[12]), 4);
        QCOMPARE(int(e.bytes[15]), 1);
        QCOMPARE(e.inteiro(), 0x01020304);
        e.defineInteiro(-1);
        QCOMPARE(e.inteiro(), -1);
    }

    // Applies several states in a row and checks that they add up, each changing what it names and
    // leaving the rest alone. Final visibility and position are visible through the API at once,
    // without waiting for a slide to finish.
    void estadoMudaOQueNomeiaEFicaNoDiario()
    {
        auto* painel = el<BotaoSkin>("Painel");
        auto* scroll = el<RolagemSkin>("Scroll");
        auto* a = el<BotaoSkin>("CmdA");
        auto* oculto = el<BotaoSkin>("CmdOculto");
        auto* rotulo = el<TextoSkin>("Rotulo");
        // Kept because "Desce" moves the button without resizing it: afterwards the position must
        // be (10, 180) and the size the one read here.
        const QRect antesA = a->geometria();
        for (const char* s : {"PainelIn", "ScrollIn", "Desce", "Mostra"})
            QVERIFY(m_skin->AplicaEstado(m_janela.get(), QString::fromLatin1(s)));
        // At once, animation or not.
        QVERIFY(painel->visivel());
        QCOMPARE(painel->Oculto(), false);
        QVERIFY(!scroll->visivel());
        QCOMPARE(a->geometria(), QRect(QPoint(10, 180), antesA.size()));
        QVERIFY(oculto->visivel());
        QCOMPARE(oculto->Oculto(), false);
        QVERIFY(!rotulo->visivel());
        // Untouched.
        QVERIFY(a->visivel());
        QCOMPARE(el<BotaoSkin>("CmdSobre")->geometria(), QRect(10, 120, 80, 24));
        QVERIFY(m_skin->AplicaEstado(m_janela.get(), QStringLiteral("PainelOut")));
        QVERIFY(m_skin->AplicaEstado(m_janela.get(), QStringLiteral("ScrollOut")));
        QVERIFY(!painel->visivel());
        QVERIFY(scroll->visivel());
        QCOMPARE(js()->diario(),
                 QStringList({"PainelIn", "ScrollIn", "Desce", "Mostra", "PainelOut", "ScrollOut"}));
        // An unknown state returns false and adds nothing, so the journal still holds the six
        // states applied above.
        QVERIFY(!m_skin->AplicaEstado(m_janela.get(), QStringLiteral("Nenhum")));
        QCOMPARE(js()->diario().size(), 6);
        js()->limpaDiario();
        QVERIFY(js()->diario().isEmpty());
        QVERIFY(m_cliques.isEmpty() && m_rolagens.isEmpty());
    }

    // The slide changes only the drawing: drawn part-way at first, in place after the duration,
    // while the element takes clicks in its final place from the start.
    void animacaoSoMudaODesenho()
    {
        const QPoint dentro(265, 195);   // inside Painel's final place, outside its start
        // Read before the state is applied, as the reference for "panel not drawn here" both at
        // the start of the slide and after it has slid out.
        const QRgb fundo = foto().pixel(dentro);
        QElapsedTimer t;
        t.start();
        QVERIFY(m_skin->AplicaEstado(m_janela.get(), QStringLiteral("PainelIn")));
        const QImage logo = foto();
        // On a slow machine the grab may come late enough for the panel to have reached the probe.
        // The background check below is then skipped instead of failing for reasons of timing.
        const bool cedo = t.elapsed() < 100;
        QTest::mouseClick(tela(), Qt::LeftButton, {}, dentro);
        QCOMPARE(m_cliques, QStringList{"Painel"});
        if (cedo)
            QCOMPARE(logo.pixel(dentro), fundo);   // not there yet
        QTRY_VERIFY_WITH_TIMEOUT(foto().pixel(dentro) != fundo, 1000);
        // The wait above ends as soon as the probe changes, which can be in mid-slide. This pause
        // lets the panel settle before its face is read at a different point.
        QTest::qWait(200);
        const QImage fim = foto();
        QCOMPARE(QColor(fim.pixel(QPoint(180, 190))), QColor(Qt::white));   // the panel's face
        // Sliding out: hidden at once, drawn until the end.
        QVERIFY(m_skin->AplicaEstado(m_janela.get(), QStringLiteral("PainelOut")));
        QVERIFY(!el<BotaoSkin>("Painel")->visivel());
        m_cliques.clear();
        QTest::mouseClick(tela(), Qt::LeftButton, {}, dentro);
        QVERIFY(m_cliques.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(foto().pixel(dentro), fundo, 1000);
    }

    // Points are in window coordinates. Empty lists cover the ways a press can miss: a hidden
    // element, bare canvas, elements that do not click, and a control of the window lying above
    // the canvas.
    void clique_data()
    {
        QTest::addColumn<QPoint>("ponto");
        QTest::addColumn<QStringList>("cliques");
        QTest::newRow("botão visível") << QPoint(50, 52) << QStringList{"CmdA"};
        QTest::newRow("botão oculto") << QPoint(50, 92) << QStringList{};
        QTest::newRow("tela vazia") << QPoint(60, 210) << QStringList{};
        QTest::newRow("o de cima entre dois") << QPoint(50, 132) << QStringList{"CmdSobre"};
        QTest::newRow("texto sem clique") << QPoint(50, 160) << QStringList{};
        QTest::newRow("barra que não clica") << QPoint(250, 10) << QStringList{};
        QTest::newRow("controle da janela por cima") << QPoint(230, 180) << QStringList{};
    }
    void clique()
    {
        QFETCH(QPoint, ponto);
        QFETCH(QStringList, cliques);
        // childAt() picks the receiver as a real pointer would. On the label's row the event goes
        // to the label and not to the canvas beneath it, so the skin must report nothing.
        QWidget* alvo = m_janela->childAt(ponto);
        QTest::mouseClick(alvo, Qt::LeftButton, {}, alvo->mapFrom(m_janela.get(), ponto));
        QCOMPARE(m_cliques, cliques);
    }

    void cliqueSoComPressaoESolturaNoMesmoElemento()
    {
        QTest::mousePress(tela(), Qt::LeftButton, {}, QPoint(50, 52));
        QVERIFY(m_cliques.isEmpty());   // a press is not a click
        // Dragging off the button before releasing cancels the click, since press and release must
        // meet on the same element.
        QTest::mouseMove(tela(), QPoint(60, 210));
        QTest::mouseRelease(tela(), Qt::LeftButton, {}, QPoint(60, 210));
        QVERIFY(m_cliques.isEmpty());
        QTest::mouseClick(tela(), Qt::RightButton, {}, QPoint(50, 52));
        QVERIFY(m_cliques.isEmpty());
        // Hidden while held: no click.
        QTest::mousePress(tela(), Qt::LeftButton, {}, QPoint(50, 52));
        // Hiding the element between press and release cancels the click too, although the pointer
        // has not moved.
        el<BotaoSkin>("CmdA")->setOculto(true);
        QTest::mouseRelease(tela(), Qt::LeftButton, {}, QPoint(50, 52));
        QVERIFY(m_cliques.isEmpty());
        // Shown again by the program, then clicked twice: two clicks.
        el<BotaoSkin>("CmdA")->setOculto(false);
        QTest::mouseClick(tela(), Qt::LeftButton, {}, QPoint(50, 52));
        QTest::mouseClick(tela(), Qt::LeftButton, {}, QPoint(50, 52));
        QCOMPARE(m_cliques, QStringList({"CmdA", "CmdA"}));
        // A hidden element that a state shows takes clicks.
        QVERIFY(m_skin->AplicaEstado(m_janela.get(), QStringLiteral("Mostra")));
        QTest::mouseClick(tela(), Qt::LeftButton, {}, QPoint(50, 92));
        QCOMPARE(m_cliques.last(), QStringLiteral("CmdOculto"));
    }

    // Follows one pixel of CmdA through the normal, hover and pressed looks, which must be three
    // different colours, and the cursor with them. The hand cursor belongs to visible, clickable
    // elements; hidden buttons and plain text keep the arrow.
    void cursorEAparenciaSobOMouse()
    {
        const QPoint a(80, 45);          // on CmdA's face, clear of icon and caption
        QCOMPARE(tela()->cursor().shape(), Qt::ArrowCursor);
        const QRgb normal = foto().pixel(a);
        QTest::mouseMove(tela(), a);
        QCOMPARE(tela()->cursor().shape(), Qt::PointingHandCursor);
        const QRgb hover = foto().pixel(a);
        QVERIFY(hover != normal);
        QTest::mousePress(tela(), Qt::LeftButton, {}, a);
        const QRgb pressionado = foto().pixel(a);
        QVERIFY(pressionado != hover && pressionado != normal);
        QTest::mouseRelease(tela(), Qt::LeftButton, {}, a);
        QTest::mouseMove(tela(), QPoint(50, 92));   // hidden button
        QCOMPARE(tela()->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseMove(tela(), QPoint(50, 160));  // text, not clickable
        QCOMPARE(tela()->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseMove(tela(), a);
        el<BotaoSkin>("CmdA")->setOculto(true);     // hidden under a still mouse
        // No mouse event follows setOculto(), so the skin itself must work out again what lies
        // under the pointer.
        QCOMPARE(tela()->cursor().shape(), Qt::ArrowCursor);
        // (60, 210) is bare canvas, so equal pixels mean that nothing of the hidden button remains
        // drawn.
        QCOMPARE(foto().pixel(a), foto().pixel(QPoint(60, 210)));
    }

    // A state can swap an element's look as well as its place. "Normal" must bring back the exact
    // starting pixel, not merely a similar one.
    void estadoTrocaOVisual()
    {
        const QPoint a(80, 45);
        const QRgb normal = foto().pixel(a);
        QVERIFY(m_skin->AplicaEstado(m_janela.get(), QStringLiteral("Ativa")));
        QCOMPARE(QColor(foto().pixel(a)), QColor("#2e7d32"));
        QVERIFY(m_skin->AplicaEstado(m_janela.get(), QStringLiteral("Normal")));
        QCOMPARE(foto().pixel(a), normal);
    }

    // `posicoes` lists the positions Scroll must report, one by one; an empty list means no
    // signal. Near a limit the step is clamped: a track click from 9 with PassoB 3 would reach 12
    // and reports 10.
    void rolagem_data()
    {
        QTest::addColumn<QString>("gesto");
        QTest::addColumn<int>("valorInicial");
        QTest::addColumn<int>("passoA");
        QTest::addColumn<QList<int>>("posicoes");
        // Scroll: rect 290,40 16x160, arrows 16 high, range 0..10, PassoB 3.
        QTest::newRow("seta de baixo") << "baixo" << 0 << 1 << QList<int>{1};
        QTest::newRow("seta de cima") << "cima" << 4 << 1 << QList<int>{3};
        QTest::newRow("seta de cima no mínimo") << "cima" << 0 << 1 << QList<int>{};
        QTest::newRow("seta de baixo no máximo") << "baixo" << 10 << 1 << QList<int>{};
        QTest::newRow("seta com PassoA 0") << "baixo" << 0 << 0 << QList<int>{};
        QTest::newRow("trilho abaixo do polegar") << "trilhoBaixo" << 0 << 1 << QList<int>{3};
        QTest::newRow("trilho acima do polegar") << "trilhoCima" << 10 << 1 << QList<int>{7};
        QTest::newRow("trilho perto do máximo") << "trilhoBaixo" << 9 << 1 << QList<int>{10};
        // The wheel over the bar: one notch (120) is one click on an arrow.
        QTest::newRow("roda, um passo para baixo") << "roda:-120" << 0 << 1 << QList<int>{1};
        QTest::newRow("roda, um passo para cima") << "roda:120" << 4 << 1 << QList<int>{3};
        // Three notches in one event are three reports, 3, 4 and 5 from a start of 2, not a single
        // jump to 5.
        QTest::newRow("roda, três passos de uma vez") << "roda:-360" << 2 << 1 << QList<int>{3, 4, 5};
        QTest::newRow("roda no máximo") << "roda:-120" << 10 << 1 << QList<int>{};
        QTest::newRow("roda no mínimo") << "roda:120" << 0 << 1 << QList<int>{};
        QTest::newRow("roda com PassoA 0") << "roda:-120" << 0 << 0 << QList<int>{};
        QTest::newRow("roda, meio passo") << "roda:-60" << 0 << 1 << QList<int>{};
        QTest::newRow("touchpad, quatro quartos de passo") << "roda:-30,-30,-30,-30" << 0 << 1 << QList<int>{1};
        // These deltas add up to -120, yet no step may come out. A change of direction discards
        // what had been gathered, so the bar holds -90, then 60, then -90, and none of them
        // reaches a notch of 120.
        QTest::newRow("touchpad, idas e voltas não somam") << "roda:-90,60,-90" << 0 << 1 << QList<int>{};
        // Sixteen steps of -15 make -240, which is two notches. Each completed notch must be
        // reported as it is reached.
        QTest::newRow("touchpad, passos pequenos somam dois") << "roda:-15,-15,-15,-15,-15,-15,-15,-15,-15,-15,-15,-15,-15,-15,-15,-15" << 0 << 1 << QList<int>{1, 2};
        QTest::newRow("roda sobre a seta de cima") << "rodaSeta:-120" << 0 << 1 << QList<int>{1};
    }
    // A gesture is either a word, meaning one click, or "kind:d1,d2", meaning wheel deltas sent
    // one after another. The starting value is set by the program and raises no signal, so
    // m_rolagens holds what the gesture caused.
    void rolagem()
    {
        QFETCH(QString, gesto);
        QFETCH(int, valorInicial);
        QFETCH(int, passoA);
        QFETCH(QList<int>, posicoes);
        auto* s = el<RolagemSkin>("Scroll");
        s->setValor(valorInicial);
        s->setPassoA(passoA);
        QPoint p;
        // The bar covers y 40 to 199. Its arrows take 40 to 55 and 184 to 199, so 47 and 192 fall
        // on arrows while 60 and 180 fall near the two ends of the track.
        if (gesto == "baixo") p = QPoint(298, 192);
        else if (gesto == "cima") p = QPoint(298, 47);
        else if (gesto == "trilhoBaixo") p = QPoint(298, 180);
        else p = QPoint(298, 60);
        if (gesto.contains(':')) {
            const QString tipo = gesto.section(':', 0, 0);
            for (const QString& d : gesto.section(':', 1).split(','))
                roda(tipo == "rodaSeta" ? QPoint(298, 47) : QPoint(298, 120), d.toInt());
        } else {
            QTest::mouseClick(tela(), Qt::LeftButton, {}, p);
        }
        QList<int> vistas;
        for (const auto& [nome, pos] : m_rolagens) {
            QCOMPARE(nome, QStringLiteral("Scroll"));
            vistas << pos;
        }
        QCOMPARE(vistas, posicoes);
        // The stored value must agree with the last report, or be the starting one when nothing
        // was reported.
        QCOMPARE(s->Valor(), posicoes.isEmpty() ? valorInicial : posicoes.last());
        QVERIFY(m_cliques.isEmpty());
    }

    // The ranges go from a few positions, where many pixels share one value, to 501, more than the
    // 128 pixels between the arrows. In that last case a drag skips values, so the test asks for
    // order and limits instead of a full sequence.
    void arrastaOPolegar_data()
    {
        QTest::addColumn<int>("minimo");
        QTest::addColumn<int>("maximo");
        QTest::newRow("0 a 10") << 0 << 10;
        QTest::newRow("1 a 4 (páginas)") << 1 << 4;
        QTest::newRow("0 a 500") << 0 << 500;
        QTest::newRow("-5 a 5") << -5 << 5;
    }
    void arrastaOPolegar()
    {
        QFETCH(int, minimo);
        QFETCH(int, maximo);
        auto* s = el<RolagemSkin>("Scroll");
        // The range comes before the value because setValor() clamps to the limits in force: with
        // the fixture's 0 to 10 still set, -5 would become 0.
        s->setMinimo(minimo);
        s->setMaximo(maximo);
        s->setValor(minimo);
        QVERIFY(m_rolagens.isEmpty());
        // Grab the thumb at its top end and drag it past the bottom and back up past the top.
        QTest::mousePress(tela(), Qt::LeftButton, {}, QPoint(298, 58));
        for (int y = 58; y <= 230; y += 4)
            QTest::mouseMove(tela(), QPoint(298, y));
        // Number of reports on the way down. It splits the list: indices below it must rise and
        // the rest must fall. The pointer goes down to y 230, beyond the bar's end at 199, so the
        // drag must go on outside the bar and hold at the maximum.
        const int embaixo = m_rolagens.size();
        QVERIFY(embaixo > 0);
        QCOMPARE(m_rolagens.last().second, maximo);
        QCOMPARE(s->Valor(), maximo);
        for (int y = 230; y >= 0; y -= 4)
            QTest::mouseMove(tela(), QPoint(298, y));
        QTest::mouseRelease(tela(), Qt::LeftButton, {}, QPoint(298, 0));
        QCOMPARE(m_rolagens.last().second, minimo);
        // Starting from the minimum makes the first report subject to the same rule as the others:
        // it must differ from where the thumb already was.
        int anterior = minimo;
        for (int i = 0; i < m_rolagens.size(); ++i) {
            const int p = m_rolagens[i].second;
            QVERIFY2(p >= minimo && p <= maximo, qPrintable(QString::number(p)));
            QVERIFY(p != anterior);                   // only changes are reported
            QVERIFY(i < embaixo ? p > anterior : p < anterior);
            anterior = p;
        }
        QVERIFY(m_cliques.isEmpty());
    }

    // Holding the button repeats the step; on the track it stops when the thumb reaches the pointer.
    void segurarRepete()
    {
        QTest::mousePress(tela(), Qt::LeftButton, {}, QPoint(298, 180));
        // From 0 with PassoB 3 the repeats give 3, 6, 9 and then 10, the last one clamped. The
        // further 250 ms with the button still held shows that no fifth report follows.
        QTRY_COMPARE_WITH_TIMEOUT(m_rolagens.size(), 4, 3000);
        QTest::qWait(250);
        QTest::mouseRelease(tela(), Qt::LeftButton, {}, QPoint(298, 180));
        QList<int> vistas;
        for (const auto& r : m_rolagens)
            vistas << r.second;
        QCOMPARE(vistas, QList<int>({3, 6, 9, 10}));

        m_rolagens.clear();
        QTest::mousePress(tela(), Qt::LeftButton, {}, QPoint(298, 47));   // up arrow, from 10
        QTRY_VERIFY_WITH_TIMEOUT(m_rolagens.size() >= 3, 3000);
        QTest::mouseRelease(tela(), Qt::LeftButton, {}, QPoint(298, 47));
        // The number of repeats depends on timing, so it is read after the release and only the
        // values are fixed: 9, 8, 7 and so on. The later wait proves that the release stopped the
        // timer.
        const int n = m_rolagens.size();
        for (int i = 0; i < n; ++i)
            QCOMPARE(m_rolagens[i].second, 9 - i);
        QTest::qWait(150);
        QCOMPARE(m_rolagens.size(), n);   // released: no more
    }

    // Loading another skin leaves the applied window as it was until it is applied again.
    void recarregarNaoMexeNaJanelaAplicada()
    {
        // QPointer becomes null when its object is deleted, so it tells whether the old element
        // survived. It must outlive the reload and die with the next AplicaJanela().
        QPointer<ElementoSkin> a = js()->ElementoPorNome(QStringLiteral("CmdA"));
        QVERIFY(m_skin->CarregaSkin(fixture("basica")));
        QVERIFY(a);
        QTest::mouseClick(tela(), Qt::LeftButton, {}, QPoint(50, 52));
        QCOMPARE(m_cliques, QStringList{"CmdA"});
        QVERIFY(m_skin->AplicaJanela(m_janela.get(), QStringLiteral("Teste")));
        QVERIFY(!a);                      // a new application, new elements
        QTest::mouseClick(tela(), Qt::LeftButton, {}, QPoint(50, 52));
        QCOMPARE(m_cliques, QStringList({"CmdA", "CmdA"}));
    }

    // A window the skin draws whole has no frame: a press where no control is moves it.
    void arrastaAJanela_data()
    {
        QTest::addColumn<bool>("semMoldura");
        QTest::addColumn<QPoint>("ponto");
        QTest::addColumn<bool>("move");
        QTest::addColumn<QStringList>("cliques");
        QTest::newRow("faixa do título") << true << QPoint(100, 10) << true << QStringList{};
        QTest::newRow("texto sem clique") << true << QPoint(50, 160) << true << QStringList{};
        QTest::newRow("tela vazia") << true << QPoint(60, 210) << true << QStringList{};
        QTest::newRow("botão") << true << QPoint(50, 52) << false << QStringList{};
        QTest::newRow("barra de rolagem") << true << QPoint(298, 120) << false << QStringList{};
        QTest::newRow("controle da janela") << true << QPoint(230, 180) << false << QStringList{};
        QTest::newRow("janela com moldura") << false << QPoint(100, 10) << false << QStringList{};
    }
    void arrastaAJanela()
    {
        QFETCH(bool, semMoldura);
        QFETCH(QPoint, ponto);
        QFETCH(bool, move);
        QFETCH(QStringList, cliques);
        // Needs a window of its own, as the row decides on the frameless flag at construction. The
        // local Skin is declared after it and is therefore destroyed first, as in cleanup().
        QWidget w(nullptr, semMoldura ? Qt::Window | Qt::FramelessWindowHint : Qt::Window);
        auto* controle = new QLabel(QStringLiteral("controle"), &w);
        controle->setGeometry(200, 170, 60, 20);
        Skin s;
        QVERIFY(s.CarregaSkin(fixture("basica")));
        QVERIFY(s.AplicaJanela(&w, QStringLiteral("Teste")));
        QStringList vistos;
        connect(&s, &Skin::Click, this, [&](ElementoSkin* e) { vistos << e->Nome(); });
        w.move(100, 100);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint inicio = w.pos();
        QWidget* alvo = w.childAt(ponto);
        QVERIFY(alvo);
        // The drag is expressed in screen coordinates and mapped back at each step. The window
        // moves under the pointer, so fixed local points would no longer follow a straight path on
        // the screen.
        const QPoint global = alvo->mapToGlobal(alvo->mapFrom(&w, ponto));
        QTest::mousePress(alvo, Qt::LeftButton, {}, alvo->mapFromGlobal(global));
        // Five moves of (8, 6) bring the pointer (40, 30) from the press, and the window must have
        // moved by exactly that. On the button's row the release falls away from the button, so no
        // click is expected either.
        for (int i = 1; i <= 5; ++i)
            QTest::mouseMove(alvo, alvo->mapFromGlobal(global + i * QPoint(8, 6)));
        QTest::mouseRelease(alvo, Qt::LeftButton, {}, alvo->mapFromGlobal(global + QPoint(40, 30)));
        QCOMPARE(w.pos(), move ? inicio + QPoint(40, 30) : inicio);
        QCOMPARE(vistos, cliques);
        // After the release the pointer moves the window no more.
        QTest::mouseMove(alvo, alvo->mapFromGlobal(global + QPoint(90, 90)));
        QCOMPARE(w.pos(), move ? inicio + QPoint(40, 30) : inicio);
    }

    // The wheel elsewhere is not the skin's: it goes on to the window as before.
    void rodaForaDaBarraSegueParaAJanela_data()
    {
        QTest::addColumn<QPoint>("ponto");
        QTest::addColumn<bool>("chegaAJanela");
        QTest::newRow("sobre a barra") << QPoint(298, 120) << false;
        QTest::newRow("sobre um botão") << QPoint(50, 52) << true;
        QTest::newRow("tela vazia") << QPoint(60, 210) << true;
    }
    void rodaForaDaBarraSegueParaAJanela()
    {
        QFETCH(QPoint, ponto);
        QFETCH(bool, chegaAJanela);
        // Counts wheel events that reach the window itself. Returning false lets them go on, so
        // the filter observes the delivery without changing it.
        struct Conta : QObject {
            int rodas = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                rodas += e->type() == QEvent::Wheel;
                return false;
            }
        } conta;
        m_janela->installEventFilter(&conta);
        roda(ponto, -120);
        // The wheel has one taker. Over the bar it scrolls and the window sees nothing; elsewhere
        // the window receives it and no Scroll is raised.
        QCOMPARE(conta.rodas > 0, chegaAJanela);
        QCOMPARE(m_rolagens.isEmpty(), chegaAJanela);
        QVERIFY(m_cliques.isEmpty());
    }

    // "ScrollIn" hides the bar. An arrow click, a track click and a notch of the wheel at its old
    // place must then change neither the value nor the log.
    void rolagemOcultaNaoRola()
    {
        QVERIFY(m_skin->AplicaEstado(m_janela.get(), QStringLiteral("ScrollIn")));
        QTest::mouseClick(tela(), Qt::LeftButton, {}, QPoint(298, 192));
        QTest::mouseClick(tela(), Qt::LeftButton, {}, QPoint(298, 150));
        roda(QPoint(298, 120), -120);
        QVERIFY(m_rolagens.isEmpty());
        QCOMPARE(el<RolagemSkin>("Scroll")->Valor(), 0);
    }

    // Signals stand for the user's actions, so a handler may call these setters without being
    // called back. The calls include ones that clamp: setValor(50) with a maximum of 20 changes
    // the value to 20, still in silence.
    void nenhumaChamadaDoProgramaDispara()
    {
        auto* s = el<RolagemSkin>("Scroll");
        s->setMaximo(20);
        s->setValor(5);
        s->setValor(50);
        s->setMinimo(10);
        s->setPassoA(1);
        s->setPassoB(0);
        el<BotaoSkin>("CmdA")->setOculto(true);
        el<BotaoSkin>("CmdA")->setOculto(false);
        el<BotaoSkin>("CmdA")->setRotulo(QStringLiteral("x"));
        el<TextoSkin>("Marca")->setTexto(QStringLiteral("y"));
        el<TextoSkin>("Marca")->setAtivo(true);
        el<AreaSkin>("Radar")->Redesenha();
        for (const QString& e : js()->nomesEstados())
            QVERIFY(m_skin->AplicaEstado(m_janela.get(), e));
        m_skin->DisparaItem(QStringLiteral("start"));
        QVERIFY(m_skin->AplicaJanela(m_janela.get(), QStringLiteral("Teste")));
        // Gives signals sent through the event loop or a timer the chance to arrive before the
        // logs are judged.
        QTest::qWait(50);
        QVERIFY(m_cliques.isEmpty());
        QVERIFY(m_rolagens.isEmpty());
        QCOMPARE(js()->diarioItens().size(), 0);   // a new application starts a new journal
    }

    void itemEntraNoDiarioEPisca()
    {
        // The click chooses the element over which the item will flash. The reference pixel is
        // read after it, with the pointer already resting on the button, so that the hover look is
        // not mistaken for the flash.
        QTest::mouseClick(tela(), Qt::LeftButton, {}, QPoint(80, 45));
        const QRgb antes = foto().pixel(80, 45);
        m_skin->DisparaItem(QStringLiteral("start"));
        QVERIFY(foto().pixel(80, 45) != antes);   // the flash over the clicked element
        QTRY_COMPARE_WITH_TIMEOUT(foto().pixel(80, 45), antes, 1000);
        QCOMPARE(js()->diarioItens(), QStringList{"start"});
        QCOMPARE(js()->nomesItens(), QStringList{"start"});
    }

    // A click whose handler hides its element flashes nothing where the element was.
    void itemNaoPiscaSobreElementoEscondido()
    {
        // The handler stores the geometry, hides the button and then fires the item, the order in
        // which a menu entry might close itself. A valid rectangle afterwards proves that the
        // handler ran.
        QRect r;
        connect(m_skin.get(), &Skin::Click, this, [&](skin::ElementoSkin* e) {
            r = e->geometria();
            if (auto* b = qobject_cast<BotaoSkin*>(e))
                b->setOculto(true);
            m_skin->DisparaItem(QStringLiteral("start"));
        });
        QTest::mouseClick(tela(), Qt::LeftButton, {}, QPoint(80, 45));
        QVERIFY(r.isValid());
        // Taken when a flash would still be on screen. If one had been drawn, the same area would
        // look different once it was over.
        const QImage logo = foto().copy(r);
        QTest::qWait(300); // the flash, had there been one, is over
        QCOMPARE(foto().copy(r), logo);
    }

    // The counter goes up with each call to Redesenha(), even when no painting happens between two
    // calls.
    void redesenhaConta()
    {
        auto* r = el<AreaSkin>("Radar");
        QCOMPARE(r->redesenhos(), 0);
        r->Redesenha();
        r->Redesenha();
        QCOMPARE(r->redesenhos(), 2);
    }

    // Judges wrapping by the bands of ink inside the element: one for a short word, at least three
    // for a long sentence. Text too long for the box must leave the last two pixel rows clean.
    void textoQuebraSozinho()
    {
        auto* t = el<TextoSkin>("Linhas");
        const QRect r = t->geometria();
        t->setTexto(QStringLiteral("curto"));
        QCOMPARE(linhasComTinta(foto(), r), 1);
        t->setTexto(QStringLiteral("Espécie ameaçada de extinção no Tobiru, com registros raros"));
        QVERIFY(linhasComTinta(foto(), r) >= 3);
        // Lines that do not fit are cut at the padding, not drawn into it.
        t->setTexto(QString(QStringLiteral("Espécie ameaçada de extinção no Tobiru ")).repeated(6));
        QCOMPARE(tinta(foto(), QRect(r.left(), r.bottom() - 1, r.width(), 2)), 0);
        // Byte 6 of the style: one elided line.
        t->setEstilo(estilo({{6, 255}}, 0));
        QCOMPARE(linhasComTinta(foto(), r), 1);
    }

    // "&&" draws one "&" in texts and captions, as a lone "&" marks a hidden mnemonic: "R && D"
    // and "R &&& D" both read "R & D".
    void eComercialDobrado()
    {
        // Compares drawings instead of strings, as the rule concerns what appears. In "&&&" the
        // first pair draws one "&" and the third is a hidden mnemonic mark, so it matches "&&";
        // "&&&&" is two pairs, draws two and must differ.
        auto* t = el<TextoSkin>("Linhas");
        t->setTexto(QStringLiteral("Silva && Souza"));
        const QImage dobrado = foto().copy(t->geometria());
        t->setTexto(QStringLiteral("Silva &&& Souza"));
        QCOMPARE(foto().copy(t->geometria()), dobrado);
        t->setTexto(QStringLiteral("Silva &&&& Souza"));
        QVERIFY(foto().copy(t->geometria()) != dobrado);
        auto* b = el<BotaoSkin>("Folgado");
        b->setRotulo(QStringLiteral("A && B"));
        const QImage rotulo = foto().copy(b->geometria());
        b->setRotulo(QStringLiteral("A &&& B"));
        QCOMPARE(foto().copy(b->geometria()), rotulo);
    }

    // A one-line text keeps its own blanks ("Lista Geral  -  Encontrados: 48"); line ends become blanks.
    void umaLinhaGuardaOsBrancos()
    {
        // The first pair shows that two blanks are drawn wider than one. The second then means
        // something: "\r\n" looks like "A B", so the pair becomes a single blank and not two.
        auto* t = el<TextoSkin>("Titulo");
        t->setTexto(QStringLiteral("A  -  B"));
        const QImage dois = foto().copy(t->geometria());
        t->setTexto(QStringLiteral("A - B"));
        QVERIFY(foto().copy(t->geometria()) != dois);
        t->setTexto(QStringLiteral("A\r\nB"));
        const QImage quebra = foto().copy(t->geometria());
        t->setTexto(QStringLiteral("A B"));
        QCOMPARE(foto().copy(t->geometria()), quebra);
    }

    // A padding larger than the box leaves a one-line caption whole.
    void margemNaoCortaALegenda()
    {
        const QImage img = foto();
        const QRect apertado = el<BotaoSkin>("Apertado")->geometria();
        const QRect folgado = el<BotaoSkin>("Folgado")->geometria();
        // Guards the comparison below, which two captions cut away completely would also satisfy.
        QVERIFY(tinta(img, folgado) > 20);
        QCOMPARE(tinta(img, apertado), tinta(img, folgado));
    }

    void estiloMudaODesenho_data()
    {
        QTest::addColumn<QByteArray>("registro");
        QTest::addColumn<int>("sentido");   // ink compared with the file's look: 0 same, 1 more
        QTest::newRow("tudo zero: o visual do arquivo") << bytesDe(estilo({}, 0)) << 0;
        QTest::newRow("byte 4: negrito") << bytesDe(estilo({{4, 255}}, 0)) << 1;
        QTest::newRow("inteiro: tamanho 14") << bytesDe(estilo({}, 14)) << 1;
        QTest::newRow("bytes 4,5,6 e 9: o título da barra") << bytesDe(estilo({{4, 255}, {5, 255}, {6, 255}}, 9)) << 1;
    }
    // Measures the same word before and after setting the style. The all-zero record must leave
    // the ink count as it was; bold or a larger size must raise it.
    void estiloMudaODesenho()
    {
        QFETCH(QByteArray, registro);
        QFETCH(int, sentido);
        auto* t = el<TextoSkin>("Linhas");
        // A short word stays on one line and is not elided, so the ink depends on weight and size
        // and not on how the text was broken.
        t->setTexto(QStringLiteral("Aves"));
        const int base = tinta(foto(), t->geometria());
        QVERIFY(base > 0);
        EstiloTextoSkin e;
        memcpy(e.bytes.data(), registro.constData(), 16);
        t->setEstilo(e);
        const int agora = tinta(foto(), t->geometria());
        if (sentido == 0)
            QCOMPARE(agora, base);
        else
            QVERIFY2(agora > base, qPrintable(QStringLiteral("%1 <= %2").arg(agora).arg(base)));
    }

    // The colour fills the mark only while it is active. Byte order is blue, green, red, so {130,
    // 130, 132, 255} must appear as (132, 130, 130). Four zeros mean no colour and let the
    // background show even when active.
    void corEAtivoDaMarca()
    {
        auto* m = el<TextoSkin>("Marca");
        const QPoint c = m->geometria().center();
        const QRgb fundo = foto().pixel(c);
        m->setCor(CorSkin{29, 37, 218, 255});
        QCOMPARE(foto().pixel(c), fundo);             // not active: the colour is the text's
        m->setAtivo(true);
        QCOMPARE(QColor(foto().pixel(c)), QColor(218, 37, 29));
        m->setCor(CorSkin{130, 130, 132, 255});
        QCOMPARE(QColor(foto().pixel(c)), QColor(132, 130, 130));
        m->setCor(CorSkin{0, 0, 0, 0});
        QCOMPARE(foto().pixel(c), fundo);             // no colour
    }

    // The elements and the JanelaSkin must be gone when RetiraSkin() returns. Removing again, or
    // passing null, must do nothing, and the window must be usable for a new application.
    void retiraSkinDuasVezes()
    {
        QPointer<ElementoSkin> a = js()->ElementoPorNome(QStringLiteral("CmdA"));
        QPointer<JanelaSkin> j = js();
        QPointer<QWidget> t = tela();
        QVERIFY(a && j && t);
        m_skin->RetiraSkin(m_janela.get());
        QVERIFY(!a);
        QVERIFY(!j);
        QVERIFY(!m_skin->ObtemJanela(m_janela.get()));
        QVERIFY(!m_skin->tela());
        QVERIFY(!m_skin->AplicaEstado(m_janela.get(), QStringLiteral("ScrollIn")));
        m_skin->RetiraSkin(m_janela.get());
        m_skin->RetiraSkin(nullptr);
        // The canvas may outlive the call and be deleted from the event loop, hence the polling,
        // although tela() already returns null.
        QTRY_VERIFY(!t);
        QCOMPARE(m_janela->childAt(5, 5), nullptr);
        QTest::mouseClick(m_janela.get(), Qt::LeftButton, {}, QPoint(50, 52));
        QVERIFY(m_cliques.isEmpty());
        // And it can be applied again.
        QVERIFY(m_skin->AplicaJanela(m_janela.get(), QStringLiteral("Teste")));
        QTest::mouseClick(tela(), Qt::LeftButton, {}, QPoint(50, 52));
        QCOMPARE(m_cliques, QStringList{"CmdA"});
    }

    // An event handler that removes the skin (the menu unloading itself) or destroys the window.
    void retiraDentroDoEvento_data()
    {
        QTest::addColumn<bool>("destroiJanela");
        QTest::addColumn<QPoint>("ponto");
        QTest::newRow("clique retira a skin") << false << QPoint(50, 52);
        QTest::newRow("clique destrói a janela") << true << QPoint(50, 52);
        QTest::newRow("rolagem retira a skin") << false << QPoint(298, 192);
        QTest::newRow("rolagem destrói a janela") << true << QPoint(298, 192);
    }
    // The skin is taken away while it is still handling the event that raised the signal, so its
    // code must not touch the element, the canvas or the window after emitting. The recorders from
    // init() were connected first and log the event before this handler runs.
    void retiraDentroDoEvento()
    {
        QFETCH(bool, destroiJanela);
        QFETCH(QPoint, ponto);
        QPointer<ElementoSkin> a = js()->ElementoPorNome(QStringLiteral("CmdA"));
        auto retira = [&] {
            m_skin->DisparaItem(QStringLiteral("start"));
            // Ownership is given up because deleteLater() will delete the window; keeping it in
            // the unique_ptr would delete it twice. Deletion is put off since the window's own
            // canvas is still inside its event handler.
            if (destroiJanela)
                m_janela.release()->deleteLater();
            else
                m_skin->RetiraSkin(m_janela.get());
        };
        connect(m_skin.get(), &Skin::Click, this, retira);
        connect(m_skin.get(), &Skin::Scroll, this, retira);
        // On the arrow the press itself scrolls and triggers the removal; on the button it takes
        // the release. That is why the release is sent only if a canvas still exists after the
        // wait.
        QTest::mousePress(tela(), Qt::LeftButton, {}, ponto);
        QTest::qWait(500);                // the arrow's repeat would have fired by now
        if (QWidget* t = m_skin->tela())
            QTest::mouseRelease(t, Qt::LeftButton, {}, ponto);
        QTRY_VERIFY(!a);
        QCOMPARE(m_cliques.size() + m_rolagens.size(), 1);   // exactly the one event
        QVERIFY(!m_skin->tela());
    }

    void janelaComForma()
    {
        QWidget w;
        Skin s;
        QVERIFY(s.CarregaSkin(fixture("basica")));
        QVERIFY(s.AplicaJanela(&w, QStringLiteral("Forma")));
        QCOMPARE(w.size(), QSize(200, 120));
        QVERIFY(w.testAttribute(Qt::WA_TranslucentBackground));
        // The window exists where the visible elements are drawn opaque: inside their rectangles,
        // their rounded corners left out.
        auto confere = [&](const QRegion& elementos) {
            // Two limits on the mask: no part of it may lie outside the visible elements, and it
            // must reach into each rectangle shrunk by 8 pixels a side, where rounded corners play
            // no part. A 60x30 element is thus tested at its inner 44x14.
            QVERIFY(w.mask().subtracted(elementos).isEmpty());
            for (const QRect& r : elementos)
                QVERIFY(w.mask().contains(r.adjusted(8, 8, -8, -8)));
        };
        confere(QRegion(0, 0, 60, 30));
        // Showing the list must widen the mask and hiding it must narrow it again, so the shape
        // follows the visible elements and is not fixed when the skin is applied.
        QVERIFY(s.AplicaEstado(&w, QStringLiteral("ListaIn")));
        confere(QRegion(0, 0, 60, 30) + QRegion(70, 0, 100, 80));
        QVERIFY(s.AplicaEstado(&w, QStringLiteral("ListaOut")));
        confere(QRegion(0, 0, 60, 30));
        s.RetiraSkin(&w);
        // Removal must undo what applying did to the window, both the mask and the translucent
        // background.
        QVERIFY(w.mask().isEmpty());
        QVERIFY(!w.testAttribute(Qt::WA_TranslucentBackground));
    }

    void janelaDestruidaAntesDeRetirar()
    {
        QPointer<ElementoSkin> a = js()->ElementoPorNome(QStringLiteral("CmdA"));
        // Destroying the window takes the elements with it. The skin must notice, as tela() has to
        // be null afterwards, and cleanup() then destroys the skin with no window left.
        m_janela.reset();
        QVERIFY(!a);
        m_skin->RetiraSkin(nullptr);
        QVERIFY(!m_skin->tela());
    }

    // Writes the fixture window to the file named by ORQ_SKIN_CAPTURA, for a look by eye.
    void captura()
    {
        // Empty when the variable is not set. The test then still draws the window and checks for
        // ink, but writes no file.
        const QString destino = qEnvironmentVariable("ORQ_SKIN_CAPTURA");
        el<TextoSkin>("Linhas")->setTexto(QStringLiteral("Espécie ameaçada de extinção no Tobiru"));
        auto* m = el<TextoSkin>("Marca");
        m->setCor(CorSkin{29, 37, 218, 255});
        m->setAtivo(true);
        m->setTexto(QStringLiteral("EN"));
        el<TextoSkin>("Titulo")->setEstilo(estilo({{4, 255}, {5, 255}, {6, 255}}, 9));
        el<RolagemSkin>("Scroll")->setValor(4);
        QVERIFY(m_skin->AplicaEstado(m_janela.get(), QStringLiteral("PainelIn")));
        // Lets the panel's slide finish so that the picture shows it in place. The pointer is then
        // put on CmdA to capture the hover look as well.
        QTest::qWait(250);
        QTest::mouseMove(tela(), QPoint(80, 45));
        const QImage img = foto();
        QVERIFY(tinta(img, QRect(0, 0, 320, 220)) > 200);
        if (!destino.isEmpty())
            QVERIFY(img.save(destino));
    }
};

// Supplies main() with a QApplication and runs the slots of the class. The .moc include after it
// is required because a Q_OBJECT class defined in a .cpp file needs its generated code in the same
// translation unit.
QTEST_MAIN(TstSkin)
#include "tst_skin.moc"
