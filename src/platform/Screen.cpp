#include "platform/Screen.h"

#include "platform/MonitorKeeper.h"
#include "platform/XServer.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QPointer>
#include <QWindow>
#include <QWidget>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace {

const QList<ScreenGeometry>* g_screens = nullptr;
QMargins g_lastFrame;
QPointer<QWidget> g_mainWindow;
// What the program knows of a window's place, kept from the first time it
// places the window or sees it open until the window is destroyed.
struct Placement {
    // Where the program, or the window manager as it framed the window, last
    // put the window's frame: from then on the window's own place tells its
    // screen. None before the window is placed, and again once it is to be
    // placed afresh.
    std::optional<QPoint> at;
    // The frame the place was measured with.
    QMargins frame;
    // The frame the window manager last showed the window in.
    std::optional<QMargins> seenFrame;
    // Where the window manager reported the window as it showed it there; icewm
    // reports a modal window lower than it put it, by its title bar less its
    // bottom border.
    std::optional<QPoint> shownAt;
    // The place is the one the user left the window at.
    bool movedByUser = false;
    // Shown, and not yet seen framed by the window manager.
    bool awaitingFrame = false;
    // How the program placed the window, to place it so again once the window
    // manager has framed it with another frame than the one it was placed with.
    PlaceRule place;
    // Fits a window to its screen, for one that does (SetScreenFit), and what
    // it last fitted to.
    std::function<void()> fit;
    QRect fittedArea;
    QMargins fittedFrame;
};

// A map whose records stay where they are as others are added: measuring one
// window may add the record of its owner.
std::unordered_map<const QWidget*, Placement>& Placements()
{
    // Never destroyed: a window may go after the program's statics.
    static auto* placements = new std::unordered_map<const QWidget*, Placement>;
    return *placements;
}

Placement* FindPlacement(const QWidget* window)
{
    const auto it = Placements().find(window);
    return it == Placements().end() ? nullptr : &it->second;
}

Placement& PlacementOf(QWidget* window)
{
    if (Placement* known = FindPlacement(window))
        return *known;
    QObject::connect(window, &QObject::destroyed, [window] { Placements().erase(window); });
    return Placements()[window];
}

std::optional<QPoint> PlacedAt(const QWidget* window)
{
    const Placement* p = FindPlacement(window);
    return p ? p->at : std::nullopt;
}

void Remember(QWidget* window, const QPoint& at)
{
    const QMargins frame = WindowFrame(window);
    Placement& p = PlacementOf(window);
    p.at = at;
    p.shownAt.reset();
    p.frame = frame;
}

void Forget(QWidget* window)
{
    if (Placement* p = FindPlacement(window)) {
        p->at.reset();
        p->frame = QMargins();
        p->shownAt.reset();
        p->movedByUser = false;
        p->place = nullptr;
    }
}

std::optional<ScreenGeometry> ScreenHolding(const QRect& r) { return ::ScreenHolding(Screens(), r); }

// The window's frame where it shows, else where it was placed; none when it
// has not been placed.
std::optional<QRect> PlaceOf(const QWidget* window)
{
    if (window->windowHandle() && window->windowHandle()->isVisible())
        return OuterRect(window);
    if (const auto at = PlacedAt(window))
        return QRect(*at, window->size().grownBy(WindowFrame(window)));
    return std::nullopt;
}

// The window a window opens over: its parent's window, else the main window.
const QWidget* Owner(const QWidget* window)
{
    if (const QWidget* parent = window->parentWidget())
        return parent->window();
    return g_mainWindow && g_mainWindow != window ? g_mainWindow.data() : nullptr;
}


// The main window, for a window that opens over it; its owner for the main
// window itself.
const QWidget* MainWindowFor(const QWidget* window)
{
    return g_mainWindow && g_mainWindow != window ? g_mainWindow.data() : Owner(window);
}

QPoint CentredIn(const QRect& r, const QSize& outer) { return r.center() - QPoint(outer.width() / 2, outer.height() / 2); }

QPoint CentredOver(const QWidget* over, const QSize& outer)
{
    const QRect r = OuterRect(over);
    return CentredIn(ScreenHolding(r) ? r : ScreenOf(over).available, outer);
}

void KeepFrameOnArea(QWidget* window, const QRect& available)
{
    const QRect outer = OuterRect(window);
    if (!available.contains(outer))
        MoveFrameTo(window, KeepWindowOnScreen(outer, available));
}

