/*
 * Keeps each race's reserve row as two tables indexed by label: ReserveLabelHorse gives the horse
 * a label shows, and ReserveLabelSlot gives the slot it stands at. The row is laid out with
 * BuildReserveRowInGroupOrder and can be checked with ReserveRowIsWhole. A drag goes through
 * ReserveDropSlot and then MoveReserveLabel, which change only the slot table. ReadReserveRow
 * turns the slot table back into an order by slot.
 */
#include "output/ReserveRows.h"

#include <cmath>

ReserveSlotGeometry ComputeReserveSlots(int shapeLeft, int shapeWidth, int labelWidth)
{
    ReserveSlotGeometry g;
    g.dragOffset = shapeLeft - static_cast<int>(std::nearbyint(labelWidth / 2.0));
    // 14 pitches of 1.375 widths plus one label: 20.25 label widths.
    g.x[1] = shapeLeft + static_cast<int>(std::nearbyint((shapeWidth - 20.25 * labelWidth) / 2.0));
    for (int s = 2; s <= 16; ++s)
        g.x[s] = g.x[1] + static_cast<int>(std::nearbyint((s - 1) * 11.0 * labelWidth / 8.0));
    return g;
}

void BuildReserveRowInGroupOrder(SharedData& d, int race)
{
    int n = 0;
    // Groups 1..4 first, the unmarked (0) last.
    for (int pass = 1; pass <= 5; ++pass) {
        // Passes 1..4 give groups 1..4 and pass 5 gives 0, which takes every horse whose group is
        // outside 1..4.
        const int group = pass % 5;
        for (int h = 1; h <= MaxStartNr; ++h) {
            const int g = d.HorseGroups[race][0][h];
            const bool inPass = group == 0 ? (g < 1 || g > 4) : g == group;
            if (inPass)
                d.ReserveLabelHorse[race][++n] = static_cast<byte>(h);
        }
    }
    // Label i starts at slot i, so the row reads in the order just built.
    for (int i = 1; i <= MaxStartNr; ++i)
        d.ReserveLabelSlot[race][i] = static_cast<byte>(i);
}

bool ReserveRowIsWhole(const SharedData& d, int race)
{
    bool horseSeen[16] = {}, slotSeen[16] = {};
    for (int n = 1; n <= MaxStartNr; ++n) {
        const int h = d.ReserveLabelHorse[race][n], s = d.ReserveLabelSlot[race][n];
        if (h < 1 || h > MaxStartNr || s < 1 || s > MaxStartNr || horseSeen[h] || slotSeen[s])
            return false;
        horseSeen[h] = slotSeen[s] = true;
    }
    return true;
}

int ReserveDropSlot(const int (&slotX)[17], int dropLeft, int fromSlot)
{
    int s = 16;
    for (int i = 1; i <= 16; ++i) {
        if (slotX[i] >= dropLeft) {
            s = i;
            break;
        }
    }
    // From slot 3, a drop between x[6] and x[7] finds 7 and takes 6; from slot 9 the same drop
    // takes 7.
    return fromSlot < s ? s - 1 : s;
}

namespace {
int LabelAtSlot(const byte (&labelSlot)[16], int slot, int except)
{
    for (int n = 1; n <= MaxStartNr; ++n)
        if (n != except && labelSlot[n] == slot)
            return n;
    return 0;
}
}  // namespace

void MoveReserveLabel(byte (&labelSlot)[16], int label, int dropSlot)
{
    const int from = labelSlot[label];
    // Label at 5 dropped at 2: the labels at 4, 3 and 2 move to 5, 4 and 3, freeing slot 2.
    if (dropSlot < from) {
        for (int j = from - 1; j >= dropSlot; --j)
            if (int n = LabelAtSlot(labelSlot, j, label))
                labelSlot[n] = static_cast<byte>(j + 1);
    } else if (dropSlot > from) {
        for (int j = from + 1; j <= dropSlot; ++j)
            if (int n = LabelAtSlot(labelSlot, j, label))
                labelSlot[n] = static_cast<byte>(j - 1);
    }
    labelSlot[label] = static_cast<byte>(dropSlot);
}

void ReadReserveRow(const SharedData& d, int race, byte (&order)[16])
{
    for (int n = 1; n <= MaxStartNr; ++n) {
        const int slot = d.ReserveLabelSlot[race][n];
        if (slot >= 1 && slot <= MaxStartNr)
            order[slot] = d.ReserveLabelHorse[race][n];
    }
}

void StoreOwnReserveOrder(SharedData& d)
{
    for (int r = 1; r <= Races; ++r)
        ReadReserveRow(d, r, d.OwnReserveOrder[r]);
}
