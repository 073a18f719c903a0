// Speed of the enumerating construction and of the coupon packer, each beside
// the straightforward version kept in the tests.
//
// Scenario A: 15 horses in every race (2,562,890,625 rows), the winner-count
//   filter and one active condition of each kind, count only. The
//   straightforward version walks the rows under one horse of race 1 and one
//   of race 2 (1/225 of them); its figure is rows per second.
// Scenario B: 8 horses in every race, ten conditions of each kind and the
//   payout interval, count only, both versions over every row.
// Packing: the packer beside the one with a single hash table per pass (the
//   packer of before) and, on small sets, beside the pairwise scan.
//   "scattered": 1,000,000 rows scattered over the rows of six horses a race,
//   in the order the construction keeps them, which pack to 222,564 coupons.
//   "distinct": 10,000 to 1,000,000 distinct random rows of ten horses a race
//   in random order, most of them their own coupon at the end: every pass
//   works on nearly every row, the worst case. The time per row shows whether
//   packing grows in proportion to the rows.
//
// Each benchmark checks its result and fails when it is wrong: the engine's
// count against the straightforward count (scenario A on the slice that the
// straightforward version walks), the packed coupons (and their order) against
// the other packer's and against the kept rows they must hold, each exactly once.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/CouponCell.h"
#include "core/SharedData.h"
#include "reduction/CouponPacker.h"
#include "reduction/ReductionCases.h"
#include "reduction/ReductionEngine.h"
#include "reduction/ReferenceReduction.h"

namespace {

using Cases::Dice;
using Cases::Mark;

SharedData& Data()
{
    static auto* d = new SharedData();
    return *d;
}

// Betting percentages that fall from the favourite, summing to about 100.
void SetPercentages(SharedData& d, int horses)
{
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= horses; ++h)
            d.BetPercent[r][h] = std::max(1, (2 * 100 * (horses + 1 - h)) / (horses * (horses + 1)));
    d.BetPercentLoaded = 1;
}

ReductionSwitches ScenarioA(SharedData& d)
{
    InitGlobalData(d, 1);
    // Groups A (1-3), B (4-7), C (8-11), D (12-15).
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= 15; ++h)
            Mark(d, r, h, h <= 3 ? 1 : h <= 7 ? 2 : h <= 11 ? 3 : 4);
    d.WinnerCountAllowed[0][1] = 0;
    for (int k = 5; k <= 8; ++k)
        d.WinnerCountAllowed[k][4] = 0;

    // One group condition: A or B in races 1-4, not all and not none.
    d.ConditionCells[0][0][1] = 1;
    for (int r = 1; r <= 4; ++r)
        d.ConditionCells[r][1][1] = d.ConditionCells[r][2][1] = 1;
    for (int k = 0; k <= 8; ++k)
        d.ConditionCountDisabled[k][1] = 0;
    d.ConditionCounts[0][1] = d.ConditionCounts[4][1] = 1;

    // One start-number condition: 2 to 6 of the five favourites.
    d.StartNrCondActive[1] = 1;
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= 5; ++h)
            d.StartNrCondMarks[r][h][1] = 1;
    for (int k = 0; k <= 8; ++k) {
        d.StartNrCondDisabled[k][1] = 0;
        d.StartNrCondForbidden[k][1] = k < 2 || k > 6;
    }

    // One points condition with its sum and product intervals.
    d.PointsConditionActive[1] = d.PointsSumActive[1] = d.PointsProductActive[1] = 1;
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= 15; ++h)
            d.PointsConditionValues[r][h][1] = static_cast<byte>(100 - 6 * h);
    d.PointsSumMin[1] = 250;
    d.PointsSumMax[1] = 700;
    d.PointsProductMinMantissa[1] = 1;
    d.PointsProductMinExponent[1] = 9;
    d.PointsProductMaxMantissa[1] = 100;
    d.PointsProductMaxExponent[1] = 15;

    // The payout interval: no row paying under 2,000 kr.
    SetPercentages(d, 15);
    d.PayoutMin = 2000;

    // Other conditions: one of each sort.
    d.NumberCountForbidden[1][0] = 1;
    d.NumberGroupCount = 1;
    for (int n = 13; n <= 15; ++n)
        d.NumberGroupMembers[n][1] = 1;
    d.NumberGroupMin[1] = 0;
    d.NumberGroupMax[1] = 2;
    d.NumberGroupRequire[1] = 1;
    d.SameNumberForbidden[5] = 1;
    d.OddCountForbidden[0] = d.OddCountForbidden[8] = 1;
    d.PairCountForbidden[4] = 1;
    d.TripleCountForbidden[2] = 1;
    d.QuadCountForbidden[2] = 1;

    ReductionSwitches sw;
    sw.startNumberConditions = sw.pointsConditions = sw.payoutInterval = sw.otherConditions = true;
    d.CountOnly = 1;
    return sw;
}

