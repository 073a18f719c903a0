#pragma once
// The win-chance window: for a chosen correct row of races 1..7, the expected
// rows with 7, 6 and 5 correct of a system drawn with the smart points as
// weights, and what one row is worth at the given payouts.

#include "widgets/Form.h"

class CellGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TChans : public Form {
    Q_OBJECT
public:
    explicit TChans(QWidget* parent = nullptr);

    CellGrid* CorrectCells = nullptr;  // rr101..rr715
    QLineEdit* EditNRader = nullptr;
    QLineEdit* UtdEdit[8] = {};        // [7], [6], [5]
    QLabel* Lch[8] = {};               // [7], [6], [5]
    QLabel* Lverde[8] = {};            // [7], [6], [5]
    QLabel* Lsumverde = nullptr;
    QLabel* Lprocentavinsats = nullptr;
    QLabel* Label9 = nullptr;
    QCheckBox* CBVinnare = nullptr;
    QCheckBox* CBVillkor = nullptr;
    QCheckBox* CBABCD = nullptr;
    QCheckBox* CBStartnr = nullptr;
    QCheckBox* CBChans = nullptr;
    QCheckBox* CBUtdelning = nullptr;
    QCheckBox* CBOvrigt = nullptr;
    QCheckBox* cba[4] = {};
    QPushButton* Button2 = nullptr;   // "Beräkna"
    QPushButton* KnAvbryt = nullptr;  // "Avbryt"
    QPushButton* Button1 = nullptr;   // "Stäng"
    QPushButton* Button3 = nullptr;
    QLabel* lr[8] = {};

    void ClearChanceResults();
    // Toggles race's cell of nr: a painted cell is emptied, an empty one painted in group's colour.
    void PaintChanceCorrectCell(int race, int nr, int group);
    void SelectChanceWinner(int race, int nr);
    void EditNRaderExit();
    void PayoutExit(int correct);
    void Button2Click();
    void Button3Click();
    // Rewrites a payout field from Payouts: right-aligned as this window shows
    // it, or in plain decimal as the grading window writes it.
    void ShowPayout(int correct, bool aligned = true);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};

// The payout as the win-chance fields show it: right-aligned in eight characters.
QString ChancePayoutText(int32_t value);
