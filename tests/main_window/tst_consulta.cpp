// Species queries, result pages and the three-line fit.
#include "Programa.h"
#include "Global.h"

#include <QtTest>

using namespace teste;

namespace {
QString repete(QChar c, int n) { return QString(n, c); }

// Eleven "EN" birds, a few of other groups and categories.
QList<Especie> livro()
{
    // The counts the tests expect come from this book: 16 species, 12 of them "EN" (eleven birds
    // of group 1 and the frog of group 3) and one each of NT, DD, VU and CR. A row added here
    // shifts those totals and the page contents.
    QList<Especie> l;
    // The number is padded to two digits so that name order equals number order, and so that a
    // search for "ave 0" finds 01 to 09 but not 10 and 11.
    for (int i = 1; i <= 11; ++i)
        l << Especie(i, 1, QStringLiteral("Ave %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("EN - Em perigo"));
    l << Especie(20, 3, QStringLiteral("Sapo d'água"), QStringLiteral("EN - Em perigo"));
    l << Especie(21, 3, QStringLiteral("Rã listrada"), QStringLiteral("NT"));
    l << Especie(22, 4, QStringLiteral("Lobo & cia"), QStringLiteral("DD"))
             .com(QStringLiteral("Autores"), QStringLiteral("Silva & Souza, 1990"))
             .com(QStringLiteral("Sinonimos"), QStringLiteral("Canis & velho - Lund"));
    // This name holds the one percent sign among the names and the next one the one underscore. A
    // search for either character therefore tells a literal match (1 found) from a wildcard match
    // (all 16).
    l << Especie(23, 5, QStringLiteral("Peixe 100% raro"), QStringLiteral("VU"));
    l << Especie(24, 6, QStringLiteral("Peixe_sublinhado"), QStringLiteral("CR"))
             .com(QStringLiteral("NomeVulgar"), QVariant());
    return l;
}
} // namespace

// Apart from the fit test, which calls a static function directly, the tests fill the query fields
// of the main form, run Consulta() and then read back the controls, the log and the history.
class TstConsulta : public QObject {
    Q_OBJECT
    Programa* a = nullptr;

    // Consulta() takes its inputs from fields of the form, so they are set before the call. With
    // nova false, newCons keeps what the previous query left: Falso after a result of several
    // pages, which makes the next call a page turn.
    void consulta(const QString& tipo, int grupo, int pagina = 1, const QString& busca = QString(), bool nova = true)
    {
        frmMain& m = *a->principal;
        m.tipoCons = tipo;
        m.idGrupo = GrupoAnimal(grupo);
        m.scrollPos = std::int16_t(pagina);
        m.tBusca = busca;
        if (nova)
            m.newCons = Verdadeiro;
        m.Consulta();
    }
    // Collects the captions of the visible result buttons in button order. Hidden ones are
    // skipped, so the size of the list is the number of rows shown, and an empty list means no row
    // at all.
    QStringList linhas() const
    {
        QStringList l;
        for (int i = 1; i <= 5; ++i)
            if (!a->oculto(QStringLiteral("Cmd_Res%1").arg(i)))
                l << a->botao(QStringLiteral("Cmd_Res%1").arg(i))->Rotulo();
        return l;
    }
    QString barra() const { return a->texto(QStringLiteral("TxtBarra_Inf"))->Texto(); }

private slots:
    // QtTest runs this before each test function and again for each data row. A check that fails
    // here skips the test body. The book is filled before the program starts on it.
    void init()
    {
        a = new Programa;
        QVERIFY(a->completo(livro()));
        QVERIFY(a->inicia());
    }
    // Runs after a failed check too. Tests that swap in another Programa store it in the same
    // member, so the replacement is released here as well.
    void cleanup()
    {
        delete a;
        a = nullptr;
    }

    void titulosEConsultas_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("grupo");
        QTest::addColumn<QString>("busca");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("encontrados"); // 0: the not-found page
        QTest::addColumn<QString>("aba");     // the side tab shown, "" none
        QTest::newRow("lista geral") << "Geral" << 0 << "" << "Consulta por: Lista Geral" << 16 << "";
        // Group 0 puts no limit on the group: eleven birds and the frog give 12.
        QTest::newRow("EN todos os grupos") << "EN" << 0 << "" << "Consulta por: Ameaçadas - EN" << 12 << "";
        // Group 3 also holds "Rã listrada", but that one is NT, so the frog alone remains. A
        // chosen group brings out its side tab.
        QTest::newRow("EN grupo 3") << "EN" << 3 << "" << "Consulta por: Ameaçadas - EN" << 1 << "Lat_Anf";
        QTest::newRow("NT") << "NT" << 0 << "" << "Consulta por: NT" << 1 << "";
        QTest::newRow("DD") << "DD" << 0 << "" << "Consulta por: DD" << 1 << "";
        // The one VU species is in group 5, so group 1 finds nothing. The tab of the chosen group
        // is still expected on the not-found page.
        QTest::newRow("VU grupo 1, nada") << "VU" << 1 << "" << "Consulta por: Ameaçadas - VU" << 0 << "Lat_Aves";
        // A search ignores the group when it looks for species: the nine birds found are of group
        // 1 although group 5 is set. The tab shown is still that of group 5.
        QTest::newRow("busca com grupo") << "busca" << 5 << "ave 0" << "Busca por: ave 0" << 9 << "Lat_PMar";
        // The upper-case "RÃ" has to match "Rã", so case folding must cover accented letters and
        // not just ASCII.
        QTest::newRow("busca sem caixa") << "busca" << 0 << "RÃ" << "Busca por: RÃ" << 1 << "";
        // The title shows the ampersand doubled, while the search itself must run on the single
        // one to find "Lobo & cia".
        QTest::newRow("busca com &") << "busca" << 0 << "& cia" << "Busca por: && cia" << 1 << "";
        QTest::newRow("busca com apostrofo") << "busca" << 0 << "d'água" << "Busca por: d'água" << 1 << "";
        QTest::newRow("busca com aspas") << "busca" << 0 << "\"'; DROP TABLE Especies; --" << "Busca por: \"'; DROP TABLE Especies; --" << 0 << "";
        QTest::newRow("busca com %") << "busca" << 0 << "100%" << "Busca por: 100%" << 1 << "";
        // This row also demands, through the check on Global::sql below, that the query text holds
        // no percent sign of its own.
        QTest::newRow("% casa so com %") << "busca" << 0 << "%" << "Busca por: %" << 1 << "";
        QTest::newRow("_ casa so com _") << "busca" << 0 << "_" << "Busca por: _" << 1 << "";
        // Read as a character class, this would match names with an "a" in them; read literally,
        // it matches none.
        QTest::newRow("[ nao e classe") << "busca" << 0 << "[a]" << "Busca por: [a]" << 0 << "";
        QTest::newRow("busca nada") << "busca" << 0 << "zzz" << "Busca por: zzz" << 0 << "";
    }
    void titulosEConsultas()
    {
        QFETCH(QString, tipo);
        QFETCH(int, grupo);
        QFETCH(QString, busca);
        QFETCH(QString, titulo);
        QFETCH(int, encontrados);
        QFETCH(QString, aba);
        consulta(tipo, grupo, 1, busca);
        QVERIFY(!a->oculto(QStringLiteral("Barra_Inf")));
        QVERIFY(!a->oculto(QStringLiteral("CmdVoltar")));
        QVERIFY(!Global::registros.isOpen());
        if (encontrados > 0) {
            // The bar gives the total of the whole result, while the list shows at most one page
            // of it: 12 found, 5 rows.
            QCOMPARE(barra(), titulo + QStringLiteral("  -  Encontrados: ") + QString::number(encontrados));
            QCOMPARE(linhas().size(), qMin(5, encontrados));
        } else {
            // On the not-found page the title stands without the count, and the message goes in
            // the third description label. Its last word depends on whether a search or a category
            // query was run.
            QCOMPARE(barra(), titulo);
            QVERIFY(linhas().isEmpty());
            QCOMPARE(a->texto(QStringLiteral("Lbl_Res3"))->Texto(),
                     QStringLiteral("Não foi encontrada nenhuma ocorrência para esta ") +
                         (tipo == QLatin1String("busca") ? QStringLiteral("busca") : QStringLiteral("consulta")));
        }
        // Compares the state of all eight tabs, so a leftover tab from another group fails as
        // well. With aba empty, the eight must be hidden.
        for (const char* t : {"Lat_Aves", "Lat_Abe", "Lat_Anf", "Lat_Borb", "Lat_Mam", "Lat_PAg", "Lat_PMar", "Lat_Rep"})
            QCOMPARE(a->oculto(QLatin1String(t)), aba != QLatin1String(t));
        QCOMPARE(a->oculto(QStringLiteral("Lat_Vermelha")), aba.isEmpty());
        QCOMPARE(int(a->principal->idGrupo), grupo); // a search keeps the group it had
        // The search text never becomes part of the query text.
        if (tipo == QLatin1String("busca"))
            QVERIFY(!Global::sql.contains(busca));
        QCOMPARE(Global::conexao.isOpen(), true); // and the table is still there
    }

    void ordemEDescricao()
    {
        // Five rows to a page put species 1 to 15 on the first three pages and leave one for the
        // fourth.
        consulta(QStringLiteral("Geral"), 0, 4);
        // 16 species, page 4: the last one, in NomeEspecie order.
        QCOMPARE(linhas(), QStringList{QStringLiteral("Sapo d'água")});
        consulta(QStringLiteral("DD"), 0);
        QCOMPARE(linhas(), QStringList{QStringLiteral("Lobo & cia")});
        // The label doubles each ampersand, unlike the button caption checked above, which keeps a
        // single one. Class and common name are what the test book gives a species that sets none,
        // hence "Aves" for a group 4 record.
        QVERIFY(a->texto(QStringLiteral("Lbl_Res1"))
                    ->Texto()
                    .startsWith(QStringLiteral("Silva && Souza, 1990 - Sinônimos: Canis && velho - Lund - "
                                               "Nomes vulgares: nome comum - Classe: Aves - Ordem: Ordem - ")));
        consulta(QStringLiteral("CR"), 0);
        // A null common name keeps its label with nothing after it, whereas missing synonyms drop
        // the label too.
        QVERIFY(a->texto(QStringLiteral("Lbl_Res1"))->Texto().contains(QStringLiteral("Nomes vulgares:  - Classe")));
        QVERIFY(!a->texto(QStringLiteral("Lbl_Res1"))->Texto().contains(QStringLiteral("Sinônimos")));
    }

    void paginas_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QStringList>("nomes");
        QTest::newRow("pagina 0") << "EN" << 0 << QStringList{"Ave 01", "Ave 02", "Ave 03", "Ave 04", "Ave 05"};
        QTest::newRow("pagina negativa") << "EN" << -4 << QStringList{"Ave 01", "Ave 02", "Ave 03", "Ave 04", "Ave 05"};
        // Twelve species make pages of 5, 5 and 2, so the last page holds the eleventh bird and
        // the frog. Page 40 in the next row falls back to this one.
        QTest::newRow("pagina 3 de 3") << "EN" << 3 << QStringList{"Ave 11", "Sapo d'água"};
        QTest::newRow("alem da ultima") << "EN" << 40 << QStringList{"Ave 11", "Sapo d'água"};
    }
    void paginas()
    {
        QFETCH(QString, tipo);
        QFETCH(int, pagina);
        QFETCH(QStringList, nomes);
        consulta(tipo, 0, pagina);
        QCOMPARE(linhas(), nomes);
        QCOMPARE(int(a->principal->scrollPos), pagina); // brought into range for the read only
    }

