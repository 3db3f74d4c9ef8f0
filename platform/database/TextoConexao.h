#pragma once
// The OLE DB style connection text: "key=value" pairs separated by ";". Keys are compared without
// regard to case or surrounding blanks; a value may be quoted with " or ' (a doubled quote inside
// stands for one), which keeps ";", "=", quotes and blanks in it. A text that names a key twice is
// refused, so that no value can bring in a second key of its own.
#include <QHash>
#include <QString>

namespace orqdb {

struct TextoConexao {
    QHash<QString, QString> valores; // key in lower case -> value
    bool valido = false;
    QString erro; // never holds a value, only key names

    QString valor(const QString& chave) const { return valores.value(chave.toLower()); }
    bool tem(const QString& chave) const { return valores.contains(chave.toLower()); }
};

TextoConexao analisaTextoConexao(const QString& texto);

// `valor` in the quoted form that analisaTextoConexao reads back unchanged: in double quotes, each
// double quote inside doubled.
QString citaValor(const QString& valor);

// The program's connection text for the database file `arquivo` with the password `senha`, every
// value quoted.
QString montaTextoConexao(const QString& arquivo, const QString& senha);

} // namespace orqdb
