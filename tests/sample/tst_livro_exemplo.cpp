// The assembled sample book: every file name the windows use resolves in the data folder, the
// database opens with the sample password and holds what each view needs, every document loads,
// and the pictures and window assets have the sizes and formats the windows expect.
#include "common/Caminhos.h"
#include "common/Configuracao.h"
#include "platform/database/Conexao.h"
#include "platform/database/Registros.h"
#include "platform/richtext/VisaoRTF.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QtEndian>
#include <QtTest>

namespace {
// The folder goes in as given and a backslash joins it to the database name, so callers pass it
// without a trailing separator.
QString textoConexao(const QString& pasta, const QString& senha)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + pasta
        + QStringLiteral("\\db_orquimba.mdb;Jet OLEDB:Database Password=") + senha
        + QStringLiteral(";Persist Security Info=false");
}

// The values of one column over the rows of `sql`.
QVariantList coluna(Conexao& c, const QString& sql, const QString& nome)
{
    // The record set must be bound to a connection before open can run the query.
    Registros r;
    r.bind(&c);
    QVariantList v;
    // A failed open and a query without rows both give an empty list. A caller that needs rows
    // must check the size, as figurasResolvemECarregam does.
    if (!r.open(sql))
        return v;
    for (; !r.eof(); r.moveNext())
        v << r.field(nome);
    r.close();
    return v;
}

// Gives -1 when the query cannot be opened. A broken query therefore fails a comparison with 0 as
// well as a minimum of 1, and is not mistaken for an empty result.
int contagem(Conexao& c, const QString& sql)
{
    Registros r;
    r.bind(&c);
    if (!r.open(sql))
        return -1;
    // The count is read while the record set is still open.
    const int n = r.recordCount();
    r.close();
    return n;
}

// Every picture file name the species' views open: photos and both maps.
QStringList nomesDeFiguras(Conexao& c)
{
    // The list keeps duplicates: photo names first, then MapaTobiru, then MapaBrasil.
    QStringList nomes;
    for (const QVariant& v : coluna(c, QStringLiteral("SELECT NomeFoto FROM Foto"), QStringLiteral("NomeFoto")))
        nomes << v.toString();
    // Both places marked %1 are filled by the single arg call. Species without a map hold Null,
    // which would become an empty file name, so the query leaves them out.
    for (const char* col : {"MapaTobiru", "MapaBrasil"})
        for (const QVariant& v : coluna(c, QStringLiteral("SELECT %1 FROM Especies WHERE %1 IS NOT NULL").arg(QLatin1String(col)),
                                        QLatin1String(col)))
            nomes << v.toString();
    return nomes;
}

// Flags that only go from false to true. The same type serves for one document and for the union
// over the documents in m_todos.
struct RecursosRTF {
    bool tabela = false, imagem = false, negrito = false, italico = false;
};

// Walks the blocks in document order, including those inside table cells, and looks at the
// formatting of each text fragment.
RecursosRTF recursos(const QTextDocument& doc)
{
    RecursosRTF r;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // A cursor at the start of the block tells whether the block lies in a table: currentTable
        // gives null outside one.
        QTextCursor c(b);
        if (c.currentTable())
            r.tabela = true;
        // An empty block has no fragments, so it can only set the table flag. An inline picture is
        // a fragment of its own with an image format.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            r.imagem = r.imagem || f.isImageFormat();
            // Weights heavier than Bold count as bold too.
            r.negrito = r.negrito || f.fontWeight() >= QFont::Bold;
            r.italico = r.italico || f.fontItalic();
        }
    }
    return r;
}

