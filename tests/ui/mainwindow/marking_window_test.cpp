#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <random>

#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "reduction/TReduceraF.h"
#include "startlists/TData.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"
#include "widgets/CellGrid.h"
#include "widgets/Colours.h"

using namespace Colours;

namespace {

QString Two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar('0')); }
QString Square(int r, int g, int h) { return QStringLiteral("R%1%2").arg(r).arg(g) + Two(h); }
QString Horse(const char* prefix, int r, int h) { return QStringLiteral("%1%2%3").arg(prefix).arg(r).arg(h); }
const char* const kLetters[] = {"", "A", "B", "C", "D"};

// A press where the user would press: through the window, so the window system
// finds the widget under the pointer.
void Press(QWidget* window, CellGrid* grid, const QString& cell, Qt::MouseButton button = Qt::LeftButton)
{
    ClickAt(window, grid->mapTo(window, grid->cellCenter(cell)), button);
}
void DoublePress(QWidget* window, CellGrid* grid, const QString& cell)
{
    DoubleClickAt(window, grid->mapTo(window, grid->cellCenter(cell)));
}

// What a cell shows: a cell without a colour of its own shows its panel's.
QColor Shown(CellGrid* grid, int r, int h)
{
    const auto& c = grid->cell(grid->indexOf(r, h));
    return c.transparent ? Data->PanelGrid->cell(Data->PanelGrid->indexOf(r, h)).background : c.background;
}

