#pragma once
// A writer of Jet 4 (Access 2000) database files: the sample book and every test fixture are
// made with it.
#include <QList>
#include <QString>
#include <QVariant>

namespace jet {

enum class TipoColuna { Long, Integer, Text, Memo, Double, Boolean, Date };

struct Coluna {
    QString nome;
    TipoColuna tipo = TipoColuna::Text;
    int tamanho = 255; // Text: maximum length in characters (1..255)
};

struct Tabela {
    QString nome;
    QList<Coluna> colunas;
    // One QVariantList per row, one value per column in order. A null QVariant is Null.
    // Long/Integer: int; Text/Memo: QString; Double: double; Boolean: bool; Date: QDateTime.
    QList<QVariantList> linhas;
};

// Writes a Jet 4 database with the given user tables and an optional database password
// (at most 20 characters; empty: none). Gives false and sets *erro on failure.
bool EscreveBanco(const QString& caminho, const QList<Tabela>& tabelas, const QString& senha = {},
                  QString* erro = nullptr);

} // namespace jet
