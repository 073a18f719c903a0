#pragma once
// A drawing of the paper coupon's grid for the paper-coupon window: the horse
// boxes of the eight races, the reserve rows, the reserve-order row and the
// weekday boxes, with the grid's origin marked.

#include <QWidget>

class CouponPicture : public QWidget {
    Q_OBJECT
public:
    explicit CouponPicture(QWidget* parent = nullptr);
    // Top-left corner of grid box (column, row) in the widget.
    QPoint boxOrigin(int column, int row) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