QString AtomName(xcb_connection_t* c, xcb_atom_t atom)
{
    // An atom keeps its name for as long as the connection lasts.
    static QHash<xcb_atom_t, QString> names;
    if (const auto known = names.constFind(atom); known != names.constEnd())
        return *known;
    QString name;
    xcb_generic_error_t* error = nullptr;
    if (xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), &error)) {
        name = QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        free(reply);
    }
    free(error);
    names.insert(atom, name);
    return name;
}

// The atoms of the desktop's work area, asked for once: an atom keeps its
// number for as long as the connection lasts.
struct WorkAreaAtoms {
    xcb_atom_t workArea = XCB_ATOM_NONE;
    xcb_atom_t currentDesktop = XCB_ATOM_NONE;
};

const WorkAreaAtoms& WorkAreaAtomsOf(xcb_connection_t* c)
{
    static const WorkAreaAtoms atoms = [c] {
        const auto intern = [c](const char* name) {
            return xcb_intern_atom(c, 0, static_cast<uint16_t>(qstrlen(name)), name);
        };
        const xcb_intern_atom_cookie_t area = intern("_NET_WORKAREA"), desktop = intern("_NET_CURRENT_DESKTOP");
        WorkAreaAtoms a;
        for (auto [cookie, atom] : {std::pair{area, &a.workArea}, std::pair{desktop, &a.currentDesktop}})
            if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr)) {
                *atom = reply->atom;
                free(reply);
            }
        return a;
    }();
    return atoms;
}

struct Monitor {
    QString name;
    QRect rect;  // in the X server's pixels
};

// What the X server has of the monitors at one moment.
struct MonitorReading {
    QList<Monitor> monitors;  // the primary first
    QRect screen;             // the X screen, the root's size
    // The desktop's area less its panels, as the window manager publishes it
    // for the desktop on view; none without a window manager that does.
    std::optional<QRect> workArea;
};

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&free)>;

template <typename Reply>
ReplyPtr<Reply> Owned(Reply* reply)
{
    return ReplyPtr<Reply>(reply, &free);
}

// The work area of the desktop on view from _NET_WORKAREA (four numbers a
// desktop) and _NET_CURRENT_DESKTOP.
std::optional<QRect> WorkAreaOf(xcb_get_property_reply_t* areas, xcb_get_property_reply_t* current)
{
    if (!areas || areas->type != XCB_ATOM_CARDINAL || areas->format != 32)
        return std::nullopt;
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(areas));
    const int count = xcb_get_property_value_length(areas) / 4;
    uint32_t desktop = 0;
    if (current && current->type == XCB_ATOM_CARDINAL && current->format == 32 &&
        xcb_get_property_value_length(current) >= 4)
        desktop = *static_cast<const uint32_t*>(xcb_get_property_value(current));
    if (count < 4)
        return std::nullopt;
    if (qint64(desktop) * 4 + 4 > count)
        desktop = 0;
    const uint32_t* at = values + qsizetype(desktop) * 4;
    const QRect area{int(at[0]), int(at[1]), int(at[2]), int(at[3])};
    return area.isEmpty() ? std::nullopt : std::optional(area);
}

