#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "core/SharedData.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "reduction/SmartReference.h"
#include "reduction/TInfoVchans.h"
#include "reduction/TReduceraF.h"
#include "reduction/TSlump.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "widgets/CellGrid.h"

namespace {

// Shared data back to its defaults and the window's fields to their start.
void Reset()
{
    EnsureWindows();
    const QString folder = G.DataFolder;
    InitGlobalData(G, 1);
    G.DataFolder = folder;
    ReduceraF->hide();
    ReduceraF->Editradantal->setText("0");
    ReduceraF->RBSkillnad[1]->setChecked(true);
    for (int r = 1; r <= Races; ++r)
        if (!ReduceraF->VisaAvd[r]->isChecked())
            QTest::mouseClick(ReduceraF->VisaAvd[r], Qt::LeftButton);
    ReduceraF->CBVinnare->setChecked(true);
    ReduceraF->CBVillkor->setChecked(true);
    Slump->KnappNormal->setChecked(true);
    ReduceraF->KnAvbryt->show();
}


// Shown and active, so that its fields take the focus.
void ShowActive()
{
    ReduceraF->show();
    QApplication::setActiveWindow(ReduceraF);
    ASSERT_EQ(QApplication::activeWindow(), ReduceraF);
}

void TypeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Moves the focus on, so that the field with the focus is left.
void Leave() { ReduceraF->Button1->setFocus(Qt::TabFocusReason); }

void Press(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }



}  // namespace

TEST(SmartReductionWindow, LayoutWithReachableAndUnreachableControls)
{
    Reset();
    EXPECT_EQ(ReduceraF->windowTitle(), QString::fromUtf8("Varierande reducering"));
    EXPECT_EQ(ReduceraF->size(), QSize(734, 522));
    struct Button {
        const char* name;
        const char* caption;
        QPoint pos;
    };
    const Button buttons[] = {
        {"Button3", "Beräkna", {60, 322}},
        {"Button4", "Överför till poäng", {123, 322}},
        {"Button22", "Insatsförd. till poäng", {258, 322}},
        {"Button23", "Neutral", {372, 322}},
        {"Button10", "Överför till poäng", {564, 322}},
        {"Konstrueraknapp", "Konstruera system", {462, 476}},
        {"KnAvbryt", "Avbryt", {605, 479}},
        {"Button1", "Stäng", {655, 479}},
        {"Button20", "Info", {418, 13}},
    };
    for (const Button& b : buttons) {
        auto* w = ReduceraF->findChild<QPushButton*>(b.name);
        ASSERT_NE(w, nullptr) << b.name;
        EXPECT_EQ(w->text(), QString::fromUtf8(b.caption)) << b.name;
        EXPECT_EQ(w->pos(), b.pos) << b.name;
        EXPECT_FALSE(w->isHidden()) << b.name;
    }
    for (const char* hidden : {"Button7", "Button8", "Button12", "Minskakn", "Button13", "Button21", "CheckBox8",
                               "RBNytt", "RadioButton4", "CBABCD", "Lock11", "Lock83"})
        EXPECT_TRUE(ReduceraF->findChild<QWidget*>(hidden)->isHidden()) << hidden;
    // The betting column and its commands lie right of the client area.
    for (const char* outside : {"Button2", "RadioButton1", "RadioButton2", "Label41"})
        EXPECT_GE(ReduceraF->findChild<QWidget*>(outside)->x(), 734) << outside;
    EXPECT_EQ(ReduceraF->findChild<QLineEdit*>("Editradantal")->text(), "0");
    EXPECT_EQ(ReduceraF->findChild<QLineEdit*>("Editradantal")->maxLength(), 5);
    EXPECT_TRUE(ReduceraF->findChild<QRadioButton*>("RBSkillnad1")->isChecked());
    EXPECT_TRUE(ReduceraF->findChild<QCheckBox*>("CheckBox9")->isChecked());
    EXPECT_EQ(ReduceraF->findChild<QCheckBox*>("CheckBox9")->text(), "8");
    EXPECT_TRUE(ReduceraF->CBVinnare->isChecked());
    EXPECT_FALSE(ReduceraF->CBStartnr->isChecked());
    EXPECT_EQ(ReduceraF->Ecvnr->minimum(), 1);
    EXPECT_EQ(ReduceraF->Ecvnr->maximum(), 100);

    ScriptedDialogs dialogs;
    Press(ReduceraF->Button20);
    EXPECT_TRUE(InfoVchans->isVisible());
    Press(InfoVchans->findChild<QPushButton*>("Button1"));
    EXPECT_FALSE(InfoVchans->isVisible());
}

