#pragma once
// Horse marking on the three windows that show the marks, the one-coupon
// recount and the winner-count filter cells of the main window.

class QColor;

// Puts, moves or removes the horse that GroupClickCode names (group x 100 +
// start number) in one race, repaints it everywhere and recounts.
void MarkHorseGroup(int race);
// Brings everything that depends on the marks up to date: the one-coupon size,
// the stale results, the reserve warning and the winner-count locks.
void RecountSingleCoupon();
// Shows how many horses are marked.
void CountGroupedHorses();
// Toggles count WinnerFilterClickCode of a group and paints its cell.
void ToggleGroupWinnerCount(int group);
