/*
 * Edits the start-number conditions kept in the shared data G, two at a time: the scroll position
 * p selects condition p for the left panel and p + 1 for the right, and ConditionOf maps each
 * panel to its condition. Each press first calls a table function on G and then repaints from G,
 * so the cells, count labels and headings follow what the tables hold. Activating the window
 * prunes marks, recounts everything and repaints both panels. Scrolling repaints the pair through
 * RefreshStartNrConditionView and the two count-label updates, and each edit either marks the
 * model modified or makes the results stale through InvalidateResults.
 */
#include "conditions/TRadvillkor.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "conditions/InvalidateResults.h"
#include "conditions/StartNrConditions.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "mainwindow/Windows.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "widgets/CellGrid.h"
#include "widgets/ClickLabel.h"
#include "widgets/ColourBlock.h"
#include "widgets/Colours.h"
#include "widgets/TextLabel.h"
#include "widgets/WholeCharacters.h"

using namespace Colours;

namespace {

const QColor Teal(0, 170, 170);

// Left edge of a side's first column and of its count labels.
int PanelLeft(int panel) { return panel == 1 ? 46 : 285; }
// The two sides are 239 pixels apart: the cells start at 46 and 285, and the count columns, right
// of the race columns, start at 239 and 478.
int CountLeft(int panel) { return panel == 1 ? 239 : 478; }

// Turns off autoDefault, so a button does not become the default button when it takes focus.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QRect& r)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(r);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// The heading text, filled with the used-condition count that each recount leaves in
// G.StartNrCondUsedCount.
QString StartNrHeadingText(int n) { return QStringLiteral("Villkor på startnr, %1 st").arg(n); }

// Can run before the editor exists, so Laktiva is written only when Radvillkor is set; the main
// window's text is written on every call.
void CountActiveStartNrConditions()
{
    const int n = RecountActiveStartNrConditions(G);
    if (Radvillkor)
        Radvillkor->Laktiva->setText(QStringLiteral("aktiva: %1 st").arg(n));
    Model().setText(MainText::StartNrConditions, QString::number(n));
}

TRadvillkor::TRadvillkor(QWidget* parent) : Form(parent, QStringLiteral("Villkor på startnummer"), 541, 545, Teal)
{
    setObjectName("TRadvillkor");
    setFont(ScreenFont("Arial", 9.75));

    // First in the tab order.
    ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    ScrollBar1->setObjectName("ScrollBar1");
    ScrollBar1->setGeometry(47, 56, 450, 20);
    // The range 1..99 keeps the right panel's condition p + 1 within 2..100.
    ScrollBar1->setRange(1, 99);
    ScrollBar1->setSingleStep(1);
    // A page step of 1 makes a click in the trough move by one condition, the same as an arrow.
    ScrollBar1->setPageStep(1);
    ScrollBar1->setValue(1);

    Nollaradvlk = MakeButton(this, "Nollaradvlk", QStringLiteral("0"), QRect(17, 27, 20, 20));
    Vlkrubrik = MakeTextLabel(this, "Vlkrubrik", StartNrHeadingText(0), 106, 35);
    Laktiva = MakeTextLabel(this, "Laktiva", QStringLiteral("aktiva: 100 st"), 343, 35);
    Vnr1 = MakeTextLabel(this, "Vnr1", QStringLiteral("1"), 111, 83);
    Vnr2 = MakeTextLabel(this, "Vnr2", QStringLiteral("2"), 350, 83);
    for (QLabel* l : {Vlkrubrik, Laktiva, Vnr1, Vnr2})
        l->resize(120, l->height());

    // Both panels come from the same code, with panel 2 placed 239 pixels further right.
    for (int panel = 1; panel <= 2; ++panel) {
        const int x = panel == 1 ? 173 : 413;
        QCheckBox*& box = panel == 1 ? aktiv1 : aktiv2;
        box = new QCheckBox(this);
        box->setObjectName(panel == 1 ? "aktiv1" : "aktiv2");
        box->setGeometry(x, 83, 16, 17);
        MakeTextLabel(this, panel == 1 ? "Label3" : "Label4", QStringLiteral("aktiv"), x + 18, 84);
        // The panel is captured by value, so each box reports its own side to AktivClick.
        connect(box, &QCheckBox::toggled, this, [this, panel] { AktivClick(panel); });

        // The maroon shows through between the cells as grid lines.
        MakeColourBlock(this, QRect(PanelLeft(panel) - 2, 106, 195, 262), Maroon);
        // This block spans y 212..368, behind the count labels from count 8 at y 214 down to count
        // 0 at y 350.
        MakeColourBlock(this, QRect(CountLeft(panel) - 1, 212, 22, 156), Maroon);
        // Race r's heading and column start at PanelLeft + 24 * (r - 1); race 3 on panel 2 starts
        // at 285 + 48 = 333, and the 23-pixel width leaves one pixel of maroon.
        for (int r = 1; r <= Races; ++r) {
            QLabel* heading = MakeTextLabel(this, QStringLiteral("Avd%1%2").arg(panel).arg(r), QString::number(r),
                                        PanelLeft(panel) + 24 * (r - 1), 108, White);
            heading->setGeometry(PanelLeft(panel) + 24 * (r - 1), 108, 23, 17);
            heading->setAlignment(Qt::AlignCenter);
        }
    }

    HorseCells = new CellGrid(this);
    HorseCells->setObjectName("HorseCells");
    const QFont cellFont = ScreenFont("Arial", 8.25, true);
    for (int panel = 1; panel <= 2; ++panel)
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h) {
                // Each cell stores panel, race and start number as a, b and c, which indexOf later
                // looks up and the press handler passes on; row h sits at y 127 + 16 * (h - 1), so
                // h = 15 is at y 351.
                const int i = HorseCells->addCell(QStringLiteral("v%1a%2%3").arg(panel).arg(r).arg(h),
                                                  QRect(PanelLeft(panel) + 24 * (r - 1), 127 + 16 * (h - 1), 23, 15),
                                                  panel, r, h);
                HorseCells->setFont(i, cellFont);
                HorseCells->setLook(i, QString::number(h), White, Black);
            }
    // Reacts to the press itself, with any mouse button, not to a click.
    connect(HorseCells, &CellGrid::cellPressed, this, [this](int index, Qt::MouseButton, Qt::KeyboardModifiers) {
        const CellGrid::Cell& cell = HorseCells->cell(index);
        HorseCellMouseDown(cell.a, cell.b, cell.c);
    });