TEST(SmartReductionWindow, ActivationRefreshesPointsSwitchesPercentagesAndHint)
{
    Reset();
    G.SmartPoints[2][3] = 45;
    ReduceraF->PointsEdit[2][3]->setText("typed");
    ReduceraF->PointsEdit[1][1]->setText("9");
    V75x->VlkstartnrJA->setChecked(true);
    V75x->Vlkovrigt->setChecked(false);
    ReduceraF->CBovrigt->setChecked(true);
    ReduceraF->CBVinnare->setChecked(false);
    for (int r = 1; r <= 7; ++r)
        G.BetPercent[r][1] = 100;
    G.BetPercentText[1][1] = "100";
    G.PointsConditionComment[1] = "Favoriter";
    G.StartListImported = 1;
    G.HorseName[1][1] = "1 Stjärnfall";
    ReduceraF->Ecvnr->setValue(9);

    ReduceraF->FormActivate();
    EXPECT_EQ(ReduceraF->PointsEdit[2][3]->text(), "45");
    EXPECT_EQ(ReduceraF->PointsEdit[1][1]->text(), "0");
    EXPECT_TRUE(ReduceraF->CBStartnr->isChecked());
    EXPECT_FALSE(ReduceraF->CBovrigt->isChecked());
    EXPECT_FALSE(ReduceraF->CBVinnare->isChecked());  // only the user sets it
    EXPECT_EQ(G.BetPercentLoaded, 0);                // race 8 has no percentages
    EXPECT_EQ(ReduceraF->BetSum[1]->text(), "  0");
    EXPECT_EQ(ReduceraF->Ecvnr->value(), 1);
    EXPECT_EQ(ReduceraF->Ecvnrkomm->text(), "Favoriter");
    const int r11 = ReduceraF->ReducedGrid->indexOf("r11");
    EXPECT_EQ(ReduceraF->ReducedShareHint(r11), QString::fromUtf8("1 Stjärnfall"));
    EXPECT_EQ(ReduceraF->ReducedShareHint(ReduceraF->ReducedGrid->indexOf("r12")), "");

    G.BetPercent[8][4] = 100;
    G.BetPercentText[8][4] = "7";
    G.StartListImported = 0;
    ReduceraF->FormActivate();
    EXPECT_EQ(G.BetPercentLoaded, 1);
    EXPECT_EQ(ReduceraF->BetSum[8]->text(), "100");
    EXPECT_EQ(ReduceraF->BetGrid->cell("s84").caption, "  7");
    EXPECT_EQ(ReduceraF->ReducedShareHint(r11), "");
    V75x->VlkstartnrJA->setChecked(false);
}

TEST(SmartReductionWindow, PointsEditsAreAcceptedWhenLeft)
{
    Reset();
    ShowActive();
    G.SmartPoints[3][7] = 20;
    QLineEdit* e = ReduceraF->PointsEdit[3][7];
    const struct {
        const char* typed;
        const char* shown;
        int stored;
    } cases[] = {{"50", " 50", 50}, {"5", "   5", 5}, {"101", "   5", 5}, {"x", "   5", 5}, {"100", "100", 100}};
    for (const auto& c : cases) {
        const int before = G.SmartPoints[3][7];
        TypeInto(e, c.typed);
        EXPECT_EQ(G.SmartPoints[3][7], before);  // nothing until the edit is left
        QTest::keyClick(e, Qt::Key_Tab);  // Tab moves down the race's column
        EXPECT_TRUE(ReduceraF->PointsEdit[3][8]->hasFocus());
        EXPECT_EQ(e->text(), c.shown) << c.typed;
        EXPECT_EQ(G.SmartPoints[3][7], c.stored) << c.typed;
    }
    ReduceraF->hide();
}

