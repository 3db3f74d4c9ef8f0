// Topic texts, photos and maps; the category bar; the group topic texts.
#include "Programa.h"
#include "tests/platform/files/NaoRegulares.h"
#include "Mensagens.h"
#include "platform/richtext/VisaoRTF.h"
#include "platform/ui/CaixaImagem.h"

#include <QFrame>
#include <QtTest>

#include <sys/stat.h>

using namespace teste;

namespace {
// A text of exactly n estimated lines: n - 1 lines of 51 characters and a blank, then a short one.
QString linhas(int n)
{
    QString t;
    // Starting at 1 leaves the last line to "fim". linhas(1) is just "fim", linhas(0) is empty,
    // and linhas(3) has 52 + 52 + 3 = 107 characters.
    for (int i = 1; i < n; ++i)
        t += QString(51, QLatin1Char('x')) + QLatin1Char(' ');
    if (n > 0)
        t += QStringLiteral("fim");
    return t;
}

// The species that most tests open. Its number 9 is the one the two photos in init() carry. The
// 60-line text is long enough to bring up the scroll bar and "Curta." is not. init() creates
// mapa_tb.jpg but never falta.jpg, so the Brazil map has a name and no file.
Especie especieCompleta()
{
    Especie e(9, 4, QStringLiteral("Chrysocyon brachyurus"), QStringLiteral("VU - Vulnerável"));
    e.com(QStringLiteral("Justificativas"), linhas(60));
    e.com(QStringLiteral("Distribuicao"), QStringLiteral("Curta."));
    e.com(QStringLiteral("MapaTobiru"), QStringLiteral("mapa_tb.jpg"));
    e.com(QStringLiteral("MapaBrasil"), QStringLiteral("falta.jpg"));
    return e;
}
} // namespace

// Each test gets its own program in `a`: Qt Test runs init() and cleanup() around every test
// function and every data row, so no open record, bar state or message carries over.
class TstTopicos : public QObject {
    Q_OBJECT
    Programa* a = nullptr;

    // Runs a "Geral" query and clicks the first result. With the single species of init() that
    // result is species 9. The click's outcome is returned, so callers wrap the call in QVERIFY;
    // otherwise a record that did not open would only show up in later comparisons.
    bool abreRegistro()
    {
        a->principal->tipoCons = QStringLiteral("Geral");
        a->principal->Consulta();
        return a->clica(QStringLiteral("Cmd_Res1"));
    }

private slots:
    void init()
    {
        a = new Programa;
        // The second photo has a null third field on purpose: its caption must then be "Foto: Rui
        // Sá", with no leading text and dash.
        QVERIFY(a->completo({especieCompleta()},
                            {Foto{9, QStringLiteral("lobo1.jpg"), QStringLiteral("Ana Lima"), QStringLiteral("Adulto")},
                             Foto{9, QStringLiteral("lobo2.JPG"), QStringLiteral("Rui Sá"), QVariant()}}));
        QVERIFY(a->imagem(QStringLiteral("pomxe7tqa/mapa_tb.jpg")));
        QVERIFY(a->imagem(QStringLiteral("pomxe7tqa/lobo1.jpg")));
        // On disk the name is Lobo2.jpg while the record says lobo2.JPG, so loading it needs a
        // lookup that ignores case. The 200 x 150 size lets mapaEFotos() recognise this picture by
        // its width.
        QVERIFY(a->imagem(QStringLiteral("pomxe7tqa/Lobo2.jpg"), {200, 150}));
        // The database and the pictures are in place before the program starts.
        QVERIFY(a->inicia());
    }
    void cleanup()
    {
        // categoriaNoGrupo() puts another program in `a`; this deletes whichever one is current.
        delete a;
        a = nullptr;
    }

