#pragma once
// Whether the constructed system is new and not yet on disk, so that closing
// the program or loading another system offers to save it first.

struct SharedData;

// A construction that kept at least one row calls this: the system is current.
// Every later change of marks or conditions clears it again.
void MarkSystemCurrent(SharedData& d);

// A current system that has not been saved since it was built.
bool SystemNeedsSaving(const SharedData& d);
