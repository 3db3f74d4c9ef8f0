// The rich-text view: loading RTF files, its plain-text face with CR LF offsets, and the
// selection formatting that the species record's formatting pass uses.
#include "platform/richtext/VisaoRTF.h"
#include "tests/platform/files/NaoRegulares.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QStyleHints>
#include <QFontInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <sys/stat.h>

namespace {
// True only when the file opens and QFile accepts all the bytes. Closing happens as f leaves
// scope, so the data is flushed by the time a caller asks the view to read the path.
bool escreve(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

// The view's text with CR LF line ends and, for each of its characters, the format it shows.
struct Mascara {
    QString texto;
    // Holds one entry for each UTF-16 unit of texto, so the same index serves both;
    // passoDeFormatacao relies on this to look up a character's format by its offset in the text.
    QVector<QTextCharFormat> formatos;
};
// Walks the document's blocks and, inside each, its fragments, which are runs of text sharing one
// character format. Two blocks "a" and "b" give the text "a\r\nb" and four formats.
Mascara mascara(const QTextDocument& doc)
{
    Mascara m;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // The line end goes before each block but the first, so a text of n blocks has n - 1 line
        // ends and gains none at its end.
        if (b != doc.begin()) {
            m.texto += QStringLiteral("\r\n");
            // Two default formats stand for the CR and the LF. With fewer, each format after this
            // point would be read one place off.
            m.formatos << QTextCharFormat() << QTextCharFormat();
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            m.texto += it.fragment().text();
            for (int i = 0; i < it.fragment().length(); ++i) m.formatos << it.fragment().charFormat();
        }
    }
    return m;
}

// Counts the paint events of the object it is installed on, so a test can tell whether a repaint
// happened.
class ContaPinturas : public QObject {
public:
    int pinturas = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++pinturas;
        // Returning false lets the event go on to the widget, which still paints itself; true
        // would swallow it.
        return false;
    }
};
}

// Qt Test runs these slots in declaration order, and before a slot with a _data partner it calls
// that partner to fill the table of rows. Each test builds its own view, so no document or
// selection passes from one to the next.
class TstVisaoRTF : public QObject {
    Q_OBJECT
private slots:
    void carrega();
    void carregaFalha_data();
    void carregaFalha();
    void umaDisposicao_data();
    void umaDisposicao();
    void somenteLeitura();
    void semCursor();
    void texto_data();
    void texto();
    void selecao_data();
    void selecao();
    void selecaoQuebrasSimples_data();
    void selecaoQuebrasSimples();
    void passoDeFormatacao();
    void desfazFormatacao();
    void fonteNegrito();
    void fonteSubstituta();
    void atualiza();
};

void TstVisaoRTF::carrega()
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("Intro_aves.rtf")), b = dir.filePath(QStringLiteral("Ref_aves.rtf"));
    // The two-digit hex escapes are the accented letters in the ANSI code page. The closing \par
    // opens one more, empty paragraph, which is why the expected text ends in CR LF.
    QVERIFY(escreve(a, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\pard\\qc{\\b Aves}\\par Introdu\\'e7\\'e3o\\par}"));
    QVERIFY(escreve(b, "{\\rtf1 Refer\\'eancias}"));
    VisaoRTF v;
    v.DefineTexto(QStringLiteral("antes"));
    // A selection that is neither at 0 nor empty, so that the zeros checked after the load can
    // only come from the load resetting it.
    v.Seleciona(2, 2);
    QVERIFY(v.CarregaRTF(a));
    QCOMPARE(v.Texto(), QString::fromUtf8("Aves\r\nIntrodução\r\n"));
    QCOMPARE(v.InicioSelecao(), 0);
    QCOMPARE(v.ComprimentoSelecao(), 0);
    QTextCursor c = v.document()->find(QStringLiteral("Aves"));
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
    // The alignment flags may also carry a vertical part, so only the horizontal bits are
    // compared.
    QCOMPARE(int(c.blockFormat().alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignHCenter));
    QVERIFY(v.CarregaRTF(b));   // replaces what it showed
    QCOMPARE(v.Texto(), QString::fromUtf8("Referências"));
    QVERIFY(!v.document()->find(QStringLiteral("Aves")).hasSelection());
}

