#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/CouponCell.h"
#include "core/SharedData.h"
#include "reduction/CouponPacker.h"
#include "reduction/ReductionCases.h"
#include "reduction/ReductionEngine.h"
#include "reduction/ReferenceReduction.h"

using Cases::Mark;

namespace {

constexpr int Capacity = 70000;

SharedData& Fresh(int which = 0)
{
    static SharedData* d[2] = {new SharedData(Capacity), new SharedData(Capacity)};
    InitGlobalData(*d[which], 1);
    return *d[which];
}

void Store(SharedData& d, const std::vector<Reference::Row>& rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int r = 1; r <= Races; ++r)
            d.RowStore[r][i + 1] = rows[i][r];
    d.RowCount = static_cast<int32>(rows.size());
}

std::vector<std::array<int32, 9>> Coupons(const SharedData& d)
{
    std::vector<std::array<int32, 9>> out;
    for (int i = 1; i <= d.CouponCount; ++i) {
        std::array<int32, 9> c{};
        for (int r = 1; r <= Races; ++r)
            c[r] = d.RowStore[r][i];
        out.push_back(c);
    }
    return out;
}

// The rows a set of coupons stands for, each with how many coupons hold it.
std::map<Reference::Row, int> RowsOf(const SharedData& d)
{
    std::map<Reference::Row, int> rows;
    for (int i = 1; i <= d.CouponCount; ++i) {
        std::vector<int> horses[9];
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h)
                if (CouponCell::Decode(d.RowStore[r][i]) & (1u << h))
                    horses[r].push_back(h);
        Reference::Row row{};
        const auto walk = [&](auto&& self, int r) -> void {
            if (r > Races) {
                ++rows[row];
                return;
            }
            for (int h : horses[r]) {
                row[r] = static_cast<std::uint8_t>(h);
                self(self, r + 1);
            }
        };
        walk(walk, 1);
    }
    return rows;
}

}  // namespace

TEST(Packer, WorkOrderPutsFewestMarksFirst)
{
    SharedData& d = Fresh();
    const int counts[9] = {0, 3, 1, 2, 1, 4, 2, 1, 3};
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= counts[r]; ++h)
            Mark(d, r, h, 1);
    EXPECT_EQ(CouponWorkOrder(d), (std::array<int, 9>{0, 2, 4, 7, 3, 6, 1, 8, 5}));
}

TEST(Packer, OneRowIsOneCouponOfItsStartNumbers)
{
    SharedData& d = Fresh();
    const Reference::Row row{0, 1, 5, 6, 10, 11, 15, 3, 8};
    for (int r = 1; r <= Races; ++r)
        Mark(d, r, row[r], 1);
    Store(d, {row});
    MergeRowsToCoupons(d);
    ASSERT_EQ(d.CouponCount, 1);
    const int32 expected[9] = {0, 10000, 50000, 100, 500, 1, 5, 30000, 300};
    for (int r = 1; r <= Races; ++r) {
        EXPECT_EQ(d.RowStore[r][1], expected[r]);
        EXPECT_EQ(d.SingleRowCopy[r][1], row[r]);
    }
}

TEST(Packer, AFullProductIsOneCoupon)
{
    SharedData& d = Fresh();
    for (int r = 1; r <= Races; ++r)
        if (r != 6)
            Mark(d, r, 2, 1);
    for (int h : {1, 2})
        Mark(d, 1, h, 1);
    for (int h : {1, 2, 3})
        Mark(d, 2, h, 1);
    for (int h : {4, 9, 14})
        Mark(d, 6, h, 1);
    ReduceSystem(d, {});
    ASSERT_EQ(d.RowCount, 18);
    MergeRowsToCoupons(d);
    ASSERT_EQ(d.CouponCount, 1);
    EXPECT_EQ(d.RowStore[1][1], 60000);
    EXPECT_EQ(d.RowStore[2][1], 160000);
    EXPECT_EQ(d.RowStore[6][1], 40000 + 400 + 4);
    EXPECT_EQ(d.RowStore[3][1], 20000);
    // Entries beyond the coupons keep their start numbers.
    EXPECT_EQ(d.RowStore[6][2], 9);
    EXPECT_EQ(d.RowStore[2][18], 3);
}

