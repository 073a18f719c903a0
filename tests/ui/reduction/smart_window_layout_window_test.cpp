#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "mainwindow/Windows.h"
#include "reduction/TReduceraF.h"
#include "support/AppWindows.h"
#include "widgets/CellGrid.h"
#include "widgets/Colours.h"

using namespace Colours;

TEST(SmartWindowLayout, PerHorseControlsAtTheirPlaces)
{
    EnsureWindows();
    // A window of its own: the program's one shows the marks and shares of other tests.
    TReduceraF fresh;
    TReduceraF* const w = &fresh;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Varierande reducering"));
    EXPECT_EQ(w->size(), QSize(734, 522));
    EXPECT_EQ(w->palette().color(QPalette::Window), LightCream);

    const struct {
        CellGrid* grid;
        const char* name;
        QRect rect;
        const char* caption;
    } cases[] = {
        {w->ShareGrid, "o11", {69, 72, 20, 14}, "   0"},
        {w->ShareGrid, "o815", {69 + 147, 72 + 210, 20, 14}, "   0"},
        {w->ReducedGrid, "r11", {496, 72, 20, 14}, "0"},
        {w->ReducedGrid, "r38", {496 + 42, 72 + 105, 20, 14}, "0"},
        {w->BetGrid, "s815", {796 + 126, 73 + 210, 17, 14}, ""},
    };
    for (const auto& c : cases) {
        const auto& cell = c.grid->cell(c.name);
        EXPECT_EQ(cell.rect, c.rect) << c.name;
        EXPECT_EQ(cell.caption, QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(cell.background, White) << c.name;
    }
    auto* p815 = w->findChild<QLineEdit*>("p815");
    ASSERT_NE(p815, nullptr);
    EXPECT_EQ(p815, w->PointsEdit[8][15]);
    EXPECT_EQ(p815->geometry(), QRect(258 + 189, 71 + 210, 27, 16));
    EXPECT_EQ(p815->palette().color(QPalette::Base), White);
}

TEST(SmartWindowLayout, ResetCouponStateRestoresTheStartState)
{
    EnsureWindows();
    ReduceraF->Label21->setText("something");
    ReduceraF->Button11->setEnabled(false);
    ReduceraF->Minskamer->setEnabled(true);
    ReduceraF->CouponReductionFirst = 3;
    ReduceraF->CouponReductionFlag = 1;
    ReduceraF->ResetCouponState();
    EXPECT_EQ(ReduceraF->Label21->text(), QStringLiteral("   "));
    EXPECT_TRUE(ReduceraF->Button11->isEnabled());
    EXPECT_FALSE(ReduceraF->Minskamer->isEnabled());
    EXPECT_FALSE(ReduceraF->Button5->isEnabled());
    EXPECT_EQ(ReduceraF->CouponReductionFirst, 0);
    EXPECT_EQ(ReduceraF->CouponReductionFlag, 0);
    EXPECT_TRUE(ReduceraF->Button11->isHidden());
}
