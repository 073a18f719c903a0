#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/SharedData.h"
#include "reduction/CouponPacker.h"
#include "reduction/ReductionEngine.h"
#include "reduction/ReductionCases.h"
#include "reduction/ReferenceReduction.h"

using Cases::Mark;

namespace {

constexpr int Capacity = 70000;  // above 3^8 rows, so no generated case overflows

SharedData& Data()
{
    static auto* d = new SharedData(Capacity);
    return *d;
}

SharedData& Fresh(std::uint32_t seed = 1)
{
    SharedData& d = Data();
    InitGlobalData(d, seed);
    return d;
}

// One horse (start number 1, group A) in every race not listed.
void MarkOneElsewhere(SharedData& d, std::initializer_list<int> except)
{
    for (int r = 1; r <= Races; ++r)
        if (std::find(except.begin(), except.end(), r) == except.end())
            Mark(d, r, 1, 1);
}

std::vector<Reference::Row> StoredRows(const SharedData& d)
{
    std::vector<Reference::Row> rows;
    for (int i = 1; i <= d.RowCount; ++i) {
        Reference::Row row{};
        for (int r = 1; r <= Races; ++r)
            row[r] = static_cast<std::uint8_t>(d.RowStore[r][i]);
        rows.push_back(row);
    }
    return rows;
}

// Shares as the engine must leave them for the reference's counts.
void ExpectShares(const SharedData& d, const Reference::Run& ref, const char* what)
{
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            ASSERT_EQ(d.SystemHorseShare[r][h], Reference::Percent(ref.share[r][h], ref.kept))
                << what << " race " << r << " horse " << h;
}

ReductionOptions Threaded(int threads)
{
    ReductionOptions o;
    o.threads = threads;
    o.parallelFromRows = 0;
    return o;
}

// Several threads whatever the machine has, each walking one subtree between
// two polls, each of which is made; with `rows`, also holding inside a
// subtree each time it has kept another `rows` rows.
ReductionOptions ThreadedInStep(int threads, int64 rows = 0)
{
    ReductionOptions o = Threaded(threads);
    o.pollInterval = std::chrono::milliseconds(0);
    o.lockstep = true;
    o.lockstepRows = rows;
    return o;
}

class StopAfterPolls : public ReductionObserver {
public:
    explicit StopAfterPolls(int polls) : left_(polls) {}
    bool stopRequested() override { return --left_ <= 0; }
    std::vector<int64> progress;
    void keptRows(int64 count) override { progress.push_back(count); }

private:
    int left_;
};

}  // namespace

TEST(RowTest, SingleRowsAgreeWithTheStraightforwardTest)
{
    Cases::Dice dice(7);
    int kept = 0, dropped = 0;
    for (int round = 0; round < 400; ++round) {
        SharedData& d = Fresh(round);
        const ReductionSwitches sw = Cases::Generate(d, dice, 15);
        const RowTestSetup setup = PrepareRowTest(d, EnumerationGates(d, sw));
        const Reference::Limits limits = Reference::Prepare(d, sw);
        for (int i = 0; i < 200; ++i) {
            Reference::Row row{};
            for (int r = 1; r <= Races; ++r) {
                // Marked horses only, as both constructions draw them.
                do
                    row[r] = static_cast<std::uint8_t>(dice.between(1, MaxStartNr));
                while (d.HorseGroups[r][0][row[r]] == 0);
            }
            const bool expected = Reference::Keeps(d, limits, row);
            ASSERT_EQ(RowPasses(d, setup, row.data()), expected) << "round " << round;
            (expected ? kept : dropped)++;
        }
    }
    // Both outcomes must have been seen often for the comparison to mean much.
    EXPECT_GT(kept, 5000);
    EXPECT_GT(dropped, 5000);
}

