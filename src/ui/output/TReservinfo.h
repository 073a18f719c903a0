#pragma once
// Help window of the reserves window: how each reserve rule fills the reserves.

#include <QStringList>

#include "widgets/Form.h"

class QPlainTextEdit;
class QPushButton;

class TReservinfo : public Form {
    Q_OBJECT
public:
    explicit TReservinfo(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;  // "Tillbaka"

    void Button1Click();
};

// The help text, line by line.
QStringList ReserveHelpLines();
