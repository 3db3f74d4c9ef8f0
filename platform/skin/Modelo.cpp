/*
 * Turns the bytes of a skin container into a SkinDef that callers share read-only. leSkin reads
 * the file and looks among the last descriptions read for one from equal bytes; otherwise le
 * unpacks the container, leDescricao parses skin.json and Leitor fills the SkinDef key by key. A
 * rule broken in the description is thrown as Falha and leaves as a null result with a message, so
 * a half-filled SkinDef is never returned. Pictures are judged by their header while the
 * description is read, and decoded at first use unless the caller asks for all of them at once.
 */
#include "platform/skin/Modelo.h"

#include "platform/files/ArquivoRegular.h"
#include "platform/skin/recurso/ArquivoRecurso.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>

#include <cmath>
#include <deque>

namespace skin::detail {

namespace {

// The decoder of one picture: only the format its first bytes name, never guessed from content.
bool abreLeitor(QImageReader& leitor, QBuffer& buffer, const QByteArray& bytes, const QByteArray& formato)
{
    // The data has to be set before the buffer is opened, as QBuffer ignores setData() while open.
    // The reader keeps only a pointer to the buffer, so the caller must keep it alive until the
    // picture is read.
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    leitor.setDevice(&buffer);
    leitor.setFormat(formato);
    leitor.setDecideFormatFromContent(false);
    // An orientation stored in the picture could swap width and height on reading, and the result
    // must have the size that the header gave.
    leitor.setAutoTransform(false);
    return true;
}

// The names returned are the ones QImageReader::setFormat() takes, and tamanhoDoCabecalho compares
// against the same ones. Bytes that match none of the three, empty ones included, give an empty
// name, which the callers treat as an unreadable picture.
QByteArray formatoPelaAssinatura(const QByteArray& b)
{
    if (b.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (b.startsWith("\xff\xd8\xff"))
        return "jpeg";
    if (b.startsWith("BM"))
        return "bmp";
    return {};
}

// Reads `n` bytes from `p`, most significant first: 01 02 gives 258. Nothing is checked here, so
// the caller must know that p + n is within `b`, and `n` may be at most 4.
quint32 be(const QByteArray& b, qsizetype p, int n)
{
    quint32 v = 0;
    // Without the cast to uchar a byte from 0x80 up could be sign-extended and set all the higher
    // bits of `v`.
    for (int i = 0; i < n; ++i)
        v = v << 8 | uchar(b[p + i]);
    return v;
}

// The same for least significant first, by walking the bytes backwards: 01 02 gives 513. The
// caller checks the bounds here too.
quint32 le(const QByteArray& b, qsizetype p, int n)
{
    quint32 v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | uchar(b[p + i]);
    return v;
}

// The size a picture's header states, read here without a decoder; invalid when the header is
// cut short or not of its format.
QSize tamanhoDoCabecalho(const QByteArray& b, const QByteArray& formato)
{
    if (formato == "png") {
        // The signature, then the IHDR chunk: length, type, width, height.
        if (b.size() < 24 || b.mid(12, 4) != "IHDR")
            return {};
        const quint32 w = be(b, 16, 4), h = be(b, 20, 4);
        // A side above INT_MAX would turn negative in the cast. A side of zero passes as a valid
        // QSize and is left for tamanhoAceito to refuse.
        return w > INT_MAX || h > INT_MAX ? QSize() : QSize(int(w), int(h));
    }
    if (formato == "bmp") {
        if (b.size() < 26)
            return {};
        const quint32 cab = le(b, 14, 4);
        // The 12-byte header holds the sides as unsigned 16-bit numbers; the ones from 40 bytes on
        // hold them as signed 32-bit numbers, hence the two ways of reading.
        if (cab == 12)
            return QSize(int(le(b, 18, 2)), int(le(b, 20, 2)));
        if (cab < 40 || b.size() < 30)
            return {};
        const qint64 w = qint32(le(b, 18, 4)), h = qint32(le(b, 22, 4));
        // A negative height only means that the rows are stored from the top down, so -32 is a
        // height of 32. INT_MIN is refused because its absolute value does not fit an int.
        return w <= 0 || h == 0 || h == INT_MIN ? QSize() : QSize(int(w), int(std::llabs(h)));
    }
    if (formato == "jpeg") {
        // The markers after SOI, up to the first start of frame: height and width.
        qsizetype p = 2;
        // Four bytes are needed at each turn: the two of the marker and the two of the segment's
        // length.
        while (p + 4 <= b.size()) {
            if (uchar(b[p]) != 0xFF)
                return {};
            const uchar m = uchar(b[p + 1]);
            // Any number of FF bytes may come before a marker as filling, so move one byte and
            // look again.
            if (m == 0xFF) {
                ++p;
                continue;
            }
            // These markers stand alone, with no length after them; reading one would take the
            // next marker's bytes for a length.
            if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
                p += 2;
                continue;
            }
            // The end of the image or the start of the scan data before any frame header: no size
            // can follow.
            if (m == 0xD9 || m == 0xDA)
                return {};
            const quint32 n = be(b, p + 2, 2);
            // C4, C8 and CC lie inside the range of the frame markers but are not frames: Huffman
            // tables, a reserved marker and arithmetic coding conditions.
            const bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
            // From the marker at p: length at p + 2, sample precision at p + 4, height at p + 5,
            // width at p + 7. The last byte read is p + 8, so p + 9 bytes must exist.
            if (sof)
                return n >= 7 && p + 9 <= b.size() ? QSize(int(be(b, p + 7, 2)), int(be(b, p + 5, 2))) : QSize();
            // The length counts its own two bytes, so less than 2 cannot be right. It also means
            // each turn moves forward.
            if (n < 2)
                return {};
            // The length leaves out the two bytes of the marker, so they are added: a segment of
            // length 16 moves p by 18.
            p += 2 + qsizetype(n);
        }
        return {};
    }
    return {};
}

// Limits each side and also the total of pixels, since two sides that are fine alone can still
// make a huge picture. The product is taken in 64 bits so that it cannot overflow, and an invalid
// QSize fails at the first test.
bool tamanhoAceito(const QSize& t)
{
    return t.width() >= 1 && t.height() >= 1 && t.width() <= kMaxLadoImagem && t.height() <= kMaxLadoImagem
        && qint64(t.width()) * t.height() <= kMaxPixelsImagem;
}

// The picture in `bytes`: the format its first bytes name, the size its header gives checked
// before anything is decoded; a null image otherwise.
QImage decodifica(const QByteArray& bytes)
{
    const QByteArray formato = formatoPelaAssinatura(bytes);
    // Declared before the reader so that it is destroyed after it.
    QBuffer buffer;
    QImageReader leitor;
    if (formato.isEmpty() || !abreLeitor(leitor, buffer, bytes, formato))
        return {};
    // The size comes from the decoder's reading of the header, before memory for the pixels is
    // taken. A size it cannot tell is invalid and is refused as well.
    const QSize tamanho = leitor.size();
    if (!tamanhoAceito(tamanho))
        return {};
    const QImage img = leitor.read();
    // One test for two cases: a failed read gives a null image of 0 x 0, which cannot equal an
    // accepted size, and a picture that decodes to another size is dropped too.
    if (img.size() != tamanho)
        return {};
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// Decodes at the first call and keeps the result, also behind const, so all users of a shared
// SkinDef get the same decoded picture. The reference is good for as long as this object lives.
const QImage& ImagemSkin::imagem() const
{
    if (!m_lida) {
        // Marked before the attempt, so a picture that fails is tried once and stays null instead
        // of being decoded again at each call.
        m_lida = true;
        m_imagem = decodifica(bytes);
        // `tamanho` was taken from the header when the description was read. A picture that
        // decodes to another size becomes null, so a non-null image always has the stated size.
        if (m_imagem.size() != tamanho)
            m_imagem = QImage();
    }
    return m_imagem;
}

// An unknown key, the empty one of a look without picture for instance, gives a shared null image,
// so callers get a valid reference in every case and test isNull().
const QImage& SkinDef::imagem(const QString& chave) const
{
    static const QImage nenhuma;
    auto it = imagens.constFind(chave);
    return it == imagens.constEnd() ? nenhuma : it->imagem();
}

// Asks only about what paints by itself. Text colour, radius, offset and opacity do not count, and
// a gradient counts once it is set, even if its colours are transparent.
bool Visual::vazio() const
{
    return fill.alpha() == 0 && !gradTopo.isValid() && borda.alpha() == 0 && imagem.isEmpty()
        && icone.isEmpty();
}

namespace {

// Thrown inside the reader only; leDescricao turns it into the reported message.
struct Falha {
    QString msg;
};

// Gives messages such as "windows.main.size: ...", with the key's path first. As it never returns,
// the code after a failed check may rely on the value being right.
[[noreturn]] void falha(const QString& onde, const QString& o_que)
{
    throw Falha{onde + QStringLiteral(": ") + o_que};
}

// Walks the JSON tree from the root down, passing along in `onde` the path to the current key for
// the messages. The small static helpers each check one kind of value and throw when it is wrong.
// It keeps references only, so the container's files and the SkinDef must outlive it.
class Leitor {
public:
    Leitor(const recurso::Arquivos& arquivos, SkinDef& def) : m_arquivos(arquivos), m_def(def)
    {
    }

    void le(const QJsonObject& raiz)
    {
        chaves(raiz, QStringLiteral("skin"), {"format", "windows", "items"});
        // A missing, non-numeric or fractional format becomes -1 and is refused with the wrong
        // ones.
        if (raiz.value("format").toInt(-1) != 1)
            falha(QStringLiteral("format"), QStringLiteral("deve ser 1"));
        // Required, though it may be empty. QJsonObject iterates by sorted key, so ordemJanelas,
        // ordemItens and ordemEstados hold that order and not the one written in the file.
        const QJsonObject janelas = objeto(raiz, "windows", QStringLiteral("skin"));
        for (auto it = janelas.begin(); it != janelas.end(); ++it) {
            // Keys starting with an underscore are skipped here just as chaves() lets them pass,
            // so notes may stand among the windows.
            if (it.key().startsWith('_'))
                continue;
            JanelaDef j = janela(it.key(), objetoDe(it.value(), "windows." + it.key()));
            m_def.ordemJanelas << it.key();
            m_def.janelas.insert(it.key(), std::move(j));
        }
        // Items are optional, and so are both keys of each: without "flash" the colour stays as
        // ItemDef sets it, without "duration" it is 120.
        if (raiz.contains("items")) {
            const QJsonObject itens = objeto(raiz, "items", QStringLiteral("skin"));
            for (auto it = itens.begin(); it != itens.end(); ++it) {
                if (it.key().startsWith('_'))
                    continue;
                const QString onde = "items." + it.key();
                const QJsonObject o = objetoDe(it.value(), onde);
                chaves(o, onde, {"flash", "duration"});
                ItemDef item;
                item.nome = it.key();
                if (o.contains("flash"))
                    item.flash = cor(o.value("flash"), onde + ".flash");
                item.duracao = inteiro(o, "duration", onde, 120, 0, 5000);
                m_def.ordemItens << it.key();
                m_def.itens.insert(it.key(), item);
            }
        }
    }

private:
    const recurso::Arquivos& m_arquivos;
    SkinDef& m_def;

    // An unknown key is an error, not ignored, so a misspelt optional key is reported instead of
    // silently giving the default. Keys with an underscore in front are free for notes.
    static void chaves(const QJsonObject& o, const QString& onde, std::initializer_list<const char*> aceitas)
    {
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (it.key().startsWith('_'))
                continue;
            bool ok = false;
            for (const char* a : aceitas)
                ok = ok || it.key() == QLatin1String(a);
            if (!ok)
                falha(onde, QStringLiteral("chave desconhecida \"%1\"").arg(it.key()));
        }
    }

    static QJsonObject objetoDe(const QJsonValue& v, const QString& onde)
    {
        if (!v.isObject())
            falha(onde, QStringLiteral("deve ser um objeto"));
        return v.toObject();
    }

    // For an object that must be there: a missing key reads as undefined, which objetoDe refuses
    // like any other wrong type.
    static QJsonObject objeto(const QJsonObject& o, const char* chave, const QString& onde)
    {
        return objetoDe(o.value(chave), onde + '.' + chave);
    }

    // JSON has only one kind of number, so a whole value is checked for here: 3.0 passes, 3.5 does
    // not. The range is tested in negated form, so a value that compares false with everything
    // fails too.
    static int inteiroDe(const QJsonValue& v, const QString& onde, int minimo = INT_MIN, int maximo = INT_MAX)
    {
        if (!v.isDouble())
            falha(onde, QStringLiteral("deve ser um número"));
        const double d = v.toDouble();
        // The range first: a cast of a number beyond the integers is undefined.
        if (!(d >= minimo && d <= maximo) || d != std::trunc(d))
            falha(onde, QStringLiteral("deve ser um inteiro entre %1 e %2").arg(minimo).arg(maximo));
        return static_cast<int>(d);
    }

    // The default is returned as it is, without the range check. mudanca() uses this to get -1 for
    // "not given" while accepting only 0 to 5000.
    static int inteiro(const QJsonObject& o, const char* chave, const QString& onde, int padrao,
                       int minimo = INT_MIN, int maximo = INT_MAX)
    {
        if (!o.contains(chave))
            return padrao;
        return inteiroDe(o.value(chave), onde + '.' + chave, minimo, maximo);
    }

    // Both ends of the range are accepted. As in the helpers around it, the default stands only
    // for an absent key: an explicit null is an error.
    static double numero(const QJsonObject& o, const char* chave, const QString& onde, double padrao,
                         double minimo, double maximo)
    {
        if (!o.contains(chave))
            return padrao;
        const QJsonValue v = o.value(chave);
        if (!v.isDouble() || v.toDouble() < minimo || v.toDouble() > maximo)
            falha(onde + '.' + chave, QStringLiteral("deve ser um número entre %1 e %2").arg(minimo).arg(maximo));
        return v.toDouble();
    }

    static bool booleano(const QJsonObject& o, const char* chave, const QString& onde, bool padrao)
    {
        if (!o.contains(chave))
            return padrao;
        if (!o.value(chave).isBool())
            falha(onde + '.' + chave, QStringLiteral("deve ser true ou false"));
        return o.value(chave).toBool();
    }

    static QString texto(const QJsonObject& o, const char* chave, const QString& onde, const QString& padrao = {})
    {
        if (!o.contains(chave))
            return padrao;
        if (!o.value(chave).isString())
            falha(onde + '.' + chave, QStringLiteral("deve ser um texto"));
        return o.value(chave).toString();
    }

    // Demands exactly `n` entries, so callers index the result without checking. The limit of
    // 100000 either way keeps sums such as position plus width far from overflow.
    static QVector<int> lista(const QJsonValue& v, const QString& onde, int n)
    {
        if (!v.isArray() || v.toArray().size() != n)
            falha(onde, QStringLiteral("deve ser uma lista de %1 números").arg(n));
        QVector<int> r;
        for (const QJsonValue& x : v.toArray())
            r << inteiroDe(x, onde, -100000, 100000);
        return r;
    }

    static QPoint ponto(const QJsonValue& v, const QString& onde)
    {
        const QVector<int> l = lista(v, onde, 2);
        return {l[0], l[1]};
    }

    // Zero width or height is accepted, and so is a negative position.
    static QRect retangulo(const QJsonValue& v, const QString& onde)
    {
        const QVector<int> l = lista(v, onde, 4);
        if (l[2] < 0 || l[3] < 0)
            falha(onde, QStringLiteral("largura e altura não podem ser negativas"));
        return {l[0], l[1], l[2], l[3]};
    }

    // "none" gives a valid, fully transparent colour, which differs from the invalid QColor() of a
    // colour not given. The length test leaves out other forms QColor would take, such as names or
    // "#rgb". With nine characters alpha comes first: "#80ff0000" is a half-transparent red.
    static QColor cor(const QJsonValue& v, const QString& onde)
    {
        if (!v.isString())
            falha(onde, QStringLiteral("deve ser uma cor \"#rrggbb\", \"#aarrggbb\" ou \"none\""));
        const QString s = v.toString();
        if (s == QLatin1String("none"))
            return QColor(0, 0, 0, 0);
        if (!s.startsWith('#') || (s.size() != 7 && s.size() != 9))
            falha(onde, QStringLiteral("cor inválida \"%1\"").arg(s));
        QColor c(s);
        if (!c.isValid())
            falha(onde, QStringLiteral("cor inválida \"%1\"").arg(s));
        return c;
    }

    // Checks a picture named in the description, enters it in the SkinDef and returns its key.
    // Callers must store the returned key and not the text from the JSON, since SkinDef::imagem()
    // looks up the form with forward slashes.
    QString imagem(const QJsonValue& v, const QString& onde)
    {
        if (!v.isString() || v.toString().isEmpty())
            falha(onde, QStringLiteral("deve ser o caminho de uma imagem"));
        QString rel = v.toString();
        rel.replace('\\', '/');
        // The name is looked up inside the container and not on the disk; names that start at a
        // root or climb with ".." are refused before the lookup.
        if (rel.startsWith('/') || rel.split('/').contains(QStringLiteral("..")))
            falha(onde, QStringLiteral("caminho de imagem fora da skin \"%1\"").arg(rel));
        // A picture used in several places is checked and stored once; later uses only return the
        // key.
        if (!m_def.imagens.contains(rel)) {
            auto arq = m_arquivos.constFind(rel);
            if (arq == m_arquivos.constEnd())
                falha(onde, QStringLiteral("imagem não encontrada \"%1\"").arg(rel));
            ImagemSkin im;
            im.bytes = *arq;
            im.formato = formatoPelaAssinatura(im.bytes);
            // Only the header is read here. Damage further on in the file is found when the
            // picture is decoded, either by le() when everything is to be decoded or at first use.
            im.tamanho = tamanhoDoCabecalho(im.bytes, im.formato);
            if (im.formato.isEmpty() || !im.tamanho.isValid())
                falha(onde, QStringLiteral("imagem ilegível \"%1\"").arg(rel));
            if (!tamanhoAceito(im.tamanho))
                falha(onde, QStringLiteral("imagem de tamanho inválido \"%1\"").arg(rel));
            m_def.imagens.insert(rel, std::move(im));
        }
        return rel;
    }

    // Starts from a copy of `base` and changes only the keys given: {"bold": true} on an element
    // keeps the window's family and size.
    static QFont fonte(const QJsonValue& v, const QString& onde, QFont base)
    {
        const QJsonObject o = objetoDe(v, onde);
        chaves(o, onde, {"family", "size", "bold", "italic", "underline"});
        if (o.contains("family"))
            base.setFamily(texto(o, "family", onde));
        if (o.contains("size"))
            base.setPointSizeF(numero(o, "size", onde, 9, 1, 200));
        base.setBold(booleano(o, "bold", onde, base.bold()));
        base.setItalic(booleano(o, "italic", onde, base.italic()));
        base.setUnderline(booleano(o, "underline", onde, base.underline()));
        return base;
    }

    // Each axis starts from `padrao` and is replaced by the words for it: "right" with a centred
    // default gives right and vertically centred. "center" is horizontal only, "middle" vertical
    // only, and of two words for one axis the last one counts.
    static Qt::Alignment alinhamento(const QJsonValue& v, const QString& onde, Qt::Alignment padrao)
    {
        if (!v.isString())
            falha(onde, QStringLiteral("deve ser um texto como \"left top\""));
        Qt::Alignment h = padrao & Qt::AlignHorizontal_Mask, vv = padrao & Qt::AlignVertical_Mask;
        for (const QString& p : v.toString().split(' ', Qt::SkipEmptyParts)) {
            if (p == QLatin1String("left")) h = Qt::AlignLeft;
            else if (p == QLatin1String("center")) h = Qt::AlignHCenter;
            else if (p == QLatin1String("right")) h = Qt::AlignRight;
            else if (p == QLatin1String("top")) vv = Qt::AlignTop;
            else if (p == QLatin1String("middle")) vv = Qt::AlignVCenter;
            else if (p == QLatin1String("bottom")) vv = Qt::AlignBottom;
            else falha(onde, QStringLiteral("alinhamento desconhecido \"%1\"").arg(p));
        }
        return h | vv;
    }

    // Lays the keys given over a copy of `base`, which is how one state of an element inherits
    // from another. What is not given stays as in `base`.
    Visual visual(const QJsonValue& v, const QString& onde, Visual base)
    {
        const QJsonObject o = objetoDe(v, onde);
        chaves(o, onde, {"image", "fill", "gradient", "border", "borderWidth", "radius", "icon", "iconAlign",
                         "textColor", "bold", "offset", "opacity"});
        if (o.contains("image"))
            base.imagem = imagem(o.value("image"), onde + ".image");
        // A new fill drops the inherited gradient, so a hover look can replace a gradient by a
        // plain colour. The gradient is read after this, so one given in the same object is kept.
        if (o.contains("fill")) {
            base.fill = cor(o.value("fill"), onde + ".fill");
            base.gradTopo = base.gradBase = QColor();
        }
        if (o.contains("gradient")) {
            const QJsonValue g = o.value("gradient");
            if (!g.isArray() || g.toArray().size() != 2)
                falha(onde + ".gradient", QStringLiteral("deve ser [\"#topo\", \"#base\"]"));
            base.gradTopo = cor(g.toArray().at(0), onde + ".gradient");
            base.gradBase = cor(g.toArray().at(1), onde + ".gradient");
        }
        if (o.contains("border")) {
            base.borda = cor(o.value("border"), onde + ".border");
            // A border colour alone would have no width to show, so it gets 1. An inherited width
            // stays, and an explicit "borderWidth", even 0, wins because it is read next.
            if (base.larguraBorda == 0)
                base.larguraBorda = 1;
        }
        base.larguraBorda = inteiro(o, "borderWidth", onde, base.larguraBorda, 0, 50);
        base.raio = numero(o, "radius", onde, base.raio, 0, 1000);
        if (o.contains("icon"))
            base.icone = imagem(o.value("icon"), onde + ".icon");
        if (o.contains("iconAlign")) {
            base.alinhaIcone = texto(o, "iconAlign", onde);
            static const QSet<QString> validos{"left", "center", "right", "top"};
            if (!validos.contains(base.alinhaIcone))
                falha(onde + ".iconAlign", QStringLiteral("deve ser left, center, right ou top"));
        }
        if (o.contains("textColor"))
            base.corTexto = cor(o.value("textColor"), onde + ".textColor");
        if (o.contains("bold"))
            base.negrito = booleano(o, "bold", onde, false);
        if (o.contains("offset"))
            base.deslocamento = ponto(o.value("offset"), onde + ".offset");
        base.opacidade = numero(o, "opacity", onde, base.opacidade, 0, 1);
        return base;
    }

    // The order matters, as each state starts from one already read: hover from normal, pressed
    // from hover, disabled from normal. A picture given only for hover thus also serves pressed,
    // but not disabled.
    Visuais visuais(const QJsonValue& v, const QString& onde)
    {
        const QJsonObject o = objetoDe(v, onde);
        chaves(o, onde, {"normal", "hover", "pressed", "disabled"});
        Visuais r;
        r.normal = o.contains("normal") ? visual(o.value("normal"), onde + ".normal", Visual{}) : Visual{};
        r.hover = o.contains("hover") ? visual(o.value("hover"), onde + ".hover", r.normal) : r.normal;
        r.pressed = o.contains("pressed") ? visual(o.value("pressed"), onde + ".pressed", r.hover) : r.hover;
        r.disabled = o.contains("disabled") ? visual(o.value("disabled"), onde + ".disabled", r.normal) : r.normal;
        return r;
    }

    // The built-in look for scrollbar parts the skin does not describe: only the fill changes
    // between states, and disabled looks like normal.
    static Visuais padraoSimples(const QColor& normal, const QColor& hover, const QColor& pressed,
                                 const QColor& texto = QColor(), qreal raio = 0)
    {
        Visuais v;
        v.normal.fill = normal;
        v.normal.corTexto = texto;
        v.normal.raio = raio;
        v.hover = v.normal;
        v.hover.fill = hover;
        v.pressed = v.normal;
        v.pressed.fill = pressed;
        v.disabled = v.normal;
        return v;
    }

    // Reads one element. The window's font must already be in `j`, since it is the base for the
    // element's own. `indice` is not set here; janela() gives it when it adds the element.
    ElementoDef elemento(const QJsonObject& o, const QString& onde, const JanelaDef& j)
    {
        ElementoDef e;
        e.nome = texto(o, "name", onde);
        if (e.nome.isEmpty())
            falha(onde, QStringLiteral("falta \"name\""));
        // From here on messages carry the name as well, for example "windows.main.elements[2]
        // (ok).rect".
        const QString aqui = onde + " (" + e.nome + ')';
        const QString tipo = texto(o, "kind", aqui);
        if (tipo == QLatin1String("button")) e.tipo = TipoElemento::Botao;
        else if (tipo == QLatin1String("text")) e.tipo = TipoElemento::Texto;
        else if (tipo == QLatin1String("scrollbar")) e.tipo = TipoElemento::Rolagem;
        else if (tipo == QLatin1String("area")) e.tipo = TipoElemento::Area;
        else falha(aqui + ".kind", QStringLiteral("deve ser button, text, scrollbar ou area"));

        // Each kind has its own list of keys, so "caption" on a text is an error. The code below
        // can then read the keys of any kind without asking again: one that does not belong is
        // surely absent and gives its default.
        switch (e.tipo) {
        case TipoElemento::Botao:
            chaves(o, aqui, {"name", "kind", "rect", "hidden", "z", "clickable", "enabled", "font", "color",
                             "align", "padding", "look", "looks", "caption"});
            break;
        case TipoElemento::Texto:
            chaves(o, aqui, {"name", "kind", "rect", "hidden", "z", "clickable", "enabled", "font", "color",
                             "align", "padding", "look", "looks", "text", "wrap"});
            break;
        case TipoElemento::Rolagem:
            chaves(o, aqui, {"name", "kind", "rect", "hidden", "z", "enabled", "min", "max", "value", "stepA",
                             "stepB", "arrowSize", "thumbMin", "track", "thumb", "arrowUp", "arrowDown"});
            break;
        case TipoElemento::Area:
            chaves(o, aqui, {"name", "kind", "rect", "hidden", "z", "clickable", "enabled", "look", "looks"});
            break;
        }
        if (!o.contains("rect"))
            falha(aqui, QStringLiteral("falta \"rect\""));
        e.rect = retangulo(o.value("rect"), aqui + ".rect");
        e.oculto = booleano(o, "hidden", aqui, false);
        e.z = inteiro(o, "z", aqui, 0, -1000, 1000);
        e.clicavel = booleano(o, "clickable", aqui, e.tipo == TipoElemento::Botao);
        e.habilitado = booleano(o, "enabled", aqui, true);
        e.fonte = o.contains("font") ? fonte(o.value("font"), aqui + ".font", j.fonte) : j.fonte;
        if (o.contains("color"))
            e.cor = cor(o.value("color"), aqui + ".color");
        const Qt::Alignment padraoAl = e.tipo == TipoElemento::Botao ? Qt::AlignCenter
                                                                     : (Qt::AlignLeft | Qt::AlignTop);
        e.alinhamento = o.contains("align") ? alinhamento(o.value("align"), aqui + ".align", padraoAl) : padraoAl;
        e.margem = inteiro(o, "padding", aqui, 2, 0, 1000);
        if (o.contains("look"))
            e.visual = visuais(o.value("look"), aqui + ".look");
        if (o.contains("looks")) {
            const QJsonObject ls = objeto(o, "looks", aqui);
            for (auto it = ls.begin(); it != ls.end(); ++it) {
                if (it.key().startsWith('_'))
                    continue;
                // mudanca() takes "default" to mean the element's own look, so a named look could
                // never be reached under it.
                if (it.key() == QLatin1String("default"))
                    falha(aqui + ".looks", QStringLiteral("\"default\" é reservado"));
                e.visuais.insert(it.key(), visuais(it.value(), aqui + ".looks." + it.key()));
            }
        }
        e.rotulo = texto(o, "caption", aqui);
        e.texto = texto(o, "text", aqui);
        e.quebra = booleano(o, "wrap", aqui, true);
        if (e.tipo == TipoElemento::Rolagem) {
            e.clicavel = false;
            // min may be above max, which is why the range is always taken with std::min and
            // std::max. With "min" 5 alone, max is 1, the range is 1 to 5 and the value starts at
            // 1.
            e.minimo = inteiro(o, "min", aqui, 0);
            e.maximo = inteiro(o, "max", aqui, 1);
            e.valor = inteiro(o, "value", aqui, std::min(e.minimo, e.maximo));
            if (e.valor < std::min(e.minimo, e.maximo) || e.valor > std::max(e.minimo, e.maximo))
                falha(aqui + ".value", QStringLiteral("fora de [min, max]"));
            e.passoA = inteiro(o, "stepA", aqui, 1, 0);
            e.passoB = inteiro(o, "stepB", aqui, 1, 0);
            // By default an arrow is as long as the bar is wide, so square. The limits apply to a
            // size given in the file only.
            e.tamSeta = inteiro(o, "arrowSize", aqui, e.rect.width(), 0, 1000);
            e.minPolegar = inteiro(o, "thumbMin", aqui, 12, 1, 1000);
            // The default stands only for a part that is missing altogether. A "track" object,
            // however small, starts from an empty Visual and takes nothing from these colours.
            e.trilho = o.contains("track") ? visuais(o.value("track"), aqui + ".track")
                                           : padraoSimples({220, 220, 220}, {220, 220, 220}, {210, 210, 210});
            e.polegar = o.contains("thumb") ? visuais(o.value("thumb"), aqui + ".thumb")
                                            : padraoSimples({138, 138, 138}, {106, 106, 106}, {218, 37, 29}, {}, 3);
            const Visuais seta = padraoSimples({46, 46, 46}, {70, 70, 70}, {28, 28, 28}, Qt::white);
            e.setaCima = o.contains("arrowUp") ? visuais(o.value("arrowUp"), aqui + ".arrowUp") : seta;
            e.setaBaixo = o.contains("arrowDown") ? visuais(o.value("arrowDown"), aqui + ".arrowDown") : seta;
        }
        return e;
    }

    // Reads one change of a state. It resolves names against `j`, so the window's elements and
    // their looks must be complete by now.
    MudancaDef mudanca(const QJsonValue& v, const QString& onde, const JanelaDef& j)
    {
        const QJsonObject o = objetoDe(v, onde);
        chaves(o, onde, {"element", "show", "hide", "move", "rect", "look", "slideFrom", "slideTo", "fade",
                         "duration"});
        MudancaDef m;
        const QString nome = texto(o, "element", onde);
        if (!j.porNome.contains(nome))
            falha(onde + ".element", QStringLiteral("elemento desconhecido \"%1\"").arg(nome));
        m.elemento = j.porNome.value(nome);
        // "show" and "hide" accept only true. With false each would be a second way to say the
        // other, so the messages point to the right key.
        const bool mostra = o.contains("show") && booleano(o, "show", onde, false);
        const bool esconde = o.contains("hide") && booleano(o, "hide", onde, false);
        if (o.contains("show") && !mostra)
            falha(onde + ".show", QStringLiteral("use \"hide\": true para esconder"));
        if (o.contains("hide") && !esconde)
            falha(onde + ".hide", QStringLiteral("use \"show\": true para mostrar"));
        if (mostra && esconde)
            falha(onde, QStringLiteral("\"show\" e \"hide\" juntos"));
        // Three values: 1 shows, 0 hides, -1 leaves the visibility as it is.
        m.mostra = mostra ? 1 : (esconde ? 0 : -1);
        if (o.contains("move"))
            m.move = ponto(o.value("move"), onde + ".move");
        if (o.contains("rect"))
            m.rect = retangulo(o.value("rect"), onde + ".rect");
        if (o.contains("look")) {
            const QString l = texto(o, "look", onde);
            if (l != QLatin1String("default") && !j.elementos[m.elemento].visuais.contains(l))
                falha(onde + ".look", QStringLiteral("o elemento não tem o visual \"%1\"").arg(l));
            // The element's own look is stored as the empty name, as ElementoDados::visual has it.
            m.visual = l == QLatin1String("default") ? QString() : l;
        }
        if (o.contains("slideFrom"))
            m.deslizaDe = ponto(o.value("slideFrom"), onde + ".slideFrom");
        if (o.contains("slideTo"))
            m.deslizaPara = ponto(o.value("slideTo"), onde + ".slideTo");
        m.esmaece = booleano(o, "fade", onde, false);
        // -1 lies outside the accepted range, so a change without a duration of its own can be
        // told from one that states 0.
        m.duracao = inteiro(o, "duration", onde, -1, 0, 5000);
        return m;
    }

    // Takes a bare list of changes or an object around one. The bare list keeps the duration and
    // curve that EstadoDef starts with; the object form falls back to 150 and "out".
    EstadoDef estado(const QString& nome, const QJsonValue& v, const QString& onde, const JanelaDef& j)
    {
        EstadoDef e;
        e.nome = nome;
        QJsonArray mudancas;
        if (v.isArray()) {
            mudancas = v.toArray();
        } else if (v.isObject()) {
            const QJsonObject o = v.toObject();
            chaves(o, onde, {"changes", "duration", "easing"});
            if (!o.value("changes").isArray())
                falha(onde + ".changes", QStringLiteral("deve ser uma lista de mudanças"));
            mudancas = o.value("changes").toArray();
            e.duracao = inteiro(o, "duration", onde, 150, 0, 5000);
            const QString c = texto(o, "easing", onde, QStringLiteral("out"));
            if (c == QLatin1String("out")) e.curva = QEasingCurve(QEasingCurve::OutCubic);
            else if (c == QLatin1String("in")) e.curva = QEasingCurve(QEasingCurve::InCubic);
            else if (c == QLatin1String("linear")) e.curva = QEasingCurve(QEasingCurve::Linear);
            else falha(onde + ".easing", QStringLiteral("deve ser out, in ou linear"));
        } else {
            falha(onde, QStringLiteral("deve ser uma lista de mudanças ou um objeto com \"changes\""));
        }
        for (int i = 0; i < mudancas.size(); ++i)
            e.mudancas << mudanca(mudancas.at(i), onde + QStringLiteral("[%1]").arg(i), j);
        return e;
    }

    // Reads one window in an order that later steps depend on: the font before the elements that
    // inherit it, and the elements before the states that name them.
    JanelaDef janela(const QString& nome, const QJsonObject& o)
    {
        const QString onde = "windows." + nome;
        chaves(o, onde, {"size", "background", "shape", "font", "elements", "states"});
        JanelaDef j;
        j.nome = nome;
        j.fonte = QFont(QStringLiteral("DejaVu Sans"));
        j.fonte.setPointSizeF(9);
        if (o.contains("size")) {
            const QVector<int> s = lista(o.value("size"), onde + ".size", 2);
            if (s[0] <= 0 || s[1] <= 0 || s[0] > kMaxLadoJanela || s[1] > kMaxLadoJanela)
                falha(onde + ".size", QStringLiteral("deve estar entre 1 e %1").arg(kMaxLadoJanela));
            j.tamanho = QSize(s[0], s[1]);
        }
        if (o.contains("background")) {
            const QJsonValue b = o.value("background");
            // Only the word "none" is taken as text; anything else must be an object, which may
            // give a colour, a picture or both.
            if (b.isString() && b.toString() == QLatin1String("none")) {
                j.semFundo = true;
            } else {
                const QJsonObject bo = objetoDe(b, onde + ".background");
                chaves(bo, onde + ".background", {"color", "image"});
                if (bo.contains("color"))
                    j.corFundo = cor(bo.value("color"), onde + ".background.color");
                if (bo.contains("image"))
                    j.imagemFundo = imagem(bo.value("image"), onde + ".background.image");
            }
        }
        if (o.contains("shape")) {
            const QString s = texto(o, "shape", onde);
            // The word "elements" is reserved here; any other text is taken as the path of a
            // picture and checked like one.
            if (s == QLatin1String("elements")) {
                j.forma = JanelaDef::Forma::Elementos;
            } else {
                j.forma = JanelaDef::Forma::Imagem;
                j.imagemForma = imagem(o.value("shape"), onde + ".shape");
            }
        }
        if (o.contains("font"))
            j.fonte = fonte(o.value("font"), onde + ".font", j.fonte);
        if (o.contains("elements")) {
            if (!o.value("elements").isArray())
                falha(onde + ".elements", QStringLiteral("deve ser uma lista"));
            const QJsonArray els = o.value("elements").toArray();
            for (int i = 0; i < els.size(); ++i) {
                const QString aqui = onde + QStringLiteral(".elements[%1]").arg(i);
                ElementoDef e = elemento(objetoDe(els.at(i), aqui), aqui, j);
                if (j.porNome.contains(e.nome))
                    falha(aqui, QStringLiteral("nome repetido \"%1\"").arg(e.nome));
                // The size before the append is the new element's place, so `indice`, porNome and
                // elementos agree. The name is used before `e` is moved away.
                e.indice = j.elementos.size();
                j.porNome.insert(e.nome, j.elementos.size());
                j.elementos << std::move(e);
            }
        }
        // Read last, because each change looks up its element and its look in the lists filled
        // above.
        if (o.contains("states")) {
            const QJsonObject es = objeto(o, "states", onde);
            for (auto it = es.begin(); it != es.end(); ++it) {
                if (it.key().startsWith('_'))
                    continue;
                j.estados.insert(it.key(), estado(it.key(), it.value(), onde + ".states." + it.key(), j));
                j.ordemEstados << it.key();
            }
        }
        return j;
    }
};

} // namespace

namespace {

// Parses skin.json and hands it to Leitor. On failure it returns null and, when `erro` is given,
// sets the message.
std::shared_ptr<const SkinDef> leDescricao(const QByteArray& json, const recurso::Arquivos& arquivos,
                                           QString* erro)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        if (erro) {
            // Line and column of the offset, for the designer.
            const int ate = std::clamp(pe.offset, 0, static_cast<int>(json.size()));
            const int linha = json.left(ate).count('\n') + 1;
            const int coluna = ate - json.left(ate).lastIndexOf('\n');
            *erro = pe.error != QJsonParseError::NoError
                ? QStringLiteral("skin.json malformado, linha %1, coluna %2: %3")
                      .arg(linha).arg(coluna).arg(pe.errorString())
                : QStringLiteral("skin.json malformado: a raiz deve ser um objeto");
        }
        return nullptr;
    }
    auto def = std::make_shared<SkinDef>();
    try {
        // A Falha may come from any depth of the walk; catching it here drops the partly filled
        // SkinDef with it.
        Leitor(arquivos, *def).le(doc.object());
    } catch (const Falha& f) {
        if (erro)
            *erro = QStringLiteral("skin.json: ") + f.msg;
        return nullptr;
    }
    return def;
}

} // namespace