// The monitors of the windows' root as the X server has them at this moment,
// and the work area with them; none where it cannot tell (no X server, no RandR
// 1.5). Read afresh each time, in one round trip: a monitor laid out by hand
// that changes is not followed by Qt, nor is its work area always, and a
// reading kept from an earlier change may be older than the one at hand. The
// primary is the monitor marked so, else the one that shows the primary output
// (`xrandr --output ... --primary` marks no monitor), whatever its place in the
// X server's list. Each monitor as far as it lies on the screen.
std::optional<MonitorReading> MonitorsNow()
{
    xcb_connection_t* c = XConnection();
    const xcb_query_extension_reply_t* randr = c ? xcb_get_extension_data(c, &xcb_randr_id) : nullptr;
    const xcb_screen_t* root = randr && randr->present ? DefaultRoot(c) : nullptr;
    if (!root)
        return std::nullopt;
    const WorkAreaAtoms& atoms = WorkAreaAtomsOf(c);
    const auto monitorsAsked = xcb_randr_get_monitors(c, root->root, 1);
    const auto primaryAsked = xcb_randr_get_output_primary(c, root->root);
    const auto areaAsked = xcb_get_property(c, 0, root->root, atoms.workArea, XCB_ATOM_CARDINAL, 0, 4 * 64);
    const auto desktopAsked = xcb_get_property(c, 0, root->root, atoms.currentDesktop, XCB_ATOM_CARDINAL, 0, 1);
    const auto rootAsked = xcb_get_geometry(c, root->root);
    const auto monitors = Owned(xcb_randr_get_monitors_reply(c, monitorsAsked, nullptr));
    const auto primary = Owned(xcb_randr_get_output_primary_reply(c, primaryAsked, nullptr));
    const auto area = Owned(xcb_get_property_reply(c, areaAsked, nullptr));
    const auto desktop = Owned(xcb_get_property_reply(c, desktopAsked, nullptr));
    const auto rootNow = Owned(xcb_get_geometry_reply(c, rootAsked, nullptr));
    if (!monitors)
        return std::nullopt;
    // A monitor set by hand keeps its place when the screen is made smaller
    // under it; the part past the screen's edge shows nothing.
    const QRect screen = rootNow ? QRect(0, 0, rootNow->width, rootNow->height) : QRect();
    MonitorReading reading;
    reading.screen = screen;
    reading.workArea = WorkAreaOf(area.get(), desktop.get());
    int first = -1, showingPrimaryOutput = -1;
    for (auto m = xcb_randr_get_monitors_monitors_iterator(monitors.get()); m.rem; xcb_randr_monitor_info_next(&m)) {
        QRect rect(m.data->x, m.data->y, m.data->width, m.data->height);
        if (!screen.isEmpty())
            rect = rect.intersected(screen);
        if (rect.isEmpty())
            continue;
        const int index = int(reading.monitors.size());
        reading.monitors.append({AtomName(c, m.data->name), rect});
        if (m.data->primary && first < 0)
            first = index;
        const xcb_randr_output_t* outputs = xcb_randr_monitor_info_outputs(m.data);
        if (primary && primary->output != XCB_NONE && showingPrimaryOutput < 0 &&
            std::find(outputs, outputs + xcb_randr_monitor_info_outputs_length(m.data), primary->output) !=
                outputs + xcb_randr_monitor_info_outputs_length(m.data))
            showingPrimaryOutput = index;
    }
    if (first < 0)
        first = showingPrimaryOutput;
    if (first > 0)
        reading.monitors.move(first, 0);
    return reading;
}

// The part of a monitor that the desktop's panels leave: the part of it in the
// window manager's work area, the whole monitor where it publishes none. Empty
// for a monitor the work area misses: the window manager keeps windows off it
// (xfwm4 narrows its area to the monitors it knows, and puts back a window
// asked onto another, without a word).
QRect AvailablePart(const QRect& monitor, const std::optional<QRect>& workArea)
{
    return workArea ? monitor.intersected(*workArea) : monitor;
}

// A monitor as Qt measures a screen, scaled from its corner, with the scale of
// Qt's screen of that name, else of the primary screen (Qt has not taken the
// monitor in yet); its available area is scaled from the same corner.
ScreenGeometry GeometryOf(const QString& name, const QRect& monitor, const QRect& available, const QScreen* screen)
{
    const QScreen* scaled = screen ? screen : QGuiApplication::primaryScreen();
    const qreal scale = scaled ? scaled->devicePixelRatio() : 1.0;
    const auto fromCorner = [&monitor, scale](const QRect& r) {
        const QPoint offset = r.topLeft() - monitor.topLeft();
        return QRect(monitor.topLeft() + QPoint(qRound(offset.x() / scale), qRound(offset.y() / scale)),
                     QSize(qRound(r.width() / scale), qRound(r.height() / scale)));
    };
    return {fromCorner(monitor), fromCorner(available), g_lastFrame, name};
}

}  // namespace

