#pragma once
// The printed system: heading, size and stake lines, the condition sections,
// the coupons with their reserves and the user's own text, copy by copy.

#include <QFont>
#include <QStringList>

#include "core/SharedData.h"
#include "output/PrintLayout.h"

class PrintCanvas;
class PrintObserver;

struct SystemPrintOptions {
    // Sections, as the print window's boxes and the main window's "aktiv" switches say.
    bool ranking = true, winners = true, groupConditions = true;
    bool startNr = true, points = true, other = true, payout = true;
    bool startNrActive = false, pointsActive = false, otherActive = false, payoutActive = false;
    bool coupons = true, ownText = true;
    bool allCoupons = true;
    int fromCoupon = 1, toCoupon = 1;
    int copies = 1;
    QFont printFont;
    double metricSize = 9;
    LineSpacing spacing = LineSpacing::Normal;
    PrintMargins margins;
    QStringList ownTextLines;  // as the own-text window wraps them
    QFont ownTextFont;
};

inline const char* const CouponRangeWrongMessage = "Kupongnumren är fel. Ändra!";
inline const char* const PrintAreaTooSmallMessage = "För liten skrivyta. Ändra tecken/marg./pappersstorl";
inline const char* const RowSumWrongMessage = "Något blev fel. AVBRYT!";

// Runs the whole printout; messages go through ShowMessage. Returns the number
// of documents handed to the canvas whole: a document a copy, or one holding
// them all where the canvas keeps the copies in one. The observer, when given,
// follows the coupons decoded and may stop the job: the document under way is
// then dropped and no further copy begins.
int PrintSystem(SharedData& d, PrintCanvas& canvas, const SystemPrintOptions& options,
                PrintObserver* observer = nullptr);

// Horses the decoded coupon plays in a race, and its rows (their product).
int DecodedCouponMarks(const SharedData& d, int race);
std::int64_t DecodedCouponRows(const SharedData& d);
