/*
 * Checks what InvalidateResults shows in the windows. Each kind of change turns the main window's
 * row label to "x" and marks the model modified. Switch, filter and marks changes also blank the
 * reduction window's coupon label. An editor change clears the row label once, then leaves it
 * until G.ResultsInvalidated is reset to 0.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "conditions/InvalidateResults.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "reduction/TReduceraF.h"
#include "support/AppWindows.h"

TEST(InvalidateResultsWindow, RowLabelShowsXUnlessTheGuardHoldsIt)
{
    EnsureWindows();
    const QString summary = QStringLiteral("12 rader, 3 kup.   6 kr");
    for (Stale form : {Stale::ConditionChange, Stale::SwitchChange, Stale::FilterChange, Stale::MarksChange}) {
        V75x->LabelRadantal->setText(summary);
        // Cleared before each call, so the next expectation proves that InvalidateResults itself
        // set the flag.
        Model().setModified(false);
        InvalidateResults(form);
        EXPECT_EQ(V75x->LabelRadantal->text(), "x") << static_cast<int>(form);
        EXPECT_TRUE(Model().modified());
    }

    // Starts from a cleared guard so the first editor change is the one that clears the label.
    G.ResultsInvalidated = 0;
    V75x->LabelRadantal->setText(summary);
    InvalidateResults(Stale::EditorChange);
    EXPECT_EQ(V75x->LabelRadantal->text(), "x");
    // A new construction's figures stay until the editor is activated again.
    V75x->LabelRadantal->setText(summary);
    InvalidateResults(Stale::EditorChange);
    EXPECT_EQ(V75x->LabelRadantal->text(), summary);
    // Clears the guard again so that later tests see their first editor change clear the label.
    G.ResultsInvalidated = 0;
}

TEST(InvalidateResultsWindow, SwitchesFilterAndMarksAlsoResetTheSmartWindowsCouponState)
{
    EnsureWindows();
    struct Case {
        Stale form;
        bool resets;
    };
    const Case cases[] = {{Stale::ConditionChange, false}, {Stale::SwitchChange, true},
                          {Stale::FilterChange, true},     {Stale::MarksChange, true}};
    for (const Case& c : cases) {
        // Set before every case, so a case that keeps the text is not hidden by an earlier case's
        // blanking.
        ReduceraF->Label21->setText(QStringLiteral("7 kup."));
        InvalidateResults(c.form);
        EXPECT_EQ(ReduceraF->Label21->text(), c.resets ? QStringLiteral("   ") : QStringLiteral("7 kup."))
            << static_cast<int>(c.form);
    }
}
