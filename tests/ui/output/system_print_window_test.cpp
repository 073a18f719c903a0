#include <gtest/gtest.h>

#include <memory>

#include "core/CouponCell.h"
#include "core/SharedData.h"
#include "output/PrintLayout.h"
#include "output/SystemPrint.h"
#include "RecordingCanvas.h"
#include "support/ScriptedDialogs.h"

namespace {

int RoundHalf(int rows) { return rows * 41; }

std::uint16_t Bits(std::initializer_list<int> horses)
{
    std::uint16_t b = 0;
    for (int h : horses)
        b |= static_cast<std::uint16_t>(1u << h);
    return b;
}

class SystemPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        d = std::make_unique<SharedData>(64);
        InitGlobalData(*d, 1);
        o.printFont = QFont(QStringLiteral("Arial"));
        o.printFont.setPointSize(9);
        o.metricSize = 9;
        o.ownText = false;
    }
    // Coupon k plays the given horses in race 1 and horse 1 in the other races.
    void setCoupon(int k, std::initializer_list<int> race1)
    {
        d->RowStore[1][k] = CouponCell::Encode(Bits(race1));
        for (int r = 2; r <= Races; ++r)
            d->RowStore[r][k] = CouponCell::Encode(Bits({1}));
        d->CouponCount = std::max(d->CouponCount, k);
        d->RowCount += static_cast<int>(race1.size());
        d->SystemExists = 1;
    }

    std::unique_ptr<SharedData> d;
    SystemPrintOptions o;
    RecordingCanvas canvas;
    ScriptedDialogs dialogs;
};

}  // namespace

TEST(PrintLayout, FeeSteps)
{
    struct Case {
        int rows, fee;
    };
    for (const Case c : {Case{0, 0}, Case{1, 2}, Case{99, 2}, Case{100, 4}, Case{250, 5}, Case{999, 16},
                         Case{1099, 17}, Case{1100, 19}, Case{1299, 20}, Case{1300, 23}, Case{1499, 23},
                         Case{1500, 25}, Case{1000000, 25}})
        EXPECT_EQ(CouponFee(c.rows), c.fee) << c.rows;
}

TEST(PrintLayout, StakeTitleAndGeometry)
{
    EXPECT_EQ(StakeLine(7, 2), QStringLiteral("Insats 3,50 kr + kup.avgifter 2 kr = 5,50 kr"));
    EXPECT_EQ(StakeLine(8, 2), QStringLiteral("Insats 4 kr + kup.avgifter 2 kr = 6 kr"));
    EXPECT_EQ(StakeLine(0, 0), QStringLiteral("Insats 0 kr + kup.avgifter 0 kr = 0 kr"));

    EXPECT_EQ(PrintTitle("NN", "DD"), QString::fromUtf8("Valdra för V85"));
    EXPECT_EQ(PrintTitle("", "3 maj"), QString::fromUtf8("Valdra för V85  3 maj"));
    EXPECT_EQ(PrintTitle("Lördag", ""), QString::fromUtf8("Lördag"));

    // 10 pixels a millimetre, 9 points: f = 35.43, "Normal" adds f / 6.
    const PrintGeometry g = ComputePrintGeometry(2000, 2800, 200, 280, 9, LineSpacing::Normal, {10, 20, 15, 5}, false);
    EXPECT_NEAR(g.f, 35.433, 0.001);
    EXPECT_EQ(g.L, 41);
    EXPECT_EQ(g.mT, 100);
    EXPECT_EQ(g.mB, 200);
    EXPECT_EQ(g.mL, 150);
    EXPECT_EQ(g.mR, 50);
    EXPECT_EQ(g.N, 60);  // 2500 / 41.34
    EXPECT_EQ(g.penWidth, 2);
    EXPECT_EQ(g.P, 41 - 37);
    EXPECT_EQ(ComputePrintGeometry(2000, 2800, 200, 280, 9, LineSpacing::Small, {}, true).penWidth, 4);
    EXPECT_EQ(ComputePrintGeometry(2000, 2800, 200, 280, 9, LineSpacing::ExtraLarge, {}, false).L, 61);

    // Blocks of 300 with a least gap of 20 in 1300: four fit (the remainder 20 is
    // less than a block, the plain division gives 4), gap (1300 - 1200) / 3.
    const BlockRow four = ArrangeBlocks(1300, 300, 20);
    EXPECT_EQ(four.perRow, 4);
    EXPECT_EQ(four.gap, 33);
    // A block wider than the page still gets a row of its own.
    EXPECT_EQ(ArrangeBlocks(100, 300, 20).perRow, 1);
}

