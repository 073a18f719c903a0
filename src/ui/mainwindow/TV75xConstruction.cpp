// The main window's Beräkna: checks the marks, builds the rows and packs them.
#include "mainwindow/TV75x.h"

#include "core/SharedData.h"
#include "platform/Dialogs.h"
#include "points/TUtdelningen.h"
#include "reduction/CouponPacker.h"
#include "reduction/Flerkupong.h"
#include "reduction/ResultSummary.h"

void TV75x::BereknaClick()
{
    int unmarked = 0;
    for (int r = 1; r <= Races; ++r) {
        bool marked = false;
        for (int h = 1; h <= MaxStartNr; ++h)
            marked = marked || G.HorseGroups[r][0][h] != 0;
        if (!marked)
            unmarked = r;
    }
    if (unmarked != 0) {
        ShowMessage(QStringLiteral("Markera minst en häst i avd ") + QString::number(unmarked) + QStringLiteral("."));
        return;
    }
    // Before the question: a No leaves the distribution emptied.
    ClearPayoutDistribution();
    if (G.SystemExists == 1 && G.NoCouponWarning == 0 &&
        !AskYesNo(QStringLiteral("Kupongerna raderas. Är det OK?    ")))
        return;
    G.CountOnly = 0;
    const ReductionResult result = ReduceSystem();
    // With no row kept, the old coupons the bettor agreed to give up go too.
    {
        ConstructionWatcher watcher;
        PackKeptRows(G, &watcher);
    }
    ShowSystemSummary();
    if (result.overflow)
        ShowMessage(QString::fromUtf8(SystemTooLargeMessage));
}
