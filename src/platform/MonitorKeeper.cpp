#include "platform/MonitorKeeper.h"

#include "platform/FramesOnX.h"
#include "platform/Screen.h"
#include "platform/XServer.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QWindowStateChangeEvent>
#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <unordered_map>

namespace {

using Clock = std::chrono::steady_clock;

// The timings, and why each is there.
//
// How long the monitors and the program's windows stand still before a change
// counts as settled: one xrandr call comes as several notices, a monitor that
// blinks (a docking station, a KVM switch, a monitor re-syncing) goes and comes
// back within a second, and a window manager moves the windows for a change
// within a moment of it, at times more than once. Each notice and each move of
// a window of the program starts the wait anew.
constexpr std::chrono::milliseconds Settle(1000);
// How long before the program hears of a change a window manager may already
// have moved a window for it (openbox, under load): a window is judged by where
// it stood before its moves of that moment. A move the user makes comes a
// second or more before the change, as the user cannot see it coming.
constexpr std::chrono::milliseconds MomentBefore(250);
// How often the keeper acts on one change: once as it settles, then again
// where the window manager puts a window it moved back where it was (icewm
// keeps windows within the monitors it read at its own start); after that
// the window manager has its way.
constexpr int MostActs = 3;

// What the keeper knows of one window, from the first time it hears of it
// until the window is destroyed.
struct Kept {
    // Where the window itself stands as the X server last told (Qt's
    // coordinates), when it moved last, and where it stood before the moves of
    // that moment: a window manager moves a window for a change in one or
    // several steps close together.
    std::optional<QPoint> at;
    std::optional<QPoint> beforeMoment;
    Clock::time_point movedAt{};

    // The change at hand: where the window stood as the change began, before
    // the window manager moved it for the change, and whether the user has
    // dragged it since.
    std::optional<QPoint> atChange;
    bool dragged = false;
    // The keeper's last move of it in this change: a window manager that puts
    // it back where it was is answered by trying again.
    struct Move {
        QPoint from, to;
        bool wayBack = false;
    };
    std::optional<Move> moved;
    QList<QRect> triedOnto;

    // The monitor it stood on when that monitor went, where on it (its frame's
    // corner from the monitor's), and where the keeper and the window manager
    // left it once that change was done: it goes back when the monitor
    // returns, unless it has moved since.
    struct WayBack {
        QString monitor;
        QPoint onIt;
        QList<QPoint> leftAt;
    };
    std::optional<WayBack> wayBack;
};

bool g_fromX = false;

std::unordered_map<const QWidget*, Kept>& AllKept()
{
    // Never destroyed: a window may go after the program's statics.
    static auto* kept = new std::unordered_map<const QWidget*, Kept>;
    return *kept;
}

Kept& KeptOf(QWidget* window)
{
    auto& all = AllKept();
    if (const auto it = all.find(window); it != all.end())
        return it->second;
    QObject::connect(window, &QObject::destroyed, [window] { AllKept().erase(window); });
    return all[window];
}

// The window's frame placed with the window itself at `inner`.
QRect FrameAt(const QWidget* window, const QPoint& inner)
{
    const QMargins f = WindowFrame(window);
    return QRect(inner - QPoint(f.left(), f.top()), window->size().grownBy(f));
}

// Where the window stands with its frame: as the X server last told, else as
// Qt has it.
QRect Place(QWidget* window)
{
    const Kept& k = KeptOf(window);
    return g_fromX && k.at ? FrameAt(window, *k.at) : OuterRect(window);
}

// The window itself where it stood before its moves of the last moment.
QPoint InnerBeforeTheMoment(QWidget* window)
{
    const Kept& k = KeptOf(window);
    const QPoint now = g_fromX && k.at ? *k.at : window->geometry().topLeft();
    const bool lastMoment = Clock::now() - k.movedAt < MomentBefore;
    return lastMoment && k.beforeMoment ? *k.beforeMoment : now;
}

// The program's shown windows that a window manager frames (a minimised one
// among them), the main window first: the others go onto its screen where no
// monitor holds them.
QList<QWidget*> ShownWindows()
{
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && IsFramedKind(w))
            w == TheMainWindow() ? shown.prepend(w) : shown.append(w);
    return shown;
}