QList<ScreenGeometry> Screens()
{
    if (g_screens && !g_screens->isEmpty())
        return *g_screens;
    // Qt's screens of the windows' root, the primary first.
    QList<QScreen*> ours;
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        ours = primary->virtualSiblings();
        ours.removeOne(primary);
        ours.prepend(primary);
    }
    QList<ScreenGeometry> screens;
    if (const auto reading = MonitorsNow()) {
        // The monitors windows may go on: those in the work area, else all of
        // them whole (a work area that misses every monitor says nothing).
        for (const std::optional<QRect>& workArea : {reading->workArea, std::optional<QRect>()}) {
            for (const Monitor& m : reading->monitors) {
                const auto named = std::find_if(ours.cbegin(), ours.cend(),
                                                [&m](const QScreen* s) { return s->name() == m.name; });
                if (const QRect available = AvailablePart(m.rect, workArea); !available.isEmpty())
                    screens.append(GeometryOf(m.name, m.rect, available, named == ours.cend() ? nullptr : *named));
            }
            if (!screens.isEmpty())
                break;
        }
        // No monitor listed (the only output switched off, or the screen made
        // smaller than it): the windows stay on the X screen as it is, not on a
        // stand-in that may be far smaller.
        if (screens.isEmpty() && !reading->screen.isEmpty()) {
            const QRect available = AvailablePart(reading->screen, reading->workArea);
            screens.append(
                GeometryOf(QString(), reading->screen, available.isEmpty() ? reading->screen : available, nullptr));
        }
    } else {
        for (const QScreen* s : ours)
            screens.append({s->geometry(), s->availableGeometry(), g_lastFrame, s->name()});
    }
    if (screens.isEmpty())
        screens.append({QRect(0, 0, 800, 600), QRect(0, 0, 800, 600), g_lastFrame});
    return screens;
}

quint32 WorkAreaAtom()
{
    xcb_connection_t* c = XConnection();
    return c ? WorkAreaAtomsOf(c).workArea : quint32(XCB_ATOM_NONE);
}

std::optional<QRect> PublishedWorkArea()
{
    const auto reading = MonitorsNow();
    return reading ? reading->workArea : std::nullopt;
}

const QList<ScreenGeometry>* SetScreensForTests(const QList<ScreenGeometry>* screens)
{
    const QList<ScreenGeometry>* before = g_screens;
    g_screens = screens;
    return before;
}

void SetMainWindow(QWidget* window) { g_mainWindow = window; }

QWidget* TheMainWindow() { return g_mainWindow; }

std::optional<ScreenGeometry> ScreenHolding(const QList<ScreenGeometry>& screens, const QRect& r)
{
    std::optional<ScreenGeometry> holding;
    qint64 most = 0;
    for (const ScreenGeometry& s : screens) {
        const QRect over = s.full.intersected(r);
        if (qint64(over.width()) * over.height() > most) {
            most = qint64(over.width()) * over.height();
            holding = s;
        }
    }
    return holding;
}


ScreenGeometry OwnerScreen(const QWidget* window)
{
    if (const QWidget* owner = Owner(window))
        return ScreenOf(owner);
    return Screens().first();
}

ScreenGeometry ScreenOf(const QWidget* window)
{
    if (const auto place = PlaceOf(window))
        if (const auto screen = ScreenHolding(*place))
            return *screen;
    return OwnerScreen(window);
}

std::optional<QMargins> ValidFrame(const QMargins& read)
{
    if (read.isNull() || read.left() < 0 || read.top() < 0 || read.right() < 0 || read.bottom() < 0)
        return std::nullopt;
    return read;
}

QMargins MeasuredFrame(const QWidget* window, const std::optional<QMargins>& reported)
{
    if (reported) {
        g_lastFrame = *reported;
        PlacementOf(const_cast<QWidget*>(window)).seenFrame = reported;
        return *reported;
    }
    // Hidden: the frame it last showed in, which the place it hid at was
    // measured with, whatever frame the windows after it got. Not yet framed:
    // the one the windows before were given, as the window manager frames it a
    // moment after it shows.
    const Placement* p = FindPlacement(window);
    return p && p->seenFrame ? *p->seenFrame : g_lastFrame;
}

QMargins WindowFrame(const QWidget* window)
{
    if (g_screens && !g_screens->isEmpty())
        return ScreenHolding(*g_screens, window->geometry()).value_or(g_screens->first()).frame;
    // Read from the window manager while the window shows, once it is mapped:
    // before, the frame may be one the window manager has not finished (openbox
    // frames a window in a frame of 1 x 1, then sizes it, then puts the window
    // in place). Qt's widget keeps the frame it read at the window's last move,
    // such a one too, until the window moves again.
    std::optional<QMargins> reported;
    if (const QWindow* handle = window->windowHandle(); window->isVisible() && handle && handle->isExposed())
        reported = ValidFrame(handle->frameMargins());
    return MeasuredFrame(window, reported);
}

QRect OuterRect(const QWidget* window) { return window->geometry().marginsAdded(WindowFrame(window)); }

