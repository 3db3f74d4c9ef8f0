// The metafile renderer on small WMF and EMF files: the records drawn at known places of the image
// (colours probed), bad records skipped, unreadable data refused; and the RTF reader showing WMF,
// EMF, DIB and device-dependent pictures at their goal size. The fixtures are written by
// metafile/gera_metarquivos.py, the libreoffice-* ones by LibreOffice.
#include "platform/richtext/LeitorRTF.h"
#include "platform/richtext/metafile/Metarquivo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {
QString pasta() { return QStringLiteral(ORQ_SOURCE_DIR "/tests/platform/richtext/metafile/"); }

QByteArray le(const QString& nome)
{
    QFile f(pasta() + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool perto(QRgb a, const QColor& b)
{
    return qAlpha(a) > 128 && std::abs(qRed(a) - b.red()) <= 48 && std::abs(qGreen(a) - b.green()) <= 48 &&
           std::abs(qBlue(a) - b.blue()) <= 48;
}

// Checks the probes on `im`; gives the failed ones. A probe is "x,y=#rrggbb" (that colour there),
// "x,y=vazio" (nothing drawn there), "x,y,w,h~#rrggbb" (the colour somewhere in the rectangle) or
// "x,y,w,h!#rrggbb" (nowhere in it).
QStringList sonda(const QImage& imagem, const QStringList& sondas)
{
    const QImage im = imagem.convertToFormat(QImage::Format_ARGB32);
    QStringList falhas;
    for (const QString& s : sondas) {
        const qsizetype sep = s.indexOf(QRegularExpression(QStringLiteral("[=~!]")));
        const QStringList n = s.left(sep).split(QLatin1Char(','));
        const QChar tipo = s[sep];
        const QString valor = s.mid(sep + 1);
        if (tipo == QLatin1Char('=')) {
            const QPoint p(n[0].toInt(), n[1].toInt());
            const QRgb v = im.pixel(p);
            const bool ok = valor == QLatin1String("vazio") ? qAlpha(v) < 64 : perto(v, QColor(valor));
            if (!ok) falhas << s + QStringLiteral(" (achado #%1 alfa %2)").arg(v & 0xFFFFFF, 6, 16, QLatin1Char('0')).arg(qAlpha(v));
            continue;
        }
        const QRect r(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
        bool achou = false;
        for (int y = r.top(); y <= r.bottom() && !achou; ++y)
            for (int x = r.left(); x <= r.right() && !achou; ++x) achou = perto(im.pixel(x, y), QColor(valor));
        if (achou != (tipo == QLatin1Char('~'))) falhas << s;
    }
    return falhas;
}

// An EMF of the header of emf-dual.emf (a 60 x 60 frame), then `registros`, then EMR_EOF.
QByteArray emf(const QByteArray& registros)
{
    QByteArray fim("\x0e\0\0\0\x14\0\0\0\0\0\0\0\0\0\0\0\x14\0\0\0", 20);
    return le(QStringLiteral("emf-dual.emf")).left(88) + registros + fim;
}

QByteArray registro(uint32_t tipo, std::initializer_list<int32_t> campos)
{
    QByteArray r;
    auto u32 = [&r](uint32_t v) { for (int i = 0; i < 4; ++i) r.append(char(v >> (8 * i))); };
    u32(tipo);
    u32(uint32_t(8 + 4 * campos.size()));
    for (int32_t c : campos) u32(uint32_t(c));
    return r;
}

QByteArray u32s(std::initializer_list<uint32_t> vs)
{
    QByteArray r;
    for (uint32_t v : vs)
        for (int i = 0; i < 4; ++i) r.append(char(v >> (8 * i)));
    return r;
}

// A BITMAPINFOHEADER.
QByteArray cabecalhoDib(int32_t largura, int32_t altura, uint16_t bits, uint32_t cores, uint32_t compressao = 0)
{
    QByteArray planosBits;
    planosBits.append(char(1)).append(char(0)).append(char(bits)).append(char(bits >> 8));
    return u32s({40, uint32_t(largura), uint32_t(altura)}) + planosBits + u32s({compressao, 0, 3780, 3780, cores, 0});
}

struct Mostrada { QSize pixels; QSize mostrada; QImage imagem; };
QList<Mostrada> imagensDe(const QTextDocument& doc)
{
    QList<Mostrada> r;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().isImageFormat()) continue;
            const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
            const QImage im = doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
            r.append({im.size(), QSize(qRound(f.width()), qRound(f.height())), im});
        }
    return r;
}
}

