#pragma once
// The smart-reduction window: per horse its share of the unreduced system, the
// points the bettor gives it and its share of the reduced system, side by side
// for the eight races. Lives for the whole run; closing only hides it.

#include "widgets/Form.h"

class CellGrid;
class QLabel;
class QLineEdit;
class QPushButton;

class TReduceraF : public Form {
    Q_OBJECT
public:
    explicit TReduceraF(QWidget* parent = nullptr);

    // Per-horse families. Cell indexes: a = race, b = start number.
    CellGrid* ShareGrid = nullptr;    // o11..o815, "Oreducerat system [%]"
    CellGrid* ReducedGrid = nullptr;  // r11..r815, "Reducerat system [%]"
    CellGrid* BetGrid = nullptr;      // s11..s815, right of the client area
    QLineEdit* PointsEdit[9][16] = {};  // p11..p815, "Poäng, ange 0 - 100"

    QLabel* Label21 = nullptr;
    QPushButton* Minskamer = nullptr;  // "Kasta kup. medelv. minst 3 kr", never shown
    QPushButton* Button5 = nullptr;    // "Enkelrader", never shown
    QPushButton* Button11 = nullptr;   // "Kuponger", never shown

    // The coupon-reduction state; nothing gives these other values than 0.
    int CouponReductionFirst = 0;
    int CouponReductionSecond = 0;
    int CouponReductionValue = 0;
    unsigned char CouponReductionFlag = 0;

    // Gives the horse's four controls (s, o, p, r) one background colour: its
    // group's, or white for a horse in no group.
    void SetHorseColour(int race, int startNr, const QColor& colour);

    // Puts the coupon state back to its start after any change of marks,
    // filter or conditions, shown or not.
    void ResetCouponState();
    // Closes the window when it is showing, and blanks the unreduced shares
    // while they show a construction's shares.
    void ResetReduceraF();

private:
    void BuildGrids();
    void BuildCouponStateControls();
};
