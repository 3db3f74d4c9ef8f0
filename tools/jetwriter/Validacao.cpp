/*
 * Turns a caller's table description into a column definition and a caller's values into the types
 * the row encoder reads. A fault in a table ends in Falha with a message, while an unfit value
 * comes back as a null QVariant with the reason in *porque. Null input also gives a null QVariant,
 * except for Boolean, and leaves the reason alone, so a caller can tell the two apart by starting
 * with an empty reason.
 */
#include "Validacao.h"

#include "ErroJet.h"
#include "FormatoJet.h"

#include <QSet>
#include <cmath>
#include <limits>

namespace jet {

using namespace formato;

namespace {

void ValidaNome(const QString& nome, const QString& oQue)
{
    static const QString proibidos = QStringLiteral(".!`[]");
    // The empty test comes first because front() needs at least one character. Length counts
    // UTF-16 units.
    bool ok = !nome.isEmpty() && nome.size() <= kMaxNome && !nome.front().isSpace();
    for (QChar c : nome)
        ok = ok && c.unicode() >= 0x20 && !proibidos.contains(c);
    if (!ok)
        Falha(QStringLiteral("Nome de %1 inválido: \"%2\" (1 a %3 caracteres, sem . ! ` [ ], sem "
                             "caracteres de controle nem espaço no início).")
                  .arg(oQue, nome)
                  .arg(kMaxNome));
}

uint8_t CodigoTipo(TipoColuna t)
{
    switch (t) {
    case TipoColuna::Long: return kTipoLongo;
    case TipoColuna::Integer: return kTipoInteiro;
    case TipoColuna::Text: return kTipoTexto;
    case TipoColuna::Memo: return kTipoMemo;
    case TipoColuna::Double: return kTipoDuplo;
    case TipoColuna::Boolean: return kTipoBooleano;
    case TipoColuna::Date: return kTipoData;
    }
    // Reached when the enum holds a number outside its named values.
    Falha(QStringLiteral("Tipo de coluna desconhecido."));
}

} // namespace

DefinicaoTabela DefinicaoDeUsuario(const Tabela& t)
{
    ValidaNome(t.nome, QStringLiteral("tabela"));
    if (t.colunas.isEmpty() || t.colunas.size() > kMaxColunas)
        Falha(QStringLiteral("A tabela \"%1\" tem %2 colunas; são permitidas de 1 a %3.")
                  .arg(t.nome)
                  .arg(t.colunas.size())
                  .arg(kMaxColunas));
    DefinicaoTabela d;
    d.nome = t.nome;
    d.tipoTabela = kTabelaUsuario;
    QSet<QString> vistos;
    for (const Coluna& c : t.colunas) {
        ValidaNome(c.nome, QStringLiteral("coluna"));
        // Case folding makes Nome and NOME the same column name.
        if (vistos.contains(c.nome.toCaseFolded()))
            Falha(QStringLiteral("Coluna \"%1\" repetida na tabela \"%2\".").arg(c.nome, t.nome));
        vistos.insert(c.nome.toCaseFolded());
        if (c.tipo == TipoColuna::Text && (c.tamanho < 1 || c.tamanho > 255))
            Falha(QStringLiteral("Tamanho %1 inválido na coluna de texto \"%2\" (1 a 255).").arg(c.tamanho).arg(c.nome));
        // Characters become bytes at two each, so a length of 255 is passed on as 510.
        d.colunas.append(ColunaDeUsuario(c.nome, CodigoTipo(c.tipo), uint16_t(2 * c.tamanho), c.compressao));
    }
    DistribuiColunas(d);
    return d;
}

namespace {

// Bool and text are left out, so neither true nor "12" passes for a number, although QVariant
// could convert both.
bool Numerico(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

bool Inteiro(const QVariant& v, qint64 minimo, qint64 maximo, qint64* saida)
{
    if (!Numerico(v))
        return false;
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float) {
        const double d = v.toDouble();
        // Whole floating-point numbers are accepted: 3.0 gives 3, while 3.5, NaN and infinities
        // are refused. The range test comes before the cast, which is undefined for values outside
        // qint64.
        if (!std::isfinite(d) || d != std::trunc(d) || d < double(minimo) || d > double(maximo))
            return false;
        *saida = qint64(d);
        return true;
    }
    // Checked while still unsigned: converted to qint64 first, 18446744073709551615 would become
    // -1 and pass the range test below.
    if (v.metaType().id() == QMetaType::ULongLong && v.toULongLong() > quint64(maximo))
        return false;
    const qint64 i = v.toLongLong();
    if (i < minimo || i > maximo)
        return false;
    *saida = i;
    return true;
}


bool DataValida(const QDate& d) { return d.isValid() && d.year() >= 100 && d.year() <= 9999; }

} // namespace

// A QString can carry U+0000 anywhere in it, so the whole text is searched.
bool SemNul(const QString& s) { return !s.contains(QChar(u'\0')); }

QVariant Normaliza(const Coluna& c, const QVariant& v, QString* porque)
{
    if (v.isNull())
        return c.tipo == TipoColuna::Boolean ? QVariant(false) : QVariant();
    const int id = v.metaType().id();
    qint64 i = 0;
    switch (c.tipo) {
    case TipoColuna::Long:
        if (Inteiro(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), &i))
            return qlonglong(i);
        *porque = QStringLiteral("esperava um inteiro de 32 bits");
        return {};
    case TipoColuna::Integer:
        if (Inteiro(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(), &i))
            return int(i);
        *porque = QStringLiteral("esperava um inteiro de 16 bits");
        return {};
    case TipoColuna::Double:
        if (Numerico(v) && std::isfinite(v.toDouble()))
            return v.toDouble();
        *porque = QStringLiteral("esperava um número finito");
        return {};
    case TipoColuna::Boolean:
        // Numbers are refused here, even 0 and 1.
        if (id == QMetaType::Bool)
            return v.toBool();
        *porque = QStringLiteral("esperava verdadeiro ou falso");
        return {};
    case TipoColuna::Date:
        // A QDateTime passes through with its own time zone setting, while the plain date below
        // becomes midnight UTC.
        if (id == QMetaType::QDateTime && v.toDateTime().isValid() && DataValida(v.toDateTime().date()))
            return v;
        if (id == QMetaType::QDate && DataValida(v.toDate()))
            return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
        *porque = QStringLiteral("esperava uma data entre os anos 100 e 9999");
        return {};
    case TipoColuna::Text:
        // Length is in UTF-16 units, so a character beyond U+FFFF uses up two of them.
        if (id == QMetaType::QString && SemNul(v.toString()) && v.toString().size() <= c.tamanho)
            return v;
        *porque = QStringLiteral("esperava um texto de até %1 caracteres, sem U+0000").arg(c.tamanho);
        return {};
    case TipoColuna::Memo:
        if (id == QMetaType::QString && SemNul(v.toString()))
            return v;
        *porque = QStringLiteral("esperava um texto sem U+0000");
        return {};
    }
    // Only a type outside the enum gets this far.
    return {};
}

} // namespace jet
