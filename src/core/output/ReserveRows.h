#pragma once
// The rows of reserve labels behind the reserves window: each race's row shows
// the start numbers 1..15 on labels standing at slots 1..15, and the own reserve
// order is that row read left to right. Pure table arithmetic, no widgets.

#include "core/SharedData.h"

// Slot geometry of a row: x[1..15] the Left of each slot, x[16] a sentinel one
// pitch right of slot 15; dragOffset turns a mouse x within the row shape into
// the Left that centres the label under it.
struct ReserveSlotGeometry {
    int x[17] = {};
    int dragOffset = 0;
};

// The 15 labels at a pitch of 11/8 label widths, centred in the row shape.
ReserveSlotGeometry ComputeReserveSlots(int shapeLeft, int shapeWidth, int labelWidth);

// Lays race's row out afresh: the horses of group A, B, C, D, then the
// unmarked ones, each by ascending start number, at slots 1..15.
void BuildReserveRowInGroupOrder(SharedData& d, int race);

// True when both the horses and the slots of race's row hold 1..15 once each.
bool ReserveRowIsWhole(const SharedData& d, int race);

// The slot a label dragged from fromSlot takes when released at dropLeft:
// between two slot centres it takes the one towards where it started.
int ReserveDropSlot(const int (&slotX)[17], int dropLeft, int fromSlot);

// Moves label (1..15) of a row to dropSlot; the labels in between shift one slot
// towards where it came from.
void MoveReserveLabel(byte (&labelSlot)[16], int label, int dropSlot);

// Race's row read by slots into order; a slot outside 1..15 leaves its entry.
void ReadReserveRow(const SharedData& d, int race, byte (&order)[16]);
// OwnReserveOrder of every race := its row read by slots.
void StoreOwnReserveOrder(SharedData& d);
