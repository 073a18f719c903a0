#pragma once
// A family of like cells (labels of one size and role) painted by one widget.
// Each cell keeps its name, caption, colours and font, and a press reports the
// cell's index. Cell rectangles are given in the parent's coordinates.
// The widget is masked to its visible cells: between and around them, presses
// reach whatever lies beneath, so families may interleave and overlap, and each
// cell answers exactly where it is drawn. A caption is clipped to its own cell.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <vector>

class CellGrid : public QWidget {
    Q_OBJECT
public:
    struct Cell {
        QString name;
        QRect rect;  // in the parent's coordinates
        QString caption;
        QColor background = Qt::white;
        QColor foreground = Qt::black;
        QFont font;
        Qt::Alignment alignment = Qt::AlignCenter;
        bool visible = true;
        bool transparent = false;  // draw no background
        QColor outline;            // a one-pixel frame when valid
        int a = 0, b = 0, c = 0;   // the family's indexes, e.g. race, group, start number
    };

    explicit CellGrid(QWidget* parent);

    // Adds a cell; the grid grows to cover it. Returns its index.
    int addCell(const QString& name, const QRect& rectInParent, int a = 0, int b = 0, int c = 0);
    int count() const { return static_cast<int>(cells_.size()); }
    int indexOf(const QString& name) const { return byName_.value(name, -1); }
    // Finds a cell by its indexes; -1 when there is none.
    int indexOf(int a, int b, int c = 0) const;

    const Cell& cell(int index) const { return cells_[index]; }
    const Cell& cell(const QString& name) const;

    void setCaption(int index, const QString& caption);
    void setColors(int index, const QColor& background, const QColor& foreground);
    void setLook(int index, const QString& caption, const QColor& background, const QColor& foreground);
    void setFont(int index, const QFont& font);
    void setAllFonts(const QFont& font);
    void setAlignment(int index, Qt::Alignment alignment);
    void setCellVisible(int index, bool visible);
    void setTransparent(int index, bool transparent);
    void setOutline(int index, const QColor& outline);
    // Moves a cell; the grid grows to cover it.
    void setCellRect(int index, const QRect& rectInParent);

    // A caption wider than its cell is drawn cut short with "…", and hovering the
    // cell shows the whole caption; otherwise it is clipped at the cell's edge.
    void setShortensCaptions(bool shortens);
    // The width of a cell's caption in the cell's font, and whether it fits a width.
    int captionWidth(int index) const;
    bool captionFits(int index, int width) const { return captionWidth(index) <= width; }
    // The caption as drawn: whole, or cut short with "…".
    QString shownCaption(int index) const;
    // Shows the whole caption of a cut-short cell at a point of the grid's own
    // coordinates as a tooltip; false when no such cell is there. Grids that let
    // the mouse through get no hover of their own: their owner asks them.
    bool showWholeCaption(const QPoint& p, const QPoint& globalPos);

    // Whether anything listens to the cells' presses, releases or moves.
    bool takesPresses() const;

    // Centre of a cell in the grid's own coordinates, for pressing it in tests.
    QPoint cellCenter(const QString& name) const;
    QPoint cellCenter(int index) const;
    // The cell under a point of the grid's own coordinates; -1 when none.
    int cellAt(const QPoint& p) const;

signals:
    // Any mouse button; a double click reports a second press.
    void cellPressed(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void cellReleased(int index, Qt::MouseButton button);
    // The mouse moved onto another cell with buttons held.
    void cellEntered(int index, Qt::MouseButtons buttons);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QRect local(const QRect& r) const { return r.translated(-pos()); }
    static quint64 key(int a, int b, int c)
    {
        return (quint64(quint32(a)) << 42) | (quint64(quint32(b) & 0x1FFFFF) << 21) | (quint32(c) & 0x1FFFFF);
    }
    void refresh(int index);
    // Keeps the mask in step when one cell appears, disappears or moves.
    void addToMask(const QRect& rectInParent);
    void removeFromMask(int index, const QRect& rectInParent);
    void applyMask();

    std::vector<Cell> cells_;
    QHash<QString, int> byName_;
    QHash<quint64, int> byIndexes_;
    QRect bounds_;
    QRegion visibleArea_;  // the visible cells, in the parent's coordinates
    int lastEntered_ = -1;
    bool shortens_ = false;
};
