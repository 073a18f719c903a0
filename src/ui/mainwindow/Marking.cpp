/*
 * Handles presses on the main window's mark squares and winner-count cells, and keeps everything
 * that depends on them in step. MarkHorseGroup applies a press to the shared data and announces
 * the change through the model. It then calls RecountSingleCoupon, which resizes the one-coupon
 * system, marks results stale and repaints the winner-count cells whose lock changed.
 * Button10Click clears every mark, allowed count and lock, then recounts and resets the coupon
 * state.
 */
#include "mainwindow/Marking.h"

#include "conditions/InvalidateResults.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "mainwindow/HorseMarking.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "platform/Dialogs.h"
#include "widgets/CellGrid.h"
#include "widgets/Colours.h"

using namespace Colours;

namespace {

void PaintWinnerCell(int group, int count, const QColor& background, const QColor& foreground)
{
    CellGrid* grid = V75x->WinnerGrid;
    grid->setColors(grid->indexOf(group, count), background, foreground);
}

}  // namespace

void MarkHorseGroup(int race, int group, int nr)
{
    // The race's reserve row is flagged for rebuilding before the press is applied.
    G.RebuildReserveRow[race] = 1;
    const int before = ApplyGroupPress(G, race, group, nr);

    Model().announceHorseGroupChanged(race, nr, before);

    RecountSingleCoupon();
    CountGroupedHorses();
}

void ToggleGroupWinnerCount(int group, int count)
{
    // A refused toggle, such as one on a locked cell, leaves the cell's paint as it was.
    if (!ToggleWinnerCountAllowed(G, group, count))
        return;
    const auto& cell = V75x->WinnerGrid->cell(V75x->WinnerGrid->indexOf(group, count));
    // After the toggle, lime means allowed and red means forbidden; the cell keeps its font
    // colour.
    PaintWinnerCell(group, count, G.WinnerCountAllowed[count][group] ? Lime : Red, cell.foreground);
}

void RecountSingleCoupon()
{
    // A group without horses always has 0 winners, so that count must stay allowed.
    for (int g = 1; g <= Groups; ++g)
        if (GroupTotal(G, g) == 0 && G.WinnerCountAllowed[0][g] == 0)
            ToggleGroupWinnerCount(g, 0);

    Model().announceSingleCouponChanged();
    InvalidateResults(Stale::MarksChange);

    G.SingleCouponRows = SingleCouponRowCount(G);
    Model().setText(MainText::SingleCouponRows, SingleCouponText(G.SingleCouponRows));

    // With the own reserve order the reserves must be looked over again.
    if (G.SingleCouponRows > 0 && G.ReserveMode == 2)
        Model().setReservesToCheck(true);

    // Only cells whose lock changed are repainted. A newly locked cell goes white on silver, and
    // an unlocked one goes back to lime or red with a black font. The stored lock is updated at
    // the same time, so the next recount compares against it.
    const WinnerTable locks = WinnerCountLocksFor(G);
    for (int g = 1; g <= Groups; ++g)
        for (int k = 0; k <= 8; ++k) {
            if (locks[k][g] == G.WinnerCountLocked[k][g])
                continue;
            G.WinnerCountLocked[k][g] = locks[k][g];
            if (locks[k][g])
                PaintWinnerCell(g, k, White, Silver);
            else
                PaintWinnerCell(g, k, G.WinnerCountAllowed[k][g] ? Lime : Red, Black);
        }
}

void CountGroupedHorses() { Model().setText(MainText::HorseCount, HorseCountText(GroupedHorseCount(G))); }

void TV75x::MarkCellMouseDown(int race, int group, int startNr) { MarkHorseGroup(race, group, startNr); }

void TV75x::WinnerCellMouseDown(int group, int count)
{
    // Also a locked cell makes the results stale; only its toggle does nothing.
    InvalidateResults(Stale::FilterChange);
    ToggleGroupWinnerCount(group, count);
}

void TV75x::Button10Click()
{
    if (!AskYesNo(QStringLiteral("Ska vi ta bort alla markeringar i ranken?")))
        return;
    ClearHorseGroups(G);
    // Every count of every group is set allowed and locked before the recount, which repaints only
    // the cells whose lock it changes.
    for (int k = 0; k <= 8; ++k)
        for (int g = 1; g <= Groups; ++g) {
            G.WinnerCountAllowed[k][g] = 1;
            G.WinnerCountLocked[k][g] = 1;
        }
    RecountSingleCoupon();
    Model().announceMarksCleared();
    // All winner-count cells are then painted white on silver, whatever the recount painted.
    ClearWinnerCountCells();
    G.HorseSharesShown = 0;
    G.SystemCurrent = 0;
    G.IsSingleRowSystem = 0;
    G.RowCount = 0;
    G.SingleCouponRows = 0;
    Model().announceCouponStateReset();
    Model().setText(MainText::HorseCount, QStringLiteral("0 hästar"));
    ClearStartNrConditionMarks(G);
    // Each share label reads "   0" again, padded to four characters.
    for (int i = 0; i < ShareGrid->count(); ++i)
        ShareGrid->setCaption(i, QStringLiteral("   0"));
    AnnounceSystemChanged();
}
