/*
 * Turns RTF bytes into a QTextDocument. LeRTF finds the start, and Leitor::le pulls tokens one at
 * a time and applies them to a stack of Estado, one per open group, whose top holds the current
 * formatting and the destination of the text. Body text gathers as bytes in m_bytes, then as
 * characters in m_texto, and is inserted with the formatting in force, so both must be flushed
 * before that formatting changes. Tables are built lazily, when content arrives that needs them.
 * Notes go to a document of their own, which termina appends to the body.
 */
#include "platform/richtext/LeitorRTF.h"

#include "platform/richtext/CodigosRTF.h"
#include "platform/richtext/FontesRTF.h"
#include "platform/richtext/PalavrasRTF.h"
#include "platform/richtext/TabelasRTF.h"
#include "platform/richtext/TokenizadorRTF.h"
#include "platform/richtext/metafile/Metarquivo.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <QUrl>
#include <QVector>

#include <algorithm>
#include <memory>

namespace {

// A number as a note or a list item shows it.
QString RotuloNumero(int n, int formato)
{
    switch (formato) {
    case NumeroLetraMin: case NumeroLetraMai: {
        // Letters have no zero and no negative numbers, so those stay in digits.
        if (n < 1) return QString::number(n);
        // a ... z, aa ... zz, aaa ...
        const QChar letra(char16_t((formato == NumeroLetraMin ? u'a' : u'A') + (n - 1) % 26));
        // For 28, (28 - 1) % 26 = 1 picks b and 1 + 27 / 26 = 2 repeats it: bb. The cap of 50
        // keeps a huge number from making a huge string.
        return QString(std::min(1 + (n - 1) / 26, 50), letra);
    }
    case NumeroRomanoMin: case NumeroRomanoMai: {
        // Roman numerals cover 1 to 3999 here; anything else is shown in digits.
        if (n < 1 || n > 3999) return QString::number(n);
        // The subtractive pairs stand in the table beside the plain values, so taking the largest
        // that fits is enough: 1994 takes 1000, 900, 90 and 4, which gives mcmxciv.
        static const int valores[] = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
        static const char* const romanos[] = {"m", "cm", "d", "cd", "c", "xc", "l", "xl", "x", "ix", "v", "iv", "i"};
        QString r;
        for (int i = 0; i < 13; ++i)
            while (n >= valores[i]) {
                r += QLatin1StringView(romanos[i]);
                n -= valores[i];
            }
        return formato == NumeroRomanoMai ? r.toUpper() : r;
    }
    case NumeroSimbolo: {
        if (n < 1) return QString::number(n);
        static const char16_t simbolos[] = {u'*', u'\u2020', u'\u2021', u'\u00A7'};
        // For 6, (6 - 1) % 4 = 1 picks the dagger and 1 + 5 / 4 = 2 doubles it.
        return QString(std::min(1 + (n - 1) / 4, 50), QChar(simbolos[(n - 1) % 4]));
    }
    default:
        return QString::number(n);
    }
}

constexpr int kMaxGrupos = 1000;       // deeper groups are read as part of the deepest one
constexpr int kMaxNivelTabela = 4;     // nested tables deeper than this join their parent: Qt's
                                       // layout time grows about 2.5 times with each level
constexpr int kMaxColunas = 63;
constexpr int kMaxLinhasTabela = 100;  // longer tables go on in another table: Qt lays a table out
                                       // as a whole, so a long one would hold the view up
constexpr int kMaxCelulas = 10000;     // cells of one document's tables; the rows after them are
                                       // shown as paragraphs, their cells parted by blanks
constexpr int kMaxLadoImagem = 10000;  // pixels; larger pictures are skipped
// Needed beside the limit on each side: 10000 by 10000 pixels would pass that one and still make
// 100 million.
constexpr qint64 kMaxPixelsImagem = 25'000'000;
constexpr qint64 kMaxPixelsDocumento = 100'000'000;   // decoded pictures of one document
constexpr int kMaxMostrada = 4000;     // pixels on screen
// 1440 twips to the inch over 96 pixels to the inch.
constexpr double kTwipsPorPixel = 15.0;
constexpr int kMaxTwips = 31680;
constexpr int kMaxPalavraEmCelula = 80;
constexpr int kMaxTamanho = 400;          // half points: Qt lays out much larger letters very slowly
constexpr double kMaxEntrelinha = 200.0;  // pixels: Qt's table layout slows down badly with
                                          // lines thousands of pixels tall   // letters in a row without a break, inside a table

enum class Destino : uint8_t { Corpo, Ignora, Fontes, Cores, Imagem, Instrucao, Numeracao, TextoNumeracao,
                               Listas, Sobreposicoes, TextoNivel };

// A level of a list of the list table.
struct NivelListaRTF {
    int formato = 0;                   // \levelnfc: 0 1, 1 I, 2 i, 3 A, 4 a, 23 bullet, 255 none
    int inicio = 1;
    int seguimento = 0;                // after the marker: 0 a tab, 1 a blank, 2 nothing
    int fonte = -1;
    QString texto;                     // \leveltext as read: bytes as characters below 256
    QString marcador;                  // decoded; characters 0 to 8 stand for the levels' numbers
};
struct ListaRTF {
    int id = 0;
    QVector<NivelListaRTF> niveis;
};

// A paragraph's number or bullet as the older writers declare it (\pn).
struct NumeracaoRTF {
    bool ativa = false;
    int nivel = NivelCorpo;
    int formato = NumeroArabe;
    int inicio = 1;
    int fonte = -1;
    QByteArray antes, depois;          // \pntxtb, \pntxta
};

// All that a group saves and restores: an opening brace pushes a copy and the closing one pops it,
// so a change made inside a group ends with it.
struct Estado {
    Destino destino = Destino::Corpo;
    bool nota = false;                 // inside a footnote: the text goes to the notes
    bool notaFim = false;              // the note is an endnote (\ftnalt)
    bool marcador = false;             // a list item's number or bullet
    // character formatting
    int fonte = -1;                    // -1: the default font (\deff)
    int tamanho = 24;                  // half points
    bool negrito = false, italico = false, sublinhado = false, riscado = false, oculto = false;
    bool maiusculas = false, versalete = false;
    int corFrente = 0, corFundo = 0;
    int vertical = 0;                  // 1 superscript, 2 subscript
    QString link;
    // paragraph formatting
    int alinhamento = AlinhaEsquerda;
    int recuoEsquerdo = 0, recuoDireito = 0, recuoPrimeira = 0, espacoAntes = 0, espacoDepois = 0;
    // Zero leaves the line height alone. With entrelinhaMultipla the value counts 240ths of a
    // line; without it, a positive value is a minimum and a negative one an exact height.
    int entrelinha = 0;
    bool entrelinhaMultipla = false;
    bool emTabela = false;
    int nivelTabela = 0;
    QList<QTextOption::Tab> tabulacoes;
    // Holds for the next tab stop only; aplica goes back to a left tab after each stop.
    int tipoTabulacao = AlinhaEsquerda;
    NumeracaoRTF numeracao;
    int lista = 0, nivelLista = 0;     // \ls, \ilvl
    // Unicode fallback
    int uc = 1;

    // Starts again from a default Estado and then puts back what \plain must not touch. A field
    // that is not copied back here is lost at each \plain, so a new paragraph, destination or note
    // field has to be added to both halves.
    void reiniciaCaractere()
    {
        const Destino d = destino;
        const bool n = nota, m = marcador, nf = notaFim;
        const QString l = link;
        const int u = uc;
        const Estado limpo;
        // paragraph formatting survives \plain
        const int al = alinhamento, re = recuoEsquerdo, rd = recuoDireito, rp = recuoPrimeira;
        const int ea = espacoAntes, ed = espacoDepois, el = entrelinha;
        const bool em = entrelinhaMultipla, et = emTabela;
        const int nt = nivelTabela, tt = tipoTabulacao;
        const auto tb = tabulacoes;
        const NumeracaoRTF nu = numeracao;
        const int li = lista, nl = nivelLista;
        *this = limpo;
        numeracao = nu;
        lista = li;
        nivelLista = nl;
        destino = d; nota = n; marcador = m; link = l; uc = u; notaFim = nf;
        alinhamento = al; recuoEsquerdo = re; recuoDireito = rd; recuoPrimeira = rp;
        espacoAntes = ea; espacoDepois = ed; entrelinha = el; entrelinhaMultipla = em;
        emTabela = et; nivelTabela = nt; tipoTabulacao = tt; tabulacoes = tb;
    }
    void reiniciaParagrafo()
    {
        alinhamento = AlinhaEsquerda;
        recuoEsquerdo = recuoDireito = recuoPrimeira = espacoAntes = espacoDepois = entrelinha = 0;
        entrelinhaMultipla = false;
        emTabela = false;
        nivelTabela = 0;
        tabulacoes.clear();
        tipoTabulacao = AlinhaEsquerda;
        numeracao = NumeracaoRTF();
        lista = nivelLista = 0;
    }
    // \intbl without \itap means the first level, so emTabela lifts a 0 to 1.
    int nivel() const { return std::min(kMaxNivelTabela, std::max(nivelTabela, emTabela ? 1 : 0)); }
};

// An entry of the font table in the form the reader uses: the families to ask Qt for, and the code
// page of the bytes set in that font.
struct Fonte {
    QStringList familias;
    int codigo = 0;                    // 0: the document's code page
};

// A table that is still growing. The ends of cells and rows only set a flag here, and garanteNivel
// acts on it when more content arrives; acting at once would leave an empty cell after the last
// \cell and an empty row after the last \row.
struct TabelaAberta {
    QTextTable* tabela = nullptr;
    int linha = 0;
    int coluna = 0;
    QVector<int> limites;              // the columns' right edges (twips), from the first row
    QVector<QTextLength> larguras;     // the columns' widths
    // Entry k is the grid column of the row's cell k. A row with wider cells than the table's
    // columns skips some, as in {0, 2}.
    QVector<int> colunasLinha;         // the column of each cell of the current row
    QVector<int> inicioV;              // per column: the row where a vertical merge began, or -1
    bool mapeia = false;               // the current row's edges place its cells in the columns
    bool avancar = false;              // \cell ended the current cell; the next content goes on
    bool linhaFechada = false;         // \row ended the row; the next content opens a new one
};

// Where the text goes: the body or the notes, each with its cursor and its open tables.
struct Saida {
    QTextCursor cursor;
    // Outermost first, so the size is the nesting depth at which the cursor stands.
    QVector<TabelaAberta> tabelas;
};

// What a picture group has declared so far. The digits of its text gather in hex and the raw bytes
// of \bin in binario; terminaImagem takes binario when it is not empty.
struct Imagem {
    enum Tipo { Nenhum, Png, Jpeg, Wmf, Emf, Dib, Bitmap, Outro } tipo = Nenhum;
    // The goals are in twips and the scales in percent. The unit of largura and altura depends on
    // tipo: hundredths of a millimetre for a metafile, pixels for a bitmap.
    int largura = 0, altura = 0, larguraAlvo = 0, alturaAlvo = 0, escalaX = 100, escalaY = 100;
    int bitsPixel = 1, bytesLinha = 0;   // of a device-dependent bitmap
    QByteArray hex;
    QByteArray binario;
};

// One reading of one document: le is meant to run once, since the counters, fonts and lists are
// not reset. The object holds a reference to the bytes, so they must outlive it.
class Leitor {
public:
    Leitor(const QByteArray& dados, qsizetype inicio, QTextDocument* doc)
        : m_dados(dados), m_tok(dados), m_doc(doc)
    {
        // Takes whatever stands before "{\rtf" as raw bytes, so that the first token is the
        // document's opening brace.
        m_tok.leBinario(inicio);
    }

