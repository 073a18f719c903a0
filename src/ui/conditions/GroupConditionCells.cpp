/*
 * Links presses on the condition grid's cells to the conditions held in G. A visible grid row is
 * mapped to a condition through the scroll bar's value.
 */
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

// Row 1 shows the condition at the scroll value. Example: value 5 and row 3 give condition 7.
int ConditionInView(int row) { return V75x->RullistV->value() + row - 1; }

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
    // Results are marked stale before the count is toggled.
    InvalidateResults(Stale::ConditionChange);
    const int c = ConditionInView(row);
    ToggleConditionCount(G, c, count);
    PaintConditionCountCell(row, count, c);
}

void CountUsedConditions()
{
    // The shown count text is updated only when the recount reports a change.
    if (RecountUsedConditions(G))
        Model().setText(MainText::UsedConditions, UsedConditionsText(G.ConditionUsedCount));
}