// One horse as the three windows show it, against its group g (0 none).
::testing::AssertionResult ShowsGroup(int r, int h, int g)
{
    std::ostringstream bad;
    const QColor mark = g ? Group(g) : White;
    const QColor row = g ? Group(g) : LightCream;
    for (int k = 1; k <= Groups; ++k) {
        const auto& sq = V75x->MarkGrid->cell(Square(r, k, h));
        const QString caption = k == g ? QString::number(h) : QString();
        const QColor colour = k == g ? Group(g) : White;
        if (sq.caption != caption || sq.background != colour)
            bad << " main " << Square(r, k, h).toStdString();
        if (Data->MarkBoxGrid->cell(Square(r, k, h)).background != colour)
            bad << " box " << Square(r, k, h).toStdString();
    }
    if (V75x->ShareGrid->cell(Horse("o", r, h)).background != mark)
        bad << " main share";
    for (CellGrid* grid : {ReduceraF->ShareGrid, ReduceraF->ReducedGrid, ReduceraF->BetGrid})
        if (grid->cell(grid->indexOf(r, h)).background != mark)
            bad << " smart " << grid->objectName().toStdString();
    if (ReduceraF->PointsEdit[r][h]->palette().color(QPalette::Base) != mark)
        bad << " smart points";
    if (Data->PanelGrid->cell(Horse("Panel", r, h)).background != row)
        bad << " panel";
    for (CellGrid* grid : {Data->NameGrid, Data->OddsGrid, Data->BetGrid})
        if (Shown(grid, r, h) != row)
            bad << " " << grid->objectName().toStdString();
    if (Data->NameGrid->cell(Horse("H", r, h)).font.bold() != (g != 0))
        bad << " bold";
    if (bad.str().empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "race " << r << " nr " << h << " group " << g << ":" << bad.str();
}

// A filter cell shows its tables: locked white on silver text, else lime or red on black.
::testing::AssertionResult FilterCellsAgree()
{
    for (int g = 1; g <= Groups; ++g)
        for (int k = 0; k <= 8; ++k) {
            const auto& c = V75x->WinnerGrid->cell(QStringLiteral("%1vin%2").arg(kLetters[g]).arg(k));
            const bool locked = G.WinnerCountLocked[k][g];
            const QColor bg = locked ? White : (G.WinnerCountAllowed[k][g] ? Lime : Red);
            const QColor fg = locked ? Silver : Black;
            if (c.background != bg || c.foreground != fg)
                return ::testing::AssertionFailure() << c.name.toStdString() << " does not show its tables";
        }
    return ::testing::AssertionSuccess();
}

class Marking : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureWindows();
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h) {
                G.HorsePresent[r][h] = 1;
                // A named horse keeps its row when the start-list window refills.
                G.HorseName[r][h] = QStringLiteral("%1 Häst").arg(h);
                Data->SetPanelVisible(r, h, true);
            }
        G.ReserveMode = 1;
        Model().setReservesToCheck(false);
        dialogs.answers.enqueue(true);
        V75x->Button10Click();
        dialogs.questions.clear();
        V75x->show();
        Data->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(V75x));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Data));
    }
    void TearDown() override
    {
        // A later window built afresh shows the model's flag.
        Model().setReservesToCheck(false);
        Data->hide();
        ReduceraF->hide();
        V75x->hide();
    }

    void MarkOnMain(int r, int g, int h, Qt::MouseButton b = Qt::LeftButton)
    {
        Press(V75x, V75x->MarkGrid, Square(r, g, h), b);
    }
    void MarkOnStartList(int r, int g, int h, Qt::MouseButton b = Qt::LeftButton)
    {
        Press(Data, Data->MarkBoxGrid, Square(r, g, h), b);
    }
    void PressFilter(int g, int k) { Press(V75x, V75x->WinnerGrid, QStringLiteral("%1vin%2").arg(kLetters[g]).arg(k)); }
    const CellGrid::Cell& Filter(const char* name) { return V75x->WinnerGrid->cell(name); }

    ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(Marking, PressesOnBothWindowsMarkMoveAndUnmarkEverywhere)
{
    // Race 1, start number 7 into A on the main window.
    MarkOnMain(1, 1, 7);
    EXPECT_EQ(G.HorseGroups[1][0][7], 1);
    EXPECT_EQ(G.HorseGroups[1][1][0], 1);
    EXPECT_TRUE(ShowsGroup(1, 7, 1));
    EXPECT_EQ(V75x->MarkGrid->cell("R1107").caption, QStringLiteral("7"));
    EXPECT_EQ(V75x->Maxrader->text(), QStringLiteral("Enkupongsystemet: 0 rader"));
    EXPECT_EQ(V75x->Antalkusar->text(), QStringLiteral("1 häst"));

    // The start-list box of group D, right button: the horse moves to D.
    MarkOnStartList(1, 4, 7, Qt::RightButton);
    EXPECT_EQ(G.HorseGroups[1][0][7], 4);
    EXPECT_EQ(G.HorseGroups[1][1][0], 0);
    EXPECT_EQ(G.HorseGroups[1][4][0], 1);
    EXPECT_TRUE(ShowsGroup(1, 7, 4));

    // The main window's D square, middle button: the mark goes.
    MarkOnMain(1, 4, 7, Qt::MiddleButton);
    EXPECT_EQ(G.HorseGroups[1][0][7], 0);
    EXPECT_TRUE(ShowsGroup(1, 7, 0));
    EXPECT_EQ(V75x->Antalkusar->text(), QStringLiteral("0 hästar"));

    // Two-digit start numbers, and a double click is two presses.
    MarkOnMain(8, 3, 12);
    EXPECT_TRUE(ShowsGroup(8, 12, 3));
    EXPECT_EQ(V75x->MarkGrid->cell("R8312").caption, QStringLiteral("12"));
    DoublePress(V75x, V75x->MarkGrid, "R2215");
    EXPECT_TRUE(ShowsGroup(2, 15, 0));
    DoublePress(Data, Data->MarkBoxGrid, "R8312");
    EXPECT_TRUE(ShowsGroup(8, 12, 3));

    // Every press asks for the race's reserve row; other races keep their flag.
    std::fill(std::begin(G.RebuildReserveRow), std::end(G.RebuildReserveRow), 0);
    MarkOnStartList(3, 2, 5);
    MarkOnStartList(3, 2, 5);
    for (int r = 1; r <= Races; ++r)
        EXPECT_EQ(G.RebuildReserveRow[r], r == 3 ? 1 : 0) << r;
    // Presses on a horse's labels or panel mark nothing.
    Press(Data, Data->NameGrid, "H35");
    Press(Data, Data->BetGrid, "P35");
    EXPECT_EQ(G.HorseGroups[3][0][5], 0);
}

