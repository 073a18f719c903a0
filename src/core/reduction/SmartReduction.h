#pragma once
// Smart reduction without widgets: the bettor's points turned into weights, the
// weighted drawing of rows, the minimum difference between kept rows, the
// commands that fill the points, and the random code.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/SharedData.h"

class ReductionObserver;

// ---- Number texts --------------------------------------------------------

// A whole number as the number fields read it: leading blanks, an optional sign, digits.
bool ReadWholeNumber(const QString& text, int& value);
// The padded form of the share and points labels: "100", " 50", "   5".
QString PaddedNumber(int value);
// a / b rounded to the nearest whole number, halves to the even neighbour (a >= 0, b > 0).
std::int64_t RoundHalfEvenQuotient(std::int64_t a, std::int64_t b);

// ---- Points and weights --------------------------------------------------

// Takes the text of the points edit of race code / 100, start number code % 100
// into SmartPoints; a refused text keeps the stored value. Returns the text the
// edit shows afterwards.
QString AcceptSmartPointsEdit(SharedData& d, int code, const QString& text);

// SmartPointsNormalized from SmartPoints and the marks: per race weights of the
// marked horses that sum to exactly 100, or all 0 when no marked horse has points.
void NormalizeSmartPoints(SharedData& d);

// Each horse's share in whole percent of the RowCount rows (SmartHorseCounts);
// false, and nothing written, when there are no rows.
bool ReducedShares(const SharedData& d, int shares[9][16]);

// SmartHorseCounts from RowStore[1..8][1..RowCount] (single-row form).
void CountSmartHorses(SharedData& d);

// The n rows drawn into RowStore become the system: RowCount, SmartHorseCounts,
// and, when there are rows, the backup, the coupons and a current system.
// Without rows no coupon of an earlier system is left: CouponCount 0 and no system.
// The observer hears now and then that the packing goes on.
void FinishSmartConstruction(SharedData& d, std::int32_t n, ReductionObserver* observer = nullptr);

// ---- Betting percentages -------------------------------------------------

// BetPercentLoaded := 1 unless some race's percentages sum to 0.
void CheckBetPercentLoaded(SharedData& d);
// ScaledBetShare: the percentages rescaled to 100 per race, at least 1 for a horse with a percentage.
void ComputeScaledBetShares(SharedData& d);

// ---- Fills of the points -------------------------------------------------

// Equal points for the marked horses of each race (100 / count, halves to even), 0 for the others.
void FillPointsNeutral(SharedData& d);
// The imported betting percentages.
void FillPointsFromBetPercent(SharedData& d);
// The betting-percentage column: the rescaled shares in "Streck -100", else the percentages.
void FillPointsFromBetColumn(SharedData& d);
// The points of one points condition (1..100).
void FillPointsFromCondition(SharedData& d, int condition);

// ---- Drawing -------------------------------------------------------------

// The start numbers of one race with weight above 0, ascending, each with the
// running sum of the weights up to and including it (the last is 100).
struct SmartDrawList {
    int count = 0;
    int startNr[16] = {};
    int upTo[16] = {};
};
using SmartDrawLists = std::array<SmartDrawList, 9>;  // index 0 spare

SmartDrawLists BuildDrawLists(const SharedData& d);

// The start number that a draw x (0..99) picks: the first entry whose running sum exceeds x.
inline int PickStartNumber(const SmartDrawList& list, int x)
{
    for (int i = 0; i < list.count; ++i)
        if (list.upTo[i] > x)
            return list.startNr[i];
    return 0;
}

// The highest race 1..races whose weights are all 0, or 0 when every race has weights.
int HighestRaceWithoutWeights(const SharedData& d, int races = Races);

// Where the whole numbers 0..99 of the drawing come from.
class SmartDrawSource {
public:
    virtual ~SmartDrawSource() = default;
    virtual int next() = 0;
};

// Draws from the shared generator.
class GeneratorDraws : public SmartDrawSource {
public:
    explicit GeneratorDraws(Random& rng) : rng_(rng) {}
    int next() override { return static_cast<int>(rng_.below(100)); }

private:
    Random& rng_;
};

// Seeds the shared generator from RandomCode when the construction draws reproducibly.
void SeedForConstruction(SharedData& d, bool withCode);

// The text the random-code field shows after its text changed to `text`;
// RandomCode takes the number when the text is one.
QString AcceptRandomCodeText(SharedData& d, const QString& text);

// ---- Row difference ------------------------------------------------------

// The rows kept so far, indexed so that a candidate that agrees with one of
// them in more than 8 - difference races is found without scanning them: such
// a candidate agrees with that row on some set of 9 - difference races, and
// every kept row is filed under each such set of races with its start numbers
// there. The answers are exactly those of comparing with every kept row.
//
// Its tables are sized once. For a difference of 4 and 5 (sets of 5 and 4
// races) every set has one bit for each combination of start numbers there;
// for 1 to 3 the keys go into one hash table sized for the rows the run may
// keep.
class RowDifferenceIndex {
public:
    // difference 1..5; expectedRows: the most rows the run can keep.
    explicit RowDifferenceIndex(int difference, std::size_t expectedRows = 0);

    // row[1..8] are start numbers 1..15.
    bool tooClose(const int row[9]) const;
    void add(const int row[9]);
    std::size_t size() const { return rows_; }

private:
    static std::uint64_t pack(const int row[9]);
    // Bit tables: where a row lies in set s's table.
    std::size_t bitOf(std::size_t s, const int row[9]) const;
    // Hash table.
    bool contains(std::uint64_t key) const;
    void insert(std::uint64_t key);
    void grow();

    int width_;                                   // races in a set: 9 - difference
    std::vector<std::array<std::uint8_t, 8>> races_;  // per set its races, width_ of them
    std::vector<std::uint64_t> masks_;            // per set: the bits of its races' start numbers in a packed row
    std::vector<std::uint64_t> bits_;             // bit tables, 16^width_ bits per set
    std::vector<std::uint64_t> slots_;            // hash table, open addressing, 0 = empty
    std::size_t used_ = 0;
    std::size_t rows_ = 0;
};

// ---- The drawing loop ----------------------------------------------------

// The restriction test of a drawn row: h[1..8] are its start numbers.
using SmartRowTest = std::function<bool(const int h[9])>;

// What the window sees of a running construction.
class SmartDrawObserver {
public:
    virtual ~SmartDrawObserver() = default;
    // A row was kept; n rows are kept now.
    virtual void kept(std::int32_t n) { (void)n; }
    // After every draw that did not complete the system (the place to let "Avbryt" in).
    virtual void afterDraw(std::int32_t n) { (void)n; }
};

// Draws rows into RowStore[1..8][1..n] until `wanted` rows are kept (never more
// than the store holds) or AbortRequested is set after a draw. Every candidate
// takes eight draws, race 1 first; it is kept when it passes the test and
// differs from every kept row in at least `difference` races. Returns n.
std::int32_t DrawSmartRows(SharedData& d, const SmartDrawLists& lists, int difference, std::int32_t wanted,
                           SmartDrawSource& draws, const SmartRowTest& passes, SmartDrawObserver& observer);
