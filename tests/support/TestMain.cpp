// Test entry: one application object for every test, on the offscreen platform.
// The logic tests build it without V85_TEST_WINDOWS: no widgets then.
#include <gtest/gtest.h>

#ifdef V85_TEST_WINDOWS
#include <QApplication>
#else
#include <QGuiApplication>
#endif

#ifdef V85_TEST_WINDOWS
#include "platform/Screen.h"
#include "support/AppWindows.h"
#endif
#include "support/TestDataFolder.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // CTest lists the cases before it runs them; listing needs no window system.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Decimal points and texts as the tests expect them, whatever the user's locale.
    qputenv("LC_ALL", "C.UTF-8");
    // Each test process gets a data folder of its own, as cases run side by side
    // in separate processes; nothing is written to the current directory.
    if (!UseTemporaryDataFolder())
        return 2;
    // A private folder (as Qt wants it) where the session has none.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", TestLocalAppData().toLocal8Bit());
#ifdef V85_TEST_WINDOWS
    QApplication app(argc, argv);
    // Windows are laid out on a screen of the tests' own, large enough for every
    // window, whatever screen the platform has; a test of small screens puts its
    // own in place.
    static const ScreenGeometry screen{QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1024), QMargins()};
    SetScreenForTests(&screen);
    // Run one after another in one process (shuffled, too), each case starts as
    // it would in a process of its own.
    struct Reset : ::testing::EmptyTestEventListener {
        void OnTestStart(const ::testing::TestInfo&) override { ResetBetweenTests(); }
    };
    ::testing::UnitTest::GetInstance()->listeners().Append(new Reset);
#else
    QGuiApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
