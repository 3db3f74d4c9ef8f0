/*
 * Parses the JSON text into the table descriptions that the writer takes. Columns are read before
 * rows within each table, because a row's text is converted to a date only where the column at
 * that position is a Date. Structure, type names and dates are checked here; the number of values
 * per row and the fit of other values are left to the writer. The first error stops the reading.
 */
#include "DescricaoJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace jet {

namespace {

// Names match exactly, including case; `tipo` is untouched when nothing matches.
bool Tipo(const QString& nome, TipoColuna* tipo)
{
    static const QList<QPair<QString, TipoColuna>> tipos{
        {QStringLiteral("Long"), TipoColuna::Long},       {QStringLiteral("Integer"), TipoColuna::Integer},
        {QStringLiteral("Text"), TipoColuna::Text},       {QStringLiteral("Memo"), TipoColuna::Memo},
        {QStringLiteral("Double"), TipoColuna::Double},   {QStringLiteral("Boolean"), TipoColuna::Boolean},
        {QStringLiteral("Date"), TipoColuna::Date}};
    for (const auto& [n, t] : tipos)
        if (n == nome) {
            *tipo = t;
            return true;
        }
    return false;
}

// Jet dates have no time zone: the text's date and time are kept as written, read as UTC so
// that no local daylight-saving gap moves them.
QDateTime Data(const QString& texto)
{
    // Ten characters is the length of a bare date such as "2024-05-01", which is taken as
    // midnight.
    if (texto.size() == 10) {
        const QDate dia = QDate::fromString(texto, Qt::ISODate);
        return dia.isValid() ? QDateTime(dia, QTime(0, 0), Qt::UTC) : QDateTime();
    }
    // Without a zone designator the text is read as UTC (an added "Z" parses); with one, as given.
    const QDateTime semFuso = QDateTime::fromString(texto + u'Z', Qt::ISODateWithMs);
    return semFuso.isValid() ? semFuso : QDateTime::fromString(texto, Qt::ISODateWithMs);
}

} // namespace

// `saida` is assigned only after everything has been read, so a failure leaves it as it was.
// `erro` may be null.
bool LeDescricaoJson(const QByteArray& json, DescricaoBanco* saida, QString* erro)
{
    auto falha = [erro](const QString& m) {
        if (erro)
            *erro = m;
        return false;
    };
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError)
        return falha(QStringLiteral("JSON inválido (posição %1): %2").arg(pe.offset).arg(pe.errorString()));
    // For a document that is not an object this gives an empty one, so it can precede the check.
    const QJsonObject raiz = doc.object();
    if (!doc.isObject() || !raiz.value(QLatin1String("tabelas")).isArray())
        return falha(QStringLiteral("O JSON deve ser um objeto com a lista \"tabelas\"."));

    DescricaoBanco d;
    // When the key is absent the date stays invalid, which the writer takes as the current time. A
    // key that is present but holds no valid date text is an error.
    if (raiz.contains(QLatin1String("criacao"))) {
        d.criacao = Data(raiz.value(QLatin1String("criacao")).toString());
        if (!d.criacao.isValid())
            return falha(QStringLiteral("Data de criação inválida em \"criacao\"."));
    }
    for (const QJsonValue& vt : raiz.value(QLatin1String("tabelas")).toArray()) {
        const QJsonObject ot = vt.toObject();
        Tabela t;
        // Read before the check so that the message can name the table.
        t.nome = ot.value(QLatin1String("nome")).toString();
        if (!vt.isObject() || !ot.value(QLatin1String("colunas")).isArray())
            return falha(QStringLiteral("Tabela \"%1\" sem a lista \"colunas\".").arg(t.nome));
        for (const QJsonValue& vc : ot.value(QLatin1String("colunas")).toArray()) {
            const QJsonObject oc = vc.toObject();
            Coluna c;
            c.nome = oc.value(QLatin1String("nome")).toString();
            if (!Tipo(oc.value(QLatin1String("tipo")).toString(), &c.tipo))
                return falha(QStringLiteral("Tipo desconhecido na coluna \"%1\" da tabela \"%2\".")
                                 .arg(c.nome, t.nome));
            // 255 applies when the key is missing or is not an integer, whatever the column type.
            c.tamanho = oc.value(QLatin1String("tamanho")).toInt(255);
            c.compressao = oc.value(QLatin1String("compressao")).toBool(true);
            t.colunas.append(c);
        }
        // A missing "linhas" gives an empty array, and so a table without rows.
        const QJsonArray linhas = ot.value(QLatin1String("linhas")).toArray();
        t.linhas.reserve(linhas.size());
        for (qsizetype r = 0; r < linhas.size(); ++r) {
            if (!linhas[r].isArray())
                return falha(QStringLiteral("A linha %1 da tabela \"%2\" não é uma lista.").arg(r + 1).arg(t.nome));
            const QJsonArray valores = linhas[r].toArray();
            QVariantList linha;
            linha.reserve(valores.size());
            for (qsizetype c = 0; c < valores.size(); ++c) {
                const QJsonValue v = valores[c];
                // The bound check comes first because a row may have more values than there are
                // columns. Such a row is kept whole, and EscreveTabela rejects it by its length.
                if (c < t.colunas.size() && t.colunas[c].tipo == TipoColuna::Date && v.isString()) {
                    const QDateTime dt = Data(v.toString());
                    if (!dt.isValid())
                        return falha(QStringLiteral("Data inválida na linha %1, coluna \"%2\" da tabela \"%3\".")
                                         .arg(r + 1)
                                         .arg(t.colunas[c].nome, t.nome));
                    linha.append(dt);
                } else {
                    // JSON null becomes an invalid QVariant, whereas toVariant would give a
                    // variant holding nullptr.
                    linha.append(v.isNull() ? QVariant() : v.toVariant());
                }
            }
            t.linhas.append(linha);
        }
        d.tabelas.append(t);
    }
    *saida = d;
    return true;
}

} // namespace jet