TEST(PrintLayout, SettingsFileRoundTripAndDamage)
{
    PrintSettings s;
    s.ranking = false;
    s.top = 12;
    s.bottom = 7;
    s.left = 3;
    s.right = 4;
    s.spacing = LineSpacing::Large;
    s.fontName = "Courier New";
    s.fontSize = 11;
    s.style.bold = s.style.italic = true;
    s.portrait = false;
    const QStringList lines = BuildPrintSettings(s);
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[0], "ejRank");
    EXPECT_EQ(lines[10], "stort");
    EXPECT_EQ(lines[13], "Landscape");
    EXPECT_EQ(lines[14], "Fet");
    EXPECT_EQ(lines[16], "ejUnderstruken");

    PrintSettings back;
    ReadPrintSettings(lines, back);
    EXPECT_FALSE(back.ranking);
    EXPECT_TRUE(back.winners);
    EXPECT_EQ(back.top, 12);
    EXPECT_EQ(back.right, 4);
    EXPECT_EQ(back.spacing, LineSpacing::Large);
    EXPECT_EQ(back.fontName, "Courier New");
    EXPECT_EQ(back.fontSize, 11);
    EXPECT_TRUE(back.style.bold && back.style.italic && !back.style.underline && !back.style.strikeOut);

    // A bad margin zeroes only that margin.
    QStringList damaged = lines;
    damaged[7] = "x";
    PrintSettings partly;
    partly.bottom = 9;
    ReadPrintSettings(damaged, partly);
    EXPECT_EQ(partly.bottom, 0);
    EXPECT_EQ(partly.left, 3);
    EXPECT_EQ(partly.fontSize, 11);

    // A size that is no number ends the reading: styles stay as they were.
    damaged = lines;
    damaged[12] = "elva";
    PrintSettings stopped;
    stopped.style.underline = true;
    ReadPrintSettings(damaged, stopped);
    EXPECT_EQ(stopped.fontName, "Courier New");
    EXPECT_FALSE(stopped.fontSizeRead);
    EXPECT_TRUE(stopped.style.underline);

    // A short file keeps the rest; rubbish lines are taken as "not ticked".
    PrintSettings shortFile;
    ReadPrintSettings({"Rank", "?", "ejVinnare"}, shortFile);
    EXPECT_TRUE(shortFile.ranking);
    EXPECT_FALSE(shortFile.chances);
    EXPECT_FALSE(shortFile.winners);
    EXPECT_TRUE(shortFile.conditions);
}

