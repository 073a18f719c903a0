// "Flerkupong" on a race day whose construction keeps 31,160 rows: the first
// press on freshly allocated shared data (as after start-up), a later press,
// and a press after "Hämta system" has loaded the system back. A press here is
// the work behind the button: the construction and the packing of its rows.
//
// The goal is the first press's page faults: at most 5,000 minor faults, or
// the run fails. Counters: first_faults, later_faults, after_load_faults, the
// minor page faults of each press; first_ms, later_ms, after_load_ms and
// first_over_later. The ratio is no goal: what the first press costs beyond a
// later one is the price of a fault times the faults left (about 1 µs a fault
// on a desktop, 31-47 µs on a virtual machine), over a later press that the
// heap padding made 3-5x faster, so it swings with the machine while the
// faults do not. Every press must keep 31,160 rows and pack them into the same
// coupons, or the run fails. The heap is set up as the program sets it up at
// start-up.
//
// The table copy of a press (the store into the backup) on its own, beside the
// copy of before, which went over the tables' whole capacity page by page:
// "first" on freshly allocated tables, "again" on the same tables once more.
// Counters: ms and faults of one copy. Each run checks that both copies carry
// the same rows of the system, over a target that held more rows.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "core/SharedData.h"
#include "output/SystemFile.h"
#include "platform/Heap.h"
#include "reduction/CouponPacker.h"
#include "reduction/ReductionCases.h"
#include "reduction/ReductionEngine.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int KeptRows = 31160;
constexpr long FirstPressFaultGoal = 5000;

// 37 horses over the eight races, favourites in group A; four to seven
// winners from A and at most three from D.
void MarkRaceDay(SharedData& d)
{
    InitGlobalData(d, 1);
    const int groups[9][4] = {{},           {2, 1, 0, 1}, {1, 1, 2, 0}, {1, 2, 2, 0}, {2, 2, 2, 0},
                              {1, 0, 2, 0}, {1, 2, 2, 1}, {1, 1, 1, 0}, {2, 2, 2, 0}};
    for (int r = 1; r <= Races; ++r) {
        int h = 0;
        for (int g = 1; g <= Groups; ++g)
            for (int i = 0; i < groups[r][g - 1]; ++i)
                Cases::Mark(d, r, ++h, g);
    }
    for (int k = 0; k <= 8; ++k) {
        d.WinnerCountAllowed[k][1] = k >= 4 && k <= 7;
        d.WinnerCountAllowed[k][4] = k <= 3;
    }
}

long MinorFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

struct Press {
    double ms = 0;
    long faults = 0;
    int64 kept = 0;
    std::vector<int32> coupons;
};

// What "Flerkupong" asks of the core: build the rows, then pack them.
Press PressFlerkupong(SharedData& d)
{
    Press p;
    d.CountOnly = 0;
    const long faults = MinorFaults();
    const auto start = Clock::now();
    p.kept = ReduceSystem(d, ReductionSwitches{}).keptRows;
    PackKeptRows(d);
    p.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    p.faults = MinorFaults() - faults;
    for (int c = 1; c <= d.CouponCount; ++c)
        for (int r = 1; r <= Races; ++r)
            p.coupons.push_back(d.RowStore[r][c]);
    return p;
}