void TstVisaoRTF::carregaFalha_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("dados");   // written when not null
    // A null array means that no file is written. For this name nothing else is made either, so
    // the path does not exist when the view tries to load it.
    QTest::newRow("ausente") << QStringLiteral("naotem.rtf") << QByteArray();
    QTest::newRow("pasta") << QStringLiteral("pasta.rtf") << QByteArray();
    // An array built from "" is empty but not null, so a file of zero bytes is really created.
    // That is a different case from the missing file.
    QTest::newRow("vazio") << QStringLiteral("vazio.rtf") << QByteArray("");
    QTest::newRow("texto simples") << QStringLiteral("texto.rtf") << QByteArray("Apenas texto\r\n");
    // The length is given because the data has a zero byte in it; without it the array would stop
    // after the first four bytes.
    QTest::newRow("jpeg") << QStringLiteral("foto.rtf") << QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF", 10);
    QTest::newRow("fifo") << QStringLiteral("fifo.rtf") << QByteArray();
    QTest::newRow("link para /dev/zero") << QStringLiteral("zero.rtf") << QByteArray();
}

void TstVisaoRTF::carregaFalha()
{
    QFETCH(QString, nome);
    QFETCH(QByteArray, dados);
    QTemporaryDir dir;
    const QString caminho = dir.filePath(nome);
    // The name picks what is put at the path: a folder, a fifo, a link to /dev/zero or a plain
    // file. Opening a fifo with no writer can block and /dev/zero has no end, so a load that
    // treated them as ordinary files could hang instead of returning false.
    if (nome == QLatin1StringView("pasta.rtf")) QVERIFY(QDir(dir.path()).mkdir(nome));
    else if (nome == QLatin1StringView("fifo.rtf")) QVERIFY(teste::CriaFifo(caminho));
    else if (nome == QLatin1StringView("zero.rtf")) QVERIFY(teste::LigaADevZero(caminho));
    else if (!dados.isNull()) QVERIFY(escreve(caminho, dados));
    VisaoRTF v;
    // Text with a line end in it is there first, so the check after the failed load shows that the
    // old document was kept whole.
    v.DefineTexto(QStringLiteral("o que estava\r\nali"));
    QVERIFY(!v.CarregaRTF(caminho));
    QCOMPARE(v.Texto(), QStringLiteral("o que estava\r\nali"));
}

// The large text view: its size, no frame and a scroll bar as needed.
void preparaGrande(VisaoRTF& v)
{
    v.setFrameShape(QFrame::NoFrame);
    // With this policy the viewport's width depends on whether the text is taller than the view,
    // and that dependence is what umaDisposicao exercises.
    v.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    v.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v.resize(498, 315);
}

void TstVisaoRTF::umaDisposicao_data()
{
    // a document is laid out once, at the width its text is shown at: the scroll bar's coming or
    // going after the load lays nothing out again
    QTest::addColumn<int>("antes");          // paragraphs of the document loaded before (0: none)
    QTest::addColumn<int>("paragrafos");
    QTest::addColumn<bool>("oculta");         // the view is hidden while it loads, shown after
    QTest::addColumn<bool>("barra");
    QTest::newRow("longo, visivel") << 0 << 400 << false << true;
    QTest::newRow("longo, oculta") << 0 << 400 << true << true;
    QTest::newRow("curto, visivel") << 0 << 2 << false << false;
    QTest::newRow("curto, oculta") << 0 << 2 << true << false;
    // The first document leaves the scroll bar showing, and the short one that follows must end up
    // at the full width without it.
    QTest::newRow("curto depois de longo") << 400 << 2 << false << false;
    QTest::newRow("longo depois de curto, oculta") << 2 << 400 << true << true;
}

