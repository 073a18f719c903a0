#pragma once
// Help window of the grading window.

#include <QStringList>

#include "widgets/Form.h"

class QPlainTextEdit;
class QPushButton;

class TRettningsinfo : public Form {
    Q_OBJECT
public:
    explicit TRettningsinfo(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;  // "Tillbaka"
};

QStringList GradingHelpLines();
