/*
 * Opens the coupon viewer Kuponger from the main window's Button4 and checks what it shows for 25
 * coupons that SetUp packs into G.RowStore. The viewer is modal, so WhileOpen schedules a
 * zero-delay timer that runs its checks inside the modal loop and then presses Button1 to close
 * it; the click on Button4 returns only after that. G.CurrentCoupon follows the shown coupon and
 * stays set after closing, and each arrow of the four SpinButtons moves it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "core/SharedData.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "reduction/TKuponger.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"
#include "widgets/SpinButton.h"

namespace {

class CouponViewerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedData();
        V75x->show();
        // 25 coupons: coupon k plays horse 1 in races 2..8 and, in race 1,
        // horses 3, 7 and 12 on coupon 1 and horse k % 15 + 1 on the others.
        G.CouponCount = 25;
        G.RowCount = 27;
        G.SystemExists = 1;
        for (int k = 1; k <= 25; ++k) {
            for (int r = 2; r <= 8; ++r)
                G.RowStore[r][k] = 10000;
            const int h = k % 15 + 1;
            // Horses pack in three digit pairs: 1–5 in the ten-thousands, 6–10 in the hundreds,
            // 11–15 in the units. For example, k = 2 gives h = 3 and 30000, shown as "3".
            G.RowStore[1][k] = h <= 5 ? h * 10000 : h <= 10 ? (h - 5) * 100 : h - 10;
        }
        G.RowStore[1][1] = 30202;  // {3, 7, 12}
        // Mode 2 shows the reserves.
        G.ReserveMode = 2;
    }

    // Presses "Se kup." and runs `inside` while the viewer is open, then closes it.
    void WhileOpen(const std::function<void()>& inside)
    {
        bool ran = false;
        // References to ran and inside stay valid because the timer fires while the click below is
        // still running the modal loop.
        QTimer::singleShot(0, [&] {
            ran = true;
            EXPECT_TRUE(Kuponger->isVisible() && Kuponger->isModal());
            inside();
            ClickAt(Kuponger->Button1);
        });
        ClickAt(V75x->Button4);
        EXPECT_TRUE(ran);
        EXPECT_FALSE(Kuponger->isVisible());
    }

    void Press(SpinButton* spin, bool up)
    {
        ClickAt(up ? spin->upButton() : spin->downButton());
    }
};

TEST_F(CouponViewerWindow, ShowsTheCouponWithItsReservesAndRows)
{
    WhileOpen([&] {
        EXPECT_EQ(Kuponger->Kupongnummer->text(), "Kupong nr 1 av 25");
        EXPECT_EQ(Kuponger->Startnr[1]->text(), "3, 7, 12");
        // In both races the reserves are the two lowest horses not on the coupon.
        EXPECT_EQ(Kuponger->Reservnr[1]->text(), "1, 2");
        EXPECT_EQ(Kuponger->Startnr[8]->text(), "1");
        EXPECT_EQ(Kuponger->Reservnr[8]->text(), "2, 3");
        // 3 horses in race 1 times 1 in each other race gives 3 rows; one row uses the singular
        // "rad".
        EXPECT_EQ(Kuponger->antalraderikup->text(), "3 x 1 x 1 x 1 x 1 x 1 x 1 x 1 = 3 rader");
        Press(Kuponger->SpinButton1, true);
        EXPECT_EQ(Kuponger->Kupongnummer->text(), "Kupong nr 2 av 25");
        EXPECT_EQ(Kuponger->Startnr[1]->text(), "3");
        EXPECT_EQ(Kuponger->antalraderikup->text(), "1 x 1 x 1 x 1 x 1 x 1 x 1 x 1 = 1 rad");
    });
    EXPECT_EQ(G.CurrentCoupon, 2);

    // Without reserves the reserve cells are empty; reopening starts at coupon 1.
    G.ReserveMode = 1;
    WhileOpen([&] {
        // Reopening starts at coupon 1 even though coupon 2 was left showing.
        EXPECT_EQ(G.CurrentCoupon, 1);
        for (int r = 1; r <= 8; ++r)
            EXPECT_EQ(Kuponger->Reservnr[r]->text(), "") << r;
    });
}

TEST_F(CouponViewerWindow, SpinButtonsStepAndStopAtTheEnds)
{
    WhileOpen([&] {
        struct Step {
            SpinButton* spin;
            bool up;
            int expected;
        };
        // SpinButton1 steps by 1 and SpinButton2 by 10, both clamped to 1..25 (21 + 10 stops at
        // 25). SpinButton3 and SpinButton4 jump to 1 going down and to 25 going up.
        const Step steps[] = {
            {Kuponger->SpinButton1, false, 1}, {Kuponger->SpinButton2, true, 11},
            {Kuponger->SpinButton2, true, 21}, {Kuponger->SpinButton2, true, 25},
            {Kuponger->SpinButton1, true, 25}, {Kuponger->SpinButton1, false, 24},
            {Kuponger->SpinButton3, false, 1}, {Kuponger->SpinButton4, true, 25},
            {Kuponger->SpinButton2, false, 15}, {Kuponger->SpinButton4, false, 1},
            {Kuponger->SpinButton3, true, 25},
        };
        for (const Step& s : steps) {
            Press(s.spin, s.up);
            EXPECT_EQ(G.CurrentCoupon, s.expected) << s.spin->objectName().toStdString() << (s.up ? " up" : " down");
            EXPECT_EQ(Kuponger->Kupongnummer->text(), QStringLiteral("Kupong nr %1 av 25").arg(s.expected));
        }
    });

    G.CouponCount = 1;
    // With one coupon, no arrow moves away from coupon 1.
    WhileOpen([&] {
        for (SpinButton* spin : {Kuponger->SpinButton1, Kuponger->SpinButton2, Kuponger->SpinButton3,
                                 Kuponger->SpinButton4})
            for (bool up : {true, false})
                Press(spin, up);
        EXPECT_EQ(Kuponger->Kupongnummer->text(), "Kupong nr 1 av 1");
    });
}

TEST_F(CouponViewerWindow, SeKupRefusesWithoutCoupons)
{
    ScriptedDialogs dialogs;
    G.SystemExists = 0;  // marks changed since the construction
    ClickAt(V75x->Button4);
    G.SystemExists = 1;
    G.CouponCount = 0;
    ClickAt(V75x->Button4);
    // Both refusals give the same message, and the viewer never opens.
    EXPECT_EQ(dialogs.messages, QStringList({"Det finns inga kuponger.", "Det finns inga kuponger."}));
    EXPECT_FALSE(Kuponger->isVisible());
}

}  // namespace
