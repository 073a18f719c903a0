#pragma once
// "Inställningar": a note on running the program with administrator rights.

#include "widgets/Form.h"

class QPlainTextEdit;
class QPushButton;

class TInfoData : public Form {
    Q_OBJECT
public:
    explicit TInfoData(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;  // "Stäng"
};
