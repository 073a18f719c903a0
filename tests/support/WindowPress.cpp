#include "support/WindowPress.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>

#include <utility>

#include "widgets/CellGrid.h"
#include "widgets/ClickLabel.h"

namespace {

std::string Describe(const QWidget* w)
{
    if (!w)
        return "nothing";
    const QString name = w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName();
    return (name + QStringLiteral(" (") + QLatin1String(w->metaObject()->className()) + QStringLiteral(")"))
        .toStdString();
}

// The point of the control's window that a press on the control's point
// goes to; a test failure names the widget that lies over the control instead.
QPoint Aim(QWidget* control, const QPoint& pointInControl)
{
    QWidget* window = control->window();
    const QPoint p = control->mapTo(window, pointInControl);
    QWidget* hit = WidgetAtWindowPoint(window, p);
    if (hit != control && !control->isAncestorOf(hit))
        ADD_FAILURE() << "a press on " << Describe(control) << " at (" << p.x() << ", " << p.y() << ") of "
                      << Describe(window) << " reaches " << Describe(hit);
    return p;
}

}  // namespace

bool IsPressable(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    if (qobject_cast<const QLineEdit*>(w) &&
        (qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent)))
        return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const ClickLabel*>(w);
}

QWidget* WidgetAtWindowPoint(QWidget* window, const QPoint& pointInWindow)
{
    QWidget* hit = window->childAt(pointInWindow);
    return hit ? hit : window;
}

bool PressReaches(QWidget* control, const QPoint& pointInControl)
{
    QWidget* window = control->window();
    QWidget* hit = WidgetAtWindowPoint(window, control->mapTo(window, pointInControl));
    return hit == control || control->isAncestorOf(hit);
}

bool PressReaches(QWidget* control) { return PressReaches(control, control->rect().center()); }

namespace {

// The window system's window of a shown top-level widget; a press on a window
// that is not shown is a fault of the test.
QWindow* Handle(QWidget* window)
{
    QWindow* handle = window->windowHandle();
    if (!window->isVisible() || !handle) {
        ADD_FAILURE() << "input for " << Describe(window) << ", which is not shown";
        return nullptr;
    }
    return handle;
}

// The buttons held down, as the window system reports them with every event.
Qt::MouseButtons g_held;

// The window system's clock, shared with QTest: every event a little later
// than the one before, and a release far enough from the next press that two
// clicks never make a double click.
ulong Tick() { return static_cast<ulong>(++QTest::lastMouseTimestamp); }
void AfterRelease() { QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval; }

template <typename Delivery>
void Mouse(QWidget* window, const QPoint& pointInWindow, QEvent::Type type, Qt::MouseButton button,
           Qt::KeyboardModifiers modifiers)
{
    QWindow* handle = Handle(window);
    if (!handle)
        return;
    if (type == QEvent::MouseButtonPress)
        g_held |= button;
    else if (type == QEvent::MouseButtonRelease)
        g_held &= ~Qt::MouseButtons(button);
    QWindowSystemInterface::handleMouseEvent<Delivery>(handle, Tick(), QPointF(pointInWindow),
                                                       QPointF(handle->mapToGlobal(pointInWindow)), g_held, button,
                                                       type, modifiers);
}

using Now = QWindowSystemInterface::SynchronousDelivery;
using Queued = QWindowSystemInterface::AsynchronousDelivery;

void Press(QWidget* control, const QPoint& pointInControl, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    Mouse<Now>(control->window(), Aim(control, pointInControl), QEvent::MouseButtonPress, button, modifiers);
}

template <typename Delivery = Now>
void Click(QWidget* control, const QPoint& pointInControl, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QWidget* window = control->window();
    const QPoint p = Aim(control, pointInControl);
    Mouse<Delivery>(window, p, QEvent::MouseButtonPress, button, modifiers);
    Mouse<Delivery>(window, p, QEvent::MouseButtonRelease, button, modifiers);
    AfterRelease();
}

// The key and the text that typing a character gives: a character past
// U+FFFF (an emoji) comes whole in one key's text, as the window system gives it.
std::pair<int, QString> KeyOf(QStringView character)
{
    const QChar c = character.front();
    int key = Qt::Key_unknown;
    if (c.unicode() < 0x80)
        key = QTest::asciiToKey(static_cast<char>(c.unicode()));
    else if (c.unicode() < 0x100 && c.isLetter())
        key = c.toUpper().unicode();  // Qt's key codes of the Latin-1 letters are their upper case
    return {key, character.toString()};
}

// The text that a key gives alone or with Shift.
QString TextOf(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return {};
    const char ascii = QTest::keyToAscii(key);
    if (!ascii)
        return {};
    const QChar c = QChar::fromLatin1(ascii);
    return QString((modifiers & Qt::ShiftModifier) ? c.toUpper() : c);
}

// The window that takes keys for `target`, which must be that window or the
// control with its focus.
QWidget* KeyWindow(QWidget* target)
{
    QWidget* window = target->window();
    if (target != window) {
        const QWidget* focus = window->focusWidget();
        const QWidget* proxy = target->focusProxy() ? target->focusProxy() : target;
        if (focus != target && focus != proxy)
            ADD_FAILURE() << "keys for " << Describe(target) << " reach " << Describe(focus) << " of "
                          << Describe(window);
    }
    return window;
}

template <typename Delivery>
void Key(QWidget* window, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QWindow* handle = Handle(window);
    if (!handle)
        return;
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<Delivery>(handle, Tick(), type, key, modifiers, text);
}

// Each character of text as the key that types it, to the window.
template <typename Delivery = Now>
void Type(QWidget* window, const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const auto [key, typed] = KeyOf(QStringView(text).mid(i, units));
        Key<Delivery>(window, key, {}, typed);
        i += units;
    }
}

}  // namespace

