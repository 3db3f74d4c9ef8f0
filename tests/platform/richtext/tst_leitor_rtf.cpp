// The RTF reader on small documents of our own: text, destinations, code pages, Unicode escapes,
// character and paragraph formatting, tables, pictures, fonts, and input that must not break it.
#include "platform/richtext/LeitorRTF.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

namespace {
// The body's text, one block a line, without the footnotes gathered at the end.
QString corpo(const QTextDocument& doc)
{
    // Empty blocks at the end are trimmed, so an expected text need not count the block that a
    // final \par opens. Empty blocks at the start or in the middle stay and show up as empty
    // lines.
    QStringList linhas;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (!b.blockFormat().hasProperty(PropriedadeNotaRTF)) linhas << b.text();
    while (!linhas.isEmpty() && linhas.back().isEmpty()) linhas.removeLast();
    return linhas.join(QLatin1Char('\n'));
}

// The counterpart of corpo: it keeps just the blocks that carry PropriedadeNotaRTF. Empty ones are
// dropped wherever they stand, so only notes with text are compared.
QString notas(const QTextDocument& doc)
{
    QStringList linhas;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.blockFormat().hasProperty(PropriedadeNotaRTF) && !b.text().isEmpty()) linhas << b.text();
    return linhas.join(QLatin1Char('\n'));
}

// The character format of the first character of `trecho`.
QTextCharFormat formatoDe(QTextDocument& doc, const QString& trecho)
{
    QTextCursor c = doc.find(trecho, 0, QTextDocument::FindCaseSensitively);
    if (c.isNull()) return {};
    // QTextCursor::charFormat gives the format of the character before the cursor. One past the
    // start of the match is therefore its first character; at the start itself the cursor would
    // report the text before it.
    c.setPosition(c.selectionStart() + 1);
    return c.charFormat();
}

// Gives the block format of the first match in the document. The match is case-sensitive and can
// be one letter, so a row's text must not hold `trecho` earlier, in another paragraph.
QTextBlockFormat blocoDe(QTextDocument& doc, const QString& trecho)
{
    QTextCursor c = doc.find(trecho, 0, QTextDocument::FindCaseSensitively);
    return c.isNull() ? QTextBlockFormat() : c.blockFormat();
}

// Returns the encoded picture file as raw bytes. Callers that write a \pict in hexadecimal apply
// toHex() themselves; the \bin row puts the bytes in as they are.
QByteArray imagemHex(const char* formato, int largura, int altura)
{
    QImage im(largura, altura, QImage::Format_RGB32);
    im.fill(QColor(10, 120, 200));
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    im.save(&buf, formato);
    return b;
}

// The images of the document, in order, as (name, shown width, shown height).
struct ImagemMostrada { QString nome; double largura; double altura; QImage imagem; };
// Each picture is a fragment with an image format, which holds the shown size and a name. The
// pixels are a resource of the document under that name, so a picture whose resource was not
// stored comes back as a null QImage.
QList<ImagemMostrada> imagensDe(QTextDocument& doc)
{
    QList<ImagemMostrada> r;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            const QTextImageFormat im = f.toImageFormat();
            r.append({im.name(), im.width(), im.height(),
                      doc.resource(QTextDocument::ImageResource, QUrl(im.name())).value<QImage>()});
        }
    return r;
}
}

// Qt Test pairs a test with its rows by name, the test's name plus _data, so the two need not be
// declared side by side: numeracaoNotas stands apart from its data slot here. A private slot
// without that suffix runs as a test of its own, which is why the helpers are free functions.
class TstLeitorRTF : public QObject {
    Q_OBJECT
private slots:
    void naoRTF_data();
    void naoRTF();
    void texto_data();
    void texto();
    void caracteres_data();
    void caracteres();
    void paragrafos_data();
    void paragrafos();
    void tabulacoes_data();
    void tabulacoes();
    void tabelaSimples();
    void tabelaLinhasDesiguais();
    void tabelaAninhada();
    void tabelaGeometria_data();
    void tabelaGeometria();
    void tabelaEnorme();
    void imagens_data();
    void imagens();
    void notasDeRodape();
    void numeracaoNotas_data();
    void numeracaoAntiga_data();
    void numeracaoAntiga();
    void marcadoresDaTabela_data();
    void marcadoresDaTabela();
    void numeracaoNotas();
    void link();
    void fonteAusente_data();
    void fonteAusente();
    void robustez_data();
    void robustez();
    void truncadoEmTodoPonto();
    void lixoAleatorio();
};

void TstLeitorRTF::naoRTF_data()
{
    QTest::addColumn<QByteArray>("dados");
    QTest::newRow("vazio") << QByteArray();
    QTest::newRow("texto simples") << QByteArray("Hello world\n");
    QTest::newRow("rtf sem chave") << QByteArray("\\rtf1 Hello");
    QTest::newRow("chave sem rtf") << QByteArray("{\\ansi Hello}");
    // The search for the header has a bound: one stray byte before it is accepted (see "lixo antes
    // do documento" in texto_data), 2048 are not.
    QTest::newRow("rtf depois de 2 KiB de lixo") << QByteArray(2048, 'x') + "{\\rtf1 Hello}";
    // The length is given because the data holds zero bytes: a QByteArray built from the literal
    // alone would stop at the first of them.
    QTest::newRow("binario") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11);
}

void TstLeitorRTF::naoRTF()
{
    QFETCH(QByteArray, dados);
    QTextDocument doc;
    // Text put in beforehand shows that a refusal is settled before the document is cleared or
    // written to.
    doc.setPlainText(QStringLiteral("antes"));
    QString erro;
    QVERIFY(!LeRTF(dados, &doc, &erro));
    QVERIFY(!erro.isEmpty());
    QCOMPARE(doc.toPlainText(), QStringLiteral("antes"));   // untouched
}

