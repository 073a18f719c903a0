#pragma once
// Position steps of the two seven-race coupon viewers (step +-1, +-10, +-100 or
// +-1000 against the window's limit). No widgets.

#include "core/SharedData.h"

// "Se kupongerna" (limit CouponCount): a long step up stops at the limit; a long
// step down goes to 1 from within its own length and only within a band
// (10: up to 9000, 100 and 1000: up to 10000), beyond which it does nothing.
int32 StepBandedPosition(int32 position, int step, int32 limit);
// "Se kuponger": a long step is clamped to 1..limit (the step of 10 down only
// from above 1).
int32 StepClampedPosition(int32 position, int step, int32 limit);