namespace {

// The container's own failures name the file; the description's name the key.
std::shared_ptr<const SkinDef> le(const QByteArray& bytes, const QString& caminho, QString* erro, bool decodificaTudo)
{
    // Adds the path to the message when there is one, and returns the null result so that callers
    // can fail in one statement.
    auto comArquivo = [&](const QString& msg) {
        if (erro)
            *erro = caminho.isEmpty() ? msg : QStringLiteral("%1: %2").arg(msg, caminho);
        return nullptr;
    };
    QString e;
    const std::optional<recurso::Arquivos> arquivos = recurso::LeRecurso(bytes, &e);
    if (!arquivos)
        return comArquivo(e);
    auto json = arquivos->constFind(QStringLiteral("skin.json"));
    if (json == arquivos->constEnd())
        return comArquivo(QStringLiteral("o arquivo de skin não tem skin.json"));
    // Messages about the description already name the key, so they go straight to `erro` without
    // the path.
    auto def = leDescricao(*json, *arquivos, erro);
    // Decoding everything now finds a damaged picture at load. Without it the skin is accepted,
    // and such a picture turns out as a null image at first use.
    if (def && decodificaTudo) {
        for (auto it = def->imagens.constBegin(); it != def->imagens.constEnd(); ++it) {
            if (it->imagem().isNull()) {
                if (erro)
                    *erro = QStringLiteral("skin.json: imagem ilegível \"%1\"").arg(it.key());
                return nullptr;
            }
        }
    }
    return def;
}

} // namespace

