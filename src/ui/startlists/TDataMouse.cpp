// The start-list window's two mouse gestures: marking the horses of a rectangle
// with one press and release on the group boxes, and dragging a row to a new
// place in the own order.

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>

#include "core/SharedData.h"
#include "mainwindow/Marking.h"
#include "platform/Dialogs.h"
#include "startlists/TData.h"
#include "widgets/CellGrid.h"

using namespace StartListOrder;

// Tooltips on the row panels go to each label family in turn, and the first one that shows its
// whole caption ends the event. Every other event on the two grids is passed to its mouse handler
// and then to Form::eventFilter.
bool TData::eventFilter(QObject* watched, QEvent* e)
{
    // The row labels let the mouse through to the panel, so the panel's hover
    // shows the whole text of a label that is cut short.
    if (watched == PanelGrid && e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        // The hover point goes from panel-grid coordinates to the shared parent, and from there
        // into each label family's own coordinates.
        const QPoint inParent = PanelGrid->mapToParent(help->pos());
        for (int f = 0; f < LabelFamilies; ++f)
            if (LabelFamily(f)->showWholeCaption(LabelFamily(f)->mapFromParent(inParent), help->globalPos()))
                return true;
    }
    // The handlers' return values are ignored, so the grids still receive every mouse event.
    if (watched == PanelGrid)
        PanelMouse(e);
    else if (watched == MarkBoxGrid)
        MarkBoxMouse(e);
    return Form::eventFilter(watched, e);
}

// Group boxes

void TData::MarkBoxMouseDown(int race, int group, int startNr)
{
    // The pressed horse is marked at once, before any release, so a click without dragging still
    // marks that one box.
    MarkHorseGroup(race, group, startNr);
    Rectangle.StartRace = race;
    Rectangle.PressedRace = race;
    Rectangle.PressedNr = startNr;
    Rectangle.PressedGroup = group;
    // Set here so that only the release following this press is handled.
    markPressPending_ = true;
}

bool TData::MarkBoxMouse(QEvent* e)
{
    if (e->type() != QEvent::MouseButtonRelease)
        return false;
    auto* me = static_cast<QMouseEvent*>(e);
    // The release point is turned into client() coordinates, which MarkBoxMouseUp expects.
    MarkBoxMouseUp(me->button(), MarkBoxGrid->mapTo(client(), me->position().toPoint()));
    return false;
}

void TData::MarkBoxMouseUp(Qt::MouseButton button, const QPoint& point)
{
    // Each press serves one release.
    if (!markPressPending_)
        return;
    // Cleared before the checks below, so a release that lands on no box still uses up the press.
    markPressPending_ = false;
    QRect square;
    if (button == Qt::LeftButton) {
        // The pressed box holds the mouse until the release.
        square = MarkBoxGrid->cell(MarkBoxGrid->indexOf(Rectangle.PressedRace, Rectangle.PressedGroup,
                                                        Rectangle.PressedNr)).rect;
    } else {
        // Other buttons take no hold: the release counts only over a box, and
        // then relative to that box.
        const int i = MarkBoxGrid->cellAt(MarkBoxGrid->mapFrom(client(), point));
        if (i < 0)
            return;
        square = MarkBoxGrid->cell(i).rect;
    }
    // The release is stored relative to the box's top-left corner. For example, a box at (100,200)
    // and a release at (130,215) give (30,15). A left-button drag up or to the left gives negative
    // values.
    Rectangle.ReleaseX = point.x() - square.left();
    Rectangle.ReleaseY = point.y() - square.top();
    MarkRectangle();
}

void TData::MarkRectangle()
{
    RectangleMarkState& m = Rectangle;
    const int panelTop = PanelTop(m.PressedRace, m.PressedNr);
    const int panelLeft = PanelLeft(m.PressedRace, m.PressedNr);

    // G.RowTop turns the pressed panel's top into its display row. A result of 0 means no row
    // starts there, and nothing is marked.
    m.StartRow = RowAtTop(G.RowTop, panelTop);
    if (m.StartRow == 0) {
        ShowMessage(QStringLiteral("Något blev fel. Avsluta"));
        return;
    }
    // The left edge of each race column is taken from its start-number-1 panel. Index 0 stays
    // unused.
    int firstPanelLeft[9] = {};
    for (int r = 1; r <= Races; ++r)
        firstPanelLeft[r] = PanelLeft(r, 1);
    // The release is rebuilt as a window x and handed to RaceUnder. For example, with panelLeft
    // 300, group 2 and ReleaseX 30, the x is 300+26+20+30 = 376.
    m.EndRace = RaceUnder(firstPanelLeft, panelLeft + 26 + 10 * m.PressedGroup + m.ReleaseX);
    m.EndRow = RowUnder(G.RowTop, panelTop + 16 + m.ReleaseY);

    // The press's own click decided the group the rectangle ends in.
    const int reference = G.HorseGroups[m.StartRace][0][m.PressedNr];
    // The rectangle's corners are sorted, so it may be drawn in any direction.
    const int firstRace = qMin(m.StartRace, m.EndRace), lastRace = qMax(m.StartRace, m.EndRace);
    const int firstRow = qMin(m.StartRow, m.EndRow), lastRow = qMax(m.StartRow, m.EndRow);
    // A release inside the start cell marks nothing beyond the press itself.
    if (firstRace == lastRace && firstRow == lastRow)
        return;
    for (int j = firstRace; j <= lastRace; ++j)
        for (int p = firstRow; p <= lastRow; ++p) {
            // Rows with no horse, and hidden rows, are left alone.
            const int k = HorseAtRow(j, p);
            if (k == 0 || !PanelVisible(j, k) || G.HorseGroups[j][0][k] == reference)
                continue;
            MarkHorseGroup(j, m.PressedGroup, k);
        }
}

