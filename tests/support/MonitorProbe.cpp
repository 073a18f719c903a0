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
//   keyboard-move       under icewm, the window over it put flush with the right edge that B gets
//                       as the screen is made narrower (3000 x 1000) under it; while the windows
//                       follow that change, the user moves it 10 pixels right with the keyboard
//                       (Alt+F7, arrows, Enter), 10 pixels past B's edge. Prints where the user put
//                       it ("asked over ...")
//   script-move         B made smaller; while the windows follow it the user clicks in the window
//                       over it; B made smaller again, the windows whole on it; while they follow
//                       that, a script moves the window over it partly off B, most of it on B
//   follow              B split into two monitors, B and C, each of half its width, in one call;
//                       while the windows follow the change, the main window moved by the window
//                       manager (no button held) mostly onto C, and the window over it dragged in
//                       one stroke half onto C; once they no longer follow it, the main window
//                       moved so again. Then the user drops the window over it whole on B and
//                       takes it by its title bar, A is made lower while the button is held, and
//                       the user drags the window across A and B, mostly onto B, and lets go. Prints where the user and the
//                       window manager put each ("asked name x y width height", the last drag's
//                       "asked over-held ..."), where the main window came to lie after the first
//                       move ("window main-brought ..."), and how many connections the program
//                       holds to the X server just after the first drag, while the windows follow
//                       A's change, and once they no longer do ("connections pressed|following|
//                       after n").
//   brought-then-moved  under openbox, the main window dropped low on B, 30 pixels from its right
//                       edge; B made lower (900 high), so that the keeper brings the main window up
//                       onto it; while the windows follow that, a script moves it 60 pixels right,
//                       partly past the screen's right edge, most of it on B
//   work-area-then-moved the same without a window manager, a work area 900 high published in
//                       place of B made lower
//   stray-work-area     without a window manager, a work area published that misses every monitor
//   past-edge           under openbox, as no-monitor, but every monitor laid out wholly past the
//                       screen's right edge in one call (A with the output, B gone), and laid out
//                       as before again; openbox keeps a tenth of a window on the monitors it knows
//   one-by-one          without a window manager, every monitor laid out wholly past the screen's
//                       edge, and laid out as before again one by one: A first, B once the windows
//                       follow A's coming back
// Once every window lies wholly on a monitor, and stays so while the window
// manager has its say (at most 30 s), prints each monitor and then each window
// with its frame, "monitor|window name x y width height" a line, as the X
// server has them, and "vanished name" for a window that the program hid or
// that is not mapped and Normal (WM_STATE) at the end. Exit code 0 when every
// window came to lie on a monitor and none vanished, 1 when not, 2 when the X
// server could not be set up. The monitor test runs it.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/Screen.h"

// How long the windows follow a change in the ways whose steps must come
// meanwhile: longer than any step takes on a busy machine.
constexpr qint64 FollowsForSteps = 10 * 60 * 1000;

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
    bool holdsWhole(const QRect& r) const
    {
        for (const QRect& m : set_)
            if (m.contains(r))
                return true;
        return false;
    }

private:
    QString output_;
    QMap<QString, QRect> set_;
};

xcb_connection_t* X() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

// A window with its frame as the X server has it: the window manager's frame,
// else the window itself.
QRect FrameOnX(const QWidget* w)
{
    xcb_connection_t* c = X();
    xcb_window_t window = w->winId();
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (!tree)
            return {};
        const bool top = tree->parent == tree->root;
        const xcb_window_t parent = tree->parent;
        free(tree);
        if (top)
            break;
        window = parent;
    }
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (!g)
        return {};
    const QRect r(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    free(g);
    return r;
}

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
bool Drop(QWidget* w, const QPoint& at, bool managed)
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
    // A window manager may hold a window back by a few pixels at an edge.
    return QTest::qWaitFor(
        [&] { return (FrameOnX(w).topLeft() - at).manhattanLength() <= 24; }, Patience);
}

// The program has taken in where the window is on the X server: a user's move
// reaches it long before the next monitor changes, where this probe runs both
// on the program's own thread.
bool Taken(const QWidget* w)
{
    return QTest::qWaitFor([w] { return w->frameGeometry().topLeft() == FrameOnX(w).topLeft(); }, Patience);
}