    const QFont countFont = ScreenFont("Arial", 9, true);
    for (int panel = 1; panel <= 2; ++panel)
        for (int j = 0; j <= 8; ++j) {
            auto* l = new ClickLabel(QString::number(j), this);
            l->setObjectName(QStringLiteral("v%1%2").arg(panel).arg(j));
            l->setGeometry(CountLeft(panel), 350 - 17 * j, 20, 16);
            l->setFont(countFont);
            l->setAlignment(Qt::AlignCenter);
            l->setBackground(White);
            connect(l, &ClickLabel::clicked, this, [this, panel, j] { CountLabelClick(panel, j); });
            CountLabel[panel][j] = l;
        }

    MakeTextLabel(this, "Label1", QStringLiteral("Kommentar"), 46, 376);
    MakeTextLabel(this, "Label2", QStringLiteral("Kommentar"), 285, 376);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(46, 397, 199, 24);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    Edit2->setGeometry(285, 397, 199, 24);
    KeepWholeCharacters(Edit1, ShortTextMax);
    KeepWholeCharacters(Edit2, ShortTextMax);
    // textChanged also fires when scrolling or activation sets the text, so EditChange has to tell
    // those apart from typing.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { EditChange(1); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { EditChange(2); });

    Button7 = MakeButton(this, "Button7", QStringLiteral("Radera"), QRect(46, 430, 60, 25));
    Button1 = MakeButton(this, "Button1", QStringLiteral("Kopiera"), QRect(109, 430, 61, 25));
    Button4 = MakeButton(this, "Button4", QStringLiteral("Klistra in"), QRect(173, 430, 72, 25));
    Button8 = MakeButton(this, "Button8", QStringLiteral("Radera"), QRect(285, 430, 60, 25));
    Button5 = MakeButton(this, "Button5", QStringLiteral("Kopiera"), QRect(348, 430, 61, 25));
    Button6 = MakeButton(this, "Button6", QStringLiteral("Klistra in"), QRect(412, 430, 72, 25));
    // Each pair of buttons shares one handler and passes its panel, which ConditionOf turns into
    // the condition number.
    connect(Button7, &QPushButton::clicked, this, [this] { RaderaClick(1); });
    connect(Button1, &QPushButton::clicked, this, [this] { KopieraClick(1); });
    connect(Button4, &QPushButton::clicked, this, [this] { KlistraInClick(1); });
    connect(Button8, &QPushButton::clicked, this, [this] { RaderaClick(2); });
    connect(Button5, &QPushButton::clicked, this, [this] { KopieraClick(2); });
    connect(Button6, &QPushButton::clicked, this, [this] { KlistraInClick(2); });

