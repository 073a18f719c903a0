#include "points/PayoutDistribution.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// Lowest rounded R of classes 1..14; class 15 has no rounded bound.
constexpr std::int64_t ClassFloor[PayoutClassCount] = {
    0, 1137501, 631945, 355470, 199562, 113751, 63195, 35548, 19957, 11376, 6320, 3556, 1997, 1138, 632,
};

// The smallest double p >= 0 for which `holds` is true, `holds` being false
// below some point and true from it on (found on the bit patterns, which run
// in the order of the values for doubles >= 0).
template <typename Predicate>
double SmallestWhere(Predicate holds)
{
    std::uint64_t low = 0, high = std::bit_cast<std::uint64_t>(1.0e30);
    while (low < high) {
        const std::uint64_t mid = low + (high - low) / 2;
        if (holds(std::bit_cast<double>(mid)))
            high = mid;
        else
            low = mid + 1;
    }
    return std::bit_cast<double>(low);
}

// The products at which the classes begin. R only grows with P, so comparing
// P with these gives exactly the classes of PayoutClasses(PayoutR(P)).
struct ProductThresholds {
    double floor[PayoutClassCount] = {};  // smallest P of classes 1..14
    double low15 = 0, top15 = 0;          // class 15: low15 <= P < top15

    ProductThresholds()
    {
        for (int k = 1; k < PayoutClassCount; ++k)
            floor[k] = SmallestWhere(
                [k](double p) { return std::nearbyint(PayoutR(p)) >= static_cast<double>(ClassFloor[k]); });
        low15 = SmallestWhere([](double p) { return PayoutR(p) > 0.0; });
        top15 = SmallestWhere([](double p) { return PayoutR(p) >= 632.0; });
    }

    unsigned classes(double p) const
    {
        unsigned c = 0;
        if (p >= floor[PayoutClassCount - 1])
            for (int k = 1; k < PayoutClassCount; ++k)
                if (p >= floor[k]) {
                    c |= 1u << k;
                    break;
                }
        if (p >= low15 && p < top15)
            c |= 1u << PayoutClassCount;
        return c;
    }
};

const ProductThresholds& Thresholds()
{
    static const ProductThresholds t;
    return t;
}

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

unsigned PayoutClassesOfProduct(double product) { return Thresholds().classes(product); }

PublicPayoutDistribution ComputePublicPayoutDistribution(const SharedData& d)
{
    PublicPayoutDistribution out;
    const ProductThresholds& thresholds = Thresholds();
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
            unsigned classes = thresholds.classes(p);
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
