/*
 * Lets the user enter the winner of each race and the payout per row for 8, 7, 6 and 5 correct,
 * then grades all coupons and shows rows and wins by number of correct picks. Clicks on the winner
 * grid go through CorrectCellPressed, SelectWinner and the toggle routines, which share the click
 * in GradingClickRace, GradingClickHorse and GradingCellGroup and write the choice to
 * G.CorrectRow, mirroring it onto the chance window for races up to 7. Any change to a winner or
 * payout clears the shown wins and resets G.Graded, and the report buttons refuse to print or save
 * until "Rätta" sets it again. The printing orientation is kept in G across hides and shows.
 */
#include "grading/TRetta2.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "core/SharedData.h"
#include "grading/DialogReturn.h"
#include "grading/Grading.h"
#include "grading/GradingReport.h"
#include "grading/ReserveOrder.h"
#include "grading/TChans.h"
#include "grading/TEkonomi.h"
#include "grading/TNesta.h"
#include "grading/TRettningsinfo.h"
#include "core/TextFile.h"
#include "mainwindow/Windows.h"
#include "output/FileNames.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "widgets/CellGrid.h"
#include "widgets/Colours.h"
#include "widgets/Labels.h"

namespace {

// Sizes the font in pixels, unlike ScreenFont, so the tightly packed 16-pixel cells keep their
// layout.
QFont PixelFont(const QString& family, int px, bool bold = false)
{
    QFont f(family);
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text, const QRect& r)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(r);
    return b;
}

QWidget* YellowPanel(QWidget* parent, const QString& name, const QRect& r)
{
    auto* p = new QWidget(parent);
    p->setObjectName(name);
    p->setGeometry(r);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, Colours::Yellow);
    p->setPalette(pal);
    // Without auto-fill the widget does not paint its palette's Window colour, so the panel would
    // not show yellow.
    p->setAutoFillBackground(true);
    return p;
}

// Ordered from 8 correct down to 0, so NRett[i] always sits beside the "8 - i rätt" heading: index
// 0 is 8 correct, index 8 is 0 correct.
const char* const CorrectNames[9] = {"N8rett", "N7rett", "N6rett", "N5rett", "N4rett",
                                     "N3rett", "N2rett", "N1rett", "N0rett"};

}  // namespace

