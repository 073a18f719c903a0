#pragma once
// The estimated payout distribution: the public's rows (every combination of
// horses, weighted by the product of their betting percentages) and the
// system's single rows spread over 15 classes of estimated payout for 8 correct.

#include <vector>

#include "core/SharedData.h"

constexpr int PayoutClassCount = 15;

// R of a percentage product P: P x 10^-6 taken in extended precision.
double PayoutR(double product);

// The class 1..15 a row with this R falls in, 0 for none (R = 0). Classes 1..14
// go by R rounded; class 15 holds every other row with R above 0, so a row
// with R from 631.5 up to 632 (rounded 632) is in class 14 only.
int PayoutClass(double r);
// The same class found from the percentage product P itself: PayoutClass(PayoutR(P)).
int PayoutClassOfProduct(double product);

struct PublicPayoutDistribution {
    double share[PayoutClassCount + 1] = {};  // share of all rows, 0..1
    std::vector<int> racesWithoutHorses;       // races with no horse above 1 %
};

// Per race the positions of the public's column: the percentages above 1 in
// start-number order, then, when the race has 1 % horses, one position of
// value 1 standing for all of them (its multiplicity their count). 0 % horses
// take no part.
struct PublicPositions {
    int count[Races + 1] = {};
    int value[Races + 1][MaxStartNr + 2] = {};
    int multiplicity[Races + 1][MaxStartNr + 2] = {};
    std::vector<int> racesWithoutHorses;
};
PublicPositions PublicPositionsOf(const SharedData& d);

// The public's column from BetPercent: the classes of every combination of
// positions, each weighted by its multiplicity times its product x 10^-16.
// Computed from the products of races 1-4 against those of races 5-8.
PublicPayoutDistribution ComputePublicPayoutDistribution(const SharedData& d);

// The system's column: the count of each class over rows 1..RowCount of
// SingleRowBackup. A row with a horse at 0 % falls in no class.
struct SystemPayoutDistribution {
    int32 count[PayoutClassCount + 1] = {};
};
SystemPayoutDistribution ComputeSystemPayoutDistribution(const SharedData& d);

// A share in whole percent, halves to even.
int SharePercentOf(double share);