void TstLeitorRTF::texto_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("esperado");
    // The RTF goes in as a C string and so ends at its first zero byte. A row with zeros in the
    // data needs an explicit length, as in robustez_data.
    auto linha = [](const char* nome, const char* rtf, const QString& esperado) {
        QTest::newRow(nome) << QByteArray(rtf) << esperado;
    };
    linha("paragrafos", "{\\rtf1 um\\par dois\\par tres}", "um\ndois\ntres");
    // One blank after a control word ends the word and is not text. Of the two blanks after \b the
    // second is shown, and the one after \b0 is not, so "espacos" and "x" touch.
    linha("delimitador da palavra", "{\\rtf1\\b  dois espacos\\b0 x}", " dois espacosx");
    linha("quebras de linha do arquivo nao contam", "{\\rtf1 a\r\nb\nc}", "abc");
    // A backslash right before a line break in the file counts as \par, while the bare line breaks
    // of the row above count as nothing.
    linha("barra e nova linha e paragrafo", "{\\rtf1 a\\\nb}", "a\nb");
    // \~ becomes U+00A0 and \_ becomes U+2011. \- marks a place where a word may be split and
    // leaves no character, hence "cd".
    linha("simbolos", "{\\rtf1 \\{x\\}\\\\ a\\~b c\\-d e\\_f}", QString::fromUtf8("{x}\\ a\u00A0b cd e\u2011f"));
    linha("palavras de caractere", "{\\rtf1 \\lquote a\\rquote \\ldblquote b\\rdblquote \\emdash\\endash\\bullet}",
          QString::fromUtf8("‘a’“b”—–•"));
    linha("tab e line", "{\\rtf1 a\\tab b\\line c}", QString::fromUtf8("a\tb\u2028c"));
    // Bytes 0x80, 0x93 and 0x94 are the euro sign and curly quotation marks in code page 1252 but
    // control characters in Latin-1, so this row tells the two apart.
    linha("hex cp1252", "{\\rtf1\\ansi les\\'e3o \\'93x\\'94 \\'80}", QString::fromUtf8("lesão “x” €"));
    linha("ansicpg1251", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}", QString::fromUtf8("При"));
    // The font's charset wins over the document's code page: the same byte 0xE9 is é under \f0,
    // which follows \ansicpg1252, and й under \f1, whose \fcharset204 selects the Cyrillic page.
    linha("fcharset da fonte", "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}"
          "\\f0 \\'e9 \\f1 \\'e9}", QString::fromUtf8("é й"));
    // Each character takes two \'hh escapes. The reader has to hold the lead byte 0x82 until the
    // next escape brings the second byte; decoding byte by byte would lose both characters.
    linha("cp932 em dois bytes", "{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'82\\'a2}", QString::fromUtf8("あい"));
    linha("mac", "{\\rtf1\\mac \\'8e\\'87}", QString::fromUtf8("éá"));
    linha("ansicpg0 le como 1252", "{\\rtf1\\ansi\\ansicpg0 \\'e7}", QString::fromUtf8("ç"));
    // In a symbol font the typed letters are mapped too: the plain "a" becomes α, just as byte
    // 0xB7 becomes the bullet.
    linha("fonte simbolo", "{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}}{\\f1 \\'b7 a}}", QString::fromUtf8("• α"));
    linha("u com uc1", "{\\rtf1 \\u945?\\u946?}", QString::fromUtf8("αβ"));
    linha("u com uc0", "{\\rtf1\\uc0 \\u945 x}", QString::fromUtf8("αx"));
    linha("u com uc2 e hex", "{\\rtf1\\uc2 \\u12354\\'82\\'a0z}", QString::fromUtf8("あz"));
    linha("uc vale no grupo", "{\\rtf1 {\\uc2 \\u945 xx}\\u946 yz}", QString::fromUtf8("αβz"));
    linha("fallback para no fim do grupo", "{\\rtf1\\uc3 {\\u945 a}b}", QString::fromUtf8("αb"));
    linha("u negativo", "{\\rtf1 \\u-3913 ?}", QString(QChar(0xF0B7)));
    linha("par substituto", "{\\rtf1 \\u-10179?\\u-8704?}", QString::fromUtf8("😀"));
    // -10240 is 0xD800, a high surrogate with nothing to pair with. It is replaced with U+FFFD,
    // and the "x" that follows is kept.
    linha("substituto sozinho", "{\\rtf1\\uc0 \\u-10240 x}", QString::fromUtf8("\uFFFDx"));
    linha("tabelas e info nao aparecem",
          "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s0 Normal;}}"
          "{\\info{\\title T\\'edtulo}{\\author A}}{\\*\\generator G;}texto}", "texto");
    // \* lets a reader drop a destination it does not know, and the whole group goes with it,
    // nested groups included. In the next row the same word has no \*, so just the word is ignored
    // and its text is shown.
    linha("destino ignoravel desconhecido", "{\\rtf1 a{\\*\\qualquer {oculto} x}b}", "ab");
    linha("palavra desconhecida sem asterisco mostra o texto", "{\\rtf1 a{\\qualquer b}c}", "abc");
    linha("campo mostra so o resultado",
          "{\\rtf1 ver {\\field{\\*\\fldinst HYPERLINK \"http://x.org\"}{\\fldrslt o site}} hoje}", "ver o site hoje");
    linha("cabecalho e rodape fora do corpo", "{\\rtf1{\\header cab}{\\footerr rod}corpo}", "corpo");
    linha("pntext mostrado uma vez", "{\\rtf1{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody{\\pntxta .}}item}", "1.\titem");
    // the \pn group's text is the paragraph's bullet, shown once, as its marker
    linha("pn sem asterisco", "{\\rtf1{\\pn\\pnlvlblt{\\pntxtb X}}item}", "X\titem");
    linha("listtext", "{\\rtf1{\\listtext\\'95\\tab}item}", QString::fromUtf8("•\titem"));
    linha("nonshppict fora", "{\\rtf1 a{\\*\\shppict{\\pict\\pngblip 00}}{\\nonshppict{\\pict\\wmetafile8 00}}b}", "ab");
    linha("bin salta bytes com chaves", "{\\rtf1 a{\\*\\objdata \\bin4 }}{\\}b}", "ab");
    linha("texto oculto", "{\\rtf1 a{\\v oculto}b}", "ab");
    linha("lixo antes do documento", "/{\\rtf1 ok}", "ok");
    linha("chave a mais no fim", "{\\rtf1 ok}}depois", "ok");
    // The end of the data closes whatever groups are still open, and the text read so far is kept.
    linha("grupo sem fim", "{\\rtf1 ok{\\b mais", "okmais");
    linha("nota no fim", "{\\rtf1 a{\\footnote nota}b}", "ab");
}

void TstLeitorRTF::texto()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, esperado);
    QTextDocument doc;
    QVERIFY(LeRTF(rtf, &doc));
    QCOMPARE(corpo(doc), esperado);
}

void TstLeitorRTF::caracteres_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("trecho");
    QTest::addColumn<bool>("negrito");
    QTest::addColumn<bool>("italico");
    QTest::addColumn<bool>("sublinhado");
    QTest::addColumn<bool>("riscado");
    QTest::addColumn<QColor>("cor");      // invalid: no colour of its own
    QTest::addColumn<QColor>("fundo");
    QTest::addColumn<double>("pontos");
    QTest::addColumn<int>("vertical");
    const QByteArray cores = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    // A default QColor is invalid; caracteres() takes it to mean that the property must be missing
    // from the format.
    const QColor nada, vermelho(255, 0, 0), azul(0, 0, 255);
    // The colour table put before every row's text opens with an empty entry, which is index 0,
    // the automatic colour. Red is therefore \cf1 and blue \cf2. The size of 12 points in most
    // rows is what the reader gives when there is no \fs.
    auto linha = [&](const char* nome, const QByteArray& corpo, const char* trecho, bool b, bool i,
                     bool u, bool s, QColor c, QColor f, double pt, int v) {
        QTest::newRow(nome) << QByteArray("{\\rtf1" + cores + corpo + "}") << QString::fromUtf8(trecho)
                            << b << i << u << s << c << f << pt << v;
    };
    const auto sup = int(QTextCharFormat::AlignSuperScript), sub = int(QTextCharFormat::AlignSubScript),
               nor = int(QTextCharFormat::AlignNormal);
    linha("negrito no grupo", "a {\\b forte} c", "forte", true, false, false, false, nada, nada, 12, nor);
    // The match starts at the blank after the group, so this checks the first character that
    // follows the closing brace.
    linha("negrito acaba no fim do grupo", "a {\\b forte} c", " c", false, false, false, false, nada, nada, 12, nor);
    linha("b0", "\\b on\\b0 off", "off", false, false, false, false, nada, nada, 12, nor);
    linha("b1", "\\b1 on", "on", true, false, false, false, nada, nada, 12, nor);
    linha("italico", "\\i it\\i0 x", "it", false, true, false, false, nada, nada, 12, nor);
    linha("sublinhado", "\\ul sub\\ulnone x", "sub", false, false, true, false, nada, nada, 12, nor);
    linha("ulnone", "\\ul sub\\ulnone xis", "xis", false, false, false, false, nada, nada, 12, nor);
    linha("sublinhado duplo", "\\uldb dd", "dd", false, false, true, false, nada, nada, 12, nor);
    linha("riscado", "\\strike r", "r", false, false, false, true, nada, nada, 12, nor);
    // \fs counts half points: 40 is 20 points.
    linha("tamanho", "\\fs40 grande", "grande", false, false, false, false, nada, nada, 20, nor);
    linha("cor 1", "\\cf1 rubro", "rubro", false, false, false, false, vermelho, nada, 12, nor);
    linha("cor 2", "\\cf2 anil", "anil", false, false, false, false, azul, nada, 12, nor);
    linha("cf0 e automatico", "\\cf1 x\\cf0 auto", "auto", false, false, false, false, nada, nada, 12, nor);
    // The table ends at index 2. An index beyond it has to fall back to the automatic colour and
    // not read outside the table.
    linha("cor fora da tabela", "\\cf9 fora", "fora", false, false, false, false, nada, nada, 12, nor);
    linha("highlight", "\\highlight2 realce", "realce", false, false, false, false, nada, azul, 12, nor);
    linha("cb", "\\cb1 fundo", "fundo", false, false, false, false, nada, vermelho, 12, nor);
    linha("plain", "\\b\\i\\ul\\cf1\\fs40 x\\plain simples", "simples", false, false, false, false, nada, nada, 12, nor);
    // The text is "abcd". Closing the inner group takes away the italics alone and leaves the
    // outer bold for "c"; the next row looks at "b", which has both.
    linha("aninhado", "{\\b a{\\i b}c}d", "c", true, false, false, false, nada, nada, 12, nor);
    linha("aninhado dentro", "{\\b a{\\i b}c}d", "b", true, true, false, false, nada, nada, 12, nor);
    linha("super", "x{\\super 2}", "2", false, false, false, false, nada, nada, 12, sup);
    linha("sub", "H{\\sub 2}O", "2", false, false, false, false, nada, nada, 12, sub);
    linha("nosupersub", "{\\super a\\nosupersub b}", "b", false, false, false, false, nada, nada, 12, nor);
}

void TstLeitorRTF::caracteres()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, trecho);
    QTextDocument doc;
    QVERIFY(LeRTF(rtf, &doc));
    const QTextCharFormat f = formatoDe(doc, trecho);
    QVERIFY2(f.isValid(), qPrintable(corpo(doc)));
    QTEST(f.fontWeight() >= QFont::Bold, "negrito");
    QTEST(f.fontItalic(), "italico");
    QTEST(f.fontUnderline(), "sublinhado");
    QTEST(f.fontStrikeOut(), "riscado");
    QFETCH(QColor, cor);
    QFETCH(QColor, fundo);
    // Without a colour of its own the text must not carry the brush property at all, not even as
    // black. Qt then draws it with the palette's text colour; the background is treated the same
    // way below.
    if (cor.isValid()) QCOMPARE(f.foreground().color(), cor);
    else QVERIFY(!f.hasProperty(QTextFormat::ForegroundBrush));
    if (fundo.isValid()) QCOMPARE(f.background().color(), fundo);
    else QVERIFY(!f.hasProperty(QTextFormat::BackgroundBrush));
    QTEST(f.fontPointSize(), "pontos");
    QTEST(int(f.verticalAlignment()), "vertical");
}