TRetta2::TRetta2(QWidget* parent) : Form(parent, QStringLiteral("Rätta"), 506, 404, Colours::Blue)
{
    setObjectName("TRetta2");
    setFont(ScreenFont("MS Sans Serif", 8.25));
    // Every construction resets the shared scratched flags for all races and horses.
    for (int r = 1; r <= Races; ++r)
        for (int n = 1; n <= MaxStartNr; ++n)
            G.ScratchedFlags[r][n] = 0;

    QLabel* heading = MakeLabel(this, "Label1", QStringLiteral("Rätt rad"), QRect(98, 24, 188, 18), Qt::AlignCenter,
                                Colours::Yellow);
    heading->setFont(PixelFont("Arial", 15, true));
    for (int n = 1; n <= MaxStartNr; ++n) {
        // Numbers from 13 up get a leading space.
        const QString text = n <= 12 ? QString::number(n) : QStringLiteral(" %1").arg(n);
        QLabel* l = MakeLabel(this, QStringLiteral("Kol%1").arg(n), text, QRect(65 + 17 * (n - 1), 45, 16, 15),
                              Qt::AlignCenter, Colours::Yellow);
        l->setFont(PixelFont("Arial", 11));
    }
    for (int r = 1; r <= Races; ++r) {
        for (int x : {47, 321}) {
            QLabel* l = MakeLabel(this, QStringLiteral("Avd%1_%2").arg(r).arg(x), QString::number(r),
                                  QRect(x, 62 + 17 * (r - 1), 13, 16), Qt::AlignCenter, Colours::Yellow);
            l->setFont(PixelFont("Arial", 11));
        }
    }

    CorrectCells = new CellGrid(this);
    CorrectCells->setObjectName("CorrectCells");
    // Each cell is named by race and a two-digit start number (race 3, horse 7 gives "rr307") and
    // placed 17 pixels per horse and per race, so horse 1 sits at x 65 and horse 15 at 303.
    for (int r = 1; r <= Races; ++r)
        for (int n = 1; n <= MaxStartNr; ++n)
            CorrectCells->addCell(QStringLiteral("rr%1%2").arg(r).arg(n, 2, 10, QLatin1Char('0')),
                                  QRect(65 + 17 * (n - 1), 62 + 17 * (r - 1), 16, 16), r, n);
    CorrectCells->setAllFonts(PixelFont("Arial", 11, true));
    // The grid reports a cell index; its a and b fields hold the race and start number given to
    // addCell.
    connect(CorrectCells, &CellGrid::cellPressed, this, [this](int i, Qt::MouseButton, Qt::KeyboardModifiers) {
        CorrectCellPressed(CorrectCells->cell(i).a, CorrectCells->cell(i).b);
    });

    const char* letters[4] = {"A", "B", "C", "D"};
    for (int g = 1; g <= Groups; ++g) {
        QLabel* l = MakeLabel(this, QStringLiteral("Grupp%1").arg(letters[g - 1]), QString::fromLatin1(letters[g - 1]),
                              QRect(64 + 11 * (g - 1), 200, 10, 13), Qt::AlignCenter, Colours::Group(g));
        l->setFont(PixelFont("Arial", 11, true));
    }

    Button1 = MakeButton(this, "Button1", QStringLiteral("Rätta"), QRect(386, 109, 70, 23));
    Button10 = MakeButton(this, "Button10", QStringLiteral("Nästa avd"), QRect(386, 134, 70, 23));
    Button2 = MakeButton(this, "Button2", QStringLiteral("Tillbaka"), QRect(386, 159, 70, 23));
    connect(Button1, &QPushButton::clicked, this, &TRetta2::Button1Click);
    connect(Button10, &QPushButton::clicked, this, &TRetta2::Button9Click);
    connect(Button2, &QPushButton::clicked, this, &TRetta2::Button2Click);

    // Results for 8 down to 5 correct with their payouts and wins.
    Panel1 = YellowPanel(this, "Panel1", QRect(22, 228, 344, 170));
    Panel1->setFont(PixelFont("Arial", 16, true));
    MakeLabel(Panel1, "Label2", QStringLiteral("Resultat"), QRect(60, 14, 70, 20));
    MakeLabel(Panel1, "Label3", QStringLiteral("Utdelning"), QRect(130, 14, 85, 20));
    MakeLabel(Panel1, "Label4", QStringLiteral("Vinst"), QRect(240, 14, 60, 20));
    const QFont courier = PixelFont("Courier New", 15);
    const int rowY[4] = {43, 67, 91, 115};
    for (int i = 0; i < 4; ++i) {
        // Row i of the panel is for c = 8 - i correct, so UtdEdit and VinstEdit are indexed by the
        // number correct and only entries 5 to 8 are created.
        const int c = 8 - i;
        MakeLabel(Panel1, QStringLiteral("Rubrik%1").arg(c), QStringLiteral("%1 rätt:").arg(c), QRect(8, rowY[i], 66, 20));
        NRett[i] = MakeLabel(Panel1, QString::fromLatin1(CorrectNames[i]), QString(), QRect(75, rowY[i], 52, 20));
        UtdEdit[c] = new QLineEdit(QStringLiteral("0"), Panel1);
        UtdEdit[c]->setObjectName(QStringLiteral("Utd%1Edit").arg(c));
        UtdEdit[c]->setGeometry(129, rowY[i], 81, 18);
        UtdEdit[c]->setFrame(false);
        UtdEdit[c]->setAlignment(Qt::AlignCenter);
        UtdEdit[c]->setFont(courier);
        VinstEdit[c] = MakeLabel(Panel1, QStringLiteral("Vinst%1Edit").arg(c), QString(), QRect(217, rowY[i], 82, 20),
                                 Qt::AlignRight | Qt::AlignVCenter);
        VinstEdit[c]->setFont(courier);
        MakeLabel(Panel1, QStringLiteral("Kr%1").arg(c), QStringLiteral("kr"), QRect(304, rowY[i], 24, 20));
        const int correct = c;
        // Any edit of a payout clears the shown wins and the chance results, so wins are never
        // shown for a payout other than the one in the field.
        connect(UtdEdit[c], &QLineEdit::textChanged, this, [this] {
            ClearWinFields();
            if (Chans)
                Chans->ClearChanceResults();
        });
        UtdEdit[c]->installEventFilter(this);
        // eventFilter reads this property to know which payout a field holds; widgets without it
        // are ignored there.
        UtdEdit[c]->setProperty("correct", correct);
    }
    MakeLabel(Panel1, "Label5", QStringLiteral("Summa:"), QRect(8, 138, 80, 20));
    VinstSummaEdit = MakeLabel(Panel1, "VinstSummaEdit", QString(), QRect(217, 138, 82, 20),
                               Qt::AlignRight | Qt::AlignVCenter);
    VinstSummaEdit->setFont(courier);
    MakeLabel(Panel1, "KrSumma", QStringLiteral("kr"), QRect(304, 138, 24, 20));

    Panel2 = YellowPanel(this, "Panel2", QRect(366, 228, 118, 170));
    Panel2->setFont(PixelFont("Arial", 16, true));
    const int lowY[5] = {43, 66, 91, 115, 137};
    for (int i = 0; i < 5; ++i) {
        MakeLabel(Panel2, QStringLiteral("Rubrik%1").arg(4 - i), QStringLiteral("%1 rätt:").arg(4 - i),
                  QRect(4, lowY[i], 50, 18));
        NRett[4 + i] = MakeLabel(Panel2, QString::fromLatin1(CorrectNames[4 + i]), QString(), QRect(54, lowY[i], 51, 18));
    }

    // Tab goes from the buttons through the payouts from 8 down to 5 correct and then to "Nästa
    // avd".
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, UtdEdit[8]);
    setTabOrder(UtdEdit[8], UtdEdit[7]);
    setTabOrder(UtdEdit[7], UtdEdit[6]);
    setTabOrder(UtdEdit[6], UtdEdit[5]);
    setTabOrder(UtdEdit[5], Button10);
    Button1->setFocus();

    // Hidden parts: scratched horses, reserve order, winning rows, coupon list, report.
    ScratchedCells = new CellGrid(this);
    // Cells are shown white on red and name a horse only while its scratched flag is 1.
    ScratchedCells->setObjectName("ScratchedCells");
    for (int r = 1; r <= Races; ++r)
        for (int n = 1; n <= MaxStartNr; ++n) {
            const int i = ScratchedCells->addCell(QStringLiteral("st%1%2").arg(r).arg(n, 2, 10, QLatin1Char('0')),
                                                  QRect(533 + 14 * (n - 1), 230 + 17 * (r - 1), 13, 16), r, n);
            ScratchedCells->setColors(i, Colours::White, Colours::Red);
        }
    ScratchedCells->setAllFonts(PixelFont("Arial", 11));
    ScratchedCells->hide();
    connect(ScratchedCells, &CellGrid::cellPressed, this, [this](int i, Qt::MouseButton, Qt::KeyboardModifiers) {
        ScratchedCellPressed(ScratchedCells->cell(i).a, ScratchedCells->cell(i).b);
    });
    MakeLabel(this, "Strukna", QStringLiteral("Strukna"), QRect(536, 212, 173, 16), Qt::AlignCenter, Colours::Yellow)
        ->hide();

    ReserveOrderCells = new CellGrid(this);
    ReserveOrderCells->setObjectName("ReserveOrderCells");
    for (int r = 1; r <= Races; ++r) {
        for (int p = 1; p <= MaxStartNr; ++p) {
            const QString name = (r == 8 && p == 7) ? QStringLiteral("Tiro87") : QStringLiteral("Turo%1%2").arg(r).arg(p);
            // Each cell's caption starts as its own position number.
            const int i = ReserveOrderCells->addCell(name, QRect(533 + 12 * (p - 1), 66 + 17 * (r - 1), 11, 16), r, p);
            ReserveOrderCells->setCaption(i, QString::number(p));
        }
        MakeLabel(this, QStringLiteral("TuroAvd%1").arg(r), QString::number(r), QRect(516, 66 + 17 * (r - 1), 15, 16),
                  Qt::AlignCenter, Colours::Yellow)
            ->hide();
    }
    ReserveOrderCells->setAllFonts(ScreenFont("Arial Narrow", 8));
    ReserveOrderCells->hide();
    connect(ReserveOrderCells, &CellGrid::cellPressed, this, [this](int i, Qt::MouseButton, Qt::KeyboardModifiers) {
        ReserveOrderCellClicked(ReserveOrderCells->cell(i).a, ReserveOrderCells->cell(i).b);
    });
    MakeLabel(this, "Turordning", QStringLiteral("Turordning"), QRect(536, 15, 173, 16), Qt::AlignCenter,
              Colours::Yellow)
        ->hide();
    MakeLabel(this, "Hint1", QStringLiteral("Ändra från vänster till höger"), QRect(549, 34, 160, 12), Qt::AlignLeft,
              Colours::Yellow)
        ->hide();
    MakeLabel(this, "Hint2", QStringLiteral("med upprepade klick i rutorna."), QRect(549, 46, 160, 12), Qt::AlignLeft,
              Colours::Yellow)
        ->hide();

    // Uses the same rectangle as Panel1, so it covers the payout panel whenever it is shown.
    Vinster = YellowPanel(this, "Vinster", QRect(22, 228, 344, 170));
    MakeLabel(Vinster, "VinstRubrik", QStringLiteral("Vinst"), QRect(8, 8, 40, 18));
    MakeLabel(Vinster, "RadnrRubrik", QStringLiteral("Radnr"), QRect(52, 8, 50, 18));
    MakeLabel(Vinster, "RadRubrik", QStringLiteral("Rad"), QRect(110, 8, 200, 18));
    for (int i = 1; i <= 4; ++i) {
        Vinstgrp[i] = MakeLabel(Vinster, QStringLiteral("Vinstgrp%1").arg(i), QString(), QRect(8, 8 + 24 * i, 40, 18));
        Vinstnr[i] = MakeLabel(Vinster, QStringLiteral("Vinstnr%1").arg(i), QString(), QRect(52, 8 + 24 * i, 50, 18));
        Vinstrad[i] = MakeLabel(Vinster, QStringLiteral("Vinstrad%1").arg(i), QString(), QRect(110, 8 + 24 * i, 200, 18));
    }
    ScrollBar1 = new QScrollBar(Qt::Vertical, Vinster);
    ScrollBar1->setObjectName("ScrollBar1");
    ScrollBar1->setGeometry(322, 4, 17, 160);
    // The value is the ordinal of the first winning row shown; ShowWinningRows reads it on every
    // change.
    ScrollBar1->setRange(1, 100);
    ScrollBar1->setValue(1);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TRetta2::ShowWinningRows);
    Vinster->hide();

    // Row 0 holds the headings set by ResetCouponList.
    Rettlista = new QTableWidget(6, 4, this);
    Rettlista->setObjectName("Rettlista");
    Rettlista->setGeometry(533, 230, 200, 120);
    Rettlista->horizontalHeader()->hide();
    Rettlista->verticalHeader()->hide();
    Rettlista->hide();

    Reservin = MakeLabel(this, "Reservin", QStringLiteral("Ordinarie har ersatts med reserv"), QRect(22, 210, 250, 16));
    Reservin->hide();
    Visaantal = MakeLabel(this, "Visaantal", QStringLiteral("23 vinstkuponger"), QRect(386, 190, 110, 16));
    Visaantal->hide();

    // The reference member lets the loop below store each new button straight into its TRetta2
    // field.
    struct Hidden {
        QPushButton*& button;
        const char* name;
        const char* caption;
        void (TRetta2::*handler)();
    };
    const Hidden hidden[] = {
        {Button3, "Button3", "Skriv", &TRetta2::Button3Click},
        {Button4, "Button4", "Teckensnitt", &TRetta2::Button4Click},
        {Button5, "Button5", "Skrivare", &TRetta2::Button5Click},
        {Button7, "Button7", "Textfil", &TRetta2::Button7Click},
        {Button6, "Button6", "Info", &TRetta2::Button6Click},
        {Button8, "Button8", "Ekonomi", &TRetta2::Button8Click},
        {Button11, "Button11", "Spara omgången", &TRetta2::Button9Click},
        {Knappnesta, "Knappnesta", "Nästa avd", &TRetta2::Button9Click},
    };
    int x = 533;
    // The buttons are laid out 72 pixels apart from x 533, all hidden.
    for (const Hidden& h : hidden) {
        h.button = MakeButton(this, QString::fromLatin1(h.name), QString::fromUtf8(h.caption), QRect(x, 380, 70, 23));
        connect(h.button, &QPushButton::clicked, this, h.handler);
        h.button->hide();
        x += 72;
    }
    Knappnesta->setEnabled(false);

    // 11 screen pixels; the printer needs it in points.
    ReportFont = PrintFontNamed(QStringLiteral("MS Sans Serif"));
    ReportFont.setPointSizeF(8.25);
    // Used by event to tell a reactivation after a dialog from a genuine return to the window.
    dialogReturn_ = new DialogReturnWatch(this);
}

