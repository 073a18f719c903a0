/*
 * Edits further conditions in G in one window: forbidden occurrence counts per start number,
 * number groups shown three slots at a time, and counts of equal and odd numbers, pairs, triples
 * and quadruples. Each grid cell carries its coordinates in a and b; a click calls a toggle on G,
 * repaints that cell from G and makes the results stale. The filling_ flag is set while the
 * widgets are filled from G, so those updates are not taken as user edits of the scroll bar or
 * spin boxes. Activation refills everything and resets the group scroll to 0, which shows slots
 * 1..3.
 */
#include "conditions/Tovrigavillkor.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <functional>
#include <memory>

#include "conditions/InvalidateResults.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "widgets/CellGrid.h"
#include "widgets/ColourBlock.h"
#include "widgets/Colours.h"
#include "widgets/SpinEdit.h"
#include "widgets/TextLabel.h"

using namespace Colours;

namespace {

const QColor Teal(0, 170, 170);
// Left edges of group columns 1..3, 36 pixels apart; index 0 is unused so a column number indexes
// directly.
const int ColumnLeft[4] = {0, 177, 213, 249};
// The spin boxes sit one pixel left of their column.
const int SpinLeft[4] = {0, 176, 212, 248};
// The check boxes for Krav and Ta bort, indexed by column like the arrays above.
const int BoxLeft[4] = {0, 184, 222, 258};

QCheckBox* MakeBox(QWidget* parent, const QString& name, int x, int y)
{
    auto* b = new QCheckBox(parent);
    b->setObjectName(name);
    b->setGeometry(x, y, 16, 17);
    return b;
}

// Joins a pattern kind to the object-name prefix of its cells.
struct PatternFamily {
    PatternKind kind;
    const char* prefix;
};

// This order is the order in which the pattern cells are added to PatternCells.
const PatternFamily Families[] = {
    {PatternKind::SameNumbers, "LL"}, {PatternKind::OddNumbers, "LU"}, {PatternKind::Pairs, "Lpar"},
    {PatternKind::Triples, "Ltriss"}, {PatternKind::Quadruples, "Lfyr"},
};

// Where a pattern cell stands: four columns rising from the bottom, the quadruples in a row.
QRect PatternRect(PatternKind kind, int index)
{
    switch (kind) {
    // Same numbers start at index 1: index 1 at y 415 and index 8 at y 324; odd numbers start at
    // 0: index 0 at y 428 and index 8 at y 324.
    case PatternKind::SameNumbers: return QRect(11, 415 - 13 * (index - 1), 13, 13);
    case PatternKind::OddNumbers: return QRect(40, 428 - 13 * index, 13, 13);
    case PatternKind::Pairs: return QRect(69, 376 - 13 * index, 13, 13);
    case PatternKind::Triples: return QRect(98, 350 - 13 * index, 13, 13);
    case PatternKind::Quadruples: break;
    }
    // Quadruples lie in one row from x 71 + 13 * index at y 415.
    return QRect(71 + 13 * index, 415, 13, 13);
}

// A click is a left press and a release on the same cell.
void OnCellClick(CellGrid* grid, QObject* context, std::function<void(const CellGrid::Cell&)> handler)
{
    // Both lambdas share this pressed index, one per grid; -1 means no press is pending.
    auto pressed = std::make_shared<int>(-1);
    QObject::connect(grid, &CellGrid::cellPressed, context,
                     [pressed](int index, Qt::MouseButton button, Qt::KeyboardModifiers) {
                         *pressed = button == Qt::LeftButton ? index : -1;
                     });
    // A press on cell 4 released on cell 7 gives no click, and a right press clears a pending left
    // one; the connections end when context is destroyed.
    QObject::connect(grid, &CellGrid::cellReleased, context, [grid, pressed, handler](int index, Qt::MouseButton button) {
        const bool click = button == Qt::LeftButton && index == *pressed;
        *pressed = -1;
        if (click)
            handler(grid->cell(index));
    });
}

}  // namespace

void CountRowsStub() {}

QString NumberGroupHeadingText(int n) { return QStringLiteral("Villkor på nr, %1 st").arg(n); }

