/*
 * Keeps every cell in cells_, where its index is its position, and finds cells by name or by their
 * three indexes. The widget's geometry is the union of all cell rectangles, held in bounds_.
 * visibleArea_ holds the visible cells in the parent's coordinates and is moved into widget
 * coordinates whenever it is applied as the mask. Painting, hit tests and mouse signals all walk
 * the cells in index order. lastEntered_ tracks the cell under a drag, so cellEntered fires once
 * per newly entered cell.
 */
#include "widgets/CellGrid.h"

#include "widgets/ElidedText.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <stdexcept>

CellGrid::CellGrid(QWidget* parent) : QWidget(parent)
{
    // No background is filled for the widget; only the cells paint, so the mask alone decides what
    // is covered.
    setAttribute(Qt::WA_NoSystemBackground);
    if (parent)
        QWidget::setFont(parent->font());
}

// The index is the count before the push, so indexes start at 0. A repeated name points to the
// newest cell. Repeated indexes keep the first cell's entry. Example: cells at (10,10,20,20) and
// (40,10,20,20) make the bounds (10,10,50,20).
int CellGrid::addCell(const QString& name, const QRect& rectInParent, int a, int b, int c)
{
    Cell cell;
    cell.name = name;
    cell.rect = rectInParent;
    cell.font = font();
    cell.a = a;
    cell.b = b;
    cell.c = c;
    const int index = count();
    cells_.push_back(cell);
    byName_.insert(name, index);
    if (!byIndexes_.contains(key(a, b, c)))
        byIndexes_.insert(key(a, b, c), index);
    // A default QRect is null, so the first cell sets the bounds alone.
    bounds_ = bounds_.isNull() ? rectInParent : bounds_.united(rectInParent);
    setGeometry(bounds_);
    addToMask(rectInParent);
    applyMask();
    return index;
}

int CellGrid::indexOf(int a, int b, int c) const
{
    return byIndexes_.value(key(a, b, c), -1);
}

const CellGrid::Cell& CellGrid::cell(const QString& name) const
{
    // Unlike cell(int), an unknown name throws std::out_of_range rather than reading outside the
    // vector.
    const int i = indexOf(name);
    if (i < 0)
        throw std::out_of_range(("no cell " + name).toStdString());
    return cells_[i];
}

// The cell's rectangle is in the parent's coordinates, but update takes the widget's own, hence
// local.
void CellGrid::refresh(int index) { update(local(cells_[index].rect)); }

void CellGrid::setCaption(int index, const QString& caption)
{
    // An unchanged caption triggers no repaint.
    if (cells_[index].caption == caption)
        return;
    cells_[index].caption = caption;
    refresh(index);
}

void CellGrid::setColors(int index, const QColor& background, const QColor& foreground)
{
    Cell& c = cells_[index];
    if (c.background == background && c.foreground == foreground)
        return;
    c.background = background;
    c.foreground = foreground;
    refresh(index);
}

void CellGrid::setLook(int index, const QString& caption, const QColor& background, const QColor& foreground)
{
    setCaption(index, caption);
    setColors(index, background, foreground);
}

void CellGrid::setFont(int index, const QFont& font)
{
    cells_[index].font = font;
    refresh(index);
}

void CellGrid::setAllFonts(const QFont& font)
{
    for (auto& c : cells_)
        c.font = font;
    update();
}

void CellGrid::setAlignment(int index, Qt::Alignment alignment)
{
    cells_[index].alignment = alignment;
    refresh(index);
}

void CellGrid::setCellVisible(int index, bool visible)
{
    // Hiding removes the cell from the mask but keeps the parts shared with other visible cells.
    // The mask is applied after the repaint request.
    if (cells_[index].visible == visible)
        return;
    cells_[index].visible = visible;
    if (visible)
        addToMask(cells_[index].rect);
    else
        removeFromMask(index, cells_[index].rect);
    refresh(index);
    applyMask();
}

void CellGrid::setTransparent(int index, bool transparent)
{
    cells_[index].transparent = transparent;
    refresh(index);
}

void CellGrid::setOutline(int index, const QColor& outline)
{
    cells_[index].outline = outline;
    refresh(index);
}

void CellGrid::setCellRect(int index, const QRect& rectInParent)
{
    if (cells_[index].rect == rectInParent)
        return;
    // The first refresh repaints the old place and the second the new. A hidden cell moves without
    // touching the mask.
    refresh(index);
    const QRect old = cells_[index].rect;
    cells_[index].rect = rectInParent;
    if (cells_[index].visible) {
        removeFromMask(index, old);
        addToMask(rectInParent);
    }
    // The bounds only grow and never shrink. Growing moves the widget, so every cell's local
    // position shifts; that needs a full update and a re-applied mask.
    if (!bounds_.contains(rectInParent)) {
        bounds_ = bounds_.united(rectInParent);
        setGeometry(bounds_);
        update();
    }
    refresh(index);
    applyMask();
}

void CellGrid::setShortensCaptions(bool shortens)
{
    shortens_ = shortens;
    update();
}

