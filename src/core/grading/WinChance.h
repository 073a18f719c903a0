#pragma once
// The win-chance calculation: every row of one marked horse per race 1..7 that
// passes the chosen tests, weighed by the product of its horses' smart points,
// and the expected rows with 7, 6 and 5 correct of a system drawn by weight.

#include <QString>
#include <functional>

#include "core/SharedData.h"

struct ChanceTests {
    bool winners = true;     // "Vinnare"
    bool conditions = true;  // "Villkor"
    bool abcd = true;        // "ABCD"
    bool startNumbers = false;
    bool points = false;
    bool other = false;
};

struct RowTestSetup;
// The row test on h[1..7]; limits holds the points products' limits (PrepareRowTest).
bool ChanceRowPasses(const SharedData& d, const ChanceTests& tests, const RowTestSetup& limits, const byte (&h)[8]);

struct ChanceSums {
    int64 kept = 0;
    double W = 0, W7 = 0, W6 = 0, W5 = 0;
    bool aborted = false;
};

// Runs the enumeration (race 7 turning fastest). afterRow is called after every
// row with the kept count and whether the row was kept; true stops the run.
// Requires a marked horse in every race 1..7.
ChanceSums ComputeChanceSums(const SharedData& d, const ChanceTests& tests,
                             const std::function<bool(int64 kept, bool keptThis)>& afterRow = {});

// "1 chans på n" below 1, else the rounded count; "1" whenever the shown number is 1.
QString ExpectedCountText(double expected);

struct ChanceTexts {
    QString chance[3];  // 7, 6, 5 correct
    QString value[3];
    QString sum;
    QString percent;
};
// Null when the kept rows weigh nothing: the values are then undefined.
bool ChanceResultTexts(const ChanceSums& s, const int32 (&payouts)[5], int32 rows, ChanceTexts& out);
