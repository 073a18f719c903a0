#include "support/WindowPress.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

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

// The widget that a press at the control's point reaches; a test failure names
// the widget that lies over the control instead.
QWidget* Target(QWidget* control, const QPoint& pointInControl, QPoint& pointInTarget)
{
    QWidget* window = control->window();
    const QPoint p = control->mapTo(window, pointInControl);
    QWidget* hit = WidgetAtWindowPoint(window, p);
    if (hit != control && !control->isAncestorOf(hit))
        ADD_FAILURE() << "a press on " << Describe(control) << " at (" << p.x() << ", " << p.y() << ") of "
                      << Describe(window) << " reaches " << Describe(hit);
    pointInTarget = hit->mapFrom(window, p);
    return hit;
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
// Sends one QTest mouse action to whatever the window has at the control's point.
void Send(QTest::MouseAction action, QWidget* control, const QPoint& pointInControl, Qt::MouseButton button,
          Qt::KeyboardModifiers modifiers)
{
    QPoint at;
    QWidget* target = Target(control, pointInControl, at);
    QTest::mouseEvent(action, target, button, modifiers, at);
}
}  // namespace

void ClickAt(QWidget* control, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    Send(QTest::MouseClick, control, control->rect().center(), button, modifiers);
}

void ClickAt(QWidget* control, const QPoint& pointInControl, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    Send(QTest::MouseClick, control, pointInControl, button, modifiers);
}

void PressAt(QWidget* control, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    Send(QTest::MousePress, control, control->rect().center(), button, modifiers);
}

void PressAt(QWidget* control, const QPoint& pointInControl, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    Send(QTest::MousePress, control, pointInControl, button, modifiers);
}

void DoubleClickAt(QWidget* control, const QPoint& pointInControl, Qt::MouseButton button)
{
    Send(QTest::MouseDClick, control, pointInControl, button, {});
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
    QWidget* hit = WidgetAtWindowPoint(window, pointInWindow);
    QHelpEvent hover(QEvent::ToolTip, hit->mapFrom(window, pointInWindow), window->mapToGlobal(pointInWindow));
    QApplication::sendEvent(hit, &hover);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

void PressCloseBox(QWidget* window)
{
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    // notify() keeps the event spontaneous, as the window system sends it.
    QCoreApplication::instance()->notify(window->windowHandle(), &close);
}

void QueueClickAt(QWidget* control)
{
    QPoint at;
    QWidget* target = Target(control, control->rect().center(), at);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        auto* e = new QMouseEvent(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(e);
        QCoreApplication::postEvent(target, e);
    }
}

void QueueKeyClicks(QWidget* field, const QString& text)
{
    for (const QChar c : text)
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            auto* e = new QKeyEvent(type, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QSpontaneKeyEvent::setSpontaneous(e);
            QCoreApplication::postEvent(field, e);
        }
}
