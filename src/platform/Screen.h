#pragma once
// The screen that the windows are laid out on, as the window system reports it;
// tests put a screen of their own in its place.

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

struct ScreenGeometry {
    QRect full;       // the whole screen
    QRect available;  // the screen less the desktop's panels
    // The window manager's frame around a window (title bar and borders), as far
    // as known; none without a window manager.
    QMargins frame;
};

// The primary screen, or the one a test installed; 800 x 600 when there is none.
// Its frame is the last one a window was given.
ScreenGeometry CurrentScreen();
// Installs a screen (not owned); nullptr restores the window system's. Returns
// the screen it replaces.
const ScreenGeometry* SetScreenForTests(const ScreenGeometry* screen);

// The frame around a window: the one the window manager gave it once shown, else
// the one it gave the windows before (a window is framed only after it is shown).
// A test's screen tells the frame itself.
QMargins WindowFrame(const QWidget* window);
// The window with its frame, as far as the frame is known.
QRect OuterRect(const QWidget* window);
// Moves a window so that its frame's top-left corner comes to outerTopLeft. The
// window itself goes inside the frame: a window manager may put a window where
// it is asked and its title bar above that, also before it has framed it once.
void MoveFrameTo(QWidget* window, const QPoint& outerTopLeft);

// Where a window goes when it asks for topLeft: its top-left corner is moved
// onto the available area, so its caption and top row can always be reached.
QPoint KeepOnScreen(const QPoint& topLeft, const QRect& available);
// Where a window with the frame `outer` goes: moved onto the available area as a
// whole when it fits, else with its top-left corner on it.
QPoint KeepWindowOnScreen(const QRect& outer, const QRect& available);

// Where a window of the outer size `size` goes that stays in front of `window`
// (both with their frames, `commands` the screen rectangles of that window's
// controls): beside it, right, left, below or above, where the available area
// holds both apart; else where it covers the fewest of the commands, then the
// least of the window.
QPoint PlaceBeside(const QRect& window, const QList<QRect>& commands, const QSize& size, const QRect& available);

// Keeps every top-level window's frame on the available area as it opens, also
// the dialogs that Qt places itself: one that opens off it is moved (and shrunk
// where it may be) onto it, and one whose frame, once the window manager has
// framed it, turns out to reach off it is placed again. For the whole run.
void KeepWindowsOnScreen();

// A window that shows a client area of a fixed design size: its size on a screen
// with `room` for it (the available area less the frame), and the scroll bars,
// `bar` pixels broad, it needs to reach all of the client area.
struct ClientFit {
    QSize size;
    bool vertical = false;
    bool horizontal = false;
};
ClientFit FitClientArea(const QSize& client, const QSize& room, int bar);
