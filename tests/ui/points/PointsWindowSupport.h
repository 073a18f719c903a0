#pragma once
// Shared steps of the points window tests.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "core/SharedData.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "support/AppWindows.h"

// Shared data at its defaults and every window but the main one hidden.
inline void ResetPointsWindows()
{
    ResetSharedData();
    for (const WindowEntry& w : AllWindows())
        if (w.window != V75x)
            w.window->hide();
}

// Shows the window and makes it the active one, coming from the main window.
inline void ActivateFromMain(QWidget* w)
{
    w->show();
    ShowWindow(V75x);
    Activate(V75x);
    Activate(w);
    ASSERT_EQ(QApplication::activeWindow(), w);
}
