#pragma once
// The group-condition grid's presses on the main window. ConditionClickCode carries
// the pressed cell: 10 x group + race for a group cell, the count for a count cell.

#include <QString>

// A press on a group cell of visible row 1..4: toggles the cell of the condition in
// view, recolours it and the counts that became possible or impossible.
void ToggleConditionCellRow(int row);
// A press on a possible count cell of visible row 1..4: makes the results stale and
// toggles the count between allowed and forbidden.
void ToggleConditionCountRow(int row);
// Recounts the conditions in use and shows the number when it changed.
void CountUsedConditions();

// "Villkor, " + n + " st".
QString UsedConditionsText(int n);
