#pragma once
// The screens that the windows are laid out on, as the window system reports
// them (tests put screens of their own in their place), and where each window
// goes on them. Who places what, when, and on which screen:
//
// - A window belongs to a screen (ScreenOf): the one that holds the most of it
//   once it shows or the program has placed it; before that, and when its place
//   lies on no screen any more, its parent's, else the main window's, else the
//   primary screen. Its size fits that screen's available area (the scrolling
//   client areas), and its frame is kept on that area.
// - The main window opens centred on the primary screen (PlaceMainWindow); from
//   then on it stays on the screen the user puts it on.
// - Every other window of the program places itself as it shows (Form), on the
//   screen of the window it opens over (its owner, the main window): centred
//   over the main window, beside the window it belongs to, or at a place of its
//   own on that screen. PlaceFrame does the moving and remembers the place.
//   A window is placed so afresh at every showing, unless the user moved it
//   since: then it comes back where the user left it, as long as that place
//   lies on its owner's screen (PlaceTheUserLeft). Whether the user moved it is
//   told at hiding, from the place the program gave it and the place the
//   window manager reported as it showed it there, each measured with the
//   frame that a place kept is given back with.
// - The other conditions window ("Övriga villkor på startnr") has its place
//   beside the main window's top-left corner (BesideMainWindow), on the main
//   window's screen; it is placed there at its showings as the others are.
// - Qt's own dialogs (message boxes, file, print and font dialogs) are placed by
//   Qt over the window they belong to (the one whose command raised them); the
//   keeper (KeepWindowsOnScreen) brings one that opens off its owner's screen
//   over its owner on that screen. A box that the layout centres on the screen
//   is centred on its owner's (CentredOnItsScreen).
// - What the program knows of a window's place (where it put it, with which
//   frame, where the window manager showed it, whether the user moved it) is
//   one record per window, kept here until the window is destroyed.
// - Every window's frame is kept on its screen's available area as it opens
//   and once the window manager has framed it (the keeper); one placed with
//   another frame than the one it got (the first window, before any frame is
//   known) is placed again then as the program placed it (PlaceFrameBy).
// - When the monitors or the work area change while windows show, the monitor
//   keeper (MonitorKeeper.h) has its own rule.
// - A window that shows a client area of a fixed size fits it to its screen as
//   it shows, and again when its screen's area or its frame changes
//   (SetScreenFit): once the window manager has framed it, when the user drags
//   it onto another screen, where it stays as the user drops it, and when a
//   screen changes.

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

struct ScreenGeometry {
    QRect full;       // the whole screen
    QRect available;  // the screen less the desktop's panels
    // The window manager's frame around a window (title bar and borders), as far
    // as known; none without a window manager.
    QMargins frame;
    // The monitor's name, by which a window finds it again when it returns;
    // none for the X screen standing in where no monitor is listed.
    QString name{};
    bool operator==(const ScreenGeometry&) const = default;
};

// The screens, the primary one first, or those a test installed. With no
// monitor listed, the X screen as it is (one of 800 x 600 where even that is
// not known). Their frame is the last one a window was given.
// On X, the monitors of the root the windows are on (the display's default one),
// as the X server has them at the moment of the call: Qt keeps the old size and
// place of a monitor laid out by hand that changes, and may not have taken in
// one just added. The primary is the monitor marked so, else the one showing
// the primary output. A monitor's available area is the part of it the window
// manager's work area (the desktop less its panels) holds, at that moment too.
QList<ScreenGeometry> Screens();
// The work area the window manager publishes now for the desktop on view, in
// the X server's pixels; none where it publishes none or there is no X server.
std::optional<QRect> PublishedWorkArea();
// The X atom the window manager publishes its work area by (_NET_WORKAREA); none
// (0) where there is no X server.
quint32 WorkAreaAtom();
// Installs the screens of a test (not owned), the first one primary, each with
// the frame that windows on it get; nullptr restores the window system's.
// Returns the screens it replaces.
const QList<ScreenGeometry>* SetScreensForTests(const QList<ScreenGeometry>* screens);

// The window that the others open over and whose screen they open on.
void SetMainWindow(QWidget* window);
QWidget* TheMainWindow();
// The screen a window belongs to (above).
ScreenGeometry ScreenOf(const QWidget* window);
// The screen of the window a window opens over (its parent's window, else the
// main window); the primary for the main window itself.
ScreenGeometry OwnerScreen(const QWidget* window);
// The screen that holds the most of a rectangle; none when it lies on no screen.
std::optional<ScreenGeometry> ScreenHolding(const QList<ScreenGeometry>& screens, const QRect& r);
// The kinds of window that a window manager frames and the user moves.
bool IsFramedKind(const QWidget* window);

