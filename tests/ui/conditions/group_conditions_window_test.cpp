#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"
#include "widgets/CellGrid.h"
#include "widgets/Colours.h"

using namespace Colours;

namespace {

void Press(CellGrid* grid, const char* name, Qt::MouseButton button = Qt::LeftButton)
{
    ClickCell(grid, QString::fromLatin1(name), button);
}

void PressCell(const char* name, Qt::MouseButton button = Qt::LeftButton) { Press(V75x->CondGrid, name, button); }
void PressCount(const char* name) { Press(V75x->CountGrid, name); }

::testing::AssertionResult Looks(CellGrid* grid, const char* name, const QColor& bg, const QColor& fg)
{
    const auto& c = grid->cell(QString::fromLatin1(name));
    if (c.background == bg && c.foreground == fg)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << " is " << c.background.name().toStdString() << " on "
                                         << c.foreground.name().toStdString();
}

// Every group and count cell of the four rows white with a silver font.
bool AllBlank()
{
    for (CellGrid* grid : {V75x->CondGrid, V75x->CountGrid})
        for (int i = 0; i < grid->count(); ++i)
            if (grid->cell(i).background != White || grid->cell(i).foreground != Silver)
                return false;
    return true;
}

QStringList Numbers()
{
    QStringList n;
    for (int k = 1; k <= 4; ++k)
        n << V75x->Vnr[k]->text();
    return n;
}

void ClearAll()
{
    ScriptedDialogs dialogs;
    ClickAt(V75x->Button12);
    V75x->RullistV->setValue(1);
}

}  // namespace

