// The main window's presses on the group-condition grid and its clearing.
#include "mainwindow/TV75x.h"

#include <QLabel>
#include <QScrollBar>

#include "conditions/GroupConditionCells.h"
#include "conditions/GroupConditions.h"
#include "conditions/InvalidateResults.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "gridpaint/ConditionRows.h"
#include "mainwindow/Marking.h"
#include "mainwindow/Windows.h"
#include "platform/Dialogs.h"
#include "reduction/TReduceraF.h"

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
