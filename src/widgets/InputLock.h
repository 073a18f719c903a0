#pragma once
// While a long piece of work lets the window system run, the user's input may
// reach one control only (the work's stop button): presses, keys, the wheel,
// drops and close requests anywhere else are swallowed. Painting, timers and
// the rest of the window system go on.

#include <QObject>
#include <QPointer>

class QWidget;

class InputLock : public QObject {
public:
    explicit InputLock(QWidget* allowed);
    ~InputLock() override;
    InputLock(const InputLock&) = delete;
    InputLock& operator=(const InputLock&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> allowed_;
};
