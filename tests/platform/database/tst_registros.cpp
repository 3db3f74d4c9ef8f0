// The record set and the engine's text rules on Jet files made by the writer: paging, every query
// shape the program runs, the General order, LIKE, bound search texts, long memos, Nulls.
#include "EscritorJet.h"
#include "platform/database/ColacaoJet.h"
#include "platform/database/Conexao.h"
#include "platform/database/Registros.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using jet::Coluna;
using jet::Tabela;
using jet::TipoColuna;

// Positions in this list carry meaning: especies() makes 11 to 18 (Justificativas to
// ComentAdicionais) Memo columns, and duasFormas() reads 2 as NomeEspecie and 11 as
// Justificativas. Adding or moving a name shifts all of these at once.
const QStringList kColunasEspecies = {
    "IdEspecie", "IdGrupo", "NomeEspecie", "Autores", "Sinonimos", "NomeVulgar", "Classe",
    "Ordem", "Familia", "Situacao", "CatTobiru", "Justificativas", "Distribuicao", "Presenca",
    "InfoGerais", "Ameacas", "Conservacao", "CausaExtincao", "ComentAdicionais", "MapaTobiru",
    "MapaBrasil"};

// Seven placeholders, one for each column searched; busca() and duasFormas_data() pass
// QStringList(7, p), so a column added here needs both counts raised. duasFormas_data() also cuts
// this text at the first "WHERE" to reuse the filter.
const QString kBusca = QStringLiteral(
    "SELECT * FROM Especies WHERE NomeEspecie LIKE ? OR Sinonimos LIKE ? OR NomeVulgar LIKE ? OR "
    "Classe LIKE ? OR Ordem LIKE ? OR Familia LIKE ? OR CatTobiru LIKE ? ORDER BY NomeEspecie");

// Builds the same text on each call, so a test can compare what it read with a fresh copy. The
// running number makes each piece different, so a lost, repeated or swapped stretch shows up in
// the comparison.
QString memoLonga()
{
    QString s;
    // The loop stops at the first piece that reaches 1,100,000 characters, so the text ends
    // slightly above this figure and always with a whole piece.
    s.reserve(1100000);
    for (int i = 0; s.size() < 1100000; ++i)
        s += QStringLiteral("Trecho %1 da justificativa: ação, espécie, ameaça. ").arg(i);
    return s;
}

// id, group, name, synonyms, common name, category
struct Especie {
    // The expected lists in consultas_data() and busca_data() name rows by this id, so renumbering
    // a species means revising them.
    int id;
    int grupo;
    QString nome;
    // Null and empty text are both used on purpose: species 1 has a Null here, species 2 an empty
    // string, and valores() checks that the two stay distinct after reading.
    QVariant sinonimos;
    QVariant vulgar;
    QVariant categoria;
};

// Each row serves particular cases. In the General order the names run 7, 8, 1, 2, 4, 3, 6, 5, 10,
// 9: "Ara azul" and "ara vermelha" come before "Aracnídeo" because a blank sorts before letters.
// The synonyms hold the characters that LIKE or SQL could misread: %, _, brackets and an
// apostrophe. A new row changes the expected ids of many tests, and the count of 10 in
// conexaoFechadaSobLinhas().
const QList<Especie> kEspecies = {
    {1, 3, "Ara azul", QVariant(), "Arara-azul", "EN"},
    {2, 3, "ara vermelha", "", "Arara", "EN\r\nB1"},
    {3, 3, "Árvore falsa", "Nome 50% certo", "Falsa", "VU"},
    {4, 1, "Aracnídeo", "a_b", QVariant(), "EN"},
    {5, 3, "Boto", "O'Neil", "Boto-cor-de-rosa", "CR"},
    {6, 2, "bagre", "[lista]", "Bagre", "NT"},
    {7, 3, "Águia", QVariant(), "Gavião-real", "EN"},
    {8, 3, "aguia pequena", QVariant(), "Gavião", "DD"},
    {9, 5, "Zebu", "Ωmega 🐟", "Zebu", QVariant()},
    {10, 3, "Cágado", "ab", "Tartaruga", "EN"},
};

// Derives the column types and the rows from kColunasEspecies, so the values of a row always stand
// in the order of its columns.
Tabela especies()
{
    Tabela t;
    t.nome = QStringLiteral("Especies");
    for (const QString& c : kColunasEspecies) {
        TipoColuna tipo = TipoColuna::Text;
        // The two ids are Integer and positions 11 to 18 Memo; whatever is left stays Text.
        if (c == u"IdEspecie" || c == u"IdGrupo")
            tipo = TipoColuna::Integer;
        else if (kColunasEspecies.indexOf(c) >= 11 && kColunasEspecies.indexOf(c) <= 18)
            tipo = TipoColuna::Memo;
        t.colunas << Coluna{c, tipo, 255, true};
    }
    for (const Especie& e : kEspecies) {
        // One value is appended per column, whichever branch is taken. A branch that appended
        // nothing would move all later values of the row one column to the left.
        QVariantList l;
        for (const QString& c : kColunasEspecies) {
            if (c == u"IdEspecie")
                l << e.id;
            else if (c == u"IdGrupo")
                l << e.grupo;
            else if (c == u"NomeEspecie")
                l << e.nome;
            else if (c == u"Autores")
                l << QStringLiteral("Autor & Filho, 1900");
            else if (c == u"Sinonimos")
                l << e.sinonimos;
            else if (c == u"NomeVulgar")
                l << e.vulgar;
            else if (c == u"CatTobiru")
                l << e.categoria;
            else if (c == u"Justificativas")
                l << (e.id == 5 ? QVariant(memoLonga()) : QVariant(QStringLiteral("Curta %1").arg(e.id)));
            else if (c == u"Classe")
                l << QStringLiteral("Aves");
            else
                l << QVariant();
        }
        // Only species 5 carries the long memo, which is why the tests of whole memos select
        // IdEspecie = 5; the others hold a short text such as "Curta 7".
        t.linhas << l;
    }
    return t;
}

