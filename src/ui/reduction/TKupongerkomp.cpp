/*
 * Builds a seven-race coupon viewer whose steps pass through StepClampedPosition with a limit.
 * That limit is read from the smart-reduction window on each activation, and the
 * betting-distribution button is hidden.
 */
#include "reduction/TKupongerkomp.h"

#include <QPushButton>

#include "core/SharedData.h"
#include "mainwindow/Windows.h"
#include "reduction/TReduceraF.h"
#include "reduction/ViewerSteps.h"

TKupongerkomp::TKupongerkomp(QWidget* parent) : SevenRaceCouponForm(parent, QStringLiteral("Se kuponger"))
{
    setObjectName("TKupongerkomp");
    Button2->hide();
}

void TKupongerkomp::FormActivate()
{
    // A positive second count wins; otherwise the first is taken, so two zeros give a limit of 0.
    limit_ = ReduceraF->CouponReductionSecond > 0 ? ReduceraF->CouponReductionSecond
                                                   : ReduceraF->CouponReductionFirst;
    G.ViewerStepPosition = 1;
}

int32 TKupongerkomp::StepPosition(int32 position, int step) const
{
    return StepClampedPosition(position, step, limit_);
}
