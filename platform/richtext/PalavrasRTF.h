#pragma once
// The table of control words: for every word (and control symbol) its kind and what it sets.
// Adding a control word is one row in PalavrasRTF.cpp.
#include <QByteArrayView>
#include <cstdint>

enum class TipoPalavra : uint8_t {
    Flag,      // sets what `acao` names to `padrao`; a parameter is ignored
    Toggle,    // on without a parameter or with one other than 0; off with 0
    Valor,     // sets a value: the parameter, or `padrao` when there is none
    Destino,   // opens a destination: the rest of the group goes there
    Simbolo,   // stands for text or a break
};

enum class Acao : uint8_t {
    // character formatting
    Negrito, Italico, Sublinhado, SemSublinhado, Riscado, Tamanho, Fonte, CorFrente, CorFundo,
    Sobrescrito, Subscrito, SemSobreSub, Elevado, Rebaixado, Oculto, Maiusculas, Versalete, Plain,
    // paragraph formatting
    Pard, Alinhamento, RecuoEsquerdo, RecuoDireito, RecuoPrimeira, EspacoAntes, EspacoDepois,
    Entrelinha, EntrelinhaMultipla, Tabulacao, TipoTabulacao, EmTabela, NivelTabela,
    // tables
    NovaLinhaTabela, LimiteCelula, FimCelula, FimLinha, FimCelulaAninhada, FimLinhaAninhada,
    EsquerdaLinha, EspacoCelula, AlturaLinha, AlinhaLinha, MesclaH, MesclaV, VerticalCelula,
    BordaCelula, BordaOutra, BordaEstilo, BordaLargura, BordaCor, FundoCelula, FrenteCelula,
    SombraCelula,
    // notes: endnote, number formats and first numbers of footnotes and endnotes
    NotaFim, FormatoNota, FormatoFim, InicioNota, InicioFim,
    // paragraph numbering of the older writers (\pn)
    NivelNumeracao, FormatoNumeracao, InicioNumeracao, FonteNumeracao,
    // lists: the list table, its overrides, a paragraph's list and level
    NovaLista, IdLista, NovoNivelLista, FormatoNivel, InicioNivel, SeguimentoNivel,
    NovaSobreposicao, Lista, NivelLista,
    // document and code pages
    CodigoPagina, CodigoPaginaAnsi, FontePadrao, ContaUnicode, Unicode, Binario,
    // text and breaks
    Paragrafo, QuebraLinha, Tab, Pagina, Secao, Caractere, Ignoravel, NumeroNota, Nada,
    // destinations
    DestFontes, DestCores, DestIgnora, DestImagem, DestCampo, DestInstrucao, DestResultado,
    DestNota, DestTransparente, DestMarcador, DestNumeracao, DestTextoAntes, DestTextoDepois,
    DestListas, DestSobreposicoes, DestTextoNivel,
    // pictures
    ImagemPng, ImagemJpeg, ImagemWmf, ImagemEmf, ImagemDib, ImagemBitmap, ImagemOutra, ImagemLargura, ImagemAltura, ImagemLarguraAlvo,
    ImagemAlturaAlvo, ImagemEscalaX, ImagemEscalaY, ImagemBitsPixel, ImagemBytesLinha,
    // font and colour tables
    FonteFamilia, FonteCharset, FonteCpg, Vermelho, Verde, Azul,
};

// Font families of the font table (\fnil ... \fbidi), kept in `padrao` of their rows.
enum FamiliaFonte { FamiliaNenhuma, FamiliaRomana, FamiliaSuica, FamiliaModerna, FamiliaScript,
                    FamiliaDecorativa, FamiliaTecnica };

// Number formats of notes and numbered paragraphs, kept in `padrao` of \ftnnar ... \pnucrm.
enum FormatoNumero { NumeroArabe, NumeroLetraMin, NumeroLetraMai, NumeroRomanoMin, NumeroRomanoMai,
                     NumeroSimbolo };

// Levels of \pn numbering besides \pnlvl1 ... \pnlvl9, kept in `padrao`.
enum NivelNumeracaoRTF { NivelCorpo = 0, NivelMarcador = 10, NivelContinua = 11 };

// Paragraph alignments and tab kinds, kept in `padrao` of \ql \qc \qr \qj and \tqc \tqr \tqdec.
enum AlinhamentoRTF { AlinhaEsquerda, AlinhaCentro, AlinhaDireita, AlinhaJustificado };

struct PalavraRTF {
    const char* nome;
    TipoPalavra tipo;
    Acao acao;
    int padrao;
};

// The row of a control word (letters) or of a control symbol (its one character); nullptr when
// the word is not in the table.
const PalavraRTF* ProcuraPalavra(QByteArrayView nome);
