#pragma once
// The 100 group conditions: per condition a set of cells (race, group) and, per
// count 0..8 of races whose pick lies in a marked cell, whether such rows are
// forbidden. ConditionCells[0][0][c] holds K, the number of races with a marked
// cell; counts above K (all counts while K is 0) cannot occur and are disabled.

#include <vector>

struct SharedData;

// What a press on a group cell changed, so the window can repaint just that.
struct GroupCellToggle {
    bool marked = false;           // the pressed cell's state afterwards
    std::vector<int> countsChanged;  // counts whose disabled flag changed
};

// Toggles cell (race, group) of condition c, recomputes K
// and enables or disables the counts at K's edge. Forbidden flags are kept.
GroupCellToggle ToggleConditionCell(SharedData& d, int condition, int race, int group);

// Toggles the forbidden flag of count k of condition c; returns the new flag.
bool ToggleConditionCount(SharedData& d, int condition, int count);

// Recounts the conditions in use into ConditionUsedCount; true when it changed.
bool RecountUsedConditions(SharedData& d);

// Clears every cell and forbidden flag, disables every count, zeroes the used count.
void ClearGroupConditions(SharedData& d);
