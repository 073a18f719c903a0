#include <gtest/gtest.h>

#include <memory>

#include "conditions/StartNrConditions.h"
#include "core/SharedData.h"
#include "mainwindow/HorseMarking.h"
#include "reduction/ReductionEngine.h"

namespace {

class StartNrConditions : public ::testing::Test {
protected:
    void SetUp() override
    {
        d = std::make_unique<SharedData>(16);
        InitGlobalData(*d, 1);
    }

    // Marks through the editor's path: toggle, then recount.
    void Mark(int c, int race, int nr)
    {
        ToggleStartNrMark(*d, c, race, nr);
        RecountStartNrCondition(*d, c);
    }
    std::string Disabled(int c) const
    {
        std::string s;
        for (int k = 0; k <= 8; ++k)
            s += char('0' + d->StartNrCondDisabled[k][c]);
        return s;
    }

    std::unique_ptr<SharedData> d;
};

}  // namespace

TEST_F(StartNrConditions, RecountFollowsTheRacesHoldingAMark)
{
    Mark(7, 2, 4);
    EXPECT_EQ(Disabled(7), "001111111");  // K = 1: counts 0 and 1 become possible together
    EXPECT_EQ(d->StartNrCondUsed[7], 1);
    EXPECT_EQ(d->StartNrCondUsedCount, 1);
    Mark(7, 5, 1);
    Mark(7, 7, 15);
    EXPECT_EQ(Disabled(7), "000011111");
    // A second horse in a race that already holds a mark changes neither K nor the counts.
    Mark(7, 5, 2);
    EXPECT_EQ(Disabled(7), "000011111");
    EXPECT_EQ(d->StartNrCondUsedCount, 1);

    Mark(9, 1, 1);
    EXPECT_EQ(d->StartNrCondUsedCount, 2);

    // Taking the marks out again: the forbidden flags and the active flag stay.
    d->StartNrCondForbidden[3][7] = 1;
    d->StartNrCondActive[7] = 1;
    for (auto [race, nr] : {std::pair{2, 4}, {5, 1}, {5, 2}})
        Mark(7, race, nr);
    EXPECT_EQ(Disabled(7), "001111111");
    EXPECT_EQ(d->StartNrCondUsedCount, 2);
    EXPECT_TRUE(RecountStartNrCondition(*d, 7) == false);
    Mark(7, 7, 15);
    EXPECT_EQ(Disabled(7), "111111111");
    EXPECT_EQ(d->StartNrCondUsed[7], 0);
    EXPECT_EQ(d->StartNrCondUsedCount, 1);
    EXPECT_EQ(d->StartNrCondForbidden[3][7], 1);
    EXPECT_EQ(d->StartNrCondActive[7], 1);
}

TEST_F(StartNrConditions, ForbiddenCountsActOnlyWhileTheCountCanOccur)
{
    for (int r = 1; r <= Races; ++r)
        ApplyGroupPress(*d, r, 1, r);
    RowTestGates gates;
    gates.startNumberConditions = true;
    const std::uint8_t row[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};

    // Active, no mark, count 0 forbidden: every count is impossible, so no row goes.
    d->StartNrCondActive[4] = 1;
    d->StartNrCondForbidden[0][4] = 1;
    RecountStartNrCondition(*d, 4);
    EXPECT_TRUE(RowPasses(*d, PrepareRowTest(*d, gates), row));

    // One mark elsewhere in race 1: the row has none of it and k = 0 applies.
    Mark(4, 1, 9);
    EXPECT_FALSE(RowPasses(*d, PrepareRowTest(*d, gates), row));

    // Inactive it tests nothing, and neither does it with the gate shut.
    d->StartNrCondActive[4] = 0;
    EXPECT_TRUE(RowPasses(*d, PrepareRowTest(*d, gates), row));
    d->StartNrCondActive[4] = 1;
    EXPECT_TRUE(RowPasses(*d, PrepareRowTest(*d, RowTestGates{}), row));
}

TEST_F(StartNrConditions, ActiveCountAndPruning)
{
    for (int c : {1, 50, 100})
        d->StartNrCondActive[c] = 1;
    EXPECT_EQ(RecountActiveStartNrConditions(*d), 3);
    EXPECT_EQ(d->StartNrCondActiveCount, 3);

    ApplyGroupPress(*d, 3, 2, 6);  // race 3 horse 6 in group B; horse 7 in none
    Mark(10, 3, 6);
    Mark(10, 3, 7);
    Mark(100, 3, 7);
    PruneStartNrMarks(*d);
    EXPECT_EQ(d->StartNrCondMarks[3][6][10], 1);
    EXPECT_EQ(d->StartNrCondMarks[3][7][10], 0);
    EXPECT_EQ(d->StartNrCondMarks[3][7][100], 0);
    // The used flags follow at the recount of every condition.
    EXPECT_EQ(d->StartNrCondUsedCount, 2);
    EXPECT_TRUE(RecountAllStartNrConditions(*d));
    EXPECT_EQ(d->StartNrCondUsedCount, 1);
    EXPECT_EQ(d->StartNrCondUsed[100], 0);
    EXPECT_EQ(Disabled(100), "111111111");
}

