// The connection on real Jet files: the shared corpus against its reference outputs, passwords,
// refused formats, bad input, and the connection text.
#include "EscritorJet.h"
#include "tests/platform/files/NaoRegulares.h"
#include "platform/database/CabecalhoJet.h"
#include "platform/database/Conexao.h"
#include "platform/database/CopiaJet.h"
#include "platform/database/Registros.h"
#include "platform/database/TextoConexao.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ORQ_SHARED_DIR is a string literal set at build time and is joined to the rest by the compiler.
// The folder may be absent, so each test that needs it checks first and skips.
QString pastaCorpus()
{
    return QStringLiteral(ORQ_SHARED_DIR "/corpus/mdb");
}

// The values are joined as they stand, without quoting, so a path or password holding ";" or a
// quote would be split or refused by the parser. Tests with such values use montaTextoConexao
// instead. Slashes become backslashes, so opening the file also depends on the connection turning
// them back. An empty password still writes its key, as "Password=;".
QString conexaoPara(const QString& caminho, const QString& senha = {})
{
    QString c = caminho;
    c.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + c
           + QStringLiteral(";Jet OLEDB:Database Password=") + senha
           + QStringLiteral(";Persist Security Info=false");
}

// A file that cannot be opened gives the same empty bytes as an empty file; callers cannot tell
// the two apart.
QByteArray leArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed check here returns from this helper alone. The test is marked as failed, but its caller
// goes on with whatever the file then holds.
void gravaArquivo(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(dados), dados.size());
}

// The reference's cell and ours, as comparable text.
QString celulaReferencia(const QJsonValue& v, const QString& tipo)
{
    // Null is tested before the type, so a null of any type gets the same marker that celulaNossa
    // gives.
    if (v.isNull())
        return QStringLiteral("<null>");
    // Ours arrives as a number, so true has to be written "1" to match.
    if (tipo == u"boolean")
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (tipo == u"datetime") {
        // mdb-reader maps the stored day count linearly; take the stored number back from it.
        const QDateTime t = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
        // Day zero is 1899-12-30 in UTC; a local time zone here would shift each value by its
        // offset. Noon on that day is 43200000 ms, which gives 0.5.
        const QDateTime base(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
        const double dias = double(base.msecsTo(t)) / 86400000.0;
        // Going back to the day count lets both sides use the same date rule. A stored -1.25
        // appears in the reference as 1899-12-28 18:00, since the count is taken linearly; that is
        // -1.25 days from the base again, and textoDataJet writes it as 1899-12-29 06:00:00.
        const QString s = orqdb::textoDataJet(dias);
        // A day count with no date form gives a null text and is compared as a plain number
        // instead.
        return s.isNull() ? QString::number(dias, 'g', 12) : s;
    }
    // The reference holds a digest in place of the bytes; celulaNossa hashes our bytes to match
    // it.
    if (tipo == u"ole" || tipo == u"binary")
        return v.toObject().value(u"sha256").toString();
    // Numbers come either as JSON numbers or as text, so both go through double: the text "12.50"
    // becomes "12.5". Seven digits for float and fifteen for the rest stay within what each type
    // holds, so noise in the last binary digits does not show up as a difference.
    if (v.isDouble() || tipo == u"currency" || tipo == u"float" || tipo == u"double"
        || tipo == u"numeric")
        return QString::number(v.isDouble() ? v.toDouble() : v.toString().toDouble(), 'g',
                               tipo == u"float" ? 7 : 15);
    // cp1252 leaves five bytes undefined: mdb-reader shows U+FFFD, we read "?" as libmdb does.
    return v.toString().replace(QChar(0xFFFD), QLatin1Char('?'));
}

// Counterpart of celulaReferencia: for equal cells the two must give the same text, so a change of
// format in one needs the same change in the other.
QString celulaNossa(const QVariant& v, const QString& tipo)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    // toHex writes lower-case digits, and the comparison in corpus() is case-sensitive.
    if (tipo == u"ole" || tipo == u"binary")
        return QString::fromLatin1(
            QCryptographicHash::hash(v.toByteArray(), QCryptographicHash::Sha256).toHex());
    // Integers take the same path as doubles because the reference side prints its numbers with
    // the same format and digits.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong)
        return QString::number(v.toDouble(), 'g', tipo == u"float" ? 7 : 15);
    if (tipo == u"repid") // ours keeps all four hyphens
        return v.toString();
    return v.toString();
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot once per row of the
// function with the same name plus "_data". The class has no fields: a test that needs a
// connection makes its own, so none depends on what an earlier one left behind.
class TstBanco : public QObject {
    Q_OBJECT

private slots:
    void corpus_data();
    void corpus();
    void senhas_data();
    void senhas();
    void entradaRuim_data();
    void entradaRuim();
    void paginasCorrompidas();
    void textoConexao_data();
    void textoConexao();
    void provedorECaminho_data();
    void provedorECaminho();
    void dataJet_data();
    void dataJet();
    void abrirDuasVezes();
    void leitorQueNaoTermina();
    void valoresCitados_data();
    void valoresCitados();
    void naoRegular_data();
    void naoRegular();
    void semTabelas();
    void leitorMorreComOPrograma();
};

void TstBanco::corpus_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("abre");
    // With no rows added, Qt Test still calls corpus() once. That is why corpus() looks for the
    // folder before its first QFETCH, which would abort without a row.
    if (!QDir(pastaCorpus()).exists())
        return;
    const QStringList arquivos =
        QDir(pastaCorpus()).entryList({QStringLiteral("*.mdb"), QStringLiteral("*.accdb")}, QDir::Files);
    for (const QString& a : arquivos) {
        // The file name decides what is expected: "with-password" in it selects the password, and
        // the .mdb ending selects whether the file must open.
        const bool comSenha = a.contains(QLatin1String("with-password"));
        QTest::newRow(qPrintable(a)) << a << (comSenha ? QStringLiteral("password") : QString())
                                     << a.endsWith(QLatin1String(".mdb"));
    }
}

