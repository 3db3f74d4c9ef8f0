// The species record: its texts, the formatted summary, the mark, the topic and photo buttons.
#include "Programa.h"
#include "Formatos.h"
#include "Global.h"

#include <QFrame>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

using namespace teste;

// Each test builds its own Programa on the stack, opens a record by way of the result list, and
// then compares the view's text and character formats, the buttons and the history with what the
// columns held.
class TstEspecie : public QObject {
    Q_OBJECT

    // Starts on a book of one species and opens its record from the whole list.
    static bool abre(Programa& a, const Especie& e, const QList<Foto>& fotos = {})
    {
        // The book has to be filled before the program starts. Failures are returned as false
        // because QVERIFY leaves a function with a plain return and so cannot be used in one that
        // gives a bool; callers wrap the call in QVERIFY.
        if (!a.completo({e}, fotos) || !a.inicia())
            return false;
        // With a single species in the book, the whole list has one row, so the first result
        // button is the species wanted.
        a.principal->tipoCons = QStringLiteral("Geral");
        a.principal->Consulta();
        return a.clica(QStringLiteral("Cmd_Res1"));
    }

private slots:
    void sinonimos_data()
    {
        // A QVariant column can carry a null as well as an empty string; both must leave out the
        // synonyms line.
        QTest::addColumn<QVariant>("sinonimos");
        QTest::addColumn<QStringList>("italicos");
        QTest::newRow("nulo") << QVariant() << QStringList();
        QTest::newRow("vazio") << QVariant(QString()) << QStringList();
        // 20 characters, the only dash its 9th: the blank after the label and 8 characters.
        QTest::newRow("20 caracteres") << QVariant(QStringLiteral("Abcdefgh-ijklmnopqrs")) << QStringList{" Abcdefgh"};
        // A colon or semicolon opens an italic run and the next dash closes it. The label's own
        // colon opens the first run, which is why it starts with the blank after the label.
        QTest::newRow("nome e autores") << QVariant(QStringLiteral("Nome um - Autor, 1850; Nome dois - Outro & Cia, 1901"))
                                        << QStringList{" Nome um ", " Nome dois "};
        // A second colon before the dash starts the run afresh, so "Nome" stays upright.
        QTest::newRow("dois delimitadores") << QVariant(QStringLiteral("Nome:antigo - Autor")) << QStringList{"antigo "};
        // A run that meets no dash is not made italic, so the last name is missing from the
        // expected list.
        QTest::newRow("ultimo sem traco") << QVariant(QStringLiteral("Nome um - A; Nome dois")) << QStringList{" Nome um "};
        // The second dash comes when no run is open and must change nothing; the semicolon then
        // opens the next one.
        QTest::newRow("traco depois de fechar")
            << QVariant(QStringLiteral("Um - A - B; Dois - C")) << QStringList{" Um ", " Dois "};
    }
    void sinonimos()
    {
        QFETCH(QVariant, sinonimos);
        QFETCH(QStringList, italicos);
        Programa a;
        QVERIFY(abre(a, Especie(7, 2, QStringLiteral("Bothrops insularis"), QStringLiteral("CR - Criticamente"))
                            .com(QStringLiteral("Sinonimos"), sinonimos)));
        VisaoRTF* v = a.principal->TxtScroll;
        const QString t = v->Texto();
        // toString() gives an empty text for a null too, so one flag covers both cases.
        const bool tem = !sinonimos.toString().isEmpty();
        const int fimLinha = tem ? t.indexOf(QStringLiteral("\r\n")) : 0;
        if (tem) {
            // The view holds the value as it is, with a single "&" in "Outro & Cia", while the
            // author label in resumo() doubles it.
            QVERIFY(t.startsWith(QStringLiteral("Sinônimos: ") + sinonimos.toString() + QStringLiteral("\r\n")));
            // The label with its colon takes positions 0 to 9; the blank at 10 is the first
            // character that is not bold.
            QVERIFY(negrito(v, 0) && negrito(v, 9) && !negrito(v, 10));
        } else {
            QVERIFY(t.startsWith(QStringLiteral("Nomes vulgares: ")));
        }
        const int nomes = t.indexOf(QStringLiteral("Nomes vulgares:"));
        // The two skipped characters are the CR LF that ends the synonyms line. Without synonyms
        // the common names open the text at 0.
        QCOMPARE(nomes, tem ? fimLinha + 2 : 0);
        QVERIFY(negrito(v, nomes) && negrito(v, nomes + 14) && !negrito(v, nomes + 15));
        QCOMPARE(trechosItalicos(v, 0, t.size()), italicos);
        // The record must be left with nothing selected and the caret at the start.
        QCOMPARE(v->InicioSelecao(), 0);
        QCOMPARE(v->ComprimentoSelecao(), 0);
    }

