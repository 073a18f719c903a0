#pragma once
// Tells a window's activation by the user apart from its return from one of the
// standard dialogs (message box, file, font or print dialog) it opened itself:
// the window's own activation handler must not run for the latter, or a
// message would wipe the results it is about.

#include <QObject>
#include <QPointer>

class QWidget;

class DialogReturnWatch : public QObject {
public:
    explicit DialogReturnWatch(QWidget* window);
    ~DialogReturnWatch() override;
    // True when the window last activated before this one was a standard dialog.
    bool returningFromDialog() const { return lastWasDialog_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    bool lastWasDialog_ = false;
};
