#pragma once
// The single-row list of races 1..7: each row's reserves by the reserve rule,
// the scroll range and page step for the row count, the blanking of the rows
// just past the end and each horse's share of the rows. No widgets.

#include <QString>

#include "core/SharedData.h"

constexpr int SingleRowRaces = 7;
constexpr int SingleRowColumns = 10;

// The reserves of a row whose entry in `race` is `entry`, by d.ReserveMode:
// [0] = count, [1] and [2] = first and second (0 = none).
void SingleRowReserves(const SharedData& d, int race, int32 entry, byte (&reserves)[3]);
// "0", "12" or "12,13".
QString SingleRowReserveText(const byte (&reserves)[3]);

// The scroll bar's maximum: the first row of the last ten, at least 1.
int SingleRowScrollMax(int32 rowCount);
// The page step for the row count; below 30 rows it keeps `current`.
int SingleRowPageStep(int32 rowCount, int current);

// Sets the ten rows after the last one to 0 in races 1..7, as far as the table reaches.
void BlankRowsPastEnd(SharedData& d);
// Per race 1..7 and start number 1..15 the share of rows 1..RowCount that play
// the horse, in whole percent (halves to the even neighbour); 0 without rows.
void SingleRowShares(const SharedData& d, int32 (&shares)[SingleRowRaces + 1][MaxStartNr + 1]);