// --- Life of the window -----------------------------------------------------

bool TRetta2::event(QEvent* e)
{
    // An activation after a dialog leaves the display alone, so closing a message or file dialog
    // does not wipe the results just computed.
    if (e->type() == QEvent::WindowActivate && !dialogReturn_->returningFromDialog())
        FormActivate();
    return Form::event(e);
}

void TRetta2::FormActivate()
{
    // Results from an earlier visit are cleared, so the user must grade again after coming back.
    ClearGradingDisplay();
    // Orientation 1 means portrait; hideEvent writes the printer's current setting back to G, so a
    // change made in the printer dialog persists.
    SharedPrinter::instance().setPortrait(G.GradingPrintOrientation == 1);
    Vinster->hide();
}

void TRetta2::hideEvent(QHideEvent* e)
{
    G.GradingPrintOrientation = SharedPrinter::instance().portrait() ? 1 : 0;
    Form::hideEvent(e);
}

bool TRetta2::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        // Leaving a field for another control; losing the focus with the whole window is no exit.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        const QVariant correct = watched->property("correct");
        // Only fields that carry the "correct" property are checked.
        if (correct.isValid() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            PayoutExit(correct.toInt());
    }
    return Form::eventFilter(watched, e);
}

void TRetta2::Button2Click() { close(); }

