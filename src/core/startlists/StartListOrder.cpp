/*
 * Produces the start-list window's row orders through one exchange sort over slots 1..15, and
 * turns the window's row tops, panel lefts and mouse coordinates into rows, races and drop
 * targets. BetPercentOrder copies the order it builds into that race's OwnOrder while
 * OwnOrderSeeded is 0; FinishBetPercentOrdering sets the flag, which stops later calls from
 * overwriting it. DropAt's direction and target row are the inputs MoveInOwnOrder takes.
 */
#include "startlists/StartListOrder.h"

#include <utility>

namespace StartListOrder {

namespace {

template <typename Before>
RowOrder ExchangeSort(const int32 values[17], Before before)
{
    int32 v[16] = {};
    RowOrder s{};
    for (int i = 1; i <= MaxStartNr; ++i) {
        v[i] = values[i];
        s[i] = i;
    }
    // Pass i compares slot i with every later slot and swaps when before(later, earlier), moving
    // the start numbers in s along with their values, so slot i ends with the first value of slots
    // i..15.
    for (int i = 1; i < MaxStartNr; ++i)
        for (int k = i + 1; k <= MaxStartNr; ++k)
            if (before(v[k], v[i])) {
                std::swap(v[i], v[k]);
                std::swap(s[i], s[k]);
            }
    return s;
}

}  // namespace

RowOrder Descending(const int32 values[17])
{
    return ExchangeSort(values, [](int32 later, int32 earlier) { return earlier < later; });
}

RowOrder ByOdds(const int32 oddsValue[17])
{
    // Zero odds lose every comparison: for odds 0, 25, 99999 the passes give 25, 0, 99999 and then
    // 25, 99999, 0.
    return ExchangeSort(oddsValue,
                        [](int32 later, int32 earlier) { return (later > 0 && later < earlier) || earlier == 0; });
}

RowOrder ByStartNumber()
{
    RowOrder s{};
    for (int i = 1; i <= MaxStartNr; ++i)
        s[i] = i;
    return s;
}

RowOrder BetPercentOrder(SharedData& d, int race)
{
    const RowOrder s = Descending(d.BetPercent[race]);
    if (d.OwnOrderSeeded == 0)
        for (int p = 1; p <= MaxStartNr; ++p)
            d.OwnOrder[race][p] = s[p];
    return s;
}

void FinishBetPercentOrdering(SharedData& d) { d.OwnOrderSeeded = 1; }

int RowAtTop(const int32 rowTop[16], int top)
{
    for (int p = 1; p <= MaxStartNr; ++p)
        if (rowTop[p] == top)
            return p;
    return 0;
}

int DragSourceRow(const int32 rowTop[16], int sourceTop, int keep)
{
    int row = keep;
    for (int i = 1; i <= MaxStartNr; ++i)
        if (rowTop[i] - 8 < sourceTop)
            row = i;
    return row;
}

Drop DropAt(const int32 rowTop[16], int dropTop, int sourceTop)
{
    Drop drop;
    if (dropTop < sourceTop)
        drop.direction = 1;
    else if (dropTop > sourceTop)
        drop.direction = 2;
    for (int i = 1; i <= MaxStartNr; ++i)
        if (drop.direction != 0 && dropTop > rowTop[i])
            drop.targetRow = drop.direction == 1 ? i + 1 : i;
    return drop;
}

void MoveInOwnOrder(int32 ownOrder[16], int from, int to, int direction)
{
    if (direction == 1) {
        ownOrder[0] = ownOrder[from];
        for (int j = from - 1; j >= to; --j)
            ownOrder[j + 1] = ownOrder[j];
        ownOrder[to] = ownOrder[0];
    } else if (direction == 2) {
        ownOrder[0] = ownOrder[from];
        for (int j = from + 1; j <= to; ++j)
            ownOrder[j - 1] = ownOrder[j];
        ownOrder[to] = ownOrder[0];
    }
}

int RaceOfPanelCode(int code) { return code > 99 ? code / 100 : code / 10; }

int RaceUnder(const int firstPanelLeft[9], int x)
{
    int race = 1;
    for (int r = 2; r <= Races; ++r)
        if (x > firstPanelLeft[r])
            race = r;
    return race;
}

int RowUnder(const int32 rowTop[16], int y)
{
    int row = 1;
    for (int p = 2; p <= MaxStartNr; ++p)
        if (y > rowTop[p])
            row = p;
    return row;
}

}  // namespace StartListOrder
