#include <gtest/gtest.h>

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegion>
#include <QStringList>

#include <algorithm>
#include <memory>

#include "support/VirtualX.h"

namespace {

const QStringList LaptopAndMonitor{QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("3286x1080x24")};

// What the monitor probe (tests/support/MonitorProbe.cpp) saw.
struct Probed {
    int exitCode = -1;
    QString out;
    QString setUpError;  // what the probe said when it could not set the X server up
    // Where the X server has each, by name; where the user or the window
    // manager put a window (asked); the work area the probe published.
    QMap<QString, QRect> monitors, windows, asked, workAreas;
    QStringList vanished;  // the windows the program hid or that ended unmapped

    // No part of it lies on no monitor: it lies on one, or across several.
    bool onTheMonitors(const QRect& r) const
    {
        QRegion all;
        for (const QRect& m : monitors)
            all += m;
        return QRegion(r).subtracted(all).isEmpty();
    }
};

// How the probe's X server is set up besides its screens.
struct SetUp {
    QString windowManager;  // none when empty
    const char* scale = nullptr;  // Qt's scale factor, 1 when none
    // The window manager started before the monitors are laid out, as a
    // session's is when a monitor is plugged in later; else after them.
    bool managerFirst = false;
};

// The probe's argument that lays the monitors out for a way.
QString LayOutFor(const char* way)
{
    if (qstrcmp(way, "added") == 0)
        return QStringLiteral("lay-out-a");
    if (qstrcmp(way, "primary-output") == 0)
        return QStringLiteral("lay-out-b-first");
    return QStringLiteral("lay-out");
}

// Runs the probe on an X server of its own with the screens given, set up as
// `setUp` says.
Probed ProbeOnce(const char* way, const QStringList& screens, const SetUp& setUp)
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
    if (setUp.scale)
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(setUp.scale));
    std::unique_ptr<WindowManager> wm;
    const auto startManager = [&] {
        if (setUp.windowManager.isEmpty())
            return true;
        wm = std::make_unique<WindowManager>(setUp.windowManager, x.display());
        if (!wm->running())
            ADD_FAILURE() << setUp.windowManager.toStdString()
                          << " did not take the X server (scripts/install-deps.sh --tests installs it)";
        return wm->running();
    };
    if (setUp.managerFirst && !startManager())
        return p;
    if (qstrcmp(way, "own-root") != 0 && qstrcmp(way, "no-monitor") != 0 && qstrcmp(way, "output-off") != 0) {
        QProcess layOut;
        layOut.setProcessEnvironment(env);
        layOut.start(QStringLiteral(V85_MONITOR_PROBE), {LayOutFor(way)});
        if (!layOut.waitForFinished(120000) || layOut.exitCode() != 0) {
            ADD_FAILURE() << "the monitors could not be laid out: " << layOut.readAllStandardError().toStdString();
            return p;
        }
    }
    // Else the monitors are there before the window manager starts, as on a
    // user's machine that starts with them.
    if (!setUp.managerFirst && !startManager())
        return p;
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
        QMap<QString, QRect>* kind = f[0] == QLatin1String("monitor")    ? &p.monitors
                                     : f[0] == QLatin1String("window")   ? &p.windows
                                     : f[0] == QLatin1String("asked")    ? &p.asked
                                     : f[0] == QLatin1String("workarea") ? &p.workAreas
                                                                         : nullptr;
        if (kind && f.size() == 6)
            kind->insert(f[1], QRect(f[2].toInt(), f[3].toInt(), f[4].toInt(), f[5].toInt()));
        else if (f[0] == QLatin1String("vanished") && f.size() == 2)
            p.vanished << f[1];
    }
    if (p.exitCode == 2)
        p.setUpError = QString::fromLocal8Bit(probe.readAllStandardError());
    return p;
}

