/*
 * Serves the single-row list of races 1..7 by turning the row count and RowStore into what the
 * list shows: each entry's reserves through the shared reserve rule and their text, the scroll
 * maximum and page step, the blanking of rows just past the end, and each horse's percentage
 * share. The functions share no state of their own and read RowCount and RowStore as they stand
 * when called.
 */
#include "reduction/SingleRowList.h"

#include <algorithm>
#include <cmath>

#include "output/CouponDecoder.h"

void SingleRowReserves(const SharedData& d, int race, int32 entry, byte (&reserves)[3])
{
    // A single row is a coupon with one horse; an entry outside 1..15 plays none.
    byte marks[16] = {};
    if (entry >= 1 && entry <= MaxStartNr)
        marks[entry] = 1;
    ApplyReserveRule(d.ReserveMode, d.OwnReserveOrder[race], d.FixedReserves[race], marks, reserves);
}

QString SingleRowReserveText(const byte (&reserves)[3])
{
    if (reserves[0] == 1)
        return QString::number(reserves[1]);
    if (reserves[0] == 2)
        return QString::number(reserves[1]) + QLatin1Char(',') + QString::number(reserves[2]);
    return QStringLiteral("0");
}

// With 25 rows the maximum is 16, the first of the last ten rows; below 11 rows it stays at 1.
int SingleRowScrollMax(int32 rowCount) { return rowCount < 11 ? 1 : rowCount - 9; }

int SingleRowPageStep(int32 rowCount, int current)
{
    struct Threshold {
        int32 above;
        int step;
    };
    // Checked from the largest threshold down, and the first one the count exceeds wins: 6,000
    // rows step by 100, 30 rows by 10, and 29 rows keep `current`.
    static constexpr Threshold thresholds[] = {{49999, 1000}, {19999, 400}, {9999, 200},
                                               {4999, 100},   {999, 50},    {29, 10}};
    for (const Threshold& t : thresholds)
        if (rowCount > t.above)
            return t.step;
    return current;
}

void BlankRowsPastEnd(SharedData& d)
{
    const int32 lastRow = std::min(MaxRows, d.RowStore.capacity());
    // The row is int64 so that RowCount plus the ten columns cannot overflow int32, and lastRow
    // keeps the writes inside the store.
    for (int64 row = int64(d.RowCount) + 1; row <= int64(d.RowCount) + SingleRowColumns && row <= lastRow; ++row)
        for (int r = 1; r <= SingleRowRaces; ++r)
            d.RowStore[r][row] = 0;
}

void SingleRowShares(const SharedData& d, int32 (&shares)[SingleRowRaces + 1][MaxStartNr + 1])
{
    for (auto& race : shares)
        std::fill(std::begin(race), std::end(race), 0);
    if (d.RowCount <= 0)
        return;
    const int32 rows = std::min(d.RowCount, d.RowStore.capacity());
    for (int r = 1; r <= SingleRowRaces; ++r) {
        int32 counts[MaxStartNr + 1] = {};
        const int32* column = d.RowStore[r];
        for (int32 row = 1; row <= rows; ++row)
            if (column[row] >= 1 && column[row] <= MaxStartNr)
                ++counts[column[row]];
        for (int h = 1; h <= MaxStartNr; ++h)
            shares[r][h] = static_cast<int32>(std::nearbyint(double(counts[h] * 100) / d.RowCount));
    }
}
