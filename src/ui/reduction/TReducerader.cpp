/*
 * Lets the user enter a win chance for every horse in every race, view them as percentages, and
 * build single rows from them. Each line edit in the grid writes through ChanceChange into
 * G.SmartPoints and the race sums. Leaving a field puts the stored number back into it. A percent
 * panel covers the grid until "Inmatning" hides it again. "Konstruera" gathers the checkboxes and
 * radio buttons into a SingleRowSettings and hands it to ConstructSingleRows, with a
 * SingleRowWatch that keeps the count label current and passes on a stop request. The flag
 * constructing_ blocks a second run and any activation refresh while rows are drawn.
 */
#include "reduction/TReducerader.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

#include "core/FileReader.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "core/TextFile.h"
#include "grading/DialogReturn.h"
#include "mainwindow/Windows.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "platform/WaitCursor.h"
#include "reduction/Flerkupong.h"
#include "reduction/FormControls.h"
#include "reduction/RowCountField.h"
#include "reduction/SingleRowLook.h"
#include "reduction/SingleRows.h"
#include "reduction/TSlump.h"
#include "widgets/ColourBlock.h"
#include "widgets/SpinEdit.h"
#include "widgets/TextLabel.h"

using namespace Colours;

namespace {

// Sets both Base, which a line edit paints, and Window, which labels and frames paint, so one call
// serves either kind of widget; autoFillBackground makes a label or plain widget actually fill
// with the Window colour.
void SetBackground(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, colour);
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// A label in bold Arial on a colour of its own (the window's when none).
QLabel* MakeCell(QWidget* parent, const QString& name, const QString& text, const QRect& r, const QColor& back,
                 Qt::Alignment align = Qt::AlignCenter)
{
    QLabel* l = MakeBoxLabel(parent, name, text, r, back, align);
    l->setFont(ScreenFont("Arial", 9, true));
    return l;
}

// Draws while a left press anywhere stops it: the window system gets a look in
// a few dozen times a second, with every other input held back.
class SingleRowWatch : public SingleRowObserver {
public:
    // Both clocks start here, so no stop poll happens in the first 15 ms and no count repaint in
    // the first 30 ms after the watch is made.
    explicit SingleRowWatch(TReducerader* w) : w_(w)
    {
        poll_.start();
        paint_.start();
    }

    // Shows the count label, starting at the number the construction reports before it draws,
    // together with "Avbryt".
    void started(std::int32_t present) override
    {
        w_->LKlaraRader->show();
        w_->LRader->setText(QString::number(present));
        w_->LRader->show();
        w_->KnAvbryt->show();
    }

    // Repaints the count at most once every 30 ms; counts kept in between are never shown, and
    // KnKonstrueraClick writes the final count afterwards. repaint() paints at once instead of
    // waiting for the event loop.
    void kept(std::int32_t n) override
    {
        if (paint_.elapsed() < 30)
            return;
        w_->LRader->setText(QString::number(n));
        w_->LRader->repaint();
        paint_.restart();
    }

    // Asks the ConstructionWatcher at most once every 15 ms and answers false in between, so a
    // left press is noticed on the first call after that gap has passed.
    bool stopRequested() override
    {
        if (poll_.elapsed() < 15)
            return false;
        poll_.restart();
        return watcher_.stopRequested();
    }

private:
    TReducerader* w_;
    ConstructionWatcher watcher_;
    QElapsedTimer poll_;
    QElapsedTimer paint_;
};

}  // namespace