// Every file reads with the tables, row counts and cell values of its reference outputs; ACCDB
// files are refused.
void TstBanco::corpus()
{
    if (!QDir(pastaCorpus()).exists())
        QSKIP("shared corpus absent (" ORQ_SHARED_DIR ")");
    QFETCH(QString, arquivo);
    QFETCH(QString, senha);
    QFETCH(bool, abre);
    const QString caminho = pastaCorpus() + QLatin1Char('/') + arquivo;
    Conexao c;
    const bool abriu = c.open(conexaoPara(caminho, senha));
    // A refusal has to leave the object fully closed: a reason naming the format, isOpen() false
    // and no SQLite handle.
    if (!abre) {
        QVERIFY(!abriu);
        QVERIFY2(c.lastError().contains(QLatin1String("ACCDB")), qPrintable(c.lastError()));
        QVERIFY(!c.isOpen());
        QVERIFY(!c.sqlite());
        return;
    }
    QVERIFY2(abriu, qPrintable(c.lastError()));

    // Table names: those mdb-tables lists, each exactly once.
    QStringList esperadas = QString::fromUtf8(leArquivo(caminho + QStringLiteral(".mdbtools/mdb-tables.txt")))
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    Registros r;
    QVERIFY(r.bind(&c));
    QVERIFY(r.open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")));
    QStringList nossas;
    // A newly opened record set already stands on its first record, so the field is read before
    // moveNext.
    for (; !r.eof(); r.moveNext())
        nossas << r.field(QStringLiteral("name")).toString();
    r.close();
    // Both lists are sorted because only the names matter here. Duplicates stay in, so a table
    // copied twice still makes the lists differ.
    esperadas.sort();
    nossas.sort();
    QCOMPARE(nossas, esperadas);

    // Row counts of tables.tsv (mdb-count), and every cell of mdb-reader's output.
    const QStringList linhasTsv = QString::fromUtf8(leArquivo(caminho + QStringLiteral(".mdbtools/tables.tsv")))
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QJsonObject json =
        QJsonDocument::fromJson(leArquivo(caminho + QStringLiteral(".mdbreader.json"))).object();
    // Indexed by name, since the loop below follows the order of tables.tsv and not that of the
    // JSON.
    QHash<QString, QJsonObject> tabelasJson;
    for (const QJsonValue& t : json.value(u"tables").toArray())
        tabelasJson.insert(t.toObject().value(u"name").toString(), t.toObject());
    for (const QString& l : linhasTsv) {
        // Field 0 is the table name and field 2 the row count; field 1 is not used.
        const QStringList partes = l.split(QLatin1Char('\t'));
        const QString nome = partes.at(0);
        // The brackets let names with blanks or reserved words through. Ordering by rowid gives
        // the order of copying, which is needed because rows are matched to the reference by
        // position and not by a key.
        QString sql = QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(nome);
        QVERIFY2(r.open(sql), qPrintable(r.lastError()));
        QCOMPARE(r.recordCount(), partes.at(2).toInt());
        // A table that the JSON lacks gives an empty object and so zero rows; it passes the count
        // below only if ours is empty too.
        const QJsonObject tj = tabelasJson.value(nome);
        const QJsonArray linhas = tj.value(u"rows").toArray();
        QCOMPARE(r.recordCount(), linhas.size());
        const QJsonArray colunas = tj.value(u"columns").toArray();
        // The index and the record set move together; a "continue" that skipped moveNext would
        // compare each later row with the wrong one.
        for (int i = 0; i < linhas.size(); ++i, r.moveNext()) {
            QVERIFY(!r.eof());
            const QJsonObject linha = linhas.at(i).toObject();
            for (const QJsonValue& cv : colunas) {
                const QString coluna = cv.toObject().value(u"name").toString();
                const QString tipo = cv.toObject().value(u"type").toString();
                // Checked apart from the value, so that a column that was not copied is reported
                // as such and not as a wrong cell.
                QVERIFY2(r.hasField(coluna), qPrintable(coluna));
                const QString ref = celulaReferencia(linha.value(coluna), tipo);
                const QString nossa = celulaNossa(r.field(coluna), tipo);
                // Only letter case and braces are evened out. The hyphens are compared as they
                // are, against the raw JSON text and not the one from celulaReferencia.
                if (tipo == u"repid") // mdb-reader's lower-case form without braces
                    QCOMPARE(nossa.toLower().remove(QLatin1Char('{')).remove(QLatin1Char('}')),
                             linha.value(coluna).toString());
                else
                    QVERIFY2(nossa == ref, qPrintable(QStringLiteral("%1 row %2 column %3: ours %4, reference %5")
                                                          .arg(nome).arg(i).arg(coluna, nossa.left(80), ref.left(80))));
            }
        }
        QVERIFY(r.eof());
        r.close();
    }
}

// The wrong passwords sit close to the right one. "passwor" and "password1" would get through a
// comparison that stops at the shorter length, and "Password" through one that ignores case.
void TstBanco::senhas_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("abre");
    for (const char* a : {"mdbreader-V2000_with-password.mdb", "mdbreader-V2003_with-password.mdb"}) {
        const QByteArray n(a);
        QTest::newRow((n + " right").constData()) << QString::fromLatin1(a) << "password" << true;
        QTest::newRow((n + " wrong").constData()) << QString::fromLatin1(a) << "wrongpw" << false;
        QTest::newRow((n + " empty").constData()) << QString::fromLatin1(a) << "" << false;
        QTest::newRow((n + " case").constData()) << QString::fromLatin1(a) << "Password" << false;
        QTest::newRow((n + " prefix").constData()) << QString::fromLatin1(a) << "passwor" << false;
        QTest::newRow((n + " longer").constData()) << QString::fromLatin1(a) << "password1" << false;
    }
    // A file without a password opens with any password, as the provider does.
    QTest::newRow("no password, given one") << "tika-testAccess2_2000.mdb" << "qualquer" << true;
    QTest::newRow("no password, empty") << "tika-testAccess2_2000.mdb" << "" << true;
    QTest::newRow("jet3 no password, given one") << "jackcess-testV1997.mdb" << "x" << true;
}

