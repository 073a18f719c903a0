/*
 * Scores the single rows against the known winners. ComputeOutlook counts, for each row, how many
 * of the first races it picked right. It then tallies the next race's picks over the rows that
 * share the best count. It uses row 0 of SingleRowCopy as scratch, so that row is overwritten on
 * each call. CountRowsOneMoreRight counts the rows that a tried winner in one race would lift to
 * exactly one more right.
 */
#include "grading/Outlook.h"

#include <algorithm>

#include "grading/ReserveOrder.h"

namespace {
// Single rows beyond the table's capacity do not exist.
int RowsOf(const SharedData& d) { return std::clamp(d.RowCount, 0, d.SingleRowCopy.capacity()); }
}  // namespace

OutlookResult ComputeOutlook(SharedData& d, int lastRace)
{
    OutlookResult out;
    // Keeps n + 1 a race: with Races 8, a lastRace of 8 becomes 7, so the tally is for race 8.
    const int n = std::clamp(lastRace, 1, Races - 1);
    const int rows = RowsOf(d);
    int32* count = d.SingleRowCopy[0];
    for (int k = 1; k <= rows; ++k)
        count[k] = 0;
    for (int j = 1; j <= n; ++j) {
        const int32 winner = d.CorrectRow[j];
        // A race with no winner yet adds to no row's count.
        if (winner == 0)
            continue;
        const int32* picks = d.SingleRowCopy[j];
        for (int k = 1; k <= rows; ++k)
            count[k] += picks[k] == winner ? 1 : 0;
    }
    for (int k = 1; k <= rows; ++k)
        out.best = std::max(out.best, int(count[k]));
    const int32* next = d.SingleRowCopy[n + 1];
    for (int k = 1; k <= rows; ++k) {
        const int32 h = next[k];
        // Start numbers outside 1..MaxStartNr stay out of the tally.
        if (count[k] == out.best && h >= 1 && h <= MaxStartNr)
            ++out.tally[h];
    }
    return out;
}

int32 CountRowsOneMoreRight(const SharedData& d, int nextRace, int rightsSoFar, int triedWinner)
{
    const int rows = RowsOf(d);
    int32 result = 0;
    for (int k = 1; k <= rows; ++k) {
        int correct = 0;
        for (int r = 1; r <= Races; ++r) {
            // Each race is judged on the substituted pick. At nextRace the tried winner replaces
            // the correct row, and a zero pick or winner never counts.
            const int pick = SubstitutePick(d, r, d.SingleRowCopy[r][k], 8);
            const int winner = r == nextRace ? triedWinner : d.CorrectRow[r];
            correct += (pick != 0 && winner != 0 && pick == winner) ? 1 : 0;
        }
        result += correct == rightsSoFar + 1 ? 1 : 0;
    }
    return result;
}