    MakeTextLabel(this, "Label16",
              QStringLiteral("Markera valfria startnummer och välj hur många markerade som  får och inte"), 46, 460);
    MakeTextLabel(this, "Label22", QStringLiteral("får finnas i varje spelad rad."), 46, 477);
    const QFont legendFont = ScreenFont("Arial", 8);
    for (QLabel* legend : {MakeTextLabel(this, "Label17", QStringLiteral(" Förbjudet antal "), 246, 491, Black, Red),
                           MakeTextLabel(this, "Label21", QStringLiteral(" Tillåtet antal "), 327, 491, Black, Lime)}) {
        legend->setFont(legendFont);
        legend->adjustSize();
    }
    Button2 = MakeButton(this, "Button2", QStringLiteral("Tillbaka"), QRect(413, 486, 69, 25));

    connect(Nollaradvlk, &QPushButton::clicked, this, &TRadvillkor::NollaradvlkClick);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TRadvillkor::ScrollBar1Change);
    connect(Button2, &QPushButton::clicked, this, &TRadvillkor::Button2Click);
}

// With the scroll bar at 5, panel 1 edits condition 5 and panel 2 edits condition 6.
int TRadvillkor::ConditionOf(int panel) const { return ScrollBar1->value() + (panel == 1 ? 0 : 1); }

// Every activation reloads and repaints from G before the base class sees the event.
bool TRadvillkor::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return Form::event(e);
}

void TRadvillkor::FormActivate()
{
    CountActiveStartNrConditions();
    // Clearing the copy flag on each activation means a copy does not outlive leaving the window.
    G.StartNrCondClipboard.Filled = false;
    // Horses may have left the system while another window was active.
    PruneStartNrMarks(G);
    // Runs before the heading and the main window's count are written, since both read the counts
    // it leaves in G.
    RecountAllStartNrConditions(G);
    Vlkrubrik->setText(StartNrHeadingText(G.StartNrCondUsedCount));
    Model().setText(MainText::StartNrConditions, QString::number(G.StartNrCondActiveCount));

    const int p = ScrollBar1->value();
    Edit1->setText(G.StartNrCondComment[p]);
    Edit2->setText(G.StartNrCondComment[p + 1]);
    // setChecked emits toggled only when the state changes, and then AktivClick runs.
    aktiv1->setChecked(G.StartNrCondActive[p] == 1);
    aktiv2->setChecked(G.StartNrCondActive[p + 1] == 1);

    // The font shows which horses are in the system: a horse outside it is white on white.
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            // A group of 0 marks a horse outside the system; any other group gives the colour a
            // marked cell takes.
            const int g = G.HorseGroups[r][0][h];
            for (int panel = 1; panel <= 2; ++panel) {
                const int i = HorseCells->indexOf(panel, r, h);
                if (g == 0) {
                    HorseCells->setColors(i, White, White);
                } else {
                    // Marked cells take their horse's group colour and unmarked cells stay white,
                    // both with black text.
                    const bool marked = G.StartNrCondMarks[r][h][ConditionOf(panel)] == 1;
                    HorseCells->setColors(i, marked ? Group(g) : White, Black);
                }
            }
        }
    UpdateStartNrCountLabelsTop();
    UpdateStartNrCountLabelsBottom();
}

