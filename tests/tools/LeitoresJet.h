#pragma once
// The three readers that check the writer's files: mdbtools' command-line tools, libmdb through
// its C API, and the npm package mdb-reader run by node.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace leitores {

// Runs a program; gives its standard output, or sets *erro (exit status, stderr, timeout).
QByteArray Executa(const QString& programa, const QStringList& args, QString* erro, int segundos = 60,
                   const QByteArray& entrada = {});

// mdb-export of one table, -H -Q, unit/record separators, NULL for Null and empty values,
// dates as yyyy-MM-dd HH:mm:ss. One QStringList per row.
QList<QStringList> ExportaMdbtools(const QString& banco, const QString& tabela, QString* erro);

// Tables and columns as mdb-schema prints them: table -> list of "name|type".
QList<QPair<QString, QStringList>> EsquemaMdbtools(const QString& banco, QString* erro);

struct TabelaLibmdb {
    QString nome;
    QStringList colunas;
    int tipos[256] = {};
    QList<QStringList> linhas;
};
// Every user table read through libmdb (bound values as text, memo bind size 8 MB).
QList<TabelaLibmdb> LeComLibmdb(const QString& banco, QString* erro);

// Installs mdb-reader under the build tree once; gives the folder holding node_modules, or an
// empty text and the reason in *motivo.
QString PreparaMdbReader(QString* motivo);
// The JSON of le_mdb_reader.mjs.
QJsonObject LeComMdbReader(const QString& pasta, const QString& banco, QString* erro);

} // namespace leitores