// "Nästa avd", "Spara omgången" and the hidden "Nästa avd" button all open the next-race window.
void TRetta2::Button9Click() { Nesta->showModeless(); }

void TRetta2::Button6Click() { Rettningsinfo->showModal(); }

void TRetta2::Button8Click() { Ekonomi->showModeless(); }

// --- Grading ------------------------------------------------------------------

void TRetta2::Button1Click()
{
    // The counts of rows per number correct are filled and shown before the payouts are read, so
    // they appear even if a payout is rejected.
    GradeAllCoupons(G);
    for (int i = 0; i <= Races; ++i)
        NRett[i]->setText(QString::number(G.RowsByCorrect[i]));
    // payout[0] comes from the 8-correct field, payout[3] from the 5-correct field.
    int32 payout[4] = {};
    for (int i = 0; i < 4; ++i) {
        const QString text = UtdEdit[8 - i]->text();
        // The first field that is not a whole number stops grading with a message; no wins are
        // shown and Graded stays as it was.
        if (!ParseWholeNumber(text, payout[i])) {
            ShowMessage(NotWholeNumberMessage(text));
            return;
        }
    }
    // wins.win[i] follows the same order as payout, so win[0] goes to the 8-correct field.
    const GradingWins wins = ComputeWins(G.RowsByCorrect, payout);
    for (int i = 0; i < 4; ++i)
        VinstEdit[8 - i]->setText(QString::number(wins.win[i]));
    VinstSummaEdit->setText(QString::number(wins.sum));
    // Set only after every payout was accepted; the report buttons require it.
    G.Graded = 1;
}