TEST(Packer, RowsThatDifferInTwoRacesStayApart)
{
    SharedData& d = Fresh();
    for (int r = 3; r <= Races; ++r)
        Mark(d, r, 1, 1);
    for (int r : {1, 2})
        for (int h : {1, 2})
            Mark(d, r, h, 1);
    Store(d, {{0, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 1, 2, 1, 1, 1, 1, 1, 1}, {0, 2, 1, 1, 1, 1, 1, 1, 1}});
    MergeRowsToCoupons(d);
    ASSERT_EQ(d.CouponCount, 2);
    EXPECT_EQ(d.RowStore[1][1], 10000);
    EXPECT_EQ(d.RowStore[2][1], 60000);
    EXPECT_EQ(d.RowStore[1][2], 20000);
    EXPECT_EQ(d.RowStore[2][2], 10000);
    EXPECT_EQ(d.RowStore[1][3], 2) << "the third single row stays beyond the coupons";
}

TEST(Packer, CompactionFillsHolesFromTheEnd)
{
    SharedData& d = Fresh();
    for (int i = 1; i <= 5; ++i) {
        d.CouponMergeTable[0][i] = (i == 2 || i == 3) ? 0 : 1;
        for (int k = 1; k <= Races; ++k)
            d.CouponMergeTable[k][i] = i * 10 + k;
    }
    EXPECT_EQ(CompactMergeTable(d, 5), 4);
    const int order[3] = {1, 5, 4};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(d.CouponMergeTable[0][i], 1);
        EXPECT_EQ(d.CouponMergeTable[1][i], order[i - 1] * 10 + 1);
    }
    EXPECT_EQ(d.CouponMergeTable[0][4], 0);
    EXPECT_EQ(d.CouponMergeTable[0][5], 0);

    // Nothing dead: nothing moves. Everything dead: the result is 1.
    for (int i = 1; i <= 3; ++i)
        d.CouponMergeTable[0][i] = 1;
    EXPECT_EQ(CompactMergeTable(d, 3), 3);
    for (int i = 1; i <= 3; ++i)
        d.CouponMergeTable[0][i] = 0;
    EXPECT_EQ(CompactMergeTable(d, 3), 1);
}

// The same coupons in the same order as the pairwise scan, on the rows of
// generated constructions and on random row sets in random order; and the
// coupons stand for exactly the single rows, each once.
TEST(Packer, AgreesWithThePairwiseScan)
{
    Cases::Dice dice(31);
    int multi = 0;
    for (int round = 0; round < 2000; ++round) {
        SharedData& d = Fresh(0);
        SharedData& e = Fresh(1);
        std::vector<Reference::Row> rows;
        if (round % 2 == 0) {
            const ReductionSwitches sw = Cases::Generate(d, dice, 3);
            rows = Reference::Enumerate(d, sw, true).rows;
        } else {
            // A random subset of the marked product, shuffled.
            for (int r = 1; r <= Races; ++r)
                for (int i = dice.between(1, 3); i > 0; --i)
                    Mark(d, r, dice.between(1, MaxStartNr), 1);
            Reference::Run all = Reference::Enumerate(d, {}, true);
            for (const Reference::Row& row : all.rows)
                if (dice.chance(60))
                    rows.push_back(row);
            for (std::size_t i = rows.size(); i > 1; --i)
                std::swap(rows[i - 1], rows[dice.below(static_cast<int>(i))]);
        }
        if (rows.empty())
            continue;
        std::memcpy(e.HorseGroups, d.HorseGroups, sizeof d.HorseGroups);
        // Old values beyond the rows, left by an earlier writer, must survive in both.
        for (int r = 1; r <= Races; ++r)
            d.RowStore[r][rows.size() + 1] = e.RowStore[r][rows.size() + 1] = 40 + r;
        Store(d, rows);
        Store(e, rows);
        MergeRowsToCoupons(d);
        Reference::MergeRowsToCoupons(e);
        ASSERT_EQ(d.CouponCount, e.CouponCount) << "round " << round;
        ASSERT_LE(d.CouponCount, d.RowCount);
        multi += d.CouponCount > 1;
        // The copy of the single rows goes as far as the system.
        for (int r = 0; r <= Races; ++r)
            for (int i = 0; i <= d.RowCount + 1; ++i) {
                ASSERT_EQ(d.RowStore[r][i], e.RowStore[r][i]) << "round " << round << " race " << r << " row " << i;
                if (i <= d.RowCount) {
                    ASSERT_EQ(d.SingleRowCopy[r][i], e.SingleRowCopy[r][i]);
                }
            }
        std::map<Reference::Row, int> expected;
        for (const Reference::Row& row : rows)
            ++expected[row];
        ASSERT_EQ(RowsOf(d), expected) << "round " << round;
    }
    EXPECT_GT(multi, 500);
}