TEST_F(Marking, RemovingAnAbsentHorseHidesItsRowButMarkingNeverShowsOne)
{
    G.HorsePresent[6][14] = 0;
    MarkOnMain(6, 2, 14);
    EXPECT_TRUE(Data->PanelVisible(6, 14));
    MarkOnMain(6, 2, 14);
    EXPECT_FALSE(Data->PanelVisible(6, 14));
    EXPECT_FALSE(Data->MarkBoxGrid->cell("R6214").visible);
    // Marked again while hidden: coloured, still hidden.
    MarkOnMain(6, 3, 14);
    EXPECT_FALSE(Data->PanelVisible(6, 14));
    EXPECT_TRUE(ShowsGroup(6, 14, 3));
    // A present horse's row stays when its mark goes.
    MarkOnMain(6, 3, 13);
    MarkOnMain(6, 3, 13);
    EXPECT_TRUE(Data->PanelVisible(6, 13));
}

TEST_F(Marking, RecountShowsTheOneCouponSizeInFullAndMakesTheSystemStale)
{
    G.SystemExists = G.SystemCurrent = G.IsSingleRowSystem = 1;
    Model().setModified(false);
    V75x->LabelRadantal->setText("12 rader, 3 kup.   6,00 kr");
    G.ReserveMode = 2;
    // Every race but race 8 marked: no reserve warning yet.
    for (int r = 1; r <= 7; ++r)
        MarkOnMain(r, 1, 1);
    EXPECT_EQ(V75x->LabelRadantal->text(), QStringLiteral("x"));
    EXPECT_EQ(G.SystemExists, 0);
    EXPECT_TRUE(Model().modified());
    EXPECT_EQ(G.SystemCurrent, 0);
    EXPECT_EQ(G.IsSingleRowSystem, 0);
    EXPECT_TRUE(V75x->ResF->isHidden());
    MarkOnMain(8, 2, 1);
    EXPECT_EQ(V75x->Maxrader->text(), QStringLiteral("Enkupongsystemet: 1 rad"));
    EXPECT_TRUE(V75x->LabelRes->isHidden());
    EXPECT_FALSE(V75x->ResF->isHidden());

    // Fifteen horses in every race: past 32 bits, shown in full.
    for (int r = 1; r <= Races; ++r)
        for (int h = 2; h <= MaxStartNr; ++h)
            MarkOnMain(r, 1 + h % 4, h);
    EXPECT_EQ(G.SingleCouponRows, 2562890625LL);
    EXPECT_EQ(V75x->Maxrader->text(), QStringLiteral("Enkupongsystemet: 2562890625 r"));
    EXPECT_EQ(V75x->Antalkusar->text(), QStringLiteral("120 hästar"));
}

TEST_F(Marking, MarkChangeClosesTheSmartWindowAndBlanksItsSharesOnce)
{
    ReduceraF->show();
    G.HorseSharesShown = 1;
    ReduceraF->ShareGrid->setCaption(ReduceraF->ShareGrid->indexOf("o815"), " 45");
    V75x->ShareGrid->setCaption(V75x->ShareGrid->indexOf("o815"), " 45");
    MarkOnMain(2, 1, 4);
    EXPECT_FALSE(ReduceraF->isVisible());
    EXPECT_EQ(G.HorseSharesShown, 0);
    EXPECT_EQ(ReduceraF->ShareGrid->cell("o815").caption, QStringLiteral("   0"));
    // The main window's share texts are the construction's business.
    EXPECT_EQ(V75x->ShareGrid->cell("o815").caption, QStringLiteral(" 45"));
    // Once blanked, a further change leaves the labels alone.
    ReduceraF->ShareGrid->setCaption(ReduceraF->ShareGrid->indexOf("o11"), " 12");
    MarkOnMain(2, 1, 4);
    EXPECT_EQ(ReduceraF->ShareGrid->cell("o11").caption, QStringLiteral(" 12"));
}

