#pragma once
// A writer of Jet 4 (Access 2000) database files: the sample book and every test fixture are
// made with it.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace jet {

enum class TipoColuna { Long, Integer, Text, Memo, Double, Boolean, Date };

struct Coluna {
    QString nome;
    TipoColuna tipo = TipoColuna::Text;
    int tamanho = 255; // Text: maximum length in characters (1..255)
    // Text/Memo: values of 3..1024 characters within U+0001..U+00FF are stored one byte per
    // character ("Unicode compression"); false keeps every value in UCS-2.
    bool compressao = true;
};

struct Tabela {
    QString nome;
    QList<Coluna> colunas;
    // One QVariantList per row, one value per column in order. A null QVariant is Null.
    // Long/Integer: int; Text/Memo: QString; Double: double; Boolean: bool; Date: QDateTime
    // (or QDate). A Boolean cannot hold Null in Jet: a null Boolean is written as false.
    QList<QVariantList> linhas;
};

struct OpcoesBanco {
    QString senha;     // at most 20 characters; empty: none
    QDateTime criacao; // creation date kept in the header (it also masks the password); invalid: now
};

// Writes a Jet 4 database with the given user tables and an optional database password
// (at most 20 characters; empty: none). Gives false and sets *erro on failure.
bool EscreveBanco(const QString& caminho, const QList<Tabela>& tabelas, const QString& senha = {},
                  QString* erro = nullptr);
bool EscreveBancoComOpcoes(const QString& caminho, const QList<Tabela>& tabelas, const OpcoesBanco& opcoes,
                           QString* erro = nullptr);

// The same database as bytes, without touching the disk.
bool GeraBanco(const QList<Tabela>& tabelas, const OpcoesBanco& opcoes, QByteArray* banco,
               QString* erro = nullptr);

} // namespace jet