    void exatamenteCinco()
    {
        QList<Especie> cinco;
        for (int i = 1; i <= 5; ++i)
            cinco << Especie(i, 2, QStringLiteral("R%1").arg(i), QStringLiteral("VU"));
        // init() has already started a program on the standard book, so it is replaced by one that
        // starts on five species.
        delete a;
        a = new Programa;
        QVERIFY(a->completo(cinco));
        QVERIFY(a->inicia());
        // Drops the entries written during the start, so that the Scroll2In looked for below comes
        // from the query.
        a->limpaDiario();
        consulta(QStringLiteral("VU"), 0);
        QCOMPARE(linhas().size(), 5);
        skin::RolagemSkin* s2 = a->rolagem(QStringLiteral("Scroll2"));
        // Five rows fill one page exactly: the range collapses to 1..1 with steps of 0, and no
        // empty second page is offered.
        QCOMPARE(s2->Valor(), 1);
        QCOMPARE(s2->Maximo(), 1);
        QCOMPARE(s2->PassoA(), 0);
        QCOMPARE(s2->PassoB(), 0);
        QVERIFY(a->diario().contains(QStringLiteral("Scroll2In")));
        // A one-page result leaves the flag set, unlike the three-page result in
        // tresPaginasEViradaDePagina().
        QCOMPARE(a->principal->newCons, Verdadeiro);
    }

