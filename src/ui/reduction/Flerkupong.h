#pragma once
// The enumerating construction on the program's data and windows: "Flerkupong"
// of the main window (TV75x::BereknaClick) and the display of its result.

#include <QElapsedTimer>
#include <QObject>

#include "reduction/ReductionEngine.h"
#include "widgets/InputLock.h"

// The window side of a running construction: repaints the main window's row
// count and holds back the user's input, so nothing starts while it runs; a
// left mouse press anywhere asks the run to stop. The windows paint before the
// run and the packing start, and go on painting while the kept rows are
// packed, with input still held back.
class ConstructionWatcher : public QObject, public ReductionObserver {
public:
    ConstructionWatcher();
    ~ConstructionWatcher() override;

    void starting() override;
    void keptRows(int64 count) override;
    bool stopRequested() override;
    void packing() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputLock lock_{nullptr};  // installed first, so this watcher sees a press before the lock drops it
    bool leftPress_ = false;
    QElapsedTimer sinceLabel_;
};

// Runs the construction on G with the main window's "aktiv" switches, the
// hourglass showing, the smart-reduction window's coupon state reset, and a
// left press stopping it; ends by showing the shares (ShowSystemHorseShare).
// G.CountOnly decides whether it stores the rows.
ReductionResult ReduceSystem();

// What "Flerkupong" tells when more rows pass than the store holds.
extern const char* const SystemTooLargeMessage;