void TstBanco::senhas()
{
    if (!QDir(pastaCorpus()).exists())
        QSKIP("shared corpus absent (" ORQ_SHARED_DIR ")");
    QFETCH(QString, arquivo);
    QFETCH(QString, senha);
    QFETCH(bool, abre);
    Conexao c;
    const bool abriu = c.open(conexaoPara(pastaCorpus() + QLatin1Char('/') + arquivo, senha));
    QCOMPARE(abriu, abre);
    QCOMPARE(c.isOpen(), abre);
    if (!abre) {
        QVERIFY(c.lastError().contains(QLatin1String("Senha")));
        // An empty password is left out because every string contains the empty string, so the
        // check would fail for any message.
        QVERIFY(senha.isEmpty() || !c.lastError().contains(senha));
        // The wrong-password rows must not reveal the file's own password either.
        QVERIFY(!c.lastError().contains(QLatin1String("password")));
    }
}

void TstBanco::entradaRuim_data()
{
    QTest::addColumn<QByteArray>("conteudo"); // "<dir>" makes a folder, "<none>" no file
    QTest::addColumn<QString>("erroContem");
    QTest::addColumn<bool>("precisaCorpus");
    // The fixed seed gives the same 64 KiB on each run, so a failure can be repeated.
    QByteArray aleatorio(64 * 1024, 0);
    QRandomGenerator gerador(1234);
    for (char& c : aleatorio)
        c = char(gerador.bounded(256));
    QTest::newRow("missing") << QByteArray("<none>") << "não encontrado" << false;
    QTest::newRow("folder") << QByteArray("<dir>") << "pasta" << false;
    QTest::newRow("empty") << QByteArray() << "vazio" << false;
    QTest::newRow("one byte") << QByteArray(1, '\0') << "não é um banco" << false;
    QTest::newRow("random bytes") << aleatorio << "não é um banco" << false;
    QTest::newRow("text file") << QByteArray("Provider=Microsoft.Jet.OLEDB.4.0\n").repeated(200)
                               << "não é um banco" << false;
    // From a real file: header only; cut inside a page; cut at a page boundary before the catalog.
    QTest::newRow("header page only") << QByteArray("<cut:4096>") << "truncado" << true;
    // 10000 bytes are two pages of 4096 plus 1808 bytes of a third.
    QTest::newRow("cut inside a page") << QByteArray("<cut:10000>") << "truncado" << true;
    QTest::newRow("cut after 2 pages") << QByteArray("<cut:8192>") << "truncado" << true;
    // Page 2 covers bytes 8192 to 12287. The length stays right, so this row gets past the size
    // check and fails on the content.
    QTest::newRow("catalog page zeroed") << QByteArray("<zero:2>") << "corrompido" << true;
    QTest::newRow("engine name changed") << QByteArray("<poke:4:X>") << "não é um banco" << true;
    // Byte 20 (0x14) holds the format version. The ">" also ends the hex escape, which would
    // otherwise take in any hex digit that followed.
    QTest::newRow("version 2 (ACCDB)") << QByteArray("<poke:20:\x02>") << "ACCDB" << true;
    QTest::newRow("version 9") << QByteArray("<poke:20:\x09>") << "Versão" << true;
}

