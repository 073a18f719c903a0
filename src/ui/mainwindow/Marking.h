#pragma once
// Horse marking on the three windows that show the marks, the one-coupon
// recount and the winner-count filter cells of the main window.

class QColor;

// A press on the square of a group (1..4) for a start number (1..15) of a race:
// puts, moves or removes the horse, repaints it everywhere and recounts.
void MarkHorseGroup(int race, int group, int startNr);
// Brings everything that depends on the marks up to date: the one-coupon size,
// the stale results, the reserve warning and the winner-count locks.
void RecountSingleCoupon();
// Shows how many horses are marked.
void CountGroupedHorses();
// Toggles a count (0..8) of a group and paints its cell.
void ToggleGroupWinnerCount(int group, int count);
