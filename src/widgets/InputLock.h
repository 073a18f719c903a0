#pragma once
// While a long piece of work lets the window system run, the user's input may
// reach one control only (the work's stop button): presses, keys, the wheel,
// drops and close requests anywhere else are swallowed. Painting, timers and
// the rest of the window system go on. A window's close request is not lost:
// it is made again once the last lock is gone, so the window asks its usual
// question then. (Qt closes a top-level window through the window system, so
// a close the work makes itself waits in the same way.)
//
// The window system hands a press or a key to the window first, and the window
// passes it on to the control under the mouse or with the focus. A press is
// judged at both steps, as the window acts on it before it passes it on: the
// stop button gets its press and nothing else moves, not even the focus. A key
// is judged where the window passes it. The stop button takes the keyboard
// focus for the lock's life, so Space or Enter presses it; the focus then goes
// back where it was.

#include <QObject>
#include <QPointer>

#include <functional>

class QMouseEvent;
class QWidget;

class InputLock : public QObject {
public:
    explicit InputLock(QWidget* allowed);
    // The last lock to go first takes in the input that the work's repaints
    // held back, and swallows it too: input given during the work never acts
    // after it.
    ~InputLock() override;
    InputLock(const InputLock&) = delete;
    InputLock& operator=(const InputLock&) = delete;

    // Runs `f` now, or, while long work holds the input, from the event loop
    // once the last lock is gone: a box that asks for a press must not open
    // where no press can reach it. Nothing runs when `context` (if given) is gone by then.
    static void WhenInputIsFree(QObject* context, std::function<void()> f);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether a press or a release for `watched` (a window or a control) goes
    // to the stop button; the window's step keeps track of the press it holds.
    bool pressReachesAllowed(QObject* watched, const QMouseEvent* event);

    QPointer<QWidget> allowed_;  // cleared while the last lock drops the queued input
    QPointer<QWidget> focusBefore_;
    bool holdsPress_ = false;  // the stop button took the first press of the buttons now held
};