TEST_F(Marking, WinnerCountFilterTogglesOnlyUnlockedCells)
{
    // At start every cell is locked; a press still makes the results stale.
    Model().setModified(false);
    G.SystemExists = 1;
    V75x->LabelRadantal->setText("5 rader, 1 kup.   2,50 kr");
    PressFilter(1, 3);
    EXPECT_EQ(G.WinnerCountAllowed[3][1], 1);
    EXPECT_EQ(V75x->LabelRadantal->text(), QStringLiteral("x"));
    EXPECT_TRUE(Model().modified());
    EXPECT_EQ(G.SystemExists, 1);  // the coupons can still be viewed
    EXPECT_TRUE(FilterCellsAgree());

    // The first A horse, in race 3: counts 0 and 1 of A open, lime.
    MarkOnMain(3, 1, 2);
    EXPECT_EQ(Filter("Avin0").background, Lime);
    EXPECT_EQ(Filter("Avin1").background, Lime);
    EXPECT_EQ(Filter("Avin1").foreground, Black);
    EXPECT_EQ(Filter("Avin2").background, White);
    EXPECT_EQ(Filter("Avin2").foreground, Silver);

    // B in races 1, 4 and 6: Bvin0..Bvin3 open.
    MarkOnMain(1, 2, 5);
    MarkOnStartList(4, 2, 1);
    MarkOnStartList(4, 2, 9);
    MarkOnMain(6, 2, 11);
    for (int k = 0; k <= 8; ++k)
        EXPECT_EQ(G.WinnerCountLocked[k][2], k > 3 ? 1 : 0) << k;
    EXPECT_TRUE(FilterCellsAgree());

    // Bvin2 twice, with the right button the second time: red, then lime.
    PressFilter(2, 2);
    EXPECT_EQ(G.WinnerCountAllowed[2][2], 0);
    EXPECT_EQ(Filter("Bvin2").background, Red);
    Press(V75x, V75x->WinnerGrid, "Bvin2", Qt::RightButton);
    EXPECT_EQ(G.WinnerCountAllowed[2][2], 1);
    EXPECT_EQ(Filter("Bvin2").background, Lime);

    // Bvin3 forbidden, then B leaves race 6: locked and white, still forbidden;
    // back in race 6: red again.
    PressFilter(2, 3);
    MarkOnMain(6, 2, 11);
    EXPECT_EQ(G.WinnerCountAllowed[3][2], 0);
    EXPECT_EQ(Filter("Bvin3").background, White);
    EXPECT_EQ(Filter("Bvin3").foreground, Silver);
    // A mark elsewhere that moves no lock repaints no cell.
    PressFilter(2, 1);
    MarkOnMain(7, 1, 1);
    EXPECT_EQ(Filter("Bvin1").background, Red);
    MarkOnMain(6, 2, 11);
    EXPECT_EQ(Filter("Bvin3").background, Red);
    EXPECT_EQ(Filter("Bvin3").foreground, Black);
    EXPECT_TRUE(FilterCellsAgree());

    // Count 0 of C forbidden, then the last C horse goes: allowed again and locked.
    MarkOnMain(5, 3, 3);
    PressFilter(3, 0);
    EXPECT_EQ(Filter("Cvin0").background, Red);
    MarkOnMain(5, 3, 3);
    EXPECT_EQ(G.WinnerCountAllowed[0][3], 1);
    EXPECT_EQ(G.WinnerCountLocked[0][3], 1);
    EXPECT_EQ(Filter("Cvin0").background, White);
    EXPECT_EQ(Filter("Cvin0").foreground, Silver);
    MarkOnMain(5, 3, 3);
    EXPECT_EQ(Filter("Cvin0").background, Lime);
    EXPECT_TRUE(FilterCellsAgree());
}