// Loads a document, finishes its layout, notes the page width, then shows the view if it was
// hidden and lets pending events run. The width must be the same afterwards and match the
// viewport, which is only possible if the load already allowed for the scroll bar.
void TstVisaoRTF::umaDisposicao()
{
    QFETCH(int, antes);
    QFETCH(int, paragrafos);
    QFETCH(bool, oculta);
    QFETCH(bool, barra);
    // Each paragraph ends in \par, so the document has an empty block after the last one. With n =
    // 0 only the RTF header and closing brace are left.
    auto documento = [](int n) {
        QByteArray rtf = "{\\rtf1\\ansi ";
        for (int i = 0; i < n; ++i) rtf += "Par\\'e1grafo " + QByteArray::number(i) + " com texto que ocupa a linha toda e passa dela um pouco.\\par ";
        return rtf + "}";
    };
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.rtf")), b = dir.filePath(QStringLiteral("b.rtf"));
    QVERIFY(escreve(a, documento(antes)));
    QVERIFY(escreve(b, documento(paragrafos)));
    VisaoRTF v;
    preparaGrande(v);
    if (!oculta) {
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
    }
    if (antes > 0) {
        QVERIFY(v.CarregaRTF(a));
        // Asking for the size completes the earlier document's layout, and running the events
        // settles its scroll bar, so the second load starts from a stable state.
        v.document()->documentLayout()->documentSize();
        QCoreApplication::processEvents();
    }
    QVERIFY(v.CarregaRTF(b));
    v.document()->documentLayout()->documentSize();   // the rest of the layout, at the load's width
    // Taken before a hidden view is shown, so that a width corrected only on showing would fail
    // the comparisons below.
    const qreal largura = v.document()->pageSize().width();
    if (oculta) {
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
    }
    // Delivers posted events, such as resizes and layout requests, before measuring; a late change
    // of width would otherwise go unseen.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(v.verticalScrollBar()->isVisible(), barra);
    QCOMPARE(largura, qreal(v.viewport()->width()));
    QCOMPARE(v.document()->pageSize().width(), largura);
    // not laid out again: the last block still has its lines
    QVERIFY(v.document()->lastBlock().previous().layout()->lineCount() > 0);
}