void TRetta2::ClearWinFields()
{
    for (int c = 5; c <= 8; ++c)
        VinstEdit[c]->clear();
    VinstSummaEdit->clear();
    Reservin->hide();
    // Dropping the graded flag makes printing and saving refuse until "Rätta" is pressed again.
    G.Graded = 0;
}

void TRetta2::ClearGradingDisplay()
{
    ClearWinFields();
    if (Chans)
        Chans->ClearChanceResults();
    Visaantal->hide();
    for (QLabel* l : NRett)
        l->clear();
    for (int i = 1; i <= 4; ++i) {
        Vinstgrp[i]->clear();
        Vinstnr[i]->clear();
        Vinstrad[i]->clear();
    }
    // Blocks valueChanged, so resetting the scroll bar does not run ShowWinningRows.
    const QSignalBlocker quiet(ScrollBar1);
    ScrollBar1->setValue(1);
    // Row 0, the headings, is kept; rows are cleared only up to the coupon count and never past
    // the table's last row.
    for (int row = 1; row <= G.CouponCount && row < Rettlista->rowCount(); ++row)
        for (int col = 0; col <= 3; ++col)
            Rettlista->setItem(row, col, new QTableWidgetItem());
    Knappnesta->setEnabled(false);
}

void TRetta2::PrepareGrading()
{
    ResetCouponList();
    for (int i = 1; i <= 3; ++i)
        NRett[i]->clear();  // N7rett, N6rett, N5rett
    MarkCorrectRow();
}

