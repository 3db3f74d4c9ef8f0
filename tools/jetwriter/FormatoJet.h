#pragma once
// On-disk constants of the Jet 4 format, in one place.
#include <cstdint>

namespace jet::formato {

constexpr int kTamPagina = 4096;
constexpr uint32_t kMaxPaginas = 524288;        // 2 GiB
constexpr uint32_t kSemPagina = 0;

// Page types (byte 0 of every page).
constexpr uint8_t kPaginaCabecalho = 0x00;
constexpr uint8_t kPaginaDados = 0x01;
constexpr uint8_t kPaginaTdef = 0x02;
constexpr uint8_t kPaginaBitmap = 0x05;

// Owner field of data pages that hold no table rows.
constexpr uint32_t kDonoMapas = 0;
constexpr uint32_t kDonoMapaGlobal = 1;
constexpr uint32_t kDonoLval = 0x4C41564C;       // "LVAL"

// Header page.
constexpr int kCabVersao = 0x14;
constexpr uint8_t kVersaoJet4 = 0x01;
constexpr int kCabInicioRc4 = 0x18;
constexpr int kCabTamRc4 = 128;
constexpr uint8_t kChaveRc4Cabecalho[4] = {0xC7, 0xDA, 0x39, 0x6B};
constexpr int kCabCodePage = 0x3C;
constexpr uint16_t kCodePage = 1252;
constexpr int kCabChaveBanco = 0x3E;
constexpr int kCabSenha = 0x42;
constexpr int kTamSenha = 40;                    // 20 UCS-2 characters
constexpr int kMaxCaracteresSenha = 20;
constexpr int kCabOrdem = 0x6E;
constexpr uint16_t kOrdemGeral = 1033;           // "General", legacy version 0
constexpr int kCabDataCriacao = 0x72;
constexpr int kCabAssinatura = 0x98;
constexpr int kCabBlocoFinal = 0xE00;

// Data pages (also LVAL and usage-map pages).
constexpr int kDadosLivre = 0x02;
constexpr int kDadosDono = 0x04;
constexpr int kDadosNumLinhas = 0x0C;
constexpr int kDadosOffsets = 0x0E;
constexpr int kMaxLinhasPagina = 255;
constexpr int kMaxTamLinha = 4060;
constexpr int kMaxTamLinhaLval = 4076;           // one row filling an LVAL page
constexpr int kTamPedacoLval = kMaxTamLinhaLval - 4;

// Usage maps.
constexpr uint8_t kMapaInline = 0x00;
constexpr uint8_t kMapaReferencia = 0x01;
constexpr int kTamLinhaMapa = 69;                // 64 bitmap bytes or 17 bitmap-page slots
constexpr int kPaginasMapaInline = (kTamLinhaMapa - 5) * 8;
constexpr int kSlotsMapaReferencia = (kTamLinhaMapa - 1) / 4;
constexpr int kPaginasPorBitmap = (kTamPagina - 4) * 8;

// Table definitions.
constexpr int kTdefLivre = 0x02;
constexpr int kTdefProxima = 0x04;
constexpr int kTdefTamanho = 0x08;
constexpr int kTdefConstante = 0x0C;
constexpr uint32_t kConstante1625 = 1625;
constexpr int kTdefNumLinhas = 0x10;
constexpr int kTdefAutoNumero = 0x14;
constexpr int kTdefFlagAutoNumero = 0x18;
constexpr int kTdefTipoTabela = 0x28;
constexpr int kTdefMaxColunas = 0x29;
constexpr int kTdefNumVariaveis = 0x2B;
constexpr int kTdefNumColunas = 0x2D;
constexpr int kTdefNumIndicesLogicos = 0x2F;
constexpr int kTdefNumIndicesReais = 0x33;
constexpr int kTdefMapaDono = 0x37;
constexpr int kTdefMapaLivre = 0x3B;
constexpr int kTdefInicioColunas = 0x3F;
constexpr int kTamDescritorColuna = 25;
constexpr int kCabContinuacaoTdef = 8;
constexpr uint8_t kTabelaUsuario = 0x4E;
constexpr uint8_t kTabelaSistema = 0x53;
constexpr int kMaxColunas = 255;
constexpr int kMaxNome = 64;

// Column types.
constexpr uint8_t kTipoBooleano = 0x01;
constexpr uint8_t kTipoInteiro = 0x03;
constexpr uint8_t kTipoLongo = 0x04;
constexpr uint8_t kTipoDuplo = 0x07;
constexpr uint8_t kTipoData = 0x08;
constexpr uint8_t kTipoBinario = 0x09;
constexpr uint8_t kTipoTexto = 0x0A;
constexpr uint8_t kTipoOle = 0x0B;
constexpr uint8_t kTipoMemo = 0x0C;

// Column flags (descriptor byte 15) and extra flags (byte 16).
constexpr uint8_t kFlagFixa = 0x01;
constexpr uint8_t kFlagAtualizavel = 0x02;
constexpr uint8_t kFlagSistema = 0x10;
constexpr uint8_t kFlagDono = 0x20;
constexpr uint8_t kExtraCompressao = 0x01;

// Long values (memo/OLE slot header).
constexpr int kTamCabValorLongo = 12;
constexpr uint8_t kLongoInline = 0x80;
constexpr uint8_t kLongoUmaLinha = 0x40;
constexpr uint8_t kLongoCadeia = 0x00;
constexpr int kMaxInline = 64;
constexpr uint32_t kMaxValorLongo = 0xFFFFFF;    // 3-byte length field

// Text compression (simple form: FF FE, then one byte per character).
constexpr int kMinCompressao = 3;
constexpr int kMaxCompressao = 1024;

// Catalog.
constexpr uint32_t kIdRaiz = 0x0F000000;
constexpr uint32_t kIdTabelas = 0x0F000001;
constexpr uint32_t kIdBancos = 0x0F000002;
constexpr uint32_t kIdRelacoes = 0x0F000003;
constexpr uint32_t kIdMSysDb = 0x10000000;
constexpr uint32_t kFlagObjetoSistema = 0x80000000;
constexpr int16_t kObjTabela = 1;
constexpr int16_t kObjBanco = 2;
constexpr int16_t kObjContainer = 3;
constexpr uint32_t kPaginaCatalogo = 2;

// pg_row: page in the upper three bytes, row in the low byte.
constexpr uint32_t PaginaLinha(uint32_t pagina, int linha) { return (pagina << 8) | uint32_t(linha & 0xFF); }

} // namespace jet::formato
