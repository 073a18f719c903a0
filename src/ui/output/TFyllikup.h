#pragma once
// "Fylla i kuponger": prints the marks of a range of coupons onto ATG's paper
// coupons, with the user's corrections for the printer, kept in "ninstV86.kup".

#include <QFont>

#include "output/PaperCoupon.h"
#include "output/ActivatingForm.h"

class CouponPicture;
class PrintProgressPanel;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class WholeNumberSpinBox;

class TFyllikup : public ActivatingForm {
    Q_OBJECT
public:
    explicit TFyllikup(QWidget* parent = nullptr);

    WholeNumberSpinBox* vmarginalK = nullptr;
    WholeNumberSpinBox* tmarginalK = nullptr;
    WholeNumberSpinBox* skrivbrK = nullptr;
    WholeNumberSpinBox* skrivhojdK = nullptr;
    WholeNumberSpinBox* JusterpS = nullptr;
    WholeNumberSpinBox* JusterpH = nullptr;
    WholeNumberSpinBox* VridN = nullptr;
    WholeNumberSpinBox* strecktjocklekK = nullptr;
    WholeNumberSpinBox* StrecklengdK = nullptr;
    QCheckBox* CBNumrera = nullptr;
    WholeNumberSpinBox* Numleft = nullptr;
    WholeNumberSpinBox* Numtopp = nullptr;
    QRadioButton* Weekday[8] = {};  // mandag .. sondag, ejdag
    QGroupBox* GroupBoxKuponger = nullptr;
    WholeNumberSpinBox* Skrivfromkup = nullptr;
    WholeNumberSpinBox* Skrivtomkup = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Knappskriv = nullptr;
    QPushButton* Knappspara = nullptr;
    PrintProgressPanel* PanelUtskrift = nullptr;  // over the buttons while coupons print
    QRadioButton* V75 = nullptr;
    QRadioButton* GammalLang = nullptr;
    QRadioButton* GammalKort = nullptr;
    QCheckBox* FyllaInsatsen = nullptr;
    CouponPicture* Image1 = nullptr;

    QFont PrintFont;
    int Spare = 1;  // the settings file's line 16, kept as read

    // The settings as the boxes hold them.
    FillSettings Settings() const;
    // 0 none, 1 Monday .. 7 Sunday.
    int ChosenWeekday() const;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void KnappskrivClick();
    void KnappsparaClick();
    void FormActivate() override;
    // The coupon count and range of a system built, loaded or changed while the
    // window is open.
    void FollowSystem();
    void FormClose() override;

    static QString SettingsPath();

private:
    void build();
    void apply(const FillSettings& s);
    void readSettings();
};
