#include "platform/richtext/VisaoRTF.h"

#include "platform/richtext/FontesRTF.h"
#include "platform/richtext/LeitorRTF.h"

#include "platform/files/ArquivoRegular.h"

#include <QAbstractTextDocumentLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <climits>

namespace {
// Tables whose columns, as the file gives them, are wider than the text: their columns narrowed
// in proportion, so that they fit (the view has no horizontal scroll bar).
void cabeTabelas(QTextDocument* doc, qreal largura)
{
    const qreal disponivel = largura - 2 * doc->documentMargin() - 4;   // and the outer borders
    for (QTextFrame* f : doc->rootFrame()->childFrames()) {
        auto* t = qobject_cast<QTextTable*>(f);
        if (!t) continue;
        QTextTableFormat tf = t->format();
        QVector<QTextLength> colunas = tf.columnWidthConstraints();
        qreal total = tf.leftMargin() + tf.rightMargin();
        bool fixas = !colunas.isEmpty();
        for (const QTextLength& c : colunas) {
            fixas &= c.type() == QTextLength::FixedLength;
            total += c.rawValue();
        }
        if (!fixas || total <= disponivel || total <= 0) continue;
        const qreal fator = disponivel / total;
        for (QTextLength& c : colunas) c = QTextLength(QTextLength::FixedLength, c.rawValue() * fator);
        tf.setColumnWidthConstraints(colunas);
        tf.setLeftMargin(tf.leftMargin() * fator);
        tf.setRightMargin(tf.rightMargin() * fator);
        t->setFormat(tf);
    }
}

// Characters that the document stores for a line end: paragraph and line separators and the
// marks at the start and end of a table or cell. Each counts as CR LF on the public face.
bool fimDeLinha(QChar c)
{
    const char16_t u = c.unicode();
    return u == QChar::ParagraphSeparator || u == QChar::LineSeparator || u == 0xFDD0 || u == 0xFDD1;
}
}

VisaoRTF::VisaoRTF(QWidget* pai) : QTextEdit(pai)
{
    RegistraSubstitutasFontes();
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setAcceptRichText(false);
    // No caret in a read-only view: the mouse selects, Ctrl+C copies, keys scroll.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    connect(document(), &QTextDocument::contentsChanged, this, [this] { m_mapaValido = false; });
}

bool VisaoRTF::CarregaRTF(const QString& caminho)
{
    const std::optional<QByteArray> dados = arquivos::LeArquivo(caminho, arquivos::LimiteDocumento);
    if (!dados || !EhRTF(*dados)) return false;
    QTextDocument* doc = document();
    doc->setPageSize(QSizeF(0, 0));   // a document without a page size is not laid out while it is read
    LeRTF(*dados, doc);
    m_quebras.clear();
    m_mapaValido = false;
    defineLargura();
    setTextCursor(QTextCursor(doc));
    return true;
}

// Lays the document out at the width that the text will have once the scroll bar is shown or
// hidden as the document needs: the bar's coming or going then lays nothing out again.
void VisaoRTF::defineLargura()
{
    QTextDocument* doc = document();
    if (lineWrapMode() != WidgetWidth) {
        setLineWrapMode(lineWrapMode());   // the view's own layout
        return;
    }
    const QMargins m = viewportMargins();
    const QRect r = contentsRect().marginsRemoved(m);
    QScrollBar* barra = verticalScrollBar();
    const bool sobreposta = style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, barra);
    const int comBarra = r.width() - (sobreposta ? 0 : barra->sizeHint().width());
    int altura = r.height();
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn && !sobreposta)
        altura -= horizontalScrollBar()->sizeHint().height();
    cabeTabelas(doc, verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? r.width() : comBarra);
    switch (verticalScrollBarPolicy()) {
    case Qt::ScrollBarAlwaysOn:
        doc->setPageSize(QSizeF(comBarra, -1));
        break;
    case Qt::ScrollBarAlwaysOff:
        doc->setPageSize(QSizeF(r.width(), -1));
        break;
    case Qt::ScrollBarAsNeeded: {
        doc->setPageSize(QSizeF(comBarra, -1));
        // only the blocks down to the view's bottom are laid out to tell whether the bar is needed
        QAbstractTextDocumentLayout* l = doc->documentLayout();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            if (l->blockBoundingRect(b).bottom() > altura) return;
        if (l->documentSize().height() <= altura) doc->setPageSize(QSizeF(r.width(), -1));
        break;
    }
    }
}

void VisaoRTF::resizeEvent(QResizeEvent* e)
{
    // the view's own handler lays the whole document out again when the width changes; the
    // document may already have the new width (defineLargura)
    if (lineWrapMode() == WidgetWidth && e->oldSize().width() != e->size().width() &&
        e->size().width() == qRound(document()->pageSize().width())) {
        QResizeEvent mesmaLargura(e->size(), QSize(e->size().width(), e->oldSize().height()));
        QTextEdit::resizeEvent(&mesmaLargura);
        return;
    }
    QTextEdit::resizeEvent(e);
}

void VisaoRTF::FonteNegrito(bool negrito)
{
    QFont f = font();
    f.setBold(negrito);
    setFont(f);
    // The default font reaches only text whose own format sets no weight, such as what
    // DefineTexto() inserts.
    document()->setDefaultFont(f);
}

