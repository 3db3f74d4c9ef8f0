// The RTF reader on real documents written by other programs (shared/corpus/rtf): our text must
// equal LibreOffice's text export after folding white space, but for the differences listed
// below, each with its reason (list markers included); pictures, the tables' widths in the large
// text view and malformed files are checked on their own.
#include "platform/richtext/LeitorRTF.h"
#include "platform/richtext/VisaoRTF.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

namespace {
QString pastaCorpus()
{
    return QStringLiteral(ORQ_SHARED_DIR "/corpus/rtf");
}

QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString dobra(QString s)
{
    s.remove(QChar(0xFEFF));
    s.remove(QChar::ObjectReplacementCharacter);
    s.replace(QChar::Nbsp, QLatin1Char(' '));
    s.replace(QChar::LineSeparator, QLatin1Char(' '));
    return s.simplified();
}

// The body's text, blocks as lines; footnotes (which LibreOffice leaves out) are not part of it.
QString textoDoCorpo(const QTextDocument& doc, bool semMarcadores)
{
    QStringList linhas;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().hasProperty(PropriedadeNotaRTF)) continue;
        QString linha;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (semMarcadores && it.fragment().charFormat().hasProperty(PropriedadeMarcadorRTF)) continue;
            linha += it.fragment().text();
        }
        linhas << linha;
    }
    return linhas.join(QLatin1Char('\n'));
}

// LibreOffice's lines of list items begin with an indent and the marker it drew.
QString semMarcadoresLO(const QString& texto)
{
    static const QRegularExpression marcador(QStringLiteral(
        "^[ \\t]+(?:[•◦▪–\\-]|\\(?[0-9A-Za-z]{1,5}[.)])[ \\t]+"), QRegularExpression::MultilineOption);
    QString r = texto;
    return r.replace(marcador, QString());
}

struct Diferenca {
    const char* arquivo;
    const char* deLO;     // in LibreOffice's folded text
    const char* nosso;    // what we show in its place
};

// Where we differ from LibreOffice's export, and why.
const Diferenca kDiferencas[] = {
    // endnotes (\ftnalt) are numbered apart in the lower-case roman numerals of \aftnnrlc (i, ii,
    // iii), as LibreOffice does; LibreOffice gives the third and fourth footnotes 0, where the
    // file (\ftnnar, \ftnstart1, one page) makes them 3 and 4
    {"phprtflite-footnotes.rtf", "tempus.0 Nulla", "tempus.3 Nulla"},
    {"phprtflite-footnotes.rtf", "massa.0", "massa.4"},
    // the nested level's bullet: the list table's \leveltext and the \listtext both give U+2043;
    // LibreOffice's text export draws U+25E6
    {"pandoc-list_simple.rtf", "\xE2\x97\xA6 sub", "\xE2\x81\x83 sub"},
    // the nested items' marker: the \listtext gives "-", as LibreOffice's own rendering (PDF)
    // draws it; its text export puts the list table's bullet
    {"tika-testRTFListMicrosoftWord.rtf", "1. a \xE2\x80\xA2 aa \xE2\x80\xA2 ab", "1. a - aa - ab"},
    // hidden text (\v): LibreOffice's text export keeps it; a reader's view does not show it
    {"rtfjs-sample.rtf", "a bit of hidden text.", "a bit of text."},
    // a \fcharset1 (default charset) font in an \ansicpg1252 document: \'94 is a closing
    // quotation mark in 1252; LibreOffice gives U+FFFD
    {"tika-testRTFHyperlinkAndStyles.rtf", "10\xEF\xBF\xBD" "Flour", "10\xE2\x80\x9D" "Flour"},
    // unpaired and reversed surrogates: we show U+FFFD and keep the blank that follows;
    // LibreOffice shows "?" and drops the blank after the first and the last
    {"tika-testRTFInvalidUnicode.rtf", "hi ?here", "hi \xEF\xBF\xBD here"},
    {"tika-testRTFInvalidUnicode.rtf", "lo ? here", "lo \xEF\xBF\xBD here"},
    {"tika-testRTFInvalidUnicode.rtf", "pair ??here", "pair \xEF\xBF\xBD\xEF\xBF\xBD here"},
};

// Files whose list markers LibreOffice's text export draws otherwise than the file: the markers
// are left out on both sides. pandoc declares its lists' overrides but no list table; LibreOffice
// draws "•" for each, where the file's \listtext gives "1.", "2.", ...
const char* const kMarcadoresDaTabela[] = {
    "pandoc-writer.rtf",
};
}

class TstCorpusRTF : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void textoComoLibreOffice_data();
    void textoComoLibreOffice();
    void imagens_data();
    void imagens();
    void tabelas_data();
    void tabelas();
    void malformados_data();
    void malformados();
};

