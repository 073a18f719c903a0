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

TEST(Screen, AWindowThatFitsIsMovedOntoTheAvailableAreaWhole)
{
    const QRect area(0, 24, 800, 536);
    struct Case {
        QRect outer;
        QPoint placed;
    };
    const Case cases[] = {
        {{100, 100, 300, 200}, {100, 100}},
        {{600, 450, 300, 200}, {500, 360}},  // out over the lower right: pulled back whole
        {{-50, 0, 300, 200}, {0, 24}},
        {{100, 100, 926, 633}, {0, 24}},  // larger than the area: its top-left corner on it
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepWindowOnScreen(c.outer, area), c.placed) << c.outer.x() << ", " << c.outer.y();
}

// Scroll bars only where the client area does not fit; one bar can call for the other.
TEST(Screen, AClientAreaGetsTheScrollBarsItNeeds)
{
    const int bar = 16;
    const QSize client(751, 600);
    struct Case {
        QSize room;
        bool vertical, horizontal;
        QSize size;
    };
    const Case cases[] = {
        {{800, 600}, false, false, {751, 600}},
        {{798, 577}, true, false, {767, 577}},   // 800 x 600 less a frame
        {{760, 577}, true, true, {760, 577}},    // the vertical bar leaves too little width
        {{740, 700}, false, true, {740, 616}},   // only too narrow
        {{740, 610}, true, true, {740, 610}},    // the horizontal bar leaves too little height
        {{638, 457}, true, true, {638, 457}},
    };
    for (const Case& c : cases) {
        const ClientFit fit = FitClientArea(client, c.room, bar);
        EXPECT_EQ(fit.vertical, c.vertical) << c.room.width() << " x " << c.room.height();
        EXPECT_EQ(fit.horizontal, c.horizontal) << c.room.width() << " x " << c.room.height();
        EXPECT_EQ(fit.size, c.size) << c.room.width() << " x " << c.room.height();
    }
}
