#pragma once
// A window that refreshes itself every time it becomes the active window (also
// on returning from one of its own dialogs) and stores its state when it closes.

#include "widgets/Form.h"

class ActivatingForm : public Form {
    Q_OBJECT
public:
    using Form::Form;

    virtual void FormActivate() = 0;
    virtual void FormClose() = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
};