ReductionSwitches ScenarioB(SharedData& d)
{
    InitGlobalData(d, 1);
    Dice dice(8);
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= 8; ++h)
            Mark(d, r, h, 1 + (h - 1) / 2);
    d.WinnerCountAllowed[0][1] = 0;

    // Ten of each kind, each one dropping some rows.
    for (int c = 1; c <= 10; ++c) {
        d.ConditionCells[0][0][c] = 1;
        for (int r = 1; r <= Races; ++r)
            for (int g = 1; g <= Groups; ++g)
                d.ConditionCells[r][g][c] = dice.chance(40);
        for (int k = 0; k <= 8; ++k)
            d.ConditionCountDisabled[k][c] = 0;
        d.ConditionCounts[dice.between(0, 1)][c] = 1;
        d.ConditionCounts[8][c] = 1;

        d.StartNrCondActive[c] = 1;
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= 8; ++h)
                d.StartNrCondMarks[r][h][c] = dice.chance(40);
        for (int k = 0; k <= 8; ++k) {
            d.StartNrCondDisabled[k][c] = 0;
            d.StartNrCondForbidden[k][c] = k == 0 || k >= 7;
        }

        d.PointsConditionActive[c] = d.PointsSumActive[c] = d.PointsProductActive[c] = 1;
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= 8; ++h)
                d.PointsConditionValues[r][h][c] = static_cast<byte>(dice.between(1, 100));
        d.PointsSumMin[c] = 180;
        d.PointsSumMax[c] = 650;
        d.PointsProductMinMantissa[c] = 1;
        d.PointsProductMinExponent[c] = 9;
        d.PointsProductMaxMantissa[c] = 1;
        d.PointsProductMaxExponent[c] = 15;
    }
    SetPercentages(d, 8);
    d.PayoutMin = 200;
    d.PayoutMax = 5000000;

    d.NumberGroupCount = 10;
    for (int s = 1; s <= 10; ++s) {
        for (int n = 1; n <= 15; ++n)
            d.NumberGroupMembers[n][s] = dice.chance(25);
        d.NumberGroupMin[s] = 0;
        d.NumberGroupMax[s] = 6;
        d.NumberGroupRequire[s] = 1;
    }
    for (int i = 0; i < 10; ++i)
        d.NumberCountForbidden[dice.between(1, 8)][dice.between(5, 8)] = 1;
    d.SameNumberForbidden[6] = d.SameNumberForbidden[7] = d.SameNumberForbidden[8] = 1;
    d.OddCountForbidden[0] = d.OddCountForbidden[8] = 1;
    d.PairCountForbidden[4] = 1;
    d.TripleCountForbidden[2] = 1;
    d.QuadCountForbidden[2] = 1;

    ReductionSwitches sw;
    sw.startNumberConditions = sw.pointsConditions = sw.payoutInterval = sw.otherConditions = true;
    d.CountOnly = 1;
    return sw;
}

void ReportRows(benchmark::State& state, int64 rows, int64 kept)
{
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["kept"] = static_cast<double>(kept);
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows) * state.iterations(),
                                                      benchmark::Counter::kIsRate);
}

// Only horse 1 in races 1 and 2: 15^6 rows of scenario A.
ReductionSwitches ScenarioASlice(SharedData& d)
{
    const ReductionSwitches sw = ScenarioA(d);
    for (int r = 1; r <= 2; ++r)
        for (int h = 2; h <= 15; ++h)
            Mark(d, r, h, 0);
    return sw;
}

// The straightforward count of a scenario, counted once.
int64 StraightforwardCount(const std::string& scenario)
{
    static std::map<std::string, int64> counted;
    if (const auto it = counted.find(scenario); it != counted.end())
        return it->second;
    SharedData& d = Data();
    const ReductionSwitches sw = scenario == "A slice" ? ScenarioASlice(d) : ScenarioB(d);
    return counted[scenario] = Reference::Enumerate(d, sw, false).kept;
}

