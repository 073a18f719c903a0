#pragma once
// The coupon drop-out window: keeps a played/dropped flag per coupon. Drops a
// range of coupons (all, every second or every third), undoes the last drop,
// toggles one coupon or keeps all again.

#include "widgets/Form.h"

class QLabel;
class QPushButton;
class QRadioButton;
class SpinButton;
class SpinEdit;

class TReducera : public Form {
    Q_OBJECT
public:
    explicit TReducera(QWidget* parent = nullptr);

    // "Välj bort kuponger"
    SpinEdit* SValjbortfrom = nullptr;
    SpinEdit* SValjborttom = nullptr;
    QPushButton* Button4 = nullptr;  // "OK"
    QPushButton* KAngra = nullptr;   // "Ångra"
    QRadioButton* RBAlla = nullptr;  // "Alla"
    QRadioButton* RB2 = nullptr;     // "Varannan"
    QRadioButton* RB3 = nullptr;     // "Var tredje"

    // "Antal rader och kuponger": counts before and after, never written.
    QLabel* LRaderforereduc = nullptr;
    QLabel* LKupongerforereduc = nullptr;
    QLabel* LRaderefterreduc = nullptr;
    QLabel* LKupongerefterreduc = nullptr;
    QLabel* LReducprocent = nullptr;

    // "Max antal rader": nothing reads it.
    SpinEdit* SMaxrader = nullptr;
    QPushButton* Button6 = nullptr;  // "OK"

    // "Kupongerna före ev. reducering"
    QLabel* LKupongnr = nullptr;
    QLabel* LAntalrader = nullptr;
    SpinButton* SpinButton2 = nullptr;  // 1000
    SpinButton* SpinButton3 = nullptr;  // 100
    SpinButton* SpinButton4 = nullptr;  // 10
    SpinButton* SpinButton5 = nullptr;  // 1
    QPushButton* KnTB = nullptr;        // "Lägg till kupongen" / "Ta bort kupongen"

    QPushButton* Button5 = nullptr;  // "Ta bort all reducering"
    QPushButton* Button3 = nullptr;  // "Streckfördelning"
    QPushButton* Button2 = nullptr;  // "Info"
    QPushButton* Button1 = nullptr;  // "Tillbaka"

    void Button4Click();
    void KAngraClick();
    void Button5Click();
    void KnTBClick();
    void UpdateCouponToggleCaption();
    void Button2Click();
    void Button1Click();
};
