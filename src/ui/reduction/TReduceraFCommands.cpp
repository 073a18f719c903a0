// The smart-reduction window's commands: activation, "Visa avd", "Antal rader:",
// the points edits, the betting-percentage column, the fills, "Info" and the
// controls that no user reaches. The construction itself is in
// TReduceraFConstruction.cpp.

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolTip>

#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "mainwindow/Windows.h"
#include "platform/Dialogs.h"
#include "reduction/FormControls.h"
#include "reduction/RowCountField.h"
#include "reduction/SmartReduction.h"
#include "reduction/TInfoVchans.h"
#include "reduction/TInforeducering.h"
#include "reduction/TReduceraF.h"
#include "reduction/TSlump.h"
#include "widgets/CellGrid.h"
#include "widgets/ColourBlock.h"
#include "widgets/Colours.h"

using namespace Colours;

namespace {

QCheckBox* MakeCheck(QWidget* parent, const QString& name, const QString& caption, const QRect& r, bool on)
{
    // Check boxes and radio buttons are both built through MakeToggle, with the same name,
    // caption, rect and initial state.
    return MakeToggle<QCheckBox>(parent, name, caption, r, on);
}

QRadioButton* MakeRadio(QWidget* parent, const QString& name, const QString& caption, const QRect& r, bool on)
{
    return MakeToggle<QRadioButton>(parent, name, caption, r, on);
}

QLabel* MakeText(QWidget* parent, const QString& name, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // The label is sized to its text once, here, so a later longer text needs room set by the
    // caller, as LRader's minimum width does.
    l->move(x, y);
    l->adjustSize();
    return l;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& caption, const QRect& r)
{
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(QLatin1String(name));
    g->setGeometry(r);
    return g;
}

// Left edges of a race's column in the three share grids (1 betting, 2 unreduced, 3 reduced).
QRect ColumnRect(int column, int race)
{
    // Each rect covers one race column over all 15 rows: column 1 from x 796 on an 18-pixel pitch,
    // column 2 from 69 and any other from 496 on 21. Race 3 of column 2 starts at 69+42=111.
    switch (column) {
    case 1: return QRect(796 + 18 * (race - 1), 73, 18, 15 * 15);
    case 2: return QRect(69 + 21 * (race - 1), 72, 21, 15 * 15);
    default: return QRect(496 + 21 * (race - 1), 72, 21, 15 * 15);
    }
}

}  // namespace

