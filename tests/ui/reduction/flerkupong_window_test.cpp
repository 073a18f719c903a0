#include <gtest/gtest.h>

#include <functional>

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "core/SharedData.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "points/TUtdelningen.h"
#include "reduction/Flerkupong.h"
#include "reduction/ReductionCases.h"
#include "reduction/TReduceraF.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"
#include "widgets/CellGrid.h"

namespace {

QString Square(int r, int g, int h) { return QStringLiteral("R%1%2%3").arg(r).arg(g).arg(h, 2, 10, QChar('0')); }

QString Share(CellGrid* grid, int r, int h) { return grid->cell(QStringLiteral("o%1%2").arg(r).arg(h)).caption; }

class Flerkupong : public ::testing::Test {
protected:
    void SetUp() override
    {
        SwitchConditionsOff();
        dialogs.answers.enqueue(true);
        V75x->Button10Click();  // no marks, every winner count allowed
        G.SystemExists = 0;
        G.CouponCount = 0;
        dialogs.questions.clear();
        V75x->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(V75x));
    }
    void TearDown() override { V75x->hide(); }

    void Press(CellGrid* grid, const QString& cell)
    {
        ClickCell(grid, cell);
    }
    void PressFlerkupong() { ClickAt(V75x->Berekna); }

    ScriptedDialogs dialogs;
};

}  // namespace

// The user marks horses and a filter cell, presses "Flerkupong" and gets the
// rows packed into coupons, the summary and every horse's share; a second
// press asks first, and a run that keeps no row leaves no system.
TEST_F(Flerkupong, BuildsPacksAndShowsTheSystem)
{
    Press(V75x->MarkGrid, Square(1, 1, 1));
    Press(V75x->MarkGrid, Square(1, 2, 2));
    Press(V75x->MarkGrid, Square(2, 1, 1));
    Press(V75x->MarkGrid, Square(2, 1, 2));
    Press(V75x->MarkGrid, Square(2, 2, 3));
    for (int r = 3; r <= Races; ++r)
        Press(V75x->MarkGrid, Square(r, 1, r));
    Press(V75x->WinnerGrid, QStringLiteral("Avin8"));  // not eight winners from group A
    ASSERT_EQ(G.WinnerCountAllowed[8][1], 0);

    PressFlerkupong();
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Rows (1,3), (2,1), (2,2), (2,3) in races 1 and 2: coupons {1}x{3} and {2}x{1,2,3}.
    EXPECT_EQ(V75x->LabelRadantal->text(), QStringLiteral("4 rader, 2 kup.   2,00 kr"));
    ASSERT_EQ(G.RowCount, 4);
    ASSERT_EQ(G.CouponCount, 2);
    EXPECT_EQ(G.SystemExists, 1);
    EXPECT_EQ(G.SystemCurrent, 1);
    EXPECT_EQ(G.HorseSharesShown, 1);
    EXPECT_EQ(G.RowStore[1][1], 10000);
    EXPECT_EQ(G.RowStore[2][1], 30000);
    EXPECT_EQ(G.RowStore[1][2], 20000);
    EXPECT_EQ(G.RowStore[2][2], 160000);
    EXPECT_EQ(G.RowStore[6][2], 100);
    const int backup[4][2] = {{1, 3}, {2, 1}, {2, 2}, {2, 3}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(G.SingleRowBackup[1][i + 1], backup[i][0]);
        EXPECT_EQ(G.SingleRowBackup[2][i + 1], backup[i][1]);
    }
    for (CellGrid* grid : {V75x->ShareGrid, ReduceraF->ShareGrid}) {
        EXPECT_EQ(Share(grid, 1, 1), QStringLiteral(" 25"));
        EXPECT_EQ(Share(grid, 1, 2), QStringLiteral(" 75"));
        EXPECT_EQ(Share(grid, 2, 3), QStringLiteral(" 50"));
        EXPECT_EQ(Share(grid, 6, 6), QStringLiteral("100"));
        EXPECT_EQ(Share(grid, 6, 7), QStringLiteral("   0"));
    }

    // A second press asks; No leaves everything as it was.
    dialogs.answers.enqueue(false);
    PressFlerkupong();
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("Kupongerna raderas. Är det OK?    ")});
    EXPECT_EQ(V75x->LabelRadantal->text(), QStringLiteral("4 rader, 2 kup.   2,00 kr"));
    EXPECT_EQ(G.CouponCount, 2);
    EXPECT_EQ(G.RowStore[2][2], 160000);

    // Yes, with conditions that no row passes: no coupon of the old system stays.
    V75x->Vlkovrigt->setChecked(true);
    for (int m = 0; m <= Races; ++m)
        G.OddCountForbidden[m] = 1;
    dialogs.answers.enqueue(true);
    PressFlerkupong();
    EXPECT_EQ(V75x->LabelRadantal->text(), QStringLiteral("0 rader, 0 kup.   0,00 kr"));
    EXPECT_EQ(G.RowCount, 0);
    EXPECT_EQ(G.CouponCount, 0);
    EXPECT_EQ(G.SystemExists, 0);
    EXPECT_EQ(Share(V75x->ShareGrid, 1, 2), QStringLiteral("   0"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(Flerkupong, NamesTheHighestRaceWithoutMarks)
{
    for (int r : {1, 3, 4, 6, 7, 8})
        Press(V75x->MarkGrid, Square(r, 1, 1));
    V75x->LabelRadantal->setText(QStringLiteral("x"));
    PressFlerkupong();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Markera minst en häst i avd 5.")});
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(V75x->LabelRadantal->text(), QStringLiteral("x"));
    EXPECT_EQ(G.HorseSharesShown, 0);
}

// More rows pass than the store holds: a message and no system at all.
TEST_F(Flerkupong, ASystemTooLargeForTheStoreIsRefused)
{
    Cases::MarkEveryRace(G, 1, 6);  // 1,679,616 rows
    G.SystemExists = 1;
    G.CouponCount = 7;
    G.RowCount = 9;
    dialogs.answers.enqueue(true);
    PressFlerkupong();
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8(SystemTooLargeMessage)});
    EXPECT_EQ(G.RowCount, 0);
    EXPECT_EQ(G.CouponCount, 0);
    EXPECT_EQ(G.SystemExists, 0);
    EXPECT_EQ(V75x->LabelRadantal->text(), QStringLiteral("0 rader, 0 kup.   0,00 kr"));
}

