/*
 * Draws the coupon grid on a silver frame and builds the labels and step buttons that coupon
 * viewers share. CouponPanel keeps the race count and four column positions and redraws its lines
 * on every paint. AddCouponStepButtons creates the heading labels and four SpinButtons, writes
 * each into the caller's pointer, and sends their up and down presses to one callback with a
 * signed step.
 */
#include "reduction/CouponPanel.h"

#include <QLabel>
#include <QPainter>

#include "widgets/Colours.h"
#include "widgets/SpinButton.h"

CouponPanel::CouponPanel(QWidget* parent, int races, const std::array<int, 4>& columnRules)
    : QFrame(parent), races_(races), columnRules_(columnRules)
{
    QPalette panel = palette();
    panel.setColor(QPalette::Window, Colours::Silver);
    setPalette(panel);
    // Without auto-fill, the silver Window colour would not be painted behind the grid.
    setAutoFillBackground(true);
}

void CouponPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setPen(QPen(Colours::Black, 1));
    constexpr int top = 33;
    // The last row line: with 7 races, 60 + 25 * 7 = 235.
    const int bottom = 60 + 25 * races_;
    const int left = columnRules_.front(), right = columnRules_.back();
    for (int x : columnRules_)
        p.drawLine(x, top, x, bottom);
    p.drawLine(left, top, right, top);
    // i = 0 draws the heading line at y = 60; each further line closes one race row.
    for (int i = 0; i <= races_; ++i)
        p.drawLine(left, 60 + 25 * i, right, 60 + 25 * i);
}

QLabel* MakeCouponLabel(QWidget* parent, const QString& name, const QString& text, const QRect& r, const QFont& font,
                        Qt::Alignment align)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    l->setAlignment(align);
    l->setGeometry(r);
    return l;
}

void AddCouponStepButtons(QWidget* parent, const QPoint& origin, const QFont& font,
                          const std::array<SpinButton**, 4>& buttons, const std::function<void(int)>& onStep)
{
    // Offsets are relative to origin: with origin (28, 29), "Label6" at (59, -15) lands at (87,
    // 14), above the buttons.
    const auto at = [&](int x, int y, int w, int h) { return QRect(origin + QPoint(x, y), QSize(w, h)); };
    QLabel* kupong = MakeCouponLabel(parent, "Label7", QStringLiteral("Kupong"), at(0, 0, 45, 16), font);
    QPalette silver = kupong->palette();
    silver.setColor(QPalette::Window, Colours::Silver);
    kupong->setPalette(silver);
    kupong->setAutoFillBackground(true);
    MakeCouponLabel(parent, "Label5", QStringLiteral("nummer"), at(-1, 16, 50, 16), font);
    MakeCouponLabel(parent, "Label6", QStringLiteral("+1 +10  +100  +1000"), at(59, -15, 130, 16), font);

    struct Spin {
        int x, width, step;
    };
    const Spin spins[4] = {{56, 20, 1}, {77, 28, 10}, {106, 35, 100}, {142, 42, 1000}};
    for (int i = 0; i < 4; ++i) {
        auto* button =
            new SpinButton(parent, QStringLiteral("SpinButton%1").arg(i + 1), at(spins[i].x, 2, spins[i].width, 28));
        *buttons[i] = button;
        const int step = spins[i].step;
        // onStep is copied into each lambda, so it outlives this call; down presses send the
        // negated step.
        QObject::connect(button, &SpinButton::upClicked, parent, [onStep, step] { onStep(step); });
        QObject::connect(button, &SpinButton::downClicked, parent, [onStep, step] { onStep(-step); });
    }
}
