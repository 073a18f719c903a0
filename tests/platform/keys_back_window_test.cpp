#include <gtest/gtest.h>

#include <QStringList>

#include "support/ProbeRun.h"

namespace {

// The keys-back probe's cases under the window manager (see RunProbe).
void RunKeysProbe(const QString& windowManager, const QStringList& cases, ProbeRun& run,
                  ProbeDisplay display = ProbeDisplay::FromEnvironment)
{
    RunProbe(QStringLiteral(V85_KEYS_BACK_PROBE), windowManager, cases, run, display);
}

}  // namespace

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
    ASSERT_NO_FATAL_FAILURE(RunKeysProbe(QStringLiteral("xfwm4"), cases, run));
    ExpectEveryCaseOk(cases, run);
}

// The keys stay in the window the user works in. The user closes the font
// dialog of "Skriva" with Esc and 0.2 s later clicks the main window, on a spot
// with no control or on its title bar: the main window is then the active one,
// for Qt and for the window manager, and stays so while "Skriva" watches for
// the window manager's own hand-off. And "Egen text", opened from "Skriva", is
// closed from the panel's window list while the user works in the main window
// or in another program's: the keys stay there, and do not go to "Skriva".
class KeysBackUserChoice : public testing::TestWithParam<const char*> {};

TEST_P(KeysBackUserChoice, TheWindowTheUserWorksInKeepsTheKeys)
{
    const QStringList cases{QStringLiteral("click-main"), QStringLiteral("click-title"),
                            QStringLiteral("own-text-closed-elsewhere"),
                            QStringLiteral("own-text-closed-from-another")};
    ProbeRun run;
    ASSERT_NO_FATAL_FAILURE(RunKeysProbe(QString::fromLatin1(GetParam()), cases, run));
    ExpectEveryCaseOk(cases, run);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, KeysBackUserChoice, testing::Values("openbox", "xfwm4"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Under xfwm4, with the program started with `-display` naming its X server
// while DISPLAY names another's second screen: the activation is asked of the
// window manager on the program's own display and root, so the font dialog's
// window gets the keys back, and the user's click on the main window is seen
// there, so the main window keeps them.
TEST(KeysBack, TheProgramWatchesTheDisplayItIsOnWhateverDisplaySays)
{
    const QStringList cases{QStringLiteral("font"), QStringLiteral("click-main")};
    ProbeRun run;
    ASSERT_NO_FATAL_FAILURE(RunKeysProbe(QStringLiteral("xfwm4"), cases, run, ProbeDisplay::GivenElsewhere));
    ExpectEveryCaseOk(cases, run);
}

// A window opened from another and closed by the user, with Esc, its close box
// or the window manager's Alt+F4, gives the keys back to the window it was
// opened from, in front ("Skriva", "Poängvillkor", "Läs in startlistor", and
// "Reserver", whose "Info" is modal like itself), not to the main window
// behind it, which xfwm4 and metacity pick.
class KeysBackFromAClosedWindow : public testing::TestWithParam<const char*> {};

TEST_P(KeysBackFromAClosedWindow, TheWindowItWasOpenedFromGetsThem)
{
    const QStringList cases{QStringLiteral("own-text-esc"), QStringLiteral("own-text-close-box"),
                            QStringLiteral("own-text-alt-f4"), QStringLiteral("points-info"), QStringLiteral("help"),
                            QStringLiteral("reserve-info")};
    ProbeRun run;
    ASSERT_NO_FATAL_FAILURE(RunKeysProbe(QString::fromLatin1(GetParam()), cases, run));
    ExpectEveryCaseOk(cases, run);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, KeysBackFromAClosedWindow, testing::Values("xfwm4", "metacity"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Under xfwm4, with the probe's own clock for the moment after the font dialog
// of "Skriva" closes: the window manager handing the activation on to the main
// window 0.3 s after "Skriva" has it back, or 1 s after another program's
// window took it, is undone, however late the program hears of it; the program
// bringing the main window to the front itself stands. A key the user presses
// meanwhile is taken in as it comes: none waits unread for the program.
TEST(KeysBack, ALateHandOffIsUndoneAndTheProgramsOwnChoiceStands)
{
    const QStringList cases{QStringLiteral("late-hand-off"), QStringLiteral("none-active"),
                            QStringLiteral("program-brings"), QStringLiteral("press-taken-in")};
    ProbeRun run;
    ASSERT_NO_FATAL_FAILURE(RunKeysProbe(QStringLiteral("xfwm4"), cases, run));
    ExpectEveryCaseOk(cases, run);
}
