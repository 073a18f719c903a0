/*
 * Builds and runs the win-chance window. The user picks one winner per race on a grid of races
 * 1..7 by start number, and the picks are stored in G.ChanceCorrectRow. Edit fields hold the
 * system's row count and the payouts for 7, 6 and 5 correct, both kept in G, and check boxes
 * choose which condition tests apply. Picking a winner, committing a field, clicking a connected
 * test box or a change of the model's single coupon clears the shown results. Button2Click
 * validates the inputs, runs ComputeChanceSums with a progress and abort callback, and writes the
 * texts from ChanceResultTexts into the panel.
 */
#include "grading/TChans.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "grading/Grading.h"
#include "grading/WinChance.h"
#include "mainwindow/Windows.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "platform/WaitCursor.h"
#include "reduction/Flerkupong.h"
#include "widgets/CellGrid.h"
#include "widgets/Colours.h"
#include "widgets/Labels.h"

namespace {

QCheckBox* MakeBox(QWidget* parent, const QString& name, const QString& text, const QRect& r, bool checked)
{
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(name);
    b->setGeometry(r);
    b->setChecked(checked);
    return b;
}

}  // namespace

// Adds one space for each bound from 10 to 10,000,000 that the value is below. For example, 4500
// is below four bounds and becomes "    4500", eight characters. A number of eight or more digits
// gets no space, and a negative value gets all seven.
QString ChancePayoutText(int32_t value)
{
    QString pad;
    for (int bound : {10000000, 1000000, 100000, 10000, 1000, 100, 10})
        if (value < bound)
            pad += QLatin1Char(' ');
    return pad + QString::number(value);
}

