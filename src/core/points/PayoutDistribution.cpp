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
// P with these gives exactly the class of PayoutClass(PayoutR(P)).
struct ProductThresholds {
    double floor[PayoutClassCount] = {};  // smallest P of classes 1..14
    double low15 = 0;                     // smallest P with R above 0
    // The same bounds for a product that is a whole number: the smallest whole
    // P of classes 1..14.
    std::uint64_t wholeFloor[PayoutClassCount] = {};

    ProductThresholds()
    {
        for (int k = 1; k < PayoutClassCount; ++k) {
            floor[k] = SmallestWhere(
                [k](double p) { return std::nearbyint(PayoutR(p)) >= static_cast<double>(ClassFloor[k]); });
            wholeFloor[k] = static_cast<std::uint64_t>(std::ceil(floor[k]));
        }
        low15 = SmallestWhere([](double p) { return PayoutR(p) > 0.0; });
    }

    int classOf(double p) const
    {
        if (p >= floor[PayoutClassCount - 1]) {
            int k = 1;
            while (p < floor[k])
                ++k;
            return k;
        }
        return p >= low15 ? PayoutClassCount : 0;
    }
};

const ProductThresholds& Thresholds()
{
    static const ProductThresholds t;
    return t;
}

// A product of whole percentages is exact in a double below 2^53, whatever the
// order of multiplication, and at or above it far beyond every class bound; so
// a product is kept as a whole number capped there.
constexpr std::uint64_t ExactCap = std::uint64_t(1) << 53;

// One combination of positions of four races: its product (capped) for the
// class and its multiplicity times its product for the weight.
struct HalfProduct {
    std::uint64_t value;
    long double weight;
};

std::vector<HalfProduct> HalfProducts(const PublicPositions& pos, int firstRace)
{
    std::vector<HalfProduct> out{{1, 1.0L}};
    for (int r = firstRace; r < firstRace + Races / 2; ++r) {
        std::vector<HalfProduct> next;
        next.reserve(out.size() * static_cast<std::size_t>(pos.count[r]));
        for (const HalfProduct& e : out)
            for (int i = 1; i <= pos.count[r]; ++i) {
                const auto v = static_cast<std::uint64_t>(pos.value[r][i]);
                const std::uint64_t value = e.value > ExactCap / v ? ExactCap : std::min(ExactCap, e.value * v);
                next.push_back({value, e.weight * static_cast<long double>(v) * pos.multiplicity[r][i]});
            }
        out.swap(next);
    }
    std::sort(out.begin(), out.end(), [](const HalfProduct& x, const HalfProduct& y) { return x.value < y.value; });
    return out;
}

}  // namespace

double PayoutR(double product) { return static_cast<double>(static_cast<long double>(product) * 1.0e-6L); }

int PayoutClass(double r)
{
    const double rounded = std::nearbyint(r);  // the default rounding mode: halves to even
    if (rounded >= static_cast<double>(ClassFloor[PayoutClassCount - 1])) {
        int k = 1;
        while (rounded < static_cast<double>(ClassFloor[k]))
            ++k;
        return k;
    }
    return r > 0.0 ? PayoutClassCount : 0;
}

int PayoutClassOfProduct(double product) { return Thresholds().classOf(product); }

PublicPositions PublicPositionsOf(const SharedData& d)
{
    PublicPositions out;
    for (int r = 1; r <= Races; ++r) {
        int n = 0, ones = 0;
        for (int h = 1; h <= MaxStartNr; ++h) {
            if (d.BetPercent[r][h] > 1) {
                ++n;
                out.value[r][n] = d.BetPercent[r][h];
                out.multiplicity[r][n] = 1;
            } else if (d.BetPercent[r][h] == 1) {
                ++ones;
            }
        }
        if (n == 0) {
            out.racesWithoutHorses.push_back(r);
            continue;
        }
        if (ones > 0) {
            ++n;
            out.value[r][n] = 1;
            out.multiplicity[r][n] = ones;
        }
        out.count[r] = n;
    }
    return out;
}

PublicPayoutDistribution ComputePublicPayoutDistribution(const SharedData& d)
{
    PublicPayoutDistribution out;
    const PublicPositions pos = PublicPositionsOf(d);
    out.racesWithoutHorses = pos.racesWithoutHorses;
    // Such a race stands at a position of value 0: every product is 0 and no
    // row falls in a class.
    if (!out.racesWithoutHorses.empty())
        return out;

    // Every product of races 1-4 against the sorted products of races 5-8: for
    // each class bound, the races 5-8 products that reach it with a given
    // races 1-4 product are a tail of the sorted list, whose start only moves
    // down as the races 1-4 product grows.
    const std::vector<HalfProduct> front = HalfProducts(pos, 1);
    const std::vector<HalfProduct> back = HalfProducts(pos, 1 + Races / 2);
    std::vector<long double> below(back.size() + 1, 0.0L);  // weight of back[0 .. i-1]
    for (std::size_t i = 0; i < back.size(); ++i)
        below[i + 1] = below[i] + back[i].weight;

    const ProductThresholds& t = Thresholds();
    std::size_t cut[PayoutClassCount];  // the count of back products below bound k with this front product
    std::fill(std::begin(cut), std::end(cut), back.size());
    long double sum[PayoutClassCount + 1] = {};
    for (const HalfProduct& f : front) {
        std::size_t above = back.size();
        for (int k = 1; k < PayoutClassCount; ++k) {
            std::size_t& c = cut[k];
            while (c > 0 && static_cast<unsigned __int128>(f.value) * back[c - 1].value >= t.wholeFloor[k])
                --c;
            sum[k] += f.weight * (below[above] - below[c]);
            above = c;
        }
        sum[PayoutClassCount] += f.weight * below[above];
    }
    for (int k = 1; k <= PayoutClassCount; ++k)
        out.share[k] = static_cast<double>(sum[k] * 1.0e-16L);
    return out;
}

SystemPayoutDistribution ComputeSystemPayoutDistribution(const SharedData& d)
{
    SystemPayoutDistribution out;
    const ProductThresholds& thresholds = Thresholds();
    const int rows = std::min(d.RowCount, d.SingleRowBackup.capacity());
    for (int i = 1; i <= rows; ++i) {
        double p = 1.0;
        for (int r = 1; r <= Races; ++r) {
            const int h = d.SingleRowBackup[r][i] & 0xFF;
            // The spare slots 0 and 16 hold 0; nothing else lies beyond 15.
            p *= h <= 16 ? d.BetPercent[r][h] : 0;
        }
        if (const int k = thresholds.classOf(p))
            ++out.count[k];
    }
    return out;
}

int SharePercentOf(double share)
{
    return static_cast<int>(std::nearbyint(static_cast<long double>(share) * 100.0L));
}
