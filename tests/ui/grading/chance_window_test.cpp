/*
 * Drives the shared chance window Chans through its real widgets and reads its result labels and
 * the shared data G. Winner cells are clicked on its correct-row grid, payout fields are left by a
 * focus change, and Button2 runs the calculation. Chans and G outlive each test, so SetUp first
 * gets them back to a known state. It resets G, unpaints every correct cell left from before, and
 * sets the row count and the winner-count switch before showing and activating the window. A
 * separate plain test checks the two text formatters for expected counts and payouts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/SharedData.h"
#include "grading/TChans.h"
#include "grading/WinChance.h"
#include "mainwindow/Marking.h"
#include "mainwindow/Windows.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"
#include "widgets/CellGrid.h"
#include "widgets/Colours.h"

namespace {

class ChanceWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedData();
        // Only cells that still have a caption are repainted with 0, so the grid starts empty
        // whatever order the tests ran in.
        for (int r = 1; r <= 7; ++r)
            for (int n = 1; n <= MaxStartNr; ++n)
                if (!Caption(r, n).isEmpty())
                    Chans->PaintChanceCorrectCell(r, n, 0);
        Chans->EditNRader->setText(QStringLiteral("100"));
        Chans->CBVinnare->setChecked(true);
        // The window takes the main window's switches as it opens; other tests leave them on.
        SwitchConditionsOff();
        Chans->show();
        Activate(Chans);
    }
    void TearDown() override { Chans->hide(); }

    static QString Caption(int r, int n)
    {
        return Chans->CorrectCells->cell(Chans->CorrectCells->indexOf(r, n)).caption;
    }
    static void Click(int r, int n)
    {
        // Cell names are rr, then the race, then a two-digit start number: race 3, horse 6 gives
        // rr306, the same name the first test reads directly.
        const QString name = QStringLiteral("rr%1%2").arg(r).arg(n, 2, 10, QLatin1Char('0'));
        ClickCell(Chans->CorrectCells, name);
    }
    static void Leave(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->setText(text);
        // The focus change to Button2 ends the edit, so the window's leave handling runs and
        // reformats or refuses the text; setText alone would not store the payout.
        Chans->Button2->setFocus(Qt::TabFocusReason);
    }
    // Horses 1 (group A) and 2 (group B) in races 1..7, ten points each; correct row all 1.
    static void TwoHorsesEach()
    {
        // Two horses in each of seven races give 2^7 = 128 rows of equal points; clicking horse 1
        // in every race makes the correct row all 1.
        for (int r = 1; r <= 7; ++r) {
            G.HorseGroups[r][0][1] = 1;
            G.HorseGroups[r][0][2] = 2;
            G.SmartPoints[r][1] = G.SmartPoints[r][2] = 10;
            Click(r, 1);
        }
    }
    static QString Text(QLabel* l) { return l->text(); }

    ScriptedDialogs dialogs;
};

TEST_F(ChanceWindow, CorrectRowCellsSelectMoveAndClear)
{
    G.HorseGroups[3][0][6] = 4;
    // The first click sets the winner, a click on another horse moves it, and a second click on
    // the same cell clears it to 0.
    Click(3, 6);
    EXPECT_EQ(G.ChanceCorrectRow[3], 6);
    EXPECT_EQ(Chans->CorrectCells->cell(QStringLiteral("rr306")).background, Colours::Silver);
    Click(3, 8);
    EXPECT_EQ(G.ChanceCorrectRow[3], 8);
    EXPECT_EQ(Caption(3, 6), QString());
    EXPECT_EQ(Caption(3, 8), QStringLiteral("8"));
    Click(3, 8);
    EXPECT_EQ(G.ChanceCorrectRow[3], 0);
    EXPECT_EQ(Caption(3, 8), QString());
}

TEST_F(ChanceWindow, CalculationRefusesIncompleteInput)
{
    // Only six races are set, so the first refusal is about the incomplete row. Each later press
    // passes one more check, the messages arrive in that order, and Lch[7] stays empty throughout.
    for (int r = 1; r <= 6; ++r)
        Click(r, 1);
    ClickAt(Chans->Button2);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Raden är inte komplett.")});
    Click(7, 1);
    ClickAt(Chans->Button2);
    EXPECT_EQ(dialogs.messages.value(1), QStringLiteral("Det finns bara 0-poängare i någon avd."));
    for (int r = 1; r <= 7; ++r)
        G.SmartPoints[r][15] = 1;
    ClickAt(Chans->Button2);
    EXPECT_EQ(dialogs.messages.value(2), QStringLiteral("Ange hela raden."));
    EXPECT_EQ(Chans->Lch[7]->text(), QString());
}

TEST_F(ChanceWindow, ExpectedRowsAndValuesOfAWeightedSystem)
{
    TwoHorsesEach();
    // UtdEdit[7], [6] and [5] store into G.Payouts[3], [2] and [1]. The shown text is padded to
    // eight characters, and 100000001 is refused, so 10 stays.
    Leave(Chans->UtdEdit[7], QStringLiteral("1000"));
    Leave(Chans->UtdEdit[6], QStringLiteral("100"));
    Leave(Chans->UtdEdit[5], QStringLiteral("10"));
    EXPECT_EQ(Chans->UtdEdit[5]->text(), QStringLiteral("      10"));
    EXPECT_EQ(G.Payouts[1], 10);
    Leave(Chans->UtdEdit[5], QStringLiteral("100000001"));
    EXPECT_EQ(G.Payouts[1], 10);

    // 128 rows of equal weight: 1 with 7 right, 7 with 6, 21 with 5; a system of 100 rows.
    ClickAt(Chans->Button2);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Each count is the rows with k right times 100/128. That gives 0.78 → 1, 7 × 0.78 = 5.47 → 5
    // and 21 × 0.78 = 16.4 → 16. Values multiply these by the payouts: 781, 546.9 → 547 and 164,
    // summing to 1492, which is 2984 % of 50.
    EXPECT_EQ(Chans->Label9->text(), QStringLiteral("128"));
    EXPECT_EQ(Chans->Lch[7]->text(), QStringLiteral("1"));
    EXPECT_EQ(Chans->Lch[6]->text(), QStringLiteral("5"));
    EXPECT_EQ(Chans->Lch[5]->text(), QStringLiteral("16"));
    EXPECT_EQ(Chans->Lverde[7]->text(), QStringLiteral("781"));
    EXPECT_EQ(Chans->Lverde[6]->text(), QStringLiteral("547"));
    EXPECT_EQ(Chans->Lverde[5]->text(), QStringLiteral("164"));
    EXPECT_EQ(Chans->Lsumverde->text(), QStringLiteral("1492"));
    EXPECT_EQ(Chans->Lprocentavinsats->text(), QStringLiteral(" 2984 % "));

    // The winner-count filter removes the correct row: nothing with 7 right.
    G.WinnerCountAllowed[7][1] = 0;
    // Changing the row count blanks the shown results before any new calculation.
    Leave(Chans->EditNRader, QStringLiteral("10"));
    EXPECT_EQ(Chans->Lch[7]->text(), QString());
    ClickAt(Chans->Button2);
    EXPECT_EQ(Chans->Label9->text(), QStringLiteral("127"));
    EXPECT_EQ(Chans->Lch[7]->text(), QStringLiteral("0"));
    EXPECT_EQ(Chans->Lverde[7]->text(), QStringLiteral("0"));
    EXPECT_EQ(Chans->Lch[6]->text(), QStringLiteral("1 chans på 2"));  // 10 x 7 / 127
    // With the switch off the winner-count filter is not applied, and all 128 rows count again.
    Chans->CBVinnare->setChecked(false);
    ClickAt(Chans->Button2);
    EXPECT_EQ(Chans->Label9->text(), QStringLiteral("128"));
    EXPECT_EQ(Chans->Lsumverde->text(), QStringLiteral("1492"));

    // A change of marks on the main window empties the results.
    MarkHorseGroup(1, 3, 15);
    EXPECT_EQ(Chans->Lsumverde->text(), QString());
    EXPECT_EQ(Chans->Lch[6]->text(), QString());
}

TEST(ChanceTexts, ExpectedCounts)
{
    struct Case {
        double e;
        const char* text;
    };
    // Small expected counts turn into odds: 0.25 gives one in 4 and 0.01 one in 100. From 0.7 up,
    // values round to a whole number, 2.6 → 3 and 1.4 → 1, while 0 stays 0.
    const Case cases[] = {{0.25, "1 chans på 4"}, {0.7, "1"}, {2.6, "3"}, {0, "0"}, {1.4, "1"}, {0.01, "1 chans på 100"}};
    for (const Case& c : cases)
        EXPECT_EQ(ExpectedCountText(c.e), QString::fromUtf8(c.text)) << c.e;
    // Payouts are right-aligned in eight characters; nine digits are shown in full, past that
    // width.
    EXPECT_EQ(ChancePayoutText(5), QStringLiteral("       5"));
    EXPECT_EQ(ChancePayoutText(100000000), QStringLiteral("100000000"));
    EXPECT_EQ(ChancePayoutText(12345), QStringLiteral("   12345"));
}

}  // namespace