void MoveFrameTo(QWidget* window, const QPoint& outerTopLeft)
{
    // Before the window exists, Qt asks the window manager to put the frame
    // there. Once it exists, move() would put the window itself there until the
    // window manager has framed it; so the window goes inside the frame it is
    // known or expected to get.
    if (!window->testAttribute(Qt::WA_WState_Created)) {
        window->move(outerTopLeft);
    } else {
        const QMargins f = WindowFrame(window);
        window->setGeometry(QRect(outerTopLeft + QPoint(f.left(), f.top()), window->size()));
    }
    Remember(window, outerTopLeft);
}

void PlaceFrame(QWidget* window, const QPoint& outerTopLeft)
{
    const QRect asked(outerTopLeft, window->size().grownBy(WindowFrame(window)));
    const ScreenGeometry screen = ScreenHolding(asked).value_or(ScreenOf(window));
    MoveFrameTo(window, KeepWindowOnScreen(asked, screen.available));
    PlacementOf(window).place = nullptr;
}

void PlaceFrameBy(QWidget* window, const PlaceRule& place)
{
    PlaceFrame(window, place(window->size().grownBy(WindowFrame(window))));
    PlacementOf(window).place = place;
}

QPoint CentredOverMainWindow(const QWidget* window, const QSize& outer)
{
    const QWidget* over = MainWindowFor(window);
    return over ? CentredOver(over, outer) : CentredIn(OwnerScreen(window).available, outer);
}

QPoint BesideMainWindow(const QWidget* window, const QPoint& offset, const QSize& outer)
{
    const QWidget* main = MainWindowFor(window);
    if (!main)
        return CentredIn(OwnerScreen(window).available, outer);
    return KeepWindowOnScreen(QRect(OuterRect(main).topLeft() + offset, outer), ScreenOf(main).available);
}

QPoint CentredOnItsScreen(const QWidget* window, const QSize& outer)
{
    return CentredIn(ScreenOf(window).available, outer);
}

std::optional<QPoint> PlaceTheUserLeft(QWidget* window)
{
    if (const Placement* p = FindPlacement(window); p && p->movedByUser && p->at) {
        const auto on = ScreenHolding(QRect(*p->at, window->size().grownBy(WindowFrame(window))));
        if (on && on->full == OwnerScreen(window).full)
            return p->at;
    }
    Forget(window);
    return std::nullopt;
}

void PlaceMainWindow(QWidget* window)
{
    PlaceFrameBy(window, [](const QSize& outer) { return CentredIn(Screens().first().available, outer); });
}

void KeepFrameOnItsScreen(QWidget* window) { KeepFrameOnArea(window, ScreenOf(window).available); }

QPoint KeepOnScreen(const QPoint& topLeft, const QRect& available)
{
    if (available.isEmpty())
        return topLeft;
    return {std::clamp(topLeft.x(), available.left(), available.right()),
            std::clamp(topLeft.y(), available.top(), available.bottom())};
}

QPoint KeepWindowOnScreen(const QRect& outer, const QRect& available)
{
    if (available.isEmpty())
        return outer.topLeft();
    const int x = std::max(available.left(), std::min(outer.left(), available.right() + 1 - outer.width()));
    const int y = std::max(available.top(), std::min(outer.top(), available.bottom() + 1 - outer.height()));
    return KeepOnScreen({x, y}, available);
}

