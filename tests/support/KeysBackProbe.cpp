// On the X server named by DISPLAY, under the window manager running there: the
// program's windows as it starts them, used as a user does, through the X
// server (xdotool's mouse and keys). From each window a command raises a dialog
// or a box, the user closes it with Esc or answers it with Enter, and the window
// the command came from must then be the active one, for Qt and for the window
// manager alike, its focus on the button that was pressed, and must stay so
// while the user reaches for the next key; Esc then closes it. The cases:
//   font         "Teckensnitt" in "Skriva", the font dialog closed with Esc
//   print        "Skrivare" in "Skriva", the print dialog closed with Esc
//   file         "Skriv" in "Skriva" with the PDF printer, the file dialog closed with Esc
//   startlists   "Läs in startlistor" in "Startlistor" with nothing copied: Esc
//                on the question about the browser, Enter on the message that follows
//   handed-on    the same, and once "Startlistor" has the keys back the window
//                manager hands the activation on to the start-list help on its
//                own (as a busy xfwm4 does: the help is the highest window)
// and two where the user then, 0.2 s after the font dialog closed, clicks the
// main window to type there: the main window must then be the active one and
// stay so, the user's choice standing.
//   click-main   on a spot of the main window with no control
//   click-title  on the main window's title bar
// and two where "Egen text", opened from "Skriva", is closed from the panel's
// window list while the user works in another window: the keys stay there.
//   own-text-closed-elsewhere      the user works in the main window
//   own-text-closed-from-another   the user works in another program's window
// "Tillbaka" then closes "Skriva". Where a window of the program's, not a
// dialog, is opened from another and the user closes it, the keys must go back
// to the window it was opened from in the same way:
//   own-text-esc, own-text-close-box, own-text-alt-f4
//                "Egen text" opened from "Skriva", closed with Esc, its close
//                box on the title bar, or the window manager's Alt+F4
//   points-info  "Info" of "Poängvillkor", closed with Esc
//   help         the start-list help opened from "Läs in startlistor" ("Hur gör
//                man?"), closed with Esc
//   reserve-info "Info" of "Reserver", both modal, closed with Esc
// The moment after a dialog closes is timed by a clock of the probe's, which
// moves only where a case moves it, and a case judges where the keys are only
// once the program has heard of what the window manager did, so no case
// depends on how busy the machine is. Once "Skriva" has the keys back from the
// font dialog:
//   late-hand-off  0.3 s on, the window manager hands the activation on to the
//                  main window on its own: "Skriva" takes it back
//   none-active    the window manager activates another program's window and,
//                  1 s on, the main window, all on its own: "Skriva" takes it back
//   program-brings the program brings the main window to the front itself: that
//                  stands, the main window keeps the keys
//   press-taken-in the user presses Shift, which changes nothing: the program
//                  takes the press in as it comes, with nothing else asking,
//                  and its watch of the presses lets go of the X server
// With `-display` the probe's windows go on the display it names, whatever
// DISPLAY says; xdotool is pointed there too.
// Prints one line a case: "<case> ok", or "<case> failed: <what did not happen>"
// with the windows as they were. Runs the cases named as arguments, else all.
// Exit code 0 when every case went right, 1 when not, 2 when the program's
// windows did not come up. The keys-back tests run it. Each click waits until
// the X server shows the window it is meant for at its spot: the window manager
// takes a closed window's frame away when it gets to it, and until then that
// frame takes the click.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QProcess>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "core/DataFolder.h"
#include "core/SharedData.h"
#include "mainwindow/TATGBrowser.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "output/TSkriva.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "support/ProbeProgram.h"
#include "platform/XServer.h"
#include "output/TEgentext.h"
#include "output/TReserver.h"
#include "output/TReservinfo.h"
#include "points/TChansvillkor.h"
#include "points/TOrdningsf.h"
#include "startlists/TData.h"

