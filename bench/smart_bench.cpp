// The smart construction's drawing with the minimum row difference: the indexed
// test against the straightforward scan of every kept row, on the same draws.
// Each benchmark checks that both keep the same rows and fails when they differ.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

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

// The kept rows, race by race.
using KeptRows = std::vector<int>;

KeptRows Draw(SharedData& d, const SmartDrawLists& lists, bool indexed, int difference, std::int32_t wanted)
{
    d.Rng.seed(765);
    d.AbortRequested = 0;
    GeneratorDraws draws(d.Rng);
    SmartDrawObserver quiet;
    const std::int32_t n = indexed ? DrawSmartRows(d, lists, difference, wanted, draws, PassAll, quiet)
                                   : DrawSmartRowsLiterally(d, lists, difference, wanted, draws, PassAll, quiet);
    KeptRows rows;
    for (std::int32_t i = 1; i <= n; ++i)
        for (int r = 1; r <= Races; ++r)
            rows.push_back(d.RowStore[r][i]);
    return rows;
}

// Each version's rows for a setting, drawn once.
std::map<std::tuple<bool, int, std::int32_t>, KeptRows>& Drawn()
{
    static std::map<std::tuple<bool, int, std::int32_t>, KeptRows> drawn;
    return drawn;
}

template <bool Indexed>
void BM_SmartRows(benchmark::State& state)
{
    const int difference = static_cast<int>(state.range(0));
    const std::int32_t wanted = static_cast<std::int32_t>(state.range(1));
    auto d = Field();
    const SmartDrawLists lists = BuildDrawLists(*d);
    KeptRows rows;
    for (auto _ : state) {
        rows = Draw(*d, lists, Indexed, difference, wanted);
        benchmark::DoNotOptimize(rows.data());
    }
    Drawn().try_emplace({Indexed, difference, wanted}, rows);
    auto other = Drawn().find({!Indexed, difference, wanted});
    if (other == Drawn().end())
        other = Drawn().emplace(std::make_tuple(!Indexed, difference, wanted),
                                Draw(*d, lists, !Indexed, difference, wanted)).first;
    if (rows != other->second) {
        state.SkipWithError("the indexed and the literal drawing keep different rows");
        return;
    }
    state.counters["rows"] = static_cast<double>(rows.size() / Races);
}

}  // namespace

// The literal scan first, so that the indexed runs compare with its rows.
BENCHMARK(BM_SmartRows<false>)
    ->Name("SmartRows/literal")
    ->Args({1, 99999})
    ->Args({4, 20000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_SmartRows<true>)
    ->Name("SmartRows/indexed")
    ->Args({1, 99999})
    ->Args({4, 20000})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
