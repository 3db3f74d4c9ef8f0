#include "Configuracao.h"

#include "Caminhos.h"
#include "platform/files/ArquivoRegular.h"

#include <QHash>

namespace {

// A key or section name with QSettings' escapes (%XX, %UXXXX) undone.
QString nomeClaro(QByteArrayView bruto)
{
    const QString s = QString::fromUtf8(bruto).trimmed();
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == QLatin1Char('%')) {
            const bool longo = i + 1 < s.size() && s.at(i + 1) == QLatin1Char('U');
            const qsizetype digitos = longo ? 4 : 2;
            const qsizetype inicio = i + 1 + (longo ? 1 : 0);
            bool ok = false;
            const uint u = s.mid(inicio, digitos).toUInt(&ok, 16);
            if (ok && s.mid(inicio, digitos).size() == digitos) {
                r += QChar(char16_t(u));
                i = inicio + digitos - 1;
                continue;
            }
        }
        r += s.at(i);
    }
    return r;
}

bool hexa(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A value as QSettings reads it: quotes keep blanks and ","; escapes as in C; outside quotes the
// ends are trimmed and "," separates list items. False when the value is a list.
bool valorClaro(QByteArrayView v, QString* saida)
{
    QByteArray r;
    bool aspas = false;
    bool citado = false;
    qsizetype corte = 0; // trailing blanks after this point may be trimmed
    qsizetype i = 0;
    auto pulaBrancos = [&] {
        while (i < v.size() && (v[i] == ' ' || v[i] == '\t'))
            ++i;
    };
    auto apara = [&] {
        if (citado)
            return;
        while (r.size() > corte && (r.back() == ' ' || r.back() == '\t'))
            r.chop(1);
    };
    pulaBrancos();
    while (i < v.size()) {
        const char c = v[i];
        if (c == '\\') {
            ++i;
            if (i >= v.size())
                break;
            const char e = v[i++];
            static const char codigos[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                              {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'},
                                              {'?', '?'}, {'\'', '\''}, {'\\', '\\'}};
            bool feito = false;
            for (const auto& cod : codigos)
                if (e == cod[0]) {
                    r += cod[1];
                    feito = true;
                    break;
                }
            if (!feito && e == 'x') {
                uint u = 0;
                while (i < v.size() && hexa(v[i]))
                    u = (u * 16 + uint(QByteArray(1, v[i++]).toUInt(nullptr, 16))) & 0xFFFF;
                r += QString(QChar(char16_t(u))).toUtf8();
            } else if (!feito && e >= '0' && e <= '7') {
                uint u = uint(e - '0');
                while (i < v.size() && v[i] >= '0' && v[i] <= '7')
                    u = (u * 8 + uint(v[i++] - '0')) & 0xFFFF;
                r += QString(QChar(char16_t(u))).toUtf8();
            } else if (!feito && (e == '\n' || e == '\r')) {
                if (i < v.size() && (v[i] == '\n' || v[i] == '\r') && v[i] != e)
                    ++i;
            }
            corte = r.size();
        } else if (c == '"') {
            ++i;
            citado = true;
            aspas = !aspas;
            if (!aspas) {
                corte = r.size();
                pulaBrancos();
            }
        } else if (c == ',' && !aspas) {
            return false;
        } else {
            r += c;
            ++i;
        }
    }
    apara();
    *saida = QString::fromUtf8(r);
    return true;
}

// The file's "key = value" entries, keyed "section/key" (keys of [General] or of no section
// without a prefix). Later entries of the same key win.
QHash<QString, QByteArray> entradas(const QByteArray& ini)
{
    QHash<QString, QByteArray> r;
    QByteArrayView d(ini);
    if (d.startsWith("\xEF\xBB\xBF"))
        d = d.sliced(3);
    QString secao;
    qsizetype pos = 0;
    while (pos < d.size()) {
        // One logical line: a line end inside quotes or after "\" continues it; ";" outside
        // quotes starts a comment.
        while (pos < d.size() && (d[pos] == ' ' || d[pos] == '\t' || d[pos] == '\n' || d[pos] == '\r'))
            ++pos;
        const qsizetype inicio = pos;
        qsizetype igual = -1;
        bool aspas = false;
        bool comentario = false;
        while (pos < d.size()) {
            const char c = d[pos];
            if (c == '\\') {
                ++pos;
                if (pos < d.size()) {
                    const char e = d[pos++];
                    if (pos < d.size() && (e == '\n' || e == '\r') && (d[pos] == '\n' || d[pos] == '\r')
                        && d[pos] != e)
                        ++pos;
                }
                continue;
            }
            if (c == '"')
                aspas = !aspas;
            else if (c == '=' && !aspas && igual < 0)
                igual = pos;
            else if ((c == '\n' || c == '\r') && !aspas)
                break;
            else if (c == ';' && !aspas) {
                comentario = pos == inicio;
                if (!comentario)
                    break;
            }
            ++pos;
        }
        if (comentario) {
            while (pos < d.size() && d[pos] != '\n' && d[pos] != '\r')
                ++pos;
            continue;
        }
        const QByteArrayView linha = d.sliced(inicio, pos - inicio);
        if (d.size() > pos && d[pos] == ';')
            while (pos < d.size() && d[pos] != '\n' && d[pos] != '\r')
                ++pos;
        if (linha.isEmpty())
            continue;
        if (linha[0] == '[') {
            const qsizetype fim = linha.indexOf(']');
            secao = nomeClaro(linha.sliced(1, (fim < 0 ? linha.size() : fim) - 1));
            if (secao.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                secao.clear();
            continue;
        }
        if (igual < 0)
            continue;
        QString chave = nomeClaro(linha.first(igual - inicio));
        chave.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!secao.isEmpty())
            chave = secao + QLatin1Char('/') + chave;
        r.insert(chave, linha.sliced(igual - inicio + 1).toByteArray());
    }
    return r;
}

QString leValor(const QString& chave)
{
    const std::optional<QByteArray> ini = arquivos::LeArquivo(
        PastaPrograma() + QLatin1Char('/') + NomeArquivoConfiguracao(), arquivos::LimiteConfiguracao);
    if (!ini)
        return QString();
    const QString v = ValorConfiguracao(*ini, chave);
    return v.isNull() ? QString() : v;
}

} // namespace

QString ValorConfiguracao(const QByteArray& ini, const QString& chave)
{
    const QHash<QString, QByteArray> e = entradas(ini);
    const auto it = e.constFind(chave);
    if (it == e.constEnd())
        return QString();
    QString v;
    if (!valorClaro(*it, &v))
        return QString();
    // QSettings writes a text that begins with "@" as "@@"; any other "@" form is a typed value.
    if (v.startsWith(QLatin1Char('@'))) {
        if (!v.startsWith(QLatin1String("@@")))
            return QString();
        v.remove(0, 1);
    }
    return v.isNull() ? QString(QLatin1String("")) : v;
}

QString NomeArquivoConfiguracao() { return QStringLiteral("orquimba.ini"); }
QString SenhaBanco() { return leValor(QStringLiteral("banco/senha")); }
QString HostFabricantes() { return leValor(QStringLiteral("fabricantes/host")); }
