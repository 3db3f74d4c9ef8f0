#pragma once
// The sample book's pictures, drawn with QPainter: everything that shows the region is drawn from
// its one outline (sample/regiao/contorno.json).
#include <QImage>
#include <QPolygonF>
#include <QSize>
#include <QString>

struct Contorno {
    QSizeF quadro;      // the frame of the points (800 x 511)
    QPolygonF pontos;
};

bool LeContorno(const QString& caminho, Contorno* contorno, QString* erro);

// The outline scaled by one factor to fit `destino` and centred in it.
QPolygonF ContornoEm(const Contorno& contorno, const QRectF& destino);

// The maps window's background: the region's shape in near-black on white, no text, no
// antialiasing (two colours only), in the outline's own frame.
QImage DesenhaFundoMapas(const Contorno& contorno);
inline constexpr QRgb CorRegiaoFundo = 0xFF1A1A1A;

QImage DesenhaIcone(int lado);
QImage DesenhaLogo(const Contorno& contorno);                 // 358 x 301

// A drawn illustration of an animal of group 1..8, marked "ilustração" in a corner. `vista` 0 shows
// the whole animal in its habitat; 1 the animal from its other side and closer, against another
// part of the habitat; 2 and later a pair.
QImage DesenhaIlustracao(int grupo, const QString& nome, quint32 semente, QSize tamanho, int vista = 0);
// Occurrence map of the region: the outline with the records as red dots.
QImage DesenhaMapaRegiao(const Contorno& contorno, const QString& nome, quint32 semente);
// Country map: the states as tiles labelled with their abbreviations, those with confirmed records
// in red, the region drawn in its own shape, and a legend.
QImage DesenhaMapaPais(const Contorno& contorno, const QString& nome, quint32 semente);

inline const QSize TamanhoLogo(358, 301);
inline const QSize TamanhoFotoMax(366, 276);
