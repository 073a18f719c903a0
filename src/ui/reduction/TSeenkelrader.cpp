/*
 * Shows a system held as single rows in G.RowStore, with SingleRowColumns columns of labels. Each
 * column holds one row's start numbers for races 1..7 and, beside each number, the reserve text.
 * The scroll bar's value is the number of the first shown row (FirstShownRow), and scrolling
 * redraws only the numbers and reserves. FormActivate runs after each show and each activation
 * while visible; it also fits the scroll range to G.RowCount and refills the share table placed
 * below the client area. With no rows it returns at once, and the window keeps whatever it showed
 * before.
 */
#include "reduction/TSeenkelrader.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "platform/Printer.h"
#include "widgets/Labels.h"

namespace {

const QColor Cream(0xFF, 0xFB, 0xF0);
const QColor Gray(128, 128, 128);

constexpr int ColumnLeft = 54;
constexpr int ColumnPitch = 49;
constexpr int FirstLine = 88;
constexpr int LinePitch = 17;

// These give the pixel places of a column and a race line: column 3 starts at 54 + 49·2 = 152, and
// race 7's line lies at 88 + 17·6 = 190.
int ColumnX(int c) { return ColumnLeft + ColumnPitch * (c - 1); }
int LineY(int race) { return FirstLine + LinePitch * (race - 1); }

// "Avd 1".."Avd 7" in white on a maroon frame.
void AddRaceHeadings(QWidget* parent, const QString& prefix, int x, int firstY)
{
    // The maroon frame starts 3 pixels above the first line and is 4 pixels taller than the
    // SingleRowRaces lines, so it shows as a border round the white labels.
    MakeLabel(parent, prefix + QStringLiteral("Frame"), QString(),
              QRect(x, firstY - 3, 44, LinePitch * SingleRowRaces + 4), Qt::AlignCenter, Colours::Maroon);
    for (int race = 1; race <= SingleRowRaces; ++race) {
        QLabel* l = MakeLabel(parent, prefix + QString::number(race), QStringLiteral("Avd %1").arg(race),
                              QRect(x + 2, firstY + LinePitch * (race - 1), 40, 15), Qt::AlignCenter);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Colours::White);
        l->setPalette(pal);
    }
}

}  // namespace

TSeenkelrader::TSeenkelrader(QWidget* parent) : Form(parent, QStringLiteral("Enkelrader"), 598, 260, Cream)
{
    setObjectName("TSeenkelrader");
    setFont(ScreenFont("MS Sans Serif", 8.25));

    ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    ScrollBar1->setObjectName("ScrollBar1");
    ScrollBar1->setGeometry(54, 16, 488, 16);
    // This is a placeholder range; FormActivate replaces the maximum and the page step once there
    // are rows.
    ScrollBar1->setRange(1, 99990);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(1);
    ScrollBar1->setValue(1);

    const int gridWidth = ColumnPitch * SingleRowColumns;
    MakeLabel(this, "Label1", QStringLiteral("Radnr"), QRect(ColumnLeft, 36, gridWidth, 15), Qt::AlignCenter);
    const QFont rowNumberFont = ScreenFont("Arial", 9.75);
    const QFont reserveFont = ScreenFont("Arial", 6.75);
    for (int c = 1; c <= SingleRowColumns; ++c) {
        const int x = ColumnX(c);
        rn[c] = MakeLabel(this, QStringLiteral("rn%1").arg(c), QString::number(c), QRect(x, 52, ColumnPitch - 2, 16),
                          Qt::AlignCenter);
        rn[c]->setFont(rowNumberFont);
        MakeLabel(this, QStringLiteral("Ord%1").arg(c), QStringLiteral("Ord"), QRect(x, 70, 22, 14), Qt::AlignCenter);
        MakeLabel(this, QStringLiteral("Res%1").arg(c), QStringLiteral("Res"), QRect(x + 23, 70, 24, 14),
                  Qt::AlignCenter);
        for (int race = 1; race <= SingleRowRaces; ++race) {
            const int y = LineY(race);
            const QString cell = QString::number(race) + QString::number(c);
            // Each cell has a yellow start-number label and, 23 pixels to the right, a silver
            // shape with a smaller grey reserve label on top. The texts set here stay until
            // FormActivate finds rows.
            o[race][c] = MakeLabel(this, QStringLiteral("o") + cell, QStringLiteral("0"), QRect(x, y, 22, 15),
                                   Qt::AlignCenter, Colours::Yellow);
            MakeLabel(this, QStringLiteral("Shape") + cell, QString(), QRect(x + 23, y - 1, 24, 17), Qt::AlignCenter,
                      Colours::Silver);
            r[race][c] = MakeLabel(this, QStringLiteral("r") + cell, QStringLiteral("12"), QRect(x + 24, y, 22, 15),
                                   Qt::AlignCenter, Cream);
            r[race][c]->setFont(reserveFont);
            QPalette pal = r[race][c]->palette();
            pal.setColor(QPalette::WindowText, Gray);
            r[race][c]->setPalette(pal);
        }
    }
    r[1][1]->setText(QStringLiteral("12,13"));
    AddRaceHeadings(this, QStringLiteral("LeftAvd"), 6, FirstLine);
    AddRaceHeadings(this, QStringLiteral("RightAvd"), ColumnLeft + gridWidth + 2, FirstLine);

    Button1 = new QPushButton(QStringLiteral("Tillbaka"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(525, 219, 57, 25);

    // The share table lies below the client area, out of sight.
    constexpr int shareTop = 315, shareFirstLine = 354, shareLeft = 56, sharePitch = 32;
    MakeLabel(this, "ShareFrame", QString(), QRect(2, shareTop, 594, 472 - shareTop), Qt::AlignCenter,
              Colours::Maroon);
    MakeLabel(this, "ShareHeading", QStringLiteral("Systemets streckfördelning i procent"),
              QRect(shareLeft, shareTop + 4, sharePitch * MaxStartNr, 15), Qt::AlignCenter, Cream);
    for (int h = 1; h <= MaxStartNr; ++h)
        MakeLabel(this, QStringLiteral("ShareColumn%1").arg(h), QString::number(h),
                  QRect(shareLeft + sharePitch * (h - 1), shareFirstLine - 18, sharePitch - 2, 15), Qt::AlignCenter,
                  Cream);
    for (int race = 1; race <= SingleRowRaces; ++race)
        for (int h = 1; h <= MaxStartNr; ++h)
            s[race][h] = MakeLabel(this, QStringLiteral("s%1%2").arg(race).arg(h), QStringLiteral("0"),
                                   QRect(shareLeft + sharePitch * (h - 1), shareFirstLine + LinePitch * (race - 1),
                                         sharePitch - 2, 15),
                                   Qt::AlignCenter, Colours::Silver);
    AddRaceHeadings(this, QStringLiteral("ShareLeftAvd"), 8, shareFirstLine);
    AddRaceHeadings(this, QStringLiteral("ShareRightAvd"), shareLeft + sharePitch * MaxStartNr + 2, shareFirstLine);

    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TSeenkelrader::ScrollBar1Change);
    connect(Button1, &QPushButton::clicked, this, &TSeenkelrader::Button1Click);
}

void TSeenkelrader::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    FormActivate();
}