namespace {

// The most any step waits for the X server, the window manager and Qt, on a
// machine however busy; a step that goes well ends its wait at once.
constexpr int Patience = 30000;
// How long a click that opens a window may take before it is given again.
constexpr int Reclick = 5000;
// How long the window must stay active after the dialog closes: about the
// moment a user takes for the next key.
constexpr int Hold = 400;
// How soon after the dialog closes the user clicks another window, and how
// long after the close the window clicked must still be the active one: well
// past the moment the program watches the activation for.
constexpr int UserClicksAfter = 200;
constexpr int UserChoiceHolds = 1500;

QAbstractButton* Button(QWidget* window, const QString& text)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->text() == text && b->isVisible())
            return b;
    return nullptr;
}

// The display the program's windows are on: what `-display` names, else DISPLAY.
QString g_display;

bool Xdotool(const QStringList& args)
{
    QProcess xdotool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), g_display);
    xdotool.setProcessEnvironment(env);
    xdotool.start(QStringLiteral("xdotool"), args);
    return xdotool.waitForFinished(Patience) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

// The clock the moment after a dialog closes goes by: it moves only where a case moves it.
qint64 g_clock = 0;

QPoint Middle(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

// A click where the user points.
bool ClickAt(QPoint at)
{
    return Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

// The root the main window is on, as the X server tells.
xcb_window_t Root(xcb_connection_t* c)
{
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(c, xcb_query_tree(c, static_cast<xcb_window_t>(V75x->winId())), nullptr);
    const xcb_window_t root = tree ? tree->root : 0;
    free(tree);
    return root;
}

// The window's frame: its ancestor that is a child of the root.
xcb_window_t Frame(xcb_connection_t* c, xcb_window_t w)
{
    while (w) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        const xcb_window_t parent = tree ? tree->parent : 0;
        const bool top = tree && parent == tree->root;
        free(tree);
        if (top)
            return w;
        w = parent;
    }
    return 0;
}

// Whether the X server shows the window (its frame: the title bar too) at the spot.
bool Shows(const QWidget* window, QPoint at)
{
    xcb_connection_t* c = XConnection();
    if (!c || !window->internalWinId())
        return false;
    const xcb_window_t root = Root(c);
    xcb_translate_coordinates_reply_t* under = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, root, root, static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y())),
        nullptr);
    const xcb_window_t top = under ? under->child : 0;
    free(under);
    return top && top == Frame(c, static_cast<xcb_window_t>(window->internalWinId()));
}

bool Key(const char* key) { return Xdotool({QStringLiteral("key"), QString::fromLatin1(key)}); }

// The window manager's own activation of the window, as a pager's request
// carries it out: no key or button pressed.
void WindowManagerActivates(xcb_window_t window) { AskToActivate(XConnection(), window, 2); }  // from a pager
void WindowManagerActivates(const QWidget* window)
{
    WindowManagerActivates(static_cast<xcb_window_t>(window->internalWinId()));
}

// A window of another program's, in a corner, on a connection of its own.
class OtherProgram {
public:
    OtherProgram() : c_(xcb_connect(g_display.toLocal8Bit().constData(), nullptr))
    {
        if (xcb_connection_has_error(c_))
            return;
        window_ = xcb_generate_id(c_);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 60, 40, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(c_, window_);
        xcb_flush(c_);
    }
    ~OtherProgram() { xcb_disconnect(c_); }
    xcb_window_t window() const { return window_; }

private:
    xcb_connection_t* c_;
    xcb_window_t window_ = 0;
};

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr);
    const xcb_atom_t a = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(atom);
    return a;
}

