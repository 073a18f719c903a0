#include "core/SystemState.h"

#include "core/SharedData.h"

void MarkSystemCurrent(SharedData& d) { d.SystemCurrent = 1; }

bool SystemNeedsSaving(const SharedData& d) { return (d.SystemCurrent || d.IsSingleRowSystem) && !d.SystemSaved; }
