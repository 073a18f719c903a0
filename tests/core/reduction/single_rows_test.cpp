/*
 * Tests the single-row construction and what feeds it: reading chance texts into SmartPoints,
 * chance sums and their normalization, parsing a betting distribution file, and
 * ConstructSingleRows under a row difference, extension, restrictions and a stop press, followed
 * by sorting and the price text. Each test makes its own SharedData through Fresh. Construction
 * takes its draws from ListDraws or GeneratorDraws over d->Rng and learns of a stop from
 * PressAfter. Row and EqualRaces read the built rows back from RowStore, races 1 to
 * SingleRowRaces, so the tests can check the difference and order rules.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <vector>

#include "reduction/SingleRows.h"
#include "reduction/SmartReference.h"

namespace {

std::unique_ptr<SharedData> Fresh(int capacity = 4000)
{
    // A new store per call, so each case of a loop starts from the same initialized state without
    // sharing arrays.
    auto d = std::make_unique<SharedData>(capacity);
    InitGlobalData(*d, 7);
    return d;
}

// Draws from a list, then from a seeded generator.
class ListDraws : public SmartDrawSource {
public:
    // Gives the listed values in order, then values from rng_.below(100). The fixed default seed
    // makes the tail of draws repeat from run to run.
    explicit ListDraws(std::deque<int> xs, std::uint32_t seed = 3) : xs_(std::move(xs)) { rng_.seed(seed); }
    int next() override
    {
        if (xs_.empty())
            return static_cast<int>(rng_.below(100));
        const int x = xs_.front();
        xs_.pop_front();
        return x;
    }

private:
    std::deque<int> xs_;
    Random rng_;
};

// Stands for the user's mouse press after a number of drawn rows.
class PressAfter : public SingleRowObserver {
public:
    explicit PressAfter(long long rows) : left_(rows) {}
    // left_ is decremented before the comparison. PressAfter(1) therefore asks to stop at the very
    // first poll, and PressAfter(n) at the n-th.
    bool stopRequested() override { return --left_ <= 0; }
    void kept(std::int32_t n) override { counts.push_back(n); }
    std::vector<std::int32_t> counts;

private:
    long long left_;
};

// Horses 1..horses of races 1..7 marked (groups A..D in turn) with chance 10.
void MarkSevenRaces(SharedData& d, int horses)
{
    for (int r = 1; r <= SingleRowRaces; ++r)
        for (int h = 1; h <= horses; ++h) {
            // Groups cycle 1 to 4 by start number, so horse 5 is in group 1 again. Race 8 is left
            // unmarked.
            MarkHorse(d, r, h, 1 + (h - 1) % 4);
            d.SmartPoints[r][h] = 10;
        }
}

std::array<int, 8> Row(const SharedData& d, int k)
{
    // Index 0 stays 0, so rows compare only on races 1 to SingleRowRaces.
    std::array<int, 8> row{};
    for (int r = 1; r <= SingleRowRaces; ++r)
        row[r] = d.RowStore[r][k];
    return row;
}

int EqualRaces(const std::array<int, 8>& a, const std::array<int, 8>& b)
{
    // Two rows built with difference k must differ in at least k races, so this count may be at
    // most 7 - k.
    int n = 0;
    for (int r = 1; r <= SingleRowRaces; ++r)
        n += a[r] == b[r];
    return n;
}

SingleRowSettings NoRestrictions(int difference = 1)
{
    SingleRowSettings s;
    s.gates = RowTestGates{};
    // Only the winner-count gate is turned off explicitly. difference is the number of races in
    // which any two rows must differ.
    s.gates.winnerCounts = false;
    s.difference = difference;
    return s;
}

}  // namespace

TEST(SingleRowChances, TextsAreStoredOrRefused)
{
    struct Case {
        QString text;
        bool readable;
        int stored;
    };
    // Whole numbers 0 to 100 are stored, with leading zeros read ("007" gives 7). Out-of-range,
    // negative and empty texts count as readable but leave the old 20. Letters and a number too
    // large to read are refused.
    const Case cases[] = {
        {"55", true, 55}, {"0", true, 0},     {"100", true, 100}, {"007", true, 7},  {"101", true, 20},
        {"-1", true, 20}, {"", true, 20},     {"ab", false, 20},  {"1000", true, 20}, {"99999999999", false, 20},
    };
    for (const Case& c : cases) {
        auto d = Fresh();
        d->SmartPoints[3][4] = 20;
        EXPECT_EQ(TakeChanceText(*d, 3, 4, c.text), c.readable) << c.text.toStdString();
        EXPECT_EQ(d->SmartPoints[3][4], c.stored) << c.text.toStdString();
    }
}

TEST(SingleRowChances, SumCountsEveryHorseOfItsRaceOnly)
{
    auto d = Fresh();
    MarkHorse(*d, 1, 2, 1);
    d->SmartPoints[1][1] = 40;  // not marked
    d->SmartPoints[1][2] = 30;
    d->ChanceSum[2] = 77;
    // The sum covers every horse of the race, marked or not, so 40 + 30 gives 70, and race 2's sum
    // is left alone.
    EXPECT_EQ(UpdateChanceSum(*d, 1), 70);
    EXPECT_EQ(d->ChanceSum[1], 70);
    EXPECT_EQ(d->ChanceSum[2], 77);
    NormalizeSmartPoints(*d);
    // Normalization works over marked horses only: the lone marked horse gets 100 and the unmarked
    // one 0.
    EXPECT_EQ(d->SmartPointsNormalized[1][2], 100);
    EXPECT_EQ(d->SmartPointsNormalized[1][1], 0);

    SetAllChances(*d, 100);
    d->SmartPoints[8][3] = 9;
    // 15 start numbers at 100 each give 1500 for race 7.
    EXPECT_EQ(UpdateChanceSum(*d, 7), 1500);
    SetAllChances(*d, 0);
    // SetAllChances leaves race 8, so the 9 set after the first call survives.
    EXPECT_EQ(d->SmartPoints[8][3], 9);
}

TEST(SingleRowChances, ConditionPointsFillRacesOneToSeven)
{
    auto d = Fresh();
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            d->PointsConditionValues[r][h][7] = static_cast<byte>(r * 10 + h % 10);
            d->SmartPoints[r][h] = 3;
        }
    // Copies condition 7's values into SmartPoints for races 1 to 7: race 1 horse 1 gets 11, and
    // race 7 horse 15 gets 75. Race 8 keeps its 3.
    SetChancesFromCondition(*d, 7);
    EXPECT_EQ(d->SmartPoints[1][1], 11);
    EXPECT_EQ(d->SmartPoints[7][15], 75);
    EXPECT_EQ(d->SmartPoints[8][4], 3);
}

TEST(SingleRowChances, ZeroPercentFlagOnlyForMarkedHorses)
{
    auto d = Fresh();
    MarkHorse(*d, 2, 1, 1);
    MarkHorse(*d, 2, 2, 2);
    d->SmartPoints[2][1] = 50;
    d->SmartPoints[3][5] = 50;  // race 3: nothing marked
    NormalizeSmartPoints(*d);
    // Horse 2 is marked with 0 points, so after normalization it holds 0 percent. Race 3 has
    // points but no marked horse.
    EXPECT_TRUE(RaceHasMarkedZeroPercent(*d, 2));
    EXPECT_FALSE(RaceHasMarkedZeroPercent(*d, 3));
    d->SmartPoints[2][2] = 50;
    NormalizeSmartPoints(*d);
    EXPECT_FALSE(RaceHasMarkedZeroPercent(*d, 2));
}

namespace {

// A distribution file: two heading lines, one unread line, then the blocks.
QStringList DistributionFile(const std::vector<QStringList>& blocks)
{
    // ParseBettingDistribution joins the first two lines with ", " into the heading.
    QStringList lines{QStringLiteral("V85-spel lördag"), QStringLiteral("Solvalla 2026-12-19"), QStringLiteral("x")};
    for (const QStringList& b : blocks)
        lines += b;
    return lines;
}

QStringList Block(const std::vector<int>& percents, bool separator = true)
{
    QStringList b;
    int h = 1;
    for (int p : percents)
        b << QStringLiteral("%1  %2 Häst").arg(h++, 2).arg(p, 2);
    if (separator)
        b << QString();
    return b;
}

}  // namespace

TEST(BettingDistribution, ReadsBlocksAndHeading)
{
    const QStringList lines =
        DistributionFile({Block({30, 70}), Block({5, 5, 90}), Block({100 / 4, 25, 25, 25}), Block({50, 50}),
                          Block({1, 99}), Block({60, 40}), Block({10, 20, 70}, false)});
    BettingDistribution bd;
    QString error;
    ASSERT_TRUE(ParseBettingDistribution(lines, bd, error));
    EXPECT_EQ(bd.heading, QStringLiteral("V85-spel, Solvalla 2026-12-19"));
    EXPECT_EQ(bd.percent[1][2], 70);
    // A horse without a line in its block reads 0.
    EXPECT_EQ(bd.percent[1][3], 0);
    EXPECT_EQ(bd.percent[2][3], 90);
    EXPECT_EQ(bd.percent[5][2], 99);
    EXPECT_EQ(bd.percent[7][3], 70);
}

TEST(BettingDistribution, BlockEndsAndSeparators)
{
    // Fifteen horse lines and a further one: that one is the separator.
    QStringList full = Block(std::vector<int>(15, 6), false);
    full << QStringLiteral("16  44 extra");
    const QStringList lines =
        DistributionFile({full, Block({1}), Block({2}), Block({3}), Block({4}), Block({5})});
    BettingDistribution bd;
    QString error;
    // The sixteenth line of race 1 takes the place of the separator, so race 2 begins with
    // Block({1}). Race 7 is missing and stays all zero.
    ASSERT_TRUE(ParseBettingDistribution(lines, bd, error));  // ends right after race 6
    EXPECT_EQ(bd.percent[1][15], 6);
    EXPECT_EQ(bd.percent[2][1], 1);
    EXPECT_EQ(bd.percent[2][2], 0);
    EXPECT_EQ(bd.percent[6][1], 5);
    for (int h = 1; h <= MaxStartNr; ++h)
        EXPECT_EQ(bd.percent[7][h], 0);

    // Ends inside race 3 without an empty line.
    const QStringList cut = DistributionFile({Block({1}), Block({2}), Block({3, 4}, false)});
    BettingDistribution untouched;
    untouched.percent[1][1] = 42;
    // The error names race 3, and the target keeps its 42, since a failed parse writes nothing
    // into it.
    EXPECT_FALSE(ParseBettingDistribution(cut, untouched, error));
    EXPECT_EQ(error, QStringLiteral("Filen slutar i avd 3."));
    EXPECT_EQ(untouched.percent[1][1], 42);
}

TEST(BettingDistribution, PercentFieldPositions)
{
    struct Case {
        QString line;
        bool ok;
        int value;
    };
    // The percent is read from the two characters after "1   ", with spaces dropped: "1   100"
    // gives 10 and "1   45xyz" gives 45. A sign, a letter, blanks only, or a line too short to
    // reach the field is refused.
    const Case cases[] = {
        {"1    7", true, 7}, {"1   7 ", true, 7}, {"1   45xyz", true, 45}, {"1   100", true, 10},
        {"1   -5", false, 0}, {"1    ", false, 0}, {"1  ", false, 0},     {"1   a5", false, 0},
    };
    for (const Case& c : cases) {
        QStringList race1{c.line, QString()};
        const QStringList lines = DistributionFile({race1, Block({1}), Block({1}), Block({1}), Block({1}), Block({1})});
        BettingDistribution bd;
        QString error;
        EXPECT_EQ(ParseBettingDistribution(lines, bd, error), c.ok) << c.line.toStdString();
        if (c.ok) {
            EXPECT_EQ(bd.percent[1][1], c.value) << c.line.toStdString();
        } else {
            EXPECT_EQ(error, QString::fromUtf8("Rad 4 har ingen andel: \"%1\".").arg(c.line));
        }
    }
}

TEST(SingleRowConstruction, RefusesWithoutPercentagesOrRowCount)
{
    auto d = Fresh();
    MarkSevenRaces(*d, 2);
    for (int h = 1; h <= 2; ++h) {
        d->SmartPoints[3][h] = 0;
        d->SmartPoints[5][h] = 0;
    }
    d->SingleRowCount = 5;
    ListDraws draws({});
    // 2^40 polls: in practice no press ever comes.
    PressAfter never(1LL << 40);
    SingleRowOutcome out = ConstructSingleRows(*d, NoRestrictions(), draws, never);
    EXPECT_EQ(out.kind, SingleRowOutcome::ZeroPercentRace);
    // Races 3 and 5 both have every marked horse at 0 points, and the outcome names race 5.
    EXPECT_EQ(out.race, 5);

    d->SmartPoints[3][1] = d->SmartPoints[5][1] = 10;
    d->SingleRowCount = 0;
    EXPECT_EQ(ConstructSingleRows(*d, NoRestrictions(), draws, never).kind, SingleRowOutcome::NoRowCount);

    SingleRowSettings extend = NoRestrictions();
    extend.extend = true;
    d->RowCount = 150;
    d->SingleRowCount = 100;
    // Extending 150 rows up to a target of 100 is refused, and RowCount and IsSingleRowSystem stay
    // as they were.
    EXPECT_EQ(ConstructSingleRows(*d, extend, draws, never).kind, SingleRowOutcome::CannotExtend);
    EXPECT_EQ(d->RowCount, 150);
    EXPECT_EQ(d->IsSingleRowSystem, 0);
}

TEST(SingleRowConstruction, OneCertainRowIsKeptOnceUntilThePress)
{
    auto d = Fresh();
    MarkSevenRaces(*d, 3);
    for (int r = 1; r <= SingleRowRaces; ++r) {
        d->SmartPoints[r][1] = 0;
        d->SmartPoints[r][2] = 100;
        d->SmartPoints[r][3] = 0;
    }
    // Only horse 2 has any chance, so every draw is the same row. With difference 1 a second row
    // would match it in all seven races, so only one row can be kept until the press after 500
    // polls.
    d->SingleRowCount = 2;
    d->CouponCount = 12;
    d->RowStore[8][1] = 30201;
    ListDraws draws({});
    PressAfter press(500);
    const SingleRowOutcome out = ConstructSingleRows(*d, NoRestrictions(1), draws, press);
    EXPECT_EQ(out.kind, SingleRowOutcome::Built);
    EXPECT_EQ(out.rows, 1);
    EXPECT_EQ(press.counts, std::vector<std::int32_t>{1});
    EXPECT_EQ(d->RowCount, 1);
    // SingleRowCount drops to the one row built, and CouponCount is reset to 0.
    EXPECT_EQ(d->SingleRowCount, 1);
    EXPECT_EQ(d->IsSingleRowSystem, 1);
    EXPECT_EQ(d->CouponCount, 0);
    EXPECT_EQ(d->RowStore[0][1], 1);
    for (int r = 1; r <= SingleRowRaces; ++r)
        EXPECT_EQ(d->RowStore[r][1], 2);
    // Race 8 is not part of a single row, so its cell keeps its old value.
    EXPECT_EQ(d->RowStore[8][1], 30201);
}

TEST(SingleRowConstruction, PressBeforeAnyRowLeavesNoSystem)
{
    auto d = Fresh();
    MarkSevenRaces(*d, 4);
    d->SingleRowCount = 10;
    d->SystemCurrent = 1;
    d->IsSingleRowSystem = 1;
    d->RowCount = 3;
    SingleRowSettings s = NoRestrictions();
    s.gates.winnerCounts = true;
    // Group A winning in all seven races is forbidden, and the listed draws make exactly that row.
    // With the press at the first poll, no row is kept.
    d->WinnerCountAllowed[7][1] = 0;
    ListDraws draws({0, 0, 0, 0, 0, 0, 0});  // start number 1, group A, in all seven races
    PressAfter press(1);
    const SingleRowOutcome out = ConstructSingleRows(*d, s, draws, press);
    EXPECT_EQ(out.rows, 0);
    EXPECT_EQ(d->RowCount, 0);
    EXPECT_EQ(d->SingleRowCount, 0);
    EXPECT_EQ(d->IsSingleRowSystem, 0);
    // The system flags and counts are cleared, but SystemCurrent stays 1.
    EXPECT_EQ(d->SystemCurrent, 1);
}

TEST(SingleRowConstruction, RowDifferenceHoldsOverSevenRaces)
{
    for (int difference : {1, 3, 5}) {
        auto d = Fresh();
        MarkSevenRaces(*d, 5);
        // The requested counts shrink as the difference grows, and each must be reached before
        // 200000 polls.
        d->SingleRowCount = difference == 1 ? 300 : difference == 3 ? 60 : 20;
        d->Rng.seed(11);
        GeneratorDraws draws(d->Rng);
        PressAfter press(200000);
        const SingleRowOutcome out = ConstructSingleRows(*d, NoRestrictions(difference), draws, press);
        ASSERT_EQ(out.rows, d->SingleRowCount) << difference;
        for (int a = 1; a <= out.rows; ++a) {
            if (a > 1) {
                // Rows come out in strictly increasing order, compared race by race.
                EXPECT_LT(Row(*d, a - 1), Row(*d, a));
            }
            for (int b = a + 1; b <= out.rows; ++b)
                ASSERT_LE(EqualRaces(Row(*d, a), Row(*d, b)), 7 - difference) << difference;
        }
    }
}

TEST(SingleRowConstruction, SameSeedSameRows)
{
    std::vector<std::array<int, 8>> first;
    for (int run = 0; run < 2; ++run) {
        auto d = Fresh();
        MarkSevenRaces(*d, 6);
        d->SingleRowCount = 40;
        d->Rng.seed(765);
        // Every draw comes from d->Rng, so the same seed gives the same rows in the same order.
        GeneratorDraws draws(d->Rng);
        PressAfter press(1 << 20);
        ConstructSingleRows(*d, NoRestrictions(2), draws, press);
        std::vector<std::array<int, 8>> rows;
        for (int k = 1; k <= d->RowCount; ++k)
            rows.push_back(Row(*d, k));
        if (run == 0) {
            first = rows;
        } else {
            EXPECT_EQ(rows, first);
        }
    }
}

TEST(SingleRowConstruction, ExtendingKeepsTheRowsPresent)
{
    auto d = Fresh();
    MarkSevenRaces(*d, 6);
    d->SingleRowCount = 100;
    d->Rng.seed(5);
    GeneratorDraws draws(d->Rng);
    PressAfter press(1 << 22);
    ConstructSingleRows(*d, NoRestrictions(2), draws, press);
    ASSERT_EQ(d->RowCount, 100);
    std::set<std::array<int, 8>> before;
    for (int k = 1; k <= 100; ++k)
        before.insert(Row(*d, k));

    SingleRowSettings extend = NoRestrictions(2);
    extend.extend = true;
    d->SingleRowCount = 150;
    const SingleRowOutcome out = ConstructSingleRows(*d, extend, draws, press);
    ASSERT_EQ(out.rows, 150);
    std::set<std::array<int, 8>> after;
    for (int k = 1; k <= 150; ++k)
        after.insert(Row(*d, k));
    // Extension keeps every earlier row, and the difference rule of 2 holds over all 150 rows, old
    // and new (at most 5 equal races).
    for (const auto& row : before)
        EXPECT_TRUE(after.count(row));
    for (int a = 1; a <= 150; ++a)
        for (int b = a + 1; b <= 150; ++b)
            ASSERT_LE(EqualRaces(Row(*d, a), Row(*d, b)), 5);
}

TEST(SingleRowConstruction, RestrictionsCountSevenRacesAndThePairRule)
{
    struct Case {
        const char* name;
        void (*set)(SharedData&, SingleRowSettings&);
        bool (*holds)(const std::array<int, 8>&, const SharedData&);
    };
    // Counts the start numbers that appear in two or more of the seven races of a row.
    static const auto repeated = [](const std::array<int, 8>& row) {
        std::array<int, 16> occ{};
        for (int r = 1; r <= SingleRowRaces; ++r)
            ++occ[row[r]];
        int n = 0;
        for (int h = 1; h <= MaxStartNr; ++h)
            n += occ[h] >= 2;
        return n;
    };
    const Case cases[] = {
        {"pair rule Krav 2",
         [](SharedData& d, SingleRowSettings& s) {
             s.gates.otherConditions = true;
             d.PairRule[2] = 1;
         },
         [](const std::array<int, 8>& row, const SharedData&) { return repeated(row) == 2; }},
        {"pair rule Ta bort 1, low byte only",
         [](SharedData& d, SingleRowSettings& s) {
             s.gates.otherConditions = true;
             d.PairRule[1] = 2;
             d.PairRule[3] = 256;  // low byte 0: no rule
         },
         [](const std::array<int, 8>& row, const SharedData&) { return repeated(row) != 1; }},
        {"winner counts over seven races: A in exactly 7 forbidden",
         [](SharedData& d, SingleRowSettings& s) {
             s.gates.winnerCounts = true;
             d.WinnerCountAllowed[0][1] = 0;
         },
         [](const std::array<int, 8>& row, const SharedData& d) {
             int a = 0;
             for (int r = 1; r <= SingleRowRaces; ++r)
                 a += d.HorseGroups[r][0][row[r]] == 1;
             // The check demands at least one race whose horse is in group 1.
             return a > 0;
         }},
        {"number group in a slot beyond the count",
         [](SharedData& d, SingleRowSettings& s) {
             s.gates.otherConditions = true;
             d.NumberGroupCount = 0;
             d.NumberGroupMembers[1][4] = 1;
             d.NumberGroupMax[4] = 2;
             d.NumberGroupMin[4] = 0;
             d.NumberGroupRequire[4] = 1;
         },
         [](const std::array<int, 8>& row, const SharedData&) {
             int ones = 0;
             for (int r = 1; r <= SingleRowRaces; ++r)
                 ones += row[r] == 1;
             // The group in slot 4 applies although NumberGroupCount is 0: start number 1 may
             // stand in at most two races.
             return ones <= 2;
         }},
        {"points sum over seven races",
         [](SharedData& d, SingleRowSettings& s) {
             s.gates.pointsConditions = true;
             d.PointsConditionActive[3] = 1;
             d.PointsSumActive[3] = 1;
             d.PointsSumRequire[3] = 1;
             d.PointsSumMin[3] = 0;
             d.PointsSumMax[3] = 9;
             for (int r = 1; r <= Races; ++r)
                 d.PointsConditionValues[r][1][3] = 3;
             d.PointsConditionValues[8][2][3] = 100;  // race 8 is not part of the row
         },
         [](const std::array<int, 8>& row, const SharedData&) {
             int ones = 0;
             for (int r = 1; r <= SingleRowRaces; ++r)
                 ones += row[r] == 1;
             // Start number 1 carries 3 points in every race and the sum may be at most 9, so at
             // most three races hold it. Race 8's 100 plays no part.
             return ones <= 3;
         }},
    };
    for (const Case& c : cases) {
        auto d = Fresh();
        // Start number 1 in group A, 2 in B, 3 in C in every race.
        for (int r = 1; r <= SingleRowRaces; ++r)
            for (int h = 1; h <= 3; ++h) {
                MarkHorse(*d, r, h, h);
                d->SmartPoints[r][h] = 10;
            }
        SingleRowSettings s = NoRestrictions(1);
        c.set(*d, s);
        // Far more rows are asked for than can be drawn before the press at 30000 polls. The test
        // needs only more than 20 rows, all of which must pass the rule.
        d->SingleRowCount = 5000;
        d->Rng.seed(9);
        GeneratorDraws draws(d->Rng);
        PressAfter press(30000);
        const SingleRowOutcome out = ConstructSingleRows(*d, s, draws, press);
        ASSERT_GT(out.rows, 20) << c.name;
        for (int k = 1; k <= out.rows; ++k)
            ASSERT_TRUE(c.holds(Row(*d, k), *d)) << c.name << " row " << k;
    }
}

TEST(SingleRowConstruction, SortOrdersByRaceOneFirst)
{
    auto d = Fresh();
    const int rows[3][2] = {{3, 1}, {1, 5}, {1, 2}};
    for (int k = 1; k <= 3; ++k) {
        d->RowStore[1][k] = rows[k - 1][0];
        d->RowStore[2][k] = rows[k - 1][1];
        for (int r = 3; r <= SingleRowRaces; ++r)
            d->RowStore[r][k] = 15;
        d->RowStore[8][k] = 100 + k;
    }
    // Rows (3,1), (1,5), (1,2) in races 1 and 2 sort to (1,2), (1,5), (3,1). Race 8 cells stay in
    // their places, as row 1 keeps 101.
    SortSingleRows(*d, 3);
    EXPECT_EQ(d->RowStore[1][1], 1);
    EXPECT_EQ(d->RowStore[2][1], 2);
    EXPECT_EQ(d->RowStore[2][2], 5);
    EXPECT_EQ(d->RowStore[1][3], 3);
    EXPECT_EQ(d->RowStore[7][3], 15);
    EXPECT_EQ(d->RowStore[8][1], 101);
    EXPECT_EQ(d->RowStore[0][2], 1);
}

TEST(SingleRowConstruction, PriceText)
{
    // The price is the row count times 0,50 with a decimal comma, and whole amounts drop the
    // decimals: 7 gives "3,50" and 8 gives "4".
    EXPECT_EQ(SingleRowPriceText(7), QStringLiteral("3,50"));
    EXPECT_EQ(SingleRowPriceText(8), QStringLiteral("4"));
    EXPECT_EQ(SingleRowPriceText(1), QStringLiteral("0,50"));
}
