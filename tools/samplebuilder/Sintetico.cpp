/*
 * Fills a book with pseudo-random species, photo and conservation unit rows built from fixed word
 * lists. One generator, seeded from the species count, is handed to every helper, so adding,
 * removing or moving a draw changes the rows that follow it. The picture pool is listed first, and
 * the rows later build the same file names again from the same patterns; the two places must
 * agree. Rows collect in local tables that are given to the output book at the end.
 */
#include "Sintetico.h"

#include <QRandomGenerator>

namespace {
// The group number, 1 to 8, indexes this array, `classes` and `ordens` alike, so the three must
// stay parallel. Entry 0 is a blank that keeps the numbering from 1.
const QStringList generos[9] = {
    {},
    {"Amazona", "Crax", "Harpia", "Tangara", "Sporophila", "Celeus", "Pyrrhura", "Tinamus", "Procnias", "Formicivora"},
    {"Bothrops", "Liolaemus", "Tropidurus", "Chelonoidis", "Micrurus", "Phrynops", "Amphisbaena"},
    {"Hypsiboas", "Scinax", "Physalaemus", "Leptodactylus", "Brachycephalus", "Melanophryniscus"},
    {"Leopardus", "Alouatta", "Callicebus", "Tapirus", "Myrmecophaga", "Lontra", "Chrysocyon", "Brachyteles"},
    {"Epinephelus", "Pristis", "Carcharhinus", "Hippocampus", "Lutjanus", "Scarus"},
    {"Brycon", "Steindachneridion", "Simpsonichthys", "Austrolebias", "Pseudoplatystoma", "Salminus"},
    {"Melipona", "Euglossa", "Bombus", "Partamona", "Xylocopa", "Centris"},
    {"Heliconius", "Parides", "Morpho", "Actinote", "Euselasia", "Mechanitis"},
};
const char* const classes[9] = {"", "Aves", "Reptilia", "Amphibia", "Mammalia", "Actinopterygii",
                                "Actinopterygii", "Insecta", "Insecta"};
const char* const ordens[9] = {"", "Passeriformes", "Squamata", "Anura", "Primates", "Perciformes",
                               "Characiformes", "Hymenoptera", "Lepidoptera"};
const QStringList silabas = {"ta", "ri", "bo", "mu", "ca", "ne", "lo", "pi", "sa", "gu", "ra", "ti", "xo", "ve", "ma"};
const QStringList sobrenomes = {"Silva", "Moura", "Andrade", "Ribeiro", "Castro", "Teixeira", "Lopes", "Barros", "Pinto", "Rocha"};
// The leading code matters: a category starting with RE decides whether the species gets topic 6.
const QStringList categorias = {"RE - Regionalmente extinta", "CR - Criticamente em perigo", "EN - Em perigo",
                                "VU - Vulnerável", "NT - Quase ameaçada", "DD - Dados insuficientes"};

// A sentence takes one entry from each of the four lists, in this order, which gives 6 x 6 x 8 x 6
// = 1728 different ones.
const QStringList sujeitos = {"A espécie", "A população local", "O táxon", "Cada subpopulação conhecida",
                              "O registro mais recente", "A área de ocupação"};
const QStringList verbos = {"ocorre em", "depende de", "foi registrada em", "está restrita a", "declinou em",
                            "persiste em"};
const QStringList objetos = {"fragmentos de floresta estacional", "matas ciliares bem conservadas",
                             "campos de altitude da serra", "várzeas sazonalmente alagadas",
                             "remanescentes de restinga", "trechos de rio com corredeiras",
                             "bordas de mata secundária", "afloramentos rochosos com vegetação rupestre"};
const QStringList fechos = {"segundo levantamentos recentes", "nas últimas três gerações",
                            "em pelo menos cinco localidades", "com densidade baixa",
                            "principalmente na estação chuvosa", "ao longo de toda a bacia do rio Tobiru"};

QString palavra(QRandomGenerator& r, int minimo, int maximo)
{
    QString s;
    // bounded() excludes its limit, hence the + 1 to make `maximo` reachable. Each syllable has
    // two letters, so a call with 2 and 4 gives a word of 4 to 8 letters. `minimo` must not exceed
    // `maximo`.
    const int n = minimo + int(r.bounded(quint32(maximo - minimo + 1)));
    for (int i = 0; i < n; ++i)
        s += silabas[int(r.bounded(quint32(silabas.size())))];
    return s;
}

// Picks one element by reference, without a copy. The list must not be empty, since there would be
// no valid index.
template <typename L>
const auto& um(QRandomGenerator& r, const L& lista)
{
    return lista[int(r.bounded(quint32(lista.size())))];
}

// A paragraph-shaped text of about `alvo` characters.
QString texto(QRandomGenerator& r, int alvo)
{
    QString t;
    // Whole sentences are added until the target is reached, so the text may run past `alvo` by
    // part of a sentence but never ends in the middle of one.
    while (t.size() < alvo) {
        // About one gap in five is a line break instead of a space.
        if (!t.isEmpty())
            t += r.bounded(5u) == 0 ? QStringLiteral("\r\n") : QStringLiteral(" ");
        t += um(r, sujeitos) + QLatin1Char(' ') + um(r, verbos) + QLatin1Char(' ') + um(r, objetos) + QLatin1Char(' ')
            + um(r, fechos) + QLatin1Char('.');
    }
    return t;
}

// Topic lengths: mostly a few hundred characters, a tail of long texts; sometimes Null or empty.
QVariant topico(QRandomGenerator& r)
{
    // One draw out of 100 selects the case: 15% Null, 3% empty, 62% with a target of 150 to 1049
    // characters, 15% of 1000 to 3499 and 5% of 3500 to 8499.
    const quint32 d = r.bounded(100u);
    if (d < 15)
        return {};
    // This variant still holds a string, unlike the invalid one returned above.
    if (d < 18)
        return QString();
    const int alvo = d < 80 ? 150 + int(r.bounded(900u)) : (d < 95 ? 1000 + int(r.bounded(2500u)) : 3500 + int(r.bounded(5000u)));
    return texto(r, alvo);
}
} // namespace

