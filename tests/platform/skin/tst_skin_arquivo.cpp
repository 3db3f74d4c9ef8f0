// The skin file as outside input: crafted containers, descriptions and pictures fail the load
// with a message and never crash; what is drawn is decoded only from checked bytes.
#include "platform/skin/Skin.h"
#include "tests/platform/files/NaoRegulares.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <sys/stat.h>

using namespace skin;

namespace {

// ORQ_SKIN_FIXTURES must expand to a string literal, since QStringLiteral works only on one. The
// tests take basica.skn from this folder and damage only copies of it.
const QString kFixtures = QStringLiteral(ORQ_SKIN_FIXTURES);

// A file that can't be opened and an empty file both give an empty array, so callers check the
// result before they read offsets from it.
QByteArray leTudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool grava(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Reads four bytes with the highest first. There is no bounds check: p + 4 must not pass the end
// of b.
quint32 be32(const QByteArray& b, qint64 p)
{
    // Through plain char a byte such as 0xF0 could be negative and its sign would fill the upper
    // bits of the result; uchar keeps it at 240.
    const auto* u = reinterpret_cast<const uchar*>(b.constData() + p);
    return quint32(u[0]) << 24 | quint32(u[1]) << 16 | quint32(u[2]) << 8 | u[3];
}
quint16 be16(const QByteArray& b, qint64 p)
{
    const auto* u = reinterpret_cast<const uchar*>(b.constData() + p);
    return quint16(u[0] << 8 | u[1]);
}
// Overwrites four bytes in place and never grows the array. Writing through operator[] detaches,
// so patching a copy leaves the array it was copied from intact.
void poe32(QByteArray& b, qint64 p, quint32 v)
{
    // The shifts run 24, 16, 8, 0: 60000 (0xEA60) is stored as 00 00 EA 60.
    for (int i = 0; i < 4; ++i)
        b[p + i] = char(v >> (24 - 8 * i));
}
void poe16(QByteArray& b, qint64 p, quint16 v)
{
    b[p] = char(v >> 8);
    b[p + 1] = char(v);
}

// Where things sit in a compiled skin (version 3 nodes of 22 bytes, from the header's offsets).
struct Mapa {
    // These three are offsets from the start of the file. The offsets kept inside nodes are
    // relative instead: names count from nomes, data blocks from dados.
    qint64 arvore, dados, nomes;
    // Node 0 is the root, so node 2 starts at arvore + 44. The product is taken in 64 bits.
    qint64 no(int i) const { return arvore + 22 * qint64(i); }
};
Mapa mapaDe(const QByteArray& b)
{
    // The header words at 8, 12 and 16 hold tree, data and names, in the order of the fields. The
    // version sits before them, at 4.
    return {be32(b, 8), be32(b, 12), be32(b, 16)};
}
// The index of the root's child with that name.
int filho(const QByteArray& b, const QString& nome)
{
    const Mapa m = mapaDe(b);
    // In a folder's node the child count is at +6 and the index of the first child at +10.
    // Children are consecutive nodes, so a first index and a count are enough to walk them.
    const quint32 n = be32(b, m.no(0) + 6), primeiro = be32(b, m.no(0) + 10);
    for (quint32 i = primeiro; i < primeiro + n; ++i) {
        // A node begins with the offset of its name inside the names block.
        const qint64 at = m.nomes + be32(b, m.no(int(i)));
        QString s;
        // A name entry is a 2-byte length, a 4-byte hash and then UTF-16 units, hence the +6. For
        // "skin.json" the length is 9 and the last unit is at +22.
        for (int k = 0; k < be16(b, at); ++k)
            s += QChar(be16(b, at + 6 + 2 * k));
        if (s == nome)
            return int(i);
    }
    // Not found is -1 and the root is 0, so a caller testing for more than 0 rules out both.
    return -1;
}

// Compiles a skin folder written from `arquivos` (path -> bytes) with rcc, as the build does.
QByteArray compila(const QTemporaryDir& tmp, const QMap<QString, QByteArray>& arquivos, bool comprime = true)
{
    // Returns the bytes of the compiled skin, or an empty array when a source file can't be
    // written or rcc fails.
    const QString pasta = tmp.path() + "/fonte";
    QDir().mkpath(pasta);
    QString qrc = "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (auto it = arquivos.begin(); it != arquivos.end(); ++it) {
        // A key may name a file in a subfolder, which has to exist before the file is written.
        QDir().mkpath(QFileInfo(pasta + '/' + it.key()).path());
        if (!grava(pasta + '/' + it.key(), it.value()))
            return {};
        // The alias makes the key the path inside the skin, while rcc reads the bytes from the
        // absolute path. Key and folder go in unescaped, so they must hold no XML special
        // characters.
        qrc += QStringLiteral("<file alias=\"%1\">%2/%1</file>\n").arg(it.key(), pasta);
    }
    qrc += "</qresource>\n</RCC>\n";
    grava(tmp.path() + "/s.qrc", qrc.toUtf8());
    // Without zstd, rcc leaves entries either plain or zlib-compressed.
    QStringList args{"--binary", "--no-zstd", "-o", tmp.path() + "/s.skn", tmp.path() + "/s.qrc"};
    if (!comprime)
        args.insert(1, "--no-compress");
    QProcess p;
    p.start(QStringLiteral(ORQ_RCC), args);
    // Covers an rcc that can't be started, one still running after 10 seconds and one that reports
    // an error.
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return {};
    return leTudo(tmp.path() + "/s.skn");
}

// A plain picture of that size, encoded in that format.
QByteArray codificada(int largura, int altura, const char* formato)
{
    QImage img(largura, altura, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels; the fill gives the picture defined content.
    img.fill(QColor(218, 37, 29));
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, formato);
    return b;
}
QByteArray png(int largura, int altura) { return codificada(largura, altura, "PNG"); }
QByteArray bmp(int largura, int altura) { return codificada(largura, altura, "BMP"); }

QByteArray janelaComImagem(const char* extra = "")
{
    // extra lands inside the elements list, so it must be empty or hold complete JSON elements.
    // The window is 40 x 30, the size imagens() expects of the drawn result.
    return QByteArrayLiteral(R"({"format": 1, "windows": {"J": {"size": [40, 30],
        "background": {"image": "a.png"}, "elements": [)") + extra + "]}}}";
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus _data. Most rows carry a
// piece of the expected message, so a load that fails for another reason does not pass.
class TstSkinArquivo : public QObject {
    Q_OBJECT

