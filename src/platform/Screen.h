#pragma once
// The screen that the windows are laid out on, as the window system reports it;
// tests put a screen of their own in its place.

#include <QPoint>
#include <QRect>

struct ScreenGeometry {
    QRect full;       // the whole screen
    QRect available;  // the screen less the desktop's panels
};

// The primary screen, or the one a test installed; 800 x 600 when there is none.
ScreenGeometry CurrentScreen();
// Installs a screen (not owned); nullptr restores the window system's.
void SetScreenForTests(const ScreenGeometry* screen);

// Where a window goes when it asks for topLeft: its top-left corner is moved
// onto the available area, so its caption and top row can always be reached.
QPoint KeepOnScreen(const QPoint& topLeft, const QRect& available);
