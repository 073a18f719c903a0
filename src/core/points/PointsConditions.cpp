/*
 * Keeps the 100 points conditions of SharedData consistent without any widgets: each function
 * reads or writes the arrays of the one condition index it is given, and only SetPointsCondition
 * (and so paste and file reads) recounts the active flags by itself. The fills route every race
 * through SetRacePoints, so stored points always stay within 0..100 whatever the source holds.
 * ScaleConditionTo100 and RestorePointsUndo share PointsUndoCopy, and CopyPointsCondition and
 * PastePointsCondition share PointsConditionClipboard. The number texts pair FormatGeneral with
 * ParseDecimal so that product values written with one decimal point read back with the same one.
 */
#include "points/PointsConditions.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "reduction/SmartReduction.h"

namespace {

double ProductLimit(int32 mantissa, int32 exponent)
{
    // 3 is the one exponent the limits have always formed in whole numbers; in
    // 64 bits, so a mantissa from a foreign file cannot overflow.
    if (exponent == 3)
        return static_cast<double>(static_cast<int64>(mantissa) * 1000);
    // Every other exponent goes through floating point, e.g. mantissa 5 and exponent 6 give 5e6.
    return static_cast<double>(mantissa) * std::pow(10.0, exponent);
}

void SetRacePoints(SharedData& d, int c, int race, const int v[16])
{
    // Index 0 of v is never read; each value is clamped to 0..100 before the cast to byte, so e.g.
    // -3 is stored as 0 and 250 as 100.
    for (int h = 1; h <= MaxStartNr; ++h)
        d.PointsConditionValues[race][h][c] = static_cast<byte>(std::clamp(v[h], 0, 100));
}

}  // namespace

// ---- Switches and clearing -------------------------------------------------

void RecountActivePointsConditions(SharedData& d)
{
    int count = 0;
    for (int c = 1; c <= MaxConditions; ++c) {
        // Either interval switch being exactly 1 makes the condition active; the count is the
        // number of conditions that end up active.
        d.PointsConditionActive[c] = (d.PointsSumActive[c] == 1 || d.PointsProductActive[c] == 1) ? 1 : 0;
        count += d.PointsConditionActive[c];
    }
    d.ActivePointsConditionCount = static_cast<byte>(count);
}

void ClearPointsCondition(SharedData& d, int c)
{
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            d.PointsConditionValues[r][h][c] = 0;
    // Sum limits reopen to 0..800 and the product values to 0..1e14; PointsConditionActive is left
    // as it was, so callers must recount or clear it themselves.
    d.PointsSumMax[c] = 800;
    d.PointsSumMin[c] = 0;
    d.PointsProductHighValue[c] = 1.0e14;
    d.PointsProductLowValue[c] = 0.0;
    d.PointsSumActive[c] = 0;
    d.PointsProductActive[c] = 0;
    d.PointsSumRequire[c] = 1;
    d.PointsProductRequire[c] = 1;
    d.PointsConditionComment[c].clear();
}

void ClearAllPointsConditions(SharedData& d)
{
    for (int c = 1; c <= MaxConditions; ++c) {
        ClearPointsCondition(d, c);
        // Cleared here because ClearPointsCondition leaves the active flag alone.
        d.PointsConditionActive[c] = 0;
    }
    d.ActivePointsConditionCount = 0;
}

// ---- Limits ----------------------------------------------------------------

double PointsProductUpperLimit(const SharedData& d, int c)
{
    return ProductLimit(d.PointsProductMaxMantissa[c], d.PointsProductMaxExponent[c]);
}

double PointsProductLowerLimit(const SharedData& d, int c)
{
    return ProductLimit(d.PointsProductMinMantissa[c], d.PointsProductMinExponent[c]);
}

int RacePointsTotal(const SharedData& d, int race, int c)
{
    int sum = 0;
    for (int h = 1; h <= MaxStartNr; ++h)
        sum += d.PointsConditionValues[race][h][c];
    return sum;
}

AttainableSums ComputeAttainableSums(const SharedData& d, int c)
{
    AttainableSums s;
    for (int r = 1; r <= Races; ++r) {
        // A race contributes its highest and lowest points among the horses marked in
        // HorseGroups[r][0]; e.g. marked horses with 10 and 30 give high 30 and low 10. A race
        // with no marked horse resets low from 100 to 0, so it adds 0 to both sums.
        int high = 0, low = 100;
        bool marked = false;
        for (int h = 1; h <= MaxStartNr; ++h) {
            if (d.HorseGroups[r][0][h] == 0)
                continue;
            marked = true;
            const int v = d.PointsConditionValues[r][h][c];
            high = std::max(high, v);
            low = std::min(low, v);
        }
        if (!marked)
            low = 0;
        s.high += high;
        s.low += low;
        s.carries[r] = high > 0;
    }
    return s;
}