// The window the window manager holds active (_NET_ACTIVE_WINDOW), 0 for none.
xcb_window_t WindowManagersActive()
{
    xcb_connection_t* c = XConnection();
    if (!c)
        return 0;
    xcb_get_property_reply_t* value = xcb_get_property_reply(
        c, xcb_get_property(c, 0, Root(c), Atom(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t active = 0;
    if (value && xcb_get_property_value_length(value) == 4)
        active = *static_cast<xcb_window_t*>(xcb_get_property_value(value));
    free(value);
    return active;
}

// A request to the window manager, on the program's own connection.
void AskTheWindowManager(xcb_connection_t* c, xcb_window_t window, const char* what, uint32_t first, uint32_t second)
{
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = Atom(c, what);
    request.data.data32[0] = first;
    request.data.data32[1] = second;
    xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);
}

// The user closes the window from the panel's window list, wherever the keys
// are: the panel asks the window manager, as a pager does.
bool ClosedFromThePanel(const QWidget* window)
{
    if (xcb_connection_t* c = XConnection(); c && window->internalWinId()) {
        AskTheWindowManager(c, static_cast<xcb_window_t>(window->internalWinId()), "_NET_CLOSE_WINDOW",
                            XCB_CURRENT_TIME, 2);
        return true;
    }
    return false;
}

// Whether Qt has heard of the main window being activated since the window
// manager was last asked to hand the activation to it.
bool g_mainActivated = false;

// The window manager hands the activation on to the main window on its own.
bool HandsOnToMain()
{
    g_mainActivated = false;
    WindowManagerActivates(V75x);
    return true;
}

// Whether the window manager shows a window of its own on the window.
bool Managed(xcb_window_t window)
{
    xcb_connection_t* c = XConnection();
    return c && Frame(c, window) != window;
}

QString Describe(const QWidget* w)
{
    if (!w)
        return QStringLiteral("none");
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return QStringLiteral("\"%1\"").arg(b->text());
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle());
}

// The windows as they are: which one Qt and the window manager hold active,
// and where the focus is.
QString Windows()
{
    QString wm = QStringLiteral("another program's or none");
    const xcb_window_t active = WindowManagersActive();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->internalWinId() && w->internalWinId() == active)
            wm = Describe(w);
    return QStringLiteral("active for Qt %1, for the window manager %2, focus on %3")
        .arg(Describe(QApplication::activeWindow()), wm, Describe(QApplication::focusWidget()));
}

// The window active for Qt and for the window manager.
bool Active(QWidget* window)
{
    return QApplication::activeWindow() == window && WindowManagersActive() == window->internalWinId() &&
           window->internalWinId() != 0;
}

// Whether another window of the program covers the spot.
bool Covered(QPoint at)
{
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != V75x && w->isVisible() && w->frameGeometry().contains(at))
            return true;
    return false;
}

// A spot of the main window with no control, bare background, that no other
// window of the program covers.
std::optional<QPoint> BareSpot()
{
    const QRect client = V75x->rect();
    for (int y = client.bottom() - 4; y > client.top(); y -= 8)
        for (int x = client.right() - 4; x > client.left(); x -= 8) {
            const QWidget* under = V75x->childAt(x, y);
            const QPoint at = V75x->mapToGlobal(QPoint(x, y));
            if (under && under->metaObject() == &QWidget::staticMetaObject && !Covered(at))
                return at;
        }
    return std::nullopt;
}

// A spot on the main window's title bar, away from its buttons, that no other
// window of the program covers.
std::optional<QPoint> TitleSpot()
{
    const QRect frame = V75x->frameGeometry();
    const int y = (frame.top() + V75x->geometry().top()) / 2;
    if (y >= V75x->geometry().top())
        return std::nullopt;
    for (int x = frame.left() + frame.width() / 4; x < frame.left() + frame.width() * 3 / 4; x += 8)
        if (!Covered(QPoint(x, y)))
            return QPoint(x, y);
    return std::nullopt;
}

template <typename Dialog>
Dialog* OpenModal()
{
    auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    return d && d->isVisible() && QApplication::activeWindow() == d ? d : nullptr;
}