// Builds table T<n> with Ids 1 to n in order, so an Id equals its row number and the first Id of a
// page can be worked out: page 3 of T11 at five rows a page starts at (3 - 1) * 5 + 1 = 11.
Tabela tabelaDeN(int n)
{
    Tabela t;
    t.nome = QStringLiteral("T%1").arg(n);
    t.colunas << Coluna{"Id", TipoColuna::Long} << Coluna{"Nome", TipoColuna::Text};
    for (int i = 1; i <= n; ++i)
        t.linhas << QVariantList{i, QStringLiteral("linha %1").arg(i)};
    return t;
}

// Reads from the current row, not from the first, and leaves the set at its end; a caller that
// still needs field values must take them before. A column that is missing or Null yields 0,
// because toInt() of a null QVariant is 0.
QList<int> ids(Registros& r, const QString& coluna = QStringLiteral("IdEspecie"))
{
    QList<int> v;
    for (; !r.eof(); r.moveNext())
        v << r.field(coluna).toInt();
    return v;
}

} // namespace

// Qt Test runs each private slot as a test, once for every row its _data slot defines, after
// initTestCase() has built the database. Most tests share reg_, and an open set refuses a second
// open, so each test has to close it before it ends. A failed check returns from the slot at once
// and can leave reg_ open, making the tests after it fail as well: look at the first failure.
class TstRegistros : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void paginas_data();
    void paginas();
    void consultas_data();
    void consultas();
    void busca_data();
    void busca();
    void ordemGeral_data();
    void ordemGeral();
    void like_data();
    void like();
    void buscaLonga();
    void duasFormas_data();
    void duasFormas();
    void conexaoFechadaSobLinhas();
    void valores();
    void estados();
    void somenteLeitura_data();
    void somenteLeitura();
    void tiposDoEscritor_data();
    void tiposDoEscritor();

private:
    // Members are destroyed in reverse order: the record set goes first, then the connection it is
    // bound to, and last the directory with the database file. Declaring them in another order
    // would pull the file or the connection away from something still using it.
    QTemporaryDir dir_;
    Conexao con_;
    Registros reg_;
};

// Writes one file with all the shared tables and binds reg_ to a connection on it. Later tests
// only read, so they can run in any order or alone.
void TstRegistros::initTestCase()
{
    Tabela foto;
    foto.nome = QStringLiteral("Foto");
    foto.colunas << Coluna{"IdEspecie", TipoColuna::Integer} << Coluna{"NomeFoto", TipoColuna::Text}
                 << Coluna{"AutorFoto", TipoColuna::Text} << Coluna{"Legenda", TipoColuna::Text};
    // The two photos of species 5 are written as b2.jpg, then b1.jpg, the reverse of their
    // alphabetical order, so a query without ORDER BY shows whether the stored order is kept.
    foto.linhas << QVariantList{5, "b2.jpg", "Ana", QVariant()} << QVariantList{7, "a1.jpg", "Rui", "Voo"}
                << QVariantList{5, "b1.jpg", "Ana", "Rio"};
    Tabela uc;
    uc.nome = QStringLiteral("Unidade_De_Conservacao");
    uc.colunas << Coluna{"Numero", TipoColuna::Integer} << Coluna{"Descricao", TipoColuna::Text};
    // Names differ in case and accent and are written unsorted, so that "units by name" in
    // consultas_data() depends on the General order: 3 "estação Alta", 7 "Estação Baixa", 1
    // "parque Azul", 12 "Parque Ébano".
    uc.linhas << QVariantList{12, "Parque Ébano"} << QVariantList{3, "estação Alta"}
              << QVariantList{7, "Estação Baixa"} << QVariantList{1, "parque Azul"};
    QList<Tabela> tabelas{especies(), foto, uc};
    // Creates T0, T1, T5, T6 and T11, the sizes on either side of a five-row page. The row counts
    // in paginas_data() and the table names in estados() must come from this list.
    for (int n : {0, 1, 5, 6, 11})
        tabelas << tabelaDeN(n);
    const QString caminho = dir_.filePath(QStringLiteral("db_orquimba.mdb"));
    QString erro;
    QVERIFY2(jet::EscreveBanco(caminho, tabelas, QStringLiteral("t0b1ru"), &erro), qPrintable(erro));
    // The data source is given here with backslashes, as Windows paths are written, while
    // conexaoFechadaSobLinhas() passes the same path with forward slashes; between them both
    // spellings are exercised.
    QString fonte = caminho;
    fonte.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // The password must equal the one given to EscreveBanco() above.
    QVERIFY2(con_.open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + fonte
                           + QStringLiteral(";Jet OLEDB:Database Password=t0b1ru;Persist Security Info=false"),
                       QString(), QString()),
             qPrintable(con_.lastError()));
    QVERIFY(reg_.bind(&con_));
}

void TstRegistros::paginas_data()
{
    QTest::addColumn<int>("linhas");
    QTest::addColumn<int>("pagina");
    QTest::addColumn<int>("paginas");
    // The Id expected on the first row of the page, (page - 1) * 5 + 1 while that row exists. For
    // 11 rows and page 2 it is 6; for 5 rows and page 2 it would be 6, beyond the last row, so 0
    // is given instead.
    QTest::addColumn<int>("primeiro"); // 0: end of data
    QTest::newRow("0 rows, page 1") << 0 << 1 << 0 << 0;
    QTest::newRow("1 row, page 1") << 1 << 1 << 1 << 1;
    QTest::newRow("1 row, page 2") << 1 << 2 << 1 << 0;
    QTest::newRow("5 rows, page 1") << 5 << 1 << 1 << 1;
    QTest::newRow("5 rows, page 2") << 5 << 2 << 1 << 0;
    QTest::newRow("6 rows, page 2") << 6 << 2 << 2 << 6;
    QTest::newRow("6 rows, page 1") << 6 << 1 << 2 << 1;
    QTest::newRow("6 rows, page 0") << 6 << 0 << 2 << 0;
    QTest::newRow("6 rows, page -1") << 6 << -1 << 2 << 0;
    QTest::newRow("11 rows, page 2") << 11 << 2 << 3 << 6;
    QTest::newRow("11 rows, page 3") << 11 << 3 << 3 << 11;
    QTest::newRow("11 rows, page 4") << 11 << 4 << 3 << 0;
}

