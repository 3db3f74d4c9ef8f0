/*
 * Checks the header of a skin file and turns its three offsets into bounded parts, the kind that
 * LeNome and LeDado read within. The checks build on each other: size and magic, version, the
 * header length that version calls for, then each offset. The output struct is filled only after
 * the last check, so a failed call leaves it untouched.
 */
#include "platform/skin/recurso/Cabecalho.h"

#include "platform/skin/recurso/FormatoRecurso.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace skin::recurso {

using namespace formato;

bool LeCabecalho(const QByteArray& arquivo, Cabecalho* cab, QString* erro)
{
    const Trecho todo{0, arquivo.size()};
    if (!todo.contem(0, kTamCabecalho) || std::memcmp(arquivo.constData(), kMagica, sizeof kMagica) != 0) {
        *erro = QStringLiteral("não é um arquivo de skin");
        return false;
    }
    uint32_t versao = 0, arvore = 0, dados = 0, nomes = 0;
    // The size check above covers all 20 bytes, so these reads cannot fail and their results go
    // untested.
    Le32(arquivo, todo, kCabVersao, &versao);
    Le32(arquivo, todo, kCabArvore, &arvore);
    Le32(arquivo, todo, kCabDados, &dados);
    Le32(arquivo, todo, kCabNomes, &nomes);
    if (versao < kVersaoMinima || versao > kVersaoMaxima) {
        *erro = QStringLiteral("versão de arquivo de skin desconhecida (%1)").arg(versao);
        return false;
    }
    const qint64 tamCab = versao >= 3 ? kTamCabecalhoV3 : kTamCabecalho;
    if (!todo.contem(0, tamCab)) {
        *erro = QStringLiteral("cabeçalho do arquivo de skin truncado");
        return false;
    }
    const qint64 fim = arquivo.size();
    for (qint64 o : {qint64(arvore), qint64(dados), qint64(nomes)}) {
        // An offset equal to the file's end is accepted and gives an empty part.
        if (o < tamCab || o > fim) {
            *erro = QStringLiteral("cabeçalho do arquivo de skin aponta para fora dele");
            return false;
        }
    }
    // Each block runs to the start of the next one above it, the last one to the end of the file.
    std::array<qint64, 3> inicios{arvore, dados, nomes};
    std::sort(inicios.begin(), inicios.end());
    // Relies on the sort: the first greater start is the nearest. With starts 20, 100 and 300 in a
    // 500-byte file the parts are [20, 100), [100, 300) and [300, 500). Two equal starts get the
    // same part.
    auto ate = [&](qint64 inicio) {
        for (qint64 i : inicios)
            if (i > inicio)
                return i;
        return fim;
    };
    cab->versao = versao;
    cab->arvore = {arvore, ate(arvore)};
    cab->dados = {dados, ate(dados)};
    cab->nomes = {nomes, ate(nomes)};
    cab->tamNo = versao >= 2 ? kTamNo : kTamNoV1;
    return true;
}

} // namespace skin::recurso
