#pragma once
// Help window of the coupon drop-out window: why dropping whole coupons is the
// practical way to reduce.

#include "widgets/Form.h"

class QPlainTextEdit;
class QPushButton;

class TReducinfo : public Form {
    Q_OBJECT
public:
    explicit TReducinfo(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;  // "Tillbaka"

    void Button1Click();
};