TEST(RowTest, GatesLeaveOutTheirStage)
{
    SharedData& d = Fresh();
    std::uint8_t row[9] = {0, 1, 1, 2, 2, 3, 3, 4, 4};
    for (int r = 1; r <= Races; ++r)
        Mark(d, r, row[r], 1);
    d.WinnerCountAllowed[8][1] = 0;  // all eight winners in A
    d.PairCountForbidden[4] = 1;     // four pairs
    RowTestGates gates;
    EXPECT_FALSE(RowPasses(d, PrepareRowTest(d, gates), row));
    gates.winnerCounts = false;
    EXPECT_TRUE(RowPasses(d, PrepareRowTest(d, gates), row));
    gates.otherConditions = true;
    EXPECT_FALSE(RowPasses(d, PrepareRowTest(d, gates), row));
}

TEST(RowTest, PairsTriplesAndQuadruples)
{
    struct Case {
        std::uint8_t row[9];
        int pairs, triples, quads;
    };
    const Case cases[] = {
        {{0, 1, 1, 2, 2, 3, 3, 4, 4}, 4, 0, 0},
        {{0, 5, 5, 5, 6, 6, 6, 7, 8}, 0, 2, 0},
        {{0, 9, 9, 9, 9, 1, 1, 1, 1}, 0, 0, 2},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SharedData& d = Fresh();
        for (int r = 1; r <= Races; ++r)
            Mark(d, r, c.row[r], 1);
        RowTestGates gates;
        gates.otherConditions = true;
        for (int kind = 0; kind < 3; ++kind) {
            const int count = kind == 0 ? c.pairs : kind == 1 ? c.triples : c.quads;
            int32* table = kind == 0 ? d.PairCountForbidden : kind == 1 ? d.TripleCountForbidden : d.QuadCountForbidden;
            const int top = kind == 0 ? 4 : 2;
            for (int j = 0; j <= top; ++j) {
                table[j] = 1;
                EXPECT_EQ(RowPasses(d, PrepareRowTest(d, gates), c.row), j != count)
                    << "kind " << kind << " count " << j << " row starting " << int(c.row[1]);
                table[j] = 0;
            }
        }
    }
}

TEST(RowTest, SameNumbersAndNumberGroups)
{
    SharedData& d = Fresh();
    const std::uint8_t distinct[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    const std::uint8_t repeated[9] = {0, 1, 1, 3, 4, 5, 6, 7, 8};
    for (int r = 1; r <= Races; ++r) {
        Mark(d, r, distinct[r], 1);
        Mark(d, r, repeated[r], 1);
    }
    RowTestGates gates;
    gates.otherConditions = true;
    d.SameNumberForbidden[1] = 1;
    EXPECT_FALSE(RowPasses(d, PrepareRowTest(d, gates), distinct));
    EXPECT_TRUE(RowPasses(d, PrepareRowTest(d, gates), repeated));
    d.SameNumberForbidden[1] = 0;
    d.SameNumberForbidden[2] = 1;
    EXPECT_TRUE(RowPasses(d, PrepareRowTest(d, gates), distinct));
    EXPECT_FALSE(RowPasses(d, PrepareRowTest(d, gates), repeated));
    d.SameNumberForbidden[2] = 0;

    // "Krav" 0..1 on start number 1 in slot 5 alone, slots 1..4 empty and the
    // editor's count 1: in force like a group in slot 1.
    d.NumberGroupMembers[1][5] = 1;
    d.NumberGroupMin[5] = 0;
    d.NumberGroupMax[5] = 1;
    d.NumberGroupRequire[5] = 1;
    d.NumberGroupCount = 1;
    EXPECT_TRUE(RowPasses(d, PrepareRowTest(d, gates), distinct));
    EXPECT_FALSE(RowPasses(d, PrepareRowTest(d, gates), repeated));
    ReductionSwitches sw;
    sw.otherConditions = true;
    Reference::Row ref{};
    std::copy(std::begin(repeated), std::end(repeated), ref.begin());
    EXPECT_FALSE(Reference::Keeps(d, Reference::Prepare(d, sw), ref));
    const ReductionResult res = ReduceSystem(d, sw);
    ASSERT_EQ(res.keptRows, 1);
    EXPECT_EQ(d.RowStore[2][1], distinct[2]);
}

TEST(Engine, OneHorseInEveryRaceGivesOneRowAndFullShares)
{
    SharedData& d = Fresh();
    const int horse[9] = {0, 3, 7, 1, 15, 2, 9, 11, 5};
    for (int r = 1; r <= Races; ++r)
        Mark(d, r, horse[r], 1 + r % 4);
    const ReductionResult res = ReduceSystem(d, {});
    EXPECT_EQ(res.keptRows, 1);
    ASSERT_EQ(d.RowCount, 1);
    for (int r = 1; r <= Races; ++r) {
        EXPECT_EQ(d.RowStore[r][1], horse[r]);
        for (int h = 1; h <= MaxStartNr; ++h)
            EXPECT_EQ(d.SystemHorseShare[r][h], h == horse[r] ? 100 : 0);
    }
    EXPECT_EQ(d.HorseSharesShown, 1);
}

TEST(Engine, VisitsRowsWithRaceEightTurningFastest)
{
    SharedData& d = Fresh();
    MarkOneElsewhere(d, {7, 8});
    Mark(d, 7, 2, 1);
    Mark(d, 7, 1, 2);
    Mark(d, 8, 4, 3);
    Mark(d, 8, 3, 4);
    ReduceSystem(d, {});
    ASSERT_EQ(d.RowCount, 4);
    const int expected[4][2] = {{1, 3}, {1, 4}, {2, 3}, {2, 4}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.RowStore[7][i + 1], expected[i][0]);
        EXPECT_EQ(d.RowStore[8][i + 1], expected[i][1]);
    }
}

