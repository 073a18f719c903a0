// Grading and the next-race outlook on a full-size system.
//
// Grading: 1,000,000 rows in coupons of 2 x 2 x 2 x 2 x 2 x 2 x 2 x 2 horses
//   (3,906 coupons of 256 rows), once by the closed form per coupon and once
//   by walking the same rows one by one; each checks that both count the
//   same rows for every number of correct picks and fails when they differ.
// Outlook: 1,000,000 single rows, the press of "Rätta" for N = 7 with the
//   check that the single rows are the coupons' own.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <random>

#include "core/CouponCell.h"
#include "core/SharedData.h"
#include "grading/Grading.h"
#include "grading/Outlook.h"

namespace {

SharedData& System()
{
    static SharedData* d = [] {
        auto* s = new SharedData();
        InitGlobalData(*s, 1);
        std::mt19937 rng(3);
        s->CouponCount = MaxRows / 256;
        int k = 0;
        for (int c = 1; c <= s->CouponCount; ++c) {
            int pair[9][2];
            for (int r = 1; r <= Races; ++r) {
                pair[r][0] = 1 + int(rng() % 14);
                pair[r][1] = pair[r][0] + 1;
                s->RowStore[r][c] = CouponCell::Encode(std::uint16_t((1u << pair[r][0]) | (1u << pair[r][1])));
            }
            for (int bits = 0; bits < 256; ++bits) {
                ++k;
                for (int r = 1; r <= Races; ++r)
                    s->SingleRowCopy[r][k] = pair[r][(bits >> (Races - r)) & 1];
            }
        }
        s->RowCount = k;
        for (int r = 1; r <= Races; ++r)
            s->CorrectRow[r] = static_cast<byte>(1 + rng() % 15);
        return s;
    }();
    return *d;
}

// [c]: the rows with c correct picks, walking the single rows one by one.
std::array<int64, 9> CountEveryRow(const SharedData& d)
{
    std::array<int64, 9> counts = {};
    for (int k = 1; k <= d.RowCount; ++k) {
        int hits = 0;
        for (int r = 1; r <= Races; ++r)
            hits += d.SingleRowCopy[r][k] == d.CorrectRow[r];
        ++counts[hits];
    }
    return counts;
}

std::array<int64, 9> CountClosedForm(SharedData& d)
{
    GradeAllCoupons(d);
    std::array<int64, 9> counts = {};
    for (int c = 0; c <= Races; ++c)
        counts[c] = d.RowsByCorrect[Races - c];
    return counts;
}

void CheckSame(benchmark::State& state, const std::array<int64, 9>& a, const std::array<int64, 9>& b)
{
    if (a != b)
        state.SkipWithError("grading by coupons and row by row count differently");
}

void BM_GradeClosedForm(benchmark::State& state)
{
    SharedData& d = System();
    std::array<int64, 9> counts = {};
    for (auto _ : state) {
        counts = CountClosedForm(d);
        benchmark::DoNotOptimize(counts);
    }
    state.counters["rows_per_s"] =
        benchmark::Counter(double(d.RowCount) * double(state.iterations()), benchmark::Counter::kIsRate);
    CheckSame(state, counts, CountEveryRow(d));
}

void BM_GradeEveryRow(benchmark::State& state)
{
    SharedData& d = System();
    std::array<int64, 9> counts = {};
    for (auto _ : state) {
        counts = CountEveryRow(d);
        benchmark::DoNotOptimize(counts);
    }
    state.counters["rows_per_s"] =
        benchmark::Counter(double(d.RowCount) * double(state.iterations()), benchmark::Counter::kIsRate);
    CheckSame(state, CountClosedForm(d), counts);
}

void BM_OutlookPress(benchmark::State& state)
{
    SharedData& d = System();
    for (auto _ : state) {
        OutlookResult out = ComputeOutlook(d, 7, PrepareSingleRows(d));
        benchmark::DoNotOptimize(out.best);
    }
}

}  // namespace

BENCHMARK(BM_GradeClosedForm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GradeEveryRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutlookPress)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
