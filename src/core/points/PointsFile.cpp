/*
 * Turns one points condition into the 129 lines of a points file and back. PointsFileLines writes
 * the 120 points race by race, then the two sum limits, the two product values through
 * FormatGeneral, the four switches and the comment. Both readers go through ParsePointsFileLines
 * into a local PointsCondClip, so nothing in SharedData changes until every line has passed.
 * ReadPointsFileLines then hands the clip to SetPointsCondition, while ReadStartListPointsLines
 * keeps only its points.
 */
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

namespace {

// Reads and checks every line before anything takes the values, so a damaged
// file changes nothing.
bool ParsePointsFileLines(const QStringList& lines, QChar decimalPoint, PointsCondClip& k, QString& error)
{
    if (lines.size() < PointsFileLineCount) {
        error = QStringLiteral("Filen har bara %1 av %2.")
                    .arg(FileReader::LineCountText(lines.size()))
                    .arg(PointsFileLineCount);
        return false;
    }
    // line is 1-based as in the error texts; the value is written only when the line is a whole
    // number within low..high.
    const auto whole = [&](int line, int low, int high, int32& value) {
        int read = 0;
        if (!ReadWholeNumber(lines[line - 1], read)) {
            error = FileReader::LineFaultText(line, FileReader::NotAWholeNumberFault(lines[line - 1]));
            return false;
        }
        if (read < low || read > high) {
            error = FileReader::LineFaultText(line, FileReader::OutOfRangeFault(low, high, lines[line - 1]));
            return false;
        }
        value = read;
        return true;
    };
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            int32 points = 0;
            if (!whole(15 * (r - 1) + h, 0, 100, points))
                return false;
            k.Values[r][h] = static_cast<byte>(points);
        }
    // The lower sum limit is allowed only up to 700, the upper one up to 800.
    if (!whole(121, 0, 800, k.SumMax) || !whole(122, 0, 700, k.SumMin))
        return false;
    for (int line : {123, 124}) {
        // ParseDecimal writes straight into the clip only on success; a failure leaves a
        // half-filled local clip that is thrown away.
        if (!ParseDecimal(lines[line - 1], decimalPoint, line == 123 ? k.ProductHighValue : k.ProductLowValue)) {
            error = QStringLiteral("Rad %1 är inget tal: \"%2\".").arg(line).arg(FileReader::Excerpt(lines[line - 1]));
            return false;
        }
    }
    if (!whole(125, 0, 1, k.SumActive) || !whole(126, 0, 1, k.ProductActive) || !whole(127, 0, 1, k.SumRequire) ||
        !whole(128, 0, 1, k.ProductRequire))
        return false;
    // The comment is index 128, the 129th line, and any line after it is never read.
    k.Comment = ShortText(lines[128]);
    return true;
}

}  // namespace

bool ReadPointsFileLines(SharedData& d, int c, const QStringList& lines, QChar decimalPoint, QString& error)
{
    PointsCondClip k;
    if (!ParsePointsFileLines(lines, decimalPoint, k, error))
        return false;
    SetPointsCondition(d, c, k);
    return true;
}

bool ReadStartListPointsLines(SharedData& d, const QStringList& lines, QChar decimalPoint, QString& error)
{
    PointsCondClip k;
    if (!ParsePointsFileLines(lines, decimalPoint, k, error))
        return false;
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            d.StartListPoints[r][h] = k.Values[r][h];
    return true;
}
