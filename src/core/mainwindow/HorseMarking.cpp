/*
 * Works on HorseGroups[race]. Row 0 maps each start number to its group (0 when unmarked), rows
 * 1..4 hold a 1 for each member, and element 0 of rows 1..4 counts the members. ApplyGroupPress
 * changes all three together. The counting functions read only the element-0 counts, so they stay
 * correct only while every change keeps those counts in step.
 */
#include "mainwindow/HorseMarking.h"

#include <cstring>

int ApplyGroupPress(SharedData& d, int race, int group, int startNr)
{
    auto& hg = d.HorseGroups[race];
    const int before = hg[0][startNr];
    // Pressing the horse's own group clears it from every row; pressing another group moves it
    // there and decrements its old group's count.
    if (before == group) {
        hg[0][startNr] = 0;
        hg[before][startNr] = 0;
        --hg[before][0];
    } else {
        hg[0][startNr] = static_cast<byte>(group);
        hg[group][startNr] = 1;
        ++hg[group][0];
        if (before != 0) {
            hg[before][startNr] = 0;
            --hg[before][0];
        }
    }
    return before;
}

int MarkedHorses(const SharedData& d, int race)
{
    int n = 0;
    for (int g = 1; g <= Groups; ++g)
        n += d.HorseGroups[race][g][0];
    return n;
}

int GroupedHorseCount(const SharedData& d)
{
    int n = 0;
    for (int r = 1; r <= Races; ++r)
        n += MarkedHorses(d, r);
    return n;
}

int GroupTotal(const SharedData& d, int group)
{
    int n = 0;
    for (int r = 1; r <= Races; ++r)
        n += d.HorseGroups[r][group][0];
    return n;
}

int64 SingleCouponRowCount(const SharedData& d)
{
    int64 rows = 1;
    for (int r = 1; r <= Races; ++r)
        rows *= MarkedHorses(d, r);
    return rows;
}

QString SingleCouponText(int64 rows)
{
    QString text = QStringLiteral("Enkupongsystemet: ");
    if (rows == 1)
        return text + QStringLiteral("1 rad");
    // Six digits and more take the short ending so the text keeps its room.
    return text + QString::number(rows) + (rows < 100000 ? QStringLiteral(" rader") : QStringLiteral(" r"));
}

QString HorseCountText(int horses)
{
    return horses == 1 ? QStringLiteral("1 häst") : QString::number(horses) + QStringLiteral(" hästar");
}

WinnerTable WinnerCountLocksFor(const SharedData& d)
{
    WinnerTable locks{};
    for (int g = 1; g <= Groups; ++g) {
        int races = 0;
        for (int r = 1; r <= Races; ++r)
            if (d.HorseGroups[r][g][0] > 0)
                ++races;
        // Every count above the number of races where the group has horses is locked; a group
        // marked in 3 races locks 4..8.
        for (int k = 1; k <= 8; ++k)
            locks[k][g] = k > races ? 1 : 0;
        // Count 0 shares count 1's lock, so 0 is locked for a group without horses and open for
        // one with horses.
        locks[0][g] = locks[1][g];
    }
    return locks;
}

bool ToggleWinnerCountAllowed(SharedData& d, int group, int c)
{
    if (c < 0 || c > 8 || d.WinnerCountLocked[c][group] == 1)
        return false;
    d.WinnerCountAllowed[c][group] = d.WinnerCountAllowed[c][group] == 0 ? 1 : 0;
    return true;
}

void ClearHorseGroups(SharedData& d)
{
    for (int r = 1; r <= Races; ++r)
        for (int row = 0; row <= Groups; ++row)
            for (int e = 0; e <= MaxStartNr; ++e)
                d.HorseGroups[r][row][e] = 0;
}

void ClearStartNrConditionMarks(SharedData& d)
{
    std::memset(d.StartNrCondMarks, 0, sizeof d.StartNrCondMarks);
    std::memset(d.StartNrCondForbidden, 0, sizeof d.StartNrCondForbidden);
    // Every count of every condition returns to disabled (1), while the marks and forbidden counts
    // are zeroed.
    for (int k = 0; k <= 8; ++k)
        for (int c = 1; c <= MaxConditions; ++c)
            d.StartNrCondDisabled[k][c] = 1;
    d.StartNrCondUsedCount = 0;
    std::memset(d.StartNrCondUsed, 0, sizeof d.StartNrCondUsed);
}
