#include <gtest/gtest.h>

#include <QApplication>
#include <QExposeEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVersionNumber>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "conditions/TRadvillkor.h"
#include "conditions/Tovrigavillkor.h"
#include "core/SharedData.h"
#include "mainwindow/TATGBrowser.h"
#include "mainwindow/TInformation.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "output/TReserver.h"
#include "output/TSkriva.h"
#include "points/TChansvillkor.h"
#include "points/TOrdningsf.h"
#include "reduction/TKuponger.h"
#include "reduction/TReducerader.h"
#include "startlists/TData.h"
#include "platform/MonitorKeeper.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/TestScreens.h"
#include "support/WindowPress.h"

namespace {

std::string Text(const QRect& r)
{
    return QStringLiteral("%1, %2, %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Where the modal window that `open` opens shows, frame included; the window is
// closed again, moved first to `dragTo` when one is given, as the user drags it.
// An empty rectangle when none opened.
QRect WhereTheModalWindowOpens(const std::function<void()>& open, std::optional<QPoint> dragTo = {})
{
    QRect seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Once it shows: the user drags a window that is there.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || !dialog->windowHandle()->isExposed())
            return;
        seen = OuterRect(dialog);
        if (dragTo) {
            dialog->move(*dragTo);
            QCoreApplication::processEvents();
        }
        dialog->done(QDialog::Rejected);
    });
    watch.start(0);
    open();
    return seen;
}

// The user drags the window there: the window system has reported the move
// before the user's next step. (Qt 6.8's offscreen platform loses a move made
// while its report of the move before is still queued.)
void DragTo(QWidget* window, const QPoint& to)
{
    window->move(to);
    QCoreApplication::processEvents();
}

// A window manager letting go of a window as it hides may put it elsewhere:
// icewm the title bar less the bottom border lower.
void LetGo(QWidget* window, const QMargins& frame)
{
    window->move(window->pos() + QPoint(0, frame.top() - frame.bottom()));
}

// As icewm reports a modal window that it maps: lower than it put it, by the
// title bar less the bottom border.
class ReportedLower : public QObject {
public:
    ReportedLower(QWidget* window, int by) : window_(window), by_(by)
    {
        window->winId();
        window->windowHandle()->installEventFilter(this);
    }
    ~ReportedLower() override { window_->windowHandle()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            window_->move(window_->pos() + QPoint(0, by_));
        return false;
    }

private:
    QWidget* window_;
    int by_;
};

// The user's next step comes a while after a drop, as a user's does: a move
// a moment before the monitors change is taken as the window manager's, made
// for the change.
void UserPauses() { QTest::qWait(1000); }

// The keeper is told the monitors change, and they settle.
void ChangeSettles()
{
    MonitorsChanging();
    ASSERT_TRUE(QTest::qWaitFor([] { return !MonitorsSettling(); }, 30000));
}

// The main window where the user dragged it: on the right-hand screen of the
// tests' two.
class TwoScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureWindows();
        ASSERT_EQ(Screens().size(), 2);
        left = Screens()[0];
        right = Screens()[1];
        V75x->PlaceOnScreen();
        V75x->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(V75x));
        ASSERT_TRUE(left.available.contains(OuterRect(V75x)));
        DragTo(V75x, right.full.topLeft() + QPoint(500, 300));
    }
    void TearDown() override
    {
        for (const WindowEntry& w : AllWindows())
            w.window->hide();
    }
    // A system of one row, built: "Se kup." shows its coupon.
    static void BuildOneRow()
    {
        for (int r = 1; r <= Races; ++r)
            ClickCell(V75x->MarkGrid, QStringLiteral("R") + QString::number(r) + QStringLiteral("101"));
        ClickAt(V75x->Berekna);  // "Flerkupong"
        ASSERT_GT(G.CouponCount, 0);
    }

    ScreenGeometry left, right;
};

}  // namespace