class TstMetarquivo : public QObject {
    Q_OBJECT
private slots:
    void desenho_data();
    void desenho();
    void ilegiveis_data();
    void ilegiveis();
    void limites_data();
    void limites();
    void dibs_data();
    void dibs();
    void rtf_data();
    void rtf();
};

void TstMetarquivo::desenho_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QSize>("tamanho");   // of the image drawn into
    QTest::addColumn<QSize>("natural");   // the picture's own size from its header; empty when none
    QTest::addColumn<QStringList>("sondas");
    // rectangle; hatch on its opaque background; ellipse in a reused object slot and its empty
    // corner; rounded rectangle and its corner; pie (upper right quarter), chord (upper half),
    // polygon, poly-polygon; pen 3 wide: a line and the upper half of a circle
    const QStringList formas {
        "30,30=#ff0000", "60,10,40,40~#00a000", "60,10,40,40~#ffffff", "130,30=#0000ff", "112,12=vazio",
        "177,30=#000000", "161,11=vazio", "40,65=#808080", "20,85=vazio", "80,65=#ffff00", "80,90=vazio",
        "130,85=#ff00ff", "167,67=#00ffff", "187,87=#00ffff", "187,67=vazio", "5,52=#000000", "220,10=#000000",
        "220,45=vazio"};
    QTest::newRow("emf formas") << "emf-formas.emf" << QSize(240, 100) << QSize(240, 100) << formas;
    QTest::newRow("wmf formas") << "wmf-formas.wmf" << QSize(240, 100) << QSize()
                                << (QStringList(formas) << "200,70,30,25~#0000ff");   // TEXTOUT
    // anisotropic window and viewport; a world transform undone by RESTOREDC; a viewport with y up
    QTest::newRow("emf mapa") << "emf-mapa.emf" << QSize(100, 100) << QSize(100, 100)
                              << QStringList {"25,25=#ff0000", "75,75=#0000ff", "75,25=#00a000", "25,75=#ffff00"};
    // intersect minus exclude; a region in device pixels replaces it; no clipping, and a clip
    // rectangle undone by RESTOREDC
    QTest::newRow("emf recorte") << "emf-recorte.emf" << QSize(100, 100) << QSize(100, 100)
        << QStringList {"15,15=#ff0000", "30,30=vazio", "65,65=vazio", "80,80=#0000ff", "5,5=vazio",
                        "50,5=#00a000", "5,95=vazio"};
    // bold 30 px text centred on its baseline at x 100, then small red text from the top left
    QTest::newRow("emf texto") << "emf-texto.emf" << QSize(200, 60) << QSize(200, 60)
        << QStringList {"50,10,100,32~#0000ff", "0,15,40,45!#0000ff", "160,15,40,45!#0000ff", "0,0,20,15~#ff0000",
                        "30,0,170,60!#ff0000"};
    // a 2x2 bottom-up DIB stretched (no blending), an 8-bit DIB through its palette, a 32-bit one
    // stretched, a transfer with no bitmap (PATCOPY: the brush)
    const QStringList bitmaps {"10,10=#ff0000", "30,10=#ffffff", "10,30=#0000ff", "30,30=#00a000", "60,10=#0080ff",
                               "90,10=#ff00ff", "110,10=#ffff00", "60,30=vazio"};
    QTest::newRow("emf bitmaps") << "emf-bitmaps.emf" << QSize(120, 40) << QSize(120, 40) << bitmaps;
    QTest::newRow("wmf bitmaps") << "wmf-bitmaps.wmf" << QSize(160, 40) << QSize()
                                 << (QStringList(bitmaps) << "140,30=#00a000" << "141,30=vazio");   // SETDIBTODEV
    // EMF+ records in comments (a green fill) are not drawn; the EMF records are
    QTest::newRow("emf+ dual") << "emf-dual.emf" << QSize(60, 60) << QSize(60, 60)
                               << QStringList {"30,30=#ff0000", "0,0,60,60!#00ff00"};
    // a path filled, then a path made the clipping region
    QTest::newRow("emf caminho") << "emf-caminho.emf" << QSize(100, 100) << QSize(100, 100)
        << QStringList {"50,30=#00a000", "55,75=#00a000", "10,90=#0000ff", "35,65=#0000ff", "90,90=vazio"};
    // between two rectangles: too many points, an unknown type, a missing object, a bitmap
    // outside its record, a record cut short; the last record runs past the end
    QTest::newRow("emf registros ruins") << "emf-ruim.emf" << QSize(100, 50) << QSize(100, 50)
                                         << QStringList {"20,25=#ff0000", "80,25=#0000ff", "50,25=vazio"};
    // window 2000 x 1000; clipping by rectangles inside SAVEDC/RESTOREDC; a region object selected
    // as the clipping region; a selection of a non-region clears it
    QTest::newRow("wmf recorte") << "wmf-recorte.wmf" << QSize(200, 100) << QSize()
        << QStringList {"15,15=#ff0000", "30,30=vazio", "70,70=vazio", "160,75=#0000ff", "100,75=vazio",
                        "100,5=#00a000"};
    // the placeable header's box (1000 x 500 at 1000 units an inch): its left half red
    QTest::newRow("wmf placeable") << "wmf-placeable.wmf" << QSize(100, 50) << QSize(96, 48)
                                   << QStringList {"25,25=#ff0000", "75,25=vazio"};
    // LibreOffice's own export of libreoffice-formas.svg
    const QStringList lo {"90,60=#ff0000", "290,55=#0000ff", "90,230=#00c000", "205,150,125,45~#000000",
                          "245,235=#ffff00", "330,235=#ff00ff"};
    QTest::newRow("libreoffice emf") << "libreoffice-formas.emf" << QSize(372, 272) << QSize(372, 272) << lo;
    QTest::newRow("libreoffice wmf") << "libreoffice-formas.wmf" << QSize(372, 272) << QSize(373, 273) << lo;
}

