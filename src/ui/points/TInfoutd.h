#pragma once
// The payout-interval window: the lower and upper limit in kr of a row's
// estimated payout for 8 correct. Its switch is the main window's "aktiv" box.

#include "widgets/Form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class TInfoutd : public Form {
    Q_OBJECT
public:
    explicit TInfoutd(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;        // PayoutMin
    QLineEdit* Edit2 = nullptr;        // PayoutMax
    QPushButton* Button1 = nullptr;    // "Tillbaka"
    QCheckBox* CBUtdAktiv = nullptr;   // below the client area, read by nothing

    // The fields from PayoutMin and PayoutMax; their change handling stores the
    // limits again and makes the results stale.
    void ShowLimits();
    void Edit1Change();
    void Edit2Change();
    void Button1Click();
};