// The Build steps fill Chance before the tab-order loop runs. Tab then goes from "Tillbaka"
// through the chance fields one race at a time, starting at race 1, horse 1.
TReducerader::TReducerader(QWidget* parent)
    : Form(parent, QStringLiteral("Beräkna enkelrader"), 580, 446, SingleRowWindowColour())
{
    setObjectName("Reducerader");
    setFont(ScreenFont("MS Sans Serif", 8));
    Kn1 = MakeButton(this, "Kn1", QStringLiteral("Tillbaka"), QRect(476, 383, 72, 23));
    BuildGrid();
    BuildPercentPanel();
    BuildSettings();
    BuildRightSide();
    dialogReturn_ = new DialogReturnWatch(this);
    QWidget* previous = Kn1;
    for (int r = 1; r <= SingleRowRaces; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            setTabOrder(previous, Chance[r][h]);
            previous = Chance[r][h];
        }
}

// Horse h of race r sits at x = 78 + 26·(h−1) and y = 68 + 21·(r−1); for example race 2, horse 3
// is at (130, 89). The header labels and the sum cells follow the same 26- and 21-pixel steps.
void TReducerader::BuildGrid()
{
    MakeColourBlock(this, QRect(77, 49, 427, 20), Maroon)->setObjectName("Shape2");
    for (int h = 1; h <= MaxStartNr; ++h)
        MakeCell(this, QStringLiteral("Label%1").arg(14 + h), QString::number(h), QRect(79 + 26 * (h - 1), 51, 24, 17),
                 SingleRowWindowColour());
    LSumma = MakeCell(this, QStringLiteral("LSumma"), QStringLiteral("S:a"), QRect(469, 51, 33, 17), Yellow);
    KnNoll = MakeButton(this, "KnNoll", QStringLiteral("0"), QRect(32, 49, 22, 19));
    KnEtt = MakeButton(this, "KnEtt", QStringLiteral("1"), QRect(55, 49, 22, 19));

    MakeColourBlock(this, QRect(30, 68, 519, 148), Maroon)->setObjectName("Shape1");
    for (int r = 1; r <= SingleRowRaces; ++r) {
        const int top = 70 + 21 * (r - 1);
        const QString avd = QStringLiteral("Avd %1").arg(r);
        MakeCell(this, QStringLiteral("Label%1").arg(r), avd, QRect(33, top, 43, 18), SingleRowWindowColour());
        MakeCell(this, QStringLiteral("Label%1").arg(7 + r), avd, QRect(504, top, 42, 18), SingleRowWindowColour());
        for (int h = 1; h <= MaxStartNr; ++h) {
            auto* e = new QLineEdit(QStringLiteral("0"), this);
            e->setObjectName(QStringLiteral("p%1%2").arg(r).arg(h));
            e->setGeometry(78 + 26 * (h - 1), 68 + 21 * (r - 1), 25, r == 1 && h == 1 ? 22 : 21);
            // Only the fields of race 1 limit their text to three characters.
            if (r == 1)
                e->setMaxLength(3);
            if (r == 1 && h == 1)
                e->setFont(ScreenFont("Arial", 8));
            e->setTextMargins(0, 0, 0, 0);
            // The code lets eventFilter find the cell again: race 3, horse 12 gives 312, and 312 /
            // 100 = 3, 312 % 100 = 12. This needs MaxStartNr to stay below 100.
            e->setProperty("chanceCode", r * 100 + h);
            e->installEventFilter(this);
            SetBackground(e, SingleRowWindowColour());
            // r and h are captured by value, so each field reports its own cell.
            connect(e, &QLineEdit::textChanged, this, [this, r, h] { ChanceChange(r, h); });
            Chance[r][h] = e;
        }
        RaceSum[r] = MakeCell(this, QStringLiteral("LSumma%1").arg(r), QStringLiteral("0"), QRect(469, top, 33, 18),
                              Yellow);
    }
    connect(KnNoll, &QPushButton::clicked, this, &TReducerader::KnNollClick);
    connect(KnEtt, &QPushButton::clicked, this, &TReducerader::KnEttClick);
}

