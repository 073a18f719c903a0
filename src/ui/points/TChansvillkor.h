#pragma once
// The points-condition editor: one of the 100 points conditions at a time, its
// 8 x 15 points, its row-sum and row-product intervals with their switches and
// modes, its comment, the fills, copy, paste and undo, and the points file.

#include "widgets/Form.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;

class TChansvillkor : public Form {
    Q_OBJECT
public:
    explicit TChansvillkor(QWidget* parent = nullptr);

    // 1 while the fields are filled on a change of condition: the limit,
    // mantissa and "nollor" handlers and the invalidation hold back.
    unsigned char PointsFormFilling = 0;

    QPushButton* Nollaradvlk = nullptr;  // "0"
    QLabel* LVnr = nullptr;
    QLabel* Laktiva = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QSpinBox* vch[9][16] = {};           // vch11..vch815
    QLabel* LabelS[9] = {};              // LabelS1..LabelS8
    QPushButton* Button1 = nullptr;      // "Radera"
    QPushButton* Button8 = nullptr;      // "Kopiera"
    QPushButton* Button9 = nullptr;      // "Klistra in"
    QPushButton* KnappAngra = nullptr;   // "Ångra"
    QPushButton* KnappS100 = nullptr;    // "100"

    // Row product.
    QCheckBox* CBProduktaktiv = nullptr;
    QLabel* L[9] = {};                   // L1..L8, the races that carry points
    QLabel* Lp[8] = {};                  // L1p..L7p, the dots between them
    QLineEdit* Editmax = nullptr;
    QLineEdit* Editmin = nullptr;
    QRadioButton* Hnollor[6] = {};       // Hnollor0 .. Hnollor15
    QRadioButton* Lnollor[6] = {};       // Lnollor0 .. LNollor15
    QLabel* ProduktstatusK = nullptr;
    QLabel* ProduktstatusT = nullptr;
    QPushButton* Button11 = nullptr;     // "Växla"

    // Row sum.
    QCheckBox* CBSummaaktiv = nullptr;
    QSpinBox* SEMin = nullptr;
    QSpinBox* SEMax = nullptr;
    QLabel* SummastatusK = nullptr;
    QLabel* SummastatusT = nullptr;
    QPushButton* Button10 = nullptr;     // "Växla"
    QLabel* Legstaverde = nullptr;       // "Min:"
    QLabel* Hogstaverde = nullptr;       // "Max:"

    QLineEdit* Edit1 = nullptr;          // the comment
    QPushButton* Button6 = nullptr;      // "Spara villkoret"
    QPushButton* Button7 = nullptr;      // "Läs in sparat villkor"
    QPushButton* Button5 = nullptr;      // "Streckförd."
    QPushButton* Button16 = nullptr;     // "Streck - 100"
    QPushButton* Button15 = nullptr;     // "Rank"
    QPushButton* Button17 = nullptr;     // "Nr"
    QPushButton* Button2 = nullptr;      // "Tillbaka"
    QPushButton* Button12 = nullptr;     // "Info"

    // Below the client area: reached with the keyboard only, or not at all.
    QPushButton* Button14 = nullptr;     // "Ordning"
    QPushButton* KnappProdukt = nullptr; // "Begränsa produkten"
    QLabel* Labellegstakr = nullptr;
    // Hidden for good.
    QPushButton* Button3 = nullptr;      // "Beräkna antalet rader"
    QPushButton* Button4 = nullptr;      // "Hämta streckfördeln. från ATG"
    QPushButton* Button18 = nullptr;     // "Utdelning"

    // Also called after a system file is loaded.
    void ShowPointsConditionHeading();
    void LoadPointsConditionIntoForm();
    void PaintPointsGrid();
    void ShowAttainableSumRange();
    void InvalidateResults();
    void ShowPayoutInterval();

    void FormActivate();
    void ScrollBar1Change();
    void vchChange(int race, int startNr);
    void SEMaxChange();
    void SEMinChange();
    void EditmaxChange();
    void EditminChange();
    void HnollorClick(int exponent);
    void LnollorClick(int exponent);
    void CBSummaaktivClick();
    void CBProduktaktivClick();
    void Button10Click();
    void Button11Click();
    void Edit1Change();
    void NollaradvlkClick();
    void Button1Click();
    void Button8Click();
    void Button9Click();
    void KnappS100Click();
    void KnappAngraClick();
    void Button5Click();
    void Button16Click();
    void Button15Click();
    void Button17Click();
    void Button6Click();
    void Button7Click();
    void Button2Click();
    void Button12Click();
    void Button14Click();
    void Button3Click();
    void Button18Click();

public slots:
    void done(int result) override;

protected:
    bool event(QEvent* e) override;

private:
    void BuildGrid();
    void BuildProductPanel();
    void BuildSumPanel();
    void BuildButtons();
    void PaintField(int race, int startNr);
    void ShowRaceTotal(int race);
    void ShowModes();
    // The common ending of the fills: the points, totals and comment shown, the
    // colours, the stale system and the attainable sums.
    void ShowFillResult();
    // Stores a mantissa field's text; false when it was no whole number.
    bool TakeMantissa(QLineEdit* field, int* mantissas);

    bool loading_ = false;
    QString lastOpenName_;
};