    void estimaRolagem_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("esperado");
        // The rows sit on both sides of each step. Up to 45 lines the result is n - 20, so 45
        // gives 25. From 46 on it is 8 less, so 46 gives 18 and 98 gives 70. From 99 on it is
        // another 20 less, so 99 gives 99 - 48 = 51. Texts under 20 lines give negative results,
        // which are kept as they are.
        for (auto [n, r] : {std::pair{0, -20}, {20, 0}, {21, 1}, {45, 25}, {46, 18}, {98, 70}, {99, 51}})
            QTest::addRow("%d linhas", n) << linhas(n) << r;
        QTest::newRow("51 caracteres: uma linha") << QString(51, QLatin1Char('a')) << -19;
        // 9 + 1 + 42 = 52 characters. The text is broken after the blank, into 10 and 42, although
        // it is no longer than the 52 characters a line without blanks holds. Two lines less 20
        // give -18.
        QTest::newRow("52 com branco em 10: duas") << QString(9, QLatin1Char('a')) + QLatin1Char(' ') + QString(42, QLatin1Char('b')) << -18;
        // A blank in position 52 still belongs to the first line; only the "b" goes to the second.
        QTest::newRow("branco na posicao 52") << QString(51, QLatin1Char('a')) + QLatin1Char(' ') + QStringLiteral("b") << -18;
        // Without a blank the cut falls after 52 characters, so 104 make exactly two lines and no
        // empty third one.
        QTest::newRow("sem brancos: linhas de 52") << QString(104, QLatin1Char('a')) << -18;
        QTest::newRow("sem brancos, 53") << QString(53, QLatin1Char('a')) << -18;
        // The ten characters, carriage returns and line feeds included, fit in one estimated line:
        // 1 - 20 = -19. Counting the breaks as line ends would give four lines and -16.
        QTest::newRow("quebras contam como caracteres") << QStringLiteral("a\r\nb\r\nc\r\nd") << -19;
        // Eight million characters: 160,000 lines of 50 (49 letters and a blank), then 8 million
        // without a blank (153,847 lines of 52 and one of 4): 313,847 lines, less 20, 8 and 20.
        QString grande;
        // 160,000 x 50 plus 8,000,000 is 16,000,000 characters; reserving them at once avoids
        // repeated reallocation while the text grows.
        grande.reserve(16'000'000);
        for (int i = 0; i < 160'000; ++i)
            grande += QString(49, QLatin1Char('p')) + QLatin1Char(' ');
        grande += QString(8'000'000, QLatin1Char('q'));
        QTest::newRow("texto grande") << grande << 313'847 - 20 - 8 - 20;
    }
    void estimaRolagem()
    {
        QFETCH(QString, texto);
        QFETCH(int, esperado);
        QCOMPARE(frmMain::EstimaRolagem(texto), esperado);
    }

    void topicoDeTexto()
    {
        QVERIFY(abreRegistro());
        // Opening the record may already have written to the log. Clearing it here lets the test
        // demand that ScrollOut is the only entry the click adds.
        a->limpaDiario();
        QVERIFY(a->clica(QStringLiteral("CmdJustificativa")));
        frmMain& m = *a->principal;
        QCOMPARE(m.TxtScroll->Texto(), linhas(60));
        QVERIFY(m.FrGeral->isVisible() && !m.ImgFoto->isVisible());
        QCOMPARE(a->texto(QStringLiteral("txtTit_Geral"))->Texto(), QStringLiteral("Justificativas"));
        QCOMPARE(a->texto(QStringLiteral("txtCrd_Foto"))->Texto(), QString());
        skin::RolagemSkin* s = a->rolagem(QStringLiteral("Scroll"));
        // 60 lines fall in the range that loses 20 and then 8, so the bar runs from 0 to 32.
        QCOMPARE(s->Maximo(), 60 - 20 - 8);
        QCOMPARE(s->Minimo(), 0);
        QCOMPARE(s->Valor(), 0);
        QCOMPARE(a->diario(), QStringList{QStringLiteral("ScrollOut")});
        QCOMPARE(m.topoTxtScrollTwips(), -30);
        // A short text hides the bar.
        QVERIFY(a->clica(QStringLiteral("CmdDistribuicao")));
        // "Curta." is one line, for which the estimate is -19. That number does not reach the bar:
        // its maximum is 1 and its value is back at 0.
        QCOMPARE(s->Maximo(), 1);
        QCOMPARE(s->Valor(), 0);
        QCOMPARE(s->PassoA(), 1);
        QCOMPARE(s->PassoB(), 0);
        QCOMPARE(a->diario().last(), QStringLiteral("ScrollIn"));
        // The topic is stored as "Distribuicao", but the title shown carries the accents.
        QCOMPARE(a->texto(QStringLiteral("txtTit_Geral"))->Texto(), QStringLiteral("Distribuição"));
        // The record's own elements stay.
        QCOMPARE(a->texto(QStringLiteral("TxtEspecie"))->Texto(), QStringLiteral("Chrysocyon brachyurus"));
        QVERIFY(!a->oculto(QStringLiteral("Lat_Mam")));
    }