void TstLeitorRTF::paragrafos_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("trecho");
    QTest::addColumn<int>("alinhamento");
    QTest::addColumn<double>("esquerda");
    QTest::addColumn<double>("direita");
    QTest::addColumn<double>("primeira");
    QTest::addColumn<double>("antes");
    QTest::addColumn<double>("depois");
    const int esq = Qt::AlignLeft, cen = Qt::AlignHCenter, dir = Qt::AlignRight, jus = Qt::AlignJustify;
    auto linha = [](const char* nome, const char* rtf, const char* trecho, int al, double l, double r,
                    double fi, double sb, double sa) {
        QTest::newRow(nome) << QByteArray(rtf) << QString::fromUtf8(trecho) << al << l << r << fi << sb << sa;
    };
    linha("centro", "{\\rtf1\\pard\\qc meio\\par}", "meio", cen, 0, 0, 0, 0, 0);
    linha("direita", "{\\rtf1\\pard\\qr lado\\par}", "lado", dir, 0, 0, 0, 0, 0);
    linha("justificado", "{\\rtf1\\pard\\qj just\\par}", "just", jus, 0, 0, 0, 0, 0);
    // \pard resets the paragraph's properties. The next row leaves it out, and there \qc goes on
    // past \par into the second paragraph.
    linha("pard volta ao normal", "{\\rtf1\\pard\\qc\\li720 meio\\par\\pard volta\\par}", "volta", esq, 0, 0, 0, 0, 0);
    linha("sem pard o paragrafo continua", "{\\rtf1\\qc um\\par dois\\par}", "dois", cen, 0, 0, 0, 0, 0);
    // Twips become pixels at 15 to one: 1440 / 15 = 96, 720 / 15 = 48 and -360 / 15 = -24. The
    // spacing in the next row follows the same rule, 300 to 20 and 150 to 10.
    linha("recuos em twips", "{\\rtf1\\pard\\li1440\\ri720\\fi-360 rec\\par}", "rec", esq, 96, 48, -24, 0, 0);
    linha("espacos", "{\\rtf1\\pard\\sb300\\sa150 esp\\par}", "esp", esq, 0, 0, 0, 20, 10);
    // The last paragraph takes its format although no \par closes it, so the reader must also
    // apply pending properties at the end of the data.
    linha("ultimo paragrafo sem par", "{\\rtf1\\pard\\qr fim}", "fim", dir, 0, 0, 0, 0, 0);
    // Paragraph properties are restored with the group just like character ones: the \qc set
    // inside is gone for "fora".
    linha("formato no grupo", "{\\rtf1{\\pard\\qc dentro\\par}fora\\par}", "fora", esq, 0, 0, 0, 0, 0);
}

void TstLeitorRTF::paragrafos()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, trecho);
    QTextDocument doc;
    QVERIFY(LeRTF(rtf, &doc));
    const QTextBlockFormat f = blocoDe(doc, trecho);
    QVERIFY2(f.isValid(), qPrintable(corpo(doc)));
    // Alignment is a set of flags; the mask leaves just the horizontal ones, so a vertical flag
    // cannot upset the comparison.
    QTEST(int(f.alignment() & Qt::AlignHorizontal_Mask), "alinhamento");
    QTEST(f.leftMargin(), "esquerda");
    QTEST(f.rightMargin(), "direita");
    QTEST(f.textIndent(), "primeira");
    QTEST(f.topMargin(), "antes");
    QTEST(f.bottomMargin(), "depois");
}

void TstLeitorRTF::tabulacoes_data()
{
    // Qt measures tab stops from where the first line starts; RTF from the text area's left
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QList<double>>("posicoes");
    QTest::addColumn<QList<int>>("tipos");
    // \tqr sets the kind of the next \tx alone: the stop at 720 twips (48 px) stays a left one and
    // the stop at 2880 (192 px) is a right one.
    QTest::newRow("sem recuo") << QByteArray("{\\rtf1\\pard\\tx720\\tqr\\tx2880 a\\tab b\\par}")
                               << QList<double> {48, 192} << QList<int> {QTextOption::LeftTab, QTextOption::RightTab};
    // The line starts at 720 twips, 48 px. The stops at 96 and 144 px from the text area's left
    // are therefore 48 and 96 px from the start of the line.
    QTest::newRow("com recuo") << QByteArray("{\\rtf1\\pard\\li720\\tx1440\\tqc\\tx2160 a\\tab b\\par}")
                               << QList<double> {48, 96} << QList<int> {QTextOption::LeftTab, QTextOption::CenterTab};
    // With a hanging indent the left indent itself acts as a stop. The first line starts at 48 -
    // 24 = 24 px and the body at 48 px, so the text after the marker needs a stop 24 px on, though
    // the file declares none.
    QTest::newRow("recuo pendente sem tabulacao") << QByteArray("{\\rtf1\\pard\\fi-360\\li720{\\pntext 1.\\tab}item b\\par}")
                                                  << QList<double> {24} << QList<int> {QTextOption::LeftTab};
    // The indent is 96 px. The stop at 48 px would come out at -48 and is dropped; the one at 144
    // px becomes 48.
    QTest::newRow("tabulacao antes do recuo cai") << QByteArray("{\\rtf1\\pard\\li1440\\tx720\\tx2160 a\\tab b\\par}")
                                                  << QList<double> {48} << QList<int> {QTextOption::LeftTab};
    QTest::newRow("pard limpa") << QByteArray("{\\rtf1\\pard\\tx720 x\\par\\pard a\\tab b\\par}")
                                << QList<double> {} << QList<int> {};
}

void TstLeitorRTF::tabulacoes()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QList<double>, posicoes);
    QFETCH(QList<int>, tipos);
    QTextDocument doc;
    QVERIFY(LeRTF(rtf, &doc));
    const QList<QTextOption::Tab> tabs = blocoDe(doc, QStringLiteral("b")).tabPositions();
    QList<double> p;
    QList<int> t;
    for (const auto& tab : tabs) {
        p << tab.position;
        t << int(tab.type);
    }
    QCOMPARE(p, posicoes);
    QCOMPARE(t, tipos);
}