// Each bad input is a reported failure that never names the password.
void TstBanco::entradaRuim()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, erroContem);
    QFETCH(bool, precisaCorpus);
    const QString base = pastaCorpus() + QStringLiteral("/tika-testAccess2_2000.mdb");
    if (precisaCorpus && !QFile::exists(base))
        QSKIP("shared corpus absent (" ORQ_SHARED_DIR ")");
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("db_orquimba.mdb"));
    if (conteudo == "<dir>") {
        QVERIFY(QDir().mkpath(caminho));
    } else if (conteudo.startsWith("<cut:")) {
        // The prefix is five characters: "<cut:4096>" leaves "4096>" and then "4096", so the first
        // 4096 bytes are kept.
        gravaArquivo(caminho, leArquivo(base).left(conteudo.mid(5).chopped(1).toInt()));
    } else if (conteudo.startsWith("<zero:")) {
        QByteArray d = leArquivo(base);
        const int pagina = conteudo.mid(6).chopped(1).toInt();
        // As many bytes go in as come out, so the pages that follow keep their offsets. The fixed
        // 4096 means that the base file must have pages of that size.
        d.replace(pagina * 4096, 4096, QByteArray(4096, '\0'));
        gravaArquivo(caminho, d);
    } else if (conteudo.startsWith("<poke:")) {
        QByteArray d = leArquivo(base);
        // "<poke:4:X>" becomes "4" and "X": byte 4 is overwritten with "X". Since ":" separates
        // the parts, it cannot itself be the byte written.
        const QList<QByteArray> partes = conteudo.mid(6).chopped(1).split(':');
        d[partes.at(0).toInt()] = partes.at(1).at(0);
        gravaArquivo(caminho, d);
    } else if (conteudo != "<none>") {
        gravaArquivo(caminho, conteudo);
    }
    // An unusual word, so that finding it in an error message can only mean that the password
    // leaked into it.
    const QString senha = QStringLiteral("Segr3do");
    Conexao c;
    QVERIFY(!c.open(conexaoPara(caminho, senha)));
    QVERIFY(!c.isOpen());
    QVERIFY2(c.lastError().contains(erroContem), qPrintable(c.lastError()));
    QVERIFY(!c.lastError().contains(senha));
}

// Random damage to the pages after the header: never a crash or hang; either a reported failure
// or a readable database.
void TstBanco::paginasCorrompidas()
{
    const QString base = pastaCorpus() + QStringLiteral("/mdbtestdata-DateTestDatabase.mdb");
    if (!QFile::exists(base))
        QSKIP("shared corpus absent (" ORQ_SHARED_DIR ")");
    const QByteArray original = leArquivo(base);
    const int paginas = int(original.size() / 4096);
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("ruim.mdb"));
    // With this seed the same 60 files come up on each run. The draws depend on one another, so
    // adding or moving a call to the generator changes all the later rounds.
    QRandomGenerator gerador(99);
    int falhas = 0;
    for (int rodada = 0; rodada < 60; ++rodada) {
        QByteArray d = original;
        const int quantas = 1 + int(gerador.bounded(4));
        for (int k = 0; k < quantas; ++k) {
            // The draw gives 0 to paginas - 2, and adding 1 gives 1 to paginas - 1. Page 0, the
            // header, stays whole, so the damage is met after the header checks.
            const int pagina = 1 + int(gerador.bounded(paginas - 1));
            // The start is at most 4031, so the 64 bytes end by offset 4094 and stay inside their
            // page.
            const int inicio = int(gerador.bounded(4096 - 64));
            for (int b = 0; b < 64; ++b)
                d[pagina * 4096 + inicio + b] = char(gerador.bounded(256));
        }
        gravaArquivo(caminho, d);
        Conexao c;
        // Opening is also a pass, since the damage may fall on unused bytes; the contents are not
        // compared. What must hold is that a refusal gives a reason and leaves the connection
        // closed.
        if (!c.open(conexaoPara(caminho))) {
            ++falhas;
            QVERIFY(!c.lastError().isEmpty());
            QVERIFY(!c.isOpen());
        }
    }
    // For information only: the count is not checked.
    qInfo("%d of 60 damaged files refused", falhas);
}