void ClickAt(QWidget* control, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    Click(control, control->rect().center(), button, modifiers);
}

void ClickAt(QWidget* control, const QPoint& pointInControl, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    Click(control, pointInControl, button, modifiers);
}

void PressAt(QWidget* control, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    Press(control, control->rect().center(), button, modifiers);
}

void PressAt(QWidget* control, const QPoint& pointInControl, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    Press(control, pointInControl, button, modifiers);
}

void DoubleClickAt(QWidget* control, const QPoint& pointInControl, Qt::MouseButton button)
{
    // Two clicks in quick succession: the second press is the double click.
    QWidget* window = control->window();
    const QPoint p = Aim(control, pointInControl);
    for (int i = 0; i < 2; ++i) {
        Mouse<Now>(window, p, QEvent::MouseButtonPress, button, {});
        Mouse<Now>(window, p, QEvent::MouseButtonRelease, button, {});
    }
    AfterRelease();
}

void MoveMouseTo(QWidget* widget, const QPoint& pointInWidget)
{
    Mouse<Now>(widget->window(), widget->mapTo(widget->window(), pointInWidget), QEvent::MouseMove, Qt::NoButton, {});
}

void ReleaseAt(QWidget* widget, const QPoint& pointInWidget, Qt::MouseButton button)
{
    Mouse<Now>(widget->window(), widget->mapTo(widget->window(), pointInWidget), QEvent::MouseButtonRelease, button,
               {});
    AfterRelease();
}

void TurnWheelAt(QWidget* control, int notches, Qt::KeyboardModifiers modifiers)
{
    QWidget* window = control->window();
    const QPoint p = Aim(control, control->rect().center());
    QWindow* handle = Handle(window);
    if (!handle)
        return;
    // The wheel's entry takes no delivery of its own: the window system is made
    // synchronous for the call, so the turn acts now, as the presses do, and
    // input queued before it stays queued. No test leaves it synchronous.
    constexpr int notch = 120;  // eighths of a degree, as a mouse reports one notch
    QWindowSystemInterface::setSynchronousWindowSystemEvents(true);
    QWindowSystemInterface::handleWheelEvent(handle, Tick(), QPointF(p), QPointF(handle->mapToGlobal(p)), QPoint(),
                                             QPoint(0, notch * notches), modifiers);
    QWindowSystemInterface::setSynchronousWindowSystemEvents(false);
}

