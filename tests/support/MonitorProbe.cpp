// On the X server named by DISPLAY (of 3286 x 1080, with a window manager or
// none): with the first argument "lay-out", lays out a laptop's monitor A
// (1366 x 768, primary) and an external one B (1920 x 1080 right of it) with
// xrandr as a user does, one call at a time, and ends; with "lay-out-a", A
// alone; with "lay-out-b-first", B and then A, neither marked primary, and the
// output that A shows made the primary output. Run again on those monitors
// (the window manager started in between, as it starts on a user's machine,
// or before), it shows a main window that the program keeps on its screen and
// fits to it, and a window over it. The user drops them onto B, the main
// window at its left edge (drags them by their title bars, or moves them where
// there is no window manager); then the monitors change as the first argument
// says:
//   changed             B deleted and set again in one go as 1600 x 900, lower (--delmonitor B --setmonitor B ...)
//   removed-then-added  B deleted, and set again so once Qt has taken that in
//   added-then-removed  the new one set as B2, and B deleted once Qt has taken that in
//   swap                B and A swapped in one call: B at the left, A right of it
//   replug              B unplugged, plugged in again, the windows dropped onto B again, B unplugged again
//   added               A alone laid out; the main window dropped half off A's right edge, then B plugged in
//   own-root            nothing laid out: the main window opens on the monitor of the display's
//                       default root, whatever monitors another root has
//   primary-output      laid out B first: the main window opens on the primary, A
//   smaller             the screen made smaller (3000 x 1000, which turns its only CRTC off), then
//                       as large as before
//   panel               without a window manager, which would publish it: a work area that a panel
//                       at the top and one at A's foot leave, the window over it dropped low on B; B
//                       unplugged
//   panel-added         the same work area published once the windows are on B, no monitor changed
//   no-monitor          nothing laid out, without a window manager: the main window and the window
//                       over it dropped at the right of the X server's one output, which then goes
//                       (the screen made smaller than it) and comes back, the window over it moved
//                       meanwhile; prints where each lay before ("asked name ...") and while there
//                       was no monitor ("window name-none ..."), and where it was moved to then
//                       ("asked over-moved ...")
//   output-off          the same, the output switched off and on again
//   replug-later        the window over it dropped whole on A, where it is left alone; B unplugged,
//                       and plugged in again 8 s after the windows settled on A. Prints where each
//                       lay before ("asked name ...") and on A ("window name-none ...")
//   drag-after          B made smaller; once that has settled, the user drags the window over it
//                       half past B's foot and lets go. Prints where the user put it ("asked over ...")
//   held                the user takes the window over it by its title bar, drags it low on A, and
//                       holds it there while A is made lower, past its foot, and that settles;
//                       then lets go. Prints where the user put it ("asked over ...")
//   stray-work-area     without a window manager, a work area published that misses every monitor
//   past-edge           under openbox, as no-monitor, but every monitor laid out wholly past the
//                       screen's right edge in one call (A with the output, B gone), and laid out
//                       as before again; openbox keeps a tenth of a window on the monitors it knows
//   one-by-one          every monitor laid out wholly past the screen's edge, and laid out as
//                       before again one by one: A first, B 2 s after the windows settled on A
//   blink               B unplugged and plugged in again 0.6 s after, as a docking station drops
//                       the link. Prints where each lay before ("asked name ...")
//   minimised           B unplugged; once the windows have settled on A the user minimises the
//                       window over it (openbox minimises the main window with it); B plugged in
//                       again, and once that has settled the user brings the windows back. Prints
//                       where each lay before ("asked name ...")
//   drag-later          B unplugged; 1.4 s after, as the program has moved the windows, the user
//                       drags the window over it half past A's foot (a live drag, the program
//                       taking in the moves as they come) and lets go; once that has settled B is
//                       plugged in again. Prints where each lay before ("asked name ..."), where the
//                       user dropped it ("asked over-dropped ...") and where it lay before B came
//                       back ("window over-none ...")
//   across              the user drops the window over it across A and B; B changes its mode (made
//                       1600 x 900 in one call), the window still on both. Prints where the user
//                       dropped it ("asked over ...")
// Once every window lies on the monitors (no part of it on none), and stays so while the window
// manager has its say (at most 30 s), prints each monitor and then each window
// with its frame, "monitor|window name x y width height" a line, as the X
// server has them, and "vanished name" for a window that the program hid or
// that is not mapped and Normal (WM_STATE) at the end. Exit code 0 when every
// window came to lie on the monitors and none vanished, 1 when not, 2 when the X
// server could not be set up. The monitor test runs it.
#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRegion>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/MonitorKeeper.h"
#include "platform/Screen.h"