    void resumo_data()
    {
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<bool>("cinza");
        QTest::addColumn<QString>("final"); // the summary from the category value on
        // The category is normally followed by an empty line before "Situação".
        QTest::newRow("NT") << "NT - Quase ameaçada" << true << "NT - Quase ameaçada\r\n\r\nSituação\r\nSituação de exemplo";
        QTest::newRow("DD") << "DD" << true << "DD\r\n\r\nSituação\r\nSituação de exemplo";
        // A category with a line end of its own is followed by a single line end, so no empty line
        // separates it from the next heading.
        QTest::newRow("EN com quebra") << "EN\r\nEm perigo" << false << "EN\r\nEm perigo\r\nSituação\r\nSituação de exemplo";
        QTest::newRow("VU") << "VU" << false << "VU\r\n\r\nSituação\r\nSituação de exemplo";
        QTest::newRow("RE") << "RE - Regionalmente extinta" << false << "RE - Regionalmente extinta\r\n\r\nSituação\r\nSituação de exemplo";
        // The codes are compared with their case: "nt" does not count as NT and gets the red of
        // the other categories.
        QTest::newRow("minusculas") << "nt" << false << "nt\r\n\r\nSituação\r\nSituação de exemplo";
    }
    void resumo()
    {
        QFETCH(QString, categoria);
        QFETCH(bool, cinza);
        QFETCH(QString, final);
        Programa a;
        QVERIFY(abre(a, Especie(3, 4, QStringLiteral("Leopardus & Co"), categoria)
                            .com(QStringLiteral("Autores"), QStringLiteral("Schreber & Smith, 1775"))));
        frmMain& m = *a.principal;
        const skin::CorSkin c = a.texto(QStringLiteral("ImgEspecie"))->Cor();
        if (cinza)
            QVERIFY(c.B == 130 && c.G == 130 && c.R == 132 && c.A == 255);
        else
            QVERIFY(c.B == 29 && c.G == 37 && c.R == 218 && c.A == 255);
        // The name keeps its single ampersand, while the author text in the next check has it
        // doubled.
        QCOMPARE(a.texto(QStringLiteral("TxtEspecie"))->Texto(), QStringLiteral("Leopardus & Co"));
        QCOMPARE(a.texto(QStringLiteral("txtAutor"))->Texto(), QStringLiteral("Schreber && Smith, 1775"));

        VisaoRTF* v = m.TxtScroll;
        const QString t = v->Texto();
        const QString titulo = QStringLiteral("Categoria proposta para o estado do Tobiru\r\n");
        // Compares the entire text. No synonyms are set, so it opens with the common names; class,
        // order and family are the values the test book supplies by itself.
        QCOMPARE(t, QStringLiteral("Nomes vulgares: nome comum\r\nClasse: Aves\r\nOrdem: Ordem\r\nFamilia: Familia\r\n\r\n") +
                        titulo + final);
        const int oTitulo = t.indexOf(titulo);
        // The heading has 42 characters before its CR LF, so its last letter is at offset 41.
        QVERIFY(negrito(v, oTitulo) && negrito(v, oTitulo + 41));
        const int oCat = oTitulo + titulo.size();
        // The whole category must be red, but just its first two letters, the code, are bold.
        // Line-end characters are skipped because their format is not part of the expectation.
        for (int i = 0; i < categoria.size(); ++i) {
            if (categoria.at(i) == QLatin1Char('\r') || categoria.at(i) == QLatin1Char('\n'))
                continue;
            QCOMPARE(formatoEm(v, oCat + i).foreground().color(), QColor(255, 0, 0));
            QCOMPARE(negrito(v, oCat + i), i < 2);
        }
        const int oSit = t.indexOf(QStringLiteral("Situação"));
        // The word takes offsets 0 to 7 and its CR LF 8 and 9, so 10 is the first letter of the
        // situation text, which must not be bold.
        QVERIFY(negrito(v, oSit) && negrito(v, oSit + 7) && !negrito(v, oSit + 10));
        QVERIFY(formatoEm(v, 0).foreground().color() != QColor(255, 0, 0));
        for (const char* l : {"Classe:", "Ordem:", "Familia:"}) {
            const int o = t.indexOf(QLatin1String(l));
            QVERIFY(negrito(v, o) && negrito(v, o + int(strlen(l)) - 1) && !negrito(v, o + int(strlen(l))));
        }
        QVERIFY(trechosItalicos(v, 0, t.size()).isEmpty());

        // The rest of the record.
        QVERIFY(m.FrGeral->isVisible());
        QVERIFY(!a.oculto(QStringLiteral("Lat_Vermelha")) && !a.oculto(QStringLiteral("Lat_Mam")));
        // abre() sets no group, so the 4 comes from the species opened, and the mammal tab above
        // goes with it.
        QCOMPARE(int(m.idGrupo), 4);
        QVERIFY(!a.oculto(QStringLiteral("CmdVoltar")));
        // Looks at the last two log entries: both scrollers go in, ScrollIn first.
        QCOMPARE(a.diario().mid(a.diario().size() - 2), (QStringList{"ScrollIn", "Scroll2In"}));
        using C = frmMain::Celula;
        // A record entry leaves page and texts empty and keeps the species id in the last cell.
        // The list it was opened from moves down to row 1.
        const frmMain::LinhaHistorico linha{C(QStringLiteral("Especie")), C(std::int16_t(0)), C(std::int16_t(0)),
                                            C(QString()), C(QString()), C(std::int16_t(3))};
        QVERIFY(m.historicoAtual()[0] == linha);
        QVERIFY(m.historicoAtual()[1][0] == C(QStringLiteral("Consulta")));
        QVERIFY(!Global::registros.isOpen());
    }

