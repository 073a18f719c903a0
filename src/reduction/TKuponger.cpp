/*
 * Shows the packed coupons one at a time. Each time the window is shown it starts again at coupon
 * 1. The four spin buttons step the current number up or down by 1, 10, 100 or 1000 through
 * StepCoupon. Each step redraws the start numbers, reserves, coupon number and row count from the
 * shared state G. The silver panel paints the lines that frame the race rows and the three
 * columns.
 */
#include "reduction/TKuponger.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "core/SharedData.h"
#include "output/CouponDecoder.h"
#include "platform/Printer.h"
#include "reduction/CouponView.h"
#include "widgets/SpinButton.h"

namespace {

// The silver panel with the thin lines of the coupon grid.
class CouponPanel : public QFrame {
public:
    using QFrame::QFrame;

protected:
    // The vertical lines at x 10, 58, 334 and 400 split the Avd, Startnr and Reserv columns, whose
    // headers stand at x 18, 67 and 339. The horizontal line at 60 + 25 i closes row i. So race 1,
    // labelled at y 65 with a height of 18, lies between 60 and 85.
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter p(this);
        p.setPen(QPen(Colours::Black, 1));
        constexpr int top = 33, bottom = 260;
        for (int x : {10, 58, 334, 400})
            p.drawLine(x, top, x, bottom);
        p.drawLine(10, top, 400, top);
        for (int i = 0; i <= Races; ++i)
            p.drawLine(10, 60 + 25 * i, 400, 60 + 25 * i);
    }
};

// The default alignment is left and vertically centred. The text may be empty for labels that are
// filled later.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& r, const QFont& font,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    l->setAlignment(align);
    l->setGeometry(r);
    return l;
}

}  // namespace

TKuponger::TKuponger(QWidget* parent) : Form(parent, QStringLiteral("Se kupongerna"), 437, 390, Colours::White)
{
    setObjectName("TKuponger");
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    const QFont small = ScreenFont("Arial", 9.75);
    const QFont large = ScreenFont("Arial", 11.25);
    setFont(small);

    QLabel* kupong = MakeLabel(this, "Label7", QStringLiteral("Kupong"), QRect(23, 25, 45, 16), small);
    QPalette silver = kupong->palette();
    silver.setColor(QPalette::Window, Colours::Silver);
    kupong->setPalette(silver);
    kupong->setAutoFillBackground(true);
    MakeLabel(this, "Label5", QStringLiteral("nummer"), QRect(22, 41, 50, 16), small);
    MakeLabel(this, "Label6", QStringLiteral("+1 +10  +100  +1000"), QRect(82, 10, 130, 16), small);

    // button is a reference to the member pointer, so the assignment in the loop below sets
    // SpinButton1..4 themselves.
    struct Spin {
        SpinButton*& button;
        const char* name;
        QRect rect;
        int step;
    };
    const Spin spins[] = {
        {SpinButton1, "SpinButton1", QRect(79, 27, 20, 28), 1},
        {SpinButton2, "SpinButton2", QRect(100, 27, 28, 28), 10},
        {SpinButton3, "SpinButton3", QRect(129, 27, 35, 28), 100},
        {SpinButton4, "SpinButton4", QRect(165, 27, 42, 28), 1000},
    };
    for (const Spin& s : spins) {
        s.button = new SpinButton(this, QString::fromLatin1(s.name), s.rect);
        const int step = s.step;
        // step is copied into both lambdas, so each button keeps its own amount after the loop
        // ends.
        connect(s.button, &SpinButton::upClicked, this, [this, step] { Step(step); });
        connect(s.button, &SpinButton::downClicked, this, [this, step] { Step(-step); });
    }

    Button1 = new QPushButton(QStringLiteral("Tillbaka"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(352, 31, 61, 24);
    connect(Button1, &QPushButton::clicked, this, &TKuponger::Button1Click);
    Button2 = new QPushButton(QStringLiteral("Streckfördelning"), this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(212, 420, 113, 27);
    // Reachable only with the keyboard; the program has no betting-distribution
    // window for it to open, so it does nothing.

    Panel1 = new CouponPanel(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(16, 65, 415, 311);
    QPalette panel = Panel1->palette();
    panel.setColor(QPalette::Window, Colours::Silver);
    Panel1->setPalette(panel);
    Panel1->setAutoFillBackground(true);

    Kupongnummer = MakeLabel(Panel1, "Kupongnummer", QString(), QRect(86, 8, 250, 19), large);
    MakeLabel(Panel1, "Label8", QStringLiteral("Avd"), QRect(18, 38, 35, 18), large);
    MakeLabel(Panel1, "Label1", QStringLiteral("Startnr"), QRect(67, 38, 60, 18), large);
    MakeLabel(Panel1, "Label3", QStringLiteral("Reserv"), QRect(339, 38, 55, 18), large);
    const char* raceLabels[9] = {nullptr, "Label10", "Label11", "Label12", "Label13",
                                 "Label14", "Label15", "Label16", "Label4"};
    for (int r = 1; r <= Races; ++r) {
        const int top = 65 + 25 * (r - 1);
        MakeLabel(Panel1, QString::fromLatin1(raceLabels[r]), QString::number(r), QRect(26, top, 20, 18), large);
        Startnr[r] = MakeLabel(Panel1, QStringLiteral("Startnr%1").arg(r), QString(),
                               QRect(r == 8 ? 67 : 65, top, 264, 18), small);
        Reservnr[r] = MakeLabel(Panel1, QStringLiteral("Reservnr%1").arg(r), QString(), QRect(340, top, 46, 18),
                                small, Qt::AlignCenter);
    }
    antalraderikup = MakeLabel(Panel1, "antalraderikup", QString(), QRect(14, 270, 379, 19), large, Qt::AlignCenter);
}

void TKuponger::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    FormActivate();
}

// Always starts from coupon 1, whatever was shown the last time the window was open.
void TKuponger::FormActivate()
{
    G.CurrentCoupon = 1;
    DrawCoupon();
}

// DecodeCoupon(G) runs before any label is set, because every label is then read from G: the start
// numbers and reserves per race, the coupon number out of CouponCount, and the coupon's row count.
void TKuponger::DrawCoupon()
{
    DecodeCoupon(G);
    for (int r = 1; r <= Races; ++r)
        Startnr[r]->setText(MarkedNumbersText(G.CouponMarks[r]));
    Kupongnummer->setText(CouponNumberText(G.CurrentCoupon, G.CouponCount));
    antalraderikup->setText(CouponRowsText(G.CouponMarks));
    for (int r = 1; r <= Races; ++r)
        Reservnr[r]->setText(ReservesText(G.CouponReserves[r]));
}

// StepCoupon gets the new number from the current one, the signed step and CouponCount. The down
// buttons pass the step negated.
void TKuponger::Step(int step)
{
    G.CurrentCoupon = StepCoupon(G.CurrentCoupon, step, G.CouponCount);
    DrawCoupon();
}

// Closing does not keep the position, because the next show resets to coupon 1 through
// FormActivate.
void TKuponger::Button1Click() { close(); }