// Fails the benchmark when the two versions count differently.
bool SameCount(benchmark::State& state, int64 fast, int64 straightforward)
{
    if (fast == straightforward)
        return true;
    state.SkipWithError(("the versions differ: " + std::to_string(fast) + " rows against " +
                         std::to_string(straightforward)).c_str());
    return false;
}

void BM_ScenarioA_Engine(benchmark::State& state)
{
    SharedData& d = Data();
    const ReductionSwitches sw = ScenarioA(d);
    int64 kept = 0;
    for (auto _ : state)
        kept = ReduceSystem(d, sw).keptRows;
    ReportRows(state, 2562890625LL, kept);
    // The whole is too large for the straightforward version: the slice it walks.
    const ReductionSwitches slice = ScenarioASlice(d);
    SameCount(state, ReduceSystem(d, slice).keptRows, StraightforwardCount("A slice"));
}

void BM_ScenarioA_Straightforward_Slice(benchmark::State& state)
{
    SharedData& d = Data();
    const ReductionSwitches sw = ScenarioASlice(d);
    int64 kept = 0;
    for (auto _ : state)
        kept = Reference::Enumerate(d, sw, false).kept;
    ReportRows(state, 11390625, kept);
    SameCount(state, ReduceSystem(d, sw).keptRows, kept);
}

void BM_ScenarioB_Engine(benchmark::State& state)
{
    SharedData& d = Data();
    const ReductionSwitches sw = ScenarioB(d);
    int64 kept = 0;
    for (auto _ : state)
        kept = ReduceSystem(d, sw).keptRows;
    ReportRows(state, 16777216, kept);
    SameCount(state, kept, StraightforwardCount("B"));
}

void BM_ScenarioB_Engine_OneThread(benchmark::State& state)
{
    SharedData& d = Data();
    const ReductionSwitches sw = ScenarioB(d);
    ReductionOptions one;
    one.threads = 1;
    int64 kept = 0;
    for (auto _ : state)
        kept = ReduceSystem(d, sw, nullptr, one).keptRows;
    ReportRows(state, 16777216, kept);
    SameCount(state, kept, StraightforwardCount("B"));
}

void BM_ScenarioB_Straightforward(benchmark::State& state)
{
    SharedData& d = Data();
    const ReductionSwitches sw = ScenarioB(d);
    int64 kept = 0;
    for (auto _ : state)
        kept = Reference::Enumerate(d, sw, false).kept;
    ReportRows(state, 16777216, kept);
    SameCount(state, ReduceSystem(d, sw).keptRows, kept);
}

// `rows` kept rows scattered over the rows of six horses in every race, in
// the order the construction keeps them.
void ScatteredRows(SharedData& d, int rows)
{
    InitGlobalData(d, 1);
    Cases::MarkEveryRace(d, 1, 6);
    const int64 all = 1679616;  // 6^8
    Dice dice(42);
    int64 left = rows;
    int kept = 0;
    for (int64 i = 0; i < all && left > 0; ++i) {
        // Keep row i with probability left / (all - i): exactly `rows` in all.
        if (dice.below(1 << 30) < static_cast<double>(left) / static_cast<double>(all - i) * (1 << 30)) {
            ++kept;
            int64 x = i;
            for (int r = Races; r >= 1; --r) {
                d.RowStore[r][kept] = static_cast<int32>(1 + x % 6);
                x /= 6;
            }
            --left;
        }
    }
    d.RowCount = kept;
}

using Row = std::array<int32, 9>;

