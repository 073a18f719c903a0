// The smart construction's drawing with the minimum row difference: the indexed
// test against the straightforward scan of every kept row, on the same draws.

#include <benchmark/benchmark.h>

#include <memory>

#include "reduction/SmartReduction.h"
#include "reduction/SmartReference.h"

namespace {

// Fifteen horses in every race, the favourites with more points, as a bettor
// who spreads a large system would give them.
std::unique_ptr<SharedData> Field()
{
    auto d = std::make_unique<SharedData>(100000);
    InitGlobalData(*d, 1);
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            MarkHorse(*d, r, h, 1 + (h - 1) / 4);
            d->SmartPoints[r][h] = static_cast<byte>(4 + (h * 7 + r * 3) % 12);
        }
    NormalizeSmartPoints(*d);
    return d;
}

const SmartRowTest PassAll = [](const int*) { return true; };

template <bool Indexed>
void BM_SmartRows(benchmark::State& state)
{
    const int difference = static_cast<int>(state.range(0));
    const std::int32_t wanted = static_cast<std::int32_t>(state.range(1));
    auto d = Field();
    const SmartDrawLists lists = BuildDrawLists(*d);
    std::int32_t n = 0;
    for (auto _ : state) {
        d->Rng.seed(765);
        d->AbortRequested = 0;
        GeneratorDraws draws(d->Rng);
        SmartDrawObserver quiet;
        n = Indexed ? DrawSmartRows(*d, lists, difference, wanted, draws, PassAll, quiet)
                    : DrawSmartRowsLiterally(*d, lists, difference, wanted, draws, PassAll, quiet);
        benchmark::DoNotOptimize(n);
    }
    state.counters["rows"] = n;
}

}  // namespace

BENCHMARK(BM_SmartRows<true>)
    ->Name("SmartRows/indexed")
    ->Args({1, 99999})
    ->Args({4, 20000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmartRows<false>)
    ->Name("SmartRows/literal")
    ->Args({1, 99999})
    ->Args({4, 20000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