// One case: a window opened from the main window, a command in it that raises a
// dialog or box, and what the user does to close it.
struct Case {
    const char* name;
    std::function<QWidget*()> window;        // the window the command is in
    std::function<QAbstractButton*()> open;  // the main window's button that opens it
    QString command;                         // the button in it that raises the dialog or box
    // Each step: waits until its condition holds, then acts; false when the act failed.
    QList<std::pair<std::function<bool()>, std::function<bool()>>> answer;
    // Where the user clicks once everything is closed, in the main window;
    // none: the window the command came from keeps the keys, with its focus on
    // the command, and Esc then closes it.
    std::function<std::optional<QPoint>()> clickMain = nullptr;
    // Once the window the command came from has the keys back: each step
    // waits until its condition holds, then acts (the window manager or the
    // program doing something on its own).
    QList<std::pair<std::function<bool()>, std::function<bool()>>> then = {};
    // Where the keys must stay instead, the user's or the program's choice
    // standing (the main window, another program's), with "Tillbaka" then
    // clicked to close the window; a click on the main window keeps them there.
    std::function<bool()> keysStay = nullptr;
    // What says the dialog, box or window raised is closed; none: no modal
    // window is up.
    std::function<bool()> closed = nullptr;
};

// Runs the cases one after the other off a timer, so the steps go on while a
// dialog's own event loop runs.
class Script : public QObject {
public:
    explicit Script(QList<Case> cases) : cases_(std::move(cases))
    {
        connect(&tick_, &QTimer::timeout, this, &Script::step);
        tick_.start(20);
        startCase();
    }
    bool allWent() const { return allWent_; }

private:
    enum class Phase { Opening, Raising, Answering, Choosing, Holding, Closing };

    void startCase()
    {
        if (case_ >= cases_.size()) {
            tick_.stop();
            // Not quit(): that closes the windows, and the main window asks about an unsaved system.
            QCoreApplication::exit(0);
            return;
        }
        // Each case starts with the main window alone, as the program does: the
        // start-list help stays when its window closes.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != V75x && w->isVisible())
                w->hide();
        phase_ = Phase::Opening;
        answered_ = 0;
        then_ = 0;
        acted_ = false;
        deadline_ = QDeadlineTimer(Patience);
    }

    void fail(const QString& what)
    {
        std::printf("%s failed: %s; %s\n", cases_[case_].name, qPrintable(what), qPrintable(Windows()));
        std::fflush(stdout);
        allWent_ = false;
        // Whatever is still open goes, so the next case starts as the program does.
        while (QWidget* modal = QApplication::activeModalWidget())
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
            else
                modal->hide();
        if (QWidget* w = cases_[case_].window())
            w->hide();
        // The dialog's own loop ends before the next case starts.
        QTimer::singleShot(0, this, [this] {
            ++case_;
            startCase();
        });
        phase_ = Phase::Closing;
        acted_ = true;
        deadline_ = QDeadlineTimer(QDeadlineTimer::Forever);
    }

    // The next step when the condition holds; a failure once the patience is out.
    void next() { deadline_ = QDeadlineTimer(Patience); }

    // Clicks at the spot once the X server shows the window there; false while
    // it waits, or when it failed.
    bool clickShown(const QWidget* window, std::optional<QPoint> at)
    {
        if (!at || !Shows(window, *at)) {
            if (deadline_.hasExpired())
                fail(QStringLiteral("the spot to click stayed covered"));
            return false;
        }
        acted_ = true;
        if (!ClickAt(*at)) {
            fail(QStringLiteral("xdotool could not click"));
            return false;
        }
        return true;
    }

