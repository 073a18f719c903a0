/*
 * Checks the grading report's text lines and heading, built from a SharedData filled by hand. The
 * first test expects the exact lines without payouts, then the class lines with per-row payouts
 * and the total text. The second test checks name and date pairs against the heading.
 */
#include <gtest/gtest.h>

#include "core/SharedData.h"
#include "grading/GradingReport.h"

namespace {

TEST(GradingReport, LinesWithAndWithoutPayouts)
{
    SharedData d(4);
    InitGlobalData(d, 1);
    d.SystemName = QStringLiteral("Lördag");
    d.SystemDate = QStringLiteral("2026-12-12");
    d.RowCount = 1234;
    d.CouponCount = 56;
    const byte row[9] = {0, 3, 1, 12, 0, 5, 7, 2, 15};
    std::copy(std::begin(row), std::end(row), d.CorrectRow);
    // RowsByCorrect[1] is printed as the 7-correct line, [2] as 6 correct and [3] as 5 correct.
    d.RowsByCorrect[1] = 2;
    d.RowsByCorrect[2] = 17;
    d.RowsByCorrect[3] = 140;

    QStringList unpaid = GradingReportLines(d, QStringLiteral("0"));
    const QStringList expectedUnpaid = {
        QStringLiteral("Lördag  2026-12-12"), QString(),
        QStringLiteral("Storlek: 1234 rader, 56 kuponger."), QString(),
        QStringLiteral("Rätt rad: 3, 1, 12, 0, 5, 7, 2, 15"), QString(),
        QStringLiteral("   7 rätt: 2 st"), QStringLiteral("   6 rätt: 17 st"), QStringLiteral("   5 rätt: 140 st"),
        QString(), QStringLiteral("   Vinst:  ? kr"), QString(),
    };
    EXPECT_EQ(unpaid, expectedUnpaid);

    // Payouts run the other way: Payouts[3] appears on the 7-correct line, Payouts[2] on the
    // 6-correct line, and the unset Payouts[1] prints as 0 on the 5-correct line.
    d.Payouts[3] = 5120;
    d.Payouts[2] = 88;
    // The total is printed as given, while "0" above printed " ? kr".
    const QStringList paid = GradingReportLines(d, QStringLiteral("11736"));
    EXPECT_EQ(paid[6], QStringLiteral("   7 rätt: 2 st  á 5120 kr"));
    EXPECT_EQ(paid[7], QStringLiteral("   6 rätt: 17 st  á 88 kr"));
    EXPECT_EQ(paid[8], QStringLiteral("   5 rätt: 140 st  á 0 kr"));
    EXPECT_EQ(paid[10], QStringLiteral("   Vinst: 11736 kr."));
}

TEST(GradingReport, HeadingStandsInForMissingNameAndDate)
{
    SharedData d(4);
    InitGlobalData(d, 1);
    struct Case {
        const char *name, *date, *heading;
    };
    // "NN" and "DD" count as no name and no date. With no name the default heading is used,
    // followed by the date when there is one; a name shows alone, with "DD" or an empty date
    // dropped.
    const Case cases[] = {
        {"", "", "Valdra V75"},           {"NN", "DD", "Valdra V75"},     {"NN", "1/2", "Valdra V75  1/2"},
        {"Mitt", "DD", "Mitt"},           {"Mitt", "", "Mitt"},
    };
    for (const Case& c : cases) {
        d.SystemName = QString::fromLatin1(c.name);
        d.SystemDate = QString::fromLatin1(c.date);
        EXPECT_EQ(GradingReportHeading(d), QString::fromLatin1(c.heading)) << c.name << "/" << c.date;
    }
}

}  // namespace
