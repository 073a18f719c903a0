#include "points/PointsFile.h"


#include "points/PointsConditions.h"
#include "reduction/SmartReduction.h"

QStringList PointsFileLines(const SharedData& d, int c, QChar decimalPoint)
{
    QStringList lines;
    lines.reserve(PointsFileLineCount);
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            lines << QString::number(d.PointsConditionValues[r][h][c]);
    lines << QString::number(d.PointsSumMax[c]) << QString::number(d.PointsSumMin[c])
          << FormatGeneral(d.PointsProductHighValue[c], decimalPoint)
          << FormatGeneral(d.PointsProductLowValue[c], decimalPoint) << QString::number(d.PointsSumActive[c])
          << QString::number(d.PointsProductActive[c]) << QString::number(d.PointsSumRequire[c])
          << QString::number(d.PointsProductRequire[c]) << d.PointsConditionComment[c];
    return lines;
}

bool ReadPointsFileLines(SharedData& d, int c, const QStringList& lines, QChar decimalPoint, QString& error)
{
    if (lines.size() < PointsFileLineCount) {
        error = QStringLiteral("Filen har bara %1 rader av %2.").arg(lines.size()).arg(PointsFileLineCount);
        return false;
    }
    // Every line is checked before anything is taken over, so a damaged file leaves the condition whole.
    const auto whole = [&](int line, int low, int high, int& value) {
        if (!ReadWholeNumber(lines[line - 1], value)) {
            error = QStringLiteral("Rad %1 är inget heltal: \"%2\".").arg(line).arg(lines[line - 1]);
            return false;
        }
        if (value < low || value > high) {
            error = QStringLiteral("Rad %1 ska vara mellan %2 och %3: \"%4\".")
                        .arg(line)
                        .arg(low)
                        .arg(high)
                        .arg(lines[line - 1]);
            return false;
        }
        return true;
    };
    int points[9][16] = {};
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            if (!whole(15 * (r - 1) + h, 0, 100, points[r][h]))
                return false;
    int sumMax = 0, sumMin = 0, sumActive = 0, productActive = 0, sumRequire = 0, productRequire = 0;
    double high = 0.0, low = 0.0;
    if (!whole(121, 0, 800, sumMax) || !whole(122, 0, 700, sumMin))
        return false;
    for (int line : {123, 124}) {
        if (!ParseDecimal(lines[line - 1], decimalPoint, line == 123 ? high : low)) {
            error = QStringLiteral("Rad %1 är inget tal: \"%2\".").arg(line).arg(lines[line - 1]);
            return false;
        }
    }
    if (!whole(125, 0, 1, sumActive) || !whole(126, 0, 1, productActive) || !whole(127, 0, 1, sumRequire) ||
        !whole(128, 0, 1, productRequire))
        return false;

    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            d.PointsConditionValues[r][h][c] = static_cast<byte>(points[r][h]);
    d.PointsSumMax[c] = sumMax;
    d.PointsSumMin[c] = sumMin;
    d.PointsProductHighValue[c] = high;
    d.PointsProductLowValue[c] = low;
    d.PointsSumActive[c] = sumActive;
    d.PointsProductActive[c] = productActive;
    d.PointsSumRequire[c] = sumRequire;
    d.PointsProductRequire[c] = productRequire;
    d.PointsConditionComment[c] = StoredComment(lines[128]);
    RecountActivePointsConditions(d);
    return true;
}
