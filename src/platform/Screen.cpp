#include "platform/Screen.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <tuple>

namespace {
const ScreenGeometry* g_screen = nullptr;
QMargins g_lastFrame;
}  // namespace

ScreenGeometry CurrentScreen()
{
    if (g_screen)
        return *g_screen;
    if (const QScreen* s = QGuiApplication::primaryScreen())
        return {s->geometry(), s->availableGeometry(), g_lastFrame};
    return {QRect(0, 0, 800, 600), QRect(0, 0, 800, 600), g_lastFrame};
}

const ScreenGeometry* SetScreenForTests(const ScreenGeometry* screen)
{
    const ScreenGeometry* before = g_screen;
    g_screen = screen;
    return before;
}

QMargins WindowFrame(const QWidget* window)
{
    if (g_screen)
        return g_screen->frame;
    if (window->isVisible()) {
        const QRect inner = window->geometry(), outer = window->frameGeometry();
        const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom());
        // Not yet framed: the window manager frames it a moment after it shows.
        if (!frame.isNull())
            g_lastFrame = frame;
    }
    return g_lastFrame;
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
        return;
    }
    const QMargins f = WindowFrame(window);
    window->setGeometry(QRect(outerTopLeft + QPoint(f.left(), f.top()), window->size()));
}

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

QPoint PlaceBeside(const QRect& window, const QList<QRect>& commands, const QSize& size, const QRect& available)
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
    // Fewest commands covered, then the least of the window, then the nearest to
    // it; of equal places the first tried, so the right before the left.
    using Score = std::tuple<int, qint64, int>;
    Score best{INT_MAX, 0, 0};
    QPoint placed = available.topLeft();
    for (const QPoint& at : tried) {
        const QRect r(KeepWindowOnScreen(QRect(at, size), available), size);
        const auto covered = std::count_if(commands.begin(), commands.end(),
                                           [&r](const QRect& c) { return c.intersects(r); });
        const QRect over = r.intersected(window);
        const int gap = std::max({0, r.left() - window.right() - 1, window.left() - r.right() - 1}) +
                        std::max({0, r.top() - window.bottom() - 1, window.top() - r.bottom() - 1});
        const Score score{static_cast<int>(covered), qint64(over.width()) * over.height(), gap};
        if (score < best) {
            best = score;
            placed = r.topLeft();
        }
    }
    return placed;
}

namespace {

// Whether the window manager has framed the window: its frame is then its own.
// A test's screen frames every window with its frame, once it has one.
bool Framed(const QWidget* window)
{
    if (g_screen)
        return !g_screen->frame.isNull();
    return window->isVisible() && window->frameGeometry() != window->geometry();
}

void KeepFrameOnArea(QWidget* window)
{
    const QRect available = CurrentScreen().available;
    const QRect outer = OuterRect(window);
    if (!available.contains(outer))
        MoveFrameTo(window, KeepWindowOnScreen(outer, available));
}

// The kinds of window that a window manager frames and the user moves.
bool IsFramedKind(const QWidget* w)
{
    return w->isWindow() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog) &&
           !w->windowFlags().testFlag(Qt::FramelessWindowHint);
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
            if (object->isWidgetType())
                object->setProperty(kSettling, QVariant());
            break;
        case QEvent::Move:
            if (object->isWidgetType())
                settle(static_cast<QWidget*>(object));
            break;
        case QEvent::Expose:
            // A window manager that leaves the window where it was asked moves
            // nothing: the window shows, framed, with no move.
            if (object->isWindowType())
                if (QWidget* w = WidgetOf(object))
                    settle(w);
            break;
        default:
            break;
        }
        return false;
    }

private:
    static constexpr const char* kSettling = "v85FrameNotSeen";

    void opening(QWidget* window)
    {
        if (!IsFramedKind(window))
            return;
        const QSize room = CurrentScreen().available.size().shrunkBy(WindowFrame(window));
        if (window->width() > room.width() || window->height() > room.height())
            window->resize(window->size().boundedTo(room).expandedTo(window->minimumSize()));
        KeepFrameOnArea(window);
        window->setProperty(kSettling, true);
    }

    // Placed with the frame that the windows before got, or with none for the
    // first: once framed, a window whose frame reaches off the area is placed again.
    void settle(QWidget* window)
    {
        if (!window->property(kSettling).isValid() || !Framed(window))
            return;
        window->setProperty(kSettling, QVariant());
        KeepFrameOnArea(window);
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
}

ClientFit FitClientArea(const QSize& client, const QSize& room, int bar)
{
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
