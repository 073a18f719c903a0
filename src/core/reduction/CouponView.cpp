/*
 * Builds the coupon viewer's Swedish texts from one decoded coupon and steps the shown coupon
 * number, with races 1..8 and start numbers 1..15 indexed from one.
 */
#include "reduction/CouponView.h"

#include <QStringList>

int32 StepCoupon(int32 current, int step, int32 couponCount)
{
    if (step == 1)
        return current < couponCount ? current + 1 : current;
    if (step == -1)
        return current > 1 ? current - 1 : current;
    const int32 next = current + step;
    // A long step is clamped: from 5 a step of -10 gives 1, and from 995 of 1000 coupons a step of
    // +10 gives 1000.
    if (step < 0)
        return next <= 0 ? 1 : next;
    return next > couponCount ? couponCount : next;
}

QString CouponNumberText(int32 current, int32 couponCount)
{
    return QStringLiteral("Kupong nr %1 av %2").arg(current).arg(couponCount);
}

QString MarkedNumbersText(const byte (&marks)[16])
{
    QStringList numbers;
    for (int h = 1; h <= MaxStartNr; ++h)
        if (marks[h])
            numbers << QString::number(h);
    return numbers.join(QStringLiteral(", "));
}

QString ReservesText(const byte (&reserves)[3])
{
    if (reserves[0] == 1)
        return QString::number(reserves[1]);
    if (reserves[0] == 2)
        return QString::number(reserves[1]) + QStringLiteral(", ") + QString::number(reserves[2]);
    return QString();
}

QString CouponRowsText(const byte (&marks)[9][16])
{
    QStringList factors;
    // A race with no mark counts 0 and makes the product 0, shown with "rader"; int64 holds 15^8,
    // the largest product.
    int64 rows = 1;
    for (int r = 1; r <= Races; ++r) {
        int count = 0;
        for (int h = 1; h <= MaxStartNr; ++h)
            count += marks[r][h] ? 1 : 0;
        factors << QString::number(count);
        rows *= count;
    }
    return factors.join(QStringLiteral(" x ")) + QStringLiteral(" = ") + QString::number(rows) +
           (rows == 1 ? QStringLiteral(" rad") : QStringLiteral(" rader"));
}
