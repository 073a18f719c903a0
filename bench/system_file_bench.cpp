// Time to build and to read back the lines of a system file of 1,000,000 rows
// (8,010,645 lines), and to turn them into the bytes that go to disk.

#include <benchmark/benchmark.h>

#include "core/SharedData.h"
#include "core/TextFile.h"
#include "output/SystemFile.h"

namespace {

SharedData& Full()
{
    static SharedData* d = [] {
        auto* s = new SharedData();
        InitGlobalData(*s, 1);
        s->RowCount = MaxRows;
        s->CouponCount = MaxRows / 10;
        for (int r = 1; r <= Races; ++r)
            for (int i = 1; i <= MaxRows; ++i)
                s->RowStore[r][i] = static_cast<int32>((static_cast<int64>(i) * 7919 + r) % 313132);
        return s;
    }();
    return *d;
}

void BM_SystemFileLines(benchmark::State& state)
{
    for (auto _ : state) {
        QStringList lines = SystemFileLines(Full(), {});
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_SystemFileLines)->Unit(benchmark::kMillisecond);

void BM_SystemFileBytes(benchmark::State& state)
{
    const QStringList lines = SystemFileLines(Full(), {});
    for (auto _ : state) {
        QByteArray bytes = TextFile::JoinLines(lines);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_SystemFileBytes)->Unit(benchmark::kMillisecond);

void BM_ReadSystemFile(benchmark::State& state)
{
    const QStringList lines = SystemFileLines(Full(), {});
    static auto* target = new SharedData();
    for (auto _ : state) {
        SystemFileReadResult r = ReadSystemFile(*target, lines);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ReadSystemFile)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
