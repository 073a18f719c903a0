#pragma once
// The estimated payout distribution: the public's rows (every combination of
// horses, weighted by the product of their betting percentages) and the
// system's single rows spread over 15 classes of estimated payout for 8 correct.

#include <cstdint>
#include <vector>

#include "core/SharedData.h"

constexpr int PayoutClassCount = 15;

// R of a percentage product P: P x 10^-6 taken in extended precision.
double PayoutR(double product);

// The classes a row with this R falls in: bit k set for class k (1..15). Class
// 15 looks at the unrounded R, so R from 631.5 up to 632 lies in 14 and 15.
unsigned PayoutClasses(double r);
// The same classes found from the percentage product P itself: PayoutClasses(PayoutR(P)).
unsigned PayoutClassesOfProduct(double product);

struct PublicPayoutDistribution {
    double share[PayoutClassCount + 1] = {};  // share of all rows, 0..1
    std::vector<int> racesWithoutHorses;       // races with no horse above 1 %
};

// The public's column from BetPercent. Each race's 1 % horses are one position
// counted as many times as there are such horses; 0 % horses take no part.
PublicPayoutDistribution ComputePublicPayoutDistribution(const SharedData& d);

// The system's column: the count of each class over rows 1..RowCount of
// SingleRowBackup. A row with a horse at 0 % falls in no class.
struct SystemPayoutDistribution {
    int32 count[PayoutClassCount + 1] = {};
};
SystemPayoutDistribution ComputeSystemPayoutDistribution(const SharedData& d);

// A share in whole percent, halves to even.
int SharePercentOf(double share);
