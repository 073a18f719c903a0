/*
 * Paints a sketch of the coupon grid: each race takes four columns, horses 1 to 15 fill four rows
 * from row 0 and again from row 5, two reserve-order boxes sit in row 9, and weekday boxes run
 * along row 10 from column 17. boxOrigin turns a grid column and row into pixels from a fixed
 * corner and pitch. This column and row scheme matches the one MarkCouponGrid uses for the printed
 * coupon.
 */
#include "output/CouponPicture.h"

#include <QPainter>

#include "platform/Printer.h"

namespace {
constexpr int Left = 8, Top = 8;
constexpr int ColumnPitch = 9, RowPitch = 11;
constexpr int BoxW = 7, BoxH = 8;
}  // namespace

CouponPicture::CouponPicture(QWidget* parent) : QWidget(parent) {}

// Example: column 5, row 2 gives (8 + 45, 8 + 22) = (53, 30).
QPoint CouponPicture::boxOrigin(int column, int row) const
{
    return {Left + column * ColumnPitch, Top + row * RowPitch};
}

void CouponPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(255, 236, 214));
    p.setPen(QColor(200, 90, 40));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont small = ScreenFont(QStringLiteral("Arial"), 4.5);
    p.setFont(small);
    for (int race = 1; race <= 8; ++race) {
        for (int h = 1; h <= 15; ++h) {
            // Horse h uses column (h-1)%4 of its race's four and row (h-1)/4; horse 6 of race 2
            // lands in column 5, rows 1 and 6.
            const int column = 4 * (race - 1) + (h - 1) % 4;
            for (int row : {(h - 1) / 4, 5 + (h - 1) / 4}) {
                const QRect box(boxOrigin(column, row), QSize(BoxW, BoxH));
                p.fillRect(box, Qt::white);
                p.drawRect(box);
                p.drawText(box, Qt::AlignCenter, QString::number(h));
            }
        }
        // Reserve-order boxes take the race's second and third columns, the ones MarkCouponGrid
        // chooses between.
        for (int i = 1; i <= 2; ++i) {
            const QRect box(boxOrigin(4 * (race - 1) + i, 9), QSize(BoxW, BoxH));
            p.fillRect(box, Qt::white);
            p.drawRect(box);
        }
        // The race caption spans the race's four columns in row 4, between the two horse blocks.
        p.drawText(QRect(boxOrigin(4 * (race - 1), 4), QSize(4 * ColumnPitch, RowPitch)), Qt::AlignCenter,
                   QStringLiteral("Avd %1").arg(race));
    }
    static const char* const days[] = {"M", "T", "O", "T", "F", "L", "S"};
    for (int d = 0; d < 7; ++d) {
        // Weekday d sits in column 17 + d, matching MarkCouponGrid's 16 + weekday for weekdays 1
        // to 7.
        const QRect box(boxOrigin(17 + d, 10), QSize(BoxW, BoxH));
        p.fillRect(box, Qt::white);
        p.drawRect(box);
        p.drawText(box, Qt::AlignCenter, QString::fromLatin1(days[d]));
    }
    // The grid's origin, from which the margins are measured.
    p.setPen(QPen(Qt::red, 1));
    const QPoint o = boxOrigin(0, 0);
    p.drawLine(o.x() - 5, o.y(), o.x() + 5, o.y());
    p.drawLine(o.x(), o.y() - 5, o.x(), o.y() + 5);
}
