/*
 * Checks the paint routines that turn the mark tables into colours, with no presses involved: the
 * coupon paint of the main and smart-reduction windows, the start-list paint, and the
 * cleared-marks announcement together with the winner-count cell reset. Each test writes the
 * shared table G, either directly or through ApplyGroupPress. It then calls the routines and reads
 * the colours, captions and fonts back from the grids. The windows are shared between tests, so
 * SetUp clears the marks first, and a test that hides a row shows it again before it ends.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "mainwindow/HorseMarking.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "reduction/TReduceraF.h"
#include "startlists/TData.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "widgets/CellGrid.h"
#include "widgets/Colours.h"

using namespace Colours;

namespace {

// Looks a grid cell up by its name, such as R1101 for race 1, group A, start number 1.
const CellGrid::Cell& Cell(CellGrid* grid, const char* name) { return grid->cell(QLatin1String(name)); }
// A horse's points field shows its group through the base colour of its palette, not through a
// grid cell.
QColor Points(int r, int h) { return ReduceraF->PointsEdit[r][h]->palette().color(QPalette::Base); }

// The smart-reduction window's four controls and the main window's share label of a horse.
::testing::AssertionResult HorseCellsAre(int r, int h, const QColor& colour)
{
    // Share cell names join race and start number with no padding, so race 8 nr 15 gives o815.
    const QString o = QStringLiteral("o%1%2").arg(r).arg(h);
    const QColor seen[] = {V75x->ShareGrid->cell(o).background, ReduceraF->ShareGrid->cell(o).background,
                           ReduceraF->BetGrid->cell(ReduceraF->BetGrid->indexOf(r, h)).background,
                           ReduceraF->ReducedGrid->cell(ReduceraF->ReducedGrid->indexOf(r, h)).background,
                           Points(r, h)};
    // Stops at the first colour that differs and names it, so a failure reports one control.
    for (const QColor& c : seen)
        if (c != colour)
            return ::testing::AssertionFailure() << "race " << r << " nr " << h << " shows " << c.name().toStdString();
    return ::testing::AssertionSuccess();
}

// What a load announces, window by window.
void PaintCouponGroups()
{
    // Both windows paint from the same tables; the start-list window has its own routine below.
    V75x->PaintCouponGroups();
    ReduceraF->PaintCouponGroups();
}
void PaintStartListGroups() { Data->PaintStartListGroups(); }

class MarksPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureWindows();
        // Button10Click clears the marks, and the scripted dialogs are in scope only for that
        // call.
        ScriptedDialogs dialogs;
        V75x->Button10Click();
    }
};

}  // namespace

TEST_F(MarksPaint, CouponGroupsPaintTheFlaggedHorsesOnly)
{
    // Race 1 nr 1 in A, race 8 nr 15 in D. Race 5 nr 6: the group row says B but
    // the only flag of 1 is in row C; race 5 nr 7 has a flag of 2.
    ApplyGroupPress(G, 1, 1, 1);
    // ApplyGroupPress takes race, group and start number, so this puts race 8 nr 15 in D.
    ApplyGroupPress(G, 8, 4, 15);
    // These three writes bypass ApplyGroupPress, so the group row and the flag rows disagree on
    // purpose.
    G.HorseGroups[5][0][6] = 2;
    G.HorseGroups[5][3][6] = 1;
    G.HorseGroups[5][2][7] = 2;
    PaintCouponGroups();

    // Each expected square gives its name, caption and background; an unmarked square is blank and
    // white.
    const struct {
        const char* square;
        const char* caption;
        QColor colour;
    } squares[] = {
        {"R1101", "1", Fuchsia}, {"R1201", "", White}, {"R1301", "", White}, {"R1401", "", White},
        {"R8415", "15", Silver}, {"R5306", "6", Aqua},  {"R5206", "", White}, {"R5207", "", White},
    };
    for (const auto& s : squares) {
        EXPECT_EQ(Cell(V75x->MarkGrid, s.square).caption, QLatin1String(s.caption)) << s.square;
        EXPECT_EQ(Cell(V75x->MarkGrid, s.square).background, s.colour) << s.square;
    }
    EXPECT_TRUE(HorseCellsAre(1, 1, Fuchsia));
    EXPECT_TRUE(HorseCellsAre(8, 15, Silver));
    // The coupon paint takes a horse's colour from the group row whose flag is 1. Race 5 nr 6
    // therefore shows C's Aqua even though its group row says B, and nr 7, which has only a flag
    // of 2, stays white.
    EXPECT_TRUE(HorseCellsAre(5, 6, Aqua));
    EXPECT_TRUE(HorseCellsAre(5, 7, White));
    // The start-list window is not this routine's.
    EXPECT_EQ(Cell(Data->MarkBoxGrid, "R1101").background, White);
    // Shares keep their texts, points their numbers.
    ReduceraF->PointsEdit[1][1]->setText("  40");
    // The second paint may change only colours, so the texts set here must survive it.
    ReduceraF->ShareGrid->setCaption(ReduceraF->ShareGrid->indexOf(1, 1), QStringLiteral(" 12"));
    PaintCouponGroups();
    EXPECT_EQ(ReduceraF->PointsEdit[1][1]->text(), QStringLiteral("  40"));
    EXPECT_EQ(Cell(ReduceraF->ShareGrid, "o11").caption, QStringLiteral(" 12"));
}

// This paint follows the group row G.HorseGroups[r][0][h]. It gives each horse's panel, labels and
// one mark box the group's colour, and sets the rest back to cream and white.
TEST_F(MarksPaint, StartListGroupsRepaintEveryRowFromTheGroupRow)
{
    // Race 2 nr 4 in C; race 2 nr 5 was B on screen but is unmarked in the table;
    // race 3 nr 1 moves from A to D between two calls; race 4 nr 2 is a scratched
    // horse in A; race 4 nr 3 carries a group above 4.
    G.HorseGroups[2][0][5] = 2;
    // The first paint colours race 2 nr 5 as B, so the later paint must undo that once the table
    // is zero.
    PaintStartListGroups();
    G.HorseGroups[2][0][5] = 0;
    G.HorseGroups[2][0][4] = 3;
    G.HorseGroups[3][0][1] = 1;
    PaintStartListGroups();
    G.HorseGroups[3][0][1] = 4;
    // The scratched look is set on the name cell by hand: a strike-out font and red text on cream.
    QFont scratched = Cell(Data->NameGrid, "H42").font;
    scratched.setStrikeOut(true);
    Data->NameGrid->setFont(Data->NameGrid->indexOf(4, 2), scratched);
    Data->NameGrid->setColors(Data->NameGrid->indexOf(4, 2), LightCream, Red);
    G.HorseGroups[4][0][2] = 1;
    Data->SetPanelVisible(4, 2, false);
    // Group 7 has no colour, so the row expects cream and no coloured box but still a bold name:
    // bold follows a nonzero group, not a colour.
    G.HorseGroups[4][0][3] = 7;
    PaintStartListGroups();
    PaintStartListGroups();  // twice is once

    const struct {
        int race, nr, group;
        QColor row;
        bool bold;
    } rows[] = {{2, 4, 3, Aqua, true}, {2, 5, 0, LightCream, false}, {3, 1, 4, Silver, true},
                {4, 2, 1, Fuchsia, true}, {4, 3, 0, LightCream, true}, {8, 15, 0, LightCream, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.race << "/" << r.nr);
        EXPECT_EQ(Data->PanelGrid->cell(Data->PanelGrid->indexOf(r.race, r.nr)).background, r.row);
        for (CellGrid* label : {Data->NameGrid, Data->PointsGrid, Data->OddsGrid, Data->BetGrid})
            EXPECT_EQ(label->cell(label->indexOf(r.race, r.nr)).background, r.row) << label->objectName().toStdString();
        EXPECT_EQ(Data->NameGrid->cell(Data->NameGrid->indexOf(r.race, r.nr)).font.bold(), r.bold);
        // Only the box of the horse's own group may carry the row colour.
        for (int g = 1; g <= Groups; ++g)
            EXPECT_EQ(Data->MarkBoxGrid->cell(Data->MarkBoxGrid->indexOf(r.race, g, r.nr)).background,
                      g == r.group ? r.row : White)
                << "box " << g;
    }
    // The scratched horse keeps its strike-out and red; its hidden row stays hidden.
    EXPECT_TRUE(Cell(Data->NameGrid, "H42").font.strikeOut());
    EXPECT_EQ(Cell(Data->NameGrid, "H42").foreground, Red);
    EXPECT_FALSE(Data->PanelVisible(4, 2));
    // Restores the row so that later tests on the shared windows start with it shown.
    Data->SetPanelVisible(4, 2, true);
    // The main window is not this routine's.
    EXPECT_EQ(Cell(V75x->MarkGrid, "R2304").background, White);
}

// The group (r + h) % 4 + 1 gives every group some horses in each race; for example, race 1 nr 1
// goes to C.
TEST_F(MarksPaint, ClearingBlanksEveryHorseAndTheFilterCells)
{
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            ApplyGroupPress(G, r, 1 + (r + h) % 4, h);
    PaintCouponGroups();
    PaintStartListGroups();
    Data->SetPanelVisible(7, 9, false);
    QFont scratched = Cell(Data->NameGrid, "H79").font;
    scratched.setStrikeOut(true);
    Data->NameGrid->setFont(Data->NameGrid->indexOf(7, 9), scratched);
    V75x->ShareGrid->setCaption(V75x->ShareGrid->indexOf(3, 3), " 27");
    ReduceraF->PointsEdit[3][3]->setText(" 60");
    // Odd cells turn lime and even cells red, so the reset to white on silver shows on every cell.
    for (int i = 0; i < V75x->WinnerGrid->count(); ++i)
        V75x->WinnerGrid->setColors(i, i % 2 ? Lime : Red, Black);

    // The announcement repaints the horses, and the winner-count cells have their own reset,
    // called in between.
    Model().announceMarksCleared();
    V75x->ClearWinnerCountCells();
    Model().announceMarksCleared();  // twice is once

    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            SCOPED_TRACE(testing::Message() << r << "/" << h);
            ASSERT_TRUE(HorseCellsAre(r, h, White));
            for (int g = 1; g <= Groups; ++g) {
                const auto& sq = V75x->MarkGrid->cell(V75x->MarkGrid->indexOf(r, g, h));
                ASSERT_TRUE(sq.caption.isEmpty());
                ASSERT_EQ(sq.background, White);
                ASSERT_EQ(Data->MarkBoxGrid->cell(Data->MarkBoxGrid->indexOf(r, g, h)).background, White);
            }
            ASSERT_EQ(Data->PanelGrid->cell(Data->PanelGrid->indexOf(r, h)).background, LightCream);
            for (CellGrid* label : {Data->NameGrid, Data->OddsGrid, Data->BetGrid})
                ASSERT_EQ(label->cell(label->indexOf(r, h)).background, LightCream);
            ASSERT_FALSE(Data->NameGrid->cell(Data->NameGrid->indexOf(r, h)).font.bold());
        }
    for (int i = 0; i < V75x->WinnerGrid->count(); ++i) {
        EXPECT_EQ(V75x->WinnerGrid->cell(i).background, White);
        EXPECT_EQ(V75x->WinnerGrid->cell(i).foreground, Silver);
    }
    // Texts, visibility and the other font styles stay; the tables are not touched.
    EXPECT_EQ(Cell(V75x->ShareGrid, "o33").caption, QStringLiteral(" 27"));
    EXPECT_EQ(ReduceraF->PointsEdit[3][3]->text(), QStringLiteral(" 60"));
    EXPECT_FALSE(Data->PanelVisible(7, 9));
    EXPECT_TRUE(Cell(Data->NameGrid, "H79").font.strikeOut());
    // Clearing only the paint leaves the table as it was: race 7 nr 9 keeps group A.
    EXPECT_NE(G.HorseGroups[7][0][9], 0);
    Data->SetPanelVisible(7, 9, true);
}
