#pragma once
// The enumerating construction: every row of the marked horses (race 8 turning
// fastest), the six-stage row test, the kept rows in RowStore and each horse's
// share of them. No widgets here: the window side reads its check boxes into
// ReductionSwitches, repaints its count label and polls for a click through
// ReductionObserver.

#include <chrono>
#include <cstdint>

#include "core/SharedData.h"

// The main window's four "aktiv" switches, read once at the start of a run.
struct ReductionSwitches {
    bool startNumberConditions = false;  // VlkstartnrJA
    bool pointsConditions = false;       // VlkvinstchJA
    bool payoutInterval = false;         // CBUtdelning
    bool otherConditions = false;        // Vlkovrigt
};

// Which stages of the row test a construction runs. The enumerating
// construction always tests the winner counts and tests the group conditions
// whenever one is in use; the smart construction has a box for each.
struct RowTestGates {
    bool winnerCounts = true;
    bool groupConditions = false;
    bool startNumberConditions = false;
    bool pointsConditions = false;
    bool payoutInterval = false;
    bool otherConditions = false;
};

// The gates of the enumerating construction for the given switches.
RowTestGates EnumerationGates(const SharedData& d, const ReductionSwitches& switches);

// Everything the row test settles once per run: the gates, the active
// start-number conditions, the product limits and the payout thresholds.
struct RowTestSetup {
    RowTestGates gates;
    int activeStartNr[MaxConditions] = {};
    int activeStartNrCount = 0;
    double productHigh[MaxConditions + 1] = {};
    double productLow[MaxConditions + 1] = {};
    bool payoutLowInForce = false;   // PayoutMin is a limit
    bool payoutHighInForce = false;  // PayoutMax is a limit
    double payoutLowThreshold = 0.0;   // rows whose percentage product lies above are dropped
    double payoutHighThreshold = 0.0;  // rows whose percentage product lies below are dropped
    int32 workingPercent[9][16] = {};  // BetPercent with 0 counted as 1
    // The single-row construction tests rows of races 1..7 only, and its other
    // conditions test the pair rule in place of the pair, triple and quad counts.
    int races = Races;
    bool pairRule = false;
};

RowTestSetup PrepareRowTest(const SharedData& d, const RowTestGates& gates);

// The row test on one row: h[1..races] are the row's start numbers (h[0] unused).
// Reads the condition tables as they are now.
bool RowPasses(const SharedData& d, const RowTestSetup& setup, const std::uint8_t h[9]);

// The share in whole percent of `part` rows among `total`, halves to even.
int32 SharePercent(int64 part, int64 total);

// The window side of a run.
class ReductionObserver {
public:
    virtual ~ReductionObserver() = default;
    // Called as a run or a packing begins, before anything that may take
    // long: time for the window to paint the press that started it.
    virtual void starting() {}
    // Storing runs: the number of rows kept so far, a multiple of 1,000,
    // each time it has grown past one.
    virtual void keptRows(int64 count) { (void)count; }
    // Polled while the run goes on; true stops it after the current row and
    // the rows kept so far are the result.
    virtual bool stopRequested() { return false; }
    // Called now and then while the kept rows are packed into coupons, a step
    // that cannot be stopped: time for the window to repaint.
    virtual void packing() {}
};

struct ReductionOptions {
    int threads = 0;                      // 0: one per core
    int64 parallelFromRows = 1 << 21;     // smaller systems run on the calling thread
    // The least time between two asks of the observer: a fast walk spends
    // its time on rows, not on the window.
    std::chrono::milliseconds pollInterval{15};
    int pollEveryPrefixes = 1024;         // on the calling thread: polls no more often
    // For tests: on several threads each worker walks one subtree, then waits
    // until the calling thread has merged what is done and come to its poll,
    // so a stop falls at the same place however busy the machine is. Needs
    // pollInterval 0, else a poll left out for time lets the workers walk on
    // to a place the clock decides; the run aborts without it.
    bool lockstep = false;
    // With lockstep: a worker also waits inside its subtree, at the row of
    // races 1..7 that brings the subtree's kept rows past another multiple of
    // lockstepRows, so a stop can fall there. 0: only after whole subtrees.
    int64 lockstepRows = 0;
};

struct ReductionResult {
    int64 keptRows = 0;     // rows that passed (only those before a stop)
    bool stopped = false;   // the observer asked to stop
    bool overflow = false;  // more rows passed than RowStore holds: nothing was kept
};

// Runs the construction on `d`. Stores the kept rows in RowStore and sets
// RowCount unless d.CountOnly is 1; writes SystemHorseShare as percentages,
// sets HorseSharesShown and AbortRequested. When more rows pass than RowStore
// holds, the run stops, RowCount becomes 0 and every share 0.
ReductionResult ReduceSystem(SharedData& d, const ReductionSwitches& switches,
                             ReductionObserver* observer = nullptr, const ReductionOptions& options = {});