// Page size 5 as the result lists use it: page count rounds up; the absolute page makes the
// first row of that page current; outside 1..page count is end of data.
void TstRegistros::paginas()
{
    QFETCH(int, linhas);
    QFETCH(int, pagina);
    QFETCH(int, paginas);
    QFETCH(int, primeiro);
    // ORDER BY Id makes the row number equal the Id, which the expected values rely on.
    QVERIFY2(reg_.open(QStringLiteral("SELECT * FROM T%1 ORDER BY Id").arg(linhas)), qPrintable(reg_.lastError()));
    reg_.setPageSize(5);
    QCOMPARE(reg_.pageSize(), 5);
    QCOMPARE(reg_.recordCount(), linhas);
    QCOMPARE(reg_.pageCount(), paginas);
    // A set with rows opens on its first row, so before any page is chosen only the empty table is
    // at its end.
    QCOMPARE(reg_.eof(), linhas == 0);
    reg_.setAbsolutePage(pagina);
    QCOMPARE(reg_.eof(), primeiro == 0);
    if (primeiro) {
        // The rows after the page's first follow in order, up to the last row.
        QList<int> esperado;
        // A page only sets the starting row; moveNext() runs on across page limits. Page 2 of 11
        // rows therefore gives 6 to 11, not 6 to 10.
        for (int i = primeiro; i <= linhas; ++i)
            esperado << i;
        QCOMPARE(ids(reg_, QStringLiteral("Id")), esperado);
    } else {
        // At the end there is no current row, and a field reads as Null rather than keeping the
        // value of the last row visited.
        QVERIFY(reg_.field(QStringLiteral("Id")).isNull());
    }
    reg_.moveNext(); // past the end stays at the end
    QVERIFY(reg_.eof());
    reg_.close();
}

void TstRegistros::consultas_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QList<int>>("esperado");
    // "Águia" comes before "aguia pequena" although its accent weighs more than a plain letter:
    // the accent counts only when the letters tie, and here the shorter name ends first.
    QTest::newRow("whole list") << "SELECT * FROM Especies ORDER BY NomeEspecie" << "IdEspecie"
                                << QList<int>{7, 8, 1, 2, 4, 3, 6, 5, 10, 9};
    // Species 4 also has category EN but belongs to group 1, so it is missing here and present in
    // the next case, which has no group filter.
    QTest::newRow("category within group 3")
        << "SELECT * FROM Especies WHERE IdGrupo = 3 AND CatTobiru LIKE 'EN%' ORDER BY NomeEspecie"
        << "IdEspecie" << QList<int>{7, 1, 2, 10};
    QTest::newRow("category in every group")
        << "SELECT * FROM Especies WHERE CatTobiru LIKE 'EN%' ORDER BY NomeEspecie" << "IdEspecie"
        << QList<int>{7, 1, 2, 4, 10};
    QTest::newRow("category in lower case") << "SELECT * FROM Especies WHERE CatTobiru LIKE 'en%' ORDER BY NomeEspecie"
                                            << "IdEspecie" << QList<int>{7, 1, 2, 4, 10};
    QTest::newRow("category NT, group 2")
        << "SELECT * FROM Especies WHERE IdGrupo = 2 AND CatTobiru LIKE 'NT%' ORDER BY NomeEspecie"
        << "IdEspecie" << QList<int>{6};
    QTest::newRow("category none found")
        << "SELECT * FROM Especies WHERE IdGrupo = 8 AND CatTobiru LIKE 'RE%' ORDER BY NomeEspecie"
        << "IdEspecie" << QList<int>{};
    QTest::newRow("one species") << "SELECT * FROM Especies WHERE IdEspecie = 5" << "IdEspecie" << QList<int>{5};
    QTest::newRow("no such species") << "SELECT * FROM Especies WHERE IdEspecie = 99" << "IdEspecie" << QList<int>{};
    // IdEspecie is not among the selected columns, so its field is Null and ids() turns it into 0.
    // The expected {0} therefore means one row without that column.
    QTest::newRow("one topic column") << "SELECT Justificativas FROM Especies WHERE IdEspecie = 7"
                                      << "IdEspecie" << QList<int>{0};
    // Both rows have IdEspecie 5, so this case settles the count; valores() checks that b2.jpg,
    // the first one written, is read first.
    QTest::newRow("photos in stored order") << "SELECT * FROM Foto WHERE IdEspecie = 5" << "IdEspecie"
                                            << QList<int>{5, 5};
    QTest::newRow("unit numbers") << "SELECT Numero FROM Unidade_De_Conservacao ORDER BY Numero" << "Numero"
                                  << QList<int>{1, 3, 7, 12};
    QTest::newRow("units by name") << "SELECT Numero, Descricao FROM Unidade_De_Conservacao ORDER BY Descricao"
                                   << "Numero" << QList<int>{3, 7, 1, 12};
    QTest::newRow("bracketed name") << "SELECT * FROM [Especies] WHERE [IdGrupo] = 5" << "IdEspecie"
                                    << QList<int>{9};
}

// Every query shape the program runs, as written.
void TstRegistros::consultas()
{
    QFETCH(QString, sql);
    QFETCH(QString, coluna);
    QFETCH(QList<int>, esperado);
    QVERIFY2(reg_.open(sql), qPrintable(reg_.lastError()));
    // The count is compared before ids() walks the set, so it has to be known as soon as the set
    // is open.
    QCOMPARE(reg_.recordCount(), esperado.size());
    QCOMPARE(ids(reg_, coluna), esperado);
    reg_.close();
}