    // Loads the bytes as a skin file; with a window applied and drawn when it loads.
    static bool carrega(const QTemporaryDir& tmp, const QByteArray& bytes, QString* erro, QImage* foto = nullptr)
    {
        // The file stays in tmp after the call; imagens() hands this same path to the external
        // checker.
        const QString caminho = tmp.path() + "/teste.skn";
        if (!grava(caminho, bytes))
            return false;
        Skin s;
        const bool ok = s.CarregaSkin(caminho);
        *erro = s.ultimoErro();
        if (ok) {
            QWidget w;
            // J is the window name in the descriptions compiled here; Teste is tried only if J
            // can't be applied. If neither applies, foto is left untouched.
            if (s.AplicaJanela(&w, QStringLiteral("J")) || s.AplicaJanela(&w, QStringLiteral("Teste"))) {
                // grab() renders the widget without showing it, so the skin's drawing code really
                // runs.
                QImage img = w.grab().toImage();
                if (foto)
                    *foto = img;
            }
        }
        return ok;
    }

private slots:
    // The container: every offset and length is checked against the file before it is used.
    void recipienteCorrompido_data()
    {
        // caso selects the damage in the test's if chain and trecho is the expected piece of the
        // message. A key that matches no branch leaves the fixture whole, and the test then fails
        // because the skin loads.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("trecho");
        QTest::newRow("cabeçalho cortado") << "cabecalho" << "não é um arquivo de skin";
        QTest::newRow("versão desconhecida") << "versao" << "versão";
        QTest::newRow("árvore além do fim") << "arvore" << "fora";
        QTest::newRow("nomes além do fim") << "nomes" << "fora";
        QTest::newRow("dados além do fim") << "dados" << "fora";
        QTest::newRow("raiz com filhos demais") << "filhos" << "nó da árvore fora";
        QTest::newRow("primeiro filho além da árvore") << "primeiro" << "nó da árvore fora";
        QTest::newRow("pasta que é filha de si mesma") << "ciclo" << "repetido";
        QTest::newRow("nome fora do bloco de nomes") << "nome" << "nome inválido";
        QTest::newRow("nome comprido além do bloco") << "tamNome" << "nome inválido";
        QTest::newRow("bloco de dados fora do arquivo") << "bloco" << "fora do arquivo";
        QTest::newRow("tamanho do bloco além do fim") << "tamBloco" << "fora do arquivo";
        QTest::newRow("comprimido que diz inflar 4 GB") << "inflado" << "grande demais";
        QTest::newRow("comprimido com bytes trocados") << "zlib" << "corrompido";
        QTest::newRow("compressão zstd") << "zstd" << "zstd";
        QTest::newRow("marcas desconhecidas") << "marcas" << "marcas desconhecidas";
        QTest::newRow("arquivo cortado ao meio") << "metade" << "fora";
    }
    void recipienteCorrompido()
    {
        QFETCH(QString, caso);
        QFETCH(QString, trecho);
        QTemporaryDir tmp;
        QByteArray b = leTudo(kFixtures + "/basica.skn");
        // mapaDe and filho read without bounds checks, so a missing or tiny fixture has to stop
        // the test here.
        QVERIFY(b.size() > 100);
        const Mapa m = mapaDe(b);
        const int json = filho(b, QStringLiteral("skin.json"));
        QVERIFY(json > 0);
        const qint64 no = m.no(json);
        QVERIFY(be16(b, no + 4) & 0x01);     // the description is compressed
        // A file node keeps its data offset at +10. A compressed block is a 4-byte length, a
        // 4-byte inflated size and then the zlib stream at +8.
        const qint64 bloco = m.dados + be32(b, no + 10);
        // Each branch spoils one thing. Cutting at 18 splits the names offset held at 16 to 19.
        // "ciclo" turns node 1 into a folder whose single child is node 1. "zlib" overwrites bytes
        // 12 to 39 of the block, leaving both sizes and the start of the stream intact, so the
        // damage shows only on inflating. "marcas" keeps the compressed bit and adds 0x40.
        if (caso == "cabecalho") b.truncate(18);
        else if (caso == "versao") poe32(b, 4, 9);
        else if (caso == "arvore") poe32(b, 8, quint32(b.size() + 100));
        else if (caso == "nomes") poe32(b, 16, 0xFFFFFFF0);
        else if (caso == "dados") poe32(b, 12, 0x7FFFFFFF);
        else if (caso == "filhos") poe32(b, m.no(0) + 6, 0xFFFFFFFF);
        else if (caso == "primeiro") poe32(b, m.no(0) + 10, 0x00FFFFFF);
        else if (caso == "ciclo") { poe16(b, m.no(1) + 4, 0x02); poe32(b, m.no(1) + 6, 1); poe32(b, m.no(1) + 10, 1); }
        else if (caso == "nome") poe32(b, no, 0x7FFFFFF0);
        else if (caso == "tamNome") poe16(b, m.nomes + be32(b, no), 0xFFFF);
        else if (caso == "bloco") poe32(b, no + 10, 0x7FFFFFF0);
        else if (caso == "tamBloco") poe32(b, bloco, 0x7FFFFFFF);
        else if (caso == "inflado") poe32(b, bloco + 4, 0xFFFFFFFF);
        else if (caso == "zlib") { for (int i = 12; i < 40; ++i) b[bloco + i] = char(0xA5); }
        else if (caso == "zstd") poe16(b, no + 4, 0x04);
        else if (caso == "marcas") poe16(b, no + 4, 0x41);
        else if (caso == "metade") b.truncate(b.size() / 2);
        QString erro;
        QVERIFY(!carrega(tmp, b, &erro));
        // The message is checked too, since a load refused for a different reason would also
        // return false.
        QVERIFY2(erro.contains(trecho), qPrintable(erro));
    }

