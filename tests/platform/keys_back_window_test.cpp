#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include "support/VirtualX.h"

// Under xfwm4, on an X server of the test's own: the user closes Qt's font,
// print and file dialogs opened from "Skriva" with Esc, and answers the boxes
// that "Läs in startlistor" raises; the window the command came from is then
// the active one again, with the focus on the button that was pressed, and it
// stays so: Esc then closes it. xfwm4 hands the activation to the main window
// unless the program asks for it back as the dialog closes.
TEST(KeysBack, TheWindowThatRaisedADialogGetsTheKeysBackUnderXfwm4)
{
    VirtualX x({QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1600x1000x24")});
    ASSERT_FALSE(x.display().isEmpty()) << "Xvfb did not start (scripts/install-deps.sh --tests installs it)";
    WindowManager xfwm4(QStringLiteral("xfwm4"), x.display());
    ASSERT_TRUE(xfwm4.available()) << "xfwm4 is missing (scripts/install-deps.sh --tests installs it)";
    ASSERT_TRUE(xfwm4.running()) << "xfwm4 did not take the X server";
    // A home of its own: the program's data folder and Qt's settings go there.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.remove(QStringLiteral("LOCALAPPDATA"));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(V85_KEYS_BACK_PROBE), QStringList{});
    ASSERT_TRUE(probe.waitForFinished(240000));
    const QString out = QString::fromLocal8Bit(probe.readAllStandardOutput());
    ASSERT_NE(probe.exitCode(), 2) << "the program's windows did not come up: "
                                   << probe.readAllStandardError().toStdString();
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const char* c : {"font", "print", "file", "startlists"}) {
        const QString ok = QString::fromLatin1(c) + QStringLiteral(" ok");
        EXPECT_TRUE(lines.contains(ok)) << c << ":\n" << out.toStdString();
    }
    EXPECT_EQ(probe.exitCode(), 0) << out.toStdString();
}