void TstRegistros::busca_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<int>>("esperado");
    // Found in "Ara azul", "ara vermelha" and "Aracnídeo". "Árvore falsa" stays out because LIKE
    // ignores case but not accents, and "Tartaruga" does not contain the three letters in a row.
    QTest::newRow("mixed case") << "ARA" << QList<int>{1, 2, 4};
    QTest::newRow("accented, other case") << "ÁGUIA" << QList<int>{7};
    QTest::newRow("plain letters do not find accents") << "aguia" << QList<int>{8};
    // Only the common names "Gavião-real" and "Gavião" match. Classe is "Aves" in all rows, which
    // has "ave" and not "avi".
    QTest::newRow("inside a word") << "avi" << QList<int>{7, 8};
    QTest::newRow("apostrophe") << "O'Neil" << QList<int>{5};
    QTest::newRow("quote") << "\"" << QList<int>{};
    QTest::newRow("percent matches itself") << "50%" << QList<int>{3};
    // Unescaped, this would make the pattern "%%%" and return every species; escaped, it finds
    // only the synonym "Nome 50% certo".
    QTest::newRow("lone percent") << "%" << QList<int>{3};
    QTest::newRow("underscore matches itself") << "a_b" << QList<int>{4};
    // Read as a set, the brackets would match any one of the letters l, i, s, t, a, and so all ten
    // rows through the "a" of "Aves".
    QTest::newRow("bracket matches itself") << "[lista]" << QList<int>{6};
    QTest::newRow("lone bracket") << "[" << QList<int>{6};
    QTest::newRow("closing bracket") << "]" << QList<int>{6};
    QTest::newRow("wildcards of other dialects are plain") << "*" << QList<int>{};
    QTest::newRow("SQL text in the search") << "') OR 1=1 --" << QList<int>{};
    QTest::newRow("beyond Latin, any case") << "ωMEGA" << QList<int>{9};
    QTest::newRow("outside the BMP") << "🐟" << QList<int>{9};
    QTest::newRow("category line break") << "\r\nB1" << QList<int>{2};
}

// The search text is bound seven times as "%" + escaped text + "%"; it never becomes SQL.
void TstRegistros::busca()
{
    QFETCH(QString, texto);
    QFETCH(QList<int>, esperado);
    // Only the typed text goes through escapaPadrao(); the outer percents are added afterwards so
    // that they keep working as wildcards. Escaping the joined string would make the search look
    // for literal percent signs.
    const QString p = QStringLiteral("%") + Registros::escapaPadrao(texto) + QStringLiteral("%");
    QVERIFY2(reg_.open(kBusca, QStringList(7, p)), qPrintable(reg_.lastError()));
    QCOMPARE(ids(reg_), esperado);
    reg_.close();
}

void TstRegistros::ordemGeral_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // Sign of comparing a with b: -1 when a sorts first, 0 when equal, 1 when b sorts first.
    QTest::addColumn<int>("sinal");
    QTest::newRow("a < á") << "a" << "á" << -1;
    QTest::newRow("á < b") << "á" << "b" << -1;
    QTest::newRow("case is equal") << "Arara" << "aRARA" << 0;
    QTest::newRow("capital accent after plain") << "Ágil" << "agil" << 1;
    // Letters are compared over the whole text before accents are considered: a, a against a, b is
    // settled at the second letter, so the accent on the first never counts. In "Ágil" and "agil"
    // the letters tie and the accent decides.
    QTest::newRow("accent weighs less than a later letter") << "áa" << "ab" << -1;
    QTest::newRow("ç after c") << "maca" << "maça" << -1;
    QTest::newRow("ç before d") << "maça" << "mada" << -1;
    QTest::newRow("prefix first") << "Ara" << "Arara" << -1;
    QTest::newRow("blank before letters") << "Ara azul" << "Araazul" << -1;
    QTest::newRow("digits before letters") << "9" << "a" << -1;
    QTest::newRow("punctuation before digits") << "-" << "0" << -1;
    QTest::newRow("Greek case") << "Ω" << "ω" << 0;
    QTest::newRow("empty first") << "" << "a" << -1;
}

// The General order, through the engine (ORDER BY, "=") and directly.
void TstRegistros::ordemGeral()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sinal);
    const int direto = orqdb::comparaGeral(a, b);
    // Only the sign of the result is compared, since a comparison function may return any negative
    // or positive number.
    QCOMPARE((direto > 0) - (direto < 0), sinal);
    // Swapping the arguments must reverse the sign; a sort with an order that lacked this symmetry
    // could give different results for the same rows.
    const int inverso = orqdb::comparaGeral(b, a);
    QCOMPARE((inverso > 0) - (inverso < 0), -sinal);
    // Both questions are asked in one query, so a and b are each bound twice, in the order of the
    // placeholders. The collation named on the left operand governs the whole comparison.
    QVERIFY(reg_.open(QStringLiteral("SELECT CAST(? AS TEXT) COLLATE GERAL < ? AS menor, "
                                     "CAST(? AS TEXT) COLLATE GERAL = ? AS igual"),
                      {a, b, a, b}));
    QCOMPARE(reg_.field(QStringLiteral("menor")).toInt(), sinal < 0 ? 1 : 0);
    QCOMPARE(reg_.field(QStringLiteral("igual")).toInt(), sinal == 0 ? 1 : 0);
    reg_.close();
}