void TstVisaoRTF::somenteLeitura()
{
    VisaoRTF v;
    v.resize(300, 200);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.DefineTexto(QStringLiteral("fixo\r\ntexto"));
    v.setFocus();
    // Puts the insertion point inside the first word, where each of the keys below would change
    // the text if the view accepted edits.
    v.Seleciona(2, 0);
    QTest::keyClicks(v.viewport(), QStringLiteral("xyz"));
    QTest::keyClick(v.viewport(), Qt::Key_Backspace);
    QTest::keyClick(v.viewport(), Qt::Key_Delete);
    QTest::keyClick(v.viewport(), Qt::Key_Return);
    QTest::keyClick(v.viewport(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(v.Texto(), QStringLiteral("fixo\r\ntexto"));
    QVERIFY(v.isReadOnly());
    // the mouse still selects: a double click selects the word under it
    const QRect r = v.cursorRect(v.document()->find(QStringLiteral("texto")));
    QTest::mouseDClick(v.viewport(), Qt::LeftButton, {}, r.center() + QPoint(4, 0));
    // "texto" starts at 6: four characters of "fixo" plus two for the CR LF.
    QCOMPARE(v.InicioSelecao(), 6);
    QCOMPARE(v.ComprimentoSelecao(), 5);
}

void TstVisaoRTF::semCursor()
{
    // A read-only view shows no caret, blinking or still, while the mouse selects and Ctrl+C
    // copies.
    QGuiApplication::styleHints()->setCursorFlashTime(400);
    VisaoRTF v;
    v.resize(300, 200);
    v.show();
    // Waits for the window to be active, not just exposed, since the focus checks below need an
    // active window.
    QVERIFY(QTest::qWaitForWindowActive(&v));
    v.DefineTexto(QStringLiteral("fixo\r\ntexto copiado"));
    QTextCursor inicio = v.document()->find(QStringLiteral("texto"));
    // find() leaves the whole word selected with the position at its end. Moving to the start
    // drops the selection, so the rectangle is that of the word's left edge.
    inicio.setPosition(inicio.selectionStart());
    const QRect r = v.cursorRect(inicio);
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, r.center());
    QVERIFY(v.hasFocus());
    // Frames over more than one blink period are all the same, and the same as without the focus.
    const QImage primeiro = v.viewport()->grab().toImage();
    QElapsedTimer t;
    t.start();
    int quadros = 0;
    // 700 ms spans more than the full 400 ms blink cycle, and samples about 40 ms apart are much
    // closer together than its 200 ms halves, so a blinking caret would show in some frames and
    // not in others.
    while (t.elapsed() < 700) {
        QTest::qWait(40);
        ++quadros;
        QVERIFY2(v.viewport()->grab().toImage() == primeiro, qPrintable(QStringLiteral("quadro %1").arg(quadros)));
    }
    v.clearFocus();
    QVERIFY(!v.hasFocus());
    QVERIFY(v.viewport()->grab().toImage() == primeiro);
    // Selection and copy.
    v.setFocus();
    QTest::mouseDClick(v.viewport(), Qt::LeftButton, {}, r.center() + QPoint(8, 0));
    QCOMPARE(v.textCursor().selectedText(), QStringLiteral("texto"));
    // Emptied first, so the text found afterwards can only have come from this Ctrl+C.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(v.viewport(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("texto"));
    QTest::keyClick(v.viewport(), Qt::Key_A, Qt::ControlModifier);
    // Both sides count the line end as two characters: 4 + 2 + 13 = 19 for this text.
    QCOMPARE(v.ComprimentoSelecao(), v.Texto().size());
    // Without a caret the arrow keys scroll the view itself.
    QString longo;
    // Enough lines to overflow the 200 pixel high view, without which there would be nothing to
    // scroll.
    for (int i = 0; i < 200; ++i)
        longo += QStringLiteral("linha %1\r\n").arg(i);
    v.DefineTexto(longo);
    QCOMPARE(v.verticalScrollBar()->value(), 0);
    QTest::keyClick(v.viewport(), Qt::Key_Down);
    QVERIFY(v.verticalScrollBar()->value() > 0);
}

void TstVisaoRTF::texto_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("saida");
    QTest::newRow("vazio") << QString() << QString();
    QTest::newRow("uma linha") << QStringLiteral("abc") << QStringLiteral("abc");
    QTest::newRow("crlf") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\nb");
    QTest::newRow("crlf no fim") << QStringLiteral("a\r\n") << QStringLiteral("a\r\n");
    QTest::newRow("linhas vazias") << QStringLiteral("\r\n\r\nx\r\n\r\n") << QStringLiteral("\r\n\r\nx\r\n\r\n");
    // Every line end is kept as it was given.
    QTest::newRow("lf e cr sozinhos") << QStringLiteral("a\nb\rc") << QStringLiteral("a\nb\rc");
    // Only CR followed by LF makes a pair. In the reverse order they are two line ends, and both
    // must come back in that order.
    QTest::newRow("lf cr nao e um par") << QStringLiteral("a\n\rb") << QStringLiteral("a\n\rb");
    QTest::newRow("separadores unicode") << QStringLiteral("a\u2028b\u2029c") << QStringLiteral("a\u2028b\u2029c");
    // Three line ends in a row: a CR LF pair, a lone LF and a lone CR. Reading them back requires
    // remembering the kind of each one, not only their number.
    QTest::newRow("misturados no fim") << QStringLiteral("x\r\n\n\r") << QStringLiteral("x\r\n\n\r");
    QTest::newRow("acentos e tab") << QString::fromUtf8("Situação\tç") << QString::fromUtf8("Situação\tç");
}

void TstVisaoRTF::texto()
{
    QFETCH(QString, entrada);
    VisaoRTF v;
    v.DefineTexto(entrada);
    // QTEST compares with the named column of the current row, so "saida" needs no QFETCH.
    QTEST(v.Texto(), "saida");
    QCOMPARE(v.InicioSelecao(), 0);
}

