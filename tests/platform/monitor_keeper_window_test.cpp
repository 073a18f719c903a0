// The monitor keeper's rule and each of its timings, on test screens with the
// keeper's real timer: the window system's reports of moves stand in for the
// window manager's and the user's, a notice for the X server's.
#include <gtest/gtest.h>

#include <QCursor>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "platform/MonitorKeeper.h"
#include "platform/Screen.h"
#include "support/TestScreens.h"
#include "support/WindowPress.h"

namespace {

// A laptop's monitor L, primary, and an external one E right of it; F right of E.
const ScreenGeometry L{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, {}, QStringLiteral("L")};
const ScreenGeometry E{{1280, 0, 1600, 1200}, {1280, 0, 1600, 1200}, {}, QStringLiteral("E")};
const ScreenGeometry F{{2880, 0, 1024, 768}, {2880, 0, 1024, 768}, {}, QStringLiteral("F")};

// Where the windows stand on E, and where the keeper brings them onto L when E
// goes: the shortest way, the window over the main window onto the main
// window's monitor.
const QPoint MainOnE(1380, 100), OverOnE(2080, 300);
const QPoint MainOnL(680, 100), OverOnL(880, 300);

constexpr int Patience = 30000;

// As the window system reports a move of the window manager's or the user's.
void MovedTo(QWidget* w, const QPoint& to)
{
    w->move(to);
    QCoreApplication::processEvents();
}

// The user's next step comes a while after a drop, as a user's does: a move a
// moment before the monitors change is taken as the window manager's for it.
void UserPauses() { QTest::qWait(1000); }

// The keeper has done with the change at hand.
bool Settled()
{
    return QTest::qWaitFor([] { return !MonitorsSettling(); }, Patience);
}

class MonitorKeeper : public ::testing::Test {
protected:
    void SetUp() override
    {
        screens = std::make_unique<TestScreens>(QList<ScreenGeometry>{L, E});
        ChangeTo({L, E});
        main.setWindowTitle(QStringLiteral("main"));
        main.resize(600, 400);
        over.setWindowTitle(QStringLiteral("over"));
        over.resize(400, 300);
        SetMainWindow(&main);
        for (QWidget* w : {&main, &over}) {
            w->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        }
        MovedTo(&main, MainOnE);
        MovedTo(&over, OverOnE);
        UserPauses();
    }
    void TearDown() override { SetMainWindow(nullptr); }

    // The monitors become `now`, and the X server tells: a notice.
    void Become(const QList<ScreenGeometry>& now)
    {
        // The screens a test installs go back to those before as they go.
        screens.reset();
        screens = std::make_unique<TestScreens>(now);
        MonitorsChanging();
    }
    // The same, and the change settles.
    void ChangeTo(const QList<ScreenGeometry>& now)
    {
        Become(now);
        ASSERT_TRUE(Settled());
    }
    // E unplugged, and the windows on L once the change has settled.
    void EGoes()
    {
        ChangeTo({L});
        ASSERT_TRUE(L.available.contains(main.geometry()));
        ASSERT_TRUE(L.available.contains(over.geometry()));
    }

    // E plugged in again, and both windows back where they stood on it.
    void EReturnsWithBoth()
    {
        ChangeTo({L, E});
        EXPECT_EQ(main.pos(), MainOnE);
        EXPECT_EQ(over.pos(), OverOnE);
    }

    std::unique_ptr<TestScreens> screens;
    QWidget main;
    QWidget over{&main, Qt::Window};
};

}  // namespace

// E goes and comes back before the change settles (a docking station drops the
// link, a monitor re-syncs): the windows the window manager moved off it onto
// L meanwhile go back to where they stood on it.
TEST_F(MonitorKeeper, AMonitorThatBlinksTakesItsWindowsBack)
{
    Become({L});
    MovedTo(&main, QPoint(0, 100));  // as openbox piles them at L's edge
    MovedTo(&over, QPoint(0, 100));
    EReturnsWithBoth();
}

// A window the user minimises while its monitor is gone keeps its way back: it
// stays minimised where it is as the monitor returns, and goes back as the user
// brings it back. One the program hides is placed afresh, and stays where it
// shows again.
TEST_F(MonitorKeeper, AWindowMinimisedMeanwhileGoesBackAndOneHiddenByTheProgramDoesNot)
{
    EGoes();
    const QPoint minimisedAt = over.pos();
    over.showMinimized();
    ChangeTo({L, E});
    EXPECT_EQ(main.pos(), MainOnE);
    EXPECT_TRUE(over.isMinimized());
    EXPECT_EQ(over.pos(), minimisedAt);
    over.showNormal();
    EXPECT_TRUE(QTest::qWaitFor([this] { return over.pos() == OverOnE; }, Patience)) << over.x() << ", " << over.y();

    EGoes();
    over.hide();
    over.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&over));
    const QPoint shown = over.pos();
    UserPauses();
    ChangeTo({L, E});
    EXPECT_EQ(main.pos(), MainOnE);
    EXPECT_EQ(over.pos(), shown);
}

