/*
 * Lays out a seven-race coupon viewer: step buttons, the Tillbaka and Streckfördelning buttons,
 * and a CouponPanel holding race numbers and start-number and reserve labels. Each step press
 * passes G.ViewerStepPosition through the subclass's StepPosition and stores the result back. No
 * label is redrawn, so all keep the texts set here. Showing the window runs the subclass's
 * FormActivate after the base show handling.
 */
#include "reduction/SevenRaceCouponForm.h"

#include <QLabel>
#include <QPushButton>

#include "core/SharedData.h"
#include "platform/Printer.h"
#include "reduction/CouponPanel.h"

SevenRaceCouponForm::SevenRaceCouponForm(QWidget* parent, const QString& caption)
    : Form(parent, caption, 439, 363, QColor(0xFF, 0xFB, 0xF0))
{
    const QFont small = ScreenFont("Arial", 9.75);
    const QFont large = ScreenFont("Arial", 11.25);
    setFont(small);

    AddCouponStepButtons(this, QPoint(28, 29), small, {&SpinButton1, &SpinButton2, &SpinButton3, &SpinButton4},
                         [this](int step) { G.ViewerStepPosition = StepPosition(G.ViewerStepPosition, step); });

    Button2 = new QPushButton(QStringLiteral("Streckfördelning"), this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(244, 31, 113, 27);
    Button1 = new QPushButton(QStringLiteral("Tillbaka"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(358, 31, 66, 27);
    connect(Button1, &QPushButton::clicked, this, &SevenRaceCouponForm::Button1Click);

    // Column lines fall at x 10, 58, 330 and 396 inside the panel; with 7 races the grid ends at y
    // 235.
    Panel1 = new CouponPanel(this, ShownRaces, {10, 58, 330, 396});
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(16, 72, 408, 276);

    Kupongnummer = MakeCouponLabel(Panel1, "Kupongnummer", QStringLiteral("Kupong nr _ av __"),
                                   QRect(86, 8, 250, 19), large);
    MakeCouponLabel(Panel1, "Label8", QStringLiteral("Avd"), QRect(18, 38, 35, 18), large);
    MakeCouponLabel(Panel1, "Label1", QStringLiteral("Startnr"), QRect(67, 38, 60, 18), large);
    MakeCouponLabel(Panel1, "Label3", QStringLiteral("Reserv"), QRect(335, 38, 55, 18), large);
    for (int r = 1; r <= ShownRaces; ++r) {
        // Each row's labels sit 5 pixels below its line: race 1 at 65, under the line at 60.
        const int top = 65 + 25 * (r - 1);
        MakeCouponLabel(Panel1, QStringLiteral("Label%1").arg(9 + r), QString::number(r), QRect(26, top, 20, 18),
                        large);
        Startnr[r] = MakeCouponLabel(Panel1, QStringLiteral("Startnr%1").arg(r), QStringLiteral("    "),
                                     QRect(65, top, 262, 18), small);
        Reservnr[r] = MakeCouponLabel(Panel1, QStringLiteral("Reservnr%1").arg(r), QString(),
                                      QRect(334, top, 60, 18), small, Qt::AlignCenter);
    }
    Startnr[1]->setText(QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 "));
    Reservnr[1]->setText(QStringLiteral("14, 15"));
    // At y 245, under the grid's last line at 235.
    antalraderikup = MakeCouponLabel(Panel1, "antalraderikup", QStringLiteral("Antalrader"),
                                     QRect(14, 245, 379, 19), large, Qt::AlignCenter);
}

void SevenRaceCouponForm::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    FormActivate();
}

void SevenRaceCouponForm::Button1Click() { close(); }
