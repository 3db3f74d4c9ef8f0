// The Jet 4 writer's files read back by mdbtools, libmdb and mdb-reader.
#include "EscritorJet.h"
#include "LeitoresJet.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTest>
#include <limits>

#include <mdbtools.h>

using jet::Coluna;
using jet::Tabela;
using jet::TipoColuna;

Q_DECLARE_METATYPE(QList<jet::Tabela>)

namespace {

// Day 0 of Jet dates. ComoMdbtools counts days from here, and ComoMdbReader turns the time of day
// around for dates before it.
const QDate kBase(1899, 12, 30);

// Text and memo columns are compressed unless the last argument is false, which asks for plain
// UCS-2 and so for a predictable two bytes per character.
Coluna Col(const QString& nome, TipoColuna tipo, int tamanho = 255, bool compressao = true)
{
    return Coluna{nome, tipo, tamanho, compressao};
}

// Built in UTC so that neither the machine's time zone nor a daylight-saving change can shift or
// invalidate a test value.
QDateTime Momento(int a, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(a, m, d), QTime(h, min, s), Qt::UTC);
}

bool Textual(TipoColuna t) { return t == TipoColuna::Text || t == TipoColuna::Memo; }

// How mdbtools prints a value (mdb-export with -0 NULL; libmdb's bound text with `nulo`).
// Both give zero-length text for Null and for an empty text alike.
QString ComoMdbtools(const Coluna& c, const QVariant& v, const QString& nulo)
{
    // Comes before the null test because a Boolean column has no Null: toBool() of an empty
    // QVariant is false, so the expected text is "0" and not `nulo`.
    if (c.tipo == TipoColuna::Boolean)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (v.isNull() || (Textual(c.tipo) && v.toString().isEmpty()))
        return nulo;
    switch (c.tipo) {
    case TipoColuna::Long:
    case TipoColuna::Integer: return QString::number(v.toLongLong());
    // Sixteen significant digits, so 0.1 is expected as "0.1" and 1e300 as "1e+300".
    case TipoColuna::Double: return QString::asprintf("%.16g", v.toDouble());
    case TipoColuna::Date: {
        // 1899-12-29 is day -1 and 9999-12-31 is day 2958465, so both fall outside the range and
        // expect the fixed text, which is what strftime gives for an all-zero struct tm.
        // 2100-01-01 is day 73051 and is compared as a real date.
        const qint64 dias = kBase.daysTo(v.toDateTime().date());
        // libmdb 1.0 converts only 0..1e6 days
        if (dias < 0 || dias > 1000000)
            return QStringLiteral("1900-01-00 00:00:00");
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    default: return v.toString();
    }
}

// Expected JSON value for one cell. Unlike ComoMdbtools it keeps Null and empty text apart: in Qt
// 6 a QVariant holding QString() is not null, so it falls through to the last case and gives "",
// while QVariant() gives JSON null.
QJsonValue ComoMdbReader(const Coluna& c, const QVariant& v)
{
    if (c.tipo == TipoColuna::Boolean)
        return v.toBool();
    if (v.isNull())
        return QJsonValue::Null;
    switch (c.tipo) {
    case TipoColuna::Long:
    case TipoColuna::Integer:
    // JSON has one number type, and a double holds every 32-bit integer exactly, so the three
    // numeric types share one comparison.
    case TipoColuna::Double: return v.toDouble();
    case TipoColuna::Date: {
        // mdb-reader reads the stored day count linearly; before 1899-12-30 Jet keeps the time of
        // day as a positive fraction of a negative day, so the time counts backwards there.
        const QDateTime dt = v.toDateTime();
        QDateTime utc(dt.date(), QTime(0, 0), Qt::UTC);
        const qint64 ms = dt.time().msecsSinceStartOfDay();
        // 1899-12-29 06:00 is stored as -1.25: day -1, with a quarter of a day as its fraction.
        // Read linearly that is six hours before midnight of the 29th, so 1899-12-28T18:00:00.000Z
        // is expected.
        utc = dt.date() < kBase ? utc.addMSecs(-ms) : utc.addMSecs(ms);
        return utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
    }
    default: return v.toString();
    }
}

// The type text must equal mdb-schema's character for character, because the test joins it to the
// column name with "|" and compares it with what EsquemaMdbtools cut from the line. Text sizes are
// in characters here, but in bytes in TipoMdbReader.
QString TipoMdbSchema(const Coluna& c)
{
    switch (c.tipo) {
    case TipoColuna::Long: return QStringLiteral("Long Integer");
    case TipoColuna::Integer: return QStringLiteral("Integer");
    case TipoColuna::Text: return QStringLiteral("Text (%1)").arg(c.tamanho);
    case TipoColuna::Memo: return QStringLiteral("Memo/Hyperlink (255)");
    case TipoColuna::Double: return QStringLiteral("Double");
    case TipoColuna::Boolean: return QStringLiteral("Boolean NOT NULL");
    case TipoColuna::Date: return QStringLiteral("DateTime");
    }
    return {};
}

// Type name and size as mdb-reader reports them. The size of a Text column is in bytes, two per
// UCS-2 character, so a column of 50 expects 100; memo and boolean columns report 0.
QPair<QString, int> TipoMdbReader(const Coluna& c)
{
    switch (c.tipo) {
    case TipoColuna::Long: return {QStringLiteral("long"), 4};
    case TipoColuna::Integer: return {QStringLiteral("integer"), 2};
    case TipoColuna::Text: return {QStringLiteral("text"), 2 * c.tamanho};
    case TipoColuna::Memo: return {QStringLiteral("memo"), 0};
    case TipoColuna::Double: return {QStringLiteral("double"), 8};
    case TipoColuna::Boolean: return {QStringLiteral("boolean"), 0};
    case TipoColuna::Date: return {QStringLiteral("datetime"), 8};
    }
    return {};
}

// mdb-export binds 200 000 bytes, so it cuts longer texts; the cut part must still match.
bool IgualExportado(const QString& esperado, const QString& obtido)
{
    if (esperado == obtido)
        return true;
    const QByteArray e = esperado.toUtf8(), o = obtido.toUtf8();
    // Sizes are compared in UTF-8 because the limit of mdb-export counts bytes: the
    // 250000-character memo takes 375000 bytes and gets cut. The few bytes below 200000 allow for
    // where the cut falls; a text cut much earlier still fails, since the exported part must reach
    // 199990 bytes.
    return e.size() >= 199999 && o.size() >= 199990 && e.startsWith(o);
}

// Keeps failure messages readable when a value is a megabyte long: above 80 characters it shows
// the first 60 and the full length.
QString Resumo(const QString& s) { return s.size() > 80 ? s.left(60) + QStringLiteral("…(%1)").arg(s.size()) : s; }


// ---- reading the file's own structures back, for what no reader checks ----------------------

uint32_t U16(const QByteArray& b, qsizetype p) { return uint8_t(b[p]) | uint32_t(uint8_t(b[p + 1])) << 8; }
// Little-endian like U16, so the bytes "LVAL" (4C 56 41 4C) read as 0x4C41564C, the value that
// estrutura looks for in data pages. The caller must make sure that p + 3 lies inside the array.
uint32_t U32(const QByteArray& b, qsizetype p) { return U16(b, p) | U16(b, p + 2) << 16; }

// The image of a database as GeraBanco returns it, read in 4096-byte pages without help from any
// reader. Row pointers hold the page number in the upper 24 bits and the row in the low 8, so
// 0x100 is row 0 of page 1. Mapa builds on Linha, and both build on Pagina.
struct Arquivo {
    QByteArray bytes;
    // A page number past the end gives an empty array, so callers compare n with Paginas() before
    // they index the result.
    QByteArray Pagina(uint32_t n) const { return bytes.mid(qsizetype(n) * 4096, 4096); }
    uint32_t Paginas() const { return uint32_t(bytes.size() / 4096); }
    // A row of a data page, from its offset to the start of the row before it.
    QByteArray Linha(uint32_t pgLinha) const
    {
        const QByteArray p = Pagina(pgLinha >> 8);
        const uint32_t r = pgLinha & 0xFF;
        // Rows are packed from the end of the page downwards, and the offset table at 0x0E has two
        // bytes per row. With offsets 4032 and 4000, row 0 is bytes 4032 to 4095 and row 1 is 4000
        // to 4031, ending where row 0 begins. The mask drops the three flag bits above the offset.
        const uint32_t inicio = U16(p, 0x0E + 2 * r) & 0x1FFF;
        const uint32_t fim = r == 0 ? 4096 : U16(p, 0x0E + 2 * (r - 1)) & 0x1FFF;
        return p.mid(inicio, fim - inicio);
    }
    // Pages a usage-map row lists (inline bitmap or bitmap pages of type 0x05).
    QSet<uint32_t> Mapa(uint32_t pgLinha, QString* erro) const
    {
        const QByteArray m = Linha(pgLinha);
        QSet<uint32_t> paginas;
        // Bit k of byte i stands for page primeira + 8 * (i - de) + k. With de = 5 and primeira =
        // 0, a byte 6 equal to 0x05 lists pages 8 and 10.
        auto bits = [&](const QByteArray& b, qsizetype de, uint32_t primeira) {
            for (qsizetype i = de; i < b.size(); ++i)
                for (int k = 0; k < 8; ++k)
                    if (uint8_t(b[i]) & (1 << k))
                        paginas.insert(primeira + uint32_t(i - de) * 8 + uint32_t(k));
        };
        // Problems are only noted in *erro, and the pages collected so far are still returned. The
        // callers test erro after each call, before they trust the set.
        if (m.isEmpty())
            *erro = QStringLiteral("mapa vazio");
        else if (m[0] == 0)
            bits(m, 5, U32(m, 1));
        else if (m[0] == 1)
            for (qsizetype k = 0; 1 + 4 * k + 4 <= m.size(); ++k) {
                // Entry k covers a fixed range of 32736 pages, the 4092 bytes after a bitmap
                // page's 4-byte header times 8. A zero entry is skipped but still counts in k, so
                // the entries after it keep their ranges.
                const uint32_t pg = U32(m, 1 + 4 * k);
                if (pg == 0)
                    continue;
                // The range test has to come first: Pagina of a page past the end is empty and has
                // no byte 0 to read.
                if (pg >= Paginas() || Pagina(pg)[0] != 5)
                    *erro = QStringLiteral("mapa aponta a página %1, que não é de bitmap").arg(pg);
                else
                    bits(Pagina(pg), 4, uint32_t(k) * 32736);
            }
        else
            *erro = QStringLiteral("mapa de tipo %1").arg(int(m[0]));
        return paginas;
    }
};

// ---- cases --------------------------------------------------------------------------------

Tabela TiposENulls()
{
    Tabela t{QStringLiteral("Espécies"),
             {Col(QStringLiteral("Id"), TipoColuna::Long), Col(QStringLiteral("Ordem"), TipoColuna::Integer),
              Col(QStringLiteral("Nome"), TipoColuna::Text, 50), Col(QStringLiteral("Sinônimos"), TipoColuna::Memo),
              Col(QStringLiteral("Peso"), TipoColuna::Double), Col(QStringLiteral("Ameaçada"), TipoColuna::Boolean),
              Col(QStringLiteral("Situação"), TipoColuna::Date)},
             {}};
    // After an ordinary row come a row of nulls, then the 32-bit and 16-bit minimums with empty
    // texts and day 0, then the maximums. The empty texts sit next to real Nulls because only
    // mdb-reader can tell them apart.
    t.linhas = {
        {1, 3, QStringLiteral("Onça-pintada"), QStringLiteral("Sinônimos: Felis onca; Situação: ç ã"), 12.5, true,
         Momento(2024, 1, 31, 12, 30, 15)},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {std::numeric_limits<int32_t>::min(), -32768, QString(), QString(), -0.25, false, Momento(1899, 12, 30)},
        {std::numeric_limits<int32_t>::max(), 32767, QStringLiteral("ç"), QStringLiteral("ã"), 1e300, true,
         Momento(2100, 1, 1, 23, 59, 59)},
        {0, 0, QStringLiteral("Situação"), QStringLiteral("linha 1\r\nlinha 2\ttab \"aspas\""), 0.1, false,
         Momento(1970, 1, 1)},
    };
    return t;
}

Tabela Textos()
{
    Tabela t{QStringLiteral("Textos"),
             {Col(QStringLiteral("Id"), TipoColuna::Long), Col(QStringLiteral("Comprimido"), TipoColuna::Text, 255),
              Col(QStringLiteral("UCS2"), TipoColuna::Text, 255, false)},
             {}};
    // Each value goes into a compressed and a plain column. U+0100 has a zero low byte, and a zero
    // byte inside compressed text switches between one-byte and two-byte characters, so it cannot
    // be stored there as it is. A leading U+FEFF is the byte pair FF FE, the same that marks
    // compressed text.
    const QStringList valores{QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc"), QStringLiteral("ç"),
                              QStringLiteral("Sinônimos"), QString(255, u'é'), QString(255, QChar(0x20AC)),
                              QStringLiteral("Ā") /* low byte 0 */, QStringLiteral("ĀĀĀ"),
                              QStringLiteral("aaaaaaaĀ"), QStringLiteral("\uFEFFSituação"),
                              QStringLiteral("\uFEFF中文"), QStringLiteral("中文 текст ελληνικά"),
                              QStringLiteral("\u00FF\u00FE\u00FF")};
    for (int i = 0; i < valores.size(); ++i)
        t.linhas.append({i, valores[i], valores[i]});
    return t;
}

Tabela MemosNosLimites()
{
    Tabela t{QStringLiteral("Memos"),
             {Col(QStringLiteral("Id"), TipoColuna::Long), Col(QStringLiteral("UCS2"), TipoColuna::Memo, 255, false),
              Col(QStringLiteral("Comprimido"), TipoColuna::Memo)},
             {}};
    // Plain UCS-2 bytes = 2 x length: 64 inline limit, 4076 one-row limit, 4072-byte chain chunks.
    const QList<int> tamanhos{0, 1, 32, 33, 2038, 2039, 2036 * 2, 2036 * 2 + 1, 2036 * 3, 1024, 1025, 250000};
    int id = 0;
    // A Null row comes before the first length, 0, so that a missing memo and an empty one are
    // both written and compared.
    t.linhas.append({id++, QVariant(), QVariant()});
    // In the plain column 32 characters fill the 64 inline bytes and 33 pass them; 2038 fill one
    // row and 2039 need a chain; 4072 make exactly two chunks and 4073 start a third. The
    // compressed column takes one byte per character here, so it meets the same limits at other
    // lengths.
    for (int n : tamanhos) {
        QString s;
        // The letters repeat every 8 characters and a plain chunk holds 2036, which leaves a
        // remainder of 4. Neighbouring chunks therefore start at different letters, and swapped
        // ones do not compare equal.
        for (int i = 0; i < n; ++i)
            s.append(QChar(u"ãçéSinôm"[i % 8]));
        t.linhas.append({id++, s, s});
    }
    return t;
}

Tabela MemoDeUmMega()
{
    Tabela t{QStringLiteral("Longo"), {Col(QStringLiteral("Id"), TipoColuna::Long), Col(QStringLiteral("Texto"), TipoColuna::Memo)}, {}};
    QString s;
    const QString frase = QStringLiteral("Situação dos Sinônimos da espécie: ç, ã, é. ");
    // Every line ends with the length reached before it, so no two lines are equal and a lost,
    // repeated or misplaced piece changes the text.
    while (s.size() < 1100000)
        s += frase + QString::number(s.size()) + u'\n';
    // The short memo between two long ones checks that each row still leads to its own text after
    // a long chain.
    t.linhas = {{1, s}, {2, QStringLiteral("curto")}, {3, s.left(600000)}};
    return t;
}

Tabela CemMil()
{
    Tabela t{QStringLiteral("Registros"),
             {Col(QStringLiteral("Id"), TipoColuna::Long), Col(QStringLiteral("Nome"), TipoColuna::Text, 40),
              Col(QStringLiteral("Nota"), TipoColuna::Memo), Col(QStringLiteral("Par"), TipoColuna::Boolean)},
             {}};
    t.linhas.reserve(100000);
    // The row number is part of the name and the note, so rows out of order fail the comparison.
    // Every seventh note is Null, starting with row 0, which mixes rows with and without a memo on
    // the same pages.
    for (int i = 0; i < 100000; ++i)
        t.linhas.append({i, QStringLiteral("Espécie nº %1").arg(i),
                         i % 7 == 0 ? QVariant() : QVariant(QStringLiteral("nota %1 ç").arg(i)), i % 2 == 0});
    return t;
}

// Tables at the extremes of page filling: no rows, one row, as many rows as a page may number,
// rows that need a page each, and rows with only fixed columns.
QList<Tabela> PaginasCheias()
{
    Tabela vazia{QStringLiteral("Vazia"), {Col(QStringLiteral("X"), TipoColuna::Long)}, {}};
    Tabela uma{QStringLiteral("Uma"), {Col(QStringLiteral("X"), TipoColuna::Text, 10)}, {{QStringLiteral("só")}}};
    // 3-byte rows: the 255-rows-a-page limit, not the space, ends the page.
    Tabela pequenas{QStringLiteral("Pequenas"), {Col(QStringLiteral("B"), TipoColuna::Boolean)}, {}};
    // 768 rows make three pages of 255 and a fourth with 3.
    for (int i = 0; i < 256 * 3; ++i)
        pequenas.linhas.append(QVariantList{i % 3 == 0});
    // Rows of 4060 bytes, one a page, and a table without variable columns.
    Tabela grandes{QStringLiteral("Grandes"), {Col(QStringLiteral("Id"), TipoColuna::Long)}, {}};
    // Uncompressed, so each column takes exactly 510 bytes. Each one is filled with its own Greek
    // letter, from U+03B1 on, so that mixed-up columns show.
    for (int c = 0; c < 7; ++c)
        grandes.colunas.append(Col(QStringLiteral("T%1").arg(c), TipoColuna::Text, 255, false));
    grandes.colunas.append(Col(QStringLiteral("Resto"), TipoColuna::Text, 255, false));
    for (int i = 0; i < 5; ++i) {
        QVariantList l{i};
        for (int c = 0; c < 7; ++c)
            l.append(QString(255, QChar(0x3B1 + c)));
        // In the sum: column count 2, Id 4, seven full texts, this text 2 * 231 = 462, end offset
        // 2, eight variable-column offsets 16, their count 2, and a null mask of 2 bytes for nine
        // columns. Two such rows cannot share a 4096-byte page.
        l.append(QString(231, u'z')); // 2 + 4 + 7 * 510 + 462 + 2 + 16 + 2 + 2 = 4060
        grandes.linhas.append(l);
    }
    Tabela fixas{QStringLiteral("Fixas"),
                 {Col(QStringLiteral("A"), TipoColuna::Long), Col(QStringLiteral("B"), TipoColuna::Double),
                  Col(QStringLiteral("C"), TipoColuna::Boolean), Col(QStringLiteral("D"), TipoColuna::Date)},
                 {{1, 2.5, true, Momento(2000, 2, 29, 6)}, {QVariant(), QVariant(), false, QVariant()}}};
    return {vazia, uma, pequenas, grandes, fixas};
}

QList<Tabela> MuitasTabelas()
{
    QList<Tabela> ts;
    // At about 30 a page, 70 entries need at least three catalog pages. Every table holds its own
    // number and its double, so a catalog entry that led to another table's data would show.
    for (int i = 0; i < 70; ++i) // about 30 catalog rows a page
        ts.append(Tabela{QStringLiteral("Tabela nº %1 de espécies ameaçadas ?").arg(i),
                         {Col(QStringLiteral("N"), TipoColuna::Long)},
                         {{i}, {i * 2}}});
    return ts;
}

Tabela DefinicaoLonga()
{
    Tabela t{QStringLiteral("Larga"), {}, {{}}};
    // Each name has 54 characters, 108 bytes in UCS-2, so 200 of them take 21600 bytes and already
    // overflow five pages before the descriptors are counted.
    for (int c = 0; c < 200; ++c) {
        t.colunas.append(Col(QStringLiteral("Coluna número %1 com um nome bem comprido para ocupar").arg(c, 3, 10, QChar(u'0')),
                             c % 2 ? TipoColuna::Long : TipoColuna::Text, 4));
        // Every fifth value is Null, which spreads gaps over the whole null mask. The longest
        // text, "v198", fills its 4-character column exactly.
        t.linhas[0].append(c % 5 == 0 ? QVariant() : (c % 2 ? QVariant(c) : QVariant(QStringLiteral("v%1").arg(c))));
    }
    return t;
}

Tabela Datas()
{
    Tabela t{QStringLiteral("Datas"), {Col(QStringLiteral("Id"), TipoColuna::Long), Col(QStringLiteral("Quando"), TipoColuna::Date)}, {}};
    // Covers day 0 with and without a time, the last second of the year 9999, and days before
    // 1899-12-30. Two of those have a time of day, because the stored fraction counts differently
    // there; see ComoMdbReader.
    const QList<QDateTime> ds{Momento(2024, 5, 1), Momento(2024, 5, 1, 12), Momento(1899, 12, 30),
                              Momento(1899, 12, 30, 18), Momento(2100, 1, 1), Momento(9999, 12, 31, 23, 59, 59),
                              Momento(1899, 12, 29, 6), Momento(1800, 5, 17, 18, 30), Momento(100, 1, 1)};
    for (int i = 0; i < ds.size(); ++i)
        t.linhas.append({i, ds[i]});
    return t;
}

} // namespace