void TstMetarquivo::desenho()
{
    QFETCH(QString, arquivo);
    QFETCH(QSize, tamanho);
    QFETCH(QSize, natural);
    QFETCH(QStringList, sondas);
    const QByteArray dados = le(arquivo);
    QVERIFY(!dados.isEmpty());
    QCOMPARE(TamanhoMetarquivo(dados).toSize(), natural);
    QImage im(tamanho, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    QVERIFY(DesenhaMetarquivo(dados, im));
    const QStringList falhas = sonda(im, sondas);
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QStringLiteral("; "))));
}

void TstMetarquivo::ilegiveis_data()
{
    QTest::addColumn<QByteArray>("dados");
    QTest::addColumn<bool>("lido");   // read (records played) or refused (nothing drawn)
    const QByteArray emf = le(QStringLiteral("emf-dual.emf"));
    const QByteArray wmf = le(QStringLiteral("wmf-placeable.wmf"));
    QTest::newRow("vazio") << QByteArray() << false;
    QTest::newRow("texto") << QByteArray("0123456789abcdef") << false;
    QTest::newRow("emf sem assinatura") << QByteArray(emf).replace(40, 4, "XEMF") << false;
    QTest::newRow("emf maior que os dados") << emf.left(87) << false;
    QByteArray semQuadro(32, '\0');
    semQuadro.replace(8, 8, QByteArray(8, '\xff'));   // bounds (0,0)-(-1,-1), frame (0,0)-(0,0)
    QTest::newRow("emf sem quadro nem limites") << QByteArray(emf).replace(8, 32, semQuadro) << false;
    QTest::newRow("wmf cabecalho curto") << wmf.left(22 + 17) << false;
    QTest::newRow("wmf cabecalho de outro tamanho") << QByteArray(wmf).replace(22 + 2, 1, "\x08") << false;
    QTest::newRow("emf so o cabecalho") << emf.left(88) << true;
    QTest::newRow("wmf registros cortados") << wmf.left(wmf.size() - 9) << true;
    // found by the fuzz target
    QTest::newRow("achado: arco a partir de uma caixa vazia") << le(QStringLiteral("achado-arcto-caixa-vazia.emf")) << true;
    QTest::newRow("achado: dib com indice alem da tabela") << le(QStringLiteral("achado-dib-indice-alem-da-tabela.emf")) << true;
}

