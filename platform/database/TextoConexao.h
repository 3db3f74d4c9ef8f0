#pragma once
// The OLE DB style connection text: "key=value" pairs separated by ";". Keys are compared without
// regard to case or surrounding blanks; a value may be quoted with " or ' (a doubled quote inside
// stands for one), which keeps ";" and blanks in it. A key given twice keeps its last value.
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

} // namespace orqdb