// The windows paint before each long step of "Flerkupong", not after it: what
// the press changed (the payout window's distribution, emptied) shows under the
// hourglass before a row is built, and the new shares before the rows are packed.
TEST_F(Flerkupong, PaintsBeforeBuildingAndBeforePacking)
{
    Press(V75x->MarkGrid, Square(1, 1, 1));
    Press(V75x->MarkGrid, Square(1, 1, 2));
    for (int r = 2; r <= Races; ++r)
        Press(V75x->MarkGrid, Square(r, 1, 1));
    Utdelningen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Utdelningen));
    Utdelningen->LFP[1]->setText(QStringLiteral("50 %"));  // a distribution shown earlier
    // Values no construction writes: a paint that still sees them came before the step.
    G.RowStore[1][1] = G.SingleRowBackup[1][1] = 77;
    struct Paints : QObject {
        std::function<void()> seen;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && QGuiApplication::overrideCursor())
                seen();
            return false;
        }
    } payout, shares;
    bool emptiedBeforeRows = false, sharesBeforePacking = false;
    payout.seen = [&] {
        emptiedBeforeRows = emptiedBeforeRows || (Utdelningen->LFP[1]->text().isEmpty() && G.RowStore[1][1] == 77);
    };
    shares.seen = [&] {
        sharesBeforePacking = sharesBeforePacking ||
                              (Share(V75x->ShareGrid, 1, 2) == QStringLiteral(" 50") && G.SingleRowBackup[1][1] == 77);
    };
    Utdelningen->LFP[1]->installEventFilter(&payout);
    V75x->ShareGrid->installEventFilter(&shares);
    QTest::qWait(0);
    PressFlerkupong();
    Utdelningen->LFP[1]->removeEventFilter(&payout);
    V75x->ShareGrid->removeEventFilter(&shares);
    Utdelningen->hide();
    ASSERT_EQ(G.RowCount, 2);
    EXPECT_EQ(G.SingleRowBackup[1][1], 1);
    EXPECT_TRUE(emptiedBeforeRows);
    EXPECT_TRUE(sharesBeforePacking);
}

// While the construction runs, a left press asks it to stop and reaches no
// control; other input is held back too, so no command starts.
TEST_F(Flerkupong, ALeftPressStopsTheRunAndStartsNothing)
{
    int clicked = 0;
    // Counted only while this test runs: the button lives on after it.
    QObject counting;
    QObject::connect(V75x->Button4, &QPushButton::clicked, &counting, [&] { ++clicked; });
    ClickAt(V75x->Namn);  // the user was typing the system's name
    {
        ConstructionWatcher watcher;
        ClickAt(V75x->Button4, Qt::RightButton);
        EXPECT_FALSE(watcher.stopRequested());
        TypeText(V75x->Namn, QStringLiteral("abc"));
        // A marking square acts on the press itself; the press waits in the
        // window system's queue until the run lets it in.
        QueueClickAt(V75x->MarkGrid, V75x->MarkGrid->cellCenter(Square(1, 1, 1)));
        EXPECT_TRUE(watcher.stopRequested());
    }
    EXPECT_EQ(clicked, 0);
    EXPECT_EQ(G.HorseGroups[1][0][1], 0);
    EXPECT_EQ(V75x->Namn->text(), QString());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Once the run is over, presses reach their controls again.
    ClickAt(V75x->Button4);
    EXPECT_EQ(clicked, 1);
}

// While the kept rows are packed the window paints what waits to be painted,
// and the user's input is still held back.
TEST_F(Flerkupong, PackingPaintsTheWindowAndHoldsInput)
{
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Paint;
            return false;
        }
    } paints;
    V75x->LabelRadantal->installEventFilter(&paints);
    ClickAt(V75x->Namn);
    QTest::qWait(0);
    paints.count = 0;
    {
        ConstructionWatcher watcher;
        V75x->LabelRadantal->setText(QStringLiteral("123000"));
        QueueKeyClicks(V75x->Namn, QStringLiteral("a"));
        watcher.packing();
        EXPECT_GE(paints.count, 1);
    }
    V75x->LabelRadantal->removeEventFilter(&paints);
    QCoreApplication::processEvents();
    EXPECT_EQ(V75x->Namn->text(), QString());
}