void TstMetarquivo::ilegiveis()
{
    QFETCH(QByteArray, dados);
    QFETCH(bool, lido);
    QImage im(40, 30, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    QCOMPARE(DesenhaMetarquivo(dados, im), lido);
    if (!lido) {
        QImage vazia(40, 30, QImage::Format_ARGB32_Premultiplied);
        vazia.fill(Qt::transparent);
        QCOMPARE(im, vazia);
    }
}

void TstMetarquivo::limites_data()
{
    QTest::addColumn<QByteArray>("dados");
    QTest::addColumn<QSize>("tamanho");
    const QByteArray pincel = registro(37, {int32_t(0x80000004)});   // BLACK_BRUSH
    QTest::newRow("cem mil retangulos sobre toda a imagem")
        << emf(pincel + registro(43, {-10, -10, 70, 70}).repeated(100000)) << QSize(2000, 2000);
    // shapes and wide lines thousands of times larger than the picture
    const QByteArray enorme = registro(3, {0, 0, 0, 0, 3, -300000, -300000, 300000, 300000, -300000, 300000});
    const QByteArray caneta = registro(38, {1, 0, 10, 0, 0}) + registro(37, {1});
    QTest::newRow("formas enormes") << emf(pincel + caneta + enorme.repeated(1000)) << QSize(400, 300);
    QTest::newRow("linhas largas enormes")
        << emf(caneta + registro(4, {0, 0, 0, 0, 3, -300000, -300000, 300000, 300000, -300000, 300000}).repeated(1000))
        << QSize(400, 300);
    // a polygon of more points than the cap, each of them there
    QByteArray muitos = registro(3, {0, 0, 0, 0, 100001});
    muitos.replace(4, 4, QByteArray::fromRawData("\0\0\0\0", 4));
    const uint32_t tam = 8 + 20 + 100001 * 8;
    for (int i = 0; i < 4; ++i) muitos[4 + i] = char(tam >> (8 * i));
    muitos.append(QByteArray(100001 * 8, '\x01'));
    QTest::newRow("pontos demais") << emf(pincel + muitos.repeated(20)) << QSize(400, 300);
    // found by the fuzz target: a mirrored transfer whose source rectangle is far larger than its
    // 2 x 2 bitmap (a 3 GB copy)
    QTest::newRow("achado: espelho de origem enorme") << le(QStringLiteral("achado-espelho-enorme.wmf")) << QSize(160, 120);
}

void TstMetarquivo::limites()
{
    QFETCH(QByteArray, dados);
    QFETCH(QSize, tamanho);
    QImage im(tamanho, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    QElapsedTimer t;
    t.start();
    QVERIFY(DesenhaMetarquivo(dados, im));
    QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
}

void TstMetarquivo::dibs_data()
{
    QTest::addColumn<QByteArray>("dib");
    QTest::addColumn<QSize>("tamanho");   // 0 x 0: refused
    QTest::addColumn<QStringList>("sondas");
    const QByteArray verdeVermelho = u32s({0x0000FF00, 0x00FF0000});   // a table: green, red
    // a pixel naming colour 200 of a table of two: black, never a read past the table
    QTest::newRow("8 bits, indice alem da tabela") << cabecalhoDib(2, 1, 8, 2) + verdeVermelho + QByteArray("\x00\xc8\0\0", 4)
                                                   << QSize(2, 1) << QStringList {"0,0=#00ff00", "1,0=#000000"};
    QTest::newRow("de cima para baixo") << cabecalhoDib(1, -2, 24, 0) + QByteArray("\0\0\xff\0\xff\0\0\0", 8)
                                        << QSize(1, 2) << QStringList {"0,0=#ff0000", "0,1=#0000ff"};
    QByteArray core = u32s({12});
    core.append("\x01\0\x02\0\x01\0\x18\0", 8);
    QTest::newRow("cabecalho core") << core + QByteArray("\xff\0\0\0\0\0\xff\0", 8) << QSize(1, 2)
                                    << QStringList {"0,0=#ff0000", "0,1=#0000ff"};
    QTest::newRow("bits curtos: preto") << cabecalhoDib(2, 2, 24, 0) + QByteArray("\0\0\xff", 3) << QSize(2, 2)
                                        << QStringList {"0,1=#ff0000", "1,1=#000000", "0,0=#000000"};
    QTest::newRow("rle8") << cabecalhoDib(2, 1, 8, 2, 1) + verdeVermelho + QByteArray("\x02\x00\x00\x01", 4)
                          << QSize(2, 1) << QStringList {"0,0=#00ff00", "1,0=#00ff00"};
    QTest::newRow("acima dos limites") << cabecalhoDib(20000, 1, 24, 0) << QSize(0, 0) << QStringList {};
    QTest::newRow("profundidade invalida") << cabecalhoDib(2, 2, 7, 0) + QByteArray(16, '\0') << QSize(0, 0) << QStringList {};
}

void TstMetarquivo::dibs()
{
    QFETCH(QByteArray, dib);
    QFETCH(QSize, tamanho);
    QFETCH(QStringList, sondas);
    const QImage im = LeDib(dib, LimitesMetarquivo());
    QCOMPARE(im.size(), tamanho);
    const QStringList falhas = sonda(im, sondas);
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QStringLiteral("; "))));
}