// Writes databases with the jet functions and compares what comes back with the tables that went
// in. Each function ending in _data supplies the rows for the test it is named after, and
// initTestCase runs before them all to find out which readers exist. Tests share only the
// temporary folder and the two mdb-reader strings.
class TstEscritorJet : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    // The folder from PreparaMdbReader, empty when mdb-reader cannot be used, and the reason for
    // that, which the skipped tests print.
    QString mdbReader_, semMdbReader_;
    int numero_ = 0;

    // A new name on every call, so no test reads or overwrites the file of another; recusas also
    // needs a path where nothing exists yet.
    QString Novo() { return pasta_.filePath(QStringLiteral("b%1.mdb").arg(++numero_)); }

private slots:
    void initTestCase()
    {
        QVERIFY(pasta_.isValid());
        QString erro;
        leitores::Executa(QStringLiteral("mdb-ver"), {QStringLiteral("-M")}, &erro);
        // Only a program that did not start means that mdbtools is missing; a bad exit status from
        // -M is ignored. The searched words come from the message in Executa and must change
        // together with it. A skip here skips every test of the class.
        if (!erro.isEmpty() && erro.contains(QStringLiteral("não iniciou")))
            QSKIP("mdbtools ausente (pacote mdbtools)");
        // A missing mdb-reader is no reason to stop: the tests still do their mdbtools checks and
        // skip only what follows them.
        mdbReader_ = leitores::PreparaMdbReader(&semMdbReader_);
        if (mdbReader_.isEmpty())
            qWarning("%s", qPrintable(semMdbReader_));
    }

    void leitores_data()
    {
        QTest::addColumn<QList<Tabela>>("tabelas");
        QTest::addColumn<QString>("senha");
        QTest::newRow("tipos, Nulls e acentos") << QList<Tabela>{TiposENulls()} << QString();
        QTest::newRow("texto comprimido e UCS-2") << QList<Tabela>{Textos()} << QString();
        QTest::newRow("memos nos limites de linha e de cadeia") << QList<Tabela>{MemosNosLimites()} << QString();
        QTest::newRow("memo de 1 MB") << QList<Tabela>{MemoDeUmMega()} << QString();
        QTest::newRow("100.000 linhas") << QList<Tabela>{CemMil()} << QString();
        QTest::newRow("páginas vazias, cheias e de uma linha") << PaginasCheias() << QString();
        QTest::newRow("catálogo em várias páginas") << MuitasTabelas() << QString();
        QTest::newRow("definição em várias páginas") << QList<Tabela>{DefinicaoLonga()} << QString();
        QTest::newRow("datas") << QList<Tabela>{Datas()} << QString();
        // Two tables and a password with accents: mdbtools is given no password and must still
        // read everything, while mdb-reader must return the password itself.
        QTest::newRow("com senha") << QList<Tabela>{TiposENulls(), Textos()} << QStringLiteral("Situação-ç");
        // A database without user tables must still open, and each reader must list nothing.
        QTest::newRow("sem tabelas") << QList<Tabela>{} << QString();
    }

    void leitores()
    {
        QFETCH(QList<Tabela>, tabelas);
        QFETCH(QString, senha);
        const QString banco = Novo();
        QString erro;
        QVERIFY2(jet::EscreveBanco(banco, tabelas, senha, &erro), qPrintable(erro));
        // Every page is 4096 bytes, so a remainder would mean a page cut short.
        QCOMPARE(QFileInfo(banco).size() % 4096, 0);

        // mdbtools' tools
        QCOMPARE(QString::fromUtf8(leitores::Executa(QStringLiteral("mdb-ver"), {banco}, &erro)).trimmed(),
                 QStringLiteral("JET4"));
        QStringList nomes;
        for (const Tabela& t : tabelas)
            nomes.append(t.nome);
        const QString listadas =
            QString::fromUtf8(leitores::Executa(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), banco}, &erro));
        // Nothing clears erro between calls, so this check also covers a failure of mdb-ver above.
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        // Compared as lists, so the catalog must keep the tables in the order in which they were
        // given; the schema and libmdb checks below pair tables by index and rely on it.
        QCOMPARE(listadas.split(u'\n', Qt::SkipEmptyParts), nomes);

        const auto esquema = leitores::EsquemaMdbtools(banco, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(esquema.size(), tabelas.size());
        for (int i = 0; i < tabelas.size(); ++i) {
            QStringList esperado;
            for (const Coluna& c : tabelas[i].colunas)
                esperado.append(c.nome + u'|' + TipoMdbSchema(c));
            QCOMPARE(esquema[i].first, tabelas[i].nome);
            QCOMPARE(esquema[i].second, esperado);
        }

        for (const Tabela& t : tabelas) {
            const QString contagem = QString::fromUtf8(leitores::Executa(QStringLiteral("mdb-count"), {banco, t.nome}, &erro));
            QVERIFY2(erro.isEmpty(), qPrintable(erro));
            // mdb-count is checked apart from the export below, so a wrong count is reported even
            // when all the rows can be read.
            QCOMPARE(contagem.trimmed().toLongLong(), t.linhas.size());
            const auto exportadas = leitores::ExportaMdbtools(banco, t.nome, &erro);
            QVERIFY2(erro.isEmpty(), qPrintable(erro));
            QCOMPARE(exportadas.size(), t.linhas.size());
            for (qsizetype r = 0; r < t.linhas.size(); ++r) {
                QCOMPARE(exportadas[r].size(), t.colunas.size());
                for (qsizetype c = 0; c < t.colunas.size(); ++c) {
                    // "NULL" has to be the text that ExportaMdbtools passes with -0, which
                    // mdb-export prints for Null and for empty values alike.
                    const QString esperado = ComoMdbtools(t.colunas[c], t.linhas[r][c], QStringLiteral("NULL"));
                    if (!IgualExportado(esperado, exportadas[r][c]))
                        QFAIL(qPrintable(QStringLiteral("mdb-export %1 linha %2 coluna %3: \"%4\", esperava \"%5\"")
                                             .arg(t.nome).arg(r).arg(t.colunas[c].nome, Resumo(exportadas[r][c]),
                                                                     Resumo(esperado))));
                }
            }
        }

        // libmdb, as the program reads: full long values once the bind size allows them.
        const auto lidas = leitores::LeComLibmdb(banco, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(lidas.size(), tabelas.size());
        for (int i = 0; i < tabelas.size(); ++i) {
            const Tabela& t = tabelas[i];
            QCOMPARE(lidas[i].nome, t.nome);
            QCOMPARE(lidas[i].linhas.size(), t.linhas.size());
            for (qsizetype c = 0; c < t.colunas.size(); ++c)
                QCOMPARE(lidas[i].colunas[c], t.colunas[c].nome);
            for (qsizetype r = 0; r < t.linhas.size(); ++r)
                for (qsizetype c = 0; c < t.colunas.size(); ++c) {
                    // libmdb gives zero-length text for Null, hence the empty `nulo`. The
                    // comparison is exact, without the allowance of IgualExportado, because the
                    // longest test memo fits in the 8 MB bind size.
                    const QString esperado = ComoMdbtools(t.colunas[c], t.linhas[r][c], QString());
                    if (lidas[i].linhas[r][c] != esperado)
                        QFAIL(qPrintable(QStringLiteral("libmdb %1 linha %2 coluna %3: \"%4\", esperava \"%5\"")
                                             .arg(t.nome).arg(r).arg(t.colunas[c].nome, Resumo(lidas[i].linhas[r][c]),
                                                                     Resumo(esperado))));
                }
        }

        // Placed after the mdbtools and libmdb checks, so they have already run when the row is
        // reported as skipped.
        if (mdbReader_.isEmpty())
            QSKIP(qPrintable(semMdbReader_));
        const QJsonObject lido = leitores::LeComMdbReader(mdbReader_, banco, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        // A database without a password must come back as JSON null, not as an empty string.
        QCOMPARE(lido.value(QLatin1String("senha")), senha.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(senha));
        const QJsonObject tabs = lido.value(QLatin1String("tabelas")).toObject();
        // The tables are members of a JSON object, which keeps no file order, so they are looked
        // up by name; the count shows whether there is one too many or too few.
        QCOMPARE(tabs.keys().size(), tabelas.size());
        for (const Tabela& t : tabelas) {
            const QJsonObject o = tabs.value(t.nome).toObject();
            QVERIFY2(!o.isEmpty(), qPrintable(t.nome));
            // This is the count the file declares; the array size compared further down is the
            // number of rows really read. Both must agree with the input.
            QCOMPARE(o.value(QLatin1String("linhasDeclaradas")).toInteger(), t.linhas.size());
            const QJsonArray cols = o.value(QLatin1String("colunas")).toArray();
            QCOMPARE(cols.size(), t.colunas.size());
            for (qsizetype c = 0; c < t.colunas.size(); ++c) {
                const QJsonObject oc = cols[c].toObject();
                QCOMPARE(oc.value(QLatin1String("nome")).toString(), t.colunas[c].nome);
                QCOMPARE(oc.value(QLatin1String("tipo")).toString(), TipoMdbReader(t.colunas[c]).first);
                QCOMPARE(oc.value(QLatin1String("tamanho")).toInt(), TipoMdbReader(t.colunas[c]).second);
            }
            const QJsonArray linhas = o.value(QLatin1String("linhas")).toArray();
            QCOMPARE(linhas.size(), t.linhas.size());
            for (qsizetype r = 0; r < t.linhas.size(); ++r) {
                const QJsonArray l = linhas[r].toArray();
                for (qsizetype c = 0; c < t.colunas.size(); ++c) {
                    const QJsonValue esperado = ComoMdbReader(t.colunas[c], t.linhas[r][c]);
                    // Reading past the end of a QJsonArray gives an undefined value, which equals
                    // no expected one, so a row with missing cells fails here too.
                    if (l[c] != esperado)
                        QFAIL(qPrintable(QStringLiteral("mdb-reader %1 linha %2 coluna %3: %4, esperava %5")
                                             .arg(t.nome).arg(r).arg(t.colunas[c].nome,
                                                                     Resumo(QJsonDocument(QJsonArray{l[c]}).toJson(QJsonDocument::Compact)),
                                                                     Resumo(QJsonDocument(QJsonArray{esperado}).toJson(QJsonDocument::Compact)))));
                }
            }
        }
    }

    // The stored password is what an independent reader recovers, for any creation date.
    void senha_data()
    {
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QDateTime>("criacao");
        QTest::newRow("sem senha") << QString() << Momento(2024, 3, 1, 10);
        QTest::newRow("ASCII") << QStringLiteral("password") << Momento(2022, 1, 7, 16, 14);
        // Twenty characters is the longest password accepted; recusas tests 21.
        QTest::newRow("20 caracteres") << QStringLiteral("abcdefghijklmnopqrsT") << Momento(2024, 3, 1);
        QTest::newRow("acentos") << QStringLiteral("Pässwörd-ção") << Momento(2024, 3, 1, 23, 59);
        QTest::newRow("CJK") << QStringLiteral("密码") << Momento(2010, 7, 4);
        // 2100-01-01 is day 73051 counted from 1899-12-30, which no longer fits in 16 bits, while
        // the dates above stay below 65536. The next row is the other end, day 0.
        QTest::newRow("máscara de 3 bytes (2100)") << QStringLiteral("Senha") << Momento(2100, 1, 1, 8);
        QTest::newRow("dia da data-base") << QStringLiteral("x") << Momento(1899, 12, 30, 12);
    }

    void senha()
    {
        QFETCH(QString, senha);
        QFETCH(QDateTime, criacao);
        const QString banco = Novo();
        QString erro;
        // One table with a single known value is enough here, because the test is about the header
        // and not about the data.
        const QList<Tabela> tabelas{{QStringLiteral("T"), {Col(QStringLiteral("N"), TipoColuna::Long)}, {{7}}}};
        QVERIFY2(jet::EscreveBancoComOpcoes(banco, tabelas, jet::OpcoesBanco{senha, criacao}, &erro), qPrintable(erro));
        // mdbtools has no password and still reads the file.
        QCOMPARE(leitores::ExportaMdbtools(banco, QStringLiteral("T"), &erro), QList<QStringList>{{QStringLiteral("7")}});
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        if (mdbReader_.isEmpty())
            QSKIP(qPrintable(semMdbReader_));
        const QJsonObject lido = leitores::LeComMdbReader(mdbReader_, banco, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(lido.value(QLatin1String("senha")), senha.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(senha));
        // The expected text ends in ".000Z". Date and time are taken over digit by digit and only
        // labelled UTC, so no conversion between time zones takes part.
        QCOMPARE(lido.value(QLatin1String("criacao")).toString(),
                 QDateTime(criacao.date(), criacao.time(), Qt::UTC).toString(Qt::ISODateWithMs));
    }

    // Header bytes of a file Access saved with a password: ours match them field by field.
    void cabecalhoComoOAccess_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("Access 2000") << QStringLiteral("mdbreader-V2000_with-password.mdb");
        QTest::newRow("Access 2002-2003") << QStringLiteral("mdbreader-V2003_with-password.mdb");
    }

    void cabecalhoComoOAccess()
    {
        QFETCH(QString, arquivo);
        const QString corpus = QStringLiteral(ORQ_SHARED_DIR "/corpus/mdb/");
        QFile real(corpus + arquivo), referencia(corpus + arquivo + QStringLiteral(".mdbreader.json"));
        // The sample files lie outside the source tree, so their absence skips the test instead of
        // failing it.
        if (!real.open(QIODevice::ReadOnly) || !referencia.open(QIODevice::ReadOnly))
            QSKIP("corpus ausente (../shared/corpus/mdb)");
        const QByteArray deles = real.read(4096);
        const QJsonObject ref = QJsonDocument::fromJson(referencia.readAll()).object();
        const QString senha = ref.value(QLatin1String("database_password")).toString();
        QVERIFY(!senha.isEmpty());
        const QDateTime criacao =
            QDateTime::fromString(ref.value(QLatin1String("creation_date")).toString(), Qt::ISODateWithMs).toUTC();
        // Same clock digits as the UTC value but without its zone. The header is compared byte by
        // byte, so a shift by the machine's offset to UTC would spoil the match.
        const QDateTime semFuso(criacao.date(), criacao.time());

        // Half-open: fim is the first byte after the range, so 0x42 to 0x6A is the 40 bytes of a
        // 20-character password. Header bytes outside the listed ranges are not compared.
        struct Faixa {
            int inicio, fim;
        };
        // signature and version; plain constants; code page and key; password; sort order; trailer
        const QList<Faixa> faixas{{0x00, 0x18}, {0x18, 0x3C}, {0x3C, 0x42}, {0x42, 0x6A}, {0x6E, 0x72}, {0x98, 0xA0}};
        QByteArray nosso, outraSenha;
        QString erro;
        QVERIFY2(jet::GeraBanco({}, jet::OpcoesBanco{senha, semFuso}, &nosso, &erro), qPrintable(erro));
        // The same date with one character more. It is the counter-test for the last line, which
        // shows that the password bytes really depend on the password and do not match by
        // accident.
        QVERIFY2(jet::GeraBanco({}, jet::OpcoesBanco{senha + u'!', semFuso}, &outraSenha, &erro), qPrintable(erro));
        for (const Faixa& f : faixas)
            QVERIFY2(nosso.mid(f.inicio, f.fim - f.inicio) == deles.mid(f.inicio, f.fim - f.inicio),
                     qPrintable(QStringLiteral("bytes 0x%1..0x%2: %3 / Access %4")
                                    .arg(f.inicio, 0, 16).arg(f.fim, 0, 16)
                                    .arg(QString::fromLatin1(nosso.mid(f.inicio, f.fim - f.inicio).toHex()),
                                         QString::fromLatin1(deles.mid(f.inicio, f.fim - f.inicio).toHex()))));
        // Offset and length repeat the password range of the list above and must change with it.
        QVERIFY(outraSenha.mid(0x42, 40) != deles.mid(0x42, 40));
    }


    // What readers do not look at but Jet and Access rely on when they change a file: the global
    // map on page 1, free space and row packing of every data page, the long-value maps.
    void estrutura_data()
    {
        QTest::addColumn<QList<Tabela>>("tabelas");
        QTest::newRow("100.000 linhas") << QList<Tabela>{CemMil()};
        // Two tables with long memos in one file, so that long-value pages claimed by more than
        // one column would be noticed.
        QTest::newRow("memo de 1 MB") << QList<Tabela>{MemoDeUmMega(), MemosNosLimites()};
        QTest::newRow("catálogo e definição em várias páginas") << MuitasTabelas() + QList<Tabela>{DefinicaoLonga()};
        QTest::newRow("páginas cheias") << PaginasCheias();
    }

    // Checks the image page by page, in memory. The first pass over the pages collects owners,
    // continuation pages and long-value pages; the second follows each table definition and
    // compares its maps with those sets, so it can run only after the first is complete.
    void estrutura()
    {
        QFETCH(QList<Tabela>, tabelas);
        Arquivo a;
        QString erro;
        QVERIFY2(jet::GeraBanco(tabelas, {}, &a.bytes, &erro), qPrintable(erro));
        QCOMPARE(a.bytes.size() % 4096, 0);
        const uint32_t total = a.Paginas();

        // Page 1, row 0: a set bit is a free page; every page of the file is in use.
        const QByteArray global = a.Linha(1u << 8);
        // The map must be inline and start at page 0, which is what lets the loop below turn bit p
        // directly into page p.
        QCOMPARE(int(global[0]), 0);
        QCOMPARE(U32(global, 1), 0u);
        // The 5 bytes before the bitmap are the map type and the first page. The bitmap has to
        // reach at least the last page of the file.
        QVERIFY(uint32_t(global.size() - 5) * 8 >= total);
        // With 20 pages, bits 0 to 19 must be clear and all later ones set, so the byte for pages
        // 16 to 23 has to be 0xF0.
        for (uint32_t p = 0; p < uint32_t(global.size() - 5) * 8; ++p)
            QVERIFY2(bool(uint8_t(global[5 + p / 8]) & (1 << (p % 8))) == (p >= total),
                     qPrintable(QStringLiteral("página %1 no mapa global").arg(p)));

        QHash<uint32_t, QSet<uint32_t>> porDono; // data pages by owner
        QSet<uint32_t> continuacoes, lval;
        // Starts at 1 because page 0 is the database header and has no page type to check.
        for (uint32_t p = 1; p < total; ++p) {
            const QByteArray pg = a.Pagina(p);
            const int tipo = pg[0];
            QVERIFY2(tipo == 1 || tipo == 2 || tipo == 5, qPrintable(QStringLiteral("página %1 de tipo %2").arg(p).arg(tipo)));
            // Bytes 4 to 7 of a definition page name the page that continues it. These are
            // remembered so that the second pass starts only at the first page of each definition.
            if (tipo == 2 && U32(pg, 4))
                continuacoes.insert(U32(pg, 4));
            if (tipo != 1)
                continue;
            const uint32_t n = U16(pg, 0x0C);
            QVERIFY(n >= 1 && n <= 255);
            uint32_t fim = 4096;
            for (uint32_t r = 0; r < n; ++r) {
                const uint32_t off = U16(pg, 0x0E + 2 * r);
                QCOMPARE(off & 0xE000, 0u); // no deleted/overflow flags
                // Each row must start below the one before it and above the end of the offset
                // table, so rows cannot overlap, be empty or run into the table.
                QVERIFY(off < fim && off >= 0x0E + 2 * n);
                fim = off;
            }
            // Free space is the gap between the offset table and the lowest row. A page with one
            // row of 4060 bytes has that row at 36 and its table ends at 16, so it must declare
            // 20.
            QCOMPARE(U16(pg, 2), fim - (0x0E + 2 * n));
            porDono[U32(pg, 4)].insert(p);
            // Long-value pages carry the letters LVAL where other data pages name their owner, so
            // they are gathered separately and compared with the column maps at the end.
            if (U32(pg, 4) == 0x4C41564C)
                lval.insert(p);
        }

        QSet<uint32_t> lvalMapeadas;
        int definicoes = 0;
        // Pages 0 and 1 are the header and the global map, so definitions are looked for from page
        // 2 on.
        for (uint32_t p = 2; p < total; ++p) {
            if (a.Pagina(p)[0] != 2 || continuacoes.contains(p))
                continue;
            ++definicoes;
            QByteArray tdef = a.Pagina(p);
            // Joins the whole definition into one array. Continuation pages lose their 8-byte
            // header while the first page keeps it, so the fixed offsets below count from the
            // start of the first page.
            for (uint32_t prox = U32(tdef, 4); prox; prox = U32(a.Pagina(prox), 4))
                tdef += a.Pagina(prox).mid(8);
            const uint32_t tamanho = U32(tdef, 8);
            QVERIFY(tamanho <= uint32_t(tdef.size()));
            // The definition must end in FFFF, which is also the mark that stops the loop over the
            // long-value maps below.
            QCOMPARE(U16(tdef, tamanho - 2), 0xFFFFu);
            // The owned map lists exactly the pages that name this definition as owner.
            const QSet<uint32_t> dono = a.Mapa(U32(tdef, 0x37), &erro);
            QVERIFY2(erro.isEmpty(), qPrintable(erro));
            // Equality in both directions: no page may be missing from the map and none may be too
            // many. For a table without rows value(p) is an empty set, so its map must be empty
            // too.
            QCOMPARE(dono, porDono.value(p));
            // The map of pages with free space is only checked for being readable; its contents
            // are not compared.
            a.Mapa(U32(tdef, 0x3B), &erro);
            QVERIFY2(erro.isEmpty(), qPrintable(erro));
            // Long-value column maps, after descriptors and names: column, owned map, free map.
            const uint32_t colunas = U16(tdef, 0x2D);
            // Skips 25 bytes per column descriptor, then each name with its 2-byte length in
            // front. One column named "L" gives 63 + 25 + 2 + 2 = 92. No index entries are
            // skipped, so this fits only definitions without indexes.
            qsizetype pos = 0x3F + 25 * colunas;
            for (uint32_t c = 0; c < colunas; ++c)
                pos += 2 + U16(tdef, pos);
            for (; U16(tdef, pos) != 0xFFFF; pos += 10) {
                const QSet<uint32_t> paginas = a.Mapa(U32(tdef, pos + 2), &erro);
                QVERIFY2(erro.isEmpty(), qPrintable(erro));
                // A long-value page belongs to one column alone. The set is kept across all
                // definitions, so sharing between tables is caught as well.
                QVERIFY2(!paginas.intersects(lvalMapeadas), "página LVAL em dois mapas");
                lvalMapeadas += paginas;
                a.Mapa(U32(tdef, pos + 6), &erro);
                QVERIFY2(erro.isEmpty(), qPrintable(erro));
            }
        }
        // The extra definition is that of the catalog, which is itself stored as a table.
        QCOMPARE(definicoes, tabelas.size() + 1);
        // Every long-value page found in the first pass is in some column's map, and no map lists
        // a page of another kind.
        QCOMPARE(lvalMapeadas, lval);
    }

    void recusas_data()
    {
        QTest::addColumn<QList<Tabela>>("tabelas");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QDateTime>("criacao");
        QTest::addColumn<QString>("mensagem");
        // Wraps columns and rows in a single table "T", the name that the expected messages quote.
        auto uma = [](const QList<Coluna>& cols, const QList<QVariantList>& linhas = {}) {
            return QList<Tabela>{{QStringLiteral("T"), cols, linhas}};
        };
        const Coluna longo = Col(QStringLiteral("L"), TipoColuna::Long);
        // A null date-time: the rows that pass it are refused for some other reason, and only the
        // last one tests the creation date.
        const QDateTime agora;
        // msg is only a part of the expected message, since recusas searches for it with contains.
        // It should name the exact cause, or a refusal for another reason would pass.
        auto nova = [](const char* nome, const QList<Tabela>& ts, const QString& senha, const QDateTime& criacao,
                       const QString& msg) { QTest::newRow(nome) << ts << senha << criacao << msg; };
        nova("tabela sem nome", {{QString(), {longo}, {}}}, {}, agora, QStringLiteral("Nome de tabela inválido"));
        nova("nome com ponto", {{QStringLiteral("a.b"), {longo}, {}}}, {}, agora, QStringLiteral("Nome de tabela inválido"));
        nova("nome com colchete", {{QStringLiteral("a[b]"), {longo}, {}}}, {}, agora, QStringLiteral("Nome de tabela inválido"));
        nova("nome começa com espaço", {{QStringLiteral(" a"), {longo}, {}}}, {}, agora, QStringLiteral("Nome de tabela inválido"));
        nova("nome de 65 caracteres", {{QString(65, u'a'), {longo}, {}}}, {}, agora, QStringLiteral("Nome de tabela inválido"));
        nova("nome com controle", {{QStringLiteral("a\tb"), {longo}, {}}}, {}, agora, QStringLiteral("Nome de tabela inválido"));
        // Names are compared without regard to case, and the message quotes the second spelling,
        // the one that was refused.
        nova("tabelas iguais sem caixa", {{QStringLiteral("Aves"), {longo}, {}}, {QStringLiteral("AVES"), {longo}, {}}}, {},
             agora, QStringLiteral("Tabela \"AVES\" repetida"));
        nova("nome do catálogo", {{QStringLiteral("msysobjects"), {longo}, {}}}, {}, agora, QStringLiteral("reservada"));
        nova("colunas iguais sem caixa", uma({Col(QStringLiteral("Nome"), TipoColuna::Text), Col(QStringLiteral("NOME"), TipoColuna::Long)}),
             {}, agora, QStringLiteral("Coluna \"NOME\" repetida"));
        nova("sem colunas", uma({}), {}, agora, QStringLiteral("tem 0 colunas"));
        nova("256 colunas", uma(QList<Coluna>(256, longo)), {}, agora, QStringLiteral("tem 256 colunas"));
        nova("texto de tamanho 0", uma({Col(QStringLiteral("T"), TipoColuna::Text, 0)}), {}, agora, QStringLiteral("Tamanho 0"));
        nova("texto de tamanho 256", uma({Col(QStringLiteral("T"), TipoColuna::Text, 256)}), {}, agora, QStringLiteral("Tamanho 256"));
        nova("texto maior que a coluna", uma({Col(QStringLiteral("T"), TipoColuna::Text, 5)}, {{QStringLiteral("abcdef")}}), {}, agora,
             QStringLiteral("linha 1, coluna \"T\" da tabela \"T\": esperava um texto de até 5"));
        // 2^31 = 2147483648 is one more than the largest Long. The next two rows show that
        // fractions and digits given as text are refused, not rounded or converted.
        nova("Long acima de 2^31-1", uma({longo}, {{qlonglong(1) << 31}}), {}, agora, QStringLiteral("inteiro de 32 bits"));
        nova("Long fracionário", uma({longo}, {{1.5}}), {}, agora, QStringLiteral("inteiro de 32 bits"));
        nova("Long em texto", uma({longo}, {{QStringLiteral("12")}}), {}, agora, QStringLiteral("inteiro de 32 bits"));
        nova("Integer acima de 32767", uma({Col(QStringLiteral("I"), TipoColuna::Integer)}, {{32768}}), {}, agora,
             QStringLiteral("inteiro de 16 bits"));
        nova("Double infinito", uma({Col(QStringLiteral("D"), TipoColuna::Double)}, {{std::numeric_limits<double>::infinity()}}),
             {}, agora, QStringLiteral("número finito"));
        nova("Boolean em texto", uma({Col(QStringLiteral("B"), TipoColuna::Boolean)}, {{QStringLiteral("sim")}}), {}, agora,
             QStringLiteral("verdadeiro ou falso"));
        nova("data inválida", uma({Col(QStringLiteral("D"), TipoColuna::Date)}, {{QDateTime(QDate(2024, 2, 30), QTime())}}), {},
             agora, QStringLiteral("esperava uma data"));
        nova("data no ano 10000", uma({Col(QStringLiteral("D"), TipoColuna::Date)}, {{QDate(10000, 1, 1)}}), {}, agora,
             QStringLiteral("esperava uma data"));
        // The length of 3 is given because fromUtf16 would otherwise stop at the zero that this
        // row is about.
        nova("U+0000 no texto", uma({Col(QStringLiteral("M"), TipoColuna::Memo)}, {{QString::fromUtf16(u"a\0b", 3)}}), {}, agora,
             QStringLiteral("sem U+0000"));
        // Rows are numbered from 1 in the messages, so the short second row is "linha 2".
        nova("valores a menos", uma({longo, Col(QStringLiteral("M"), TipoColuna::Long)}, {{1, 2}, {1}}), {}, agora,
             QStringLiteral("A linha 2 da tabela \"T\" tem 1 valores; a tabela tem 2 colunas"));
        QList<Coluna> largas;
        QVariantList larga;
        // The euro sign does not fit in one byte, so compression cannot shorten these texts. The
        // row needs 2 + 8 * 510 + 2 + 16 + 2 + 1 = 4103 bytes, as the message says.
        for (int i = 0; i < 8; ++i) {
            largas.append(Col(QStringLiteral("C%1").arg(i), TipoColuna::Text));
            larga.append(QString(255, QChar(0x20AC)));
        }
        nova("linha além de 4060 bytes", uma(largas, {larga}), {}, agora, QStringLiteral("A linha tem 4103 bytes"));
        // Neither form can hold this text: plain UCS-2 would begin with FF FE and be taken for
        // compressed, and in compressed form the zero low byte of U+0100 would be taken for a
        // switch.
        nova("U+FEFF com U+0100", uma({Col(QStringLiteral("T"), TipoColuna::Text)}, {{QStringLiteral("\uFEFFĀ")}}), {}, agora,
             QStringLiteral("começa com U+FEFF"));
        // The text must be compressed, and it changes between one-byte and two-byte characters
        // four times: mark 2, switch 1, U+FEFF 2, switch 1, "a" 1, switch 1, the ideograph 2,
        // switch 1, "a" 1, together 12 bytes against 2 * 4 = 8.
        nova("U+FEFF alternando modos além do tamanho", uma({Col(QStringLiteral("T"), TipoColuna::Text, 4)}, {{QStringLiteral("\uFEFFa中a")}}),
             {}, agora, QStringLiteral("ocupa 12 bytes; a coluna admite 8"));
        // 8388608 characters of two bytes are 16777216 bytes, just one above the limit, and again
        // of a kind that compression cannot shorten.
        nova("memo de 16 MiB", uma({Col(QStringLiteral("M"), TipoColuna::Memo)}, {{QString(8 << 20, QChar(0x20AC))}}), {}, agora,
             QStringLiteral("passa do limite de 16777215 bytes"));
        nova("senha de 21 caracteres", {}, QString(21, u's'), agora, QStringLiteral("no máximo 20 caracteres"));
        nova("senha com U+0000", {}, QString::fromUtf16(u"a\0b", 3), agora, QStringLiteral("no máximo 20 caracteres, sem U+0000"));
        nova("criação antes de 1899-12-30", {}, {}, Momento(1899, 12, 29, 12), QStringLiteral("Data de criação"));
    }

    void recusas()
    {
        QFETCH(QList<Tabela>, tabelas);
        QFETCH(QString, senha);
        QFETCH(QDateTime, criacao);
        QFETCH(QString, mensagem);
        const QString banco = Novo();
        QString erro;
        QVERIFY(!jet::EscreveBancoComOpcoes(banco, tabelas, jet::OpcoesBanco{senha, criacao}, &erro));
        QVERIFY2(erro.contains(mensagem), qPrintable(erro));
        // A refusal must leave nothing behind, not even an empty or half-written file.
        QVERIFY(!QFileInfo::exists(banco));
    }

    void pastaNoLugarDoArquivo()
    {
        QString erro;
        // The path is an existing folder, so the data are valid and only the writing can fail. The
        // second case names a parent folder that does not exist. Only the start of the message is
        // compared, as the rest may depend on the system.
        QVERIFY(!jet::EscreveBanco(pasta_.path(), {}, {}, &erro));
        QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível gravar")), qPrintable(erro));
        QVERIFY(!jet::EscreveBanco(pasta_.filePath(QStringLiteral("não/existe.mdb")), {}, {}, &erro));
        QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível gravar")), qPrintable(erro));
    }

    // A null Boolean has no Null in Jet: it reads back as false everywhere.
    void booleanoNuloEhFalso()
    {
        const QString banco = Novo();
        QString erro;
        // The row with true proves that the column is really read, and that "0" is not simply what
        // every row gives.
        QVERIFY(jet::EscreveBanco(banco, {{QStringLiteral("B"), {Col(QStringLiteral("B"), TipoColuna::Boolean)}, {{QVariant()}, {true}}}},
                                  {}, &erro));
        QCOMPARE(leitores::ExportaMdbtools(banco, QStringLiteral("B"), &erro),
                 (QList<QStringList>{{QStringLiteral("0")}, {QStringLiteral("1")}}));
    }
};

// Runs with a QCoreApplication, so the tests need no display. The .moc file is included below
// because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TstEscritorJet)
#include "tst_escritorjet.moc"