// For a skin that is not a file: messages carry no path, and the description is read anew at each
// call, without the list of recent ones.
std::shared_ptr<const SkinDef> leSkinDeBytes(const QByteArray& bytes, QString* erro, bool decodificaTudo)
{
    return le(bytes, QString(), erro, decodificaTudo);
}

namespace {

// A skin file is read and checked at every load, but a window that is loaded again and again (the
// menu, at each showing) finds the description read from the same bytes before, with the pictures
// it has already decoded. Only byte-for-byte equal files share one.
struct SkinLida {
    // The whole file is kept, as it is what a later load is compared with.
    QByteArray bytes;
    std::shared_ptr<const SkinDef> def;
};
// How many descriptions are kept, the most recently used first. Dropping one does not harm a
// window that still uses it, since the window's shared_ptr keeps it alive.
constexpr qsizetype kMaxSkinsLidas = 4;

std::deque<SkinLida>& skinsLidas()
{
    // Never destroyed with the other statics, whose order against the application's end is not
    // ours: emptied when the application ends, so fonts and pictures go before the application
    // that made them.
    static auto* const lidas = [] {
        auto* l = new std::deque<SkinLida>;
        // Runs when the application object is destroyed. The list itself stays, empty, so a later
        // call still gets a valid reference.
        qAddPostRoutine([] { skinsLidas().clear(); });
        return l;
    }();
    return *lidas;
}

} // namespace

