#pragma once
// Texts and stepping of the coupon viewer, from the decoded coupon. No widgets.

#include <QString>

#include "core/SharedData.h"

// The coupon number after a step of +-1, +-10, +-100 or +-1000: a single step
// stops at either end, a long one is brought back to 1 or to couponCount.
int32 StepCoupon(int32 current, int step, int32 couponCount);

// "Kupong nr 3 av 25".
QString CouponNumberText(int32 current, int32 couponCount);
// The marked start numbers of one race, ascending, joined by ", ".
QString MarkedNumbersText(const byte (&marks)[16]);
// "" for no reserve, "7" for one, "7, 9" for two.
QString ReservesText(const byte (&reserves)[3]);
// "2 x 1 x 1 x 1 x 1 x 1 x 1 x 1 = 2 rader" from the marks of races 1..8.
QString CouponRowsText(const byte (&marks)[9][16]);