// The window the user holds: a mouse button held with the pointer on it, or
// on its frame. Asked of the X server, where a window manager takes the
// presses on its frames; Qt's word elsewhere.
QWidget* HeldWindow()
{
    if (g_fromX)
        return HeldOnX();
    return QGuiApplication::mouseButtons() != Qt::NoButton ? QApplication::topLevelAt(QCursor::pos()) : nullptr;
}

std::optional<ScreenGeometry> Named(const QList<ScreenGeometry>& screens, const QString& name)
{
    const auto it = std::find_if(screens.begin(), screens.end(),
                                 [&name](const ScreenGeometry& s) { return !name.isEmpty() && s.name == name; });
    return it == screens.end() ? std::nullopt : std::optional(*it);
}

// The same monitors, at the same places, with the same panels.
bool SameMonitors(const QList<ScreenGeometry>& a, const QList<ScreenGeometry>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ScreenGeometry& x, const ScreenGeometry& y) {
        return x.name == y.name && x.full == y.full && x.available == y.available;
    });
}

// Where windows may lie: every monitor less its panels.
QRegion Monitors(const QList<ScreenGeometry>& screens)
{
    QRegion area;
    for (const ScreenGeometry& s : screens)
        area += s.available;
    return area;
}

// The monitors a window may go onto, in the order the keeper tries them: those
// that hold part of it, the most first, then its owner's, then the rest, the
// primary first.
QList<ScreenGeometry> MonitorsFor(QWidget* window, const QRect& outer, const QList<ScreenGeometry>& screens)
{
    const auto share = [&outer](const ScreenGeometry& s) {
        const QRect over = s.full.intersected(outer);
        return qint64(over.width()) * over.height();
    };
    QList<ScreenGeometry> order = screens;
    std::stable_sort(order.begin(), order.end(),
                     [&share](const ScreenGeometry& a, const ScreenGeometry& b) { return share(a) > share(b); });
    order.insert(std::count_if(order.begin(), order.end(), share), OwnerScreen(window));
    return order;
}

// Where a window with a way back goes, its frame of the outer size given: to
// where it stood on its monitor, kept within that monitor's work area; none
// while that monitor is away.
std::optional<QPoint> WayBackTo(const Kept& k, const QList<ScreenGeometry>& screens, const QSize& outer)
{
    const auto back = k.wayBack ? Named(screens, k.wayBack->monitor) : std::nullopt;
    if (!back)
        return std::nullopt;
    return KeepWindowOnScreen(QRect(back->full.topLeft() + k.wayBack->onIt, outer), back->available);
}

// The monitor a window of which a part lies on no monitor goes onto first;
// none for a window on the monitors.
std::optional<ScreenGeometry> OntoTheMonitors(QWidget* window, const QRect& outer,
                                              const QList<ScreenGeometry>& screens)
{
    if (QRegion(outer).subtracted(Monitors(screens)).isEmpty())
        return std::nullopt;
    return MonitorsFor(window, outer, screens).first();
}

void MoveFrom(QWidget* window, const QPoint& from, const QPoint& to, bool wayBack)
{
    KeptOf(window).moved = Kept::Move{from, to, wayBack};
    MoveFrameTo(window, to);
}