    void step()
    {
        const Case& c = cases_[case_];
        QWidget* window = c.window();
        QAbstractButton* command = window ? Button(window, c.command) : nullptr;
        switch (phase_) {
        case Phase::Opening:
            // A click that opened nothing (the window manager still placing the
            // window it fell on, on a busy machine) is given again, as a user would.
            if (!acted_ || (reclick_.hasExpired() && !(window && window->isVisible() && QTest::qWaitForWindowExposed(window, 0)))) {
                QAbstractButton* open = c.open();
                if (!open)
                    return fail(QStringLiteral("no button opens the window"));
                if (!clickShown(open->window(), Middle(open)))
                    return;
                reclick_ = QDeadlineTimer(Reclick);
            }
            // The window may open behind a help that comes with it: the click
            // on the command brings it to the front, as the user's would.
            if (window && window->isVisible() && command && QTest::qWaitForWindowExposed(window, 0)) {
                phase_ = Phase::Raising;
                acted_ = false;
                next();
            } else if (deadline_.hasExpired()) {
                fail(QStringLiteral("the window did not open"));
            }
            return;
        case Phase::Raising:
            if (!acted_ && !clickShown(window, Middle(command)))
                return;
            // The first step's condition says the dialog or box is up.
            if (c.answer.first().first()) {
                phase_ = Phase::Answering;
                acted_ = false;
                next();
            } else if (deadline_.hasExpired()) {
                fail(QStringLiteral("the command raised no dialog or box"));
            }
            return;
        case Phase::Answering:
            if (answered_ == c.answer.size()) {
                // Every dialog, box and window raised is closed.
                if (c.closed ? c.closed() : !QApplication::activeModalWidget()) {
                    phase_ = c.clickMain ? Phase::Choosing : Phase::Holding;
                    closed_.start();
                    held_.invalidate();
                    next();
                } else if (deadline_.hasExpired()) {
                    fail(QStringLiteral("the dialog or box stayed open"));
                }
                return;
            }
            if (c.answer[answered_].first()) {
                if (!c.answer[answered_].second())
                    return fail(QStringLiteral("xdotool could not press the key"));
                ++answered_;
                next();
            } else if (deadline_.hasExpired()) {
                fail(QStringLiteral("the next box did not come"));
            }
            return;
        case Phase::Choosing:
            if (closed_.elapsed() < UserClicksAfter || !clickShown(V75x, c.clickMain()))
                return;
            phase_ = Phase::Holding;
            next();
            return;
        case Phase::Holding: {
            if (then_ < c.then.size()) {
                if (c.then[then_].first()) {
                    if (!c.then[then_].second())
                        return fail(QStringLiteral("step %1 after the close could not be taken").arg(then_ + 1));
                    ++then_;
                    next();
                } else if (deadline_.hasExpired()) {
                    fail(QStringLiteral("step %1 after the close did not come about").arg(then_ + 1));
                }
                return;
            }
            // The window the keys go to is the active one, with the focus
            // where it was, and still so a moment later.
            const std::function<bool()> stay = c.clickMain ? [] { return Active(V75x); } : c.keysStay;
            if (stay ? !stay() : !(Active(window) && QApplication::focusWidget() == command)) {
                held_.invalidate();
                if (deadline_.hasExpired())
                    fail(stay ? QStringLiteral("the keys did not stay where the user or the program put them")
                              : QStringLiteral("the window the command came from did not get the keys back"));
                return;
            }
            if (!held_.isValid())
                held_.start();
            if (held_.elapsed() < Hold || (c.clickMain && closed_.elapsed() < UserChoiceHolds))
                return;
            if (stay) {
                const QAbstractButton* back = Button(window, QStringLiteral("Tillbaka"));
                if (!clickShown(window, back ? std::optional(Middle(back)) : std::nullopt))
                    return;
            } else if (!Key("Escape")) {
                return fail(QStringLiteral("xdotool could not press Esc"));
            }
            phase_ = Phase::Closing;
            acted_ = false;
            next();
            return;
        }
        case Phase::Closing:
            if (acted_)
                return;
            if (!window->isVisible()) {
                std::printf("%s ok\n", c.name);
                std::fflush(stdout);
                acted_ = true;
                ++case_;
                startCase();
            } else if (deadline_.hasExpired()) {
                fail(QStringLiteral("Esc did not close the window"));
            }
            return;
        }
    }

    QList<Case> cases_;
    qsizetype case_ = 0;
    Phase phase_ = Phase::Opening;
    qsizetype answered_ = 0;
    qsizetype then_ = 0;
    bool acted_ = false;
    QDeadlineTimer deadline_;
    QDeadlineTimer reclick_;
    QElapsedTimer held_;
    QElapsedTimer closed_;
    QTimer tick_;
    bool allWent_ = true;
};

QAbstractButton* MainButton(const char* text) { return Button(V75x, QString::fromUtf8(text)); }

