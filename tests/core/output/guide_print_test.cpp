#include <gtest/gtest.h>

#include "output/PrintLayout.h"

// A page of 4,800 x 6,800 printer pixels over 203 x 288 mm, printed at 8 points.
TEST(GuidePrint, PageArithmetic)
{
    const GuidePageLayout p = ComputeGuidePageLayout(4800, 6800, 203, 288, 8);
    EXPECT_NEAR(p.ry, 23.61, 0.005);
    EXPECT_NEAR(p.f, 74.37, 0.005);
    EXPECT_EQ(p.linePitch, 87);
    EXPECT_EQ(p.top, 472);
    EXPECT_EQ(p.left, 473);
    EXPECT_EQ(p.linesPerPage, 67);

    struct Place {
        int line, page, y;
    };
    for (const Place& c : {Place{0, 0, 472}, Place{1, 0, 559}, Place{66, 0, 6214}, Place{67, 1, 472},
                           Place{81, 1, 472 + 14 * 87}}) {
        const GuideLinePlace at = PlaceGuideLine(p, c.line);
        EXPECT_EQ(at.page, c.page) << c.line;
        EXPECT_EQ(at.y, c.y) << c.line;
    }
    // 82 lines: 67 on the first page, 15 on the second; exactly N lines leave no empty page.
    EXPECT_EQ(GuidePageCount(p, 82), 2);
    EXPECT_EQ(GuidePageCount(p, 67), 1);
    EXPECT_EQ(GuidePageCount(p, 68), 2);
    EXPECT_EQ(GuidePageCount(p, 0), 0);
}

TEST(GuidePrint, RoundsHalvesToTheEvenNeighbour)
{
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(86.77), 87);
    EXPECT_EQ(RoundHalfEven(472.4), 472);
}

TEST(GuidePrint, TooNarrowWhenTheMeasuringLineOutrunsTheMarginsOrNoLineFits)
{
    const GuidePageLayout p = ComputeGuidePageLayout(4800, 6800, 203, 288, 8);
    EXPECT_TRUE(GuideFitsPage(p, 4800 - 2 * 473, 4800));
    EXPECT_FALSE(GuideFitsPage(p, 4800 - 2 * 473 + 1, 4800));

    // A font so large that lines per page rounds to 0: nothing can be printed.
    const GuidePageLayout huge = ComputeGuidePageLayout(4800, 6800, 203, 288, 2000);
    EXPECT_EQ(huge.linesPerPage, 0);
    EXPECT_FALSE(GuideFitsPage(huge, 10, 4800));
}
