/*
 * Showing, and activation while visible, each call FormActivate; hiding calls FormClose before the
 * base class handles it.
 */
#include "output/ActivatingForm.h"

#include <QEvent>

void ActivatingForm::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    FormActivate();
}

void ActivatingForm::hideEvent(QHideEvent* event)
{
    FormClose();
    Form::hideEvent(event);
}

bool ActivatingForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && isVisible())
        FormActivate();
    return Form::event(event);
}