TEST(Engine, KeepsEveryRowWhenNothingIsSwitchedOn)
{
    SharedData& d = Fresh();
    const int counts[9] = {0, 2, 1, 3, 1, 2, 1, 1, 4};
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= counts[r]; ++h)
            Mark(d, r, h + 5, 1 + h % 4);
    // Conditions filled but switched off, and an unused group condition's cells.
    d.StartNrCondActive[3] = 1;
    d.StartNrCondForbidden[0][3] = 1;
    d.StartNrCondDisabled[0][3] = 0;
    d.ConditionCells[1][1][5] = 1;
    d.ConditionCounts[0][5] = 1;
    d.ConditionCountDisabled[0][5] = 0;
    ReduceSystem(d, {});
    EXPECT_EQ(d.RowCount, 2 * 3 * 2 * 4);
}

TEST(Engine, SharesRoundHalvesToEven)
{
    EXPECT_EQ(SharePercent(1, 8), 12);
    EXPECT_EQ(SharePercent(3, 8), 38);
    EXPECT_EQ(SharePercent(5, 8), 62);
    EXPECT_EQ(SharePercent(2, 3), 67);
    EXPECT_EQ(SharePercent(0, 0), 0);

    // Race 1 and 2 with horses 1..3, the other races distinct numbers, and the
    // row (3, 3) forbidden: 8 rows, horse 1 of race 1 in 3 of them.
    SharedData& d = Fresh();
    for (int h = 1; h <= 3; ++h) {
        Mark(d, 1, h, 1);
        Mark(d, 2, h, 2);
    }
    for (int r = 3; r <= Races; ++r)
        Mark(d, r, r + 6, 3);
    d.NumberCountForbidden[3][2] = 1;
    ReductionSwitches sw;
    sw.otherConditions = true;
    ReduceSystem(d, sw);
    ASSERT_EQ(d.RowCount, 8);
    EXPECT_EQ(d.SystemHorseShare[1][1], 38);
    EXPECT_EQ(d.SystemHorseShare[1][3], 25);
    EXPECT_EQ(d.SystemHorseShare[5][11], 100);

    SharedData& e = Fresh();
    MarkOneElsewhere(e, {4});
    for (int h = 1; h <= 8; ++h)
        Mark(e, 4, h, 1);
    ReduceSystem(e, {});
    ASSERT_EQ(e.RowCount, 8);
    EXPECT_EQ(e.SystemHorseShare[4][5], 12);
}