// The change at hand, from its first notice until the keeper has acted and the
// window manager has answered. When it has settled is decided here alone
// (holdOff).
class Change {
public:
    Change()
    {
        timer_.setSingleShot(true);
        // Never before its time: a settle cut short acts amid the window
        // manager's moves.
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { settled(); });
    }

    bool active() const { return phase_ != Phase::None; }

    // A notice of the X server's (Qt's, without one).
    void notice()
    {
        // A change while the keeper waits for the window manager's answer is
        // one of its own.
        if (phase_ == Phase::Answering)
            done();
        const QList<ScreenGeometry> now = Screens();
        if (phase_ == Phase::None) {
            phase_ = Phase::Settling;
            for (QWidget* w : ShownWindows()) {
                Kept& k = KeptOf(w);
                k.atChange = InnerBeforeTheMoment(w);
                k.dragged = false;
            }
        }
        // A monitor that goes and comes back before the change settles went
        // all the same: the window manager has moved its windows.
        for (const ScreenGeometry& s : before_)
            if (!s.name.isEmpty() && !Named(now, s.name))
                goneMeanwhile_.insert(s.name);
        holdOff();
    }

    // A window of the program moved; `inner` is where the window itself now
    // stands (the X server's word, else Qt's).
    void windowMoved(QWidget* window, const QPoint& inner)
    {
        // Minimised, it stands where it was: openbox moves the frame of a
        // window it minimises or brings back towards its task bar and back.
        if (window->isMinimized())
            return;
        Kept& k = KeptOf(window);
        const Clock::time_point now = Clock::now();
        if (now - k.movedAt >= MomentBefore)
            k.beforeMoment = k.at;
        k.at = inner;
        k.movedAt = now;
        if (!active())
            return;
        if (HeldWindow() == window)
            k.dragged = true;
        holdOff();
    }

    // The user brought back a window minimised: the rule takes it now, unless
    // a change at hand will as it settles.
    void restored(QWidget* window)
    {
        if (active())
            return;
        Kept& k = KeptOf(window);
        const QList<ScreenGeometry> screens = Screens();
        RefitToItsScreen(window);
        const QRect now = Place(window);
        if (k.wayBack && !k.wayBack->leftAt.contains(now.topLeft()))
            k.wayBack.reset();
        if (const std::optional<QPoint> to = WayBackTo(k, screens, now.size())) {
            k.wayBack.reset();
            MoveFrameTo(window, *to);
        } else if (const auto onto = OntoTheMonitors(window, now, screens)) {
            const QPoint to = KeepWindowOnScreen(now, onto->available);
            MoveFrameTo(window, to);
            if (k.wayBack)
                k.wayBack->leftAt = {to, now.topLeft()};
        }
    }

    // The screens the keeper judges the next change by.
    void startFrom(const QList<ScreenGeometry>& screens) { before_ = screens; }

