#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "conditions/StartNrConditions.h"
#include "conditions/TRadvillkor.h"
#include "core/SharedData.h"
#include "mainwindow/HorseMarking.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"
#include "widgets/CellGrid.h"
#include "widgets/ClickLabel.h"
#include "widgets/Colours.h"

using namespace Colours;

namespace {

const QString Summary = QStringLiteral("12 rader, 3 kup.   6 kr");

void PressHorse(const char* cell, Qt::MouseButton button = Qt::LeftButton)
{
    CellGrid* grid = Radvillkor->HorseCells;
    ClickCell(grid, QString::fromLatin1(cell), button);
}

::testing::AssertionResult Looks(const char* cell, const QColor& bg, const QColor& fg)
{
    const CellGrid::Cell& c = Radvillkor->HorseCells->cell(QString::fromLatin1(cell));
    if (c.background == bg && c.foreground == fg)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << cell << " is " << c.background.name().toStdString() << " on "
                                         << c.foreground.name().toStdString();
}

// The count labels of a side from 0 up: "-" impossible (white, disabled), "r" red, "l" lime.
std::string Counts(int panel)
{
    std::string s;
    for (int j = 0; j <= 8; ++j) {
        const ClickLabel* l = Radvillkor->CountLabel[panel][j];
        s += !l->isEnabled() && l->background() == White ? '-'
             : l->background() == Red                      ? 'r'
             : l->background() == Lime                     ? 'l'
                                                           : '?';
    }
    return s;
}

}  // namespace