bool CriaLivroSintetico(int especies, const Livro& amostra, Livro* saida, QString* erro)
{
    // Checked before `saida` is touched, so a refused count leaves the caller's book as it was.
    if (especies < 1 || especies > 32767) {
        *erro = QStringLiteral("o número de espécies deve estar entre 1 e 32767");
        return false;
    }
    // The count is part of the seed: 100 species use 20100 and 101 use 20101, so the larger book
    // is not the smaller one with a row added.
    QRandomGenerator r(20000u + quint32(especies));
    saida->senha = amostra.senha;
    saida->host = amostra.host;
    saida->documentos = amostra.documentos;
    saida->figuras.clear();

    // the shared pictures: three photos per group, eight maps of each kind
    for (int g = 1; g <= 8; ++g)
        for (int i = 1; i <= 3; ++i) {
            // The drawing seed comes from the name rather than from `r`, so a picture keeps its
            // seed whatever the species count.
            const QString nome = QStringLiteral("sint_foto_%1_%2.jpg").arg(g).arg(i);
            saida->figuras << Figura{nome, Figura::Foto, g, QStringLiteral("Ilustração sintética"), Semente(nome), {366, 276}};
        }
    for (int i = 1; i <= 8; ++i) {
        const QString mtb = QStringLiteral("sint_mtb_%1.jpg").arg(i), mbr = QStringLiteral("sint_mbr_%1.jpg").arg(i);
        // Maps are drawn without the group and size fields, so these stay 0 and default.
        saida->figuras << Figura{mtb, Figura::MapaRegiao, 0, QStringLiteral("Livro sintético"), Semente(mtb), {}};
        saida->figuras << Figura{mbr, Figura::MapaPais, 0, QStringLiteral("Livro sintético"), Semente(mbr), {}};
    }

    jet::Tabela tEsp = TabelaEspecies(), tFoto = TabelaFoto(), tUc = TabelaUnidades();
    for (int id = 1; id <= especies; ++id) {
        // Gives 1 to 8, skipping the blank entry 0 of the group arrays.
        const int g = 1 + int(r.bounded(8u));
        const QString genero = um(r, generos[g]);
        // For example, Crax with the syllables "ta" and "ri" becomes "Crax tariensis" or "Crax
        // tarii".
        const QString nome = genero + QLatin1Char(' ') + palavra(r, 2, 4) + (r.bounded(2u) ? QStringLiteral("ensis") : QStringLiteral("i"));
        QString autores = um(r, sobrenomes);
        if (r.bounded(4u) == 0)
            autores += QStringLiteral(" & ") + um(r, sobrenomes);
        // Years run from 1780 to 2019.
        autores += QStringLiteral(", ") + QString::number(1780 + r.bounded(240u));
        QVariant sinonimos;
        if (r.bounded(3u) == 0)
            sinonimos = genero + QLatin1Char(' ') + palavra(r, 2, 3) + QStringLiteral("us - ") + um(r, sobrenomes)
                + QStringLiteral(", ") + QString::number(1800 + r.bounded(150u));
        QString cat = um(r, categorias);
        // The extra line goes at the end, so the test on the category's first letters below still
        // holds.
        if (r.bounded(20u) == 0)
            cat += QStringLiteral("\r\nB1ab(iii)");
        // Values go in by position: these eleven, then eight topics, then the two map names, 21 in
        // all.
        QVariantList l = {id, g, nome, autores, sinonimos, QStringLiteral("nome-") + palavra(r, 2, 3),
                          QString::fromLatin1(classes[g]), QString::fromLatin1(ordens[g]),
                          genero + QStringLiteral("idae"), QStringLiteral("Residente"), cat};
        // Topic 6 is filled only for the RE category. For the others it is Null and topico() is
        // not called, so no number is drawn for it.
        for (int t = 0; t < 8; ++t)
            l << (t == 6 && !cat.startsWith(QLatin1String("RE")) ? QVariant() : topico(r));
        // Nine species in ten point to one of the eight pooled maps; the rest hold Null.
        l << (r.bounded(10u) ? QVariant(QStringLiteral("sint_mtb_%1.jpg").arg(1 + r.bounded(8u))) : QVariant());
        l << (r.bounded(10u) ? QVariant(QStringLiteral("sint_mbr_%1.jpg").arg(1 + r.bounded(8u))) : QVariant());
        tEsp.linhas << l;
        // From 0 to 3 photos, never more than the pool has per group. A species of group 2 with
        // two photos gets sint_foto_2_1.jpg and sint_foto_2_2.jpg.
        const int fotos = int(r.bounded(4u));
        for (int f = 0; f < fotos; ++f)
            tFoto.linhas << QVariantList{id, QStringLiteral("sint_foto_%1_%2.jpg").arg(g).arg(1 + f),
                                         um(r, sobrenomes) + QStringLiteral(" (ilustração)"),
                                         r.bounded(2u) ? QVariant(QStringLiteral("Ilustração de ") + nome) : QVariant()};
    }
    // The number at the end keeps the names distinct even when the random syllables repeat.
    for (int n = 1; n <= 200; ++n)
        tUc.linhas << QVariantList{n, QStringLiteral("Unidade de Conservação ") + palavra(r, 2, 3) + QLatin1Char(' ') + QString::number(n)};
    // main() reads the row counts by index, so this order of species, photos and units must hold.
    saida->tabelas = {tEsp, tFoto, tUc};
    return true;
}
