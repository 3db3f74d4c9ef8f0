// samplebuilder: the sample book's sources into a program folder.
//
//   samplebuilder [--amostra DIR] SAIDA               the sample book into the folder SAIDA
//   samplebuilder --sintetico N [--amostra DIR] SAIDA a synthetic book of N species
//   samplebuilder --ativos DIR [--amostra DIR]        the maps window background and the icons
#include "Desenhos.h"
#include "Livro.h"
#include "Saida.h"
#include "Sintetico.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace {
// Exit code 2 marks a wrong command line, while falha() returns 1 for work that failed.
int uso()
{
    std::fprintf(stderr,
                 "uso: samplebuilder [--amostra PASTA] SAIDA\n"
                 "     samplebuilder --sintetico N [--amostra PASTA] SAIDA\n"
                 "     samplebuilder --ativos PASTA [--amostra PASTA]\n");
    return 2;
}

int falha(const QString& erro)
{
    std::fprintf(stderr, "samplebuilder: %s\n", qPrintable(erro));
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    // Drawing needs a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Like the platform above, this must be set before the application object is built, because Qt
    // reads both while starting up. Values already in the environment win.
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype");
    QGuiApplication app(argc, argv);

    QString amostra = QStringLiteral(ORQ_SAMPLE_DIR), ativos, saida;
    int sintetico = 0;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option given last has no value, so it matches no branch below and ends in the usage
        // text.
        const bool temValor = i + 1 < args.size();
        if (a == QLatin1String("--amostra") && temValor)
            amostra = args[++i];
        else if (a == QLatin1String("--ativos") && temValor)
            ativos = args[++i];
        else if (a == QLatin1String("--sintetico") && temValor) {
            bool ok = false;
            sintetico = args[++i].toInt(&ok);
            // Only the lower bound is checked here; a count above 32767 is refused later by
            // CriaLivroSintetico and exits with 1 instead of 2.
            if (!ok || sintetico < 1)
                return uso();
        } else if (!a.startsWith(QLatin1String("--")) && saida.isEmpty())
            saida = a;
        else
            return uso();
    }
    // Exactly one destination is required: with neither or both given the two tests are equal and
    // the usage is shown.
    if (ativos.isEmpty() == saida.isEmpty())
        return uso();

    QElapsedTimer relogio;
    relogio.start();
    QString erro;
    Contorno contorno;
    // Both modes draw maps from this outline, so it is read before they part.
    if (!LeContorno(amostra + QStringLiteral("/regiao/contorno.json"), &contorno, &erro))
        return falha(erro);
    // The assets need no book, so this mode finishes before LeLivro and ignores any --sintetico
    // count.
    if (!ativos.isEmpty()) {
        if (!EscreveAtivos(contorno, ativos, &erro))
            return falha(erro);
        std::printf("samplebuilder: ativos em %s (%lld ms)\n", qPrintable(ativos), relogio.elapsed());
        return 0;
    }

    Livro livro;
    if (!LeLivro(amostra, &livro, &erro))
        return falha(erro);
    if (sintetico > 0) {
        // `livro` is about to be overwritten as the output, so the sample it is built from is kept
        // in a copy.
        Livro base = livro;
        if (!CriaLivroSintetico(sintetico, base, &livro, &erro))
            return falha(erro);
    }
    if (!EscrevePastaPrograma(livro, contorno, saida, &erro))
        return falha(erro);
    // Photos are counted as table rows and figures as picture files, so a synthetic book reports
    // 40 figures however many rows share them. The casts match the %lld format.
    std::printf("samplebuilder: %lld espécies, %lld fotos, %lld unidades, %lld documentos, %lld figuras em %s (%lld ms)\n",
                qlonglong(livro.tabelas[0].linhas.size()), qlonglong(livro.tabelas[1].linhas.size()),
                qlonglong(livro.tabelas[2].linhas.size()), qlonglong(livro.documentos.size()),
                qlonglong(livro.figuras.size()), qPrintable(saida), relogio.elapsed());
    return 0;
}