void TstBanco::textoConexao_data()
{
    // Rows with valido false leave the last two columns empty, because the test returns before
    // reading them.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QString>("fonte");
    QTest::addColumn<QString>("senha");
    QTest::newRow("as the program joins it")
        << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Orq\\db_orquimba.mdb;Jet OLEDB:Database "
           "Password=abc123;Persist Security Info=false"
        << true << "C:\\Orq\\db_orquimba.mdb" << "abc123";
    QTest::newRow("keys in other case, blanks around")
        << "  provider = Microsoft.Jet.OLEDB.4.0 ; DATA SOURCE= /x/y.mdb ;jet oledb:database password=pw"
        << true << "/x/y.mdb" << "pw";
    // Quotes of either kind protect ";" and keep the blanks inside them, whereas blanks around an
    // unquoted value are dropped, as in the row before.
    QTest::newRow("quoted value with ; and blanks")
        << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"/a b;c.mdb\";Jet OLEDB:Database Password=' x;y '"
        << true << "/a b;c.mdb" << " x;y ";
    QTest::newRow("doubled quote inside quotes")
        << "Data Source='/o''neil.mdb'" << true << "/o'neil.mdb" << "";
    QTest::newRow("empty password, trailing ;")
        << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d.mdb;Jet OLEDB:Database Password=;" << true
        << "/d.mdb" << "";
    // Only the first "=" separates key from value, so the value here is "a=b".
    QTest::newRow("value with =") << "Data Source=/d.mdb;Jet OLEDB:Database Password=a=b" << true
                                  << "/d.mdb" << "a=b";
    // A repeated key makes the whole text invalid; neither the first nor the last one wins.
    QTest::newRow("repeated key") << "Data Source=/a.mdb;data source=/b.mdb" << false << "" << "";
    QTest::newRow("repeated key, blanks and case")
        << "Data Source=\"/a.mdb\"; DATA SOURCE =/b.mdb" << false << "" << "";
    // Here the password "x;Data Source=/outro.mdb" ends early at its ";" and brings in a second
    // Data Source. The repeated-key rule turns that into an error instead of opening the other
    // file.
    QTest::newRow("password that brings in a key, unquoted")
        << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d.mdb;Jet OLEDB:Database Password=x;Data "
           "Source=/outro.mdb;Persist Security Info=false"
        << false << "" << "";
    // Built by montaTextoConexao, the same password comes back whole, which ties the writer and
    // the parser together.
    QTest::newRow("the same password, quoted")
        << orqdb::montaTextoConexao(QStringLiteral("/d.mdb"), QStringLiteral("x;Data Source=/outro.mdb"))
        << true << "/d.mdb" << "x;Data Source=/outro.mdb";
    QTest::newRow("quoted: quotes, = and blanks at the ends")
        << orqdb::montaTextoConexao(QStringLiteral(" /a\"b'c=d; "), QStringLiteral(" \"'= "))
        << true << " /a\"b'c=d; " << " \"'= ";
    // Valid on its own: keys that are absent read as empty, and it is left to the opening to
    // require them.
    QTest::newRow("empty text") << "" << true << "" << "";
    QTest::newRow("piece without =") << "Provider=Microsoft.Jet.OLEDB.4.0;lixo;Data Source=/d.mdb"
                                     << false << "" << "";
    QTest::newRow("empty key") << "=x;Data Source=/d.mdb" << false << "" << "";
    QTest::newRow("unclosed quote") << "Data Source=\"/d.mdb" << false << "" << "";
    QTest::newRow("text after closing quote") << "Data Source=\"/d.mdb\"x" << false << "" << "";
}

void TstBanco::textoConexao()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QFETCH(QString, fonte);
    QFETCH(QString, senha);
    // Only the parser runs here; no file is touched, so the paths in the rows need not exist.
    const orqdb::TextoConexao tc = orqdb::analisaTextoConexao(texto);
    QCOMPARE(tc.valido, valido);
    if (!valido) {
        QVERIFY(!tc.erro.isEmpty());
        return;
    }
    QCOMPARE(tc.valor(QStringLiteral("Data Source")), fonte);
    QCOMPARE(tc.valor(QStringLiteral("Jet OLEDB:Database Password")), senha);
}

void TstBanco::provedorECaminho_data()
{
    QTest::addColumn<QString>("texto"); // %1: the file's folder with "\" separators
    QTest::addColumn<bool>("abre");
    QTest::addColumn<QString>("erroContem");
    QTest::newRow("backslashes") << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1\\db_orquimba.mdb;"
                                    "Jet OLEDB:Database Password=password;Persist Security Info=false"
                                 << true << "";
    QTest::newRow("slash before the name") << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1/db_orquimba.mdb;"
                                              "Jet OLEDB:Database Password=password"
                                           << true << "";
    QTest::newRow("provider in lower case") << "provider=microsoft.jet.oledb.4.0;data source=%1\\db_orquimba.mdb;"
                                               "jet oledb:database password=password"
                                            << true << "";
    // The search is case-sensitive, so "Provedor" here and "provedor" in the next row tell apart
    // the messages for a wrong and for a missing provider.
    QTest::newRow("other provider") << "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=%1\\db_orquimba.mdb;"
                                       "Jet OLEDB:Database Password=password"
                                    << false << "Provedor";
    QTest::newRow("no provider") << "Data Source=%1\\db_orquimba.mdb;Jet OLEDB:Database Password=password"
                                 << false << "provedor";
    QTest::newRow("no data source") << "Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=password"
                                    << false << "Data Source";
    // The file has a password, so leaving the key out fails in the same way as giving a wrong one.
    QTest::newRow("no password key") << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1\\db_orquimba.mdb"
                                     << false << "Senha";
    // Keys and the provider name ignore case, but the file name does not: the copy on disk is in
    // lower case. This expects a case-sensitive file system.
    QTest::newRow("name in other case") << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1\\DB_ORQUIMBA.MDB;"
                                           "Jet OLEDB:Database Password=password"
                                        << false << "não encontrado";
}

void TstBanco::provedorECaminho()
{
    const QString base = pastaCorpus() + QStringLiteral("/mdbreader-V2003_with-password.mdb");
    if (!QFile::exists(base))
        QSKIP("shared corpus absent (" ORQ_SHARED_DIR ")");
    QFETCH(QString, texto);
    QFETCH(bool, abre);
    QFETCH(QString, erroContem);
    QTemporaryDir dir;
    QVERIFY(QFile::copy(base, dir.filePath(QStringLiteral("db_orquimba.mdb"))));
    QString pasta = dir.path();
    pasta.replace(QLatin1Char('/'), QLatin1Char('\\'));
    Conexao c;
    // The row without a Data Source has no "%1", and arg() on such a text would make Qt print a
    // warning.
    QCOMPARE(c.open(texto.contains(QLatin1String("%1")) ? texto.arg(pasta) : texto, QString(), QString()),
             abre);
    if (abre) {
        Registros r;
        QVERIFY(r.bind(&c));
        QVERIFY(r.open(QStringLiteral("SELECT * FROM Table1 ORDER BY ID")));
        QCOMPARE(r.recordCount(), 3);
        QCOMPARE(r.field(QStringLiteral("data")).toString(), QStringLiteral("One"));
    } else {
        QVERIFY2(c.lastError().contains(erroContem), qPrintable(c.lastError()));
        // The password in these rows is "password", so this also catches a message that quotes the
        // connection text, whose key has a capital P.
        QVERIFY(!c.lastError().contains(QLatin1String("password")));
    }
}

