/*
 * Shows the stored coupons one at a time. Each showing sets G.CurrentCoupon to 1 and draws.
 * DrawCoupon decodes the current coupon in G and fills the start-number, coupon-number, row-count
 * and reserve labels from it. The four step buttons move G.CurrentCoupon through StepCoupon,
 * bounded by G.CouponCount, and draw again. The layout follows the seven-race viewer but has Races
 * rows and its own label names.
 */
#include "reduction/TKuponger.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "core/SharedData.h"
#include "output/CouponDecoder.h"
#include "platform/Printer.h"
#include "reduction/CouponPanel.h"
#include "reduction/CouponView.h"

TKuponger::TKuponger(QWidget* parent) : Form(parent, QStringLiteral("Se kupongerna"), 437, 390, Colours::White)
{
    setObjectName("TKuponger");
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    const QFont small = ScreenFont("Arial", 9.75);
    const QFont large = ScreenFont("Arial", 11.25);
    setFont(small);

    AddCouponStepButtons(this, QPoint(23, 25), small, {&SpinButton1, &SpinButton2, &SpinButton3, &SpinButton4},
                         [this](int step) { Step(step); });

    Button1 = new QPushButton(QStringLiteral("Tillbaka"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(352, 31, 61, 24);
    connect(Button1, &QPushButton::clicked, this, &TKuponger::Button1Click);
    Button2 = new QPushButton(QStringLiteral("Streckfördelning"), this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(212, 420, 113, 27);
    // Reachable only with the keyboard; the program has no betting-distribution
    // window for it to open, so it does nothing.

    Panel1 = new CouponPanel(this, Races, {10, 58, 334, 400});
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(16, 65, 415, 311);

    Kupongnummer = MakeCouponLabel(Panel1, "Kupongnummer", QString(), QRect(86, 8, 250, 19), large);
    MakeCouponLabel(Panel1, "Label8", QStringLiteral("Avd"), QRect(18, 38, 35, 18), large);
    MakeCouponLabel(Panel1, "Label1", QStringLiteral("Startnr"), QRect(67, 38, 60, 18), large);
    MakeCouponLabel(Panel1, "Label3", QStringLiteral("Reserv"), QRect(339, 38, 55, 18), large);
    // Index 0 is unused and race 8 is named "Label4"; the nine entries cover the loop only while
    // Races is at most 8.
    const char* raceLabels[9] = {nullptr, "Label10", "Label11", "Label12", "Label13",
                                 "Label14", "Label15", "Label16", "Label4"};
    for (int r = 1; r <= Races; ++r) {
        const int top = 65 + 25 * (r - 1);
        MakeCouponLabel(Panel1, QString::fromLatin1(raceLabels[r]), QString::number(r), QRect(26, top, 20, 18), large);
        Startnr[r] = MakeCouponLabel(Panel1, QStringLiteral("Startnr%1").arg(r), QString(),
                               QRect(r == 8 ? 67 : 65, top, 264, 18), small);
        Reservnr[r] = MakeCouponLabel(Panel1, QStringLiteral("Reservnr%1").arg(r), QString(), QRect(340, top, 46, 18),
                                small, Qt::AlignCenter);
    }
    // At y 270; with 8 races the grid's last line is at 60 + 25 * 8 = 260.
    antalraderikup = MakeCouponLabel(Panel1, "antalraderikup", QString(), QRect(14, 270, 379, 19), large, Qt::AlignCenter);
}

void TKuponger::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    FormActivate();
}

void TKuponger::FormActivate()
{
    // Every showing starts again from coupon 1, whichever coupon was shown last.
    G.CurrentCoupon = 1;
    DrawCoupon();
}

void TKuponger::DrawCoupon()
{
    // The decode must come first, because the lines below read G.CouponMarks and G.CouponReserves
    // for the current coupon.
    DecodeCoupon(G);
    for (int r = 1; r <= Races; ++r)
        Startnr[r]->setText(MarkedNumbersText(G.CouponMarks[r]));
    Kupongnummer->setText(CouponNumberText(G.CurrentCoupon, G.CouponCount));
    antalraderikup->setText(CouponRowsText(G.CouponMarks));
    for (int r = 1; r <= Races; ++r)
        Reservnr[r]->setText(ReservesText(G.CouponReserves[r]));
}

void TKuponger::Step(int step)
{
    // StepCoupon gets the coupon count so it can bound the new number; the coupon is redrawn after
    // every press.
    G.CurrentCoupon = StepCoupon(G.CurrentCoupon, step, G.CouponCount);
    DrawCoupon();
}

void TKuponger::Button1Click() { close(); }
