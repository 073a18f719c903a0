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

void ToggleConditionCellRow(int row)
{
    const int c = ConditionInView(row);
    const int group = G.ConditionClickCode / 10;
    const int race = G.ConditionClickCode - 10 * group;
    const GroupCellToggle t = ToggleConditionCell(G, c, race, group);
    PaintConditionGroupCell(row, race, group, t.marked);
    for (int count : t.countsChanged)
        PaintConditionCountCell(row, count, c);
    CountUsedConditions();
}

void ToggleConditionCountRow(int row)
{
    InvalidateResults(Stale::ConditionChange);
    const int c = ConditionInView(row);
    ToggleConditionCount(G, c, G.ConditionClickCode);
    PaintConditionCountCell(row, G.ConditionClickCode, c);
}

void CountUsedConditions()
{
    if (RecountUsedConditions(G))
        Model().setText(MainText::UsedConditions, UsedConditionsText(G.ConditionUsedCount));
}

void TV75x::ConditionCellMouseDown(int row, int race, int group)
{
    G.ConditionClickCode = 10 * group + race;
    ToggleConditionCellRow(row);
}

void TV75x::CountCellMouseDown(int row, int count)
{
    G.ConditionClickCode = count;
    // A count the condition cannot reach takes no press.
    if (G.ConditionCountDisabled[count][ConditionInView(row)] == 0)
        ToggleConditionCountRow(row);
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