// clearContents removes every item, headings included, so the headings are written again
// afterwards.
void TRetta2::ResetCouponList()
{
    Rettlista->clearContents();
    Rettlista->setRowCount(6);
    const char* headings[4] = {"  Kup", "  8 r", "  7 r", "   6 r"};
    for (int col = 0; col < 4; ++col)
        Rettlista->setItem(0, col, new QTableWidgetItem(QString::fromLatin1(headings[col])));
}

void TRetta2::PayoutExit(int correct)
{
    // Only the 7-, 6- and 5-correct fields are handled here; leaving the 8-correct field does
    // nothing.
    if (correct < 5 || correct > 7)
        return;
    // Maps 5, 6 and 7 correct to slots 1, 2 and 3 of G.Payouts.
    const int slot = correct - 4;
    // AcceptPayout is handed the stored value along with the field text and returns what is
    // stored; the field then shows that value as a plain number.
    G.Payouts[slot] = AcceptPayout(UtdEdit[correct]->text(), G.Payouts[slot]);
    const QString text = QString::number(G.Payouts[slot]);
    // Writing the field fires textChanged, which clears the shown wins, so it is rewritten only
    // when the stored number reads differently.
    if (UtdEdit[correct]->text() != text)
        UtdEdit[correct]->setText(text);
    if (Chans)
        Chans->ShowPayout(correct, false);
}

// --- Winners ----------------------------------------------------------------

