#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "mainwindow/TV75x.h"
#include "platform/Screen.h"
#include "support/AppWindows.h"
#include "support/WindowPress.h"
#include "widgets/CellGrid.h"
#include "widgets/Form.h"

namespace {

// Installs a screen of the test's own for as long as it lives.
struct FakeScreen {
    ScreenGeometry geometry;
    FakeScreen(const QRect& full, const QRect& available) : geometry{full, available}
    {
        SetScreenForTests(&geometry);
    }
    ~FakeScreen() { SetScreenForTests(nullptr); }
};

// Whether the user can bring the control into view and press it.
bool Reachable(TV75x& w, QWidget* control)
{
    w.Scroller->ensureWidgetVisible(control, 0, 0);
    return PressReaches(control);
}

bool Reachable(TV75x& w, CellGrid* grid, const char* cell)
{
    const QPoint centre = grid->mapTo(w.Client, grid->cellCenter(QString::fromLatin1(cell)));
    w.Scroller->ensureVisible(centre.x(), centre.y(), 10, 10);
    return PressReaches(grid, grid->cellCenter(QString::fromLatin1(cell)));
}

}  // namespace

// Below 800 x 600 the main window fits the screen's available area and scrolls
// its client area; from 800 x 600 on it shows the whole client area and no bar.
TEST(SmallScreen, TheMainWindowFitsTheScreenAndEveryControlCanBeReached)
{
    EnsureWindows();
    struct Case {
        const char* what;
        QRect full, available;
        bool vertical, horizontal;
        QPoint placed;  // where a window of the full size opens
    };
    const Case cases[] = {
        {"800 x 560", {0, 0, 800, 560}, {0, 0, 800, 560}, true, false, {}},
        {"800 x 560 with a panel on top", {0, 0, 800, 560}, {0, 28, 800, 532}, true, false, {}},
        {"640 x 480", {0, 0, 640, 480}, {0, 0, 640, 480}, true, true, {}},
        {"740 x 700", {0, 0, 740, 700}, {0, 0, 740, 700}, false, true, {}},
        {"800 x 600", {0, 0, 800, 600}, {0, 0, 800, 600}, false, false, {24, 0}},
        {"1280 x 1024", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, false, false, {264, 211}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeScreen screen(c.full, c.available);
        TV75x w;
        EXPECT_EQ(w.Scroller->verticalScrollBar()->isVisibleTo(&w), c.vertical);
        EXPECT_EQ(w.Scroller->horizontalScrollBar()->isVisibleTo(&w), c.horizontal);
        w.PlaceOnScreen();
        if (!c.vertical && !c.horizontal) {
            EXPECT_EQ(w.size(), QSize(751, 600));
            EXPECT_EQ(w.pos(), c.placed);
        } else {
            // The whole window lies on the available area.
            EXPECT_TRUE(c.available.contains(w.geometry()))
                << w.x() << ", " << w.y() << ", " << w.width() << " x " << w.height();
        }

        int controls = 0;
        for (QWidget* control : w.Client->findChildren<QWidget*>()) {
            if ((qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
                 qobject_cast<QScrollBar*>(control)) &&
                control->isVisibleTo(&w)) {
                ++controls;
                EXPECT_TRUE(Reachable(w, control)) << control->objectName().toStdString();
            }
        }
        EXPECT_GT(controls, 25);
        // The corners of the cell families.
        EXPECT_TRUE(Reachable(w, w.MarkGrid, "R1101"));
        EXPECT_TRUE(Reachable(w, w.MarkGrid, "R8415"));
        EXPECT_TRUE(Reachable(w, w.WinnerGrid, "Avin0"));
        EXPECT_TRUE(Reachable(w, w.CondGrid, "V48D"));
        EXPECT_TRUE(Reachable(w, w.CountGrid, "V40"));
    }
}

// A window that would open above or left of the available area opens with its
// top-left corner on it.
TEST(SmallScreen, WindowsOpenWithTheirTopLeftCornerOnTheAvailableArea)
{
    EnsureWindows();
    FakeScreen screen({0, 0, 800, 560}, {0, 28, 800, 532});
    QWidget over;
    over.setGeometry(0, 28, 751, 532);
    Form::setCentreOver(&over);
    Form large(nullptr, QStringLiteral("Stor"), 926, 633);
    large.show();
    EXPECT_EQ(large.pos(), QPoint(0, 28));
    large.hide();
    Form small(nullptr, QStringLiteral("Liten"), 200, 100);
    small.show();
    EXPECT_EQ(small.pos(), over.geometry().center() - QPoint(100, 50));
    small.hide();
    Form::setCentreOver(nullptr);
}