std::vector<Row> KeptRowsOf(SharedData& d)
{
    std::vector<Row> rows(static_cast<std::size_t>(d.RowCount));
    for (int i = 1; i <= d.RowCount; ++i)
        for (int r = 1; r <= Races; ++r)
            rows[i - 1][r] = d.RowStore[r][i];
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Every row that the packed coupons play, sorted.
std::vector<Row> RowsOfCoupons(SharedData& d)
{
    std::vector<Row> rows;
    for (int c = 1; c <= d.CouponCount; ++c) {
        std::vector<Row> partial(1);
        for (int r = 1; r <= Races; ++r) {
            const std::uint16_t horses = CouponCell::Decode(d.RowStore[r][c]);
            std::vector<Row> next;
            for (const Row& p : partial)
                for (int h = 1; h <= MaxStartNr; ++h)
                    if (horses & (1u << h)) {
                        next.push_back(p);
                        next.back()[r] = h;
                    }
            partial.swap(next);
        }
        rows.insert(rows.end(), partial.begin(), partial.end());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<int32> CouponsOf(SharedData& d)
{
    std::vector<int32> coupons;
    for (int c = 1; c <= d.CouponCount; ++c)
        for (int r = 1; r <= Races; ++r)
            coupons.push_back(d.RowStore[r][c]);
    return coupons;
}

// The kept rows a packing benchmark works on.
enum class Kept { Scattered, Distinct };

void KeptRows(SharedData& d, Kept kept, int rows)
{
    if (kept == Kept::Scattered) {
        ScatteredRows(d, rows);
    } else {
        Dice dice(7);
        Cases::DistinctRandomRows(d, dice, rows, 10);
    }
}

using Packer = void (*)(SharedData&);

void Pack(SharedData& d) { MergeRowsToCoupons(d); }

// The coupons of each packer for a set of rows, packed once.
const std::vector<int32>& Packed(Packer pack, Kept kept, int rows)
{
    static std::map<std::tuple<Packer, Kept, int>, std::vector<int32>> packed;
    auto it = packed.find({pack, kept, rows});
    if (it == packed.end()) {
        SharedData& d = Data();
        KeptRows(d, kept, rows);
        pack(d);
        it = packed.emplace(std::make_tuple(pack, kept, rows), CouponsOf(d)).first;
    }
    return it->second;
}

void BM_Packing(benchmark::State& state, Packer pack, Packer other, Kept kept, int rows)
{
    SharedData& d = Data();
    for (auto _ : state) {
        state.PauseTiming();
        KeptRows(d, kept, rows);
        state.ResumeTiming();
        pack(d);
    }
    state.counters["rows"] = d.RowCount;
    state.counters["coupons"] = d.CouponCount;
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(d.RowCount) * state.iterations(),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    const std::vector<int32> coupons = CouponsOf(d);
    if (other && coupons != Packed(other, kept, rows)) {
        state.SkipWithError("the two packers give different coupons");
        return;
    }
    const std::vector<Row> played = RowsOfCoupons(d);
    KeptRows(d, kept, rows);
    if (played != KeptRowsOf(d))
        state.SkipWithError("the coupons do not play exactly the kept rows");
}

}  // namespace

BENCHMARK(BM_ScenarioA_Engine)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ScenarioA_Straightforward_Slice)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ScenarioB_Engine)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ScenarioB_Engine_OneThread)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ScenarioB_Straightforward)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
#define PACKING(name, pack, other, kept, rows, iterations)                                      \
    BENCHMARK_CAPTURE(BM_Packing, name, pack, other, kept, rows)                                \
        ->Unit(benchmark::kMillisecond)->Iterations(iterations)->UseRealTime()

PACKING(distinct_10000, Pack, Reference::MergeRowsToCoupons, Kept::Distinct, 10000, 20);
PACKING(distinct_10000_one_table, Reference::OneTableMergeRowsToCoupons, Pack, Kept::Distinct, 10000, 20);
PACKING(distinct_10000_pairwise, Reference::MergeRowsToCoupons, Pack, Kept::Distinct, 10000, 1);
PACKING(distinct_100000, Pack, Reference::OneTableMergeRowsToCoupons, Kept::Distinct, 100000, 10);
PACKING(distinct_100000_one_table, Reference::OneTableMergeRowsToCoupons, Pack, Kept::Distinct, 100000, 10);
PACKING(distinct_1000000, Pack, Reference::OneTableMergeRowsToCoupons, Kept::Distinct, 1000000, 5);
PACKING(distinct_1000000_one_table, Reference::OneTableMergeRowsToCoupons, Pack, Kept::Distinct, 1000000, 5);
PACKING(scattered_1000000, Pack, Reference::OneTableMergeRowsToCoupons, Kept::Scattered, 1000000, 5);
PACKING(scattered_1000000_one_table, Reference::OneTableMergeRowsToCoupons, Pack, Kept::Scattered, 1000000, 5);
PACKING(scattered_20000, Pack, Reference::MergeRowsToCoupons, Kept::Scattered, 20000, 10);
PACKING(scattered_20000_pairwise, Reference::MergeRowsToCoupons, Pack, Kept::Scattered, 20000, 1);

BENCHMARK_MAIN();