// The same, set up once more on a fresh X server when the first could not be
// set up: on a busy machine a window manager just started now and then never
// maps the probe's first window. What the test checks comes only after that.
Probed Probe(const char* way, const QStringList& screens, const SetUp& setUp = {})
{
    Probed p = ProbeOnce(way, screens, setUp);
    if (p.exitCode == 2)
        p = ProbeOnce(way, screens, setUp);
    EXPECT_NE(p.exitCode, 2) << "the X server could not be set up: " << p.setUpError.toStdString();
    return p;
}

// Every window the probe showed lies on the monitors that exist (on one, or
// across several: no part of it on none), and
// stayed mapped.
void ExpectEveryWindowOnTheMonitors(const Probed& p)
{
    EXPECT_EQ(p.exitCode, 0) << "a window lies on no monitor or vanished:\n" << p.out.toStdString();
    EXPECT_TRUE(p.windows.contains(QStringLiteral("main")) && p.windows.contains(QStringLiteral("over")))
        << p.out.toStdString();
    EXPECT_TRUE(p.vanished.isEmpty()) << p.out.toStdString();
    for (auto w = p.windows.begin(); w != p.windows.end(); ++w)
        EXPECT_TRUE(p.onTheMonitors(w.value())) << w.key().toStdString() << "\n" << p.out.toStdString();
}

// What a user does with a laptop's monitor A and an external monitor B, the
// windows dropped onto B first, the main window at B's left edge: every window
// ends on the monitors that exist, also where the window manager moves
// windows by the monitors as it read them before (icewm keeps a window that a
// program moves within those).
void ExpectEveryWindowOnTheMonitorsUnder(const QString& windowManager)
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
        ExpectEveryWindowOnTheMonitors(Probe(way, LaptopAndMonitor, {.windowManager = windowManager}));
    }
}

}  // namespace

// The main window and a window over it on B, the right-hand one of two
// monitors; B changes its size and place, in each way Qt hears of it: the
// windows come to lie on the monitors, the main window on the one it
// belongs to. Qt passes a monitor that is deleted and set again in one go on as
// nothing at all, and keeps the old size and place for it; taken in between,
// as a monitor removed and another added, in either order. A work area that
// misses every monitor (a panel's, published for monitors that are no more)
// tells nothing of where windows may go: they stay on B.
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
        {"stray-work-area", "B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        const Probed p = Probe(c.way, LaptopAndMonitor);
        ExpectEveryWindowOnTheMonitors(p);
        if (c.monitor) {
            EXPECT_TRUE(
                p.monitors.value(QString::fromLatin1(c.monitor)).contains(p.windows.value(QStringLiteral("main"))))
                << p.out.toStdString();
        }
    }
}

TEST(MonitorChange, EveryWindowEndsOnAMonitorUnderIcewm) { ExpectEveryWindowOnTheMonitorsUnder(QStringLiteral("icewm")); }

TEST(MonitorChange, EveryWindowEndsOnAMonitorUnderOpenbox)
{
    ExpectEveryWindowOnTheMonitorsUnder(QStringLiteral("openbox"));
}

// At twice the scale Qt measures a screen in pixels of twice the size, from its
// corner: a monitor that changes, and one that is plugged in, are measured so,
// and so is where the X server has each window: B unplugged and plugged in
// again takes its windows back to their places (within a pixel of the half
// pixels Qt measures in).
TEST(MonitorChange, EveryWindowEndsOnAMonitorAtTwiceTheScale)
{
    const ::SetUp twice{.windowManager = QStringLiteral("openbox"), .scale = "2"};
    for (const char* way : {"changed", "added"}) {
        SCOPED_TRACE(way);
        ExpectEveryWindowOnTheMonitors(Probe(way, LaptopAndMonitor, twice));
    }
    const Probed p = Probe("blink", LaptopAndMonitor, twice);
    ExpectEveryWindowOnTheMonitors(p);
    for (const QString& name : {QStringLiteral("main"), QStringLiteral("over")}) {
        ASSERT_TRUE(p.asked.contains(name)) << p.out.toStdString();
        EXPECT_LE((p.windows.value(name).topLeft() - p.asked.value(name).topLeft()).manhattanLength(), 2)
            << name.toStdString() << "\n" << p.out.toStdString();
    }
}

