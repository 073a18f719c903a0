// Test entry: one application object for every test, on the offscreen platform.
// The logic tests build it without V85_TEST_WINDOWS: no widgets then.
#include <gtest/gtest.h>

#include <QFile>
#include <QRect>
#include <QStringList>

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

namespace {

// The tests' two screens side by side, the left one primary: large enough for
// every window, the right one of another size, so that a window measured on the
// wrong screen shows.
const QRect kScreens[] = {{0, 0, 1280, 1024}, {1280, 0, 1600, 1200}};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // CTest lists the cases before it runs them; listing needs no window system.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // Decimal points and texts as the tests expect them, whatever the user's locale.
    qputenv("LC_ALL", "C.UTF-8");
    // Each test process gets a data folder of its own, as cases run side by side
    // in separate processes; nothing is written to the current directory.
    if (!UseTemporaryDataFolder())
        return 2;
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        // Offscreen windows get no frame of their own: the test's screen tells
        // the frame, which a window manager gives a window only after it shows.
        QStringList screens;
        for (const QRect& r : kScreens)
            screens << QStringLiteral(R"({"name": "%1", "x": %2, "y": %3, "width": %4, "height": %5,
                                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.0})")
                           .arg(screens.size())
                           .arg(r.x())
                           .arg(r.y())
                           .arg(r.width())
                           .arg(r.height());
        const QString config = TestLocalAppData() + QStringLiteral("/offscreen.json");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(R"({"windowFrameMargins": false, "screens": [)" + screens.join(", ").toUtf8() + "]}") < 0)
            return 2;
        file.close();
        platform = "offscreen:configfile=" + config.toLocal8Bit();
    }
    qputenv("QT_QPA_PLATFORM", platform);
    // A private folder (as Qt wants it) where the session has none.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", TestLocalAppData().toLocal8Bit());
#ifdef V85_TEST_WINDOWS
    QApplication app(argc, argv);
    // Windows are laid out on the tests' own screens, whatever screens the
    // platform has; a test of other screens puts its own in place.
    static QList<ScreenGeometry> screens;
    for (const QRect& r : kScreens)
        screens.append({r, r, QMargins()});
    SetScreensForTests(&screens);
    // As the program keeps them: each window's frame on the available area.
    KeepWindowsOnScreen();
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
