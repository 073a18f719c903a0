#pragma once
// The estimated payout distribution: the public's rows and the system's single
// rows over 15 classes of estimated payout for 8 correct, as bars, whole
// percentages and the system's row counts.

#include "points/PayoutDistribution.h"
#include "widgets/Form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TUtdelningen : public Form {
    Q_OBJECT
public:
    explicit TUtdelningen(QWidget* parent = nullptr);

    QPushButton* Button1 = nullptr;  // "Beräkna"
    QLabel* Label22 = nullptr;       // "Läs mer"
    // Per class 1..15.
    QWidget* folkestapel[PayoutClassCount + 1] = {};
    QLabel* LFP[PayoutClassCount + 1] = {};
    QWidget* systemstapel[PayoutClassCount + 1] = {};
    QLabel* LSP[PayoutClassCount + 1] = {};
    QLabel* Lrader[PayoutClassCount + 1] = {};

    void FormActivate();
    void Button1Click();
    void Label22Click();
    // Bars to width 0 and the percentages and counts emptied; the labels stay where they are.
    void ClearPayoutDistribution();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};

// Help on the estimate, opened by "Läs mer".
class TInfoIntervall : public Form {
    Q_OBJECT
public:
    explicit TInfoIntervall(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;  // "Stäng"
};

// Empties the distribution window; the constructions call it as they start.
void ClearPayoutDistribution();