void TstVisaoRTF::selecao_data()
{
    // the text "ab\r\ncd\r\n\r\nef": offsets a0 b1 CR2 LF3 c4 d5 CR6 LF7 CR8 LF9 e10 f11, length 12
    QTest::addColumn<int>("inicio");
    QTest::addColumn<int>("comprimento");
    // The "Lido" columns hold what the view reports back. They differ from the request where it
    // runs outside the text or falls between a CR and its LF.
    QTest::addColumn<int>("inicioLido");
    QTest::addColumn<int>("comprimentoLido");
    QTest::addColumn<QString>("selecionado");
    auto linha = [](const char* nome, int i, int c, int il, int cl, const char* s) {
        QTest::newRow(nome) << i << c << il << cl << QString::fromLatin1(s);
    };
    linha("dentro da linha", 0, 2, 0, 2, "ab");
    linha("atravessa um fim de linha", 1, 4, 1, 4, "b\r\nc");
    linha("so o fim de linha", 2, 2, 2, 2, "\r\n");
    linha("atravessa dois fins de linha", 4, 8, 4, 8, "cd\r\n\r\nef");
    linha("linha vazia", 8, 2, 8, 2, "\r\n");
    linha("a ultima linha", 10, 2, 10, 2, "ef");
    linha("cursor no fim", 12, 0, 12, 0, "");
    // The end is cut to the text's length: 11 + 50 becomes 12, leaving one character.
    linha("comprimento alem do fim", 11, 50, 11, 1, "f");
    linha("inicio alem do fim", 50, 5, 12, 0, "");
    linha("cursor no inicio", 0, 0, 0, 0, "");
    linha("cursor depois do fim de linha", 4, 0, 4, 0, "");
    // An edge between CR and LF has no position of its own in the document and moves on past the
    // LF. Here the start 3 becomes 4 while the end stays at 6, so the length read is 2.
    linha("inicio no LF vai para a linha seguinte", 3, 3, 4, 2, "cd");
    // The same rounding at the other edge: the end 3 becomes 4 and the length grows from 3 to 4.
    linha("fim no LF leva o fim de linha inteiro", 0, 3, 0, 4, "ab\r\n");
    // The length counts from the start after it is raised to 0, so the result is 0 to 2 and not an
    // empty range ending at -3.
    linha("inicio negativo conta de 0", -5, 2, 0, 2, "ab");
    linha("comprimento negativo e cursor", 5, -3, 5, 0, "");
    linha("tudo", 0, 12, 0, 12, "ab\r\ncd\r\n\r\nef");
}

void TstVisaoRTF::selecao()
{
    QFETCH(int, inicio);
    QFETCH(int, comprimento);
    VisaoRTF v;
    v.DefineTexto(QStringLiteral("ab\r\ncd\r\n\r\nef"));
    v.Seleciona(inicio, comprimento);
    QTEST(v.InicioSelecao(), "inicioLido");
    QTEST(v.ComprimentoSelecao(), "comprimentoLido");
    QString s = v.textCursor().selectedText();
    // The cursor gives a paragraph end as the single character U+2029; it is widened to CR LF to
    // compare with the view's own text.
    s.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    QTEST(s, "selecionado");
    // Ties the two together: the reported offsets must cut out of Texto() exactly what the cursor
    // has selected.
    QCOMPARE(v.Texto().mid(v.InicioSelecao(), v.ComprimentoSelecao()), s);
}

void TstVisaoRTF::selecaoQuebrasSimples_data()
{
    // the text "ab\ncd\r\n\ref\u2028gh": offsets a0 b1 LF2 c3 d4 CR5 LF6 CR7 e8 f9 LS10 g11 h12,
    // length 13; only the CR LF counts two
    QTest::addColumn<int>("inicio");
    QTest::addColumn<int>("comprimento");
    QTest::addColumn<QString>("selecionado");
    QTest::newRow("depois do LF sozinho") << 3 << 2 << QStringLiteral("cd");
    QTest::newRow("o LF sozinho") << 2 << 1 << QStringLiteral("\n");
    // Three characters but two line ends: the pair at 5 and 6, then the lone CR at 7.
    QTest::newRow("CR LF e CR") << 5 << 3 << QStringLiteral("\r\n\r");
    QTest::newRow("depois do CR sozinho") << 8 << 2 << QStringLiteral("ef");
    QTest::newRow("separador de linha") << 9 << 3 << QStringLiteral("f\u2028g");
    QTest::newRow("o fim") << 11 << 2 << QStringLiteral("gh");
    QTest::newRow("tudo") << 0 << 13 << QStringLiteral("ab\ncd\r\n\ref\u2028gh");
}

