/*
 * Builds and runs the reserves window. It has four radio buttons for the reserve rule, eight race
 * rows whose start-number labels can be dragged along the row to set that race's reserve order,
 * and two spin boxes per race for the fixed reserves. FormActivate loads the rule, the fixed pairs
 * and the label positions from the shared tables in G, and rebuilds rows that are flagged or
 * damaged. Dragging runs through the label event filter, which calls LabelStartDrag, DragOverAt
 * and LabelEndDrag in that order. FormClose writes everything back to G and announces a change
 * only when the bytes from ReserveChoice differ from the snapshot taken at show.
 */
#include "output/TReserver.h"

#include <QFrame>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "mainwindow/Windows.h"
#include "output/TReservinfo.h"
#include "output/ReserveRows.h"
#include "platform/Printer.h"
#include "widgets/ColourBlock.h"
#include "widgets/WholeNumberSpinBox.h"

namespace {

constexpr int ShapeLeft = 81;
constexpr int ShapeWidth = 340;
constexpr int ShapeHeight = 26;
// Indexed by race, so entry 0 is unused. Rows step about 26 px, and rows 7 and 8 share y 339
// because row 7 spans 314..339.
constexpr int ShapeTop[9] = {0, 158, 184, 210, 236, 262, 288, 314, 339};
constexpr int LabelWidth = 16;
// Each label sits about 5 px below the top of its row shape.
constexpr int LabelTop[9] = {0, 163, 188, 215, 241, 267, 293, 319, 344};

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, int x, int y,
                  const QColor& background = QColor(), bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    if (background.isValid()) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, background);
        l->setPalette(pal);
        l->setAutoFillBackground(true);
    }
    // The label is sized to its text before it is placed, so x and y give its top-left corner.
    l->adjustSize();
    l->move(x, y);
    return l;
}

QWidget* MakeBox(QWidget* parent, const QString& name, const QRect& r, const QColor& colour)
{
    QWidget* block = MakeColourBlock(parent, r, colour);
    block->setObjectName(name);
    return block;
}

// Packs race and label into one int. Race 3, label 7 gives 37; race 3, label 12 gives 312; race 1,
// label 10 gives 110.
int LabelId(int race, int label) { return label <= 9 ? race * 10 + label : race * 100 + label; }

void SplitLabelId(int id, int& race, int& label)
{
    // Ids of 110 and up come from two-digit labels. 312 splits into race 3, label 12, and 89 into
    // race 8, label 9.
    if (id >= 110) {
        race = id / 100;
        label = id % 100;
    } else {
        race = id / 10;
        label = id % 10;
    }
}

}  // namespace

TReserver::TReserver(QWidget* parent) : Form(parent, QStringLiteral("Reserver"), 603, 429, Colours::Silver)
{
    setObjectName("TReserver");
    setFont(ScreenFont("MS Sans Serif", 8.25));
    BuildLayout();
    // Every label is repainted when a system file's reserves are loaded, even while the window is
    // hidden.
    connect(&Model(), &SystemModel::reservesLoaded, this, &TReserver::PaintLabelsFromTables);
}