TEST_F(SystemPrinting, NoSystemPrintsHeadingAndZeroStakeOnly)
{
    d->SystemName = "NN";
    d->SystemDate = "DD";
    o.ranking = o.winners = o.groupConditions = false;
    EXPECT_EQ(PrintSystem(*d, canvas, o), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    ASSERT_NE(canvas.find(QString::fromUtf8("Valdra för V85")), nullptr);
    EXPECT_EQ(canvas.find(QString::fromUtf8("Valdra för V85"))->text, QString::fromUtf8("Valdra för V85"));
    EXPECT_TRUE(canvas.find(QString::fromUtf8("Valdra"))->bold);
    EXPECT_EQ(canvas.find("Storlek"), nullptr);
    ASSERT_NE(canvas.find("Insats"), nullptr);
    EXPECT_EQ(canvas.find("Insats")->text, QStringLiteral("Insats 0 kr + kup.avgifter 0 kr = 0 kr"));
    EXPECT_EQ(canvas.find("Kupong"), nullptr);
    EXPECT_TRUE(d->SystemDate.isEmpty());
}

TEST_F(SystemPrinting, SizeStakeAndCouponBlocks)
{
    // Six coupons of 1, 2, 1, 1, 1, 1 rows.
    setCoupon(1, {3});
    setCoupon(2, {3, 12});
    for (int k = 3; k <= 6; ++k)
        setCoupon(k, {5});
    d->SystemName = "Lördag";
    d->SystemDate = "3 maj";
    o.ranking = o.winners = o.groupConditions = false;
    PrintSystem(*d, canvas, o);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    ASSERT_NE(canvas.find(QString::fromUtf8("Lördag")), nullptr);
    EXPECT_EQ(canvas.find(QString::fromUtf8("Lördag"))->text, QString::fromUtf8("Lördag  3 maj"));
    // Geometry: L = 41, margins 0.
    EXPECT_EQ(canvas.find("Storlek")->text, QStringLiteral("Storlek: 7 rader, 6 kuponger."));
    EXPECT_EQ(canvas.find("Storlek")->y, 62);  // Round(1.5 x 41)
    EXPECT_EQ(canvas.find("Insats")->text, QStringLiteral("Insats 3,50 kr + kup.avgifter 12 kr = 15,50 kr"));
    EXPECT_EQ(canvas.find("Insats")->y, 102);

    // Block width: "Avd 1: " 70 + "x5x5x2x2=444 r" 140, no reserves = 210; gap
    // "ÅÅ" 20: 2000 / 230 = 8 a row, all six on one row.
    const DrawnText* first = canvas.find("Kupong 1");
    const DrawnText* sixth = canvas.find("Kupong 6");
    ASSERT_TRUE(first && sixth);
    EXPECT_TRUE(first->bold);
    EXPECT_EQ(first->x, 0);
    // Below the stake: bottom = 4.5 L - L, then 1.7 L further down.
    EXPECT_EQ(first->y, 143 + 70);
    EXPECT_EQ(sixth->y, first->y);
    EXPECT_EQ(sixth->x, 5 * (210 + 46));  // gap Round(320 / 7)
    EXPECT_NE(canvas.find(" 3 12"), nullptr);
    EXPECT_EQ(canvas.count("2x1x1x1x1x1x1x1 = 2 r"), 1);
    EXPECT_EQ(canvas.find("Reserv"), nullptr);
}

TEST_F(SystemPrinting, CouponRowsWrapAndReserveColumn)
{
    for (int k = 1; k <= 6; ++k)
        setCoupon(k, {1, 2});
    d->ReserveMode = 3;  // fixed pair 1 and 2; race 1 has none free, the others 2 then 0
    d->FixedReserves[1][1] = 0;
    d->FixedReserves[1][2] = 7;
    o.ranking = o.winners = o.groupConditions = false;
    // 1000 pixels across: blocks of 70 + 140 + 70 = 280 with gap 20: 3 a row.
    RecordingCanvas narrow(1000, 2800, 100, 280);
    PrintSystem(*d, narrow, o);
    const DrawnText* c1 = narrow.find("Kupong 1");
    const DrawnText* c4 = narrow.find("Kupong 4");
    ASSERT_TRUE(c1 && c4);
    EXPECT_EQ(c4->x, 0);
    EXPECT_EQ(c4->y, c1->y + 70 + 435);  // Round(1.7 L) + Round(10.6 L)
    ASSERT_NE(narrow.find("Reserv"), nullptr);
    EXPECT_EQ(narrow.count("7 0"), 6);  // race 1: the second fixed reserve only, 0 for the empty slot
}

TEST_F(SystemPrinting, WrongRangeTooSmallAreaAndRowSum)
{
    setCoupon(1, {1});
    o.allCoupons = false;
    o.fromCoupon = 5;
    o.toCoupon = 3;
    EXPECT_EQ(PrintSystem(*d, canvas, o), 0);
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8(CouponRangeWrongMessage)});

    // Without the coupon section the same range prints.
    o.coupons = false;
    EXPECT_EQ(PrintSystem(*d, canvas, o), 1);
    o.coupons = true;
    o.allCoupons = true;

    dialogs.messages.clear();
    o.margins = {130, 130, 0, 0};  // fewer than 18 lines
    EXPECT_EQ(PrintSystem(*d, canvas, o), 0);
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8(PrintAreaTooSmallMessage)});

    dialogs.messages.clear();
    o.margins = {};
    d->RowCount = 5;  // the coupons hold 1 row: one message, and no copy is begun
    o.copies = 3;
    const int begun = canvas.documents;
    EXPECT_EQ(PrintSystem(*d, canvas, o), 0);
    EXPECT_EQ(canvas.documents, begun);
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8(RowSumWrongMessage)});

    o.copies = 0;
    dialogs.messages.clear();
    EXPECT_EQ(PrintSystem(*d, canvas, o), 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SystemPrinting, RankingWinnersAndGroupConditions)
{
    for (int r = 1; r <= Races; ++r) {
        d->HorseGroups[r][0][1] = 1;
        d->HorseGroups[r][0][2] = 2;
    }
    for (int n = 1; n <= MaxStartNr; ++n)
        d->HorseGroups[3][0][n] = 1;  // race 3: every horse in A
    // Count 0 of A allowed, count 8 of A allowed but locked.
    d->WinnerCountAllowed[0][1] = 1;
    d->WinnerCountLocked[0][1] = 0;
    d->WinnerCountAllowed[8][1] = 1;
    d->WinnerCountLocked[8][1] = 1;
    for (int k = 1; k <= 7; ++k)
        d->WinnerCountAllowed[k][1] = 0;
    for (int gr = 2; gr <= 4; ++gr)
        for (int k = 0; k <= 8; ++k)
            d->WinnerCountAllowed[k][gr] = 0;
    // Five group conditions.
    for (int c = 1; c <= 5; ++c) {
        d->ConditionCells[0][0][c] = 1;
        d->ConditionCells[c][1][c] = 1;
        for (int k = 2; k <= 8; ++k)
            d->ConditionCountDisabled[k][c] = 1;
        d->ConditionCountDisabled[0][c] = d->ConditionCountDisabled[1][c] = 0;
        d->ConditionCounts[1][c] = 1;  // count 1 forbidden: only 0 printed
    }
    d->ConditionUsedCount = 5;

    PrintSystem(*d, canvas, o);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    ASSERT_NE(canvas.find("Ranking"), nullptr);
    // A = 2000 - 130 = 1870, quarter 467: the 15 numbers of race 3 (" 1 2 .. 15",
    // 360 wide) fit the quarter less a gap, so they stay on one line.
    EXPECT_NE(canvas.find(" 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"), nullptr);
    // Winner table beside the ranking, digits only where allowed and unlocked.
    const DrawnText* winners = canvas.find("Vinnare");
    ASSERT_NE(winners, nullptr);
    EXPECT_EQ(winners->y, canvas.find("Ranking")->y);
    EXPECT_GT(winners->x, canvas.find("Ranking")->x);
    int zeros = 0, eights = 0;
    for (const DrawnText& t : canvas.texts) {
        if (t.x > winners->x && t.x < winners->x + 200) {
            zeros += t.text == "0";
            eights += t.text == "8";
        }
    }
    EXPECT_EQ(zeros, 1);
    EXPECT_EQ(eights, 0);
    // The group conditions: heading with the count, a plain one for a later band.
    EXPECT_EQ(canvas.count(QString::fromUtf8("Villkor på ABCD, 5 st")), 1);
    EXPECT_EQ(canvas.count(QString::fromUtf8("Villkor på ABCD")), 0);

    // 700 wide: the winner table goes below the ranking, two group tables fit
    // beside it, the rest go to a band of their own with the plain heading.
    RecordingCanvas narrow(700, 2800, 70, 280);
    PrintSystem(*d, narrow, o);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_GT(narrow.find("Vinnare")->y, narrow.find("Ranking")->y);
    EXPECT_EQ(narrow.count(QString::fromUtf8("Villkor på ABCD, 5 st")), 1);
    EXPECT_EQ(narrow.count(QString::fromUtf8("Villkor på ABCD")), 1);
    for (const DrawnText& t : narrow.texts) {
        if (t.text == QString::fromUtf8("Villkor på ABCD")) {
            EXPECT_GT(t.y, narrow.find("Vinnare")->y);
        }
    }
}

