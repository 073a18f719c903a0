#pragma once
// The smart drawing loop written the straightforward way: every candidate is
// compared with every kept row in the store. The production loop must keep
// exactly the same rows for the same draws.

#include "mainwindow/HorseMarking.h"
#include "reduction/SmartReduction.h"

inline bool LiterallyTooClose(const SharedData& d, std::int32_t n, const int h[9], int difference)
{
    const int maxEqual = Races - difference;
    for (std::int32_t k = 1; k <= n; ++k) {
        int equal = 0;
        for (int r = 1; r <= Races; ++r)
            equal += d.RowStore[r][k] == h[r];
        if (equal > maxEqual)
            return true;
    }
    return false;
}

inline std::int32_t DrawSmartRowsLiterally(SharedData& d, const SmartDrawLists& lists, int difference,
                                           std::int32_t wanted, SmartDrawSource& draws, const SmartRowTest& passes,
                                           SmartDrawObserver& observer)
{
    std::int32_t n = 0;
    int h[9] = {};
    for (;;) {
        for (int r = 1; r <= Races; ++r)
            h[r] = PickStartNumber(lists[r], draws.next());
        if (passes(h) && !LiterallyTooClose(d, n, h, difference)) {
            ++n;
            for (int r = 1; r <= Races; ++r)
                d.RowStore[r][n] = h[r];
            observer.kept(n);
        }
        if (n == wanted)
            break;
        observer.afterDraw(n);
        if (d.AbortRequested == 1)
            break;
    }
    return n;
}

// Stops a drawing after a number of draws, as a press on "Avbryt" would.
class DrawBudget : public SmartDrawObserver {
public:
    DrawBudget(SharedData& d, long long draws) : d_(d), left_(draws) {}
    void afterDraw(std::int32_t) override
    {
        if (--left_ <= 0)
            d_.AbortRequested = 1;
    }

private:
    SharedData& d_;
    long long left_;
};

// Puts start number h of race r into group g (1..4), as a press on its square would.
inline void MarkHorse(SharedData& d, int r, int h, int g)
{
    if (d.HorseGroups[r][0][h] != g)
        ApplyGroupPress(d, r, g, h);
}
