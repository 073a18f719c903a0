#include <gtest/gtest.h>

#include "conditions/InvalidateResults.h"
#include "core/SharedData.h"

namespace {

struct Flags {
    byte sharesShown, current, singleRow, saved, exists, noWarning;
    int32 multiRows;
    bool operator==(const Flags&) const = default;
};

Flags Read(const SharedData& d)
{
    return {d.HorseSharesShown, d.SystemCurrent,    d.IsSingleRowSystem,  d.SystemSaved,
            d.SystemExists,     d.NoCouponWarning, d.MultiCouponRowCount};
}

void SetAll(SharedData& d)
{
    d.HorseSharesShown = d.SystemCurrent = d.IsSingleRowSystem = d.SystemSaved = 1;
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
    // sharesShown, current, singleRow, saved, exists, noWarning, multiRows
    const Case cases[] = {
        {Stale::ConditionChange, {0, 0, 0, 0, 1, 1, 0}},
        {Stale::EditorChange, {0, 0, 0, 0, 1, 1, 0}},
        {Stale::SwitchChange, {0, 0, 0, 0, 1, 1, 0}},
        {Stale::FilterChange, {1, 0, 0, 0, 1, 1, 0}},
        {Stale::MarksChange, {0, 0, 0, 0, 0, 0, 0}},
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
    d.SystemSaved = 1;
    EXPECT_TRUE(ClearResultFlags(d, Stale::EditorChange));
    EXPECT_EQ(d.SystemSaved, 0);
    EXPECT_EQ(d.ResultsInvalidated, 1);

    // A construction and a save between two changes in the same activation: untouched.
    d.SystemSaved = 1;
    EXPECT_FALSE(ClearResultFlags(d, Stale::EditorChange));
    EXPECT_EQ(d.SystemSaved, 1);
    EXPECT_EQ(d.ResultsInvalidated, 1);

    // The unguarded forms clear whatever the flag says, and leave it alone.
    EXPECT_TRUE(ClearResultFlags(d, Stale::ConditionChange));
    EXPECT_EQ(d.SystemSaved, 0);
    EXPECT_EQ(d.ResultsInvalidated, 1);

    // The next activation resets the flag: the next change clears again.
    d.ResultsInvalidated = 0;
    d.SystemSaved = 1;
    EXPECT_TRUE(ClearResultFlags(d, Stale::EditorChange));
    EXPECT_EQ(d.SystemSaved, 0);
}