void TReducerader::BuildPercentPanel()
{
    // The panel lies over the grid of line edits. It stays hidden until KnProcentClick shows and
    // raises it above them.
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(32, 68, 515, 147);
    SetBackground(Panel1, Maroon);
    // Indexed by race from 1; index 0 is never read. The seven names bound SingleRowRaces to at
    // most 7.
    const char* left[] = {"", "Label81", "Label82", "Label83", "Label84", "Label101", "Label118", "Label135"};
    for (int r = 1; r <= SingleRowRaces; ++r) {
        const int top = 2 + 21 * (r - 1);
        const QString avd = QStringLiteral("Avd %1").arg(r);
        MakeCell(Panel1, QLatin1String(left[r]), avd, QRect(0, top, 42, 18), SingleRowWindowColour());
        MakeCell(Panel1, QStringLiteral("Label%1").arg(151 + r), avd, QRect(473, top, 42, 18),
                 SingleRowWindowColour());
        for (int h = 1; h <= MaxStartNr; ++h) {
            // Horse 3 of race 6 gets the name "l63"; every other label gets "L" plus race and
            // horse.
            const QString name = r == 6 && h == 3 ? QStringLiteral("l63") : QStringLiteral("L%1%2").arg(r).arg(h);
            QLabel* l = MakeBoxLabel(Panel1, name, QStringLiteral("11"), QRect(47 + 26 * (h - 1), top, 24, 18),
                                     SingleRowWindowColour(), Qt::AlignCenter);
            l->setFont(ScreenFont("Arial", 8));
            Percent[r][h] = l;
        }
        LProc[r] = MakeCell(Panel1, QStringLiteral("LProc%1").arg(r), QStringLiteral("100"), QRect(437, top, 33, 18),
                            SingleRowWindowColour());
    }

    QLabel* title = MakeTextLabel(this, QStringLiteral("Label30"),
                                  QStringLiteral("Ange vinstchanserna, 0 - 100. Chanserna omräknas automatiskt till procent."),
                                  38, 6);
    title->setFont(ScreenFont("Arial", 10));
    title->adjustSize();
    KnInmatning = MakeButton(this, "KnInmatning", QStringLiteral("Inmatning"), QRect(78, 27, 61, 19));
    // The input view is what opens first, so "Inmatning" starts disabled. It and "Visa procent"
    // are then enabled in turn by KnProcentClick and ResetReduceradePanel.
    KnInmatning->setEnabled(false);
    KnProcent = MakeButton(this, "KnProcent", QStringLiteral("Visa procent"), QRect(139, 27, 72, 19));
    Button4 = MakeButton(this, "Button4", QStringLiteral("Visa streckfördelningen i det oreducerade systemet"),
                         QRect(211, 27, 256, 19));
    connect(KnInmatning, &QPushButton::clicked, this, &TReducerader::KnInmatningClick);
    connect(KnProcent, &QPushButton::clicked, this, &TReducerader::KnProcentClick);
}

