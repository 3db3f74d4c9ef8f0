#pragma once
// The sample book read from its sources (sample/): the three tables, the pictures to draw, the
// documents to copy and the settings.
#include "jetwriter/EscritorJet.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

struct Figura {
    enum Tipo { Foto, MapaRegiao, MapaPais };
    QString arquivo;   // file name in the data folder
    Tipo tipo = Foto;
    int grupo = 0;     // the animal group of a photo
    QString rotulo;    // the species name written on the picture
    quint32 semente = 0;
    QSize tamanho;     // a photo's size (at most 366 x 276)
    int vista = 0;     // a photo's place among its species' photos, from 0: each shows another view
};

struct Livro {
    QList<jet::Tabela> tabelas; // Especies, Foto, Unidade_De_Conservacao
    QList<Figura> figuras;
    QStringList documentos;     // full paths of the RTF documents
    QString senha;              // database password
    QString host;               // the makers' web host
};

// Column layouts of the three tables.
jet::Tabela TabelaEspecies();
jet::Tabela TabelaFoto();
jet::Tabela TabelaUnidades();

// Reads livro.json, especies.json, unidades.json and documentos/*.rtf of `pasta`.
bool LeLivro(const QString& pasta, Livro* livro, QString* erro);

// A text value as the database stores it: every line end becomes CR LF.
QString ComFinsDeLinhaCrLf(QString texto);

// A stable seed from a text (FNV-1a).
quint32 Semente(const QString& texto);
