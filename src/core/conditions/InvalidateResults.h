#pragma once
// Marking the constructed system as stale after a change of marks, filter or
// conditions: the main window's result figures become "x", the flags that
// say the system is current are cleared and the system counts as modified. The rows and coupons stay,
// so the coupon viewer, the ATG file and the printout still work on them.

struct SharedData;

// The row summary of a stale system, also as a system file holds it.
inline constexpr char StaleRowSummary[] = "x";

// Who asks decides what goes with the clearing.
enum class Stale {
    // Every call clears: the start-number editor and the group-condition counts.
    ConditionChange,
    // Clears only while ResultsInvalidated is 0, and leaves it at 1: the other-conditions
    // and points editors, which reset the flag when they are activated.
    EditorChange,
    // An "aktiv" switch: also resets the smart-reduction window's coupon state.
    SwitchChange,
    // A winner-count cell: as SwitchChange, but the share labels keep their flag.
    FilterChange,
    // The recount after a change of the marks: as SwitchChange, and the system is gone
    // (SystemExists, NoCouponWarning). Does not close the smart-reduction window.
    MarksChange,
};

// The flags of a clearing. Returns false when the guard of EditorChange held it back.
bool ClearResultFlags(SharedData& d, Stale form);

// The whole clearing on the program's shared data and the model; the windows that
// show the results follow the model's signals.
void InvalidateResults(Stale form = Stale::ConditionChange);
