#pragma once
// Table definitions (TDEF pages): column layout, descriptors, names, long-value column maps.
#include "ArquivoJet.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace jet {

struct ColunaJet {
    QString nome;
    uint8_t tipo = 0;     // on-disk type code
    uint8_t flags = 0;    // descriptor byte 15
    uint8_t extra = 0;    // descriptor byte 16
    uint16_t tamanho = 0; // descriptor length: fixed size, Text bytes, 0 for long values
    // Filled by DistribuiColunas.
    int numero = 0;
    int indiceVar = 0;    // variable columns: slot in the offset table; fixed: variables before it
    int offsetFixo = 0;

    bool Fixa() const;
    bool Longa() const;
    bool Textual() const;
    int TamanhoFixo() const; // bytes in the fixed area (Boolean: 0)
};

struct DefinicaoTabela {
    QString nome;
    uint8_t tipoTabela = 0;
    QList<ColunaJet> colunas;
    int tamanhoFixo = 0;
    int numVariaveis = 0;
};

// A user column of the given type code (flags 0x03 fixed / 0x02 variable, compression flag on
// Text and Memo when allowed).
ColunaJet ColunaDeUsuario(const QString& nome, uint8_t tipo, uint16_t tamanho, bool compressao);

// Numbers the columns in order and lays out the fixed area and the variable slots.
void DistribuiColunas(DefinicaoTabela& def);

struct MapaColunaLonga {
    int numeroColuna = 0;
    uint32_t dono = 0;  // pg_row of the column's owned-pages map
    uint32_t livre = 0; // pg_row of its free-space map
};

// The definition as one byte string, first page header included.
QByteArray MontaTdef(const DefinicaoTabela& def, uint32_t numLinhas, uint32_t mapaDono, uint32_t mapaLivre,
                     const QList<MapaColunaLonga>& mapasLongos);

// Writes the definition at `primeira`, chaining continuation pages allocated at the end.
void GravaTdef(ArquivoJet& arquivo, uint32_t primeira, const QByteArray& tdef);

} // namespace jet