TEST_F(SystemPrinting, RankingWrapsWideGroupsOnANarrowPage)
{
    // Races 1, 2, 3 and 4 hold all fifteen horses in groups B, C, A and D.
    const int groupOfRace[5] = {0, 2, 3, 1, 4};
    for (int r = 1; r <= 4; ++r)
        for (int n = 1; n <= MaxStartNr; ++n)
            d->HorseGroups[r][0][n] = static_cast<byte>(groupOfRace[r]);
    o.winners = o.groupConditions = false;
    // 1100 wide: A = 970, quarter 242; every full column (360) is split after 9.
    RecordingCanvas narrow(1100, 2800, 110, 280);
    PrintSystem(*d, narrow, o);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(narrow.count(" 1 2 3 4 5 6 7 8 9"), 4);
    EXPECT_EQ(narrow.count(" 10 11 12 13 14 15"), 4);
    // Group A's column starts at "   Avd 5:  "; race 3 takes two lines there.
    QList<DrawnText> columnA;
    for (const DrawnText& t : narrow.texts)
        if (t.x == 110 && !t.text.isEmpty())
            columnA << t;
    ASSERT_EQ(columnA.size(), 2);
    EXPECT_EQ(columnA[0].text, QStringLiteral(" 1 2 3 4 5 6 7 8 9"));
    EXPECT_EQ(columnA[1].text, QStringLiteral(" 10 11 12 13 14 15"));
    EXPECT_EQ(columnA[1].y, columnA[0].y + 41);
}

