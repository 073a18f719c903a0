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
        // No room at all (a screen that a work area leaves nothing of): still a
        // window, with its bars, for Qt unmaps a window sized to nothing.
        {{-10, -34}, true, true, {64, 64}},
    };
    for (const Case& c : cases) {
        const ClientFit fit = FitClientArea(client, c.room, bar);
        EXPECT_EQ(fit.vertical, c.vertical) << c.room.width() << " x " << c.room.height();
        EXPECT_EQ(fit.horizontal, c.horizontal) << c.room.width() << " x " << c.room.height();
        EXPECT_EQ(fit.size, c.size) << c.room.width() << " x " << c.room.height();
    }
}

// A window that stays in front opens beside the one it belongs to where the
// available area holds both apart, else clear of that window's commands, made
// shorter where it must be, else where it covers the fewest of them.
TEST(Screen, AWindowInFrontGoesBesideTheOtherOrClearOfItsCommands)
{
    const QSize help(527, 549);
    const int bar = 16;
    // The start-list window on 800 x 600 under openbox (frame 1, 20, 1, 1), its
    // view scrolled to the top, and the help beside it: the commands on view in
    // the band at the window's foot, those below it where scrolling brings them,
    // and the main window's "Startlistor" behind it.
    const QList<QRect> startListCommands{
        {49, 524, 97, 23},    // "Hur gör man?"
        {191, 521, 114, 29},  // "Läs in startlistor"
        {49, 550, 133, 17},   // "Visa rutan vid start"
        {202, 562, 95, 23},   // "Gruppmarkering"
        {361, 550, 97, 17},   // "Streck", "Kusk", "Odds/Trend"
        {361, 568, 97, 17},
        {361, 568, 97, 17},
        {455, 562, 53, 23},   // "Växla"
        {559, 555, 57, 23},   // the orderings
        {559, 562, 57, 23},
        {559, 562, 57, 23},
        {559, 562, 57, 23},
        {733, 562, 52, 23},   // "Stäng"
        {65, 66, 78, 23},     // the main window's "Startlistor"
    };
    // Commands along the left and the right of the band across the middle of a
    // window that fills a small screen: half the window's height either side.
    const QList<QRect> threeLeftOneRight{{10, 210, 80, 23}, {100, 210, 80, 23}, {190, 210, 80, 23},
                                         {560, 210, 60, 23}};
    const QList<QRect> oneLeftThreeRight{{10, 210, 60, 23}, {370, 210, 80, 23}, {460, 210, 80, 23},
                                         {550, 210, 80, 23}};
    struct Case {
        const char* what;
        QRect available, window;
        QList<QRect> commands;
        QSize size;
        QRect placed;
    };
    const Case cases[] = {
        {"room on the right", {0, 0, 1920, 1080}, {100, 50, 936, 662}, {}, help, {{1036, 50}, help}},
        {"room on the left only", {0, 0, 1920, 1080}, {900, 50, 936, 662}, {}, help, {{373, 50}, help}},
        {"room on the right, kept on the area", {0, 0, 1920, 1080}, {100, 700, 936, 300}, {}, help,
         {{1036, 531}, help}},
        {"room below only", {0, 0, 1280, 1024}, {0, 0, 1280, 300}, {}, help, {{0, 300}, help}},
        {"room above only, under a panel", {0, 30, 1280, 994}, {0, 600, 1280, 424}, {}, help, {{0, 51}, help}},
        // No room apart: clear of the commands at the window's foot, over as
        // little of the window as can be.
        {"no room apart", {0, 0, 1280, 1024}, {172, 194, 936, 662},
         {{372, 719, 114, 29}, {230, 722, 97, 23}, {1022, 809, 52, 23}}, help, {{753, 0}, help}},
        // At its height the help covers "Läs in startlistor" wherever it goes:
        // shorter, it ends above the band, right of "Startlistor".
        {"800 x 600", {0, 0, 800, 600}, {0, 0, 800, 600}, startListCommands, {519, 541}, {265, 0, 535, 521}},
        // Shorter than half would not clear them: the fewest covered.
        {"a small screen, commands mostly on the left", {0, 0, 640, 454}, {0, 0, 640, 454}, threeLeftOneRight,
         {300, 454}, {340, 0, 300, 454}},
        {"a small screen, commands mostly on the right", {0, 0, 640, 454}, {0, 0, 640, 454}, oneLeftThreeRight,
         {300, 454}, {70, 0, 300, 454}},
    };
    for (const Case& c : cases) {
        const QRect placed = PlaceBeside(c.window, c.commands, c.size, c.available, bar);
        EXPECT_EQ(placed, c.placed) << c.what << ": " << placed.x() << ", " << placed.y() << ", " << placed.width()
                                    << " x " << placed.height();
    }
}

// Only a frame that adds to the window is one: openbox frames a window first in
// a frame of 1 x 1 that it sizes a moment later, and Qt may read it then; taken
// for the frame, it would put a window's corner where its middle belongs.
TEST(Screen, AFrameReadFromTheWindowManagerIsOneOnlyWhenItAddsToTheWindow)
{
    struct Case {
        QMargins read;
        bool frame;
    };
    const Case cases[] = {
        {{1, 20, 1, 1}, true},         // openbox's
        {{5, 24, 5, 5}, true},         // icewm's
        {{0, 24, 0, 0}, true},         // a title bar alone
        {{0, 0, -540, -544}, false},   // read in the frame of 1 x 1
        {{0, 0, 0, 0}, false},         // not yet framed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValidFrame(c.read), c.frame ? std::optional(c.read) : std::nullopt)
            << c.read.left() << ", " << c.read.top() << ", " << c.read.right() << ", " << c.read.bottom();
    }
}
