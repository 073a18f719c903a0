#pragma once
// The next-race outlook: the best number of correct picks of the system's
// single rows over races 1..N, and how many of those best rows pick each horse
// of race N + 1.

#include "core/SharedData.h"

struct OutlookResult {
    int best = 0;
    int32 tally[16] = {};  // [start number 1..15]
};

// Counts each single row's correct picks over races 1..lastRace (1..7) into
// SingleRowCopy[0][row] and tallies the best rows' picks in race lastRace + 1.
// rows: how many single rows to walk; RowCount when negative.
OutlookResult ComputeOutlook(SharedData& d, int lastRace, int rows = -1);

// The single rows of the system in SingleRowCopy: they stay when they are
// the rows the coupons play (the last construction packed them); otherwise
// (a loaded system, coupons thrown since) the coupons are expanded into it.
// Returns the number of single rows there.
int PrepareSingleRows(SharedData& d);

// The rows that have rightsSoFar + 1 correct picks over races 1..8 when
// triedWinner wins nextRace and the marked winners win elsewhere; scratched
// picks count as their substitutes (reserve order positions 1..8).
int32 CountRowsOneMoreRight(const SharedData& d, int nextRace, int rightsSoFar, int triedWinner);