void ClickCell(CellGrid* grid, const QString& cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    ClickAt(grid, grid->cellCenter(cell), button, modifiers);
}

void DoubleClickCell(CellGrid* grid, const QString& cell, Qt::MouseButton button)
{
    DoubleClickAt(grid, grid->cellCenter(cell), button);
}

QString ToolTipAt(QWidget* window, const QPoint& pointInWindow)
{
    // A tip hidden by hideText() lingers a moment; none may be left from before.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel"))
            w->hide();
    // The mouse comes to rest there; then Qt asks the widget under it for its
    // tip, as its tooltip timer does.
    MoveMouseTo(window, pointInWindow);
    QWidget* hit = WidgetAtWindowPoint(window, pointInWindow);
    QHelpEvent hover(QEvent::ToolTip, hit->mapFrom(window, pointInWindow), window->mapToGlobal(pointInWindow));
    QApplication::sendEvent(hit, &hover);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

void PressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    Key<Now>(KeyWindow(target), key, modifiers, TextOf(key, modifiers));
}

void TypeText(QWidget* target, const QString& text) { Type(KeyWindow(target), text); }

namespace {
// A click on the field unless it has the focus already, as a user gives it the focus.
void Focus(QWidget* field)
{
    const QWidget* focus = field->window()->focusWidget();
    if (focus != field && !(focus && field->isAncestorOf(focus)))
        ClickAt(field);
}
}  // namespace

void TypeInto(QWidget* field, const QString& text)
{
    Focus(field);
    TypeText(field->window(), text);
}

void ReplaceText(QWidget* field, const QString& text)
{
    Focus(field);
    PressKey(field->window(), Qt::Key_A, Qt::ControlModifier);
    TypeText(field->window(), text);
}

void PressCloseBox(QWidget* window)
{
    if (QWindow* handle = Handle(window))
        QWindowSystemInterface::handleCloseEvent<Now>(handle);
}

void QueueClickAt(QWidget* control) { QueueClickAt(control, control->rect().center()); }

void QueueClickAt(QWidget* control, const QPoint& pointInControl)
{
    Click<Queued>(control, pointInControl, Qt::LeftButton, {});
}

void QueueKeyClicks(QWidget* field, const QString& text) { Type<Queued>(KeyWindow(field), text); }

void QueueKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    Key<Queued>(KeyWindow(target), key, modifiers, TextOf(key, modifiers));
}

DropAnswers DropTextAt(QWidget* control, const QPoint& pointInControl, const QString& text, Qt::DropAction asked)
{
    QWindow* handle = Handle(control->window());
    if (!handle)
        return {};
    const QPoint p = Aim(control, pointInControl);
    QMimeData data;
    data.setText(text);
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    const Qt::KeyboardModifiers keys = asked == Qt::MoveAction ? Qt::ShiftModifier : Qt::NoModifier;
    DropAnswers answers;
    const QPlatformDragQtResponse move =
        QWindowSystemInterface::handleDrag(handle, &data, p, offered, Qt::LeftButton, keys);
    answers.atMove = move.isAccepted() ? move.acceptedAction() : Qt::IgnoreAction;
    const QPlatformDropQtResponse drop = QWindowSystemInterface::handleDrop(handle, &data, p, offered, Qt::LeftButton, keys);
    answers.atDrop = drop.isAccepted() ? drop.acceptedAction() : Qt::IgnoreAction;
    QCoreApplication::processEvents();
    return answers;
}

DropAnswers DropTextAt(QWidget* control, const QString& text, Qt::DropAction asked)
{
    return DropTextAt(control, control->rect().center(), text, asked);
}
