#include "ColacaoJet.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <sqlite3.h>

#include <QChar>

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace orqdb {
namespace {

// Per UTF-16 code unit: the primary weight (0: ignorable, i.e. a combining mark) and the
// secondary weight (0: plain letter; otherwise the accented character itself).
struct Pesos {
    std::vector<quint32> primario;
    std::vector<quint16> secundario;
};

char32_t baseDe(char32_t c)
{
    // Follows canonical decompositions down to the first character (á -> a, ǻ -> å -> a).
    for (int i = 0; i < 4; ++i) {
        // Only canonical decompositions count; compatibility forms such as ligatures and
        // superscripts stay whole and keep a weight of their own.
        if (c > 0xFFFF || QChar::decompositionTag(c) != QChar::Canonical)
            break;
        const QString d = QChar::decomposition(c);
        if (d.isEmpty())
            break;
        const char32_t primeiro = d.at(0).isHighSurrogate() && d.size() > 1
                                      ? QChar::surrogateToUcs4(d.at(0), d.at(1))
                                      : d.at(0).unicode();
        if (primeiro == c)
            break;
        c = primeiro;
    }
    return c;
}

const Pesos& pesos()
{
    static Pesos p;
    static std::once_flag feito;
    std::call_once(feito, [] {
        p.primario.resize(0x10000);
        p.secundario.resize(0x10000);
        for (char32_t c = 0; c < 0x10000; ++c) {
            if (QChar::isSurrogate(c)) {
                // Class 3 places characters beyond U+FFFF after every letter of the table; their
                // halves compare by plain value, without case folding.
                p.primario[c] = (3u << 16) | c;
                continue;
            }
            const auto categoria = QChar::category(c);
            if (categoria == QChar::Mark_NonSpacing || categoria == QChar::Mark_Enclosing) {
                p.primario[c] = 0;
                p.secundario[c] = quint16(c);
                continue;
            }
            char32_t base = baseDe(c);
            // ß has no decomposition, so its base is set by hand; the non-zero secondary weight
            // still keeps it apart from s.
            if (c == U'ß')
                base = U's';
            const char32_t dobrada = QChar::toCaseFolded(base);
            quint32 classe = 0;
            if (QChar::isLetter(dobrada))
                classe = 2;
            else if (QChar::isDigit(dobrada))
                classe = 1;
            // The class in the upper bits rules the order: a space gives 0x00020, the digit 7
            // gives 0x10037, and A, a, Á and á all give 0x20061.
            p.primario[c] = (classe << 16) | quint32(dobrada & 0xFFFF);
            // Case is no difference: the secondary weight only marks an accented form.
            const char32_t semCaixa = QChar::toCaseFolded(c);
            // Á and á both get 0xE1; a plain A is its own base and gets 0.
            p.secundario[c] = (base != c) ? quint16(semCaixa) : 0;
        }
    });
    return p;
}

} // namespace

// A primary difference decides at once, while the first accent difference is only remembered for a
// tie: côta sorts before cote because a < e outweighs the earlier ô against o.
int comparaGeral(QStringView a, QStringView b)
{
    const Pesos& p = pesos();
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    const qsizetype na = a.size(), nb = b.size();
    qsizetype i = 0, j = 0;
    int difSecundaria = 0;
    for (;;) {
        while (i < na && p.primario[pa[i]] == 0)
            ++i;
        while (j < nb && p.primario[pb[j]] == 0)
            ++j;
        if (i >= na || j >= nb)
            break;
        const quint32 wa = p.primario[pa[i]], wb = p.primario[pb[j]];
        if (wa != wb)
            return wa < wb ? -1 : 1;
        // The accent of a character, or of the combining mark that follows it.
        quint32 sa = p.secundario[pa[i]], sb = p.secundario[pb[j]];
        ++i;
        ++j;
        // Only the first mark after an unaccented letter counts; further ones are skipped at the
        // top of the next round.
        if (sa == 0 && i < na && p.primario[pa[i]] == 0)
            sa = p.secundario[pa[i]];
        if (sb == 0 && j < nb && p.primario[pb[j]] == 0)
            sb = p.secundario[pb[j]];
        if (difSecundaria == 0 && sa != sb)
            difSecundaria = sa < sb ? -1 : 1;
    }
    // Length outranks accents: á sorts before ab although á > a, because the first text ends
    // sooner.
    const bool restaA = i < na, restaB = j < nb;
    if (restaA != restaB)
        return restaA ? 1 : -1;
    return difSecundaria;
}

namespace {

char32_t dobra(char32_t c)
{
    if (c < 0x80)
        return c >= U'A' && c <= U'Z' ? c + 32 : c;
    return QChar::toCaseFolded(c);
}

void pontosDobrados(QStringView s, std::u32string& r)
{
    r.clear();
    r.reserve(size_t(s.size()));
    for (qsizetype i = 0; i < s.size(); ++i) {
        char32_t c = s[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(s[i], s[i + 1]);
            ++i;
        }
        r.push_back(dobra(c));
    }
}

std::u32string pontosDobrados(QStringView s)
{
    std::u32string r;
    pontosDobrados(s, r);
    return r;
}

struct Intervalo {
    char32_t de, ate;
};

struct Item {
    enum Tipo { Literal, Um, Sequencia, Conjunto } tipo = Literal;
    char32_t c = 0;
    bool nega = false;
    std::vector<Intervalo> conjunto;
};

// A run of exact characters between two "%" of a pattern, with its failure table for a
// left-to-right search in linear time.
struct Trecho {
    std::u32string texto;
    std::vector<size_t> falha;
};

struct Padrao {
    std::vector<Item> itens;
    // When every item is "%" or one exact character (the text search's "%" + text + "%" form):
    // the runs of exact characters, and whether the pattern begins or ends with "%".
    bool simples = false;
    bool abreLivre = false, fechaLivre = false;
    std::vector<Trecho> trechos;
};

void preparaTrechos(Padrao& p)
{
    for (const Item& it : p.itens) {
        const bool exato = it.tipo == Item::Literal
                           || (it.tipo == Item::Conjunto && !it.nega && it.conjunto.size() == 1
                               && it.conjunto[0].de == it.conjunto[0].ate);
        if (!exato && it.tipo != Item::Sequencia)
            return;
    }
    p.simples = true;
    p.abreLivre = !p.itens.empty() && p.itens.front().tipo == Item::Sequencia;
    p.fechaLivre = !p.itens.empty() && p.itens.back().tipo == Item::Sequencia;
    Trecho atual;
    auto fecha = [&] {
        if (atual.texto.empty())
            return;
        const std::u32string& t = atual.texto;
        atual.falha.assign(t.size(), 0);
        for (size_t i = 1, k = 0; i < t.size(); ++i) {
            while (k > 0 && t[i] != t[k])
                k = atual.falha[k - 1];
            if (t[i] == t[k])
                ++k;
            atual.falha[i] = k;
        }
        p.trechos.push_back(std::move(atual));
        atual = Trecho();
    };
    for (const Item& it : p.itens) {
        if (it.tipo == Item::Sequencia)
            fecha();
        else
            atual.texto.push_back(it.tipo == Item::Literal ? it.c : it.conjunto[0].de);
    }
    fecha();
}

// The first place at or after `de` where `trecho` occurs in t; npos when none.
size_t procura(const Trecho& trecho, const std::u32string& t, size_t de)
{
    const std::u32string& p = trecho.texto;
    for (size_t i = de, k = 0; i < t.size(); ++i) {
        while (k > 0 && t[i] != p[k])
            k = trecho.falha[k - 1];
        if (t[i] == p[k] && ++k == p.size())
            return i + 1 - p.size();
    }
    return std::u32string::npos;
}

// Exact runs separated by "%": each run at its leftmost place after the one before, the first
// held to the start and the last to the end where no "%" frees them. Linear in text and pattern.
bool casaSimples(const Padrao& p, const std::u32string& t)
{
    const auto& trechos = p.trechos;
    if (trechos.empty())
        return p.abreLivre || t.empty();
    size_t pos = 0;
    size_t primeiro = 0, ultimo = trechos.size();
    if (!p.abreLivre) {
        const std::u32string& a = trechos.front().texto;
        if (t.size() < a.size() || t.compare(0, a.size(), a) != 0)
            return false;
        pos = a.size();
        primeiro = 1;
        if (trechos.size() == 1 && !p.fechaLivre)
            return t.size() == a.size();
    }
    if (!p.fechaLivre)
        --ultimo;
    for (size_t i = primeiro; i < ultimo; ++i) {
        const size_t achado = procura(trechos[i], t, pos);
        if (achado == std::u32string::npos)
            return false;
        pos = achado + trechos[i].texto.size();
    }
    if (!p.fechaLivre) {
        const std::u32string& z = trechos.back().texto;
        return t.size() >= pos + z.size() && t.compare(t.size() - z.size(), z.size(), z) == 0;
    }
    return true;
}

Padrao compila(QStringView texto, QChar escape)
{
    const std::u32string s = pontosDobrados(texto);
    const char32_t esc = escape.isNull() ? char32_t(-1) : dobra(escape.unicode());
    Padrao p;
    for (size_t i = 0; i < s.size(); ++i) {
        const char32_t c = s[i];
        Item it;
        if (c == esc && i + 1 < s.size()) {
            it.c = s[++i];
        } else if (c == U'%') {
            if (!p.itens.empty() && p.itens.back().tipo == Item::Sequencia)
                continue;
            it.tipo = Item::Sequencia;
        } else if (c == U'_') {
            it.tipo = Item::Um;
        } else if (c == U'[') {
            size_t fim = i + 1;
            if (fim < s.size() && s[fim] == U'!')
                ++fim;
            if (fim < s.size() && s[fim] == U']')
                ++fim; // a "]" first in the set is a member
            while (fim < s.size() && s[fim] != U']')
                ++fim;
            if (fim >= s.size()) {
                it.c = c; // no closing bracket: a plain "["
            } else {
                size_t k = i + 1;
                if (s[k] == U'!') {
                    it.nega = true;
                    ++k;
                }
                if (k == fim && !it.nega) {
                    i = fim; // "[]" matches the empty string
                    continue;
                }
                for (; k < fim; ++k) {
                    if (k + 2 < fim && s[k + 1] == U'-')
                        it.conjunto.push_back({s[k], s[k + 2]}), k += 2;
                    else
                        it.conjunto.push_back({s[k], s[k]});
                }
                it.tipo = Item::Conjunto;
                i = fim;
            }
        } else {
            it.c = c;
        }
        p.itens.push_back(std::move(it));
    }
    preparaTrechos(p);
    return p;
}

bool casaItem(const Item& it, char32_t c)
{
    switch (it.tipo) {
    case Item::Literal:
        return it.c == c;
    case Item::Um:
        return true;
    case Item::Conjunto: {
        bool dentro = false;
        for (const Intervalo& iv : it.conjunto)
            if (c >= iv.de && c <= iv.ate) {
                dentro = true;
                break;
            }
        return dentro != it.nega;
    }
    case Item::Sequencia:
        break;
    }
    return false;
}

// UTF-16 text in native order as the engine holds it, at any address (a field of a record may
// begin at an odd one): read unit by unit where it lies, no copy.
struct Unidades {
    const unsigned char* p;
    qsizetype n; // code units
    char16_t operator[](qsizetype i) const
    {
        char16_t u;
        std::memcpy(&u, p + 2 * i, sizeof u);
        return u;
    }
};

// The two shapes of the program's patterns, read straight off the text: "%run%" (the text
// search) and "run%" (a category); -1 for other shapes. Code units below 0x80 fold by table;
// any other code point (a pair of surrogates taken together) folds through Unicode's full case
// folding, as everywhere else.
int casaDireto(const Padrao& p, Unidades t)
{
    if (!p.simples || p.trechos.size() != 1 || !p.fechaLivre)
        return -1;
    static constexpr auto ascii = [] {
        std::array<char32_t, 0x80> a{};
        for (char32_t c = 0; c < 0x80; ++c)
            a[c] = c >= U'A' && c <= U'Z' ? c + 32 : c;
        return a;
    }();
    const std::u32string& a = p.trechos.front().texto;
    const std::vector<size_t>& falha = p.trechos.front().falha;
    const qsizetype n = t.n;
    qsizetype i = 0;
    auto proximo = [&]() -> char32_t {
        char32_t u = t[i++];
        if (u < 0x80)
            return ascii[u];
        if (QChar::isHighSurrogate(u) && i < n && QChar::isLowSurrogate(t[i]))
            u = QChar::surrogateToUcs4(char16_t(u), t[i++]);
        return QChar::toCaseFolded(u);
    };
    if (!p.abreLivre) {
        for (const char32_t esperado : a)
            if (i >= n || proximo() != esperado)
                return 0;
        return 1;
    }
    const size_t m = a.size();
    const char32_t primeiro = a[0];
#if defined(__SSE2__)
    // Most of a text is passed over looking for the run's first character: eight code units at
    // a time while none is that character in either case nor any unit from 0x80 (which may
    // fold to it).
    const bool saltos = primeiro < 0x80;
    const char16_t minuscula = char16_t(primeiro);
    const char16_t maiuscula = primeiro >= U'a' && primeiro <= U'z' ? char16_t(primeiro - 32) : minuscula;
    const __m128i vMin = _mm_set1_epi16(short(minuscula));
    const __m128i vMai = _mm_set1_epi16(short(maiuscula));
    const __m128i vAlto = _mm_set1_epi16(short(0xFF80));
    const __m128i vZero = _mm_setzero_si128();
#endif
    for (size_t k = 0; i < n;) {
#if defined(__SSE2__)
        if (k == 0 && saltos) {
            while (i + 8 <= n) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.p + 2 * i));
                const __m128i igual = _mm_or_si128(_mm_cmpeq_epi16(v, vMin), _mm_cmpeq_epi16(v, vMai));
                const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(v, vAlto), vZero);
                if (_mm_movemask_epi8(ascii) != 0xFFFF || _mm_movemask_epi8(igual) != 0)
                    break;
                i += 8;
            }
            if (i >= n)
                break;
        }