namespace {

// The most any step waits for the X server, the window manager and Qt, on a
// machine however busy; a step that goes well ends the wait at once.
constexpr int Patience = 30000;

// Runs a program to its end; with `live`, the windows take in what happens
// meanwhile (the keeper sees a drag while the button is held), else only after.
std::optional<QString> Run(const QString& program, const QStringList& args, bool live = false)
{
    QProcess p;
    p.start(program, args);
    const bool ended = live ? p.waitForStarted(Patience) &&
                                  QTest::qWaitFor([&p] { return p.state() == QProcess::NotRunning; }, Patience)
                            : p.waitForFinished(Patience);
    if (!ended || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The monitors as xrandr sets them, one call at a time, as a user does.
class Monitors {
public:
    // The X server's output belongs to the primary monitor, so that it makes no
    // monitor of its own.
    bool connect()
    {
        const QString listing = Run(QStringLiteral("xrandr"), {}).value_or(QString());
        const QRegularExpressionMatch connected =
            QRegularExpression(QStringLiteral("^(\\S+) connected"), QRegularExpression::MultilineOption).match(listing);
        output_ = connected.captured(1);
        return !output_.isEmpty();
    }

    // Each step one call: --setmonitor, --delmonitor, or several in one.
    // The primary monitor shows the X server's output; `showsOutput` gives it
    // to one not marked primary.
    QStringList set(const QString& name, const QRect& r, bool primary = false, bool showsOutput = false)
    {
        set_[name] = r;
        return {QStringLiteral("--setmonitor"), (primary ? QStringLiteral("*") : QString()) + name,
                QStringLiteral("%1/%2x%3/%4+%5+%6")
                    .arg(r.width())
                    .arg(r.width() * 254 / 960)
                    .arg(r.height())
                    .arg(r.height() * 254 / 960)
                    .arg(r.x())
                    .arg(r.y()),
                primary || showsOutput ? output_ : QStringLiteral("none")};
    }
    QString output() const { return output_; }
    // The X server's output made the primary one.
    QStringList primaryOutput() const { return {QStringLiteral("--output"), output_, QStringLiteral("--primary")}; }
    QStringList remove(const QString& name)
    {
        set_.remove(name);
        return {QStringLiteral("--delmonitor"), name};
    }
    bool run(const QStringList& args) { return Run(QStringLiteral("xrandr"), args).has_value(); }
    void assume(const QString& name, const QRect& r) { set_[name] = r; }

    const QMap<QString, QRect>& all() const { return set_; }
    // No part of it lies on no monitor: it lies on one, or across several.
    bool hold(const QRect& r) const
    {
        QRegion all;
        for (const QRect& m : set_)
            all += m;
        return QRegion(r).subtracted(all).isEmpty();
    }

private:
    QString output_;
    QMap<QString, QRect> set_;
};

xcb_connection_t* X() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

// The window itself, as the X server has it.
QRect WindowOnX(const QWidget* w)
{
    xcb_connection_t* c = X();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_translate_coordinates_reply_t* at =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w->winId(), root, 0, 0), nullptr);
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w->winId()), nullptr);
    QRect r;
    if (at && g)
        r = QRect(at->dst_x, at->dst_y, g->width, g->height);
    free(at);
    free(g);
    return r;
}

