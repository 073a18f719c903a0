#pragma once
// The single-row window: a win chance 0..100 for every horse of races 1..7,
// the chances as whole percentages per race, and the random construction of
// single rows from them. Lives for the whole run; closing only hides it.

#include "widgets/Form.h"

class DialogReturnWatch;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SpinEdit;

class TReducerader : public Form {
    Q_OBJECT
public:
    explicit TReducerader(QWidget* parent = nullptr);

    // Chance grid: p11..p715, the race sums LSumma1..LSumma7 and the heading "S:a".
    QLineEdit* Chance[8][16] = {};
    QLabel* RaceSum[8] = {};
    QLabel* LSumma = nullptr;
    QPushButton* KnNoll = nullptr;  // "0"
    QPushButton* KnEtt = nullptr;   // "1"

    // Percent view: L11..L715 (race 6, start number 3 is l63) and LProc1..LProc7.
    QWidget* Panel1 = nullptr;
    QLabel* Percent[8][16] = {};
    QLabel* LProc[8] = {};
    QPushButton* KnInmatning = nullptr;  // "Inmatning"
    QPushButton* KnProcent = nullptr;    // "Visa procent"
    QPushButton* Button4 = nullptr;      // no command of its own

    // Construction settings.
    QCheckBox* CBVinnare = nullptr;
    QCheckBox* CBVillkor = nullptr;
    QCheckBox* CBABCD = nullptr;
    QCheckBox* CBStartnr = nullptr;
    QCheckBox* CBChans = nullptr;
    QCheckBox* CBOvrigt = nullptr;
    QRadioButton* RBSkillnad[6] = {};  // RBSkillnad1..RBSkillnad5
    QRadioButton* RBNytt = nullptr;
    QRadioButton* RadioButton6 = nullptr;  // "Utöka till ..."
    QLineEdit* Editradantal = nullptr;     // "Antal rader:"
    QLabel* LKlaraRader = nullptr;
    QLabel* LRader = nullptr;
    QPushButton* KnAvbryt = nullptr;
    QPushButton* KnRKod = nullptr;
    QPushButton* KnKonstruera = nullptr;

    // "Hämta siffror från chans/poäng".
    SpinEdit* Ecvnr = nullptr;
    QPushButton* Button1 = nullptr;  // "Läs in"
    QLineEdit* Ecvnrkomm = nullptr;

    QLabel* Label31 = nullptr;       // where the chances came from
    QPushButton* Button3 = nullptr;  // "Läs in streckfördelningen"
    QPushButton* Button2 = nullptr;  // "Se raderna"
    QPushButton* Kn1 = nullptr;      // "Tillbaka"
    QPushButton* Button5 = nullptr;  // no command of its own

    void ChanceChange(int race, int nr);
    void ChanceExit(int race, int nr);
    void ResetReduceradePanel();
    void FormActivate();
    void KnProcentClick();
    void KnInmatningClick();
    void KnNollClick();
    void KnEttClick();
    void Button1Click();
    void EcvnrChange();
    void EditradantalChange();
    void EditradantalExit();
    void Button2Click();
    void KnRKodClick();
    void KnKonstrueraClick();
    void Button3Click();
    void Kn1Click();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    QPoint firstPlace(const QSize& outer) const override;

private:
    void BuildGrid();
    void BuildPercentPanel();
    void BuildSettings();
    void BuildRightSide();
    void ShowChances();
    void ColourChance(int race, int nr);
    DialogReturnWatch* dialogReturn_ = nullptr;
    bool constructing_ = false;
};
