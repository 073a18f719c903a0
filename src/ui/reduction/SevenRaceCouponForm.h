#pragma once
// The seven-race coupon viewer layout that two windows share. These windows
// draw no coupon: their step buttons move ViewerStepPosition by the window's
// own rule and the labels keep the texts they were laid out with.

#include "core/SharedData.h"
#include "widgets/Form.h"

class QFrame;
class QLabel;
class QPushButton;
class SpinButton;

class SevenRaceCouponForm : public Form {
    Q_OBJECT
public:
    SevenRaceCouponForm(QWidget* parent, const QString& caption);

    static constexpr int ShownRaces = 7;

    SpinButton* SpinButton1 = nullptr;  // steps by 1
    SpinButton* SpinButton2 = nullptr;  // by 10
    SpinButton* SpinButton3 = nullptr;  // by 100
    SpinButton* SpinButton4 = nullptr;  // by 1000
    QPushButton* Button2 = nullptr;     // "Streckfördelning"
    QPushButton* Button1 = nullptr;     // "Tillbaka"
    QFrame* Panel1 = nullptr;
    QLabel* Kupongnummer = nullptr;
    QLabel* Startnr[ShownRaces + 1] = {};
    QLabel* Reservnr[ShownRaces + 1] = {};
    QLabel* antalraderikup = nullptr;

    virtual void FormActivate() = 0;
    void Button1Click();

protected:
    // The position after one press of a step button (step +-1, +-10, +-100, +-1000).
    virtual int32 StepPosition(int32 position, int step) const = 0;
    void showEvent(QShowEvent* event) override;
};
