/*
 * Checks SystemNeedsSaving: false after init, true once current, false once saved, and true for an
 * unsaved single-row system that is not current.
 */
#include <gtest/gtest.h>

#include "core/SharedData.h"
#include "core/SystemState.h"

TEST(SystemState, OnlyACurrentUnsavedSystemNeedsSaving)
{
    SharedData d(1);
    InitGlobalData(d, 1);
    EXPECT_FALSE(SystemNeedsSaving(d));
    MarkSystemCurrent(d);
    EXPECT_TRUE(SystemNeedsSaving(d));
    d.SystemSaved = 1;
    EXPECT_FALSE(SystemNeedsSaving(d));
    d.SystemSaved = 0;
    d.SystemCurrent = 0;
    d.IsSingleRowSystem = 1;
    EXPECT_TRUE(SystemNeedsSaving(d));
}
