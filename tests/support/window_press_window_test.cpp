#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QWindow>

#include <functional>

#include "support/WindowPress.h"
#include "widgets/CellGrid.h"

namespace {

// Every press, turn of the wheel, key and close request (and mouse move, when
// asked) that the window system's window or the control gets, in order:
// "window press" and so on.
class Recorder : public QObject {
public:
    Recorder(QWindow* window, QWidget* control, bool moves) : window_(window), control_(control), moves_(moves)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~Recorder() override { QCoreApplication::instance()->removeEventFilter(this); }
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const char* what = nullptr;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            what = "press";
            break;
        case QEvent::MouseButtonRelease:
            what = "release";
            break;
        case QEvent::MouseButtonDblClick:
            what = "double click";
            break;
        case QEvent::MouseMove:
            if (!moves_)
                return false;
            what = "move";
            break;
        case QEvent::Wheel:
            what = "wheel";
            break;
        case QEvent::KeyPress:
            what = "key";
            break;
        case QEvent::KeyRelease:
            what = "key up";
            break;
        case QEvent::Close:
            what = "close";
            break;
        default:
            return false;
        }
        if (watched == window_)
            seen << QStringLiteral("window ") + QLatin1String(what);
        else if (watched == control_)
            seen << QStringLiteral("control ") + QLatin1String(what);
        return false;
    }

private:
    QWindow* window_;
    QWidget* control_;
    bool moves_;
};

// A window with a field, a button, a number box and a cell family, which
// keeps its close request.
class Window : public QWidget {
public:
    Window()
    {
        resize(200, 100);
        edit = new QLineEdit(this);
        button = new QPushButton(QStringLiteral("Spara"), this);
        button->move(0, 40);
        button->setFocusPolicy(Qt::NoFocus);  // the field keeps the keys
        spin = new QSpinBox(this);
        spin->move(0, 70);
        spin->setFocusPolicy(Qt::NoFocus);  // the wheel would take the field's focus
        grid = new CellGrid(this);
        grid->addCell(QStringLiteral("A1"), QRect(120, 40, 20, 20));
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    }
    QLineEdit* edit;
    QPushButton* button;
    QSpinBox* spin;
    CellGrid* grid;
    int clicks = 0;

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

void RunEvents()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

}  // namespace

// Each helper gives its input to the window system's window, which passes it
// on to the control, as a user's input goes: a helper that sent it to the
// control straight would let a test pass that a user's press or key fails
// (the window's own step of the input lock, a control covered by another).
TEST(WindowPress, EveryHelpersInputGoesThroughTheWindow)
{
    Window window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint inButton = window.button->rect().center();
    const QStringList click = {"window press", "control press", "window release", "control release"};
    const QStringList keys = {"window key", "control key", "window key up", "control key up"};
    const struct {
        const char* helper;
        QWidget* control;
        std::function<void()> give;
        QStringList seen;
    } cases[] = {
        {"ClickAt", window.button, [&] { ClickAt(window.button); }, click},
        {"ClickAt a point", window.button, [&] { ClickAt(window.button, inButton); }, click},
        {"PressAt and ReleaseAt", window.button,
         [&] {
             PressAt(window.button);
             ReleaseAt(window.button, inButton);
         },
         click},
        {"PressAt a point", window.button,
         [&] {
             PressAt(window.button, inButton);
             ReleaseAt(&window, window.button->geometry().center());
         },
         click},
        {"MoveMouseTo", window.button, [&] { MoveMouseTo(window.button, QPoint(2, 2)); },
         {"window move", "control move"}},
        {"DoubleClickAt", window.button, [&] { DoubleClickAt(window.button, inButton); },
         click + QStringList{"window press", "window double click", "control double click", "window release",
                             "control release"}},
        {"ClickCell", window.grid, [&] { ClickCell(window.grid, QStringLiteral("A1")); }, click},
        {"DoubleClickCell", window.grid, [&] { DoubleClickCell(window.grid, QStringLiteral("A1")); },
         click + QStringList{"window press", "window double click", "control double click", "window release",
                             "control release"}},
        {"QueueClickAt", window.button,
         [&] {
             QueueClickAt(window.button);
             RunEvents();
         },
         click},
        {"PressKey", window.edit, [&] { PressKey(window.edit, Qt::Key_A); }, keys},
        {"PressKey to the window", window.edit, [&] { PressKey(&window, Qt::Key_B); }, keys},
        {"TypeText", window.edit, [&] { TypeText(window.edit, QStringLiteral("c")); }, keys},
        {"TypeInto", window.edit, [&] { TypeInto(window.edit, QStringLiteral("d")); }, keys},
        {"ReplaceText", window.edit, [&] { ReplaceText(window.edit, QStringLiteral("e")); }, keys + keys},
        {"QueueKey", window.edit,
         [&] {
             QueueKey(window.edit, Qt::Key_F);
             RunEvents();
         },
         keys},
        {"QueueKeyClicks", window.edit,
         [&] {
             QueueKeyClicks(window.edit, QStringLiteral("g"));
             RunEvents();
         },
         keys},
        {"TurnWheelAt", window.spin, [&] { TurnWheelAt(window.spin, 2); }, {"window wheel", "control wheel"}},
        {"PressCloseBox", &window, [&] { PressCloseBox(&window); }, {"window close", "control close"}},
    };
    ClickAt(window.edit);
    for (const auto& c : cases) {
        const bool moves = c.seen.first().endsWith(QStringLiteral("move"));
        Recorder recorder(window.windowHandle(), c.control, moves);
        c.give();
        EXPECT_EQ(recorder.seen.join(QStringLiteral(", ")), c.seen.join(QStringLiteral(", "))) << c.helper;
    }
    // And the controls acted on what they got.
    EXPECT_EQ(window.clicks, 7);  // the double click's second press is one
    EXPECT_EQ(window.edit->text(), QStringLiteral("efg"));
    EXPECT_EQ(window.spin->value(), 2);
}
