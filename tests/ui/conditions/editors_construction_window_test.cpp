#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <cstring>

#include "conditions/StartNrConditions.h"
#include "conditions/TRadvillkor.h"
#include "conditions/Tovrigavillkor.h"
#include "core/SharedData.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"
#include "widgets/CellGrid.h"
#include "widgets/ClickLabel.h"

namespace {

void Click(CellGrid* grid, const QString& cell)
{
    ClickCell(grid, cell);
}

void ClearEditorConditions()
{
    ClearAllStartNrConditions(G);
    std::memset(G.StartNrCondActive, 0, sizeof G.StartNrCondActive);
    InitOtherConditions(G);
}

// The start numbers of race `race` over the kept rows, from the backup of the single rows.
std::vector<int> KeptInRace(int race)
{
    std::vector<int> v;
    for (int i = 1; i <= G.RowCount; ++i)
        v.push_back(G.SingleRowBackup[race][i]);
    return v;
}

}  // namespace

// Conditions set in the two editors decide which rows "Flerkupong" keeps.
TEST(ConditionEditors, FlerkupongKeepsOnlyTheRowsTheEditorsAllow)
{
    EnsureWindows();
    ScriptedDialogs dialogs;
    for (QCheckBox* box : {V75x->VlkstartnrJA, V75x->VlkvinstchJA, V75x->CBUtdelning, V75x->Vlkovrigt})
        box->setChecked(false);
    V75x->Button10Click();
    ClearEditorConditions();
    Radvillkor->ScrollBar1->setValue(1);
    V75x->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(V75x));
    auto mark = [](int race, int group, int nr) {
        const QString cell = QStringLiteral("R%1%2%3").arg(race).arg(group).arg(nr, 2, 10, QChar('0'));
        ClickCell(V75x->MarkGrid, cell);
    };
    // Races 1 and 2 with horses 1 and 2, every other race its own number: four rows.
    for (int race : {1, 2})
        for (int nr : {1, 2})
            mark(race, 1, nr);
    for (int race = 3; race <= Races; ++race)
        mark(race, 2, race);
    ClickAt(V75x->Berekna);
    ASSERT_EQ(G.RowCount, 4);

    // Start-number condition 1: horse 1 of race 1 marked, one marked horse forbidden.
    ClickAt(V75x->Button16);
    ASSERT_TRUE(BecameActive(Radvillkor));
    Click(Radvillkor->HorseCells, QStringLiteral("v1a11"));
    ClickAt(Radvillkor->CountLabel[1][1]);
    ClickAt(Radvillkor->Button2);
    ClickAt(V75x->Berekna);
    EXPECT_EQ(G.RowCount, 2);
    EXPECT_EQ(KeptInRace(1), (std::vector<int>{2, 2}));

    // Other conditions: start number 2 may not stand in exactly two races.
    ClickAt(V75x->Button17);
    ASSERT_TRUE(BecameActive(ovrigavillkor));
    Click(ovrigavillkor->CountCells, QStringLiteral("ovrn22"));
    ClickAt(ovrigavillkor->Button1);
    ClickAt(V75x->Berekna);
    EXPECT_EQ(G.RowCount, 1);
    EXPECT_EQ(KeptInRace(1), (std::vector<int>{2}));
    EXPECT_EQ(KeptInRace(2), (std::vector<int>{1}));
    EXPECT_EQ(V75x->LabelRadantal->text(), QStringLiteral("1 rad, 1 kup.   0,50 kr"));

    // With the start-number switch off, condition 1 no longer counts.
    V75x->VlkstartnrJA->setChecked(false);
    ClickAt(V75x->Berekna);
    EXPECT_EQ(G.RowCount, 3);

    ClearEditorConditions();
    V75x->Vlkovrigt->setChecked(false);
    V75x->hide();
}
