#include "reduction/TKupongerE.h"

#include <QPushButton>

#include "core/SharedData.h"
#include "reduction/ViewerSteps.h"

TKupongerE::TKupongerE(QWidget* parent) : SevenRaceCouponForm(parent, QStringLiteral("Se kupongerna"))
{
    setObjectName("TKupongerE");
    // The program has no betting-distribution view for this window to open.
    Button2->setEnabled(false);
}

void TKupongerE::FormActivate() { G.ViewerStepPosition = 1; }

int32 TKupongerE::StepPosition(int32 position, int step) const
{
    return StepBandedPosition(position, step, G.CouponCount);
}