void TstLeitorRTF::tabelaSimples()
{
    const QByteArray rtf =
        "{\\rtf1 antes\\par"
        "\\trowd\\cellx1500\\cellx4500 \\pard\\intbl A\\cell\\pard\\intbl\\qc B1\\par B2\\cell\\row"
        "\\trowd\\cellx1500\\cellx4500 \\pard\\intbl C\\cell\\pard\\intbl D\\cell\\row"
        "\\pard depois\\par}";
    QTextDocument doc;
    QVERIFY(LeRTF(rtf, &doc));
    // The search is case-sensitive, so the "a" of "antes" before the table does not match.
    QTextCursor c = doc.find(QStringLiteral("A"), 0, QTextDocument::FindCaseSensitively);
    QTextTable* t = c.currentTable();
    QVERIFY(t);
    QCOMPARE(t->rows(), 2);
    QCOMPARE(t->columns(), 2);
    // Selects from the first to the last cursor position of a cell and returns the text in
    // between, with the cell's paragraphs joined by line breaks.
    auto celula = [&](int l, int col) {
        QTextCursor a = t->cellAt(l, col).firstCursorPosition();
        a.setPosition(t->cellAt(l, col).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return a.selection().toPlainText();
    };
    QCOMPARE(celula(0, 0), QStringLiteral("A"));
    QCOMPARE(celula(0, 1), QStringLiteral("B1\nB2"));
    QCOMPARE(celula(1, 0), QStringLiteral("C"));
    QCOMPARE(celula(1, 1), QStringLiteral("D"));
    // B2 has no \qc of its own: it inherits the one given for B1, since \par inside a cell does
    // not reset the paragraph.
    QCOMPARE(int(blocoDe(doc, QStringLiteral("B2")).alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignHCenter));
    // widths from \cellx: 1500 and 3000 twips
    const auto larguras = t->format().columnWidthConstraints();
    // \cellx gives right edges, not widths: the first column is 1500 / 15 = 100 px and the second
    // (4500 - 1500) / 15 = 200 px.
    QCOMPARE(larguras.size(), 2);
    QCOMPARE(larguras[0].rawValue(), 100.0);
    QCOMPARE(larguras[1].rawValue(), 200.0);
    QVERIFY(!doc.find(QStringLiteral("antes")).currentTable());
    QVERIFY(!doc.find(QStringLiteral("depois")).currentTable());
    // The whole text once more, with line breaks folded, so that a cell shown twice or stray text
    // around the table would be noticed.
    QCOMPARE(doc.toPlainText().simplified(), QStringLiteral("antes A B1 B2 C D depois"));
}

void TstLeitorRTF::tabelaLinhasDesiguais()
{
    // a second row with more cells than \cellx gave, then an empty cell
    const QByteArray rtf = "{\\rtf1\\trowd\\cellx1000\\intbl a\\cell\\row"
                           "\\trowd\\cellx1000\\intbl b\\cell c\\cell\\cell\\row\\pard x}";
    QTextDocument doc;
    QVERIFY(LeRTF(rtf, &doc));
    QTextTable* t = doc.find(QStringLiteral("a")).currentTable();
    QVERIFY(t);
    QCOMPARE(t->rows(), 2);
    // The widest row sets the number of columns: b, c and the empty cell make three, even though
    // each row declared a single \cellx.
    QCOMPARE(t->columns(), 3);
    QCOMPARE(doc.find(QStringLiteral("c")).currentTable(), t);
    QTextCursor c = doc.find(QStringLiteral("c"));
    QCOMPARE(t->cellAt(c).column(), 1);
    QVERIFY(!doc.find(QStringLiteral("x")).currentTable());
}

void TstLeitorRTF::tabelaAninhada()
{
    // In nested tables the cells come first and their row's properties after them, in
    // \nesttableprops, so the reader has to keep the cells of level 2 until \nestrow.
    // \nonesttables holds a substitute for readers without nesting, which must not be shown here.
    const QByteArray rtf =
        "{\\rtf1\\trowd\\cellx5000"
        "\\pard\\intbl\\itap2 in1\\nestcell in2\\nestcell{\\*\\nesttableprops\\trowd\\cellx2000\\cellx4000\\nestrow}"
        "{\\nonesttables FALLBACK\\par}"
        "\\pard\\intbl\\itap1 fora\\cell\\row\\pard fim}";
    QTextDocument doc;
    QVERIFY(LeRTF(rtf, &doc));
    QVERIFY(!doc.toPlainText().contains(QStringLiteral("FALLBACK")));
    QTextTable* interna = doc.find(QStringLiteral("in1")).currentTable();
    QTextTable* externa = doc.find(QStringLiteral("fora")).currentTable();
    QVERIFY(interna && externa);
    QVERIFY(interna != externa);
    // The inner table has to sit inside a cell of the outer one, not next to it. The cast is there
    // because QCOMPARE needs both sides to have the same type.
    QCOMPARE(interna->parentFrame(), static_cast<QTextFrame*>(externa));
    QCOMPARE(doc.find(QStringLiteral("in2")).currentTable(), interna);
    QCOMPARE(interna->columns(), 2);
    QCOMPARE(externa->columns(), 1);
    QVERIFY(!doc.find(QStringLiteral("fim")).currentTable());
}

// One cell as "row,column rowsxcolumns b<top>.<left>.<bottom>.<right> <background> <t|m|b>", the
// borders in pixels, "-" for no background.
QString descreveCelula(const QTextTableCell& c)
{
    const QTextTableCellFormat f = c.format().toTableCellFormat();
    // A width can be set on a side whose style is none. Such a side is not drawn and counts as 0
    // here.
    const auto borda = [&](QTextFrameFormat::BorderStyle estilo, qreal largura) {
        return estilo == QTextFrameFormat::BorderStyle_None ? 0 : qRound(largura);
    };
    const QChar v = f.verticalAlignment() == QTextCharFormat::AlignMiddle ? u'm'
                  : f.verticalAlignment() == QTextCharFormat::AlignBottom ? u'b' : u't';
    return QStringLiteral("%1,%2 %3x%4 b%5.%6.%7.%8 %9 %10")
        .arg(c.row()).arg(c.column()).arg(c.rowSpan()).arg(c.columnSpan())
        .arg(borda(f.topBorderStyle(), f.topBorder())).arg(borda(f.leftBorderStyle(), f.leftBorder()))
        .arg(borda(f.bottomBorderStyle(), f.bottomBorder())).arg(borda(f.rightBorderStyle(), f.rightBorder()))
        .arg(f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color().name() : QStringLiteral("-"))
        .arg(v);
}

void TstLeitorRTF::tabelaGeometria_data()
{
    // the first table of the document laid out at the view's 498 px: where its first cell's text
    // begins (the document's margin of 4 px, the row's indent, its left border and gap), its
    // width and height, and its cells
    QTest::addColumn<QByteArray>("linhas");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("largura");
    QTest::addColumn<int>("altura");       // at least; 0: not checked
    QTest::addColumn<QStringList>("celulas");
    // Twips are divided by 15: \brdrw15 is a top border of 1 px and \brdrw30 a left one of 2 px,
    // while \brdrnone gives 0. The width runs from the negative indent to the last edge, (4000 +
    // 108) / 15 = 273.9. The expected x fits 4 + 2 + 108 / 15 = 13.2, without the negative indent.
    QTest::newRow("bordas declaradas") << QByteArray(
        "\\trowd\\trgaph108\\trleft-108\\clbrdrt\\brdrs\\brdrw15\\clbrdrl\\brdrs\\brdrw30\\brdrcf1\\clbrdrb\\brdrnone\\cellx2000"
        "\\cellx4000\\pard\\intbl a\\cell b\\cell\\row")
        << 13 << 274 << 0 << QStringList {"0,0 1x1 b1.2.0.0 - t", "0,1 1x1 b0.0.0.0 - t"};
    QTest::newRow("sem bordas") << QByteArray("\\trowd\\cellx1500\\pard\\intbl a\\cell\\row")
        << 4 << 100 << 0 << QStringList {"0,0 1x1 b0.0.0.0 - t"};
    // Two edges are declared for eight cells. The six extra cells get columns of the same 600
    // twips, 40 px, and 8 x 40 = 320. The empty list leaves the cells unchecked.
    QTest::newRow("oito celulas, duas bordas") << QByteArray(
        "\\trowd\\cellx600\\cellx1200\\pard\\intbl um\\cell dois\\cell tr\\'eas\\cell quatro\\cell cinco"
        "\\cell seis\\cell sete com um texto que \\'e9 longo demais para a c\\'e9lula\\cell oito\\cell\\row")
        << 4 << 320 << 0 << QStringList {};
    // The merged cell still has its own \cell in the text, an empty one, which must not push "b"
    // into the wrong column: "b" is expected in column 2.
    QTest::newRow("mescla horizontal") << QByteArray(
        "\\trowd\\clmgf\\cellx1500\\clmrg\\cellx3000\\cellx4500\\pard\\intbl a\\cell\\cell b\\cell\\row")
        << 4 << 300 << 0 << QStringList {"0,0 1x2 b0.0.0.0 - t", "0,2 1x1 b0.0.0.0 - t"};
    // There is no merge word here. The second row's first edge, 3000, lies on the first row's
    // second edge, so that cell has to span the two columns that end there.
    QTest::newRow("mescla pelas bordas") << QByteArray(
        "\\trowd\\cellx1500\\cellx3000\\cellx4500\\pard\\intbl a\\cell b\\cell c\\cell\\row"
        "\\trowd\\cellx3000\\cellx4500\\pard\\intbl d\\cell e\\cell\\row")
        << 4 << 300 << 0 << QStringList {"0,0 1x1 b0.0.0.0 - t", "0,1 1x1 b0.0.0.0 - t", "0,2 1x1 b0.0.0.0 - t",
                                         "1,0 1x2 b0.0.0.0 - t", "1,2 1x1 b0.0.0.0 - t"};
    // \clvmrg continues the cell above it. Position 1,0 has no entry of its own in the list,
    // because the cell at 0,0 covers both rows.
    QTest::newRow("mescla vertical") << QByteArray(
        "\\trowd\\clvmgf\\cellx1500\\cellx3000\\pard\\intbl a\\cell b\\cell\\row"
        "\\trowd\\clvmrg\\cellx1500\\cellx3000\\pard\\intbl\\cell c\\cell\\row")
        << 4 << 200 << 0 << QStringList {"0,0 2x1 b0.0.0.0 - t", "0,1 1x1 b0.0.0.0 - t", "1,1 1x1 b0.0.0.0 - t"};
    // \clshdng is in hundredths of a percent. 5000 is half black on white, #808080. 2500 with the
    // red pattern colour leaves three quarters of white in green and blue, 255 x 0.75 = 191 or
    // 0xBF, hence #ffbfbf.
    QTest::newRow("fundo e sombra") << QByteArray(
        "\\trowd\\clcbpat1\\cellx1500\\clshdng5000\\cellx3000\\clcfpat1\\clshdng2500\\cellx4500"
        "\\pard\\intbl a\\cell b\\cell c\\cell\\row")
        << 4 << 300 << 0 << QStringList {"0,0 1x1 b0.0.0.0 #ff0000 t", "0,1 1x1 b0.0.0.0 #808080 t",
                                         "0,2 1x1 b0.0.0.0 #ffbfbf t"};
    QTest::newRow("alinhamento vertical") << QByteArray(
        "\\trowd\\clvertalt\\cellx1500\\clvertalc\\cellx3000\\clvertalb\\cellx4500\\pard\\intbl a\\cell b\\cell c\\cell\\row")
        << 4 << 300 << 0 << QStringList {"0,0 1x1 b0.0.0.0 - t", "0,1 1x1 b0.0.0.0 - m", "0,2 1x1 b0.0.0.0 - b"};
    // The text begins at 4 + 1500 / 15 + 150 / 15 = 114 px. The width counts the indent as well,
    // since a Qt frame's size includes its margins: 4500 / 15 = 300.
    QTest::newRow("recuo e espaco") << QByteArray("\\trowd\\trgaph150\\trleft1500\\cellx4500\\pard\\intbl a\\cell\\row")
        << 114 << 300 << 0 << QStringList {"0,0 1x1 b0.0.0.0 - t"};
    // The expected 151 lies midway between the 4 px of a left-aligned row and the 298 px of a
    // right-aligned one, where 298 + 200 makes up the full 498.
    QTest::newRow("linha centrada") << QByteArray("\\trowd\\trqc\\cellx3000\\pard\\intbl a\\cell\\row")
        << 151 << 200 << 0 << QStringList {"0,0 1x1 b0.0.0.0 - t"};
    QTest::newRow("linha a direita") << QByteArray("\\trowd\\trqr\\cellx3000\\pard\\intbl a\\cell\\row")
        << 298 << 200 << 0 << QStringList {"0,0 1x1 b0.0.0.0 - t"};
    QTest::newRow("altura minima") << QByteArray("\\trowd\\trrh900\\cellx3000\\pard\\intbl a\\cell\\row")
        << 4 << 200 << 60 << QStringList {"0,0 1x1 b0.0.0.0 - t"};
    // The first row has no second cell, yet a Qt table is a full grid, so an empty cell is
    // expected at 0,1. The width comes from the second row's last edge.
    QTest::newRow("coluna a mais na segunda linha") << QByteArray(
        "\\trowd\\cellx1500\\pard\\intbl a\\cell\\row\\trowd\\cellx1500\\cellx4500\\pard\\intbl b\\cell c\\cell\\row")
        << 4 << 300 << 0 << QStringList {"0,0 1x1 b0.0.0.0 - t", "0,1 1x1 b0.0.0.0 - t", "1,0 1x1 b0.0.0.0 - t",
                                         "1,1 1x1 b0.0.0.0 - t"};
    // A negative \trrh asks for an exact height and a positive one for a minimum. Both rows are
    // checked as at least 900 / 15 = 60 px; this one also checks that the cell's vertical
    // alignment is kept.
    QTest::newRow("altura exata") << QByteArray("\\trowd\\trrh-900\\clvertalc\\cellx3000\\pard\\intbl a\\cell\\row")
        << 4 << 200 << 60 << QStringList {"0,0 1x1 b0.0.0.0 - m"};
}

void TstLeitorRTF::tabelaGeometria()
{
    QFETCH(QByteArray, linhas);
    QFETCH(int, x);
    QFETCH(int, largura);
    QFETCH(int, altura);
    QFETCH(QStringList, celulas);
    QTextDocument doc;
    QVERIFY(LeRTF("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}" + linhas + "\\pard fim\\par}", &doc));
    doc.setTextWidth(498);
    QTextTable* t = nullptr;
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if ((t = qobject_cast<QTextTable*>(f))) break;
    QVERIFY(t);
    const QRectF r = doc.documentLayout()->frameBoundingRect(t);
    // x may be off by 1 px and the width by 2, because 15 twips a pixel seldom gives whole numbers
    // and each column can be rounded.
    QVERIFY2(qAbs(r.x() - x) <= 1, qPrintable(QString::number(r.x())));
    QVERIFY2(qAbs(r.width() - largura) <= 2, qPrintable(QString::number(r.width())));
    if (altura > 0) QVERIFY2(r.height() >= altura, qPrintable(QString::number(r.height())));
    if (celulas.isEmpty()) return;
    QStringList achadas;
    for (int l = 0; l < t->rows(); ++l)
        for (int c = 0; c < t->columns(); ++c) {
            // For a position covered by a merged cell, cellAt returns the cell that covers it,
            // with that cell's own row and column. The comparison therefore lists each cell once,
            // at its top left position.
            const QTextTableCell cel = t->cellAt(l, c);
            if (cel.row() == l && cel.column() == c) achadas << descreveCelula(cel);
        }
    QCOMPARE(achadas, celulas);
}

void TstLeitorRTF::tabelaEnorme()
{
    // 2,000 rows of 200 cells: the first cells stay in tables, the rest are shown as text
    QByteArray rtf = "{\\rtf1 ";
    // The row's properties are built once and repeated: 200 edges, 300 twips apart. The document
    // holds 400,000 cells in all, which Qt could not lay out as tables in a reasonable time.
    QByteArray linha = "\\trowd";
    for (int c = 1; c <= 200; ++c) linha += "\\cellx" + QByteArray::number(c * 300);
    linha += "\\pard\\intbl ";
    for (int l = 0; l < 2000; ++l) {
        rtf += linha;
        for (int c = 0; c < 200; ++c) rtf += "c" + QByteArray::number(l) + "." + QByteArray::number(c) + "\\cell ";
        rtf += "\\row\n";
    }
    rtf += "\\pard fim\\par}";
    QTextDocument doc;
    QElapsedTimer t;
    t.start();
    QVERIFY(LeRTF(rtf, &doc));
    doc.setTextWidth(484);
    doc.documentLayout()->documentSize();
    // The time is only reported; this test sets no limit for it.
    qInfo("read and laid out in %lld ms", t.elapsed());
    int celulas = 0, maiorTabela = 0;
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* tab = qobject_cast<QTextTable*>(f)) {
            // Counts grid positions, not cells with text, because the size of the grid is what the
            // layout pays for. The sum over all tables must stay within 10,000, and a single table
            // within 100 rows.
            celulas += tab->rows() * tab->columns();
            maiorTabela = std::max(maiorTabela, tab->rows());
        }
    QVERIFY2(celulas <= 10000, qPrintable(QString::number(celulas)));
    QVERIFY(maiorTabela <= 100);
    const QString texto = doc.toPlainText();
    // Samples from the first cell, from further along the first row, from both ends of the last
    // row and from the paragraph after it: the bounds on tables must not cost any text.
    for (const char* trecho : {"c0.0", "c0.62", "c1999.0", "c1999.199", "fim"})
        QVERIFY2(texto.contains(QLatin1StringView(trecho)), trecho);
}

