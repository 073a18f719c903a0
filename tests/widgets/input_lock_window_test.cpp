#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/TestHttpsServer.h"
#include "support/WindowPress.h"
#include "widgets/InputLock.h"

namespace {

// A window with a field and a button that counts the close requests it gets.
class Window : public QWidget {
public:
    Window()
    {
        resize(200, 100);
        edit = new QLineEdit(this);
        button = new QPushButton(QStringLiteral("Spara"), this);
        button->move(0, 40);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    }
    QLineEdit* edit;
    QPushButton* button;
    int clicks = 0;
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
    window.edit->setFocus();
    {
        InputLock lock(nullptr);
        ClickAt(window.button);
        QTest::keyClicks(window.edit, QStringLiteral("ab"));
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
    QTest::keyClicks(window.edit, QStringLiteral("d"));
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