    void seisNaPagina2()
    {
        delete a;
        a = new Programa;
        QList<Especie> seis;
        for (int i = 1; i <= 6; ++i)
            seis << Especie(i, 2, QStringLiteral("R%1").arg(i), QStringLiteral("VU"));
        QVERIFY(a->completo(seis));
        QVERIFY(a->inicia());
        consulta(QStringLiteral("VU"), 0, 2);
        QCOMPARE(linhas(), QStringList{QStringLiteral("R6")});
        // linhas() would accept "R6" in whichever button it stood; this pins it to the first one.
        for (int i = 2; i <= 5; ++i)
            QVERIFY(a->oculto(QStringLiteral("Cmd_Res%1").arg(i)));
        QVERIFY(barra().endsWith(QStringLiteral("  -  Encontrados: 6")));
    }

    void tresPaginasEViradaDePagina()
    {
        a->limpaDiario();
        consulta(QStringLiteral("EN"), 0);
        skin::RolagemSkin* s2 = a->rolagem(QStringLiteral("Scroll2"));
        QCOMPARE(s2->Minimo(), 1);
        // Twelve species at five a page round up to 3 pages.
        QCOMPARE(s2->Maximo(), 3);
        QCOMPARE(s2->Valor(), 1);
        QCOMPARE(a->diario().last(), QStringLiteral("Scroll2Out"));
        QCOMPARE(a->principal->newCons, Falso);
        // A page turn: the scroller is left alone and shown again.
        s2->setMaximo(7);
        // The 7 just set is a marker: a query that set up the scroller again would put 3 back.
        // Clearing the log makes sure the Scroll2Out below belongs to the page turn.
        a->limpaDiario();
        consulta(QStringLiteral("EN"), 0, 2, QString(), false);
        QCOMPARE(s2->Maximo(), 7);
        QCOMPARE(a->diario().last(), QStringLiteral("Scroll2Out"));
        QCOMPARE(linhas().first(), QStringLiteral("Ave 06"));
        // No species found: the scroller hides and keeps its values.
        s2->setValor(3);
        consulta(QStringLiteral("busca"), 0, 1, QStringLiteral("nada disso"), false);
        QCOMPARE(s2->Maximo(), 7);
        QCOMPARE(s2->Valor(), 3);
        QCOMPARE(a->diario().last(), QStringLiteral("Scroll2In"));
    }