// The frame around a window: the one the window manager gave it when it last
// showed, else the one it gave the windows before (a window is framed only
// after it is shown). A test's screen tells the frame itself.
QMargins WindowFrame(const QWidget* window);
// The frame a window is measured with, given the one the window manager
// reports for it now (none while it is hidden or not yet framed): that one,
// which the window keeps while it is hidden and the windows not yet framed are
// measured with; hidden, the one it last showed in; not yet framed, the one the
// windows before it got.
QMargins MeasuredFrame(const QWidget* window, const std::optional<QMargins>& reported);
// A frame as Qt reads it from the window manager; none when it adds nothing,
// or takes from the window: a window manager may put a window into a frame of
// 1 x 1 that it sizes a moment later, and Qt may read it then.
std::optional<QMargins> ValidFrame(const QMargins& read);
// The window with its frame, as far as the frame is known.
QRect OuterRect(const QWidget* window);
// Moves a window so that its frame's top-left corner comes to outerTopLeft, and
// remembers that the program put it there. The window itself goes inside the
// frame: a window manager may put a window where it is asked and its title bar
// above that, also before it has framed it once.
void MoveFrameTo(QWidget* window, const QPoint& outerTopLeft);

// Places a window of the program with its frame's top-left corner at
// outerTopLeft, kept on the available area of the screen that holds the most of
// the place asked for (of the window's own screen when none does). The window
// then belongs to that screen.
void PlaceFrame(QWidget* window, const QPoint& outerTopLeft);
// Where the program places a window, for its outer size (the window with its frame).
using PlaceRule = std::function<QPoint(const QSize& outer)>;
// Places a window as PlaceFrame does, where `place` puts it with the frame it
// is expected to get; framed with another as it shows, it is placed by `place`
// again with that one, so a centred window stays centred.
void PlaceFrameBy(QWidget* window, const PlaceRule& place);
// Where a window of the program with the outer size `outer` goes centred over
// the main window (over its parent when there is none), or on that window's
// screen's available area when that window lies on no screen.
QPoint CentredOverMainWindow(const QWidget* window, const QSize& outer);
// Where a window of the program with the outer size `outer` goes with its
// frame's top-left corner `offset` from the main window's, kept on the main
// window's screen's available area, also where that place reaches onto another
// screen.
QPoint BesideMainWindow(const QWidget* window, const QPoint& offset, const QSize& outer);
// Where a window with the outer size `outer` goes centred on the available area
// of its screen (ScreenOf).
QPoint CentredOnItsScreen(const QWidget* window, const QSize& outer);
// Where a window of the program that is about to show goes: where the user left
// it, when the user moved it after the program last placed it and that place
// lies on its owner's screen; none when the window is to be placed afresh, as
// the first time. The window's place is then forgotten, so that it belongs to
// its owner's screen until it is placed.
std::optional<QPoint> PlaceTheUserLeft(QWidget* window);
// Places the main window at start: centred on the primary screen's available area.
void PlaceMainWindow(QWidget* window);
// Moves a window whose frame reaches off its screen's available area onto it.
void KeepFrameOnItsScreen(QWidget* window);

// Where a window goes when it asks for topLeft: its top-left corner is moved
// onto the available area, so its caption and top row can always be reached.
QPoint KeepOnScreen(const QPoint& topLeft, const QRect& available);
// Where a window with the frame `outer` goes: moved onto the available area as a
// whole when it fits, else with its top-left corner on it.
QPoint KeepWindowOnScreen(const QRect& outer, const QRect& available);

// Where a window of the outer size `size` goes that stays in front of `window`
// (both with their frames, `commands` the screen rectangles of the controls it
// must leave clear): beside it, right, left, below or above, where the
// available area holds both apart; else clear of the commands, also made
// shorter for it (down to half its height, and then `bar` wider for the scroll
// bar it needs); else where it covers the fewest of the commands, then the
// least of the window. Returns the window's frame, of `size` unless shorter.
QRect PlaceBeside(const QRect& window, const QList<QRect>& commands, const QSize& size, const QRect& available,
                  int bar);

// Keeps every top-level window's frame on its screen's available area as it
// opens, also the dialogs that Qt places itself: one that opens off the screen
// of its owner (its parent, else the main window) is centred over its owner on
// that screen; one that opens off the area is moved (and shrunk where it may be)
// onto it; and one whose frame, once the window manager has framed it, turns
// out to reach off it is placed again. For the whole run; it starts the monitor
// keeper too.
void KeepWindowsOnScreen();

// A window that shows a client area of a fixed design size: its size on a screen
// with `room` for it (the available area less the frame), and the scroll bars,
// `bar` pixels broad, it needs to reach all of the client area. Never smaller
// than four bars' breadth either way, however little the room.
struct ClientFit {
    QSize size;
    bool vertical = false;
    bool horizontal = false;
};
ClientFit FitClientArea(const QSize& client, const QSize& room, int bar);

// A window that shows a client area of a fixed size fits itself to its screen:
// `fit` sizes it for the available area of ScreenOf(window) less
// WindowFrame(window) as they are (FitClientArea). FitToItsScreen runs it; the
// keeper runs it again when either has changed while the window shows, without
// moving the window, before it keeps the window on its screen where it does.
void SetScreenFit(QWidget* window, std::function<void()> fit);
// Fits the window to its screen now, and notes the area and frame it fitted to.
void FitToItsScreen(QWidget* window);
// Fits a shown window that fits itself to its screen again, where its screen's
// area or its frame has changed since it last fitted itself. It is not moved:
// one the user drags stays where the user drops it.
void RefitToItsScreen(QWidget* window);