// The main window opens centred on the primary monitor of the root it opens
// on: on an X server with two roots, each with a monitor of the same name, on
// the display's default one, not on the other root's; and on the monitor that
// shows the primary output, also where the X server lists another first (a
// monitor laid out by hand is not marked primary by `xrandr --output ...
// --primary`).
TEST(MonitorChange, TheMainWindowOpensCentredOnThePrimaryMonitor)
{
    const struct {
        const char* way;
        QStringList screens;
        const char* monitor;
    } cases[] = {
        {"own-root",
         {QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1600x1000x24"), QStringLiteral("-screen"),
          QStringLiteral("1"), QStringLiteral("1024x768x24")},
         "screen"},
        {"primary-output", LaptopAndMonitor, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        const Probed p = Probe(c.way, c.screens);
        EXPECT_EQ(p.exitCode, 0) << p.out.toStdString();
        const QRect monitor = p.monitors.value(QString::fromLatin1(c.monitor)),
                    window = p.windows.value(QStringLiteral("main"));
        ASSERT_FALSE(window.isEmpty()) << p.out.toStdString();
        EXPECT_LE((window.center() - monitor.center()).manhattanLength(), 2) << p.out.toStdString();
    }
}

// The screen made smaller under xfwm4 turns its only output off, as a display
// switched off or to a smaller size does, and xfwm4 narrows its work area to
// the laptop's monitor: no window of the program is unmapped, then or once
// the screen is as large as before, and each lies on the monitors.
TEST(MonitorChange, NoWindowVanishesWhenTheScreenShrinksUnderXfwm4)
{
    const Probed p =
        Probe("smaller", LaptopAndMonitor, {.windowManager = QStringLiteral("xfwm4"), .managerFirst = true});
    ExpectEveryWindowOnTheMonitors(p);
    EXPECT_EQ(p.windows.size(), 4) << "the windows while the screen is smaller, and after\n" << p.out.toStdString();
}

// Panels at the top and at the laptop's foot, in the work area the window
// manager publishes: the windows that the keeper brings onto the laptop when B
// is unplugged stay clear of them, as windows placed at the start do, also at
// twice the scale, where Qt measures a panel's breadth in pixels of twice the
// size; and the windows follow a work area published anew with no monitor
// changed, as a panel added, moved or resized gives.
TEST(MonitorChange, WindowsStayClearOfThePanels)
{
    const struct {
        const char* way;
        const char* scale;
    } cases[] = {{"panel", nullptr}, {"panel", "2"}, {"panel-added", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.way) + " at scale " + (c.scale ? c.scale : "1"));
        const Probed p = Probe(c.way, LaptopAndMonitor, {.windowManager = {}, .scale = c.scale});
        ExpectEveryWindowOnTheMonitors(p);
        const QRect workArea = p.workAreas.value(QStringLiteral("panel"));
        ASSERT_FALSE(workArea.isEmpty()) << p.out.toStdString();
        for (auto w = p.windows.begin(); w != p.windows.end(); ++w)
            EXPECT_TRUE(workArea.contains(w.value())) << w.key().toStdString() << "\n" << p.out.toStdString();
    }
}