    // The description: every number within its range, checked before any cast.
    void numerosForaDoIntervalo_data()
    {
        QTest::addColumn<QByteArray>("elemento");
        QTest::addColumn<QString>("trecho");
        // 1e300 is a valid JSON number but fits no integer type, and casting such a double to one
        // is undefined behaviour in C++.
        QTest::newRow("z enorme") << QByteArray(R"({"name": "B", "kind": "button", "rect": [0, 0, 5, 5], "z": 1e300})")
                                  << "z: deve ser um inteiro";
        // A signed 64-bit integer ends near -9.22e18, so -1e19 doesn't fit even there; 9.3e18 in
        // the next row passes the upper end in the same way.
        QTest::newRow("min além dos inteiros") << QByteArray(R"({"name": "S", "kind": "scrollbar", "rect": [0, 0, 5, 50], "min": -1e19})")
                                               << "min: deve ser um inteiro";
        QTest::newRow("max além dos inteiros") << QByteArray(R"({"name": "S", "kind": "scrollbar", "rect": [0, 0, 5, 50], "max": 9.3e18})")
                                               << "max: deve ser um inteiro";
        QTest::newRow("passo fracionário") << QByteArray(R"({"name": "S", "kind": "scrollbar", "rect": [0, 0, 5, 50], "stepA": 0.5})")
                                           << "stepA: deve ser um inteiro";
        // 1e12 fits in 64 bits but not in a 32-bit int, whose maximum is 2147483647.
        QTest::newRow("retângulo além do intervalo") << QByteArray(R"({"name": "B", "kind": "button", "rect": [0, 0, 1e12, 5]})")
                                                     << "rect: deve ser um inteiro";
        // 1e308 is still a finite double, so it is the range of the radius that must refuse it.
        QTest::newRow("raio enorme") << QByteArray(R"({"name": "B", "kind": "button", "rect": [0, 0, 5, 5], "look": {"normal": {"radius": 1e308}}})")
                                     << "radius: deve ser um número entre";
    }
    void numerosForaDoIntervalo()
    {
        QFETCH(QByteArray, elemento);
        QFETCH(QString, trecho);
        QTemporaryDir tmp;
        // The picture is valid and the rest of the description is fixed, which leaves the element
        // as the cause of the failure.
        const QByteArray skn = compila(tmp, {{"skin.json", janelaComImagem(elemento)}, {"a.png", png(4, 4)}});
        QVERIFY(!skn.isEmpty());
        QString erro;
        QVERIFY(!carrega(tmp, skn, &erro));
        QVERIFY2(erro.contains(trecho), qPrintable(erro));
    }