    void le();

private:
    // The stack is not empty while le runs: it starts with a base state, and fechaGrupo leaves the
    // last one alone. A reference from here must not be held across a push or a pop.
    Estado& topo() { return m_pilha.back(); }
    Saida& saida() { return topo().nota ? notas() : m_corpo; }
    Saida& notas();

    void abreGrupo();
    void fechaGrupo();
    void palavra(const TokenRTF& t);
    void simboloOuPalavra(const PalavraRTF& p, const TokenRTF& t);
    void texto(QByteArrayView bytes);
    void hex(int byte);

    void aplica(Acao a, int v);
    void aplicaFontes(Acao a, int v);
    void aplicaImagem(Acao a, int v);
    void abreDestino(Acao a);
    void simbolo(Acao a, int v);

    void descarregaBytes();
    void descarrega();
    void insere(const QString& s);
    QTextCharFormat formatoCaractere();
    QTextBlockFormat formatoParagrafo();
    int codigoAtual();

    void garanteNivel(Saida& s, int nivel);
    void fechaTabela(Saida& s);
    void fimParagrafo(bool pagina = false);
    void fimCelula(int nivel);
    void fimLinha(int nivel);
    void formataLinha(TabelaAberta& t, bool externa);
    void terminaImagem();
    void terminaFonte();
    void terminaInstrucao();
    void termina();

    const QByteArray& m_dados;
    TokenizadorRTF m_tok;
    QTextDocument* m_doc;
    DecodificadorRTF m_decodificador;

    std::vector<Estado> m_pilha;
    int m_gruposExtras = 0;            // groups beyond kMaxGrupos, read as part of the deepest
    bool m_asterisco = false;
    int m_pular = 0;                   // fallback characters still to skip after \u

    int m_codigoDocumento = 1252;
    int m_fontePadrao = 0;
    QHash<int, Fonte> m_fontes;
    // The number of the font entry being read; -1 between entries, which makes terminaFonte drop
    // stray text.
    int m_fonteNumero = -1;
    int m_fonteFamilia = FamiliaNenhuma;
    int m_fonteCharset = -1;
    int m_fonteCpg = 0;
    QByteArray m_fonteNome;

    QVector<QColor> m_cores;
    int m_vermelho = 0, m_verde = 0, m_azul = 0;
    // Stays false for an entry that is just a semicolon, as the first one often is. Such an entry
    // becomes an invalid QColor, and formatoCaractere then sets no colour.
    bool m_corDefinida = false;

    LinhaRTF m_linha;                  // the row properties last declared
    bool m_linhaNova = false;          // declared since the last \row
    int m_celulas = 0;                 // cells made so far
    bool m_semTabelas = false;         // kMaxCelulas reached
    Imagem m_imagem;
    int m_imagens = 0;
    qint64 m_pixels = 0;
    QString m_instrucao;

    // Held back so that the bytes of one multi-byte character, which may come partly as text and
    // partly as \' escapes, are decoded together.
    QByteArray m_bytes;                // text bytes not yet decoded
    QString m_texto;                   // text not yet inserted, in the current formatting
    // \page was read; the next body paragraph to end gets the break before it.
    bool m_paginaPendente = false;

    Saida m_corpo;
    std::unique_ptr<QTextDocument> m_docNotas;
    Saida m_notas;
    // Notes: the reference mark in the body comes before its note says whether it is a footnote
    // or an endnote; its number is put in when the note tells.
    void rotulaNota();
    void resolveReferencia(const QString& rotulo);
    int m_numeroNota = 0, m_numeroFim = 0;
    int m_formatoNota = NumeroArabe, m_formatoFim = NumeroArabe;
    int m_inicioNota = 1, m_inicioFim = 1;
    bool m_referencia = false;         // a body's \chftn waits for its number
    int m_posicaoReferencia = 0;
    QTextCharFormat m_formatoReferencia;
    QString m_rotuloNota;              // the number of the note being read, once known

