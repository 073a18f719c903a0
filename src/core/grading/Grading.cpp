/*
 * Grades a system against the winners and turns the payout fields into wins. GradeAllCoupons
 * decodes each coupon in turn and lets CountCouponRowsByCorrect count its rows without listing
 * them. It sums these counts with the all-correct count first. ComputeWins then multiplies the
 * sums by payouts that AcceptPayout has checked.
 */
#include "grading/Grading.h"

#include "output/CouponDecoder.h"

void CountCouponRowsByCorrect(const byte (&marks)[9][16], const byte (&correct)[9], int64 (&counts)[9])
{
    int64 hit[9] = {}, miss[9] = {};
    for (int r = 1; r <= Races; ++r) {
        int64 m = 0;
        for (int n = 1; n <= MaxStartNr; ++n)
            m += marks[r][n] ? 1 : 0;
        const int w = correct[r];
        // A winner outside 1..MaxStartNr, or one that is not marked, gives no hit, so every row of
        // the coupon misses in that race.
        hit[r] = (w >= 1 && w <= MaxStartNr && marks[r][w]) ? 1 : 0;
        miss[r] = m - hit[r];
    }
    // The coefficients of prod (hit x + miss): e[c] = rows with c correct.
    int64 e[9] = {1};
    int degree = 0;
    for (int r = 1; r <= Races; ++r) {
        // Descending c reads e[c - 1] before it is overwritten. Example with two races, hit 1 and
        // miss 2, then hit 0 and miss 2: (x + 2)(2) gives 4 rows with none correct and 2 rows with
        // one correct.
        for (int c = degree + 1; c >= 0; --c) {
            const int64 fromMiss = c <= degree ? e[c] * miss[r] : 0;
            const int64 fromHit = c >= 1 ? e[c - 1] * hit[r] : 0;
            e[c] = fromMiss + fromHit;
        }
        ++degree;
    }
    for (int c = 0; c <= Races; ++c)
        counts[c] = e[c];
}

void GradeAllCoupons(SharedData& d)
{
    for (int64& n : d.RowsByCorrect)
        n = 0;
    const int last = std::min(d.CouponCount, d.RowStore.capacity());
    for (int k = 1; k <= last; ++k) {
        d.CurrentCoupon = k;
        DecodeCoupon(d);
        int64 counts[9];
        CountCouponRowsByCorrect(d.CouponMarks, d.CorrectRow, counts);
        for (int c = 0; c <= Races; ++c)
            d.RowsByCorrect[Races - c] += counts[c];
    }
}

bool ParseWholeNumber(const QString& text, int32& value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    int start = (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) ? 1 : 0;
    if (start == t.size())
        return false;
    // Rejects anything other than digits after the sign, such as decimals, exponents or inner
    // blanks, before toLongLong converts the text.
    for (int i = start; i < t.size(); ++i)
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9'))
            return false;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = static_cast<int32>(v);
    return true;
}

GradingWins ComputeWins(const int64 (&rowsByCorrect)[9], const int32 (&payout)[4])
{
    GradingWins w;
    for (int i = 0; i < 4; ++i) {
        // Widening before the multiply keeps payout times rows within 64 bits.
        w.win[i] = static_cast<int64>(payout[i]) * rowsByCorrect[i];
        w.sum += w.win[i];
    }
    return w;
}

QString NotWholeNumberMessage(const QString& text)
{
    return QStringLiteral("'%1' är inte ett giltigt heltal.").arg(text);
}

int32 AcceptPayout(const QString& text, int32 previous)
{
    int32 v = 0;
    if (!ParseWholeNumber(text, v) || v < 0 || v > MaxPayout)
        return previous;
    return v;
}
