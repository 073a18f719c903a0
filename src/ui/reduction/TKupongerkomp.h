#pragma once
// A seven-race coupon viewer that no command opens; its steps are bounded by
// the smart-reduction window's coupon-reduction counts, taken on activation.

#include "reduction/SevenRaceCouponForm.h"

class TKupongerkomp : public SevenRaceCouponForm {
    Q_OBJECT
public:
    explicit TKupongerkomp(QWidget* parent = nullptr);

    void FormActivate() override;
    int32 limit() const { return limit_; }

protected:
    int32 StepPosition(int32 position, int step) const override;

private:
    int32 limit_ = 0;
};
