#pragma once
// A pair of arrow buttons in one control, the up half above the down half; each
// half repeats while it is held.

#include <QWidget>

class QToolButton;

class SpinButton : public QWidget {
    Q_OBJECT
public:
    // The halves are named <name>Up and <name>Down.
    SpinButton(QWidget* parent, const QString& name, const QRect& geometry);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void upClicked();
    void downClicked();

private:
    QToolButton* up_;
    QToolButton* down_;
};