TEST(Engine, CountOnlyKeepsTheStoredSystemAndReplacesTheShares)
{
    SharedData& d = Fresh();
    MarkOneElsewhere(d, {2});
    Mark(d, 2, 4, 1);
    Mark(d, 2, 6, 1);
    d.RowStore[3][1] = 77;
    d.RowStore[3][5] = 78;
    d.RowCount = 5;
    d.CouponCount = 2;
    d.SystemHorseShare[6][9] = 55;
    d.CountOnly = 1;
    const ReductionResult res = ReduceSystem(d, {});
    EXPECT_EQ(res.keptRows, 2);
    EXPECT_EQ(d.RowStore[3][1], 77);
    EXPECT_EQ(d.RowStore[3][5], 78);
    EXPECT_EQ(d.RowCount, 5);
    EXPECT_EQ(d.CouponCount, 2);
    EXPECT_EQ(d.SystemHorseShare[6][9], 0);
    EXPECT_EQ(d.SystemHorseShare[2][4], 50);
}

TEST(Engine, PayoutLimits)
{
    // Race 1 offers a horse at 10 % and one at 20 %; the others 10 % or 20 %
    // throughout, so the rows are (10 %)^8 and (20 %)^8 among others.
    struct Case {
        const char* what;
        int32 min, max;
        byte loaded;
        bool ticked;
        bool keepsTen, keepsTwenty;
    };
    const Case cases[] = {
        {"maximum 100,000,000 is no limit", 0, 100000000, 1, true, true, true},
        {"interval 50,000 .. 1,000,000", 50000, 1000000, 1, true, false, false},
        {"maximum 1,000,000 only", 0, 1000000, 1, true, false, true},
        {"minimum 50,000 only", 50000, 100000000, 1, true, true, false},
        {"minimum 100,000,000 is a limit", 100000000, 100000000, 1, true, false, false},
        {"switched off", 50000, 1000000, 1, false, true, true},
        {"no percentages", 50000, 1000000, 0, true, true, true},
    };
    for (const Case& c : cases) {
        SharedData& d = Fresh();
        for (int r = 1; r <= Races; ++r) {
            Mark(d, r, 1, 1);
            Mark(d, r, 2, 1);
            d.BetPercent[r][1] = 10;
            d.BetPercent[r][2] = 20;
        }
        d.BetPercentLoaded = c.loaded;
        d.PayoutMin = c.min;
        d.PayoutMax = c.max;
        ReductionSwitches sw;
        sw.payoutInterval = c.ticked;
        ReduceSystem(d, sw);
        bool ten = false, twenty = false;
        for (int i = 1; i <= d.RowCount; ++i) {
            bool allOne = true, allTwo = true;
            for (int r = 1; r <= Races; ++r) {
                allOne = allOne && d.RowStore[r][i] == 1;
                allTwo = allTwo && d.RowStore[r][i] == 2;
            }
            ten = ten || allOne;
            twenty = twenty || allTwo;
        }
        EXPECT_EQ(ten, c.keepsTen) << c.what;
        EXPECT_EQ(twenty, c.keepsTwenty) << c.what;
    }

    // A horse with 0 % counts as 1 %: the same rows pass as with 1 %.
    std::vector<Reference::Row> withZero;
    for (int percent : {0, 1}) {
        SharedData& d = Fresh();
        for (int r = 1; r <= Races; ++r) {
            Mark(d, r, 1, 1);
            Mark(d, r, 2, 1);
            d.BetPercent[r][1] = 30;
            d.BetPercent[r][2] = 5;
        }
        d.BetPercent[3][2] = percent;
        d.BetPercentLoaded = 1;
        d.PayoutMin = 2000;
        ReductionSwitches sw;
        sw.payoutInterval = true;
        ReduceSystem(d, sw);
        EXPECT_GT(d.RowCount, 0);
        EXPECT_LT(d.RowCount, 256);
        if (percent == 0)
            withZero = StoredRows(d);
        else
            EXPECT_EQ(StoredRows(d), withZero);
    }
}