void TRadvillkor::RefreshStartNrConditionView()
{
    // Keeps each cell's foreground, so a horse hidden as white on white by FormActivate stays
    // hidden; a marked cell whose group is outside 1..4 keeps its current background.
    const int p = ScrollBar1->value();
    Vnr1->setText(QString::number(p));
    Vnr2->setText(QString::number(p + 1));
    Edit1->setText(G.StartNrCondComment[p]);
    Edit2->setText(G.StartNrCondComment[p + 1]);
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            for (int panel = 1; panel <= 2; ++panel) {
                const int i = HorseCells->indexOf(panel, r, h);
                const CellGrid::Cell& cell = HorseCells->cell(i);
                const int g = G.HorseGroups[r][0][h];
                if (G.StartNrCondMarks[r][h][ConditionOf(panel)] == 0)
                    HorseCells->setColors(i, White, cell.foreground);
                else if (g >= 1 && g <= 4)
                    HorseCells->setColors(i, Group(g), cell.foreground);
            }
}

void TRadvillkor::ToggleStartNrMark(int panel, int race, int h)
{
    // A negative index means the grid holds no such cell, and the press is ignored.
    const int i = HorseCells->indexOf(panel, race, h);
    if (i < 0)
        return;
    // The table decides; every painting keeps the cell's colour in step with it.
    const bool marked = ::ToggleStartNrMark(G, ConditionOf(panel), race, h);
    HorseCells->setColors(i, marked ? Group(G.HorseGroups[race][0][h]) : White, HorseCells->cell(i).foreground);
}

void TRadvillkor::UpdateStartNrCountLabelsTop() { UpdateStartNrCountLabels(1); }
void TRadvillkor::UpdateStartNrCountLabelsBottom() { UpdateStartNrCountLabels(2); }

// Recounts condition c in G before reading its disabled and forbidden flags; the heading is
// rewritten on each call, so updating both panels writes it twice.
void TRadvillkor::UpdateStartNrCountLabels(int panel)
{
    const int c = ConditionOf(panel);
    RecountStartNrCondition(G, c);
    Vlkrubrik->setText(StartNrHeadingText(G.StartNrCondUsedCount));
    for (int j = 8; j >= 0; --j) {
        ClickLabel* l = CountLabel[panel][j];
        // A disabled count shows white and, being disabled, reports no clicks; an enabled one
        // shows red when forbidden and lime when allowed.
        if (G.StartNrCondDisabled[j][c] == 1) {
            l->setEnabled(false);
            l->setBackground(White);
        } else {
            l->setEnabled(true);
            l->setBackground(G.StartNrCondForbidden[j][c] == 1 ? Red : Lime);
        }
    }
}

void TRadvillkor::HorseCellMouseDown(int panel, int race, int startNr)
{
    // A press on a horse with group 0, which is shown white on white, changes nothing.
    if (G.HorseGroups[race][0][startNr] == 0)
        return;
    // Ticking an unticked box runs its handling, which makes the results stale.
    AktivBox(panel)->setChecked(true);
    // Stored here as well because, when the box was already ticked, setChecked ran no handler.
    G.StartNrCondActive[ConditionOf(panel)] = 1;
    CountActiveStartNrConditions();
    // The mark is toggled before the recount below, so the count labels reflect it.
    ToggleStartNrMark(panel, race, startNr);
    // Also when the box was ticked already and nothing went stale.
    Model().markModified();
    UpdateStartNrCountLabels(panel);
}