void BM_FirstConstruction(benchmark::State& state)
{
    Press first, later, afterLoad;
    double firstMs = 0, laterMs = 0, afterLoadMs = 0;
    for (auto _ : state) {
        auto d = std::make_unique<SharedData>();
        MarkRaceDay(*d);
        first = PressFlerkupong(*d);
        later = PressFlerkupong(*d);
        const QByteArray saved = SystemFileBytes(*d, SystemFileWindowState{});
        if (ReadSystemFile(*d, saved).status != SystemFileStatus::Complete) {
            state.SkipWithError("the saved system does not load");
            return;
        }
        afterLoad = PressFlerkupong(*d);
        for (const Press* p : {&first, &later, &afterLoad})
            if (p->kept != KeptRows || p->coupons != first.coupons) {
                state.SkipWithError("a press kept other rows or packed other coupons");
                return;
            }
        if (first.faults > FirstPressFaultGoal) {
            state.SkipWithError("the first press faulted more pages in than the goal allows");
            return;
        }
        state.SetIterationTime(first.ms / 1000);
        firstMs += first.ms;
        laterMs += later.ms;
        afterLoadMs += afterLoad.ms;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_ms"] = firstMs / n;
    state.counters["later_ms"] = laterMs / n;
    state.counters["after_load_ms"] = afterLoadMs / n;
    state.counters["first_over_later"] = firstMs / laterMs;
    state.counters["first_faults"] = static_cast<double>(first.faults);
    state.counters["later_faults"] = static_cast<double>(later.faults);
    state.counters["after_load_faults"] = static_cast<double>(afterLoad.faults);
    state.counters["coupons"] = static_cast<double>(first.coupons.size() / Races);
}
BENCHMARK(BM_FirstConstruction)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The copy of before: every page of the whole table, but for those zero in both.
void EarlierCopy(RowTable& to, const RowTable& from)
{
    const auto zero = [](const int32* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            if (p[i] != 0)
                return false;
        return true;
    };
    constexpr std::size_t page = 4096 / sizeof(int32);
    const std::size_t total = 9 * (static_cast<std::size_t>(to.capacity()) + 1);
    int32* t = to[0];
    const int32* f = from[0];
    for (std::size_t at = 0; at < total; at += page) {
        const std::size_t n = std::min(page, total - at);
        if (zero(f + at, n) && zero(t + at, n))
            continue;
        std::memcpy(t + at, f + at, n * sizeof(int32));
    }
}

void ProgramCopy(RowTable& to, const RowTable& from) { to.copyFrom(from, KeptRows); }

using Copy = void (*)(RowTable&, const RowTable&);

// Fresh shared data holding the race day's rows in the store.
std::unique_ptr<SharedData> BuiltRaceDay()
{
    auto d = std::make_unique<SharedData>();
    MarkRaceDay(*d);
    ReduceSystem(*d, ReductionSwitches{});
    return d;
}

// Both copies of the store over a backup that held a larger system.
bool SameContents()
{
    std::unique_ptr<SharedData> d = BuiltRaceDay();
    RowTable earlier(MaxRows), program(MaxRows);
    for (RowTable* t : {&earlier, &program}) {
        for (int r = 0; r <= Races; ++r)
            for (int i = 0; i <= 100000; ++i)
                (*t)[r][i] = 1 + (r * 7 + i) % 15;
    }
    EarlierCopy(earlier, d->RowStore);
    ProgramCopy(program, d->RowStore);
    const std::size_t system = (static_cast<std::size_t>(d->RowCount) + 1) * sizeof(int32);
    for (int r = 0; r <= Races; ++r)
        if (std::memcmp(earlier[r], program[r], system) != 0 || std::memcmp(program[r], d->RowStore[r], system) != 0)
            return false;
    return true;
}

void BM_CopyStoreToBackup(benchmark::State& state, Copy copy, bool again)
{
    double ms = 0;
    long faults = 0;
    for (auto _ : state) {
        std::unique_ptr<SharedData> d = BuiltRaceDay();
        if (d->RowCount != KeptRows) {
            state.SkipWithError("the race day did not keep its rows");
            return;
        }
        if (again)
            copy(d->SingleRowBackup, d->RowStore);
        const long before = MinorFaults();
        const auto start = Clock::now();
        copy(d->SingleRowBackup, d->RowStore);
        const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        faults += MinorFaults() - before;
        ms += took;
        state.SetIterationTime(took / 1000);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms"] = ms / n;
    state.counters["faults"] = static_cast<double>(faults) / n;
    if (!SameContents())
        state.SkipWithError("the two copies leave different tables");
}
BENCHMARK_CAPTURE(BM_CopyStoreToBackup, first_earlier, EarlierCopy, false)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_CopyStoreToBackup, first_program, ProgramCopy, false)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_CopyStoreToBackup, again_earlier, EarlierCopy, true)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_CopyStoreToBackup, again_program, ProgramCopy, true)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv)
{
    SetUpHeap();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