int CellGrid::captionWidth(int index) const
{
    const Cell& c = cells_[index];
    return QFontMetrics(c.font).horizontalAdvance(c.caption);
}

QString CellGrid::shownCaption(int index) const
{
    const Cell& c = cells_[index];
    if (!shortens_)
        return c.caption;
    // With shortening on, the caption is elided to the cell's own width in the cell's own font.
    return ElidedToFit(QFontMetrics(c.font), c.caption, Qt::ElideRight, c.rect.width());
}

bool CellGrid::showWholeCaption(const QPoint& p, const QPoint& globalPos)
{
    const int i = cellAt(p);
    // Only a visible cell under the point whose caption was actually cut shows a tooltip.
    return i >= 0 && ShowWholeText(this, globalPos, shownCaption(i), cells_[i].caption, local(cells_[i].rect));
}

bool CellGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // A handled tooltip stops here; any other event, or a cell not cut, goes on to QWidget.
        if (showWholeCaption(help->pos(), help->globalPos()))
            return true;
    }
    return QWidget::event(event);
}

bool CellGrid::takesPresses() const
{
    // A grid that lets the mouse through never takes presses, whatever is connected.
    if (testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    return isSignalConnected(QMetaMethod::fromSignal(&CellGrid::cellPressed)) ||
           isSignalConnected(QMetaMethod::fromSignal(&CellGrid::cellReleased)) ||
           isSignalConnected(QMetaMethod::fromSignal(&CellGrid::cellEntered));
}

void CellGrid::addToMask(const QRect& rectInParent) { visibleArea_ += rectInParent; }

void CellGrid::removeFromMask(int index, const QRect& rectInParent)
{
    // Example: A (0,0,20,10) and B (10,0,20,10) overlap at x 10 to 29. Hiding A subtracts x 0 to
    // 19, then B's share, x 10 to 19, is added back.
    visibleArea_ -= rectInParent;
    // Visible neighbours that shared part of the rectangle keep it.
    for (int i = 0; i < count(); ++i) {
        const Cell& c = cells_[i];
        if (i != index && c.visible && c.rect.intersects(rectInParent))
            visibleArea_ += c.rect.intersected(rectInParent);
    }
}

void CellGrid::applyMask()
{
    // An empty mask would mean no mask at all; keep one unreachable pixel.
    setMask(visibleArea_.isEmpty() ? QRegion(-1, -1, 1, 1) : visibleArea_.translated(-bounds_.topLeft()));
}

QPoint CellGrid::cellCenter(const QString& name) const { return cellCenter(indexOf(name)); }

QPoint CellGrid::cellCenter(int index) const { return local(cells_[index].rect).center(); }

// Where visible cells overlap, the lowest index wins. Hidden cells are never hit.
int CellGrid::cellAt(const QPoint& p) const
{
    for (int i = 0; i < count(); ++i)
        if (cells_[i].visible && local(cells_[i].rect).contains(p))
            return i;
    return -1;
}

void CellGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    // Only cells meeting the dirty rectangle are drawn. They go in index order, so a later cell
    // paints over an earlier one where they overlap.
    for (int i = 0; i < count(); ++i) {
        const Cell& c = cells_[i];
        const QRect r = local(c.rect);
        if (!c.visible || !r.intersects(dirty))
            continue;
        if (!c.transparent)
            painter.fillRect(r, c.background);
        if (c.outline.isValid()) {
            painter.setPen(c.outline);
            painter.setBrush(Qt::NoBrush);
            // Shrinking by one pixel keeps the frame's right and bottom lines inside the cell.
            painter.drawRect(r.adjusted(0, 0, -1, -1));
        }
        if (!c.caption.isEmpty()) {
            painter.setFont(c.font);
            painter.setPen(c.foreground);
            // Clipped to the cell: a long caption never runs into its neighbours.
            painter.drawText(r, static_cast<int>(c.alignment), shownCaption(i));
        }
    }
}

void CellGrid::mousePressEvent(QMouseEvent* event)
{
    const int i = cellAt(event->position().toPoint());
    // The pressed cell becomes the last entered one, so the drag does not report it again at once.
    lastEntered_ = i;
    if (i < 0) {
        // A press outside every cell is ignored and passed on to the parent.
        event->ignore();
        return;
    }
    emit cellPressed(i, event->button(), event->modifiers());
}

void CellGrid::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

// The cell reported is the one under the pointer at release, which may differ from the pressed
// one.
void CellGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const int i = cellAt(event->position().toPoint());
    if (i >= 0)
        emit cellReleased(i, event->button());
    lastEntered_ = -1;
}

void CellGrid::mouseMoveEvent(QMouseEvent* event)
{
    // Moves with no button held are dropped.
    if (event->buttons() == Qt::NoButton)
        return;
    const int i = cellAt(event->position().toPoint());
    if (i >= 0 && i != lastEntered_)
        emit cellEntered(i, event->buttons());
    // A move over a gap sets -1, so coming back onto the same cell reports it again.
    lastEntered_ = i;
}
