#pragma once
// Presses where a user presses: on the window, at the control's or the cell's
// position. The press goes to whatever the window has at that point, as the
// window system would route it, so a control covered by another shows as a
// failure of the test instead of passing unnoticed.

#include <QPoint>
#include <QString>
#include <Qt>

class CellGrid;
class QWidget;

// A control the user works by pressing on it. The edit inside a spin box or a
// combo box is a part of that control and is checked through it.
bool IsPressable(const QWidget* w);

// The widget that takes a press at a point of the window's own coordinates.
QWidget* WidgetAtWindowPoint(QWidget* window, const QPoint& pointInWindow);
// Whether a press at a point of the control (its centre when none is given)
// reaches the control or one of its parts.
bool PressReaches(QWidget* control, const QPoint& pointInControl);
bool PressReaches(QWidget* control);

// Click, press, release and double click at the control's centre or at a point of it.
void ClickAt(QWidget* control, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
void ClickAt(QWidget* control, const QPoint& pointInControl, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = {});
void PressAt(QWidget* control, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
void PressAt(QWidget* control, const QPoint& pointInControl, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = {});
void DoubleClickAt(QWidget* control, const QPoint& pointInControl, Qt::MouseButton button = Qt::LeftButton);

// The same at the centre of a named cell of a cell family.
void ClickCell(CellGrid* grid, const QString& cell, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {});
void DoubleClickCell(CellGrid* grid, const QString& cell, Qt::MouseButton button = Qt::LeftButton);

// The tooltip that resting the mouse at a point of the window's own coordinates
// shows, sent to whatever the window has there; empty when none shows.
QString ToolTipAt(QWidget* window, const QPoint& pointInWindow);

// The window's close box, as the window system reports a press on it.
void PressCloseBox(QWidget* window);
// Input that the window system holds back while long work repaints: queued
// for the control's position (the click) or the focused field (the typing),
// it reaches the window only when events run again.
void QueueClickAt(QWidget* control);
void QueueKeyClicks(QWidget* field, const QString& text);
