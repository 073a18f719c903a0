// The race day from the copied start-list page to the graded coupons, through the
// windows and buttons a user presses, checked against counts made row by row.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include <array>
#include <functional>
#include <set>
#include <utility>

#include "core/SharedData.h"
#include "grading/TNesta.h"
#include "grading/TRetta2.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "output/CouponDecoder.h"
#include "platform/Desktop.h"
#include "points/TChansvillkor.h"
#include "points/TInfoutd.h"
#include "points/TUtdelningen.h"
#include "startlists/TData.h"
#include "support/AppWindows.h"
#include "support/ScriptedClipboard.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"
#include "widgets/CellGrid.h"
#include "widgets/WholeNumberSpinBox.h"

namespace {

using Row = std::array<int, 9>;
using Horses = std::array<std::vector<int>, 9>;

// Calls visit once for each full row, one marked horse per race, built by recursing race by race.
// The number of rows is the product of the list sizes, so for the marks below it is
// 3·3·2·2·2·1·1·2 = 144. An empty list in any race gives no rows at all.
void ForEachRow(const Horses& horses, const std::function<void(const Row&)>& visit)
{
    // Index 0 is never written and stays 0, because races run from 1.
    Row row{};
    // r is the race being filled next. Once r passes Races every race holds a horse, and the row
    // is handed to visit.
    std::function<void(int)> race = [&](int r) {
        if (r > Races) {
            visit(row);
            return;
        }
        for (int h : horses[r]) {
            row[r] = h;
            race(r + 1);
        }
    };
    race(1);
}

// Multiplies the chosen horses' bet percents. With zeroAsOne a horse with no percentage counts as
// 1, so the product stays nonzero and the estimate that divides by it stays finite.
double Product(const Row& row, bool zeroAsOne)
{
    double p = 1.0;
    for (int r = 1; r <= Races; ++r) {
        const int v = G.BetPercent[r][row[r]];
        p *= (v == 0 && zeroAsOne) ? 1 : v;
    }
    return p;
}

// The estimate classes of a row by its R: classes 1..14 on R rounded, 15 on R itself.
std::vector<int> Classes(double R)
{
    // floors[0] is never read. The floors fall with k, so the loop stops at the first, and
    // highest, class whose floor the rounded R reaches. R = 700 gives class 14 only, R = 500 gives
    // only 15, and R = 631.6 rounds to 632 and gets both 14 and 15.
    static const double floors[15] = {0,     1137501, 631945, 355470, 199562, 113751, 63195, 35548,
                                      19957, 11376,   6320,   3556,   1997,   1138,   632};
    std::vector<int> c;
    const double rounded = std::nearbyint(R);
    for (int k = 1; k <= 14; ++k)
        if (rounded >= floors[k]) {
            c.push_back(k);
            break;
        }
    // R = 0, as from a row with an unpercented horse, gets no class.
    if (R > 0 && R < 632)
        c.push_back(15);
    return c;
}

void PressBox(int race, int group, int nr)
{
    // Race, group and a two-digit start number, so race 3, group 2, horse 4 names the cell
    // "R3204".
    const QString name = QStringLiteral("R%1%2%3").arg(race).arg(group).arg(nr, 2, 10, QLatin1Char('0'));
    ClickCell(Data->MarkBoxGrid, name);
}

}  // namespace

