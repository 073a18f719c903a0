/*
 * Shows, for the next race, how many rows would gain one more correct pick for each horse that
 * wins it, and grades the rows up to a chosen race. The window reads the shared data in G: on
 * every activation FormActivate fills the fifteen per-horse labels r[1..15] from G.NextRace, and
 * "Rätta" replaces them with ComputeOutlook's tally for the race picked in the spin box.
 * paintEvent draws the two grid blocks that frame the number and row labels.
 */
#include "grading/TNesta.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "core/SharedData.h"
#include "grading/Outlook.h"
#include "platform/Printer.h"
#include "widgets/Colours.h"
#include "widgets/WholeNumberSpinBox.h"
#include "widgets/Labels.h"

TNesta::TNesta(QWidget* parent) : Form(parent, QStringLiteral("Nästa avdelning"), 410, 188, LightCream)
{
    setObjectName("TNesta");
    setFont(ScreenFont("Arial", 10));
    const QFont large = ScreenFont("Arial", 12);

    MakeLabel(this, "Label1", QStringLiteral("Rätta till och med avd"), QRect(36, 17, 130, 17));
    // The spin box names the last race to grade through, from 1 to 7.
    SpinEdit1 = new WholeNumberSpinBox(this);
    SpinEdit1->setObjectName("SpinEdit1");
    SpinEdit1->setGeometry(168, 12, 31, 28);
    SpinEdit1->setFont(large);
    SpinEdit1->setRange(1, 7);
    SpinEdit1->setValue(1);
    Button1 = new QPushButton(QStringLiteral("Rätta"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(217, 14, 52, 25);
    connect(Button1, &QPushButton::clicked, this, &TNesta::Button1Click);
    MakeLabel(this, "Label3", QStringLiteral("Antal rätt:"), QRect(284, 17, 62, 17));
    LRett = MakeLabel(this, "LRett", QStringLiteral("-"), QRect(348, 15, 40, 20));
    LRett->setFont(large);
    MakeLabel(this, "Rubrik", QStringLiteral("Antal rader med ett rätt mer om häst nr . . . vinner i nästa avd."),
              QRect(27, 46, 370, 17));
    MakeLabel(this, "Label5", QStringLiteral("Nr"), QRect(33, 75, 25, 17));
    MakeLabel(this, "Label6", QStringLiteral("Rader"), QRect(23, 96, 38, 17));
    // Indexed by start number, so entry 0 is never read; horses 1 to 7 form the upper row.
    const char* upper[8] = {nullptr, "Label8", "Label9", "Label10", "Label11", "Label12", "Label13", "Label14"};
    for (int i = 1; i <= 7; ++i) {
        // Columns are 47 pixels apart, matching the vertical lines drawn in paintEvent: horse 1
        // sits at x 66, horse 7 at 348.
        const int x = 66 + 47 * (i - 1);
        MakeLabel(this, QString::fromLatin1(upper[i]), QString::number(i), QRect(x, 75, 42, 17), Qt::AlignCenter);
        r[i] = MakeLabel(this, QStringLiteral("r%1").arg(i), QStringLiteral("100000"), QRect(x, 96, 42, 17),
                         Qt::AlignCenter);
    }
    const char* lower[16] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             "Label2", "Label21", "Label20", "Label19", "Label18", "Label17", "Label16", "Label15"};
    // Horses 8 to 15 form the lower row, starting further left: horse 8 at x 19, horse 15 at 348.
    for (int i = 8; i <= 15; ++i) {
        const int x = 19 + 47 * (i - 8);
        MakeLabel(this, QString::fromLatin1(lower[i]), QString::number(i), QRect(x, 132, 42, 17), Qt::AlignCenter);
        r[i] = MakeLabel(this, QStringLiteral("r%1").arg(i), QStringLiteral("100000"), QRect(x, 153, 42, 17),
                         Qt::AlignCenter);
    }
    // Fills the labels once at construction, because the first WindowActivate may come too late to
    // replace the "100000" placeholders.
    FormActivate();
}

void TNesta::paintEvent(QPaintEvent* e)
{
    Form::paintEvent(e);
    QPainter p(this);
    p.setPen(QPen(Colours::Maroon, 1));
    // Each block gets three horizontal lines, 21 pixels apart, and nine vertical lines, 47 pixels
    // apart from x 16 to 392, giving eight cells per row.
    for (int top : {72, 129}) {
        for (int y : {top, top + 21, top + 42})
            p.drawLine(16, y, 16 + 376, y);
        for (int x = 16; x <= 392; x += 47)
            p.drawLine(x, top, x, top + 42);
    }
}

bool TNesta::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return Form::event(e);
}

void TNesta::FormActivate()
{
    // Everything is blanked first, so when there is no valid next race the window shows "-" and
    // empty counts, not stale ones.
    LRett->setText(QStringLiteral("-"));
    for (int i = 1; i <= MaxStartNr; ++i)
        r[i]->clear();
    RowsOneMoreRight = 0;
    const int race = G.NextRace;
    if (race < 1 || race > Races)
        return;
    for (int i = 1; i <= MaxStartNr; ++i) {
        // A horse whose group in the first group set is 0 is skipped and its label stays blank.
        if (G.HorseGroups[race][0][i] == 0)
            continue;
        // TriedWinner and RowsOneMoreRight are left holding the last listed horse's values.
        TriedWinner = i;
        RowsOneMoreRight = CountRowsOneMoreRight(G, race, G.RightsSoFar, TriedWinner);
        r[i]->setText(QString::number(RowsOneMoreRight));
    }
}

void TNesta::Button1Click()
{
    // Commits any text still being typed in the spin box, so value() returns what the user sees.
    SpinEdit1->interpretText();
    const OutlookResult out = ComputeOutlook(G, SpinEdit1->value(), PrepareSingleRows(G));
    LRett->setText(QString::number(out.best));
    // A zero tally is shown blank rather than as "0".
    for (int i = 1; i <= MaxStartNr; ++i)
        r[i]->setText(out.tally[i] > 0 ? QString::number(out.tally[i]) : QString());
}
