/*
 * Converts a table row declared in twips into the Qt table, column and cell formats, which measure
 * in pixels. The functions keep no state between calls. FormatoTabelaRTF takes its column widths
 * from LargurasRTF, FormatoCelulaRTF formats one cell using the document's colour table, and
 * ColunaDoLimiteRTF matches a cell edge to a column by distance. Widths, gaps and shading are
 * clamped to fixed ranges before they reach a format.
 */
#include "platform/richtext/TabelasRTF.h"

#include "platform/richtext/PalavrasRTF.h"

#include <algorithm>
#include <cstdlib>

namespace {
// 1440 twips to the inch at 96 pixels to the inch.
constexpr double kTwipsPorPixel = 15.0;
// Bounds of a column's width: one pixel to 22 inches.
constexpr int kMinTwips = 15;
constexpr int kMaxTwips = 31680;

double px(int twips)
{
    return twips / kTwipsPorPixel;
}

// Index 0 means automatic, so it gives the fallback, as does an index outside the table or an
// invalid entry.
QColor cor(const QVector<QColor>& cores, int i, const QColor& automatica)
{
    return i > 0 && i < cores.size() && cores[i].isValid() ? cores[i] : automatica;
}
}

// On a tie the lower column wins: 1500 between edges 1000 and 2000 gives 0. An empty list also
// gives 0, so the caller must know that there are columns.
int ColunaDoLimiteRTF(const QVector<int>& limites, int limite)
{
    int melhor = 0;
    for (int i = 1; i < limites.size(); ++i)
        if (std::abs(limites[i] - limite) < std::abs(limites[melhor] - limite)) melhor = i;
    return melhor;
}

QVector<QTextLength> LargurasRTF(const LinhaRTF& linha)
{
    QVector<QTextLength> larguras;
    int antes = linha.esquerda;
    for (const CelulaRTF& c : linha.celulas) {
        larguras.append(QTextLength(QTextLength::FixedLength, px(std::clamp(c.limite - antes, kMinTwips, kMaxTwips))));
        // The edge never moves back. From a left edge of 0, limits 3000, 2000, 5000 give 200, 1
        // and about 133 pixels.
        antes = std::max(antes, c.limite);
    }
    return larguras;
}

QTextTableFormat FormatoTabelaRTF(const LinhaRTF& linha)
{
    QTextTableFormat f;
    f.setBorder(0);
    f.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    f.setBorderCollapse(true);
    f.setCellPadding(0);
    f.setCellSpacing(0);
    f.setMargin(0);
    f.setTopMargin(1);
    f.setBottomMargin(1);
    switch (linha.alinhamento) {
    case AlinhaCentro: f.setAlignment(Qt::AlignHCenter); break;
    case AlinhaDireita: f.setAlignment(Qt::AlignRight); break;
    default:
        f.setAlignment(Qt::AlignLeft);
        // Word puts the first cell's border \trgaph to the left of its text: the text stays at
        // the row's left edge plus the gap, as far as the page allows
        if (linha.esquerda > 0) f.setLeftMargin(px(std::min(linha.esquerda, kMaxTwips)));
        break;
    }
    // Widths are still measured from a negative left edge, although it sets no margin: from -108
    // to 2892 is 200 pixels.
    if (!linha.celulas.isEmpty()) f.setColumnWidthConstraints(LargurasRTF(linha));
    return f;
}

QTextTableCellFormat FormatoCelulaRTF(const LinhaRTF& linha, const CelulaRTF& c, const QVector<QColor>& cores)
{
    QTextTableCellFormat f;
    const double espaco = px(std::clamp(linha.espaco, 0, 1440));
    f.setLeftPadding(espaco);
    f.setRightPadding(espaco);
    f.setTopPadding(1);
    f.setBottomPadding(1);
    const auto borda = [&](int lado) {
        const BordaRTF& b = c.bordas[lado];
        // A border is drawn only if it was declared, has a line style and was not switched off.
        const bool tem = b.declarada && !b.nenhuma && b.estilo;
        // A thin line still gets a full pixel (10 twips would be 0.67); 150 twips caps it at 10
        // pixels.
        const double largura = tem ? std::max(1.0, px(std::clamp(b.largura, 0, 150))) : 0.0;
        const QBrush pincel(cor(cores, b.cor, Qt::black));
        const auto estilo = tem ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None;
        switch (lado) {
        case 0: f.setTopBorder(largura); f.setTopBorderBrush(pincel); f.setTopBorderStyle(estilo); break;
        case 1: f.setLeftBorder(largura); f.setLeftBorderBrush(pincel); f.setLeftBorderStyle(estilo); break;
        case 2: f.setBottomBorder(largura); f.setBottomBorderBrush(pincel); f.setBottomBorderStyle(estilo); break;
        default: f.setRightBorder(largura); f.setRightBorderBrush(pincel); f.setRightBorderStyle(estilo); break;
        }
    };
    for (int lado = 0; lado < 4; ++lado) borda(lado);
    // shading: the pattern colour over the background colour, in the given proportion
    const int sombra = std::clamp(c.sombra, 0, 10000);
    // With neither colour nor shading the background stays unset instead of being painted white.
    // At 2500, automatic colours blend to 75% white.
    if (c.fundo > 0 || sombra > 0) {
        const QColor fundo = cor(cores, c.fundo, Qt::white);
        const QColor frente = cor(cores, c.frente, Qt::black);
        const double p = sombra / 10000.0;
        f.setBackground(QColor::fromRgbF(float(fundo.redF() * (1 - p) + frente.redF() * p),
                                         float(fundo.greenF() * (1 - p) + frente.greenF() * p),
                                         float(fundo.blueF() * (1 - p) + frente.blueF() * p)));
    }
    f.setVerticalAlignment(c.vertical == 1 ? QTextCharFormat::AlignMiddle
                           : c.vertical == 2 ? QTextCharFormat::AlignBottom
                                             : QTextCharFormat::AlignTop);
    return f;
}