void TReduceraF::BuildCommandControls()
{
    Button3 = MakeButton(this, "Button3", QStringLiteral("Beräkna"), QRect(60, 322, 60, 23));
    Button4 = MakeButton(this, "Button4", QStringLiteral("Överför till poäng"), QRect(123, 322, 112, 23));
    Button22 = MakeButton(this, "Button22", QStringLiteral("Insatsförd. till poäng"), QRect(258, 322, 112, 23));
    Button23 = MakeButton(this, "Button23", QStringLiteral("Neutral"), QRect(372, 322, 50, 23));
    Button10 = MakeButton(this, "Button10", QStringLiteral("Överför till poäng"), QRect(564, 322, 112, 23));
    Button20 = MakeButton(this, "Button20", QStringLiteral("Info"), QRect(418, 13, 40, 22));

    QGroupBox* visa = MakeGroup(this, "GroupBox5", QStringLiteral("Visa avd"), QRect(425, 306, 137, 56));
    for (int r = 1; r <= Races; ++r) {
        // Race 8's box is named CheckBox9, so CheckBox8 stays free for the name-hint box.
        const QString name = QStringLiteral("CheckBox%1").arg(r == 8 ? 9 : r);
        // Four boxes to a row: race 5 goes to x 8, y 34, from (r-1)%4 and (r-1)/4.
        VisaAvd[r] = MakeCheck(visa, name, QString::number(r),
                               QRect(8 + 32 * ((r - 1) % 4), 16 + 18 * ((r - 1) / 4), 30, 17), true);
    }

    QGroupBox* limits = MakeGroup(this, "GroupBox3", QStringLiteral("Aktiva begränsningar"), QRect(30, 381, 205, 84));
    CBVinnare = MakeCheck(limits, "CBVinnare", QStringLiteral("Vinnare"), QRect(8, 18, 95, 17), true);
    CBVillkor = MakeCheck(limits, "CBVillkor", QStringLiteral("Villkor"), QRect(8, 38, 95, 17), true);
    CBStartnr = MakeCheck(limits, "CBStartnr", QStringLiteral("Startnummer"), QRect(8, 58, 95, 17), false);
    CBChans = MakeCheck(limits, "CBChans", QStringLiteral("Poängvillkor"), QRect(105, 18, 95, 17), false);
    CBovrigt = MakeCheck(limits, "CBovrigt", QStringLiteral("Övrigt"), QRect(105, 38, 95, 17), false);
    // The ABCD box is made only to be hidden, and no pointer to it is kept.
    MakeCheck(limits, "CBABCD", QStringLiteral("ABCD-listan"), QRect(105, 58, 95, 17), false)->hide();

    QGroupBox* transfer =
        MakeGroup(this, "GroupBox4", QStringLiteral("Överför poängvillkor till poäng"), QRect(242, 381, 198, 84));
    MakeText(transfer, QStringLiteral("Label3"), QStringLiteral("Villkor nr"), 8, 22);
    Ecvnr = new QSpinBox(transfer);
    Ecvnr->setObjectName("Ecvnr");
    Ecvnr->setGeometry(62, 18, 46, 21);
    // Condition numbers run from 1 to 100, and EcvnrChange uses the value to index
    // PointsConditionComment.
    Ecvnr->setRange(1, 100);
    Ecvnr->setValue(1);
    Button9 = MakeButton(transfer, "Button9", QStringLiteral("Läs in"), QRect(114, 17, 60, 23));
    Ecvnrkomm = new QLineEdit(transfer);
    Ecvnrkomm->setObjectName("Ecvnrkomm");
    Ecvnrkomm->setGeometry(8, 50, 182, 21);
    Ecvnrkomm->setReadOnly(true);

    QGroupBox* system = MakeGroup(this, "GroupBox2", QStringLiteral("System"), QRect(446, 381, 168, 84));
    MakeText(system, QStringLiteral("Label1"), QStringLiteral("Antal rader:"), 8, 22);
    Editradantal = new QLineEdit(QStringLiteral("0"), system);
    Editradantal->setObjectName("Editradantal");
    Editradantal->setGeometry(80, 18, 60, 21);
    // At most five characters can be typed, so 99999 is the largest row count the field accepts as
    // digits.
    Editradantal->setMaxLength(5);
    MakeText(system, QStringLiteral("Label2"), QStringLiteral("Klara rader:"), 8, 50);
    LRader = MakeText(system, QStringLiteral("LRader"), QStringLiteral("0"), 80, 50);
    // Set because MakeText sized the label to "0"; longer counts need room.
    LRader->setMinimumWidth(60);
    // The extension of the present rows is never offered; "Nytt" stays chosen.
    MakeRadio(system, QStringLiteral("RBNytt"), QStringLiteral("Nytt"), QRect(8, 64, 50, 17), true)->hide();
    MakeRadio(system, QStringLiteral("RadioButton4"), QStringLiteral("Utöka till ..."), QRect(60, 64, 90, 17), false)
        ->hide();

    QGroupBox* difference = MakeGroup(this, "GroupBox1", QStringLiteral("Radskillnad"), QRect(620, 381, 108, 84));
    // Radskillnad 1 to 5 sit in rows of three, so k = 4 goes to x 8, y 46. Only 1 starts checked,
    // and MinskaknClick tests it.
    for (int k = 1; k <= 5; ++k)
        RBSkillnad[k] = MakeRadio(difference, QStringLiteral("RBSkillnad%1").arg(k), QString::number(k),
                                  QRect(8 + 32 * ((k - 1) % 3), 22 + 24 * ((k - 1) / 3), 30, 17), k == 1);

    Konstrueraknapp = MakeButton(this, "Konstrueraknapp", QStringLiteral("Konstruera system"), QRect(462, 476, 120, 25));
    KnAvbryt = MakeButton(this, "KnAvbryt", QStringLiteral("Avbryt"), QRect(605, 479, 48, 23));
    Button1 = MakeButton(this, "Button1", QStringLiteral("Stäng"), QRect(655, 479, 60, 23));

    // Out of reach: right of the client area, or never shown.
    RadioButton1 = MakeRadio(this, QStringLiteral("RadioButton1"), QStringLiteral("Streck"), QRect(796, 30, 60, 17), true);
    RadioButton2 =
        MakeRadio(this, QStringLiteral("RadioButton2"), QStringLiteral("Streck -100"), QRect(860, 30, 80, 17), false);
    Button2 = MakeButton(this, "Button2", QStringLiteral("Överför till poäng"), QRect(796, 322, 112, 23));
    MakeButton(this, "Button6", QStringLiteral("Info"), QRect(900, 13, 40, 22));
    MakeText(this, QStringLiteral("Label40"), QStringLiteral("S:a"), 772, 301);
    for (int r = 1; r <= Races; ++r) {
        // Race 8's sum label is named Label41 and the others ss1..ss7. All start as "  0" above
        // the betting columns.
        const QString name = r == 8 ? QStringLiteral("Label41") : QStringLiteral("ss%1").arg(r);
        BetSum[r] = MakeText(this, name, QStringLiteral("  0"), 796 + 18 * (r - 1), 301);
    }
    Button7 = MakeButton(this, "Button7", QStringLiteral("R-kod"), QRect(30, 322, 28, 23));
    Minskakn = MakeButton(this, "Minskakn", QStringLiteral("Minska antalet kuponger"), QRect(462, 530, 150, 23));
    // Button7 and Minskakn are connected through the click table below; the array holds them only
    // so they are hidden with the rest.
    QPushButton* hidden[] = {
        Button7,
        Minskakn,
        MakeButton(this, "Button8", QStringLiteral("Utdelningsintervall"), QRect(300, 476, 110, 23)),
        MakeButton(this, "Button12", QStringLiteral("Info"), QRect(418, 476, 40, 23)),
    };
    // Never made visible; it opens the help on packing single rows all the same.
    connect(hidden[3], &QPushButton::clicked, this, &TReduceraF::Button12Click);
    for (QPushButton* b : hidden)
        b->hide();
    for (int r = 1; r <= Races; ++r)
        MakeButton(this, r == 8 ? "Button21" : qPrintable(QStringLiteral("Button%1").arg(12 + r)),
                   QString::number(r), QRect(258 + 27 * (r - 1), 40, 27, 16))
            ->hide();
    // The box starts checked even though it is hidden, so FormActivate turns hints on whenever a
    // start list is imported.
    CheckBox8 = MakeCheck(this, QStringLiteral("CheckBox8"),
                          QStringLiteral("Visa häst- och kusknamn när muspekaren är över startnr"),
                          QRect(69, 40, 300, 17), true);
    CheckBox8->hide();

    // Covers that hide a race's share columns while its "Visa avd" box is cleared.
    for (int r = 1; r <= Races; ++r)
        for (int c = 1; c <= 3; ++c) {
            // Each cover takes the window's background colour and one race column's rect, so when
            // shown and raised it blanks that column in one grid.
            QWidget* cover = MakeColourBlock(this, ColumnRect(c, r), LightCream);
            cover->setObjectName(QStringLiteral("Lock%1%2").arg(r).arg(c));
            cover->hide();
            // Index 0 of each dimension is left empty; races run 1 to 8 and columns 1 to 3.
            Lock[r][c] = cover;
        }

    for (int r = 1; r <= Races; ++r) {
        connect(VisaAvd[r], &QCheckBox::clicked, this, [this, r] { VisaAvdClick(r); });
        for (int h = 1; h <= MaxStartNr; ++h) {
            // The property packs race and start number as race*100+h, so race 3, horse 12 gives
            // 312. eventFilter splits it back with /100 and %100, which holds while start numbers
            // stay below 100.
            PointsEdit[r][h]->setProperty("pointsCode", r * 100 + h);
            // Filtering each edit lets its focus loss reach eventFilter as an exit.
            PointsEdit[r][h]->installEventFilter(this);
        }
    }
    Editradantal->installEventFilter(this);
    // The reduced grid is filtered for its tooltip events only.
    ReducedGrid->installEventFilter(this);
    connect(Editradantal, &QLineEdit::textChanged, this, [this] { EditradantalChange(); });
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    connect(Ecvnr, &QSpinBox::valueChanged, this, [this] { EcvnrChange(); });
    connect(CheckBox8, &QCheckBox::clicked, this, [this] { CheckBox8Click(); });
    // A table of buttons and their member handlers keeps the connects in one loop. Every button
    // must already exist, so this comes after all the MakeButton calls above.
    const struct {
        QPushButton* button;
        void (TReduceraF::*handler)();
    } clicks[] = {
        {Button3, &TReduceraF::Button3Click},   {Button4, &TReduceraF::Button4Click},
        {Button22, &TReduceraF::Button22Click}, {Button23, &TReduceraF::Button23Click},
        {Button10, &TReduceraF::Button10Click}, {Button2, &TReduceraF::Button2Click},
        {Button9, &TReduceraF::Button9Click},   {Konstrueraknapp, &TReduceraF::KonstrueraknappClick},
        {KnAvbryt, &TReduceraF::KnAvbrytClick}, {Button1, &TReduceraF::Button1Click},
        {Button20, &TReduceraF::Button20Click}, {Button7, &TReduceraF::Button7Click},
        {Minskakn, &TReduceraF::MinskaknClick},
    };
    for (const auto& c : clicks)
        connect(c.button, &QPushButton::clicked, this, c.handler);
}

