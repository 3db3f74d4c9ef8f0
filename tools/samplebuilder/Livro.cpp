/*
 * Reads a book's JSON sources and its list of RTF documents into a Livro, checking them on the
 * way. LeLivro drives the work: leJson loads a file, then linha turns each object into a row by
 * asking valor for one column after another, with the column layouts serving as both the JSON keys
 * and the row order. Pictures are gathered from the same rows, once per file name. The first
 * failure puts a message in erro and ends the read with false, leaving the Livro partly filled.
 */
#include "Livro.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

using jet::Coluna;
using jet::Tabela;
using jet::TipoColuna;

namespace {
// The name doubles as the JSON key that linha looks up, so it must match the sources exactly. The
// size is checked by valor for Text columns alone; a Memo carries the default 255 without being
// held to it.
Coluna coluna(const char* nome, TipoColuna tipo, int tamanho = 255)
{
    return Coluna{QString::fromLatin1(nome), tipo, tamanho};
}

bool leJson(const QString& caminho, QJsonObject* o, QString* erro)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        *erro = QStringLiteral("não foi possível ler %1").arg(caminho);
        return false;
    }
    QJsonParseError pe;
    const QJsonDocument d = QJsonDocument::fromJson(f.readAll(), &pe);
    // The top level must be an object: a well-formed file holding a bare array is refused too.
    if (pe.error != QJsonParseError::NoError || !d.isObject()) {
        *erro = QStringLiteral("%1: posição %2: %3").arg(caminho).arg(pe.offset).arg(pe.errorString());
        return false;
    }
    *o = d.object();
    return true;
}

// A JSON value as a column value: absent or null is Null; a list of strings is one text whose
// paragraphs are joined by CR LF.
bool valor(const QJsonValue& v, const Coluna& c, QVariant* saida, QString* erro)
{
    if (v.isUndefined() || v.isNull()) {
        *saida = QVariant();
        return true;
    }
    if (c.tipo == TipoColuna::Long || c.tipo == TipoColuna::Integer) {
        if (!v.isDouble()) {
            *erro = QStringLiteral("%1: número esperado").arg(c.nome);
            return false;
        }
        *saida = v.toInt();
        return true;
    }
    QString texto;
    if (v.isString()) {
        texto = v.toString();
    } else if (v.isArray()) {
        QStringList partes;
        for (const QJsonValue p : v.toArray())
            partes << p.toString();
        texto = partes.join(QStringLiteral("\r\n"));
    } else {
        *erro = QStringLiteral("%1: texto esperado").arg(c.nome);
        return false;
    }
    // Line ends are converted before the length check because each CR LF counts as two characters:
    // "ab\ncd" has 5 characters in the source but 6 against the column's limit.
    texto = ComFinsDeLinhaCrLf(texto);
    if (c.tipo == TipoColuna::Text && texto.size() > c.tamanho) {
        *erro = QStringLiteral("%1: %2 caracteres, mais que %3").arg(c.nome).arg(texto.size()).arg(c.tamanho);
        return false;
    }
    *saida = texto;
    return true;
}

// Values are appended in the order of t.colunas, so a value's index in the row is its column's
// index in the layout. Keys of the object that match no column are ignored, and an absent key
// gives a Null.
bool linha(const QJsonObject& o, const Tabela& t, QVariantList* saida, QString* erro)
{
    saida->clear();
    for (const Coluna& c : t.colunas) {
        QVariant v;
        if (!valor(o.value(c.nome), c, &v, erro))
            return false;
        saida->append(v);
    }
    return true;
}
} // namespace

QString ComFinsDeLinhaCrLf(QString texto)
{
    // The order matters: existing CR LF pairs shrink to LF first, or the next step would make two
    // line ends of each. So "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc". Text already in
    // CR LF form comes back unchanged.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    texto.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return texto;
}

quint32 Semente(const QString& texto)
{
    quint32 h = 2166136261u;
    for (const QChar ch : texto) {
        // Hashes whole UTF-16 units, not bytes, and the product wraps modulo 2^32. The hash
        // depends on letter case, so "A.jpg" and "a.jpg" give different seeds.
        h ^= ch.unicode();
        h *= 16777619u;
    }
    return h;
}

Tabela TabelaEspecies()
{
    Tabela t;
    t.nome = QStringLiteral("Especies");
    // LeLivro reads rows of this table by position: 0 is IdEspecie, 1 IdGrupo, 2 NomeEspecie, 19
    // MapaTobiru and 20 MapaBrasil. Adding or moving a column before any of these means changing
    // those indexes as well.
    t.colunas = {coluna("IdEspecie", TipoColuna::Long),      coluna("IdGrupo", TipoColuna::Integer),
                 coluna("NomeEspecie", TipoColuna::Text),    coluna("Autores", TipoColuna::Text),
                 coluna("Sinonimos", TipoColuna::Text),      coluna("NomeVulgar", TipoColuna::Text),
                 coluna("Classe", TipoColuna::Text, 50),     coluna("Ordem", TipoColuna::Text, 50),
                 coluna("Familia", TipoColuna::Text, 50),    coluna("Situacao", TipoColuna::Text),
                 coluna("CatTobiru", TipoColuna::Text, 100), coluna("Justificativas", TipoColuna::Memo),
                 coluna("Distribuicao", TipoColuna::Memo),   coluna("Presenca", TipoColuna::Memo),
                 coluna("InfoGerais", TipoColuna::Memo),     coluna("Ameacas", TipoColuna::Memo),
                 coluna("Conservacao", TipoColuna::Memo),    coluna("CausaExtincao", TipoColuna::Memo),
                 coluna("ComentAdicionais", TipoColuna::Memo), coluna("MapaTobiru", TipoColuna::Text, 100),
                 coluna("MapaBrasil", TipoColuna::Text, 100)};
    return t;
}