xcb_atom_t Atom(const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(X(), xcb_intern_atom(X(), 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// A window with its frame as the X server has it: the window itself and the
// frame the window manager says it gives it (_NET_FRAME_EXTENTS), which is what
// shows of the frame, without the borders some keep unseen around it to resize by.
QRect FrameOnX(const QWidget* w)
{
    const xcb_atom_t extents = Atom("_NET_FRAME_EXTENTS");
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        X(), xcb_get_property(X(), 0, w->winId(), extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    QMargins frame;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        frame = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    free(reply);
    return WindowOnX(w).marginsAdded(frame);
}

xcb_window_t Root() { return xcb_setup_roots_iterator(xcb_get_setup(X())).data->root; }

QSize RootSize()
{
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(X(), xcb_get_geometry(X(), Root()), nullptr);
    const QSize size = g ? QSize(g->width, g->height) : QSize();
    free(g);
    return size;
}

// The work area a window manager publishes, set as one does.
void PublishWorkArea(const QRect& r)
{
    const uint32_t area[] = {uint32_t(r.x()), uint32_t(r.y()), uint32_t(r.width()), uint32_t(r.height())};
    xcb_change_property(X(), XCB_PROP_MODE_REPLACE, Root(), Atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL, 32, 4, area);
    xcb_flush(X());
}

// The window is mapped, and, under a window manager, in its Normal state.
constexpr uint32_t NormalState = 1;  // ICCCM's
bool MappedAndNormal(const QWidget* w, bool managed)
{
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(X(), xcb_get_window_attributes(X(), w->winId()), nullptr);
    const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    if (!managed)
        return mapped;
    const xcb_atom_t wmState = Atom("WM_STATE");
    xcb_get_property_reply_t* state =
        xcb_get_property_reply(X(), xcb_get_property(X(), 0, w->winId(), wmState, wmState, 0, 1), nullptr);
    const bool normal = state && xcb_get_property_value_length(state) >= 4 &&
                        *static_cast<const uint32_t*>(xcb_get_property_value(state)) == NormalState;
    free(state);
    return mapped && normal;
}

bool HasWindowManager()
{
    xcb_connection_t* c = X();
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
    bool has = false;
    if (atom && atom->atom != XCB_ATOM_NONE) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_get_property_reply_t* p =
            xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        has = p && xcb_get_property_value_length(p) == 4;
        free(p);
    }
    free(atom);
    return has;
}

// The windows stand still: none moves for a while (the window manager and the
// keeper have had their say); false when they keep moving.
bool StandStill(const QList<QWidget*>& windows)
{
    const auto places = [&] {
        QList<QRect> r;
        for (const QWidget* w : windows)
            r.append(FrameOnX(w));
        return r;
    };
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < Patience) {
        const QList<QRect> before = places();
        QElapsedTimer still;
        still.start();
        bool moved = false;
        while (!moved && still.elapsed() < 750) {
            QTest::qWait(50);
            moved = places() != before;
        }
        if (!moved)
            return true;
    }
    return false;
}

// Runs xdotool with the words given, numbers among them, the windows taking in
// what it does as it goes.
bool XDoTool(const QList<QVariant>& words)
{
    QStringList args;
    for (const QVariant& w : words)
        args << w.toString();
    return Run(QStringLiteral("xdotool"), args, true).has_value();
}

// Where the user grips a window to drag it: its title bar, a third along.
QPoint Grip(const QWidget* w)
{
    const QRect frame = FrameOnX(w);
    return {frame.left() + frame.width() / 3, (frame.top() + WindowOnX(w).top()) / 2};
}

// The user drops a window with its frame's top-left corner at `at` (the X
// server's pixels): drags it there by its title bar, or, without a window
// manager, moves it there.
bool DropNow(QWidget* w, const QPoint& at, bool managed)
{
    if (!managed) {
        // In the X server's pixels, whatever Qt's scale.
        const uint32_t xy[] = {uint32_t(at.x()), uint32_t(at.y())};
        xcb_configure_window(X(), w->winId(), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, xy);
        xcb_flush(X());
        return QTest::qWaitFor([&] { return FrameOnX(w).topLeft() == at; }, Patience);
    }
    // Where the window manager has framed and put it.
    if (!StandStill({w}))
        return false;
    const QRect frame = FrameOnX(w);
    const QPoint grip = Grip(w);
    const QPoint to = grip + (at - frame.topLeft());
    const auto arg = [](int n) { return QString::number(n); };
    const QString sleep = QStringLiteral("sleep"), pause = QStringLiteral("0.1"), move = QStringLiteral("mousemove");
    if (!Run(QStringLiteral("xdotool"), {move, arg(grip.x()), arg(grip.y()), QStringLiteral("mousedown"),
                                         QStringLiteral("1"), sleep, pause, move, arg(grip.x() + 12),
                                         arg(grip.y() + 12), sleep, pause, move, arg(to.x()), arg(to.y()), sleep,
                                         pause, move, arg(to.x() + 1), arg(to.y()), sleep, pause, move,
                                         arg(to.x()), arg(to.y()), sleep, pause, QStringLiteral("mouseup"),
                                         QStringLiteral("1")}))
        return false;
    // A window manager may hold a window back by a few pixels at an edge; one
    // that holds it at a monitor's edge (xfwm4, metacity) is pushed on from
    // there, as a user does with the keyboard.
    const auto near = [&] { return (FrameOnX(w).topLeft() - at).manhattanLength() <= 24; };
    if (!QTest::qWaitFor(near, 2000)) {
        const QPoint inside = WindowOnX(w).topLeft() - FrameOnX(w).topLeft();
        if (!XDoTool({"windowmove", w->winId(), at.x() + inside.x(), at.y() + inside.y()}) ||
            !QTest::qWaitFor(near, Patience))
            return false;
    }
    return true;
}

// The same, and the user's next step comes a second later, not at once: the
// program takes a move a moment before the monitors change for the window
// manager's, made for the change.
bool Drop(QWidget* w, const QPoint& at, bool managed)
{
    if (!DropNow(w, at, managed))
        return false;
    QTest::qWait(1000);
    return true;
}

// The user drags a window by its title bar so that its frame's top-left
// corner comes to `at`, and lets go, the program taking in the moves as they
// come (it hears of a drag while the button is held); at once, with no wait for
// the window to stand still first.
bool DragLive(QWidget* w, const QPoint& at)
{
    const QPoint grip = Grip(w);
    const QPoint to = grip + (at - FrameOnX(w).topLeft());
    return XDoTool({"mousemove", grip.x(), grip.y(), "mousedown", 1, "sleep", "0.1", "mousemove", grip.x() + 12,
                    grip.y() + 12, "sleep", "0.1", "mousemove", to.x(), to.y(), "sleep", "0.1", "mousemove",
                    to.x() + 1, to.y(), "sleep", "0.1", "mousemove", to.x(), to.y(), "sleep", "0.1", "mouseup", 1});
}

// The program has taken in where the window is on the X server: a user's move
// reaches it long before the next monitor changes, where this probe runs both
// on the program's own thread.
bool Taken(const QWidget* w)
{
    return QTest::qWaitFor([w] { return w->frameGeometry().topLeft() == FrameOnX(w).topLeft(); }, Patience);
}

// Every window lies on the monitors, and stays there once the window
// manager and the keeper have had their say: the keeper hears of a change at
// once, and acts once it has settled.
bool EveryWindowSettlesOnTheMonitors(const Monitors& monitors, const QList<QWidget*>& windows)
{
    const auto done = [&] {
        if (MonitorsSettling())
            return false;
        for (const QWidget* w : windows)
            if (!monitors.hold(FrameOnX(w)))
                return false;
        return true;
    };
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < Patience)
        if (QTest::qWaitFor(done, Patience) && StandStill(windows) && done())
            return true;
    return false;
}

// The keeper hears of a change the probe has made, and it settles.
bool KeeperSettles()
{
    return QTest::qWaitFor([] { return MonitorsSettling(); }, Patience) &&
           QTest::qWaitFor([] { return !MonitorsSettling(); }, Patience);
}

int SetUpFailed(const char* step)
{
    std::fprintf(stderr, "%s\n", step);
    return 2;
}

void Print(const char* kind, const QString& name, const QRect& r)
{
    std::printf("%s %s %d %d %d %d\n", kind, qPrintable(name), r.x(), r.y(), r.width(), r.height());
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString way = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool managed = HasWindowManager();
    const QRect a(0, 0, 1366, 768), b(1366, 0, 1920, 1080), changed(1366, 180, 1600, 900);
    const QString nameA = QStringLiteral("A"), nameB = QStringLiteral("B");
    const auto screens = [](qsizetype n) {
        return QTest::qWaitFor([n] { return QGuiApplication::screens().size() == n; }, Patience);
    };
    Monitors monitors;
    const bool noMonitor = way == QLatin1String("no-monitor") || way == QLatin1String("output-off");
    const bool oneByOne = way == QLatin1String("one-by-one");
    const bool pastEdge = way == QLatin1String("past-edge") || oneByOne;
    if (way == QLatin1String("own-root") || noMonitor) {
        if (noMonitor && !monitors.connect())
            return SetUpFailed("the X server has no output");
        const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(X())).data;
        monitors.assume(QStringLiteral("screen"), QRect(0, 0, root->width_in_pixels, root->height_in_pixels));
    } else if (!monitors.connect()) {
        return SetUpFailed("the X server has no output");
    } else if (way == QLatin1String("lay-out") || way == QLatin1String("lay-out-a")) {
        return monitors.run(monitors.set(nameA, a, true)) &&
                       (way == QLatin1String("lay-out-a") || monitors.run(monitors.set(nameB, b)))
                   ? 0
                   : SetUpFailed("the monitors could not be laid out");
    } else if (way == QLatin1String("lay-out-b-first")) {
        return monitors.run(monitors.set(nameB, b)) && monitors.run(monitors.set(nameA, a, false, true)) &&
                       monitors.run(monitors.primaryOutput())
                   ? 0
                   : SetUpFailed("the monitors could not be laid out");
    } else {
        monitors.assume(nameA, a);
        if (way != QLatin1String("added"))
            monitors.assume(nameB, b);
        if (!screens(monitors.all().size()))
            return SetUpFailed("Qt has not the monitors laid out");
    }
    // A panel at the top, 40 pixels high, and one at A's foot, 30 high, as a
    // window manager publishes the area they leave: the root less the band above
    // the first's foot and the band below the second's top.
    const QRect workArea(0, 40, 3286, a.bottom() + 1 - 30 - 40);
    if (way == QLatin1String("panel"))
        PublishWorkArea(workArea);
    KeepWindowsOnScreen();
    // The windows that the program hid, by name; outlives them, which hide as they go.
    QStringList hidden;
    QWidget window;
    window.setWindowTitle(QStringLiteral("main"));
    SetMainWindow(&window);
    // Fits itself to its screen as the program's main window does: a size of
    // its own where that fits, else as much as fits.
    SetScreenFit(&window, [&window] {
        const QSize room = ScreenOf(&window).available.size().shrunkBy(WindowFrame(&window));
        window.resize(QSize(751, 600).boundedTo(room));
    });
    FitToItsScreen(&window);
    PlaceMainWindow(&window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, Patience)) {
        // What the X server has of it, for whoever reads the failure.
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(X(), xcb_get_window_attributes(X(), window.winId()), nullptr);
        const QRect frame = FrameOnX(&window);
        std::fprintf(stderr, "map state %d, frame at %d,%d %dx%d\n", attributes ? attributes->map_state : -1,
                     frame.x(), frame.y(), frame.width(), frame.height());
        free(attributes);
        return SetUpFailed("the main window did not show");
    }
    if (way == QLatin1String("own-root") || way == QLatin1String("primary-output")) {
        const bool done = EveryWindowSettlesOnTheMonitors(monitors, {&window});
        for (auto m = monitors.all().begin(); m != monitors.all().end(); ++m)
            Print("monitor", m.key(), m.value());
        Print("window", window.windowTitle(), FrameOnX(&window));
        return done ? 0 : 1;
    }

    QWidget over(&window, Qt::Window);
    over.setWindowTitle(QStringLiteral("over"));
    over.resize(400, 300);
    const QList<QWidget*> windows{&window, &over};
    // The main window at B's left edge: once B lies left of A, the keeper
    // brings it onto B's right edge, across the edge where A and B met
    // before, and icewm, which goes by the monitors as it read them at its
    // start, puts it back where it was.
    const QPoint mainOnB = b.topLeft() + QPoint(0, 60);
    // The window over it low on B where the panel's band reaches across in
    // the work area.
    const bool panel = way == QLatin1String("panel") || way == QLatin1String("panel-added");
    const QPoint overOnB = b.topLeft() + (panel ? QPoint(600, 600) : QPoint(600, 160));
    const auto dropOntoB = [&] { return Drop(&window, mainOnB, managed) && Drop(&over, overOnB, managed); };
    // The main window dropped where the way has it, and the window over it
    // opened there.
    const bool replugLater = way == QLatin1String("replug-later");
    const QPoint mainAt = way == QLatin1String("added") ? QPoint(a.right() - 300, 60)
                          : noMonitor || pastEdge       ? QPoint(2300, 100)
                          : replugLater                 ? mainOnB + QPoint(200, 0)
                                                        : mainOnB;
    // Where the monitors go, the program has these places in hand before they do.
    const bool inHand = noMonitor || pastEdge || replugLater;
    if (!Drop(&window, mainAt, managed) || (inHand && !Taken(&window))) {
        std::fprintf(stderr, "the main window lies at %d,%d, dropped at %d,%d\n", FrameOnX(&window).x(),
                     FrameOnX(&window).y(), mainAt.x(), mainAt.y());
        return SetUpFailed("the main window could not be dropped");
    }
    PlaceFrameBy(&over, [&over](const QSize& outer) { return CentredOverMainWindow(&over, outer); });
    over.show();
    if (!QTest::qWaitForWindowExposed(&over, Patience))
        return SetUpFailed("the window over it did not show");
    // Left alone whole on A, where the way has it there.
    const QPoint overAt = noMonitor || pastEdge                  ? QPoint(2600, 300)
                          : replugLater                          ? QPoint(300, 200)
                          : way == QLatin1String("across")       ? QPoint(a.right() + 1 - 200, 200)
                                                                 : overOnB;
    if (way != QLatin1String("added") && (!Drop(&over, overAt, managed) || (inHand && !Taken(&over))))
        return SetUpFailed("the window over it could not be dropped");
    // From here on a window the program hides is one the user loses.
    for (QWidget* w : windows)
        QObject::connect(w->windowHandle(), &QWindow::visibleChanged, &app, [&hidden, w](bool visible) {
            if (!visible)
                hidden << w->windowTitle();
        });

    bool changedAsTheWaySays = false, settledBetween = true;
    QMap<QString, QRect> asked, between;
    if (way == QLatin1String("added")) {
        changedAsTheWaySays = monitors.run(monitors.set(nameB, b));
    } else if (way == QLatin1String("changed")) {
        QStringList oneCall = monitors.remove(nameB);
        oneCall += monitors.set(nameB, changed);
        changedAsTheWaySays = monitors.run(oneCall);
    } else if (way == QLatin1String("removed-then-added")) {
        changedAsTheWaySays =
            monitors.run(monitors.remove(nameB)) && screens(1) && monitors.run(monitors.set(nameB, changed));
    } else if (way == QLatin1String("added-then-removed")) {
        changedAsTheWaySays = monitors.run(monitors.set(QStringLiteral("B2"), changed)) && screens(3) &&
                              monitors.run(monitors.remove(nameB));
    } else if (way == QLatin1String("swap")) {
        QStringList swap = monitors.remove(nameB);
        swap += monitors.set(nameB, QRect(0, 0, 1920, 1080));
        swap += monitors.remove(nameA);
        swap += monitors.set(nameA, QRect(1920, 0, 1366, 768), true);
        changedAsTheWaySays = monitors.run(swap);
    } else if (replugLater) {
        for (QWidget* w : windows)
            asked.insert(w->windowTitle(), FrameOnX(w));
        if (!monitors.run(monitors.remove(nameB)) || !KeeperSettles() || !EveryWindowSettlesOnTheMonitors(monitors, windows))
            return SetUpFailed("the windows did not settle on A");
        for (QWidget* w : windows)
            between.insert(w->windowTitle() + QStringLiteral("-none"), FrameOnX(w));
        // Some while later, as a user comes back to the desk.
        QTest::qWait(8000);
        changedAsTheWaySays = monitors.run(monitors.set(nameB, b)) && KeeperSettles();
    } else if (way == QLatin1String("replug")) {
        // Unplugged the first time the windows end on A, as they do the second.
        changedAsTheWaySays = monitors.run(monitors.remove(nameB));
        if (changedAsTheWaySays && EveryWindowSettlesOnTheMonitors(monitors, windows))
            changedAsTheWaySays = monitors.run(monitors.set(nameB, b)) && screens(2) && dropOntoB() &&
                                  monitors.run(monitors.remove(nameB));
    } else if (way == QLatin1String("panel")) {
        changedAsTheWaySays = monitors.run(monitors.remove(nameB));
    } else if (way == QLatin1String("panel-added")) {
        PublishWorkArea(workArea);
        changedAsTheWaySays = KeeperSettles();
    } else if (way == QLatin1String("stray-work-area")) {
        // Below A, where no monitor is.
        PublishWorkArea(QRect(0, a.bottom() + 1 + 40, a.width(), b.bottom() - a.bottom() - 40));
        changedAsTheWaySays = KeeperSettles();
    } else if (pastEdge) {
        for (QWidget* w : windows)
            asked.insert(w->windowTitle(), FrameOnX(w));
        QStringList past = monitors.remove(nameB);
        past += monitors.remove(nameA);
        past += monitors.set(nameA, QRect(QPoint(RootSize().width(), 0), a.size()), true);
        // openbox pushes every window towards them, whatever the program asks.
        const auto pushed = [&] {
            return std::all_of(windows.begin(), windows.end(),
                               [&](const QWidget* w) { return FrameOnX(w).right() >= RootSize().width(); });
        };
        if (!monitors.run(past) || !(oneByOne || QTest::qWaitFor(pushed, Patience)) || !KeeperSettles() ||
            !StandStill(windows))
            return SetUpFailed("the monitors could not be laid out past the screen's edge");
        for (QWidget* w : windows)
            between.insert(w->windowTitle() + QStringLiteral("-none"), FrameOnX(w));
        QStringList back = monitors.remove(nameA);
        back += monitors.set(nameA, a, true);
        if (oneByOne) {
            // B a moment after the keeper has brought the windows onto A.
            const auto onA = [&] {
                return std::all_of(windows.begin(), windows.end(),
                                   [&](const QWidget* w) { return a.contains(FrameOnX(w)); });
            };
            if (!monitors.run(back) || !QTest::qWaitFor(onA, Patience) || !StandStill(windows))
                return SetUpFailed("the windows did not come onto A");
            QTest::qWait(2000);
            changedAsTheWaySays = monitors.run(monitors.set(nameB, b)) && KeeperSettles();
        } else {
            // The user moves the window over it meanwhile: it stays there.
            if (!Drop(&over, QPoint(300, 200), managed) || !Taken(&over))
                return SetUpFailed("the window over it could not be moved with no monitor");
            asked.insert(QStringLiteral("over-moved"), FrameOnX(&over));
            back += monitors.set(nameB, b);
            changedAsTheWaySays = monitors.run(back);
        }
    } else if (noMonitor) {
        for (QWidget* w : windows)
            asked.insert(w->windowTitle(), FrameOnX(w));
        // Made smaller, xrandr says it cannot set the output's mode on a screen
        // that small, and leaves the screen so, with the output off; switched
        // off, the output leaves the screen as it is. Either way no monitor is
        // listed (and xrandr fails).
        const bool off = way == QLatin1String("output-off");
        const QSize root = RootSize(), smaller = off ? root : QSize(2000, 900);
        const QStringList goes = off ? QStringList{"--output", monitors.output(), "--off"}
                                     : QStringList{"--fb", "2000x900"};
        Run(QStringLiteral("xrandr"), goes);
        monitors.assume(QStringLiteral("screen"), QRect(QPoint(0, 0), smaller));
        const auto noneListed = [] {
            return Run(QStringLiteral("xrandr"), {QStringLiteral("--listmonitors")})
                .value_or(QString())
                .startsWith(QLatin1String("Monitors: 0"));
        };
        changedAsTheWaySays = QTest::qWaitFor([&] { return RootSize() == smaller && noneListed(); }, Patience);
        settledBetween = EveryWindowSettlesOnTheMonitors(monitors, windows);
        for (QWidget* w : windows)
            between.insert(w->windowTitle() + QStringLiteral("-none"), FrameOnX(w));
        // The user moves the window over it meanwhile: it stays there.
        const QPoint moved(300, 200);
        if (!Drop(&over, moved, managed) || !Taken(&over))
            return SetUpFailed("the window over it could not be moved with no monitor");
        asked.insert(QStringLiteral("over-moved"), QRect(moved, FrameOnX(&over).size()));
        monitors.assume(QStringLiteral("screen"), QRect(QPoint(0, 0), root));
        const QString size = QStringLiteral("%1x%2").arg(root.width()).arg(root.height());
        changedAsTheWaySays = changedAsTheWaySays && monitors.run({QStringLiteral("--fb"), size}) &&
                              monitors.run({QStringLiteral("--output"), monitors.output(), QStringLiteral("--auto")}) &&
                              QTest::qWaitFor([&] { return RootSize() == root; }, Patience);
    } else if (way == QLatin1String("drag-after")) {
        const QRect smallerB(b.topLeft(), QSize(1600, 900));
        QStringList oneCall = monitors.remove(nameB);
        oneCall += monitors.set(nameB, smallerB);
        if (!monitors.run(oneCall) || !KeeperSettles() || !EveryWindowSettlesOnTheMonitors(monitors, windows))
            return SetUpFailed("the windows did not settle on B made smaller");
        // Half past B's foot, where no monitor shows it whole.
        const QPoint halfPast(FrameOnX(&over).left(), smallerB.bottom() + 1 - FrameOnX(&over).height() / 2);
        if (!Drop(&over, halfPast, managed) || !StandStill(windows))
            return SetUpFailed("the window over it could not be dragged half past B's foot");
        asked.insert(QStringLiteral("over"), QRect(halfPast, FrameOnX(&over).size()));
        changedAsTheWaySays = true;
    } else if (way == QLatin1String("smaller")) {
        // xrandr says it cannot set the output's mode on a screen that small,
        // and leaves the screen so, with the output off.
        const QSize smaller(3000, 1000);
        Run(QStringLiteral("xrandr"), {QStringLiteral("--fb"), QStringLiteral("3000x1000")});
        changedAsTheWaySays = QTest::qWaitFor([&] { return RootSize() == smaller; }, Patience);
        settledBetween = EveryWindowSettlesOnTheMonitors(monitors, windows);
        for (QWidget* w : windows)
            between.insert(w->windowTitle() + QStringLiteral("-smaller"), FrameOnX(w));
        changedAsTheWaySays = changedAsTheWaySays &&
                              monitors.run({QStringLiteral("--fb"), QStringLiteral("3286x1080")}) &&
                              QTest::qWaitFor([&] { return RootSize() == QSize(3286, 1080); }, Patience);
    } else if (way == QLatin1String("held")) {
        // Taken by its title bar and dragged low on A, the button still held:
        // past A's foot once A is made lower.
        const QPoint grip = Grip(&over);
        const QPoint held(300, 500);
        const QPoint to = grip + (held - FrameOnX(&over).topLeft());
        if (!XDoTool({"mousemove", grip.x(), grip.y(), "mousedown", 1, "sleep", "0.1", "mousemove", grip.x() + 12,
                      grip.y() + 12, "sleep", "0.1", "mousemove", to.x(), to.y(), "sleep", "0.1", "mousemove",
                      to.x() + 1, to.y(), "sleep", "0.1", "mousemove", to.x(), to.y()}))
            return SetUpFailed("the window over it could not be taken");
        QStringList lowerA = monitors.remove(nameA);
        lowerA += monitors.set(nameA, QRect(a.topLeft(), QSize(a.width(), 700)), true);
        if (!monitors.run(lowerA) || !KeeperSettles())
            return SetUpFailed("A made lower did not settle");
        const QRect before = FrameOnX(&over);
        if (!XDoTool({"mouseup", 1}) || !StandStill(windows))
            return SetUpFailed("the window over it could not be let go");
        asked.insert(QStringLiteral("over"), QRect(held, before.size()));
        changedAsTheWaySays = true;
    } else if (way == QLatin1String("blink")) {
        for (QWidget* w : windows)
            asked.insert(w->windowTitle(), FrameOnX(w));
        changedAsTheWaySays = monitors.run(monitors.remove(nameB));
        QTest::qWait(600);
        changedAsTheWaySays = changedAsTheWaySays && monitors.run(monitors.set(nameB, b)) && KeeperSettles();
    } else if (way == QLatin1String("minimised")) {
        for (QWidget* w : windows)
            asked.insert(w->windowTitle(), FrameOnX(w));
        if (!monitors.run(monitors.remove(nameB)) || !KeeperSettles() ||
            !EveryWindowSettlesOnTheMonitors(monitors, windows))
            return SetUpFailed("the windows did not settle on A");
        if (!XDoTool({"windowminimize", over.winId()}) ||
            !QTest::qWaitFor([&] { return !MappedAndNormal(&over, managed); }, Patience))
            return SetUpFailed("the window over it could not be minimised");
        changedAsTheWaySays = monitors.run(monitors.set(nameB, b)) && KeeperSettles();
        // The user brings back what was minimised, the main window first.
        for (QWidget* w : windows)
            if (!MappedAndNormal(w, managed) && !XDoTool({"windowactivate", w->winId()}))
                return SetUpFailed("a minimised window could not be brought back");
        changedAsTheWaySays = changedAsTheWaySays && QTest::qWaitFor([&] {
                                  return std::all_of(windows.begin(), windows.end(),
                                                     [managed](const QWidget* w) { return MappedAndNormal(w, managed); });
                              }, Patience);
    } else if (way == QLatin1String("drag-later")) {
        for (QWidget* w : windows)
            asked.insert(w->windowTitle(), FrameOnX(w));
        if (!monitors.run(monitors.remove(nameB)))
            return SetUpFailed("B could not be unplugged");
        QTest::qWait(1400);
        const QPoint halfPast(200, a.bottom() + 1 - FrameOnX(&over).height() / 2);
        if (!DragLive(&over, halfPast))
            return SetUpFailed("the window over it could not be dragged");
        // Where the window manager let the user drop it.
        QTest::qWait(200);
        asked.insert(QStringLiteral("over-dropped"), FrameOnX(&over));
        if (!QTest::qWaitFor([] { return !MonitorsSettling(); }, Patience) || !StandStill(windows))
            return SetUpFailed("the drop did not settle");
        for (QWidget* w : windows)
            between.insert(w->windowTitle() + QStringLiteral("-none"), FrameOnX(w));
        changedAsTheWaySays = monitors.run(monitors.set(nameB, b)) && KeeperSettles();
    } else if (way == QLatin1String("across")) {
        asked.insert(QStringLiteral("over"), FrameOnX(&over));
        QStringList oneCall = monitors.remove(nameB);
        oneCall += monitors.set(nameB, QRect(b.topLeft(), QSize(1600, 900)));
        changedAsTheWaySays = monitors.run(oneCall) && KeeperSettles();
    }
    if (!changedAsTheWaySays)
        return SetUpFailed("the monitors could not be changed so");
    // Where the user and the window manager put the windows, they stay.
    const bool offAMonitor = way == QLatin1String("held") || way == QLatin1String("drag-after");
    const bool done =
        settledBetween && (offAMonitor ? StandStill(windows) : EveryWindowSettlesOnTheMonitors(monitors, windows));
    for (auto m = monitors.all().begin(); m != monitors.all().end(); ++m)
        Print("monitor", m.key(), m.value());
    if (panel)
        Print("workarea", QStringLiteral("panel"), workArea);
    for (const QWidget* w : windows)
        Print("window", w->windowTitle(), FrameOnX(w));
    for (auto w = between.begin(); w != between.end(); ++w)
        Print("window", w.key(), w.value());
    for (auto w = asked.begin(); w != asked.end(); ++w)
        Print("asked", w.key(), w.value());
    for (const QWidget* w : windows)
        if (hidden.contains(w->windowTitle()) || !MappedAndNormal(w, managed))
            std::printf("vanished %s\n", qPrintable(w->windowTitle()));
    return done && hidden.isEmpty() && std::all_of(windows.begin(), windows.end(), [managed](const QWidget* w) {
               return MappedAndNormal(w, managed);
           })
               ? 0
               : 1;
}
