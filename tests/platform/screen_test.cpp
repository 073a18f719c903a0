#include <gtest/gtest.h>

#include "platform/Screen.h"

TEST(Screen, AWindowsTopLeftCornerIsKeptOnTheAvailableArea)
{
    const QRect area(0, 24, 800, 536);  // a panel takes the top 24 pixels
    struct Case {
        QPoint asked, placed;
    };
    const Case cases[] = {
        {{100, 100}, {100, 100}},  // on the area: left where it is
        {{24, -21}, {24, 24}},     // above the area, as the main window would open on 800 x 560
        {{-88, 300}, {0, 300}},    // left of it
        {{-5, -5}, {0, 24}},
        {{900, 700}, {799, 559}},  // right of and below it: the corner comes back onto it
        {{799, 559}, {799, 559}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepOnScreen(c.asked, area), c.placed) << c.asked.x() << ", " << c.asked.y();
}
