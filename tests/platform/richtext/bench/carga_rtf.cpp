// Loads RTF files with our reader, for timing against other converters (not a test).
//   orq_rtf_carga visao FILE...   load each file into a shown view of the program's large text
//                                 view's size and font, until its layout is done
//   orq_rtf_carga carga FILE...   read each file into a document and lay it out
//   orq_rtf_carga le FILE...      read each file into a document only
//   orq_rtf_carga texto FILE      print the document's text, one block a line
//   orq_rtf_carga imagens FILE    print each picture's pixel size and shown size
//   orq_rtf_carga desenha FILE PNG draw the document's top to a picture
//   orq_rtf_carga gera FILE MB    write a large RTF with tables and PNG/JPEG pictures
#include "platform/richtext/LeitorRTF.h"
#include "platform/richtext/VisaoRTF.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdio>

namespace {
// Paints a square test picture, encodes it in the named format and returns the bytes as hex
// digits, the default form of picture data inside \pict. Hex doubles the encoded size.
QByteArray imagem(const char* formato, int lado, int semente)
{
    QImage im(lado, lado, QImage::Format_RGB32);
    QPainter p(&im);
    // The seed picks the hue, wrapped to 0..359: seed 1 gives 37, seed 2 gives 74.
    p.fillRect(im.rect(), QColor::fromHsv(semente * 37 % 360, 160, 230));
    p.setPen(Qt::black);
    for (int i = 0; i < lado; i += 8) p.drawLine(0, i, lado - i, lado);
    p.end();
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    im.save(&buf, formato);
    return b.toHex();
}

// Writes until the file reaches mb megabytes, overshooting by at most one pass of the loop. With
// mb at zero or below, which includes text that toInt() can't parse, only the header and closing
// brace are written.
int gera(const QString& caminho, int mb)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
            "{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fmodern\\fcharset0 Courier New;}}\n"
            "{\\colortbl;\\red0\\green0\\blue0;\\red200\\green0\\blue0;\\red0\\green90\\blue160;}\n"
            "{\\info{\\title Documento grande}}\n");
    const QByteArray png = imagem("png", 96, 1), jpeg = imagem("jpeg", 128, 2);
    // The fixed seed repeats the same word sequence on each run, so timings compare like with
    // like.
    QRandomGenerator r(12345);
    static const char* const palavras[] = {"esp\\'e9cie", "amea\\'e7ada", "habitat", "popula\\'e7\\'e3o",
        "regi\\'e3o", "floresta", "{\\b rara}", "{\\i Tobiru}", "{\\cf2 cr\\'edtica}", "ninho",
        "\\u8220\\'93aves\\u8221\\'94", "mata", "rio", "{\\ul vulner\\'e1vel}"};
    const qint64 alvo = qint64(mb) * 1024 * 1024;
    int n = 0;
    while (f.size() < alvo) {
        QByteArray par = "\\pard\\sa120\\fi360\\qj\\f0\\fs22 ";
        for (int i = 0; i < 120; ++i) {
            par += palavras[r.bounded(int(std::size(palavras)))];
            par += ' ';
        }
        par += "\\par\n";
        f.write(par);
        if (++n % 20 == 0) {   // a table of 3 x 4
            QByteArray t;
            for (int linha = 0; linha < 3; ++linha) {
                // \cellx gives each cell's right edge from the table's left, not its width, so
                // these are four cells of 2000 twips.
                t += "\\trowd\\trgaph70\\cellx2000\\cellx4000\\cellx6000\\cellx8000\n";
                for (int c = 0; c < 4; ++c)
                    t += "\\pard\\intbl\\qc{\\f1\\fs18 c\\'e9lula " + QByteArray::number(linha) + "." + QByteArray::number(c) + "}\\cell\n";
                t += "\\row\n";
            }
            // Clears \intbl, so the next paragraph falls outside the table.
            t += "\\pard\n";
            f.write(t);
        }
        if (n % 50 == 0) {
            // Pictures alternate: n = 50 gives 1, a PNG; n = 100 gives 2 % 2 = 0, a JPEG.
            const bool p = (n / 50) % 2;
            // The newline after \pichgoal1440 ends the number. Without it the PNG's first hex
            // digits, 8950, would be read as part of the goal height. Both kinds are shown one
            // inch square (1440 twips), whatever their pixel size.
            f.write(QByteArray("{\\pict") + (p ? "\\pngblip\\picw96\\pich96" : "\\jpegblip\\picw128\\pich128") +
                    "\\picwgoal1440\\pichgoal1440\n" + (p ? png : jpeg) + "}\\par\n");
        }
    }
    f.write("}\n");
    return 0;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() >= 3 && a[1] == "visao") {
        // TxtGrande: 7470 x 4725 twips, no frame, Monospac821 BT 8.25 pt, a scroll bar as needed
        VisaoRTF v;
        v.setFrameShape(QFrame::NoFrame);
        QFont fonte(QStringLiteral("Monospac821 BT"), -1);
        fonte.setPointSizeF(8.25);
        fonte.setStyleHint(QFont::Monospace);
        v.setFont(fonte);
        v.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        v.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v.setGeometry(0, 0, 7470 / 15, 4725 / 15);
        v.show();
        for (int i = 2; i < a.size(); ++i) {
            QElapsedTimer t;
            t.start();
            if (!v.CarregaRTF(a[i])) return 2;
            const qint64 carga = t.elapsed();
            // the view lays out the rest in steps on the event loop: wait until it is done
            while (v.document()->documentLayout()->documentSize().height() <= 0) app.processEvents();
            app.processEvents();
            std::fprintf(stderr, "%s: %lld ms load, %lld ms total, text width %g, scroll bar %s\n",
                         qPrintable(a[i]), carga, t.elapsed(), v.document()->textWidth(),
                         v.verticalScrollBar()->isVisible() ? "shown" : "hidden");
        }
        return 0;
    }
    if (a.size() >= 4 && a[1] == "gera") return gera(a[2], a[3].toInt());
    if (a.size() >= 4 && a[1] == "desenha") {   // draws the first page of a document to a PNG
        QFile f(a[2]);
        QTextDocument doc;
        if (!f.open(QIODevice::ReadOnly) || !LeRTF(f.readAll(), &doc)) return 2;
        doc.setTextWidth(700);
        QImage im(700, 1000, QImage::Format_RGB32);
        im.fill(Qt::white);
        QPainter p(&im);
        doc.drawContents(&p, QRectF(0, 0, 700, 1000));
        p.end();
        return im.save(a[3]) ? 0 : 3;
    }
    if (a.size() >= 3 && (a[1] == "carga" || a[1] == "le" || a[1] == "texto" || a[1] == "imagens")) {
        for (int i = 2; i < a.size(); ++i) {
            QFile f(a[i]);
            if (!f.open(QIODevice::ReadOnly)) return 1;
            QTextDocument doc;
            if (!LeRTF(f.readAll(), &doc)) return 2;
            if (a[1] == "le") {
            } else if (a[1] == "carga") {
                doc.setTextWidth(800);
                doc.documentLayout()->documentSize();
            } else if (a[1] == "imagens") {
                for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
                    for (auto it = b.begin(); !it.atEnd(); ++it)
                        if (it.fragment().charFormat().isImageFormat()) {
                            const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                            const QImage im = doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
                            std::printf("%dx%d %gx%g\n", im.width(), im.height(), f.width(), f.height());
                        }
            } else {
                for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
                    std::printf("%s%s\n", b.blockFormat().hasProperty(PropriedadeNotaRTF) ? "[nota] " : "",
                                b.text().toUtf8().constData());
            }
        }
        return 0;
    }
    std::fprintf(stderr, "uso: orq_rtf_carga carga ARQUIVO... | texto ARQUIVO | gera ARQUIVO MB\n");
    return 1;
}
