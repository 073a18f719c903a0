// The main window's group-condition grid: its presses, its clearing and its painting.
#include "mainwindow/TV75x.h"

#include <QLabel>
#include <QScrollBar>

#include "conditions/GroupConditions.h"
#include "conditions/InvalidateResults.h"
#include "conditions/UsedConditions.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "mainwindow/Marking.h"
#include "platform/Dialogs.h"
#include "widgets/CellGrid.h"
#include "widgets/Colours.h"

using namespace Colours;

namespace {

struct CellColours {
    QColor background, foreground;
};

// A group cell: the group's colour with a black font when marked, else white with silver.
CellColours ConditionGroupLook(int group, bool marked)
{
    return marked ? CellColours{Group(group), Black} : CellColours{White, Silver};
}

// A count cell of condition c: white with silver while the count cannot occur,
// else red (forbidden) or lime (allowed) with a black font.
CellColours ConditionCountLook(const SharedData& d, int count, int condition)
{
    if (d.ConditionCountDisabled[count][condition] == 1)
        return {White, Silver};
    return {d.ConditionCounts[count][condition] != 0 ? Red : Lime, Black};
}

}  // namespace

int TV75x::ConditionInView(int row) const { return RullistV->value() + row - 1; }

void TV75x::ConditionCellMouseDown(int row, int race, int group)
{
    const int c = ConditionInView(row);
    const GroupCellToggle t = ToggleConditionCell(G, c, race, group);
    // The figures of the last construction stay on show; only the file differs.
    Model().markModified();
    PaintConditionGroupCell(row, race, group, t.marked);
    for (int count : t.countsChanged)
        PaintConditionCountCell(row, count, c);
    CountUsedConditions();
}

void TV75x::CountCellMouseDown(int row, int count)
{
    const int c = ConditionInView(row);
    // A count the condition cannot reach takes no press.
    if (G.ConditionCountDisabled[count][c] != 0)
        return;
    InvalidateResults(Stale::ConditionChange);
    ToggleConditionCount(G, c, count);
    PaintConditionCountCell(row, count, c);
}

void TV75x::RullistVChange() { PaintConditionRows(); }

void TV75x::Button12Click()
{
    if (!AskYesNo(QStringLiteral("Ska vi ta bort alla villkor?")))
        return;
    ClearGroupConditions(G);
    Model().setText(MainText::UsedConditions, UsedConditionsText(0));
    RecountSingleCoupon();
    Model().announceGroupConditionsCleared();
    G.HorseSharesShown = 0;
    Model().setText(MainText::RowSummary, QString::fromLatin1(StaleRowSummary));
    G.SystemCurrent = 0;
    G.IsSingleRowSystem = 0;
    Model().announceCouponStateReset();
}

void TV75x::PaintConditionGroupCell(int row, int race, int group, bool marked)
{
    const CellColours look = ConditionGroupLook(group, marked);
    CondGrid->setColors(CondGrid->indexOf(row, race, group), look.background, look.foreground);
}

void TV75x::PaintConditionCountCell(int row, int count, int condition)
{
    const CellColours look = ConditionCountLook(G, count, condition);
    CountGrid->setColors(CountGrid->indexOf(row, count), look.background, look.foreground);
}

void TV75x::PaintConditionRows()
{
    const int p = RullistV->value();
    for (int k = 1; k <= 4; ++k)
        Vnr[k]->setText(QString::number(p + k - 1));
    for (int k = 1; k <= 4; ++k) {
        const int c = p + k - 1;
        for (int r = 1; r <= Races; ++r)
            for (int g = 1; g <= Groups; ++g)
                PaintConditionGroupCell(k, r, g, G.ConditionCells[r][g][c] == 1);
        for (int n = 8; n >= 0; --n)
            PaintConditionCountCell(k, n, c);
    }
}

void TV75x::ClearConditionRows()
{
    for (int i = 0; i < CondGrid->count(); ++i)
        CondGrid->setColors(i, White, Silver);
    for (int i = 0; i < CountGrid->count(); ++i)
        CountGrid->setColors(i, White, Silver);
}
