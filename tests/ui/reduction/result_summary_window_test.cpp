#include <gtest/gtest.h>

#include "reduction/ResultSummary.h"

TEST(ResultSummary, RowsCouponsAndPriceAtFiftyOreARow)
{
    struct Case {
        std::int32_t rows, coupons;
        const char* text;
    };
    const Case cases[] = {
        {1, 1, "1 rad, 1 kup.   0,50 kr"},
        {24, 3, "24 rader, 3 kup.   12,00 kr"},
        {25, 4, "25 rader, 4 kup.   12,50 kr"},
        {0, 0, "0 rader, 0 kup.   0,00 kr"},
        {0, 7, "0 rader, 7 kup.   0,00 kr"},
        {99999, 512, "99999 rader, 512 kup.   49999,50 kr"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemSummaryText(c.rows, c.coupons), QString::fromUtf8(c.text)) << c.text;
}