QString PayoutIntervalText(const SharedData& d, int c, QChar decimalPoint)
{
    const auto end = [&](double limit) {
        // A limit of 0 makes the quotient infinite and its end empty; the upper limit is written
        // first and so gives the smaller payout, e.g. an upper limit of 1e12 gives 13000.
        const double v = 1.3e16 / limit;
        // nearbyint rounds in the current rounding mode, halves to even by default.
        return std::isfinite(v) ? FormatGeneral(std::nearbyint(v), decimalPoint) : QString();
    };
    return end(PointsProductUpperLimit(d, c)) + QStringLiteral("  -  ") + end(PointsProductLowerLimit(d, c)) +
           QStringLiteral(" kr");
}

// ---- Number texts ----------------------------------------------------------

QString FormatGeneral(double v, QChar decimalPoint)
{
    if (!std::isfinite(v))
        return {};
    char buffer[40];
    // %.15G switches to the E form only when the exponent is at least 15 or below -4, and it drops
    // trailing zeros.
    std::snprintf(buffer, sizeof buffer, "%.15G", v);
    QString s = QString::fromLatin1(buffer);
    s.replace(QLatin1Char('.'), decimalPoint);
    // "1.3E+16" is written "1,3E16", "1E-07" as "1E-7".
    const qsizetype e = s.indexOf(QLatin1Char('E'));
    if (e >= 0) {
        QString exponent = s.mid(e + 1);
        const bool negative = exponent.startsWith(QLatin1Char('-'));
        // printf always writes a sign after E; it is removed here and put back only when negative,
        // and leading zeros go while at least one digit stays, so "E+16" becomes "E16".
        exponent.remove(0, 1);
        while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
            exponent.remove(0, 1);
        s = s.left(e + 1) + (negative ? QStringLiteral("-") : QString()) + exponent;
    }
    return s;
}

