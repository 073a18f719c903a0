#pragma once
// Help on points and winning chances, opened by "Info" of the smart-reduction window.

#include "widgets/Form.h"

class QPlainTextEdit;
class QPushButton;

class TInfoVchans : public Form {
    Q_OBJECT
public:
    explicit TInfoVchans(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;  // "Tillbaka"
};