void TReducerader::BuildSettings()
{
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel2");
    panel->setGeometry(31, 230, 334, 199);
    panel->setFrameShape(QFrame::Box);

    auto* limits = new QGroupBox(QStringLiteral(" Aktiva begränsningar "), panel);
    limits->setObjectName("GroupBox3");
    limits->setGeometry(15, 9, 122, 173);
    // Each entry fills the member its box points to; the boxes go down the group 24 pixels apart,
    // starting at y = 22.
    const struct {
        QCheckBox** box;
        const char* name;
        const char* caption;
        bool on;
    } boxes[] = {
        {&CBVinnare, "CBVinnare", "Vinnare", true},        {&CBVillkor, "CBVillkor", "Villkor", true},
        {&CBABCD, "CBABCD", "ABCD-listan", true},          {&CBStartnr, "CBStartnr", "Startnummer", true},
        {&CBChans, "CBChans", "Chans/poäng", false},       {&CBOvrigt, "CBOvrigt", "Övrigt", false},
    };
    int y = 22;
    for (const auto& b : boxes) {
        *b.box = MakeToggle<QCheckBox>(limits, QLatin1String(b.name), QString::fromUtf8(b.caption),
                                       QRect(10, y, 105, 17), b.on);
        y += 24;
    }

    auto* difference = new QGroupBox(QStringLiteral(" Radskillnad "), panel);
    difference->setObjectName("GroupBox1");
    difference->setGeometry(152, 9, 163, 39);
    // Difference k sits at x = 8 + 31·(k−1); difference 2 is checked from the start.
    for (int k = 1; k <= 5; ++k)
        RBSkillnad[k] = MakeToggle<QRadioButton>(difference, QStringLiteral("RBSkillnad%1").arg(k), QString::number(k),
                                                 QRect(8 + 31 * (k - 1), 17, 30, 17), k == 2);

    auto* system = new QGroupBox(QStringLiteral(" System  "), panel);
    system->setObjectName("RBUtoka");
    system->setGeometry(152, 55, 163, 62);
    RBNytt = MakeToggle<QRadioButton>(system, QStringLiteral("RBNytt"), QStringLiteral("Nytt"), QRect(8, 16, 50, 17),
                                      true);
    RadioButton6 = MakeToggle<QRadioButton>(system, QStringLiteral("RadioButton6"), QStringLiteral("Utöka till ..."),
                                            QRect(60, 16, 98, 17), false);
    MakeTextLabel(system, QStringLiteral("Label32"), QStringLiteral("Antal rader:"), 8, 36);
    // The field is parented to the panel but placed at panel coordinates inside the "System"
    // group's area. The event filter makes its focus loss run EditradantalExit.
    Editradantal = new QLineEdit(QStringLiteral("0"), panel);
    Editradantal->setObjectName("Editradantal");
    Editradantal->setGeometry(248, 84, 42, 23);
    Editradantal->setMaxLength(5);
    Editradantal->installEventFilter(this);

    LKlaraRader = MakeTextLabel(panel, QStringLiteral("LKlaraRader"), QStringLiteral("Klara rader:"), 153, 131);
    LRader = MakeTextLabel(panel, QStringLiteral("LRader"), QStringLiteral("0"), 215, 131);
    LRader->setMinimumWidth(48);
    // The count labels and "Avbryt" stay hidden until a construction starts, or until FormActivate
    // finds rows already built.
    LKlaraRader->hide();
    LRader->hide();
    KnAvbryt = MakeButton(panel, "KnAvbryt", QStringLiteral("Avbryt"), QRect(265, 129, 49, 20));
    KnAvbryt->hide();
    KnRKod = MakeButton(panel, "KnRKod", QStringLiteral("R-kod"), QRect(153, 160, 52, 23));
    KnKonstruera = MakeButton(panel, "KnKonstruera", QStringLiteral("Konstruera"), QRect(206, 160, 109, 23));

    connect(Editradantal, &QLineEdit::textChanged, this, &TReducerader::EditradantalChange);
    connect(KnRKod, &QPushButton::clicked, this, &TReducerader::KnRKodClick);
    connect(KnKonstruera, &QPushButton::clicked, this, &TReducerader::KnKonstrueraClick);
    // "Avbryt", "Nytt" and "Utöka till ..." have no command: the construction
    // reads the radio buttons, and any left press stops it.
}