void TstBanco::dataJet_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("day zero") << 0.0 << "1899-12-30 00:00:00";
    QTest::newRow("noon") << 0.5 << "1899-12-30 12:00:00";
    // The whole part counts days back, but the fraction still counts forward from midnight: -1 is
    // 1899-12-29 and .25 is 06:00.
    QTest::newRow("one day back, 06:00") << -1.25 << "1899-12-29 06:00:00";
    QTest::newRow("1900-01-01") << 2.0 << "1900-01-01 00:00:00";
    QTest::newRow("2015-06-24") << 42179.0 << "2015-06-24 00:00:00";
    // Rounded to whole seconds, 86399.6 becomes 86400, a full day, which must carry into the date:
    // day 1 turns into day 2, 1900-01-01. Without the carry the time would read 24:00:00.
    QTest::newRow("23:59:59.6 rounds to the next day") << 1.0 + 86399.6 / 86400.0 << "1900-01-01 00:00:00";
    QTest::newRow("23:59:59 stays") << 1.0 + 86399.0 / 86400.0 << "1899-12-31 23:59:59";
    QTest::newRow("9999-12-31") << 2958465.0 << "9999-12-31 00:00:00";
    QTest::newRow("year 632") << -463126.0 << "0632-01-01 00:00:00";
    // One day past the last valid count, 2958465. The empty text stands for "no date", as it does
    // for NaN and for a value far too large.
    QTest::newRow("past year 9999") << 2958466.0 << "";
    QTest::newRow("NaN") << std::nan("") << "";
    QTest::newRow("huge") << 1e300 << "";
}

void TstBanco::dataJet()
{
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(orqdb::textoDataJet(valor), texto.isEmpty() ? QString() : texto);
}

void TstBanco::abrirDuasVezes()
{
    const QString base = pastaCorpus() + QStringLiteral("/jackcess-testV1997.mdb");
    if (!QFile::exists(base))
        QSKIP("shared corpus absent (" ORQ_SHARED_DIR ")");
    Conexao c;
    QVERIFY(c.open(conexaoPara(base)));
    // A second open on an open connection is refused and must not disturb the first; close() has
    // to come before the next open.
    QVERIFY(!c.open(conexaoPara(base)));
    QVERIFY(c.isOpen()); // the first connection stands
    c.close();
    QVERIFY(!c.isOpen());
    c.close(); // closing a closed connection is passed over
    QVERIFY(c.open(conexaoPara(base)));
}

// A file on which libmdb itself never returns (it loops over a property block of the catalog): the
// reading is given up after a few seconds of silence, and the program goes on.
void TstBanco::leitorQueNaoTermina()
{
    // This file is among the test's own fixtures and not in the shared corpus, so there is no skip
    // here.
    const QString caminho = QStringLiteral(ORQ_DB_FIXTURES "/laco-propriedades.mdb");
    QElapsedTimer relogio;
    relogio.start();
    Conexao c;
    QVERIFY(!c.open(conexaoPara(caminho)));
    QVERIFY2(c.lastError().contains(QStringLiteral("não termina")), qPrintable(c.lastError()));
    // A generous upper bound for slow machines: it shows that the wait ends, not how long it
    // should take.
    QVERIFY(relogio.elapsed() < 15000);
    QVERIFY(!c.isOpen());
    // The connection object is still usable afterwards.
    const QString bom = pastaCorpus() + QStringLiteral("/jackcess-testV1997.mdb");
    if (QFile::exists(bom))
        QVERIFY2(c.open(conexaoPara(bom)), qPrintable(c.lastError()));
}

// A folder and a password holding the connection text's own characters open the file, through the
// text as the program joins it; a password that names another file opens nothing else.
void TstBanco::valoresCitados_data()
{
    QTest::addColumn<QString>("pasta");
    QTest::addColumn<QString>("senhaArquivo");
    QTest::addColumn<QString>("senhaDada");
    QTest::addColumn<bool>("abre");
    QTest::newRow("plain") << "livro" << "abc123" << "abc123" << true;
    QTest::newRow("folder with ;") << "a;b" << "abc123" << "abc123" << true;
    // Holding both kinds of quote, the name cannot be protected just by picking the other kind;
    // the one used must also be doubled inside.
    QTest::newRow("folder with quotes and =") << "o'ne\"il=x" << "abc123" << "abc123" << true;
    QTest::newRow("folder with blanks at the ends") << "  livro  " << "abc123" << "abc123" << true;
    QTest::newRow("password with ; and =") << "livro" << "a;b=c" << "a;b=c" << true;
    QTest::newRow("password with quotes") << "livro" << "a'b\"c" << "a'b\"c" << true;
    QTest::newRow("password with blanks at the ends") << "livro" << " ab1 " << " ab1 " << true;
    QTest::newRow("password trimmed is wrong") << "livro" << " ab1 " << "ab1" << false;
    // "%1" becomes the path of the second database, which has no password and would open if the
    // text were taken as a new Data Source.
    QTest::newRow("password naming another file") << "livro" << "abc123" << "x;Data Source=%1" << false;
}

