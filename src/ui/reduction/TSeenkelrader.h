#pragma once
// The single-row list: a system held as single rows, ten rows at a time, each
// row a column read downwards race by race (races 1..7) with its start number
// and the reserves the reserve rule gives it, and below the client area each
// horse's share of the rows.

#include "reduction/SingleRowList.h"
#include "widgets/Form.h"

class QLabel;
class QPushButton;
class QScrollBar;

class TSeenkelrader : public Form {
    Q_OBJECT
public:
    explicit TSeenkelrader(QWidget* parent = nullptr);

    QScrollBar* ScrollBar1 = nullptr;
    QLabel* rn[SingleRowColumns + 1] = {};                          // rn1..rn10
    QLabel* o[SingleRowRaces + 1][SingleRowColumns + 1] = {};       // start numbers
    QLabel* r[SingleRowRaces + 1][SingleRowColumns + 1] = {};       // reserves
    QLabel* s[SingleRowRaces + 1][MaxStartNr + 1] = {};             // shares, below the client area
    QPushButton* Button1 = nullptr;                                 // "Tillbaka"

    int32 FirstShownRow = 1;

    void FormActivate();
    void ShowSingleRowNumbers();
    void ShowSingleRows();
    void ScrollBar1Change();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
};
