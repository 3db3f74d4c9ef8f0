/*
 * Splits a connection text into a table of keys and values, and builds such a text from a path and
 * a password. analisaTextoConexao makes one pass with a single index that stands at the start of a
 * pair on each turn, and stops at the first error. On an error the pairs read so far remain in
 * valores, so callers have to look at valido first. citaValor writes the quoted form that the
 * parser undoes.
 */
#include "TextoConexao.h"

namespace orqdb {

TextoConexao analisaTextoConexao(const QString& texto)
{
    TextoConexao r;
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n) {
        // key, up to "="
        const qsizetype igual = texto.indexOf(QLatin1Char('='), i);
        const qsizetype pontoVirgula = texto.indexOf(QLatin1Char(';'), i);
        // Covers a doubled or trailing ";", as in "a=1;;b=2", which is skipped.
        if (igual < 0 || (pontoVirgula >= 0 && pontoVirgula < igual)) {
            // a piece without "=": only blanks may stand there
            const qsizetype fim = pontoVirgula < 0 ? n : pontoVirgula;
            if (!texto.mid(i, fim - i).trimmed().isEmpty()) {
                r.erro = QStringLiteral("Texto de conexão mal formado");
                return r;
            }
            i = fim + 1;
            continue;
        }
        const QString chave = texto.mid(i, igual - i).trimmed().toLower();
        if (chave.isEmpty()) {
            r.erro = QStringLiteral("Texto de conexão mal formado");
            return r;
        }
        i = igual + 1;
        while (i < n && texto.at(i).isSpace())
            ++i;
        QString valor;
        if (i < n && (texto.at(i) == QLatin1Char('"') || texto.at(i) == QLatin1Char('\''))) {
            const QChar aspa = texto.at(i++);
            bool fechou = false;
            while (i < n) {
                const QChar c = texto.at(i++);
                // Two quotes in a row give one and the value goes on; a single one closes it. The
                // other kind of quote is an ordinary character here.
                if (c == aspa) {
                    if (i < n && texto.at(i) == aspa) {
                        valor += aspa;
                        ++i;
                        continue;
                    }
                    fechou = true;
                    break;
                }
                valor += c;
            }
            while (i < n && texto.at(i).isSpace())
                ++i;
            // After the closing quote only blanks may come before ";" or the end, so "a='b'c" is
            // refused.
            if (!fechou || (i < n && texto.at(i) != QLatin1Char(';'))) {
                r.erro = QStringLiteral("Texto de conexão mal formado (aspas) na chave \"%1\"").arg(chave);
                return r;
            }
            // Steps over the ";". At the end of the text i becomes n + 1, which still ends the
            // loop.
            ++i;
        } else {
            // An unquoted value runs to the next ";" and may hold "=": "a=b=c" gives key "a" with
            // value "b=c".
            const qsizetype fim = texto.indexOf(QLatin1Char(';'), i);
            valor = texto.mid(i, (fim < 0 ? n : fim) - i).trimmed();
            i = fim < 0 ? n : fim + 1;
        }
        if (r.valores.contains(chave)) {
            r.erro = QStringLiteral("Texto de conexão com a chave \"%1\" repetida").arg(chave);
            return r;
        }
        r.valores.insert(chave, valor);
    }
    r.valido = true;
    return r;
}

// A value a"b comes out as "a""b".
QString citaValor(const QString& valor)
{
    QString r = valor;
    r.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

QString montaTextoConexao(const QString& arquivo, const QString& senha)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + citaValor(arquivo)
           + QStringLiteral(";Jet OLEDB:Database Password=") + citaValor(senha)
           + QStringLiteral(";Persist Security Info=false");
}

} // namespace orqdb