void TstRegistros::like_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<bool>("casa");
    QTest::newRow("prefix") << "EN\r\nB1" << "EN%" << true;
    QTest::newRow("case folded") << "Ação" << "AÇÃO" << true;
    QTest::newRow("accent kept") << "Ação" << "acao" << false;
    QTest::newRow("one character") << "ab" << "a_" << true;
    QTest::newRow("one character, not two") << "abc" << "a_" << false;
    QTest::newRow("set") << "b" << "[abc]" << true;
    QTest::newRow("range, any case") << "Q" << "[p-r]" << true;
    // An exclamation mark after the opening bracket negates the set, so "b" is refused here.
    QTest::newRow("negated set") << "b" << "[!abc]" << false;
    QTest::newRow("bracketed percent") << "5%" << "5[%]" << true;
    QTest::newRow("bracketed percent is one character") << "5x" << "5[%]" << false;
    QTest::newRow("backtracking") << "aXbXc" << "%X%c" << true;
    QTest::newRow("empty pattern, empty text") << "" << "" << true;
    QTest::newRow("only percent") << "" << "%" << true;
    QTest::newRow("Cyrillic case") << "ДОМ" << "%ом" << true;
    QTest::newRow("unclosed bracket is plain") << "a[b" << "a[b" << true;
    QTest::newRow("runs: inside") << "xxabcxx" << "%abc%" << true;
    // The attempt at the first "a" fails on the second one, which must then be tried as a new
    // start: the match is at position 1.
    QTest::newRow("runs: overlapping start") << "aab" << "%ab%" << true;
    // "abab" matches from position 0 and fails where "c" is expected. The match starts at position
    // 2, inside the part already compared, so resuming after the failed stretch would miss it.
    QTest::newRow("runs: partial repeat") << "abababc" << "%ababc%" << true;
    QTest::newRow("runs: absent") << "abab" << "%abc%" << false;
    QTest::newRow("runs: in order") << "a1b2c3" << "%1%2%3%" << true;
    QTest::newRow("runs: out of order") << "a1b3c2" << "%1%2%3%" << false;
    QTest::newRow("runs: prefix and suffix") << "abXcd" << "ab%cd" << true;
    // The prefix "ab" and the suffix "bc" may not share the "b"; the pattern needs at least four
    // characters and the text has three.
    QTest::newRow("runs: prefix and suffix overlap") << "abc" << "ab%bc" << false;
    QTest::newRow("runs: suffix only") << "xxcd" << "%cd" << true;
    QTest::newRow("runs: suffix not at the end") << "xcdx" << "%cd" << false;
    QTest::newRow("runs: whole text") << "abc" << "abc" << true;
    QTest::newRow("runs: longer than the text") << "ab" << "%abc%" << false;
    // Each bracketed wildcard stands for itself, so the run sought between the outer percents is
    // "0%_[x".
    QTest::newRow("runs: bracketed characters") << "50%_[x" << "%0[%][_][[]x%" << true;
    QTest::newRow("runs: case folded") << "ÁGUIA-REAL" << "%águia%" << true;
    QTest::newRow("runs: outside the BMP") << "peixe 🐟 azul" << "%🐟 a%" << true;
    QTest::newRow("two percents") << "ab" << "%%" << true;
    // Long texts: the run's first character sought eight code units at a time.
    QTest::newRow("runs: far in, other case") << "Riacho do Espinhaço e do SUL" << "%sul%" << true;
    QTest::newRow("runs: far in, absent") << "Riacho do Espinhaço e do SU" << "%sul%" << false;
    // The run starts at position 7, the last of the first eight units, and continues in the next
    // eight.
    QTest::newRow("runs: at a block's edge") << "xxxxxxxaraxxxxxxxx" << "%ara%" << true;
    // "ara" matches at position 8 and breaks at "X"; the search has to pick up again and find
    // "araara" at position 12.
    QTest::newRow("runs: restarted after a near match") << "xxxxxxxxaraXaraaraxxxx" << "%araara%" << true;
    QTest::newRow("runs: last unit") << "xxxxxxxxxxxxxxxk" << "%k%" << true;
    // U+212A is not an ASCII letter yet folds to "k", so a quick scan for only "k" and "K" would
    // pass over this match. The long s of the next case, U+017F, does the same for "s".
    QTest::newRow("runs: Kelvin sign folds to k") << QStringLiteral(u"temperatura em graus \u212Aelvin") << "%kelvin%" << true;
    QTest::newRow("runs: long s folds to s") << QStringLiteral(u"Ruas do Rio Grande do \u017Ful") << "%SUL%" << true;
    QTest::newRow("runs: not a letter first") << "xxxxxxxxxxxxxxxx 50% das aves" << "%50[%]%" << true;
    // U+1D400 takes two UTF-16 code units, so the first unit sought is half a character; the "b"
    // after it still has to match in either case.
    QTest::newRow("runs: outside the BMP, far in") << QStringLiteral(u"xxxxxxxxxxxxxxxxxx\U0001D400b") << QStringLiteral(u"%\U0001D400B%") << true;
}

void TstRegistros::like()
{
    QFETCH(QString, texto);
    QFETCH(QString, padrao);
    QFETCH(bool, casa);
    // casaPadrao() takes the pattern first and the text second, the reverse of how "text LIKE
    // pattern" reads in the query below.
    QCOMPARE(orqdb::casaPadrao(padrao, texto), casa);
    QVERIFY(reg_.open(QStringLiteral("SELECT ? LIKE ? AS r"), {texto, padrao}));
    QCOMPARE(reg_.field(QStringLiteral("r")).toInt(), casa ? 1 : 0);
    reg_.close();
}

// The text search's pattern on a long text runs in linear time: a 10,000-character search whose
// every start nearly matches, over 100,000-character texts, with the whole search text kept.
void TstRegistros::buscaLonga()
{
    // The text is in lower case and the search in upper case, so each comparison also has to fold
    // case.
    const QString memo = QString(100000, QLatin1Char('a'));
    // 9,999 equal letters and a "b" that the memo lacks: trying each start afresh would compare
    // about 10,000 characters at each of 90,001 starts, some 900 million for a single text.
    const QString busca = QString(9999, QLatin1Char('A')) + QLatin1Char('b');
    const QString padrao = QLatin1Char('%') + Registros::escapaPadrao(busca) + QLatin1Char('%');
    QElapsedTimer relogio;
    relogio.start();
    for (int i = 0; i < 7; ++i) {
        QVERIFY(reg_.open(QStringLiteral("SELECT ? LIKE ? AS r"), {memo, padrao}));
        QCOMPARE(reg_.field(QStringLiteral("r")).toInt(), 0);
        reg_.close();
    }
    // The only match begins at position 100,000 and ends with the text, so a search that gives up
    // early or cuts a long pattern short would return 0 here or 1 in one of the other queries.
    QVERIFY(reg_.open(QStringLiteral("SELECT ? LIKE ? AS r"), {memo + busca, padrao}));
    QCOMPARE(reg_.field(QStringLiteral("r")).toInt(), 1); // found at the very end
    reg_.close();
    QVERIFY(reg_.open(QStringLiteral("SELECT ? LIKE ? AS r"), {memo + busca.chopped(1), padrao}));
    QCOMPARE(reg_.field(QStringLiteral("r")).toInt(), 0); // one character short is no match
    reg_.close();
    // One limit for all nine queries together, in elapsed time, so the load on the machine counts
    // too.
    QVERIFY2(relogio.elapsed() < 1000, qPrintable(QString::number(relogio.elapsed())));
}

