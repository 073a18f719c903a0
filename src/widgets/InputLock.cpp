#include "widgets/InputLock.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>
#include <vector>

namespace {
int g_engaged = 0;
struct Waiting {
    QPointer<QObject> context;
    bool hasContext;
    std::function<void()> f;
};
std::vector<Waiting> g_waiting;
// Windows whose close request came while the input was held, each once.
std::vector<QPointer<QWidget>> g_closeRequests;

// The widget that owns a window of the window system.
QWidget* WidgetOf(const QObject* window)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            return w;
    return nullptr;
}

// The window that a close request is for: the widget itself, or the widget
// that owns the window system's window.
QWidget* WindowClosed(QObject* watched)
{
    if (watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        return w->isWindow() ? w : nullptr;
    }
    return watched->isWindowType() ? WidgetOf(watched) : nullptr;
}

void RememberCloseRequest(QWidget* window)
{
    for (const QPointer<QWidget>& w : g_closeRequests)
        if (w == window)
            return;
    g_closeRequests.emplace_back(window);
}

// From the event loop once no lock holds the input; a lock taken meanwhile
// keeps everything for its own end.
void RunWaiting()
{
    if (g_engaged != 0)
        return;
    std::vector<Waiting> waiting = std::exchange(g_waiting, {});
    std::vector<QPointer<QWidget>> closes = std::exchange(g_closeRequests, {});
    for (Waiting& w : waiting)
        if (!w.hasContext || w.context)
            w.f();
    for (const QPointer<QWidget>& w : closes)
        if (w && w->isVisible())
            w->close();
}
}  // namespace

InputLock::InputLock(QWidget* allowed) : allowed_(allowed)
{
    QCoreApplication::instance()->installEventFilter(this);
    ++g_engaged;
    if (allowed) {
        // Tab is held back, so the keyboard could not reach the button otherwise.
        focusBefore_ = allowed->window()->focusWidget();
        allowed->setFocus(Qt::OtherFocusReason);
    }
}

InputLock::~InputLock()
{
    // The focus goes back, unless the work has moved it itself.
    if (QWidget* stop = allowed_.data(); stop && focusBefore_ && focusBefore_ != stop &&
        stop->window()->focusWidget() == stop && focusBefore_->isVisible() && focusBefore_->isEnabled())
        focusBefore_->setFocus(Qt::OtherFocusReason);
    QCoreApplication* app = QCoreApplication::instance();
    if (app && g_engaged == 1) {
        // Repaints that left the user's input queued (ExcludeUserInputEvents)
        // would let it act as soon as the work ends. It is taken in now,
        // while this lock still swallows it, the stop button's too.
        allowed_ = nullptr;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    if (app)
        app->removeEventFilter(this);
    if (--g_engaged == 0 && app && (!g_waiting.empty() || !g_closeRequests.empty()))
        QTimer::singleShot(0, app, RunWaiting);
}

void InputLock::WhenInputIsFree(QObject* context, std::function<void()> f)
{
    if (g_engaged == 0)
        f();
    else
        g_waiting.push_back({context, context != nullptr, std::move(f)});
}

bool InputLock::pressReachesAllowed(QObject* watched, const QMouseEvent* event)
{
    QWidget* allowed = allowed_.data();
    if (!allowed)
        return false;
    if (watched->isWidgetType())
        return watched == allowed;
    // The window's step. The window acts on a press itself before it hands it
    // on (it marks the control under the mouse as pressed, and the control
    // gets the focus), so it passes only when the window hands it to the stop
    // button, which it picks as QWidgetWindow::handleMouseEvent does with
    // QApplicationPrivate::pickMouseReceiver: an open popup takes every press;
    // else the control holding the mouse, else the one that took the first
    // press of the buttons held, else the one under the mouse.
    QWidget* window = watched->isWindowType() ? WidgetOf(watched) : nullptr;
    if (!window || QApplication::activePopupWidget())
        return false;
    const QWidget* under = window->childAt(event->position().toPoint());
    const bool firstPress = event->type() == QEvent::MouseButtonPress && event->buttons() == event->button();
    const QWidget* grabber = QWidget::mouseGrabber();
    const bool reaches = grabber ? grabber == allowed : (!firstPress && holdsPress_) || under == allowed;
    if (reaches && firstPress)
        holdsPress_ = under == allowed;
    else if (reaches && event->type() == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton)
        holdsPress_ = false;
    return reaches;
}

bool InputLock::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return !pressReachesAllowed(watched, static_cast<QMouseEvent*>(event));
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // The window does nothing with a key but hand it to the keyboard
        // grabber, an open popup's focus or its own focus
        // (QWidgetWindow::handleKeyEvent), where it is judged.
        if (watched->isWindowType())
            return false;
        // The stop button may be pressed from the keyboard, nothing else.
        const int key = static_cast<QKeyEvent*>(event)->key();
        return !((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
                 watched == allowed_.data());
    }
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::InputMethod:
        return true;
    case QEvent::Close:
        // The user's close request waits for the work; the program's own closes go through.
        if (!event->spontaneous())
            return false;
        if (QWidget* window = WindowClosed(watched))
            RememberCloseRequest(window);
        // Not accepted: a close left accepted would hide the window all the same.
        event->ignore();
        return true;
    default:
        return false;
    }
}
