#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "core/SharedData.h"
#include "mainwindow/Windows.h"
#include "reduction/TReducerader.h"
#include "reduction/TSeenkelrader.h"
#include "support/AppWindows.h"
#include "support/WindowPress.h"

namespace {

TEST(SingleRowListWindow, ListsTenRowsWithReservesAndShares)
{
    ResetSharedData();
    G.ReserveMode = 2;
    G.RowCount = 3;
    const int rows[3][8] = {{1, 1, 1, 1, 1, 1, 1, 9}, {1, 2, 3, 4, 5, 6, 7, 9}, {2, 15, 15, 15, 15, 15, 15, 9}};
    for (int row = 1; row <= 3; ++row)
        for (int r = 1; r <= 8; ++r)
            G.RowStore[r][row] = rows[row - 1][r - 1];
    for (int row = 4; row <= 20; ++row)
        G.RowStore[1][row] = 6;

    Seenkelrader->showModeless();
    EXPECT_EQ(Seenkelrader->ScrollBar1->maximum(), 1);
    EXPECT_EQ(Seenkelrader->rn[1]->text(), "1");
    EXPECT_EQ(Seenkelrader->rn[10]->text(), "10");
    EXPECT_EQ(Seenkelrader->o[1][1]->text(), "1");
    EXPECT_EQ(Seenkelrader->r[1][1]->text(), "2,3");
    EXPECT_EQ(Seenkelrader->o[5][2]->text(), "5");
    EXPECT_EQ(Seenkelrader->r[5][2]->text(), "1,2");
    EXPECT_EQ(Seenkelrader->o[1][3]->text(), "2");
    EXPECT_EQ(Seenkelrader->r[1][3]->text(), "1,3");
    for (int c = 4; c <= 10; ++c) {
        EXPECT_EQ(Seenkelrader->o[1][c]->text(), "0") << c;
        EXPECT_EQ(Seenkelrader->r[1][c]->text(), "0") << c;
    }
    EXPECT_EQ(G.RowStore[1][14], 6);  // past the ten blanked rows
    EXPECT_EQ(Seenkelrader->s[1][1]->text(), "67");
    EXPECT_EQ(Seenkelrader->s[1][2]->text(), "33");
    EXPECT_EQ(Seenkelrader->s[7][15]->text(), "33");
    EXPECT_EQ(Seenkelrader->s[1][3]->text(), "0");
    ClickAt(Seenkelrader->Button1);
    EXPECT_FALSE(Seenkelrader->isVisible());

    // A longer system: the scroll bar pages by ten and moves the shown rows.
    G.RowCount = 30;
    for (int row = 1; row <= 30; ++row)
        G.RowStore[3][row] = (row - 1) % 15 + 1;
    Seenkelrader->showModeless();
    EXPECT_EQ(Seenkelrader->ScrollBar1->maximum(), 21);
    EXPECT_EQ(Seenkelrader->ScrollBar1->pageStep(), 10);
    Seenkelrader->ScrollBar1->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Seenkelrader->FirstShownRow, 11);
    EXPECT_EQ(Seenkelrader->rn[1]->text(), "11");
    EXPECT_EQ(Seenkelrader->o[3][1]->text(), "11");
    EXPECT_EQ(Seenkelrader->r[3][1]->text(), "1,2");
    Seenkelrader->ScrollBar1->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(Seenkelrader->rn[10]->text(), "30");
    EXPECT_EQ(Seenkelrader->s[3][1]->text(), "7");  // 2 of 30

    // An empty system leaves the list as it was.
    G.RowCount = 0;
    Seenkelrader->close();
    Seenkelrader->showModeless();
    EXPECT_EQ(Seenkelrader->rn[10]->text(), "30");
    EXPECT_EQ(Seenkelrader->s[3][1]->text(), "7");
    Seenkelrader->close();

    // "Se raderna" of the single-row window opens the list on a single-row system.
    G.RowCount = 12;
    G.SystemCurrent = 0;
    G.IsSingleRowSystem = 1;
    ClickAt(Open(Reducerader)->Button2);
    EXPECT_TRUE(Seenkelrader->isVisible());
    EXPECT_EQ(Seenkelrader->ScrollBar1->maximum(), 3);
    Seenkelrader->close();
}

}  // namespace
