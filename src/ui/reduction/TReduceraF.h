#pragma once
// The smart-reduction window: per horse its share of the unreduced system, the
// points the bettor gives it and its share of the reduced system, side by side
// for the eight races. Lives for the whole run; closing only hides it.

#include "widgets/Form.h"

class CellGrid;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TReduceraF : public Form {
    Q_OBJECT
public:
    explicit TReduceraF(QWidget* parent = nullptr);

    // Per-horse families. Cell indexes: a = race, b = start number.
    CellGrid* ShareGrid = nullptr;    // o11..o815, "Oreducerat system [%]"
    CellGrid* ReducedGrid = nullptr;  // r11..r815, "Reducerat system [%]"
    CellGrid* BetGrid = nullptr;      // s11..s815, right of the client area
    QLineEdit* PointsEdit[9][16] = {};  // p11..p815, "Poäng, ange 0 - 100"

    QLabel* Label21 = nullptr;
    QPushButton* Minskamer = nullptr;  // "Kasta kup. medelv. minst 3 kr", never shown
    QPushButton* Button5 = nullptr;    // "Enkelrader", never shown
    QPushButton* Button11 = nullptr;   // "Kuponger", never shown

    // The coupon-reduction state; nothing gives these other values than 0.
    int CouponReductionFirst = 0;
    int CouponReductionSecond = 0;
    int CouponReductionValue = 0;
    unsigned char CouponReductionFlag = 0;

    // Gives the horse's four controls (s, o, p, r) one background colour: its
    // group's, or white for a horse in no group.
    void SetHorseColour(int race, int startNr, const QColor& colour);
    // The marks shown, redrawn when the model announces their change: a horse's
    // group colour from its group row, every horse white, or after a load every
    // horse flagged in a group row of HorseGroups (only paints, never blanks).
    void ShowHorseGroup(int race, int startNr, int before);
    void ClearCouponGrids();
    void PaintCouponGroups();

    // Puts the coupon state back to its start after any change of marks,
    // filter or conditions, shown or not.
    void ResetCouponState();
    // Closes the window when it is showing, and blanks the unreduced shares
    // while they show a construction's shares.
    void ResetReduceraF();

    // ---- Points, the construction and the fills ----
    QPushButton* Button3 = nullptr;          // "Beräkna"
    QPushButton* Button4 = nullptr;          // "Överför till poäng" under the unreduced shares
    QPushButton* Button22 = nullptr;         // "Insatsförd. till poäng"
    QPushButton* Button23 = nullptr;         // "Neutral"
    QPushButton* Button10 = nullptr;         // "Överför till poäng" under the reduced shares
    QPushButton* Button2 = nullptr;          // "Överför till poäng" under the betting column, out of reach
    QPushButton* Button9 = nullptr;          // "Läs in"
    QPushButton* Konstrueraknapp = nullptr;  // "Konstruera system"
    QPushButton* KnAvbryt = nullptr;         // "Avbryt"
    QPushButton* Button1 = nullptr;          // "Stäng"
    QPushButton* Button20 = nullptr;         // "Info"
    QPushButton* Button7 = nullptr;          // "R-kod", never shown
    QPushButton* Minskakn = nullptr;         // "Minska antalet kuponger", never shown
    QCheckBox* VisaAvd[9] = {};              // CheckBox1..CheckBox7, CheckBox9 (race 8)
    QCheckBox* CheckBox8 = nullptr;          // horse-name hints, never shown
    QCheckBox* CBVinnare = nullptr;
    QCheckBox* CBVillkor = nullptr;
    QCheckBox* CBStartnr = nullptr;
    QCheckBox* CBChans = nullptr;
    QCheckBox* CBovrigt = nullptr;
    QSpinBox* Ecvnr = nullptr;               // "Villkor nr"
    QLineEdit* Ecvnrkomm = nullptr;
    QLineEdit* Editradantal = nullptr;       // "Antal rader:"
    QLabel* LRader = nullptr;                // "Klara rader:"
    QRadioButton* RBSkillnad[6] = {};        // RBSkillnad1..RBSkillnad5
    QRadioButton* RadioButton1 = nullptr;    // "Streck", out of reach
    QRadioButton* RadioButton2 = nullptr;    // "Streck -100", out of reach
    QLabel* BetSum[9] = {};                  // ss1..ss7, Label41 (race 8), out of reach
    QWidget* Lock[9][4] = {};                // Lock11..Lock83: 1 betting, 2 unreduced, 3 reduced column

    void FormActivate();
    void SetHorseNameHint();
    QString ReducedShareHint(int index) const;  // the hint a reduced-share cell shows
    void VisaAvdClick(int race);
    void EditradantalChange();
    void EditradantalExit();
    void PointsEditExit(int race, int startNr);
    void ShowReducedShare();
    void ShowBetPercentColumn();
    void ShowScaledBetPercentColumn();
    void RadioButton1Click();
    void RadioButton2Click();
    void Button4Click();
    void Button10Click();
    void Button2Click();
    void Button22Click();
    void Button23Click();
    void Button9Click();
    void EcvnrChange();
    void KonstrueraknappClick();
    void KnAvbrytClick();
    void Button3Click();
    void Button1Click();
    void Button20Click();
    void Button7Click();
    void Button12Click();  // the hidden "Info"
    void MinskaknClick();
    void CheckBox8Click();
    // Whether "Konstruera system" is drawing rows.
    bool constructing() const { return constructing_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildCommandControls();
    void SetPointsEdits(bool padded);
    bool constructing_ = false;

    void BuildGrids();
    void BuildCouponStateControls();
};
