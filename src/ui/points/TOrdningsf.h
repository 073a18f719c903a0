#pragma once
// The points ordering window: the horses of one race by the points one points
// condition gives them, with each horse's share of the race's total. Beside it
// the points editor's two help windows.

#include "widgets/Form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The window's design place (635, 28), moved on a screen wider than 800 pixels.
QPoint OrderWindowDesignPosition(int screenWidth);

class TOrdningsf : public Form {
    Q_OBJECT
public:
    explicit TOrdningsf(QWidget* parent = nullptr);

    int OrderConditionNumber = 1;
    // 1 from the first activation until the window is closed: it resets itself once per opening.
    unsigned char OrderWindowOpen = 0;

    QLabel* rubrik = nullptr;
    QLabel* rn[16] = {};
    QLabel* rs[16] = {};
    QLabel* p[16] = {};
    QLabel* w[16] = {};
    QLabel* LSumma = nullptr;
    QPushButton* RaceButton[9] = {};  // Button1, Button3..Button8 for races 1..7, Button9 for race 8
    QLineEdit* Edit1 = nullptr;       // "Villkor nr:"
    QPushButton* Button2 = nullptr;   // "Stäng"

    void FormActivate();
    void FormClose();
    void Edit1Change();
    void RaceClick(int race);

protected:
    bool event(QEvent* e) override;
    QPoint firstPlace(const QSize& outer) const override;
    void hideEvent(QHideEvent* e) override;

private:
    void ClearListing();
};

// Help on points, opened by the points editor's "Info".
class TInfoChans : public Form {
    Q_OBJECT
public:
    explicit TInfoChans(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;  // "Tillbaka"
};

// Help on limiting rows by estimated payout through the points product. Its
// only opener is a hidden button of the points editor.
class TInfoutdelning : public Form {
    Q_OBJECT
public:
    explicit TInfoutdelning(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;  // "Tillbaka"
};