private:
    enum class Phase { None, Settling, Answering };

    // The change has not settled while notices come and the windows move:
    // it settles once all has stood still for a while.
    void holdOff() { timer_.start(Settle); }

    void settled()
    {
        const bool moved = phase_ == Phase::Settling ? act() : answer();
        if (moved && ++acts_ < MostActs) {
            phase_ = Phase::Answering;
            holdOff();
        } else {
            done();
        }
    }

    // Acts once on the change as it has settled, by the rule. Returns whether
    // it moved a window.
    bool act()
    {
        const QList<ScreenGeometry> screens = Screens();
        if (SameMonitors(before_, screens) && goneMeanwhile_.isEmpty())
            return false;
        QWidget* held = HeldWindow();
        bool moved = false;
        QList<QWidget*> placed;
        for (QWidget* w : ShownWindows()) {
            Kept& k = KeptOf(w);
            if (w == held)
                k.dragged = true;
            if (k.dragged) {
                k.wayBack.reset();
                placed << w;
                continue;
            }
            const QRect now = Place(w);
            const QRect was = k.atChange ? FrameAt(w, *k.atChange) : now;
            // Moved since the keeper and the window manager left it.
            if (k.wayBack && !k.wayBack->leftAt.contains(was.topLeft()))
                k.wayBack.reset();
            const auto stood = ScreenHolding(before_, was);
            if (stood && !stood->name.isEmpty() && (goneMeanwhile_.contains(stood->name) || !Named(screens, stood->name)))
                k.wayBack = Kept::WayBack{stood->name, was.topLeft() - stood->full.topLeft(), {}};
            // Minimised by the user, it stays so, where it is: Qt brings back a
            // window it moves or sizes. The rule takes it as it comes back.
            if (w->isMinimized()) {
                placed << w;
                continue;
            }
            RefitToItsScreen(w);
            const std::optional<QPoint> to = WayBackTo(k, screens, Place(w).size());
            if (!to)
                continue;
            k.wayBack.reset();
            placed << w;
            if (*to != now.topLeft()) {
                MoveFrom(w, now.topLeft(), *to, true);
                moved = true;
            }
        }
        for (QWidget* w : ShownWindows()) {
            const QRect outer = Place(w);
            const auto onto = placed.contains(w) ? std::nullopt : OntoTheMonitors(w, outer, screens);
            if (!onto)
                continue;
            KeptOf(w).triedOnto = {onto->full};
            MoveFrom(w, outer.topLeft(), KeepWindowOnScreen(outer, onto->available), false);
            moved = true;
        }
        before_ = screens;
        return moved;
    }

    // The window manager has answered the keeper's moves: a window it put back
    // where it was goes the same way back again, or onto the next monitor not
    // yet tried. Every other window stays where the window manager or the user
    // put it. Returns whether it moved a window.
    bool answer()
    {
        const QList<ScreenGeometry> screens = Screens();
        QWidget* held = HeldWindow();
        bool moved = false;
        for (QWidget* w : ShownWindows()) {
            Kept& k = KeptOf(w);
            if (w == held)
                k.dragged = true;
            const QRect outer = Place(w);
            if (!k.moved || k.dragged || w->isMinimized() || outer.topLeft() != k.moved->from)
                continue;
            if (k.moved->wayBack) {
                MoveFrameTo(w, k.moved->to);
                moved = true;
                continue;
            }
            const QList<ScreenGeometry> order = MonitorsFor(w, outer, screens);
            const auto onto = std::find_if(order.begin(), order.end(),
                                           [&k](const ScreenGeometry& s) { return !k.triedOnto.contains(s.full); });
            if (onto == order.end())
                continue;
            k.triedOnto << onto->full;
            MoveFrom(w, outer.topLeft(), KeepWindowOnScreen(outer, onto->available), false);
            moved = true;
        }
        return moved;
    }

    // The change is done with: where the keeper and the window manager have
    // left each window is what a later move is told by; a window the user
    // dragged meanwhile stays the user's.
    void done()
    {
        timer_.stop();
        for (auto& [window, k] : AllKept()) {
            if (k.wayBack && k.dragged) {
                k.wayBack.reset();
            } else if (k.wayBack) {
                k.wayBack->leftAt = {Place(const_cast<QWidget*>(window)).topLeft()};
                // A window manager answering late puts it back there.
                if (k.moved)
                    k.wayBack->leftAt << k.moved->from;
            }
            k.atChange.reset();
            k.dragged = false;
            k.moved.reset();
            k.triedOnto.clear();
        }
        goneMeanwhile_.clear();
        acts_ = 0;
        phase_ = Phase::None;
    }

    Phase phase_ = Phase::None;
    int acts_ = 0;
    // The screens as the last change left them, and the monitors among them
    // that went at some notice of the change at hand.
    QList<ScreenGeometry> before_;
    QSet<QString> goneMeanwhile_;
    QTimer timer_;
};

Change& TheChange()
{
    static Change* change = new Change;
    return *change;
}

// Watches the program's windows: where they move (without an X server to tell),
// when the program hides one, and when the user brings back one minimised.
class WindowWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (!object->isWidgetType() || !static_cast<QWidget*>(object)->isWindow())
            return false;
        auto* w = static_cast<QWidget*>(object);
        switch (event->type()) {
        case QEvent::Hide:
            // Placed afresh as the program shows it again; minimised by the
            // user (a hide of the window system's) it keeps its way back.
            if (!event->spontaneous())
                if (const auto it = AllKept().find(w); it != AllKept().end())
                    it->second.wayBack.reset();
            break;
        case QEvent::WindowStateChange:
            // Once Qt has taken in the window system's word.
            if (static_cast<QWindowStateChangeEvent*>(event)->oldState().testFlag(Qt::WindowMinimized) &&
                !w->isMinimized() && IsFramedKind(w))
                QMetaObject::invokeMethod(
                    w, [w] { TheChange().restored(w); }, Qt::QueuedConnection);
            break;
        case QEvent::Show:
        case QEvent::Move:
            if (!g_fromX && IsFramedKind(w))
                TheChange().windowMoved(w, w->geometry().topLeft());
            break;
        default:
            break;
        }
        return false;
    }
};