void TstVisaoRTF::selecaoQuebrasSimples()
{
    QFETCH(int, inicio);
    QFETCH(int, comprimento);
    QFETCH(QString, selecionado);
    VisaoRTF v;
    v.DefineTexto(QStringLiteral("ab\ncd\r\n\ref\u2028gh"));
    QCOMPARE(v.Texto().size(), 13);
    v.Seleciona(inicio, comprimento);
    QCOMPARE(v.InicioSelecao(), inicio);
    QCOMPARE(v.ComprimentoSelecao(), comprimento);
    QCOMPARE(v.Texto().mid(v.InicioSelecao(), v.ComprimentoSelecao()), selecionado);
    // the document's own characters under the selection, line ends as single characters
    QString doc = selecionado;
    // The pairs must go first. "\r\n\r" then becomes two LFs; replacing each CR first would turn
    // the pair into two line ends and give three.
    doc.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    doc.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString s = v.textCursor().selectedText();
    // Only paragraph separators are turned into LF. U+2028 is left alone here and in the expected
    // text, so the two still match on that row.
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QCOMPARE(s, doc);
}

void TstVisaoRTF::passoDeFormatacao()
{
    // a species summary built with CR LF line ends; each range is found in that text, so its
    // offsets count every line end as two characters
    const QString resumo = QString::fromUtf8(
        "Sinônimos: Aus bus - Lin.; Aus cus - Spix\r\n"
        "Nomes vulgares: jacu\r\n"
        "Classe: Aves\r\n"
        "Ordem: Galliformes\r\n"
        "Familia: Cracidae\r\n\r\n"
        "Categoria proposta para o estado do Tobiru\r\n"
        "EN - Em perigo\r\n\r\n"
        "Situação\r\nRara.");
    VisaoRTF v;
    // Starts from a regular base font, so any bold found later comes from the selection calls.
    v.FonteNegrito(false);
    v.DefineTexto(resumo);
    QCOMPARE(v.Texto(), resumo);
    // Each string is located with indexOf, which takes the first match, so its first occurrence in
    // the summary must be the intended one.
    const QStringList negritos = {QString::fromUtf8("Sinônimos:"), QStringLiteral("Nomes vulgares:"),
        QStringLiteral("Classe:"), QStringLiteral("Ordem:"), QStringLiteral("Familia:"),
        QStringLiteral("Categoria proposta para o estado do Tobiru"), QStringLiteral("EN"),
        QString::fromUtf8("Situação")};
    const QStringList italicos = {QStringLiteral(" Aus bus "), QStringLiteral(" Aus cus ")};
    const QString categoria = QStringLiteral("EN - Em perigo");

    // Clears bold over the whole text before setting it on the parts; done after them, it would
    // erase what they set.
    v.Seleciona(0, resumo.size());
    v.SelecaoNegrito(false);
    for (const QString& n : negritos) {
        v.Seleciona(resumo.indexOf(n), n.size());
        QCOMPARE(v.textCursor().selectedText(), n);
        v.SelecaoNegrito(true);
    }
    for (const QString& i : italicos) {
        v.Seleciona(resumo.indexOf(i), i.size());
        v.SelecaoItalico(true);
    }
    // This range overlaps the bold "EN", so colouring it must add to the existing format and not
    // replace it: the checks below want those two letters both bold and red.
    v.Seleciona(resumo.indexOf(categoria), categoria.size());
    v.SelecaoCor(QColor(255, 0, 0));
    v.Seleciona(0, 0);
    QCOMPARE(v.InicioSelecao(), 0);
    QCOMPARE(v.ComprimentoSelecao(), 0);

    // what each character shows
    const Mascara m = mascara(*v.document());
    QCOMPARE(m.texto, resumo);
    // The elements start as false. The expected state is then marked by text offset, independently
    // of the view, and compared character by character with what the document shows.
    QVector<bool> negrito(resumo.size()), italico(resumo.size()), vermelho(resumo.size());
    for (const QString& n : negritos)
        for (int k = 0; k < n.size(); ++k) negrito[resumo.indexOf(n) + k] = true;
    for (const QString& i : italicos)
        for (int k = 0; k < i.size(); ++k) italico[resumo.indexOf(i) + k] = true;
    for (int k = 0; k < categoria.size(); ++k) vermelho[resumo.indexOf(categoria) + k] = true;
    for (int k = 0; k < resumo.size(); ++k) {
        // The mask gives line ends a default format, not one read from the document, so they are
        // left out.
        if (resumo[k] == QLatin1Char('\r') || resumo[k] == QLatin1Char('\n')) continue;
        const QTextCharFormat& f = m.formatos[k];
        QVERIFY2((f.fontWeight() >= QFont::Bold) == negrito[k], qPrintable(QString::number(k) + resumo.mid(k, 10)));
        QVERIFY2(f.fontItalic() == italico[k], qPrintable(QString::number(k) + resumo.mid(k, 10)));
        QVERIFY2((f.foreground().color() == QColor(255, 0, 0)) == vermelho[k], qPrintable(QString::number(k)));
    }
}