void TRetta2::paintCorrectCell(int race, int nr, bool painted, int group)
{
    const int i = CorrectCells->indexOf(race, nr);
    // A painted cell shows the horse number on its group's colour and a blank cell stays white;
    // the caption alone marks which state a cell is in.
    if (painted)
        CorrectCells->setLook(i, QString::number(nr), Colours::Group(group), Colours::Black);
    else
        CorrectCells->setLook(i, QString(), Colours::White, Colours::Black);
}

void TRetta2::CorrectCellPressed(int race, int nr)
{
    // The race and horse clicked are stored for SelectWinner and the toggle routines, and the
    // shown results are cleared because a changed winner makes them stale.
    GradingClickRace = race;
    ClearGradingDisplay();
    GradingClickHorse = nr;
    SelectWinner();
}

void TRetta2::ToggleGradingCorrectCell()
{
    const int i = CorrectCells->indexOf(GradingClickRace, GradingClickHorse);
    // The cell's current state is read from whether its caption is empty, as set by
    // paintCorrectCell.
    const bool painted = !CorrectCells->cell(i).caption.isEmpty();
    paintCorrectCell(GradingClickRace, GradingClickHorse, !painted, GradingCellGroup);
}

// Three cases: no winner yet marks the clicked horse, clicking the marked winner unmarks it and
// leaves the race with no winner, and clicking another horse moves the mark. For example, with
// horse 5 the winner of race 2, clicking horse 9 paints 9 in its group, points the click at 5 to
// unpaint it, then restores 9.
void TRetta2::SelectWinner()
{
    const int r = GradingClickRace;
    const int n = GradingClickHorse;
    const int old = G.CorrectRow[r];
    if (old == 0) {
        GradingCellGroup = G.HorseGroups[r][0][n];
        ToggleGradingCorrectCell();
        G.CorrectRow[r] = static_cast<byte>(n);
    } else if (old == n) {
        ToggleGradingCorrectCell();
        G.CorrectRow[r] = 0;
    } else {
        G.CorrectRow[r] = static_cast<byte>(n);
        GradingCellGroup = G.HorseGroups[r][0][n];
        ToggleGradingCorrectCell();
        // Unpainting needs no group, so GradingCellGroup can stay that of the new winner.
        GradingClickHorse = old;
        ToggleGradingCorrectCell();
        GradingClickHorse = n;
    }
    // Only races 1 to 7 are mirrored on the chance window, and only while it exists.
    if (r <= 7 && Chans) {
        // The old chance mark is erased first, so at most one horse per race is marked there.
        if (G.ChanceCorrectRow[r] > 0) {
            Chans->PaintChanceCorrectCell(r, G.ChanceCorrectRow[r], 0);
            G.ChanceCorrectRow[r] = 0;
        }
        if (G.CorrectRow[r] > 0) {
            G.ChanceCorrectRow[r] = G.CorrectRow[r];
            Chans->PaintChanceCorrectCell(r, G.CorrectRow[r], G.HorseGroups[r][0][G.CorrectRow[r]]);
        }
    }
}

void TRetta2::MarkCorrectRow()
{
    // Repainted whole from CorrectRow, each winner in its horse's current group.
    for (int r = 1; r <= Races; ++r) {
        // A race with winner 0 gets every cell blank, and the group is only looked up for a start
        // number in range.
        const int w = G.CorrectRow[r];
        for (int n = 1; n <= MaxStartNr; ++n)
            paintCorrectCell(r, n, n == w, w >= 1 && w <= MaxStartNr ? G.HorseGroups[r][0][w] : 0);
    }
}

// --- Hidden parts -------------------------------------------------------------

void TRetta2::ScratchedCellPressed(int race, int nr)
{
    // Uses the same click fields as the winner grid, and likewise clears the shown results.
    GradingClickRace = race;
    ClearGradingDisplay();
    GradingClickHorse = nr;
    ToggleScratchedCell();
}

