/*
 * Picks an installed font family to stand in for one that the machine may lack. A name and its
 * font-table family are classed as monospaced, serif or sans serif, and the first installed
 * candidate of that kind becomes the substitute, cached under a mutex. FamiliasDaFonte offers it
 * as the second choice behind the font itself, while RegistraSubstitutasFontes puts the same
 * substitutes into Qt's own substitution table. Both query QFontDatabase, so a QGuiApplication
 * must exist first.
 */
#include "platform/richtext/FontesRTF.h"

#include "platform/richtext/PalavrasRTF.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>

namespace {
enum Tipo { Mono, Serifa, SemSerifa };

const QStringList& candidatas(Tipo t)
{
    static const QStringList mono {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono",
                                   "Courier New", "FreeMono"};
    static const QStringList serifa {"Liberation Serif", "DejaVu Serif", "Noto Serif",
                                     "Times New Roman", "FreeSerif"};
    static const QStringList semSerifa {"Liberation Sans", "DejaVu Sans", "Noto Sans", "Arial",
                                        "FreeSans"};
    return t == Mono ? mono : t == Serifa ? serifa : semSerifa;
}

// The installed family of the kind; computed once per kind.
QString instalada(Tipo t)
{
    static QMutex trava;
    static QHash<int, QString> cache;
    QMutexLocker l(&trava);
    const auto it = cache.constFind(t);
    if (it != cache.constEnd()) return *it;
    const QStringList familias = QFontDatabase::families();
    QString achada;
    // The candidates stand in order of preference, so the first hit wins; when none is installed,
    // the system's fixed or general font serves.
    for (const QString& c : candidatas(t))
        if (familias.contains(c, Qt::CaseInsensitive)) { achada = c; break; }
    if (achada.isEmpty())
        achada = QFontDatabase::systemFont(t == Mono ? QFontDatabase::FixedFont
                                                     : QFontDatabase::GeneralFont).family();
    cache.insert(t, achada);
    return achada;
}

// A monospaced name outranks the declared family: "Courier New" under FamiliaRomana is still Mono,
// because the name is tested first.
Tipo tipoDe(const QString& nome, int familia)
{
    const QString n = nome.toLower();
    static const char* const mono[] = {"mono", "courier", "consol", "typewriter", "fixed",
                                       "terminal", "monaco", "menlo", "monospac", "lucida console",
                                       "andale", "fixedsys"};
    for (const char* m : mono)
        if (n.contains(QLatin1StringView(m))) return Mono;
    if (familia == FamiliaModerna) return Mono;
    static const char* const serifa[] = {"times", "roman", "serif", "georgia", "garamond",
                                         "cambria", "book", "palatino", "century", "minion",
                                         "mincho", "song"};
    bool temSerifa = false;
    for (const char* s : serifa)
        if (n.contains(QLatin1StringView(s))) temSerifa = true;
    // "MS Sans Serif" contains "serif" and would pass for a serif font; "sans" takes that back,
    // though FamiliaRomana still gives Serifa below.
    if (n.contains(QLatin1StringView("sans"))) temSerifa = false;
    if (temSerifa || familia == FamiliaRomana) return Serifa;
    return SemSerifa;
}
}

QStringList FamiliasDaFonte(const QString& nome, int familia)
{
    const QString substituta = instalada(tipoDe(nome, familia));
    // An empty name, or the substitute's own name, would only add a useless entry, so one family
    // is returned.
    if (nome.isEmpty() || nome.compare(substituta, Qt::CaseInsensitive) == 0) return {substituta};
    return {nome, substituta};
}

void RegistraSubstitutasFontes()
{
    static bool feito = false;
    if (feito) return;
    feito = true;
    const QString mono = instalada(Mono), serifa = instalada(Serifa), semSerifa = instalada(SemSerifa);
    const QStringList familias = QFontDatabase::families();
    auto registra = [&](const char* nome, const QString& por) {
        // Only a missing family gets a substitution, so an installed font keeps its own look.
        if (!familias.contains(QLatin1StringView(nome), Qt::CaseInsensitive))
            QFont::insertSubstitution(QLatin1StringView(nome), por);
    };
    registra("Monospac821 BT", mono);
    registra("Courier New", mono);
    registra("Courier", mono);
    registra("Times New Roman", serifa);
    registra("Times", serifa);
    registra("Arial", semSerifa);
    registra("Helvetica", semSerifa);
    registra("Verdana", semSerifa);
    registra("Tahoma", semSerifa);
    registra("MS Sans Serif", semSerifa);
    registra("Calibri", semSerifa);
}