// The main window's commands open their windows on the screen the main window
// is on, inside its work area, also once they have opened on the other screen;
// the main window stays where the user put it.
TEST_F(TwoScreens, TheMainWindowsCommandsOpenTheirWindowsOnItsScreen)
{
    ScriptedDialogs dialogs;
    Config.ShowStartListAtStart = 1;
    BuildOneRow();
    struct Case {
        const char* what;
        QPushButton* button;
        QWidget* window;  // shown without waiting; nullptr: a modal window
    };
    const Case cases[] = {
        {"Se kup.", V75x->Button4, nullptr},
        {"Startlistor", V75x->Button2, Data},
        {"the start-list help", V75x->Button2, ATGBrowser},
        {"Reserver", V75x->Button13, nullptr},
        {"Pappersk. Pdf", V75x->Button26, Skriva},
        {"Startnummer", V75x->Button16, Radvillkor},
        {"Poängvillkor", V75x->Button14, Chansvillkor},
        {"?", V75x->Button1, nullptr},
    };
    for (const ScreenGeometry& screen : {left, right}) {
        SCOPED_TRACE(screen.full == left.full ? "the left screen" : "the right screen");
        const QPoint mainAt = screen.full.topLeft() + QPoint(400, 200);
        DragTo(V75x, mainAt);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            QRect opened;
            if (c.window) {
                ClickAt(c.button);
                ASSERT_TRUE(c.window->isVisible());
                opened = OuterRect(c.window);
            } else {
                opened = WhereTheModalWindowOpens([&c] { ClickAt(c.button); });
            }
            EXPECT_TRUE(screen.available.contains(opened)) << Text(opened);
            EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        }
        EXPECT_EQ(V75x->pos(), mainAt);
        for (const Case& c : cases)
            if (c.window)
                c.window->hide();
    }
}

// Every window of the program, shown and hidden again, opens on the main
// window's screen once the user has dragged the main window onto the other.
TEST_F(TwoScreens, EveryWindowOpensOnTheMainWindowsScreenAgain)
{
    DragTo(V75x, left.full.topLeft() + QPoint(300, 200));
    QList<Form*> forms;
    for (const WindowEntry& entry : AllWindows())
        if (auto* form = qobject_cast<Form*>(entry.window)) {
            form->show();
            form->hide();
            forms << form;
        }
    ASSERT_GT(forms.size(), 40);

    DragTo(V75x, right.full.topLeft() + QPoint(500, 300));
    for (Form* form : forms) {
        form->show();
        EXPECT_TRUE(right.available.contains(OuterRect(form)))
            << form->objectName().toStdString() << " at " << Text(OuterRect(form));
        form->hide();
    }
}

