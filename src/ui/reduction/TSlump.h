#pragma once
// The random-code window: whether a random construction draws anew each time
// ("Normal") or reproducibly from a code ("Med rättningskod"), and the code.

#include "widgets/Form.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

class TSlump : public Form {
    Q_OBJECT
public:
    explicit TSlump(QWidget* parent = nullptr);

    // Whether the constructions seed the generator from RandomCode.
    bool drawsWithCode() const;

    QRadioButton* KnappNormal = nullptr;   // "Normal"
    QRadioButton* RadioButton2 = nullptr;  // "Med rättningskod"
    QLineEdit* slumpedit = nullptr;
    QPushButton* Button1 = nullptr;        // "Återgå"

    void slumpeditChange();
    void Button1Click();
};
