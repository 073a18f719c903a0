#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {
const ScreenGeometry* g_screen = nullptr;
}

ScreenGeometry CurrentScreen()
{
    if (g_screen)
        return *g_screen;
    if (const QScreen* s = QGuiApplication::primaryScreen())
        return {s->geometry(), s->availableGeometry()};
    return {QRect(0, 0, 800, 600), QRect(0, 0, 800, 600)};
}

void SetScreenForTests(const ScreenGeometry* screen) { g_screen = screen; }

QPoint KeepOnScreen(const QPoint& topLeft, const QRect& available)
{
    if (available.isEmpty())
        return topLeft;
    return {std::clamp(topLeft.x(), available.left(), available.right()),
            std::clamp(topLeft.y(), available.top(), available.bottom())};
}