// Qt's own dialogs, as the program shows them (a message, a file dialog), open
// over the main window on its screen too; with no window to belong to, over the
// active window, the main window, but on Qt 6.8 by the mouse: there only on its
// screen. The Qt that runs decides, whichever headers the program was built with.
TEST_F(TwoScreens, QtsOwnDialogsOpenOnTheMainWindowsScreen)
{
    ASSERT_TRUE(BecameActive(V75x));
    const QVersionNumber qt = QVersionNumber::fromString(QString::fromLatin1(qVersion()));
    const bool parentlessByTheMouse = qt.majorVersion() == 6 && qt.minorVersion() == 8;
    struct Case {
        const char* what;
        std::function<void()> open;
        bool hasParent = false;
    };
    const Case cases[] = {
        {"a message", [] { ClickAt(V75x->Button5); }, true},  // "Rätta" without a system
        {"the file dialog of \"Hämta system\"", [] { ClickAt(V75x->Button8); }, true},
        {"a box without a parent",
         [] {
             QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Valdra för V85"), QStringLiteral("Inget parti."));
             box.exec();
         }},
        {"a file dialog without a parent",
         [] {
             QFileDialog dialog(nullptr, QStringLiteral("Öppna"));
             dialog.setOption(QFileDialog::DontUseNativeDialog);
             dialog.exec();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect opened = WhereTheModalWindowOpens(c.open);
        ASSERT_FALSE(opened.isEmpty());
        EXPECT_TRUE(right.available.contains(opened)) << Text(opened);
        // Over the main window (Qt allows for a frame it guesses).
        const QPoint off = opened.center() - OuterRect(V75x).center();
        if (c.hasParent || !parentlessByTheMouse) {
            EXPECT_LE(std::max(std::abs(off.x()), std::abs(off.y())), 40) << off.x() << ", " << off.y();
        }
    }
}

// The windows with a place of their own take it on the main window's screen
// (no command of the main window reaches them), there too once they have
// shown on the other screen and the user has moved them there.
TEST_F(TwoScreens, WindowsWithAPlaceOfTheirOwnTakeItOnTheMainWindowsScreen)
{
    for (const ScreenGeometry& screen : {left, right}) {
        SCOPED_TRACE(screen.full == left.full ? "the left screen" : "the right screen");
        DragTo(V75x, screen.full.topLeft() + QPoint(300, 200));
        Ordningsf->showModeless();
        EXPECT_EQ(OuterRect(Ordningsf).topLeft(),
                  screen.full.topLeft() + OrderWindowDesignPosition(screen.full.width()));

        Reducerader->showModeless();
        const QRect r = OuterRect(Reducerader);
        EXPECT_EQ(r.center().x() - screen.full.center().x(), 0);
        EXPECT_NEAR(r.center().y() - screen.full.center().y(), 55, 1);
        // Moved by the user, they keep that place only on this screen.
        for (QWidget* w : {static_cast<QWidget*>(Ordningsf), static_cast<QWidget*>(Reducerader)}) {
            w->move(w->pos() + QPoint(30, 20));
            w->hide();
        }
    }
}

// A window the user has not moved opens over the main window wherever that is,
// also when the window manager reported it elsewhere for a moment as it mapped
// it: that is no move of the user's.
TEST_F(TwoScreens, AWindowTheUserHasNotMovedOpensOverTheMainWindowWhereverThatIs)
{
    const QMargins frame(4, 24, 4, 4);
    TestScreens framed({{left.full, left.available, frame}, {right.full, right.available, frame}});
    for (const QPoint& mainAt : {right.full.topLeft() + QPoint(100, 100), right.full.topLeft() + QPoint(700, 500)}) {
        SCOPED_TRACE(Text(QRect(mainAt, QSize())));
        DragTo(V75x, mainAt);
        Skriva->showModeless();
        const QPoint placed = Skriva->pos();
        Skriva->move(-frame.left(), -frame.top());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Skriva));
        Skriva->move(placed);
        const QPoint off = OuterRect(Skriva).center() - OuterRect(V75x).center();
        EXPECT_LE(std::max(std::abs(off.x()), std::abs(off.y())), 1) << off.x() << ", " << off.y();
        Skriva->hide();
    }
}

// A window that the user moved reopens where the user left it, as long as that
// place lies on the main window's screen, modal or not, and again at the next
// showing; left on the other screen, it opens over the main window as the first
// time. Once framed, the window keeper leaves a move of the user's alone.
TEST_F(TwoScreens, AWindowTheUserMovedComesBackThereOnTheMainWindowsScreen)
{
    const QMargins frame(4, 24, 4, 4);
    TestScreens framed({{left.full, left.available, frame}, {right.full, right.available, frame}});
    ClickAt(V75x->Button26);  // "Pappersk. Pdf"
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Skriva));
    QExposeEvent exposed{QRegion(Skriva->rect())};
    QCoreApplication::sendEvent(Skriva->windowHandle(), &exposed);
    const QPoint skrivaFirst = Skriva->pos();
    Skriva->hide();
    const auto openReserver = [] { ClickAt(V75x->Button13); };
    const QPoint reserverFirst = WhereTheModalWindowOpens(openReserver).topLeft();

    const QPoint onMainsScreen = right.full.bottomRight() - QPoint(700, 600);
    const QPoint onTheOther = left.full.topLeft() + QPoint(40, 60);
    // Where the user drags the windows to, and where they reopen then: the
    // window itself, and the modal one with its frame.
    const struct {
        QPoint to;
        QPoint skrivaBack, reserverBack;
    } cases[] = {
        {onMainsScreen, onMainsScreen, onMainsScreen - QPoint(frame.left(), frame.top())},
        {onTheOther, skrivaFirst, reserverFirst},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Text(QRect(c.to, QSize())));
        Skriva->showModeless();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Skriva));
        Skriva->move(c.to);  // as the window system reports the user's drag
        QCoreApplication::processEvents();
        ASSERT_EQ(Skriva->pos(), c.to);
        Skriva->hide();
        WhereTheModalWindowOpens(openReserver, c.to);
        LetGo(Reserver, frame);
        LetGo(Skriva, frame);
        for (int again = 0; again < 2; ++again) {
            Skriva->showModeless();
            EXPECT_EQ(Skriva->pos(), c.skrivaBack);
            Skriva->hide();
            LetGo(Skriva, frame);
            EXPECT_EQ(WhereTheModalWindowOpens(openReserver).topLeft(), c.reserverBack);
            LetGo(Reserver, frame);
        }
    }
}