    // A value holding a line end of its own: the labels, the italic names and the red category
    // fall on the same characters of the view's document, whatever the line end.
    void quebrasNosValores_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("quebra");
        const std::pair<const char*, QString> quebras[] = {{"CR LF", QStringLiteral("\r\n")},
                                                           {"LF", QStringLiteral("\n")},
                                                           {"CR", QStringLiteral("\r")},
                                                           {"U+2028", QString(QChar(0x2028))},
                                                           {"U+2029", QString(QChar(0x2029))},
                                                           {"LF LF CR", QStringLiteral("\n\n\r")}};
        // Three columns by six line ends give 18 rows, covering a break inside the italic names,
        // on the first line, and on the line just before the category heading.
        for (const char* coluna : {"Sinonimos", "NomeVulgar", "Familia"})
            for (const auto& [nome, quebra] : quebras)
                QTest::addRow("%s, %s", coluna, nome) << QString::fromLatin1(coluna) << quebra;
    }
    void quebrasNosValores()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, quebra);
        Programa a;
        // For the synonyms the break follows the semicolon, so the second name begins right after
        // a line end. That is why "Dois " is expected below without a leading blank.
        const QString valor = coluna == QLatin1String("Sinonimos") ? QStringLiteral("Um - A;") + quebra + QStringLiteral("Dois - B")
                                                                   : QStringLiteral("um") + quebra + QStringLiteral("dois");
        QVERIFY(abre(a, Especie(4, 1, QStringLiteral("Ave"), QStringLiteral("EN - Em perigo")).com(coluna, valor)));
        VisaoRTF* v = a.principal->TxtScroll;
        // The document itself, one position per character it stores.
        const QString doc = v->document()->toRawText();
        // Reads formats by document position. Offsets taken from Texto() need not agree with
        // these, since it gives line ends as they were held and CR LF counts there as two
        // characters.
        auto formato = [v](int posicao) { return formatoNoDocumento(v, posicao); };
        auto emNegrito = [&](int posicao) { return formato(posicao).fontWeight() >= QFont::Bold; };
        for (const char* rotulo : {"Nomes vulgares:", "Classe:", "Ordem:", "Familia:", "Situação"}) {
            // Decoded from UTF-8 because of "Situação"; r.size() then counts characters and not
            // bytes, which the offsets below rely on.
            const QString r = QString::fromUtf8(rotulo);
            const int p = int(doc.indexOf(r));
            QVERIFY2(p >= 0, rotulo);
            for (int i = 0; i < r.size(); ++i)
                QVERIFY2(emNegrito(p + i), qPrintable(r + QStringLiteral(" em ") + QString::number(i)));
            QVERIFY2(!emNegrito(p + r.size()), rotulo);
        }
        const QString titulo = QStringLiteral("Categoria proposta para o estado do Tobiru");
        const int t = int(doc.indexOf(titulo));
        QVERIFY(emNegrito(t) && emNegrito(t + titulo.size() - 1));
        const int c = int(doc.indexOf(QStringLiteral("EN - Em perigo")));
        // Also rejects a category that was not found, since -1 cannot be greater than t.
        QVERIFY(c > t);
        QVERIFY(emNegrito(c) && emNegrito(c + 1) && !emNegrito(c + 2));
        QCOMPARE(formato(c).foreground().color(), QColor(255, 0, 0));
        QCOMPARE(formato(c + 13).foreground().color(), QColor(255, 0, 0)); // the last letter
        // The value has 14 characters, at c to c + 13. The red must stop right after them, and the
        // check at c - 2 sees that it did not begin too early.
        QVERIFY(formato(c + 14).foreground().color() != QColor(255, 0, 0));
        QVERIFY(formato(c - 2).foreground().color() != QColor(255, 0, 0));
        // Italic runs of the document, its line ends left out.
        const QStringList italicos = trechosItalicosNoDocumento(v);
        // Synonyms are the one column with italic names; a break in the others must not produce a
        // run.
        const QStringList esperados =
            coluna == QLatin1String("Sinonimos") ? QStringList{QStringLiteral(" Um "), QStringLiteral("Dois ")} : QStringList{};
        QCOMPARE(italicos, esperados);
        QVERIFY(v->Texto().contains(valor)); // the plain text as it was held
    }

    void nulos()
    {
        Programa a;
        Especie e(5, 1, QStringLiteral("Harpia harpyja"), QStringLiteral("CR"));
        // The labels and the category heading stay in place with nothing after them, so the line
        // structure is the same as in a full record.
        for (const char* c : {"NomeVulgar", "Classe", "Ordem", "Familia", "Situacao"})
            e.com(QLatin1String(c), QVariant());
        QVERIFY(abre(a, e));
        QCOMPARE(a.principal->TxtScroll->Texto(),
                 QStringLiteral("Nomes vulgares: \r\nClasse: \r\nOrdem: \r\nFamilia: \r\n\r\n"
                                "Categoria proposta para o estado do Tobiru\r\nCR\r\n\r\nSituação\r\n"));
    }

    void botoesDeTopicos()
    {
        Programa a;
        Especie e(6, 1, QStringLiteral("Aratinga"), QStringLiteral("VU"));
        e.com(QStringLiteral("Justificativas"), QStringLiteral("Texto."));
        e.com(QStringLiteral("Ameacas"), QString()); // "" shows its button
        e.com(QStringLiteral("MapaBrasil"), QStringLiteral("br.jpg"));
        QVERIFY(abre(a, e));
        // The other topics are left unset, and their buttons must stay hidden. An empty string
        // counts as present; a null does not.
        const QStringList mostrados{"CmdJustificativa", "CmdAmeacas", "CmdMBR"};
        for (const char* b : {"CmdJustificativa", "CmdDistribuicao", "CmdPresenca", "CmdInfo", "CmdAmeacas",
                              "CmdMedidas", "CmdExtincao", "CmdComent", "CmdMTB", "CmdMBR"})
            QCOMPARE(a.oculto(QLatin1String(b)), !mostrados.contains(QLatin1String(b)));
        // The book was filled without photos, so neither photo button shows.
        QVERIFY(a.oculto(QStringLiteral("CmdMaq1")) && a.oculto(QStringLiteral("CmdMaq2")));
    }

    void fotos_data()
    {
        QTest::addColumn<int>("quantas");
        QTest::newRow("uma") << 1;
        QTest::newRow("duas") << 2;
        QTest::newRow("tres") << 3;
    }
    void fotos()
    {
        QFETCH(int, quantas);
        Programa a;
        QList<Foto> f;
        // The first member is the species id and has to match the 8 of the species opened below.
        for (int i = 1; i <= quantas; ++i)
            f << Foto{8, QStringLiteral("f%1.jpg").arg(i), QStringLiteral("Fotógrafo %1").arg(i), QVariant()};
        QVERIFY(abre(a, Especie(8, 7, QStringLiteral("Melipona"), QStringLiteral("EN")), f));
        QCOMPARE(a.oculto(QStringLiteral("CmdMaq1")), false);
        // One photo shows the first button and two show both; a third changes neither.
        QCOMPARE(a.oculto(QStringLiteral("CmdMaq2")), quantas < 2);
    }

    void idAlemDe16Bits()
    {
        Programa a;
        // 40000 is above 32767, the largest 16-bit signed value, and the history keeps the id in
        // such a cell. abre() is not used because the list has to be checked before the click.
        QVERIFY(a.completo({Especie(40000, 1, QStringLiteral("Grande id"), QStringLiteral("EN"))}));
        QVERIFY(a.inicia());
        a.principal->tipoCons = QStringLiteral("Geral");
        a.principal->Consulta();
        QVERIFY(!a.oculto(QStringLiteral("Cmd_Res1")));
        // A true result here means the click was made, not that a record opened; the next two
        // checks settle that.
        QVERIFY(a.clica(QStringLiteral("Cmd_Res1")));
        // The row opens nothing: the list stays.
        QVERIFY(!a.oculto(QStringLiteral("Cmd_Res1")));
        QVERIFY(!a.principal->FrGeral->isVisible());
    }
};

QTEST_MAIN(TstEspecie)
#include "tst_especie.moc"
