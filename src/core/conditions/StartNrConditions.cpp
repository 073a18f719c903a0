/*
 * Maintains the start-number condition tables behind the editor. Each editing path that changes
 * marks ends in RecountStartNrCondition, which derives K from the marks and rewrites the
 * condition's used flag, StartNrCondUsedCount and all nine disabled flags. ToggleStartNrMark and
 * PruneStartNrMarks leave that recount to their caller. The copy buffer in SharedData carries one
 * condition from CopyStartNrCondition to PasteStartNrCondition.
 */
#include "conditions/StartNrConditions.h"

#include <cstring>

#include "core/SharedData.h"

bool RecountStartNrCondition(SharedData& d, int c)
{
    int k = 0;
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            if (d.StartNrCondMarks[r][h][c] == 1) {
                ++k;
                break;
            }

    bool usedCountChanged = false;
    // The used count moves only when a used flag changes, so it stays equal to the number of
    // conditions holding a mark however often this runs.
    if (k == 0 && d.StartNrCondUsed[c] == 1) {
        d.StartNrCondUsed[c] = 0;
        --d.StartNrCondUsedCount;
        usedCountChanged = true;
    } else if (k > 0 && d.StartNrCondUsed[c] == 0) {
        d.StartNrCondUsed[c] = 1;
        ++d.StartNrCondUsedCount;
        usedCountChanged = true;
    }
    // Example: K = 3 enables counts 0..3 and disables 4..8; K = 0 enables only count 0 here, and
    // the next step disables that too.
    for (int j = 0; j <= 8; ++j)
        d.StartNrCondDisabled[j][c] = j <= k ? 0 : 1;
    if (k == 0)
        d.StartNrCondDisabled[0][c] = 1;
    return usedCountChanged;
}

void PruneStartNrMarks(SharedData& d)
{
    // A horse is in no group when HorseGroups[r][0][h] is 0. Its marks are removed, but nothing is
    // recounted, so the used and disabled flags lag until RecountAllStartNrConditions runs.
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            if (d.HorseGroups[r][0][h] == 0)
                for (int c = 1; c <= MaxConditions; ++c)
                    d.StartNrCondMarks[r][h][c] = 0;
}

bool RecountAllStartNrConditions(SharedData& d)
{
    bool changed = false;
    for (int c = 1; c <= MaxConditions; ++c)
        changed |= RecountStartNrCondition(d, c);
    return changed;
}

int RecountActiveStartNrConditions(SharedData& d)
{
    int n = 0;
    for (int c = 1; c <= MaxConditions; ++c)
        if (d.StartNrCondActive[c] == 1)
            ++n;
    d.StartNrCondActiveCount = n;
    return n;
}

bool ToggleStartNrMark(SharedData& d, int c, int race, int startNr)
{
    byte& mark = d.StartNrCondMarks[race][startNr][c];
    mark = mark == 1 ? 0 : 1;
    return mark == 1;
}

bool ToggleStartNrForbidden(SharedData& d, int c, int count)
{
    byte& flag = d.StartNrCondForbidden[count][c];
    flag = flag == 1 ? 0 : 1;
    return flag == 1;
}

void SetStartNrComment(SharedData& d, int c, const QString& text) { d.StartNrCondComment[c] = ShortText(text); }

void CopyStartNrCondition(SharedData& d, int c, const QString& commentBoxText)
{
    StartNrCondClip& clip = d.StartNrCondClipboard;
    for (int j = 0; j <= 8; ++j) {
        clip.Forbidden[j] = d.StartNrCondForbidden[j][c];
        clip.Disabled[j] = d.StartNrCondDisabled[j][c];
    }
    for (int r = 0; r <= Races; ++r)
        for (int h = 0; h <= MaxStartNr; ++h)
            clip.Marks[r][h] = d.StartNrCondMarks[r][h][c];
    clip.Filled = true;
    // The whole box text is kept; PasteStartNrCondition shortens it through SetStartNrComment.
    clip.Comment = commentBoxText;
}

bool PasteStartNrCondition(SharedData& d, int c)
{
    const StartNrCondClip& clip = d.StartNrCondClipboard;
    if (!clip.Filled)
        return false;
    for (int j = 0; j <= 8; ++j) {
        d.StartNrCondForbidden[j][c] = clip.Forbidden[j];
        d.StartNrCondDisabled[j][c] = clip.Disabled[j];
    }
    for (int r = 0; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            d.StartNrCondMarks[r][h][c] = clip.Marks[r][h];
    SetStartNrComment(d, c, clip.Comment);
    // The pasted disabled flags are overwritten here from the pasted marks, and the used flag and
    // used count follow the new K.
    RecountStartNrCondition(d, c);
    return true;
}

void DeleteStartNrCondition(SharedData& d, int c)
{
    for (int j = 0; j <= 8; ++j) {
        d.StartNrCondForbidden[j][c] = 0;
        d.StartNrCondDisabled[j][c] = 0;
    }
    for (int r = 0; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            d.StartNrCondMarks[r][h][c] = 0;
    d.StartNrCondComment[c].clear();
    RecountStartNrCondition(d, c);
}

void ClearAllStartNrConditions(SharedData& d)
{
    // The used count and the used flags are zeroed together, so the recount below finds no used
    // flag to change and only disables every count.
    d.StartNrCondUsedCount = 0;
    for (int c = 1; c <= MaxConditions; ++c) {
        d.StartNrCondComment[c].clear();
        d.StartNrCondUsed[c] = 0;
    }
    std::memset(d.StartNrCondMarks, 0, sizeof d.StartNrCondMarks);
    std::memset(d.StartNrCondForbidden, 0, sizeof d.StartNrCondForbidden);
    // With no mark left no count can occur; recounting now keeps the count labels
    // from offering counts until the next repaint.
    RecountAllStartNrConditions(d);
}
