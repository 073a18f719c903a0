#pragma once
// The rows of the largest system as a construction leaves them: a tenth of
// the rows as coupons' cell codes first, each coupon playing 10 rows (ten
// horses in one race, one in each other), then the start numbers of the rows
// beyond them.

#include <cstdint>

#include "core/CouponCell.h"
#include "core/SharedData.h"

inline void FillLargestRows(SharedData& d)
{
    d.RowCount = MaxRows;
    d.CouponCount = MaxRows / 10;
    for (int r = 1; r <= Races; ++r)
        for (int i = 1; i <= MaxRows; ++i) {
            const int64 spread = static_cast<int64>(i) * 7919 + r;
            const int horses = r == 1 + i % Races ? 10 : 1;
            const int lowest = static_cast<int>(spread % (MaxStartNr - horses + 1)) + 1;
            d.RowStore[r][i] = i <= d.CouponCount
                                   ? CouponCell::Encode(static_cast<std::uint16_t>(((1 << horses) - 1) << lowest))
                                   : static_cast<int32>(spread % MaxStartNr + 1);
        }
}
