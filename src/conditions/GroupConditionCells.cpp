#include "conditions/GroupConditionCells.h"

#include <QLabel>
#include <QScrollBar>

#include "conditions/GroupConditions.h"
#include "conditions/InvalidateResults.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "gridpaint/ConditionRows.h"
#include "mainwindow/Marking.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "platform/Dialogs.h"
#include "reduction/TReduceraF.h"

namespace {

int ConditionInView(int row) { return V75x->RullistV->value() + row - 1; }

}  // namespace

QString UsedConditionsText(int n) { return QStringLiteral("Villkor, %1 st").arg(n); }

void ToggleConditionCellRow(int row, int race, int group)
{
    const int c = ConditionInView(row);
    const GroupCellToggle t = ToggleConditionCell(G, c, race, group);
    PaintConditionGroupCell(row, race, group, t.marked);
    for (int count : t.countsChanged)
        PaintConditionCountCell(row, count, c);
    CountUsedConditions();
}

void ToggleConditionCountRow(int row, int count)
{
    InvalidateResults(Stale::ConditionChange);
    const int c = ConditionInView(row);
    ToggleConditionCount(G, c, count);
    PaintConditionCountCell(row, count, c);
}

void CountUsedConditions()
{
    if (RecountUsedConditions(G))
        Model().setText(MainText::UsedConditions, UsedConditionsText(G.ConditionUsedCount));
}

void TV75x::ConditionCellMouseDown(int row, int race, int group)
{
    ToggleConditionCellRow(row, race, group);
}

void TV75x::CountCellMouseDown(int row, int count)
{
    // A count the condition cannot reach takes no press.
    if (G.ConditionCountDisabled[count][ConditionInView(row)] == 0)
        ToggleConditionCountRow(row, count);
}

void TV75x::RullistVChange() { PaintConditionRows(); }

void TV75x::Button12Click()
{
    if (!AskYesNo(QStringLiteral("Ska vi ta bort alla villkor?")))
        return;
    ClearGroupConditions(G);
    Model().setText(MainText::UsedConditions, UsedConditionsText(0));
    RecountSingleCoupon();
    ClearConditionRows();
    G.HorseSharesShown = 0;
    Model().setText(MainText::RowSummary, QStringLiteral("x"));
    G.SystemCurrent = 0;
    G.IsSingleRowSystem = 0;
    ReduceraF->ResetCouponState();
}