// Row dragging

void TData::PanelMouseDown(int race, int startNr)
{
    // Race and start number are packed together: race 3, start 7 gives 37, and race 3, start 12
    // gives 312.
    DragPanelCode = race * (startNr < 10 ? 10 : 100) + startNr;
    DragSourceTop = PanelTop(race, startNr);
    DragFromRow = DragSourceRow(G.RowTop, DragSourceTop, DragFromRow);
}

bool TData::PanelMouse(QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(e);
        // A press outside every panel does not arm a drag.
        const int i = PanelGrid->cellAt(me->position().toPoint());
        if (i < 0)
            return false;
        const auto& c = PanelGrid->cell(i);
        PanelMouseDown(c.a, c.b);
        dragArmed_ = true;
        dragging_ = false;
        // The press point is kept in client() coordinates so that moves can be measured against
        // it.
        dragPressPoint_ = PanelGrid->mapTo(client(), me->position().toPoint());
        return false;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        // Moves with no button held, such as plain hovering, are ignored.
        if (!dragArmed_ || me->buttons() == Qt::NoButton)
            return false;
        const QPoint at = PanelGrid->mapTo(client(), me->position().toPoint());
        // The drag only starts once the Manhattan distance reaches the platform's drag distance,
        // so an ordinary click never drops a row.
        if (!dragging_ && (at - dragPressPoint_).manhattanLength() >= QApplication::startDragDistance())
            dragging_ = true;
        if (dragging_) {
            bool overRow = false;
            for (int r = 1; r <= Races && !overRow; ++r)
                for (int n = 1; n <= MaxStartNr && !overRow; ++n)
                    overRow = PanelVisible(r, n) && PanelGrid->cell(PanelGrid->indexOf(r, n)).rect.contains(at);
            PanelGrid->setCursor(overRow ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(e);
        // Both flags and the cursor are reset before the drop, so a drop that fails leaves no drag
        // armed.
        const bool drop = dragArmed_ && dragging_;
        dragArmed_ = false;
        dragging_ = false;
        PanelGrid->unsetCursor();
        if (drop)
            DropAtPoint(PanelGrid->mapTo(client(), me->position().toPoint()));
        return false;
    }
    default:
        return false;
    }
}

void TData::DropAtPoint(const QPoint& point)
{
    // The first visible panel that contains the point takes the drop.
    for (int r = 1; r <= Races; ++r)
        for (int n = 1; n <= MaxStartNr; ++n) {
            const QRect panel = PanelGrid->cell(PanelGrid->indexOf(r, n)).rect;
            if (!PanelVisible(r, n) || !panel.contains(point))
                continue;
            // Races 6-8 add the pointer's depth inside the part dropped on, so a
            // drop below a part's top line places the row below the one hit.
            int partTop = panel.top();
            // Group boxes are searched from group 4 down to 1, then label families from last to
            // first. For example, with the panel top at 200, a label top at 210 and the point at y
            // 215, DropTop is 205. If no part is hit, DropTop is the point's y.
            if (r >= 6) {
                bool found = false;
                for (int g = Groups; g >= 1 && !found; --g) {
                    const auto& box = MarkBoxGrid->cell(MarkBoxGrid->indexOf(r, g, n));
                    if (box.visible && box.rect.contains(point)) {
                        partTop = box.rect.top();
                        found = true;
                    }
                }
                for (int f = LabelFamilies - 1; f >= 0 && !found; --f) {
                    const auto& label = LabelFamily(f)->cell(LabelFamily(f)->indexOf(r, n));
                    if (label.visible && label.rect.contains(point)) {
                        partTop = label.rect.top();
                        found = true;
                    }
                }
                DropTop = panel.top() + (point.y() - partTop);
            } else {
                DropTop = panel.top();
            }
            DropRow();
            return;
        }
}

void TData::DropRow()
{
    // DropAt compares the drop top and the source top against G.RowTop to find the direction and
    // the target row.
    const Drop drop = DropAt(G.RowTop, DropTop, DragSourceTop);
    MoveDirection = drop.direction;
    DropTargetRow = drop.targetRow;
    if (DropTargetRow < 1 || DropTargetRow > MaxStartNr) {
        ShowMessage(QStringLiteral("Något ät fel. Avbryt."));
        return;
    }
    // The drop only takes effect in the own order. Otherwise the user is told to press "Egen"
    // first.
    if (G.OwnOrderMode != 1) {
        ShowMessage(QStringLiteral("Klicka först på \"Egen\" ordning!"));
        return;
    }
    MoveInOwnOrder();
}

void TData::MoveInOwnOrder()
{
    const int a = RaceOfPanelCode(DragPanelCode);
    // The move needs both rows in 1..MaxStartNr. Otherwise the race is only laid out again,
    // unchanged.
    if (DragFromRow >= 1 && DragFromRow <= MaxStartNr && DropTargetRow >= 1 && DropTargetRow <= MaxStartNr)
        StartListOrder::MoveInOwnOrder(G.OwnOrder[a], DragFromRow, DropTargetRow, MoveDirection);
    // Only the dragged race is laid out again, unless RelayAllRaces is set. The flag is reset
    // afterwards, so it covers a single call.
    for (int r = 1; r <= Races; ++r) {
        if (r != a && !RelayAllRaces)
            continue;
        // Entry 0 of the order stays empty, and rows 1..MaxStartNr are copied from G.OwnOrder.
        RowOrder order{};
        for (int i = 1; i <= MaxStartNr; ++i)
            order[i] = G.OwnOrder[r][i];
        LayOut(r, order);
    }
    RelayAllRaces = false;
}
