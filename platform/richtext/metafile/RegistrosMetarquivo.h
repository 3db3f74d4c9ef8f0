#pragma once
// The table of metafile records: for every WMF and EMF record type what it draws or which state
// it changes. Adding a record type is one row in RegistrosMetarquivo.cpp and, when its operation
// is new, one case in the decoder of its format.
#include <cstdint>

enum class FormatoRegistro : uint8_t { Wmf, Emf };

enum class Papel : uint8_t {
    Desenha,   // draws with the pen and brush
    Texto,     // draws text with the font
    Bitmap,    // transfers pixels
    Estado,    // changes a setting of the device context
    Mapa,      // changes the mapping of logical units to the picture
    Objeto,    // creates, selects or deletes a pen, brush, font, region or palette
    Recorte,   // changes the clipping region
    Caminho,   // builds or uses a path
    Nada,      // read and ignored: nothing to draw (palettes, colour management, comments)
};

enum class Operacao : uint8_t {
    Cabecalho, Fim, Ignora,
    // drawing
    MoveTo, LinhaPara, Polilinha, PolilinhaPara, Poligono, PoliPolilinha, PoliPoligono, Bezier, BezierPara,
    PoliDesenho, Retangulo, RetanguloRedondo, Elipse, Arco, ArcoPara, ArcoAngulo, Corda, Torta, Pixel,
    PreencheRegiao, ContornaRegiao, PintaRegiao, Gradiente,
    // text
    Texto, TextoExt,
    // pixels
    PatBlt, BitBlt, StretchBlt, StretchDib, DibParaDispositivo, AlphaBlend, TransparentBlt,
    // settings
    CorTexto, CorFundo, ModoFundo, AlinhaTexto, ModoPreenche, Rop2, DirecaoArco, SalvaDC, RestauraDC,
    // mapping
    ModoMapa, OrigemJanela, ExtensaoJanela, OrigemVista, ExtensaoVista, DeslocaJanela, DeslocaVista,
    EscalaJanela, EscalaVista, Mundo, ModificaMundo,
    // objects
    CriaCaneta, CriaCanetaExt, CriaPincel, CriaPincelDib, CriaPincelBitmap, CriaFonte, CriaPaleta,
    CriaRegiao, SelecionaObjeto, ApagaObjeto,
    // clipping
    RecorteIntersecta, RecorteExclui, RecorteDesloca, RecorteRegiao, RecorteRegiaoExt, RecorteCaminho,
    // paths
    IniciaCaminho, TerminaCaminho, FechaFigura, PreencheCaminho, ContornaCaminho, ContornaPreencheCaminho,
    AbandonaCaminho,
};

struct RegistroMetarquivo {
    FormatoRegistro formato;
    uint32_t codigo;     // the WMF RecordFunction or the EMF Type
    const char* nome;
    Papel papel;
    Operacao operacao;
};

// The row of a record type; nullptr when the type is not in the table (the record is skipped).
const RegistroMetarquivo* ProcuraRegistro(FormatoRegistro formato, uint32_t codigo);

// Every row, for the tests that walk the table.
const RegistroMetarquivo* RegistrosMetarquivo(int* quantos);

// Constants of the device context that the decoders share.
namespace gdi {
constexpr int MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5,
              MM_TWIPS = 6, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8;
constexpr int TRANSPARENT = 1, OPAQUE = 2;
constexpr int ALTERNATE = 1, WINDING = 2;
constexpr int TA_UPDATECP = 1, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24;
constexpr uint32_t ETO_OPAQUE = 0x2, ETO_CLIPPED = 0x4, ETO_GLYPH_INDEX = 0x10, ETO_PDY = 0x2000;
constexpr int PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
              PS_INSIDEFRAME = 6, PS_USERSTYLE = 7, PS_ALTERNATE = 8;
constexpr int PS_ENDCAP_SQUARE = 0x100, PS_ENDCAP_FLAT = 0x200, PS_JOIN_BEVEL = 0x1000,
              PS_JOIN_MITER = 0x2000, PS_GEOMETRIC = 0x10000;
constexpr int BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2, BS_PATTERN = 3, BS_DIBPATTERN = 5,
              BS_DIBPATTERNPT = 6;
constexpr int HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4,
              HS_DIAGCROSS = 5;
constexpr int R2_BLACK = 1, R2_NOT = 6, R2_XORPEN = 7, R2_MASKPEN = 9, R2_NOP = 11, R2_COPYPEN = 13,
              R2_MERGEPEN = 15, R2_WHITE = 16;
constexpr uint32_t SRCCOPY = 0xCC0020, SRCPAINT = 0xEE0086, SRCAND = 0x8800C6, SRCINVERT = 0x660046,
                   NOTSRCCOPY = 0x330008, BLACKNESS = 0x000042, WHITENESS = 0xFF0062,
                   PATCOPY = 0xF00021, DSTINVERT = 0x550009, PATINVERT = 0x5A0049;
constexpr int RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5;
constexpr int MWT_IDENTITY = 1, MWT_LEFTMULTIPLY = 2, MWT_RIGHTMULTIPLY = 3, MWT_SET = 4;
constexpr int AD_COUNTERCLOCKWISE = 1, AD_CLOCKWISE = 2;
constexpr int ANSI_CHARSET = 0, SYMBOL_CHARSET = 2;
}