void TstBanco::valoresCitados()
{
    QFETCH(QString, pasta);
    QFETCH(QString, senhaArquivo);
    QFETCH(QString, senhaDada);
    QFETCH(bool, abre);
    QTemporaryDir dir;
    const QString raiz = dir.path() + QLatin1Char('/') + pasta;
    QVERIFY(QDir().mkpath(raiz));
    // The two databases differ only in their row, 7 here and 99 in the other, so the value read at
    // the end tells which file was opened.
    jet::Tabela t;
    t.nome = QStringLiteral("Especies");
    t.colunas << jet::Coluna{QStringLiteral("IdEspecie"), jet::TipoColuna::Long};
    t.linhas << QVariantList{7};
    QString erro;
    QVERIFY2(jet::EscreveBanco(raiz + QStringLiteral("/db_orquimba.mdb"), {t}, senhaArquivo, &erro),
             qPrintable(erro));
    // Another database without a password that the password text tries to bring in.
    jet::Tabela outra = t;
    outra.linhas = {QVariantList{99}};
    const QString outroArquivo = dir.filePath(QStringLiteral("outro.mdb"));
    QVERIFY(jet::EscreveBanco(outroArquivo, {outra}, QString(), &erro));
    QString senha = senhaDada.contains(QLatin1String("%1")) ? senhaDada.arg(outroArquivo) : senhaDada;

    Conexao c;
    // The folder keeps its slashes while the name follows a backslash, so both separators occur in
    // one path.
    const bool abriu = c.open(orqdb::montaTextoConexao(raiz + QStringLiteral("\\db_orquimba.mdb"), senha));
    QVERIFY2(abriu == abre, qPrintable(c.lastError()));
    if (abriu) {
        Registros r;
        QVERIFY(r.bind(&c));
        QVERIFY(r.open(QStringLiteral("SELECT * FROM Especies")));
        QCOMPARE(r.field(QStringLiteral("IdEspecie")).toInt(), 7);
    } else {
        // The failure must be about the password: the whole text, ";" included, was compared as
        // one password and the other file was not tried.
        QVERIFY(c.lastError().contains(QLatin1String("Senha")));
    }
}

// What is not a regular file after links, or is larger than Jet's limit, fails at once.
void TstBanco::naoRegular_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("erroContem");
    QTest::newRow("link to /dev/zero") << "zero" << "não encontrado";
    QTest::newRow("FIFO") << "fifo" << "não encontrado";
    QTest::newRow("link to a FIFO") << "link-fifo" << "não encontrado";
    QTest::newRow("dangling link") << "link-solto" << "não encontrado";
    QTest::newRow("link to a folder") << "link-pasta" << "pasta";
    QTest::newRow("2 GB and one page") << "grande" << "grande demais";
    QTest::newRow("link to a good file") << "link-bom" << "";
}

void TstBanco::naoRegular()
{
    QFETCH(QString, tipo);
    QFETCH(QString, erroContem);
    const QString bom = pastaCorpus() + QStringLiteral("/jackcess-testV1997.mdb");
    if (tipo == u"link-bom" && !QFile::exists(bom))
        QSKIP("shared corpus absent (" ORQ_SHARED_DIR ")");
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("db_orquimba.mdb"));
    // Used only as the target of the "link-fifo" case; in the "fifo" case the pipe itself stands
    // at the database's path.
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    if (tipo == u"zero") {
        QVERIFY(teste::LigaADevZero(caminho));
    } else if (tipo == u"fifo") {
        QVERIFY(teste::CriaFifo(caminho));
    } else if (tipo == u"link-fifo") {
        QVERIFY(teste::CriaFifo(fifo));
        QVERIFY(QFile::link(fifo, caminho));
    } else if (tipo == u"link-solto") {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nada")), caminho));
    } else if (tipo == u"link-pasta") {
        QVERIFY(QFile::link(dir.path(), caminho));
    } else if (tipo == u"grande") {
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The cast comes first because 2048 * 1024 * 1024 is 2147483648, one more than a 32-bit
        // int can hold.
        QVERIFY(f.resize(qint64(2048) * 1024 * 1024 + 4096)); // sparse
    } else {
        QVERIFY(QFile::link(bom, caminho));
    }
    // Started after the setup, so only the opening is timed. Opening a FIFO for reading waits for
    // a writer, and /dev/zero has no end, so an open that did not check the file type first would
    // go past the two seconds.
    QElapsedTimer relogio;
    relogio.start();
    Conexao c;
    const bool abriu = c.open(conexaoPara(caminho));
    QVERIFY(relogio.elapsed() < 2000);
    if (erroContem.isEmpty()) {
        QVERIFY2(abriu, qPrintable(c.lastError()));
        return;
    }
    QVERIFY(!abriu);
    QVERIFY2(c.lastError().contains(erroContem), qPrintable(c.lastError()));
}