Tabela TabelaFoto()
{
    Tabela t;
    t.nome = QStringLiteral("Foto");
    t.colunas = {coluna("IdEspecie", TipoColuna::Long), coluna("NomeFoto", TipoColuna::Text, 100),
                 coluna("AutorFoto", TipoColuna::Text, 100), coluna("Legenda", TipoColuna::Text)};
    return t;
}

Tabela TabelaUnidades()
{
    Tabela t;
    t.nome = QStringLiteral("Unidade_De_Conservacao");
    t.colunas = {coluna("Numero", TipoColuna::Long), coluna("Descricao", TipoColuna::Text)};
    return t;
}

// Expects an empty Livro, since figures and documents are appended to what is there. The tables
// are assigned only after all their rows have been read.
bool LeLivro(const QString& pasta, Livro* livro, QString* erro)
{
    QJsonObject config, especies, unidades;
    if (!leJson(pasta + QStringLiteral("/livro.json"), &config, erro)
        || !leJson(pasta + QStringLiteral("/especies.json"), &especies, erro)
        || !leJson(pasta + QStringLiteral("/unidades.json"), &unidades, erro))
        return false;

    livro->senha = config.value(QLatin1String("senha")).toString();
    livro->host = config.value(QLatin1String("host")).toString();
    if (livro->senha.size() != 6) {
        *erro = QStringLiteral("livro.json: a senha deve ter seis caracteres");
        return false;
    }
    // Takes labels of letters, digits and inner hyphens, joined by dots: "a-b.c" matches, while
    // "a-.b", "a..b" and a name with a scheme, port or path do not. An absent host reads as empty
    // text and fails here, as it needs at least one character.
    static const QRegularExpression hostValido(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    if (!hostValido.match(livro->host).hasMatch()) {
        *erro = QStringLiteral("livro.json: host deve ser um nome de host simples");
        return false;
    }

    Tabela tEsp = TabelaEspecies(), tFoto = TabelaFoto(), tUc = TabelaUnidades();
    QSet<int> ids;
    QSet<QString> arquivos;
    // Picture files are written under lower-case names, so two names differing only in case would
    // land on one file. The first one met is kept, with its species' name, group and seed; later
    // rows may still refer to it.
    auto novaFigura = [&](const Figura& f) {
        if (arquivos.contains(f.arquivo.toLower()))
            return;
        arquivos.insert(f.arquivo.toLower());
        livro->figuras << f;
    };
    for (const QJsonValue v : especies.value(QLatin1String("especies")).toArray()) {
        const QJsonObject o = v.toObject();
        QVariantList l;
        if (!linha(o, tEsp, &l, erro)) {
            *erro = QStringLiteral("especies.json, espécie %1: %2").arg(o.value(QLatin1String("IdEspecie")).toInt()).arg(*erro);
            return false;
        }
        // A missing IdEspecie or IdGrupo is a Null, which toInt turns into 0, so the range check
        // below also catches absent keys.
        const int id = l[0].toInt(), grupo = l[1].toInt();
        if (id < 1 || id > 32767 || ids.contains(id) || grupo < 1 || grupo > 8) {
            *erro = QStringLiteral("especies.json: IdEspecie %1 repetido ou fora de 1..32767, ou grupo fora de 1..8").arg(id);
            return false;
        }
        ids.insert(id);
        tEsp.linhas << l;
        const QString nome = l[2].toString();
        if (!l[19].isNull())
            novaFigura({l[19].toString(), Figura::MapaRegiao, grupo, nome, Semente(l[19].toString()), {}});
        if (!l[20].isNull())
            novaFigura({l[20].toString(), Figura::MapaPais, grupo, nome, Semente(l[20].toString()), {}});
        int vista = 0;
        for (const QJsonValue fv : o.value(QLatin1String("Fotos")).toArray()) {
            QJsonObject fo = fv.toObject();
            // The photo object in the source need not carry its species' id; it is put in here so
            // that linha finds it like any other column, replacing a value already there.
            fo.insert(QStringLiteral("IdEspecie"), id);
            QVariantList lf;
            if (!linha(fo, tFoto, &lf, erro))
                return false;
            tFoto.linhas << lf;
            const QSize tam(fo.value(QLatin1String("largura")).toInt(366), fo.value(QLatin1String("altura")).toInt(276));
            // vista advances even when novaFigura drops a repeated file: if a species' second
            // photo is shared with an earlier one, its third still gets vista 2.
            novaFigura({lf[1].toString(), Figura::Foto, grupo, nome, Semente(lf[1].toString()), tam, vista++});
        }
    }
    for (const QJsonValue v : unidades.value(QLatin1String("unidades")).toArray()) {
        QVariantList l;
        if (!linha(v.toObject(), tUc, &l, erro))
            return false;
        tUc.linhas << l;
    }
    livro->tabelas = {tEsp, tFoto, tUc};

    QDir docs(pasta + QStringLiteral("/documentos"));
    // Sorting by name keeps the order of documents steady between runs. A missing folder gives an
    // empty list, which is reported as an error below.
    for (const QString& nome : docs.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
        livro->documentos << docs.filePath(nome);
    if (livro->documentos.isEmpty()) {
        *erro = QStringLiteral("nenhum documento em %1").arg(docs.path());
        return false;
    }
    return true;
}
