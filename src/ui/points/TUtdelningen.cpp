/*
 * Builds the payout-distribution window. It draws a table with one row per payout class: a blue
 * bar and percent for the public's rows, a yellow bar and percent for the system's rows, and a row
 * count. Pressing Button1 fills the public column from the bet percentages in G and the system
 * column from the stored rows. Activating the window, or Model's systemChanged signal, empties
 * both again, so figures stay only until the next activation or change. Clicking the link-styled
 * Label22 opens InfoIntervall modeless; TInfoIntervall builds a help window through
 * FillHelpWindow. The free ClearPayoutDistribution forwards to the Utdelningen window once it
 * exists.
 */
#include "points/TUtdelningen.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "mainwindow/Windows.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "points/WindowParts.h"
#include "platform/WaitCursor.h"
#include "reduction/SmartReduction.h"
#include "widgets/ColourBlock.h"
#include "widgets/Colours.h"

namespace {

// Row k's top is TableTop + RowPitch * (k - 1), so class 3 sits at 96 + 19 * 2 = 134; each row's
// labels are RowPitch - 2 pixels tall.
constexpr int TableTop = 96;
constexpr int RowPitch = 19;
// Left edges of the public and system bars; each percent label starts 3 pixels further right, the
// same gap ShowBar keeps.
constexpr int FolkLeft = 150;
constexpr int SystemLeft = 350;

// Index 0 is empty and never drawn, so each caption's index matches its class number
// 1..PayoutClassCount.
const char* const ClassCaptions[PayoutClassCount + 1] = {
    "",
    "-        1 000",
    "1 000 -        1 800",
    "1 800 -        3 200",
    "3 200 -        5 700",
    "5 700 -      10 000",
    "10 000 -      18 000",
    "18 000 -      32 000",
    "32 000 -      57 000",
    "57 000 -    100 000",
    "100 000 -    180 000",
    "180 000 -    320 000",
    "320 000 -    570 000",
    "570 000 - 1 000 000",
    "1 000 000 - 1 800 000",
    "1 800 000 -",
};

// The given horizontal alignment is always combined with vertical centring; the label belongs to
// parent through Qt's parent ownership.
QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& r, Qt::Alignment align = Qt::AlignLeft)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

constexpr int FolkRight = SystemLeft - 4;  // the line between the columns
constexpr int SystemRight = 570;

// A bar of 2 pixels a percent with its label just right of its end. A share can
// pass 100 % when a race's percentages add up to more, so a bar is cut short
// where it and its label would run out of their column.
void ShowBar(QWidget* bar, QLabel* label, int barLeft, int percent, int columnRight)
{
    // Room is what is left after the 3-pixel gap, the label's text width and a 2-pixel margin.
    // With the bar at 150, column right 346 and text 30 wide, room is 161: 20 % draws 40 pixels
    // with the label at 193, while 90 % wants 180, is cut to 161 and puts the label at 314.
    const int text = label->fontMetrics().horizontalAdvance(label->text());
    // The floor at 0 keeps the width from going negative when the label alone is wider than the
    // column.
    const int room = std::max(0, columnRight - barLeft - 3 - text - 2);
    const int width = std::min(2 * percent, room);
    bar->resize(width, bar->height());
    label->move(barLeft + width + 3, label->y());
}

}  // namespace