bool TReduceraF::event(QEvent* e)
{
    // FormActivate runs before the base class sees the activation, so the edits are reloaded from
    // G whenever the window comes to the front.
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return Form::event(e);
}

bool TReduceraF::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        // Leaving a field; losing the focus with the whole window is no exit.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        // Tabbing or clicking into another field counts as an exit; a window switch or a popup
        // does not.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == Editradantal) {
                EditradantalExit();
            } else if (const QVariant code = watched->property("pointsCode"); code.isValid()) {
                PointsEditExit(code.toInt() / 100, code.toInt() % 100);
            }
        }
    } else if (e->type() == QEvent::ToolTip && watched == ReducedGrid) {
        auto* help = static_cast<QHelpEvent*>(e);
        // cellAt gives the cell under the pointer, or a negative index over no cell.
        const QString hint = ReducedShareHint(ReducedGrid->cellAt(help->pos()));
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, ReducedGrid);
        // The event is consumed in both branches, so Qt shows no tooltip of its own for the grid.
        return true;
    }
    return Form::eventFilter(watched, e);
}

void TReduceraF::FormActivate()
{
    // Hints are on only when the box is checked and StartListImported is 1; otherwise the flag is
    // 0.
    G.HorseNameHints = (CheckBox8->isChecked() && G.StartListImported == 1) ? 1 : 0;
    SetHorseNameHint();
    // Every points edit is rewritten from SmartPoints, so the edits match G after each activation.
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            PointsEdit[r][h]->setText(QString::number(G.SmartPoints[r][h]));
    // The column drawn depends on ScaledBetShareMode: 1 gives the scaled shares and anything else
    // the plain percentages.
    CheckBetPercentLoaded(G);
    if (G.ScaledBetShareMode == 1)
        ShowScaledBetPercentColumn();
    else
        ShowBetPercentColumn();
    // EcvnrChange is called explicitly because setValue(1) on a box already at 1 emits no
    // valueChanged, and the comment must still be shown.
    Ecvnr->setValue(1);
    EcvnrChange();
    // Only these three boxes are refreshed from the model's switches; CBVinnare and CBVillkor keep
    // their state.
    CBStartnr->setChecked(Model().switchOn(ConditionSwitch::StartNr));
    CBChans->setChecked(Model().switchOn(ConditionSwitch::Points));
    CBovrigt->setChecked(Model().switchOn(ConditionSwitch::Other));
}

