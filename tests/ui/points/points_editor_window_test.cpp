/*
 * Drives the points-condition editor Chansvillkor and its ordering window Ordningsf through click,
 * key and typing helpers, then checks the results in the shared data G and in the main window
 * V75x. Each PointsEditor test starts from ResetPointsWindows, with the editor's KnappAngra
 * disabled and the editor activated from the main window; TearDown hides the listed windows other
 * than V75x. Points are read as G.PointsConditionValues[race][horse][condition], and the scroll
 * bar chooses which condition the grid shows. ScriptedDialogs records the questions, messages and
 * file filters the windows show and hands out queued answers and file names. The last test checks
 * the ordering window's design position on its own.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "core/TextFile.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "points/PointsWindowSupport.h"
#include "points/TChansvillkor.h"
#include "points/TOrdningsf.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"
#include "widgets/Colours.h"

namespace {

class PointsEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset runs before E is taken and activated, so every test sees the same starting
        // editor. KnappAngra is disabled before activation, so a test can tell whether an action
        // enabled it.
        ResetPointsWindows();
        E = Chansvillkor;
        E->KnappAngra->setEnabled(false);
        Activate(E);
    }
    // V75x stays open because every Activate goes through the main window.
    void TearDown() override
    {
        for (const WindowEntry& w : AllWindows())
            if (w.window != V75x)
                w.window->hide();
    }

    // Each activation re-arms the rule that the first edit clears the current system, as the
    // FirstEdit test shows.
    static void Activate(QWidget* w) { ActivateFromMain(w); }
    // A system that is current and shown, so a clearing can be seen.
    static void CurrentSystem()
    {
        G.SystemCurrent = 1;
        Model().setModified(false);
        V75x->LabelRadantal->setText("120");
    }
    // All three must change together: the row count label becomes "x", SystemCurrent drops to 0
    // and the model is marked modified. CurrentSystem sets the opposite of each.
    static bool Cleared() { return V75x->LabelRadantal->text() == "x" && G.SystemCurrent == 0 && Model().modified(); }
    static void TypeInto(QWidget* w, const QString& text) { ReplaceText(w, text); }
    static void Press(QAbstractButton* b) { ClickAt(b); }
    static QColor Base(QWidget* w) { return w->palette().color(QPalette::Base); }
    // Moving the scroll bar loads condition c into the fields, and that loading is not counted as
    // an edit.
    void ChooseCondition(int c) { E->ScrollBar1->setValue(c); }

    ScriptedDialogs dialogs;
    TChansvillkor* E = nullptr;
};

}  // namespace

TEST_F(PointsEditor, LayoutAndControlsOutOfReach)
{
    EXPECT_EQ(E->windowTitle(), QString::fromUtf8("Poängvillkor"));
    EXPECT_EQ(E->size(), QSize(735, 489));
    EXPECT_EQ(E->vch[1][1]->objectName(), "vch11");
    EXPECT_EQ(E->vch[1][1]->geometry(), QRect(76, 94, 40, 23));
    EXPECT_EQ(E->vch[8][15]->objectName(), "vch815");
    // Spin boxes step 41 pixels per race and 22 per horse: race 8, horse 15 lies at x = 76 + 287 =
    // 363 and y = 94 + 308 = 402.
    EXPECT_EQ(E->vch[8][15]->geometry(), QRect(76 + 41 * 7, 94 + 22 * 14, 40, 23));
    // Names join race and horse with no separator, so "vch110" is race 1, horse 10.
    EXPECT_EQ(E->findChild<QSpinBox*>("vch110"), E->vch[1][10]);
    EXPECT_EQ(E->Nollaradvlk->pos(), QPoint(81, 25));
    EXPECT_EQ(E->ScrollBar1->geometry().topLeft(), QPoint(79, 47));
    EXPECT_EQ(E->ScrollBar1->width(), 321);
    EXPECT_EQ(E->ScrollBar1->pageStep(), 5);
    EXPECT_EQ(E->findChild<QWidget*>("Panel2")->geometry(), QRect(456, 93, 241, 107));
    EXPECT_EQ(E->findChild<QWidget*>("Panel1")->geometry(), QRect(456, 212, 241, 108));
    EXPECT_EQ(E->Button2->pos(), QPoint(609, 442));
    EXPECT_EQ(E->Editmax->maxLength(), 5);
    EXPECT_TRUE(E->findChild<QRadioButton*>("LNollor15"));
    EXPECT_FALSE(E->KnappAngra->isEnabled());
    EXPECT_EQ(E->LVnr->text(), "Villkor nr 1");
    EXPECT_EQ(E->Laktiva->text(), "aktiva: 0 st");
    // Below the client area but reachable with Tab; three buttons never shown.
    EXPECT_GE(E->Button14->y(), 489);
    EXPECT_TRUE(E->Button14->isVisibleTo(E));
    EXPECT_TRUE(E->Button14->focusPolicy() & Qt::TabFocus);
    for (QPushButton* b : {E->Button3, E->Button4, E->Button18})
        EXPECT_FALSE(b->isVisibleTo(E)) << b->objectName().toStdString();
}

TEST_F(PointsEditor, FirstEditAfterEachActivationMakesTheSystemStale)
{
    G.HorseGroups[2][0][3] = 2;  // B
    G.HorseGroups[2][0][4] = 1;
    // Repainting after the group change gives the colours checked below: yellow for a marked horse
    // with points, white for a marked horse with 0, teal for an unmarked one.
    E->PaintPointsGrid();
    CurrentSystem();
    TypeInto(E->vch[2][3], "5");
    // The current condition is 1 ("Villkor nr 1"), so the 5 lands in slot [2][3][1], and LabelS[2]
    // shows the race's sum.
    EXPECT_EQ(G.PointsConditionValues[2][3][1], 5);
    EXPECT_EQ(E->LabelS[2]->text(), "5");
    EXPECT_TRUE(Cleared());
    EXPECT_EQ(Base(E->vch[2][3]), Colours::Yellow);
    EXPECT_EQ(Base(E->vch[2][4]), Colours::White);       // marked, 0 points
    EXPECT_EQ(Base(E->vch[2][5]), QColor(0, 170, 170));  // unmarked

    // A second edit in the same activation must leave the freshly set system untouched.
    CurrentSystem();
    TypeInto(E->vch[2][5], "7");
    EXPECT_EQ(G.PointsConditionValues[2][5][1], 7);
    EXPECT_EQ(Base(E->vch[2][5]), QColor(0, 170, 170));
    EXPECT_FALSE(Cleared()) << "only the first change clears";

    // Reactivating re-arms the clearing, so the next edit clears again.
    Activate(E);
    TypeInto(E->vch[2][5], "8");
    EXPECT_TRUE(Cleared());

    // Enter in a field presses no button.
    PressKey(E->vch[2][5], Qt::Key_Return);
    ClickAt(E->Editmax);
    PressKey(E->Editmax, Qt::Key_Return);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(E->isVisible());
    // The value typed before Enter is still stored after the key press.
    EXPECT_EQ(G.PointsConditionValues[2][5][1], 8);

    // 150 is 100 once the field is left.
    TypeInto(E->vch[3][1], "150");
    // The clamp to 100 happens only when focus moves away.
    E->Button2->setFocus();
    EXPECT_EQ(G.PointsConditionValues[3][1][1], 100);
    EXPECT_EQ(E->vch[3][1]->text(), "100");
}

TEST_F(PointsEditor, ChoosingAnotherConditionIsNoEdit)
{
    G.PointsConditionValues[4][2][9] = 33;
    G.PointsSumMax[9] = 500;
    G.PointsProductMaxMantissa[9] = 7;
    G.PointsProductMaxExponent[9] = 3;
    G.PointsSumRequire[9] = 0;
    G.PointsConditionComment[9] = "nio";
    E->KnappAngra->setEnabled(true);
    CurrentSystem();
    ChooseCondition(9);
    EXPECT_FALSE(Cleared());
    EXPECT_FALSE(E->KnappAngra->isEnabled());
    EXPECT_EQ(G.CurrentPointsCondition, 9);
    EXPECT_EQ(E->LVnr->text(), "Villkor nr 9");
    EXPECT_EQ(E->vch[4][2]->value(), 33);
    EXPECT_EQ(E->LabelS[4]->text(), "33");
    EXPECT_EQ(E->SEMax->value(), 500);
    EXPECT_EQ(E->Editmax->text(), "7");
    // Option buttons step by three in the exponent: Hnollor[1] is 3, Lnollor[3] is 9 and
    // Hnollor[4] is 12, as the later checks show.
    EXPECT_TRUE(E->Hnollor[1]->isChecked());
    EXPECT_TRUE(E->SummastatusT->isVisibleTo(E));
    EXPECT_FALSE(E->SummastatusK->isVisibleTo(E));
    EXPECT_EQ(E->Edit1->text(), "nio");
    // The stored limits and comment are unchanged afterwards, so loading the fields does not write
    // back into G.
    EXPECT_EQ(G.PointsSumMax[9], 500);
    EXPECT_EQ(G.PointsProductMaxMantissa[9], 7);
    EXPECT_EQ(G.PointsConditionComment[9], "nio");
}

TEST_F(PointsEditor, LimitsModesSwitchesAndTheHiddenPayoutLine)
{
    ChooseCondition(3);
    TypeInto(E->SEMax, "650");
    EXPECT_EQ(G.PointsSumMax[3], 650);
    // Text that is not a number stores 0 in the sum limit.
    TypeInto(E->SEMin, "abc");
    EXPECT_EQ(G.PointsSumMin[3], 0);

    G.PointsProductMaxMantissa[3] = 100;
    // In the mantissa field, by contrast, non-numeric input is refused and the field shows the
    // stored 100 again.
    TypeInto(E->Editmax, "abc");
    EXPECT_EQ(E->Editmax->text(), "100");
    EXPECT_EQ(G.PointsProductMaxMantissa[3], 100);
    E->Editmax->setText("-4");
    EXPECT_EQ(G.PointsProductMaxMantissa[3], -4);  // no range is enforced
    Press(E->Lnollor[3]);
    EXPECT_EQ(G.PointsProductMinExponent[3], 9);

    Press(E->Button10);
    EXPECT_EQ(G.PointsSumRequire[3], 0);
    EXPECT_TRUE(E->SummastatusT->isVisibleTo(E));
    // Each press flips the product requirement: the first gives 0, the second 1, and with 1 the K
    // status shows.
    Press(E->Button11);
    EXPECT_EQ(G.PointsProductRequire[3], 0);
    Press(E->Button11);
    EXPECT_EQ(G.PointsProductRequire[3], 1);
    EXPECT_TRUE(E->ProduktstatusK->isVisibleTo(E));

    // The product, then the sum of one condition: it counts once.
    Press(E->CBProduktaktiv);
    Press(E->CBSummaaktiv);
    EXPECT_EQ(G.PointsConditionActive[3], 1);
    // The count is per condition, not per part, so a product and a sum in condition 3 add only 1.
    EXPECT_EQ(G.ActivePointsConditionCount, 1);
    EXPECT_EQ(E->Laktiva->text(), "aktiva: 1 st");
    EXPECT_EQ(V75x->Lvchvlk->text(), "1");

    // With the comment "Streck - 100" a mantissa or exponent also writes the payout line.
    E->Edit1->setText("Streck - 100");
    EXPECT_EQ(G.PointsConditionComment[3], "Streck - 100");
    TypeInto(E->Editmax, "1");
    Press(E->Hnollor[4]);  // 1e12: 13000 kr; the lower limit 1e9: 13000000 kr
    // The lower mantissa is set directly, and typing into Editmin then rebuilds the label with the
    // upper limit's amount first.
    G.PointsProductMinMantissa[3] = 1;
    TypeInto(E->Editmin, "1");
    EXPECT_EQ(E->Labellegstakr->text(), "13000  -  13000000 kr");
}

TEST_F(PointsEditor, AttainableSumsAndTheRacesThatCarryPoints)
{
    G.HorseGroups[1][0][1] = 1;
    G.HorseGroups[1][0][2] = 3;
    G.HorseGroups[2][0][6] = 4;
    G.PointsConditionValues[1][1][1] = 10;
    G.PointsConditionValues[1][2][1] = 40;
    G.PointsConditionValues[2][6][1] = 20;
    // Activation recomputes the sums from the marked horses: the lowest is 10 + 20 = 30 and the
    // highest is 40 + 20 = 60, taking the smallest and largest marked value in each race.
    Activate(E);
    EXPECT_EQ(E->Legstaverde->text(), "30");
    EXPECT_EQ(E->Hogstaverde->text(), "60");
    // Races 1 and 2 carry points, so L[1..2] show them and L[3] stays hidden.
    EXPECT_EQ(E->L[1]->text(), "1");
    EXPECT_EQ(E->L[2]->text(), "2");
    EXPECT_TRUE(E->L[2]->isVisibleTo(E));
    EXPECT_FALSE(E->L[3]->isVisibleTo(E));
    EXPECT_TRUE(E->Lp[1]->isVisibleTo(E));
    EXPECT_FALSE(E->Lp[2]->isVisibleTo(E));
}

TEST_F(PointsEditor, ClearingOneOrAllConditions)
{
    for (int c : {5, 6}) {
        G.PointsConditionValues[1][1][c] = 9;
        G.PointsSumActive[c] = 1;
        G.PointsConditionComment[c] = "k";
    }
    G.PointsProductMaxMantissa[5] = 42;
    G.PointsConditionActive[5] = G.PointsConditionActive[6] = 1;
    G.ActivePointsConditionCount = 2;
    ChooseCondition(5);
    // Button1 clears only condition 5: its points, comment and active flag go and the count falls
    // to 1, while its product mantissa of 42 stays.
    Press(E->Button1);
    EXPECT_TRUE(G.PointsConditionComment[5].isEmpty());
    EXPECT_EQ(G.PointsConditionComment[6], "k");
    EXPECT_EQ(G.PointsConditionValues[1][1][5], 0);
    EXPECT_EQ(G.PointsProductMaxMantissa[5], 42);
    EXPECT_EQ(G.ActivePointsConditionCount, 1);
    EXPECT_EQ(E->Laktiva->text(), "aktiva: 1 st");

    dialogs.answers.enqueue(false);
    // Answering No leaves everything as it was.
    Press(E->Nollaradvlk);
    EXPECT_EQ(dialogs.questions, QStringList{QString::fromUtf8("Ska vi ta bort alla villkor på chans/poäng?")});
    EXPECT_EQ(G.ActivePointsConditionCount, 1);
    dialogs.answers.enqueue(true);
    // Yes clears points and sum flags in every condition, but product mantissas and the chosen
    // condition 5 are kept.
    Press(E->Nollaradvlk);
    EXPECT_EQ(G.ActivePointsConditionCount, 0);
    EXPECT_EQ(G.PointsConditionValues[1][1][6], 0);
    EXPECT_EQ(G.PointsSumActive[6], 0);
    EXPECT_EQ(G.PointsProductMaxMantissa[5], 42);
    EXPECT_EQ(G.CurrentPointsCondition, 5);
    EXPECT_EQ(E->Laktiva->text(), "aktiva: 0 st");
    EXPECT_EQ(V75x->Lvchvlk->text(), "0");
}

TEST_F(PointsEditor, FillButtonsUndoCopyAndPaste)
{
    Press(E->Button16);
    EXPECT_EQ(dialogs.messages, QStringList{"Läs in startlistan. Sedan kan vi beräkna streck-100"});

    Press(E->Button17);  // "Nr"
    // "Nr" gives each horse its start number, so the race sum is 1 + 2 + … + 15 = 120.
    EXPECT_EQ(E->LabelS[8]->text(), "120");
    EXPECT_EQ(E->Edit1->text(), "Startnummer");
    EXPECT_EQ(E->vch[3][12]->value(), 12);

    for (int h = 1; h <= 3; ++h)
        G.HorseGroups[1][0][h] = 1;
    CurrentSystem();
    Activate(E);
    Press(E->KnappS100);  // 1, 2, 3 of 6
    EXPECT_TRUE(Cleared());
    // Shares of 100 by start number among marked horses: 100·1/6 rounds to 17 and 100·3/6 = 50,
    // while the unmarked horse 4 gets 0.
    EXPECT_EQ(E->vch[1][1]->value(), 17);
    EXPECT_EQ(E->vch[1][3]->value(), 50);
    EXPECT_EQ(E->vch[1][4]->value(), 0);
    EXPECT_EQ(E->Edit1->text(), "Summa 100");
    EXPECT_EQ(Base(E->vch[1][3]), Colours::Fuchsia);
    ASSERT_TRUE(E->KnappAngra->isEnabled());
    // Undo goes back one step, to the start-number fill and its comment, and disables itself
    // again.
    Press(E->KnappAngra);
    EXPECT_FALSE(E->KnappAngra->isEnabled());
    EXPECT_EQ(E->vch[1][4]->value(), 4);
    EXPECT_EQ(G.PointsConditionComment[1], "Startnummer");

    // "Rank" before any start list: every horse its row, which is its start number.
    ChooseCondition(2);
    Press(E->Button15);
    // Race 5, horse 9 gets 9.
    EXPECT_EQ(G.PointsConditionValues[5][9][2], 9);
    EXPECT_EQ(E->Edit1->text(), "Rank");

    Press(E->Button9);  // nothing copied yet
    ChooseCondition(1);
    G.PointsSumActive[1] = 1;
    // Button8 copies condition 1, including its sum flag set directly in G, and Button9 pastes it
    // into condition 7.
    Press(E->Button8);
    ChooseCondition(7);
    Press(E->Button9);
    EXPECT_EQ(G.PointsConditionValues[8][15][7], 15);
    EXPECT_EQ(E->vch[8][15]->value(), 15);
    EXPECT_EQ(E->Edit1->text(), "Startnummer");
    EXPECT_TRUE(E->CBSummaaktiv->isChecked());
    // Conditions 1 and 7 now both have an active sum, so the count is 2.
    EXPECT_EQ(G.ActivePointsConditionCount, 2);
    EXPECT_EQ(E->Laktiva->text(), "aktiva: 2 st");
}

TEST_F(PointsEditor, SavingAndReadingThePointsFile)
{
    QTemporaryDir dir;
    ChooseCondition(4);
    G.PointsConditionValues[2][2][4] = 22;
    G.PointsSumActive[4] = 1;
    // A comment that Windows-1252 cannot spell is kept whole: the file is UTF-8 after its mark.
    const QString comment = QString::fromUtf8("Łukasz Świątek");
    TypeInto(E->Edit1, comment);
    // A ".txt" name is written as ".str", and no ".txt" file is created.
    dialogs.fileNames.enqueue(dir.filePath("spel.txt"));
    Press(E->Button6);
    QFile written(dir.filePath("spel.str"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The comment is the last line, ended with CR LF.
    EXPECT_TRUE(bytes.endsWith("\r\n" + comment.toUtf8() + "\r\n"));
    EXPECT_FALSE(QFile::exists(dir.filePath("spel.txt")));
    EXPECT_EQ(dialogs.filters.last(), QString::fromUtf8("Streck/chans/poäng (*.str)|*.str"));

    // Writing over it asks first; No keeps the file.
    G.PointsConditionValues[2][2][4] = 23;
    // "spel" gets ".str" added, which names the existing file, so the window asks before writing.
    dialogs.fileNames.enqueue(dir.filePath("spel"));
    dialogs.answers.enqueue(false);
    Press(E->Button6);
    EXPECT_EQ(dialogs.questions.last(), QString::fromUtf8("Ska filen spel.str skrivas över?"));
    QStringList lines;
    ASSERT_TRUE(TextFile::Read(dir.filePath("spel.str"), FileReader::AnySize, lines));
    EXPECT_EQ(lines[15 + 2 - 1], "22");

    ChooseCondition(9);
    G.PointsProductMaxMantissa[9] = 5;
    dialogs.fileNames.enqueue(dir.filePath("spel.str"));
    Press(E->Button7);
    EXPECT_EQ(G.PointsConditionValues[2][2][9], 22);
    EXPECT_EQ(E->vch[2][2]->value(), 22);
    EXPECT_EQ(G.PointsConditionComment[9], comment);
    EXPECT_EQ(E->Edit1->text(), comment);
    // The file does not touch the product mantissa set just before loading.
    EXPECT_EQ(G.PointsProductMaxMantissa[9], 5);
    // Conditions 4 and 9 now have active sums.
    EXPECT_EQ(G.ActivePointsConditionCount, 2);
    EXPECT_EQ(V75x->Lvchvlk->text(), "2");

    dialogs.fileNames.enqueue(dir.filePath("saknas"));
    Press(E->Button7);
    // The message names the path with ".str" added.
    EXPECT_EQ(dialogs.messages.last(), "Filen " + dir.filePath("saknas.str") + " finns ej.");

    QFile::resize(dir.filePath("spel.str"), 100);  // cut short in the middle of the points
    dialogs.fileNames.enqueue(dir.filePath("spel.str"));
    ChooseCondition(10);
    Press(E->Button7);
    EXPECT_TRUE(dialogs.messages.last().startsWith("Filen " + dir.filePath("spel.str") + " kan inte läsas."));
    // A failed read leaves condition 10 empty.
    EXPECT_EQ(G.PointsConditionValues[2][2][10], 0);
}

TEST_F(PointsEditor, OrderingWindowListsARaceOfTheChosenCondition)
{
    TOrdningsf* O = Ordningsf;
    G.PointsConditionValues[2][1][6] = 40;
    G.PointsConditionValues[2][3][6] = 40;
    G.PointsConditionValues[2][4][6] = 20;
    ChooseCondition(6);
    // "Ordning" lies below the client area; it still works from the keyboard.
    E->Button14->setFocus(Qt::TabFocusReason);
    PressKey(E->Button14, Qt::Key_Space);
    ASSERT_TRUE(O->isVisible());
    Activate(O);
    // The ordering window opens on the editor's condition 6 and asks for a race.
    EXPECT_EQ(O->size(), QSize(114, 408));
    EXPECT_TRUE(O->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(O->Edit1->text(), "6");
    EXPECT_EQ(O->rubrik->text(), QString::fromUtf8("Välj avd."));

    Press(O->RaceButton[2]);
    EXPECT_EQ(O->rubrik->text(), "Avd 2");
    // Horses are listed by points, highest first, with ties in horse order: 40, 40, 20, 0, 0.
    const char* order[] = {"1", "3", "4", "2", "5"};
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(O->rn[k]->text(), order[k - 1]) << k;
    EXPECT_EQ(O->p[1]->text(), "40");
    EXPECT_EQ(O->w[1]->text(), "%");
    EXPECT_EQ(O->p[3]->text(), "20");
    // A horse with 0 points shows an empty cell; LSumma is 40 + 40 + 20 = 100.
    EXPECT_EQ(O->p[4]->text(), "");
    EXPECT_EQ(O->LSumma->text(), "100");

    // A number outside 1..100 puts the previous one back and empties the listing.
    O->Edit1->setText("101");
    EXPECT_EQ(O->Edit1->text(), "6");
    EXPECT_EQ(O->rs[1]->text(), "");
    EXPECT_EQ(O->rubrik->text(), "Avd 2");

    // Activated again while open: it keeps its condition; after closing it takes the editor's.
    ChooseCondition(8);
    Activate(O);
    EXPECT_EQ(O->Edit1->text(), "6");
    Press(O->Button2);
    EXPECT_FALSE(O->isVisible());
    O->show();
    Activate(O);
    // After closing and reopening, it takes the editor's condition 8 and asks for a race again.
    EXPECT_EQ(O->Edit1->text(), "8");
    EXPECT_EQ(O->rubrik->text(), QString::fromUtf8("Välj avd."));

    // Button12 opens the InfoChans window.
    Press(E->Button12);
    EXPECT_TRUE(InfoChans->isVisible());
}

TEST(OrderingWindowPlace, DesignPlaceMovesByRoundedShares)
{
    // x = 635 + round(w/2) − 400 and y = 28 + round(3w/8) − 300: for 1920, 960 − 400 = 560 and 720
    // − 300 = 420.
    EXPECT_EQ(OrderWindowDesignPosition(800), QPoint(635, 28));
    EXPECT_EQ(OrderWindowDesignPosition(1920), QPoint(635 + 560, 28 + 420));
    // 1364 x 3 / 8 = 511.5 and 1367 / 2 = 683.5: halves go to the even pixel.
    EXPECT_EQ(OrderWindowDesignPosition(1364), QPoint(635 + 282, 28 + 212));
    EXPECT_EQ(OrderWindowDesignPosition(1367), QPoint(635 + 284, 28 + 213));
}