TEST(SmartReductionWindow, AntalRaderStoresWholeNumbersAndQuestionsOddTextsOnLeaving)
{
    Reset();
    ShowActive();
    ScriptedDialogs dialogs;
    QLineEdit* e = ReduceraF->Editradantal;
    TypeInto(e, "250");
    Leave();
    EXPECT_EQ(G.SingleRowCount, 250);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    TypeInto(e, "25x");  // the letter is refused at once
    EXPECT_EQ(e->text(), "25");
    EXPECT_EQ(G.SingleRowCount, 25);

    e->setText("-3");
    EXPECT_EQ(G.SingleRowCount, 0);
    e->setFocus();
    Leave();
    EXPECT_EQ(dialogs.messages, QStringList{"Radantal?"});
    EXPECT_EQ(e->text(), "-3");

    e->setText("007");
    EXPECT_EQ(G.SingleRowCount, 7);
    e->setFocus();
    Leave();
    e->setText("");
    EXPECT_EQ(G.SingleRowCount, 7);
    e->setFocus();
    Leave();
    EXPECT_EQ(dialogs.messages.size(), 3);
    TypeInto(e, "123456");
    EXPECT_EQ(e->text(), "12345");
    EXPECT_EQ(G.SingleRowCount, 12345);
    ReduceraF->hide();
}

TEST(SmartReductionWindow, VisaAvdHidesARaceAndBringsItBackUnchanged)
{
    Reset();
    ShowActive();
    G.SmartPoints[3][2] = 40;
    ReduceraF->FormActivate();
    QCheckBox* box = ReduceraF->findChild<QCheckBox*>("CheckBox3");
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(ReduceraF->PointsEdit[3][2]->isVisible());
    EXPECT_TRUE(ReduceraF->PointsEdit[4][2]->isVisible());
    for (const char* cover : {"Lock31", "Lock32", "Lock33"})
        EXPECT_FALSE(ReduceraF->findChild<QWidget*>(cover)->isHidden()) << cover;
    EXPECT_TRUE(ReduceraF->findChild<QWidget*>("Lock42")->isHidden());
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(ReduceraF->PointsEdit[3][2]->isVisible());
    EXPECT_EQ(ReduceraF->PointsEdit[3][2]->text(), "40");
    EXPECT_TRUE(ReduceraF->findChild<QWidget*>("Lock32")->isHidden());
    EXPECT_EQ(G.SmartPoints[3][2], 40);
    ReduceraF->hide();
}

TEST(SmartReductionWindow, FillCommandsWriteThePointsAndTheirEdits)
{
    Reset();
    for (int h : {2, 5, 11})
        MarkHorse(G, 1, h, 1);
    G.BetPercent[2][1] = 45;
    G.BetPercent[2][2] = 30;
    G.BetPercent[2][3] = 25;
    G.PointsConditionValues[4][1][7] = 100;
    G.PointsConditionValues[4][2][7] = 40;
    G.PointsConditionComment[7] = "Sju";

    Press(ReduceraF->Button23);
    EXPECT_EQ(ReduceraF->PointsEdit[1][5]->text(), "33");
    EXPECT_EQ(ReduceraF->PointsEdit[1][6]->text(), "0");
    EXPECT_EQ(G.SmartPoints[1][11], 33);

    Press(ReduceraF->Button22);
    EXPECT_EQ(ReduceraF->PointsEdit[2][1]->text(), "45");
    EXPECT_EQ(ReduceraF->PointsEdit[2][4]->text(), "0");
    EXPECT_EQ(G.SmartPoints[1][5], 0);

    ReduceraF->Ecvnr->setValue(7);
    EXPECT_EQ(ReduceraF->Ecvnrkomm->text(), "Sju");
    Press(ReduceraF->Button9);
    EXPECT_EQ(ReduceraF->PointsEdit[4][1]->text(), "100");
    EXPECT_EQ(ReduceraF->PointsEdit[4][2]->text(), " 40");
    EXPECT_EQ(ReduceraF->PointsEdit[4][3]->text(), "   0");
    EXPECT_EQ(G.SmartPoints[4][2], 40);
    ReduceraF->Ecvnr->setValue(8);
    EXPECT_EQ(ReduceraF->Ecvnrkomm->text(), "");

    // The two transfers take what their grid shows, the unreduced one with its blanks.
    ReduceraF->ShareGrid->setCaption(ReduceraF->ShareGrid->indexOf(6, 3), "   7");
    Press(ReduceraF->Button4);
    EXPECT_EQ(ReduceraF->PointsEdit[6][3]->text(), "   7");
    EXPECT_EQ(G.SmartPoints[6][3], 7);
    EXPECT_EQ(G.SmartPoints[4][2], 0);
    ReduceraF->ReducedGrid->setCaption(ReduceraF->ReducedGrid->indexOf(2, 4), "31");
    Press(ReduceraF->Button10);
    EXPECT_EQ(ReduceraF->PointsEdit[2][4]->text(), "31");
    EXPECT_EQ(G.SmartPoints[2][4], 31);
    EXPECT_EQ(G.SmartPoints[6][3], 0);
}