// Every stage and switch on generated cases: the stored rows in their order,
// the count and the shares equal the straightforward construction's, on the
// calling thread and on several threads, storing and counting only.
TEST(Engine, AgreesWithTheStraightforwardConstruction)
{
    Cases::Dice dice(2024);
    int withRows = 0, partial = 0;
    for (int round = 0; round < 3000; ++round) {
        SharedData& d = Fresh(round);
        const ReductionSwitches sw = Cases::Generate(d, dice);
        const Reference::Run ref = Reference::Enumerate(d, sw, true);
        int64 all = 1;
        for (int r = 1; r <= Races; ++r)
            all *= d.HorseGroups[r][1][0] + d.HorseGroups[r][2][0] + d.HorseGroups[r][3][0] + d.HorseGroups[r][4][0];
        withRows += ref.kept > 0;
        partial += ref.kept > 0 && ref.kept < all;

        const int mode = round % 3;
        const ReductionOptions options = mode == 0 ? ReductionOptions{} : Threaded(mode == 1 ? 2 : 5);
        d.CountOnly = round % 4 == 3 ? 1 : 0;
        d.RowCount = 123;
        const ReductionResult res = ReduceSystem(d, sw, nullptr, options);
        ASSERT_EQ(res.keptRows, ref.kept) << "round " << round;
        ASSERT_FALSE(res.stopped);
        ASSERT_FALSE(res.overflow);
        ExpectShares(d, ref, "generated");
        if (d.CountOnly == 1) {
            ASSERT_EQ(d.RowCount, 123);
        } else {
            ASSERT_EQ(d.RowCount, ref.kept);
            ASSERT_EQ(StoredRows(d), ref.rows) << "round " << round;
        }
        ASSERT_EQ(d.AbortRequested, 0);
    }
    EXPECT_GT(withRows, 1000);
    EXPECT_GT(partial, 600);
}

// A stop keeps exactly the rows kept before it: a leading part of the full
// result, with the shares of that part. The calling thread stops at the same
// polls on every run, and so do three threads walking in step with the polls,
// by whole subtrees or a few rows at a time; a run that ends before the poll
// that would stop it keeps everything.
TEST(Engine, StopKeepsTheRowsKeptSoFar)
{
    Cases::Dice dice(99);
    int stoppedEarly[2] = {};  // on the calling thread, on three threads
    for (int round = 0; round < 300; ++round) {
        SharedData& d = Fresh(round);
        const ReductionSwitches sw = Cases::Generate(d, dice, 4);
        const Reference::Run full = Reference::Enumerate(d, sw, true);
        const bool threaded = round % 2;
        ReductionOptions options = threaded ? ThreadedInStep(3, round / 2 % 4 * 5) : ReductionOptions{};
        options.pollInterval = std::chrono::milliseconds(0);
        options.pollEveryPrefixes = 1 + round % 7;
        StopAfterPolls observer(1 + round % 5);
        const ReductionResult res = ReduceSystem(d, sw, &observer, options);
        if (!res.stopped) {
            ASSERT_EQ(res.keptRows, full.kept);
            continue;
        }
        ++stoppedEarly[threaded];
        EXPECT_EQ(d.AbortRequested, 1);
        ASSERT_LE(res.keptRows, full.kept);
        ASSERT_EQ(d.RowCount, res.keptRows);
        const std::vector<Reference::Row> rows = StoredRows(d);
        ASSERT_TRUE(std::equal(rows.begin(), rows.end(), full.rows.begin())) << "round " << round;
        const Reference::Run part = Reference::Enumerate(d, sw, false, res.keptRows);
        if (res.keptRows > 0)
            ExpectShares(d, part, "stopped");
    }
    EXPECT_GT(stoppedEarly[0], 90);
    EXPECT_GT(stoppedEarly[1], 90);
}

