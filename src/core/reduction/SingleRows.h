#pragma once
// Single rows over races 1..7 without widgets: the chances per horse and their
// percentages, the betting distribution file, and the random construction of
// a sorted set of single rows under the ticked restrictions.

#include <QString>
#include <QStringList>

#include <cstdint>

#include "core/FileReader.h"
#include "core/SharedData.h"
#include "reduction/ReductionEngine.h"
#include "reduction/SmartReduction.h"

constexpr int SingleRowRaces = 7;

// ---- Chances -------------------------------------------------------------

// Takes the text of chance edit (race, nr) into SmartPoints: a whole number
// 0..100 is stored, anything else keeps the stored chance. Returns false when
// the text is no whole number, so the edit must show the stored chance again.
bool TakeChanceText(SharedData& d, int race, int nr, const QString& text);

// ChanceSum[race] := the sum of the race's chances over all fifteen start numbers.
int32 UpdateChanceSum(SharedData& d, int race);

// Every chance of races 1..7 to `value`; race 8 keeps its chances.
void SetAllChances(SharedData& d, int value);
// The chances of races 1..7 from the points of one points condition (1..100).
void SetChancesFromCondition(SharedData& d, int condition);

// Whether some marked horse of the race has the percentage 0.
bool RaceHasMarkedZeroPercent(const SharedData& d, int race);

// ---- The betting distribution --------------------------------------------

// "OS.txt": two headings, a line not read, six races of 15 horse lines and a
// separator, and race 7's 15 lines; lines past these 114 are not read. A horse
// line is read at its 5th and 6th characters only; beside them stands what the
// list it was copied from shows of the horse (number, name, driver, odds), a
// line well under 1,000 characters. 1 MiB leaves over 4,000 characters in
// UTF-16 for each of the 114 lines.
constexpr int BettingDistributionLines = 3 + 6 * (MaxStartNr + 1) + MaxStartNr;
inline constexpr FileReader::Kind BettingDistributionKind{"en streckfördelning", 1 << 20, BettingDistributionLines};

struct BettingDistribution {
    QString heading;         // heading word of line 1, ", ", line 2
    int percent[8][16] = {};  // [race 1..7][start number 1..15]
};

// Reads the lines of "OS.txt"; false, with the reason in `error` and `out` as it
// was, when the file does not hold the blocks of races 1..6 or a percentage
// does not read as one.
bool ParseBettingDistribution(const QStringList& lines, BettingDistribution& out, QString& error);

// ---- The construction ----------------------------------------------------

struct SingleRowSettings {
    RowTestGates gates;     // payoutInterval is never used here
    int difference = 2;     // " Radskillnad " 1..5
    bool extend = false;    // "Utöka till ..." rather than "Nytt"
};

// What the window sees of a running construction.
class SingleRowObserver {
public:
    virtual ~SingleRowObserver() = default;
    // The checks passed and drawing begins with `present` rows.
    virtual void started(std::int32_t present) { (void)present; }
    // A row was kept; n rows are present now.
    virtual void kept(std::int32_t n) { (void)n; }
    // Asked after every drawn row; true stops the drawing (a left mouse press).
    virtual bool stopRequested() { return false; }
};

struct SingleRowOutcome {
    enum Kind { Built, ZeroPercentRace, CannotExtend, NoRowCount };
    Kind kind = Built;
    int race = 0;          // ZeroPercentRace: the highest race without a percentage
    std::int32_t rows = 0; // Built: the rows present at the end
};

// The whole construction on `d`: percentages from the chances, the checks of
// the start, the drawing of seven numbers per row (race 1 first) until
// SingleRowCount rows are present or the observer stops it, and the end:
// RowCount, SingleRowCount and IsSingleRowSystem; with rows, the rows sorted,
// a stale system flagged and no coupon of an earlier system left.
SingleRowOutcome ConstructSingleRows(SharedData& d, const SingleRowSettings& settings, SmartDrawSource& draws,
                                     SingleRowObserver& observer);

// Rows 1..n of RowStore ascending by their start numbers of races 1..7, race 1
// first; the race-0 entry of every row becomes 1. Race 8 is left as it was.
void SortSingleRows(SharedData& d, std::int32_t n);

// The price of n rows at 0.50 kr: "3,50" for 7 rows, "4" for 8.
QString SingleRowPriceText(std::int32_t n);