void TReduceraF::SetHorseNameHint()
{
    // Only r11 ever carries a hint: the name of race 1's horse 1.
    ReducedGrid->setProperty("r11Hint", G.HorseName[1][1]);
}

QString TReduceraF::ReducedShareHint(int index) const
{
    // The hint is empty when hints are off, when the pointer is over no cell, or when it is over
    // any cell but r11.
    if (G.HorseNameHints != 1 || index < 0 || index != ReducedGrid->indexOf(QStringLiteral("r11")))
        return {};
    return ReducedGrid->property("r11Hint").toString();
}

void TReduceraF::VisaAvdClick(int race)
{
    const bool show = VisaAvd[race]->isChecked();
    // A cleared race hides its 15 points edits, and its three covers take their place in the share
    // grids.
    for (int h = 1; h <= MaxStartNr; ++h)
        PointsEdit[race][h]->setVisible(show);
    for (int c = 1; c <= 3; ++c) {
        Lock[race][c]->setVisible(!show);
        if (!show)
            Lock[race][c]->raise();
    }
}

void TReduceraF::EditradantalChange() { RowCountFieldChange(Editradantal); }

void TReduceraF::EditradantalExit() { RowCountFieldExit(Editradantal); }

void TReduceraF::PointsEditExit(int race, int startNr)
{
    QLineEdit* e = PointsEdit[race][startNr];
    // The edit's text is replaced by what AcceptSmartPointsEdit returns for the packed code, for
    // example 812 for race 8, horse 12, with a ModifiedWatch on SmartPoints held across the call.
    const ModifiedWatch watch(G.SmartPoints);
    e->setText(AcceptSmartPointsEdit(G, race * 100 + startNr, e->text()));
}