// A window the user drags once the keeper has moved it, while the keeper still
// waits for the window manager's answer, stays where the user lets it go, half
// past L's foot too; when E returns it does not go back there, and the next
// change brings it the shortest way whole onto L.
TEST_F(MonitorKeeper, AWindowTheUserDragsAsTheKeeperWaitsForTheAnswerStays)
{
    Become({L});
    ASSERT_TRUE(QTest::qWaitFor([this] { return over.pos() == OverOnL; }, Patience));
    ASSERT_TRUE(MonitorsSettling());
    // Taken by the title bar (the window manager's frame), dragged, let go.
    const QPoint grip = over.geometry().topLeft() + QPoint(100, 10);
    const QPoint halfPast(200, 1024 - 150);
    QCursor::setPos(grip);
    PressAt(&over, QPoint(100, 10));
    QCursor::setPos(grip + (halfPast - over.pos()));
    MovedTo(&over, halfPast);
    ReleaseAt(&over, QPoint(100, 10));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(over.pos(), halfPast);
    UserPauses();
    ChangeTo({L, E});
    EXPECT_EQ(main.pos(), MainOnE);
    EXPECT_EQ(over.pos(), QPoint(halfPast.x(), 1024 - 300));
}

// A window the user holds as the change settles is left to the user: a monitor
// that returns does not snatch it, and once let go where it is it stays.
TEST_F(MonitorKeeper, AWindowTheUserHoldsIsNotSnatchedOntoAMonitorThatReturns)
{
    EGoes();
    UserPauses();
    // Where the main window does not lie under it.
    const QPoint grip(100, 250);
    QCursor::setPos(over.geometry().topLeft() + grip);
    PressAt(&over, grip);
    ChangeTo({L, E});
    EXPECT_EQ(main.pos(), MainOnE);
    EXPECT_EQ(over.pos(), OverOnL);
    ReleaseAt(&over, grip);
    UserPauses();
    ChangeTo({L});
    ChangeTo({L, E});
    EXPECT_EQ(over.pos(), OverOnL);
}

// A window the user drops across L and E stays there when anything changes that
// leaves it on the monitors (E changes its mode), and a notice that changes
// nothing moves nothing, not even a window the user dropped half past them.
TEST_F(MonitorKeeper, AWindowAcrossTwoMonitorsStaysAndANoticeOfNothingMovesNothing)
{
    const QPoint across(1080, 200);
    MovedTo(&over, across);
    UserPauses();
    const ScreenGeometry smallerE{{1280, 0, 1280, 1024}, {1280, 0, 1280, 1024}, {}, QStringLiteral("E")};
    ChangeTo({L, smallerE});
    EXPECT_EQ(over.pos(), across);
    EXPECT_EQ(main.pos(), MainOnE);

    const QPoint halfPast(1080, 1024 - 150);
    MovedTo(&over, halfPast);
    UserPauses();
    ChangeTo({L, smallerE});
    EXPECT_EQ(over.pos(), halfPast);
}