void TstLeitorRTF::imagens_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("quantas");
    QTest::addColumn<QSize>("pixels");     // of the first picture
    QTest::addColumn<QSizeF>("mostrada");
    const QByteArray png = imagemHex("png", 20, 10).toHex(), jpeg = imagemHex("jpeg", 16, 8).toHex();
    const QByteArray pngBin = imagemHex("png", 20, 10);
    // The goal is in twips and sets the shown size, 600 / 15 = 40 by 300 / 15 = 20, while the
    // stored image keeps its own 20 x 10 pixels.
    QTest::newRow("png com goal") << QByteArray("{\\rtf1 a{\\pict\\pngblip\\picw20\\pich10\\picwgoal600\\pichgoal300 " + png + "}b}")
                                  << 1 << QSize(20, 10) << QSizeF(40, 20);
    QTest::newRow("png sem goal") << QByteArray("{\\rtf1 a{\\pict\\pngblip " + png + "}b}") << 1 << QSize(20, 10) << QSizeF(20, 10);
    // The scale is a percentage applied to the goal: 480 / 15 = 32 at 50 % gives 16, and 240 / 15
    // = 16 at 200 % gives 32.
    QTest::newRow("jpeg com escala") << QByteArray("{\\rtf1 a{\\pict\\jpegblip\\picwgoal480\\pichgoal240\\picscalex50\\picscaley200 " + jpeg + "}b}")
                                     << 1 << QSize(16, 8) << QSizeF(16, 32);
    // Writers wrap long hexadecimal data, so line breaks between digits have to be passed over.
    QTest::newRow("hex com quebras de linha") << QByteArray("{\\rtf1 a{\\pict\\pngblip\n" + png.left(40) + "\r\n" + png.mid(40) + "}b}")
                                              << 1 << QSize(20, 10) << QSizeF(20, 10);
    // The count is the size of the raw data, which can hold braces and backslashes; nothing in it
    // may be read as RTF.
    QTest::newRow("bin") << QByteArray("{\\rtf1 a{\\pict\\pngblip\\bin" + QByteArray::number(pngBin.size()) + " " + pngBin + "}b}")
                         << 1 << QSize(20, 10) << QSizeF(20, 10);
    QTest::newRow("shppict") << QByteArray("{\\rtf1 a{\\*\\shppict{\\pict\\pngblip " + png + "}}{\\nonshppict{\\pict\\wmetafile8 0100}}b}")
                             << 1 << QSize(20, 10) << QSizeF(20, 10);
    // a metafile that cannot be read: an empty box of its size (\\picw, \\pich in 0.01 mm); none
    // when nothing gives a size
    QTest::newRow("wmf ilegivel: caixa vazia") << QByteArray("{\\rtf1 a{\\pict\\wmetafile8\\picw2540\\pich1270 0100090000}b}")
                                              << 1 << QSize(1, 1) << QSizeF(96, 48);
    QTest::newRow("emf ilegivel sem tamanho") << QByteArray("{\\rtf1 a{\\pict\\emfblip 0100090000}b}") << 0 << QSize() << QSizeF();
    // The data is a PNG signature and little more. It yields no picture and no empty box, and the
    // text on both sides stays.
    QTest::newRow("png quebrado") << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e470d0a1a0a0000}b}") << 0 << QSize() << QSizeF();
    QTest::newRow("sem dados") << QByteArray("{\\rtf1 a{\\pict\\pngblip}b}") << 0 << QSize() << QSizeF();
    // The data decides the format, not the control word: JPEG bytes under \pngblip are still
    // shown.
    QTest::newRow("png declarado e jpeg nos dados") << QByteArray("{\\rtf1 a{\\pict\\pngblip " + jpeg + "}b}")
                                                    << 1 << QSize(16, 8) << QSizeF(16, 8);
    QTest::newRow("na celula") << QByteArray("{\\rtf1\\trowd\\cellx2000\\intbl a{\\pict\\pngblip " + png + "}\\cell\\row\\pard b}")
                               << 1 << QSize(20, 10) << QSizeF(20, 10);
}