// The X server's notices of the monitors and the work area.
class NoticeWatcher : public QAbstractNativeEventFilter {
public:
    NoticeWatcher(uint8_t randrEvents, xcb_atom_t workArea)
        : randrEvents_(randrEvents), workArea_(workArea), seen_(PublishedWorkArea())
    {
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int kind = event->response_type & 0x7f;
        const bool rootConfigured =
            kind == XCB_CONFIGURE_NOTIFY && IsRoot(reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window);
        const bool randr =
            kind == randrEvents_ + XCB_RANDR_SCREEN_CHANGE_NOTIFY || kind == randrEvents_ + XCB_RANDR_NOTIFY;
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        // At once, before the window manager's moves for the same change come in.
        if (rootConfigured || randr)
            MonitorsChanging();
        else if (kind == XCB_PROPERTY_NOTIFY && property->atom == workArea_ && IsRoot(property->window))
            QMetaObject::invokeMethod(qApp, [this] { workAreaPublished(); }, Qt::QueuedConnection);
        return false;
    }

private:
    static bool IsRoot(xcb_window_t window)
    {
        xcb_connection_t* c = XConnection();
        for (auto root = xcb_setup_roots_iterator(xcb_get_setup(c)); root.rem; xcb_screen_next(&root))
            if (root.data->root == window)
                return true;
        return false;
    }

    // A window manager publishes its work area again at times, unchanged: only
    // another one is a change.
    void workAreaPublished()
    {
        if (const std::optional<QRect> area = PublishedWorkArea(); area != seen_) {
            seen_ = area;
            MonitorsChanging();
        }
    }

    uint8_t randrEvents_;
    xcb_atom_t workArea_;
    std::optional<QRect> seen_;
};

// Watches the X server's notices; false where there is none to watch.
bool WatchNotices()
{
    xcb_connection_t* c = XConnection();
    const xcb_query_extension_reply_t* randr = c ? xcb_get_extension_data(c, &xcb_randr_id) : nullptr;
    if (!randr || !randr->present)
        return false;
    qApp->installNativeEventFilter(new NoticeWatcher(randr->first_event, WorkAreaAtom()));
    return true;
}

}  // namespace

void KeepWindowsOnMonitors()
{
    static QObject* watcher = nullptr;
    if (watcher || !qApp)
        return;
    watcher = new WindowWatcher(qApp);
    qApp->installEventFilter(watcher);
    TheChange().startFrom(Screens());
    if (WatchNotices()) {
        g_fromX = WatchFramesOnX([](QWidget* w, const QPoint& inner) { TheChange().windowMoved(w, inner); });
        return;
    }
    // Elsewhere Qt's word is all there is. A monitor that changes its mode may
    // come as one screen removed and another added, in either order.
    const auto watch = [](QScreen* screen) {
        QObject::connect(screen, &QScreen::geometryChanged, watcher, &MonitorsChanging);
        QObject::connect(screen, &QScreen::availableGeometryChanged, watcher, &MonitorsChanging);
    };
    for (QScreen* s : QGuiApplication::screens())
        watch(s);
    QObject::connect(qApp, &QGuiApplication::screenAdded, watcher, [watch](QScreen* screen) {
        watch(screen);
        MonitorsChanging();
    });
    QObject::connect(qApp, &QGuiApplication::screenRemoved, watcher, &MonitorsChanging);
}

void MonitorsChanging()
{
    if (qApp)
        TheChange().notice();
}

bool MonitorsSettling() { return qApp && TheChange().active(); }