TEST_F(SystemPrinting, ConditionSectionTexts)
{
    o.ranking = o.winners = o.groupConditions = false;
    o.startNrActive = o.pointsActive = o.otherActive = o.payoutActive = true;
    // Start-number condition 2: marks in races 2 and 5, counts 3..8 disabled.
    d->StartNrCondActive[2] = 1;
    d->StartNrCondActiveCount = 1;
    d->StartNrCondMarks[2][4][2] = 1;
    d->StartNrCondMarks[5][7][2] = 1;
    for (int k = 0; k <= 8; ++k)
        d->StartNrCondDisabled[k][2] = k >= 3;
    // Points conditions 4 and 9.
    d->PointsConditionActive[4] = d->PointsConditionActive[9] = 1;
    d->ActivePointsConditionCount = 2;
    d->PointsSumActive[4] = 1;
    d->PointsSumRequire[4] = 0;
    d->PointsSumMin[4] = 300;
    d->PointsSumMax[4] = 700;
    d->PointsProductActive[9] = 1;
    d->PointsProductRequire[9] = 1;
    d->PointsProductMinMantissa[9] = 5;
    d->PointsProductMinExponent[9] = 0;
    d->PointsProductMaxMantissa[9] = 2;
    d->PointsProductMaxExponent[9] = 6;
    d->PointsConditionComment[9] = "favoriter";
    // Other conditions: all pairs allowed, triples 1 forbidden, quads all forbidden.
    d->TripleCountForbidden[1] = 1;
    for (int j = 0; j <= 2; ++j)
        d->QuadCountForbidden[j] = 1;
    d->NumberCountForbidden[3][2] = d->NumberCountForbidden[3][5] = 1;
    d->PayoutMin = 1000;
    d->PayoutMax = 50000;

    PrintSystem(*d, canvas, o);
    EXPECT_EQ(canvas.count(QString::fromUtf8("Villkor på startnr, 1 st aktiv")), 1);
    const DrawnText* race2 = canvas.find(" 4  ");
    ASSERT_NE(race2, nullptr);
    EXPECT_NE(canvas.find(" 7  "), nullptr);
    // Counts stand at row 9 - k of the table; only 0, 1 and 2 are printed.
    const int top = race2->y - 82;
    auto printedAt = [&](const QString& text, int y) {
        for (const DrawnText& t : canvas.texts)
            if (t.text == text && t.y == y)
                return true;
        return false;
    };
    for (int k = 0; k <= 8; ++k)
        EXPECT_EQ(printedAt(QString::number(k), top + RoundHalf(9 - k)), k <= 2) << k;

    EXPECT_EQ(canvas.count(QString::fromUtf8("Villkor på chansvärdering/poäng, 2 st aktiva")), 1);
    EXPECT_EQ(canvas.count("Villkor nr 1.   Radsumma: ej 300-700   . "), 1);
    EXPECT_EQ(canvas.count("Villkor nr 2.   Radprodukt: 5 - 2*10^6. favoriter"), 1);
    EXPECT_EQ(canvas.count(QString::fromUtf8("Tillåtet antal par: 0 1 2 3 4 ")), 1);
    EXPECT_EQ(canvas.count(QString::fromUtf8("Tillåtet antal triss: 0 2 ")), 1);
    EXPECT_EQ(canvas.count(QString::fromUtf8("Tillåtet antal fyrlingar: ")), 1);
    EXPECT_EQ(canvas.count(" 2 5"), 1);
    EXPECT_EQ(canvas.count(" 3"), 1);
    EXPECT_EQ(canvas.count("Utdelning 8 r: 1000 - 50000 kr"), 1);

    // Two active start-number conditions: " st aktiva"; main switches off: no sections.
    d->StartNrCondActive[3] = 1;
    d->StartNrCondActiveCount = 2;
    RecordingCanvas again;
    PrintSystem(*d, again, o);
    EXPECT_EQ(again.count(QString::fromUtf8("Villkor på startnr, 2 st aktiva")), 1);
    o.startNrActive = o.pointsActive = o.otherActive = o.payoutActive = false;
    RecordingCanvas off;
    PrintSystem(*d, off, o);
    EXPECT_EQ(off.find("Villkor"), nullptr);
    EXPECT_EQ(off.find("Utdelning"), nullptr);
}

