#include "conditions/InvalidateResults.h"

#include "core/SharedData.h"
#include "core/SystemModel.h"

namespace {

bool ResetsCouponState(Stale form)
{
    return form == Stale::SwitchChange || form == Stale::FilterChange || form == Stale::MarksChange;
}

}  // namespace

bool ClearResultFlags(SharedData& d, Stale form)
{
    if (form == Stale::EditorChange) {
        const bool already = d.ResultsInvalidated != 0;
        d.ResultsInvalidated = 1;
        if (already)
            return false;
    }
    if (form != Stale::FilterChange)
        d.HorseSharesShown = 0;
    d.SystemCurrent = 0;
    d.IsSingleRowSystem = 0;
    d.MultiCouponRowCount = 0;
    if (form == Stale::MarksChange) {
        d.SystemExists = 0;
        d.NoCouponWarning = 0;
    }
    return true;
}

void InvalidateResults(Stale form)
{
    // Every call comes from a change, also those the guard lets pass quietly.
    Model().markModified();
    if (!ClearResultFlags(G, form))
        return;
    // LRaderoreduc, LReducgrad, LabelKup and the price labels lie right of the client
    // area and are not built; only the row label can be seen.
    Model().setText(MainText::RowSummary, QString::fromLatin1(StaleRowSummary));
    if (ResetsCouponState(form))
        Model().announceCouponStateReset();
}
