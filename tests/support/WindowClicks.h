#pragma once
// Clicks that go to a window at a control's position, as a user's click does,
// so that whatever lies on top of the control at that point receives it.

#include <QTest>
#include <QWidget>
#include <QWindow>

inline void ClickOnWindow(QWidget* control, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget* window = control->window();
    if (!window->isVisible())
        window->show();
    QTest::mouseClick(window->windowHandle(), button, {}, control->mapTo(window, control->rect().center()));
}
