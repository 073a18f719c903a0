/*
 * Checks that ResetRowCountDisplay shows zero rows on the main window, clears the share,
 * current-system and single-row flags and the multi-coupon row count, and marks the model
 * modified, yet keeps the system with its row and coupon counts.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "conditions/ResetRowCountDisplay.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "support/AppWindows.h"

TEST(ResetRowCountDisplay, ShowsZeroRowsAndClearsTheResultFlagsButKeepsTheSystem)
{
    EnsureWindows();
    // Two passes with the same setup show that a repeated call gives the same result.
    for (int call = 0; call < 2; ++call) {
        G.HorseSharesShown = 1;
        G.SystemCurrent = 1;
        G.IsSingleRowSystem = 1;
        Model().setModified(false);
        G.MultiCouponRowCount = 17;
        G.SystemExists = 1;
        G.RowCount = 24;
        G.CouponCount = 3;
        V75x->LabelRadantal->setText("24 rader, 3 kup.   12,00 kr");
        ResetRowCountDisplay();
        EXPECT_EQ(V75x->LabelRadantal->text(), "0");  // not the "x" of a stale system
        EXPECT_EQ(G.HorseSharesShown, 0);
        EXPECT_EQ(G.SystemCurrent, 0);
        EXPECT_EQ(G.IsSingleRowSystem, 0);
        EXPECT_TRUE(Model().modified());
        EXPECT_EQ(G.MultiCouponRowCount, 0);
        EXPECT_EQ(G.SystemExists, 1);
        EXPECT_EQ(G.RowCount, 24);
        EXPECT_EQ(G.CouponCount, 3);
    }
}