TEST(StartNrEditor, MarksCountsCopyDeleteAndZero)
{
    EnsureWindows();
    ScriptedDialogs dialogs;
    V75x->Button10Click();  // no marks anywhere, the conditions' marks gone with them
    ClearAllStartNrConditions(G);
    std::fill(std::begin(G.StartNrCondActive), std::end(G.StartNrCondActive), 0);
    V75x->VlkstartnrJA->setChecked(false);
    Radvillkor->ScrollBar1->setValue(1);
    ApplyGroupPress(G, 1, 1, 1);
    ApplyGroupPress(G, 1, 2, 2);
    ApplyGroupPress(G, 2, 3, 3);
    V75x->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(V75x));
    dialogs.questions.clear();

    // "Startnummer" ticks the switch and opens the editor, which shows the system's horses.
    ClickAt(V75x->Button16);
    ASSERT_TRUE(BecameActive(Radvillkor));
    EXPECT_TRUE(V75x->VlkstartnrJA->isChecked());
    EXPECT_FALSE(Radvillkor->isModal());
    EXPECT_EQ(Radvillkor->Vlkrubrik->text(), QStringLiteral("Villkor på startnr, 0 st"));
    EXPECT_EQ(Radvillkor->Laktiva->text(), QStringLiteral("aktiva: 0 st"));
    EXPECT_TRUE(Looks("v1a11", White, Black));
    EXPECT_TRUE(Looks("v1a15", White, White));
    EXPECT_EQ(Counts(1), "---------");

    // The first press on an inactive condition ticks it and makes the results stale.
    V75x->LabelRadantal->setText(Summary);
    PressHorse("v1a11");
    EXPECT_TRUE(Looks("v1a11", Fuchsia, Black));
    EXPECT_EQ(G.StartNrCondMarks[1][1][1], 1);
    EXPECT_TRUE(Radvillkor->aktiv1->isChecked());
    EXPECT_EQ(G.StartNrCondActive[1], 1);
    EXPECT_EQ(Radvillkor->Laktiva->text(), QStringLiteral("aktiva: 1 st"));
    EXPECT_EQ(V75x->Lsnvlk->text(), QStringLiteral("1"));
    EXPECT_EQ(V75x->LabelRadantal->text(), QStringLiteral("x"));
    EXPECT_EQ(Radvillkor->Vlkrubrik->text(), QStringLiteral("Villkor på startnr, 1 st"));
    EXPECT_EQ(Counts(1), "ll-------");

    // Later presses, any button, clear nothing; a second horse in race 1 leaves K at 1.
    V75x->LabelRadantal->setText(Summary);
    PressHorse("v1a12", Qt::RightButton);
    EXPECT_TRUE(Looks("v1a12", Yellow, Black));
    PressHorse("v1a23");
    EXPECT_EQ(Counts(1), "lll------");
    PressHorse("v1a23");
    EXPECT_TRUE(Looks("v1a23", White, Black));
    EXPECT_EQ(G.StartNrCondMarks[2][3][1], 0);
    EXPECT_EQ(Counts(1), "ll-------");
    EXPECT_EQ(V75x->LabelRadantal->text(), Summary);
    // A horse outside the system takes no press.
    PressHorse("v2a15");
    EXPECT_TRUE(Looks("v2a15", White, White));
    EXPECT_EQ(G.StartNrCondMarks[1][5][2], 0);
    EXPECT_FALSE(Radvillkor->aktiv2->isChecked());

    // Count labels: each click clears; an impossible count takes none.
    ClickAt(Radvillkor->CountLabel[1][1]);
    EXPECT_EQ(Counts(1), "lr-------");
    EXPECT_EQ(G.StartNrCondForbidden[1][1], 1);
    EXPECT_EQ(V75x->LabelRadantal->text(), QStringLiteral("x"));
    ClickAt(Radvillkor->CountLabel[1][8]);
    EXPECT_EQ(G.StartNrCondForbidden[8][1], 0);

    // Comment, copy, then paste into condition 100 on the right side.
    TypeInto(Radvillkor->Edit1, QString(45, QChar('k')));
    EXPECT_EQ(G.StartNrCondComment[1], QString(40, QChar('k')));
    ClickAt(Radvillkor->Button1);
    V75x->LabelRadantal->setText(Summary);
    Radvillkor->ScrollBar1->setValue(99);  // from an active pair to an inactive one: stale
    EXPECT_EQ(V75x->LabelRadantal->text(), QStringLiteral("x"));
    EXPECT_FALSE(Radvillkor->aktiv1->isChecked());
    EXPECT_EQ(Radvillkor->Vnr1->text(), QStringLiteral("99"));
    EXPECT_EQ(Radvillkor->Vnr2->text(), QStringLiteral("100"));
    V75x->LabelRadantal->setText(Summary);
    ClickAt(Radvillkor->Button6);
    EXPECT_TRUE(Looks("v2a11", Fuchsia, Black));
    EXPECT_TRUE(Looks("v2a12", Yellow, Black));
    EXPECT_EQ(Counts(2), "lr-------");
    EXPECT_EQ(Radvillkor->Edit2->text(), QString(40, QChar('k')));
    EXPECT_EQ(G.StartNrCondMarks[1][2][100], 1);
    EXPECT_EQ(Radvillkor->Vlkrubrik->text(), QStringLiteral("Villkor på startnr, 2 st"));
    EXPECT_FALSE(Radvillkor->aktiv2->isChecked());
    EXPECT_EQ(V75x->LabelRadantal->text(), Summary);

    // "Radera" asks nothing, empties the condition and makes the results stale.
    ClickAt(Radvillkor->Button8);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(Looks("v2a11", White, Black));
    EXPECT_EQ(Counts(2), "---------");
    EXPECT_TRUE(Radvillkor->Edit2->text().isEmpty());
    EXPECT_TRUE(G.StartNrCondComment[100].isEmpty());
    EXPECT_EQ(Radvillkor->Vlkrubrik->text(), QStringLiteral("Villkor på startnr, 1 st"));
    EXPECT_EQ(V75x->LabelRadantal->text(), QStringLiteral("x"));

    // Back from the main window, where horse 2 of race 1 left the system: its marks
    // are gone, it shows blank, and the copy can no longer be pasted.
    Radvillkor->ScrollBar1->setValue(1);
    Activate(V75x);
    ApplyGroupPress(G, 1, 2, 2);
    Activate(Radvillkor);
    EXPECT_EQ(G.StartNrCondMarks[1][2][1], 0);
    EXPECT_TRUE(Looks("v1a12", White, White));
    EXPECT_EQ(Radvillkor->Edit1->text(), QString(40, QChar('k')));
    ClickAt(Radvillkor->Button5);  // copies the empty condition 2 ...
    Activate(V75x);
    Activate(Radvillkor);
    ClickAt(Radvillkor->Button4);  // ... which is no longer there to paste
    EXPECT_EQ(G.StartNrCondMarks[1][1][1], 1);

    // "0": No keeps everything; Yes clears every condition but keeps the active flags.
    dialogs.answers.enqueue(false);
    ClickAt(Radvillkor->Nollaradvlk);
    EXPECT_EQ(G.StartNrCondMarks[1][1][1], 1);
    dialogs.answers.enqueue(true);
    V75x->LabelRadantal->setText(Summary);
    ClickAt(Radvillkor->Nollaradvlk);
    EXPECT_EQ(dialogs.questions.last(), QStringLiteral("Ska vi ta bort alla villkor?"));
    EXPECT_EQ(G.StartNrCondMarks[1][1][1], 0);
    EXPECT_EQ(G.StartNrCondForbidden[1][1], 0);
    EXPECT_TRUE(G.StartNrCondComment[1].isEmpty());
    EXPECT_TRUE(Radvillkor->Edit1->text().isEmpty());
    EXPECT_TRUE(Looks("v1a11", White, Black));
    EXPECT_EQ(Counts(1), "---------");
    EXPECT_EQ(Radvillkor->Vlkrubrik->text(), QStringLiteral("Villkor på startnr, 0 st"));
    EXPECT_EQ(Radvillkor->Laktiva->text(), QStringLiteral("aktiva: 1 st"));
    EXPECT_TRUE(Radvillkor->aktiv1->isChecked());
    EXPECT_EQ(V75x->LabelRadantal->text(), QStringLiteral("x"));

    ClickAt(Radvillkor->Button2);
    EXPECT_FALSE(Radvillkor->isVisible());
    V75x->hide();
}