// Area of the outline's polygon (shoelace formula).
double areaContorno(const QJsonArray& pontos)
{
    // Each edge adds x1*y2 - x2*y1, twice the signed area it spans from the origin. For (0,0),
    // (2,0), (2,3), (0,3) the terms are 0, 6, 6 and 0; half of 12 is the area, 6.
    double a = 0;
    for (qsizetype i = 0; i < pontos.size(); ++i) {
        // The modulo joins the last point back to the first, so the outline need not repeat its
        // starting point.
        const QJsonArray p = pontos[i].toArray(), q = pontos[(i + 1) % pontos.size()].toArray();
        a += p[0].toDouble() * q[1].toDouble() - q[0].toDouble() * p[1].toDouble();
    }
    // The sign depends on the direction in which the points run, so it is dropped. An empty list
    // gives 0.
    return qAbs(a) / 2;
}
} // namespace

// Qt Test runs the private slots in the order they are declared, and some depend on it:
// initTestCase sets the program folder and opens m_banco for the rest, and documentos fills
// m_todos before documentosTemTabelaImagemItalico reads it. A slot that changes the program folder
// has to put it back, as livroSintetico does.
class TstLivroExemplo : public QObject {
    Q_OBJECT
    Conexao m_banco;
    // Union of what the rows of documentos found. Tables, pictures and italics need to occur
    // somewhere in the book, not in each document.
    RecursosRTF m_todos;

private slots:
    // Qt Test calls this before the other slots and skips them if it fails.
    void initTestCase()
    {
        DefinePastaPrograma(QStringLiteral(ORQ_PROGRAM_DIR));
        // Checked before the open, so that a folder not yet assembled is reported as such and not
        // as a connection error.
        QVERIFY2(QFileInfo::exists(PastaPrograma() + QStringLiteral("/db_orquimba.mdb")),
                 "the program folder is not assembled (target orq_program_folder)");
        // The fixed length also keeps the rows of senhaErradaRecusada meaningful: an empty
        // password and one of five characters both differ from one of six.
        QCOMPARE(SenhaBanco().size(), 6);
        QVERIFY2(m_banco.open(textoConexao(PastaPrograma(), SenhaBanco())), qPrintable(m_banco.lastError()));
    }

