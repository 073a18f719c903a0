// The main window's marking squares, share labels and winner-count filter,
// redrawn from the tables when the model announces a change.
#include "mainwindow/TV75x.h"

#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "widgets/CellGrid.h"
#include "widgets/Colours.h"

using namespace Colours;

// Each model announcement is tied to the repaint of one grid, so a table changed without its
// announcement leaves its grid showing the old state.
void TV75x::FollowModelMarks()
{
    connect(&Model(), &SystemModel::horseGroupChanged, this, &TV75x::ShowHorseGroup);
    connect(&Model(), &SystemModel::marksCleared, this, &TV75x::ClearCouponGrids);
    connect(&Model(), &SystemModel::marksLoaded, this, &TV75x::PaintCouponGroups);
    connect(&Model(), &SystemModel::winnerFilterLoaded, this, &TV75x::PaintWinnerCountFilter);
    connect(&Model(), &SystemModel::groupConditionsCleared, this, &TV75x::ClearConditionRows);
    connect(&Model(), &SystemModel::groupConditionsLoaded, this, &TV75x::PaintConditionRows);
}

// A marked square shows its start number on the group's colour and an unmarked one is blank white;
// either way the cell keeps its font colour.
void TV75x::ShowMarkSquare(int race, int group, int startNr, bool marked)
{
    const int i = MarkGrid->indexOf(race, group, startNr);
    MarkGrid->setCaption(i, marked ? QString::number(startNr) : QString());
    MarkGrid->setColors(i, marked ? Group(group) : White, MarkGrid->cell(i).foreground);
}

namespace {

void SetShareColour(CellGrid* grid, int race, int startNr, const QColor& colour)
{
    const int i = grid->indexOf(race, startNr);
    grid->setColors(i, colour, grid->cell(i).foreground);
}

}  // namespace

// `before` is the group from before the change and row 0 of HorseGroups holds the current one. The
// old square is cleared before the new one is set, so equal groups end marked. Example: horse 3 of
// race 2 going from group 1 to 4 clears square (2,1,3), marks (2,4,3) and colours its share label
// in group 4.
void TV75x::ShowHorseGroup(int race, int startNr, int before)
{
    const int now = G.HorseGroups[race][0][startNr];
    if (before != 0)
        ShowMarkSquare(race, before, startNr, false);
    if (now != 0)
        ShowMarkSquare(race, now, startNr, true);
    SetShareColour(ShareGrid, race, startNr, now != 0 ? Group(now) : White);
}

// Reads no table: every square and share label is emptied whatever the marks hold.
void TV75x::ClearCouponGrids()
{
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            for (int g = 1; g <= Groups; ++g)
                ShowMarkSquare(r, g, h, false);
            SetShareColour(ShareGrid, r, h, White);
        }
}

// Groups are walked upward for each race, so a horse flagged in several groups gets all its
// squares marked and a share label in the highest group's colour.
void TV75x::PaintCouponGroups()
{
    for (int r = 1; r <= Races; ++r)
        for (int g = 1; g <= Groups; ++g)
            for (int h = 1; h <= MaxStartNr; ++h) {
                // Only a flag of exactly 1 counts; the group row and the counts are not read.
                if (G.HorseGroups[r][g][h] != 1)
                    continue;
                ShowMarkSquare(r, g, h, true);
                SetShareColour(ShareGrid, r, h, Group(g));
            }
}

// A locked count is white on silver whether allowed or not. The tables are indexed [count][group]
// while the grid takes (group, count).
void TV75x::PaintWinnerCountFilter()
{
    for (int g = 1; g <= Groups; ++g)
        for (int k = 0; k <= 8; ++k) {
            const int i = WinnerGrid->indexOf(g, k);
            if (G.WinnerCountLocked[k][g] == 1)
                WinnerGrid->setColors(i, White, Silver);
            else
                WinnerGrid->setColors(i, G.WinnerCountAllowed[k][g] == 1 ? Lime : Red, Black);
        }
}

// Reads no table; every cell becomes white on silver in any state.
void TV75x::ClearWinnerCountCells()
{
    for (int i = 0; i < WinnerGrid->count(); ++i)
        WinnerGrid->setColors(i, White, Silver);
}
