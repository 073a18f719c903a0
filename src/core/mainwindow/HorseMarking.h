#pragma once
// Horse marks and the winner-count filter on the shared tables, without windows:
// the press on a group square, the one-coupon row count, the winner-count locks
// and the toggle of a filter cell.

#include <QString>

#include <array>

#include "core/SharedData.h"

// Applies a press on the square of a group for one horse: an unmarked horse is
// put into the group, a horse of another group moved there, and a horse already
// in it taken out of every group. Keeps the three views of HorseGroups in step.
// Returns the horse's group before the press.
int ApplyGroupPress(SharedData& d, int race, int group, int startNr);

// Marked horses of one race, and over all races.
int MarkedHorses(const SharedData& d, int race);
int GroupedHorseCount(const SharedData& d);
// Horses of a group over all races.
int GroupTotal(const SharedData& d, int group);

// Rows of the one coupon that holds every marked horse: the product of the
// races' marked-horse counts. 15 horses in all eight races pass 2^31.
int64 SingleCouponRowCount(const SharedData& d);
QString SingleCouponText(int64 rows);  // "Enkupongsystemet: ..."
QString HorseCountText(int horses);    // "17 hästar"

// [count 0..8][group 1..4]: 1 where the count cannot occur with the marks. A
// group with horses in m races can reach the counts 0..m; one without horses none.
using WinnerTable = std::array<std::array<byte, 5>, 9>;
WinnerTable WinnerCountLocksFor(const SharedData& d);

// Toggles a count of a group between allowed and forbidden, unless the count is
// outside 0..8 or locked. Returns whether it changed.
bool ToggleWinnerCountAllowed(SharedData& d, int group, int count);

// Every mark gone: elements 0..15 of every row of every race.
void ClearHorseGroups(SharedData& d);
// The start-number conditions lose their marks and counts; their "aktiv" boxes stay.
void ClearStartNrConditionMarks(SharedData& d);