#endif
        const char32_t c = proximo();
        if (k == 0) {
            if (c == primeiro && ++k == m)
                return 1;
            continue;
        }
        while (k > 0 && c != a[k])
            k = falha[k - 1];
        if (c == a[k] && ++k == m)
            return 1;
    }
    return 0;
}

int casaDireto(const Padrao& p, QStringView texto)
{
    return casaDireto(p, Unidades{reinterpret_cast<const unsigned char*>(texto.utf16()), texto.size()});
}

bool casa(const Padrao& p, QStringView texto)
{
    const int direto = casaDireto(p, texto);
    if (direto >= 0)
        return direto == 1;
    thread_local std::u32string t; // reused: no allocation per row
    pontosDobrados(texto, t);
    if (p.simples)
        return casaSimples(p, t);
    const auto& itens = p.itens;
    size_t ti = 0, pi = 0;
    size_t estrelaP = size_t(-1), estrelaT = 0;
    while (ti < t.size()) {
        if (pi < itens.size() && itens[pi].tipo == Item::Sequencia) {
            estrelaP = pi++;
            estrelaT = ti;
            continue;
        }
        if (pi < itens.size() && casaItem(itens[pi], t[ti])) {
            ++pi;
            ++ti;
            continue;
        }
        if (estrelaP != size_t(-1)) {
            pi = estrelaP + 1;
            ti = ++estrelaT;
            continue;
        }
        return false;
    }
    while (pi < itens.size() && itens[pi].tipo == Item::Sequencia)
        ++pi;
    return pi == itens.size();
}