TEST_F(StartNrConditions, CopyPasteAndDelete)
{
    // Nothing to paste yet.
    d->StartNrCondComment[20] = QStringLiteral("kvar");
    EXPECT_FALSE(PasteStartNrCondition(*d, 20));
    EXPECT_EQ(d->StartNrCondComment[20], QStringLiteral("kvar"));

    Mark(3, 1, 1);
    Mark(3, 4, 12);
    d->StartNrCondForbidden[1][3] = 1;
    d->StartNrCondForbidden[6][3] = 1;  // above K: kept with the copy
    d->StartNrCondActive[3] = 1;
    const QString longComment = QString(45, QChar('k'));
    CopyStartNrCondition(*d, 3, longComment);
    EXPECT_TRUE(d->StartNrCondClipboard.Filled);

    // Into two targets; the targets' active flags stay as they were.
    d->StartNrCondActive[21] = 0;
    d->StartNrCondActive[22] = 1;
    for (int target : {21, 22}) {
        ASSERT_TRUE(PasteStartNrCondition(*d, target));
        EXPECT_EQ(d->StartNrCondMarks[1][1][target], 1);
        EXPECT_EQ(d->StartNrCondMarks[4][12][target], 1);
        EXPECT_EQ(d->StartNrCondForbidden[1][target], 1);
        EXPECT_EQ(d->StartNrCondForbidden[6][target], 1);
        EXPECT_EQ(Disabled(target), "000111111");
        EXPECT_EQ(d->StartNrCondUsed[target], 1);
        EXPECT_EQ(d->StartNrCondComment[target], QString(40, QChar('k')));
    }
    EXPECT_EQ(d->StartNrCondActive[21], 0);
    EXPECT_EQ(d->StartNrCondActive[22], 1);
    EXPECT_EQ(d->StartNrCondUsedCount, 3);
    EXPECT_EQ(d->StartNrCondMarks[1][1][3], 1);

    // "Radera": the condition is empty and no count can occur; it stays active.
    DeleteStartNrCondition(*d, 3);
    EXPECT_EQ(d->StartNrCondMarks[1][1][3], 0);
    EXPECT_EQ(d->StartNrCondMarks[4][12][3], 0);
    EXPECT_EQ(d->StartNrCondForbidden[1][3], 0);
    EXPECT_EQ(d->StartNrCondForbidden[6][3], 0);
    EXPECT_EQ(Disabled(3), "111111111");
    EXPECT_TRUE(d->StartNrCondComment[3].isEmpty());
    EXPECT_EQ(d->StartNrCondUsedCount, 2);
    EXPECT_EQ(d->StartNrCondActive[3], 1);
}

TEST_F(StartNrConditions, ZeroClearsEverythingButTheActiveFlags)
{
    for (int c : {1, 99, 100}) {
        Mark(c, 8, 15);
        d->StartNrCondForbidden[1][c] = 1;
        d->StartNrCondComment[c] = QStringLiteral("x");
    }
    d->StartNrCondActive[99] = 1;
    RecountActiveStartNrConditions(*d);
    ClearAllStartNrConditions(*d);
    EXPECT_EQ(d->StartNrCondUsedCount, 0);
    for (int c : {1, 99, 100}) {
        EXPECT_EQ(d->StartNrCondMarks[8][15][c], 0);
        EXPECT_EQ(d->StartNrCondForbidden[1][c], 0);
        EXPECT_EQ(d->StartNrCondUsed[c], 0);
        EXPECT_TRUE(d->StartNrCondComment[c].isEmpty());
        EXPECT_EQ(Disabled(c), "111111111");
    }
    EXPECT_EQ(d->StartNrCondActive[99], 1);
    EXPECT_EQ(d->StartNrCondActiveCount, 1);
}

// A comment keeps every character typed, its first 40 as the user sees them:
// an emoji or a letter with its accent counts as one and stays whole.
TEST_F(StartNrConditions, ACommentKeepsItsFirstFortyCharactersAsTyped)
{
    const QString horse = QString::fromUtf8("🐎");
    const struct {
        QString typed;
        QString stored;
    } cases[] = {
        {QString(45, QChar('a')), QString(40, QChar('a'))},
        {QString::fromUtf8("Łukasz Świątek på Åby €"), QString::fromUtf8("Łukasz Świątek på Åby €")},
        {QString(39, QChar('a')) + horse + QStringLiteral("b"), QString(39, QChar('a')) + horse},
        {QString(40, QChar('a')) + horse, QString(40, QChar('a'))},
        {QString(39, QChar('a')) + QString::fromUtf8("e\u0301b"), QString(39, QChar('a')) + QString::fromUtf8("e\u0301")},
        // Characters that spell a byte-order mark in Windows-1252 stay characters.
        {QString::fromUtf8("ï»¿x"), QString::fromUtf8("ï»¿x")},
    };
    for (const auto& c : cases) {
        SetStartNrComment(*d, 7, c.typed);
        EXPECT_EQ(d->StartNrCondComment[7], c.stored) << c.typed.toStdString();
    }
}