Tovrigavillkor::Tovrigavillkor(QWidget* parent)
    : Form(parent, QStringLiteral("Övriga villkor på startnr"), 307, 455, Teal)
{
    setObjectName("Tovrigavillkor");
    // Keeps this window above the other windows.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setFont(ScreenFont("Arial", 8));
    const QFont cellFont = ScreenFont("Arial", 8, true);

    // Occurrence counts per start number.
    MakeBoxLabel(this, "Label1", QStringLiteral("Antal nr . . ."), QRect(3, 29, 149, 17), LightCream);
    MakeColourBlock(this, QRect(2, 46, 151, 228), Maroon);
    CountCells = new CellGrid(this);
    CountCells->setObjectName("CountCells");
    // Row n sits at y 48 + 15 * (n - 1), labelled on both sides at x 3 and 137, with count cells k
    // = 0..8 between them at x 20 + 13 * k.
    for (int n = 1; n <= MaxStartNr; ++n) {
        const int y = 48 + 15 * (n - 1);
        // The label names n + 1 and n + 32 keep the names of the two sides apart.
        MakeBoxLabel(this, QStringLiteral("Label%1").arg(n + 1), QString::number(n), QRect(3, y, 15, 14), LightCream,
                  Qt::AlignCenter);
        MakeBoxLabel(this, QStringLiteral("Label%1").arg(n + 32), QString::number(n), QRect(137, y, 15, 14), LightCream,
                  Qt::AlignCenter);
        for (int k = 0; k <= 8; ++k) {
            const int i =
                CountCells->addCell(QStringLiteral("ovrn%1%2").arg(n).arg(k), QRect(20 + 13 * k, y, 12, 14), n, k);
            CountCells->setFont(i, cellFont);
            CountCells->setLook(i, QString::number(k), Lime, Black);
        }
    }
    OnCellClick(CountCells, this, [this](const CellGrid::Cell& c) { CountCellClick(c.a, c.b); });

    // Number groups: three columns showing slots P + 1..P + 3.
    Rullist = new QScrollBar(Qt::Horizontal, this);
    Rullist->setObjectName("Rullist");
    Rullist->setGeometry(177, 10, 106, 16);
    // The range ends 3 short so that SlotOf(3) = value + 3 never exceeds NumberGroupSlots; value 0
    // shows slots 1..3.
    Rullist->setRange(0, NumberGroupSlots - 3);
    Rullist->setSingleStep(1);
    Rullist->setPageStep(1);
    // Skipped while filling, because the filling code calls ShowSlots itself.
    connect(Rullist, &QScrollBar::valueChanged, this, [this] {
        if (!filling_)
            RullistChange();
    });
    Label160 = MakeBoxLabel(this, "Label160", NumberGroupHeadingText(0), QRect(177, 29, 107, 17), LightCream);
    MakeColourBlock(this, QRect(176, 47, 109, 226), Maroon);
    GroupCells = new CellGrid(this);
    GroupCells->setObjectName("GroupCells");
    for (int n = 1; n <= MaxStartNr; ++n)
        for (int c = 1; c <= 3; ++c) {
            // Cell (n, c) shows start number n in column c, with silver text until n is a member
            // of that slot.
            const int i = GroupCells->addCell(QStringLiteral("ovrvlk%1%2").arg(n).arg(c),
                                              QRect(ColumnLeft[c], 48 + 15 * (n - 1), 35, 14), n, c);
            GroupCells->setFont(i, cellFont);
            GroupCells->setLook(i, QString::number(n), White, Silver);
        }
    OnCellClick(GroupCells, this, [this](const CellGrid::Cell& c) { GroupCellClick(c.a, c.b); });

    MakeTextLabel(this, "Label159", QStringLiteral("Högst"), 134, 297);
    MakeTextLabel(this, "Label191", QStringLiteral("Lägst"), 134, 321);
    MakeTextLabel(this, "Label153", QStringLiteral("Krav"), 134, 346);
    MakeTextLabel(this, "Label192", QStringLiteral("Ta bort"), 134, 371);
    for (int c = 1; c <= 3; ++c) {
        // Högst is limited to 0..8 and Lägst to 0..15; these start values are replaced by
        // ShowSlots on activation.
        ovrh[c] = new SpinEdit(this, QStringLiteral("ovrh%1").arg(c), QRect(SpinLeft[c], 292, 37, 24), 0, 8, 1);
        ovrh[c]->setValue(8);
        ovrl[c] = new SpinEdit(this, QStringLiteral("ovrl%1").arg(c), QRect(SpinLeft[c], 316, 37, 24), 0, 15, 1);
        ovrl[c]->setValue(0);
        ovrk[c] = MakeBox(this, QStringLiteral("ovrk%1").arg(c), BoxLeft[c], 345);
        ovrtb[c] = MakeBox(this, QStringLiteral("ovrtb%1").arg(c), BoxLeft[c], 370);
        connect(ovrh[c], &SpinEdit::changed, this, [this, c] { HogstChange(c); });
        connect(ovrl[c], &SpinEdit::changed, this, [this, c] { LagstChange(c); });
        // Only the user's clicks: filling the boxes from the tables runs no handler.
        connect(ovrk[c], &QCheckBox::clicked, this, [this, c] { RuleBoxClick(c, true); });
        connect(ovrtb[c], &QCheckBox::clicked, this, [this, c] { RuleBoxClick(c, false); });
    }

    // Counts of equal and odd numbers, pairs, triples and quadruples.
    MakeColourBlock(this, QRect(4, 290, 118, 157), Maroon);
    // A cream block one pixel inside the maroon one leaves a maroon frame.
    MakeColourBlock(this, QRect(5, 291, 116, 155), LightCream);
    MakeTextLabel(this, "Label17", QStringLiteral("Antal"), 8, 293, Black, LightCream);
    MakeTextLabel(this, "Label18", QStringLiteral("lika"), 7, 308, Black, LightCream);
    MakeTextLabel(this, "Label19", QStringLiteral("udda"), 35, 308, Black, LightCream);
    MakeTextLabel(this, "Label26", QStringLiteral("par"), 67, 308, Black, LightCream);
    MakeTextLabel(this, "Label32", QStringLiteral("triss"), 94, 308, Black, LightCream);
    MakeTextLabel(this, "Label51", QStringLiteral("fyrling"), 72, 400, Black, LightCream);
    PatternCells = new CellGrid(this);
    PatternCells->setObjectName("PatternCells");
    // Each family adds its PatternFirst..PatternLast cells with a = the kind as int and b = the
    // index, the pair indexOf and PatternCellClick use.
    for (const PatternFamily& f : Families)
        for (int k = PatternFirst(f.kind); k <= PatternLast(f.kind); ++k) {
            const int i = PatternCells->addCell(QStringLiteral("%1%2").arg(QLatin1String(f.prefix)).arg(k),
                                                PatternRect(f.kind, k), static_cast<int>(f.kind), k);
            PatternCells->setFont(i, cellFont);
            PatternCells->setLook(i, QString::number(k), Lime, Black);
        }
    OnCellClick(PatternCells, this,
                [this](const CellGrid::Cell& c) { PatternCellClick(static_cast<PatternKind>(c.a), c.b); });

    const QFont legendFont = ScreenFont("Arial", 7);
    for (QLabel* legend : {MakeTextLabel(this, "Label202", QStringLiteral(" Förbjudet "), 134, 412, Black, Red),
                           MakeTextLabel(this, "Label203", QStringLiteral(" Tillåtet "), 186, 412, Black, Lime)}) {
        legend->setFont(legendFont);
        legend->adjustSize();
    }
    Button1 = new QPushButton(QStringLiteral("Tillbaka"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(233, 407, 54, 25);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &Tovrigavillkor::Button1Click);

    // Beyond the right edge: never seen, though Tab still reaches the boxes.
    for (int j = 1; j <= 4; ++j) {
        // The four columns stand at x 380, 420, 460 and 500, all beyond the 307-pixel width.
        MakeTextLabel(this, QStringLiteral("LabelParCaption%1").arg(j), QStringLiteral("%1 par").arg(j), 340 + 40 * j, 300);
        park[j] = MakeBox(this, QStringLiteral("par%1k").arg(j), 340 + 40 * j, 320);
        partb[j] = MakeBox(this, QStringLiteral("par%1tb").arg(j), 340 + 40 * j, 340);
        connect(park[j], &QCheckBox::clicked, this, [this, j] { PairBoxClick(j, true); });
        connect(partb[j], &QCheckBox::clicked, this, [this, j] { PairBoxClick(j, false); });
    }
    MakeTextLabel(this, "Label154", QStringLiteral("Krav"), 330, 321);
    MakeTextLabel(this, "Label155", QStringLiteral("Ta bort"), 330, 341);
    LabelPar = MakeTextLabel(this, "LabelPar", QStringLiteral("Minst 2 lika nr"), 340, 280);
    // Shown later only while SameNumberForbidden[1] is 1.
    LabelPar->setVisible(false);
}

// With Rullist at 4, columns 1..3 show slots 5..7.
int Tovrigavillkor::SlotOf(int column) const { return Rullist->value() + column; }

QPoint Tovrigavillkor::firstPlace(const QSize& outer) const
{
    // Placed as it shows, not as it is activated: a window manager activates a
    // window at the end of the user's move, which would undo the move.
    return BesideMainWindow(this, QPoint(493, 96), outer);
}

bool Tovrigavillkor::event(QEvent* e)
{
    // Every activation refills the window from G before the base class sees the event.
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return Form::event(e);
}

void Tovrigavillkor::FormActivate()
{
    // Set for the whole refill so that no handler writes the values back into G.
    filling_ = true;
    for (int j = 1; j <= 4; ++j) {
        // A pair rule of 1 ticks Krav, 2 ticks Ta bort, and any other value leaves both clear.
        park[j]->setChecked(G.PairRule[j] == 1);
        partb[j]->setChecked(G.PairRule[j] == 2);
    }
    for (int k = 1; k <= 8; ++k)
        PaintPatternCell(PatternKind::SameNumbers, k);
    LabelPar->setVisible(G.SameNumberForbidden[1] == 1);
    for (int k = 0; k <= 8; ++k)
        PaintPatternCell(PatternKind::OddNumbers, k);
    for (int n = 1; n <= MaxStartNr; ++n)
        for (int k = 0; k <= 8; ++k)
            PaintCountCell(n, k);
    // valueChanged fires only if the value was not 0 already, and filling_ blocks the handler
    // then; ShowSlots below paints slots 1..3 either way.
    Rullist->setValue(0);
    ShowHeading();
    ShowSlots();
    for (PatternKind kind : {PatternKind::Pairs, PatternKind::Triples, PatternKind::Quadruples})
        for (int k = PatternFirst(kind); k <= PatternLast(kind); ++k)
            PaintPatternCell(kind, k);
    filling_ = false;
    G.ResultsInvalidated = 0;
}

void Tovrigavillkor::ShowSlots()
{
    // The flag is saved and restored, so a call from FormActivate leaves it set and a call from
    // RullistChange leaves it clear.
    const bool wasFilling = filling_;
    filling_ = true;
    for (int c = 1; c <= 3; ++c) {
        const int s = SlotOf(c);
        for (int n = 1; n <= MaxStartNr; ++n)
            PaintGroupCell(n, c);
        // If setValue makes the spin boxes report a change, the flag keeps HogstChange and
        // LagstChange from writing the values back.
        ovrh[c]->setValue(G.NumberGroupMax[s]);
        ovrl[c]->setValue(G.NumberGroupMin[s]);
        // setChecked does not emit clicked, so RuleBoxClick does not run here.
        ovrk[c]->setChecked(G.NumberGroupRequire[s] == 1);
        ovrtb[c]->setChecked(G.NumberGroupRemove[s] == 1);
    }
    filling_ = wasFilling;
}

void Tovrigavillkor::ShowHeading() { Label160->setText(NumberGroupHeadingText(G.NumberGroupCount)); }

void Tovrigavillkor::PaintCountCell(int startNr, int count)
{
    // Red for a flag of 1, lime for any other value.
    CountCells->setColors(CountCells->indexOf(startNr, count),
                          G.NumberCountForbidden[startNr][count] == 1 ? Red : Lime, Black);
}

void Tovrigavillkor::PaintGroupCell(int startNr, int column)
{
    // Membership is tested in the slot the column currently shows.
    const bool member = G.NumberGroupMembers[startNr][SlotOf(column)] == 1;
    GroupCells->setColors(GroupCells->indexOf(startNr, column), member ? Yellow : White, member ? Black : Silver);
}

void Tovrigavillkor::PaintPatternCell(PatternKind kind, int index)
{
    // Red for a flag of 1, lime for any other value.
    PatternCells->setColors(PatternCells->indexOf(static_cast<int>(kind), index),
                            PatternFlag(G, kind, index) == 1 ? Red : Lime, Black);
}

void Tovrigavillkor::CountCellClick(int startNr, int count)
{
    // Toggle, repaint from G, then mark the results stale; the group and pattern clicks keep the
    // same order.
    ToggleNumberCountForbidden(G, startNr, count);
    PaintCountCell(startNr, count);
    InvalidateResults(Stale::EditorChange);
}

void Tovrigavillkor::GroupCellClick(int startNr, int column)
{
    ToggleNumberGroupMember(G, startNr, SlotOf(column));
    PaintGroupCell(startNr, column);
    InvalidateResults(Stale::EditorChange);
}

void Tovrigavillkor::PatternCellClick(PatternKind kind, int index)
{
    TogglePatternFlag(G, kind, index);
    PaintPatternCell(kind, index);
    // Only a same-numbers click can change the flag that LabelPar follows.
    if (kind == PatternKind::SameNumbers)
        LabelPar->setVisible(G.SameNumberForbidden[1] == 1);
    InvalidateResults(Stale::EditorChange);
}

void Tovrigavillkor::RuleBoxClick(int column, bool requireClicked)
{
    // "Krav" and "Ta bort" exclude each other: the box clicked last wins.
    if (ovrk[column]->isChecked() && ovrtb[column]->isChecked())
        (requireClicked ? ovrtb[column] : ovrk[column])->setChecked(false);
    const ModifiedWatch require(G.NumberGroupRequire), remove(G.NumberGroupRemove);
    // Both boxes' states go to the column's slot, and only then is the heading refreshed from
    // NumberGroupCount.
    SetNumberGroupRule(G, SlotOf(column), ovrk[column]->isChecked(), ovrtb[column]->isChecked());
    ShowHeading();
}

void Tovrigavillkor::HogstChange(int column)
{
    // Values arriving while filling are the table's own values.
    if (filling_)
        return;
    const ModifiedWatch watch(G.NumberGroupMax);
    // The spin range 0..8 fits in a byte.
    G.NumberGroupMax[SlotOf(column)] = static_cast<byte>(ovrh[column]->value());
}

void Tovrigavillkor::LagstChange(int column)
{
    if (filling_)
        return;
    const ModifiedWatch watch(G.NumberGroupMin);
    // The spin range 0..15 fits in a byte.
    G.NumberGroupMin[SlotOf(column)] = static_cast<byte>(ovrl[column]->value());
}

void Tovrigavillkor::PairBoxClick(int pairs, bool requireClicked)
{
    // The same rule as for the group boxes: of Krav and Ta bort for j pairs, the box clicked last
    // stays ticked.
    if (park[pairs]->isChecked() && partb[pairs]->isChecked())
        (requireClicked ? partb[pairs] : park[pairs])->setChecked(false);
    SetPairRule(G, pairs, park[pairs]->isChecked(), partb[pairs]->isChecked());
    InvalidateResults(Stale::EditorChange);
}

// Scrolling repaints the three columns for their new slots.
void Tovrigavillkor::RullistChange() { ShowSlots(); }

// Only hides the window; the tables in G stay as they are.
void Tovrigavillkor::Button1Click() { hide(); }