TEST(GroupConditionGrid, PressesScrollingAndClearing)
{
    EnsureWindows();
    V75x->show();
    ClearAll();
    CellGrid* cells = V75x->CondGrid;
    CellGrid* counts = V75x->CountGrid;
    const QString summary = QStringLiteral("12 rader, 3 kup.   6 kr");
    V75x->LabelRadantal->setText(summary);
    Model().setModified(false);

    // Row 2 shows condition 2: its first cell makes counts 0 and 1 possible.
    PressCell("V23C");
    EXPECT_EQ(G.ConditionCells[3][3][2], 1);
    EXPECT_TRUE(Looks(cells, "V23C", Aqua, Black));
    EXPECT_TRUE(Looks(counts, "V20", Lime, Black));
    EXPECT_TRUE(Looks(counts, "V21", Lime, Black));
    EXPECT_TRUE(Looks(counts, "V22", White, Silver));
    EXPECT_EQ(V75x->Labelantalvlk->text(), "Villkor, 1 st");
    // A cell press clears only the saved flag: the figures stay.
    EXPECT_TRUE(Model().modified());
    EXPECT_EQ(V75x->LabelRadantal->text(), summary);

    // A press on a count the condition cannot reach does nothing.
    PressCount("V22");
    EXPECT_EQ(G.ConditionCounts[2][2], 0);
    EXPECT_TRUE(Looks(counts, "V22", White, Silver));
    EXPECT_EQ(V75x->LabelRadantal->text(), summary);

    // A possible count toggles between red and lime and makes the figures stale.
    PressCount("V21");
    EXPECT_EQ(G.ConditionCounts[1][2], 1);
    EXPECT_TRUE(Looks(counts, "V21", Red, Black));
    EXPECT_EQ(V75x->LabelRadantal->text(), "x");
    PressCount("V21");
    EXPECT_EQ(G.ConditionCounts[1][2], 0);
    EXPECT_TRUE(Looks(counts, "V21", Lime, Black));
    PressCount("V21");

    // A second race (right button this time) makes count 2 possible; forbidden and then
    // impossible again, it shows white but keeps its flag.
    PressCell("V26A", Qt::RightButton);
    EXPECT_TRUE(Looks(cells, "V26A", Fuchsia, Black));
    EXPECT_TRUE(Looks(counts, "V22", Lime, Black));
    EXPECT_EQ(V75x->Labelantalvlk->text(), "Villkor, 1 st");
    PressCount("V22");
    PressCell("V26A");
    EXPECT_TRUE(Looks(cells, "V26A", White, Silver));
    EXPECT_TRUE(Looks(counts, "V22", White, Silver));
    EXPECT_EQ(G.ConditionCounts[2][2], 1);

    // One step on: condition 2 moves to row 1 with the colours of the tables.
    V75x->RullistV->setValue(2);
    EXPECT_EQ(Numbers(), (QStringList{"2", "3", "4", "5"}));
    EXPECT_TRUE(Looks(cells, "V13C", Aqua, Black));
    EXPECT_TRUE(Looks(cells, "V16A", White, Silver));
    EXPECT_TRUE(Looks(counts, "V10", Lime, Black));
    EXPECT_TRUE(Looks(counts, "V11", Red, Black));
    EXPECT_TRUE(Looks(counts, "V12", White, Silver));
    EXPECT_TRUE(Looks(cells, "V23C", White, Silver));
    EXPECT_TRUE(Looks(counts, "V21", White, Silver));

    // The last position shows conditions 97..100; V48D is group D of race 8 in condition 100.
    V75x->RullistV->setValue(97);
    EXPECT_EQ(Numbers(), (QStringList{"97", "98", "99", "100"}));
    EXPECT_TRUE(AllBlank());
    PressCell("V48D");
    EXPECT_EQ(G.ConditionCells[8][4][100], 1);
    EXPECT_EQ(G.ConditionCells[0][0][100], 1);
    EXPECT_TRUE(Looks(cells, "V48D", Silver, Black));
    EXPECT_TRUE(Looks(counts, "V40", Lime, Black));
    EXPECT_EQ(V75x->Labelantalvlk->text(), "Villkor, 2 st");
    EXPECT_EQ(V75x->RullistV->maximum(), 97);

    // Back at the start, condition 2 looks as it was left.
    V75x->RullistV->setValue(1);
    EXPECT_EQ(Numbers(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_TRUE(Looks(cells, "V23C", Aqua, Black));
    EXPECT_TRUE(Looks(counts, "V21", Red, Black));
    EXPECT_TRUE(Looks(counts, "V10", White, Silver));
    PressCell("V26A");
    EXPECT_TRUE(Looks(counts, "V22", Red, Black));

    // "0": No keeps everything; Yes clears every condition and keeps the position.
    V75x->RullistV->setValue(97);
    {
        ScriptedDialogs dialogs;
        dialogs.answers.enqueue(false);
        ClickAt(V75x->Button12);
        EXPECT_EQ(dialogs.questions, QStringList{"Ska vi ta bort alla villkor?"});
    }
    EXPECT_EQ(G.ConditionCells[8][4][100], 1);
    EXPECT_TRUE(Looks(cells, "V48D", Silver, Black));
    EXPECT_EQ(V75x->Labelantalvlk->text(), "Villkor, 2 st");
    V75x->LabelRadantal->setText(summary);
    G.SystemExists = 1;
    {
        ScriptedDialogs dialogs;
        dialogs.answers.enqueue(true);
        ClickAt(V75x->Button12);
    }
    EXPECT_EQ(G.ConditionCells[8][4][100], 0);
    EXPECT_EQ(G.ConditionCells[0][0][2], 0);
    EXPECT_EQ(G.ConditionCounts[1][2], 0);
    EXPECT_EQ(G.ConditionCountDisabled[0][100], 1);
    EXPECT_EQ(G.ConditionUsedCount, 0);
    EXPECT_EQ(V75x->Labelantalvlk->text(), "Villkor, 0 st");
    EXPECT_EQ(V75x->LabelRadantal->text(), "x");
    EXPECT_EQ(G.SystemExists, 0);  // through the recount: "Se kup." finds no coupons
    EXPECT_TRUE(AllBlank());
    EXPECT_EQ(V75x->RullistV->value(), 97);
    EXPECT_EQ(Numbers(), (QStringList{"97", "98", "99", "100"}));

    // After the clearing, presses start from an empty condition again.
    PressCell("V11A");
    EXPECT_TRUE(Looks(counts, "V10", Lime, Black));
    EXPECT_EQ(V75x->Labelantalvlk->text(), "Villkor, 1 st");
    ClearAll();
}
