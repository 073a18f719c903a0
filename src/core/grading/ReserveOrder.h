#pragma once
// The reserve order of every race at grading ("Turordning"): the click rule
// that sets it position by position, and the substitute a scratched pick gets
// from its reserves and the order.

#include <vector>

#include "core/SharedData.h"

// A click on race's cell at position (1..15). Returns the positions whose
// entry changed, the clicked one first.
std::vector<int> ClickReserveOrder(SharedData& d, int race, int position);

// The horse that stands for pick in race: pick itself when it is not scratched;
// else the first of its two reserves (by ReserveMode, with pick the only horse
// of the race) and ReserveOrder positions 1..lastPosition that is a start
// number and not scratched; 0 when none is.
int SubstitutePick(const SharedData& d, int race, int pick, int lastPosition);
