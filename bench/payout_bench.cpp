// The public's column of the estimated payout distribution ("Beräkna"): the
// products of races 1-4 against those of races 5-8, beside the plain
// enumeration of every combination kept in the tests. The argument is the
// number of positions per race: that many horses, the last of them at 1 %
// standing for the race's 1 % horses. Each benchmark checks that both give the
// same shares and fails when they differ.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "points/PayoutDistribution.h"
#include "points/PayoutReference.h"

namespace {

// Percentages falling from the favourite, every race a little different,
// summing to 100: positions - 1 horses above 1 % and one or two at 1 %.
std::unique_ptr<SharedData> Field(int positions)
{
    auto d = std::make_unique<SharedData>(16);
    InitGlobalData(*d, 1);
    const int listed = positions - 1;
    const int ones = std::min(2, MaxStartNr - listed);
    for (int r = 1; r <= Races; ++r) {
        double weights = 0;
        for (int h = 1; h <= listed; ++h)
            weights += 1.0 / (h + r % 3);
        int left = 100 - ones;
        for (int h = listed; h >= 1; --h) {
            const int p = h == 1 ? left : std::max(2, static_cast<int>((100 - ones) / weights / (h + r % 3)));
            d->BetPercent[r][h] = p;
            left -= p;
        }
        for (int h = listed + 1; h <= listed + ones; ++h)
            d->BetPercent[r][h] = 1;
    }
    d->BetPercentLoaded = 1;
    return d;
}

double Combinations(int positions) { return std::pow(static_cast<double>(positions), Races); }

// Each version's result for a field size, computed once.
const PublicPayoutDistribution& Result(bool fast, int positions)
{
    static std::map<std::pair<bool, int>, PublicPayoutDistribution> results;
    auto it = results.find({fast, positions});
    if (it == results.end()) {
        const auto d = Field(positions);
        it = results.emplace(std::make_pair(fast, positions),
                             fast ? ComputePublicPayoutDistribution(*d) : PublicPayoutByEnumeration(*d))
                 .first;
    }
    return it->second;
}

// Empty when both versions show the same shares, else the first difference.
// Beyond the shown percent the shares may differ by what adding up that many
// doubles one by one can lose in the plain version; a row put in another class
// would move a share by more (a row on a class edge weighs over 6 x 10^-8).
std::string Difference(const PublicPayoutDistribution& a, const PublicPayoutDistribution& b, int positions)
{
    const double lost = Combinations(positions) * std::ldexp(1.0, -53);
    for (int k = 1; k <= PayoutClassCount; ++k)
        if (SharePercentOf(a.share[k]) != SharePercentOf(b.share[k]) ||
            std::abs(a.share[k] - b.share[k]) > 1e-12 + lost * b.share[k])
        {
            char text[120];
            std::snprintf(text, sizeof text, "class %d: %.17g against %.17g", k, a.share[k], b.share[k]);
            return text;
        }
    return {};
}

template <bool Fast>
void BM_PublicColumn(benchmark::State& state)
{
    const int positions = static_cast<int>(state.range(0));
    const auto d = Field(positions);
    PublicPayoutDistribution out;
    for (auto _ : state) {
        out = Fast ? ComputePublicPayoutDistribution(*d) : PublicPayoutByEnumeration(*d);
        benchmark::DoNotOptimize(out);
    }
    if (const std::string diff = Difference(out, Result(!Fast, positions), positions); !diff.empty()) {
        state.SkipWithError(("the versions differ, " + diff).c_str());
        return;
    }
    double total = 0;
    for (int k = 1; k <= PayoutClassCount; ++k)
        total += out.share[k];
    state.counters["combinations"] = Combinations(positions);
    state.counters["total_share"] = total;
}

}  // namespace

BENCHMARK(BM_PublicColumn<true>)->Name("PublicColumn/halves")->Arg(8)->Arg(12)->Arg(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PublicColumn<false>)
    ->Name("PublicColumn/plain")
    ->Arg(8)
    ->Arg(12)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