TEST_F(Marking, ZeroButtonAsksThenClearsMarksFilterAndStartNumberMarks)
{
    MarkOnMain(1, 1, 1);
    MarkOnMain(2, 2, 3);
    MarkOnStartList(4, 3, 15);
    PressFilter(1, 1);
    V75x->ShareGrid->setCaption(V75x->ShareGrid->indexOf("o23"), " 50");
    G.RowCount = 40;
    G.CouponCount = 7;
    G.StartNrCondMarks[2][3][9] = 1;
    G.StartNrCondActive[9] = 1;
    G.SystemExists = 1;

    // No: nothing changes.
    dialogs.answers.enqueue(false);
    ClickAt(V75x->Button10);
    ASSERT_EQ(dialogs.questions, QStringList{QStringLiteral("Ska vi ta bort alla markeringar i ranken?")});
    EXPECT_EQ(G.HorseGroups[2][0][3], 2);
    EXPECT_TRUE(ShowsGroup(2, 3, 2));
    EXPECT_EQ(V75x->ShareGrid->cell("o23").caption, QStringLiteral(" 50"));
    EXPECT_EQ(G.WinnerCountAllowed[1][1], 0);
    EXPECT_EQ(G.RowCount, 40);

    dialogs.answers.enqueue(true);
    ClickAt(V75x->Button10);
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            ASSERT_TRUE(ShowsGroup(r, h, 0));
    for (int r = 1; r <= Races; ++r)
        for (int row = 0; row <= Groups; ++row)
            for (int e = 0; e <= MaxStartNr; ++e)
                ASSERT_EQ(G.HorseGroups[r][row][e], 0);
    for (int k = 0; k <= 8; ++k)
        for (int g = 1; g <= Groups; ++g) {
            EXPECT_EQ(G.WinnerCountAllowed[k][g], 1);
            EXPECT_EQ(G.WinnerCountLocked[k][g], 1);
        }
    EXPECT_TRUE(FilterCellsAgree());
    EXPECT_EQ(G.RowCount, 0);
    EXPECT_EQ(G.CouponCount, 7);
    EXPECT_EQ(G.SingleCouponRows, 0);
    EXPECT_EQ(G.SystemExists, 0);
    EXPECT_EQ(V75x->Antalkusar->text(), QStringLiteral("0 hästar"));
    EXPECT_EQ(V75x->Maxrader->text(), QStringLiteral("Enkupongsystemet: 0 rader"));
    EXPECT_EQ(V75x->LabelRadantal->text(), QStringLiteral("x"));
    EXPECT_EQ(V75x->ShareGrid->cell("o23").caption, QStringLiteral("   0"));
    EXPECT_EQ(G.StartNrCondMarks[2][3][9], 0);
    EXPECT_EQ(G.StartNrCondActive[9], 1);
}

// Random presses of every kind, on both windows: after each one the pressed horse
// looks the same on all three windows, and now and then every horse and every
// filter cell is checked against the tables.
TEST_F(Marking, LongRandomSequenceOfRealPressesKeepsWindowsAndTablesInStep)
{
    std::mt19937 rng(85);
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    for (int i = 0; i < 600; ++i) {
        const int r = 1 + int(rng() % 8), g = 1 + int(rng() % 4), h = 1 + int(rng() % 15);
        const Qt::MouseButton b = buttons[rng() % 3];
        switch (rng() % 5) {
        case 0: PressFilter(g, int(rng() % 9)); break;
        case 1: case 2: MarkOnStartList(r, g, h, b); break;
        default: MarkOnMain(r, g, h, b); break;
        }
        ASSERT_TRUE(ShowsGroup(r, h, G.HorseGroups[r][0][h])) << "press " << i;
        if (i % 50 != 49)
            continue;
        int horses = 0;
        int64 rows = 1;
        for (int rr = 1; rr <= Races; ++rr) {
            int marked = 0;
            for (int hh = 1; hh <= MaxStartNr; ++hh) {
                const int grp = G.HorseGroups[rr][0][hh];
                ASSERT_TRUE(ShowsGroup(rr, hh, grp)) << "press " << i;
                marked += grp != 0;
            }
            horses += marked;
            rows *= marked;
        }
        ASSERT_TRUE(FilterCellsAgree()) << "press " << i;
        ASSERT_EQ(G.SingleCouponRows, rows);
        ASSERT_EQ(V75x->Antalkusar->text(),
                  horses == 1 ? QStringLiteral("1 häst") : QString::number(horses) + QStringLiteral(" hästar"));
    }
}
