#pragma once
// Input where a user gives it: presses and the wheel on the window at the
// control's or the cell's position, keys to the window. The window system
// hands every press, turn of the wheel, key and close request to the window
// first, and the window passes it on to whatever it has at that point or in
// the focus; these helpers deliver it the same way, so a control covered by
// another, or a field without the focus, shows as a failure of the test
// instead of passing unnoticed.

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
// The mouse moved, with the buttons that are held down, and a button let go,
// at a point of `widget` (a control or the window itself); the window passes
// both to the control that holds the press, wherever the point lies.
void MoveMouseTo(QWidget* widget, const QPoint& pointInWidget);
void ReleaseAt(QWidget* widget, const QPoint& pointInWidget, Qt::MouseButton button = Qt::LeftButton);

// Text of another program dragged over a point of the control (its centre
// when none is given) and let go there, as the window system hands the drag
// and the drop to the window: a copy, or a move as the user asks for one with
// Shift. The action the drag was told at its move and at its drop
// (Qt::IgnoreAction: nothing taken) tells the source whether to delete its text.
struct DropAnswers {
    Qt::DropAction atMove = Qt::IgnoreAction;
    Qt::DropAction atDrop = Qt::IgnoreAction;
};
DropAnswers DropTextAt(QWidget* control, const QPoint& pointInControl, const QString& text,
                       Qt::DropAction asked = Qt::CopyAction);
DropAnswers DropTextAt(QWidget* control, const QString& text, Qt::DropAction asked = Qt::CopyAction);

// The mouse wheel turned over the control's centre by whole notches: away from
// the user (up) when positive, towards the user when negative.
void TurnWheelAt(QWidget* control, int notches, Qt::KeyboardModifiers modifiers = {});

// The same at the centre of a named cell of a cell family.
void ClickCell(CellGrid* grid, const QString& cell, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {});
void DoubleClickCell(CellGrid* grid, const QString& cell, Qt::MouseButton button = Qt::LeftButton);

// The tooltip that resting the mouse at a point of the window's own coordinates
// shows, sent to whatever the window has there; empty when none shows.
QString ToolTipAt(QWidget* window, const QPoint& pointInWindow);

// A key pressed and let go, to the window of `target`, which passes it to its
// focused control: `target` is that window (the key goes wherever the focus
// is) or the control that must have the focus.
void PressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
// Text typed, a key for each character, into the focused control of the
// window of `target` (the window, or the control that must have the focus).
void TypeText(QWidget* target, const QString& text);
// A field focused as a user does, by a click on it unless it has the focus
// already, and the text typed there. The replacing form first selects the
// field's text (Ctrl+A), so the typing takes its place.
void TypeInto(QWidget* field, const QString& text);
void ReplaceText(QWidget* field, const QString& text);

// The window's close box, as the window system reports a press on it.
void PressCloseBox(QWidget* window);
// Input that the window system holds back while long work repaints: queued
// for the control's position (the click) or the focused field (the typing),
// it reaches the window only when events run again.
void QueueClickAt(QWidget* control);
void QueueClickAt(QWidget* control, const QPoint& pointInControl);
void QueueKeyClicks(QWidget* field, const QString& text);
void QueueKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
