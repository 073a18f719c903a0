/*
 * Keeps the group-condition tables in step as cells and counts are pressed. ToggleConditionCell
 * flips a cell, stores K in ConditionCells[0][0][c] and flips only the disabled flags next to K,
 * reporting each one that changed. This works only while the flags match the previous K, as
 * ClearGroupConditions leaves them for K = 0. RecountUsedConditions reads the stored K values, so
 * it reflects only toggles made before it runs.
 */
#include "conditions/GroupConditions.h"

#include <cstring>

#include "core/SharedData.h"

namespace {

// A race counts once however many of its groups are marked, because the break ends that race's
// group scan at its first marked cell.
int RacesWithMarkedCell(const SharedData& d, int c)
{
    int k = 0;
    for (int r = 1; r <= Races; ++r)
        for (int g = 1; g <= Groups; ++g)
            if (d.ConditionCells[r][g][c] == 1) {
                ++k;
                break;
            }
    return k;
}

}  // namespace

GroupCellToggle ToggleConditionCell(SharedData& d, int condition, int race, int group)
{
    const int c = condition;
    byte& cell = d.ConditionCells[race][group][c];
    cell = cell == 1 ? 0 : 1;

    GroupCellToggle result;
    result.marked = cell == 1;
    const int k = RacesWithMarkedCell(d, c);
    // Slot [0][0] is not a real cell: it holds K for RecountUsedConditions.
    d.ConditionCells[0][0][c] = static_cast<byte>(k);

    // One press moves K by at most one, so only the counts at its edge change.
    auto set = [&](int count, byte disabled) {
        d.ConditionCountDisabled[count][c] = disabled;
        result.countsChanged.push_back(count);
    };
    auto disabled = [&](int count) { return d.ConditionCountDisabled[count][c]; };
    if (k == 0) {
        if (disabled(0) == 0) {
            set(0, 1);
            set(1, 1);
        }
    } else if (k == 1) {
        if (disabled(0) == 1) {
            set(0, 0);
            set(1, 0);
        }
        if (disabled(2) == 0)
            set(2, 1);
    } else {
        // Example: K rising from 2 to 3 enables count 3 and, if it is still enabled, disables 4; K
        // falling from 4 to 3 finds 3 already enabled and disables 4.
        if (disabled(k) == 1)
            set(k, 0);
        if (k < 8 && disabled(k + 1) == 0)
            set(k + 1, 1);
    }
    return result;
}

bool ToggleConditionCount(SharedData& d, int condition, int count)
{
    byte& flag = d.ConditionCounts[count][condition];
    flag = flag == 1 ? 0 : 1;
    return flag == 1;
}

bool RecountUsedConditions(SharedData& d)
{
    int n = 0;
    for (int c = 1; c <= MaxConditions; ++c)
        if (d.ConditionCells[0][0][c] != 0)
            ++n;
    if (n == d.ConditionUsedCount)
        return false;
    d.ConditionUsedCount = static_cast<byte>(n);
    return true;
}

void ClearGroupConditions(SharedData& d)
{
    std::memset(d.ConditionCells, 0, sizeof d.ConditionCells);
    std::memset(d.ConditionCounts, 0, sizeof d.ConditionCounts);
    std::memset(d.ConditionCountDisabled, 1, sizeof d.ConditionCountDisabled);
    d.ConditionUsedCount = 0;
}