void TReduceraF::ShowReducedShare()
{
    // The table is zeroed and index 0 is unused. A false return leaves the grid's old captions in
    // place.
    int shares[9][16] = {};
    if (!ReducedShares(G, shares))
        return;
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            ReducedGrid->setCaption(ReducedGrid->indexOf(r, h), QString::number(shares[r][h]));
}

void TReduceraF::ShowBetPercentColumn()
{
    const bool loaded = G.BetPercentLoaded == 1;
    for (int r = 1; r <= Races; ++r) {
        int sum = 0;
        for (int h = 1; h <= MaxStartNr; ++h) {
            QString t = loaded ? G.BetPercentText[r][h] : QStringLiteral("  0");
            // A one-character text gains two leading spaces, so "7" becomes "  7" while "12" stays
            // as it is.
            if (t.size() == 1)
                t.prepend(QStringLiteral("  "));
            BetGrid->setCaption(BetGrid->indexOf(r, h), t);
            // The sum is added even when nothing is loaded, but it is shown only when loaded;
            // otherwise "  0" is shown.
            sum += G.BetPercent[r][h];
        }
        BetSum[r]->setText(loaded ? QString::number(sum) : QStringLiteral("  0"));
    }
}

void TReduceraF::ShowScaledBetPercentColumn()
{
    const bool loaded = G.BetPercentLoaded == 1;
    // When nothing is loaded the cells keep their old captions and only the sums are set to "  0".
    if (loaded) {
        ComputeScaledBetShares(G);
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h) {
                QString t;
                // Horses with no bet percent get an empty caption; the others show their scaled
                // share, padded like the plain column.
                if (G.BetPercent[r][h] > 0) {
                    t = QString::number(G.ScaledBetShare[r][h]);
                    if (t.size() == 1)
                        t.prepend(QStringLiteral("  "));
                }
                BetGrid->setCaption(BetGrid->indexOf(r, h), t);
            }
    }
    for (int r = 1; r <= Races; ++r)
        BetSum[r]->setText(loaded ? QStringLiteral("100") : QStringLiteral("  0"));
}

