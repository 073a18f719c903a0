/*
 * Computes a coupon viewer's next position for a step of ±1, ±10, ±100 or ±1000; both functions
 * share the single-step rule and differ only in how long steps meet the ends of 1..limit.
 */
#include "reduction/ViewerSteps.h"

#include <algorithm>

namespace {

// Steps of one: move only while the position stays within 1..limit. False for a long step.
bool SingleStep(int32& position, int step, int32 limit)
{
    if (step == 1) {
        if (position < limit)
            ++position;
        return true;
    }
    if (step == -1) {
        if (position > 1)
            --position;
        return true;
    }
    return false;
}

}  // namespace

int32 StepBandedPosition(int32 position, int step, int32 limit)
{
    if (SingleStep(position, step, limit))
        return position;
    const int64 p = position, length = step < 0 ? -step : step;
    // Adds the step only while the result stays within limit: with limit 50 and step 10, 40 and 45
    // both land on 50.
    if (step > 0)
        return p < int64(limit) - (length - 1) ? int32(p + length) : limit;
    const int64 band = length == 10 ? 9000 : 10000;
    if (p >= 2 && p <= length)
        return 1;
    if (p > length && p <= band)
        return int32(p - length);
    // Position 1 and any position above the band stay where they are: step -10 from 9005 leaves
    // 9005, while from 9000 it gives 8990.
    return position;
}

int32 StepClampedPosition(int32 position, int step, int32 limit)
{
    if (SingleStep(position, step, limit))
        return position;
    const int64 p = position;
    if (step > 0)
        return int32(std::min<int64>(p + step, limit));
    if (step == -10 && p <= 1)
        return position;
    return int32(std::max<int64>(p + step, 1));
}