    void janelaGrandeDemais()
    {
        QTemporaryDir tmp;
        // At four bytes a pixel, 100000 x 100000 would need 40 GB, and its pixel count of 10^10
        // overflows 32 bits.
        const QByteArray skn = compila(tmp, {{"skin.json", R"({"format": 1, "windows": {"J": {"size": [100000, 100000]}}})"}});
        QString erro;
        QVERIFY(!carrega(tmp, skn, &erro));
        QVERIFY2(erro.contains("size: deve estar entre 1 e 4096"), qPrintable(erro));
    }

    // Pictures: the format named by their first bytes, never guessed; the size from the header
    // within limits before anything is decoded. A picture whose data proves broken draws nothing.
    void imagens_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("carrega");
        QTest::addColumn<QString>("trecho");
        QTest::addColumn<bool>("verificadorAceita");
        const QByteArray bom = png(8, 6);
        // The offsets follow from the 8-byte signature, the 4-byte chunk length and the 4-byte
        // type. The chunk's checksum is not recomputed, yet the size is the expected complaint.
        QByteArray gigante = bom;        // IHDR width and height at 16 and 20
        poe32(gigante, 16, 60000);
        poe32(gigante, 20, 60000);
        // Keeps the header, the IDAT type and the 8 bytes after it. The size can still be read,
        // but the pixel data is incomplete.
        QByteArray cortada = bom.left(bom.indexOf("IDAT") + 12);
        QByteArray bmpGigante = bmp(8, 6);   // width and height, little-endian, at 18 and 22
        // Lowest byte first, unlike poe32: 60000 becomes 60 EA 00 00 in both fields.
        for (int i = 0; i < 4; ++i)
            bmpGigante[18 + i] = bmpGigante[22 + i] = char(quint32(60000) >> (8 * i));
        // The length is given because the literal contains zero bytes, at the first of which a
        // plain C string would end.
        QByteArray gif("GIF89a\x08\x00\x06\x00\x80\x00\x00", 13);
        QTest::newRow("PNG bom") << bom << true << "" << true;
        QTest::newRow("PNG de 60000 x 60000") << gigante << false << "tamanho inválido" << false;
        QTest::newRow("BMP bom") << bmp(8, 6) << true << "" << true;
        QTest::newRow("BMP de 60000 x 60000") << bmpGigante << false << "tamanho inválido" << false;
        QTest::newRow("GIF com nome de PNG") << gif << false << "ilegível" << false;
        QTest::newRow("vazia") << QByteArray() << false << "ilegível" << false;
        // The one row where loading and the checker differ: the skin loads, but the checker
        // rejects it.
        QTest::newRow("PNG cortado nos dados") << cortada << true << "" << false;
    }
    void imagens()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, carrega);
        QFETCH(QString, trecho);
        QFETCH(bool, verificadorAceita);
        QTemporaryDir tmp;
        // Stored uncompressed, so the picture's bytes appear in the skin exactly as the row gives
        // them.
        const QByteArray skn = compila(tmp, {{"skin.json", janelaComImagem()}, {"a.png", bytes}}, false);
        QVERIFY(!skn.isEmpty());
        QString erro;
        QImage foto;
        // The fetched bool hides the static method of the same name, hence the qualified call.
        QCOMPARE(TstSkinArquivo::carrega(tmp, skn, &erro, &foto), carrega);
        QVERIFY2(erro.contains(trecho), qPrintable(erro));
        // A broken picture must not cost the window its drawing: the cut PNG also has to give the
        // full 40 x 30.
        if (carrega)
            QCOMPARE(foto.size(), QSize(40, 30));
        QProcess p;
        p.start(QStringLiteral(ORQ_SKIN_CHECK), {tmp.path() + "/teste.skn"});
        QVERIFY(p.waitForFinished(10000));
        // Exit code 0 means the checker accepted the skin.
        QCOMPARE(p.exitCode() == 0, verificadorAceita);
    }

    // Only regular files within the limit of a skin are read.
    void soArquivoRegular_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("carrega");
        QTest::newRow("skin") << "skin" << true;
        QTest::newRow("ligação para uma skin") << "ligacao" << true;
        QTest::newRow("ligação para /dev/zero") << "zero" << false;
        QTest::newRow("FIFO") << "fifo" << false;
        QTest::newRow("pasta") << "pasta" << false;
        QTest::newRow("skin seguida de 256 MB") << "grande" << false;
    }
    void soArquivoRegular()
    {
        QFETCH(QString, caso);
        QFETCH(bool, carrega);
        QTemporaryDir tmp;
        const QString skin = tmp.path() + "/s.skn", alvo = tmp.path() + "/alvo.skn";
        QVERIFY(QFile::copy(kFixtures + "/basica.skn", skin));
        QString caminho = skin;
        // The assignment inside the call both names the entry to create and makes it the path
        // loaded below. In the "skin" case caminho stays on the plain copy.
        if (caso == "ligacao") QVERIFY(QFile::link(skin, caminho = alvo));
        else if (caso == "zero") QVERIFY(teste::LigaADevZero(caminho = alvo));
        else if (caso == "fifo") QVERIFY(teste::CriaFifo(caminho = alvo));
        else if (caso == "pasta") QVERIFY(QDir().mkdir(caminho = alvo));
        else if (caso == "grande") {
            QFile f(skin);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The valid skin remains at the front of the file, so only the total size can be the
            // reason to refuse it.
            QVERIFY(f.resize(f.size() + 256ll * 1024 * 1024));   // sparse: no disk taken
        }
        Skin s;
        QElapsedTimer t;
        t.start();
        QCOMPARE(s.CarregaSkin(caminho), carrega);
        // /dev/zero never ends and opening a FIFO normally waits for a writer, so a refusal must
        // come without reading or waiting.
        QVERIFY(t.elapsed() < 5000);
        if (!carrega)
            QVERIFY2(s.ultimoErro().contains("não encontrado"), qPrintable(s.ultimoErro()));
    }

    // Every load reads the file again: a skin that changed between two loads is the new one, a
    // corrupt one fails, even where the earlier bytes were read and drawn before.
    void cadaCargaLeOArquivo()
    {
        QTemporaryDir tmp;
        const QString caminho = tmp.path() + "/s.skn";
        const QByteArray boa = leTudo(kFixtures + "/basica.skn");
        QVERIFY(!boa.isEmpty());
        // The second round puts the good bytes back on a path that has just failed twice, so a
        // remembered failure would show as well as a remembered success.
        for (int volta = 0; volta < 2; ++volta) {
            QVERIFY(grava(caminho, boa));
            Skin a;
            QVERIFY2(a.CarregaSkin(caminho), qPrintable(a.ultimoErro()));
            // a is still alive here, with the earlier bytes loaded from this same path, when b has
            // to fail.
            QVERIFY(grava(caminho, boa.left(boa.size() / 2)));
            Skin b;
            QVERIFY(!b.CarregaSkin(caminho));
            QVERIFY(grava(caminho, QByteArray()));
            Skin c;
            QVERIFY(!c.CarregaSkin(caminho));
        }
        // The last file at this path was empty; the good one must load again after it.
        QVERIFY(grava(caminho, boa));
        Skin d;
        QVERIFY(d.CarregaSkin(caminho));
    }
};

// Supplies main() with the application object that the QWidget in carrega() needs. The moc include
// after it is required because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstSkinArquivo)
#include "tst_skin_arquivo.moc"