void TstCorpusRTF::initTestCase()
{
    if (!QDir(pastaCorpus()).exists())
        QSKIP("shared/corpus/rtf is absent: the corpus tests need the shared folder");
}

void TstCorpusRTF::textoComoLibreOffice_data()
{
    QTest::addColumn<QString>("arquivo");
    const QStringList refs = QDir(pastaCorpus()).entryList({QStringLiteral("*.rtf.lo.txt")}, QDir::Files, QDir::Name);
    for (const QString& r : refs) {
        const QString rtf = r.chopped(7);
        QTest::newRow(qPrintable(rtf)) << rtf;
    }
}

void TstCorpusRTF::textoComoLibreOffice()
{
    QFETCH(QString, arquivo);
    const QByteArray dados = le(pastaCorpus() + QLatin1Char('/') + arquivo);
    QString esperado = QString::fromUtf8(le(pastaCorpus() + QLatin1Char('/') + arquivo + QStringLiteral(".lo.txt")));
    bool semMarcadores = false;
    for (const char* m : kMarcadoresDaTabela) semMarcadores |= arquivo == QLatin1StringView(m);
    if (semMarcadores) esperado = semMarcadoresLO(esperado.remove(QChar(0xFEFF)));
    esperado = dobra(esperado);

    if (arquivo == QLatin1StringView("rtfpipe-RtfParserTest_fail_0.rtf")) {
        // LibreOffice took this file (a stray "/" before "{\rtf1") for plain text and exported its
        // source; we skip the stray byte and read the document
        QVERIFY(esperado.startsWith(QStringLiteral("/{\\rtf1")));
        esperado = QStringLiteral("Hello world in {RTF}…");
    }
    for (const Diferenca& d : kDiferencas) {
        if (arquivo != QLatin1StringView(d.arquivo)) continue;
        const QString de = QString::fromUtf8(d.deLO);
        QVERIFY2(esperado.contains(de), d.deLO);   // the listed difference is still there
        esperado.replace(de, QString::fromUtf8(d.nosso));
    }

    QTextDocument doc;
    QElapsedTimer t;
    t.start();
    const bool ok = LeRTF(dados, &doc);
    QVERIFY(t.elapsed() < 5000);
    if (dados.isEmpty()) {   // LibreOffice opens an empty file as an empty document; we refuse it
        QVERIFY(!ok);
        QCOMPARE(esperado, QString());
        return;
    }
    QVERIFY(ok);
    QCOMPARE(dobra(textoDoCorpo(doc, semMarcadores)), esperado);
}

void TstCorpusRTF::imagens_data()
{
    // pixel size and shown size (rounded) of each picture shown, in order, and the number of
    // pictures in LibreOffice's HTML export (-1: LibreOffice refused the file); LibreOffice's
    // export shows the same shown sizes
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("esperadas");
    QTest::addColumn<int>("libreOffice");
    QTest::newRow("rtfjs-simplepngbin") << QStringLiteral("rtfjs-simplepngbin.rtf")
                                        << QStringList {"32x23 32x23"} << 1;
    QTest::newRow("pandoc-image") << QStringLiteral("pandoc-image.rtf") << QStringList {"250x250 192x192"} << -1;
    QTest::newRow("pandoc-writer") << QStringLiteral("pandoc-writer.rtf")
                                   << QStringList {"250x250 200x200", "20x22 27x29"} << 2;
    // two WMF pictures (drawn at their goal size) among the PNG and JPEG ones
    QTest::newRow("phprtflite-image_from_strings") << QStringLiteral("phprtflite-image_from_strings.rtf")
        << QStringList {"34x34 34x34", "32x32 32x32", "151x151 151x151", "20x20 100x100", "34x34 34x34",
                        "32x32 32x32", "151x151 151x151"} << 7;
    // each PNG with a WMF fallback in \nonshppict: the first shown, as LibreOffice does
    QTest::newRow("striprtf-Example_text") << QStringLiteral("striprtf-Example_text.rtf")
                                           << QStringList {"84x136 54x87", "84x136 54x87"} << 2;
    QTest::newRow("tika-testRTFRegularImages") << QStringLiteral("tika-testRTFRegularImages.rtf")
                                               << QStringList {"100x68 40x27", "100x75 132x100"} << 2;
    // LibreOffice's one picture is a horizontal rule in a page footer: the view shows no footers
    QTest::newRow("tika-testRTF_npeFromWMFInTikaServer") << QStringLiteral("tika-testRTF_npeFromWMFInTikaServer.rtf")
                                                         << QStringList {} << 1;
}

