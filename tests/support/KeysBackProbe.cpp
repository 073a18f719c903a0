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
// "Tillbaka" then closes "Skriva".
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

#include <cstdio>
#include <cstdlib>
#include <functional>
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
#include "startlists/TData.h"

namespace {

// The most any step waits for the X server, the window manager and Qt, on a
// machine however busy; a step that goes well ends its wait at once.
constexpr int Patience = 30000;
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

bool Xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }

QPoint Middle(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

// A click where the user points.
bool ClickAt(QPoint at)
{
    return Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

xcb_window_t Root(xcb_connection_t* c) { return DefaultRoot(c)->root; }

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
void WindowManagerActivates(const QWidget* window)
{
    AskToActivate(XConnection(), static_cast<xcb_window_t>(window->internalWinId()), 2);  // from a pager
}

// The window the window manager holds active (_NET_ACTIVE_WINDOW), 0 for none.
xcb_window_t WindowManagersActive()
{
    xcb_connection_t* c = XConnection();
    if (!c)
        return 0;
    static constexpr char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
    xcb_window_t active = 0;
    if (atom && atom->atom != XCB_ATOM_NONE) {
        xcb_get_property_reply_t* value =
            xcb_get_property_reply(c, xcb_get_property(c, 0, Root(c), atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        if (value && xcb_get_property_value_length(value) == 4)
            active = *static_cast<xcb_window_t*>(xcb_get_property_value(value));
        free(value);
    }
    free(atom);
    return active;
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

// A spot of the main window with no control, bare background, that no other
// window of the program covers.
std::optional<QPoint> BareSpot()
{
    const QRect client = V75x->rect();
    for (int y = client.bottom() - 4; y > client.top(); y -= 8)
        for (int x = client.right() - 4; x > client.left(); x -= 8) {
            const QWidget* under = V75x->childAt(x, y);
            const QPoint at = V75x->mapToGlobal(QPoint(x, y));
            if (under && under->metaObject() == &QWidget::staticMetaObject &&
                !(Skriva->isVisible() && Skriva->frameGeometry().contains(at)))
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
        if (!(Skriva->isVisible() && Skriva->frameGeometry().contains(QPoint(x, y))))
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
    // The window the window manager activates on its own once the window the
    // command came from has the keys back.
    std::function<QWidget*()> handOff = nullptr;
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
            QApplication::quit();
            return;
        }
        phase_ = Phase::Opening;
        answered_ = 0;
        acted_ = false;
        handedOff_ = false;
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
            if (!acted_) {
                QAbstractButton* open = c.open();
                if (!open)
                    return fail(QStringLiteral("no button opens the window"));
                if (!clickShown(open->window(), Middle(open)))
                    return;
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
                // Every dialog and box is closed.
                if (!QApplication::activeModalWidget()) {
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
        case Phase::Holding:
            // The window the keys go to is the active one, with the focus
            // where it was, and still so a moment later.
            if (c.clickMain ? !Active(V75x) : !(Active(window) && QApplication::focusWidget() == command)) {
                held_.invalidate();
                if (deadline_.hasExpired())
                    fail(c.clickMain ? QStringLiteral("the main window the user clicked did not keep the keys")
                                     : QStringLiteral("the window the command came from did not get the keys back"));
                return;
            }
            // Back where it belongs, the window manager hands it on once more.
            if (c.handOff && !handedOff_) {
                WindowManagerActivates(c.handOff());
                handedOff_ = true;
                return;
            }
            if (!held_.isValid())
                held_.start();
            if (held_.elapsed() < Hold || (c.clickMain && closed_.elapsed() < UserChoiceHolds))
                return;
            if (c.clickMain) {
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
    bool acted_ = false;
    bool handedOff_ = false;
    QDeadlineTimer deadline_;
    QElapsedTimer held_;
    QElapsedTimer closed_;
    QTimer tick_;
    bool allWent_ = true;
};

QAbstractButton* MainButton(const char* text) { return Button(V75x, QString::fromUtf8(text)); }

template <typename Dialog>
std::pair<std::function<bool()>, std::function<bool()>> EscOn()
{
    return {[] { return OpenModal<Dialog>() != nullptr; }, [] { return Key("Escape"); }};
}

}  // namespace

int main(int argc, char** argv)
{
    InitGlobalData(G);
    QApplication app(argc, argv);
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
    const QList<std::pair<std::function<bool()>, std::function<bool()>>> readNothing{
        EscOn<QMessageBox>(),
        {[] {
             // The message that follows the question, its own box.
             auto* box = OpenModal<QMessageBox>();
             return box && box->buttons().size() == 1;
         },
         [] { return Key("Return"); }}};
    QList<Case> all{
        {"font", skriva, papperskopia, QStringLiteral("Teckensnitt"), {EscOn<QFontDialog>()}},
        {"print", skriva, papperskopia, QStringLiteral("Skrivare"), {EscOn<QPrintDialog>()}},
        {"file", skriva, papperskopia, QStringLiteral("Skriv"), {EscOn<QFileDialog>()}},
        {"startlists", data, startlistor, QStringLiteral("Läs in startlistor"), readNothing},
        {"handed-on", data, startlistor, QStringLiteral("Läs in startlistor"), readNothing, nullptr,
         [] { return static_cast<QWidget*>(ATGBrowser); }},
        {"click-main", skriva, papperskopia, QStringLiteral("Teckensnitt"), {EscOn<QFontDialog>()}, BareSpot},
        {"click-title", skriva, papperskopia, QStringLiteral("Teckensnitt"), {EscOn<QFontDialog>()}, TitleSpot},
    };
    QList<Case> chosen;
    for (const Case& c : all)
        if (argc < 2 || QCoreApplication::arguments().contains(QString::fromLatin1(c.name)))
            chosen << c;
    Script script(chosen);
    app.exec();
    return script.allWent() ? 0 : 1;
}