void TRadvillkor::CountLabelClick(int panel, int count)
{
    // Returns the forbidden state after the toggle, and the label's colour follows it.
    const bool forbidden = ToggleStartNrForbidden(G, ConditionOf(panel), count);
    CountLabel[panel][count]->setBackground(forbidden ? Red : Lime);
    InvalidateResults(Stale::ConditionChange);
}

void TRadvillkor::NollaradvlkClick()
{
    // Answering no leaves every condition untouched.
    if (!AskYesNo(QStringLiteral("Ska vi ta bort alla villkor?")))
        return;
    InvalidateResults(Stale::ConditionChange);
    ClearAllStartNrConditions(G);
    Edit1->clear();
    Edit2->clear();
    // The heading is set to 0 at once; the two count updates below recount the shown conditions
    // and write it again.
    Vlkrubrik->setText(StartNrHeadingText(0));
    Model().setText(MainText::StartNrConditions, QString::number(G.StartNrCondActiveCount));
    // Every cell of both panels turns white while keeping its foreground, so hidden horses stay
    // hidden.
    for (int i = 0; i < HorseCells->count(); ++i)
        HorseCells->setColors(i, White, HorseCells->cell(i).foreground);
    UpdateStartNrCountLabelsTop();
    UpdateStartNrCountLabelsBottom();
}

void TRadvillkor::ScrollBar1Change()
{
    // Cells and comments first, then the count labels, then the boxes; a box whose state changes
    // emits toggled, so AktivClick stores the same flag again and calls InvalidateResults.
    RefreshStartNrConditionView();
    UpdateStartNrCountLabelsTop();
    UpdateStartNrCountLabelsBottom();
    const int p = ScrollBar1->value();
    aktiv1->setChecked(G.StartNrCondActive[p] != 0);
    aktiv2->setChecked(G.StartNrCondActive[p + 1] != 0);
}

void TRadvillkor::EditChange(int panel)
{
    // Scrolling puts the stored comments into the boxes, which is no change.
    const QString before = G.StartNrCondComment[ConditionOf(panel)];
    SetStartNrComment(G, ConditionOf(panel), CommentBox(panel)->text());
    if (G.StartNrCondComment[ConditionOf(panel)] != before)
        Model().markModified();
}

// Copies the panel's condition together with the comment box's current text; nothing is repainted.
void TRadvillkor::KopieraClick(int panel) { CopyStartNrCondition(G, ConditionOf(panel), CommentBox(panel)->text()); }

void TRadvillkor::KlistraInClick(int panel)
{
    // When the paste returns false nothing else happens.
    if (!PasteStartNrCondition(G, ConditionOf(panel)))
        return;
    Model().markModified();
    // Both panels are repainted, but only the pasted panel's counts are recounted.
    RefreshStartNrConditionView();
    UpdateStartNrCountLabels(panel);
}

void TRadvillkor::RaderaClick(int panel)
{
    DeleteStartNrCondition(G, ConditionOf(panel));
    // Clearing the box emits textChanged, so EditChange runs and stores the empty text.
    CommentBox(panel)->clear();
    RefreshStartNrConditionView();
    UpdateStartNrCountLabels(panel);
    InvalidateResults(Stale::ConditionChange);
}

void TRadvillkor::AktivClick(int panel)
{
    // The flag follows the box, then the active count is shown again and the results go stale.
    G.StartNrCondActive[ConditionOf(panel)] = AktivBox(panel)->isChecked() ? 1 : 0;
    CountActiveStartNrConditions();
    InvalidateResults(Stale::ConditionChange);
}

// Only hides the window; the form and the tables in G remain.
void TRadvillkor::Button2Click() { hide(); }