namespace {
// Every field of every row, page by page (page size 5), and what lies past the last page.
QList<QVariantList> todasAsLinhas(Registros& r, const QString& sql, const QStringList& parametros,
                                  int* contagem, int* paginas)
{
    // Reads the set as a result list would, page by page, and returns the rows with their values
    // in the order of kColunasEspecies.
    QList<QVariantList> linhas;
    // When the query is refused, the error text comes back as the only row and the two counts are
    // left as the caller set them.
    if (!r.open(sql, parametros))
        return {{QVariant(r.lastError())}};
    r.setPageSize(5);
    *contagem = r.recordCount();
    *paginas = r.pageCount();
    for (int p = 1; p <= r.pageCount(); ++p) {
        r.setAbsolutePage(p);
        // The page size does not stop moveNext(), so the counter ends the page after five rows and
        // eof() ends the last one earlier. For ten species that is two pages of five.
        for (int i = 0; i < 5 && !r.eof(); ++i, r.moveNext()) {
            QVariantList l;
            for (const QString& c : kColunasEspecies)
                l << r.field(c);
            linhas << l;
        }
    }
    // One page too far must be the end of the data with Null fields. Otherwise an extra row is
    // added, and the caller sees more rows than recordCount() reported. With no rows this asks for
    // page 1 of 0.
    r.setAbsolutePage(r.pageCount() + 1);
    if (!r.eof() || !r.field(QStringLiteral("IdEspecie")).isNull())
        linhas << QVariantList{QStringLiteral("past the last page")};
    r.close();
    return linhas;
}
} // namespace

// A one-table query read row by row gives what the same query gives when every value is kept
// (the same query over a subquery): count, pages, order, Nulls, long memos whole; shapes that
// are not one table's rows (a column number, a limit, grouping) are kept whole and stay right.
void TstRegistros::duasFormas_data()
{
    QTest::addColumn<QString>("filtro"); // after "SELECT * FROM <source> "
    QTest::addColumn<QStringList>("parametros");
    const QString p = QStringLiteral("%") + Registros::escapaPadrao(QStringLiteral("ar")) + QStringLiteral("%");
    QTest::newRow("whole list") << "ORDER BY NomeEspecie" << QStringList();
    QTest::newRow("category") << "WHERE CatTobiru LIKE 'EN%' ORDER BY NomeEspecie" << QStringList();
    QTest::newRow("category within a group")
        << "WHERE IdGrupo = 3 AND CatTobiru LIKE 'EN%' ORDER BY NomeEspecie" << QStringList();
    // Takes the filter and the order from kBusca itself, so this case follows any change made to
    // the search query; the pattern is bound once for each of its seven placeholders.
    QTest::newRow("text search") << kBusca.mid(kBusca.indexOf(QLatin1String("WHERE"))) << QStringList(7, p);
    QTest::newRow("one species, long memo") << "WHERE IdEspecie = 5" << QStringList();
    QTest::newRow("no rows") << "WHERE IdEspecie = 99 ORDER BY NomeEspecie" << QStringList();
    QTest::newRow("descending, two keys") << "ORDER BY IdGrupo DESC, NomeEspecie" << QStringList();
    // Foto holds species 5 and 7, so the rows are "Águia" and "Boto". The filter reads a second
    // table, while the rows still come from Especies alone.
    QTest::newRow("subquery in the filter")
        << "WHERE IdEspecie IN (SELECT IdEspecie FROM Foto) ORDER BY NomeEspecie" << QStringList();
    QTest::newRow("lower case, trailing ;") << "where idgrupo=3 order by nomeespecie ;" << QStringList();
    // Column 3 counts from one and is NomeEspecie, so the rows come in the same order as in "whole
    // list".
    QTest::newRow("a column number") << "ORDER BY 3" << QStringList();
    QTest::newRow("a limit") << "ORDER BY NomeEspecie LIMIT 3" << QStringList();
    // Gives one row for each of the groups 1, 2, 3 and 5.
    QTest::newRow("grouping") << "GROUP BY IdGrupo ORDER BY IdGrupo" << QStringList();
}

void TstRegistros::duasFormas()
{
    QFETCH(QString, filtro);
    QFETCH(QStringList, parametros);
    // The two pairs start with different values, so if both queries were refused the counts would
    // still differ and the test would fail instead of comparing two error texts.
    int n1 = -1, p1 = -1, n2 = -2, p2 = -2;
    const QList<QVariantList> linhas =
        todasAsLinhas(reg_, QStringLiteral("SELECT * FROM Especies ") + filtro, parametros, &n1, &p1);
    const QList<QVariantList> inteiras = todasAsLinhas(
        reg_, QStringLiteral("SELECT * FROM (SELECT * FROM Especies) ") + filtro, parametros, &n2, &p2);
    QCOMPARE(n1, n2);
    QCOMPARE(p1, p2);
    // Ties the rows actually walked to the count reported when the set was opened.
    QCOMPARE(linhas.size(), n1);
    QCOMPARE(linhas, inteiras);
    // Two forms that share a wrong order would still agree with each other, so neighbouring names
    // are also compared directly. The text is matched with regard to case, so the lower-case query
    // and "ORDER BY 3" skip this step.
    if (filtro.contains(QLatin1String("ORDER BY NomeEspecie")) && !filtro.contains(QLatin1String("IdGrupo DESC")))
        for (qsizetype i = 1; i < linhas.size(); ++i)
            QVERIFY2(orqdb::comparaGeral(linhas[i - 1][2].toString(), linhas[i][2].toString()) <= 0,
                     qPrintable(linhas[i][2].toString()));
    // value() returns an empty default when the row or column is absent, so a missing row fails
    // the comparison rather than reading out of range.
    if (filtro.contains(QLatin1String("IdEspecie = 5")))
        QCOMPARE(linhas.value(0).value(11).toString(), memoLonga());
}