// A window that the user moves after it shows and before the window manager
// has framed it stays where the user put it once framed, though framed with
// another frame than the one it was placed with: the main window (dragged onto
// the right-hand screen before any frame was known) and a window of the program.
TEST_F(TwoScreens, AMoveOfTheUsersBeforeTheWindowIsFramedHolds)
{
    const QPoint mainDropped = V75x->pos();
    ClickAt(V75x->Button26);  // "Pappersk. Pdf", centred over the main window
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Skriva));
    const QPoint skrivaDropped = right.available.topLeft() + QPoint(60, 40);
    DragTo(Skriva, skrivaDropped);

    // The window manager frames both.
    const QMargins frame(1, 20, 1, 1);
    TestScreens framed({{left.full, left.available, frame}, {right.full, right.available, frame}});
    for (QWidget* w : {static_cast<QWidget*>(V75x), static_cast<QWidget*>(Skriva)}) {
        QExposeEvent exposed{QRegion(w->rect())};
        QCoreApplication::sendEvent(w->windowHandle(), &exposed);
    }
    EXPECT_EQ(V75x->pos(), mainDropped);
    EXPECT_EQ(Skriva->pos(), skrivaDropped);
}

// A window opened and closed again and again comes back to the same pixel, with
// a frame whose top is not its bottom too, wherever the window manager puts it
// as it lets go of it, and where the window manager reports the modal one as it
// shows it.
TEST_F(TwoScreens, AWindowReopenedAgainAndAgainComesBackToTheSamePixel)
{
    const QMargins frame(1, 23, 1, 4);
    TestScreens framed({{left.full, left.available, frame}, {right.full, right.available, frame}});
    ReportedLower icewm(Reserver, frame.top() - frame.bottom());
    const auto openReserver = [] { ClickAt(V75x->Button13); };
    const QRect first = WhereTheModalWindowOpens(openReserver);
    LetGo(Reserver, frame);
    Skriva->showModeless();
    const QRect skrivaFirst = OuterRect(Skriva);
    Skriva->hide();
    LetGo(Skriva, frame);
    for (int again = 0; again < 4; ++again) {
        SCOPED_TRACE(again);
        EXPECT_EQ(WhereTheModalWindowOpens(openReserver), first);
        LetGo(Reserver, frame);
        Skriva->showModeless();
        EXPECT_EQ(OuterRect(Skriva), skrivaFirst);
        Skriva->hide();
        LetGo(Skriva, frame);
    }
}

