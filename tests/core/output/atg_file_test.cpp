/*
 * Checks the writing of the ATG bet file and its app coupon file from a system's stored coupons.
 * Coupons are placed in RowStore as cells built from sets of start numbers and streamed through
 * FileWriter::Output in 64-byte chunks. The streamed bytes are compared with golden files, with a
 * reference built line by line, or with what IsAtgBetFile parses back. The writer returns the
 * CRC-16/ARC of what it wrote, or nothing when it writes no file, and the file's tag is that
 * checksum in hex. Further tests cover the checks on dates, track codes and coupon ranges, the
 * file names, the price text and the track table.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

#include <initializer_list>
#include <memory>
#include <optional>
#include <random>

#include "core/CouponCell.h"
#include "core/FileWriter.h"
#include "core/SharedData.h"
#include "core/TextFile.h"
#include "output/AtgFile.h"
#include "support/AtgFileCheck.h"
#include "support/AtgFileLines.h"

namespace {

// The cell of a set of start numbers.
int32 Cell(std::initializer_list<int> horses)
{
    // Bit h stands for start number h, so Cell({1, 2}) starts from bits 0b110. Start numbers 1..15
    // fit in the 16 bits.
    std::uint16_t bits = 0;
    for (int h : horses)
        bits |= static_cast<std::uint16_t>(1u << h);
    return CouponCell::Encode(bits);
}

QByteArray Golden(const QString& name)
{
    // A file that cannot be opened fails the test but still returns empty bytes, so any comparison
    // with it fails as well.
    QFile f(QStringLiteral(V85_TEST_DATA_DIR "/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

struct Streamed {
    QByteArray bytes;
    // Empty when the writer produced no file.
    std::optional<std::uint16_t> crc;
};

// The file as the writer streams it, in chunks far smaller than a coupon.
template <class Stream>
Streamed StreamInto(Stream&& stream)
{
    Streamed s;
    // The sink keeps every chunk and returns true, so writing never fails. The chunk size of 64
    // makes each coupon span several chunks.
    FileWriter::Output out(
        [&s](const char* data, qsizetype size) {
            s.bytes.append(data, size);
            return true;
        },
        64);
    s.crc = stream(out);
    out.flush();
    return s;
}

Streamed StreamAtg(SharedData& d, int first, int last, const QString& date, const QString& code)
{
    return StreamInto([&](FileWriter::Output& out) { return StreamAtgFile(d, first, last, date, code, out); });
}

QStringList LinesOf(const QByteArray& bytes)
{
    // Every line ends in CR LF, so the split leaves an empty last piece. That piece is checked and
    // then removed.
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.last(), QString()) << "every line ends in CR LF";
    lines.removeLast();
    return lines;
}

class AtgFile : public ::testing::Test {
protected:
    void SetUp() override { InitGlobalData(d, 1); }
    // Coupon c plays horse h in race r (one horse a race) unless cells are given.
    void SetCoupon(int c, std::initializer_list<std::pair<int, int32>> cells, int32 rest)
    {
        // Every race of coupon c first gets rest, and then the listed (race, cell) pairs replace
        // single races. RowStore is indexed by race and then coupon.
        for (int r = 1; r <= Races; ++r)
            d.RowStore[r][c] = rest;
        for (auto [race, cell] : cells)
            d.RowStore[race][c] = cell;
    }
    SharedData d{64};
};

TEST_F(AtgFile, ThreeCouponsWithFixedReserveMatchGoldenFileAndItsTag)
{
    // Coupon 1 has horses 1 and 2 in race 1, horse 3 in race 2 and horse 1 elsewhere. Coupon 2 has
    // all fifteen horses in race 1 and horse 2 elsewhere. Coupon 3 has horses 11 and 15 in race 8
    // and horse 5 elsewhere.
    SetCoupon(1, {{1, Cell({1, 2})}, {2, Cell({3})}}, Cell({1}));
    SetCoupon(2, {{1, Cell({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})}}, Cell({2}));
    SetCoupon(3, {{8, Cell({11, 15})}}, Cell({5}));
    d.CouponCount = d.RowCount = 3;
    d.ReserveMode = 3;
    // Under reserve mode 3 every fixed reserve is cleared first, so race 2's first reserve, 4, is
    // the only one.
    for (int r = 1; r <= Races; ++r)
        d.FixedReserves[r][1] = d.FixedReserves[r][2] = 0;
    d.FixedReserves[2][1] = 4;
    d.BetMultiplier = 2;

    const Streamed s = StreamAtg(d, 1, 3, QStringLiteral("2026-12-19"), QStringLiteral("05"));
    const QByteArray& bytes = s.bytes;
    EXPECT_EQ(bytes, Golden(QStringLiteral("atg_three_coupons-5F7A.xml")));
    ASSERT_TRUE(s.crc);
    // The tag matches the one in the golden file's name. CurrentCoupon is left at the last coupon
    // written.
    EXPECT_EQ(AtgFileTag(*s.crc), "5F7A");
    EXPECT_EQ(d.CurrentCoupon, 3);

    std::vector<AtgCoupon> coupons;
    // The parser numbers coupons from 0 and legs by their leg number. So coupon 2's leg 1 has all
    // 15 marks, and coupon 3 carries the fixed reserve 4 on leg 2 and 0 on leg 3.
    ASSERT_TRUE(IsAtgBetFile(bytes, &coupons));
    ASSERT_EQ(coupons.size(), 3u);
    EXPECT_EQ(coupons[1].legs[1].marks, "111111111111111");
    EXPECT_EQ(coupons[2].legs[2].r1, 4);
    EXPECT_EQ(coupons[2].legs[3].r1, 0);
    EXPECT_EQ(coupons[0].betmultiplier, 2);
}

// The structural check refuses what the operator could not read, so a pass means something.
TEST(AtgFileCheck, RefusesDamagedFiles)
{
    const QByteArray good = Golden(QStringLiteral("atg_three_coupons-5F7A.xml"));
    ASSERT_TRUE(IsAtgBetFile(good));
    // Each pair gives a text in the good file and what replaces its last occurrence. The damages
    // are: a day that does not exist, stray quotes, a byte above 0x7F, track codes of three digits
    // and of 00, and a multiplier of 3. The rest are a coupon id used twice, a missing leg, a
    // marks string one digit short or with no horse, a reserve of 16, a wrong closing tag and a
    // line ended by LF alone.
    const char* const damage[][2] = {
        {"date=\"2026-12-19\"", "date=\"2026-02-30\""},
        {"date=\"2026-12-19\"", "date=\"2026-12-19\"\"\""},
        {"date=\"2026-12-19\"", "date=\"l\xF6rdag\""},
        {"trackcode=\"05\"", "trackcode=\"105\""},
        {"trackcode=\"05\"", "trackcode=\"00\""},
        {"betmultiplier=\"2\"", "betmultiplier=\"3\""},
        {"couponid=\"2\"", "couponid=\"3\""},
        {"<leg legno=\"7\" marks=\"000010000000000\" />\r\n", ""},
        {"marks=\"100000000000000\"", "marks=\"10000000000000\""},
        {"marks=\"000000000010001\"", "marks=\"000000000000000\""},
        {"r1=\"4\"", "r1=\"16\""},
        {"</betcoupons>", "</betcoupon>"},
        {"\r\n</issuer>", "\n</issuer>"},
    };
    for (const auto& d : damage) {
        // The text must be present in the file; otherwise the replace would leave the file intact
        // and the refusal would prove nothing.
        ASSERT_TRUE(good.contains(d[0])) << d[0];
        QByteArray bad = good;
        const qsizetype at = bad.lastIndexOf(d[0]);
        bad.replace(at, qstrlen(d[0]), d[1]);
        EXPECT_FALSE(IsAtgBetFile(bad)) << d[1];
    }
}

TEST(AtgFileChecks, RaceDateIsARealDayAndTrackCodeTwoDigits)
{
    // A date must be YYYY-MM-DD in ASCII digits and a real day. 2024-02-29 passes, while
    // 2025-02-29 and year 0000 do not. Any extra or missing character also fails.
    for (const char* date : {"2026-12-19", "2024-02-29", "0001-01-01"})
        EXPECT_TRUE(IsRaceDate(QString::fromLatin1(date))) << date;
    for (const char* date : {"", "2026-12-1", "2026-13-01", "2025-02-29", "2026/12/19", "2026-12-19 ", "19-12-2026",
                             "+026-12-19", "lördag", "2026-1a-19", "0000-01-01"})
        EXPECT_FALSE(IsRaceDate(QString::fromUtf8(date))) << date;
    EXPECT_FALSE(IsRaceDate(QString::fromUtf8("２０２６-12-19")));  // digits, but not the operator's
    // A track code is exactly two ASCII digits from 01 to 99.
    for (const char* code : {"01", "05", "85", "99"})
        EXPECT_TRUE(IsTrackCode(QString::fromLatin1(code))) << code;
    for (const char* code : {"", "5", "00", "100", "0a", " 5", "-1"})
        EXPECT_FALSE(IsTrackCode(QString::fromLatin1(code))) << code;
    // A track name found in the table gives its own code over the one passed in. An unknown name
    // keeps the passed code.
    EXPECT_EQ(AtgFileTrackCode(QStringLiteral("Solvalla"), QStringLiteral("99")), "05");
    EXPECT_EQ(AtgFileTrackCode(QStringLiteral("Vincennes"), QStringLiteral("99")), "99");
}

// Whatever reaches the file as a date or a code, the file stays well-formed
// ASCII and gives the operator back exactly the text it was given.
TEST_F(AtgFile, DateAndCodeAreEscapedSoTheFileStaysWellFormedAscii)
{
    SetCoupon(1, {}, 0);
    // Race r plays horse r on the single coupon, and reserve mode 1 adds no reserves.
    for (int r = 1; r <= Races; ++r)
        d.RowStore[r][1] = Cell({r});
    d.CouponCount = d.RowCount = 1;
    d.ReserveMode = 1;
    d.BetMultiplier = 100;

    const Streamed s = StreamAtg(d, 1, 1, QStringLiteral("lör \"19/12\" 2026"), QStringLiteral("82"));
    const QByteArray& bytes = s.bytes;
    EXPECT_EQ(bytes, Golden(QStringLiteral("atg_one_coupon-2B4E.xml")));
    // Non-ASCII characters become numeric character references and quotes become &quot;, which
    // keeps the attribute ASCII and well-formed.
    EXPECT_TRUE(bytes.contains("date=\"l&#246;r &quot;19/12&quot; 2026\""));
    ASSERT_TRUE(s.crc);
    EXPECT_EQ(AtgFileTag(*s.crc), "2B4E");

    const char* const hostile[][2] = {
        {"<&>'\"", "1<"}, {"%1 %2 %3", "%4"}, {"a\tb\nc", "&amp;"}, {"\x01x\x7F", "ÅÄ"}, {"2026-12-19 \xF0\x9F\x90\x8E", ""},
    };
    for (const auto& h : hostile) {
        const QString date = QString::fromUtf8(h[0]);
        const QString code = QString::fromUtf8(h[1]);
        const QByteArray out = AtgFileBytes(d, 1, 1, date, code);
        // Every byte must be ASCII, whatever the inputs hold.
        for (char ch : out)
            ASSERT_LT(static_cast<unsigned char>(ch), 0x80) << h[0];
        QXmlStreamReader x(out);
        QString readDate, readCode, readMultiplier;
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"v85Coupon") {
                readDate = x.attributes().value(QLatin1String("date")).toString();
                readCode = x.attributes().value(QLatin1String("trackcode")).toString();
                readMultiplier = x.attributes().value(QLatin1String("betmultiplier")).toString();
            }
        EXPECT_FALSE(x.hasError()) << h[0] << ": " << x.errorString().toStdString();
        // Tab, newline and 0x7F must come back unchanged. A reader normalises raw whitespace in
        // attribute values, so the tab and newline can only survive if they were escaped.
        QString expectedDate = date;
        expectedDate.remove(QChar(1));  // XML cannot hold it at all
        EXPECT_EQ(readDate, expectedDate) << h[0];
        EXPECT_EQ(readCode, code) << h[1];
        EXPECT_EQ(readMultiplier, "100") << h[0];
    }
}

TEST_F(AtgFile, RangeNumbersCouponsFromOneAndWritesOnlyThoseCoupons)
{
    // Coupon c plays horse c in every race, and coupons 16..20 play horse 15, so each written
    // coupon shows which coupon it came from.
    for (int c = 1; c <= 20; ++c)
        SetCoupon(c, {}, Cell({c <= 15 ? c : 15}));
    d.CouponCount = d.RowCount = 20;
    const QStringList lines = LinesOf(AtgFileBytes(d, 5, 7, QStringLiteral("2026-12-19"), QStringLiteral("05")));
    // The expected count is six lines before the coupons, ten per coupon, and two at the end. Each
    // coupon has its start line, eight legs and one line after them. Only coupons 5..7 are
    // written.
    ASSERT_EQ(lines.size(), 6 + 3 * 10 + 2);
    for (int i = 0; i < 3; ++i) {
        // Coupon ids restart at 1 in the file. Coupon 5 + i plays horse 5 + i, whose mark is at
        // string position 4 + i.
        EXPECT_TRUE(lines[6 + 10 * i].startsWith(QStringLiteral("<v85Coupon couponid=\"%1\" ").arg(i + 1)));
        QString marks(15, u'0');
        marks[5 + i - 1] = u'1';
        EXPECT_EQ(lines[6 + 10 * i + 1], QStringLiteral("<leg legno=\"1\" marks=\"%1\" />").arg(marks));
    }
}

TEST_F(AtgFile, ReservesGoOnEveryLegOnlyWhenTheCouponHasAny)
{
    SetCoupon(1, {}, Cell({1, 2}));
    d.CouponCount = d.RowCount = 1;
    const auto legs = [&] {
        return LinesOf(AtgFileBytes(d, 1, 1, QStringLiteral("d"), QStringLiteral("05"))).mid(7, 8);
    };

    d.ReserveMode = 1;
    // Under mode 1 no leg carries reserves.
    for (const QString& leg : legs()) {
        EXPECT_TRUE(leg.endsWith(QStringLiteral("\" />"))) << leg.toStdString();
        EXPECT_FALSE(leg.contains(QStringLiteral("r1")));
    }

    d.ReserveMode = 2;  // own order 1..15: the first two not on the coupon are 3 and 4
    for (const QString& leg : legs())
        EXPECT_TRUE(leg.endsWith(QStringLiteral("\"  r1=\"3\" r2=\"4\"/>"))) << leg.toStdString();

    d.ReserveMode = 3;
    for (int r = 1; r <= Races; ++r)
        d.FixedReserves[r][1] = d.FixedReserves[r][2] = 0;
    d.FixedReserves[5][2] = 9;  // only a second reserve: it moves up to be the first
    const QStringList fixed = legs();
    // Only leg 5 names reserve 9.
    for (int r = 1; r <= Races; ++r)
        EXPECT_EQ(fixed[r - 1].contains(QStringLiteral("r1=\"9\"")), r == 5) << r;
}

TEST(AtgFileName, ChosenNameLosesItsExtensionAndGetsTheTag)
{
    struct Case {
        const char* chosen;
        const char* expected;
    } cases[] = {
        {"/tmp/spel/lordag.xml", "/tmp/spel/lordag-0A3F.xml"},
        {"/tmp/spel/lordag", "/tmp/spel/lordag-0A3F.xml"},
        {"/tmp/spel/lordag.txt", "/tmp/spel/lordag-0A3F.xml"},
        {"/tmp/spel.v85/lordag", "/tmp/spel.v85/lordag-0A3F.xml"},
        {"C:\\Spel.1\\lordag.xml", "C:\\Spel.1\\lordag-0A3F.xml"},
    };
    // The chosen extension is dropped whatever it is, a dot in a directory name is left alone, and
    // -tag.xml is appended; backslash paths work the same way.
    for (const Case& c : cases)
        EXPECT_EQ(AtgFilePath(QString::fromUtf8(c.chosen), QStringLiteral("0A3F")), QString::fromUtf8(c.expected));
    EXPECT_EQ(AppCouponFilePath(QStringLiteral("/tmp/spel/lordag.xml")), "/tmp/spel/lordag-Andr.Q86");
}

TEST(AtgFileName, TagIsCrc16ArcInUpperCaseHexWithLeadingZeros)
{
    // 0xBB3D is the standard check value of CRC-16/ARC over "123456789". Empty input gives the
    // start value 0.
    EXPECT_EQ(Crc16Arc("123456789"), 0xBB3D);
    EXPECT_EQ(Crc16Arc(QByteArray()), 0);
    EXPECT_EQ(Crc16Arc("\r\n"), 0x9784);
    // The tag is always four upper-case hex digits, zero-padded.
    EXPECT_EQ(AtgFileTag(0x0A3F), "0A3F");
    EXPECT_EQ(AtgFileTag(0x9784), "9784");
    EXPECT_EQ(AtgFileTag(0), "0000");
    EXPECT_EQ(AtgFileTag(0xBEEF), "BEEF");
    EXPECT_NE(Crc16Arc("betmultiplier=\"1\""), Crc16Arc("betmultiplier=\"2\""));

    // Eight bytes at a time gives the bit-by-bit value, whatever the length and
    // however the bytes are cut into pieces.
    std::mt19937 rng(7);
    for (int length = 0; length <= 70; ++length) {
        QByteArray bytes(length, Qt::Uninitialized);
        for (char& ch : bytes)
            ch = static_cast<char>(rng());
        // Lengths 0..70 cover several multiples of eight, each with and without leftover bytes,
        // against the bit-by-bit reference.
        const std::uint16_t expected = AtgReference::BitwiseCrc(bytes);
        EXPECT_EQ(Crc16Arc(bytes), expected) << length;
        // The input is cut at a random point, and the first part's checksum is fed in as the start
        // of the second. The result must equal the checksum of the whole.
        const int cut = length == 0 ? 0 : static_cast<int>(rng() % (length + 1));
        const std::uint16_t head = Crc16ArcUpdate(0, bytes.constData(), static_cast<std::size_t>(cut));
        EXPECT_EQ(Crc16ArcUpdate(head, bytes.constData() + cut, static_cast<std::size_t>(length - cut)), expected)
            << length << " cut at " << cut;
    }
}

TEST(AtgFileApp, AppFileHoldsTheCountThenTheCouponLines)
{
    SharedData d(8);
    InitGlobalData(d, 1);
    d.RowStore[1][1] = Cell({1});
    d.RowStore[1][2] = Cell({2});
    d.CouponCount = d.RowCount = 2;
    const QStringList atg = LinesOf(AtgFileBytes(d, 1, 2, QStringLiteral("d"), QStringLiteral("05")));
    const Streamed s = StreamInto([&](FileWriter::Output& out) {
        // The app writer reports only success or failure, so success is mapped to a present crc to
        // reuse StreamInto.
        return StreamAppCouponFile(d, 1, 2, QStringLiteral("d"), QStringLiteral("05"), out) ? std::optional<int>(0)
                                                                                              : std::nullopt;
    });
    ASSERT_TRUE(s.crc);
    const QStringList app = LinesOf(s.bytes);
    // The app file drops the first five lines of the ATG file and puts the coupon count, 2, on
    // top. Everything after that matches line for line.
    ASSERT_EQ(app.size(), atg.size() - 4);
    EXPECT_EQ(app[0], "2");
    EXPECT_EQ(app.mid(1), atg.mid(5));
}

// A large generated system under every reserve rule, and ranges that begin and
// end inside it: the streamed bytes, their checksum and the app file are those
// of the list of lines.
TEST(AtgFileStreamed, GivesTheBytesOfTheListOfLines)
{
    // Room for 12000 coupons, of which 11000 are filled.
    auto d = std::make_unique<SharedData>(12000);
    InitGlobalData(*d, 1);
    std::mt19937 rng(85);
    const int coupons = 11000;
    AtgReference::FillRandomCoupons(*d, coupons, rng);
    for (int r = 1; r <= Races; ++r) {
        // Each race gets a shuffled own reserve order over 1..15 and random fixed reserves 0..15,
        // so every reserve rule has choices to make.
        std::shuffle(d->OwnReserveOrder[r] + 1, d->OwnReserveOrder[r] + 16, rng);
        d->FixedReserves[r][1] = static_cast<byte>(rng() % 16);
        d->FixedReserves[r][2] = static_cast<byte>(rng() % 16);
    }
    struct Case {
        int mode, first, last, multiplier;
    };
    // The ranges are the whole system, a single coupon, 10000 coupons from 2, and the tail from
    // 10000. The 10000-coupon range is more than AtgRangeFault allows in one file, yet the writer
    // still streams it.
    const Case cases[] = {{1, 1, coupons, 1}, {2, 9, 9, 2}, {3, 2, 10001, 50}, {4, 10000, coupons, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << c.mode << ", " << c.first << ".." << c.last);
        d->ReserveMode = static_cast<byte>(c.mode);
        d->BetMultiplier = c.multiplier;
        const QString date = QStringLiteral("2026-12-19"), code = QStringLiteral("33");
        const QStringList lines = AtgReference::AtgFileLines(*d, c.first, c.last, date, code);
        const Streamed s = StreamAtg(*d, c.first, c.last, date, code);
        // ASSERT_TRUE over == keeps a failure from printing both large byte arrays, which
        // ASSERT_EQ would do.
        ASSERT_TRUE(s.bytes == TextFile::JoinLines(lines));
        ASSERT_TRUE(s.crc);
        EXPECT_EQ(AtgFileTag(*s.crc), AtgReference::Tag(lines));
        EXPECT_EQ(d->CurrentCoupon, c.last);
        const Streamed app = StreamInto([&](FileWriter::Output& out) {
            return StreamAppCouponFile(*d, c.first, c.last, date, code, out) ? std::optional<int>(0) : std::nullopt;
        });
        // The app file's count is the number of coupons in the range, last - first + 1.
        EXPECT_TRUE(app.bytes ==
                    TextFile::JoinLines(AtgReference::AppCouponFileLines(lines, c.last - c.first + 1)));
    }
}

// No file with no coupon: a range outside the system, reversed or of an empty
// system gives no bytes at all.
TEST(AtgFileStreamed, WritesNothingForARangeWithoutCoupons)
{
    SharedData d(16);
    InitGlobalData(d, 1);
    d.CouponCount = d.RowCount = 2;
    // The system has two coupons. The ranges start past the end, are reversed, start at 0, end
    // past the end, or are reversed inside the system.
    const int ranges[][2] = {{9, 11}, {3, 2}, {0, 1}, {2, 3}, {2, 1}};
    for (const auto& r : ranges) {
        const Streamed s = StreamAtg(d, r[0], r[1], QStringLiteral("d"), QStringLiteral("05"));
        EXPECT_FALSE(s.crc) << r[0] << ".." << r[1];
        EXPECT_TRUE(s.bytes.isEmpty()) << r[0] << ".." << r[1];
    }
    // A system with no coupons writes nothing, even for 1..1 and even though RowCount is still 2.
    d.CouponCount = 0;
    EXPECT_FALSE(StreamAtg(d, 1, 1, QStringLiteral("d"), QStringLiteral("05")).crc);
}

TEST(AtgFileRange, NamesWhatCannotGoIntoOneFile)
{
    // A file takes at most 9999 coupons, and the message suggests parts of 9999 counted from the
    // first coupon. For example, 5..20002 is 19998 coupons, split into 5..10003 and 10004..20002.
    const QString limit = QStringLiteral("En ATG-fil får innehålla högst 9999 kuponger, och kupongerna %1. "
                                         "Spara dem i flera filer, en för varje del, med \"kupongerna\":\n%2");
    const struct {
        int first, last, count;
        QString message;
    } cases[] = {
        {1, 1, 1, {}},
        {1, 9999, 33505, {}},
        {23507, 33505, 33505, {}},
        {1, 2, 0, QStringLiteral("Inget system.")},
        {3, 2, 5, QStringLiteral("Skriva från - till? Ändra!")},
        {9, 11, 2, QStringLiteral("Kupongerna 9 - 11 finns inte i systemet, som har kupongerna 1 - 2. Ändra!")},
        {0, 1, 2, QStringLiteral("Kupongerna 0 - 1 finns inte i systemet, som har kupongerna 1 - 2. Ändra!")},
        {1, 10000, 10000, limit.arg(QStringLiteral("1 - 10000 är 10000"), QStringLiteral("1 - 9999\n10000 - 10000"))},
        {1, 33505, 33505,
         limit.arg(QStringLiteral("1 - 33505 är 33505"),
                   QStringLiteral("1 - 9999\n10000 - 19998\n19999 - 29997\n29998 - 33505"))},
        {5, 20002, 20002, limit.arg(QStringLiteral("5 - 20002 är 19998"), QStringLiteral("5 - 10003\n10004 - 20002"))},
        {1, 783283, 783283,
         limit.arg(QStringLiteral("1 - 783283 är 783283"),
                   QStringLiteral("1 - 9999\n10000 - 19998\n19999 - 29997\noch så vidare till\n779923 - 783283"))},
    };
    // An empty message means the range is fine. An empty system gets its own message even when the
    // range would fit. The 79 parts for 783283 coupons are cut to the first three, a line between,
    // and the last, 1 + 78 × 9999 = 779923 to 783283. For 33505 coupons all four parts are listed.
    for (const auto& c : cases)
        EXPECT_EQ(AtgRangeFault(c.first, c.last, c.count), c.message) << c.first << ".." << c.last << " of " << c.count;
}

TEST(AtgTracks, CodesAndNamesMatchExactly)
{
    // Names must match exactly, case included, and codes must be two digits. An unknown name or
    // code gives an empty string.
    EXPECT_EQ(TrackCodeForName(QStringLiteral("Solvalla")), "05");
    EXPECT_EQ(TrackCodeForName(QStringLiteral("Åby")), "06");
    EXPECT_EQ(TrackCodeForName(QStringLiteral("Skellefteå")), "25");
    EXPECT_EQ(TrackCodeForName(QStringLiteral("Klosterskogen")), "85");
    EXPECT_EQ(TrackCodeForName(QStringLiteral("åby")), "");
    EXPECT_EQ(TrackCodeForName(QStringLiteral("Vincennes")), "");
    EXPECT_EQ(TrackNameForCode(QStringLiteral("82")), "Jarlsberg");
    EXPECT_EQ(TrackNameForCode(QStringLiteral("5")), "");
    EXPECT_EQ(TrackNameForCode(QStringLiteral("99")), "");
}

TEST(AtgWindowValues, FirstSaturdayAndPrice)
{
    // A Saturday gives itself and any other day gives the next Saturday, across a year end too.
    EXPECT_EQ(FirstSaturdayText(QDate(2024, 5, 29)), "2024-06-01");  // Wednesday
    EXPECT_EQ(FirstSaturdayText(QDate(2024, 6, 1)), "2024-06-01");   // Saturday
    EXPECT_EQ(FirstSaturdayText(QDate(2024, 6, 2)), "2024-06-08");   // Sunday
    EXPECT_EQ(FirstSaturdayText(QDate(2026, 12, 28)), "2027-01-02");
    // The price is rows × multiplier × 0.50, written with a decimal comma and two decimals: 1203
    // rows at multiplier 1 give 601,50.
    EXPECT_EQ(AtgFilePriceText(1, 1203), QString::fromUtf8("Pris för alla kup. 601,50 kr"));
    EXPECT_EQ(AtgFilePriceText(2, 1203), QString::fromUtf8("Pris för alla kup. 1203,00 kr"));
    EXPECT_EQ(AtgFilePriceText(100, 1000000), QString::fromUtf8("Pris för alla kup. 50000000,00 kr"));
    EXPECT_EQ(AtgFilePriceText(1, 0), QString::fromUtf8("Pris för alla kup. 0,00 kr"));
}

}  // namespace