void TstCorpusRTF::imagens()
{
    QFETCH(QString, arquivo);
    QFETCH(QStringList, esperadas);
    QFETCH(int, libreOffice);
    QTextDocument doc;
    QVERIFY(LeRTF(le(pastaCorpus() + QLatin1Char('/') + arquivo), &doc));
    QStringList achadas;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().isImageFormat()) continue;
            const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
            const QImage im = doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
            achadas << QStringLiteral("%1x%2 %3x%4").arg(im.width()).arg(im.height())
                           .arg(qRound(f.width())).arg(qRound(f.height()));
        }
    QCOMPARE(achadas, esperadas);
    const QByteArray html = le(pastaCorpus() + QLatin1Char('/') + arquivo + QStringLiteral(".lo.html"));
    QCOMPARE(html.isEmpty() ? -1 : int(html.count("<img")), libreOffice);
    qInfo("%s: %d shown, LibreOffice %d", qPrintable(arquivo), int(achadas.size()), libreOffice);
}

void TstCorpusRTF::tabelas_data()
{
    // each top-level table's width in the large text view (498 x 315, text 484 px wide with its
    // scroll bar): as the file's cell edges give it (15 twips a pixel), narrowed in proportion where
    // the file's edges are wider than the view, so that no table runs past the view's right edge
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QList<int>>("larguras");
    QTest::newRow("pandoc-table_nested") << QStringLiteral("pandoc-table_nested.rtf") << QList<int> {333};
    QTest::newRow("phprtflite-image_from_strings") << QStringLiteral("phprtflite-image_from_strings.rtf")
                                                   << QList<int> {302, 302};
    // edges wider than the view (7938 to 10420 twips, 529 to 695 px): the view's 476 px less
    // room for the outer borders; a bordered table is drawn with them (474)
    QTest::newRow("phprtflite-footnotes") << QStringLiteral("phprtflite-footnotes.rtf") << QList<int> {472};
    QTest::newRow("rtfjs-sample") << QStringLiteral("rtfjs-sample.rtf") << QList<int> {474};
    QTest::newRow("striprtf-calcium_score") << QStringLiteral("striprtf-calcium_score.rtf") << QList<int> {472};
    QTest::newRow("striprtf-nested_table") << QStringLiteral("striprtf-nested_table.rtf") << QList<int> {472, 377};
    QTest::newRow("tika-testRTFVarious") << QStringLiteral("tika-testRTFVarious.rtf") << QList<int> {474};
    QTest::newRow("tika-testRTF_npeFromWMFInTikaServer") << QStringLiteral("tika-testRTF_npeFromWMFInTikaServer.rtf")
                                                         << QList<int> {472};
}

void TstCorpusRTF::tabelas()
{
    QFETCH(QString, arquivo);
    QFETCH(QList<int>, larguras);
    VisaoRTF v;
    v.setFrameShape(QFrame::NoFrame);
    v.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    v.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v.resize(498, 315);
    QVERIFY(v.CarregaRTF(pastaCorpus() + QLatin1Char('/') + arquivo));
    QTextDocument* doc = v.document();
    QList<int> achadas;
    for (QTextFrame* f : doc->rootFrame()->childFrames()) {
        auto* t = qobject_cast<QTextTable*>(f);
        if (!t) continue;
        const QRectF r = doc->documentLayout()->frameBoundingRect(t);
        achadas << qRound(r.width());
        QVERIFY2(r.width() <= doc->pageSize().width() - 2 * doc->documentMargin() + 0.5,
                 qPrintable(QString::number(r.width())));
    }
    QCOMPARE(achadas, larguras);
}

void TstCorpusRTF::malformados_data()
{
    // files that LibreOffice refused: what unrtf shows, and that we read them whole
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("texto");
    // unrtf prints "&" for the \'85 ellipsis
    QTest::newRow("truncado") << QStringLiteral("rtfpipe-RtfParserTest_fail_3.rtf") << QStringLiteral("Hello world in {RTF}…");
    QTest::newRow("bin sem contagem") << QStringLiteral("pandoc-image.rtf") << QString();
    QTest::newRow("bin num objeto") << QStringLiteral("tika-testBinControlWord.rtf") << QString();
    QTest::newRow("chave a mais") << QStringLiteral("rtfpipe-RtfParserTest_fail_2.rtf") << QStringLiteral("Hello world in {RTF}…");
}

void TstCorpusRTF::malformados()
{
    QFETCH(QString, arquivo);
    QFETCH(QString, texto);
    QTextDocument doc;
    QVERIFY(LeRTF(le(pastaCorpus() + QLatin1Char('/') + arquivo), &doc));
    const QString nosso = dobra(textoDoCorpo(doc, false));
    if (texto.isEmpty()) QVERIFY2(nosso.isEmpty(), qPrintable(nosso.left(200)));   // no picture data as text
    else QCOMPARE(nosso, texto);
}

QTEST_MAIN(TstCorpusRTF)
#include "tst_corpus_rtf.moc"