    void numeraParagrafo();
    NumeracaoRTF m_numeracao;          // the \pn group being read
    bool m_textoDepois = false;        // its \pntxta (else \pntxtb) is being read
    bool m_marcadorVisto = false;      // the paragraph has the writer's own marker (\pntext, \listtext)
    int m_nivelAnterior = -1;          // the \pn level of the previous paragraph, -1 when it had none
    // Indexed by the \pn level, which numeraParagrafo clamps to NivelMarcador; the array has to be
    // larger than that constant.
    int m_contadores[12] = {};
    void marcaLista(bool visto);
    void terminaTextoNivel();
    QVector<ListaRTF> m_listas;
    QHash<int, int> m_sobreposicoes;   // \ls -> \listid
    int m_idSobreposicao = 0;
    QHash<int, QVector<int>> m_contadoresLista;   // per \ls, per level
};

// The second document is made at the first note. abreDestino looks at m_docNotas before it calls
// this, to know whether the note is the first.
Saida& Leitor::notas()
{
    if (!m_docNotas) {
        m_docNotas = std::make_unique<QTextDocument>();
        m_notas.cursor = QTextCursor(m_docNotas.get());
    }
    return m_notas;
}

// The base state lies under the document's own group, so inside that group the stack holds 2
// states. A closing brace met at that size, with no surplus group open, ends the reading, and the
// bytes after it are not looked at.
void Leitor::le()
{
    m_corpo.cursor = QTextCursor(m_doc);
    m_pilha.reserve(64);
    m_pilha.emplace_back();   // the state outside every group
    bool dentro = false;
    for (;;) {
        const TokenRTF t = m_tok.proximo();
        switch (t.tipo) {
        case TokenRTF::Fim:
            termina();
            return;
        case TokenRTF::AbreGrupo:
            dentro = true;
            abreGrupo();
            break;
        case TokenRTF::FechaGrupo:
            if (dentro && m_pilha.size() == 2 && m_gruposExtras == 0) {   // the document's group closes
                termina();
                return;
            }
            fechaGrupo();
            break;
        case TokenRTF::Palavra:
            palavra(t);
            break;
        case TokenRTF::Simbolo: {
            const char c = char(t.parametro);
            const PalavraRTF* p = ProcuraPalavra(QByteArrayView(&c, 1));
            if (p) simboloOuPalavra(*p, t);
            else if (m_pular > 0) --m_pular;
            break;
        }
        case TokenRTF::Hex:
            hex(t.parametro);
            break;
        case TokenRTF::Texto:
            texto(t.palavra);
            break;
        }
    }
}

// Past kMaxGrupos only a counter grows, and fechaGrupo counts it down before it pops anything;
// without it, the surplus closing braces would end outer groups too early.
void Leitor::abreGrupo()
{
    m_pular = 0;
    m_asterisco = false;
    if (int(m_pilha.size()) >= kMaxGrupos) {
        ++m_gruposExtras;
        return;
    }
    // Decoding is enough here: the formatting is the same on both sides of the brace, so m_texto
    // can wait for a word that changes it.
    descarregaBytes();
    m_pilha.push_back(m_pilha.back());
}

// Flushes the group's text while its formatting is still on top, pops the state, and then runs the
// closing step of a destination that ends. Most steps ask that the parent have another
// destination, so a group nested inside a picture or a field instruction does not set them off
// early.
void Leitor::fechaGrupo()
{
    m_pular = 0;
    m_asterisco = false;
    if (m_gruposExtras > 0) {
        --m_gruposExtras;
        return;
    }
    if (m_pilha.size() <= 1) return;   // a surplus closing brace
    descarrega();
    const Estado saindo = m_pilha.back();
    m_pilha.pop_back();
    const Destino d = topo().destino;
    if (saindo.destino == Destino::Imagem && d != Destino::Imagem) terminaImagem();
    // The parent is not asked here: in {\fonttbl{\f0 Arial;}{\f1 Courier;}} each inner group holds
    // one entry. This stores a name that lacks its semicolon; after a semicolon m_fonteNumero is
    // already -1 and nothing is stored twice.
    if (saindo.destino == Destino::Fontes) terminaFonte();
    if (saindo.destino == Destino::Instrucao && d != Destino::Instrucao) terminaInstrucao();
    if (saindo.destino == Destino::TextoNivel && d != Destino::TextoNivel) terminaTextoNivel();
    // The \pn group closes before the paragraph's text comes, so what it declared moves to the
    // parent. The \pntxtb and \pntxta groups inside it close as TextoNumeracao and do not get
    // here.
    if (saindo.destino == Destino::Numeracao && d != Destino::Numeracao && d != Destino::TextoNumeracao)
        topo().numeracao = m_numeracao;   // the paragraph's numbering
    if (saindo.nota && !topo().nota) {   // a note ends
        // rotulaNota reads the footnote or endnote flag from the top state, so the closed note's
        // state goes back for the length of the call. It does nothing when a \chftn inside the
        // note has already numbered it.
        m_pilha.push_back(saindo);
        rotulaNota();
        m_pilha.pop_back();
        m_rotuloNota.clear();
    }
}

// After \*, a word that is unknown or is no destination turns the group to Ignora, as RTF asks of
// optional destinations. Without \*, an unknown word is passed over and the text after it is still
// read.
void Leitor::palavra(const TokenRTF& t)
{
    const PalavraRTF* p = ProcuraPalavra(t.palavra);
    if (m_asterisco) {
        m_asterisco = false;
        if (!p || p->tipo != TipoPalavra::Destino) {
            // The text must go out first, since insere drops it once the destination is no longer
            // Corpo.
            descarrega();
            topo().destino = Destino::Ignora;
            return;
        }
    }
    if (!p) {
        if (m_pular > 0) --m_pular;
        return;
    }
    simboloOuPalavra(*p, t);
}

// The dispatcher: the kind of the word gives the value; the action says what it sets.
void Leitor::simboloOuPalavra(const PalavraRTF& p, const TokenRTF& t)
{
    // This comes before the test for Ignora, because the bytes may hold braces and backslashes.
    // Left to the tokenizer, they would upset the count of groups even in a skipped one.
    if (p.acao == Acao::Binario) {   // raw bytes follow, whatever the destination
        const int n = t.temParametro ? t.parametro : 0;
        const QByteArray b = m_tok.leBinario(std::max(0, n));
        if (topo().destino == Destino::Imagem) m_imagem.binario += b;
        return;
    }
    if (p.acao == Acao::Ignoravel) {
        m_asterisco = true;
        return;
    }
    if (topo().destino == Destino::Ignora) return;
    if (m_pular > 0 && (p.acao == Acao::Caractere || p.acao == Acao::Tab || p.acao == Acao::Nada)) {
        // a fallback character after \u
        --m_pular;
        return;
    }
    if (p.acao != Acao::Unicode && p.acao != Acao::Caractere && p.acao != Acao::Tab) descarrega();
    switch (p.tipo) {
    case TipoPalavra::Flag:
        aplica(p.acao, p.padrao);
        break;
    case TipoPalavra::Toggle:
        // \b and \b1 switch the property on, \b0 switches it off.
        aplica(p.acao, (!t.temParametro || t.parametro != 0) ? 1 : 0);
        break;
    case TipoPalavra::Valor:
        aplica(p.acao, t.temParametro ? t.parametro : p.padrao);
        break;
    case TipoPalavra::Destino:
        abreDestino(p.acao);
        break;
    case TipoPalavra::Simbolo:
        simbolo(p.acao, p.padrao);
        break;
    }
}

// Sets the destination on the top state, so it ends with the group. From body text any destination
// can start; inside another, only the nested kinds that belong there open, and other destination
// words mostly turn their group to Ignora.
void Leitor::abreDestino(Acao a)
{
    Estado& e = topo();
    if (e.destino != Destino::Corpo) {   // a destination inside a table or picture is not shown
        if (e.destino == Destino::Fontes || e.destino == Destino::Cores) {
            if (a != Acao::DestTransparente) e.destino = Destino::Ignora;
            return;
        }
        if (e.destino == Destino::Listas && a == Acao::DestTextoNivel) {
            e.destino = Destino::TextoNivel;
            if (!m_listas.isEmpty() && !m_listas.back().niveis.isEmpty()) m_listas.back().niveis.back().texto.clear();
            return;
        }
        if (e.destino == Destino::Listas || e.destino == Destino::Sobreposicoes || e.destino == Destino::TextoNivel) {
            if (a != Acao::DestTransparente) e.destino = Destino::Ignora;
            return;
        }
        if (e.destino == Destino::Numeracao && (a == Acao::DestTextoAntes || a == Acao::DestTextoDepois)) {
            e.destino = Destino::TextoNumeracao;
            m_textoDepois = a == Acao::DestTextoDepois;
            (m_textoDepois ? m_numeracao.depois : m_numeracao.antes).clear();
            return;
        }
        if (e.destino == Destino::Imagem || e.destino == Destino::Instrucao || e.destino == Destino::Numeracao ||
            e.destino == Destino::TextoNumeracao) {
            if (a != Acao::DestTransparente) e.destino = Destino::Ignora;
            return;
        }
        return;
    }
    switch (a) {
    case Acao::DestFontes:
        e.destino = Destino::Fontes;
        m_fonteNumero = -1;
        m_fonteNome.clear();
        break;
    case Acao::DestCores:
        e.destino = Destino::Cores;
        m_cores.clear();
        m_corDefinida = false;
        m_vermelho = m_verde = m_azul = 0;
        break;
    case Acao::DestIgnora:
        e.destino = Destino::Ignora;
        break;
    case Acao::DestImagem:
        e.destino = Destino::Imagem;
        m_imagem = Imagem();
        break;
    case Acao::DestInstrucao:
        e.destino = Destino::Instrucao;
        m_instrucao.clear();
        break;
    case Acao::DestCampo:
        // A nested field does not take over the link of the outer one. terminaInstrucao puts the
        // new link on this same state once the instruction's group has closed, and the result's
        // group then copies it.
        e.link.clear();
        break;
    case Acao::DestNota:
        if (e.nota) {   // a note inside a note: kept in place
            break;
        }
        {
            // Read before notas() makes the document. The first note uses the empty block that is
            // already there; a later one closes the tables left open by the note before and starts
            // a block of its own.
            const bool primeira = !m_docNotas;
            Saida& n = notas();
            if (!primeira) {
                garanteNivel(n, 0);
                n.cursor.insertBlock();
            }
            e.nota = true;
            e.notaFim = false;
            m_rotuloNota.clear();
            // The reference may stand in a table cell, but the note's own text starts outside any
            // table.
            e.emTabela = false;
            e.nivelTabela = 0;
        }
        break;
    case Acao::DestMarcador:
        // The writer's marker is read as ordinary body text; m_marcadorVisto keeps numeraParagrafo
        // from drawing a second one beside it.
        e.marcador = true;
        m_marcadorVisto = true;
        break;
    case Acao::DestNumeracao:
        e.destino = Destino::Numeracao;
        m_numeracao = NumeracaoRTF();
        m_numeracao.ativa = true;
        break;
    case Acao::DestTextoAntes: case Acao::DestTextoDepois: case Acao::DestTextoNivel:   // out of place
        e.destino = Destino::Ignora;
        break;
    case Acao::DestListas: e.destino = Destino::Listas; break;
    case Acao::DestSobreposicoes: e.destino = Destino::Sobreposicoes; break;
    case Acao::DestResultado:
    case Acao::DestTransparente:
    default:
        break;
    }
}

// The destination decides what a word means: \f names an entry in the font table, a level's font
// in the list table, and the current font in the body. The first switch on e.destino returns for
// all destinations but Instrucao and Corpo, which go on to the formatting and row properties
// below.
void Leitor::aplica(Acao a, int v)
{
    Estado& e = topo();
    switch (a) {   // lengths in twips: 22 inches either way is plenty, and no sum overflows
    case Acao::RecuoEsquerdo: case Acao::RecuoDireito: case Acao::RecuoPrimeira:
    case Acao::EspacoAntes: case Acao::EspacoDepois: case Acao::Entrelinha: case Acao::LimiteCelula:
    case Acao::EsquerdaLinha: case Acao::EspacoCelula: case Acao::AlturaLinha: case Acao::BordaLargura:
        v = std::clamp(v, -kMaxTwips, kMaxTwips);
        break;
    default:
        break;
    }
    switch (e.destino) {
    case Destino::Fontes: aplicaFontes(a, v); return;
    case Destino::Imagem: aplicaImagem(a, v); return;
    case Destino::Cores:
        if (a == Acao::Vermelho) m_vermelho = std::clamp(v, 0, 255);
        else if (a == Acao::Verde) m_verde = std::clamp(v, 0, 255);
        else if (a == Acao::Azul) m_azul = std::clamp(v, 0, 255);
        else return;
        // One component is enough to make a real colour; those not given stay 0.
        m_corDefinida = true;
        return;
    case Destino::Ignora:
    case Destino::TextoNumeracao:
        return;
    case Destino::Listas: {
        if (a == Acao::NovaLista) {
            if (m_listas.size() < 1000) m_listas.append(ListaRTF());
            return;
        }
        if (m_listas.isEmpty()) return;
        // The table is read in order, so words go to the last list and, once it has one, to its
        // last level.
        ListaRTF& l = m_listas.back();
        if (a == Acao::IdLista) l.id = v;
        else if (a == Acao::NovoNivelLista && l.niveis.size() < 9) l.niveis.append(NivelListaRTF());
        if (l.niveis.isEmpty()) return;
        NivelListaRTF& n = l.niveis.back();
        if (a == Acao::FormatoNivel) n.formato = v;
        else if (a == Acao::InicioNivel) n.inicio = std::clamp(v, 0, 1000000);
        else if (a == Acao::SeguimentoNivel) n.seguimento = v;
        else if (a == Acao::Fonte) n.fonte = v;
        return;
    }
    case Destino::Sobreposicoes:
        // The words \listid and \ls come apart, the id first, so it is kept until \ls pairs the
        // two.
        if (a == Acao::NovaSobreposicao) m_idSobreposicao = 0;
        else if (a == Acao::IdLista) m_idSobreposicao = v;
        else if (a == Acao::Lista && m_sobreposicoes.size() < 1000) m_sobreposicoes.insert(v, m_idSobreposicao);
        return;
    case Destino::TextoNivel:
        if (a == Acao::Unicode && !m_listas.isEmpty() && !m_listas.back().niveis.isEmpty()) {
            const int u = v < 0 ? v + 65536 : v;
            QString& t = m_listas.back().niveis.back().texto;
            // Characters below 256 are left out because terminaTextoNivel takes such values for
            // bytes or level placeholders.
            if (u >= 256 && u <= 0xFFFF && t.size() < 64) t += QChar(char16_t(u));
            m_pular = e.uc;
        } else if (a == Acao::ContaUnicode) {
            e.uc = std::clamp(v, 0, 16);
        }
        return;
    case Destino::Numeracao:
        switch (a) {
        case Acao::NivelNumeracao: m_numeracao.nivel = std::clamp(v, 0, int(NivelContinua)); break;
        case Acao::FormatoNumeracao: m_numeracao.formato = v; break;
        case Acao::InicioNumeracao: m_numeracao.inicio = std::clamp(v, 0, 1000000); break;
        case Acao::FonteNumeracao: m_numeracao.fonte = v; break;
        default: break;
        }
        return;
    case Destino::Instrucao:
    case Destino::Corpo:
        break;
    }
    switch (a) {
    case Acao::Negrito: e.negrito = v; break;
    case Acao::Italico: e.italico = v; break;
    case Acao::Sublinhado: e.sublinhado = v; break;
    case Acao::SemSublinhado: e.sublinhado = false; break;
    case Acao::Riscado: e.riscado = v; break;
    case Acao::Tamanho: e.tamanho = std::clamp(v, 2, kMaxTamanho); break;
    case Acao::Fonte: e.fonte = v; break;
    case Acao::CorFrente: e.corFrente = v; break;
    case Acao::CorFundo: e.corFundo = v; break;
    case Acao::Sobrescrito: e.vertical = 1; break;
    case Acao::Subscrito: e.vertical = 2; break;
    case Acao::SemSobreSub: e.vertical = 0; break;
    case Acao::Elevado: e.vertical = v > 0 ? 1 : 0; break;
    case Acao::Rebaixado: e.vertical = v > 0 ? 2 : 0; break;
    case Acao::Oculto: e.oculto = v; break;
    case Acao::Maiusculas: e.maiusculas = v; break;
    case Acao::Versalete: e.versalete = v; break;
    case Acao::Plain: e.reiniciaCaractere(); break;
    case Acao::Pard: e.reiniciaParagrafo(); break;
    case Acao::Alinhamento: e.alinhamento = v; break;
    case Acao::RecuoEsquerdo: e.recuoEsquerdo = v; break;
    case Acao::RecuoDireito: e.recuoDireito = v; break;
    case Acao::RecuoPrimeira: e.recuoPrimeira = v; break;
    case Acao::EspacoAntes: e.espacoAntes = v; break;
    case Acao::EspacoDepois: e.espacoDepois = v; break;
    case Acao::Entrelinha: e.entrelinha = v; break;
    case Acao::EntrelinhaMultipla: e.entrelinhaMultipla = v != 0; break;
    case Acao::Tabulacao:
        // The words for the tab's type come before its \tx, so the type is used here and reset
        // below. A decimal tab lines up on the dot.
        if (e.tabulacoes.size() < 64) {
            const auto tipo = e.tipoTabulacao == AlinhaDireita ? QTextOption::RightTab
                : e.tipoTabulacao == AlinhaCentro ? QTextOption::CenterTab
                : e.tipoTabulacao == AlinhaJustificado ? QTextOption::DelimiterTab
                                                       : QTextOption::LeftTab;
            e.tabulacoes.append(QTextOption::Tab(std::clamp(v, 0, 31680) / kTwipsPorPixel, tipo,
                                                 tipo == QTextOption::DelimiterTab ? QChar('.') : QChar()));
        }
        e.tipoTabulacao = AlinhaEsquerda;
        break;
    case Acao::TipoTabulacao: e.tipoTabulacao = v; break;
    case Acao::EmTabela: e.emTabela = v; break;
    case Acao::NivelTabela: e.nivelTabela = std::clamp(v, 0, kMaxNivelTabela); break;
    case Acao::NovaLinhaTabela:
        // \trowd drops the earlier row properties. m_linhaNova then tells garanteNivel that the
        // edges were given for the row about to be read.
        m_linha = LinhaRTF();
        m_linhaNova = true;
        break;
    case Acao::LimiteCelula:
        // \cellx closes a cell's declaration: the merge, border and shading words before it
        // gathered in pendente, which now gets its right edge and is stored. Beyond kMaxColunas
        // the cell is dropped, but pendente starts afresh all the same, so nothing leaks into the
        // next one.
        m_linha.pendente.limite = v;
        if (m_linha.celulas.size() < kMaxColunas) m_linha.celulas.append(m_linha.pendente);
        m_linha.pendente = CelulaRTF();
        m_linha.lado = -1;
        break;
    case Acao::EsquerdaLinha: m_linha.esquerda = v; break;
    case Acao::EspacoCelula: m_linha.espaco = v; break;
    case Acao::AlturaLinha: m_linha.altura = v; break;
    case Acao::AlinhaLinha: m_linha.alinhamento = v; break;
    case Acao::MesclaH: m_linha.pendente.mesclaH = v; break;
    case Acao::MesclaV: m_linha.pendente.mesclaV = v; break;
    case Acao::VerticalCelula: m_linha.pendente.vertical = v; break;
    case Acao::FundoCelula: m_linha.pendente.fundo = v; break;
    case Acao::FrenteCelula: m_linha.pendente.frente = v; break;
    case Acao::SombraCelula: m_linha.pendente.sombra = v; break;
    case Acao::BordaCelula:
        m_linha.lado = v;
        m_linha.pendente.bordas[v] = BordaRTF();
        m_linha.pendente.bordas[v].declarada = true;
        break;
    // With lado at -1, the width, style and colour words that follow are not taken for a border of
    // the cell.
    case Acao::BordaOutra: m_linha.lado = -1; break;
    case Acao::BordaEstilo: case Acao::BordaLargura: case Acao::BordaCor:
        if (m_linha.lado >= 0) {
            BordaRTF& b = m_linha.pendente.bordas[m_linha.lado];
            if (a == Acao::BordaLargura) b.largura = v;
            else if (a == Acao::BordaCor) b.cor = v;
            else if (v == 0) b.nenhuma = true;
            else b.estilo = true;
        }
        break;
    // \ftnalt follows \footnote inside the note's group; outside a note the flag stays false.
    case Acao::NotaFim: e.notaFim = e.nota; break;
    case Acao::Lista: e.lista = v; break;
    case Acao::NivelLista: e.nivelLista = std::clamp(v, 0, 8); break;
    case Acao::FormatoNota: m_formatoNota = v; break;
    case Acao::FormatoFim: m_formatoFim = v; break;
    case Acao::InicioNota: m_inicioNota = std::clamp(v, 0, 1000000); break;
    case Acao::InicioFim: m_inicioFim = std::clamp(v, 0, 1000000); break;
    case Acao::CodigoPagina: m_codigoDocumento = v; break;
    // A parameter of zero or less names no code page, so 1252 stands in.
    case Acao::CodigoPaginaAnsi: m_codigoDocumento = v > 0 ? v : 1252; break;
    case Acao::FontePadrao: m_fontePadrao = v; break;
    case Acao::ContaUnicode: e.uc = std::clamp(v, 0, 16); break;
    case Acao::Unicode: {
        const int u = v < 0 ? v + 65536 : v;
        if (u >= 0 && u <= 0xFFFF && !e.oculto) {
            descarregaBytes();
            m_texto += QChar(char16_t(u));
        }
        m_pular = e.uc;
        break;
    }
    default:
        break;
    }
}

void Leitor::aplicaFontes(Acao a, int v)
{
    switch (a) {
    case Acao::Fonte:
        // A second \f in the same group begins another entry, so a name still waiting for its
        // semicolon is stored first.
        if (m_fonteNumero >= 0 && !m_fonteNome.isEmpty()) terminaFonte();
        m_fonteNumero = v;
        m_fonteFamilia = FamiliaNenhuma;
        m_fonteCharset = -1;
        m_fonteCpg = 0;
        m_fonteNome.clear();
        break;
    case Acao::FonteFamilia: m_fonteFamilia = v; break;
    case Acao::FonteCharset: m_fonteCharset = v; break;
    case Acao::FonteCpg: m_fonteCpg = v; break;
    default: break;
    }
}

void Leitor::aplicaImagem(Acao a, int v)
{
    switch (a) {
    case Acao::ImagemPng: m_imagem.tipo = Imagem::Png; break;
    case Acao::ImagemJpeg: m_imagem.tipo = Imagem::Jpeg; break;
    case Acao::ImagemWmf: m_imagem.tipo = Imagem::Wmf; break;
    case Acao::ImagemEmf: m_imagem.tipo = Imagem::Emf; break;
    case Acao::ImagemDib: m_imagem.tipo = Imagem::Dib; break;
    case Acao::ImagemBitmap: m_imagem.tipo = Imagem::Bitmap; break;
    case Acao::ImagemBitsPixel: m_imagem.bitsPixel = v; break;
    case Acao::ImagemBytesLinha: m_imagem.bytesLinha = v; break;
    case Acao::ImagemOutra: m_imagem.tipo = Imagem::Outro; break;
    case Acao::ImagemLargura: m_imagem.largura = v; break;
    case Acao::ImagemAltura: m_imagem.altura = v; break;
    case Acao::ImagemLarguraAlvo: m_imagem.larguraAlvo = v; break;
    case Acao::ImagemAlturaAlvo: m_imagem.alturaAlvo = v; break;
    case Acao::ImagemEscalaX: m_imagem.escalaX = v; break;
    case Acao::ImagemEscalaY: m_imagem.escalaY = v; break;
    default: break;
    }
}

// Handles the marks that act at once. Inside a field's instruction only plain characters count,
// such as an escaped backslash; in the other destinations outside the body, nothing does.
void Leitor::simbolo(Acao a, int v)
{
    Estado& e = topo();
    if (e.destino == Destino::Instrucao) {
        if (a == Acao::Caractere) m_instrucao += QChar(char16_t(v));
        return;
    }
    if (e.destino != Destino::Corpo) return;
    switch (a) {
    case Acao::Paragrafo: fimParagrafo(); break;
    case Acao::Secao: fimParagrafo(); break;
    case Acao::Pagina: fimParagrafo(true); break;
    // \line stays within the paragraph, so it becomes a line separator and not a new block.
    case Acao::QuebraLinha: insere(QString(QChar::LineSeparator)); break;
    case Acao::Tab:
        // The waiting bytes are decoded first, so that the tab lands after them.
        descarregaBytes();
        if (!e.oculto) m_texto += QLatin1Char('\t');
        break;
    case Acao::Caractere:
        descarregaBytes();
        if (!e.oculto) m_texto += QChar(char16_t(v));
        break;
    case Acao::NumeroNota:
        if (e.nota) {
            rotulaNota();
            insere(m_rotuloNota);
        } else {
            // A mark that is still waiting had no note after it. It takes the next footnote number
            // before the new mark overwrites its position.
            if (m_referencia) resolveReferencia(RotuloNumero(m_inicioNota + m_numeroNota++, m_formatoNota));
            descarrega();
            Saida& o = saida();
            // This may move the cursor into another cell or open a table, so it has to run before
            // the position is taken.
            garanteNivel(o, e.nivel());
            m_referencia = true;
            m_posicaoReferencia = o.cursor.position();
            m_formatoReferencia = formatoCaractere();
        }
        break;
    case Acao::FimCelula: fimCelula(1); break;
    case Acao::FimLinha: fimLinha(1); break;
    // A nested cell lies at level 2 or deeper, even when \itap was not given.
    case Acao::FimCelulaAninhada: fimCelula(std::max(2, e.nivel())); break;
    case Acao::FimLinhaAninhada: fimLinha(std::max(2, e.nivel())); break;
    default: break;
    }
}

void Leitor::texto(QByteArrayView bytes)
{
    if (m_pular > 0) {
        const qsizetype n = std::min<qsizetype>(m_pular, bytes.size());
        m_pular -= int(n);
        bytes = bytes.sliced(n);
        if (bytes.isEmpty()) return;
    }
    Estado& e = topo();
    switch (e.destino) {
    case Destino::Corpo:
        if (!e.oculto) m_bytes.append(bytes.data(), bytes.size());
        break;
    case Destino::Fontes:
        for (char c : bytes) {
            if (c == ';') terminaFonte();
            else if (m_fonteNome.size() < 256) m_fonteNome += c;
        }
        break;
    case Destino::Cores:
        for (char c : bytes) {
            if (c != ';') continue;
            m_cores.append(m_corDefinida ? QColor(m_vermelho, m_verde, m_azul) : QColor());
            m_corDefinida = false;
            m_vermelho = m_verde = m_azul = 0;
        }
        break;
    case Destino::Imagem:
        // The digits are only gathered here; QByteArray::fromHex later skips the line breaks and
        // blanks among them.
        m_imagem.hex.append(bytes.data(), bytes.size());
        break;
    case Destino::Instrucao:
        m_instrucao += QString::fromLatin1(bytes.data(), bytes.size());
        break;
    case Destino::TextoNumeracao: {
        QByteArray& t = m_textoDepois ? m_numeracao.depois : m_numeracao.antes;
        if (t.size() < 32) t.append(bytes.data(), std::min<qsizetype>(bytes.size(), 32 - t.size()));
        break;
    }
    case Destino::Numeracao:
    case Destino::Listas:
    case Destino::Sobreposicoes:
        break;
    case Destino::TextoNivel:
        if (!m_listas.isEmpty() && !m_listas.back().niveis.isEmpty()) {
            QString& t = m_listas.back().niveis.back().texto;
            // The unsigned cast keeps a byte from 0x80 up below 256; as a signed char it would
            // widen to 0xFF80 and above and be taken for Unicode.
            for (char c : bytes)
                if (t.size() < 64) t += QChar(char16_t(static_cast<unsigned char>(c)));
        }
        break;
    case Destino::Ignora:
        break;
    }
}

// An escape counts as one fallback character; otherwise it joins the run of bytes, so a
// double-byte character may come as two escapes.
void Leitor::hex(int byte)
{
    if (m_pular > 0) {
        --m_pular;
        return;
    }
    const char c = char(byte);
    texto(QByteArrayView(&c, 1));
}

// The code page comes from the current font, or from \deff when none was set. A font that is
// missing from the table, or has code 0, uses the document's page; the negative special codes are
// not 0 and pass through as they are.
int Leitor::codigoAtual()
{
    const Estado& e = topo();
    const auto it = m_fontes.constFind(e.fonte < 0 ? m_fontePadrao : e.fonte);
    const int c = it == m_fontes.constEnd() ? 0 : it->codigo;
    return c != 0 ? c : m_codigoDocumento;
}

// Uses the font of the top state at this moment, so it has to run before \f, or the end of a
// group, changes it.
void Leitor::descarregaBytes()
{
    if (m_bytes.isEmpty()) return;
    m_decodificador.decodifica(m_bytes, codigoAtual(), m_texto);
    m_bytes.clear();
}

// Hands all gathered text to insere with the top state's formatting; callers run it before they
// change that state.
void Leitor::descarrega()
{
    descarregaBytes();
    if (m_texto.isEmpty()) return;
    // a surrogate without its partner cannot be shown
    for (qsizetype i = 0; i < m_texto.size(); ++i) {
        const QChar c = m_texto.at(i);
        if (c.isHighSurrogate() && i + 1 < m_texto.size() && m_texto.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate()) m_texto[i] = QChar(QChar::ReplacementCharacter);
    }
    // m_texto is emptied before the call, because insere would take what it still held for earlier
    // text and insert it twice.
    const QString s = m_texto;
    m_texto.clear();
    insere(s);
}

void Leitor::insere(const QString& s)
{
    if (s.isEmpty()) return;
    if (!m_texto.isEmpty() || !m_bytes.isEmpty()) {   // keep the order of what came before
        descarregaBytes();
        const QString antes = m_texto;
        m_texto.clear();
        // The call goes just one level deep, as both buffers are empty by now.
        insere(antes);
    }
    Estado& e = topo();
    if (e.destino != Destino::Corpo) return;
    Saida& o = saida();
    // Opens or moves on the table first: this is what sets the cursor where the text belongs.
    garanteNivel(o, e.nivel());
    o.cursor.insertText(s, formatoCaractere());
}

// Built from nothing each time, so no property of the text before the cursor carries over. A font
// that is missing from the table leaves the family unset.
QTextCharFormat Leitor::formatoCaractere()
{
    const Estado& e = topo();
    QTextCharFormat f;
    const auto it = m_fontes.constFind(e.fonte < 0 ? m_fontePadrao : e.fonte);
    if (it != m_fontes.constEnd() && !it->familias.isEmpty()) f.setFontFamilies(it->familias);
    f.setFontPointSize(e.tamanho / 2.0);
    if (e.negrito) f.setFontWeight(QFont::Bold);
    if (e.italico) f.setFontItalic(true);
    if (e.sublinhado) f.setFontUnderline(true);
    if (e.riscado) f.setFontStrikeOut(true);
    if (e.maiusculas) f.setFontCapitalization(QFont::AllUppercase);
    else if (e.versalete) f.setFontCapitalization(QFont::SmallCaps);
    if (e.vertical == 1) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (e.vertical == 2) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    // Entry 0 and undefined entries mean the automatic colour, so no brush is set; an index beyond
    // the table is treated alike.
    if (e.corFrente > 0 && e.corFrente < m_cores.size() && m_cores[e.corFrente].isValid())
        f.setForeground(m_cores[e.corFrente]);
    if (e.corFundo > 0 && e.corFundo < m_cores.size() && m_cores[e.corFundo].isValid())
        f.setBackground(m_cores[e.corFundo]);
    if (e.marcador) f.setProperty(PropriedadeMarcadorRTF, true);
    if (!e.link.isEmpty()) {
        f.setAnchor(true);
        f.setAnchorHref(e.link);
    }
    return f;
}

// Turns twips into pixels: 720 / 15 = 48. Margins and spacing stop at 0, but the first-line indent
// may be negative, since that makes a hanging indent.
QTextBlockFormat Leitor::formatoParagrafo()
{
    const Estado& e = topo();
    QTextBlockFormat f;
    switch (e.alinhamento) {
    case AlinhaCentro: f.setAlignment(Qt::AlignHCenter); break;
    case AlinhaDireita: f.setAlignment(Qt::AlignRight); break;
    case AlinhaJustificado: f.setAlignment(Qt::AlignJustify); break;
    default: f.setAlignment(Qt::AlignLeft); break;
    }
    auto px = [](int twips) { return twips / kTwipsPorPixel; };
    if (e.recuoEsquerdo) f.setLeftMargin(std::max(0.0, px(e.recuoEsquerdo)));
    if (e.recuoDireito) f.setRightMargin(std::max(0.0, px(e.recuoDireito)));
    if (e.recuoPrimeira) f.setTextIndent(px(e.recuoPrimeira));
    if (e.espacoAntes) f.setTopMargin(std::max(0.0, px(e.espacoAntes)));
    if (e.espacoDepois) f.setBottomMargin(std::max(0.0, px(e.espacoDepois)));
    if (e.entrelinha != 0) {
        // As a multiple, 360 gives 360 * 100 / 240 = 150 percent. Otherwise 300 asks for at least
        // 20 pixels and -300 for exactly 20.
        if (e.entrelinhaMultipla)
            f.setLineHeight(std::clamp(std::abs(e.entrelinha) * 100.0 / 240.0, 50.0, 500.0),
                            QTextBlockFormat::ProportionalHeight);
        else if (e.entrelinha > 0)
            f.setLineHeight(std::min(px(e.entrelinha), kMaxEntrelinha), QTextBlockFormat::MinimumHeight);
        else
            f.setLineHeight(std::min(px(-e.entrelinha), kMaxEntrelinha), QTextBlockFormat::FixedHeight);
    }
    if (!e.tabulacoes.isEmpty()) {
        // RTF measures tab stops from the left of the text area; Qt from where the first line
        // starts (after the left and first-line indents)
        const double origem = px(e.recuoEsquerdo) + px(e.recuoPrimeira);
        QList<QTextOption::Tab> tabs;
        for (QTextOption::Tab t : e.tabulacoes) {
            // With a left indent of 720, a first-line indent of -360 and a stop at 720, the origin
            // is 48 - 24 = 24, and the stop goes to 48 - 24 = 24 pixels. Stops at or before the
            // origin cannot be reached and are dropped.
            t.position -= origem;
            if (t.position > 0) tabs.append(t);
        }
        f.setTabPositions(tabs);
    } else if (e.recuoPrimeira < 0 && e.recuoEsquerdo > 0) {
        // a hanging indent without tab stops: the first tab goes to the left indent, as a list
        // item's number or bullet expects
        f.setTabPositions({QTextOption::Tab(px(-e.recuoPrimeira), QTextOption::LeftTab)});
    }
    if (e.nota) f.setProperty(PropriedadeNotaRTF, true);
    return f;
}

void Leitor::garanteNivel(Saida& s, int nivel)
{
    // Tested where a finished row would be followed by another, so the table keeps its rows whole.
    // Once set, m_semTabelas stays set and sends all later content to level 0.
    if (!s.tabelas.isEmpty() && s.tabelas.back().linhaFechada && s.tabelas.size() >= nivel &&
        m_celulas + s.tabelas.back().tabela->columns() > kMaxCelulas)
        m_semTabelas = true;
    if (m_semTabelas) nivel = 0;
    while (s.tabelas.size() > nivel) fechaTabela(s);
    if (nivel == 0) return;
    if (!s.tabelas.isEmpty()) {
        TabelaAberta& t = s.tabelas.back();
        if (t.linhaFechada && t.tabela->rows() >= kMaxLinhasTabela) {
            fechaTabela(s);   // the rows go on in a table of their own, below
        } else if (t.linhaFechada) {
            t.tabela->appendRows(1);
            m_celulas += t.tabela->columns();
            t.linha = t.tabela->rows() - 1;
            t.coluna = 0;
            t.linhaFechada = false;
            t.avancar = false;
            t.colunasLinha = {0};
            // Edges place cells only in an outermost row with a \trowd since the last \row; other
            // rows fill the columns one after another.
            t.mapeia = s.tabelas.size() == 1 && m_linhaNova && !t.limites.isEmpty();
            s.cursor = t.tabela->cellAt(t.linha, 0).firstCursorPosition();
        } else if (t.avancar) {
            t.avancar = false;
            const int celula = int(t.colunasLinha.size());   // the cell that begins
            int coluna = t.coluna + 1;
            // Take a table with edges 2000, 4000 and 6000, and a row with edges 4000 and 6000. If
            // 4000 is found in column 1, the second cell starts at column 2, and formataLinha
            // later merges columns 0 and 1 into the first cell.
            if (t.mapeia && celula <= m_linha.celulas.size())   // after the previous cell's edge
                coluna = std::max(coluna, ColunaDoLimiteRTF(t.limites, m_linha.celulas[celula - 1].limite) + 1);
            if (coluna < kMaxColunas) {
                t.coluna = coluna;
                if (t.coluna >= t.tabela->columns()) {
                    // a cell beyond the table's columns: as wide as the row's edges make it, or
                    // as the last column where the row gives no edge for it
                    const int novas = t.coluna + 1 - t.tabela->columns();
                    t.tabela->appendColumns(novas);
                    // A new column reaches each row of the table, so it counts once per row.
                    m_celulas += novas * t.tabela->rows();
                    if (!t.larguras.isEmpty()) {
                        for (int i = 0; i < novas; ++i) {
                            // celula counts the cells already begun in this row, which makes it
                            // the index of the new one in m_linha.celulas.
                            const int k = celula + i;
                            const int antes = t.limites.isEmpty() ? 0 : t.limites.back();
                            if (t.mapeia && k < m_linha.celulas.size() && m_linha.celulas[k].limite > antes) {
                                t.larguras.append(QTextLength(QTextLength::FixedLength,
                                    std::min(m_linha.celulas[k].limite - antes, kMaxTwips) / kTwipsPorPixel));
                                t.limites.append(m_linha.celulas[k].limite);
                            } else {
                                t.larguras.append(t.larguras.back());
                            }
                        }
                        QTextTableFormat f = t.tabela->format();
                        f.setColumnWidthConstraints(t.larguras);
                        t.tabela->setFormat(f);
                    }
                }
            }
            if (t.colunasLinha.size() < kMaxColunas) t.colunasLinha.append(t.coluna);
            // The last position and not the first: at kMaxColunas the column has not moved, and
            // the text must follow what the cell already holds.
            s.cursor = t.tabela->cellAt(t.linha, t.coluna).lastCursorPosition();
        }
    }
    while (s.tabelas.size() < nivel) {
        // Only an outermost table takes its columns from the declared row. A nested one starts
        // with a single column and grows as its cells arrive.
        const bool externa = s.tabelas.isEmpty();
        const LinhaRTF linha = externa ? m_linha : LinhaRTF();
        const int colunas = std::max<int>(1, linha.celulas.size());
        TabelaAberta t;
        t.tabela = s.cursor.insertTable(1, colunas, FormatoTabelaRTF(linha));
        m_celulas += colunas;
        t.larguras = LargurasRTF(linha);
        for (const CelulaRTF& c : linha.celulas) t.limites.append(c.limite);
        t.inicioV = QVector<int>(colunas, -1);
        t.colunasLinha = {0};
        t.mapeia = externa && m_linhaNova && !t.limites.isEmpty();
        s.tabelas.append(t);
        s.cursor = t.tabela->cellAt(0, 0).firstCursorPosition();
    }
}

// The row's cells take the properties that the file declared for them: merges, borders, shading,
// vertical alignment, height.
void Leitor::formataLinha(TabelaAberta& t, bool externa)
{
    // Runs when the row ends, since only then are all its cells and their declarations known;
    // merging sooner would need the place of cells not yet read.
    const int r = t.linha;
    QTextTable* tab = t.tabela;
    if (externa && r == 0 && !m_linha.celulas.isEmpty()) {
        // the first row gives the columns, also when its properties came after its cells
        if (t.limites.isEmpty()) {
            for (const CelulaRTF& c : m_linha.celulas) t.limites.append(c.limite);
            t.larguras = LargurasRTF(m_linha);
        }
        QTextTableFormat f = FormatoTabelaRTF(m_linha);
        // The table may have more or fewer columns than the declared edges, so the widths are
        // filled up with the last one or cut to match.
        QVector<QTextLength> larguras = t.larguras;
        while (!larguras.isEmpty() && larguras.size() < tab->columns()) larguras.append(larguras.back());
        larguras.resize(std::min<int>(larguras.size(), tab->columns()));
        if (!larguras.isEmpty()) f.setColumnWidthConstraints(larguras);
        tab->setFormat(f);
    }
    // Columns added since the last row have no vertical merge under way.
    if (t.inicioV.size() < tab->columns()) t.inicioV.resize(tab->columns(), -1);
    // A run of grid columns that becomes one cell, with the declaration that formats it.
    struct Grupo { int inicio, fim; CelulaRTF celula; };
    QVector<Grupo> grupos;
    const int n = int(t.colunasLinha.size());
    for (int k = 0; k < n; ++k) {
        const int coluna = t.colunasLinha[k];
        const int proxima = k + 1 < n ? t.colunasLinha[k + 1] : tab->columns();
        CelulaRTF c = k < m_linha.celulas.size() ? m_linha.celulas[k]
                      : m_linha.celulas.isEmpty() ? CelulaRTF() : m_linha.celulas.back();
        // A cell beyond the declared ones borrows the look of the last, but not its merges, which
        // belong to that cell alone.
        if (k >= m_linha.celulas.size()) c.mesclaH = c.mesclaV = 0;
        int fim = coluna;
        // The cell reaches the column of its own right edge, but stops short of the next cell and
        // does not end before its own start.
        if (t.mapeia && k < m_linha.celulas.size())
            fim = std::clamp(ColunaDoLimiteRTF(t.limites, c.limite), coluna, std::max(coluna, proxima - 1));
        // A continuation of a horizontal merge widens the group before it. Borders 0, 2 and 3 come
        // from the last cell of the run, while border 1 stays that of the first.
        if (c.mesclaH == 2 && !grupos.isEmpty()) {
            grupos.back().fim = fim;
            for (int lado : {0, 2, 3}) grupos.back().celula.bordas[lado] = c.bordas[lado];
            continue;
        }
        grupos.append({coluna, fim, c});
    }
    // The sign is dropped, so an exact height is treated like a minimum one.
    const int h = std::min(std::abs(m_linha.altura), kMaxTwips);
    for (int g = 0; g < grupos.size(); ++g) {
        const Grupo& gr = grupos[g];
        // Merging keeps the grid's column numbers, so the starts of the groups further right stay
        // valid.
        if (gr.fim > gr.inicio) tab->mergeCells(r, gr.inicio, 1, gr.fim - gr.inicio + 1);
        const int col = gr.inicio;
        QTextTableCell celula = tab->cellAt(r, col);
        if (!celula.isValid()) continue;
        QTextTableCellFormat formato = FormatoCelulaRTF(m_linha, gr.celula, m_cores);
        // the row's height (the layout has none of its own for a row): a cell of one line gets
        // the rest of the height as padding, on the side its alignment leaves free
        const QTextCursor c = celula.firstCursorPosition();
        if (h > 0 && c.block() == celula.lastCursorPosition().block()) {
            const double linha = QFontMetricsF(c.charFormat().font()).height();
            // A height of 600 twips is 40 pixels; with a line of 18 and no padding, 22 are left.
            // They go below the line for vertical 0, above it for 2, and 11 on each side
            // otherwise.
            const double resto = h / kTwipsPorPixel - linha - formato.topPadding() - formato.bottomPadding();
            if (resto > 0) {
                if (gr.celula.vertical == 0) formato.setBottomPadding(formato.bottomPadding() + resto);
                else if (gr.celula.vertical == 2) formato.setTopPadding(formato.topPadding() + resto);
                else {
                    formato.setTopPadding(formato.topPadding() + resto / 2);
                    formato.setBottomPadding(formato.bottomPadding() + resto / 2);
                }
            }
        }
        celula.setFormat(formato);
        // A mesclaV of 1 begins a vertical merge and 2 continues it; any other value ends it for
        // this column.
        if (gr.celula.mesclaV == 1) {
            t.inicioV[col] = r;
        } else if (gr.celula.mesclaV == 2 && t.inicioV[col] >= 0 && t.inicioV[col] < r) {
            // The merge grows by a row at a time: begun in row 2, it covers 4 - 2 + 1 = 3 rows at
            // row 4. The cell above must start in the same column and span as many, or the area
            // would be no rectangle and the cell stays apart.
            const QTextTableCell acima = tab->cellAt(t.inicioV[col], col);
            if (acima.column() == col && acima.columnSpan() == gr.fim - gr.inicio + 1)
                tab->mergeCells(t.inicioV[col], col, r - t.inicioV[col] + 1, gr.fim - gr.inicio + 1);
        } else {
            t.inicioV[col] = -1;
        }
    }
}

// Leaves the innermost table: the cursor goes to the first position after its frame, which for a
// nested table still lies in the parent's cell. Qt keeps a block after each table, so the position
// exists.
void Leitor::fechaTabela(Saida& s)
{
    QTextTable* t = s.tabelas.back().tabela;
    s.tabelas.pop_back();
    s.cursor.setPosition(t->lastPosition() + 1);
}

// The order matters: the text goes in first, then the number or bullet at the start of its block,
// then the block's format, and last a new block for what follows.
void Leitor::fimParagrafo(bool pagina)
{
    descarrega();
    Estado& e = topo();
    Saida& o = saida();
    garanteNivel(o, e.nivel());
    numeraParagrafo();
    QTextBlockFormat f = formatoParagrafo();
    // m_paginaPendente was set by the \page that ended an earlier paragraph, so the break lands
    // before the present one. It is set again below, after this use. A note leaves the page alone.
    if (m_paginaPendente && !e.nota) f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    o.cursor.setBlockFormat(f);
    // The new block borrows f for the moment; its own format replaces it when that paragraph ends
    // in turn.
    o.cursor.insertBlock(f, formatoCaractere());
    m_paginaPendente = pagina && !e.nota;
}

// The number or bullet that the paragraph's \pn gives, at its start, unless the writer drew
// its own (\pntext). Numbers go on from the previous paragraph of the same level.
void Leitor::numeraParagrafo()
{
    const NumeracaoRTF& nu = topo().numeracao;
    const bool visto = m_marcadorVisto;
    // The flag speaks of this paragraph only, so it is cleared before any of the returns below.
    m_marcadorVisto = false;
    // \ls counts only where no \pn is active, and it breaks off the \pn sequence.
    if (!nu.ativa && topo().lista > 0) {
        m_nivelAnterior = -1;
        marcaLista(visto);
        return;
    }
    if (!nu.ativa || nu.nivel == NivelContinua) {
        // A NivelContinua paragraph gets no number but leaves the sequence running; a paragraph
        // without numbering ends it.
        if (!nu.ativa) m_nivelAnterior = -1;
        return;
    }
    const int nivel = std::clamp(nu.nivel, 0, int(NivelMarcador));
    int& contador = m_contadores[nivel];
    // go on after an item of the same level or of a deeper one of the same numbering
    const bool segue = m_nivelAnterior == nivel || (m_nivelAnterior > nivel && m_nivelAnterior < NivelMarcador);
    // For numbered levels 1, 2, 2, 1 that start at 1, the counters give 1, then 1 and 2, then 2:
    // the last item follows a deeper one and goes on. A level 2 after that starts again, as the
    // level before it is lower.
    contador = segue ? contador + 1 : nu.inicio;
    m_nivelAnterior = nivel;
    // This return comes after the counting, so a later paragraph without a marker of its own still
    // gets the right number.
    if (visto) return;
    const auto fonte = m_fontes.constFind(nu.fonte >= 0 ? nu.fonte : m_fontePadrao);
    const int codigo = fonte == m_fontes.constEnd() || fonte->codigo == 0 ? m_codigoDocumento : fonte->codigo;
    QString antes, depois;
    m_decodificador.decodifica(nu.antes, codigo, antes);
    m_decodificador.decodifica(nu.depois, codigo, depois);
    QString marcador;
    if (nivel == NivelMarcador) marcador = antes.isEmpty() ? QStringLiteral("\u2022") : antes;
    else marcador = antes + RotuloNumero(contador, nu.formato) + depois;
    QTextCharFormat f = formatoCaractere();
    f.setProperty(PropriedadeMarcadorRTF, true);
    // The bytes of a symbol font are characters by now, so that marker keeps the paragraph's own
    // font.
    if (fonte != m_fontes.constEnd() && !fonte->familias.isEmpty() && codigo != CodigoSimbolo)
        f.setFontFamilies(fonte->familias);
    // A copy, so the output's cursor keeps its place at the end of the paragraph; it moves along
    // with the text inserted before it.
    QTextCursor c = saida().cursor;
    c.movePosition(QTextCursor::StartOfBlock);
    c.insertText(marcador + QLatin1Char('\t'), f);
}

// \leveltext: a length, then the marker; bytes in the level's font's code page
void Leitor::terminaTextoNivel()
{
    if (m_listas.isEmpty() || m_listas.back().niveis.isEmpty()) return;
    NivelListaRTF& n = m_listas.back().niveis.back();
    const auto fonte = m_fontes.constFind(n.fonte >= 0 ? n.fonte : m_fontePadrao);
    const int codigo = fonte == m_fontes.constEnd() || fonte->codigo == 0 ? m_codigoDocumento : fonte->codigo;
    QString t;
    for (const QChar c : n.texto) {
        // Values below 9 are the length or level placeholders, and those from 256 are characters
        // already. Only the bytes between them need the code page.
        if (c.unicode() >= 256 || c.unicode() < 9) t += c;
        else {
            const char b = char(c.unicode());
            m_decodificador.decodifica(QByteArrayView(&b, 1), codigo, t);
        }
    }
    if (!t.isEmpty()) {
        // For the characters 2, 0, "." and ";", the length 2 keeps the placeholder 0 and the dot
        // and drops the closing semicolon.
        const int comprimento = t.at(0).unicode() < 256 ? t.at(0).unicode() : int(t.size()) - 1;
        t = t.mid(1, comprimento);
    }
    n.marcador = t;
}

// The marker of a paragraph of a list (\ls, \ilvl) from the list table, where the writer gave
// no \listtext of its own.
void Leitor::marcaLista(bool visto)
{
    const Estado& e = topo();
    // \ls names an override, whose \listid in turn finds the list; if either step fails, the
    // paragraph gets no marker.
    const int id = m_sobreposicoes.value(e.lista, -1);
    const auto lista = std::find_if(m_listas.cbegin(), m_listas.cend(), [&](const ListaRTF& l) { return l.id == id; });
    if (lista == m_listas.cend() || e.nivelLista >= lista->niveis.size()) return;
    QVector<int>& cont = m_contadoresLista[e.lista];
    // A new entry is filled with zeros, and a zero means that the level has had no item yet.
    cont.resize(9);
    const int nivel = e.nivelLista;
    const NivelListaRTF& n = lista->niveis[nivel];
    cont[nivel] = cont[nivel] == 0 ? n.inicio : cont[nivel] + 1;
    // An item restarts the levels below it: after 1, 1.1 and 1.2, a 2 is followed by 2.1.
    for (int i = nivel + 1; i < 9; ++i) cont[i] = 0;
    if (visto || n.formato == 255) return;
    const auto formato = [](int nfc) {
        switch (nfc) {
        case 1: return int(NumeroRomanoMai);
        case 2: return int(NumeroRomanoMin);
        case 3: return int(NumeroLetraMai);
        case 4: return int(NumeroLetraMin);
        default: return int(NumeroArabe);
        }
    };
    QString marcador;
    for (const QChar c : n.marcador) {
        const int k = c.unicode();
        // A character k below 9 stands for the number of level k, in that level's own format: the
        // text 0 "." 1 with counters 3 and 2 gives "3.2". A level not counted yet shows its start
        // value.
        if (k >= 9) marcador += c;
        else if (n.formato != 23 && k < lista->niveis.size())
            marcador += RotuloNumero(cont[k] > 0 ? cont[k] : lista->niveis[k].inicio, formato(lista->niveis[k].formato));
    }
    // a bullet level whose text holds numbers or is empty: a plain bullet
    const bool numeros = std::any_of(n.marcador.cbegin(), n.marcador.cend(), [](QChar c) { return c.unicode() < 9; });
    if (n.formato == 23 && (numeros || marcador.trimmed().isEmpty())) marcador = QStringLiteral("\u2022");
    if (marcador.isEmpty()) return;
    if (n.seguimento == 0) marcador += QLatin1Char('\t');
    else if (n.seguimento == 1) marcador += QLatin1Char(' ');
    QTextCharFormat f = formatoCaractere();
    f.setProperty(PropriedadeMarcadorRTF, true);
    QTextCursor c = saida().cursor;
    c.movePosition(QTextCursor::StartOfBlock);
    c.insertText(marcador, f);
}

// garanteNivel runs even when the cell was empty, so two \cell in a row still give two cells: the
// second call carries out the move that the first left waiting. The block format is set here
// because a cell's last paragraph has no \par.
void Leitor::fimCelula(int nivel)
{
    descarrega();
    Saida& o = saida();
    nivel = std::min(nivel, kMaxNivelTabela);
    garanteNivel(o, nivel);
    if (m_semTabelas) {
        insere(QStringLiteral(" "));
        return;
    }
    o.cursor.setBlockFormat(formatoParagrafo());
    o.tabelas.back().avancar = true;
}

// Closes the tables nested deeper than this row, then formats its cells and marks it closed. The
// next row is added only if more content comes.
void Leitor::fimLinha(int nivel)
{
    descarrega();
    Saida& o = saida();
    nivel = std::min(nivel, kMaxNivelTabela);
    if (m_semTabelas) {
        fimParagrafo();
        return;
    }
    if (o.tabelas.size() < nivel) return;   // a row that had no cell
    while (o.tabelas.size() > nivel) fechaTabela(o);
    TabelaAberta& t = o.tabelas.back();
    // A second \row with no content in between finds the row closed and leaves its format and
    // merges alone.
    if (!t.linhaFechada) formataLinha(t, nivel == 1);
    if (nivel == 1) m_linhaNova = false;
    t.avancar = false;
    t.linhaFechada = true;
}

// Runs after the picture's group has been popped, so the formatting, destination and table level
// are those of the text around it. A return before the end leaves nothing in the document.
void Leitor::terminaImagem()
{
    // Taken out first, so the next picture starts clear whichever return is used.
    Imagem im = std::move(m_imagem);
    m_imagem = Imagem();
    if (im.tipo == Imagem::Nenhum || im.tipo == Imagem::Outro) return;   // other kinds are not shown
    const QByteArray dados = im.binario.isEmpty() ? QByteArray::fromHex(im.hex) : im.binario;
    const bool metarquivo = im.tipo == Imagem::Wmf || im.tipo == Imagem::Emf;
    // Metafiles and bitmaps go on without data, as they can still leave an empty box of their
    // declared size.
    if (dados.isEmpty() && !metarquivo && im.tipo != Imagem::Dib && im.tipo != Imagem::Bitmap) return;

    // the shown size: the goal in twips, else \picw and \pich (0.01 mm for a metafile, pixels
    // for a bitmap), else the picture's own; then the scale
    auto lado = [](int alvo, double natural, int escala) {
        // A goal of 2880 twips at 50 percent gives 192 * 50 / 100 = 96 pixels. A scale of zero or
        // less is left out, and the result stays between 1 and kMaxMostrada.
        double v = alvo > 0 ? alvo / kTwipsPorPixel : natural;
        if (escala > 0) v = v * escala / 100.0;
        return std::clamp(v, 1.0, double(kMaxMostrada));
    };
    LimitesMetarquivo limites;
    limites.maxLado = kMaxLadoImagem;
    limites.maxPixelsBitmap = kMaxPixelsImagem;
    // What the pictures before this one have left of the document's allowance.
    limites.maxPixelsTotal = std::max<qint64>(0, kMaxPixelsDocumento - m_pixels);
    QImage imagem;
    double largura = 0, altura = 0;
    if (im.tipo == Imagem::Png || im.tipo == Imagem::Jpeg) {
        QBuffer buf;
        buf.setData(dados);
        buf.open(QIODevice::ReadOnly);
        QImageReader leitor(&buf, im.tipo == Imagem::Png ? "png" : "jpeg");
        // The content decides the format, so PNG data declared as JPEG is still read.
        leitor.setDecideFormatFromContent(true);
        // PNG and JPEG give their size in the header, so the limits apply before any pixel is
        // decoded.
        const QSize tam = leitor.size();
        if (!tam.isValid() || tam.width() > kMaxLadoImagem || tam.height() > kMaxLadoImagem) return;
        const qint64 pixels = qint64(tam.width()) * tam.height();
        if (pixels > kMaxPixelsImagem || m_pixels + pixels > kMaxPixelsDocumento) return;
        // Charged before decoding: a picture that then fails has used its share too.
        m_pixels += pixels;
        if (!leitor.read(&imagem) || imagem.isNull()) return;
        largura = lado(im.larguraAlvo, imagem.width(), im.escalaX);
        altura = lado(im.alturaAlvo, imagem.height(), im.escalaY);
    } else if (metarquivo) {
        // 2540 hundredths of a millimetre make an inch, which is 96 pixels. If either side is
        // missing, the metafile's own size is used for both.
        QSizeF natural(im.largura * 96.0 / 2540, im.altura * 96.0 / 2540);
        if (natural.width() <= 0 || natural.height() <= 0) natural = TamanhoMetarquivo(dados);
        if (im.larguraAlvo <= 0 && natural.width() <= 0) return;   // no size to draw at
        if (im.alturaAlvo <= 0 && natural.height() <= 0) return;
        largura = lado(im.larguraAlvo, natural.width(), im.escalaX);
        altura = lado(im.alturaAlvo, natural.height(), im.escalaY);
        const QSize tam(std::max(1, qRound(largura)), std::max(1, qRound(altura)));
        const qint64 pixels = qint64(tam.width()) * tam.height();
        // A metafile is drawn straight at its shown size. Both the canvas and the pixels of the
        // bitmaps inside it, returned in lidos, count against the document's allowance.
        if (m_pixels + pixels <= kMaxPixelsDocumento) {
            imagem = QImage(tam, QImage::Format_ARGB32_Premultiplied);
            imagem.fill(Qt::transparent);
            limites.maxPixelsTotal = std::max<qint64>(0, limites.maxPixelsTotal - pixels);
            qint64 lidos = 0;
            if (DesenhaMetarquivo(dados, imagem, limites, &lidos)) m_pixels += pixels + lidos;
            else imagem = QImage();
        }
    } else {
        imagem = im.tipo == Imagem::Dib
            ? LeDib(dados, limites)
            : LeBitmapDispositivo(dados, im.largura, im.altura, im.bytesLinha, im.bitsPixel, limites);
        if (!imagem.isNull()) m_pixels += qint64(imagem.width()) * imagem.height();
        // A bitmap that could not be read falls back on its declared size, which the empty box
        // needs.
        const QSizeF natural = imagem.isNull() ? QSizeF(im.largura, im.altura) : QSizeF(imagem.size());
        if ((im.larguraAlvo <= 0 && natural.width() <= 0) || (im.alturaAlvo <= 0 && natural.height() <= 0)) return;
        largura = lado(im.larguraAlvo, natural.width(), im.escalaX);
        altura = lado(im.alturaAlvo, natural.height(), im.escalaY);
    }
    if (imagem.isNull()) {   // a picture that cannot be read leaves an empty box of its size
        imagem = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        imagem.fill(Qt::transparent);
    }

    // The counter gives each picture a name of its own; the name is the key under which the text
    // finds the resource.
    const QString nome = QStringLiteral("%1://%2").arg(QLatin1StringView(EsquemaImagemRTF)).arg(++m_imagens);
    m_doc->addResource(QTextDocument::ImageResource, QUrl(nome), imagem);
    // m_doc needs the picture in any case, because termina copies the notes into it; the notes'
    // document gets it too while the note is being built.
    if (topo().nota && m_docNotas)
        m_docNotas->addResource(QTextDocument::ImageResource, QUrl(nome), imagem);
    QTextImageFormat f;
    f.setName(nome);
    f.setWidth(largura);
    f.setHeight(altura);
    descarrega();
    Estado& e = topo();
    if (e.destino != Destino::Corpo) return;
    Saida& o = saida();
    garanteNivel(o, e.nivel());
    o.cursor.insertImage(f);
}

// The number of the note being read: the next in the sequence of its kind, in its kind's format;
// the body's reference mark that waits gets the same.
void Leitor::rotulaNota()
{
    // The first call fixes the note's number, be it from \chftn or from the end of the group, and
    // later ones keep it until fechaGrupo clears it.
    if (!m_rotuloNota.isEmpty()) return;
    const bool fim = topo().notaFim;
    // Footnotes and endnotes count apart. The counters start at 0 and rise after use, so the first
    // label is the start value itself.
    m_rotuloNota = fim ? RotuloNumero(m_inicioFim + m_numeroFim++, m_formatoFim)
                       : RotuloNumero(m_inicioNota + m_numeroNota++, m_formatoNota);
    if (m_referencia) resolveReferencia(m_rotuloNota);
}

void Leitor::resolveReferencia(const QString& rotulo)
{
    m_referencia = false;
    // A cursor of its own, so the body's cursor is not moved back to the mark; it only shifts with
    // the inserted text.
    QTextCursor c(m_doc);
    // characterCount includes the final paragraph separator, so the last valid position is one
    // less.
    c.setPosition(std::clamp(m_posicaoReferencia, 0, m_doc->characterCount() - 1));
    c.insertText(rotulo, m_formatoReferencia);
}

// Sets the number back to -1 at the end, so the semicolon and the end of the group can both call
// it for the same entry.
void Leitor::terminaFonte()
{
    if (m_fonteNumero < 0) {
        m_fonteNome.clear();
        return;
    }
    // \cpg outranks \fcharset; with neither, 0 leaves the choice to the document's code page.
    int codigo = m_fonteCpg > 0 ? m_fonteCpg : m_fonteCharset >= 0 ? CodigoDoCharset(m_fonteCharset) : 0;
    QString nome;
    // A symbol font's name is ordinary text all the same, so it is read in the document's code
    // page.
    m_decodificador.decodifica(m_fonteNome, codigo != 0 && codigo != CodigoSimbolo ? codigo : m_codigoDocumento, nome);
    nome = nome.trimmed();
    // An entry without a name does not overwrite a font that is already known, but an unknown
    // number still gets a substitute.
    if (!m_fontes.contains(m_fonteNumero) || !nome.isEmpty()) {
        Fonte f;
        f.familias = FamiliasDaFonte(nome, m_fonteFamilia);
        // Symbol needs its special mapping even where the entry declares no charset, while
        // OpenSymbol gets its own code whatever the entry says.
        if (codigo == 0 && nome.compare(QLatin1StringView("Symbol"), Qt::CaseInsensitive) == 0)
            codigo = CodigoSimbolo;
        if (nome.compare(QLatin1StringView("OpenSymbol"), Qt::CaseInsensitive) == 0)
            codigo = CodigoOpenSymbol;
        f.codigo = codigo;
        m_fontes.insert(m_fonteNumero, f);
    }
    m_fonteNome.clear();
    m_fonteNumero = -1;
}

void Leitor::terminaInstrucao()
{
    // HYPERLINK "url" makes the field's result a link
    const QString inst = m_instrucao.trimmed();
    m_instrucao.clear();
    if (!inst.startsWith(QLatin1StringView("HYPERLINK"), Qt::CaseInsensitive)) return;
    // 9 is the length of HYPERLINK.
    QString resto = inst.mid(9).trimmed();
    while (resto.startsWith(QLatin1Char('\\'))) {   // switches such as \l "anchor"
        const qsizetype sp = resto.indexOf(QLatin1Char(' '));
        if (sp < 0) return;
        // Drops the switch's name only. For \l "top" the quoted value is left where an address
        // would stand, so the link becomes top.
        resto = resto.mid(sp + 1).trimmed();
    }
    QString url;
    if (resto.startsWith(QLatin1Char('"'))) {
        const qsizetype fim = resto.indexOf(QLatin1Char('"'), 1);
        // If the closing quote is missing, all the rest is taken.
        url = resto.mid(1, fim < 0 ? -1 : fim - 1);
    } else {
        url = resto.section(QLatin1Char(' '), 0, 0);
    }
    topo().link = url;
}

// Completes the document whichever way the reading ended. The text goes out first, then a waiting
// reference gets its number, and the tables close so that the cursor reaches the block after them.
// The notes come last, at the very end of the body.
void Leitor::termina()
{
    // an unfinished document: what was read so far stays
    descarrega();
    if (m_referencia) resolveReferencia(RotuloNumero(m_inicioNota + m_numeroNota++, m_formatoNota));
    while (!m_corpo.tabelas.isEmpty()) fechaTabela(m_corpo);
    Estado& e = topo();
    if (!e.nota && !m_corpo.cursor.block().text().isEmpty()) numeraParagrafo();   // a last paragraph without \par
    // If the reading stopped inside a note, formatoParagrafo would mark the body's last paragraph
    // as one, so the flag is lowered for the call.
    const bool nota = e.nota;
    e.nota = false;
    m_corpo.cursor.setBlockFormat(formatoParagrafo());
    e.nota = nota;
    if (m_docNotas && !m_docNotas->isEmpty()) {
        while (!m_notas.tabelas.isEmpty()) fechaTabela(m_notas);
        // The property is merged into all blocks of the notes, so a last paragraph that never
        // reached its \par has it too.
        QTextCursor todo(m_docNotas.get());
        todo.select(QTextCursor::Document);
        QTextBlockFormat nf;
        nf.setProperty(PropriedadeNotaRTF, true);
        todo.mergeBlockFormat(nf);
        m_corpo.cursor.movePosition(QTextCursor::End);
        // The notes begin in a block of their own, set off from the body by 12 pixels.
        QTextBlockFormat sep;
        sep.setProperty(PropriedadeNotaRTF, true);
        sep.setTopMargin(12);
        m_corpo.cursor.insertBlock(sep);
        m_corpo.cursor.insertFragment(QTextDocumentFragment(m_docNotas.get()));
    }
}

// Where the document starts: "{\rtf", possibly after a little junk.
qsizetype inicioRTF(const QByteArray& dados)
{
    // The mark may begin at offset 1024 at the latest; the 5 extra bytes are its length, so that
    // one there is still found whole.
    return dados.left(1024 + 5).indexOf("{\\rtf");
}

}  // namespace

bool EhRTF(const QByteArray& dados)
{
    return inicioRTF(dados) >= 0;
}

// Replaces the whole content of doc. It fails only when the opening mark is missing or doc is
// null, and doc is then left untouched. A document that breaks off early counts as read, with what
// was found so far.
bool LeRTF(const QByteArray& dados, QTextDocument* doc, QString* erro)
{
    const qsizetype inicio = inicioRTF(dados);
    if (inicio < 0 || !doc) {
        if (erro) *erro = QStringLiteral("não é um documento RTF");
        return false;
    }
    const bool desfazer = doc->isUndoRedoEnabled();
    // Keeps the many insertions out of the undo stack. Switching undo off also discards the
    // document's earlier history; the caller's setting itself is put back at the end.
    doc->setUndoRedoEnabled(false);
    doc->clear();
    {
        // one edit block: no layout runs while the document grows
        QTextCursor bloco(doc);
        bloco.beginEditBlock();
        Leitor leitor(dados, inicio, doc);
        leitor.le();
        bloco.endEditBlock();
    }
    doc->setUndoRedoEnabled(desfazer);
    if (erro) erro->clear();
    return true;
}