// The change settles a second after its last notice and the last move of a
// window (the window manager's, for the change), never sooner.
TEST_F(MonitorKeeper, TheKeeperActsASecondAfterTheLastNoticeOrMove)
{
    const struct {
        const char* what;
        // What comes 0.6 s after the first notice; none for the first case.
        std::function<void(QWidget& over)> meanwhile;
    } cases[] = {
        {"one notice", nullptr},
        {"a further notice", [](QWidget&) { MonitorsChanging(); }},
        {"a move of the window manager's", [](QWidget& w) { MovedTo(&w, OverOnE + QPoint(40, 0)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChangeTo({L, E});
        MovedTo(&main, MainOnE);
        MovedTo(&over, OverOnE);
        UserPauses();
        QElapsedTimer since;
        Become({L});
        since.start();
        qint64 last = 0;
        if (c.meanwhile) {
            QTest::qWait(600);
            c.meanwhile(over);
            last = since.elapsed();
        }
        ASSERT_TRUE(QTest::qWaitFor([this] { return main.pos() == MainOnL; }, Patience));
        EXPECT_GE(since.elapsed() - last, 1000);
        ASSERT_TRUE(Settled());
    }
}

// A change that comes as several notices is judged by where the windows stood
// at its first: the window manager's moves in between make no way back of
// their own, and E returning takes the windows back.
TEST_F(MonitorKeeper, AChangeOfSeveralNoticesIsJudgedByItsFirst)
{
    Become({L});
    MovedTo(&main, QPoint(0, 100));
    MovedTo(&over, QPoint(0, 100));
    QTest::qWait(500);
    MonitorsChanging();
    ASSERT_TRUE(Settled());
    UserPauses();
    EReturnsWithBoth();
}

// A window manager may move the windows for a change, in one step or several,
// a moment before the program hears of it: they are judged by where they
// stood before, and go back when E returns.
TEST_F(MonitorKeeper, MovesAMomentBeforeTheNoticeAreTheWindowManagers)
{
    MovedTo(&main, QPoint(300, 100));
    MovedTo(&main, QPoint(0, 100));
    MovedTo(&over, QPoint(0, 100));
    Become({L});
    ASSERT_TRUE(Settled());
    UserPauses();
    EReturnsWithBoth();
}

// A window manager answering late puts the window back where the keeper moved
// it from: that is no move of another hand's, and the window still goes back
// when E returns, here at another place.
TEST_F(MonitorKeeper, ALateAnswerOfTheWindowManagersKeepsTheWayBack)
{
    EGoes();
    MovedTo(&main, MainOnE);
    UserPauses();
    const ScreenGeometry lowerE{{1280, 100, 1600, 1200}, {1280, 100, 1600, 1200}, {}, QStringLiteral("E")};
    ChangeTo({L, lowerE});
    EXPECT_EQ(main.pos(), MainOnE + QPoint(0, 100));
}

// E returns while the keeper still waits for the window manager's answer to
// its moves for E going: a change of its own, with its own way back.
TEST_F(MonitorKeeper, AChangeAsTheKeeperWaitsForTheAnswerIsOneOfItsOwn)
{
    Become({L});
    ASSERT_TRUE(QTest::qWaitFor([this] { return main.pos() == MainOnL; }, Patience));
    ASSERT_TRUE(MonitorsSettling());
    EReturnsWithBoth();
}

// A window of which no monitor holds any part goes onto its owner's monitor,
// not onto the primary.
TEST_F(MonitorKeeper, AWindowNoMonitorHoldsGoesOntoItsOwnersMonitor)
{
    ChangeTo({L, E, F});
    MovedTo(&over, F.full.topLeft() + QPoint(100, 100));
    UserPauses();
    ChangeTo({L, E});
    EXPECT_TRUE(E.available.contains(over.geometry())) << over.x() << ", " << over.y();
    EXPECT_EQ(main.pos(), MainOnE);
}

// A window going back onto its monitor is kept within that monitor's work area:
// E returns with a panel along its top.
TEST_F(MonitorKeeper, AWindowGoesBackWithinTheWorkArea)
{
    MovedTo(&over, E.full.topLeft() + QPoint(800, 0));
    UserPauses();
    EGoes();
    const ScreenGeometry panelled{E.full, E.full.adjusted(0, 40, 0, 0), {}, QStringLiteral("E")};
    ChangeTo({L, panelled});
    EXPECT_EQ(over.pos(), E.full.topLeft() + QPoint(800, 40));
}

// A window manager that puts a window back where it was, off the monitor it
// goes back to, is answered: the keeper takes it back again, three times in
// all, and then leaves it to the window manager.
TEST_F(MonitorKeeper, AWayBackTheWindowManagerUndoesIsTriedThreeTimes)
{
    EGoes();
    UserPauses();
    // As icewm does with a window moved outside the monitors it knows.
    int backs = 0;
    struct PutsBack : QObject {
        QWidget* window;
        int* backs;
        PutsBack(QWidget* w, int* b) : window(w), backs(b) { w->installEventFilter(this); }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Move && window->pos() == MainOnE) {
                ++*backs;
                QTimer::singleShot(100, window, [w = window] { w->move(MainOnL); });
            }
            return false;
        }
    } icewm(&main, &backs);
    ChangeTo({L, E});
    // The window manager's last answer, and a while for the keeper to stay still.
    ASSERT_TRUE(QTest::qWaitFor([this] { return main.pos() == MainOnL; }, Patience));
    QTest::qWait(1500);
    EXPECT_EQ(backs, 3);
    EXPECT_EQ(main.pos(), MainOnL);
    EXPECT_EQ(over.pos(), OverOnE);
}
