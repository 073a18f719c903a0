// The public's column of the estimated payout distribution: every combination
// of the horses above 1 % with each race's 1 % horses merged into one position.
// The argument is the number of horses per race; one of them stands at 1 %.

#include <benchmark/benchmark.h>

#include <memory>

#include "points/PayoutDistribution.h"

namespace {

std::unique_ptr<SharedData> Field(int horses)
{
    auto d = std::make_unique<SharedData>(16);
    InitGlobalData(*d, 1);
    for (int r = 1; r <= Races; ++r) {
        int left = 100 - 1;
        for (int h = 1; h < horses; ++h) {
            const int p = h == horses - 1 ? left : std::max(2, left / 3);
            d->BetPercent[r][h] = p;
            left -= p;
        }
        d->BetPercent[r][horses] = 1;
    }
    d->BetPercentLoaded = 1;
    return d;
}

void BM_PublicDistribution(benchmark::State& state)
{
    const auto d = Field(static_cast<int>(state.range(0)));
    double total = 0;
    for (auto _ : state) {
        const PublicPayoutDistribution p = ComputePublicPayoutDistribution(*d);
        total += p.share[1];
        benchmark::DoNotOptimize(total);
    }
    // Combinations: (horses - 1) listed positions plus the merged 1 % one, per race.
    double combinations = 1;
    for (int r = 1; r <= Races; ++r)
        combinations *= static_cast<double>(state.range(0));
    state.counters["combinations"] = combinations;
    state.counters["combinations_per_s"] =
        benchmark::Counter(combinations * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_PublicDistribution)->Arg(6)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