void TstVisaoRTF::desfazFormatacao()
{
    VisaoRTF v;
    v.DefineTexto(QStringLiteral("um\r\ndois"));
    // Eight characters cover everything: 2 for "um", 2 for the CR LF and 4 for "dois". The second
    // selection starts at 4, right after the line end.
    v.Seleciona(0, 8);
    v.SelecaoNegrito(true);
    v.SelecaoItalico(true);
    v.Seleciona(4, 4);
    v.SelecaoNegrito(false);
    v.SelecaoItalico(false);
    QTextCursor c = v.document()->find(QStringLiteral("dois"));
    // charFormat() describes the character before the cursor, so one place past the start reads
    // the word's first letter.
    c.setPosition(c.selectionStart() + 1);
    QVERIFY(c.charFormat().fontWeight() < QFont::Bold);
    QVERIFY(!c.charFormat().fontItalic());
    c = v.document()->find(QStringLiteral("um"));
    c.setPosition(c.selectionStart() + 1);
    QVERIFY(c.charFormat().fontWeight() >= QFont::Bold);
    // a new plain text forgets the old formatting
    v.DefineTexto(QStringLiteral("um"));
    c = v.document()->find(QStringLiteral("um"));
    c.setPosition(1);
    // Checks that the weight is not set at all, which is stricter than finding a regular weight
    // left behind as an explicit format.
    QVERIFY(!c.charFormat().hasProperty(QTextFormat::FontWeight));
    QVERIFY(!c.charFormat().fontItalic());
}

void TstVisaoRTF::fonteNegrito()
{
    VisaoRTF v;
    v.FonteNegrito(true);
    v.DefineTexto(QStringLiteral("texto"));
    QVERIFY(v.font().bold());
    // The widget's font and the document's default font are separate settings, and both must
    // follow the switch, including when text is already there.
    QVERIFY(v.document()->defaultFont().bold());
    v.FonteNegrito(false);
    QVERIFY(!v.font().bold());
    QVERIFY(!v.document()->defaultFont().bold());
}

void TstVisaoRTF::fonteSubstituta()
{
    VisaoRTF v;
    v.setFont(QFont(QStringLiteral("Monospac821 BT"), 8));
    v.DefineTexto(QStringLiteral("iiii\r\nWWWW"));
    // QFontInfo describes the font actually used, not the family asked for, so this holds on a
    // machine without that family only if the substitute is also fixed-pitch.
    QVERIFY(QFontInfo(v.font()).fixedPitch());
    QVERIFY(QFontInfo(v.document()->defaultFont()).fixedPitch());
    const QFontMetrics fm(v.document()->defaultFont());
    // Equal widths for the narrowest and widest letters confirm by measurement that columns line
    // up.
    QCOMPARE(fm.horizontalAdvance(QStringLiteral("iiii")), fm.horizontalAdvance(QStringLiteral("WWWW")));
}

void TstVisaoRTF::atualiza()
{
    VisaoRTF v;
    v.resize(200, 100);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    ContaPinturas conta;
    // Installed on the viewport, because a scroll area paints its contents there, and after the
    // window is exposed, so that paints before that point are not counted.
    v.viewport()->installEventFilter(&conta);
    QCOMPARE(v.atualizacoes(), 0);
    v.Atualiza();
    QCOMPARE(v.atualizacoes(), 1);
    QVERIFY(conta.pinturas >= 1);   // painted at once, before any event loop ran
    // The second call is compared with this count, not with a fixed number, since one update may
    // cause more than one paint event.
    const int antes = conta.pinturas;
    v.Atualiza();
    QCOMPARE(v.atualizacoes(), 2);
    QVERIFY(conta.pinturas > antes);
}

// Supplies main(), which creates the application object that widgets need before it runs the test
// slots.
QTEST_MAIN(TstVisaoRTF)
#include "tst_visao_rtf.moc"
