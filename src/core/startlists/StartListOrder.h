#pragma once
// The row orders of the start-list window and the arithmetic of its two mouse
// gestures (moving a row in the own order, marking a rectangle of rows), kept
// apart from the window so that they can be tested on plain tables.

#include <array>

#include "core/SharedData.h"

namespace StartListOrder {

// Start numbers by display row: [p] is the horse shown at row p (1..15); [0] unused.
using RowOrder = std::array<int, 16>;

// Highest value first. Equal values are only ever moved by exchanges with other
// values, so their order is the one this exchange sort leaves.
RowOrder Descending(const int32 values[17]);
// Lowest odds first, unreadable odds (99999) after them and start numbers
// without odds (0) last.
RowOrder ByOdds(const int32 oddsValue[17]);
RowOrder ByStartNumber();

// Orders race r by betting percentage; the first call of a run also makes that
// order the own order of every race (OwnOrderSeeded).
RowOrder BetPercentOrder(SharedData& d, int race);
void FinishBetPercentOrdering(SharedData& d);

// The display row whose top is top; 0 when the top is no row's.
int RowAtTop(const int32 rowTop[16], int top);
// The display row a dragged panel came from: the last row whose top less 8 lies
// above the panel's top. keep is returned when there is none.
int DragSourceRow(const int32 rowTop[16], int sourceTop, int keep);

// Where a dropped row goes: direction 0 none, 1 up, 2 down, and the target row.
struct Drop {
    int direction = 0;
    int targetRow = 1;
};
Drop DropAt(const int32 rowTop[16], int dropTop, int sourceTop);
// Moves the horse at position from to position to within one race's own order,
// shifting the positions between. Position 0 is used as scratch space.
void MoveInOwnOrder(int32 ownOrder[16], int from, int to, int direction);
// The race of a row panel's code (race and start number written together: 11, 19, 110, 815).
int RaceOfPanelCode(int code);

// The race column under x: the last race whose first panel's left lies left of x.
int RaceUnder(const int firstPanelLeft[9], int x);
// The display row under y: the last row from 2 on whose top lies above y.
int RowUnder(const int32 rowTop[16], int y);

}  // namespace StartListOrder
