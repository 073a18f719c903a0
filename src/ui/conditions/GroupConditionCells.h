#pragma once
// The group-condition grid's presses on the main window.

#include <QString>

// A press on the cell of a race and group in visible row 1..4: toggles the cell of
// the condition in view, recolours it and the counts that became possible or impossible.
void ToggleConditionCellRow(int row, int race, int group);
// A press on a possible count cell of visible row 1..4: makes the results stale and
// toggles the count between allowed and forbidden.
void ToggleConditionCountRow(int row, int count);
// Recounts the conditions in use and shows the number when it changed.
void CountUsedConditions();

// "Villkor, " + n + " st".
QString UsedConditionsText(int n);

// Also used by the main window's handlers in mainwindow/.
int ConditionInView(int row);