// A valid file without user tables opens (its password checked); a query on a table that is not
// there fails as a query does.
void TstBanco::semTabelas()
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("vazio.mdb"));
    QString erro;
    QVERIFY2(jet::EscreveBanco(caminho, {}, QStringLiteral("s3nha"), &erro), qPrintable(erro));
    Conexao c;
    // With no table to read, the password is still checked; the same object then opens with the
    // right one, so a refusal leaves nothing to clean up.
    QVERIFY(!c.open(conexaoPara(caminho, QStringLiteral("errada"))));
    QVERIFY(c.lastError().contains(QLatin1String("Senha")));
    QVERIFY2(c.open(conexaoPara(caminho, QStringLiteral("s3nha"))), qPrintable(c.lastError()));
    Registros r;
    QVERIFY(r.bind(&c));
    // The failed query leaves the record set closed but still bound, so the next open needs no new
    // bind.
    QVERIFY(!r.open(QStringLiteral("SELECT * FROM Especies")));
    QVERIFY2(r.lastError().contains(QLatin1String("Especies")), qPrintable(r.lastError()));
    QVERIFY(!r.isOpen());
    QVERIFY(r.open(QStringLiteral("SELECT count(*) AS n FROM sqlite_master")));
    // Zero also shows that the copy adds no tables or indexes of its own to the database.
    QCOMPARE(r.field(QStringLiteral("n")).toInt(), 0);
}

namespace {

// Linux lists here the children started by the main thread of the process, parted by blanks. If
// the file cannot be opened the list is empty, which looks the same as having no children. The
// piece after the last blank converts to 0 and is dropped.
QList<pid_t> filhosDe(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    QList<pid_t> r;
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& p : f.readAll().split(' '))
            if (p.trimmed().toInt() > 0)
                r << pid_t(p.trimmed().toInt());
    return r;
}

// The command name stands in parentheses and may itself hold blanks or ")", so the state is found
// from the last ")". In "123 (a b) S 1" that is index 8, and the state "S" is at 10. Zombies (Z)
// and dead processes (X) count as gone, since a killed process keeps its entry until its parent
// collects it.
bool vivo(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray s = f.readAll();
    const qsizetype fim = s.lastIndexOf(')');
    return fim > 0 && fim + 2 < s.size() && s.at(fim + 2) != 'Z' && s.at(fim + 2) != 'X';
}

} // namespace

// A SIGKILL of the program while libmdb loops leaves no reader behind; the reader runs under its
// memory cap.
void TstBanco::leitorMorreComOPrograma()
{
    QProcess programa;
    // The test starts its own executable again; main() sees "--abre" and opens the looping file. A
    // separate process is needed because SIGKILL would otherwise end the test run itself.
    programa.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--abre"), QStringLiteral(ORQ_DB_FIXTURES "/laco-propriedades.mdb")});
    QVERIFY(programa.waitForStarted());
    const pid_t pid = pid_t(programa.processId());
    QList<pid_t> filhos;
    QElapsedTimer relogio;
    relogio.start();
    // The reader appears some time after the program starts, so the list is polled until it is no
    // longer empty or four seconds have gone by.
    while ((filhos = filhosDe(pid)).isEmpty() && relogio.elapsed() < 4000)
        QThread::msleep(10);
    QCOMPARE(filhos.size(), 1);
    const pid_t leitor = filhos.first();
    QThread::msleep(300); // well into the loop
    // Read while the reader is still looping; the entry goes away with the process.
    QFile limites(QStringLiteral("/proc/%1/limits").arg(leitor));
    QVERIFY(limites.open(QIODevice::ReadOnly));
    QByteArray linhaEspaco;
    for (const QByteArray& l : limites.readAll().split('\n'))
        if (l.startsWith("Max address space"))
            linhaEspaco = l;
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves a huge range of address space for itself, so the cap is not
    // checked in such a build.
    Q_UNUSED(linhaEspaco);
#else
    QVERIFY2(!linhaEspaco.contains("unlimited"), linhaEspaco.constData());
#endif
    // Without this, a reader that had already ended by itself would make the last check pass for
    // the wrong reason.
    QVERIFY(vivo(leitor));
    ::kill(pid, SIGKILL);
    QVERIFY(programa.waitForFinished(2000));
    relogio.restart();
    // The reader's end follows the program's with a short delay, so it gets up to two seconds.
    while (vivo(leitor) && relogio.elapsed() < 2000)
        QThread::msleep(10);
    const bool ficou = vivo(leitor);
    // Its state is kept in a variable first, so that a leftover reader can be killed before the
    // check fails and does not go on using the processor after the test.
    if (ficou)
        ::kill(leitor, SIGKILL);
    QVERIFY(!ficou);
}

// "--abre <file>": open a connection to the file and end (the program that the test kills).
int main(int argc, char** argv)
{
    // Handled before Qt Test sees the arguments, since it would refuse an option it does not know.
    // The exit code is 0 if the file opened and 1 if not.
    if (argc == 3 && qstrcmp(argv[1], "--abre") == 0) {
        QCoreApplication app(argc, argv);
        Conexao c;
        return c.open(conexaoPara(QString::fromLocal8Bit(argv[2]))) ? 0 : 1;
    }
    QCoreApplication app(argc, argv);
    TstBanco t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_banco.moc"
