#include "points/PayoutDistribution.h"

#include <algorithm>
#include <cmath>

namespace {

// Lowest rounded R of classes 1..14; class 15 has no rounded bound.
constexpr std::int64_t ClassFloor[PayoutClassCount] = {
    0, 1137501, 631945, 355470, 199562, 113751, 63195, 35548, 19957, 11376, 6320, 3556, 1997, 1138, 632,
};

}  // namespace

double PayoutR(double product) { return static_cast<double>(static_cast<long double>(product) * 1.0e-6L); }

unsigned PayoutClasses(double r)
{
    unsigned classes = 0;
    const double rounded = std::nearbyint(r);  // the default rounding mode: halves to even
    if (rounded >= static_cast<double>(ClassFloor[PayoutClassCount - 1]))
        for (int k = 1; k < PayoutClassCount; ++k)
            if (rounded >= static_cast<double>(ClassFloor[k])) {
                classes |= 1u << k;
                break;
            }
    if (r > 0.0 && r < 632.0)
        classes |= 1u << PayoutClassCount;
    return classes;
}

PublicPayoutDistribution ComputePublicPayoutDistribution(const SharedData& d)
{
    PublicPayoutDistribution out;
    // Per race its positions: the percentages above 1 in start-number order,
    // then one position of value 1 standing for all of the race's 1 % horses.
    double value[9][17] = {};
    int multiplicity[9][17] = {};
    int positions[9] = {};
    for (int r = 1; r <= Races; ++r) {
        int n = 0, ones = 0;
        for (int h = 1; h <= MaxStartNr; ++h) {
            if (d.BetPercent[r][h] > 1) {
                ++n;
                value[r][n] = d.BetPercent[r][h];
                multiplicity[r][n] = 1;
            } else if (d.BetPercent[r][h] == 1) {
                ++ones;
            }
        }
        if (n == 0) {
            out.racesWithoutHorses.push_back(r);
            continue;
        }
        if (ones > 0) {
            value[r][n + 1] = 1.0;
            multiplicity[r][n + 1] = ones;
            ++n;
        }
        positions[r] = n;
    }
    // Such a race stands at a position of value 0: every product is 0 and no
    // row falls in a class.
    if (!out.racesWithoutHorses.empty())
        return out;

    // Odometer with race 8 turning fastest; the products are built race by race
    // from 1.0, so each combination's product is rounded exactly as when it is
    // multiplied out in full.
    int at[9] = {};
    double product[9] = {1.0};
    std::int64_t mult[9] = {1};
    int r = 1;
    while (r >= 1) {
        if (++at[r] > positions[r]) {
            at[r] = 0;
            --r;
            continue;
        }
        product[r] = product[r - 1] * value[r][at[r]];
        mult[r] = mult[r - 1] * multiplicity[r][at[r]];
        if (r < Races - 1) {
            ++r;
            continue;
        }
        // Race 8 turns inside.
        for (int i = 1; i <= positions[Races]; ++i) {
            const double p = product[Races - 1] * value[Races][i];
            const std::int64_t m = mult[Races - 1] * multiplicity[Races][i];
            const double w = static_cast<double>(static_cast<long double>(m) * p * 1.0e-16L);
            unsigned classes = PayoutClasses(PayoutR(p));
            while (classes) {
                out.share[__builtin_ctz(classes)] += w;
                classes &= classes - 1;
            }
        }
    }
    return out;
}

SystemPayoutDistribution ComputeSystemPayoutDistribution(const SharedData& d)
{
    SystemPayoutDistribution out;
    const int rows = std::min(d.RowCount, d.SingleRowBackup.capacity());
    for (int i = 1; i <= rows; ++i) {
        double p = 1.0;
        for (int r = 1; r <= Races; ++r) {
            const int h = d.SingleRowBackup[r][i] & 0xFF;
            // The spare slots 0 and 16 hold 0; nothing else lies beyond 15.
            p *= h <= 16 ? d.BetPercent[r][h] : 0;
        }
        unsigned classes = PayoutClasses(PayoutR(p));
        while (classes) {
            ++out.count[__builtin_ctz(classes)];
            classes &= classes - 1;
        }
    }
    return out;
}

int SharePercentOf(double share)
{
    return static_cast<int>(std::nearbyint(static_cast<long double>(share) * 100.0L));
}