void TstLeitorRTF::imagens()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, quantas);
    QTextDocument doc;
    QVERIFY(LeRTF(rtf, &doc));
    QString texto = doc.toPlainText().remove(QChar::ObjectReplacementCharacter).simplified();
    // Blanks are taken out because a table cell or a picture can split the text into blocks. What
    // is left must be exactly "ab", so picture data shown as text would fail here.
    QCOMPARE(texto.remove(QLatin1Char(' ')), QStringLiteral("ab"));   // text around the picture intact
    const auto ims = imagensDe(doc);
    QCOMPARE(ims.size(), quantas);
    // Rows that expect no picture stop here; their sizes are placeholders.
    if (!quantas) return;
    QFETCH(QSize, pixels);
    QFETCH(QSizeF, mostrada);
    QCOMPARE(ims[0].imagem.size(), pixels);
    QCOMPARE(QSizeF(ims[0].largura, ims[0].altura), mostrada);
}

void TstLeitorRTF::notasDeRodape()
{
    // \chftn stands once in the body and once in the note, and both must show the same number. The
    // count therefore has to go up once a note and not once a \chftn.
    const QByteArray rtf = "{\\rtf1 Texto{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Primeira nota.} segue."
                           "\\par Outro{\\super\\chftn}{\\footnote{\\super\\chftn} Segunda.}\\par}";
    QTextDocument doc;
    QVERIFY(LeRTF(rtf, &doc));
    QCOMPARE(corpo(doc), QStringLiteral("Texto1 segue.\nOutro2"));
    QCOMPARE(notas(doc), QStringLiteral("1 Primeira nota.\n2 Segunda."));
    // the notes come after the body
    QVERIFY(doc.toPlainText().indexOf(QStringLiteral("Primeira")) > doc.toPlainText().indexOf(QStringLiteral("Outro")));
}

void TstLeitorRTF::numeracaoNotas_data()
{
    // the body's reference marks come before their notes; endnotes (\ftnalt) have a sequence
    // and a format of their own
    QTest::addColumn<QByteArray>("cabecalho");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("notas");
    QTest::newRow("padrao") << QByteArray() << QStringLiteral("a1 b1 c2 d3") << QStringLiteral("1 um\n1 fim\n2 dois\n3 tres");
    // Each letter of the text is followed by its mark: the footnotes at a, c and d get a, b and c,
    // and the endnote at b gets i. The endnote takes no letter from the footnotes.
    QTest::newRow("romanos e letras") << QByteArray("\\ftnnalc\\aftnnrlc")
        << QStringLiteral("aa bi cb dc") << QStringLiteral("a um\ni fim\nb dois\nc tres");
    // Each sequence starts at its own number: footnotes at 5, endnotes at 4, which \aftnnruc
    // writes as IV.
    QTest::newRow("inicio") << QByteArray("\\ftnstart5\\aftnnruc\\aftnstart4")
        << QStringLiteral("a5 bIV c6 d7") << QStringLiteral("5 um\nIV fim\n6 dois\n7 tres");
}