// The window is 645 by 434 with its own background colour; every child below sits at a fixed pixel
// position.
TUtdelningen::TUtdelningen(QWidget* parent)
    : Form(parent, QStringLiteral("Beräknad utdelning"), 645, 434, QColor(255, 255, 216))
{
    setObjectName("Utdelningen");
    setFont(ScreenFont("Arial", 8));
    MakeLabel(this, QString::fromUtf8("Programmet beräknar en mycket ungefärlig utdelning från insatsfördelningen."),
              QRect(8, 8, 520, 16));
    MakeLabel(this, QString::fromUtf8("Den verkliga utdelningen för 8 rätt kan avvika mycket från den beräknade."),
              QRect(8, 24, 520, 16));
    // Styled as a link (underlined, blue, pointing hand); the event filter installed on it turns a
    // left-button release into Label22Click.
    Label22 = MakeLabel(this, QString::fromUtf8("Läs mer"), QRect(540, 16, 60, 16));
    Label22->setObjectName("Label22");
    QFont link = Label22->font();
    link.setUnderline(true);
    Label22->setFont(link);
    QPalette pal = Label22->palette();
    pal.setColor(QPalette::WindowText, Colours::Blue);
    Label22->setPalette(pal);
    Label22->setCursor(Qt::PointingHandCursor);
    Label22->installEventFilter(this);

    auto* heading = MakeLabel(this, QString::fromUtf8("Radernas fördelning"), QRect(8, 52, 140, 18));
    heading->setFont(ScreenFont("Arial", 9, true));
    Button1 = new QPushButton(QString::fromUtf8("Beräkna"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(150, 49, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    // The table: heads, frame and one row per class.
    const int heads = TableTop - 20;
    MakeLabel(this, QString::fromUtf8("Utdelning 8 rätt [kr]"), QRect(8, heads, 140, 18));
    MakeLabel(this, QStringLiteral("Folkets rader"), QRect(FolkLeft, heads, 150, 18));
    MakeLabel(this, QStringLiteral("Systemets rader"), QRect(SystemLeft, heads, 150, 18));
    MakeLabel(this, QStringLiteral("Antal"), QRect(575, heads, 60, 18), Qt::AlignRight);
    // The bottom rule sits just under the last row: with 15 classes, 96 + 19 * 15 = 381.
    const int bottom = TableTop + RowPitch * PayoutClassCount;
    // Three horizontal rules: above the heads, between the heads and the rows, and under the last
    // row.
    for (int y : {heads - 2, TableTop - 2, bottom})
        MakeColourBlock(this, QRect(4, y, 637, 1), Colours::Black);
    // Five vertical rules, at the outer edges and the column borders, run from the top rule to one
    // pixel past the bottom one.
    for (int x : {4, FolkLeft - 4, FolkRight, SystemRight, 640})
        MakeColourBlock(this, QRect(x, heads - 2, 1, bottom - heads + 3), Colours::Black);

    for (int k = 1; k <= PayoutClassCount; ++k) {
        const int y = TableTop + RowPitch * (k - 1);
        MakeLabel(this, QString::fromUtf8(ClassCaptions[k]), QRect(8, y, 136, RowPitch - 2));
        // Bars start at width 0 and are 12 pixels tall, 3 pixels down inside the row; only their
        // width changes later.
        folkestapel[k] = MakeColourBlock(this, QRect(FolkLeft, y + 3, 0, 12), Colours::Blue);
        folkestapel[k]->setObjectName(QStringLiteral("folkestapel%1").arg(k));
        // Percent labels start 3 pixels right of the bar start; ShowBar moves them as the bar
        // grows.
        LFP[k] = MakeLabel(this, QString(), QRect(FolkLeft + 3, y, 40, RowPitch - 2));
        LFP[k]->setObjectName(QStringLiteral("LFP%1").arg(k));
        systemstapel[k] = MakeColourBlock(this, QRect(SystemLeft, y + 3, 0, 12), Colours::Yellow);
        systemstapel[k]->setObjectName(QStringLiteral("systemstapel%1").arg(k));
        LSP[k] = MakeLabel(this, QString(), QRect(SystemLeft + 3, y, 40, RowPitch - 2));
        LSP[k]->setObjectName(QStringLiteral("LSP%1").arg(k));
        Lrader[k] = MakeLabel(this, QString(), QRect(575, y, 60, RowPitch - 2), Qt::AlignRight);
        Lrader[k]->setObjectName(QStringLiteral("Lrader%1").arg(k));
    }
    // Without this, Enter in the window could press Beräkna.
    TakeNoDefaultButton(this);
    // A distribution of rows that are gone is no longer shown.
    connect(&Model(), &SystemModel::systemChanged, this, &TUtdelningen::ClearPayoutDistribution);
}

bool TUtdelningen::event(QEvent* e)
{
    // Clearing on every activation drops figures that may no longer match the data; Form::event
    // still receives the event.
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return Form::event(e);
}

bool TUtdelningen::eventFilter(QObject* watched, QEvent* e)
{
    // Only a left-button release on Label22 counts, and it is consumed there; every other event
    // goes on to Form's filter.
    if (watched == Label22 && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        Label22Click();
        return true;
    }
    return Form::eventFilter(watched, e);
}

void TUtdelningen::FormActivate() { ClearPayoutDistribution(); }

// Only widths and texts are reset; the labels keep the positions ShowBar gave them until the next
// ShowBar moves them.
void TUtdelningen::ClearPayoutDistribution()
{
    for (int k = 1; k <= PayoutClassCount; ++k) {
        folkestapel[k]->resize(0, folkestapel[k]->height());
        systemstapel[k]->resize(0, systemstapel[k]->height());
        LFP[k]->clear();
        Lrader[k]->clear();
        LSP[k]->clear();
    }
}

void TUtdelningen::Label22Click() { InfoIntervall->showModeless(); }

// The two columns are filled independently: the public one only when G.BetPercentLoaded is 1, the
// system one only when G.RowCount is positive. A column whose condition fails keeps what it
// showed, which is empty after an activation.
void TUtdelningen::Button1Click()
{
    WaitCursor wait;
    if (G.BetPercentLoaded == 1) {
        const PublicPayoutDistribution pub = ComputePublicPayoutDistribution(G);
        // Once for each race without a horse above 1 %.
        for (std::size_t i = 0; i < pub.racesWithoutHorses.size(); ++i)
            ShowMessage(QStringLiteral("Fel. Avbryt!"));
        // Bars are measured from folkestapel[1]->x(), which every row shares as FolkLeft, and are
        // cut at FolkRight.
        for (int k = 1; k <= PayoutClassCount; ++k) {
            const int percent = SharePercentOf(pub.share[k]);
            LFP[k]->setText(QString::number(percent) + QStringLiteral(" %"));
            ShowBar(folkestapel[k], LFP[k], folkestapel[1]->x(), percent, FolkRight);
        }
    }
    if (G.RowCount > 0) {
        const SystemPayoutDistribution sys = ComputeSystemPayoutDistribution(G);
        bool any = false;
        for (int k = 1; k <= PayoutClassCount; ++k) {
            // Multiplying in 64 bits keeps count * 100 from overflowing. For example, 3 of 24 rows
            // gives 300 / 24 = 12.5 before RoundHalfEvenQuotient rounds it.
            const int percent = static_cast<int>(RoundHalfEvenQuotient(std::int64_t(sys.count[k]) * 100, G.RowCount));
            // A class at 0 % gets no text instead of "0 %", unlike the public column, though its
            // bar is still set to width 0.
            if (percent > 0)
                LSP[k]->setText(QString::number(percent) + QStringLiteral(" %"));
            ShowBar(systemstapel[k], LSP[k], systemstapel[1]->x(), percent, SystemRight);
            any = any || sys.count[k] > 0;
        }
        // Row counts appear only when at least one class has rows; otherwise the count column
        // stays empty.
        if (any)
            for (int k = 1; k <= PayoutClassCount; ++k)
                Lrader[k]->setText(QString::number(sys.count[k]));
    }
}

void ClearPayoutDistribution()
{
    // Utdelningen can be null before the window is created, so the call is guarded.
    if (Utdelningen)
        Utdelningen->ClearPayoutDistribution();
}

TInfoIntervall::TInfoIntervall(QWidget* parent)
    : Form(parent, QStringLiteral("Om utdelningsintervall"), 460, 320, Colours::LightCream)
{
    setObjectName("InfoIntervall");
    setFont(ScreenFont("Arial", 10));
    // FillHelpWindow sizes the memo and button from the window's size, which the Form constructor
    // has already set, and stores them into Memo1 and Button1.
    FillHelpWindow(this, QString::fromUtf8(
        "Utdelningen för 8 rätt beräknas från insatsfördelningen, det vill säga hur många procent "
        "av spelarna som har satsat på varje häst. Procenten för radens åtta hästar multipliceras "
        "med varandra, och ju mindre produkten är, desto högre blir den beräknade utdelningen.\n\n"
        "Beräkningen är mycket ungefärlig. Insatsfördelningen i två avdelningar multipliceras helt "
        "enkelt med varandra, fast spelarna i verkligheten inte väljer hästar oberoende av "
        "varandra. Räkna med att den verkliga utdelningen ofta blir den beräknade plus eller minus "
        "50 procent.\n\n"
        "Varje klassgräns i tabellen är ungefär 1,8 gånger så stor som gränsen under.\n\n"
        "Alla procenttal är avrundade till hela tal, så kolumnerna behöver inte bli exakt 100 "
        "procent tillsammans.\n\n"
        "Jackpottar och överförda pengar är inte medräknade."),
                   QString::fromUtf8("Stäng"), Memo1, Button1);
}