// Start numbers outside 1..15 are left as they are and still compared.
TEST(Packer, OddValuesAreComparedAsTheyStand)
{
    SharedData& d = Fresh(0);
    SharedData& e = Fresh(1);
    Cases::Dice dice(3);
    std::vector<Reference::Row> rows;
    for (int i = 0; i < 300; ++i) {
        Reference::Row row{};
        for (int r = 1; r <= Races; ++r)
            row[r] = static_cast<std::uint8_t>(r <= 5 ? 1 : dice.between(0, 3) * 9);  // 0, 9, 18, 27
        rows.push_back(row);
    }
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= r; ++h)
            Mark(d, r, h, 1), Mark(e, r, h, 1);
    Store(d, rows);
    Store(e, rows);
    d.RowStore[7][5] = e.RowStore[7][5] = -40;
    MergeRowsToCoupons(d);
    Reference::MergeRowsToCoupons(e);
    ASSERT_EQ(d.CouponCount, e.CouponCount);
    EXPECT_EQ(Coupons(d), Coupons(e));
}

namespace {

// Rows of `horses` horses a race in random order: distinct rows, or with
// `odd` rows drawn freely whose race 1 holds a different value outside 1..15
// in every row (each its own odd token).
struct PackCase {
    const char* name;
    int rows;
    int horses;
    bool odd;
    int hashBits;
    bool pairwise;  // checked against the pairwise scan, else against the one-table packer
};

void Fill(SharedData& d, const PackCase& c, std::uint32_t seed)
{
    Cases::Dice dice(seed);
    Cases::DistinctRandomRows(d, dice, c.odd ? 1 : c.rows, c.horses);
    if (c.odd) {
        for (int i = 1; i <= c.rows; ++i) {
            d.RowStore[1][i] = -i;
            for (int r = 2; r <= Races; ++r)
                d.RowStore[r][i] = dice.between(1, c.horses);
        }
        d.RowCount = c.rows;
    }
}

}  // namespace