// With no monitor listed (the screen made smaller than the only output, or
// that output switched off), the windows stay on the X screen as it is, moved
// only as far as it needs, not onto a stand-in of 800 x 600 in its corner; when
// the monitor comes back, each goes back where the user had it, but for one
// the user has moved meanwhile: that one stays where the user put it. Under
// openbox with every monitor laid out wholly past the screen's edge, openbox
// pushes the windows towards them as they go, and moves them on its own as
// they come back: the window the user left alone still goes back where the
// user had it. (Meanwhile openbox keeps a tenth of every window on the
// monitors it knows, whatever a program asks, so there no program holds its
// windows to the X screen; and the window the user moved is where openbox puts
// it.) Monitors that come back one by one, the one that held the windows last,
// bring them back there all the same.
TEST(MonitorChange, WithNoMonitorTheWindowsStayOnTheScreenAndGoBackWhenOneReturns)
{
    const struct {
        const char* way;
        QRect screen;  // the X screen with no monitor
        const char* windowManager;
    } cases[] = {{"no-monitor", {0, 0, 2000, 900}, nullptr},
                 {"output-off", {0, 0, 3286, 1080}, nullptr},
                 {"past-edge", {0, 0, 3286, 1080}, "openbox"},
                 {"one-by-one", {0, 0, 3286, 1080}, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        const Probed p = Probe(c.way, LaptopAndMonitor, {.windowManager = QString::fromLatin1(c.windowManager)});
        ASSERT_EQ(p.exitCode, 0) << p.out.toStdString();
        EXPECT_TRUE(p.vanished.isEmpty()) << p.out.toStdString();
        for (const QString& name : {QStringLiteral("main"), QStringLiteral("over")}) {
            SCOPED_TRACE(name.toStdString());
            const QRect before = p.asked.value(name), none = p.windows.value(name + QStringLiteral("-none"));
            ASSERT_FALSE(before.isEmpty()) << p.out.toStdString();
            // Moved left just so far as to lie on it, at its own size.
            const QRect onIt = before.translated(std::min(0, c.screen.right() - before.right()), 0);
            if (!c.windowManager) {
                EXPECT_EQ(none, onIt) << p.out.toStdString();
            }
            if (name == QLatin1String("over") && c.windowManager)
                continue;
            const QRect after = p.asked.value(name + QStringLiteral("-moved"), before);
            EXPECT_EQ(p.windows.value(name), after) << p.out.toStdString();
        }
    }
}

// The keeper's rule under each window manager, with the user's real input:
// - replug-later: B unplugged with the main window on it and the window over
//   it whole on A; the main window is brought whole onto A, the window over it
//   never moves; B plugged in again 8 s later takes the main window back to
//   where it stood on B.
// - one-by-one: every monitor gone, then A, then B 2 s after: the windows go
//   back where they stood on B.
// - drag-after: once a change has settled, a window the user drags half past
//   every monitor stays where the user lets it go.
// - held: a window the user holds by its title bar, across A and B, while a
//   change settles is left to the user and stays where it is let go.
namespace {

void ExpectTheRuleUnder(const QString& windowManager)
{
    // xfwm4 keeps windows within the monitors it found at its start: it starts
    // before them, as on a desktop where a monitor is plugged in.
    const SetUp setUp{.windowManager = windowManager, .managerFirst = windowManager == QLatin1String("xfwm4")};
    for (const char* way : {"replug-later", "one-by-one"}) {
        SCOPED_TRACE(way);
        const Probed p = Probe(way, LaptopAndMonitor, setUp);
        ASSERT_EQ(p.exitCode, 0) << p.out.toStdString();
        EXPECT_TRUE(p.vanished.isEmpty()) << p.out.toStdString();
        for (const QString& name : {QStringLiteral("main"), QStringLiteral("over")}) {
            ASSERT_TRUE(p.asked.contains(name)) << p.out.toStdString();
            EXPECT_EQ(p.windows.value(name), p.asked.value(name)) << name.toStdString() << "\n" << p.out.toStdString();
        }
        if (qstrcmp(way, "replug-later") == 0) {
            EXPECT_TRUE(p.monitors.value(QStringLiteral("A")).contains(p.windows.value(QStringLiteral("main-none"))))
                << p.out.toStdString();
            EXPECT_EQ(p.windows.value(QStringLiteral("over-none")), p.asked.value(QStringLiteral("over")))
                << p.out.toStdString();
        }
    }
    for (const char* way : {"drag-after", "held"}) {
        SCOPED_TRACE(way);
        const Probed p = Probe(way, LaptopAndMonitor, setUp);
        ASSERT_EQ(p.exitCode, 0) << p.out.toStdString();
        EXPECT_TRUE(p.vanished.isEmpty()) << p.out.toStdString();
        const QRect asked = p.asked.value(QStringLiteral("over"));
        ASSERT_FALSE(asked.isEmpty()) << p.out.toStdString();
        // A window manager may hold a window back by a few pixels at an edge.
        EXPECT_LE((p.windows.value(QStringLiteral("over")).topLeft() - asked.topLeft()).manhattanLength(), 24)
            << p.out.toStdString();
    }
}

}  // namespace

TEST(MonitorChange, TheRuleHoldsUnderOpenbox) { ExpectTheRuleUnder(QStringLiteral("openbox")); }
TEST(MonitorChange, TheRuleHoldsUnderIcewm) { ExpectTheRuleUnder(QStringLiteral("icewm")); }
TEST(MonitorChange, TheRuleHoldsUnderXfwm4) { ExpectTheRuleUnder(QStringLiteral("xfwm4")); }
TEST(MonitorChange, TheRuleHoldsUnderMetacity) { ExpectTheRuleUnder(QStringLiteral("metacity")); }

// The rule where it is hardest to keep, under each window manager, with the
// user's real input:
// - blink: B goes and comes back 0.6 s after; the windows go back where they
//   stood on it, wherever the window manager put them meanwhile.
// - minimised: the user minimises the window over the main window while B is
//   gone (openbox minimises both); when B comes back both go back there.
// - drag-later: the user drags the window over it half past A's foot as the
//   program has moved it (1.4 s after B went): it stays where the user let it
//   go, and does not go back to B when B returns, while the main window does.
// - across: a window the user dropped across A and B stays there when B
//   changes its mode, still under it. (icewm places every window anew on B
//   itself as B changes its mode, the main window too, so there the program's
//   part does not show.)
namespace {

void ExpectTheHardCasesUnder(const QString& windowManager)
{
    const SetUp setUp{.windowManager = windowManager, .managerFirst = windowManager == QLatin1String("xfwm4")};
    for (const char* way : {"blink", "minimised", "drag-later", "across"}) {
        if (qstrcmp(way, "across") == 0 && windowManager == QLatin1String("icewm"))
            continue;
        SCOPED_TRACE(way);
        const Probed p = Probe(way, LaptopAndMonitor, setUp);
        ASSERT_EQ(p.exitCode, 0) << p.out.toStdString();
        EXPECT_TRUE(p.vanished.isEmpty()) << p.out.toStdString();
        const QRect main = p.windows.value(QStringLiteral("main")), over = p.windows.value(QStringLiteral("over"));
        if (qstrcmp(way, "across") == 0) {
            EXPECT_EQ(over, p.asked.value(QStringLiteral("over"))) << p.out.toStdString();
            continue;
        }
        EXPECT_EQ(main, p.asked.value(QStringLiteral("main"))) << p.out.toStdString();
        if (qstrcmp(way, "drag-later") == 0) {
            // A window manager may hold a window back by a few pixels at an edge.
            const QRect dropped = p.asked.value(QStringLiteral("over-dropped"));
            EXPECT_LE((p.windows.value(QStringLiteral("over-none")).topLeft() - dropped.topLeft()).manhattanLength(),
                      24)
                << p.out.toStdString();
            EXPECT_FALSE(over.intersects(p.asked.value(QStringLiteral("over")))) << p.out.toStdString();
        } else {
            EXPECT_EQ(over, p.asked.value(QStringLiteral("over"))) << p.out.toStdString();
        }
    }
}

}  // namespace

TEST(MonitorChange, TheHardCasesHoldUnderOpenbox) { ExpectTheHardCasesUnder(QStringLiteral("openbox")); }
TEST(MonitorChange, TheHardCasesHoldUnderIcewm) { ExpectTheHardCasesUnder(QStringLiteral("icewm")); }
TEST(MonitorChange, TheHardCasesHoldUnderXfwm4) { ExpectTheHardCasesUnder(QStringLiteral("xfwm4")); }
TEST(MonitorChange, TheHardCasesHoldUnderMetacity) { ExpectTheHardCasesUnder(QStringLiteral("metacity")); }
