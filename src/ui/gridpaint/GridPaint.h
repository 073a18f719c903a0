#pragma once
// Painting the group marks onto the main window, the start-list window and the
// smart-reduction window, and blanking those grids and the winner-count cells.
// Display only: nothing here reads a table but the painters, nothing writes one.

class QColor;

// One horse's look, the pieces that marking and painting share.
// The main window's square of a group: the start number on the group's colour, or empty and white.
void ShowMarkSquare(int race, int group, int startNr, bool marked);
// The main window's share label and the smart-reduction window's four controls.
void ShowHorseShareColour(int race, int startNr, const QColor& colour);
// The start-list row: panel, name, odds and percentage labels, and the name's bold.
void ShowStartListRow(int race, int startNr, const QColor& colour, bool bold);

// Every horse of all three windows gets the look of a horse in no group. Hidden
// start-list rows stay hidden.
void ClearCouponGrids();
// The 36 winner-count cells white with a silver font, the look of a count that cannot occur.
void ClearWinnerCountCells();

// After a load: every horse flagged in a group row of HorseGroups is painted on
// the main window and the smart-reduction window. Only paints, never blanks.
void PaintCouponGroups();
// After a load: every start-list row painted from the group row of HorseGroups.
void PaintStartListGroups();
