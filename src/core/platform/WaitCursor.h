#pragma once
// The hourglass for the length of a scope, and repaints during long work on
// the GUI thread.

#include <QElapsedTimer>

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Called now and then by long work: lets the windows repaint at the first call
// and then a few times a second, while mouse and keys wait until the work is
// done (an InputLock then drops them).
class KeepPainted {
public:
    void operator()();

private:
    QElapsedTimer since_;
};
