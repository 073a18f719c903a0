#include <gtest/gtest.h>

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>

#include "support/VirtualX.h"

// The main window on the right-hand one of two monitors of an X server; that
// monitor changes its size and place, in each way Qt hears of it: the window
// comes to lie wholly on the monitor it belongs to. Qt passes a monitor that is
// deleted and set again in one go on as nothing at all, and keeps the old size
// and place for it; taken in between, as a monitor removed and another added,
// in either order.
TEST(MonitorChange, TheMainWindowComesOntoItsMonitorAfterItChanges)
{
    const struct {
        const char* way;
        const char* monitor;  // where the window comes to lie
    } cases[] = {
        {"changed", "B"},
        {"added-then-removed", "B2"},
        // B is gone for a moment: the window comes onto the one that is left.
        {"removed-then-added", "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        VirtualX x({QStringLiteral("0"), QStringLiteral("2304x1024x24")});
        ASSERT_FALSE(x.display().isEmpty()) << "Xvfb did not start (scripts/install-deps.sh --tests installs it)";
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), x.display());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(V85_MONITOR_PROBE), {QString::fromLatin1(c.way)});
        ASSERT_TRUE(probe.waitForFinished(180000));
        const QString out = QString::fromLocal8Bit(probe.readAllStandardOutput());
        ASSERT_NE(probe.exitCode(), 2) << "the X server could not be set up: "
                                       << probe.readAllStandardError().toStdString();
        EXPECT_EQ(probe.exitCode(), 0) << "the window lies on no monitor:\n" << out.toStdString();
        QMap<QString, QRect> rects;
        for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList f = line.split(QLatin1Char(' '));
            if (f.size() == 5)
                rects.insert(f[0], QRect(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt()));
        }
        ASSERT_TRUE(rects.contains(QStringLiteral("window"))) << out.toStdString();
        EXPECT_TRUE(rects.value(QString::fromLatin1(c.monitor)).contains(rects.value(QStringLiteral("window"))))
            << out.toStdString();
    }
}