TEST_F(SystemPrinting, OwnTextRunsOverPages)
{
    o.ranking = o.winners = o.groupConditions = false;
    o.ownText = true;
    o.ownTextFont = QFont("Arial");
    o.ownTextFont.setPointSize(9);  // pitch Round(9 x 10 / 2.54) = 35
    for (int i = 1; i <= 100; ++i)
        o.ownTextLines << QStringLiteral("rad %1").arg(i);
    PrintSystem(*d, canvas, o);
    // Starts two lines below the stake section: 144 + 82 = 226; 2800 - 226 = 2574
    // is 73.5 lines, which rounds to 74 (halves to even), less than 100: a new
    // page first, then 80 a page.
    const DrawnText* first = canvas.find("rad 1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->page, 2);
    EXPECT_EQ(first->y, 0);
    EXPECT_EQ(canvas.find("rad 80")->page, 2);
    EXPECT_EQ(canvas.find("rad 81")->page, 3);
    EXPECT_EQ(canvas.find("rad 81")->y, 0);
    EXPECT_EQ(canvas.pagesPerDocument, QList<int>{3});

    // A font that leaves no whole line on a page still ends, one line a page.
    o.ownTextFont.setPointSize(2000);
    o.ownTextLines = QStringList{"a", "b"};
    RecordingCanvas huge;
    PrintSystem(*d, huge, o);
    EXPECT_EQ(huge.count("b"), 1);
}

// The observer follows the coupons decoded, first for the fees, then copy by
// copy; a stop drops the document under way and begins no further copy. On a
// canvas that keeps the copies in one document (the PDF printer) a stop in the
// second copy drops the first as well.
TEST_F(SystemPrinting, AStopDropsTheDocumentUnderWayAndBeginsNoFurtherCopy)
{
    for (int k = 1; k <= 6; ++k)
        setCoupon(k, {1, 2});
    o.copies = 2;
    struct Stopper : PrintObserver {
        qint64 stopAt;
        QList<qint64> seen;
        qint64 total = 0;
        int idles = 0;
        explicit Stopper(qint64 at) : stopAt(at) {}
        bool stopRequested(qint64 done, qint64 all) override
        {
            seen << done;
            total = all;
            return done == stopAt;
        }
        void idle() override { ++idles; }
    };
    struct Case {
        bool oneDocument;
        qint64 stopAt;
        QList<int> pagesPerDocument;
        int stopped;
    };
    // 6 coupons for the fees, then 6 a copy of one page.
    const Case cases[] = {{false, -1, {1, 1}, 0}, {false, 3, {}, 0}, {false, 8, {}, 1}, {false, 15, {1}, 1},
                          {true, -1, {2}, 0},     {true, 8, {}, 1},  {true, 15, {}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "one document " << c.oneDocument << ", stop at " << c.stopAt);
        RecordingCanvas recorded;
        recorded.oneDocument = c.oneDocument;
        Stopper stopper(c.stopAt);
        EXPECT_EQ(PrintSystem(*d, recorded, o, &stopper), c.pagesPerDocument.size());
        EXPECT_EQ(recorded.pagesPerDocument, c.pagesPerDocument);
        EXPECT_EQ(recorded.stoppedDocuments, c.stopped);
        EXPECT_EQ(stopper.total, 18);
        EXPECT_EQ(stopper.seen.last(), c.stopAt < 0 ? 18 : c.stopAt);
        EXPECT_GT(stopper.idles, 0);  // let go before each document and its end
    }
}
