#pragma once
// A probe program run as a user's session runs the program: on an X server of
// the test's own under a window manager, in a home of its own (the program's
// data folder and Qt's settings go there). The probe prints a line a case.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

#include "support/VirtualX.h"

// What the probe printed, a line a case, and its exit code.
struct ProbeRun {
    QStringList lines;
    QString out;
    int exitCode = -1;
};

// Told to go elsewhere, the probe is started with `-display` naming the test's
// X server while DISPLAY names the second screen of another.
enum class ProbeDisplay { FromEnvironment, GivenElsewhere };

// Runs the probe's cases; exit code 2 from the probe means its windows did not come up.
inline void RunProbe(const QString& program, const QString& windowManager, const QStringList& cases, ProbeRun& run,
                     ProbeDisplay display = ProbeDisplay::FromEnvironment)
{
    VirtualX x({QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1600x1000x24")});
    ASSERT_FALSE(x.display().isEmpty()) << "Xvfb did not start (scripts/install-deps.sh --tests installs it)";
    WindowManager wm(windowManager, x.display());
    ASSERT_TRUE(wm.available()) << windowManager.toStdString()
                                << " is missing (scripts/install-deps.sh --tests installs it)";
    ASSERT_TRUE(wm.running()) << windowManager.toStdString() << " did not take the X server";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    QStringList args = cases;
    std::optional<VirtualX> other;
    if (display == ProbeDisplay::GivenElsewhere) {
        other.emplace(QStringList{QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("800x600x24"),
                                  QStringLiteral("-screen"), QStringLiteral("1"), QStringLiteral("800x600x24")});
        ASSERT_FALSE(other->display().isEmpty()) << "the second Xvfb did not start";
        env.insert(QStringLiteral("DISPLAY"), other->display() + QStringLiteral(".1"));
        args = QStringList{QStringLiteral("-display"), x.display()} + cases;
    }
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.remove(QStringLiteral("LOCALAPPDATA"));
    probe.setProcessEnvironment(env);
    probe.start(program, args);
    ASSERT_TRUE(probe.waitForFinished(240000));
    run.out = QString::fromLocal8Bit(probe.readAllStandardOutput());
    run.exitCode = probe.exitCode();
    ASSERT_NE(run.exitCode, 2) << "the program's windows did not come up: "
                               << probe.readAllStandardError().toStdString();
    run.lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

inline void ExpectEveryCaseOk(const QStringList& cases, const ProbeRun& run)
{
    for (const QString& c : cases)
        EXPECT_TRUE(run.lines.contains(c + QStringLiteral(" ok"))) << c.toStdString() << ":\n" << run.out.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
}
