#pragma once
// A seven-race coupon viewer that no command opens; its steps are bounded by
// the coupon count.

#include "reduction/SevenRaceCouponForm.h"

class TKupongerE : public SevenRaceCouponForm {
    Q_OBJECT
public:
    explicit TKupongerE(QWidget* parent = nullptr);

    void FormActivate() override;

protected:
    int32 StepPosition(int32 position, int step) const override;
};
