#pragma once
// "Skriva": prints the constructed system with its conditions, coupons and the
// own text, and keeps its choices in "ninst.pap".

#include <QFont>

#include "output/PrintLayout.h"
#include "output/ActivatingForm.h"

class PrintProgressPanel;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class WholeNumberSpinBox;

class TSkriva : public ActivatingForm {
    Q_OBJECT
public:
    explicit TSkriva(QWidget* parent = nullptr);

    QCheckBox* Kollarank = nullptr;
    QCheckBox* Kollavinnare = nullptr;
    QCheckBox* Kollavillkor = nullptr;
    QCheckBox* Kollastartnr = nullptr;
    QCheckBox* Kollapoeng = nullptr;
    QCheckBox* Kollautdelning = nullptr;
    QCheckBox* Kollaovrigt = nullptr;
    QCheckBox* Kollaavskrifter = nullptr;
    QCheckBox* Kollatext = nullptr;
    QCheckBox* Kollachanser = nullptr;
    QCheckBox* Kollaprocenten = nullptr;
    QRadioButton* KnappAllaKup = nullptr;
    QRadioButton* KnappValdaKup = nullptr;
    WholeNumberSpinBox* FromkupEdit = nullptr;
    WholeNumberSpinBox* TomkupEdit = nullptr;
    QLabel* LabelNKup = nullptr;
    WholeNumberSpinBox* tmarginal = nullptr;
    WholeNumberSpinBox* bmarginal = nullptr;
    WholeNumberSpinBox* vmarginal = nullptr;
    WholeNumberSpinBox* hmarginal = nullptr;
    QRadioButton* extrastortavstand = nullptr;
    QRadioButton* stortavstand = nullptr;
    QRadioButton* normalavstand = nullptr;
    QRadioButton* litetavstand = nullptr;
    WholeNumberSpinBox* NKopiorEdit = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* SparaKnapp = nullptr;
    PrintProgressPanel* PanelUtskrift = nullptr;  // over the buttons while the system prints

    QFont PrintFont;
    double MetricSize = 9;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void SparaKnappClick();
    void FormActivate() override;
    void FormClose() override;
    // The coupon count and range of a system built, loaded or changed while the
    // window is open.
    void FollowSystem();

    static QString SettingsPath();
    // Reads "ninst.pap" when it exists (done once when the window is made).
    void ReadSettings();

private:
    void build();
    void ShowCouponCount();
    LineSpacing spacing() const;
    PrintSettings currentSettings() const;
};
