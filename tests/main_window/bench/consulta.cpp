// Queries of the main window on a large book (Google Benchmark):
//   bench_consulta <program folder> [benchmark flags]
// A page turn and a text search through Consulta, and opening a record through its result row.
#include "Caminhos.h"
#include "frmMain.h"
#include "platform/ui/Dialogos.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {
frmMain* principal = nullptr;

void lista(const QString& tipo, const QString& busca = QString())
{
    principal->tipoCons = tipo;
    principal->tBusca = busca;
    principal->idGrupo = 0;
    principal->scrollPos = 1;
    principal->newCons = Verdadeiro;
    principal->Consulta();
}

void ViraPagina(benchmark::State& estado)
{
    lista(QStringLiteral("Geral"));
    std::int16_t pagina = 1;
    for (auto _ : estado) {
        pagina = std::int16_t(pagina % 3000 + 1);
        principal->scrollPos = pagina;
        principal->Consulta();
    }
}
BENCHMARK(ViraPagina)->Unit(benchmark::kMillisecond);

void Categoria(benchmark::State& estado)
{
    for (auto _ : estado)
        lista(QStringLiteral("EN"));
}
BENCHMARK(Categoria)->Unit(benchmark::kMillisecond);

void Busca(benchmark::State& estado)
{
    for (auto _ : estado)
        lista(QStringLiteral("busca"), QStringLiteral("ave"));
}
BENCHMARK(Busca)->Unit(benchmark::kMillisecond);

void MostraEspecie(benchmark::State& estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        lista(QStringLiteral("Geral"));
        estado.ResumeTiming();
        principal->CmdClick(QStringLiteral("Cmd_Res1")); // the record of the first row
    }
}
BENCHMARK(MostraEspecie)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_consulta <program folder> [benchmark flags]\n");
        return 2;
    }
    DefinePastaPrograma(QString::fromLocal8Bit(argv[1]));
    dialogos::ganchos().msgBox = [](const QString& t) { std::fprintf(stderr, "%s\n", qPrintable(t)); };
    frmMain m;
    if (!m.Carrega())
        return 1;
    principal = &m;
    int n = argc - 1;
    argv[1] = argv[0];
    benchmark::Initialize(&n, argv + 1);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
