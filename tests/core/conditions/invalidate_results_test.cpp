#include <gtest/gtest.h>

#include "conditions/InvalidateResults.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"

namespace {

struct Flags {
    byte sharesShown, current, singleRow, exists, noWarning;
    int32 multiRows;
    bool operator==(const Flags&) const = default;
};

Flags Read(const SharedData& d)
{
    return {d.HorseSharesShown, d.SystemCurrent,   d.IsSingleRowSystem,
            d.SystemExists,     d.NoCouponWarning, d.MultiCouponRowCount};
}

void SetAll(SharedData& d)
{
    d.HorseSharesShown = d.SystemCurrent = d.IsSingleRowSystem = 1;
    d.SystemExists = d.NoCouponWarning = 1;
    d.MultiCouponRowCount = 7;
}

}  // namespace

TEST(InvalidateResults, EachFormClearsItsFlagsAndKeepsTheSystem)
{
    static SharedData d(4);
    InitGlobalData(d, 1);
    struct Case {
        Stale form;
        Flags after;
    };
    // sharesShown, current, singleRow, exists, noWarning, multiRows
    const Case cases[] = {
        {Stale::ConditionChange, {0, 0, 0, 1, 1, 0}},
        {Stale::EditorChange, {0, 0, 0, 1, 1, 0}},
        {Stale::SwitchChange, {0, 0, 0, 1, 1, 0}},
        {Stale::FilterChange, {1, 0, 0, 1, 1, 0}},
        {Stale::MarksChange, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SetAll(d);
        d.ResultsInvalidated = 0;
        d.RowCount = 12;
        d.CouponCount = 3;
        EXPECT_TRUE(ClearResultFlags(d, c.form)) << static_cast<int>(c.form);
        EXPECT_EQ(Read(d), c.after) << static_cast<int>(c.form);
        EXPECT_EQ(d.RowCount, 12);
        EXPECT_EQ(d.CouponCount, 3);
    }
}

TEST(InvalidateResults, GuardedFormClearsOncePerActivation)
{
    static SharedData d(4);
    InitGlobalData(d, 1);
    d.SystemCurrent = 1;
    EXPECT_TRUE(ClearResultFlags(d, Stale::EditorChange));
    EXPECT_EQ(d.SystemCurrent, 0);
    EXPECT_EQ(d.ResultsInvalidated, 1);

    // A construction between two changes in the same activation: untouched.
    d.SystemCurrent = 1;
    EXPECT_FALSE(ClearResultFlags(d, Stale::EditorChange));
    EXPECT_EQ(d.SystemCurrent, 1);
    EXPECT_EQ(d.ResultsInvalidated, 1);

    // The unguarded forms clear whatever the flag says, and leave it alone.
    EXPECT_TRUE(ClearResultFlags(d, Stale::ConditionChange));
    EXPECT_EQ(d.SystemCurrent, 0);
    EXPECT_EQ(d.ResultsInvalidated, 1);

    // The next activation resets the flag: the next change clears again.
    d.ResultsInvalidated = 0;
    d.SystemCurrent = 1;
    EXPECT_TRUE(ClearResultFlags(d, Stale::EditorChange));
    EXPECT_EQ(d.SystemCurrent, 0);
}

// A change that the guard lets pass without clearing is still a change of the
// system: a save in between must not hide it.
TEST(InvalidateResults, EveryChangeMakesTheSystemModified)
{
    InitGlobalData(G, 1);
    Model().setText(MainText::RowSummary, QStringLiteral("12 rader"));
    for (const Stale form : {Stale::ConditionChange, Stale::EditorChange, Stale::SwitchChange, Stale::FilterChange,
                             Stale::MarksChange}) {
        G.ResultsInvalidated = 1;  // the guarded form clears nothing now
        Model().setModified(false);
        InvalidateResults(form);
        EXPECT_TRUE(Model().modified()) << static_cast<int>(form);
    }
    EXPECT_EQ(Model().text(MainText::RowSummary), "x");
}
