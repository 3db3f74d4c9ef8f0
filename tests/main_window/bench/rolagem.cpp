// The text scroller's estimate on long topic texts (Google Benchmark): bench_rolagem
// Words of seven letters and a blank, as long as the argument in characters.
#include "frmMain.h"

#include <benchmark/benchmark.h>

namespace {
void EstimaRolagem(benchmark::State& estado)
{
    const qsizetype n = estado.range(0);
    QString texto;
    texto.reserve(n);
    while (texto.size() + 8 <= n)
        texto += QStringLiteral("palavra ");
    texto += QString(n - texto.size(), QLatin1Char('x'));
    for (auto _ : estado)
        benchmark::DoNotOptimize(frmMain::EstimaRolagem(texto));
    estado.SetItemsProcessed(estado.iterations() * n);
}
BENCHMARK(EstimaRolagem)->Arg(100'000)->Arg(1'600'000)->Arg(8'000'000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
