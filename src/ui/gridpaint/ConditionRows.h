#pragma once
// Painting and blanking the four visible rows of the main window's group-condition
// grid. Visible row k (1..4) shows condition RullistV position + k - 1.

#include <QColor>

struct SharedData;

struct CellColours {
    QColor background, foreground;
};

// A group cell: the group's colour with a black font when marked, else white with silver.
CellColours ConditionGroupLook(int group, bool marked);
// A count cell of condition c: white with silver while the count cannot occur,
// else red (forbidden) or lime (allowed) with a black font.
CellColours ConditionCountLook(const SharedData& d, int count, int condition);

// Recolours one cell of visible row k on the main window.
void PaintConditionGroupCell(int row, int race, int group, bool marked);
void PaintConditionCountCell(int row, int count, int condition);

// Numbers and every cell of the four visible rows from the tables at the scroll position.
void PaintConditionRows();
// Every group and count cell of the four visible rows white with a silver font;
// touches no table and no number.
void ClearConditionRows();
