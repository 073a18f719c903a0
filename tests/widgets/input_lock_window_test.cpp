#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/TestHttpsServer.h"
#include "support/AppWindows.h"
#include "support/WindowPress.h"
#include "widgets/InputLock.h"

namespace {

// A window of the program, with a field, a button and a stop button, that
// counts the close requests it gets.
class Window : public QDialog {
public:
    Window()
    {
        resize(200, 100);
        edit = new QLineEdit(this);
        button = new QPushButton(QStringLiteral("Spara"), this);
        button->move(0, 40);
        stop = new QPushButton(QStringLiteral("Avbryt"), this);
        stop->move(100, 40);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        QObject::connect(stop, &QPushButton::clicked, [this] { ++stops; });
    }
    QLineEdit* edit;
    QPushButton* button;
    QPushButton* stop;
    int clicks = 0;
    int stops = 0;
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closeRequests;
        event->ignore();  // as the main window does on Avbryt
    }
};

void RunEvents()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

}  // namespace

// Input given while work holds the input never acts: not during the work, and
// not afterwards when it was still queued as the work ended. Close requests
// wait for the end and are made once, from the event loop.
TEST(InputLock, InputDuringTheWorkNeverActsAndACloseRequestWaitsForItsEnd)
{
    Window window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ClickAt(window.edit);
    {
        InputLock lock(nullptr);
        ClickAt(window.button);
        TypeText(window.edit, QStringLiteral("ab"));
        PressCloseBox(&window);
        PressCloseBox(&window);
        QueueKeyClicks(window.edit, QStringLiteral("c"));
        QueueClickAt(window.button);
        EXPECT_EQ(window.closeRequests, 0);
    }
    EXPECT_EQ(window.clicks, 0);
    EXPECT_EQ(window.edit->text(), QString());
    EXPECT_EQ(window.closeRequests, 0);  // not from inside the work's own call
    ASSERT_TRUE(RunEventsUntil([&] { return window.closeRequests > 0; }));
    RunEvents();
    EXPECT_EQ(window.closeRequests, 1);
    EXPECT_EQ(window.clicks, 0);
    EXPECT_EQ(window.edit->text(), QString());

    // Input after the work acts as always.
    ClickAt(window.button);
    TypeInto(window.edit, QStringLiteral("d"));
    EXPECT_EQ(window.clicks, 1);
    EXPECT_EQ(window.edit->text(), QStringLiteral("d"));
}

// A close request waits for the last lock, also for one taken before the
// event loop got round to it and for nested ones.
TEST(InputLock, ACloseRequestWaitsForTheLastLock)
{
    Window window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    {
        InputLock outer(nullptr);
        {
            InputLock inner(nullptr);
            PressCloseBox(&window);
        }
        RunEvents();
        EXPECT_EQ(window.closeRequests, 0);
    }
    {
        InputLock next(nullptr);
        RunEvents();
        EXPECT_EQ(window.closeRequests, 0);
    }
    ASSERT_TRUE(RunEventsUntil([&] { return window.closeRequests > 0; }));
    RunEvents();
    EXPECT_EQ(window.closeRequests, 1);
}

// The work's stop button takes the user's click, and the keyboard's Space and
// Enter, as the window system hands them to the window first; it holds the
// keyboard's focus meanwhile. Nothing else gets through, and nothing moves the
// focus: not a press on another control, not Tab. Afterwards the focus is
// back where it was.
TEST(InputLock, TheStopButtonTakesTheUsersClickAndKeysAndNothingElse)
{
    Window window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Activate(&window);
    ClickAt(window.edit);
    {
        InputLock lock(window.stop);
        EXPECT_EQ(window.focusWidget(), window.stop);
        ClickAt(window.button);
        ClickAt(window.edit);
        TypeText(&window, QStringLiteral("ab"));
        PressKey(&window, Qt::Key_Tab);
        EXPECT_EQ(window.focusWidget(), window.stop);
        EXPECT_EQ(window.stops, 0);

        ClickAt(window.stop);
        EXPECT_EQ(window.stops, 1);
        PressKey(&window, Qt::Key_Space);
        PressKey(&window, Qt::Key_Return);
        PressKey(&window, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(window.stops, 4);
        // A click that waited in the window system's queue while the work ran.
        QueueClickAt(window.stop);
        RunEvents();
        EXPECT_EQ(window.stops, 5);

        // Input still queued when the work ends is dropped, the stop button's too.
        QueueClickAt(window.stop);
        QueueKey(&window, Qt::Key_Space);
        QueueClickAt(window.button);
    }
    RunEvents();
    EXPECT_EQ(window.stops, 5);
    EXPECT_EQ(window.clicks, 0);
    EXPECT_EQ(window.edit->text(), QString());
    EXPECT_EQ(window.focusWidget(), window.edit);
}

// A press on the stop button let go elsewhere stops nothing, as anywhere else:
// the window gives the release to the control that took the press, so the
// button lets go of it, and a later press elsewhere that ends on the button is
// no click either.
TEST(InputLock, AStopButtonPressedAndLetGoElsewhereStopsNothing)
{
    Window window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    InputLock lock(window.stop);
    const QPoint middle = window.button->rect().center();
    PressAt(window.stop);
    EXPECT_TRUE(window.stop->isDown());
    MoveMouseTo(window.button, middle);
    ReleaseAt(window.button, middle);
    EXPECT_FALSE(window.stop->isDown());

    PressAt(window.button);
    MoveMouseTo(window.stop, window.stop->rect().center());
    EXPECT_FALSE(window.stop->isDown());
    ReleaseAt(window.stop, window.stop->rect().center());
    EXPECT_EQ(window.stops, 0);
    EXPECT_EQ(window.clicks, 0);

    ClickAt(window.stop);
    EXPECT_EQ(window.stops, 1);
}

// While a popup is open the window hands every press to the popup, also one
// where the stop button lies under it (the window system gives the press to the
// window under the mouse where the popup holds no grab): nothing in the popup
// moves, the focus neither, and the stop button takes no press through it.
TEST(InputLock, APressOnAnOpenPopupMovesNothing)
{
    Window window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget popup(&window, Qt::Popup);
    auto* first = new QLineEdit(&popup);
    auto* second = new QLineEdit(&popup);
    second->move(0, 30);
    popup.resize(100, 60);
    InputLock lock(window.stop);
    // The second field over the stop button.
    popup.move(window.stop->mapToGlobal(window.stop->rect().center()) - second->geometry().center());
    popup.show();
    first->setFocus();
    ASSERT_EQ(QApplication::activePopupWidget(), &popup);
    ASSERT_EQ(popup.focusWidget(), first);

    ClickAt(window.stop);
    EXPECT_EQ(popup.focusWidget(), first);
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(window.stops, 0);
    popup.close();
}

// A control that holds the mouse (as a part being resized does) takes every
// press of its window, also one on the stop button: that press moves nothing,
// not even the focus to the control; the stop button keeps it.
TEST(InputLock, APressThatAControlHoldingTheMouseTakesMovesNothing)
{
    Window window;
    auto* panel = new QWidget(&window);
    panel->setGeometry(90, 30, 110, 50);
    panel->setFocusPolicy(Qt::ClickFocus);
    window.stop->setParent(panel);
    window.stop->move(10, 10);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    InputLock lock(window.stop);
    panel->grabMouse();
    ClickAt(window.stop);
    panel->releaseMouse();
    EXPECT_EQ(window.focusWidget(), window.stop);
    EXPECT_EQ(window.stops, 0);
}
