#include <gtest/gtest.h>

#include "reduction/ViewerSteps.h"

namespace {

struct Case {
    int32 position;
    int step;
    int32 limit;
    int32 banded;
    int32 clamped;
};

TEST(SevenRaceViewerSteps, BothWindowsRules)
{
    const Case cases[] = {
        // An empty system: long steps up go to 0, the step of 1 up does nothing.
        {1, 1, 0, 1, 1},
        {1, 10, 0, 0, 0},
        {1, 100, 0, 0, 0},
        {1, 1000, 0, 0, 0},
        {0, 1, 0, 0, 0},
        {0, -1, 0, 0, 0},
        {0, -10, 0, 0, 0},
        {0, -100, 0, 0, 1},
        {0, -1000, 0, 0, 1},
        // Steps of one stop at 1 and the limit.
        {5, 1, 5, 5, 5},
        {4, 1, 5, 5, 5},
        {1, -1, 5, 1, 1},
        // Up: the banded rule moves the whole step only below limit - (step - 1).
        {15, 10, 25, 25, 25},
        {14, 10, 25, 24, 24},
        {30, 10, 25, 25, 25},
        {100, 1000, 3000, 1100, 1100},
        {2001, 1000, 3000, 3000, 3000},
        // Down: within its own length a long step goes to 1; beyond its band the
        // banded rule does nothing.
        {10, -10, 99999, 1, 1},
        {11, -10, 99999, 1, 1},
        {12, -10, 99999, 2, 2},
        {1, -10, 99999, 1, 1},
        {9000, -10, 99999, 8990, 8990},
        {9001, -10, 99999, 9001, 8991},
        {100, -100, 99999, 1, 1},
        {10000, -100, 99999, 9900, 9900},
        {10001, -100, 99999, 10001, 9901},
        {1, -100, 99999, 1, 1},
        {1000, -1000, 99999, 1, 1},
        {10000, -1000, 99999, 9000, 9000},
        {10001, -1000, 99999, 10001, 9001},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepBandedPosition(c.position, c.step, c.limit), c.banded)
            << c.position << " " << c.step << " of " << c.limit;
        EXPECT_EQ(StepClampedPosition(c.position, c.step, c.limit), c.clamped)
            << c.position << " " << c.step << " of " << c.limit;
    }
}

}  // namespace
