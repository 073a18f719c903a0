/*
 * Shows the wait cursor for a WaitCursor's lifetime, only under a GUI application, and lets
 * KeepPainted process pending events at most every 200 ms.
 */
#include "platform/WaitCursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

WaitCursor::WaitCursor()
{
    if (qGuiApp)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    if (qGuiApp)
        QGuiApplication::restoreOverrideCursor();
}

void KeepPainted::operator()()
{
    // An invalid timer means the first call, which always repaints.
    if (since_.isValid() && since_.elapsed() < 200)
        return;
    // Input events stay queued, so clicks cannot start other work midway.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    since_.restart();
}
