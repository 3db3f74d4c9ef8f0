#pragma once
// The command-line tool's input: tables, columns and rows as JSON.
//
//   {"criacao": "2024-05-01T10:00:00",                  (optional creation date)
//    "tabelas": [{"nome": "Especies",
//                 "colunas": [{"nome": "Id", "tipo": "Long"},
//                             {"nome": "Nome", "tipo": "Text", "tamanho": 100},
//                             {"nome": "Texto", "tipo": "Memo", "compressao": false}],
//                 "linhas": [[1, "Onça-pintada", null]]}]}
//
// Types: Long, Integer, Text, Memo, Double, Boolean, Date. Dates are ISO 8601 texts
// ("2024-05-01" or "2024-05-01T10:00:00.000"); null is Null.
#include "EscritorJet.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace jet {

struct DescricaoBanco {
    QList<Tabela> tabelas;
    QDateTime criacao;
};

bool LeDescricaoJson(const QByteArray& json, DescricaoBanco* saida, QString* erro);

} // namespace jet