void VisaoRTF::DefineTexto(const QString& texto)
{
    // Every line end becomes one character of the document: CR LF, CR, LF, U+2029 and the frame
    // marks a paragraph end, U+2028 a line break inside the paragraph. Each is remembered as given.
    QString t;
    t.reserve(texto.size());
    m_quebras.clear();
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t u = texto.at(i).unicode();
        if (u == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n')) {
            t += QLatin1Char('\n');
            m_quebras.append(0);
            ++i;
        } else if (u == u'\r' || u == u'\n' || u == QChar::ParagraphSeparator || u == 0xFDD0 || u == 0xFDD1) {
            t += QLatin1Char('\n');
            m_quebras.append(u);
        } else if (u == QChar::LineSeparator) {
            t += QChar(u);
            m_quebras.append(u);
        } else {
            t += QChar(u);
        }
    }
    QTextDocument* doc = document();
    doc->clear();
    doc->setDefaultFont(font());
    QTextCursor c(doc);
    c.insertText(t, QTextCharFormat());
    c.movePosition(QTextCursor::Start);
    setTextCursor(c);
    m_mapaValido = false;
}

const QVector<int>& VisaoRTF::fimDeLinhas() const
{
    if (!m_mapaValido) {
        m_fins.clear();
        const QString bruto = document()->toRawText();
        for (qsizetype i = 0; i < bruto.size(); ++i)
            if (fimDeLinha(bruto.at(i))) m_fins.append(int(i));
        // The widths of plain text hold while its line ends are the ones it was given with.
        const bool simples = m_quebras.size() == m_fins.size();
        m_extras.resize(m_fins.size() + 1);
        m_extras[0] = 0;
        for (qsizetype k = 0; k < m_fins.size(); ++k)
            m_extras[k + 1] = m_extras[k] + (simples && m_quebras.at(k) != 0 ? 0 : 1);
        m_mapaValido = true;
    }
    return m_fins;
}

int VisaoRTF::publico(int posicao) const
{
    const QVector<int>& fins = fimDeLinhas();
    const auto antes = std::lower_bound(fins.begin(), fins.end(), posicao) - fins.begin();
    return posicao + m_extras.at(antes);
}

int VisaoRTF::interno(int offset) const
{
    // the smallest document position whose public offset is at least `offset`; an offset on the
    // LF of a CR LF falls after it
    int lo = 0, hi = document()->characterCount() - 1;
    if (offset <= 0) return 0;
    while (lo < hi) {
        const int meio = lo + (hi - lo) / 2;
        if (publico(meio) >= offset) hi = meio;
        else lo = meio + 1;
    }
    return lo;
}

QString VisaoRTF::Texto() const
{
    const QString bruto = document()->toRawText();   // without the document's final separator
    const bool simples = m_quebras.size() == fimDeLinhas().size();
    QString r;
    r.reserve(bruto.size() + bruto.size() / 8);
    qsizetype k = 0;
    for (const QChar c : bruto) {
        if (!fimDeLinha(c)) {
            r += c;
            continue;
        }
        const char16_t q = simples ? m_quebras.at(k) : 0;
        ++k;
        if (q == 0) r += QLatin1StringView("\r\n");
        else r += QChar(q);
    }
    return r;
}

void VisaoRTF::Seleciona(int inicio, int comprimento)
{
    const int fim = document()->characterCount() - 1;
    const int a = std::clamp(interno(std::max(0, inicio)), 0, fim);
    // The sum is made in 64 bits, so a length of INT_MAX selects up to the end instead of
    // overflowing; negative arguments count as 0.
    const qint64 ultimo = qint64(std::max(0, inicio)) + std::max(0, comprimento);
    const int b = std::clamp(interno(int(std::min<qint64>(ultimo, INT_MAX))), a, fim);
    QTextCursor c(document());
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

int VisaoRTF::InicioSelecao() const
{
    return publico(textCursor().selectionStart());
}

int VisaoRTF::ComprimentoSelecao() const
{
    const QTextCursor c = textCursor();
    // Both ends are converted before subtracting, so line ends inside the selection count twice:
    // "b", line end, "c" has length 4.
    return publico(c.selectionEnd()) - publico(c.selectionStart());
}

void VisaoRTF::aplicaNaSelecao(const QTextCharFormat& f)
{
    // Merging changes just the properties set in f, which is why the callers start from an empty
    // format and set a single one.
    mergeCurrentCharFormat(f);   // the selection, or the format of what is typed at the caret
}

void VisaoRTF::SelecaoNegrito(bool negrito)
{
    QTextCharFormat f;
    f.setFontWeight(negrito ? QFont::Bold : QFont::Normal);
    aplicaNaSelecao(f);
}

void VisaoRTF::SelecaoItalico(bool italico)
{
    QTextCharFormat f;
    f.setFontItalic(italico);
    aplicaNaSelecao(f);
}

void VisaoRTF::SelecaoCor(const QColor& cor)
{
    QTextCharFormat f;
    f.setForeground(cor);
    aplicaNaSelecao(f);
}

void VisaoRTF::Atualiza()
{
    ++m_atualizacoes;
    // repaint() paints a visible viewport before returning, whereas update() would only queue it.
    viewport()->repaint();
}

int VisaoRTF::atualizacoes() const
{
    return m_atualizacoes;
}