QStringView alinhado(const void* dados, int bytes, QString& copia);

constexpr int kUtf16Nativo = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? SQLITE_UTF16LE : SQLITE_UTF16BE;

// A value as UTF-16 text. Text already held as UTF-16 is read where it lies (asking for it as
// text would make the engine copy it to end it with a zero); an odd address is copied first.
QStringView texto16(sqlite3_value* v)
{
    thread_local QString copia;
    if (sqlite3_value_type(v) == SQLITE_TEXT && sqlite3_value_encoding(v) == kUtf16Nativo) {
        const void* dados = sqlite3_value_blob(v);
        return alinhado(dados, sqlite3_value_bytes(v), copia);
    }
    const void* dados = sqlite3_value_text16(v);
    return alinhado(dados, sqlite3_value_bytes16(v), copia);
}

// Text held as UTF-16 goes to the direct shapes where it lies; other shapes read it aligned.
bool casaValor(const Padrao& p, sqlite3_value* v, int tipo)
{
    if (tipo == SQLITE_TEXT && sqlite3_value_encoding(v) == kUtf16Nativo) {
        const void* dados = sqlite3_value_blob(v);
        const int bytes = sqlite3_value_bytes(v);
        const int direto = casaDireto(p, Unidades{static_cast<const unsigned char*>(dados), bytes / 2});
        if (direto >= 0)
            return direto == 1;
        thread_local QString copia;
        return casa(p, alinhado(dados, bytes, copia));
    }
    return casa(p, texto16(v));
}

