#pragma once
// The points file (".str"): one points condition in 129 lines, its 8 x 15
// points race by race, the sum limits, the two carried product values, the
// four switches and the comment.

#include <QChar>
#include <QString>
#include <QStringList>

#include "core/FileReader.h"
#include "core/SharedData.h"

constexpr int PointsFileLineCount = 129;

// As written, 129 lines: 120 points and two sum limits of at most 3 digits,
// two decimals of at most 24 characters ("-1.7976931348623157e+308"), four
// switches and a comment of at most 40 characters: under 1 KiB, 2 KiB in UTF-16.
// 64 KiB leaves room for a file edited by hand; lines past the 129th are not read.
inline constexpr FileReader::Kind PointsFileKind{"en fil med poängvillkor", 64 << 10, PointsFileLineCount};

// The file's lines for condition c; the product values with the given decimal point.
QStringList PointsFileLines(const SharedData& d, int c, QChar decimalPoint);

// Takes the lines into condition c (lines after 129 are ignored) and recounts the
// active conditions. A line that is no value of its kind, a value outside its
// range or fewer than 129 lines change nothing: false, with the problem in `error`.
bool ReadPointsFileLines(SharedData& d, int c, const QStringList& lines, QChar decimalPoint, QString& error);

// Takes the points of the lines (the file's first 120 lines) into the start
// list's points, StartListPoints. The file is checked as ReadPointsFileLines
// checks it, and a file that it refuses changes nothing.
bool ReadStartListPointsLines(SharedData& d, const QStringList& lines, QChar decimalPoint, QString& error);
