#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "conditions/Tovrigavillkor.h"
#include "core/SharedData.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "support/AppWindows.h"
#include "support/WindowPress.h"
#include "widgets/CellGrid.h"
#include "widgets/Colours.h"
#include "widgets/SpinButton.h"
#include "widgets/SpinEdit.h"

using namespace Colours;

namespace {

const QString Summary = QStringLiteral("12 rader, 3 kup.   6 kr");

void Click(CellGrid* grid, const char* cell)
{
    ClickCell(grid, QString::fromLatin1(cell));
}

QColor Background(CellGrid* grid, const char* cell) { return grid->cell(QString::fromLatin1(cell)).background; }

void Type(SpinEdit* box, const QString& text)
{
    ReplaceText(box->edit(), text);
}

}  // namespace

TEST(OtherConditionsEditor, CellsGroupsLimitsAndOneClearingPerActivation)
{
    EnsureWindows();
    InitOtherConditions(G);
    G.NumberGroupRemove[2] = 1;  // a loaded slot outside the first column
    G.NumberGroupCount = 1;
    V75x->Vlkovrigt->setChecked(false);
    V75x->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(V75x));
    Tovrigavillkor* w = ovrigavillkor;

    // "Övrigt" ticks the switch and opens the editor beside the main window.
    ClickAt(V75x->Button17);
    ASSERT_TRUE(BecameActive(w));
    EXPECT_TRUE(V75x->Vlkovrigt->isChecked());
    EXPECT_EQ(w->pos(), V75x->pos() + QPoint(493, 96));
    EXPECT_EQ(w->Label160->text(), QStringLiteral("Villkor på nr, 1 st"));
    EXPECT_TRUE(w->ovrtb[2]->isChecked());
    EXPECT_EQ(G.ResultsInvalidated, 0);

    // The first change clears the results, the next ones leave them.
    V75x->LabelRadantal->setText(Summary);
    Click(w->CountCells, "ovrn32");
    EXPECT_EQ(G.NumberCountForbidden[3][2], 1);
    EXPECT_EQ(Background(w->CountCells, "ovrn32"), Red);
    EXPECT_EQ(V75x->LabelRadantal->text(), QStringLiteral("x"));
    V75x->LabelRadantal->setText(Summary);
    Click(w->PatternCells, "LU0");
    EXPECT_EQ(G.OddCountForbidden[0], 1);
    EXPECT_EQ(Background(w->PatternCells, "LU0"), Red);
    Click(w->GroupCells, "ovrvlk41");
    EXPECT_EQ(G.NumberGroupMembers[4][1], 1);
    EXPECT_EQ(Background(w->GroupCells, "ovrvlk41"), Yellow);
    // "Krav" of "2 par" lies beyond the window's right edge: the keyboard reaches it.
    for (int i = 0; i < 200 && w->focusWidget() != w->park[2]; ++i)
        PressKey(w, Qt::Key_Tab);
    ASSERT_EQ(w->focusWidget(), w->park[2]);
    PressKey(w, Qt::Key_Space);
    EXPECT_EQ(G.PairRule[2], 1);
    EXPECT_EQ(V75x->LabelRadantal->text(), Summary);

    // "Krav" and "Ta bort" exclude each other and are counted over all slots.
    ClickAt(w->ovrk[1]);
    EXPECT_EQ(G.NumberGroupRequire[1], 1);
    EXPECT_EQ(w->Label160->text(), QStringLiteral("Villkor på nr, 2 st"));
    ClickAt(w->ovrtb[1]);
    EXPECT_FALSE(w->ovrk[1]->isChecked());
    EXPECT_EQ(G.NumberGroupRequire[1], 0);
    EXPECT_EQ(G.NumberGroupRemove[1], 1);
    EXPECT_EQ(w->Label160->text(), QStringLiteral("Villkor på nr, 2 st"));

    // One typed character: "-" stores 0; a value beyond the range is bounded on leaving.
    Type(w->ovrh[1], QStringLiteral("-"));
    EXPECT_EQ(G.NumberGroupMax[1], 0);
    Type(w->ovrh[1], QStringLiteral("12"));
    EXPECT_EQ(w->ovrh[1]->edit()->text(), QStringLiteral("1"));
    Type(w->ovrh[1], QStringLiteral("9"));
    EXPECT_EQ(G.NumberGroupMax[1], 9);
    w->ovrl[1]->edit()->setFocus();
    EXPECT_EQ(w->ovrh[1]->edit()->text(), QStringLiteral("8"));
    EXPECT_EQ(G.NumberGroupMax[1], 8);
    for (int i = 0; i < 11; ++i)
        ClickAt(w->ovrl[1]->arrows()->upButton());
    EXPECT_EQ(G.NumberGroupMin[1], 11);
    EXPECT_EQ(V75x->LabelRadantal->text(), Summary);

    // At the last position the third column is slot 20.
    w->Rullist->setValue(17);
    Click(w->GroupCells, "ovrvlk43");
    EXPECT_EQ(G.NumberGroupMembers[4][20], 1);
    EXPECT_EQ(Background(w->GroupCells, "ovrvlk41"), White);
    EXPECT_FALSE(w->ovrtb[1]->isChecked());
    EXPECT_EQ(w->ovrl[1]->edit()->text(), QStringLiteral("0"));
    ClickAt(w->ovrk[3]);
    EXPECT_EQ(G.NumberGroupRequire[20], 1);
    EXPECT_EQ(w->Label160->text(), QStringLiteral("Villkor på nr, 3 st"));

    // Coming back from the main window: slots 1..3 again, as stored, and the next
    // change clears the results again.
    V75x->activateWindow();
    ASSERT_TRUE(BecameActive(V75x));
    w->activateWindow();
    ASSERT_TRUE(BecameActive(w));
    EXPECT_EQ(w->Rullist->value(), 0);
    EXPECT_TRUE(w->ovrtb[1]->isChecked());
    EXPECT_EQ(w->ovrl[1]->edit()->text(), QStringLiteral("11"));
    EXPECT_EQ(Background(w->GroupCells, "ovrvlk41"), Yellow);
    EXPECT_EQ(G.NumberGroupRemove[1], 1);
    EXPECT_EQ(G.NumberGroupRequire[20], 1);
    V75x->LabelRadantal->setText(Summary);
    Click(w->CountCells, "ovrn32");
    EXPECT_EQ(G.NumberCountForbidden[3][2], 0);
    EXPECT_EQ(Background(w->CountCells, "ovrn32"), Lime);
    EXPECT_EQ(V75x->LabelRadantal->text(), QStringLiteral("x"));

    ClickAt(w->Button1);
    EXPECT_FALSE(w->isVisible());
    V75x->hide();
    InitOtherConditions(G);
}
