/*
 * Finds the program folder and turns written paths into ones that can be opened inside it.
 * PastaPrograma is the base of both PastaDados and ResolveCaminho, so an override must be set
 * before a caller builds its paths. ResolveCaminho then rebuilds the path name by name, checking
 * the disk as it goes.
 */
#include "Caminhos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {
QString& pastaDefinida()
{
    static QString pasta;
    return pasta;
}

QString semBarraFinal(QString p)
{
    // The length test keeps a lone "/" from shrinking to nothing.
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

// The entry of folder `pasta` whose name equals `nome` without regard to case, or "".
QString entradaSemCaixa(const QString& pasta, const QString& nome)
{
    const QStringList entradas =
        QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entradas)
        if (e.compare(nome, Qt::CaseInsensitive) == 0)
            return e;
    return {};
}
} // namespace

QString PastaPrograma()
{
    if (!pastaDefinida().isEmpty())
        return pastaDefinida();
    // applicationDirPath needs an application object; without one the current directory serves.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void DefinePastaPrograma(const QString& pasta)
{
    // An empty argument removes the override, so the default folder counts again.
    pastaDefinida() = pasta.isEmpty() ? QString() : semBarraFinal(QDir::fromNativeSeparators(pasta));
}

QString NomePastaDados() { return QStringLiteral("pomxe7tqa"); }

QString PastaDados() { return PastaPrograma() + QLatin1Char('/') + NomePastaDados(); }

QString ResolveCaminho(const QString& caminho)
{
    const QString raiz = semBarraFinal(PastaPrograma());
    QString p = caminho;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.startsWith(raiz + QLatin1Char('/')) && p != raiz)
        return {}; // only paths inside the program folder are opened
    const QStringList partes = p.mid(raiz.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);

    QString atual = raiz;
    bool dentroDados = false;
    bool existe = true;
    for (int i = 0; i < partes.size(); ++i) {
        const QString& parte = partes[i];
        // Refused wherever it stands: with root "/p", "/p/a/../b" gives "" although it would stay
        // inside.
        if (parte == QLatin1String(".."))
            return {};
        if (parte == QLatin1String("."))
            continue;
        QString nome = parte;
        // An exact name wins over a case-blind match. At the first level only the data folder may
        // match case-blind; below it any name may.
        if (existe && !QFileInfo::exists(atual + QLatin1Char('/') + parte) && (dentroDados || i == 0)) {
            const QString achado = entradaSemCaixa(atual, parte);
            if (!achado.isEmpty() && (dentroDados || achado.compare(NomePastaDados(), Qt::CaseInsensitive) == 0))
                nome = achado;
        }
        atual += QLatin1Char('/') + nome;
        // After the first missing name the disk is not searched again, and the rest is appended as
        // written.
        existe = existe && QFileInfo::exists(atual);
        if (i == 0 && nome.compare(NomePastaDados(), Qt::CaseInsensitive) == 0)
            dentroDados = true;
    }
    // A path that ended in a separator keeps it, so a folder is never taken for a file.
    if (p.endsWith(QLatin1Char('/')) && !atual.endsWith(QLatin1Char('/')))
        atual += QLatin1Char('/');
    return atual;
}