void TReducerader::BuildRightSide()
{
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel3");
    panel->setGeometry(381, 230, 167, 105);
    panel->setFrameShape(QFrame::Box);
    MakeTextLabel(panel, QStringLiteral("Label33"), QStringLiteral("Hämta siffror från chans/poäng"), 8, 6);
    MakeTextLabel(panel, QStringLiteral("Label34"), QStringLiteral("Villkor nr"), 8, 34);
    // The condition number runs from 1 to 100; its comment is shown read-only in Ecvnrkomm through
    // EcvnrChange.
    Ecvnr = new SpinEdit(panel, QStringLiteral("Ecvnr"), QRect(62, 30, 45, 21), 1, 100, 3);
    Ecvnr->setValue(1);
    Button1 = MakeButton(panel, "Button1", QStringLiteral("Läs in"), QRect(112, 29, 48, 23));
    Ecvnrkomm = new QLineEdit(panel);
    Ecvnrkomm->setObjectName("Ecvnrkomm");
    Ecvnrkomm->setGeometry(8, 68, 151, 21);
    Ecvnrkomm->setReadOnly(true);

    // Shows the heading of a distribution read by Button3Click. The commands that set chances in
    // other ways clear it.
    Label31 = MakeBoxLabel(this, QStringLiteral("Label31"), QString(), QRect(383, 341, 163, 14));
    Button3 = MakeButton(this, "Button3", QStringLiteral("Läs in streckfördelningen"), QRect(382, 359, 166, 23));
    Button2 = MakeButton(this, "Button2", QStringLiteral("Se raderna"), QRect(382, 383, 93, 23));
    Button5 = MakeButton(this, "Button5", QStringLiteral("Systemets streckfördelning"), QRect(382, 407, 166, 23));

    connect(Ecvnr, &SpinEdit::changed, this, &TReducerader::EcvnrChange);
    connect(Button1, &QPushButton::clicked, this, &TReducerader::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TReducerader::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TReducerader::Button2Click);
    connect(Kn1, &QPushButton::clicked, this, &TReducerader::Kn1Click);
}

// Example: on a 1920×1080 screen at (0, 0), a 586×480 window gets x = round(960 − 293) = 667 and y
// = round(540 − 240 + 55) = 355.
QPoint TReducerader::firstPlace(const QSize& outer) const
{
    // Centred across the screen it opens on and 55 pixels below its middle,
    // wherever the main window lies on it.
    const QRect s = ScreenOf(this).full;
    return {s.left() + static_cast<int>(std::nearbyint(s.width() / 2.0 - outer.width() / 2.0)),
            s.top() + static_cast<int>(std::nearbyint(s.height() / 2.0 - outer.height() / 2.0 + 55))};
}

bool TReducerader::event(QEvent* e)
{
    // Coming back from one of its own message boxes is no new activation; the
    // chances typed so far stay as they are.
    if (e->type() == QEvent::WindowActivate && !constructing_ && !dialogReturn_->returningFromDialog())
        FormActivate();
    return Form::event(e);
}

// Tabbing away or clicking another field counts as leaving a field and runs its exit step. Focus
// that goes with the window or to a popup does not.
bool TReducerader::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        // Leaving a field; losing the focus with the whole window is no exit.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == Editradantal) {
                EditradantalExit();
            } else if (const QVariant code = watched->property("chanceCode"); code.isValid()) {
                ChanceExit(code.toInt() / 100, code.toInt() % 100);
            }
        }
    }
    return Form::eventFilter(watched, e);
}

// ---- Chances ---------------------------------------------------------------

void TReducerader::ColourChance(int race, int nr)
{
    // The colour comes from the horse's group entry at index 0 and its stored chance.
    SetBackground(Chance[race][nr], ChanceEditColour(G.HorseGroups[race][0][nr], G.SmartPoints[race][nr]));
}

void TReducerader::ChanceChange(int race, int nr)
{
    // Text that is no number shows the stored chance at once (and runs this again).
    if (!TakeChanceText(G, race, nr, Chance[race][nr]->text()))
        Chance[race][nr]->setText(QString::number(G.SmartPoints[race][nr]));
    ColourChance(race, nr);
    // The race sum is recomputed in G on every keystroke that changes the field.
    RaceSum[race]->setText(QString::number(UpdateChanceSum(G, race)));
}

void TReducerader::ChanceExit(int race, int nr)
{
    // After editing, the field shows exactly the stored number. setText is called only when the
    // text differs, because each call runs ChanceChange again.
    const QString stored = QString::number(G.SmartPoints[race][nr]);
    if (Chance[race][nr]->text() != stored)
        Chance[race][nr]->setText(stored);
}

