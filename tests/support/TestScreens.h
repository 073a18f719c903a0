#pragma once
// Screens of a test's own in place of the tests' screens, for as long as the
// object lives; the first one is the primary screen.

#include <QList>

#include "platform/Screen.h"

struct TestScreens {
    QList<ScreenGeometry> screens;
    const QList<ScreenGeometry>* before;

    explicit TestScreens(QList<ScreenGeometry> list) : screens(std::move(list)), before(SetScreensForTests(&screens)) {}
    // One screen.
    TestScreens(const QRect& full, const QRect& available, const QMargins& frame = {})
        : TestScreens(QList<ScreenGeometry>{{full, available, frame}})
    {
    }
    ~TestScreens() { SetScreensForTests(before); }
    TestScreens(const TestScreens&) = delete;
    TestScreens& operator=(const TestScreens&) = delete;
};