using Step = std::pair<std::function<bool()>, std::function<bool()>>;

template <typename Dialog>
Step EscOn()
{
    return {[] { return OpenModal<Dialog>() != nullptr; }, [] { return Key("Escape"); }};
}

// The window active, for Qt and the window manager, with its focus on the button.
bool KeysOn(QWidget* window, const QString& button)
{
    return Active(window) && QApplication::focusWidget() == Button(window, button);
}

// The window's close box: the last button on its title bar, at its right end.
std::optional<QPoint> CloseBox(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const int title = window->geometry().top() - frame.top();
    if (title <= 0)
        return std::nullopt;
    return QPoint(frame.right() - title / 2, frame.top() + title / 2);
}

// The window the user closes, opened from a window by its command: up and
// active once the command has gone through, closed when hidden.
struct Child {
    std::function<QWidget*()> window;
    std::function<bool()> up;
};

Step CloseWith(const Child& child, std::function<bool(QWidget*)> close)
{
    return {child.up, [child, close] { return close(child.window()); }};
}

// A click on its close box once the X server shows the window there.
Step CloseBoxOf(const Child& child)
{
    return {[child] {
                const std::optional<QPoint> at = child.up() ? CloseBox(child.window()) : std::nullopt;
                return at && Shows(child.window(), *at);
            },
            [child] { return ClickAt(*CloseBox(child.window())); }};
}

// Whether the window has the property set.
bool Has(xcb_window_t window, const char* property)
{
    xcb_connection_t* c = XConnection();
    xcb_get_property_reply_t* value = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, Atom(c, property), XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr);
    const bool has = value && value->type != XCB_ATOM_NONE;
    free(value);
    return has;
}

// Once the window manager has dealt with every request sent to it so far, the
// program's too, with the X server's word of what it did before the program:
// asked on the program's connection for the frame extents of a window of the
// probe's that never shows, it sets them only as it gets to the request.
QList<Step> WindowManagerCaughtUp()
{
    auto window = std::make_shared<xcb_window_t>(0);
    return {{[] { return true; },
             [window] {
                 xcb_connection_t* c = XConnection();
                 *window = xcb_generate_id(c);
                 xcb_create_window(c, XCB_COPY_FROM_PARENT, *window, Root(c), 0, 0, 10, 10, 0,
                                   XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
                 AskTheWindowManager(c, *window, "_NET_REQUEST_FRAME_EXTENTS", 0, 0);
                 return true;
             }},
            {[window] { return Has(*window, "_NET_FRAME_EXTENTS"); },
             [window] {
                 xcb_destroy_window(XConnection(), *window);
                 xcb_flush(XConnection());
                 return true;
             }}};
}

// How many connections this program holds to the X server: the sockets whose
// other end is the X server's.
int XConnections()
{
    int count = 0;
    for (const QString& fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System)) {
        sockaddr_un peer{};
        socklen_t length = sizeof peer;
        if (getpeername(fd.toInt(), reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sun_family != AF_UNIX ||
            length <= offsetof(sockaddr_un, sun_path))
            continue;
        // An abstract name starts with a nul.
        if (QByteArray(peer.sun_path, qsizetype(length - offsetof(sockaddr_un, sun_path))).contains(".X11-unix/X"))
            ++count;
    }
    return count;
}

// Once "Skriva" has the keys back, the user presses Shift; then the watch of
// the presses has closed its connection.
QList<Step> ShiftTakenIn()
{
    auto before = std::make_shared<int>(0);
    return {{[] { return KeysOn(Skriva, QStringLiteral("Teckensnitt")); },
             [before] {
                 *before = XConnections();
                 return Key("Shift_L");
             }},
            {[before] { return XConnections() < *before; }, [] { return true; }}};
}

// Once Qt has heard of the main window being activated.
const Step MainActivated{[] { return g_mainActivated; }, [] { return true; }};

}  // namespace

