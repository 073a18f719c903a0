/*
 * Follows every change of the application's focus window and records whether the focus last went
 * to a standard dialog. The owning window reads that flag through returningFromDialog.
 */
#include "grading/DialogReturn.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <QWindow>

#include "widgets/Form.h"

DialogReturnWatch::DialogReturnWatch(QWidget* window) : QObject(window), window_(window)
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &DialogReturnWatch::focusChanged);
}

void DialogReturnWatch::focusChanged(QWindow* w)
{
    // A null focus, a destroyed window or the watched window itself leaves the flag alone, so the
    // window's activation handler can still see where the focus came back from.
    if (!w || !window_ || w == window_->windowHandle())
        return;
    lastWasDialog_ = false;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == w) {
            // Form windows never count, even as QDialogs; a focus window that matches no top-level
            // widget counts as no dialog.
            lastWasDialog_ = qobject_cast<QDialog*>(top) && !qobject_cast<Form*>(top);
            break;
        }
    }
}
