// The maps window on real fixture skins and real Jet databases: both map kinds, the linked unit
// lists driven by the mouse, repeated showings and a missing skin.
#include "Programa.h"

#include "Mensagens.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace teste;

namespace {

// Listed in order of neither number nor name, so the sorted lists the tests expect cannot come
// from the order of insertion. One name starts with a small accented letter to test the text
// order.
const QList<QPair<int, QString>> unidades = {
    {20, QStringLiteral("Reserva Biológica do Tobiru")}, {3, QStringLiteral("Estação Ecológica do Lomira")},
    {12, QStringLiteral("Parque Estadual das Orquídeas")}, {7, QStringLiteral("área de Proteção Ambiental da Serra")},
    {1, QStringLiteral("Floresta Nacional do Rio Claro")},
};

QStringList textos(QComboBox* c)
{
    QStringList t;
    for (int i = 0; i < c->count(); ++i)
        t << c->itemText(i);
    return t;
}
// The unit number each entry carries; it links the two lists. toInt() also gives 0 for an entry
// without data, so the 0 of the heading entry means "no unit" either way.
QList<int> dados(QComboBox* c)
{
    QList<int> d;
    for (int i = 0; i < c->count(); ++i)
        d << c->itemData(i).toInt();
    return d;
}

// The user opens the list and clicks the entry at `indice` with the mouse.
bool escolhe(QComboBox* c, int indice)
{
    // The popup must be on screen before its rows are measured, because the view lays them out for
    // its real size.
    c->showPopup();
    QAbstractItemView* v = c->view();
    if (!QTest::qWaitForWindowExposed(v->window()))
        return false;
    const QRect r = v->visualRect(v->model()->index(indice, 0));
    if (!r.isValid()) {
        qWarning() << "entrada fora da vista" << indice << r << v->geometry();
        return false;
    }
    // visualRect() is in viewport coordinates, so the click goes to the viewport: its middle
    // across, the centre of the row down.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(v->viewport()->width() / 2, r.center().y()));
    // Lets pending events run, so that the popup can close before it is checked.
    QTest::qWait(10);
    if (v->isVisible())
        qWarning() << "lista ainda aberta" << indice << r;
    // A list that has closed is the sign that the click was taken as a choice; one still open
    // makes the caller's check fail.
    return !v->isVisible();
}

} // namespace

// The form is the one object that FrmMapas::objeto() returns, shared by all tests, while `p` is
// built anew for each test and data row. That is why several tests check that the form is unloaded
// and its TipoMapa emptied.
class TstMapas : public QObject {
    Q_OBJECT
    FrmMapas& mapas = FrmMapas::objeto();
    std::unique_ptr<Programa> p;

    // TipoMapa has to be set before Mostra(), since it decides the skin, the title and whether the
    // unit lists appear. Unloading empties it, so it is set again for each showing.
    void mostra(const QString& tipo)
    {
        mapas.TipoMapa = tipo;
        mapas.Mostra();
    }

private slots:
    // Gives each test both skins, a database with the five units and an open connection. The main
    // window is not started here; semSkin() needs it and starts it itself.
    void init()
    {
        p = std::make_unique<Programa>();
        QVERIFY(p->skinsTeste({QStringLiteral("mapabio"), QStringLiteral("mapauc")}));
        QVERIFY(p->banco({}, {}, unidades));
        QVERIFY(p->conecta());
    }
    void cleanup() { p.reset(); }

