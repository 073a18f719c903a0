#include "widgets/InputLock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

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
}  // namespace

InputLock::InputLock(QWidget* allowed) : allowed_(allowed)
{
    QCoreApplication::instance()->installEventFilter(this);
    ++g_engaged;
}

InputLock::~InputLock()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    if (--g_engaged == 0) {
        for (Waiting& w : g_waiting) {
            if (!w.hasContext)
                QTimer::singleShot(0, std::move(w.f));
            else if (w.context)
                QTimer::singleShot(0, w.context.data(), std::move(w.f));
        }
        g_waiting.clear();
    }
}

void InputLock::WhenInputIsFree(QObject* context, std::function<void()> f)
{
    if (g_engaged == 0)
        f();
    else
        g_waiting.push_back({context, context != nullptr, std::move(f)});
}

bool InputLock::eventFilter(QObject* watched, QEvent* event)
{
    const bool toAllowed = allowed_ && watched == allowed_.data();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return !toAllowed;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // The stop button may be pressed from the keyboard, nothing else.
        const int key = static_cast<QKeyEvent*>(event)->key();
        return !(toAllowed && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter));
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
        return event->spontaneous();
    default:
        return false;
    }
}
