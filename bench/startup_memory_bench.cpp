// Memory at start: the shared data with its four full-size row tables
// (1,000,000 rows each, 144 MB in all) set to its defaults, as the program
// does before it opens a window, and then a small system of 1,000 rows built
// and packed. "by_hand" zeroes the tables by writing them, as a plain reset
// would. The figure is the growth of the resident memory (VmRSS); each run
// checks that the tables read zero after the reset and that both ways leave
// the same packed system.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "core/SharedData.h"
#include "reduction/CouponPacker.h"

namespace {

double ResidentMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

RowTable* Tables(SharedData& d, int i)
{
    RowTable* t[] = {&d.RowStore, &d.SingleRowBackup, &d.SingleRowCopy, &d.CouponMergeTable};
    return t[i];
}

void ZeroByHand(SharedData& d)
{
    for (int i = 0; i < 4; ++i) {
        RowTable& t = *Tables(d, i);
        std::memset(t[0], 0, 9 * (static_cast<std::size_t>(t.capacity()) + 1) * sizeof(int32));
    }
}

bool TablesZero(SharedData& d)
{
    for (int i = 0; i < 4; ++i) {
        RowTable& t = *Tables(d, i);
        for (int r = 0; r <= Races; ++r)
            for (int row = 0; row <= t.capacity(); ++row)
                if (t[r][row] != 0)
                    return false;
    }
    return true;
}

// 1,000 distinct rows over three horses a race, packed into coupons.
int SmallSystem(SharedData& d)
{
    for (int i = 1; i <= 1000; ++i) {
        int x = i * 7;
        for (int r = Races; r >= 1; --r) {
            d.RowStore[r][i] = 1 + x % 3;
            x /= 3;
        }
    }
    d.RowCount = 1000;
    PackKeptRows(d);
    return d.CouponCount;
}

void BM_StartUp(benchmark::State& state)
{
    const bool byHand = state.range(0) == 1;
    double atStart = 0, afterSystem = 0;
    int coupons = 0;
    for (auto _ : state) {
        const double before = ResidentMB();
        auto d = std::make_unique<SharedData>();
        InitGlobalData(*d, 1);
        if (byHand)
            ZeroByHand(*d);
        atStart = ResidentMB() - before;
        coupons = SmallSystem(*d);
        afterSystem = ResidentMB() - before;
        state.PauseTiming();
        InitGlobalData(*d, 1);  // a reset after use must read zero again
        if (byHand)
            ZeroByHand(*d);
        const bool zero = TablesZero(*d);
        state.ResumeTiming();
        if (!zero) {
            state.SkipWithError("a row table does not read zero after the reset");
            return;
        }
    }
    static int otherCoupons = -1;
    if (otherCoupons >= 0 && otherCoupons != coupons) {
        state.SkipWithError("the two ways pack the small system differently");
        return;
    }
    otherCoupons = coupons;
    state.counters["rss_at_start_MB"] = atStart;
    state.counters["rss_after_1000_rows_MB"] = afterSystem;
    state.counters["coupons"] = coupons;
}

}  // namespace

BENCHMARK(BM_StartUp)->ArgName("by_hand")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
