#pragma once
// The next-race outlook: the best number of correct picks so far and, for every
// horse of the next race, how many of the best rows pick it.

#include "widgets/Form.h"

class QLabel;
class QPushButton;
class WholeNumberSpinBox;

class TNesta : public Form {
    Q_OBJECT
public:
    explicit TNesta(QWidget* parent = nullptr);

    WholeNumberSpinBox* SpinEdit1 = nullptr;
    QPushButton* Button1 = nullptr;  // "Rätta"
    QLabel* LRett = nullptr;
    QLabel* r[16] = {};              // r1..r15

    int32_t TriedWinner = 0;
    int32_t RowsOneMoreRight = 0;

    void Button1Click();
    void FormActivate();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};
