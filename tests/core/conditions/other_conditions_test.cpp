/*
 * Tests for the pattern and number-group setters. Each PatternKind toggles its own forbidden table
 * over PatternFirst..PatternLast, and the toggles return the new value. The number-group and pair
 * setters store their flags and return how many slots are in force.
 */
#include <gtest/gtest.h>

#include <memory>

#include "conditions/OtherConditions.h"
#include "core/SharedData.h"

namespace {

// Each call builds and initialises its own SharedData, so cases share no state.
std::unique_ptr<SharedData> Fresh()
{
    auto d = std::make_unique<SharedData>(16);
    InitGlobalData(*d, 1);
    return d;
}

}  // namespace

// Each family's cells reach exactly their own table, over exactly their range.
TEST(OtherConditions, PatternCellsToggleTheirOwnEntries)
{
    struct Case {
        PatternKind kind;
        int first, last;
        // Returns the address of the family's flag for index k, so one loop can read any of the
        // five tables.
        int* (*entry)(SharedData&, int);
    };
    const Case cases[] = {
        {PatternKind::SameNumbers, 1, 8, [](SharedData& d, int k) { return &d.SameNumberForbidden[k]; }},
        {PatternKind::OddNumbers, 0, 8, [](SharedData& d, int k) { return &d.OddCountForbidden[k]; }},
        {PatternKind::Pairs, 0, 4, [](SharedData& d, int k) { return &d.PairCountForbidden[k]; }},
        {PatternKind::Triples, 0, 2, [](SharedData& d, int k) { return &d.TripleCountForbidden[k]; }},
        {PatternKind::Quadruples, 0, 2, [](SharedData& d, int k) { return &d.QuadCountForbidden[k]; }},
    };
    for (const Case& c : cases) {
        auto d = Fresh();
        EXPECT_EQ(PatternFirst(c.kind), c.first);
        EXPECT_EQ(PatternLast(c.kind), c.last);
        for (int k = c.first; k <= c.last; ++k) {
            EXPECT_EQ(TogglePatternFlag(*d, c.kind, k), 1);
            EXPECT_EQ(*c.entry(*d, k), 1) << static_cast<int>(c.kind) << " " << k;
        }
        // Nothing of the other families moved.
        int total = 0;
        // The sum over every family equals the case's own range size, for example 5 for Pairs over
        // 0..4, so no other table moved.
        for (const Case& other : cases)
            for (int k = other.first; k <= other.last; ++k)
                total += *other.entry(*d, k);
        EXPECT_EQ(total, c.last - c.first + 1);
        // Toggling an entry that is set returns 0 and clears it.
        EXPECT_EQ(TogglePatternFlag(*d, c.kind, c.last), 0);
        EXPECT_EQ(*c.entry(*d, c.last), 0);
    }
}

TEST(OtherConditions, CellsToggleAndRulesCountOverAllSlots)
{
    auto d = Fresh();
    EXPECT_EQ(ToggleNumberCountForbidden(*d, 15, 8), 1);
    EXPECT_EQ(d->NumberCountForbidden[15][8], 1);
    EXPECT_EQ(ToggleNumberCountForbidden(*d, 15, 8), 0);
    EXPECT_EQ(ToggleNumberGroupMember(*d, 4, 20), 1);
    EXPECT_EQ(d->NumberGroupMembers[4][20], 1);

    // A slot is in force wherever it lies; members alone do not count.
    EXPECT_EQ(SetNumberGroupRule(*d, 20, true, false), 1);
    EXPECT_EQ(d->NumberGroupCount, 1);
    EXPECT_EQ(SetNumberGroupRule(*d, 5, false, true), 2);
    EXPECT_EQ(d->NumberGroupRequire[20], 1);
    EXPECT_EQ(d->NumberGroupRemove[5], 1);
    EXPECT_EQ(SetNumberGroupRule(*d, 20, false, false), 1);
    EXPECT_EQ(d->NumberGroupRequire[20], 0);

    const struct {
        bool require, remove;
        int rule;
    } pairCases[] = {{false, false, 0}, {true, false, 1}, {false, true, 2}};
    for (const auto& c : pairCases) {
        SetPairRule(*d, 3, c.require, c.remove);
        EXPECT_EQ(d->PairRule[3], c.rule);
    }
}
