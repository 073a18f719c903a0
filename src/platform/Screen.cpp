#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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
