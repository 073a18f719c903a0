/*
 * Checks the ledger, a grid of 100 rows of five text cells. LedgerLines flattens the grid into 500
 * file lines and FillLedger reads them back. The test also checks the page arithmetic that
 * ComputeLedgerPage and PlaceLedgerRows use to lay the ledger out for printing.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/TextFile.h"
#include "grading/Ledger.h"

namespace {

TEST(Ledger, FileRoundTripKeepsEveryCellExactly)
{
    LedgerCells cells;
    cells[0] = {QStringLiteral("2026-12-12"), QStringLiteral(" 400 "), QStringLiteral("0"), QStringLiteral("-400"),
                QStringLiteral("Åby, två kuponger  ")};
    cells[57][4] = QStringLiteral("  ");
    cells[99][0] = QStringLiteral("sista");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bok.eko"));
    ASSERT_TRUE(TextFile::Write(path, LedgerLines(cells)));
    QStringList lines;
    ASSERT_TRUE(TextFile::Read(path, LedgerFileKind, lines));
    ASSERT_EQ(lines.size(), 500);
    EXPECT_EQ(lines[4], QStringLiteral("Åby, två kuponger  "));
    EXPECT_EQ(lines[499 - 4], QStringLiteral("sista"));
    LedgerCells back;
    EXPECT_TRUE(FillLedger(back, lines));
    EXPECT_EQ(back, cells);

    const QStringList empty = LedgerLines(LedgerCells{});
    EXPECT_EQ(empty.size(), 500);
    EXPECT_TRUE(std::all_of(empty.begin(), empty.end(), [](const QString& s) { return s.isEmpty(); }));
}

TEST(Ledger, ShortAndLongFiles)
{
    QStringList seven;
    for (int i = 1; i <= 7; ++i)
        seven << QString::number(i);
    LedgerCells cells;
    // Seven lines fill the first row and two cells of the second, the remaining cells stay empty,
    // and FillLedger reports false.
    EXPECT_FALSE(FillLedger(cells, seven));
    EXPECT_EQ(cells[0][4], QStringLiteral("5"));
    EXPECT_EQ(cells[1][1], QStringLiteral("7"));
    EXPECT_TRUE(cells[1][2].isEmpty());

    QStringList long_;
    for (int i = 0; i < 600; ++i)
        long_ << QStringLiteral("c%1").arg(i);
    // Six hundred lines are enough, so it reports true; lines after the 500th are ignored.
    EXPECT_TRUE(FillLedger(cells, long_));
    EXPECT_EQ(cells[99][4], QStringLiteral("c499"));
}

TEST(Ledger, PageLayoutAndBreaks)
{
    // 4,800 x 6,800 pixels over 203 x 288 mm at 9 points.
    const LedgerPageLayout p = ComputeLedgerPage(4800, 6800, 203, 288, 9);
    // f ≈ 9 × 23.61 / 2.54 ≈ 83.66 pixels, so the pitch f + f/6 ≈ 97.6 rounds to 98, and (6800 −
    // 472) / 97.6 gives 64 lines, 472 being twice the margin of 236.
    EXPECT_NEAR(p.f, 9 * (6800 / 288.0) / 2.54, 1e-9);
    EXPECT_EQ(p.pitch, 98);
    EXPECT_EQ(p.top, 236);
    EXPECT_EQ(p.left, 236);
    EXPECT_EQ(p.linesPerPage, int((6800 - 472) / (p.f + p.f / 6)));

    LedgerPageLayout small = p;
    small.linesPerPage = 5;  // three rows a page
    int pages = 0;
    auto places = PlaceLedgerRows(small, 6, &pages);
    ASSERT_EQ(places.size(), 6u);
    // Each page's first row sits one pitch below the top margin, leaving that line free above it.
    EXPECT_EQ(places[0].y, p.top + p.pitch);
    EXPECT_EQ(places[2].y, p.top + 3 * p.pitch);
    // Pages are counted from 0, so the fourth row opens the second page.
    EXPECT_EQ(places[3].page, 1);
    EXPECT_EQ(places[3].y, p.top + p.pitch);
    EXPECT_TRUE(places[2].pageBreakAfter);
    EXPECT_TRUE(places[5].pageBreakAfter);  // a full last page still turns: headings alone follow
    EXPECT_EQ(pages, 3);

    PlaceLedgerRows(small, 0, &pages);
    EXPECT_EQ(pages, 1);
    // With room for only two lines no row ever breaks a page, so all ten rows go down a single
    // page, one pitch apart.
    small.linesPerPage = 2;  // never turns
    places = PlaceLedgerRows(small, 10, &pages);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(places[9].y, p.top + 10 * p.pitch);
}

}  // namespace