void TRetta2::ToggleScratchedCell()
{
    const int r = GradingClickRace;
    const int n = GradingClickHorse;
    // A flag of 1 becomes 0; any other value becomes 1.
    G.ScratchedFlags[r][n] = G.ScratchedFlags[r][n] == 1 ? 0 : 1;
    ScratchedCells->setCaption(ScratchedCells->indexOf(r, n), G.ScratchedFlags[r][n] == 1 ? QString::number(n) : QString());
}

void TRetta2::ReserveOrderCellClicked(int race, int position)
{
    // ClickReserveOrder updates G.ReserveOrder and returns the positions it changed; only those
    // cells are recaptioned.
    for (int p : ClickReserveOrder(G, race, position))
        ReserveOrderCells->setCaption(ReserveOrderCells->indexOf(race, p), QString::number(G.ReserveOrder[race][p]));
}

void TRetta2::ShowWinningRows()
{
    for (int i = 1; i <= 4; ++i) {
        Vinstgrp[i]->clear();
        Vinstnr[i]->clear();
        Vinstrad[i]->clear();
    }
    // The scroll value counts winning rows, not row numbers: a value of 3 shows the third to sixth
    // rows with 5 or more correct.
    const int first = ScrollBar1->value();
    // Row results are indexed from 1, so at most size - 1 rows can be read, and never more than
    // G.RowCount.
    const int rows = std::min<int>(G.RowCount, static_cast<int>(rowResults_.size()) - 1);
    int counted = 0, shown = 0;
    for (int k = 1; k <= rows && shown < 4; ++k) {
        // A row counts as winning at 5 or more correct picks.
        if (rowResults_[k] < 5)
            continue;
        ++counted;
        if (counted < first)
            continue;
        ++shown;
        QStringList picks;
        // Each race's pick goes through SubstitutePick before display, and the picks are joined
        // with commas.
        for (int r = 1; r <= Races; ++r)
            picks << QString::number(SubstitutePick(G, r, G.SingleRowCopy[r][k], MaxStartNr));
        Vinstgrp[shown]->setText(QString::number(rowResults_[k]));
        Vinstnr[shown]->setText(QString::number(k));
        Vinstrad[shown]->setText(picks.join(QLatin1Char(',')));
    }
}

// --- Report -------------------------------------------------------------------

void TRetta2::Button7Click()
{
    // Saving needs a graded round, so the report never shows wins from payouts that were changed
    // afterwards.
    if (G.Graded == 0) {
        ShowMessage(QStringLiteral("Rätta innan resultatet kan sparas."));
        return;
    }
    const QString chosen = GetSaveFileName(QStringLiteral("Resultatfil (*.txt)|*.txt"), ResultFileName);
    if (chosen.isEmpty())
        return;
    const QStringList lines = GradingReportLines(G, VinstSummaEdit->text());
    // The extension is added to the chosen name when needed, so the report is always saved as a
    // ".txt" file.
    const QString path = WithExtension(chosen, QStringLiteral(".txt"));
    // MaySaveOnto can decline the path, and then nothing is written.
    const auto onto = MaySaveOnto(path);
    if (!onto)
        return;
    QString error;
    // A failed write shows the error and keeps the remembered name.
    if (!TextFile::Write(*onto, lines, &error)) {
        ShowMessage(error);
        return;
    }
    // The dialog offers the report last written, not a name that was given up.
    ResultFileName = path;
}

void TRetta2::Button3Click()
{
    // Printing needs a graded round for the same reason as saving.
    if (G.Graded == 0) {
        ShowMessage(QStringLiteral("Rätta innan resultatet kan skrivas ut."));
        return;
    }
    const QString message = PrintGradingReport(G, VinstSummaEdit->text(), ReportFont);
    if (!message.isEmpty())
        ShowMessage(message);
}

void TRetta2::Button4Click()
{
    ChooseFont(ReportFont);
    // The chosen font is also handed to the shared printer.
    SharedPrinter::instance().setFont(ReportFont);
}

void TRetta2::Button5Click() { SharedPrinter::instance().askPrintDialog(); }