// Every window lies wholly on a monitor, and stays there once the window
// manager and the keeper have had their say.
bool EveryWindowSettlesOnAMonitor(const Monitors& monitors, const QList<QWidget*>& windows)
{
    const auto onMonitors = [&] {
        for (const QWidget* w : windows)
            if (!monitors.holdsWhole(FrameOnX(w)))
                return false;
        return true;
    };
    return QTest::qWaitFor(onMonitors, Patience) && StandStill(windows) && onMonitors();
}

// The user drags a window by its title bar so that its frame's top-left corner
// comes to `at`, all the way in one stroke, and holds it there a moment before
// letting go; true once it has moved.
bool DragInOneStroke(QWidget* w, const QPoint& at)
{
    const QPoint grip = Grip(w);
    const QPoint to = grip + (at - FrameOnX(w).topLeft());
    const QString pause = QStringLiteral("0.1");
    QList<QVariant> words{"mousemove", grip.x(), grip.y(), "mousedown", 1, "sleep", pause, "mousemove", to.x(), to.y()};
    // Held, with the hand not quite still, while the keeper would have its say.
    for (int i = 0; i < 5; ++i)
        words << "sleep" << pause << "mousemove" << to.x() + (i % 2) << to.y();
    words << "sleep" << pause << "mouseup" << 1;
    const QRect before = FrameOnX(w);
    return XDoTool(words) && QTest::qWaitFor([&] { return FrameOnX(w) != before; }, Patience);
}

// The window manager moves a window, no button held (a keyboard move, a tiling
// key): its frame's top-left corner to about `at`; true once it has moved (the
// keeper may have moved it on from there already).
bool MoveWithoutAButton(QWidget* w, const QPoint& at)
{
    const QRect before = FrameOnX(w);
    const QPoint inside = WindowOnX(w).topLeft() - before.topLeft();
    return XDoTool({"windowmove", w->winId(), at.x() + inside.x(), at.y() + inside.y()}) &&
           QTest::qWaitFor([&] { return FrameOnX(w) != before; }, Patience);
}

