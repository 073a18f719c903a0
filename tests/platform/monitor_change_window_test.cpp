#include <gtest/gtest.h>

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>

#include <memory>

#include "support/VirtualX.h"

namespace {

const QStringList LaptopAndMonitor{QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("3286x1080x24")};

// What the monitor probe (tests/support/MonitorProbe.cpp) saw.
struct Probed {
    int exitCode = -1;
    QString out;
    QString setUpError;  // what the probe said when it could not set the X server up
    QMap<QString, QRect> monitors, windows;

    bool onAMonitor(const QRect& r) const
    {
        for (const QRect& m : monitors)
            if (m.contains(r))
                return true;
        return false;
    }
};

// Runs the probe on an X server of its own with the screens given, under the
// window manager named (none when empty), at Qt's scale factor given.
Probed ProbeOnce(const char* way, const QStringList& screens, const QString& windowManager, const char* scale)
{
    Probed p;
    VirtualX x(screens);
    if (x.display().isEmpty()) {
        ADD_FAILURE() << "Xvfb did not start (scripts/install-deps.sh --tests installs it)";
        return p;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    if (scale)
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
    // The monitors are there before the window manager starts, as on a user's machine.
    if (qstrcmp(way, "own-root") != 0) {
        QProcess layOut;
        layOut.setProcessEnvironment(env);
        layOut.start(QStringLiteral(V85_MONITOR_PROBE),
                     {QString::fromLatin1(qstrcmp(way, "added") == 0 ? "lay-out-a" : "lay-out")});
        if (!layOut.waitForFinished(120000) || layOut.exitCode() != 0) {
            ADD_FAILURE() << "the monitors could not be laid out: " << layOut.readAllStandardError().toStdString();
            return p;
        }
    }
    std::unique_ptr<WindowManager> wm;
    if (!windowManager.isEmpty()) {
        wm = std::make_unique<WindowManager>(windowManager, x.display());
        if (!wm->running()) {
            ADD_FAILURE() << windowManager.toStdString()
                          << " did not take the X server (scripts/install-deps.sh --tests installs it)";
            return p;
        }
    }
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(V85_MONITOR_PROBE), {QString::fromLatin1(way)});
    if (!probe.waitForFinished(240000)) {
        ADD_FAILURE() << "the probe did not end";
        probe.kill();
        probe.waitForFinished();
        return p;
    }
    p.exitCode = probe.exitCode();
    p.out = QString::fromLocal8Bit(probe.readAllStandardOutput());
    for (const QString& line : p.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char(' '));
        if (f.size() == 6)
            (f[0] == QLatin1String("monitor") ? p.monitors : p.windows)
                .insert(f[1], QRect(f[2].toInt(), f[3].toInt(), f[4].toInt(), f[5].toInt()));
    }
    if (p.exitCode == 2)
        p.setUpError = QString::fromLocal8Bit(probe.readAllStandardError());
    return p;
}

// The same, set up once more on a fresh X server when the first could not be
// set up: on a busy machine a window manager just started now and then never
// maps the probe's first window. What the test checks comes only after that.
Probed Probe(const char* way, const QStringList& screens, const QString& windowManager = {},
             const char* scale = nullptr)
{
    Probed p = ProbeOnce(way, screens, windowManager, scale);
    if (p.exitCode == 2)
        p = ProbeOnce(way, screens, windowManager, scale);
    EXPECT_NE(p.exitCode, 2) << "the X server could not be set up: " << p.setUpError.toStdString();
    return p;
}

// Every window the probe showed lies wholly on a monitor that exists.
void ExpectEveryWindowOnAMonitor(const Probed& p)
{
    EXPECT_EQ(p.exitCode, 0) << "a window lies on no monitor:\n" << p.out.toStdString();
    EXPECT_EQ(p.windows.size(), 2) << p.out.toStdString();
    for (auto w = p.windows.begin(); w != p.windows.end(); ++w)
        EXPECT_TRUE(p.onAMonitor(w.value())) << w.key().toStdString() << "\n" << p.out.toStdString();
}

// What a user does with a laptop's monitor A and an external monitor B, the
// windows dropped onto B first, the main window at B's left edge: every window
// ends wholly on a monitor that exists, also where the window manager moves
// windows by the monitors as it read them before (icewm keeps a window that a
// program moves within those).
void ExpectEveryWindowOnAMonitorUnder(const QString& windowManager)
{
    const char* ways[] = {
        // B and A swapped in one xrandr call.
        "swap",
        // B unplugged, plugged in again, the windows dragged back onto it, unplugged again.
        "replug",
        // The main window dragged half off A, where B is then plugged in.
        "added",
    };
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        ExpectEveryWindowOnAMonitor(Probe(way, LaptopAndMonitor, windowManager));
    }
}

}  // namespace

// The main window and a window over it on B, the right-hand one of two
// monitors; B changes its size and place, in each way Qt hears of it: the
// windows come to lie wholly on a monitor, the main window on the one it
// belongs to. Qt passes a monitor that is deleted and set again in one go on as
// nothing at all, and keeps the old size and place for it; taken in between,
// as a monitor removed and another added, in either order.
TEST(MonitorChange, TheMainWindowComesOntoItsMonitorAfterItChanges)
{
    const struct {
        const char* way;
        const char* monitor;  // where the main window comes to lie; any where none
    } cases[] = {
        {"changed", "B"},
        {"added-then-removed", "B2"},
        // B is gone for a moment: the window comes onto the one that is left,
        // or onto B as it is again where the keeper sees it back already.
        {"removed-then-added", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        const Probed p = Probe(c.way, LaptopAndMonitor);
        ExpectEveryWindowOnAMonitor(p);
        if (c.monitor) {
            EXPECT_TRUE(
                p.monitors.value(QString::fromLatin1(c.monitor)).contains(p.windows.value(QStringLiteral("main"))))
                << p.out.toStdString();
        }
    }
}

TEST(MonitorChange, EveryWindowEndsOnAMonitorUnderIcewm) { ExpectEveryWindowOnAMonitorUnder(QStringLiteral("icewm")); }

TEST(MonitorChange, EveryWindowEndsOnAMonitorUnderOpenbox)
{
    ExpectEveryWindowOnAMonitorUnder(QStringLiteral("openbox"));
}

// At twice the scale Qt measures a screen in pixels of twice the size, from its
// corner: a monitor that changes, and one that is plugged in, are measured so.
TEST(MonitorChange, EveryWindowEndsOnAMonitorAtTwiceTheScale)
{
    for (const char* way : {"changed", "added"}) {
        SCOPED_TRACE(way);
        ExpectEveryWindowOnAMonitor(Probe(way, LaptopAndMonitor, QStringLiteral("openbox"), "2"));
    }
}

// An X server with two roots, each with a monitor of the same name: the main
// window opens centred on the monitor of the root it opens on, the display's
// default one, not on the other root's.
TEST(MonitorChange, TheMainWindowOpensOnTheMonitorOfItsOwnRoot)
{
    const Probed p = Probe("own-root", {QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1600x1000x24"),
                                        QStringLiteral("-screen"), QStringLiteral("1"), QStringLiteral("1024x768x24")});
    EXPECT_EQ(p.exitCode, 0) << p.out.toStdString();
    const QRect monitor = p.monitors.value(QStringLiteral("screen")), window = p.windows.value(QStringLiteral("main"));
    ASSERT_FALSE(window.isEmpty()) << p.out.toStdString();
    EXPECT_LE((window.center() - monitor.center()).manhattanLength(), 2) << p.out.toStdString();
}
