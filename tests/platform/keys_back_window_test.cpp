#include <gtest/gtest.h>

#include <QStringList>

#include "support/ProbeRun.h"

// Under xfwm4: the user closes Qt's font, print and file dialogs opened from
// "Skriva" with Esc, and answers the boxes that "Läs in startlistor" raises;
// the window the command came from is then the active one again, with the focus
// on the button that was pressed, and it stays so: Esc then closes it. xfwm4
// hands the activation to the main window unless the program asks for it back
// as the dialog closes; a busy xfwm4 hands it to the start-list help, the
// highest window, and that is undone too.
TEST(KeysBack, TheWindowThatRaisedADialogGetsTheKeysBackUnderXfwm4)
{
    const QStringList cases{QStringLiteral("font"), QStringLiteral("print"), QStringLiteral("file"),
                            QStringLiteral("startlists"), QStringLiteral("handed-on")};
    ProbeRun run;
    ASSERT_NO_FATAL_FAILURE(RunProbe(QStringLiteral(V85_KEYS_BACK_PROBE), QStringLiteral("xfwm4"), cases, run));
    ExpectEveryCaseOk(cases, run);
}

// The user closes the font dialog of "Skriva" with Esc and 0.2 s later clicks
// the main window, on a spot with no control or on its title bar: the main
// window is then the active one, for Qt and for the window manager, and stays
// so while "Skriva" watches for the window manager's own hand-off.
class KeysBackUserChoice : public testing::TestWithParam<const char*> {};

TEST_P(KeysBackUserChoice, AClickOnTheMainWindowRightAfterTheDialogClosesKeepsTheKeysThere)
{
    const QStringList cases{QStringLiteral("click-main"), QStringLiteral("click-title")};
    ProbeRun run;
    ASSERT_NO_FATAL_FAILURE(RunProbe(QStringLiteral(V85_KEYS_BACK_PROBE), QString::fromLatin1(GetParam()), cases, run));
    ExpectEveryCaseOk(cases, run);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, KeysBackUserChoice, testing::Values("openbox", "xfwm4"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
