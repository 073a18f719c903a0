// "Smart reducering" of the main window.
#include "core/SharedData.h"
#include "mainwindow/HorseMarking.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "platform/Dialogs.h"
#include "reduction/ResultSummary.h"
#include "reduction/TReduceraF.h"

// Opens the smart-reduction window only when every race has at least one marked horse. The system
// summary is shown in either case, after the window opens or after the message.
void TV75x::BereknaeraderClick()
{
    bool everyRaceMarked = true;
    for (int r = 1; r <= Races; ++r)
        everyRaceMarked = everyRaceMarked && MarkedHorses(G, r) > 0;
    if (everyRaceMarked)
        ReduceraF->showModeless();
    else
        ShowMessage(QStringLiteral("Markera minst en häst i varje avd."));
    ShowSystemSummary();
}
