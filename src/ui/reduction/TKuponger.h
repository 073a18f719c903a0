#pragma once
// The coupon viewer: one coupon of the current system at a time, with each
// race's start numbers and reserves and the coupon's row count.

#include "widgets/Form.h"

class QFrame;
class QLabel;
class QPushButton;
class SpinButton;

class TKuponger : public Form {
    Q_OBJECT
public:
    explicit TKuponger(QWidget* parent = nullptr);

    SpinButton* SpinButton1 = nullptr;  // steps by 1
    SpinButton* SpinButton2 = nullptr;  // by 10
    SpinButton* SpinButton3 = nullptr;  // by 100
    SpinButton* SpinButton4 = nullptr;  // by 1000
    QPushButton* Button1 = nullptr;     // "Tillbaka"
    QPushButton* Button2 = nullptr;     // "Streckfördelning", below the client area
    QFrame* Panel1 = nullptr;
    QLabel* Kupongnummer = nullptr;
    QLabel* Startnr[9] = {};
    QLabel* Reservnr[9] = {};
    QLabel* antalraderikup = nullptr;

    void DrawCoupon();
    void FormActivate();
    void Button1Click();
    // Every spin half: step +-1, +-10, +-100 or +-1000, then redraw.
    void Step(int step);

protected:
    void showEvent(QShowEvent* event) override;
};