    void mapaEFotos()
    {
        QVERIFY(abreRegistro());
        frmMain& m = *a->principal;
        QVERIFY(a->clica(QStringLiteral("CmdMTB")));
        // Picture and text frame exclude each other: showing the map hides FrGeral, just as a text
        // topic hides ImgFoto.
        QVERIFY(m.ImgFoto->isVisible() && !m.ImgFoto->vazia() && !m.FrGeral->isVisible());
        QCOMPARE(m.FotoAtual, QStringLiteral("mapa_tb.jpg"));
        QCOMPARE(a->texto(QStringLiteral("txtTit_Geral"))->Texto(), QStringLiteral("Ocorrência no Estado do Tobiru"));
        QCOMPARE(a->diario().last(), QStringLiteral("ScrollIn"));

        QVERIFY(a->clica(QStringLiteral("CmdMaq1")));
        QCOMPARE(m.FotoAtual, QStringLiteral("lobo1.jpg"));
        // The caption joins the photo's third field and its author. A photo also clears the title
        // that the map had set.
        QCOMPARE(a->texto(QStringLiteral("txtCrd_Foto"))->Texto(), QStringLiteral("Adulto - Foto: Ana Lima"));
        QCOMPARE(a->texto(QStringLiteral("txtTit_Geral"))->Texto(), QString());
        QVERIFY(a->clica(QStringLiteral("CmdMaq2"))); // found although the case differs
        // FotoAtual keeps the spelling of the record, not that of the file on disk.
        QCOMPARE(m.FotoAtual, QStringLiteral("lobo2.JPG"));
        QCOMPARE(m.ImgFoto->imagem().width(), 200);
        QCOMPARE(a->texto(QStringLiteral("txtCrd_Foto"))->Texto(), QStringLiteral("Foto: Rui Sá"));
        QVERIFY(a->mensagens.isEmpty());
        // Back from a picture returns to the record.
        QVERIFY(m.historicoAtual()[1] == m.historicoAtual()[0]);
    }