    void historico()
    {
        using C = frmMain::Celula;
        consulta(QStringLiteral("EN"), 0, 1);
        // Taken once and read again after the second query, so it has to refer to the live history
        // and not to a snapshot.
        const auto& h = a->principal->historicoAtual();
        // Cell 1 holds the page, cell 3 the query type and cell 4 the search text. The newest
        // entry is row 0, and a push moves the older one down to row 1.
        const frmMain::LinhaHistorico primeira{C(QStringLiteral("Consulta")), C(std::int16_t(1)), C(std::int16_t(0)),
                                               C(QStringLiteral("EN")),       C(QString()),       C(std::int16_t(0))};
        QVERIFY(h[0] == primeira);
        for (const C& c : h[1]) // after a single push row 2 is still empty
            QVERIFY(c == C(QString()));
        consulta(QStringLiteral("EN"), 0, 2, QStringLiteral("x"), false); // a page turn
        QVERIFY(h[1] == primeira);
        QVERIFY(h[0][1] == C(std::int16_t(2)));
        QVERIFY(h[0][4] == C(QStringLiteral("x")));
        QVERIFY(h[0][1] != C(QStringLiteral("2"))); // a cell keeps its kind
    }

    void ajusteTresLinhas_data()
    {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("esperado");
        const QString curta = QStringLiteral("Autor - Nomes vulgares: x");
        QTest::newRow("curta") << curta << curta;
        // Seventy characters are the longest text that passes as one line, even with no blank to
        // break at.
        const QString setenta = repete(QLatin1Char('a'), 70);
        QTest::newRow("70 sem branco") << setenta << setenta;
        // Each pass cuts after the last blank of the next 71 characters. Here the passes take 65,
        // 68 and 70, together 203; dropping 3 to make room for the dots leaves 200.
        const QString exemplo = repete(QLatin1Char('a'), 64) + QLatin1Char(' ') + repete(QLatin1Char('b'), 67) +
                                QLatin1Char(' ') + repete(QLatin1Char('c'), 69) + QLatin1Char(' ') + repete(QLatin1Char('d'), 100);
        QTest::newRow("65/68/70") << exemplo << exemplo.left(200) + QStringLiteral("...");
        // Two passes take 61 each, and the remaining 60 fit the third line, so the text comes back
        // whole.
        const QString tres = repete(QLatin1Char('a'), 60) + QLatin1Char(' ') + repete(QLatin1Char('b'), 60) +
                             QLatin1Char(' ') + repete(QLatin1Char('c'), 60);
        QTest::newRow("cabe em tres") << tres << tres;
        // With no blank to cut at, nothing is consumed, and the result is 67 characters plus three
        // dots, one line of 70.
        const QString semBranco = repete(QLatin1Char('x'), 150);
        QTest::newRow("71 sem branco") << semBranco << semBranco.left(67) + QStringLiteral("...");
        // A blank at position 3 and then runs of 71 without one: three passes consume 3.
        const QString tresConsumidos = QStringLiteral("ab ") + repete(QLatin1Char('x'), 150);
        QTest::newRow("tres consumidos") << tresConsumidos << QStringLiteral("...");
        // Four characters consumed less three for the dots leave one, the "a".
        const QString quatroConsumidos = QStringLiteral("abc ") + repete(QLatin1Char('x'), 150);
        QTest::newRow("quatro consumidos") << quatroConsumidos << QStringLiteral("a...");
        // Fewer than three consumed: the first line's worth is shown.
        const QString umConsumido = QStringLiteral(" ") + repete(QLatin1Char('x'), 150);
        QTest::newRow("um consumido") << umConsumido << umConsumido.left(67) + QStringLiteral("...");
        // Seven consumed less three leave four: "CR" and the two line-end characters.
        const QString quebras = QStringLiteral("CR\r\nLF ") + repete(QLatin1Char('y'), 100);
        // Line ends are ordinary characters; the only blank of the first 71 is at position 7.
        QTest::newRow("quebra de linha") << quebras << QStringLiteral("CR\r\n...");
    }
    void ajusteTresLinhas()
    {
        QFETCH(QString, descricao);
        QFETCH(QString, esperado);
        const QString obtido = frmMain::AjustaTresLinhas(descricao);
        QCOMPARE(obtido, esperado);
    }
};

// The class is declared in this source file with Q_OBJECT, so the moc output has to be included
// after it.
QTEST_MAIN(TstConsulta)
#include "tst_consulta.moc"