void TstLeitorRTF::numeracaoNotas()
{
    QFETCH(QByteArray, cabecalho);
    QFETCH(QString, texto);
    QFETCH(QString, notas);
    // The last note is called from inside a table cell. It must continue the same count and still
    // be gathered with the others after the body.
    const QByteArray rtf = "{\\rtf1" + cabecalho + " a{\\super\\chftn}{\\footnote{\\up6\\chftn} um}"
        " b{\\super\\chftn}{\\footnote\\ftnalt{\\up6\\chftn} fim}"
        " c{\\super\\chftn}{\\footnote\\pard{\\up6\\chftn} dois}"
        "\\trowd\\cellx3000\\pard\\intbl d{\\super\\chftn}{\\footnote{\\up6\\chftn} tres}\\cell\\row}";
    QTextDocument doc;
    QVERIFY(LeRTF(rtf, &doc));
    QCOMPARE(corpo(doc).simplified(), texto);
    // The local variable hides the function of the same name, hence the "::". Line breaks are
    // folded on both sides, so the order and text of the notes are compared but not their division
    // into blocks.
    QCOMPARE(::notas(doc).simplified(), notas.replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

void TstLeitorRTF::numeracaoAntiga_data()
{
    // the older writers' \pn: the properties number or bullet every paragraph that carries them;
    // a writer's own \pntext stands in place of ours
    QTest::addColumn<QByteArray>("corpo");
    QTest::addColumn<QString>("texto");
    // Byte 0xB7 turns into a bullet because \pnf1 names the Symbol font that numeracaoAntiga()
    // declares as \f1. The second paragraph has no \pn of its own and keeps the marker until \pard
    // ends the list.
    QTest::newRow("marcador em cada item") << QByteArray(
        "\\pard{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720 um\\par dois\\par\\pard fim\\par")
        << QString::fromUtf8("•\tum\n•\tdois\nfim");
    QTest::newRow("numeros") << QByteArray("\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta.}}um\\par dois\\par tres\\par")
        << QStringLiteral("1.\tum\n2.\tdois\n3.\ttres");
    QTest::newRow("letras entre parenteses") << QByteArray("\\pard{\\*\\pn\\pnlvlbody\\pnlcltr{\\pntxtb(}{\\pntxta)}}um\\par dois\\par")
        << QStringLiteral("(a)\tum\n(b)\tdois");
    QTest::newRow("romanos desde 4") << QByteArray("\\pard{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart4{\\pntxta.}}um\\par dois\\par")
        << QStringLiteral("IV.\tum\nV.\tdois");
    // Both markers come from the writer. If the reader added its own from the \pn group as well,
    // "1." would be shown twice.
    QTest::newRow("pntext do escritor") << QByteArray(
        "\\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxta.}}um\\par{\\pntext 2.\\tab}dois\\par")
        << QStringLiteral("1.\tum\n2.\tdois");
    // \pnlvlcont marks a paragraph of the same item: it gets no number and does not break the
    // count, so "dois" is 2. The plain paragraph "fim" does end the list, and the next one starts
    // again at 1.
    QTest::newRow("paragrafo que continua") << QByteArray(
        "\\pard{\\*\\pn\\pnlvlbody\\pndec{\\pntxta.}}um\\par{\\*\\pn\\pnlvlcont}segue\\par"
        "{\\*\\pn\\pnlvlbody\\pndec{\\pntxta.}}dois\\par\\pard fim\\par{\\*\\pn\\pnlvlbody\\pndec{\\pntxta.}}de novo\\par")
        << QStringLiteral("1.\tum\nsegue\n2.\tdois\nfim\n1.\tde novo");
    // A bulleted paragraph in between ends the numbered list as well, so the count restarts.
    QTest::newRow("numeros depois de marcadores") << QByteArray(
        "\\pard{\\*\\pn\\pnlvlbody\\pndec{\\pntxta.}}um\\par dois\\par\\pard{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'B7}}b\\par"
        "\\pard{\\*\\pn\\pnlvlbody\\pndec{\\pntxta.}}de novo\\par")
        << QString::fromUtf8("1.\tum\n2.\tdois\n•\tb\n1.\tde novo");
}

void TstLeitorRTF::numeracaoAntiga()
{
    QFETCH(QByteArray, corpo);
    QFETCH(QString, texto);
    QTextDocument doc;
    QVERIFY(LeRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}" + corpo + "}", &doc));
    QCOMPARE(::corpo(doc), texto);
    // the markers carry the marker property
    QTextCursor c = doc.find(texto.left(1));
    if (texto.contains(QLatin1Char('\t'))) QVERIFY(c.charFormat().hasProperty(PropriedadeMarcadorRTF));
}

void TstLeitorRTF::marcadoresDaTabela_data()
{
    // list paragraphs (\ls, \ilvl) without a \listtext get their marker from the list table
    QTest::addColumn<QByteArray>("corpo");
    QTest::addColumn<QString>("texto");
    // The second level's text takes in the number of the level above: "2." and then "a)". It goes
    // on to b for the next item and starts again at a after the first level has moved to 3.
    QTest::newRow("numeros e letras por nivel") << QByteArray("\\ls1\\ilvl0 um\\par\\ls1\\ilvl0 dois\\par\\ls1\\ilvl1 sub\\par"
        "\\ls1\\ilvl1 sub2\\par\\ls1\\ilvl0 tres\\par\\ls1\\ilvl1 outra\\par")
        << QStringLiteral("1.\tum\n2.\tdois\n2.a)\tsub\n2.b)\tsub2\n3.\ttres\n3.a)\toutra");
    QTest::newRow("marcador") << QByteArray("\\ls2 um\\par\\ls2 dois\\par") << QString::fromUtf8("\u2043 um\n\u2043 dois");
    QTest::newRow("listtext do escritor") << QByteArray("{\\listtext 9.\\tab}\\ls1\\ilvl0 um\\par")
        << QStringLiteral("9.\tum");
    QTest::newRow("nivel sem numero") << QByteArray("\\ls3 um\\par") << QStringLiteral("um");
    // No override defines \ls9, so the paragraph is shown without a marker and without an error.
    QTest::newRow("lista sem definicao") << QByteArray("\\ls9 um\\par") << QStringLiteral("um");
    QTest::newRow("ultimo paragrafo sem par") << QByteArray("\\ls1\\ilvl0 um") << QStringLiteral("1.\tum");
}

void TstLeitorRTF::marcadoresDaTabela()
{
    QFETCH(QByteArray, corpo);
    QFETCH(QString, texto);
    // In \leveltext the first \'hh is the length, and values such as \'00 and \'01 stand for the
    // number of that level: \'04\'00.\'01) is four characters long, the first level's number, a
    // dot, the second level's number and a parenthesis. A paragraph's \ls leads through the
    // override table to a \listid, and from there to the list.
    const QByteArray tabela =
        "{\\*\\listtable"
        "{\\list{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}"
        "{\\listlevel\\levelnfc4\\levelstartat1{\\leveltext\\'04\\'00.\\'01);}{\\levelnumbers\\'01\\'03;}}\\listid10}"
        "{\\list{\\listlevel\\levelnfc23\\levelfollow1{\\leveltext\\'01\\uc0\\u8259 ;}}\\listid20}"
        "{\\list{\\listlevel\\levelnfc255{\\leveltext\\'00;}}\\listid30}}"
        "{\\*\\listoverridetable{\\listoverride\\listid10\\ls1}{\\listoverride\\listid20\\ls2}"
        "{\\listoverride\\listid30\\ls3}}";
    QTextDocument doc;
    QVERIFY(LeRTF("{\\rtf1\\ansi" + tabela + "\\pard " + corpo + "}", &doc));
    QCOMPARE(::corpo(doc), texto);
}

void TstLeitorRTF::link()
{
    // The instruction sits in a group of its own inside \fldinst and the result in another inside
    // \fldrslt, so neither can be expected directly in the field's group. The PAGE field has a
    // result but no address and must not become a link.
    const QByteArray rtf = "{\\rtf1 ver {\\field{\\*\\fldinst {HYPERLINK \"http://exemplo.org/a\"}}"
                           "{\\fldrslt {\\ul o site}}} e {\\field{\\*\\fldinst PAGE}{\\fldrslt 3}} fim}";
    QTextDocument doc;
    QVERIFY(LeRTF(rtf, &doc));
    QCOMPARE(corpo(doc), QStringLiteral("ver o site e 3 fim"));
    const QTextCharFormat f = formatoDe(doc, QStringLiteral("site"));
    QVERIFY(f.isAnchor());
    QCOMPARE(f.anchorHref(), QStringLiteral("http://exemplo.org/a"));
    // The link has to end with its field; the text after it must not stay an anchor.
    QVERIFY(!formatoDe(doc, QStringLiteral(" fim")).isAnchor());
    QVERIFY(!formatoDe(doc, QStringLiteral("3")).isAnchor());
}

void TstLeitorRTF::fonteAusente_data()
{
    QTest::addColumn<QByteArray>("fonte");
    QTest::addColumn<bool>("mono");
    QTest::newRow("Monospac821 BT") << QByteArray("\\fmodern Monospac821 BT") << true;
    // \fnil says nothing of the kind of font, so here the name alone has to lead to a fixed-pitch
    // substitute. With \fmodern the family word is enough, even for a name that is not known.
    QTest::newRow("Monospac821 BT sem familia") << QByteArray("\\fnil Monospac821 BT") << true;
    QTest::newRow("Courier inexistente") << QByteArray("\\fnil Courier Inexistente") << true;
    QTest::newRow("moderna desconhecida") << QByteArray("\\fmodern Zzyzx") << true;
    QTest::newRow("romana desconhecida") << QByteArray("\\froman Zzyzx Roman") << false;
    QTest::newRow("suica desconhecida") << QByteArray("\\fswiss Zzyzx") << false;
}

void TstLeitorRTF::fonteAusente()
{
    QFETCH(QByteArray, fonte);
    QFETCH(bool, mono);
    QTextDocument doc;
    QVERIFY(LeRTF("{\\rtf1{\\fonttbl{\\f0" + fonte + ";}}\\f0 texto}", &doc));
    const QTextCharFormat f = formatoDe(doc, QStringLiteral("texto"));
    // The file's own name must stay first in the list, so that the font is used where it is
    // installed. The name is what follows the first blank in the row's data.
    QCOMPARE(f.fontFamilies().toStringList().value(0), QString::fromLatin1(fonte.mid(fonte.indexOf(' ') + 1)));
    // QFontInfo describes the font that was really picked, so the result depends on the fonts
    // installed on the machine: it needs a fixed-pitch one and a proportional one, and none with
    // the names in the rows.
    const QFontInfo info(f.font());
    QCOMPARE(info.fixedPitch(), mono);
}

void TstLeitorRTF::robustez_data()
{
    QTest::addColumn<QByteArray>("dados");
    QTest::addColumn<QString>("contem");   // text that must survive, "" for none
    QTest::newRow("so o cabecalho") << QByteArray("{\\rtf") << QString();
    QTest::newRow("barra no fim") << QByteArray("{\\rtf1 a\\") << QStringLiteral("a");
    QTest::newRow("hex cortado") << QByteArray("{\\rtf1 a\\'4") << QStringLiteral("a");
    // The two characters after \' are not hexadecimal digits, so they are kept as text.
    QTest::newRow("hex invalido") << QByteArray("{\\rtf1 a\\'zzb}") << QStringLiteral("azzb");
    QTest::newRow("asterisco no fim") << QByteArray("{\\rtf1 a{\\*") << QStringLiteral("a");
    // Groups this deep would exhaust the stack if each one cost a recursive call. "b" lies inside
    // the innermost group and must still be shown.
    QTest::newRow("100000 grupos abertos") << QByteArray("{\\rtf1 a") + QByteArray(100000, '{') + "b" << QStringLiteral("ab");
    // After as many closing braces the reader must be back at the outer level, so "c" is still
    // part of the document.
    QTest::newRow("100000 grupos fechados") << QByteArray("{\\rtf1 a") + QByteArray(100000, '{') + "b" + QByteArray(100000, '}') + "c}"
                                            << QStringLiteral("abc");
    QTest::newRow("chaves a mais") << QByteArray("{\\rtf1 a}") + QByteArray(5000, '}') << QStringLiteral("a");
    // The count is far larger than the data left. The reader must stop at the end of the data,
    // taking "xyz}" as binary, without adding the count to a position that could overflow.
    QTest::newRow("bin enorme") << QByteArray("{\\rtf1 a\\bin2147483647 xyz}") << QStringLiteral("a");
    // A negative count skips nothing, so "b" stays text.
    QTest::newRow("bin negativo") << QByteArray("{\\rtf1 a\\bin-5 b}") << QStringLiteral("ab");
    QTest::newRow("parametro de 100 digitos") << QByteArray("{\\rtf1\\fs") + QByteArray(100, '9') + " a}" << QStringLiteral("a");
    QTest::newRow("palavra de 5000 letras") << QByteArray("{\\rtf1 \\") + QByteArray(5000, 'q') + " a}" << QStringLiteral("a");
    QTest::newRow("u fora do intervalo") << QByteArray("{\\rtf1 \\u-99999999 a\\u99999999 bc}") << QStringLiteral("c");
    // The ends of the int range: negating -2147483648 or subtracting one edge from the other would
    // overflow an int, so these values have to be limited before any arithmetic.
    QTest::newRow("medidas no limite do int") << QByteArray("{\\rtf1\\pard\\li5\\fi-2147483648\\ri2147483647\\sl-2147483648"
                                                          "\\sa-2147483648\\tx2147483647 a\\tab b\\par"
                                                          "\\trowd\\cellx2147483647\\cellx-2147483648\\intbl c\\cell\\row}")
                                              << QStringLiteral("abc");
    QTest::newRow("itap enorme") << QByteArray("{\\rtf1\\intbl\\itap99999 a\\nestcell\\nestrow b}") << QStringLiteral("a");
    QTest::newRow("celula sem tabela") << QByteArray("{\\rtf1 a\\cell\\cell\\row\\row b}") << QStringLiteral("a");
    QTest::newRow("linha sem celula") << QByteArray("{\\rtf1\\row\\nestrow\\nestcell a}") << QStringLiteral("a");
    QByteArray muitas = "{\\rtf1\\trowd";
    for (int i = 0; i < 5000; ++i) muitas += "\\cellx" + QByteArray::number(i * 10 + 10);
    // 5000 edges 10 twips apart for a single cell; the next case turns it round, with one edge and
    // 5000 cells.
    QTest::newRow("5000 cellx") << muitas + "\\intbl a\\cell\\row}" << QStringLiteral("a");
    QByteArray celulas = "{\\rtf1\\trowd\\cellx100\\intbl ";
    for (int i = 0; i < 5000; ++i) celulas += "c\\cell ";
    QTest::newRow("5000 celulas numa linha") << celulas + "\\row}" << QStringLiteral("c");
    QByteArray aninhadas = "{\\rtf1 ";
    for (int i = 1; i <= 200; ++i) aninhadas += "\\intbl\\itap" + QByteArray::number(i) + " n" + QByteArray::number(i) + "\\nestcell ";
    QTest::newRow("200 tabelas aninhadas") << aninhadas + "}" << QStringLiteral("n1");
    QByteArray fundas = "{\\rtf1 ";
    for (int i = 0; i < 150; ++i) {   // rows of tables nested 8 deep: the layout must stay quick
        for (int n = 1; n <= 8; ++n) fundas += "\\pard\\intbl\\itap" + QByteArray::number(n) + " x ";
        for (int n = 8; n > 1; --n) fundas += "\\nestcell{\\*\\nesttableprops\\trowd\\cellx2000\\nestrow}";
        fundas += "\\cell\\row\n";
    }
    QTest::newRow("150 linhas de tabelas 8 niveis") << fundas + "}" << QStringLiteral("x");
    const QByteArray lorem = "Lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor ";
    // The cell is 396 / 15 = 26.4 px wide. In it come letters of 3276 / 2 = 1638 points, or lines
    // and spacing of 31680 / 15 = 2112 px. Both strings start from the same table header.
    QByteArray letras = "{\\rtf1\\trowd\\cellx396\\intbl ", linhas = letras;
    for (int i = 0; i < 40; ++i) {   // a narrow cell: Qt's table layout must not crawl
        letras += "\\fs3276 " + lorem + "\\par ";
        linhas += "\\sl31680\\sa31680 " + lorem + "\\par ";
    }
    QTest::newRow("letras enormes numa celula estreita") << letras + "\\cell\\row}" << QStringLiteral("Lorem");
    QTest::newRow("linhas enormes numa celula estreita") << linhas + "\\cell\\row}" << QStringLiteral("Lorem");
    QTest::newRow("imagem com goal enorme") << QByteArray("{\\rtf1{\\pict\\pngblip\\picwgoal2147483647\\pichgoal-5\\picscalex99999 " +
                                                          imagemHex("png", 4, 4).toHex() + "}a}") << QStringLiteral("a");
    // The header claims 0x186A0 = 100,000 pixels a side, ten thousand million in all, with no
    // pixel data behind it. The size must be refused before memory is asked for.
    QTest::newRow("png que diz ter 100000 px") << QByteArray("{\\rtf1{\\pict\\pngblip 89504e470d0a1a0a0000000d49484452000186a0000186a00806000000}a}")
                                               << QStringLiteral("a");
    QTest::newRow("tabela de fontes sem fim") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial") << QString();
    QTest::newRow("fonte sem nome") << QByteArray("{\\rtf1{\\fonttbl{\\f0;}{\\f1\\fcharset128;}}\\f1 \\'82\\'a0 a}") << QStringLiteral("a");
    // The lead byte 0x82 waits for a second byte, but a group comes in between. It must not
    // swallow the "a" that follows.
    QTest::newRow("cp932 com byte inicial sozinho") << QByteArray("{\\rtf1\\ansicpg932 \\'82{}a}") << QStringLiteral("a");
    QTest::newRow("codigo de pagina inexistente") << QByteArray("{\\rtf1\\ansicpg99999 \\'e9a}") << QStringLiteral("a");
    QTest::newRow("zeros no meio") << QByteArray("{\\rtf1 a\0\0\0b}", 13) << QStringLiteral("a");
}

void TstLeitorRTF::robustez()
{
    QFETCH(QByteArray, dados);
    QFETCH(QString, contem);
    QTextDocument doc;
    QElapsedTimer t;
    t.start();
    QVERIFY(LeRTF(dados, &doc));
    // The layout is part of the check and of the 3 seconds: a document that is read quickly can
    // still take Qt very long to lay out.
    doc.setTextWidth(500);   // the document lays out
    QVERIFY(doc.size().height() > 0);
    QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
    // All white space is removed, so the expected text is written without blanks and line or cell
    // boundaries do not matter.
    const QString texto = doc.toPlainText().remove(QRegularExpression(QStringLiteral("\\s")));
    QVERIFY2(texto.contains(contem), qPrintable(texto.left(200)));
}

void TstLeitorRTF::truncadoEmTodoPonto()
{
    // every prefix of a document that uses most of the reader
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times;}{\\f1\\fcharset2 Symbol;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator x;}\\uc1\\pard\\qc\\b T\\'edtulo\\b0\\par"
        "{\\pntext\\f1\\'b7\\tab}\\pard\\li720 item \\u8220\\'93x\\u8221\\'94\\par"
        "\\trowd\\cellx1000\\cellx2000\\intbl a\\cell{\\pict\\pngblip " + imagemHex("png", 2, 2).toHex() + "}\\cell\\row"
        "\\pard{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}{\\footnote nota}\\bin3 {}}fim\\par}";
    // The loop starts at the empty prefix and ends at the whole document, so cuts fall inside
    // control words, hexadecimal pairs, picture data and the \bin bytes, whose braces do not count
    // as groups. The first five characters, "{\rtf", are enough to be accepted; from there on no
    // cut may make the reader refuse.
    for (int n = 0; n <= rtf.size(); ++n) {
        QTextDocument doc;
        const bool ok = LeRTF(rtf.left(n), &doc);
        QCOMPARE(ok, n >= 5);
    }
    QTextDocument doc;
    QVERIFY(LeRTF(rtf, &doc));
    QCOMPARE(imagensDe(doc).size(), 1);
    QVERIFY(corpo(doc).endsWith(QStringLiteral("fim")));
}