// Large and small sets against a straightforward packer, the same coupons in
// the same order: distinct random rows of ten horses (nearly all stay their
// own coupon, the worst case for speed), rows of few horses that pack
// tightly, a hash cut to a few bits so that unequal entries share hashes,
// and more odd values than a key's 16 bits tell apart.
TEST(Packer, AgreesWithTheStraightforwardPackers)
{
    const PackCase cases[] = {
        {"distinct, ten horses", 3000, 10, false, 64, true},
        {"distinct, three horses", 3000, 3, false, 64, true},
        {"a few hash bits", 2000, 3, false, 3, true},
        {"a few hash bits, odd values", 1500, 2, true, 2, true},
        {"many buckets, ten horses", 60000, 10, false, 64, false},
        {"many buckets, four horses", 60000, 4, false, 64, false},
        {"odd values beyond 16 bits", 69000, 2, true, 64, false},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.name);
        SharedData& d = Fresh(0);
        SharedData& e = Fresh(1);
        Fill(d, c, 11);
        Fill(e, c, 11);
        ASSERT_EQ(d.RowCount, c.rows);
        PackOptions options;
        options.hashBits = c.hashBits;
        MergeRowsToCoupons(d, nullptr, options);
        if (c.pairwise)
            Reference::MergeRowsToCoupons(e);
        else
            Reference::OneTableMergeRowsToCoupons(e);
        ASSERT_EQ(d.CouponCount, e.CouponCount);
        ASSERT_LT(d.CouponCount, d.RowCount) << "some rows must unite";
        ASSERT_GT(d.CouponCount, 1);
        EXPECT_EQ(Coupons(d), Coupons(e));
        for (int r = 1; r <= Races; ++r)
            for (int i = d.CouponCount + 1; i <= d.RowCount; ++i)
                ASSERT_EQ(d.RowStore[r][i], d.SingleRowCopy[r][i]) << "race " << r << " row " << i;
    }
}

// The pairwise scan stays the rule: the one-table packer that the large cases
// are checked against gives its coupons too.
TEST(Packer, OneTablePackerFollowsThePairwiseScan)
{
    for (const PackCase& c : {PackCase{"distinct", 2500, 6, false, 64, true}, PackCase{"odd", 1200, 2, true, 64, true}}) {
        SCOPED_TRACE(c.name);
        SharedData& d = Fresh(0);
        SharedData& e = Fresh(1);
        Fill(d, c, 5);
        Fill(e, c, 5);
        Reference::OneTableMergeRowsToCoupons(d);
        Reference::MergeRowsToCoupons(e);
        ASSERT_LT(d.CouponCount, d.RowCount);
        EXPECT_EQ(Coupons(d), Coupons(e));
    }
}

// The observer hears now and then that the packing goes on, and listening
// changes nothing in the coupons.
TEST(Packer, TellsTheObserverWhileItWorks)
{
    struct Counting : ReductionObserver {
        int calls = 0;
        void packing() override { ++calls; }
    } observer;
    const PackCase c{"distinct", 20000, 10, false, 64, false};
    SharedData& d = Fresh(0);
    SharedData& e = Fresh(1);
    Fill(d, c, 3);
    Fill(e, c, 3);
    PackOptions every;
    every.pollInterval = std::chrono::milliseconds(0);
    MergeRowsToCoupons(d, &observer, every);
    MergeRowsToCoupons(e);
    EXPECT_GE(observer.calls, 2 * Races) << "a scan of every pass tells it";
    EXPECT_EQ(Coupons(d), Coupons(e));
}

// "Flerkupong" is a run and then a packing. The window hears starting() as each
// begins, before it has touched the store or the backup, so that it paints the
// press first; progress comes only after.
TEST(Packer, TheWindowHearsOfEachStepBeforeItsWork)
{
    struct Log : ReductionObserver {
        explicit Log(const SharedData& d) : d(d) {}
        const SharedData& d;
        std::vector<std::string> events;
        void starting() override
        {
            events.push_back("starting, store " + std::to_string(d.RowStore[1][1]) + ", backup " +
                             std::to_string(d.SingleRowBackup[1][1]));
        }
        void keptRows(int64 count) override { events.push_back("kept " + std::to_string(count)); }
    };
    SharedData& d = Fresh(0);
    Cases::MarkEveryRace(d, 1, 2);
    for (int r = 5; r <= Races; ++r)
        Mark(d, r, 3, 1);  // 2^4 x 3^4 = 1296 rows
    // An old system in both tables.
    d.RowStore[1][1] = d.SingleRowBackup[1][1] = 77;
    Log log(d);
    ReduceSystem(d, {}, &log);
    PackKeptRows(d, &log);
    EXPECT_EQ(log.events, (std::vector<std::string>{"starting, store 77, backup 77", "kept 1000",
                                                    "starting, store 1, backup 77"}));
    EXPECT_EQ(d.SingleRowBackup[1][1], 1);
}
