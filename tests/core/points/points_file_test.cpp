/*
 * Tests the 129-line text form of one points condition. That form is 120 point lines, race by race
 * with 15 start numbers each, then sum and product limits, four switch lines and a comment line.
 * Writing goes through PointsFileLines and TextFile::Write. Reading goes through TextFile::Read
 * and ReadPointsFileLines into any condition. A read either fails with a message naming the bad
 * line and leaves the target untouched, or it replaces that condition's fields.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

#include "core/SharedData.h"
#include "core/TextFile.h"
#include "points/PointsFile.h"

namespace {

// A separate heap-allocated SharedData for each test, reset to its defaults by InitGlobalData.
std::unique_ptr<SharedData> Fresh()
{
    auto d = std::make_unique<SharedData>(16);
    InitGlobalData(*d, 1);
    return d;
}

}  // namespace

TEST(PointsFile, DefaultConditionIsWrittenByteForByte)
{
    auto d = Fresh();
    QTemporaryDir dir;
    const QString path = dir.filePath("standard.str");
    ASSERT_TRUE(TextFile::Write(path, PointsFileLines(*d, 1, ',')));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray expected;
    for (int i = 0; i < 120; ++i)
        expected += "0\r\n";
    // After the 120 zero point lines come sum max 800 and the product high value in plain digits.
    // The file ends with an empty comment line, and every line ends in CRLF.
    expected += "800\r\n0\r\n100000000000000\r\n0\r\n0\r\n0\r\n1\r\n1\r\n\r\n";
    EXPECT_EQ(f.readAll(), expected);

    // Read back through the file, the empty comment line counts as line 129.
    QStringList lines;
    ASSERT_TRUE(TextFile::Read(path, PointsFileKind, lines));
    EXPECT_EQ(lines.size(), 129);
    QString error;
    // The default file read into condition 2 passes every check.
    EXPECT_TRUE(ReadPointsFileLines(*d, 2, lines, ',', error)) << error.toStdString();
}

TEST(PointsFile, WrittenConditionReadIntoAnotherKeepsItsProductLimits)
{
    auto d = Fresh();
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            d->PointsConditionValues[r][h][4] = static_cast<byte>((r * 7 + h * 3) % 101);
    d->PointsSumMax[4] = 640;
    d->PointsSumMin[4] = 120;
    d->PointsProductHighValue[4] = 2.5e13;
    d->PointsProductLowValue[4] = 1.5;
    d->PointsSumActive[4] = 1;
    d->PointsProductActive[4] = 0;
    d->PointsSumRequire[4] = 0;
    d->PointsProductRequire[4] = 1;
    d->PointsConditionComment[4] = QString::fromUtf8("Favoriter åäö");
    d->PointsProductMaxMantissa[9] = 33;
    d->PointsProductMinExponent[9] = 3;
    const QStringList lines = PointsFileLines(*d, 4, ',');
    ASSERT_EQ(lines.size(), 129);
    // Race 3, start number 5 sits after two full races of 15 lines, at index 15 × 2 + 5 − 1.
    EXPECT_EQ(lines[15 * 2 + 5 - 1], QString::number((3 * 7 + 5 * 3) % 101));  // race 3, start number 5
    // The high value is written in plain digits and the low value with the ',' separator.
    EXPECT_EQ(lines[122], "25000000000000");
    EXPECT_EQ(lines[123], "1,5");

    QString error;
    // Lines after the 129th are ignored.
    ASSERT_TRUE(ReadPointsFileLines(*d, 9, lines + QStringList{"ignored", "x"}, ',', error));
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            ASSERT_EQ(d->PointsConditionValues[r][h][9], d->PointsConditionValues[r][h][4]);
    EXPECT_EQ(d->PointsSumMax[9], 640);
    EXPECT_EQ(d->PointsSumMin[9], 120);
    EXPECT_EQ(d->PointsProductHighValue[9], 2.5e13);
    EXPECT_EQ(d->PointsProductLowValue[9], 1.5);
    EXPECT_EQ(d->PointsSumActive[9], 1);
    EXPECT_EQ(d->PointsSumRequire[9], 0);
    EXPECT_EQ(d->PointsConditionComment[9], QString::fromUtf8("Favoriter åäö"));
    // The file carries no mantissa or exponent, so condition 9 keeps its own.
    EXPECT_EQ(d->PointsProductMaxMantissa[9], 33);
    EXPECT_EQ(d->PointsProductMinExponent[9], 3);
    EXPECT_EQ(d->PointsConditionActive[9], 1);
    // Reading switches the target on, and the count covers conditions 4 and 9.
    EXPECT_EQ(d->ActivePointsConditionCount, 2);  // 4 and 9
}

TEST(PointsFile, DamagedFilesChangeNothing)
{
    auto d = Fresh();
    QStringList good = PointsFileLines(*d, 1, ',');
    // A 60-character comment is not an error. It is read back as 40 characters.
    good[128] = QString(60, QLatin1Char('k'));
    struct Case {
        int line;  // 1-based; 0 cuts the file short
        const char* text;
    };
    const Case cases[] = {
        {0, ""}, {1, "abc"}, {17, ""}, {60, "2,5"}, {120, "101"}, {45, "-1"}, {121, "801"},
        {122, "1.5"}, {123, "1.5"}, {124, "x"}, {125, "2"}, {128, "ja"},
    };
    for (const Case& c : cases) {
        // The guard values are reset before each case, so a read that wrote anything would show in
        // the checks below.
        d->PointsConditionValues[1][1][3] = 55;
        d->PointsSumMax[3] = 555;
        d->PointsConditionComment[3] = "kvar";
        QStringList lines = good;
        // Keeping only 128 lines drops the comment line and makes the file too short.
        if (c.line == 0)
            lines = lines.mid(0, 128);
        else
            lines[c.line - 1] = QString::fromLatin1(c.text);
        QString error;
        // Each damaged line must fail, with an error text that names its 1-based line number.
        EXPECT_FALSE(ReadPointsFileLines(*d, 3, lines, ',', error)) << c.line;
        EXPECT_FALSE(error.isEmpty()) << c.line;
        if (c.line > 0) {
            EXPECT_TRUE(error.contains(QString::number(c.line))) << error.toStdString();
        }
        EXPECT_EQ(d->PointsConditionValues[1][1][3], 55) << c.line;
        EXPECT_EQ(d->PointsSumMax[3], 555) << c.line;
        EXPECT_EQ(d->PointsConditionComment[3], "kvar") << c.line;
    }
    QString error;
    ASSERT_TRUE(ReadPointsFileLines(*d, 3, good, ',', error));
    // Once the damage is gone the same lines read, and the comment is cut to 40 characters.
    EXPECT_EQ(d->PointsConditionComment[3].size(), 40);
}


// A short file says how many lines it has in words, one line as "1 rad"; a long
// bad line is quoted by its start.
TEST(PointsFile, MessagesCountLinesAndQuoteTheStartOfALongLine)
{
    auto d = Fresh();
    const QStringList good = PointsFileLines(*d, 1, ',');
    const struct {
        qsizetype lines;
        const char* message;
    } shortFiles[] = {
        {0, "Filen har bara 0 rader av 129."},
        {1, "Filen har bara 1 rad av 129."},
        {2, "Filen har bara 2 rader av 129."},
        {128, "Filen har bara 128 rader av 129."},
    };
    for (const auto& c : shortFiles) {
        QString error;
        // The sizes 0, 1, 2 and 128 cover both plural forms and the longest file that is still too
        // short.
        EXPECT_FALSE(ReadPointsFileLines(*d, 3, good.mid(0, c.lines), ',', error));
        EXPECT_EQ(error, QString::fromUtf8(c.message));
    }
    QStringList longLine = good;
    longLine[4] = QString(100000, QLatin1Char('9')) + QLatin1Char('x');
    QString error;
    EXPECT_FALSE(ReadPointsFileLines(*d, 3, longLine, ',', error));
    // Only the first 60 characters of the bad line are quoted, followed by an ellipsis.
    EXPECT_EQ(error, QString::fromUtf8("Rad 5 är inget heltal: \"%1…\".").arg(QString(60, QLatin1Char('9'))));
}
