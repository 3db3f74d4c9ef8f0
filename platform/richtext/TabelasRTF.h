#pragma once
// A table row as the file declares it (\trowd ... \cellx) and the Qt formats made from it.
#include <QColor>
#include <QTextLength>
#include <QTextTableCellFormat>
#include <QTextTableFormat>
#include <QVector>

struct BordaRTF {
    bool declarada = false;            // \clbrdrX was given
    bool nenhuma = false;              // \brdrnone
    bool estilo = false;               // a line style (\brdrs, \brdrdb, ...)
    int largura = 0;                   // twips (\brdrw)
    int cor = 0;                       // colour table index (\brdrcf); 0: automatic
};

struct CelulaRTF {
    int limite = 0;                    // right edge, twips from the left margin (\cellx)
    BordaRTF bordas[4];                // top, left, bottom, right
    int fundo = 0, frente = 0;         // \clcbpat, \clcfpat
    int sombra = 0;                    // \clshdng: hundredths of a percent of the pattern colour
    int vertical = 0;                  // 0 top, 1 centre, 2 bottom
    int mesclaH = 0, mesclaV = 0;      // 1 the first of merged cells (\clmgf, \clvmgf), 2 merged (\clmrg, \clvmrg)
};

struct LinhaRTF {
    int esquerda = 0;                  // \trleft
    int espaco = 0;                    // \trgaph: half the space between the texts of two cells
    int altura = 0;                    // \trrh: at least (> 0) or exactly (< 0)
    int alinhamento = 0;               // AlinhamentoRTF of \trql \trqc \trqr
    QVector<CelulaRTF> celulas;
    CelulaRTF pendente;                // the cell whose \cellx has not come yet
    int lado = -1;                     // the border of `pendente` that \brdr... words describe
};

// The column whose right edge is nearest to `limite` among the edges of the table's columns.
int ColunaDoLimiteRTF(const QVector<int>& limites, int limite);

// The table's frame: no border of its own, the row's alignment and left indent, the columns'
// widths from the cells' edges.
QTextTableFormat FormatoTabelaRTF(const LinhaRTF& linha);

// The widths of the columns whose edges are given, the first one from the row's left edge.
QVector<QTextLength> LargurasRTF(const LinhaRTF& linha);

// A cell's borders as declared (none where the file has none), shading, padding and vertical
// alignment.
QTextTableCellFormat FormatoCelulaRTF(const LinhaRTF& linha, const CelulaRTF& celula,
                                      const QVector<QColor>& cores);