// A record set read row by row whose connection closes gives no more values, and no crash.
void TstRegistros::conexaoFechadaSobLinhas()
{
    // Uses a connection of its own, because closing con_ would take the shared one away from the
    // remaining tests.
    Conexao c;
    QString fonte = dir_.filePath(QStringLiteral("db_orquimba.mdb"));
    QVERIFY(c.open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + fonte
                   + QStringLiteral(";Jet OLEDB:Database Password=t0b1ru")));
    Registros r;
    QVERIFY(r.bind(&c));
    QVERIFY(r.open(QStringLiteral("SELECT * FROM Especies ORDER BY NomeEspecie")));
    // A value is read and the set moved while the connection is open, so the Null checked further
    // down can only come from closing it.
    QCOMPARE(r.field(QStringLiteral("NomeEspecie")).toString(), QStringLiteral("Águia"));
    r.moveNext();
    c.close();
    QVERIFY(r.field(QStringLiteral("NomeEspecie")).isNull());
    // The count was taken at opening and outlives the connection, unlike the field values.
    QCOMPARE(r.recordCount(), 10);
    r.close();
    // The record set stays bound to the same Conexao object through closing and reopening, so no
    // second bind() is needed; the set itself had to be closed before it could be opened again.
    QVERIFY(c.open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + fonte
                   + QStringLiteral(";Jet OLEDB:Database Password=t0b1ru")));
    QVERIFY(r.open(QStringLiteral("SELECT * FROM Especies WHERE IdEspecie = 5")));
    QCOMPARE(r.field(QStringLiteral("Sinonimos")).toString(), QStringLiteral("O'Neil"));
}

// Values: Null as a null QVariant, empty text as empty, long memos whole, Unicode kept, column
// names without regard to case.
void TstRegistros::valores()
{
    QVERIFY(reg_.open(QStringLiteral("SELECT * FROM Especies WHERE IdEspecie = 5")));
    QCOMPARE(reg_.field(QStringLiteral("Justificativas")).toString(), memoLonga());
    QCOMPARE(reg_.field(QStringLiteral("sinonimos")).toString(), QStringLiteral("O'Neil"));
    QVERIFY(reg_.field(QStringLiteral("Distribuicao")).isNull());
    // A column that does not exist reads as Null, just like an empty one; only hasField() tells
    // the two apart.
    QVERIFY(reg_.field(QStringLiteral("NaoExiste")).isNull());
    QVERIFY(!reg_.hasField(QStringLiteral("NaoExiste")));
    QVERIFY(reg_.hasField(QStringLiteral("MAPABRASIL")));
    QCOMPARE(reg_.field(QStringLiteral("IdGrupo")).toInt(), 3);
    QCOMPARE(reg_.field(QStringLiteral("Autores")).toString(), QStringLiteral("Autor & Filho, 1900"));
    reg_.close();
    // Ordered by id, the three rows give the three states of Sinonimos in turn: Null for 1, empty
    // text for 2, and for 9 a text with a character outside the BMP.
    QVERIFY(reg_.open(QStringLiteral("SELECT * FROM Especies WHERE IdEspecie IN (1, 2, 9) ORDER BY IdEspecie")));
    QVERIFY(reg_.field(QStringLiteral("Sinonimos")).isNull());
    reg_.moveNext();
    // This check is what separates empty text from Null: the comparison after it would pass for
    // both, since Qt treats a null QString as equal to an empty one.
    QVERIFY(!reg_.field(QStringLiteral("Sinonimos")).isNull());
    QCOMPARE(reg_.field(QStringLiteral("Sinonimos")).toString(), QString());
    QCOMPARE(reg_.field(QStringLiteral("CatTobiru")).toString(), QStringLiteral("EN\r\nB1"));
    reg_.moveNext();
    QCOMPARE(reg_.field(QStringLiteral("Sinonimos")).toString(), QStringLiteral("Ωmega 🐟"));
    QVERIFY(reg_.field(QStringLiteral("CatTobiru")).isNull());
    reg_.close();
    QVERIFY(reg_.open(QStringLiteral("SELECT * FROM Foto WHERE IdEspecie = 5")));
    QCOMPARE(reg_.field(QStringLiteral("NomeFoto")).toString(), QStringLiteral("b2.jpg"));
    QVERIFY(reg_.field(QStringLiteral("Legenda")).isNull());
    reg_.close();
}

// Opening twice, an engine refusal, a wrong parameter count, no binding, a closed connection.
void TstRegistros::estados()
{
    // T6 and T1 differ in size, so the count of 6 after the refused second open shows that the
    // first set is still the one in place.
    QVERIFY(reg_.open(QStringLiteral("SELECT * FROM T6")));
    QVERIFY(!reg_.open(QStringLiteral("SELECT * FROM T1")));
    QVERIFY(reg_.lastError().contains(QLatin1String("aberto")));
    QCOMPARE(reg_.recordCount(), 6); // the open one is untouched
    reg_.close();
    QVERIFY(!reg_.isOpen());
    QVERIFY(reg_.eof());

    QVERIFY(!reg_.open(QStringLiteral("SELEC * FROM Especies")));
    QVERIFY(!reg_.isOpen());
    QVERIFY(!reg_.lastError().isEmpty());
    QVERIFY(!reg_.open(QStringLiteral("SELECT * FROM NaoHa")));
    // One placeholder and no value, then below no placeholder and one value: the counts have to
    // agree in both directions.
    QVERIFY(!reg_.open(QStringLiteral("SELECT * FROM Especies WHERE NomeEspecie LIKE ?")));
    QVERIFY(reg_.lastError().contains(QStringLiteral("parâmetros")));
    QVERIFY(!reg_.open(QStringLiteral("SELECT 1"), {QStringLiteral("x")}));
    QVERIFY(!reg_.open(QString()));
    // A semicolon followed only by blanks is accepted; text after it is refused, as "second
    // statement" in somenteLeitura_data() shows.
    QVERIFY(reg_.open(QStringLiteral("SELECT * FROM T1;  ")));
    reg_.close();

    Registros solto;
    QVERIFY(!solto.bind(nullptr));
    QVERIFY(!solto.open(QStringLiteral("SELECT 1")));
    Conexao fechada;
    // Binding to a connection that is not open succeeds; its state is looked at in open(), which
    // then reports it as closed.
    QVERIFY(solto.bind(&fechada));
    QVERIFY(!solto.open(QStringLiteral("SELECT 1")));
    QVERIFY(solto.lastError().contains(QLatin1String("fechada")));
    // After release() the set behaves as if never bound. It also ends the tie to fechada, which is
    // declared after solto and so is destroyed before it.
    solto.release();
    QVERIFY(!solto.open(QStringLiteral("SELECT 1")));
}

