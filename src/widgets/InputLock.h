#pragma once
// While a long piece of work lets the window system run, the user's input may
// reach one control only (the work's stop button): presses, keys, the wheel,
// drops and close requests anywhere else are swallowed. Painting, timers and
// the rest of the window system go on. A window's close request is not lost:
// it is made again once the last lock is gone, so the window asks its usual
// question then. (Qt closes a top-level window through the window system, so
// a close the work makes itself waits in the same way.)

#include <QObject>
#include <QPointer>

#include <functional>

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
    QPointer<QWidget> allowed_;
};
