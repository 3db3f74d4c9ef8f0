#pragma once
// On-disk constants of the compiled skin file (a Qt binary resource, rcc --binary), in one place.
// Every number is big-endian.
#include <cstdint>

namespace skin::recurso::formato {

// Header: magic, version, then the offsets of the tree, the data and the names from the start of
// the file; version 3 adds a word of flags for the whole file.
constexpr char kMagica[4] = {'q', 'r', 'e', 's'};
constexpr int kCabVersao = 4;
constexpr int kCabArvore = 8;
constexpr int kCabDados = 12;
constexpr int kCabNomes = 16;
constexpr int kTamCabecalho = 20;
constexpr int kTamCabecalhoV3 = 24;
constexpr uint32_t kVersaoMinima = 1;
constexpr uint32_t kVersaoMaxima = 3;

// Tree nodes, one after the other; a node is found by its index. Version 1 nodes have no time.
constexpr int kNoNome = 0;                  // offset of its name in the names block
constexpr int kNoFlags = 4;
constexpr int kNoFilhos = 6;                // folders: number of children
constexpr int kNoPrimeiroFilho = 10;        // folders: index of the first child
constexpr int kNoDado = 10;                 // files: offset of its block in the data block
constexpr int kTamNoV1 = 14;
constexpr int kTamNo = 22;                  // versions 2 and 3: an 8-byte time at the end

constexpr uint16_t kFlagZlib = 0x01;
constexpr uint16_t kFlagPasta = 0x02;
constexpr uint16_t kFlagZstd = 0x04;
constexpr uint16_t kFlagsConhecidas = kFlagZlib | kFlagPasta | kFlagZstd;

// A name: its length in UTF-16 units, a hash, the units.
constexpr int kNomeTamanho = 0;
constexpr int kNomeHash = 2;
constexpr int kNomeTexto = 6;

// A data block: its length, the bytes. A zlib block starts with the length it inflates to.
constexpr int kDadoTamanho = 0;
constexpr int kDadoBytes = 4;
constexpr int kZlibTamanho = 4;

// What this reader accepts at most.
constexpr int kMaxProfundidade = 16;
constexpr int kMaxArquivos = 4096;
constexpr int kMaxTamNome = 255;
constexpr uint32_t kMaxInflado = 64u * 1024 * 1024;         // one file, inflated
constexpr uint64_t kMaxInfladoTotal = 256ull * 1024 * 1024; // all files together

} // namespace skin::recurso::formato
