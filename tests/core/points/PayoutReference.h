#pragma once
// The public's column of the payout distribution the plain way: every
// combination of positions, an odometer with race 8 turning fastest, each
// product multiplied out from 1.0 in race order. The production column must
// give the same shares.

#include <cstdint>

#include "points/PayoutDistribution.h"

inline PublicPayoutDistribution PublicPayoutByEnumeration(const SharedData& d)
{
    PublicPayoutDistribution out;
    const PublicPositions pos = PublicPositionsOf(d);
    out.racesWithoutHorses = pos.racesWithoutHorses;
    if (!out.racesWithoutHorses.empty())
        return out;
    int at[Races + 1] = {};
    double product[Races + 1] = {1.0};
    std::int64_t mult[Races + 1] = {1};
    int r = 1;
    while (r >= 1) {
        if (++at[r] > pos.count[r]) {
            at[r] = 0;
            --r;
            continue;
        }
        product[r] = product[r - 1] * pos.value[r][at[r]];
        mult[r] = mult[r - 1] * pos.multiplicity[r][at[r]];
        if (r < Races - 1) {
            ++r;
            continue;
        }
        for (int i = 1; i <= pos.count[Races]; ++i) {
            const double p = product[Races - 1] * pos.value[Races][i];
            const std::int64_t m = mult[Races - 1] * pos.multiplicity[Races][i];
            if (const int k = PayoutClassOfProduct(p))
                out.share[k] += static_cast<double>(static_cast<long double>(m) * p * 1.0e-16L);
        }
    }
    return out;
}