void TReducerader::ShowChances()
{
    // Each setText runs ChanceChange, so fields are also recoloured and every race sum refreshed.
    for (int r = 1; r <= SingleRowRaces; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            Chance[r][h]->setText(QString::number(G.SmartPoints[r][h]));
}

// ---- Views -------------------------------------------------------------------

void TReducerader::ResetReduceradePanel()
{
    // Returns to the input view: the percent panel is hidden, the 0/1 buttons come back and the
    // sum header turns yellow again.
    Panel1->hide();
    KnProcent->setEnabled(true);
    KnInmatning->setEnabled(false);
    KnNoll->show();
    KnEtt->show();
    SetBackground(LSumma, Yellow);
}

void TReducerader::FormActivate()
{
    ShowChances();
    // The count labels are shown only when a single-row system exists, and then with its row
    // count.
    const bool rows = G.IsSingleRowSystem != 0;
    LKlaraRader->setVisible(rows);
    if (rows)
        LRader->setText(QString::number(G.RowCount));
    LRader->setVisible(rows);
    Ecvnr->setValue(1);
    EcvnrChange();
    Panel1->hide();
    KnInmatning->setEnabled(false);
    KnProcent->setEnabled(true);
    // These three boxes follow the model's condition switches on every activation; "Vinnare",
    // "Villkor" and "ABCD-listan" keep what the user chose.
    CBStartnr->setChecked(Model().switchOn(ConditionSwitch::StartNr));
    CBChans->setChecked(Model().switchOn(ConditionSwitch::Points));
    CBOvrigt->setChecked(Model().switchOn(ConditionSwitch::Other));
    for (int r = 1; r <= SingleRowRaces; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            ColourChance(r, h);
}

void TReducerader::KnProcentClick()
{
    // Recomputes the normalised points from the current chances, so the percentages always match
    // the fields.
    NormalizeSmartPoints(G);
    for (int r = 1; r <= SingleRowRaces; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            const int p = G.SmartPointsNormalized[r][h];
            Percent[r][h]->setText(QString::number(p));
            SetBackground(Percent[r][h], ChanceEditColour(G.HorseGroups[r][0][h], p));
        }
    Panel1->show();
    Panel1->raise();
    KnInmatning->setEnabled(true);
    KnProcent->setEnabled(false);
    KnNoll->hide();
    KnEtt->hide();
    SetBackground(LSumma, SingleRowWindowColour());
    // A race with a marked zero-percent horse gets a red, empty total; every other race shows 100.
    for (int r = 1; r <= SingleRowRaces; ++r) {
        const bool zero = RaceHasMarkedZeroPercent(G, r);
        SetBackground(LProc[r], zero ? Red : SingleRowWindowColour());
        LProc[r]->setText(zero ? QString() : QStringLiteral("100"));
    }
}

void TReducerader::KnInmatningClick() { ResetReduceradePanel(); }

// ---- Commands ----------------------------------------------------------------

void TReducerader::KnNollClick()
{
    // The loaded distribution's heading no longer describes the chances once they are overwritten,
    // so it is cleared.
    Label31->clear();
    SetAllChances(G, 0);
    ShowChances();
}

void TReducerader::KnEttClick()
{
    Label31->clear();
    SetAllChances(G, 1);
    ShowChances();
}

void TReducerader::Button1Click()
{
    Label31->clear();
    SetChancesFromCondition(G, Ecvnr->value());
    ShowChances();
}

void TReducerader::EcvnrChange()
{
    const int c = Ecvnr->value();
    // A condition number outside 1 to MaxConditions shows an empty comment instead of reading the
    // array.
    Ecvnrkomm->setText(c >= 1 && c <= MaxConditions ? G.PointsConditionComment[c] : QString());
}

void TReducerader::EditradantalChange() { RowCountFieldChange(Editradantal); }

void TReducerader::EditradantalExit() { RowCountFieldExit(Editradantal); }

void TReducerader::Button2Click()
{
    // A system not on single rows is reported before a missing one. The list opens only when both
    // checks pass and the window exists.
    if (G.SystemCurrent != 0)
        ShowMessage(QStringLiteral("Systemet är inte på enkelrader."));
    else if (G.IsSingleRowSystem == 0)
        ShowMessage(QStringLiteral("Det finns inga rader."));
    else if (Form* list = SingleRowListWindow())
        list->showModeless();
}

void TReducerader::KnRKodClick()
{
    if (Slump)
        Slump->showModal();
}

void TReducerader::Kn1Click() { close(); }

void TReducerader::KnKonstrueraClick()
{
    if (constructing_)
        return;
    // Without the random-code window, the seed is chosen as if no code were set.
    SeedForConstruction(G, Slump && Slump->drawsWithCode());
    LKlaraRader->setText(QStringLiteral("Klara rader:"));

    SingleRowSettings settings;
    settings.gates.winnerCounts = CBVinnare->isChecked();
    settings.gates.groupConditions = CBVillkor->isChecked();
    settings.gates.startNumberConditions = CBStartnr->isChecked();
    settings.gates.pointsConditions = CBChans->isChecked();
    settings.gates.otherConditions = CBOvrigt->isChecked();
    // "ABCD-listan": nothing fills that list, so it drops no row.
    for (int k = 1; k <= 5; ++k)
        if (RBSkillnad[k]->isChecked())
            settings.difference = k;
    // "Utöka till ..." extends the present rows; "Nytt" builds from scratch.
    settings.extend = !RBNytt->isChecked();

    SingleRowOutcome out;
    {
        WaitCursor wait;
        // constructing_ is true only for the run, so a second click and event()'s refresh are both
        // turned away until ConstructSingleRows returns.
        constructing_ = true;
        SingleRowWatch watch(this);
        GeneratorDraws draws(G.Rng);
        out = ConstructSingleRows(G, settings, draws, watch);
        constructing_ = false;
    }
    // Each failure only shows its message and returns. On success the outcome's row count is
    // written to the count field, the label and the main window.
    switch (out.kind) {
    case SingleRowOutcome::ZeroPercentRace:
        ShowMessage(QStringLiteral("Det är bara nollprocentare i avd. %1. Ändra!").arg(out.race));
        return;
    case SingleRowOutcome::CannotExtend:
        // Example: 300 present rows and a wanted count of 200 give "300 rader kan inte utökas till
        // 200."
        ShowMessage(QStringLiteral("%1 rader kan inte utökas till %2.").arg(G.RowCount).arg(G.SingleRowCount));
        return;
    case SingleRowOutcome::NoRowCount:
        ShowMessage(QStringLiteral("Radantal?"));
        return;
    case SingleRowOutcome::Built:
        break;
    }
    KnAvbryt->hide();
    Editradantal->setText(QString::number(out.rows));
    LRader->setText(QString::number(out.rows));
    // The main window's summary changes only when at least one row was built.
    if (out.rows > 0)
        Model().setText(MainText::RowSummary, QString::number(out.rows));
}

// ---- The betting distribution --------------------------------------------------

void TReducerader::Button3Click()
{
    // Read failures show the reader's own error text; parse failures are shown as a damaged-file
    // message for the same path.
    const QString path = Config.DataFolder + QStringLiteral("OS.txt");
    QStringList lines;
    QString error;
    if (!TextFile::Read(path, BettingDistributionKind, lines, &error)) {
        ShowMessage(error);
        return;
    }
    BettingDistribution bd;
    if (!ParseBettingDistribution(lines, bd, error)) {
        ShowMessage(FileReader::DamagedText(path, error));
        return;
    }
    for (int r = 1; r <= SingleRowRaces; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            G.SmartPoints[r][h] = static_cast<byte>(std::min(bd.percent[r][h], 100));
    Label31->setText(bd.heading);
    ShowChances();
    // Ends in the input view so the new chances are visible in their fields.
    ResetReduceradePanel();
}