// "Avbryt" while several threads build a system: the run says it stopped and
// keeps only the rows of the subtrees walked before the stop, in the order one
// thread gives, with their shares. The threads walk in step with the polls,
// so the stop always finds them at work.
TEST(Engine, AStopEndsARunOnSeveralThreads)
{
    SharedData& d = Fresh();
    Cases::MarkEveryRace(d, 1, 3);  // 6561 rows
    const Reference::Run full = Reference::Enumerate(d, {}, true);
    for (int threads : {2, 3, 8}) {
        for (int polls : {1, 4}) {
            SCOPED_TRACE(testing::Message() << threads << " threads, stop at poll " << polls);
            StopAfterPolls observer(polls);
            const ReductionResult res = ReduceSystem(d, {}, &observer, ThreadedInStep(threads));
            EXPECT_TRUE(res.stopped);
            EXPECT_EQ(d.AbortRequested, 1);
            ASSERT_GT(res.keptRows, 0);
            ASSERT_LT(res.keptRows, full.kept);
            ASSERT_EQ(d.RowCount, res.keptRows);
            const std::vector<Reference::Row> rows = StoredRows(d);
            EXPECT_TRUE(std::equal(rows.begin(), rows.end(), full.rows.begin()));
            ExpectShares(d, Reference::Enumerate(d, {}, false, res.keptRows), "stopped");
        }
    }
}

// A stop while the threads are inside their subtrees keeps what one thread
// stopped at the same row keeps: the rows before it and the rest of its row of
// races 1..7, nothing further of its subtree, nothing of one walked beside it.
// Every row passes and race 8 turns through three horses; the first subtree,
// which holds at least the nine rows of races 7 and 8, holds at its row that
// brings it to k rows, and the first poll stops the run there.
TEST(Engine, AStopInsideASubtreeKeepsTheRowsUpToIt)
{
    SharedData& d = Fresh();
    Cases::MarkEveryRace(d, 1, 3);
    const Reference::Run full = Reference::Enumerate(d, {}, true);
    const auto sameUpToRaceSeven = [](const Reference::Row& a, const Reference::Row& b) {
        return std::equal(a.begin() + 1, a.begin() + Races, b.begin() + 1);
    };
    for (int threads : {2, 3, 8}) {
        for (int64 k : {2, 4}) {
            for (byte countOnly : {0, 1}) {
                SCOPED_TRACE(testing::Message() << threads << " threads, hold after " << k << " rows, count only "
                                                << int(countOnly));
                int64 expected = k;
                while (sameUpToRaceSeven(full.rows[expected - 1], full.rows[expected]))
                    ++expected;
                ASSERT_LT(expected, 9);
                d.CountOnly = countOnly;
                d.RowCount = 0;
                StopAfterPolls observer(1);
                const ReductionResult res = ReduceSystem(d, {}, &observer, ThreadedInStep(threads, k));
                EXPECT_TRUE(res.stopped);
                EXPECT_EQ(d.AbortRequested, 1);
                ASSERT_EQ(res.keptRows, expected);
                ExpectShares(d, Reference::Enumerate(d, {}, false, expected), "stopped");
                if (countOnly == 0) {
                    ASSERT_EQ(d.RowCount, expected);
                    const std::vector<Reference::Row> leading(full.rows.begin(), full.rows.begin() + expected);
                    EXPECT_EQ(StoredRows(d), leading);
                } else {
                    EXPECT_EQ(d.RowCount, 0);
                }
            }
        }
    }
}

// The lockstep without a poll at every step would stop where the clock says.
TEST(EngineDeathTest, InStepNeedsEveryPoll)
{
    SharedData& d = Fresh();
    Cases::MarkEveryRace(d, 1, 3);
    ReductionOptions options = ThreadedInStep(2);
    options.pollInterval = std::chrono::milliseconds(15);
    EXPECT_DEATH(ReduceSystem(d, {}, nullptr, options), "");
}