QRect PlaceBeside(const QRect& window, const QList<QRect>& commands, const QSize& size, const QRect& available,
                  int bar)
{
    // Beside the window first, right, left, below, above; then flush with an edge
    // of the window, of the area or of a command, where the best place lies when
    // the area does not hold both apart.
    QList<QPoint> tried{{window.right() + 1, window.top()},
                        {window.left() - size.width(), window.top()},
                        {window.left(), window.bottom() + 1},
                        {window.left(), window.top() - size.height()}};
    QList<int> xs{window.right() + 1 - size.width(), window.left(), available.right() + 1 - size.width(),
                  available.left()};
    QList<int> ys{window.top(), window.bottom() + 1 - size.height(), available.top(),
                  available.bottom() + 1 - size.height()};
    for (const QRect& c : commands) {
        xs << c.right() + 1 << c.left() - size.width();
        ys << c.bottom() + 1 << c.top() - size.height();
    }
    for (const int x : xs)
        for (const int y : ys)
            tried << QPoint(x, y);
    // Fewest commands covered, then the least height given up, then the least of
    // the window, then the nearest to it; of equal places the first tried, so the
    // right before the left.
    using Score = std::tuple<int, int, qint64, int>;
    Score best{INT_MAX, 0, 0, 0};
    QRect placed(available.topLeft(), size);
    const auto consider = [&](const QRect& asked) {
        const QRect r(KeepWindowOnScreen(asked, available), asked.size());
        const auto covered = std::count_if(commands.begin(), commands.end(),
                                           [&r](const QRect& c) { return c.intersects(r); });
        const QRect over = r.intersected(window);
        const int gap = std::max({0, r.left() - window.right() - 1, window.left() - r.right() - 1}) +
                        std::max({0, r.top() - window.bottom() - 1, window.top() - r.bottom() - 1});
        const Score score{static_cast<int>(covered), size.height() - r.height(), qint64(over.width()) * over.height(),
                          gap};
        if (score < best) {
            best = score;
            placed = r;
        }
        return r;
    };
    for (const QPoint& at : tried) {
        const QRect r = consider(QRect(at, size));
        // Where it covers commands, the window shorter, ending above the first of
        // them or beginning below the last: a text read from the top scrolls, a
        // line cut short at the side would not. Never shorter than half.
        int top = r.top();
        int bottom = r.bottom();
        for (const QRect& c : commands) {
            if (!c.intersects(r))
                continue;
            if (c.top() > r.top())
                bottom = std::min(bottom, c.top() - 1);
            if (c.bottom() < r.bottom())
                top = std::max(top, c.bottom() + 1);
        }
        for (const QRect& shorter : {QRect(QPoint(r.left(), r.top()), QPoint(r.right() + bar, bottom)),
                                     QRect(QPoint(r.left(), top), QPoint(r.right() + bar, r.bottom()))}) {
            if (shorter.height() < size.height() && 2 * shorter.height() >= size.height())
                consider(shorter);
        }
    }
    return placed;
}

namespace {

// Whether the window manager has framed the window: its frame is then its own.
// A test's screen frames every window with its frame, once it has one.
bool Framed(const QWidget* window)
{
    if (g_screens && !g_screens->isEmpty())
        return !WindowFrame(window).isNull();
    const QWindow* handle = window->windowHandle();
    return window->isVisible() && handle && handle->isExposed() && ValidFrame(handle->frameMargins());
}

QWidget* WidgetOf(const QObject* window)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            return w;
    return nullptr;
}