void TstLeitorRTF::lixoAleatorio()
{
    // random bytes and random RTF-ish tokens after a valid header, with a fixed seed
    QRandomGenerator r(20261221);
    // Some pieces are incomplete on purpose: a lone backslash or \' joins with whatever comes
    // next, and groups and pictures are opened far more often than a closing brace follows.
    static const char* const pedacos[] = {"{", "}", "\\par ", "\\b ", "\\cell ", "\\row ", "\\intbl ",
        "\\itap3 ", "\\nestcell ", "\\trowd\\cellx500 ", "{\\pict\\pngblip ", "\\bin10 ", "\\'e9", "\\u-3 ",
        "\\uc2 ", "{\\*\\x ", "{\\footnote ", "{\\fonttbl ", "\\f3 ", "texto ", "\\pard ", "\\'", "\\"};
    for (int i = 0; i < 300; ++i) {
        QByteArray dados = "{\\rtf1 ";
        const int n = r.bounded(400);
        for (int k = 0; k < n; ++k) {
            // About one piece in three is a single random byte, which may be zero, a brace or a
            // backslash. The rest are tokens from the list, so that the input gets past plain text
            // into tables, notes and pictures.
            if (r.bounded(3) == 0) dados += char(r.bounded(256));
            else dados += pedacos[r.bounded(int(std::size(pedacos)))];
        }
        QTextDocument doc;
        // The header is valid in each round, so the reader must accept the document whatever
        // follows. The layout is run as well, since a badly nested table could fail there and not
        // in the reader.
        QVERIFY(LeRTF(dados, &doc));
        doc.setTextWidth(300);
        QVERIFY(doc.size().isValid());
    }
}

// Fonts, images and text layout need a GUI application, which QTEST_MAIN creates when Qt Gui or Qt
// Widgets is in use; the guiless main of the file tests would not do here.
QTEST_MAIN(TstLeitorRTF)
#include "tst_leitor_rtf.moc"