TChans::TChans(QWidget* parent)
    : Form(parent, QStringLiteral("Vinstchans och vinstchansvärde med reducerat system"), 734, 346,
           QColor(0, 0xA0, 0))
{
    setObjectName("TChans");
    // Chances worked out from the marks no longer hold when they change.
    connect(&Model(), &SystemModel::singleCouponChanged, this, &TChans::ClearChanceResults);
    setFont(ScreenFont("Arial", 10));
    QFont cellFont = ScreenFont("Arial", 10, true);

    MakeLabel(this, "Label1", QStringLiteral("Rätt rad"), QRect(40, 25, 254, 18), Qt::AlignCenter, Colours::Yellow);
    for (int n = 1; n <= MaxStartNr; ++n)
        MakeLabel(this, QStringLiteral("Kol%1").arg(n), QString::number(n), QRect(40 + 17 * (n - 1), 49, 16, 15),
                  Qt::AlignCenter, Colours::Yellow)
            ->setFont(ScreenFont("Arial", 8));
    // Each cell has a = race and b = start number; its name pads the number to two digits, so race
    // 3, number 7 is rr307.
    CorrectCells = new CellGrid(this);
    CorrectCells->setObjectName("CorrectCells");
    for (int r = 1; r <= 7; ++r) {
        MakeLabel(this, QStringLiteral("Avd%1").arg(r), QString::number(r), QRect(22, 66 + 17 * (r - 1), 15, 16),
                  Qt::AlignCenter, Colours::Yellow);
        for (int n = 1; n <= MaxStartNr; ++n)
            CorrectCells->addCell(QStringLiteral("rr%1%2").arg(r).arg(n, 2, 10, QLatin1Char('0')),
                                  QRect(40 + 17 * (n - 1), 66 + 17 * (r - 1), 16, 16), r, n);
    }
    CorrectCells->setAllFonts(cellFont);
    // Only a left press picks a winner; other buttons and all modifiers are ignored.
    connect(CorrectCells, &CellGrid::cellPressed, this, [this](int i, Qt::MouseButton b, Qt::KeyboardModifiers) {
        if (b == Qt::LeftButton)
            SelectChanceWinner(CorrectCells->cell(i).a, CorrectCells->cell(i).b);
    });
    const char* letters[4] = {"A", "B", "C", "D"};
    for (int g = 1; g <= Groups; ++g)
        MakeLabel(this, QStringLiteral("Grupp%1").arg(letters[g - 1]), QString::fromLatin1(letters[g - 1]),
                  QRect(40 + 12 * (g - 1), 192, 11, 14), Qt::AlignCenter, Colours::Group(g));

    // The result panel.
    QLabel* panel = MakeLabel(this, "Panel1", QString(), QRect(319, 25, 393, 164), Qt::AlignLeft, Colours::Yellow);
    MakeLabel(panel, "Rubrik", QStringLiteral("Vinstchans och värdet/rad oberoende av turen vid reduceringen"),
              QRect(8, 4, 380, 17));
    MakeLabel(panel, "Label2", QStringLiteral("Systemets radantal:"), QRect(8, 26, 130, 17));
    EditNRader = new QLineEdit(QStringLiteral("100"), panel);
    EditNRader->setObjectName("EditNRader");
    EditNRader->setGeometry(140, 24, 70, 21);
    // The field's value reaches G only when the event filter sees it lose focus, or when Beräkna
    // reads it again.
    EditNRader->installEventFilter(this);
    MakeLabel(panel, "Label3", QStringLiteral("Resultat"), QRect(8, 52, 60, 17));
    MakeLabel(panel, "Label4", QStringLiteral("Utdelning"), QRect(76, 52, 80, 17));
    MakeLabel(panel, "Label5", QStringLiteral("Chans / förväntat antal"), QRect(166, 52, 150, 17));
    MakeLabel(panel, "Label6", QStringLiteral("Värde [öre]"), QRect(318, 52, 72, 17));
    const QFont courier = ScreenFont("Courier New", 10);
    // Row i shows c = 7 - i correct, so the arrays indexed by c use only slots 5..7. The "correct"
    // property lets the event filter tell which payout field lost focus.
    for (int i = 0; i < 3; ++i) {
        const int c = 7 - i;
        const int y = 74 + 22 * i;
        MakeLabel(panel, QStringLiteral("Rad%1").arg(c), QStringLiteral("%1 rätt").arg(c), QRect(8, y, 60, 17));
        UtdEdit[c] = new QLineEdit(QStringLiteral("    0"), panel);
        UtdEdit[c]->setObjectName(QStringLiteral("Utd%1Edit").arg(c));
        UtdEdit[c]->setGeometry(76, y - 2, 80, 21);
        UtdEdit[c]->setFont(courier);
        UtdEdit[c]->setProperty("correct", c);
        UtdEdit[c]->installEventFilter(this);
        Lch[c] = MakeLabel(panel, QStringLiteral("Lch%1").arg(c), QString(), QRect(166, y, 140, 17));
        Lverde[c] = MakeLabel(panel, QStringLiteral("Lverde%1").arg(c), QString(), QRect(318, y, 60, 17),
                              Qt::AlignRight | Qt::AlignVCenter);
    }
    MakeLabel(panel, "Label7", QStringLiteral("Summa:"), QRect(166, 140, 80, 17));
    Lsumverde = MakeLabel(panel, "Lsumverde", QString(), QRect(318, 140, 60, 17), Qt::AlignRight | Qt::AlignVCenter);

    MakeLabel(this, "Label8", QStringLiteral("Vinstchansvärdet / insatsen:"), QRect(460, 203, 180, 17));
    Lprocentavinsats = MakeLabel(this, "Lprocentavinsats", QString(), QRect(640, 203, 70, 17), Qt::AlignLeft,
                                 Colours::Yellow);
    MakeLabel(this, "Label10", QStringLiteral("Antal beräknade rader:"), QRect(460, 266, 180, 17));
    Label9 = MakeLabel(this, "Label9", QStringLiteral("0"), QRect(640, 266, 80, 17));

    auto* box = new QGroupBox(QStringLiteral(" Räkna med "), this);
    box->setObjectName("GroupBox1");
    box->setGeometry(119, 195, 316, 110);
    MakeLabel(box, "Label11", QStringLiteral("villkor"), QRect(10, 18, 90, 17));
    MakeLabel(box, "Label12", QStringLiteral("tilläggsvillkor"), QRect(105, 18, 110, 17));
    MakeLabel(box, "Label13", QStringLiteral("gruppvillkor"), QRect(225, 18, 85, 17));
    CBVinnare = MakeBox(box, "CBVinnare", QStringLiteral("Vinnare"), QRect(10, 38, 90, 17), true);
    CBVillkor = MakeBox(box, "CBVillkor", QStringLiteral("Villkor"), QRect(10, 58, 90, 17), true);
    CBABCD = MakeBox(box, "CBABCD", QStringLiteral("ABCD"), QRect(10, 78, 90, 17), true);
    CBStartnr = MakeBox(box, "CBStartnr", QStringLiteral("Startnummer"), QRect(105, 38, 115, 17), false);
    CBChans = MakeBox(box, "CBChans", QStringLiteral("Poängvillkor"), QRect(105, 56, 115, 17), false);
    CBUtdelning = MakeBox(box, "CBUtdelning", QStringLiteral("Utdelningsintervall"), QRect(105, 74, 130, 17), false);
    CBOvrigt = MakeBox(box, "CBOvrigt", QStringLiteral("Övrigt"), QRect(105, 92, 115, 17), false);
    for (int i = 1; i <= 3; ++i) {
        cba[i] = MakeBox(box, QStringLiteral("cba%1").arg(i), QString::number(i), QRect(240, 18 + 20 * i, 50, 17), false);
        // The condition groups have no window to define them; the boxes stay off.
        cba[i]->setEnabled(false);
    }
    // Clicking one of these boxes clears results that were computed with the old choice of tests.
    for (QCheckBox* b : {CBVinnare, CBVillkor, CBABCD, CBStartnr, CBChans, CBOvrigt, cba[1], cba[2], cba[3]})
        connect(b, &QCheckBox::clicked, this, &TChans::ClearChanceResults);

    KnAvbryt = new QPushButton(QStringLiteral("Avbryt"), this);
    KnAvbryt->setObjectName("KnAvbryt");
    KnAvbryt->setGeometry(522, 229, 60, 25);
    Button2 = new QPushButton(QStringLiteral("Beräkna"), this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(588, 229, 60, 25);
    connect(Button2, &QPushButton::clicked, this, &TChans::Button2Click);
    Button1 = new QPushButton(QStringLiteral("Stäng"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(654, 229, 60, 25);
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
    Button3 = new QPushButton(QStringLiteral("Button3"), this);
    Button3->setObjectName("Button3");
    Button3->setGeometry(22, 360, 75, 25);
    connect(Button3, &QPushButton::clicked, this, &TChans::Button3Click);
    // lr[1..7] show the stored winner of each race when Button3 is clicked.
    for (int r = 1; r <= 7; ++r)
        lr[r] = MakeLabel(this, QStringLiteral("lr%1").arg(r), QString(), QRect(100 + 30 * r, 362, 25, 17));
}

void TChans::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    // Each showing reloads these four boxes from the model's condition switches, replacing
    // whatever was ticked before. The Vinnare, Villkor and ABCD boxes keep their state.
    CBStartnr->setChecked(Model().switchOn(ConditionSwitch::StartNr));
    CBChans->setChecked(Model().switchOn(ConditionSwitch::Points));
    CBUtdelning->setChecked(Model().switchOn(ConditionSwitch::Payout));
    CBOvrigt->setChecked(Model().switchOn(ConditionSwitch::Other));
}

bool TChans::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        // Focus lost to another window or to a popup does not commit. Other moves of focus, such
        // as Tab or a click within the window, run the field's exit handler.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == EditNRader)
                EditNRaderExit();
            else if (const QVariant c = watched->property("correct"); c.isValid())
                PayoutExit(c.toInt());
        }
    }
    return Form::eventFilter(watched, e);
}