bool ParseDecimal(const QString& text, QChar decimalPoint, double& value)
{
    const QString point = QRegularExpression::escape(QString(decimalPoint));
    // The pattern is rebuilt only when the decimal point differs from the last call on this
    // thread, sparing a regex compile on every read.
    static thread_local QString lastPoint;
    static thread_local QRegularExpression pattern;
    if (lastPoint != point) {
        lastPoint = point;
        // Accepts "12", "12,", ",5" and an exponent such as "1,3E16", but a point other than the
        // given one makes the match fail.
        pattern.setPattern(QStringLiteral("^\\s*[+-]?(\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)?\\s*$").arg(point));
    }
    if (!pattern.match(text).hasMatch())
        return false;
    QString c = text.trimmed();
    c.replace(decimalPoint, QLatin1Char('.'));
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

QChar LocaleDecimalPoint()
{
    const QString point = QLocale().decimalPoint();
    // Falls back to a comma when the locale reports no decimal point.
    return point.isEmpty() ? QLatin1Char(',') : point.front();
}

int32 AcceptPayoutLimit(const QString& text, int32 current)
{
    int v = 0;
    if (!ReadWholeNumber(text, v))
        return current;
    // A text that is no whole number keeps the current limit; any other value is clamped, e.g. -5
    // becomes 0.
    return std::clamp(v, 0, MaxPayout);
}

// ---- Fills -----------------------------------------------------------------

void FillConditionFromBetPercent(SharedData& d, int c)
{
    for (int r = 1; r <= Races; ++r)
        SetRacePoints(d, c, r, d.BetPercent[r]);
    d.PointsConditionComment[c].clear();
}

bool FillConditionStreck100(SharedData& d, int c)
{
    int first = 0;
    for (int h = 1; h <= MaxStartNr; ++h)
        first += d.BetPercent[1][h];
    // Only race 1 is checked, and before anything is written, so a false return leaves the
    // condition unchanged.
    if (first == 0)
        return false;
    for (int r = 1; r <= Races; ++r) {
        std::int64_t total = 0;
        for (int h = 1; h <= MaxStartNr; ++h)
            total += d.BetPercent[r][h];
        int v[16] = {};
        for (int h = 1; h <= MaxStartNr; ++h) {
            const int p = d.BetPercent[r][h];
            // Each horse gets p x 100 / total rounded half to even; a race whose total is 0 gets
            // all zeros.
            if (total > 0)
                v[h] = static_cast<int>(RoundHalfEvenQuotient(std::int64_t(p) * 100, total));
            // A horse with a percentage that rounds to 0 gets 1, so a race's sum can pass 100:
            // percentages 1 and 199 give 0.5 and 99.5, rounded 0 and 100, and then 1 and 100.
            if (v[h] == 0 && p > 0)
                v[h] = 1;
        }
        SetRacePoints(d, c, r, v);
    }
    d.PointsConditionComment[c] = QStringLiteral("Streck - 100");
    return true;
}

void FillConditionFromRank(SharedData& d, int c, const int32 rank[9][17])
{
    for (int r = 1; r <= Races; ++r) {
        int v[16] = {};
        for (int h = 1; h <= MaxStartNr; ++h)
            v[h] = d.HorsePresent[r][h] == 1 ? rank[r][h] : 0;
        SetRacePoints(d, c, r, v);
    }
    d.PointsConditionComment[c] = QStringLiteral("Rank");
}

void FillConditionWithStartNumbers(SharedData& d, int c)
{
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            d.PointsConditionValues[r][h][c] = static_cast<byte>(h);
    d.PointsConditionComment[c] = QStringLiteral("Startnummer");
}

void ScaleConditionTo100(SharedData& d, int c)
{
    // The undo copy takes every horse's points, marked or not, and the comment, but none of the
    // limits or switches, so Ångra brings back only these.
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            d.PointsUndoCopy.Values[r][h] = d.PointsConditionValues[r][h][c];
    d.PointsUndoCopy.Comment = d.PointsConditionComment[c];
    for (int r = 1; r <= Races; ++r) {
        int v[16] = {};
        int total = 0;
        for (int h = 1; h <= MaxStartNr; ++h) {
            // Unmarked horses count for nothing and end at 0; halves go to even, so three marked
            // horses with equal points get 33 each and the race sums to 99.
            v[h] = d.HorseGroups[r][0][h] != 0 ? d.PointsConditionValues[r][h][c] : 0;
            total += v[h];
        }
        for (int h = 1; h <= MaxStartNr; ++h)
            v[h] = total > 0 ? static_cast<int>(RoundHalfEvenQuotient(std::int64_t(v[h]) * 100, total)) : 0;
        SetRacePoints(d, c, r, v);
    }
    d.PointsConditionComment[c] = QStringLiteral("Summa 100");
}

void RestorePointsUndo(SharedData& d, int c)
{
    for (int r = 1; r <= Races; ++r)
        SetRacePoints(d, c, r, d.PointsUndoCopy.Values[r]);
    d.PointsConditionComment[c] = d.PointsUndoCopy.Comment;
}

void CopyPointsCondition(SharedData& d, int c)
{
    PointsCondClip& k = d.PointsConditionClipboard;
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            k.Values[r][h] = d.PointsConditionValues[r][h][c];
    k.SumMax = d.PointsSumMax[c];
    k.SumMin = d.PointsSumMin[c];
    k.ProductHighValue = d.PointsProductHighValue[c];
    k.ProductLowValue = d.PointsProductLowValue[c];
    k.SumActive = d.PointsSumActive[c];
    k.ProductActive = d.PointsProductActive[c];
    k.SumRequire = d.PointsSumRequire[c];
    k.ProductRequire = d.PointsProductRequire[c];
    k.Comment = d.PointsConditionComment[c];
    // Filled is the only thing PastePointsCondition checks; it stays set for every later paste.
    k.Filled = true;
}

bool PastePointsCondition(SharedData& d, int c)
{
    const PointsCondClip& k = d.PointsConditionClipboard;
    if (!k.Filled)
        return false;
    // Paste takes everything the copy took, the switches included, and the recount follows inside
    // SetPointsCondition.
    SetPointsCondition(d, c, k);
    return true;
}

void SetPointsCondition(SharedData& d, int c, const PointsCondClip& k)
{
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            d.PointsConditionValues[r][h][c] = k.Values[r][h];
    d.PointsSumMax[c] = k.SumMax;
    d.PointsSumMin[c] = k.SumMin;
    d.PointsProductHighValue[c] = k.ProductHighValue;
    d.PointsProductLowValue[c] = k.ProductLowValue;
    d.PointsSumActive[c] = k.SumActive;
    d.PointsProductActive[c] = k.ProductActive;
    d.PointsSumRequire[c] = k.SumRequire;
    d.PointsProductRequire[c] = k.ProductRequire;
    d.PointsConditionComment[c] = k.Comment;
    // Recounts because the pasted switches may change which conditions are active.
    RecountActivePointsConditions(d);
}

// ---- Points order ----------------------------------------------------------

PointsOrder OrderRaceByPoints(const SharedData& d, int race, int c)
{
    PointsOrder o;
    for (int n = 1; n <= MaxStartNr; ++n) {
        o.startNr[n] = n;
        o.points[n] = d.PointsConditionValues[race][n][c];
        o.total += o.points[n];
    }
    // Exchange sort over positions 1..MaxStartNr: a later position swaps forward when it has more
    // points, or equal points and a smaller start number.
    for (int i = 1; i < MaxStartNr; ++i)
        for (int j = i + 1; j <= MaxStartNr; ++j)
            if (o.points[i] < o.points[j] || (o.points[i] == o.points[j] && o.startNr[j] < o.startNr[i])) {
                std::swap(o.points[i], o.points[j]);
                std::swap(o.startNr[i], o.startNr[j]);
            }
    // Percent is per sorted position and -1 for a horse with 0 points or a race with total 0; e.g.
    // points 50, 30 and 20 give 50, 30 and 20.
    for (int k = 1; k <= MaxStartNr; ++k)
        o.percent[k] = (o.total > 0 && o.points[k] > 0)
                           ? static_cast<int>(RoundHalfEvenQuotient(std::int64_t(o.points[k]) * 100, o.total))
                           : -1;
    return o;
}
