/*
 * Shows the number of group conditions in use, setting the model's text only when
 * RecountUsedConditions reports a change.
 */
#include "conditions/UsedConditions.h"

#include "conditions/GroupConditions.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"

QString UsedConditionsText(int n) { return QStringLiteral("Villkor, %1 st").arg(n); }

void CountUsedConditions()
{
    if (RecountUsedConditions(G))
        Model().setText(MainText::UsedConditions, UsedConditionsText(G.ConditionUsedCount));
}