void TReserver::BuildLayout()
{
    GroupBox1 = new QGroupBox(QStringLiteral("  Alternativ  "), this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(30, 20, 304, 79);
    struct Choice {
        QRadioButton*& button;
        const char* name;
        QString caption;
        int x, y;
        QString letter;
        int letterX;
        void (TReserver::*click)();
    };
    const Choice choices[] = {
        {ResI, "ResI", QStringLiteral("Inga reserver "), 15, 24, QStringLiteral("-"), 126, &TReserver::ResIClick},
        {ResV, "ResV", QStringLiteral("Vald ordning"), 168, 24, QStringLiteral("V"), 278, &TReserver::ResVClick},
        {ResF, "ResF", QStringLiteral("Fasta reserver"), 15, 48, QStringLiteral("F"), 125, &TReserver::ResFClick},
        {ResL, "ResL", QStringLiteral("Närmast lägre"), 168, 48, QStringLiteral("L"), 278, &TReserver::ResLClick},
    };
    for (const Choice& c : choices) {
        c.button = new QRadioButton(c.caption, GroupBox1);
        c.button->setObjectName(c.name);
        // Each button ends 4 px before its letter label. For ResI that is 126 - 15 - 4 = 107 px
        // wide.
        c.button->setGeometry(c.x, c.y, c.letterX - c.x - 4, 17);
        connect(c.button, &QRadioButton::clicked, this, c.click);
        MakeLabel(GroupBox1, QStringLiteral("Letter") + QLatin1String(c.name), c.letter, c.letterX, c.y + 1, {},
                  true);
    }
    // Only the starting state; FormActivate checks the button that matches G.ReserveMode.
    ResI->setChecked(true);

    Button1 = new QPushButton(QStringLiteral("Info"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(358, 41, 65, 24);
    connect(Button1, &QPushButton::clicked, this, &TReserver::Button1Click);
    Button5 = new QPushButton(QStringLiteral("Tillbaka"), this);
    Button5->setObjectName("Button5");
    Button5->setGeometry(358, 75, 65, 24);
    connect(Button5, &QPushButton::clicked, this, &TReserver::Button5Click);

    // Yellow bars above and below the rows and the race-caption columns.
    MakeBox(this, "TopBar", QRect(30, 131, 440, 23), Colours::Yellow);
    MakeBox(this, "BottomBar", QRect(30, 365, 440, 22), Colours::Yellow);
    MakeBox(this, "LeftColumn", QRect(30, 156, 50, 209), Colours::Yellow);
    MakeBox(this, "RightColumn", QRect(422, 156, 48, 209), Colours::Yellow);
    MakeLabel(this, "Label31", QStringLiteral("Välj reservordning. \"Drag och släpp\" ändrar ordningen."), 85, 136,
              Colours::Yellow);
    MakeLabel(this, "Label4",
              QStringLiteral("Reserverna fylls i enligt turordningen ovan,  från vänster till höger."), 84, 368,
              Colours::Yellow);
    for (int r = 1; r <= Races; ++r) {
        const QString caption = r == 1 ? QStringLiteral(" Avd 1 ") : QStringLiteral(" Avd %1").arg(r);
        MakeLabel(this, QStringLiteral("RaceCaptionLeft%1").arg(r), caption, 36, LabelTop[r], Colours::Yellow);
        MakeLabel(this, QStringLiteral("RaceCaptionRight%1").arg(r), caption, 425, LabelTop[r], Colours::Yellow);
        if (r > 1) {
            auto* line = new QFrame(this);
            line->setObjectName(QStringLiteral("Separator%1").arg(r));
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            line->setGeometry(30, ShapeTop[r] - 1, 440, 2);
        }
    }

    // Fixed reserves.
    MakeBox(this, "FixedHeading", QRect(500, 118, 75, 41), Colours::Yellow);
    MakeLabel(this, "FixedCaption", QStringLiteral("Fasta res."), 504, 123, Colours::Yellow);
    MakeLabel(this, "FirstCaption", QStringLiteral("1:a"), 502, 140, Colours::Yellow);
    MakeLabel(this, "SecondCaption", QStringLiteral("2:a"), 542, 140, Colours::Yellow);
    for (int r = 1; r <= Races; ++r) {
        for (int i = 1; i <= 2; ++i) {
            auto* spin = new WholeNumberSpinBox(this);
            spin->setObjectName(QString::fromLatin1(r == 8 ? "Fr%1%2" : "FR%1%2").arg(r).arg(i));
            // 0 (no reserve) is allowed too, as the help text promises.
            spin->setRange(0, MaxStartNr);
            // The defaults 1 and 2 are overwritten from G.FixedReserves by FormActivate.
            spin->setValue(i);
            spin->setGeometry(i == 1 ? 500 : 540, ShapeTop[r], 36, 26);
            FR[r][i] = spin;
        }
    }

    // The rows: a thin shape per race with its 15 draggable labels on top.
    const ReserveSlotGeometry g = ComputeReserveSlots(ShapeLeft, ShapeWidth, LabelWidth);
    const QFont labelFont = ScreenFont("Arial", 9.75);
    // The shapes are created in a loop of their own, before any label. Qt stacks later siblings on
    // top, so the labels stay clickable above the frames.
    for (int r = 1; r <= Races; ++r) {
        auto* shape = new QFrame(this);
        shape->setObjectName(QStringLiteral("A%1").arg(r));
        shape->setFrameShape(QFrame::Box);
        shape->setLineWidth(1);
        shape->setGeometry(ShapeLeft, ShapeTop[r], ShapeWidth, ShapeHeight);
        A[r] = shape;
    }
    for (int r = 1; r <= Races; ++r) {
        for (int n = 1; n <= MaxStartNr; ++n) {
            auto* l = new QLabel(QString::number(n), this);
            l->setObjectName(QStringLiteral("R%1%2").arg(r).arg(n));
            l->setFont(labelFont);
            l->setAlignment(Qt::AlignCenter);
            l->setAutoFillBackground(true);
            l->setGeometry(g.x[n], LabelTop[r], LabelWidth, n == 5 ? 17 : 16);
            // These properties are how eventFilter tells row labels from other labels and finds
            // their race and number.
            l->setProperty("race", r);
            l->setProperty("label", n);
            l->installEventFilter(this);
            R[r][n] = l;
            PaintLabel(r, n);
        }
    }
}

void TReserver::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    FormActivate();
    // Taken after the rows are laid out: a layout that follows from the marks
    // comes back the same from the file, so only what the user does counts.
    choiceAtShow_ = ReserveChoice();
}

QByteArray TReserver::ReserveChoice() const
{
    QByteArray choice;
    // Appends the raw bytes of a value or a whole array. For order this is 9 × 16 bytes, and for
    // fixed 9 × 3 bytes, and the snapshots are compared byte for byte.
    const auto add = [&choice](const auto& table) {
        choice.append(reinterpret_cast<const char*>(&table), sizeof table);
    };
    byte order[9][16];
    // Starting from the stored order keeps the unused row 0 and column 0 the same in both
    // snapshots, so only rows read back from the layout can differ.
    std::memcpy(order, G.OwnReserveOrder, sizeof order);
    for (int r = 1; r <= Races; ++r)
        ReadReserveRow(G, r, order[r]);
    // Zero-filled so the unused entries compare equal.
    byte fixed[9][3] = {};
    for (int r = 1; r <= Races; ++r)
        for (int i = 1; i <= 2; ++i)
            fixed[r][i] = static_cast<byte>(FR[r][i]->value());
    add(G.ReserveMode);
    add(order);
    add(fixed);
    return choice;
}

void TReserver::FormActivate()
{
    // A mode outside 1..4 leaves whichever button is already checked.
    switch (G.ReserveMode) {
    case 1: ResI->setChecked(true); break;
    case 2: ResV->setChecked(true); break;
    case 3: ResF->setChecked(true); break;
    case 4: ResL->setChecked(true); break;
    default: break;
    }

    // Slots are recomputed from the live widgets, and the resulting x table and drag offset are
    // kept for the drag handlers.
    const ReserveSlotGeometry g = ComputeReserveSlots(A[1]->x(), A[1]->width(), R[1][1]->width());
    std::copy(std::begin(g.x), std::end(g.x), std::begin(ReserveSlotX));
    DragOffset = g.dragOffset;

    for (int r = 1; r <= Races; ++r)
        for (int i = 1; i <= 2; ++i)
            FR[r][i]->setValue(G.FixedReserves[r][i]);

    for (int r = 1; r <= Races; ++r) {
        // A row that is not a whole permutation (only a damaged file gives one)
        // is laid out afresh like a row whose marks changed.
        if (G.RebuildReserveRow[r] == 1 || !ReserveRowIsWhole(G, r)) {
            // The row is rebuilt in group order, and every label is repainted, because a label's
            // horse and group colour can change with the rebuild.
            BuildReserveRowInGroupOrder(G, r);
            for (int n = 1; n <= MaxStartNr; ++n)
                PaintLabel(r, n);
            PlaceRowBySlots(r);
        }
        // Even an unchanged row is snapped back to its stored slots when positions must be
        // restored.
        if (G.RestoreReservePositions == 1)
            PlaceRowBySlots(r);
        // The flags are cleared, so the next activation does not rebuild or restore again unless
        // something sets them anew.
        G.RebuildReserveRow[r] = 0;
    }
    G.RestoreReservePositions = 0;
}

void TReserver::PaintLabel(int race, int label)
{
    QLabel* l = R[race][label];
    const int horse = G.ReserveLabelHorse[race][label];
    l->setText(QString::number(horse));
    // A horse number outside 1..MaxStartNr is treated as group 0.
    const int group = horse >= 1 && horse <= MaxStartNr ? G.HorseGroups[race][0][horse] : 0;
    // For a group outside 0..4 the new text shows but the old colours stay.
    if (group < 0 || group > 4)
        return;
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, Colours::Group(group));
    pal.setColor(QPalette::WindowText, Colours::Black);
    l->setPalette(pal);
}

void TReserver::PaintLabelsFromTables()
{
    for (int r = 1; r <= Races; ++r)
        for (int n = 1; n <= MaxStartNr; ++n)
            PaintLabel(r, n);
}

void TReserver::PlaceRowBySlots(int race)
{
    for (int n = 1; n <= MaxStartNr; ++n) {
        // Only x changes, and a label whose slot is outside 1..MaxStartNr stays where it is.
        const int slot = G.ReserveLabelSlot[race][n];
        if (slot >= 1 && slot <= MaxStartNr)
            R[race][n]->move(ReserveSlotX[slot], R[race][n]->y());
    }
}

void TReserver::ResIClick() { SetReserveMode(1); }
void TReserver::ResVClick() { SetReserveMode(2); }
void TReserver::ResFClick() { SetReserveMode(3); }
void TReserver::ResLClick() { SetReserveMode(4); }

void TReserver::SetReserveMode(byte mode)
{
    // Clicking the already checked rule announces nothing.
    if (G.ReserveMode == mode)
        return;
    G.ReserveMode = mode;
    AnnounceSystemChanged();
}

void TReserver::Button1Click() { Reservinfo->showModal(); }

void TReserver::Button5Click() { close(); }

void TReserver::done(int result)
{
    // The settings are stored in G before the base class ends the dialog.
    FormClose();
    Form::done(result);
}

void TReserver::FormClose()
{
    const struct {
        QRadioButton* button;
        const char* letter;
        byte mode;
    } modes[] = {{ResI, "-", 1}, {ResV, "V", 2}, {ResF, "F", 3}, {ResL, "L", 4}};
    // The first checked button sets both the letter shown in the main window and the mode. If none
    // is checked, both keep their earlier values.
    for (const auto& m : modes) {
        if (m.button->isChecked()) {
            Model().setText(MainText::ReserveLetter, QString::fromLatin1(m.letter));
            G.ReserveMode = m.mode;
            break;
        }
    }
    Model().setReservesToCheck(false);
    StoreOwnReserveOrder(G);
    for (int r = 1; r <= Races; ++r)
        for (int i = 1; i <= 2; ++i)
            G.FixedReserves[r][i] = static_cast<byte>(FR[r][i]->value());
    // The rule, orders and fixed pairs are compared with their state when the window was shown, so
    // opening and closing without changes announces nothing.
    if (ReserveChoice() != choiceAtShow_)
        AnnounceSystemChanged();
}

void TReserver::LabelStartDrag(int race, int label)
{
    DraggedLabelId = LabelId(race, label);
    // The start slot is kept so ReserveDropSlot can weigh the drop against where the label came
    // from.
    DragFromSlot = G.ReserveLabelSlot[race][label];
}

void TReserver::RowDragOver(int race, int x)
{
    int r = 0, n = 0;
    SplitLabelId(DraggedLabelId, r, n);
    // A label only follows the mouse within its own race's row; over another row it stays put.
    if (r != race || n < 1 || n > MaxStartNr)
        return;
    // DragOffset turns the mouse's x within the row into the label's left edge.
    R[r][n]->move(x + DragOffset, R[r][n]->y());
}

void TReserver::LabelEndDrag(int race, int label)
{
    // The drop position is the label's left edge where the last mouse move left it, not the mouse
    // point.
    DropLeft = R[race][label]->x();
    ReorderReserveRow(race);
    // The dragged label snaps from wherever the mouse left it to the exact x of its new slot.
    R[race][label]->move(ReserveSlotX[DropSlot], R[race][label]->y());
    G.ReserveLabelSlot[race][label] = static_cast<byte>(DropSlot);
}

void TReserver::ReorderReserveRow(int race)
{
    DropSlot = ReserveDropSlot(ReserveSlotX, DropLeft, DragFromSlot);
    int r = 0, dragged = 0;
    SplitLabelId(DraggedLabelId, r, dragged);
    // The dragged label's own slot is written by the end of the drag.
    byte moved[16];
    // The row is changed in a copy, so the old slots can be compared with the new ones and only
    // the labels that actually shifted are moved.
    std::copy(std::begin(G.ReserveLabelSlot[race]), std::end(G.ReserveLabelSlot[race]), std::begin(moved));
    MoveReserveLabel(moved, dragged, DropSlot);
    for (int n = 1; n <= MaxStartNr; ++n) {
        if (n == dragged)
            continue;
        if (moved[n] != G.ReserveLabelSlot[race][n]) {
            G.ReserveLabelSlot[race][n] = moved[n];
            R[race][n]->move(ReserveSlotX[moved[n]], R[race][n]->y());
        }
    }
}

bool TReserver::DragOverAt(const QPoint& p)
{
    int race = 0, label = 0;
    SplitLabelId(DraggedLabelId, race, label);
    // Over a label the drop is taken and nothing moves. The carried label itself
    // does not count, or it would sit under the mouse and never follow it.
    for (int r = 1; r <= Races; ++r)
        for (int n = 1; n <= MaxStartNr; ++n)
            if ((r != race || n != label) && R[r][n]->geometry().contains(p))
                return true;
    // Rows are searched from the last to the first. At y 339, which rows 7 and 8 share, the point
    // goes to row 8. Any row shape returns true, even one where RowDragOver leaves the label in
    // place.
    for (int k = Races; k >= 1; --k) {
        if (A[k]->geometry().contains(p)) {
            RowDragOver(k, p.x() - A[k]->x());
            return true;
        }
    }
    return false;
}

bool TReserver::eventFilter(QObject* watched, QEvent* event)
{
    auto* l = qobject_cast<QLabel*>(watched);
    // Anything that is not a row label, marked by the race property, goes to the base filter
    // unchanged.
    if (!l || !l->property("race").isValid())
        return Form::eventFilter(watched, event);
    const int race = l->property("race").toInt(), label = l->property("label").toInt();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // A double click counts as a press, so a quick second press still starts a drag. A press while
    // dragging is passed on.
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton || dragging_)
            break;
        dragging_ = true;
        // Raised so the carried label is drawn above its neighbours as it slides past them.
        l->raise();
        l->setCursor(Qt::DragMoveCursor);
        LabelStartDrag(race, label);
        return true;
    }
    case QEvent::MouseMove: {
        if (!dragging_)
            break;
        auto* e = static_cast<QMouseEvent*>(event);
        // Qt sends the moves after a press to the pressed label. The position is mapped from that
        // label's coordinates into the window's, where the row and label geometries live.
        const bool accepted = DragOverAt(l->mapTo(l->parentWidget(), e->position().toPoint()));
        // The cursor shows whether the current point would take the drop.
        l->setCursor(accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Only releasing the left button ends a drag. Other releases pass through, and dragging
        // continues.
        if (!dragging_ || e->button() != Qt::LeftButton)
            break;
        dragging_ = false;
        l->unsetCursor();
        LabelEndDrag(race, label);
        return true;
    }
    default:
        break;
    }
    return Form::eventFilter(watched, event);
}
