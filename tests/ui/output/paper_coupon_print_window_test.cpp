/*
 * Tests the paper coupon's layer below its window. MarkCouponGrid turns a coupon's marks and
 * reserves into grid cells; CellBase and PlacePoint turn cells into device points and apply the
 * FillSettings corrections. BuildFillSettings and ReadFillSettings carry the settings to and from
 * text lines. PrintPaperCoupons and PrintTestCoupon draw onto a RecordingCanvas, whose recorded
 * lines, texts and pages are checked. TenPerMm gives a device of 10 pixels a millimetre, so
 * expected places read directly in tenths of a millimetre.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/CouponCell.h"
#include "core/SharedData.h"
#include "output/PaperCoupon.h"
#include "RecordingCanvas.h"
#include "support/ScriptedDialogs.h"

namespace {

// Lists each set cell as (column, row), scanning row by row and left to right; the expected
// vectors below rely on this order and on the column coming first.
std::vector<std::pair<int, int>> MarkedCells(const CouponGrid& g)
{
    std::vector<std::pair<int, int>> out;
    for (int r = 0; r < CouponGridRows; ++r)
        for (int c = 0; c < CouponGridColumns; ++c)
            if (g.cell[r][c])
                out.emplace_back(c, r);
    return out;
}

// 10 pixels a millimetre both ways.
FillDevice TenPerMm(const FillSettings& s) { return ComputeFillDevice(2100, 210, 2970, 297, s); }

}  // namespace

TEST(PaperCouponGrid, HorsesReservesOrderBoxAndWeekday)
{
    byte marks[9][16] = {};
    byte reserves[9][3] = {};
    marks[8][15] = 1;
    marks[1][5] = 1;
    reserves[2][1] = 3;
    reserves[2][2] = 11;
    // Marks [8][15] and [1][5] land at cells [3][30] and [1][0]. The reserves 3 and 11 of entry 2
    // mark column 6 and the order box [9][5]. The last argument is the weekday, whose cell in row
    // 10 sits at column 16 plus the weekday: 1 gives 17, and 7 gives 23 below.
    CouponGrid g = MarkCouponGrid(marks, reserves, 2, 1);
    EXPECT_TRUE(g.cell[3][30]);
    EXPECT_TRUE(g.cell[1][0]);
    EXPECT_TRUE(g.cell[5][6]);
    EXPECT_TRUE(g.cell[7][6]);
    EXPECT_TRUE(g.cell[9][5]);
    EXPECT_FALSE(g.cell[9][6]);
    EXPECT_TRUE(g.cell[10][17]);  // Monday
    // Reserves 11 then 3: the same cells, the other order box.
    reserves[2][1] = 11;
    reserves[2][2] = 3;
    g = MarkCouponGrid(marks, reserves, 2, 7);
    EXPECT_TRUE(g.cell[5][6] && g.cell[7][6]);
    EXPECT_TRUE(g.cell[9][6]);
    EXPECT_FALSE(g.cell[9][5]);
    EXPECT_TRUE(g.cell[10][23]);  // Sunday

    // No reserves: rows 5..9 stay empty; no weekday: row 10 too.
    g = MarkCouponGrid(marks, reserves, 1, 0);
    const auto cells = MarkedCells(g);
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{0, 1}, {30, 3}}));
}

TEST(PaperCouponGrid, TestPattern)
{
    const CouponGrid g = TestCouponGrid();
    int horses = 0, reserveCells = 0, boxes = 0;
    // Rows 0 to 3 hold horses, 4 to 8 reserves and 9 the order boxes; no test cell may reach row
    // 10, where the weekday goes.
    for (const auto& [c, r] : MarkedCells(g)) {
        if (r <= 3)
            ++horses;
        else if (r <= 8)
            ++reserveCells;
        else
            ++boxes;
        EXPECT_LT(r, 10);
    }
    EXPECT_EQ(horses, 8 * 4 + 4);
    EXPECT_EQ(reserveCells, 4);
    EXPECT_EQ(boxes, 8);
}

TEST(PaperCouponPlacing, CorrectionsMoveStrokesAsTheSettingsSay)
{
    FillSettings s;
    FillDevice dev = TenPerMm(s);
    EXPECT_EQ(dev.lm, 100);
    EXPECT_EQ(dev.tm, 100);
    EXPECT_EQ(dev.sl, 40);
    EXPECT_NEAR(dev.cp, 44.4, 1e-9);

    // Defaults move nothing.
    const QPoint c31 = CellBase(dev, 31, 2);
    // Column 31 lies 31 x 44.4 = 1376.4 pixels right of the 100-pixel margin, which rounds to
    // 1476; row 2 lies 127 pixels below the top margin.
    EXPECT_EQ(c31, QPoint(1476, 100 + 127));
    EXPECT_EQ(PlacePoint(dev, s, c31.x(), c31.y()), c31);

    struct Case {
        const char* what;
        FillSettings s;
        QPoint base, moved;
    };
    FillSettings wide;
    wide.width = 1700;
    FillSettings sideways;
    sideways.shiftAcross = 10;
    FillSettings down;
    down.shiftDown = 20;
    FillSettings tilted;
    tilted.rotation = 16;
    // Each correction grows with distance from the margin and is zero at the margin. A shift of 10
    // is reached in full at 80 mm and is half of that at 40 mm. A rotation of 16 lifts a point 16
    // pixels at 160 mm. For the width, 1376.4 x 1700 / 1600 = 1462.4, which is 86 pixels further.
    const Case cases[] = {
        {"width 1700, column 31: about 8.6 mm", wide, c31, c31 + QPoint(86, 0)},
        {"shift 10 at 80 mm", sideways, QPoint(900, 300), QPoint(910, 300)},
        {"shift 10 at the margin", sideways, QPoint(100, 300), QPoint(100, 300)},
        {"shift 10 at 40 mm: half", sideways, QPoint(500, 300), QPoint(505, 300)},
        {"shift down 20 at 29 mm", down, QPoint(500, 390), QPoint(500, 410)},
        {"rotation 16 at 160 mm", tilted, QPoint(1700, 300), QPoint(1700, 284)},
        {"rotation 16 at the margin", tilted, QPoint(100, 300), QPoint(100, 300)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlacePoint(TenPerMm(c.s), c.s, c.base.x(), c.base.y()), c.moved) << c.what;
}

TEST(PaperCouponPlacing, TextBases)
{
    const FillDevice dev = TenPerMm(FillSettings{});
    // Each digit fewer moves a number right by half a pitch: 150 has none, 50 one and 9 two.
    const int halfPitch = 22;  // nearest(0.5 x 44.4)
    // A two-digit count starts half a pitch further left.
    EXPECT_EQ(RaceCountBase(dev, 3, 6).x() - RaceCountBase(dev, 3, 12).x(), halfPitch);
    EXPECT_EQ(RaceCountBase(dev, 1, 6), QPoint(67 + 100 - 62, 250 + 100));
    EXPECT_EQ(RowsNumberBase(dev, 150).x(), 1421 + 100 - 89);
    EXPECT_EQ(RowsNumberBase(dev, 50).x(), RowsNumberBase(dev, 150).x() + halfPitch);
    EXPECT_EQ(RowsNumberBase(dev, 9).x(), RowsNumberBase(dev, 150).x() + 2 * halfPitch);
    FillSettings s;
    EXPECT_EQ(LabelPosition(dev, s), QPoint(1100 + 100, 650 + 100));
}

TEST(PaperCouponSettings, RoundTripShortAndDamagedFiles)
{
    FillSettings s;
    s.left = 120;
    s.top = 80;
    s.width = 1650;
    s.height = 600;
    s.shiftAcross = -5;
    s.rotation = 3;
    s.thickness = -2;
    s.numbered = false;
    s.fontName = "Arial";
    s.fontSize = 12;
    s.style.bold = true;
    s.portrait = false;
    s.spare = 77;
    const QStringList lines = BuildFillSettings(s);
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[0], "80");
    EXPECT_EQ(lines[1], "120");
    EXPECT_EQ(lines[6], "ja");
    EXPECT_EQ(lines[7], "ny");
    EXPECT_EQ(lines[10], "Landscape");
    EXPECT_EQ(lines[19], "Nej");

    FillSettings back;
    ReadFillSettings(lines, back);
    EXPECT_EQ(BuildFillSettings(back), lines);

    // Ten lines: the first ten settings, then the size becomes 10.
    FillSettings ten;
    // Only the first ten lines are read; the fields after them keep their defaults, except the
    // font size, which becomes 10.
    ReadFillSettings(lines.mid(0, 10), ten);
    EXPECT_EQ(ten.left, 120);
    EXPECT_EQ(ten.width, 1650);
    EXPECT_EQ(ten.fontName, "Arial");
    EXPECT_EQ(ten.fontSize, 10);
    EXPECT_TRUE(ten.portrait);
    EXPECT_TRUE(ten.numbered);

    // A number that cannot be read stops there; numbers out of range are held in it.
    QStringList damaged = lines;
    damaged[2] = "9999";
    damaged[5] = "lång";
    FillSettings part;
    ReadFillSettings(damaged, part);
    EXPECT_EQ(part.height, 680);
    EXPECT_EQ(part.thickness, -2);
    EXPECT_EQ(part.length, 40);
    EXPECT_TRUE(part.fontName.isEmpty());
    EXPECT_EQ(part.fontSize, 10);

    // An unknown coupon type is left as it was; "Portrait" only when it says so.
    damaged = lines;
    // An unknown type keeps the default "ny", and reading goes on past it, so the font size 12
    // still comes back.
    damaged[7] = "gammal";
    FillSettings type;
    ReadFillSettings(damaged, type);
    EXPECT_EQ(type.couponType, "ny");
    EXPECT_EQ(type.fontSize, 12);
}

TEST(PaperCouponPrinting, OneCouponAPageWithCountsRowsAndLabel)
{
    auto d = std::make_unique<SharedData>(16);
    InitGlobalData(*d, 1);
    // Three coupons; coupon 2 plays 1-2-3 in race 1 and 12 in race 8, 1 elsewhere.
    for (int k = 1; k <= 3; ++k)
        for (int r = 1; r <= Races; ++r)
            d->RowStore[r][k] = CouponCell::OfStartNumber(1);
    // Bits 1 to 3 give coupon 2 three horses in race 1. With one horse in each of the other seven
    // races, that makes the 10 horse strokes counted below.
    d->RowStore[1][2] = CouponCell::Encode((1u << 1) | (1u << 2) | (1u << 3));
    d->RowStore[8][2] = CouponCell::OfStartNumber(12);
    d->CouponCount = 3;
    d->ReserveMode = 3;  // fixed 1 and 2
    d->SystemName = "Helg";
    FillSettings s;
    ScriptedDialogs dialogs;

    RecordingCanvas canvas(2100, 2970, 210, 297);
    // Coupons 2 to 3 of 3 make one document, titled with the system name, with one page for each
    // coupon.
    ASSERT_TRUE(PrintPaperCoupons(*d, canvas, s, QFont(), 2, 3, 3));
    EXPECT_EQ(canvas.titles, QStringList{"Helg"});
    EXPECT_EQ(canvas.pagesPerDocument, QList<int>{2});
    int strokesOnFirst = 0;
    for (const DrawnLine& l : canvas.lines) {
        if (l.page == 1)
            ++strokesOnFirst;
        // Every stroke has the default length of 40 pixels and the pen of 10.
        EXPECT_EQ(l.y2 - l.y1, 40);
        EXPECT_EQ(l.pen, 10);
    }
    // 10 horses, 16 reserve cells, 8 order boxes and the weekday.
    EXPECT_EQ(strokesOnFirst, 10 + 16 + 8 + 1);
    EXPECT_EQ(canvas.count("Kup. 2(3)"), 1);
    EXPECT_EQ(canvas.count("Kup. 3(3)"), 1);
    EXPECT_EQ(canvas.count("3"), 2);  // race 1's count on page 1, the rows number on page 1
    EXPECT_EQ(canvas.find("Kup. 3(3)")->page, 2);

    // Reversed range.
    RecordingCanvas none;
    // A reversed range returns false and shows the message without opening any document.
    EXPECT_FALSE(PrintPaperCoupons(*d, none, s, QFont(), 3, 2, 3));
    EXPECT_EQ(dialogs.messages, QStringList{"     Kupongnumren??     "});
    EXPECT_EQ(none.documents, 0);

    // The test coupon: one page, no weekday, no race counts.
    RecordingCanvas test(2100, 2970, 210, 297);
    ASSERT_TRUE(PrintTestCoupon(test, s, QFont()));
    EXPECT_EQ(test.titles, QStringList{"Testkupong"});
    // The test coupon has one stroke per test-grid cell, 36 + 4 + 8, and exactly two texts. Its
    // label lies 178 pixels right of the rows number, on the same baseline.
    EXPECT_EQ(test.lines.size(), 8 * 4 + 4 + 4 + 8);
    ASSERT_NE(test.find("147456"), nullptr);
    ASSERT_NE(test.find("Kup. 1"), nullptr);
    EXPECT_EQ(test.find("Kup. 1")->x, test.find("147456")->x + 178);
    EXPECT_EQ(test.find("Kup. 1")->y, test.find("147456")->y);
    EXPECT_EQ(test.texts.size(), 2);
}
