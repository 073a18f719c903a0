#pragma once
// Pieces the coupon viewers share: the silver coupon frame with the thin lines
// of its grid, and their labels.

#include <QFrame>
#include <QRect>

#include <array>
#include <functional>

class QLabel;
class SpinButton;

class CouponPanel : public QFrame {
public:
    // `races` rows 25 pixels apart under the heading line at y = 60;
    // `columnRules` are the x of the four vertical lines.
    CouponPanel(QWidget* parent, int races, const std::array<int, 4>& columnRules);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int races_;
    std::array<int, 4> columnRules_;
};

QLabel* MakeCouponLabel(QWidget* parent, const QString& name, const QString& text, const QRect& r, const QFont& font,
                        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

// The "Kupong nummer" heading and the four step buttons of a coupon viewer
// (SpinButton1..4 for steps of 1, 10, 100 and 1000), laid out from `origin`, the
// top-left corner of "Kupong"; every press calls onStep with the signed step.
void AddCouponStepButtons(QWidget* parent, const QPoint& origin, const QFont& font,
                          const std::array<SpinButton**, 4>& buttons, const std::function<void(int)>& onStep);