void TReduceraF::RadioButton1Click()
{
    // The column is redrawn only when the mode actually changes, so a repeat click does nothing.
    if (G.ScaledBetShareMode == 1) {
        G.ScaledBetShareMode = 0;
        ShowBetPercentColumn();
    }
}

void TReduceraF::RadioButton2Click()
{
    if (G.ScaledBetShareMode == 0) {
        G.ScaledBetShareMode = 1;
        ShowScaledBetPercentColumn();
    }
}

void TReduceraF::SetPointsEdits(bool padded)
{
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            const int v = G.SmartPoints[r][h];
            // The betting-column and condition fills show padded numbers; the percent and neutral
            // fills show plain ones.
            PointsEdit[r][h]->setText(padded ? PaddedNumber(v) : QString::number(v));
        }
}

namespace {
// Points from what a share grid shows: every horse takes the number of its
// cell, and its edit the cell's caption as it stands.
void TakeShownShares(const CellGrid* grid, QLineEdit* const edits[9][16])
{
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            int v = 0;
            // An unreadable caption counts as 0.
            if (!ReadWholeNumber(grid->cell(grid->indexOf(r, h)).caption, v))
                v = 0;
            // The value is clamped before the byte store, so a caption of 140 stores 100 and a
            // negative one stores 0.
            G.SmartPoints[r][h] = static_cast<byte>(std::clamp(v, 0, 100));
        }
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            edits[r][h]->setText(grid->cell(grid->indexOf(r, h)).caption);
}
}  // namespace

void TReduceraF::Button4Click()
{
    const ModifiedWatch watch(G.SmartPoints);
    // Points are taken from the unreduced grid; Button10Click does the same from the reduced grid.
    TakeShownShares(ShareGrid, PointsEdit);
}

void TReduceraF::Button10Click()
{
    const ModifiedWatch watch(G.SmartPoints);
    TakeShownShares(ReducedGrid, PointsEdit);
}

void TReduceraF::Button2Click()
{
    const ModifiedWatch watch(G.SmartPoints);
    FillPointsFromBetColumn(G);
    SetPointsEdits(true);
}

void TReduceraF::Button22Click()
{
    const ModifiedWatch watch(G.SmartPoints);
    FillPointsFromBetPercent(G);
    SetPointsEdits(false);
}

void TReduceraF::Button23Click()
{
    const ModifiedWatch watch(G.SmartPoints);
    FillPointsNeutral(G);
    SetPointsEdits(false);
}

void TReduceraF::Button9Click()
{
    const ModifiedWatch watch(G.SmartPoints);
    // The condition number comes straight from the spin box, so it lies in 1..100.
    FillPointsFromCondition(G, Ecvnr->value());
    SetPointsEdits(true);
}

// Indexed by the spin value, which the box's range keeps within 1..100.
void TReduceraF::EcvnrChange() { Ecvnrkomm->setText(G.PointsConditionComment[Ecvnr->value()]); }

void TReduceraF::Button1Click() { close(); }

void TReduceraF::Button20Click() { InfoVchans->showModeless(); }

void TReduceraF::Button7Click() { Slump->showModal(); }

void TReduceraF::Button12Click() { Inforeducering->showModeless(); }

void TReduceraF::MinskaknClick()
{
    // Warns only when a row difference other than 1 is chosen; with 1 chosen nothing happens.
    if (!RBSkillnad[1]->isChecked())
        ShowMessage(QStringLiteral(
            "Antalet kuponger kan inte bli färre än antalet rader om minsta radskillnaden är mer än 1."));
}

void TReduceraF::CheckBox8Click()
{
    // A click sets hints from the box alone, without the StartListImported test that FormActivate
    // applies.
    G.HorseNameHints = CheckBox8->isChecked() ? 1 : 0;
    SetHorseNameHint();
}
