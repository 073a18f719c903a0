#pragma once
// The grading window: the winner of every race, the payouts per row for 8, 7,
// 6 and 5 correct, and the system's rows and wins by number of correct picks.
// It also holds the hidden scratched-horse grid, the reserve-order grid, the
// winning-rows panel and the report buttons, which no command makes visible.

#include <QFont>
#include <vector>

#include "widgets/Form.h"

class CellGrid;
class DialogReturnWatch;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTableWidget;
class QWidget;

class TRetta2 : public Form {
    Q_OBJECT
public:
    explicit TRetta2(QWidget* parent = nullptr);

    CellGrid* CorrectCells = nullptr;    // rr101..rr815: race, start number
    CellGrid* ScratchedCells = nullptr;  // st101..st815, hidden
    CellGrid* ReserveOrderCells = nullptr;  // Turo11..Turo815 (Tiro87), hidden
    QPushButton* Button1 = nullptr;   // "Rätta"
    QPushButton* Button10 = nullptr;  // "Nästa avd"
    QPushButton* Button2 = nullptr;   // "Tillbaka"
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QLabel* NRett[9] = {};            // N8rett..N0rett by correct picks
    QLineEdit* UtdEdit[9] = {};       // [8], [7], [6], [5]: Utd8Edit..Utd5Edit
    QLabel* VinstEdit[9] = {};        // [8], [7], [6], [5]: Vinst8Edit..Vinst5Edit
    QLabel* VinstSummaEdit = nullptr;
    QLabel* Reservin = nullptr;
    QLabel* Visaantal = nullptr;
    QTableWidget* Rettlista = nullptr;
    QWidget* Vinster = nullptr;
    QLabel* Vinstgrp[5] = {};
    QLabel* Vinstnr[5] = {};
    QLabel* Vinstrad[5] = {};
    QScrollBar* ScrollBar1 = nullptr;
    QPushButton* Button3 = nullptr;   // "Skriv"
    QPushButton* Button4 = nullptr;   // "Teckensnitt"
    QPushButton* Button5 = nullptr;   // "Skrivare"
    QPushButton* Button7 = nullptr;   // "Textfil"
    QPushButton* Button6 = nullptr;   // "Info"
    QPushButton* Button8 = nullptr;   // "Ekonomi"
    QPushButton* Button11 = nullptr;  // "Spara omgången"
    QPushButton* Knappnesta = nullptr;

    // The click carried from a cell to the routines below.
    int GradingClickRace = 1;
    int GradingClickHorse = 1;
    int GradingCellGroup = 0;

    void Button1Click();  // GradeAllCoupons with its display
    void Button9Click();  // "Nästa avd"
    void Button2Click();  // "Tillbaka"
    void Button3Click();  // print the report
    void Button4Click();  // the report's font
    void Button5Click();  // the printer dialog
    void Button7Click();  // the result file
    void Button6Click();  // "Info"
    void Button8Click();  // "Ekonomi"
    void FormActivate();

    void CorrectCellPressed(int race, int nr);
    void SelectWinner();
    void ToggleGradingCorrectCell();
    void MarkCorrectRow();
    void ScratchedCellPressed(int race, int nr);
    void ToggleScratchedCell();
    void ReserveOrderCellClicked(int race, int position);
    void ClearWinFields();
    void ClearGradingDisplay();
    // Heading row and blank cells of the coupon list, as "Rätta" of the main window leaves it.
    void ResetCouponList();
    // As "Rätta" of the main window leaves the window before showing it: the coupon
    // list reset, the 7-, 6- and 5-correct counts blank, the correct row marked.
    void PrepareGrading();
    void ShowWinningRows();
    void PayoutExit(int correct);

    QFont ReportFont;  // the report's printing font
    QString ResultFileName;  // the result file's last name

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void paintCorrectCell(int race, int nr, bool painted, int group);
    DialogReturnWatch* dialogReturn_ = nullptr;
    std::vector<int32_t> rowResults_;  // per single row: correct picks (nothing fills it)
};
