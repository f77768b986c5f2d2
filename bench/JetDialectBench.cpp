// Translation cost of a typical statement, from the cache and first time.
#include <benchmark/benchmark.h>

#include "platform/provider/JetDialect.h"

namespace {

namespace jet = kestro::data::jet;

// About 300 characters: a participant count joined with the view of another file.
const QString kStatement = QStringLiteral(
    "SELECT COUNT(*) AS CONTADOR FROM TBBSPARTR INNER JOIN Con_TBBSPARTI"
    " ON (TBBSPARTR.BSPADNI = Con_TBBSPARTI.BSPADNI) AND (TBBSPARTR.BSPAIDSA = "
    "Con_TBBSPARTI.BSPAIDSA)"
    " WHERE [TBBSPARTR].[BSPANIFP]='B12345678' AND TBBSPARTR.BSPANEXP=7"
    " AND Con_TBBSPARTI.BSPAPSUS=False AND BSPAOKII=False AND left(BSPADNI, 1) & '' <> 'X'");

void Cached(benchmark::State& state) {
    jet::translate(kStatement);
    for (auto _ : state) benchmark::DoNotOptimize(jet::translate(kStatement));
}
BENCHMARK(Cached);

void FirstTime(benchmark::State& state) {
    for (auto _ : state) {
        jet::clearCache();
        benchmark::DoNotOptimize(jet::translate(kStatement));
    }
}
BENCHMARK(FirstTime);

}  // namespace

BENCHMARK_MAIN();