void TstMetarquivo::rtf_data()
{
    QTest::addColumn<int>("indice");       // of the picture in metarquivos.rtf
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSize>("mostrada");
    QTest::addColumn<QStringList>("sondas");
    QTest::newRow("emfblip") << 0 << QSize(200, 150) << QSize(200, 150)
                             << QStringList {"48,33=#ff0000", "156,30=#0000ff", "48,127=#00c000", "132,130=#ffff00"};
    QTest::newRow("wmetafile8") << 1 << QSize(200, 150) << QSize(200, 150)
                                << QStringList {"48,33=#ff0000", "156,30=#0000ff", "48,127=#00c000", "178,130=#ff00ff"};
    // the \shppict picture (EMF) and not its \nonshppict fallback (WMF, which draws text)
    QTest::newRow("shppict") << 2 << QSize(240, 100) << QSize(240, 100)
                             << QStringList {"30,30=#ff0000", "200,70,30,25!#0000ff"};
    QTest::newRow("dibitmap") << 3 << QSize(2, 2) << QSize(40, 40)
                              << QStringList {"0,0=#ff0000", "1,0=#ffffff", "0,1=#0000ff", "1,1=#00a000"};
    QTest::newRow("wbitmap") << 4 << QSize(4, 2) << QSize(40, 20) << QStringList {"3,0=#ff0000", "3,1=#00a000"};
    QTest::newRow("ilegivel: caixa vazia") << 5 << QSize(1, 1) << QSize(60, 30) << QStringList {"0,0=vazio"};
    // the text narrowed with the picture, as the shapes are
    QTest::newRow("picscalex picscaley") << 6 << QSize(120, 200) << QSize(120, 200)
                                         << QStringList {"15,60=#ff0000", "100,150,12,50~#0000ff", "112,150,8,50!#0000ff"};
    QTest::newRow("sem goal: picw pich") << 7 << QSize(96, 48) << QSize(96, 48)
                                         << QStringList {"24,24=#ff0000", "72,24=vazio"};
}

void TstMetarquivo::rtf()
{
    QFETCH(int, indice);
    QFETCH(QSize, pixels);
    QFETCH(QSize, mostrada);
    QFETCH(QStringList, sondas);
    QTextDocument doc;
    QVERIFY(LeRTF(le(QStringLiteral("metarquivos.rtf")), &doc));
    const QList<Mostrada> ims = imagensDe(doc);
    QCOMPARE(ims.size(), 8);
    QCOMPARE(ims[indice].pixels, pixels);
    QCOMPARE(ims[indice].mostrada, mostrada);
    const QStringList falhas = sonda(ims[indice].imagem, sondas);
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QStringLiteral("; "))));
}

QTEST_MAIN(TstMetarquivo)
#include "tst_metarquivo.moc"