int main(int argc, char** argv)
{
    g_display = qEnvironmentVariable("DISPLAY");
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "-display") == 0)
            g_display = QString::fromLocal8Bit(argv[i + 1]);
    InitGlobalData(G);
    QApplication app(argc, argv);
    SetKeysBackClock([] { return g_clock; });
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, [](QWindow* to) {
        if (to && to == V75x->windowHandle())
            g_mainActivated = true;
    });
    StartAsTheProgram();
    // "Skriv" asks where the PDF goes; the user has chosen the PDF printer.
    SharedPrinter::instance().setPdfOutput(QDir::temp().filePath(QStringLiteral("v85-keys-back.pdf")));
    // Nothing copied: the start lists' reading asks about the browser, then says
    // where to read how it is done.
    QGuiApplication::clipboard()->clear();
    V75x->PlaceOnScreen();
    V75x->show();
    if (!QTest::qWaitForWindowActive(V75x, Patience))
        return 2;

    const auto skriva = [] { return static_cast<QWidget*>(Skriva); };
    const auto papperskopia = [] { return MainButton("Pappersk. Pdf"); };
    const auto data = [] { return static_cast<QWidget*>(Data); };
    const auto startlistor = [] { return MainButton("Startlistor"); };
    const QList<Step> readNothing{
        EscOn<QMessageBox>(),
        {[] {
             // The message that follows the question, its own box.
             auto* box = OpenModal<QMessageBox>();
             return box && box->buttons().size() == 1;
         },
         [] { return Key("Return"); }}};
    std::optional<OtherProgram> other;
    // Another program's window shows and is activated once the condition holds,
    // by the window manager on its own or from the panel on the user's click;
    // then it has the keys, and Qt has seen them leave the program.
    const auto inOther = [&other] {
        return other && WindowManagersActive() == other->window() && !QGuiApplication::focusWindow();
    };
    const auto toOther = [&other](std::function<bool()> once) {
        return QList<Step>{{once,
                            [&other] {
                                other.emplace();
                                return other->window() != 0;
                            }},
                           {[&other] { return Managed(other->window()); },
                            [&other] {
                                WindowManagerActivates(other->window());
                                return true;
                            }}};
    };
    QList<Case> all{
        {"font", skriva, papperskopia, QStringLiteral("Teckensnitt"), {EscOn<QFontDialog>()}},
        {"print", skriva, papperskopia, QStringLiteral("Skrivare"), {EscOn<QPrintDialog>()}},
        {"file", skriva, papperskopia, QStringLiteral("Skriv"), {EscOn<QFileDialog>()}},
        {"startlists", data, startlistor, QStringLiteral("Läs in startlistor"), readNothing},
        {"handed-on", data, startlistor, QStringLiteral("Läs in startlistor"), readNothing, nullptr,
         {{[] { return KeysOn(Data, QStringLiteral("Läs in startlistor")); },
           [] {
               WindowManagerActivates(ATGBrowser);
               return true;
           }}}},
        {"click-main", skriva, papperskopia, QStringLiteral("Teckensnitt"), {EscOn<QFontDialog>()}, BareSpot},
        {"click-title", skriva, papperskopia, QStringLiteral("Teckensnitt"), {EscOn<QFontDialog>()}, TitleSpot},
        {"late-hand-off", skriva, papperskopia, QStringLiteral("Teckensnitt"), {EscOn<QFontDialog>()}, nullptr,
         {{[] { return KeysOn(Skriva, QStringLiteral("Teckensnitt")); },
           [] {
               g_clock += 300;
               return HandsOnToMain();
           }},
          MainActivated}},
        {"none-active", skriva, papperskopia, QStringLiteral("Teckensnitt"), {EscOn<QFontDialog>()}, nullptr,
         toOther([] { return KeysOn(Skriva, QStringLiteral("Teckensnitt")); }) +
             QList<Step>{{inOther,
                          [] {
                              g_clock += 1000;
                              return HandsOnToMain();
                          }},
                         MainActivated}},
        {"program-brings", skriva, papperskopia, QStringLiteral("Teckensnitt"), {EscOn<QFontDialog>()}, nullptr,
         {{[] { return KeysOn(Skriva, QStringLiteral("Teckensnitt")); },
           [] {
               BringToFront(V75x);
               return true;
           }}},
         [] { return Active(V75x); }},
        {"press-taken-in", skriva, papperskopia, QStringLiteral("Teckensnitt"), {EscOn<QFontDialog>()}, nullptr,
         ShiftTakenIn()},
    };
    // The windows opened from another that the user closes.
    const Child ownText{[] { return static_cast<QWidget*>(Egentext); }, [] { return Active(Egentext); }};
    const Child reserveInfo{[] { return static_cast<QWidget*>(Reservinfo); }, [] { return Active(Reservinfo); }};
    const Child pointsInfo{[] { return static_cast<QWidget*>(InfoChans); }, [] { return Active(InfoChans); }};
    // The help may show already: up once the click on "Hur gör man?" has gone through.
    const Child help{[] { return static_cast<QWidget*>(ATGBrowser); },
                     [] { return Active(ATGBrowser) && Data->focusWidget() == Button(Data, QStringLiteral("Hur gör man?")); }};
    const auto hidden = [](const Child& child) {
        return [child] { return !child.window()->isVisible() && !QApplication::activeModalWidget(); };
    };
    const auto esc = [](QWidget*) { return Key("Escape"); };
    const QString ownTextCommand = QStringLiteral("Lägg till egen text");
    all += QList<Case>{
        {"own-text-esc", skriva, papperskopia, ownTextCommand, {CloseWith(ownText, esc)}, nullptr, {}, nullptr,
         hidden(ownText)},
        {"own-text-close-box", skriva, papperskopia, ownTextCommand, {CloseBoxOf(ownText)}, nullptr, {},
         nullptr, hidden(ownText)},
        {"own-text-alt-f4", skriva, papperskopia, ownTextCommand,
         {CloseWith(ownText, [](QWidget*) { return Key("alt+F4"); })}, nullptr, {}, nullptr, hidden(ownText)},
        {"points-info", [] { return static_cast<QWidget*>(Chansvillkor); }, [] { return MainButton("Poängvillkor"); },
         QStringLiteral("Info"), {CloseWith(pointsInfo, esc)}, nullptr, {}, nullptr, hidden(pointsInfo)},
        {"help", data, startlistor, QStringLiteral("Hur gör man?"), {CloseWith(help, esc)}, nullptr, {}, nullptr,
         hidden(help)},
        {"reserve-info", [] { return static_cast<QWidget*>(Reserver); }, [] { return MainButton("Reserver"); },
         QStringLiteral("Info"), {CloseWith(reserveInfo, esc)}, nullptr, {}, nullptr,
         [] { return !Reservinfo->isVisible() && QApplication::activeModalWidget() == Reserver; }},
    };
    // "Egen text" closed from the panel while the user works elsewhere: the
    // keys stay there, once the window manager has dealt with what the program
    // may have asked of it as the window closed.
    all += QList<Case>{
        {"own-text-closed-elsewhere", skriva, papperskopia, ownTextCommand,
         {{[ownText] {
               const std::optional<QPoint> at = ownText.up() ? BareSpot() : std::nullopt;
               return at && Shows(V75x, *at);
           },
           [] { return ClickAt(*BareSpot()); }},
          {[] { return Active(V75x); }, [] { return ClosedFromThePanel(Egentext); }}},
         nullptr, WindowManagerCaughtUp(), [] { return Active(V75x); }, hidden(ownText)},
        {"own-text-closed-from-another", skriva, papperskopia, ownTextCommand,
         toOther(ownText.up) + QList<Step>{{inOther, [] { return ClosedFromThePanel(Egentext); }}}, nullptr,
         WindowManagerCaughtUp(), inOther, hidden(ownText)},
    };
    QList<Case> chosen;
    for (const Case& c : all)
        if (argc < 2 || QCoreApplication::arguments().contains(QString::fromLatin1(c.name)))
            chosen << c;
    Script script(chosen);
    app.exec();
    return script.allWent() ? 0 : 1;
}
