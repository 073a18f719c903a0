/*
 * Opens the modal drop-out window Reducera with ten coupons at positions 1 to 10 and checks
 * keeping, dropping by range, undo, toggling one coupon and the help window. Because showModal
 * blocks, the checks run in a zero-delay timer inside the modal loop, and the help window, which
 * is modal too, is handled the same way. G.CouponKept[c] == 1 marks a kept coupon. Type empties a
 * SpinEdit before typing, so the new text replaces the old value.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "core/SharedData.h"
#include "mainwindow/Windows.h"
#include "reduction/TReducera.h"
#include "reduction/TReducinfo.h"
#include "support/AppWindows.h"
#include "support/WindowPress.h"
#include "widgets/SpinEdit.h"

namespace {

void Type(SpinEdit* box, const QString& text)
{
    box->edit()->clear();
    TypeInto(box->edit(), text);
}

TEST(DropOutWindow, DropsUndoesTogglesAndOpensItsHelp)
{
    ResetSharedData();
    for (int p = 1; p <= 10; ++p)
        G.CouponByPosition[p] = p;
    G.DropOutCouponCount = 10;

    bool ran = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        EXPECT_TRUE(Reducera->isModal());
        EXPECT_FALSE(Reducera->KAngra->isVisible());
        EXPECT_EQ(Reducera->KnTB->text(), "Lägg till kupongen");

        // After "keep all", the toggle button offers to remove the shown coupon.
        ClickAt(Reducera->Button5);  // keep all
        EXPECT_EQ(Reducera->KnTB->text(), "Ta bort kupongen");
        Type(Reducera->SValjbortfrom, "2");
        Type(Reducera->SValjborttom, "9");
        ClickAt(Reducera->RB3);
        ClickAt(Reducera->Button4);
        // With RB3 chosen, the range 2 to 9 drops coupons 2, 5 and 8, every third counting from
        // the start.
        for (int c = 1; c <= 10; ++c)
            EXPECT_EQ(G.CouponKept[c] == 1, c != 2 && c != 5 && c != 8) << c;
        EXPECT_TRUE(Reducera->KAngra->isVisible());

        // Undo keeps all coupons again, yet the undo button stays visible.
        ClickAt(Reducera->KAngra);
        for (int c = 1; c <= 10; ++c)
            EXPECT_EQ(G.CouponKept[c], 1) << c;
        EXPECT_TRUE(Reducera->KAngra->isVisible());

        // A reversed range changes nothing and leaves "Ångra" as it was.
        Type(Reducera->SValjbortfrom, "7");
        Type(Reducera->SValjborttom, "3");
        ClickAt(Reducera->Button4);
        for (int c = 1; c <= 10; ++c)
            EXPECT_EQ(G.CouponKept[c], 1) << c;
        EXPECT_TRUE(Reducera->KAngra->isVisible());

        // Toggling drops coupon 1, flips the button text and hides undo.
        ClickAt(Reducera->KnTB);
        EXPECT_NE(G.CouponKept[1], 1);
        EXPECT_EQ(Reducera->KnTB->text(), "Lägg till kupongen");
        EXPECT_FALSE(Reducera->KAngra->isVisible());

        bool helpShown = false;
        // This timer is queued before Button2 opens the help window and runs inside the help
        // window's own modal loop.
        QTimer::singleShot(0, [&] {
            helpShown = Reducinfo->isVisible() && Reducinfo->isModal();
            EXPECT_TRUE(Reducinfo->Memo1->toPlainText().startsWith(
                "All reducering fungerar så att man inte är garanterad 7:an "));
            ClickAt(Reducinfo->Button1);
        });
        ClickAt(Reducera->Button2);
        EXPECT_TRUE(helpShown);
        EXPECT_FALSE(Reducinfo->isVisible());

        ClickAt(Reducera->Button1);
    });
    Reducera->showModal();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(Reducera->isVisible());
}

}  // namespace
