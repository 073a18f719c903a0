/*
 * Colours the main window's condition grids from the shared tables. The look functions pick
 * colours from a group mark or a count's state, and the paint functions write them into CondGrid
 * and CountGrid. PaintConditionRows walks the four visible rows at the scroll bar's position,
 * numbering each one and painting all of its cells. ClearConditionRows blanks the same grids
 * without reading any table.
 */
#include "gridpaint/ConditionRows.h"

#include <QLabel>
#include <QScrollBar>

#include "core/SharedData.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "widgets/CellGrid.h"
#include "widgets/Colours.h"

using namespace Colours;

CellColours ConditionGroupLook(int group, bool marked)
{
    return marked ? CellColours{Group(group), Black} : CellColours{White, Silver};
}

CellColours ConditionCountLook(const SharedData& d, int count, int condition)
{
    // The disabled flag wins: a disabled count shows white on silver whatever ConditionCounts
    // holds for it.
    if (d.ConditionCountDisabled[count][condition] == 1)
        return {White, Silver};
    // Any non-zero count value paints red, not only 1.
    return {d.ConditionCounts[count][condition] != 0 ? Red : Lime, Black};
}

void PaintConditionGroupCell(int row, int race, int group, bool marked)
{
    const CellColours look = ConditionGroupLook(group, marked);
    V75x->CondGrid->setColors(V75x->CondGrid->indexOf(row, race, group), look.background, look.foreground);
}

void PaintConditionCountCell(int row, int count, int condition)
{
    const CellColours look = ConditionCountLook(G, count, condition);
    V75x->CountGrid->setColors(V75x->CountGrid->indexOf(row, count), look.background, look.foreground);
}

void PaintConditionRows()
{
    // Example: at scroll position 10 the labels read 10 to 13, and rows 1 to 4 show conditions 10
    // to 13.
    const int p = V75x->RullistV->value();
    for (int k = 1; k <= 4; ++k)
        V75x->Vnr[k]->setText(QString::number(p + k - 1));
    for (int k = 1; k <= 4; ++k) {
        const int c = p + k - 1;
        for (int r = 1; r <= Races; ++r)
            for (int g = 1; g <= Groups; ++g)
                PaintConditionGroupCell(k, r, g, G.ConditionCells[r][g][c] == 1);
        // Nine count cells per visible row, for counts 8 down to 0.
        for (int n = 8; n >= 0; --n)
            PaintConditionCountCell(k, n, c);
    }
}

void ClearConditionRows()
{
    for (int i = 0; i < V75x->CondGrid->count(); ++i)
        V75x->CondGrid->setColors(i, White, Silver);
    for (int i = 0; i < V75x->CountGrid->count(); ++i)
        V75x->CountGrid->setColors(i, White, Silver);
}