std::shared_ptr<const SkinDef> leSkin(const QString& caminho, QString* erro, bool decodificaTudo)
{
    // The file is read each time, so a skin changed on disk is noticed at the next load. An empty
    // path, a missing file or one that LeArquivo does not deliver all end in the same message.
    const std::optional<QByteArray> bytes = caminho.isEmpty() ? std::nullopt
                                                              : arquivos::LeArquivo(caminho, arquivos::LimiteSkin);
    if (!bytes) {
        if (erro)
            *erro = QStringLiteral("arquivo de skin não encontrado: %1").arg(caminho);
        return nullptr;
    }
    // A full check stays apart from the recent ones: it neither takes a description from the list
    // nor adds its own.
    if (decodificaTudo)
        return le(*bytes, caminho, erro, true);
    auto& lidas = skinsLidas();
    for (auto it = lidas.begin(); it != lidas.end(); ++it) {
        if (it->bytes == *bytes) {
            // Moves the entry to the front: with A, B, C in the list, a hit on C leaves C, A, B.
            // The erase invalidates `it`, so the loop must end here.
            SkinLida l = std::move(*it);
            lidas.erase(it);
            lidas.push_front(std::move(l));
            return lidas.front().def;
        }
    }
    auto def = le(*bytes, caminho, erro, false);
    // Failures are not remembered, so loading the same bad file again reads it again and reports
    // its error again.
    if (def) {
        lidas.push_front({*bytes, def});
        // The last entry is the one unused for the longest time; a fifth different skin pushes it
        // out.
        if (qsizetype(lidas.size()) > kMaxSkinsLidas)
            lidas.pop_back();
    }
    return def;
}

} // namespace skin::detail