struct PadraoEmCache {
    QString origem;
    QChar escape;
    Padrao padrao;
};

void funcaoLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    int tipoTexto = SQLITE_NULL;
    for (int i = 0; i < argc; ++i) {
        const int tipo = sqlite3_value_type(argv[i]);
        if (tipo == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
        if (i == 1)
            tipoTexto = tipo;
    }
    QChar escape;
    if (argc == 3) {
        const QStringView e = texto16(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    auto* cache = static_cast<PadraoEmCache*>(sqlite3_get_auxdata(ctx, 0));
    // The engine keeps the compiled pattern only while the pattern argument stays the same (a
    // constant or a bound parameter), so a kept one needs no second look at the pattern.
    if (!cache || cache->escape != escape) {
        const QStringView padrao = texto16(argv[0]);
        auto* novo = new PadraoEmCache{padrao.toString(), escape, compila(padrao, escape)};
        sqlite3_set_auxdata(ctx, 0, novo, [](void* p) { delete static_cast<PadraoEmCache*>(p); });
        cache = static_cast<PadraoEmCache*>(sqlite3_get_auxdata(ctx, 0));
        if (!cache) { // the engine did not keep it: use it once
            PadraoEmCache local{padrao.toString(), escape, compila(padrao, escape)};
            sqlite3_result_int(ctx, casaValor(local.padrao, argv[1], tipoTexto) ? 1 : 0);
            return;
        }
    }
    sqlite3_result_int(ctx, casaValor(cache->padrao, argv[1], tipoTexto) ? 1 : 0);
}

// SQLite may hand UTF-16 text at an odd address; such text is copied before it is read.
QStringView alinhado(const void* dados, int bytes, QString& copia)
{
    if (reinterpret_cast<quintptr>(dados) % alignof(char16_t) == 0)
        return QStringView(static_cast<const char16_t*>(dados), bytes / 2);
    // The view returned points into copia, which the caller must keep alive while it reads.
    copia.resize(bytes / 2);
    std::memcpy(copia.data(), dados, size_t(bytes / 2) * sizeof(char16_t));
    return copia;
}

int colacao(void*, int n1, const void* s1, int n2, const void* s2)
{
    QString c1, c2;
    return comparaGeral(alinhado(s1, n1, c1), alinhado(s2, n2, c2));
}

} // namespace

bool casaPadrao(QStringView padrao, QStringView texto, QChar escape)
{
    return casa(compila(padrao, escape), texto);
}

bool registraColacao(sqlite3* db)
{
    pesos();
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    return sqlite3_create_collation(db, kNomeColacao, SQLITE_UTF16, nullptr, colacao) == SQLITE_OK
           && sqlite3_create_function(db, "like", 2, flags, nullptr, funcaoLike, nullptr, nullptr)
                  == SQLITE_OK
           && sqlite3_create_function(db, "like", 3, flags, nullptr, funcaoLike, nullptr, nullptr)
                  == SQLITE_OK;
}

} // namespace orqdb
