#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/SharedData.h"
#include "mainwindow/Windows.h"
#include "reduction/TKupongerE.h"
#include "reduction/TKupongerkomp.h"
#include "reduction/TReduceraF.h"
#include "support/AppWindows.h"
#include "support/WindowPress.h"
#include "widgets/SpinButton.h"

namespace {

void Press(SpinButton* spin, bool up) { ClickAt(up ? spin->upButton() : spin->downButton()); }

TEST(SevenRaceViewers, StepButtonsMoveThePositionAndDrawNothing)
{
    ResetSharedData();
    G.CouponCount = 25;
    G.ViewerStepPosition = 17;

    KupongerE->showModeless();
    EXPECT_EQ(G.ViewerStepPosition, 1);
    EXPECT_FALSE(KupongerE->Button2->isEnabled());
    Press(KupongerE->SpinButton2, true);
    Press(KupongerE->SpinButton2, true);
    EXPECT_EQ(G.ViewerStepPosition, 21);
    Press(KupongerE->SpinButton2, true);
    EXPECT_EQ(G.ViewerStepPosition, 25);
    Press(KupongerE->SpinButton1, true);
    EXPECT_EQ(G.ViewerStepPosition, 25);
    Press(KupongerE->SpinButton3, false);
    EXPECT_EQ(G.ViewerStepPosition, 1);
    Press(KupongerE->SpinButton4, true);
    Press(KupongerE->SpinButton1, false);
    EXPECT_EQ(G.ViewerStepPosition, 24);
    EXPECT_EQ(KupongerE->Kupongnummer->text(), "Kupong nr _ av __");
    EXPECT_EQ(KupongerE->Startnr[1]->text(), "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 ");
    EXPECT_EQ(KupongerE->Reservnr[1]->text(), "14, 15");
    EXPECT_EQ(KupongerE->antalraderikup->text(), "Antalrader");
    ClickAt(KupongerE->Button1);
    EXPECT_FALSE(KupongerE->isVisible());

    // The other viewer's limit comes from the coupon-reduction counts on activation.
    ReduceraF->CouponReductionFirst = 40;
    ReduceraF->CouponReductionSecond = 0;
    Kupongerkomp->showModeless();
    EXPECT_EQ(Kupongerkomp->limit(), 40);
    EXPECT_FALSE(Kupongerkomp->Button2->isVisible());
    Press(Kupongerkomp->SpinButton3, true);
    EXPECT_EQ(G.ViewerStepPosition, 40);
    Press(Kupongerkomp->SpinButton2, false);
    EXPECT_EQ(G.ViewerStepPosition, 30);
    Kupongerkomp->close();

    ReduceraF->CouponReductionSecond = 12;
    Kupongerkomp->showModeless();
    EXPECT_EQ(Kupongerkomp->limit(), 12);
    EXPECT_EQ(G.ViewerStepPosition, 1);
    ClickAt(Kupongerkomp->Button1);
    EXPECT_FALSE(Kupongerkomp->isVisible());
    ReduceraF->ResetCouponState();
}

}  // namespace