bool TSeenkelrader::event(QEvent* event)
{
    // Every return to the window refreshes it from the current rows and reserve
    // settings; running once more right after showing changes nothing.
    if (event->type() == QEvent::WindowActivate && isVisible())
        FormActivate();
    return Form::event(event);
}

void TSeenkelrader::FormActivate()
{
    if (G.RowCount == 0)
        return;
    // The maximum is set before the value is read, so FirstShownRow is taken after the scroll bar
    // has clamped its value into the new range.
    ScrollBar1->setMaximum(SingleRowScrollMax(G.RowCount));
    // The new page step is derived from the row count and the current page step.
    ScrollBar1->setPageStep(SingleRowPageStep(G.RowCount, ScrollBar1->pageStep()));
    FirstShownRow = ScrollBar1->value();
    BlankRowsPastEnd(G);
    ShowSingleRowNumbers();
    ShowSingleRows();

    // The array is indexed from 1 like the labels, so row and column 0 stay unused.
    int32 shares[SingleRowRaces + 1][MaxStartNr + 1];
    SingleRowShares(G, shares);
    for (int race = 1; race <= SingleRowRaces; ++race)
        for (int h = 1; h <= MaxStartNr; ++h)
            s[race][h]->setText(QString::number(shares[race][h]));
}

void TSeenkelrader::ShowSingleRowNumbers()
{
    for (int c = 1; c <= SingleRowColumns; ++c) {
        // Column c shows row FirstShownRow + c - 1; with the bar at 21, the columns show rows 21,
        // 22 and onwards.
        const int32 row = FirstShownRow + c - 1;
        rn[c]->setText(QString::number(row));
        // The row is checked against the store's capacity, not RowCount. A row past the system's
        // end but inside the store still shows what the store holds there, and a row outside the
        // store shows 0.
        const bool inTable = row >= 0 && row <= G.RowStore.capacity();
        for (int race = 1; race <= SingleRowRaces; ++race)
            o[race][c]->setText(QString::number(inTable ? G.RowStore[race][row] : 0));
    }
}

void TSeenkelrader::ShowSingleRows()
{
    if (G.RowCount == 0)
        return;
    for (int c = 1; c <= SingleRowColumns; ++c) {
        const int32 row = FirstShownRow + c - 1;
        for (int race = 1; race <= SingleRowRaces; ++race) {
            // The reserves start at zero, so a row past RowCount or outside the store gets the
            // text of empty reserves rather than stale values.
            byte reserves[3] = {0, 0, 0};
            if (row <= G.RowCount && row <= G.RowStore.capacity())
                SingleRowReserves(G, race, G.RowStore[race][row], reserves);
            r[race][c]->setText(SingleRowReserveText(reserves));
        }
    }
}

void TSeenkelrader::ScrollBar1Change()
{
    // Only the numbers and reserves follow the scroll; the share table covers the whole system and
    // is refreshed only in FormActivate.
    FirstShownRow = ScrollBar1->value();
    ShowSingleRowNumbers();
    ShowSingleRows();
}

void TSeenkelrader::Button1Click() { close(); }
