/*
 * Formats and publishes a construction's result. The row, coupon and price text goes into the main
 * window's row label, horse shares are announced through Model, and G.SystemHorseShare is written
 * into a grid's captions.
 */
#include "reduction/ResultSummary.h"

#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "reduction/SmartReduction.h"
#include "widgets/CellGrid.h"

QString SystemSummaryText(std::int32_t rows, std::int32_t coupons)
{
    // Half a krona a row: 7 rows give 3 kronor and "50", so the text ends "3,50 kr".
    const std::int32_t kronor = rows / 2;
    const QString ore = rows % 2 != 0 ? QStringLiteral("50") : QStringLiteral("00");
    return QStringLiteral("%1%2%3 kup.   %4,%5 kr")
        .arg(rows)
        .arg(rows == 1 ? QStringLiteral(" rad, ") : QStringLiteral(" rader, "))
        .arg(coupons)
        .arg(kronor)
        .arg(ore);
}

void ShowSystemSummary()
{
    Model().setText(MainText::RowSummary, SystemSummaryText(G.RowCount, G.CouponCount));
}

void ShowSystemHorseShare() { Model().announceHorseShares(); }

void ShowHorseShares(CellGrid* grid)
{
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            grid->setCaption(grid->indexOf(r, h), PaddedNumber(G.SystemHorseShare[r][h]));
}