    void hostDosFabricantes()
    {
        // a plain host name: the makers' page address is built from it
        QVERIFY(QRegularExpression(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*(\\.[a-z0-9]+(-[a-z0-9]+)*)+$"))
                    .match(HostFabricantes())
                    .hasMatch());
    }

    // Three near misses of the real password, derived from SenhaBanco() so that they follow it if
    // it changes.
    void senhaErradaRecusada_data()
    {
        QTest::addColumn<QString>("senha");
        QTest::newRow("vazia") << QString();
        QTest::newRow("outra caixa") << SenhaBanco().toUpper();
        QTest::newRow("um caractere a menos") << SenhaBanco().chopped(1);
    }
    void senhaErradaRecusada()
    {
        QFETCH(QString, senha);
        // Upper-casing a password without lower-case letters gives the password itself, which
        // would rightly open the database.
        if (senha == SenhaBanco())
            QSKIP("the sample password has no letters to change case");
        // A separate connection, so that the refused attempt leaves the shared m_banco untouched.
        Conexao c;
        QVERIFY(!c.open(textoConexao(PastaPrograma(), senha)));
    }

    // Documents opened by name: the group topics (topic, "_", the group's suffix), the chapters and
    // the menu's group introductions, as the windows spell them.
    void documentos_data()
    {
        QTest::addColumn<QString>("nome");
        // Index 0 is a filler so that the group number 1 to 8 indexes the array directly. Groups 5
        // and 6 share a suffix, so their rows test the same files.
        const char* sufixos[9] = {"", "aves", "rep", "anf", "mam", "peixes", "peixes", "abe", "borb"};
        // Same indexing, but groups 3 and 8 use "naotem" here, so both lead to Agrad_naotem.rtf,
        // which must exist too.
        const char* agrad[9] = {"", "aves", "rep", "naotem", "mam", "peixes", "peixes", "abe", "naotem"};
        for (int g = 1; g <= 8; ++g) {
            for (const char* t : {"Intro", "Ref"})
                QTest::addRow("%s grupo %d", t, g) << QStringLiteral("%1_%2.rtf").arg(QLatin1String(t), QLatin1String(sufixos[g]));
            QTest::addRow("Agrad grupo %d", g) << QStringLiteral("Agrad_%1.rtf").arg(QLatin1String(agrad[g]));
        }
        // Intro_Mam.rtf and Intro_mam.rtf from the loop above differ only in case. Both spellings
        // are listed because both have to lead to the same file.
        for (const char* n : {"Apres_prop.rtf", "Apres_exec.rtf", "Met_Anex.rtf", "Met_obra.rtf", "Crd_gerais.rtf",
                              "Crd_work.rtf", "Crd_Auto.rtf", "Intro_geral.rtf", "Prefacio.rtf", "Sintese.rtf", "Agrad.rtf",
                              "Intro_Mam.rtf", "Intro_Aves.rtf", "Intro_Rep.rtf", "Intro_Anf.rtf", "Intro_Peixes.rtf",
                              "Intro_Abe.rtf", "Intro_Borb.rtf"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void documentos()
    {
        QFETCH(QString, nome);
        const QString caminho = ResolveCaminho(PastaPrograma() + QStringLiteral("/pomxe7tqa/") + nome);
        QVERIFY2(QFileInfo(caminho).isFile(), qPrintable(caminho));
        // one file per document, whatever the case the windows ask for it in
        int iguais = 0;
        // Intro_Aves.rtf beside Intro_aves.rtf would count as 2 and fail, even on a file system
        // that keeps them apart.
        for (const QString& e : QDir(PastaDados()).entryList(QDir::Files))
            iguais += e.compare(nome, Qt::CaseInsensitive) == 0;
        QCOMPARE(iguais, 1);

        VisaoRTF visao;
        QVERIFY(visao.CarregaRTF(caminho));
        const QString texto = visao.document()->toPlainText();
        // The accented letter in the marker also shows that the characters of the RTF text are
        // decoded properly.
        QVERIFY2(texto.contains(QStringLiteral("Conteúdo de exemplo")), qPrintable(texto.left(200)));
        QVERIFY(texto.size() > 100);
        const RecursosRTF r = recursos(*visao.document());
        QVERIFY2(r.negrito, "every document has a bold heading");
        // Reached only when the checks above pass, so a document that fails adds nothing to the
        // union.
        m_todos.tabela |= r.tabela;
        m_todos.imagem |= r.imagem;
        m_todos.italico |= r.italico;
    }
    // Needs the rows of documentos to have run earlier in the same process, since m_todos starts
    // with its flags false.
    void documentosTemTabelaImagemItalico()
    {
        QVERIFY(m_todos.tabela);
        QVERIFY(m_todos.imagem);
        QVERIFY(m_todos.italico);
    }

    // What the views need from the data, each a query that must find at least `minimo` rows.
    void dados_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("minimo");
        QTest::newRow("espécies") << "SELECT * FROM Especies" << 40;
        for (int g = 1; g <= 8; ++g)
            QTest::addRow("grupo %d", g) << QStringLiteral("SELECT * FROM Especies WHERE IdGrupo = %1").arg(g) << 1;
        // The code must open the text and be followed by " - ", as in 'CR - %'.
        for (const char* c : {"RE", "CR", "EN", "VU", "NT", "DD"})
            QTest::addRow("categoria %s", c)
                << QStringLiteral("SELECT * FROM Especies WHERE CatTobiru LIKE '%1 - %'").arg(QLatin1String(c)) << 1;
        QTest::newRow("sinônimos com ; e -")
            << "SELECT * FROM Especies WHERE Sinonimos LIKE '%; %' AND Sinonimos LIKE '% - %'" << 1;
        QTest::newRow("& nos autores") << "SELECT * FROM Especies WHERE Autores LIKE '%&%'" << 1;
        QTest::newRow("& nos sinônimos") << "SELECT * FROM Especies WHERE Sinonimos LIKE '%&%'" << 1;
        // Null and the empty string are separate cases: = '' does not match Null in SQL, so each
        // has its own row.
        QTest::newRow("sinônimos nulos") << "SELECT * FROM Especies WHERE Sinonimos IS NULL" << 1;
        QTest::newRow("sinônimos vazios") << "SELECT * FROM Especies WHERE Sinonimos = ''" << 1;
        // instr counts from 1 and gives 0 when nothing is found. More than 2 means at least two
        // characters stand before the line break: "CR" followed by CR LF gives 3.
        QTest::newRow("categoria com CR LF")
            << "SELECT * FROM Especies WHERE instr(CatTobiru, char(13) || char(10)) > 2" << 1;
        QTest::newRow("situação nula") << "SELECT * FROM Especies WHERE Situacao IS NULL" << 1;
        QTest::newRow("tópico nulo") << "SELECT * FROM Especies WHERE Justificativas IS NULL OR Ameacas IS NULL" << 1;
        QTest::newRow("tópico vazio") << "SELECT * FROM Especies WHERE Justificativas = '' OR Conservacao = '' "
                                         "OR ComentAdicionais = ''" << 1;
        QTest::newRow("causa da extinção só nas RE")
            << "SELECT * FROM Especies WHERE CausaExtincao IS NOT NULL AND CatTobiru LIKE 'RE%'" << 1;
        QTest::newRow("tópico longo") << "SELECT * FROM Especies WHERE length(InfoGerais) >= 3000" << 3;
        // The lower bound of 1 keeps empty texts out, and Null fails the comparison.
        QTest::newRow("tópico curto") << "SELECT * FROM Especies WHERE length(ComentAdicionais) BETWEEN 1 AND 120" << 1;
        // The length minus the length without line feeds is the number of line feeds: three
        // one-letter lines joined by two of them give 5 - 3 = 2.
        QTest::newRow("tópico de parágrafos curtos")
            << "SELECT * FROM Especies WHERE length(InfoGerais) - length(replace(InfoGerais, char(10), '')) >= 20" << 1;
        QTest::newRow("os dois mapas") << "SELECT * FROM Especies WHERE MapaTobiru IS NOT NULL AND MapaBrasil IS NOT NULL" << 1;
        QTest::newRow("sem mapas") << "SELECT * FROM Especies WHERE MapaTobiru IS NULL AND MapaBrasil IS NULL" << 1;
        QTest::newRow("só o mapa do Tobiru") << "SELECT * FROM Especies WHERE MapaTobiru IS NOT NULL AND MapaBrasil IS NULL" << 1;
        // The inner query counts the photos of the species in the current outer row, so species
        // with exactly 0, 1, 2 and 3 photos must each occur.
        for (int n = 0; n <= 3; ++n)
            QTest::addRow("%d fotos", n)
                << QStringLiteral("SELECT * FROM Especies WHERE (SELECT COUNT(*) FROM Foto WHERE Foto.IdEspecie = "
                                  "Especies.IdEspecie) = %1").arg(n) << 1;
        QTest::newRow("foto com legenda") << "SELECT * FROM Foto WHERE Legenda IS NOT NULL" << 1;
        QTest::newRow("foto sem legenda") << "SELECT * FROM Foto WHERE Legenda IS NULL" << 1;
        QTest::newRow("unidades") << "SELECT * FROM Unidade_De_Conservacao" << 30;
        QTest::newRow("unidade 12") << "SELECT * FROM Unidade_De_Conservacao WHERE Numero = 12" << 1;
        QTest::newRow("Parque Estadual") << "SELECT * FROM Unidade_De_Conservacao WHERE Descricao LIKE 'Parque Estadual %'" << 1;
        QTest::newRow("Reserva Biológica") << "SELECT * FROM Unidade_De_Conservacao WHERE Descricao LIKE 'Reserva Biológica %'" << 1;
    }
    void dados()
    {
        QFETCH(QString, sql);
        QFETCH(int, minimo);
        // A query that fails to open gives -1, below the smallest minimum used, and so fails as
        // well.
        const int n = contagem(m_banco, sql);
        QVERIFY2(n >= minimo, qPrintable(QStringLiteral("%1 rows, at least %2 expected").arg(n).arg(minimo)));
    }

    // 32767 is the largest signed 16-bit value. Duplicates show up as a set smaller than the list:
    // ids 1, 2, 2 give 2 against 3.
    void idsCabemEmDezesseisBits()
    {
        const QVariantList ids = coluna(m_banco, QStringLiteral("SELECT IdEspecie FROM Especies"), QStringLiteral("IdEspecie"));
        QSet<int> vistos;
        for (const QVariant& v : ids) {
            // A Null id converts to 0 and fails here. The photo query below relies on that,
            // because NOT IN over a list holding Null matches no row.
            QVERIFY(v.toInt() >= 1 && v.toInt() <= 32767);
            vistos.insert(v.toInt());
        }
        QCOMPARE(vistos.size(), ids.size());
        // every photo belongs to a species
        QCOMPARE(contagem(m_banco, QStringLiteral("SELECT * FROM Foto WHERE IdEspecie NOT IN (SELECT IdEspecie FROM Especies)")), 0);
    }

    // With the numbers sorted, position i must hold i + 1, so a gap, a duplicate or another start
    // fails: 1, 2, 4 stops at 4 against 3. That there are units at all is checked by the
    // "unidades" row of dados.
    void unidadesNumeradasDeUmAN()
    {
        const QVariantList nums = coluna(m_banco, QStringLiteral("SELECT Numero FROM Unidade_De_Conservacao ORDER BY Numero"),
                                         QStringLiteral("Numero"));
        for (int i = 0; i < nums.size(); ++i)
            QCOMPARE(nums[i].toInt(), i + 1);
    }

    // A category within one group that fills three pages of five results.
    void tresPaginasNumaCategoriaDeGrupo()
    {
        // Largest page count over the group and category pairs. It must be exactly 3, so a pair
        // that grows to a fourth page fails just like a book without a third.
        int maior = 0;
        for (int g = 1; g <= 8; ++g)
            for (const char* c : {"RE", "CR", "EN", "VU", "NT", "DD"}) {
                Registros r;
                r.bind(&m_banco);
                // In '%2%' the first percent sign belongs to the marker and only the last remains
                // as a wildcard: CR gives LIKE 'CR%', a match at the start of the text.
                QVERIFY(r.open(QStringLiteral("SELECT * FROM Especies WHERE IdGrupo = %1 AND CatTobiru LIKE '%2%' ORDER BY NomeEspecie")
                                   .arg(g).arg(QLatin1String(c))));
                // The page size is set first because the page count is worked out from it.
                r.setPageSize(5);
                maior = qMax(maior, r.pageCount());
                r.close();
            }
        QCOMPARE(maior, 3);
    }

    // Pictures are opened as the program folder, "\pomxe7tqa\" and the name the database holds.
    void figurasResolvemECarregam()
    {
        const QStringList nomes = nomesDeFiguras(m_banco);
        // Keeps the loop from passing on an empty or nearly empty list.
        QVERIFY(nomes.size() > 40);
        bool algumaPorCaixa = false;
        for (const QString& nome : nomes) {
            const QString caminho = ResolveCaminho(PastaPrograma() + QStringLiteral("\\pomxe7tqa\\") + nome);
            QVERIFY2(QFileInfo(caminho).isFile(), qPrintable(nome));
            // The comparison is case-sensitive, so it sets the flag when the resolved path spells
            // the file name differently from the database. At least one such name must exist, or
            // the lookup across case would go untested.
            algumaPorCaixa |= !caminho.endsWith(QLatin1Char('/') + nome);
            QImage img(caminho);
            QVERIFY2(!img.isNull(), qPrintable(nome));
            QVERIFY2(img.width() <= 366 && img.height() <= 276, qPrintable(nome));
        }
        QVERIFY2(algumaPorCaixa, "one name in the data differs in case from its file");
    }

    // A species' photos are distinct pictures, not one picture twice: at a coarse grey scale the
    // first and the second differ over much of their area.
    void fotosDeUmaEspecieDiferem()
    {
        Registros r;
        r.bind(&m_banco);
        QVERIFY(r.open(QStringLiteral("SELECT IdEspecie, NomeFoto FROM Foto ORDER BY IdEspecie")));
        // Groups the photos by species. The query sorts by species only, so which two photos come
        // first within one is left to the database.
        QMap<int, QStringList> fotos;
        for (; !r.eof(); r.moveNext())
            fotos[r.field(QStringLiteral("IdEspecie")).toInt()] << r.field(QStringLiteral("NomeFoto")).toString();
        r.close();
        // Both pictures are forced to 48 by 36 whatever their shape, so they can be compared pixel
        // by pixel, and the smoothing evens out fine detail and noise.
        auto reduzida = [](const QString& nome) {
            return QImage(ResolveCaminho(PastaPrograma() + QStringLiteral("\\pomxe7tqa\\") + nome))
                .convertToFormat(QImage::Format_Grayscale8)
                .scaled(48, 36, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        int pares = 0;
        for (auto it = fotos.cbegin(); it != fotos.cend(); ++it) {
            if (it.value().size() < 2)
                continue;
            const QImage a = reduzida(it.value()[0]), b = reduzida(it.value()[1]);
            QVERIFY(!a.isNull() && !b.isNull());
            int diferentes = 0;
            // A pixel counts as different when its grey level, from 0 to 255, is more than 40
            // apart.
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x)
                    diferentes += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 40;
            // Of 48 * 36 = 1728 pixels more than a quarter, at least 433, must differ.
            QVERIFY2(diferentes > a.width() * a.height() / 4,
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(it.key()).arg(diferentes).arg(a.width() * a.height())));
            ++pares;
        }
        // Without this the test would pass when no species had two photos.
        QVERIFY(pares >= 5);
    }

    void logo()
    {
        // A missing or unreadable file gives an image of size 0 by 0, so the size check covers
        // that too.
        const QImage img(ResolveCaminho(PastaPrograma() + QStringLiteral("/logo.jpg")));
        QCOMPARE(img.size(), QSize(358, 301));
    }

    void fundoDosMapas()
    {
        QFile f(QStringLiteral(ORQ_ASSETS_DIR "/fundo_mapas.bmp"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        // A bitmap starts with a 14-byte file header and a 40-byte info header, 54 bytes in all.
        // The offsets read below lie within them.
        QVERIFY(b.size() > 54);
        // Bitmap header fields are little-endian, whatever the byte order of the machine.
        const auto u16 = [&](int o) { return qFromLittleEndian<quint16>(b.constData() + o); };
        const auto i32 = [&](int o) { return qFromLittleEndian<qint32>(b.constData() + o); };
        QCOMPARE(b.left(2), QByteArray("BM"));
        QCOMPARE(i32(18), 800);
        // The height is signed: positive means the rows are stored bottom-up, so a top-down bitmap
        // with -511 fails.
        QCOMPARE(i32(22), 511);
        QCOMPARE(u16(28), quint16(32));
        QCOMPARE(i32(30), 0);                  // uncompressed
        // The header holds pixels per metre: 300 / 0.0254 = 11811.02. The tolerance of 1 allows
        // for rounding.
        QVERIFY(qAbs(i32(38) - 11811) <= 1);   // 300 dpi
        QVERIFY(qAbs(i32(42) - 11811) <= 1);

        // two colours only, and the dark part is the region's outline
        QImage img;
        QVERIFY(img.loadFromData(b, "BMP"));
        qint64 escuros = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                // The alpha bits are forced on so that white is recognised whatever the fourth
                // byte of the pixel holds.
                const QRgb p = img.pixel(x, y) | 0xFF000000;
                if (p != 0xFFFFFFFF) {
                    QVERIFY2(qRed(p) < 48 && qGreen(p) < 48 && qBlue(p) < 48, "near-black on white");
                    ++escuros;
                }
            }
        QFile cf(QStringLiteral(ORQ_SOURCE_DIR "/sample/regiao/contorno.json"));
        QVERIFY(cf.open(QIODevice::ReadOnly));
        const QJsonObject contorno = QJsonDocument::fromJson(cf.readAll()).object();
        // The outline must have the same size as the bitmap, so that its area is in the same
        // pixels as the count of dark ones.
        QCOMPARE(contorno.value(QLatin1String("largura")).toInt(), 800);
        QCOMPARE(contorno.value(QLatin1String("altura")).toInt(), 511);
        const double area = areaContorno(contorno.value(QLatin1String("pontos")).toArray());
        // The two may differ by less than 2 percent, since pixels along the edge cannot follow the
        // outline exactly. An empty outline has area 0, and the division then gives infinity or
        // NaN, which also fails.
        QVERIFY2(qAbs(escuros - area) / area < 0.02, qPrintable(QStringLiteral("%1 dark pixels, area %2").arg(escuros).arg(area)));
    }

    void icones_data()
    {
        QTest::addColumn<int>("lado");
        for (int l : {16, 24, 32, 48})
            QTest::addRow("%d", l) << l;
    }
    void icones()
    {
        QFETCH(int, lado);
        const QImage img(QStringLiteral(ORQ_ASSETS_DIR "/icone_%1.png").arg(lado));
        QCOMPARE(img.size(), QSize(lado, lado));
        QVERIFY(img.hasAlphaChannel());
    }

    // The synthetic book for the benchmarks, at a small size: same layout, every name resolves.
    void livroSintetico()
    {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        QProcess p;
        // Runs the sample builder as a separate program, asking for 500 species in the temporary
        // folder.
        p.start(QStringLiteral(ORQ_SAMPLEBUILDER), {QStringLiteral("--sintetico"), QStringLiteral("500"), pasta.path()});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardError().constData());
        const QString saida = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
        QVERIFY2(!saida.contains(SenhaBanco()), "the builder never prints the password");

        // PastaPrograma and the paths built from it now lead to the synthetic book, while m_banco
        // stays open on the sample one.
        DefinePastaPrograma(pasta.path());
        Conexao c;
        QVERIFY2(c.open(textoConexao(PastaPrograma(), SenhaBanco())), qPrintable(c.lastError()));
        QCOMPARE(contagem(c, QStringLiteral("SELECT * FROM Especies")), 500);
        // Together with the count above, this shows that no id lies outside 1 to 500.
        QCOMPARE(contagem(c, QStringLiteral("SELECT * FROM Especies WHERE IdEspecie BETWEEN 1 AND 500")), 500);
        QVERIFY(contagem(c, QStringLiteral("SELECT * FROM Especies WHERE length(InfoGerais) > 3000")) > 0);
        QVERIFY(contagem(c, QStringLiteral("SELECT * FROM Especies WHERE InfoGerais IS NULL")) > 0);
        for (const QString& nome : nomesDeFiguras(c))
            QVERIFY2(QFileInfo(ResolveCaminho(PastaPrograma() + QStringLiteral("\\pomxe7tqa\\") + nome)).isFile(), qPrintable(nome));
        QVERIFY(QFileInfo(ResolveCaminho(PastaPrograma() + QStringLiteral("/pomxe7tqa/Intro_aves.rtf"))).isFile());
        c.close();
        // Puts the sample folder back, since the setting is shared by the whole process.
        DefinePastaPrograma(QStringLiteral(ORQ_PROGRAM_DIR));
    }

    void cleanupTestCase() { m_banco.close(); }
};

// The class is declared in a .cpp file, so the code moc generates for it has to be included after
// the declaration.
QTEST_MAIN(TstLivroExemplo)
#include "tst_livro_exemplo.moc"
