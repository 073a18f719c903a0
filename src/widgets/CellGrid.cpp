#include "widgets/CellGrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <stdexcept>

CellGrid::CellGrid(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    if (parent)
        QWidget::setFont(parent->font());
}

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
    bounds_ = bounds_.isNull() ? rectInParent : bounds_.united(rectInParent);
    setGeometry(bounds_);
    updateMask();
    return index;
}

int CellGrid::indexOf(int a, int b, int c) const
{
    return byIndexes_.value(key(a, b, c), -1);
}

const CellGrid::Cell& CellGrid::cell(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw std::out_of_range(("no cell " + name).toStdString());
    return cells_[i];
}

void CellGrid::refresh(int index) { update(local(cells_[index].rect)); }

void CellGrid::setCaption(int index, const QString& caption)
{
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
    if (cells_[index].visible == visible)
        return;
    cells_[index].visible = visible;
    refresh(index);
    updateMask();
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
    refresh(index);
    cells_[index].rect = rectInParent;
    if (!bounds_.contains(rectInParent)) {
        bounds_ = bounds_.united(rectInParent);
        setGeometry(bounds_);
        update();
    }
    refresh(index);
    updateMask();
}

void CellGrid::setClickThrough(bool on)
{
    clickThrough_ = on;
    if (!on)
        clearMask();
    updateMask();
}

void CellGrid::updateMask()
{
    if (!clickThrough_)
        return;
    // Pairwise unions keep this fast for a few hundred cells.
    std::vector<QRegion> parts;
    parts.reserve(cells_.size());
    for (const Cell& c : cells_)
        if (c.visible)
            parts.emplace_back(local(c.rect));
    if (parts.empty()) {
        // An empty mask would mean no mask at all; keep one unreachable pixel.
        setMask(QRegion(-1, -1, 1, 1));
        return;
    }
    while (parts.size() > 1) {
        std::vector<QRegion> next;
        next.reserve(parts.size() / 2 + 1);
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
            next.push_back(parts[i].united(parts[i + 1]));
        if (parts.size() % 2)
            next.push_back(parts.back());
        parts.swap(next);
    }
    setMask(parts.front());
}

QPoint CellGrid::cellCenter(const QString& name) const { return cellCenter(indexOf(name)); }

QPoint CellGrid::cellCenter(int index) const { return local(cells_[index].rect).center(); }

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
    for (const Cell& c : cells_) {
        const QRect r = local(c.rect);
        if (!c.visible || !r.intersects(dirty))
            continue;
        if (!c.transparent)
            painter.fillRect(r, c.background);
        if (c.outline.isValid()) {
            painter.setPen(c.outline);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r.adjusted(0, 0, -1, -1));
        }
        if (!c.caption.isEmpty()) {
            painter.setFont(c.font);
            painter.setPen(c.foreground);
            painter.drawText(r, static_cast<int>(c.alignment) | Qt::TextDontClip, c.caption);
        }
    }
}

void CellGrid::mousePressEvent(QMouseEvent* event)
{
    const int i = cellAt(event->position().toPoint());
    lastEntered_ = i;
    if (i < 0) {
        event->ignore();
        return;
    }
    emit cellPressed(i, event->button(), event->modifiers());
}

void CellGrid::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CellGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const int i = cellAt(event->position().toPoint());
    if (i >= 0)
        emit cellReleased(i, event->button());
    lastEntered_ = -1;
}

void CellGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        return;
    const int i = cellAt(event->position().toPoint());
    if (i >= 0 && i != lastEntered_)
        emit cellEntered(i, event->buttons());
    lastEntered_ = i;
}