// How many connections this program holds to the X server: the sockets whose
// other end is the X server's.
int XConnections()
{
    int count = 0;
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString& fd : fds) {
        sockaddr_un peer{};
        socklen_t length = sizeof peer;
        if (getpeername(fd.toInt(), reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sun_family != AF_UNIX ||
            length <= offsetof(sockaddr_un, sun_path))
            continue;
        // An abstract name starts with a nul.
        const QByteArray name(peer.sun_path, qsizetype(length - offsetof(sockaddr_un, sun_path)));
        if (name.contains(".X11-unix/X"))
            ++count;
    }
    return count;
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
    if (way == QLatin1String("keyboard-move") || way == QLatin1String("script-move") ||
        way == QLatin1String("brought-then-moved") || way == QLatin1String("work-area-then-moved") || oneByOne)
        SetFollowUpLengthForTests(FollowsForSteps);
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
        const bool done = EveryWindowSettlesOnAMonitor(monitors, {&window});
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
    // Low on B, 30 pixels from its right edge: reaching below 900.
    const bool broughtThenMoved =
        way == QLatin1String("brought-then-moved") || way == QLatin1String("work-area-then-moved");
    const QPoint nearBsCorner(b.right() + 1 - 30 - FrameOnX(&window).width(), managed ? 300 : 400);
    const QPoint mainAt = way == QLatin1String("added") ? QPoint(a.right() - 300, 60)
                          : noMonitor || pastEdge       ? QPoint(2300, 100)
                          : broughtThenMoved            ? nearBsCorner
                                                        : mainOnB;
    // Where the monitors go, the program has these places in hand before they do.
    const bool inHand = noMonitor || pastEdge;
    if (!Drop(&window, mainAt, managed) || (inHand && !Taken(&window))) {
        std::fprintf(stderr, "the main window lies at %d,%d, dropped at %d,%d\n", FrameOnX(&window).x(),
                     FrameOnX(&window).y(), mainAt.x(), mainAt.y());
        return SetUpFailed("the main window could not be dropped");
    }
    PlaceFrameBy(&over, [&over](const QSize& outer) { return CentredOverMainWindow(&over, outer); });
    over.show();
    if (!QTest::qWaitForWindowExposed(&over, Patience))
        return SetUpFailed("the window over it did not show");
    const QPoint overAt = noMonitor || pastEdge ? QPoint(2600, 500) : overOnB;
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
    } else if (broughtThenMoved) {
        // Brought up onto B, whole on it; then moved partly past the screen's
        // edge, the most of it still on B.
        const QRect above(0, 0, RootSize().width(), 900);
        bool changed = true;
        if (managed) {
            QStringList lower = monitors.remove(nameB);
            lower += monitors.set(nameB, QRect(b.topLeft(), QSize(b.width(), above.height())));
            changed = monitors.run(lower);
        } else {
            PublishWorkArea(above);
        }
        if (!changed || !QTest::qWaitFor([&] { return FollowsScreensChange(&window); }, Patience) ||
            !EveryWindowSettlesOnAMonitor(monitors, windows) || !above.contains(FrameOnX(&window)))
            return SetUpFailed("the main window was not brought up onto B");
        const QRect onB = FrameOnX(&window);
        if (onB.right() + 60 <= RootSize().width() - 1 || !MoveWithoutAButton(&window, onB.topLeft() + QPoint(60, 0)))
            return SetUpFailed("the main window could not be moved past the screen's edge");
        changedAsTheWaySays = true;
    } else if (way == QLatin1String("replug")) {
        // Unplugged the first time the windows end on A, as they do the second.
        changedAsTheWaySays = monitors.run(monitors.remove(nameB));
        if (changedAsTheWaySays && EveryWindowSettlesOnAMonitor(monitors, windows))
            changedAsTheWaySays = monitors.run(monitors.set(nameB, b)) && screens(2) && dropOntoB() &&
                                  monitors.run(monitors.remove(nameB));
    } else if (way == QLatin1String("panel")) {
        changedAsTheWaySays = monitors.run(monitors.remove(nameB));
    } else if (way == QLatin1String("panel-added")) {
        PublishWorkArea(workArea);
        changedAsTheWaySays = true;
    } else if (way == QLatin1String("stray-work-area")) {
        // Below A, where no monitor is.
        PublishWorkArea(QRect(0, a.bottom() + 1 + 40, a.width(), b.bottom() - a.bottom() - 40));
        changedAsTheWaySays =
            QTest::qWaitFor([&] { return FollowsScreensChange(&window) && FollowsScreensChange(&over); }, Patience);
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
        const auto followed = [&] {
            return QTest::qWaitFor([&] { return FollowsScreensChange(&window) && FollowsScreensChange(&over); },
                                   Patience);
        };
        if (!monitors.run(past) || !(oneByOne ? followed() : QTest::qWaitFor(pushed, Patience)) ||
            !StandStill(windows))
            return SetUpFailed("the monitors could not be laid out past the screen's edge");
        for (QWidget* w : windows)
            between.insert(w->windowTitle() + QStringLiteral("-none"), FrameOnX(w));
        QStringList back = monitors.remove(nameA);
        back += monitors.set(nameA, a, true);
        if (oneByOne) {
            // B once the keeper has brought the windows onto A.
            const auto onA = [&] {
                return std::all_of(windows.begin(), windows.end(),
                                   [&](const QWidget* w) { return a.contains(FrameOnX(w)); });
            };
            changedAsTheWaySays =
                monitors.run(back) && QTest::qWaitFor(onA, Patience) && monitors.run(monitors.set(nameB, b));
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
        settledBetween = EveryWindowSettlesOnAMonitor(monitors, windows);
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
    } else if (way == QLatin1String("keyboard-move")) {
        // The screen made narrower cuts B's right edge off; icewm, which goes
        // by the monitors as they are listed, leaves the windows where they are.
        const QSize narrower(3000, 1000);
        const QRect before = FrameOnX(&over);
        // icewm puts a window a border's breadth from where a script asks: asked
        // again so much nearer.
        const QPoint edge(narrower.width() - before.width(), before.top());
        XDoTool({"windowactivate", "--sync", over.winId()});
        if (!MoveWithoutAButton(&over, edge) || !StandStill(windows) ||
            (FrameOnX(&over).topLeft() != edge &&
             (!MoveWithoutAButton(&over, edge - (FrameOnX(&over).topLeft() - edge)) || !StandStill(windows))) ||
            FrameOnX(&over).right() != narrower.width() - 1 ||
            !QTest::qWaitFor([&] { return over.isActiveWindow(); }, Patience))
            return SetUpFailed("the window over it could not be put by B's edge to be");
        const QPoint flush = FrameOnX(&over).topLeft();
        Run(QStringLiteral("xrandr"), {QStringLiteral("--fb"), QStringLiteral("3000x1000")});
        monitors.assume(nameB, QRect(b.topLeft(), QSize(narrower.width() - b.left(), narrower.height())));
        if (!QTest::qWaitFor([&] { return RootSize() == narrower; }, Patience) ||
            !QTest::qWaitFor([&] { return FollowsScreensChange(&window) && FollowsScreensChange(&over); }, Patience) ||
            !StandStill(windows) || FrameOnX(&over).topLeft() != flush || !FollowsScreensChange(&over))
            return SetUpFailed("the windows did not follow B made narrower where they were");
        // The user moves the window over it 10 pixels right, a pixel an arrow key.
        QList<QVariant> keys{"key", "--delay", 50, "alt+F7"};
        for (int i = 0; i < 10; ++i)
            keys << "Right";
        keys << "Return";
        if (!XDoTool(keys) || !QTest::qWaitFor([&] { return FrameOnX(&over).topLeft() != flush; }, Patience) ||
            !StandStill(windows))
            return SetUpFailed("the window over it could not be moved with the keyboard");
        asked.insert(QStringLiteral("over"), QRect(flush + QPoint(10, 0), before.size()));
        changedAsTheWaySays = true;
    } else if (way == QLatin1String("script-move")) {
        const QRect smallerB(b.topLeft(), QSize(1600, 900));
        QStringList oneCall = monitors.remove(nameB);
        oneCall += monitors.set(nameB, smallerB);
        if (!monitors.run(oneCall) ||
            !QTest::qWaitFor([&] { return FollowsScreensChange(&window) && FollowsScreensChange(&over); }, Patience) ||
            !StandStill(windows))
            return SetUpFailed("the windows did not follow B made smaller");
        // A click in the window: the user's press, which ends this follow-up
        // and no later one.
        const QRect inside = WindowOnX(&over);
        if (!XDoTool({"mousemove", inside.center().x(), inside.center().y(), "click", 1}))
            return SetUpFailed("the window over it could not be clicked");
        const QRect smallestB(b.topLeft(), QSize(1500, 860));
        QStringList again = monitors.remove(nameB);
        again += monitors.set(nameB, smallestB);
        if (!monitors.run(again) || !StandStill(windows))
            return SetUpFailed("B could not be made smaller again");
        const QPoint partlyOff(smallestB.right() + 1 - FrameOnX(&over).width() + 100, FrameOnX(&over).top());
        if (!QTest::qWaitFor([&] { return FollowsScreensChange(&over); }, Patience) ||
            !MoveWithoutAButton(&over, partlyOff))
            return SetUpFailed("the window over it could not be moved by a script");
        changedAsTheWaySays = true;
    } else if (way == QLatin1String("smaller")) {
        // xrandr says it cannot set the output's mode on a screen that small,
        // and leaves the screen so, with the output off.
        const QSize smaller(3000, 1000);
        Run(QStringLiteral("xrandr"), {QStringLiteral("--fb"), QStringLiteral("3000x1000")});
        changedAsTheWaySays = QTest::qWaitFor([&] { return RootSize() == smaller; }, Patience);
        settledBetween = EveryWindowSettlesOnAMonitor(monitors, windows);
        for (QWidget* w : windows)
            between.insert(w->windowTitle() + QStringLiteral("-smaller"), FrameOnX(w));
        changedAsTheWaySays = changedAsTheWaySays &&
                              monitors.run({QStringLiteral("--fb"), QStringLiteral("3286x1080")}) &&
                              QTest::qWaitFor([&] { return RootSize() == QSize(3286, 1080); }, Patience);
    } else if (way == QLatin1String("follow")) {
        // B becomes two monitors of half its width: the main window lies
        // whole on the left one, B, the window over it across both and is
        // brought onto B; both follow the change.
        const QRect halfB(b.topLeft(), QSize(b.width() / 2, b.height()));
        const QRect c = halfB.translated(halfB.width(), 0);
        QStringList oneCall = monitors.remove(nameB);
        oneCall += monitors.set(nameB, halfB);
        oneCall += monitors.set(QStringLiteral("C"), c);
        if (!monitors.run(oneCall))
            return SetUpFailed("B could not be split");
        if (!QTest::qWaitFor([&] { return FollowsScreensChange(&window) && FollowsScreensChange(&over); }, Patience))
            return SetUpFailed("the windows did not follow the change");
        // At once, while it follows the change, the window manager moves the
        // main window across B and C, mostly onto C: the keeper brings it onto C.
        const QPoint mainStraddling(c.left() - 200, mainOnB.y());
        if (!MoveWithoutAButton(&window, mainStraddling) || !StandStill(windows))
            return SetUpFailed("the main window could not be moved");
        between.insert(QStringLiteral("main-brought"), FrameOnX(&window));
        // The user drags the window over it half onto C meanwhile.
        const QPoint overDropped(c.left() - FrameOnX(&over).width() / 2, overOnB.y());
        if (!DragInOneStroke(&over, overDropped) || !StandStill(windows))
            return SetUpFailed("the window over it could not be dragged");
        asked.insert(QStringLiteral("over"), QRect(overDropped, FrameOnX(&over).size()));
        between.insert(QStringLiteral("over-dropped"), FrameOnX(&over));
        // The press told, nothing more of the user's presses is needed.
        std::printf("connections pressed %d\n", XConnections());
        // Once the windows no longer follow the change, the same move is the
        // user's will, or the window manager's, and stays.
        if (!QTest::qWaitFor([&] { return !FollowsScreensChange(&window) && !FollowsScreensChange(&over); },
                             Patience)) {
            std::printf("following the change for ever\n");
            return 1;
        }
        if (!MoveWithoutAButton(&window, mainStraddling) || !StandStill(windows))
            return SetUpFailed("the main window could not be moved again");
        asked.insert(QStringLiteral("main"), QRect(mainStraddling, FrameOnX(&window).size()));
        between.insert(QStringLiteral("main-moved"), FrameOnX(&window));
        // The user takes the window over it, whole on B, by its title bar; A is
        // made lower while the button is held, and the user drags the window
        // across A and B, mostly onto B: openbox tells of the drag only as it
        // ends.
        if (!Drop(&over, QPoint(halfB.left() + 200, 300), managed))
            return SetUpFailed("the window over it could not be dropped whole on B");
        const QPoint grip = Grip(&over);
        if (!XDoTool({"mousemove", grip.x(), grip.y(), "mousedown", 1}))
            return SetUpFailed("the window over it could not be taken");
        QStringList lowerA = monitors.remove(nameA);
        lowerA += monitors.set(nameA, QRect(a.topLeft(), QSize(a.width(), 700)), true);
        // The main window, across B and C, is brought onto C at once; as the
        // user holds a button, that ends its follow-up.
        if (!monitors.run(lowerA) || !QTest::qWaitFor([&] { return FollowsScreensChange(&over); }, Patience))
            return SetUpFailed("the window over it did not follow A made lower");
        std::printf("connections following %d\n", XConnections());
        const QPoint held(halfB.left() - FrameOnX(&over).width() / 4, 300);
        const QPoint to = grip + (held - FrameOnX(&over).topLeft());
        const QRect before = FrameOnX(&over);
        if (!XDoTool({"mousemove", to.x(), to.y(), "sleep", "0.1", "mousemove", to.x() + 1, to.y(), "sleep", "0.1",
                      "mousemove", to.x(), to.y(), "sleep", "0.1", "mouseup", 1}) ||
            !QTest::qWaitFor([&] { return FrameOnX(&over) != before; }, Patience) || !StandStill(windows))
            return SetUpFailed("the window over it could not be dragged with the button held since before");
        asked.insert(QStringLiteral("over-held"), QRect(held, before.size()));
        // Once the windows no longer follow that change, the program no longer
        // watches the user's presses.
        if (!QTest::qWaitFor([&] { return !FollowsScreensChange(&window) && !FollowsScreensChange(&over); },
                             Patience)) {
            std::printf("following the change for ever\n");
            return 1;
        }
        // At once, or never.
        if (!QTest::qWaitFor([] { return XConnections() == 1; }, Patience))
            std::fprintf(stderr, "the connections stay\n");
        std::printf("connections after %d\n", XConnections());
        changedAsTheWaySays = true;
    }
    if (!changedAsTheWaySays)
        return SetUpFailed("the monitors could not be changed so");
    // Where the user and the window manager put the windows, they stay.
    const bool offAMonitor = way == QLatin1String("follow") || way == QLatin1String("keyboard-move");
    const bool done =
        settledBetween && (offAMonitor ? StandStill(windows) : EveryWindowSettlesOnAMonitor(monitors, windows));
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