void TstRegistros::somenteLeitura_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("delete") << "DELETE FROM Especies";
    QTest::newRow("update") << "UPDATE Especies SET IdGrupo = 1";
    QTest::newRow("drop") << "DROP TABLE Foto";
    // The path is the one somenteLeitura() looks for afterwards: a file there would mean the
    // statement had run.
    QTest::newRow("attach a file") << "ATTACH DATABASE '/tmp/orq-x.db' AS x";
    QTest::newRow("pragma") << "PRAGMA query_only = 0";
    // Starts with a harmless SELECT, so looking at the first word or the first statement alone
    // would let the DELETE through.
    QTest::newRow("second statement") << "SELECT 1; DELETE FROM Especies";
}

// The engine only reads: statements that write or reach outside are refused, the data stays.
void TstRegistros::somenteLeitura()
{
    QFETCH(QString, sql);
    QVERIFY(!reg_.open(sql));
    QVERIFY(!reg_.isOpen());
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/orq-x.db")));
    // A refused statement must leave the record set usable and the table complete, so the same
    // object is opened again and the rows are counted against kEspecies.
    QVERIFY(reg_.open(QStringLiteral("SELECT * FROM Especies")));
    QCOMPARE(reg_.recordCount(), kEspecies.size());
    reg_.close();
}

void TstRegistros::tiposDoEscritor_data()
{
    // Carried as an int and turned back into a TipoColuna in tiposDoEscritor().
    QTest::addColumn<int>("tipo"); // jet::TipoColuna
    QTest::addColumn<QVariant>("escrito");
    // The expected value includes its type: whole numbers and booleans come back as qlonglong,
    // with true as 1 and false as 0, and dates as text in the form "2003-07-14 18:05:09".
    QTest::addColumn<QVariant>("lido");
    const auto t = [](TipoColuna c) { return int(c); };
    QTest::newRow("Long max") << t(TipoColuna::Long) << QVariant(2147483647) << QVariant(qlonglong(2147483647));
    // Written as a subtraction because 2147483648 does not fit an int, so the negated literal
    // would have a wider type than the value meant to be stored.
    QTest::newRow("Long min") << t(TipoColuna::Long) << QVariant(-2147483647 - 1) << QVariant(qlonglong(-2147483648LL));
    QTest::newRow("Integer negative") << t(TipoColuna::Integer) << QVariant(-32768) << QVariant(qlonglong(-32768));
    QTest::newRow("Long Null") << t(TipoColuna::Long) << QVariant() << QVariant();
    QTest::newRow("Double") << t(TipoColuna::Double) << QVariant(-1234.5e-7) << QVariant(-1234.5e-7);
    QTest::newRow("Double Null") << t(TipoColuna::Double) << QVariant() << QVariant();
    QTest::newRow("Boolean true") << t(TipoColuna::Boolean) << QVariant(true) << QVariant(qlonglong(1));
    QTest::newRow("Boolean false") << t(TipoColuna::Boolean) << QVariant(false) << QVariant(qlonglong(0));
    QTest::newRow("Date and time") << t(TipoColuna::Date) << QVariant(QDateTime(QDate(2003, 7, 14), QTime(18, 5, 9)))
                                   << QVariant(QStringLiteral("2003-07-14 18:05:09"));
    QTest::newRow("Date Null") << t(TipoColuna::Date) << QVariant() << QVariant();
    QTest::newRow("Text 255 wide chars") << t(TipoColuna::Text) << QVariant(QString(255, QChar(0x3042)))
                                         << QVariant(QString(255, QChar(0x3042)));
    QTest::newRow("Text empty") << t(TipoColuna::Text) << QVariant(QString(QLatin1String(""))) << QVariant(QString(QLatin1String("")));
    QTest::newRow("Text Null") << t(TipoColuna::Text) << QVariant() << QVariant();
    QTest::newRow("Memo compressible 1024") << t(TipoColuna::Memo) << QVariant(QString(1024, QLatin1Char('x')))
                                            << QVariant(QString(1024, QLatin1Char('x')));
    // 4072 / 2 * 3 + 1 is 6,109, and with the last character 6,110. At two bytes each that makes
    // 12,220 bytes, four more than 3 * 4072, so the text runs just past three full stretches.
    // U+0100 at the end does not fit in one byte, while the U+00E9 before it does.
    const QString cadeia = QString(4072 / 2 * 3 + 1, QChar(0x00E9)) + QChar(0x0100);
    QTest::newRow("Memo over several long-value pages") << t(TipoColuna::Memo) << QVariant(cadeia) << QVariant(cadeia);
    QTest::newRow("Memo with CR LF") << t(TipoColuna::Memo) << QVariant(QStringLiteral("a\r\nb"))
                                     << QVariant(QStringLiteral("a\r\nb"));
}

// What the writer writes, each type with its edges, reads back the same through the whole layer.
void TstRegistros::tiposDoEscritor()
{
    QFETCH(int, tipo);
    QFETCH(QVariant, escrito);
    QFETCH(QVariant, lido);
    Tabela t;
    t.nome = QStringLiteral("Tipos");
    t.colunas << Coluna{"Id", TipoColuna::Long} << Coluna{"Valor", TipoColuna(tipo)};
    t.linhas << QVariantList{1, escrito};
    // Each case writes a one-row file in its own directory. The directory is declared before the
    // connection and the record set, so it is removed only after both are gone.
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("tipos.mdb"));
    QString erro;
    // Written without a password, so unlike the shared database its connection string names none.
    QVERIFY2(jet::EscreveBanco(caminho, {t}, QString(), &erro), qPrintable(erro));
    Conexao c;
    QVERIFY2(c.open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(caminho)),
             qPrintable(c.lastError()));
    Registros r;
    QVERIFY(r.bind(&c));
    QVERIFY(r.open(QStringLiteral("SELECT * FROM Tipos")));
    QCOMPARE(r.recordCount(), 1);
    const QVariant v = r.field(QStringLiteral("Valor"));
    // Null is settled first; type and value are compared only when a value is expected.
    QCOMPARE(v.isNull(), lido.isNull());
    if (!lido.isNull()) {
        // QVariant may call numbers of different types equal, so the type is checked separately:
        // an int 1 would otherwise pass for the qlonglong 1 expected.
        QCOMPARE(v.typeId(), lido.typeId());
        QCOMPARE(v, lido);
    }
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included after
// it because a Q_OBJECT class defined in a .cpp file needs its generated code in the same file.
QTEST_GUILESS_MAIN(TstRegistros)
#include "tst_registros.moc"