TEST(RaceDay, FromTheCopiedPageToTheGradedCoupons)
{
    // The scripted dialogs and clipboard live for the whole test, so the import reads
    // clipboard.text, not the system clipboard.
    EnsureWindows();
    ScriptedDialogs dialogs;
    ScriptedClipboard clipboard;
    ResetSharedData();
    V75x->show();

    // Shared data is reset only once, so each page must give the same counts after the previous
    // page's marks are undone.
    for (const char* file : {"startlist_chrome_popular.txt", "startlist_firefox_detailed.txt"}) {
        SCOPED_TRACE(file);
        QFile page(QStringLiteral(V85_TEST_DATA_DIR "/") + QLatin1String(file));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        clipboard.text = QString::fromUtf8(page.readAll());

        ClickAt(V75x->Button2);  // "Startlistor"
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Data));
        ClickAt(Data->Button23);  // "Läs in startlistor"
        // Both flags must be set before marking, or the groups and percents used below would be
        // empty.
        ASSERT_EQ(G.StartListImported, 1);
        ASSERT_EQ(G.BetPercentLoaded, 1);

        // Marks from the start-list window's group boxes; the second page starts from none.
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h)
                if (G.HorseGroups[r][0][h] != 0)
                    PressBox(r, G.HorseGroups[r][0][h], h);
        // Each horse goes to group 1 + h % 2: odd start numbers to group 2 and even ones to group
        // 1, so horse 5 lands in group 2.
        const std::vector<int> wanted[9] = {{}, {1, 2, 3}, {2, 4, 5}, {1, 3}, {2, 6}, {1, 4}, {3}, {2}, {1, 5}};
        Horses marked;
        for (int r = 1; r <= Races; ++r)
            for (int h : wanted[r]) {
                PressBox(r, 1 + h % 2, h);
                ASSERT_EQ(G.HorseGroups[r][0][h], 1 + h % 2);
                marked[r].push_back(h);
            }

        // Points condition 1 in its editor: ten points a start number, row sums 130..180 required.
        ClickAt(V75x->Button14);  // "Poängvillkor"
        ASSERT_TRUE(Chansvillkor->isVisible());
        Activate(Chansvillkor);
        Chansvillkor->ScrollBar1->setValue(1);
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h)
                Chansvillkor->vch[r][h]->setValue(10 * h);
        Chansvillkor->SEMax->setValue(180);
        Chansvillkor->SEMin->setValue(130);
        if (!Chansvillkor->CBSummaaktiv->isChecked())
            ClickAt(Chansvillkor->CBSummaaktiv);
        EXPECT_EQ(G.ActivePointsConditionCount, 1);
        // 130 is ten times 1+2+1+2+1+3+2+1 and 310 is ten times 3+5+3+6+4+3+2+5, the smallest and
        // the largest marked start number in each race.
        EXPECT_EQ(Chansvillkor->Legstaverde->text(), "130");
        EXPECT_EQ(Chansvillkor->Hogstaverde->text(), "310");
        Chansvillkor->hide();

        // Payout interval 2 000 .. 900 000 kr.
        ClickAt(V75x->Button7);  // "Utdelning"
        ASSERT_TRUE(Infoutd->isVisible());
        // Typed over what the fields show, which may already be these limits.
        for (auto [field, limit] : {std::pair{Infoutd->Edit1, "2000"}, std::pair{Infoutd->Edit2, "900000"}})
            ReplaceText(field, QString::fromLatin1(limit));
        Infoutd->hide();
        EXPECT_TRUE(V75x->VlkvinstchJA->isChecked());
        EXPECT_TRUE(V75x->CBUtdelning->isChecked());

        // The expected system is counted here without the program: rows whose point sum lies in
        // 130..180 and whose estimate lies in 2000..900000.
        std::set<Row> kept;
        ForEachRow(marked, [&](const Row& row) {
            int sum = 0;
            for (int r = 1; r <= Races; ++r)
                sum += 10 * row[r];
            // zeroAsOne keeps rows with an unpercented horse in the filter with a finite estimate.
            const double estimate = 1.1375e15 / Product(row, true);
            if (sum >= 130 && sum <= 180 && estimate >= 2000 && estimate <= 900000)
                kept.insert(row);
        });
        ASSERT_GT(kept.size(), 1u);

        ClickAt(V75x->Berekna);  // "Flerkupong"
        EXPECT_EQ(G.RowCount, static_cast<int>(kept.size()));
        // A multiset, so a row that appears on two coupons is counted twice and fails the size
        // check.
        std::multiset<Row> couponRows;
        for (int k = 1; k <= G.CouponCount; ++k) {
            G.CurrentCoupon = k;
            // DecodeCoupon reads G.CurrentCoupon and fills CouponMarks. Each coupon then stands
            // for every combination of its marks.
            DecodeCoupon(G);
            Horses horses;
            for (int r = 1; r <= Races; ++r)
                for (int h = 1; h <= MaxStartNr; ++h)
                    if (G.CouponMarks[r][h])
                        horses[r].push_back(h);
            ForEachRow(horses, [&](const Row& row) { couponRows.insert(row); });
        }
        // Equal sizes together with equal sets mean each kept row is on exactly one coupon and no
        // other row is on any.
        EXPECT_EQ(couponRows.size(), kept.size());
        EXPECT_EQ(std::set<Row>(couponRows.begin(), couponRows.end()), kept);

        ClickAt(V75x->Button3);  // "Beräknad utdelning"
        ASSERT_TRUE(Utdelningen->isVisible());
        Activate(Utdelningen);
        ClickAt(Utdelningen->Button1);
        int perClass[16] = {};
        for (const Row& row : kept)
            for (int k : Classes(Product(row, false) * 1e-6))
                ++perClass[k];
        for (int k = 1; k <= 15; ++k)
            EXPECT_EQ(Utdelningen->Lrader[k]->text(), QString::number(perClass[k])) << "class " << k;
        Utdelningen->hide();

        ClickAt(V75x->Button5);  // "Rätta"
        ASSERT_TRUE(Retta2->isVisible());
        Activate(Retta2);
        // Race 6's winner is on no coupon.
        const int winner[9] = {0, 2, 4, 3, 6, 1, 7, 2, 1};
        // Only races whose correct horse differs are clicked. Each click must then leave that
        // race's winner in G.CorrectRow.
        for (int r = 1; r <= Races; ++r)
            if (G.CorrectRow[r] != winner[r]) {
                // Race 6 with winner 7 names the cell "rr607".
                const QString cell = QStringLiteral("rr%1%2").arg(r).arg(winner[r], 2, 10, QLatin1Char('0'));
                ClickCell(Retta2->CorrectCells, cell);
                ASSERT_EQ(G.CorrectRow[r], winner[r]);
            }
        // Indexed by the number of correct races; only 5 to 8 correct pay.
        const int payout[9] = {0, 0, 0, 0, 0, 7, 55, 1300, 250000};
        for (int c : {8, 7, 6, 5})
            Retta2->UtdEdit[c]->setText(QString::number(payout[c]));
        ClickAt(Retta2->Button1);
        qint64 byCorrect[9] = {};
        // Every row on the coupons is graded against the winners.
        for (const Row& row : couponRows) {
            int c = 0;
            for (int r = 1; r <= Races; ++r)
                c += row[r] == winner[r] ? 1 : 0;
            ++byCorrect[c];
        }
        qint64 sum = 0;
        for (int c = 0; c <= Races; ++c)
            EXPECT_EQ(Retta2->NRett[8 - c]->text(), QString::number(byCorrect[c])) << c << " correct";
        for (int c : {8, 7, 6, 5}) {
            // Two rows with 7 correct must show 2 · 55 = 110.
            EXPECT_EQ(Retta2->VinstEdit[c]->text(), QString::number(byCorrect[c] * payout[c])) << c << " correct";
            sum += byCorrect[c] * payout[c];
        }
        EXPECT_EQ(Retta2->VinstSummaEdit->text(), QString::number(sum));
        EXPECT_EQ(G.Graded, 1);

        // "Nästa avd" after race 3: the best rows so far and their picks in race 4.
        ClickAt(Retta2->Button10);
        ASSERT_TRUE(Nesta->isVisible());
        Activate(Nesta);
        Nesta->SpinEdit1->setValue(3);
        ClickAt(Nesta->Button1);
        // Counts hits in races 1 to 3 only, matching the 3 set in SpinEdit1.
        const auto hits = [&](const Row& row) {
            return int(row[1] == winner[1]) + int(row[2] == winner[2]) + int(row[3] == winner[3]);
        };
        int best = 0, tally[16] = {};
        for (const Row& row : kept)
            best = std::max(best, hits(row));
        for (const Row& row : kept)
            tally[row[4]] += hits(row) == best ? 1 : 0;
        EXPECT_EQ(Nesta->LRett->text(), QString::number(best));
        for (int i = 1; i <= MaxStartNr; ++i)
            EXPECT_EQ(Nesta->r[i]->text(), tally[i] > 0 ? QString::number(tally[i]) : QString()) << i;
        Nesta->hide();
        // All three are hidden so the next page starts with every window closed.
        Retta2->hide();
        Data->hide();
    }
}