// Watches the application's top-level windows as they open.
class WindowKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            // The window system's window shows after the widget's show event,
            // in which the widget placed itself (Qt's dialogs too): the last
            // moment before the window manager sees it.
            if (object->isWindowType())
                if (QWidget* w = WidgetOf(object))
                    opening(w);
            break;
        case QEvent::Hide:
            if (object->isWidgetType()) {
                auto* w = static_cast<QWidget*>(object);
                if (Placement* p = FindPlacement(w))
                    p->awaitingFrame = false;
                // Minimised by the user: no new showing follows.
                if (!event->spontaneous())
                    hiding(w);
            }
            break;
        case QEvent::Move:
            // Not before the window shows: as it maps the window, a window
            // manager may report it for a moment where it is not. The user may
            // drag a window onto another screen.
            if (object->isWidgetType())
                if (auto* w = static_cast<QWidget*>(object); w->windowHandle() && w->windowHandle()->isExposed()) {
                    RefitToItsScreen(w);
                    onceFramed(w);
                }
            break;
        case QEvent::Expose:
            // A window manager that leaves the window where it was asked moves
            // nothing: the window shows, framed, with no move.
            if (object->isWindowType())
                if (QWidget* w = WidgetOf(object))
                    onceFramed(w);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void opening(QWidget* window)
    {
        if (!IsFramedKind(window))
            return;
        // The program has placed its own windows on their screens; Qt puts its
        // dialogs over their parent, or by the mouse where they have none.
        const bool ours = PlacedAt(window).has_value();
        const ScreenGeometry screen = ours ? ScreenOf(window) : OwnerScreen(window);
        const QSize room = screen.available.size().shrunkBy(WindowFrame(window));
        if (window->width() > room.width() || window->height() > room.height())
            window->resize(window->size().boundedTo(room).expandedTo(window->minimumSize()));
        const auto on = ScreenHolding(OuterRect(window));
        if (!ours && (!on || on->full != screen.full)) {
            const QWidget* owner = Owner(window);
            const QSize outer = window->size().grownBy(WindowFrame(window));
            MoveFrameTo(window, owner ? CentredOver(owner, outer) : CentredIn(screen.available, outer));
        }
        KeepFrameOnArea(window, screen.available);
        Remember(window, OuterRect(window).topLeft());
        PlacementOf(window).awaitingFrame = true;
    }

    // Fitted and placed with the frame that the windows before got, or with
    // none for the first: once framed with another, the window fits itself to
    // its screen with it, and is placed again as the program placed it (centred
    // with its frame), else kept on the area. Placed with the frame it has, it
    // stands where the program put it, whatever a window manager reports for a
    // moment as it maps it.
    void onceFramed(QWidget* window)
    {
        Placement* p = FindPlacement(window);
        if (!p || !p->awaitingFrame || !Framed(window))
            return;
        p->awaitingFrame = false;
        RefitToItsScreen(window);
        if (p->frame == WindowFrame(window)) {
            p->shownAt = OuterRect(window).topLeft();
            return;
        }
        // Where the program put it, the window manager put the frame or the
        // window itself; elsewhere, the user has moved it meanwhile.
        const QMargins frame = WindowFrame(window);
        const QPoint inner = window->geometry().topLeft();
        const bool asPlaced = p->at && (inner - QPoint(frame.left(), frame.top()) == *p->at ||
                                        inner - QPoint(p->frame.left(), p->frame.top()) == *p->at);
        if (const PlaceRule place = p->place; place && asPlaced)
            PlaceFrame(window, place(window->size().grownBy(frame)));
        else
            KeepFrameOnItsScreen(window);
        // Measured with the frame it now has, as at hiding.
        Remember(window, OuterRect(window).topLeft());
    }

    // A window that hides where it was placed, or where the window manager
    // reported it as it showed it there, is placed afresh at its next showing;
    // one the user moved keeps the place the user left it at.
    static void hiding(QWidget* window)
    {
        const Placement* p = FindPlacement(window);
        if (!window->isWindow() || !p || !p->at)
            return;
        const QPoint now = OuterRect(window).topLeft();
        if (now != *p->at && now != p->shownAt) {
            Remember(window, now);
            PlacementOf(window).movedByUser = true;
        } else if (!p->movedByUser) {
            Forget(window);
        }
    }
};

}  // namespace

void KeepWindowsOnScreen()
{
    static WindowKeeper* keeper = nullptr;
    if (keeper || !qApp)
        return;
    keeper = new WindowKeeper(qApp);
    qApp->installEventFilter(keeper);
    KeepWindowsOnMonitors();
}

ClientFit FitClientArea(const QSize& client, const QSize& roomGiven, int bar)
{
    // Never less room than a few bars' breadth: Qt unmaps a window sized to
    // nothing, and the user would lose it.
    const QSize room = roomGiven.expandedTo(QSize(4 * bar, 4 * bar));
    ClientFit fit;
    // One bar takes room from the other direction and can call for the other bar.
    fit.vertical = room.height() < client.height();
    fit.horizontal = room.width() < client.width() + (fit.vertical ? bar : 0);
    fit.vertical = fit.vertical || (fit.horizontal && room.height() < client.height() + bar);
    fit.size = QSize(client.width() + (fit.vertical ? bar : 0), client.height() + (fit.horizontal ? bar : 0));
    if (fit.vertical)
        fit.size.setHeight(std::min(fit.size.height(), room.height()));
    if (fit.horizontal)
        fit.size.setWidth(std::min(fit.size.width(), room.width()));
    return fit;
}

void SetScreenFit(QWidget* window, std::function<void()> fit) { PlacementOf(window).fit = std::move(fit); }

void FitToItsScreen(QWidget* window)
{
    const QRect area = ScreenOf(window).available;
    const QMargins frame = WindowFrame(window);
    Placement& p = PlacementOf(window);
    p.fittedArea = area;
    p.fittedFrame = frame;
    if (const std::function<void()> fit = p.fit)
        fit();
}

bool IsFramedKind(const QWidget* w)
{
    return w->isWindow() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog) &&
           !w->windowFlags().testFlag(Qt::FramelessWindowHint);
}

void RefitToItsScreen(QWidget* window)
{
    const Placement* p = FindPlacement(window);
    if (p && p->fit && window->isVisible() &&
        (ScreenOf(window).available != p->fittedArea || WindowFrame(window) != p->fittedFrame))
        FitToItsScreen(window);
}