// A window left on a screen that went away comes back onto one that is there
// when it shows again: a window of the program and the main window itself.
TEST_F(TwoScreens, AWindowOnAScreenThatWentAwayComesBackOntoAnother)
{
    ClickAt(V75x->Button26);  // "Pappersk. Pdf"
    ASSERT_TRUE(right.available.contains(OuterRect(Skriva)));
    Skriva->hide();
    V75x->hide();

    TestScreens onlyTheLeft({left});
    for (QWidget* w : {static_cast<QWidget*>(V75x), static_cast<QWidget*>(Skriva)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        EXPECT_TRUE(left.available.contains(OuterRect(w))) << Text(OuterRect(w));
    }
}

// The external monitor is unplugged while windows show on it: once the change
// settles they are whole on the laptop's, and a window the user put there never
// moves. Plugged in again, the monitor takes back, by its name, the windows no
// one has moved since, to where they stood on it; one the user moved meanwhile
// stays where the user put it.
TEST_F(TwoScreens, AMonitorThatGoesTakesItsWindowsAlongWhenItReturns)
{
    ScreenGeometry laptop = left, external = right;
    laptop.name = QStringLiteral("L");
    external.name = QStringLiteral("E");
    TestScreens both({laptop, external});
    ChangeSettles();
    ClickAt(V75x->Button26);  // "Pappersk. Pdf"
    ASSERT_TRUE(external.available.contains(OuterRect(Skriva)));
    Reserver->showModeless();
    const QPoint stays = laptop.available.topLeft() + QPoint(40, 60);
    DragTo(Reserver, stays);
    ASSERT_TRUE(laptop.available.contains(OuterRect(Reserver)));
    const QPoint mainOnE = V75x->pos(), skrivaOnE = Skriva->pos();

    const QPoint movedMeanwhile = laptop.available.topLeft() + QPoint(300, 200);
    {
        TestScreens unplugged({laptop});
        ChangeSettles();
        for (QWidget* w : {static_cast<QWidget*>(V75x), static_cast<QWidget*>(Skriva)}) {
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_TRUE(laptop.available.contains(OuterRect(w))) << Text(OuterRect(w));
        }
        EXPECT_EQ(Reserver->pos(), stays);
        DragTo(Skriva, movedMeanwhile);
        UserPauses();
    }
    ChangeSettles();
    EXPECT_EQ(V75x->pos(), mainOnE);
    EXPECT_EQ(Skriva->pos(), movedMeanwhile);
    EXPECT_EQ(Reserver->pos(), stays);
    EXPECT_NE(skrivaOnE, movedMeanwhile);
}

// The main window dragged onto a smaller screen fits that screen and scrolls its
// client area, where the user holds it; back on the larger one it shows whole.
TEST_F(TwoScreens, TheMainWindowFitsTheScreenItIsDraggedOnto)
{
    TestScreens small({left, {QRect(1280, 0, 800, 560), QRect(1280, 0, 800, 560), {}}});
    DragTo(V75x, QPoint(100, 100));
    ASSERT_EQ(V75x->size(), QSize(751, 600));

    DragTo(V75x, QPoint(1300, 0));
    EXPECT_EQ(V75x->pos(), QPoint(1300, 0));
    EXPECT_LE(V75x->height(), 560);
    EXPECT_TRUE(V75x->Scroller->verticalScrollBar()->isVisibleTo(V75x));
    V75x->Scroller->ensureWidgetVisible(V75x->Button26, 0, 0);
    EXPECT_TRUE(PressReaches(V75x->Button26));

    DragTo(V75x, QPoint(100, 100));
    EXPECT_EQ(V75x->size(), QSize(751, 600));
    EXPECT_FALSE(V75x->Scroller->verticalScrollBar()->isVisibleTo(V75x));
}

// A screen smaller than the main window, placed lower beside a large one. The
// main window dragged across both, mostly onto the small one, fits the small
// one there (a scroll bar, so a little wider) and stays where the user drags
// and drops it, also while it is dragged (icewm reports the window's place all
// along the drag); back on the large screen it shows whole where it is dropped.
TEST_F(TwoScreens, TheMainWindowStaysWhereTheUserDropsItAcrossTwoScreens)
{
    const QMargins frame(1, 20, 1, 1);
    const ScreenGeometry large{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, frame};
    const ScreenGeometry small{{1920, 480, 1024, 600}, {1920, 480, 1024, 600}, frame};
    TestScreens screens({large, small});
    V75x->move(300, 200);
    ASSERT_EQ(V75x->size(), QSize(751, 600));

    const QPoint drops[] = {{1500, 400}, {1650, 480}, {1701, 520}};
    for (const QPoint& at : drops) {
        V75x->move(at);  // as the window system reports the user's drag
        QCoreApplication::processEvents();
        EXPECT_EQ(V75x->pos(), at);
    }
    ASSERT_EQ(ScreenOf(V75x).full, small.full);
    EXPECT_EQ(V75x->height(), 600 - frame.top() - frame.bottom());
    EXPECT_GT(V75x->width(), 751);
    EXPECT_TRUE(V75x->Scroller->verticalScrollBar()->isVisibleTo(V75x));

    V75x->move(1000, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(V75x->pos(), QPoint(1000, 300));
    EXPECT_EQ(V75x->size(), QSize(751, 600));
    EXPECT_FALSE(V75x->Scroller->verticalScrollBar()->isVisibleTo(V75x));
}

// A screen that changes its size and place in one step, as a monitor changing
// its mode does: the windows on it fit it as it now is, the main window and the
// others, also where they need not move.
TEST_F(TwoScreens, WindowsFitAScreenThatChangesItsSizeAndPlace)
{
    const ScreenGeometry small{{1280, 200, 1024, 560}, {1280, 200, 1024, 560}, {}};
    auto screens = std::make_unique<TestScreens>(QList<ScreenGeometry>{left, small});
    V75x->move(1300, 210);
    ASSERT_TRUE(V75x->Scroller->verticalScrollBar()->isVisibleTo(V75x));
    Data->showModeless();  // "Läs in startlistor", 926 x 633
    ASSERT_TRUE(small.available.contains(OuterRect(Data)));
    ASSERT_LT(Data->height(), 633);

    // Larger, moved up: both windows still lie on it.
    const ScreenGeometry larger{{1280, 100, 1600, 1200}, {1280, 100, 1600, 1200}, {}};
    screens.reset();
    TestScreens changed({left, larger});
    ChangeSettles();
    EXPECT_EQ(V75x->pos(), QPoint(1300, 210));
    EXPECT_EQ(V75x->size(), QSize(751, 600));
    EXPECT_FALSE(V75x->Scroller->verticalScrollBar()->isVisibleTo(V75x));
    EXPECT_TRUE(larger.available.contains(OuterRect(Data)));
    EXPECT_EQ(Data->size(), QSize(926, 633));
    Data->hide();
}

// "Övrigt" opens its window beside the main window, 493 pixels right of and 96
// below its corner. A move of the user's holds while it shows, also when it is
// activated again, as window managers activate a window at the end of a move;
// closed and opened again it comes back where the user left it, as the others.
TEST_F(TwoScreens, TheOtherConditionsOpenBesideTheMainWindowAndKeepTheUsersMove)
{
    const QMargins frame(1, 20, 1, 1);
    TestScreens framed({{left.full, left.available, frame}, {right.full, right.available, frame}});
    DragTo(V75x, left.full.topLeft() + QPoint(100, 80));
    ClickAt(V75x->Button17);  // "Övrigt"
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ovrigavillkor));
    EXPECT_EQ(OuterRect(ovrigavillkor).topLeft(), OuterRect(V75x).topLeft() + QPoint(493, 96));

    const QPoint moved = ovrigavillkor->pos() - QPoint(450, -60);
    DragTo(ovrigavillkor, moved);
    for (int again = 0; again < 2; ++again) {
        V75x->activateWindow();
        ASSERT_TRUE(BecameActive(V75x));
        ovrigavillkor->activateWindow();
        ASSERT_TRUE(BecameActive(ovrigavillkor));
        EXPECT_EQ(ovrigavillkor->pos(), moved);
    }
    ClickAt(ovrigavillkor->Button1);  // "Tillbaka"
    ASSERT_FALSE(ovrigavillkor->isVisible());
    ClickAt(V75x->Button17);
    EXPECT_EQ(ovrigavillkor->pos(), moved);
}

// With the main window across both screens, the other conditions open on the
// main window's screen, also where their place beside the main window lies on
// the other; they come as near that place as the screen lets them.
TEST_F(TwoScreens, TheOtherConditionsOpenOnTheMainWindowsScreenWhenItStraddlesTwo)
{
    // 400 of the main window's 751 pixels on the left screen; 493 pixels right
    // of its corner is the right screen.
    DragTo(V75x, QPoint(left.full.right() + 1 - 400, 100));
    ASSERT_EQ(ScreenOf(V75x).full, left.full);
    ClickAt(V75x->Button17);  // "Övrigt"
    const QRect opened = OuterRect(ovrigavillkor);
    EXPECT_TRUE(left.available.contains(opened)) << Text(opened);
    EXPECT_EQ(opened.right(), left.available.right());
    EXPECT_EQ(opened.top(), OuterRect(V75x).top() + 96);
}
