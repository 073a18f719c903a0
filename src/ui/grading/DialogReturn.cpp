/*
 * Installs an application-wide event filter on creation and removes it on destruction. Each time
 * some other top-level widget is activated, it records whether that window is a QDialog but not a
 * Form. The watched window then reads the flag when it is next activated.
 */
#include "grading/DialogReturn.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>

#include "widgets/Form.h"

DialogReturnWatch::DialogReturnWatch(QWidget* window) : QObject(window), window_(window)
{
    qApp->installEventFilter(this);
}

DialogReturnWatch::~DialogReturnWatch() { qApp->removeEventFilter(this); }

bool DialogReturnWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && watched != window_ && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow())
            lastWasDialog_ = qobject_cast<QDialog*>(w) && !qobject_cast<Form*>(w);
    }
    return QObject::eventFilter(watched, event);
}