void TChans::ClearChanceResults()
{
    // Only slots 5..7 exist in Lch and Lverde. The percentage and the row-count label are left as
    // they are.
    for (int c = 5; c <= 7; ++c) {
        Lch[c]->clear();
        Lverde[c]->clear();
    }
    Lsumverde->clear();
}

void TChans::PaintChanceCorrectCell(int race, int nr, int group)
{
    // A race and number that have no cell are ignored. The cell's caption, not G, decides whether
    // it is emptied or painted.
    const int i = CorrectCells->indexOf(race, nr);
    if (i < 0)
        return;
    if (!CorrectCells->cell(i).caption.isEmpty())
        CorrectCells->setLook(i, QString(), Colours::White, Colours::Black);
    else
        CorrectCells->setLook(i, QString::number(nr), Colours::Group(group), Colours::Black);
}

void TChans::SelectChanceWinner(int race, int nr)
{
    ClearChanceResults();
    // There are three cases. With no winner, nr is painted and stored. With the same winner, it is
    // unpainted and 0 is stored. With another winner, nr is stored and painted and the old cell is
    // unpainted. For example, race 2 with winner 5 and a click on 8 ends with 8 stored and painted
    // and 5 emptied.
    const int old = G.ChanceCorrectRow[race];
    const int group = G.HorseGroups[race][0][nr];
    if (old == 0) {
        PaintChanceCorrectCell(race, nr, group);
        G.ChanceCorrectRow[race] = static_cast<byte>(nr);
    } else if (old == nr) {
        PaintChanceCorrectCell(race, nr, group);
        G.ChanceCorrectRow[race] = 0;
    } else {
        G.ChanceCorrectRow[race] = static_cast<byte>(nr);
        PaintChanceCorrectCell(race, nr, group);
        // Group 0 is passed because an emptied cell takes no group colour.
        PaintChanceCorrectCell(race, old, 0);
    }
}

void TChans::EditNRaderExit()
{
    int32 v = 0;
    // Only a whole number from 1 to 1,000,000 is accepted. Text such as "0" or "abc" keeps the
    // previous G.ChanceRowCount, and the field is rewritten with the value in force either way.
    if (ParseWholeNumber(EditNRader->text(), v) && v >= 1 && v <= 1000000)
        G.ChanceRowCount = v;
    EditNRader->setText(QString::number(G.ChanceRowCount));
    ClearChanceResults();
}

