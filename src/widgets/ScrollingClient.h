#pragma once
// A window laid out for a client area of a fixed size that may not fit the
// screen: the window then fits the screen's available area, frame included, and
// scrolls its client area. The main window and every other window use it alike.

#include <QSize>

#include <optional>

class QScrollArea;
class QWidget;

// A frameless scroll area over the whole window that shows `client`.
QScrollArea* MakeClientScroller(QWidget* window, QWidget* client);
// The breadth of the window's scroll bars.
int BarBreadth(const QWidget* window);
// Whether the client area and the window's frame fit the available area as they
// are, and `most` (an outer size the window may take at most) where given.
bool ClientFitsScreen(const QWidget* window, const QSize& client, const std::optional<QSize>& most = {});
// Sizes the window and switches the scroller's bars for the window's screen and
// frame, and `most` where given. The window is not moved: the user may be
// holding it.
void FitClientToScreen(QWidget* window, QScrollArea* scroller, const QSize& client,
                       const std::optional<QSize>& most = {});
