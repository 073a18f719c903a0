#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QExposeEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/SharedData.h"
#include "mainwindow/TATGBrowser.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "platform/Screen.h"
#include "support/AppWindows.h"
#include "startlists/TData.h"
#include "support/TestScreens.h"
#include "support/WindowPress.h"
#include "widgets/CellGrid.h"
#include "widgets/Form.h"

namespace {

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
        QMargins frame = {};
    };
    const Case cases[] = {
        {"800 x 560", {0, 0, 800, 560}, {0, 0, 800, 560}, true, false, {}},
        {"800 x 560 with a panel on top", {0, 0, 800, 560}, {0, 28, 800, 532}, true, false, {}},
        {"640 x 480", {0, 0, 640, 480}, {0, 0, 640, 480}, true, true, {}},
        {"740 x 700", {0, 0, 740, 700}, {0, 0, 740, 700}, false, true, {}},
        {"800 x 600", {0, 0, 800, 600}, {0, 0, 800, 600}, false, false, {24, 0}},
        // A window manager's title bar takes 22 of the 600 pixels.
        {"800 x 600 with a frame", {0, 0, 800, 600}, {0, 0, 800, 600}, true, false, {}, {1, 22, 1, 1}},
        {"1024 x 600 with a frame", {0, 0, 1024, 600}, {0, 0, 1024, 600}, true, false, {}, {1, 22, 1, 1}},
        {"1280 x 1024", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, false, false, {264, 211}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestScreens screen(c.full, c.available, c.frame);
        TV75x w;
        EXPECT_EQ(w.Scroller->verticalScrollBar()->isVisibleTo(&w), c.vertical);
        EXPECT_EQ(w.Scroller->horizontalScrollBar()->isVisibleTo(&w), c.horizontal);
        w.PlaceOnScreen();
        if (!c.vertical && !c.horizontal) {
            EXPECT_EQ(w.size(), QSize(751, 600));
            EXPECT_EQ(w.pos(), c.placed);
        } else {
            // The whole window, frame included, lies on the available area.
            const QRect outer(w.pos(), w.size().grownBy(c.frame));
            EXPECT_TRUE(c.available.contains(outer))
                << outer.x() << ", " << outer.y() << ", " << outer.width() << " x " << outer.height();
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

namespace {

// Scrolls the point of the target into view, as a user would with the window's
// scroll bars, and tells whether a press there reaches the target, or the panel
// that covers it on purpose.
bool ScrolledToAndPressed(Form* form, QWidget* target, const QPoint& pointInTarget, const QWidget* cover)
{
    if (QScrollArea* scroller = form->scroller()) {
        const QPoint p = target->mapTo(form->client(), pointInTarget);
        scroller->ensureVisible(p.x(), p.y(), 2, 2);
    }
    const QWidget* hit = WidgetAtWindowPoint(form, target->mapTo(form, pointInTarget));
    return PressReaches(target, pointInTarget) || (cover && (hit == cover || cover->isAncestorOf(hit)));
}

// Looks at every enabled control and every cell that takes presses and that lies
// in the window's client area; returns how many it looked at.
int CheckEveryControlCanBePressed(const QString& name, Form* form)
{
    QWidget* client = form->client();
    // The single-row constructor's percent view lies over its chance edits.
    const QWidget* cover = name == QLatin1String("Reducerader") ? client->findChild<QWidget*>("Panel1") : nullptr;
    const QRect area(QPoint(0, 0), client->size());
    int looked = 0;
    for (CellGrid* grid : client->findChildren<CellGrid*>()) {
        if (!grid->isVisibleTo(form) || !grid->takesPresses())
            continue;
        for (int i = 0; i < grid->count(); ++i) {
            const QPoint centre = grid->cellCenter(i);
            if (!grid->cell(i).visible || !area.contains(grid->mapTo(client, centre)))
                continue;
            ++looked;
            EXPECT_TRUE(ScrolledToAndPressed(form, grid, centre, cover))
                << name.toStdString() << ": cell " << grid->cell(i).name.toStdString();
        }
    }
    for (QWidget* control : client->findChildren<QWidget*>()) {
        if (!IsPressable(control) || !control->isVisibleTo(form) || !control->isEnabled() ||
            control->window() != form)
            continue;
        const QPoint centre = control->rect().center();
        if (!area.contains(control->mapTo(client, centre)))
            continue;
        ++looked;
        EXPECT_TRUE(ScrolledToAndPressed(form, control, centre, cover))
            << name.toStdString() << ": " << control->objectName().toStdString();
    }
    return looked;
}

}  // namespace

// Every other window, too, fits a small screen with its frame and scrolls its
// client area: each control it shows can be scrolled to and pressed.
TEST(SmallScreen, EveryWindowFitsTheScreenAndEveryControlCanBeScrolledTo)
{
    EnsureWindows();
    struct Case {
        const char* what;
        QRect screen;
        QMargins frame;
    };
    const Case cases[] = {
        {"640 x 480", {0, 0, 640, 480}, {}},
        {"800 x 560", {0, 0, 800, 560}, {}},
        {"800 x 600 with a frame", {0, 0, 800, 600}, {1, 22, 1, 1}},
        {"640 x 480 with a frame", {0, 0, 640, 480}, {1, 22, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestScreens screen(c.screen, c.screen, c.frame);
        int looked = 0, scrolling = 0;
        for (const WindowEntry& entry : AllWindows()) {
            auto* form = qobject_cast<Form*>(entry.window);
            if (!form)
                continue;
            form->show();
            const QRect outer = form->geometry().marginsAdded(c.frame);
            EXPECT_TRUE(c.screen.contains(outer)) << entry.name.toStdString() << " at " << outer.x() << ", "
                                                  << outer.y() << ", " << outer.width() << " x " << outer.height();
            looked += CheckEveryControlCanBePressed(entry.name, form);
            scrolling += form->scroller() && form->size() != form->client()->size();
            form->hide();
        }
        EXPECT_GT(looked, 1500);
        EXPECT_GT(scrolling, 0);
    }
    // Back to the tests' screen for the tests that follow.
    for (const WindowEntry& entry : AllWindows())
        if (auto* form = qobject_cast<Form*>(entry.window))
            form->fitToScreen();
}

// A window that would open above or left of the available area opens with its
// top-left corner on it.
TEST(SmallScreen, WindowsOpenWithTheirTopLeftCornerOnTheAvailableArea)
{
    EnsureWindows();
    TestScreens screen({0, 0, 800, 560}, {0, 28, 800, 532});
    QWidget over;
    over.setGeometry(0, 28, 751, 532);
    SetMainWindow(&over);
    Form large(nullptr, QStringLiteral("Stor"), 926, 633);
    large.show();
    EXPECT_EQ(large.pos(), QPoint(0, 28));
    large.hide();
    Form small(nullptr, QStringLiteral("Liten"), 200, 100);
    small.show();
    EXPECT_EQ(small.pos(), over.geometry().center() - QPoint(100, 50));
    small.hide();
    SetMainWindow(V75x);
}

// The main window opens before any frame is known. Once the window manager has
// framed it, with the frame where the window was asked and the window inside
// (openbox), or with the window where it was asked and its title bar above
// (a title bar above the screen on 800 x 600), the window fits the available
// area with its frame and is centred on it again, frame included.
TEST(SmallScreen, TheMainWindowFitsAndIsCentredAgainOnceTheWindowManagerHasFramedIt)
{
    EnsureWindows();
    const QMargins frame(1, 22, 1, 1);
    struct Case {
        const char* what;
        QRect screen;
        bool windowMovedIntoTheFrame;
        bool scrolls;
    };
    const Case cases[] = {
        {"800 x 600, framed as openbox does", {0, 0, 800, 600}, true, true},
        {"800 x 600, the title bar above the screen", {0, 0, 800, 600}, false, true},
        {"1280 x 1024, framed as openbox does", {0, 0, 1280, 1024}, true, false},
        {"1280 x 1024, the title bar above", {0, 0, 1280, 1024}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestScreens screen(c.screen, c.screen);
        V75x->FitToScreen();
        V75x->PlaceOnScreen();
        V75x->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(V75x));
        ASSERT_EQ(V75x->size(), QSize(751, 600));
        // As the window manager reports it before it tells the frame.
        if (c.windowMovedIntoTheFrame)
            V75x->move(V75x->pos() + QPoint(frame.left(), frame.top()));

        screen.screens[0].frame = frame;
        QExposeEvent framed{QRegion(V75x->rect())};
        QCoreApplication::sendEvent(V75x->windowHandle(), &framed);
        QCoreApplication::processEvents();
        const QRect outer = V75x->geometry().marginsAdded(frame);
        EXPECT_EQ(V75x->Scroller->verticalScrollBar()->isVisibleTo(V75x), c.scrolls);
        EXPECT_TRUE(c.screen.contains(outer))
            << outer.x() << ", " << outer.y() << ", " << outer.width() << " x " << outer.height();
        const QPoint off = outer.center() - c.screen.center();
        EXPECT_LE(std::max(std::abs(off.x()), std::abs(off.y())), 1) << off.x() << ", " << off.y();
        V75x->hide();
    }
}

// Qt places and sizes its own dialogs, over their window and as large as they
// like; their frames, too, stay on the available area.
TEST(SmallScreen, QtsOwnDialogsOpenWithTheirFrameOnTheAvailableArea)
{
    EnsureWindows();
    const QMargins frame(5, 24, 5, 5);
    TestScreens screen({0, 0, 640, 480}, {0, 0, 640, 454}, frame);
    // A window at the top of the screen: a box centred over it would reach above.
    QWidget over;
    over.setGeometry(5, 24, 200, 20);
    over.show();

    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Valdra för V85"),
                    QStringLiteral("Det finns inget system att rätta."), QMessageBox::Ok, &over);
    box.show();
    EXPECT_TRUE(screen.screens[0].available.contains(box.geometry().marginsAdded(frame)));
    box.hide();

    QFileDialog dialog(&over, QStringLiteral("Spara som"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.resize(900, 700);
    dialog.show();
    EXPECT_TRUE(screen.screens[0].available.contains(dialog.geometry().marginsAdded(frame)))
        << dialog.width() << " x " << dialog.height();
    dialog.hide();
}

// The start-list help stays in front of the start-list window: where the screen
// cannot hold both apart it opens clear of the start-list window's commands.
TEST(SmallScreen, TheStartListHelpOpensClearOfTheStartListWindowsCommands)
{
    EnsureWindows();
    const QMargins frame(5, 24, 5, 5);
    TestScreens screen({0, 0, 1280, 1024}, {0, 0, 1280, 998}, frame);
    V75x->PlaceOnScreen();
    V75x->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(V75x));
    Config.ShowStartListAtStart = 1;
    ClickAt(V75x->Button2);  // "Startlistor"
    ASSERT_TRUE(Data->isVisible());
    ASSERT_TRUE(ATGBrowser->isVisible());

    const QRect help = ATGBrowser->geometry().marginsAdded(frame);
    EXPECT_TRUE(screen.screens[0].available.contains(help));
    EXPECT_TRUE(screen.screens[0].available.contains(Data->geometry().marginsAdded(frame)));
    int commands = 0;
    for (const QAbstractButton* b : Data->findChildren<QAbstractButton*>()) {
        const QRect onScreen(b->mapToGlobal(QPoint(0, 0)), b->size());
        if (!b->isVisibleTo(Data) || !Data->geometry().contains(onScreen))
            continue;
        ++commands;
        EXPECT_FALSE(help.intersects(onScreen)) << b->text().toStdString();
    }
    EXPECT_GT(commands, 10);
    ATGBrowser->hide();
    Data->hide();
    V75x->hide();
}

// Where the screen cannot hold the help beside the start-list window, it opens
// clear of every command its text names, also the main window's "Startlistor".
// On 800 x 600 only a shorter help leaves "Läs in startlistor" clear: it scrolls.
TEST(SmallScreen, TheStartListHelpLeavesTheCommandsItNamesClear)
{
    EnsureWindows();
    const QMargins frame(1, 20, 1, 1);
    struct Case {
        const char* what;
        QRect screen;
        std::optional<QPoint> mainAt;  // where the user has dragged the main window
        bool scrolls;
    };
    const Case cases[] = {
        {"800 x 600", {0, 0, 800, 600}, std::nullopt, true},
        // The help's least overlap with the start-list window lies left, over "Startlistor".
        {"1280 x 800, the main window dragged right", {0, 0, 1280, 800}, QPoint(400, 158), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestScreens screen(c.screen, c.screen, frame);
        FitToItsScreen(V75x);
        V75x->PlaceOnScreen();
        V75x->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(V75x));
        if (c.mainAt)
            V75x->move(*c.mainAt);
        Config.ShowStartListAtStart = 1;
        ClickAt(V75x->Button2);  // "Startlistor"
        ASSERT_TRUE(Data->isVisible());
        ASSERT_TRUE(ATGBrowser->isVisible());

        const QRect help = ATGBrowser->geometry().marginsAdded(frame);
        EXPECT_TRUE(c.screen.contains(help));
        const QWidget* named[] = {V75x->Button2, Data->Button23, Data->Button20, Data->CBStreck,
                                  Data->CBKusk,  Data->CBOdds,   Data->Button22, Data->Button5};
        for (const QWidget* command : named) {
            const QRect onScreen(command->mapToGlobal(QPoint(0, 0)), command->size());
            EXPECT_FALSE(help.intersects(onScreen)) << command->objectName().toStdString();
        }
        // The rest of its text is a scroll away.
        const QScrollArea* scroller = ATGBrowser->scroller();
        EXPECT_EQ(scroller && scroller->verticalScrollBar()->isVisibleTo(ATGBrowser), c.scrolls);
        ATGBrowser->hide();
        Data->hide();
        V75x->hide();
    }
}