void TChans::PayoutExit(int correct)
{
    // Correct 5..7 maps to Payouts slots 1..3. AcceptPayout is given the old value along with the
    // typed text.
    const int slot = correct - 4;
    G.Payouts[slot] = AcceptPayout(UtdEdit[correct]->text(), G.Payouts[slot]);
    ShowPayout(correct);
    ClearChanceResults();
}

void TChans::ShowPayout(int correct, bool aligned)
{
    // Fields exist only for 5, 6 and 7 correct; any other value does nothing.
    if (correct < 5 || correct > 7)
        return;
    const int32 v = G.Payouts[correct - 4];
    UtdEdit[correct]->setText(aligned ? ChancePayoutText(v) : QString::number(v));
}

void TChans::Button3Click()
{
    for (int r = 1; r <= 7; ++r)
        lr[r]->setText(QString::number(G.ChanceCorrectRow[r]));
}

void TChans::Button2Click()
{
    // The checks run in order and stop at the first failure: every race has a winner, then every
    // race has a horse with positive smart points, then every race has a horse with a group above
    // zero.
    for (int r = 1; r <= 7; ++r) {
        if (G.ChanceCorrectRow[r] == 0) {
            ShowMessage(QStringLiteral("Raden är inte komplett."));
            return;
        }
    }
    for (int r = 1; r <= 7; ++r) {
        bool points = false;
        for (int n = 1; n <= MaxStartNr; ++n)
            points = points || G.SmartPoints[r][n] > 0;
        if (!points) {
            ShowMessage(QStringLiteral("Det finns bara 0-poängare i någon avd."));
            return;
        }
    }
    ChanceTests tests;
    tests.winners = CBVinnare->isChecked();
    tests.conditions = CBVillkor->isChecked();
    tests.abcd = CBABCD->isChecked();
    tests.startNumbers = CBStartnr->isChecked();
    tests.points = CBChans->isChecked();
    tests.other = CBOvrigt->isChecked();
    // Without bet percentages the payout-interval box is unticked with a message, and the
    // computation still goes on.
    if (CBUtdelning->isChecked() && G.BetPercentLoaded == 0) {
        ShowMessage(QStringLiteral("Utdelningen kan inte beräknas då streckfördelningen saknas."));
        CBUtdelning->setChecked(false);
    }
    for (int r = 1; r <= 7; ++r) {
        bool marked = false;
        for (int n = 1; n <= MaxStartNr; ++n)
            marked = marked || G.HorseGroups[r][0][n] > 0;
        if (!marked) {
            ShowMessage(QStringLiteral("Ange hela raden."));
            return;
        }
    }
    KnAvbryt->show();
    ChanceSums sums;
    {
        // The wait cursor and the watcher live only for this block, so the cursor is back to
        // normal before any message below.
        WaitCursor wait;
        ConstructionWatcher watcher;
        QElapsedTimer sincePoll;
        sincePoll.start();
        // The callback updates Label9 on every 20000th kept row and polls the watcher at most once
        // every 15 ms. Returning true aborts the computation.
        sums = ComputeChanceSums(G, tests, [&](int64 kept, bool keptThis) {
            if (keptThis && kept % 20000 == 0)
                Label9->setText(QString::number(kept));
            if (sincePoll.elapsed() < 15)
                return false;
            sincePoll.restart();
            return watcher.stopRequested();
        });
    }
    KnAvbryt->hide();
    Label9->setText(QString::number(sums.kept));
    if (sums.aborted) {
        ShowMessage(QStringLiteral("Beräkningen avbruten."));
        return;
    }
    // The field is read again with the same 1..1,000,000 rule as EditNRaderExit, so a typed value
    // counts even when no focus-out committed it.
    int32 v = 0;
    if (ParseWholeNumber(EditNRader->text(), v) && v >= 1 && v <= 1000000)
        G.ChanceRowCount = v;
    ChanceTexts texts;
    if (!ChanceResultTexts(sums, G.Payouts, G.ChanceRowCount, texts)) {
        // Rows that weigh nothing give no chance and no value.
        for (int c = 5; c <= 7; ++c) {
            Lch[c]->setText(QStringLiteral("0"));
            Lverde[c]->setText(QStringLiteral("0"));
        }
        Lsumverde->setText(QStringLiteral("0"));
        Lprocentavinsats->setText(QStringLiteral(" 0 % "));
        return;
    }
    // texts index 0..2 hold 7, 6 and 5 correct, matching labels 7 - i.
    for (int i = 0; i < 3; ++i) {
        Lch[7 - i]->setText(texts.chance[i]);
        Lverde[7 - i]->setText(texts.value[i]);
    }
    Lsumverde->setText(texts.sum);
    Lprocentavinsats->setText(texts.percent);
}
