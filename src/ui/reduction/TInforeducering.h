#pragma once
// Help on packing single rows into coupons, behind the smart-reduction window's hidden "Info".

#include "widgets/Form.h"

class QPlainTextEdit;
class QPushButton;

class TInforeducering : public Form {
    Q_OBJECT
public:
    explicit TInforeducering(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;  // "Stäng"
};
