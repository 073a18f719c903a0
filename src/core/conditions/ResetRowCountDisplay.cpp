#include "conditions/ResetRowCountDisplay.h"

#include "conditions/InvalidateResults.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"

void ResetRowCountDisplay()
{
    // The flags are those of any clearing of the results; the coupon and reduction
    // labels and the prices lie right of the client area and are not built.
    ClearResultFlags(G, Stale::ConditionChange);
    Model().markModified();
    Model().setText(MainText::RowSummary, QString::number(G.MultiCouponRowCount));
}