    void janela_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("listas");
        QTest::newRow("biomas") << "mapabio" << "Mapa Biomas" << false;
        QTest::newRow("unidades") << "mapauc" << QStringLiteral("Mapa Unidades de Conservação") << true;
    }
    void janela()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, titulo);
        QFETCH(bool, listas);
        // A marker that a query would overwrite. If it is still there after showing the biomes
        // map, no SQL text was set for that map.
        Global::sql = QStringLiteral("sentinela");
        mostra(tipo);
        QVERIFY(mapas.carregado());
        QWidget* j = mapas.janela();
        QVERIFY(QTest::qWaitForWindowExposed(j));
        QCOMPARE(j->windowTitle(), titulo);
        QCOMPARE(mapas.TipoMapa, tipo);
        QCOMPARE(j->size(), QSize(803, 512));
        QCOMPARE(j->minimumSize(), j->maximumSize()); // the user cannot resize it
        QVERIFY(!(j->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // The system frame stays: caption and close button.
        QVERIFY(!(j->windowFlags() & Qt::FramelessWindowHint));
        QVERIFY(j->windowFlags() & Qt::WindowTitleHint);
        QVERIFY(j->windowFlags() & Qt::WindowCloseButtonHint);
        // The lookup returns a pointer, which is checked before the skin's name is read.
        skin::JanelaSkin* js = mapas.SknMapas->ObtemJanela(j);
        QVERIFY(js);
        QCOMPARE(js->nome(), QStringLiteral("Mapas"));
        // isVisibleTo() asks whether the frame would show along with its window, so the answer
        // does not depend on the window itself being on screen.
        QCOMPARE(mapas.FrUC->isVisibleTo(j), listas);
        QCOMPARE(mapas.FrUC->geometry(), QRect(430, 4, 317, 27));
        QCOMPARE(mapas.FrUC->palette().color(QPalette::Window), QColor(222, 222, 222));
        QCOMPARE(mapas.CmbNum->geometry(), QRect(2, 2, 47, 22));
        QCOMPARE(mapas.CmbNome->geometry(), QRect(52, 2, 261, 22));
        for (QComboBox* c : {mapas.CmbNum, mapas.CmbNome}) {
            QVERIFY(!c->isEditable());
            QCOMPARE(c->font().family(), QStringLiteral("Arial"));
            QCOMPARE(c->font().pointSizeF(), 8.25);
        }
        if (listas) {
            // The query sorts by description only; the number list is nevertheless in numeric
            // order, as listas() checks.
            QCOMPARE(Global::sql, QStringLiteral("SELECT Numero, Descricao FROM Unidade_De_Conservacao ORDER BY Descricao"));
            QCOMPARE(mapas.CmbNum->currentText(), QStringLiteral("--"));
            QCOMPARE(mapas.CmbNome->currentText(), QStringLiteral("Lista das Unidades de Conservação"));
        } else {
            QCOMPARE(Global::sql, QStringLiteral("sentinela")); // the database is not touched
            QCOMPARE(mapas.CmbNum->count(), 0);
        }
        // The record set must be closed again once the lists are filled, and stay closed for the
        // biomes map.
        QVERIFY(!Global::registros.isOpen());

        // The window, skin and lists together, for looking at.
        QDir().mkpath(QStringLiteral(ORQ_SCREENSHOTS));
        j->grab().save(QStringLiteral(ORQ_SCREENSHOTS "/") + tipo + QStringLiteral(".png"));

        // Under the skin's canvas the window carries the region's outline, near-black on white,
        // unscaled from 0, 0 (800 x 511, inside the 803 x 512 client area).
        QWidget* canvas = mapas.SknMapas->tela();
        QVERIFY(canvas);
        // With the canvas hidden, the grab shows what the window itself paints underneath. The
        // canvas is shown again straight afterwards.
        canvas->hide();
        const QImage fundo = j->grab().toImage();
        canvas->show();
        QCOMPARE(fundo.size(), QSize(803, 512));
        // This point is outside the 800 x 511 image. White here shows that the image is neither
        // stretched nor repeated to fill the window.
        QCOMPARE(fundo.pixelColor(801, 511), QColor(Qt::white));
        const QImage esperado(QStringLiteral(":/mapas/fundo_mapas.bmp"));
        QCOMPARE(esperado.size(), QSize(800, 511));
        // Every fifth pixel both ways is compared: 160 columns by 103 rows, 16,480 points.
        int escuros = 0, diferentes = 0;
        for (int y = 0; y < 511; y += 5)
            for (int x = 0; x < 800; x += 5) {
                escuros += qGray(fundo.pixel(x, y)) < 60;
                // The list frame is a child of the window and covers part of the background in the
                // grab, so its area is left out while it is visible.
                if (!mapas.FrUC->isVisible() || !mapas.FrUC->geometry().contains(x, y))
                    diferentes += fundo.pixel(x, y) != esperado.pixel(x, y);
            }
        // The comparison alone would also pass if both images were blank; more than 100 dark
        // points show that an outline is really drawn.
        QVERIFY2(escuros > 100, qPrintable(QString::number(escuros)));
        QCOMPARE(diferentes, 0);

        // A QPointer turns null when its widget is destroyed. It is checked right after
        // Descarrega(), without running events, so the window must be gone by the time the call
        // returns.
        QPointer<QWidget> antiga = j;
        mapas.Descarrega();
        QVERIFY(!mapas.carregado());
        QVERIFY(mapas.TipoMapa.isEmpty());
        QVERIFY(!antiga);
    }

    void listas()
    {
        mostra(QStringLiteral("mapauc"));
        // Ordered by value: as text, 12 and 20 would come before 3.
        QCOMPARE(textos(mapas.CmbNum), (QStringList{"--", "1", "3", "7", "12", "20"}));
        QCOMPARE(dados(mapas.CmbNum), (QList<int>{0, 1, 3, 7, 12, 20}));
        // The database's text order: case and accents do not come first.
        QCOMPARE(textos(mapas.CmbNome),
                 (QStringList{QStringLiteral("Lista das Unidades de Conservação"),
                              QStringLiteral("área de Proteção Ambiental da Serra"),
                              QStringLiteral("Estação Ecológica do Lomira"), QStringLiteral("Floresta Nacional do Rio Claro"),
                              QStringLiteral("Parque Estadual das Orquídeas"), QStringLiteral("Reserva Biológica do Tobiru")}));
        // The same units in name order. Position and number do not match between the lists: unit 7
        // is entry 1 here but entry 3 in the number list.
        QCOMPARE(dados(mapas.CmbNome), (QList<int>{0, 7, 3, 1, 12, 20}));
        QCOMPARE(mapas.CmbNum->currentIndex(), 0);
        QCOMPARE(mapas.CmbNome->currentIndex(), 0);
    }

    void tabelaVazia()
    {
        // Resetting first destroys the old program before the new one is built. Assigning the new
        // one directly would have both alive for a moment.
        p.reset();
        p = std::make_unique<Programa>();
        QVERIFY(p->skinTeste(QStringLiteral("mapauc")));
        QVERIFY(p->banco({}));
        QVERIFY(p->conecta());
        mostra(QStringLiteral("mapauc"));
        // With no units the heading entries are still added and selected, so neither list is ever
        // without a current entry.
        QCOMPARE(textos(mapas.CmbNum), QStringList{"--"});
        QCOMPARE(textos(mapas.CmbNome), QStringList{QStringLiteral("Lista das Unidades de Conservação")});
        QCOMPARE(mapas.CmbNum->currentIndex(), 0);
        QCOMPARE(mapas.CmbNome->currentIndex(), 0);
    }

    // A choice of the user in one list selects the same unit in the other; the other list's handler
    // then finds its own unit already selected. Counts are the selection changes of each list.
    void escolha_data()
    {
        QTest::addColumn<QString>("preparo"); // "num:<i>" or "nome:<i>", chosen first (or empty)
        QTest::addColumn<QString>("lista");   // the list the user chooses in: "num" or "nome"
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("num");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("mudancasNum");
        QTest::addColumn<int>("mudancasNome");
        const QString lista = QStringLiteral("Lista das Unidades de Conservação");
        const QString orquideas = QStringLiteral("Parque Estadual das Orquídeas");
        // Unit 12 happens to be entry 4 in both lists, so this row alone would also pass if the
        // lists were linked by position. The last row, with entry 1 for unit 7, rules that out.
        QTest::newRow("nome da 12") << "" << "nome" << 4 << "12" << orquideas << 1 << 1;
        QTest::newRow("numero 12") << "" << "num" << 4 << "12" << orquideas << 1 << 1;
        // The first choice has already moved both lists to unit 12, so choosing it again changes
        // neither and no signal is counted.
        QTest::newRow("12 de novo pelo nome") << "num:4" << "nome" << 4 << "12" << orquideas << 0 << 0;
        // The heading entries are linked like units: going back to "--" also brings back the
        // heading of the name list.
        QTest::newRow("-- volta a lista") << "num:4" << "num" << 0 << "--" << lista << 1 << 1;
        QTest::newRow("lista volta a --") << "nome:4" << "nome" << 0 << "--" << lista << 1 << 1;
        QTest::newRow("a mesma entrada") << "" << "num" << 0 << "--" << lista << 0 << 0;
        QTest::newRow("minusculas primeiro") << "" << "nome" << 1 << "7"
                                             << QStringLiteral("área de Proteção Ambiental da Serra") << 1 << 1;
    }
    void escolha()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, lista);
        QFETCH(int, indice);
        QFETCH(QString, num);
        QFETCH(QString, nome);
        QFETCH(int, mudancasNum);
        QFETCH(int, mudancasNome);
        mostra(QStringLiteral("mapauc"));
        QVERIFY(QTest::qWaitForWindowExposed(mapas.janela()));
        if (!preparo.isEmpty()) {
            const QStringList pr = preparo.split(QLatin1Char(':'));
            QVERIFY(escolhe(pr[0] == QLatin1String("num") ? mapas.CmbNum : mapas.CmbNome, pr[1].toInt()));
        }
        // The spies are created after the prepared choice, so its changes are not counted.
        QSignalSpy sNum(mapas.CmbNum, &QComboBox::currentIndexChanged);
        QSignalSpy sNome(mapas.CmbNome, &QComboBox::currentIndexChanged);
        QVERIFY(escolhe(lista == QLatin1String("num") ? mapas.CmbNum : mapas.CmbNome, indice));
        QCOMPARE(mapas.CmbNum->currentText(), num);
        QCOMPARE(mapas.CmbNome->currentText(), nome);
        QCOMPARE(sNum.count(), mudancasNum);
        QCOMPARE(sNome.count(), mudancasNome);
        // The tag is a plain C string; wrapping the other side in QLatin1String makes this compare
        // the text and not the pointers.
        if (QTest::currentDataTag() == QLatin1String("numero 12")) {
            QDir().mkpath(QStringLiteral(ORQ_SCREENSHOTS));
            mapas.janela()->grab().save(QStringLiteral(ORQ_SCREENSHOTS "/mapauc_12.png"));
        }
    }

    // Where a number is carried twice, the first entry carrying it is the one selected: choosing the
    // second "7" selects the first name of 7, whose handler moves the number list to the first "7".
    void numeroRepetido()
    {
        p.reset();
        p = std::make_unique<Programa>();
        QVERIFY(p->skinTeste(QStringLiteral("mapauc")));
        // Sorted by name, the list becomes Alameda Sete, Bosque Sete, Nove. The first name for 7
        // is therefore Alameda Sete, although Bosque Sete is given first.
        QVERIFY(p->banco({}, {}, {{7, QStringLiteral("Bosque Sete")}, {7, QStringLiteral("Alameda Sete")}, {9, QStringLiteral("Nove")}}));
        QVERIFY(p->conecta());
        mostra(QStringLiteral("mapauc"));
        QCOMPARE(textos(mapas.CmbNum), (QStringList{"--", "7", "7", "9"}));
        QSignalSpy sNum(mapas.CmbNum, &QComboBox::currentIndexChanged);
        QVERIFY(escolhe(mapas.CmbNum, 2));
        QCOMPARE(mapas.CmbNome->currentText(), QStringLiteral("Alameda Sete"));
        QCOMPARE(mapas.CmbNum->currentIndex(), 1);
        // The user's click moves the list from 0 to 2, and the name list's handler moves it from 2
        // to 1. It stops there because Alameda Sete is already selected.
        QCOMPARE(sNum.count(), 2);
    }

    void segundaVez()
    {
        mostra(QStringLiteral("mapauc"));
        // Leaves a selection other than the first, so that the second showing can prove it starts
        // from the headings again.
        escolhe(mapas.CmbNum, 3);
        QPointer<QWidget> primeira = mapas.janela();
        mapas.janela()->close(); // the user closes the window
        QVERIFY(!mapas.carregado());
        QVERIFY(mapas.TipoMapa.isEmpty());
        // After a close by the user the form counts as unloaded at once, but the widget may be
        // destroyed a little later, so this check keeps running events until it is gone.
        QTRY_VERIFY(!primeira);
        mostra(QStringLiteral("mapauc"));
        // One heading and five units. Entries left from the first showing would make it more.
        QCOMPARE(mapas.CmbNum->count(), 6);
        QCOMPARE(mapas.CmbNome->count(), 6);
        QCOMPARE(mapas.CmbNum->currentIndex(), 0);
        QCOMPARE(mapas.CmbNome->currentIndex(), 0);
    }

    // The program's own map skins, when the program folder has them.
    void skinsReais_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::newRow("mapabio") << "mapabio";
        QTest::newRow("mapauc") << "mapauc";
    }
    void skinsReais()
    {
        QFETCH(QString, tipo);
        const QString real = QStringLiteral(ORQ_PROGRAM_DIR "/") + tipo + QStringLiteral(".skn");
        if (!QFile::exists(real))
            QSKIP("the program folder has no map skins yet");
        const QString destino = p->caminho(tipo + QStringLiteral(".skn"));
        // QFile::copy() does not overwrite an existing file, so the test skin that init() put
        // there has to be removed first.
        QVERIFY(QFile::remove(destino) && QFile::copy(real, destino));
        mostra(tipo);
        QVERIFY(mapas.carregado());
        QVERIFY(QTest::qWaitForWindowExposed(mapas.janela()));
        QVERIFY(mapas.SknMapas->ObtemJanela(mapas.janela()));
        QCOMPARE(mapas.janela()->size(), QSize(803, 512));
        // The skin is the real one but the units are still those of the test database, so entry 4
        // is unit 12.
        if (tipo == QLatin1String("mapauc"))
            QVERIFY(escolhe(mapas.CmbNum, 4));
        QDir().mkpath(QStringLiteral(ORQ_SCREENSHOTS));
        mapas.janela()->grab().save(QStringLiteral(ORQ_SCREENSHOTS "/real_") + tipo + QStringLiteral(".png"));
    }

    void tipoVazio()
    {
        // An empty type is ignored silently, unlike a type whose skin file is missing: no window
        // and no message.
        mostra(QString());
        QVERIFY(!mapas.carregado());
        QVERIFY(p->mensagens.isEmpty());
    }

    // A missing skin: the message, then the main window closes and the program ends.
    void semSkin_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::newRow("mapabio") << "mapabio";
        QTest::newRow("mapauc") << "mapauc";
    }
    void semSkin()
    {
        QFETCH(QString, tipo);
        // The program from init() has both skins, so it is replaced by one that gets none.
        p.reset();
        p = std::make_unique<Programa>();
        // The main window has to be running, because its closing is part of what is tested.
        QVERIFY(p->iniciaPrincipal({}, unidades));
        // The spy is set up before the showing, since the end is signalled during that call.
        QSignalSpy fim(p->principal.get(), &frmMain::terminou);
        QVERIFY(!QFile::exists(p->caminho(tipo + QStringLiteral(".skn"))));
        mostra(tipo);
        QCOMPARE(p->mensagens, QStringList{MsgArquivosAlterados});
        QVERIFY(!mapas.carregado());
        // The form object still exists after it is unloaded, so it can be asked. The end must be
        // signalled exactly once, even though the failure and the closing both lead there.
        QVERIFY(!p->principal->carregado());
        QCOMPARE(fim.count(), 1);
    }
};

// Supplies main() with the Qt application; as the class with Q_OBJECT is declared in a .cpp file,
// its .moc has to be included below.
QTEST_MAIN(TstMapas)
#include "tst_mapas.moc"