TEST(Engine, ReportsProgressEveryThousandKeptRows)
{
    SharedData& d = Fresh();
    // 4 x 4 x 4 x 4 x 3 x 3 x 3 x 1 = 6912 rows.
    for (int r = 1; r <= 4; ++r)
        for (int h = 1; h <= 4; ++h)
            Mark(d, r, h, 1);
    for (int r = 5; r <= 7; ++r)
        for (int h = 1; h <= 3; ++h)
            Mark(d, r, h, 2);
    Mark(d, 8, 1, 3);
    StopAfterPolls never(1 << 30);
    ReduceSystem(d, {}, &never);
    EXPECT_EQ(never.progress, (std::vector<int64>{1000, 2000, 3000, 4000, 5000, 6000}));

    d.CountOnly = 1;
    never.progress.clear();
    ReduceSystem(d, {}, &never);
    EXPECT_TRUE(never.progress.empty()) << "a count-only run shows no progress";
}

// More rows than the store holds: nothing is kept, on one thread or several,
// however far the threads got before they stopped, and the packing after it
// leaves no coupon of the system before.
TEST(Engine, TooManyRowsLeaveNoSystem)
{
    for (int threads : {1, 4}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        auto small = std::make_unique<SharedData>(500);
        SharedData& d = *small;
        InitGlobalData(d, 1);
        const ReductionOptions options = threads > 1 ? Threaded(threads) : ReductionOptions{};
        Cases::MarkEveryRace(d, 1, 2);  // 256 rows
        ASSERT_EQ(ReduceSystem(d, {}, nullptr, options).keptRows, 256);
        PackKeptRows(d);
        ASSERT_GT(d.CouponCount, 0);

        Cases::MarkEveryRace(d, 1, 3);  // 6561 rows
        const ReductionResult res = ReduceSystem(d, {}, nullptr, options);
        EXPECT_TRUE(res.overflow);
        EXPECT_FALSE(res.stopped);
        EXPECT_EQ(res.keptRows, 0);
        EXPECT_EQ(d.RowCount, 0);
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h)
                EXPECT_EQ(d.SystemHorseShare[r][h], 0);
        PackKeptRows(d);
        EXPECT_EQ(d.CouponCount, 0);
        EXPECT_EQ(d.SystemExists, 0);

        // Exactly as many rows as the store holds is no overflow.
        InitGlobalData(d, 1);
        for (int r = 1; r <= Races; ++r)
            Mark(d, r, 1, 1);
        for (int h = 1; h <= 5; ++h)
            for (int r : {2, 4, 6})
                Mark(d, r, h + 1, 2);
        for (int h = 1; h <= 4; ++h)
            Mark(d, 8, h + 1, 2);  // 6 x 6 x 6 x 5 = 1080 rows
        for (int k = 5; k <= Races; ++k)
            d.WinnerCountAllowed[k][1] = 0;  // group B in races 2, 4, 6, 8: 5 x 5 x 5 x 4 = 500 rows
        const ReductionResult exact = ReduceSystem(d, {}, nullptr, options);
        EXPECT_FALSE(exact.overflow);
        EXPECT_EQ(d.RowCount, 500);
    }
}

// 15 horses in every race pass 2^31 rows; a count-only run counts them all.
TEST(Engine, CountOnlyCountsPastTwoToTheThirtyOne)
{
    SharedData& d = Fresh();
    Cases::MarkEveryRace(d, 1, 15);
    d.CountOnly = 1;
    const ReductionResult res = ReduceSystem(d, {});
    EXPECT_EQ(res.keptRows, 2562890625LL);
    EXPECT_EQ(d.SystemHorseShare[4][9], 7);
}

TEST(Engine, ARaceWithoutMarksGivesNoRow)
{
    SharedData& d = Fresh();
    MarkOneElsewhere(d, {6});
    d.RowCount = 9;
    const ReductionResult res = ReduceSystem(d, {});
    EXPECT_EQ(res.keptRows, 0);
    EXPECT_EQ(d.RowCount, 0);
    EXPECT_EQ(d.SystemHorseShare[1][1], 0);
}