    // The file named is the file read: a missing name is not stood in for by the name with an
    // image suffix appended, and only a regular file is read.
    void figuraQueFalta_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("arquivo"); // the file the button reads, in the data folder
        QTest::addColumn<QString>("preparo");
        QTest::newRow("mapa ausente") << "CmdMBR" << "falta.jpg" << "ausente";
        QTest::newRow("mapa ausente, .png ao lado") << "CmdMBR" << "falta.jpg" << "png ao lado";
        // Opening a FIFO for reading normally waits for a writer, and /dev/zero in the next row
        // never ends. Code that opened either one as a picture could hang here instead of
        // reporting the missing file.
        QTest::newRow("mapa uma fila FIFO") << "CmdMBR" << "falta.jpg" << "fifo";
        QTest::newRow("mapa ligado a /dev/zero") << "CmdMBR" << "falta.jpg" << "zero";
        QTest::newRow("foto ausente, .png ao lado") << "CmdMaq2" << "lobo2.JPG" << "png ao lado";
        QTest::newRow("foto uma fila FIFO") << "CmdMaq2" << "lobo2.JPG" << "fifo";
    }
    void figuraQueFalta()
    {
        QFETCH(QString, botao);
        QFETCH(QString, arquivo);
        QFETCH(QString, preparo);
        const QString rel = QStringLiteral("pomxe7tqa/") + arquivo;
        // Without this the lookup that ignores case would still find Lobo2.jpg for the CmdMaq2
        // rows. The map rows are not affected. "ausente" matches none of the branches below, so
        // nothing is created for it.
        QFile::remove(a->caminho(QStringLiteral("pomxe7tqa/Lobo2.jpg")));
        if (preparo == QLatin1String("png ao lado"))
            QVERIFY(a->imagem(rel + QStringLiteral(".png"), {120, 90}, "PNG"));
        else if (preparo == QLatin1String("fifo"))
            QVERIFY(teste::CriaFifo(a->caminho(rel)));
        else if (preparo == QLatin1String("zero"))
            QVERIFY(teste::LigaADevZero(a->caminho(rel)));

        QVERIFY(abreRegistro());
        frmMain& m = *a->principal;
        // A good photo is loaded first, so that there is a picture, a caption and a FotoAtual in
        // which the effects of the failed load can be seen.
        QVERIFY(a->clica(QStringLiteral("CmdMaq1")));
        auto* area = a->elemento<skin::AreaSkin>(QStringLiteral("RadarArea"));
        // Taken after the good photo, so that only a redraw caused by the failing click would
        // change the count.
        const int redesenhos = area->redesenhos();
        QVERIFY(a->clica(botao));
        QCOMPARE(a->mensagens, QStringList{MsgArquivosAlterados});
        QVERIFY(m.ImgFoto->vazia());
        QVERIFY(m.ImgFoto->isVisible()); // keeps its visibility
        if (botao == QLatin1String("CmdMBR"))
            QCOMPARE(a->texto(QStringLiteral("txtTit_Geral"))->Texto(), QStringLiteral("Estados com registros confirmados"));
        // The map button has already set its own title and cleared the caption when the load
        // fails. The photo button leaves the caption of the previous photo.
        QCOMPARE(a->texto(QStringLiteral("txtCrd_Foto"))->Texto(), botao == QLatin1String("CmdMBR")
                                                                       ? QString()
                                                                       : QStringLiteral("Adulto - Foto: Ana Lima"));
        QCOMPARE(m.FotoAtual, QStringLiteral("lobo1.jpg"));
        QCOMPARE(area->redesenhos(), redesenhos); // not redrawn
    }

    void nomeEscondidoOuDesconhecido()
    {
        QVERIFY(abreRegistro());
        frmMain& m = *a->principal;
        auto* area = a->elemento<skin::AreaSkin>(QStringLiteral("RadarArea"));
        const QString texto = m.TxtScroll->Texto();
        // The names go straight to CmdClick, not through a button. "cmdjustificativa" differs from
        // a working name only in case, so it shows that command names are matched with their exact
        // case.
        for (const char* nome : {"CmdInfo", "Nada", "cmdjustificativa"}) {
            const int antes = area->redesenhos();
            a->limpaDiario();
            m.CmdClick(QLatin1String(nome));
            QCOMPARE(m.TxtScroll->Texto(), texto);
            QVERIFY(a->diario().isEmpty());
            // Unlike a failed picture, an ignored name still causes exactly one redraw and leaves
            // the title empty.
            QCOMPARE(area->redesenhos(), antes + 1);
            QCOMPARE(a->texto(QStringLiteral("txtTit_Geral"))->Texto(), QString());
        }
    }

    void barraDeCategorias_data()
    {
        QTest::addColumn<QStringList>("cliques");
        QTest::addColumn<QStringList>("estados");
        QTest::addColumn<int>("barra");
        QTest::addColumn<int>("ameacadas");
        const QStringList abreBarra{"Sup_Cat_AmeIn", "Sup_Cat_DDIn", "Sup_Cat_NTIn"};
        const QStringList fechaBarra{"Sup_Cat_AmeOut", "Sup_Cat_DDOut", "Sup_Cat_NTOut"};
        const QStringList abreLinha{"Sup_Cat_Ame_REIn", "Sup_Cat_Ame_CRIn", "Sup_Cat_Ame_ENIn", "Sup_Cat_Ame_VUIn"};
        const QStringList fechaLinha{"Sup_Cat_Ame_REOut", "Sup_Cat_Ame_CROut", "Sup_Cat_Ame_ENOut", "Sup_Cat_Ame_VUOut"};
        // The two numbers are the open flags of the bar and of its threatened row: -1 is open, 0
        // is closed.
        QTest::newRow("abre") << QStringList{"Cmd_Sup_Cat"} << abreBarra << -1 << 0;
        QTest::newRow("abre e fecha") << QStringList{"Cmd_Sup_Cat", "Cmd_Sup_Cat"} << abreBarra + fechaBarra << 0 << 0;
        QTest::newRow("linha abre") << QStringList{"Cmd_Sup_Cat", "Cmd_Sup_Cat_Ame"} << abreBarra + abreLinha << -1 << -1;
        QTest::newRow("linha abre e fecha") << QStringList{"Cmd_Sup_Cat", "Cmd_Sup_Cat_Ame", "Cmd_Sup_Cat_Ame"}
                                            << abreBarra + abreLinha + fechaLinha << -1 << 0;
        // Closing the bar while the row is open closes the row first, then the bar. The log holds
        // 3 + 4 + 4 + 3 = 14 entries in that order.
        QTest::newRow("fecha com linha aberta") << QStringList{"Cmd_Sup_Cat", "Cmd_Sup_Cat_Ame", "Cmd_Sup_Cat"}
                                                << abreBarra + abreLinha + fechaLinha + fechaBarra << 0 << 0;
        // The bar is closed before the other command does its own work, so ScrollOut for the long
        // text comes last.
        QTest::newRow("outro comando fecha a barra") << QStringList{"Cmd_Sup_Cat", "CmdJustificativa"}
                                                     << abreBarra + fechaBarra + QStringList{"ScrollOut"} << 0 << 0;
    }
    void barraDeCategorias()
    {
        QFETCH(QStringList, cliques);
        QFETCH(QStringList, estados);
        QFETCH(int, barra);
        QFETCH(int, ameacadas);
        QVERIFY(abreRegistro());
        a->limpaDiario();
        for (const QString& c : cliques)
            QVERIFY2(a->clica(c), qPrintable(c));
        // The whole log is compared, so the order counts, and so would any extra or repeated state
        // change.
        QCOMPARE(a->diario(), estados);
        QCOMPARE(int(a->principal->barraCategoriaAberta()), barra);
        QCOMPARE(int(a->principal->barraAmeacadasAberta()), ameacadas);
    }

    void categoriaNoGrupo()
    {
        delete a;
        a = new Programa;
        // Only one species meets both conditions. The bird is VU but in group 1, and the third
        // species is in group 4 but NT, so a query that dropped either condition would show the
        // wrong result or count.
        QVERIFY(a->completo({Especie(1, 4, QStringLiteral("Mamífero VU"), QStringLiteral("VU")),
                             Especie(2, 1, QStringLiteral("Ave VU"), QStringLiteral("VU")),
                             Especie(3, 4, QStringLiteral("Mamífero NT"), QStringLiteral("NT"))}));
        QVERIFY(a->inicia());
        a->principal->LoadLat(4);
        QVERIFY(a->clica(QStringLiteral("Cmd_Sup_Cat")));
        QVERIFY(a->clica(QStringLiteral("Cmd_Sup_Cat_Ame")));
        // A value other than 1, so that the check below shows that the query sets the position
        // back.
        a->principal->scrollPos = 3;
        a->limpaDiario();
        QVERIFY(a->clica(QStringLiteral("Cmd_Sup_Cat_Am_VU")));
        QCOMPARE(a->botao(QStringLiteral("Cmd_Res1"))->Rotulo(), QStringLiteral("Mamífero VU"));
        QVERIFY(a->oculto(QStringLiteral("Cmd_Res2")));
        QCOMPARE(a->texto(QStringLiteral("TxtBarra_Inf"))->Texto(),
                 QStringLiteral("Consulta por: Ameaçadas - VU  -  Encontrados: 1"));
        QCOMPARE(int(a->principal->idGrupo), 4);
        QCOMPARE(int(a->principal->scrollPos), 1);
        // The query ran first, then the bar closed.
        const QStringList d = a->diario();
        QCOMPARE(d.mid(d.size() - 7), (QStringList{"Sup_Cat_Ame_REOut", "Sup_Cat_Ame_CROut", "Sup_Cat_Ame_ENOut",
                                                   "Sup_Cat_Ame_VUOut", "Sup_Cat_AmeOut", "Sup_Cat_DDOut", "Sup_Cat_NTOut"}));
        QVERIFY(d.indexOf(QStringLiteral("Scroll2In")) < d.indexOf(QStringLiteral("Sup_Cat_AmeOut")));
        QCOMPARE(a->principal->barraCategoriaAberta(), Falso);
        QCOMPARE(a->principal->barraAmeacadasAberta(), Falso);
        // The closed bar opens again with one click. NT sits on the bar itself, so the threatened
        // row is not opened, and the caption has no "Ameaçadas" in front.
        QVERIFY(a->clica(QStringLiteral("Cmd_Sup_Cat")));
        QVERIFY(a->clica(QStringLiteral("Cmd_Sup_Cat_NT")));
        QCOMPARE(a->texto(QStringLiteral("TxtBarra_Inf"))->Texto(), QStringLiteral("Consulta por: NT  -  Encontrados: 1"));
    }
};

// Supplies main() with the Qt application the windows need. The .moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstTopicos)
#include "tst_topicos.moc"
