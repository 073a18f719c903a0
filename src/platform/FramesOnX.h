#pragma once
// Where the X server has each of the program's windows, told as the window
// manager moves the frame that holds it: Qt may not take such a move in (Qt 6.4
// kept a window at its first place after a drag under openbox), and a window
// manager moves the windows for a change of the monitors on its own. For the
// monitor keeper, which judges the windows by these places.

#include <QPoint>

#include <functional>

class QWidget;

// Starts watching, for the whole run, where the program has an X server: from
// then on `moved` hears of every move of a framed window of the program, with
// the place of the window itself (not its frame) in Qt's coordinates, as the
// X server tells it. False where there is no X server to watch.
bool WatchFramesOnX(std::function<void(QWidget* window, const QPoint& inner)> moved);

// The window of the program whose frame (or the window itself) lies under the
// pointer while the user holds a mouse button, as the X server tells: the
// window the user drags or holds by its title bar. Null when there is none.
QWidget* HeldOnX();

// A place on the X server (its pixels) in Qt's coordinates on the screen the
// window is on: Qt measures a screen from its corner, at its scale.
QPoint FromXPixels(const QWidget* window, const QPoint& onX);
