#pragma once
// Tells a window's activation by the user apart from its return from one of the
// standard dialogs (message box, file, font or print dialog) it opened itself:
// the window's own activation handler must not run for the latter, or a
// message would wipe the results it is about.

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

class DialogReturnWatch : public QObject {
public:
    explicit DialogReturnWatch(QWidget* window);
    // True when the window the focus last left for was a standard dialog.
    bool returningFromDialog() const { return lastWasDialog_; }

private:
    void focusChanged(QWindow* w);
    QPointer<QWidget> window_;
    bool lastWasDialog_ = false;
};
