#include <gtest/gtest.h>

#include <QFile>

#include <cstring>

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <random>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Characters.h"
#include "core/CouponCell.h"
#include "core/FileWriter.h"
#include "core/SharedData.h"
#include "core/TextFile.h"
#include "output/SystemFile.h"
#include "output/SystemFileLayout.h"
#include "output/SystemFileLines.h"
#include "points/PointsConditions.h"
#include "reduction/CouponPacker.h"
#include "reduction/ReductionEngine.h"
#include "reduction/SingleRows.h"
#include "reduction/SmartReduction.h"

namespace {

constexpr int Capacity = 64;

void SetGroup(SharedData& d, int race, int nr, int group)
{
    d.HorseGroups[race][0][nr] = static_cast<byte>(group);
    d.HorseGroups[race][group][nr] = 1;
    ++d.HorseGroups[race][group][0];
}

const SystemFileWindowState GoldenWindow{QStringLiteral("3 rader, 2 kup.   1,50 kr"), QStringLiteral("Max 4 rader"),
                                         QString::fromUtf8("4 hästar"), {true, false, true, false}};

// The system that tests/data/make_system_golden.py lays out in system_golden.V85.
void GoldenState(SharedData& d)
{
    InitGlobalData(d, 1);
    d.SystemName = QString::fromUtf8("Lördagssystem");
    d.PairCountForbidden[1] = d.PairCountForbidden[4] = 1;
    d.TripleCountForbidden[2] = 1;
    d.QuadCountForbidden[0] = 1;
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            d.SystemHorseShare[r][h] = r * 10 + h;
    d.CouponCount = 2;
    d.RowCount = 3;
    SetGroup(d, 1, 1, 1);
    SetGroup(d, 1, 2, 2);
    SetGroup(d, 2, 3, 3);
    SetGroup(d, 8, 15, 4);
    d.WinnerCountAllowed[3][2] = 0;
    for (int k = 0; k <= 8; ++k)
        for (int g = 1; g <= Groups; ++g)
            d.WinnerCountLocked[k][g] = k > 2 ? 1 : 0;
    d.ConditionCells[0][0][1] = d.ConditionCells[1][1][1] = d.ConditionCells[2][3][1] = 1;
    d.ConditionCounts[2][1] = 1;
    for (int k = 0; k <= 2; ++k)
        d.ConditionCountDisabled[k][1] = 0;
    d.ReserveMode = 4;
    d.RebuildReserveRow[3] = 0;
    d.ReserveLabelHorse[2][1] = d.OwnReserveOrder[2][1] = 2;
    d.ReserveLabelHorse[2][2] = d.OwnReserveOrder[2][2] = 1;
    d.FixedReserves[5][1] = 4;
    d.FixedReserves[5][2] = 0;
    d.PayoutMin = 1000;
    d.PayoutMax = 5000000;
    d.StartNrCondUsedCount = 1;
    d.StartNrCondUsed[7] = 1;
    d.StartNrCondForbidden[0][7] = 1;
    for (int k = 0; k <= 8; ++k)
        d.StartNrCondDisabled[k][7] = k > 3 ? 1 : 0;
    d.StartNrCondMarks[1][5][7] = d.StartNrCondMarks[2][6][7] = 1;
    d.StartNrCondActive[7] = 1;
    d.ActivePointsConditionCount = 1;
    d.PointsConditionActive[3] = 1;
    d.PointsSumMax[3] = 400;
    d.PointsSumMin[3] = 20;
    d.PointsConditionValues[1][1][3] = 10;
    d.PointsConditionValues[8][15][3] = 100;
    d.PointsSumActive[9] = 1;
    d.NumberCountForbidden[15][8] = 1;
    d.NumberGroupMembers[1][1] = d.NumberGroupMembers[2][1] = 1;
    d.NumberGroupMax[1] = 2;
    d.NumberGroupMin[1] = 1;
    d.NumberGroupRequire[1] = 1;
    d.NumberGroupCount = 1;
    d.SameNumberForbidden[3] = 1;
    d.OddCountForbidden[0] = 1;
    d.PairRule[2] = 1;
    d.SmartPoints[1][1] = 50;
    d.SmartPointsNormalized[1][1] = 100;
    d.ChanceSum[1] = 150;
    // Coupon 1 plays horses 1 and 11 in race 1 and horse 11 elsewhere, coupon 2
    // horse r in race r: the 3 rows; the row past them keeps its start number.
    for (int r = 1; r <= Races; ++r) {
        d.RowStore[r][1] = r == 1 ? 10001 : 1;
        d.RowStore[r][2] = r <= 5 ? 10000 * r : 100 * (r - 5);
        d.RowStore[r][3] = 7;
    }
    d.StartNrCondComment[7] = QStringLiteral("Favoriter");
    d.PointsConditionComment[3] = QString::fromUtf8("Poäng");
    d.ScratchedFlags[2][3] = 1;
    d.BetPercent[1][1] = 12;
    d.HorseName[1][1] = QString::fromUtf8("Åsa Boy");
    d.DriverName[1][1] = QString::fromUtf8("Örjan K");
    d.SavedOddsText[1][1] = QStringLiteral("3,45");
    d.SmartHorseCounts[1][1] = 2;
    d.SmartHorseCounts[8][15] = 3;
}

QStringList GoldenLines()
{
    QStringList lines;
    EXPECT_TRUE(TextFile::Read(QStringLiteral(V85_TEST_DATA_DIR "/system_golden.V85"), FileReader::AnySize, lines));
    return lines;
}

int IndexOf(const QStringList& lines, const char* marker) { return static_cast<int>(lines.indexOf(QString::fromLatin1(marker))); }

// Coupons 1..coupons as a construction leaves them: each plays random horses,
// at least one in every race, and together they play the row count. Each
// plays a power of two of rows, so the row count may have no more bits set
// than there are coupons, and no fewer rows than coupons.
void PlayTheRows(SharedData& d, int coupons, std::mt19937& rng)
{
    if (coupons == 0)
        return;
    ASSERT_LE(std::popcount(static_cast<unsigned>(d.RowCount)), coupons);
    ASSERT_LE(coupons, d.RowCount);
    std::vector<int> rows;
    for (int bit = 1; bit <= d.RowCount; bit <<= 1)
        if (d.RowCount & bit)
            rows.push_back(bit);
    while (static_cast<int>(rows.size()) < coupons) {
        int& most = *std::max_element(rows.begin(), rows.end());
        most /= 2;
        rows.push_back(most);
    }
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int k = 1; k <= coupons; ++k) {
        // Doubles the horses of a race not yet at 8, once for each factor 2.
        int horses[Races + 1] = {0, 1, 1, 1, 1, 1, 1, 1, 1};
        for (int n = rows[k - 1]; n > 1; n /= 2) {
            int r = any(1, Races);
            while (horses[r] == 8)
                r = r % Races + 1;
            horses[r] *= 2;
        }
        for (int r = 1; r <= Races; ++r) {
            std::array<int, MaxStartNr> numbers;
            std::iota(numbers.begin(), numbers.end(), 1);
            std::shuffle(numbers.begin(), numbers.end(), rng);
            std::uint16_t bits = 0;
            for (int i = 0; i < horses[r]; ++i)
                bits |= static_cast<std::uint16_t>(1 << numbers[i]);
            d.RowStore[r][k] = CouponCell::Encode(bits);
        }
    }
}

// Every carried value of a state filled at random within what the program produces.
void RandomState(SharedData& d, std::mt19937& rng)
{
    InitGlobalData(d, 1);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto text = [&](int maxLength) {
        static const QString letters = QString::fromUtf8("abcåäöÅÄÖ ,.-\"'0123456789");
        QString t;
        const int n = any(1, maxLength);
        for (int i = 0; i < n; ++i)
            t += letters[any(0, static_cast<int>(letters.size()) - 1)];
        return t == QLatin1String("0") || t == QLatin1String("NN") || t == QLatin1String("DD") ? t + u'x' : t;
    };
    // Every element of a table of any rank and element type within lo..hi.
    auto within = [&](auto& table, int lo, int hi) {
        using Element = std::remove_all_extents_t<std::remove_reference_t<decltype(table)>>;
        for (Element& e : std::span(reinterpret_cast<Element*>(&table), sizeof table / sizeof(Element)))
            e = static_cast<Element>(any(lo, hi));
    };
    auto flags = [&](auto& table) { within(table, 0, 1); };
    auto ints = [&](auto& table) { within(table, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()); };
    d.SystemName = text(50);
    d.SystemDate = text(25);
    flags(d.PairCountForbidden);
    flags(d.TripleCountForbidden);
    flags(d.QuadCountForbidden);
    within(d.SystemHorseShare, 0, 100);
    d.RowCount = any(0, Capacity);
    d.CouponCount = any(0, 2) == 0 ? 0 : any(std::popcount(static_cast<unsigned>(d.RowCount)), d.RowCount);
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            if (int g = any(0, 4))
                SetGroup(d, r, h, g);
    flags(d.WinnerCountAllowed);
    flags(d.WinnerCountLocked);
    flags(d.ConditionCells);
    for (int c = 0; c <= MaxConditions; ++c)
        d.ConditionCells[0][0][c] = static_cast<byte>(any(0, Races));
    flags(d.ConditionCounts);
    flags(d.ConditionCountDisabled);
    d.ReserveMode = static_cast<byte>(any(1, 4));
    for (int r = 1; r <= Races; ++r) {
        d.RebuildReserveRow[r] = static_cast<byte>(any(0, 1));
        for (int i = 1; i <= MaxStartNr; ++i) {
            d.ReserveLabelSlot[r][i] = static_cast<byte>(any(1, 15));
            d.ReserveLabelHorse[r][i] = static_cast<byte>(any(1, 15));
        }
        std::shuffle(d.OwnReserveOrder[r] + 1, d.OwnReserveOrder[r] + 16, rng);
        d.FixedReserves[r][1] = static_cast<byte>(any(0, 15));
        d.FixedReserves[r][2] = static_cast<byte>(any(0, 15));
    }
    d.PayoutMin = any(0, MaxPayout);
    d.PayoutMax = any(0, MaxPayout);
    d.StartNrCondUsedCount = any(0, 100);
    flags(d.StartNrCondUsed);
    flags(d.StartNrCondForbidden);
    flags(d.StartNrCondDisabled);
    flags(d.StartNrCondMarks);
    flags(d.StartNrCondActive);
    d.ActivePointsConditionCount = static_cast<byte>(any(0, 100));
    for (auto* t : {&d.PointsConditionActive, &d.PointsSumRequire, &d.PointsProductRequire})
        flags(*t);
    within(d.PointsSumMax, 0, 800);
    within(d.PointsSumMin, 0, 700);
    ints(d.PointsProductMinMantissa);
    ints(d.PointsProductMaxMantissa);
    for (int c = 1; c <= MaxConditions; ++c) {
        d.PointsProductMinExponent[c] = PointsProductExponents[any(0, 5)];
        d.PointsProductMaxExponent[c] = PointsProductExponents[any(0, 5)];
        d.PointsSumActive[c] = any(0, 1);
        d.PointsProductActive[c] = any(0, 1);
        // Some conditions with points, some with none, so both kinds occur.
        if (any(0, 2) == 0)
            for (int r = 1; r <= Races; ++r)
                for (int h = 1; h <= MaxStartNr; ++h)
                    d.PointsConditionValues[r][h][c] = static_cast<byte>(any(0, 100));
    }
    flags(d.NumberCountForbidden);
    flags(d.NumberGroupMembers);
    within(d.NumberGroupMax, 0, 8);
    within(d.NumberGroupMin, 0, 15);
    flags(d.NumberGroupRequire);
    flags(d.NumberGroupRemove);
    d.NumberGroupCount = static_cast<byte>(any(0, 20));
    flags(d.SameNumberForbidden);
    flags(d.OddCountForbidden);
    within(d.PairRule, 0, 2);
    within(d.SmartPoints, 0, 100);
    within(d.SmartPointsNormalized, 0, 100);
    ints(d.ChanceSum);
    // The coupons' cell codes, then the rows' start numbers; race 8 of single
    // rows (no coupons) holds whatever it held.
    for (int r = 1; r <= Races; ++r)
        for (int i = 1; i <= Capacity; ++i)
            d.RowStore[r][i] = r < Races || d.CouponCount > 0 ? any(1, 15)
                                                               : any(std::numeric_limits<int>::min(), 313131);
    PlayTheRows(d, d.CouponCount, rng);
    for (int c = 1; c <= MaxConditions; ++c) {
        d.StartNrCondComment[c] = any(0, 3) == 0 ? QString() : text(40);
        d.PointsConditionComment[c] = any(0, 3) == 0 ? QString() : text(40);
    }
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            d.ScratchedFlags[r][h] = any(0, 1);
            d.HorsePresent[r][h] = any(0, 1);
            d.BetPercent[r][h] = any(0, 100);
            d.HorseName[r][h] = any(0, 3) == 0 ? QString() : text(200);
            d.DriverName[r][h] = any(0, 3) == 0 ? QString() : text(60);
            d.SavedOddsText[r][h] = any(0, 3) == 0 ? QString() : text(8);
        }
    ints(d.SmartHorseCounts);
}

class SystemFile : public ::testing::Test {
protected:
    // A state of its own in every carried table, to see what a read changes.
    void RandomStateFor(SharedData& s)
    {
        std::mt19937 rng(7);
        RandomState(s, rng);
    }
    SharedData d{Capacity};
    SharedData back{Capacity};
};

// Reads bytes as a file that gives at most chunk bytes at a time.
SystemFileReadResult ReadInChunks(SharedData& d, const QByteArray& bytes, qint64 chunk)
{
    qsizetype at = 0;
    return ReadSystemFile(d, {[&](char* data, qint64 size) {
                                  const qint64 n = std::min({size, chunk, bytes.size() - at});
                                  std::memcpy(data, bytes.constData() + at, static_cast<std::size_t>(n));
                                  at += n;
                                  return n;
                              },
                              [&] {
                                  at = 0;
                                  return true;
                              }});
}

QByteArray GoldenBytes()
{
    QFile f(QStringLiteral(V85_TEST_DATA_DIR "/system_golden.V85"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

TEST_F(SystemFile, WriterMatchesTheGoldenFile)
{
    GoldenState(d);
    EXPECT_EQ(SystemFileBytes(d, GoldenWindow), GoldenBytes());
    EXPECT_EQ(SystemFileLines(d, GoldenWindow).size(), 10645 + 162 + 2 * 122 + 8 * 3);
}

// The bytes of a file as they may come: other line breaks, a byte-order mark,
// UTF-16, and chunks of any size with a CR LF split between two of them.
TEST_F(SystemFile, EveryFormOfTheSameLinesReadsTheSame)
{
    const QByteArray golden = GoldenBytes();
    QByteArray lf = golden;
    lf.replace("\r\n", "\n");
    QByteArray cr = golden;
    cr.replace("\r\n", "\r");
    QByteArray utf8 = "\xEF\xBB\xBF" + TextFile::Decode(golden).toUtf8();
    const QString text = TextFile::Decode(golden);
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QByteArray utf16be("\xFE\xFF");
    for (const QChar c : text)
        utf16be.append(static_cast<char>(c.unicode() >> 8)).append(static_cast<char>(c.unicode() & 0xFF));
    const struct {
        const char* what;
        QByteArray bytes;
        qint64 chunk;
    } forms[] = {
        {"as written, one byte at a time", golden, 1},
        {"as written, in chunks of 7", golden, 7},
        {"LF only", lf, 4096},
        {"CR only, chunks of 2", cr, 2},
        {"no break after the last line", golden.chopped(2), 3},
        {"UTF-8 with its mark", utf8, 5},
        {"UTF-8 without a mark", utf8.mid(3), 5},
        {"UTF-16 with its mark", utf16, 1000},
        {"UTF-16 one byte at a time", utf16, 1},
        {"UTF-16 big-endian, in chunks of 333", utf16be, 333},
    };
    GoldenState(d);
    for (const auto& f : forms) {
        InitGlobalData(back, 2);
        const SystemFileReadResult r = ReadInChunks(back, f.bytes, f.chunk);
        ASSERT_EQ(r.status, SystemFileStatus::Complete) << f.what << " " << r.error.toStdString();
        EXPECT_EQ(SystemFileBytes(back, r.window), golden) << f.what;
        EXPECT_EQ(back.HorseName[1][1], d.HorseName[1][1]) << f.what;
    }

    // A source that fails part-way is a failed read that changes nothing.
    InitGlobalData(back, 2);
    qsizetype at = 0;
    const SystemFileReadResult r = ReadSystemFile(back, {[&](char* data, qint64 size) -> qint64 {
                                                             if (at > 5000)
                                                                 return -1;
                                                             const qint64 n = std::min<qint64>(size, 1000);
                                                             std::memcpy(data, golden.constData() + at,
                                                                         static_cast<std::size_t>(n));
                                                             at += n;
                                                             return n;
                                                         },
                                                         {}});
    EXPECT_EQ(r.status, SystemFileStatus::Failed);
    EXPECT_EQ(r.error, QString::fromUtf8("Filen kunde inte läsas till slut."));
    EXPECT_EQ(back.SystemName, "");
}


// A system whose texts Windows-1252 lacks is written whole in UTF-8 after its
// mark and reads back whole, however its bytes come; without the mark too.
TEST_F(SystemFile, TextsThatWindows1252LacksAreWrittenInUtf8AndReadBackWhole)
{
    GoldenState(d);
    const QString name = QString::fromUtf8("Łukasz på Åby ✓");
    const QString horse = QString::fromUtf8("Świątek 🐎");
    d.SystemName = name;
    d.HorseName[7][15] = horse;
    const QByteArray bytes = SystemFileBytes(d, GoldenWindow);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(bytes.mid(3), TextFile::Decode(bytes).toUtf8());
    // The lines of the golden file, with the two texts.
    GoldenState(back);
    QStringList expected = SystemFileLines(back, GoldenWindow);
    const QStringList lines = SystemFileLines(d, GoldenWindow);
    ASSERT_EQ(lines.size(), expected.size());
    expected[1] = name;
    ASSERT_GT(lines.indexOf(horse), 1);
    expected[lines.indexOf(horse)] = horse;
    EXPECT_EQ(lines, expected);

    const struct {
        const char* what;
        QByteArray bytes;
        qint64 chunk;
    } forms[] = {
        {"one byte at a time", bytes, 1},
        {"in chunks of 3", bytes, 3},
        {"in chunks of 4096", bytes, 4096},
        {"without the mark, one byte at a time", bytes.mid(3), 1},
        {"without the mark, in chunks of 7", bytes.mid(3), 7},
    };
    for (const auto& f : forms) {
        InitGlobalData(back, 2);
        const SystemFileReadResult r = ReadInChunks(back, f.bytes, f.chunk);
        ASSERT_EQ(r.status, SystemFileStatus::Complete) << f.what << " " << r.error.toStdString();
        EXPECT_EQ(back.SystemName, name) << f.what;
        EXPECT_EQ(back.HorseName[7][15], horse) << f.what;
        EXPECT_EQ(SystemFileBytes(back, r.window), bytes) << f.what;
    }
}

// Without a mark the file is UTF-8 only when all of it is: a name in UTF-8
// before one in Windows-1252 makes both Windows-1252, also when the second
// comes chunks later and the reader goes back to the start. A file marked
// UTF-8 that is not is damaged at its line.
TEST_F(SystemFile, AnUnmarkedFileIsUtf8OnlyWhenAllOfItIs)
{
    GoldenState(d);
    d.SystemName = QString::fromUtf8("Åby");
    d.HorseName[7][15] = QString::fromUtf8("Łukasz");
    QStringList lines = SystemFileLines(d, GoldenWindow);
    const qsizetype horseLine = lines.indexOf(d.HorseName[7][15]);
    ASSERT_GT(horseLine, 10000);
    QByteArray mixed;
    for (qsizetype i = 0; i < lines.size(); ++i)
        mixed += (i == horseLine ? QByteArray("\xC5" "by") : lines[i].toUtf8()) + "\r\n";
    for (const qint64 chunk : {qint64(1) << 20, qint64(1000)}) {
        InitGlobalData(back, 2);
        const SystemFileReadResult r = ReadInChunks(back, mixed, chunk);
        ASSERT_EQ(r.status, SystemFileStatus::Complete) << chunk << " " << r.error.toStdString();
        EXPECT_EQ(back.SystemName, QString::fromUtf8("Ã…by")) << chunk;
        EXPECT_EQ(back.HorseName[7][15], QString::fromUtf8("Åby")) << chunk;
    }
    // A source that cannot go back fails, and nothing is taken.
    qsizetype at = 0;
    InitGlobalData(back, 2);
    const SystemFileReadResult r = ReadSystemFile(back, {[&](char* data, qint64 size) -> qint64 {
                                                             const qint64 n = std::min<qint64>(
                                                                 {size, 1000, mixed.size() - at});
                                                             std::memcpy(data, mixed.constData() + at,
                                                                         static_cast<std::size_t>(n));
                                                             at += n;
                                                             return n;
                                                         },
                                                         [] { return false; }});
    EXPECT_EQ(r.status, SystemFileStatus::Failed);
    EXPECT_EQ(r.error, QString::fromUtf8("Filen kunde inte läsas till slut."));
    EXPECT_EQ(back.SystemName, "");

    const QByteArray damaged = "\xEF\xBB\xBF" + mixed;
    // The line before ends with a lone CR, which ends a line as a CR LF does.
    QByteArray afterACr = damaged;
    const qsizetype cut = afterACr.indexOf("\r\n\xC5" "by");
    ASSERT_GT(cut, 0);
    afterACr.remove(cut + 1, 1);
    for (const QByteArray& bytes : {damaged, afterACr})
        for (const qint64 chunk : {qint64(1) << 20, qint64(1000), qint64(1)}) {
            InitGlobalData(back, 2);
            const SystemFileReadResult r = ReadInChunks(back, bytes, chunk);
            EXPECT_EQ(r.status, SystemFileStatus::Failed) << chunk;
            EXPECT_EQ(r.error, TextFile::NotUtf8Text(horseLine + 1)) << chunk << (bytes == afterACr ? " after a CR" : "");
            EXPECT_EQ(back.SystemName, "") << chunk;
        }
}

TEST_F(SystemFile, GoldenFileReadsBackIntoTheSameState)
{
    GoldenState(d);
    InitGlobalData(back, 2);
    back.SystemDate = QStringLiteral("old");
    const SystemFileReadResult r = ReadSystemFile(back, GoldenLines());
    ASSERT_EQ(r.status, SystemFileStatus::Complete);
    EXPECT_EQ(r.window.rowSummary, GoldenWindow.rowSummary);
    EXPECT_EQ(r.window.singleCouponRows, GoldenWindow.singleCouponRows);
    EXPECT_EQ(r.window.horseCount, GoldenWindow.horseCount);
    EXPECT_TRUE(r.window.switches[0] && !r.window.switches[1] && r.window.switches[2] && !r.window.switches[3]);
    EXPECT_EQ(back.SystemName, d.SystemName);
    EXPECT_EQ(back.SystemDate, "");  // "DD"
    EXPECT_EQ(back.HorseName[1][2], "");  // "0"
    EXPECT_EQ(back.DriverName[1][1], d.DriverName[1][1]);
    EXPECT_EQ(back.RowStore[8][2], 300);
    EXPECT_EQ(back.PointsConditionValues[8][15][3], 100);
    EXPECT_EQ(SystemFileLines(back, r.window), GoldenLines());
}

TEST_F(SystemFile, EveryBlockSurvivesARoundTrip)
{
    std::mt19937 rng(85);
    for (int round = 0; round < 6; ++round) {
        RandomState(d, rng);
        SystemFileWindowState window{QStringLiteral("a"), QString(), QString::fromUtf8("ö"), {round % 2 == 0, true, false, round % 3 == 0}};
        const QStringList lines = SystemFileLines(d, window);
        InitGlobalData(back, 2);
        const SystemFileReadResult r = ReadSystemFile(back, lines);
        ASSERT_EQ(r.status, SystemFileStatus::Complete) << round;
        // Writing what was read gives the same file only when every value came back.
        EXPECT_EQ(SystemFileLines(back, r.window), lines) << round;
        EXPECT_EQ(back.RowCount, d.RowCount);
        EXPECT_EQ(back.CouponCount, d.CouponCount);
        EXPECT_EQ(std::memcmp(back.HorseGroups, d.HorseGroups, sizeof d.HorseGroups), 0);
    }
}

// Every kind of file the program writes loads back whole, as built by the
// program's own constructions: a system before any; one enumerated
// ("Flerkupong") under each reserve rule; the single rows drawn over it, whose
// race 8 keeps the coupons and rows it held; one drawn by the smart
// construction; and that one as "0" of the marks leaves it, its coupons
// without their rows, which the file holds as no system. Each also saved stale.
TEST(SystemFileRoundTrip, EveryFileTheProgramWritesLoadsBack)
{
    auto d = std::make_unique<SharedData>(Capacity);
    InitGlobalData(*d, 5);
    const auto loadsBack = [&](const char* what, int coupons) {
        for (const char* summary : {"built", "x"}) {
            SCOPED_TRACE(std::string(what) + ", saved " + summary);
            const QByteArray bytes = SystemFileBytes(*d, {QString::fromLatin1(summary), {}, {}, {}});
            auto back = std::make_unique<SharedData>(Capacity);
            InitGlobalData(*back, 2);
            const SystemFileReadResult r = ReadSystemFile(*back, bytes);
            ASSERT_EQ(r.status, SystemFileStatus::Complete) << r.error.toStdString();
            EXPECT_EQ(SystemFileBytes(*back, r.window), bytes);
            EXPECT_EQ(back->CouponCount, coupons);
            EXPECT_EQ(back->RowCount, d->RowCount);
        }
    };
    loadsBack("before any construction", 0);

    // Three horses in race 1, two in races 2 and 3, one in each other race; no row of three A winners.
    for (const auto [r, h, g] : {std::array{1, 1, 1}, {1, 2, 2}, {1, 3, 2}, {2, 4, 1}, {2, 5, 2}, {3, 6, 1}, {3, 11, 2},
                                 {4, 4, 3}, {5, 5, 3}, {6, 15, 4}, {7, 7, 3}, {8, 8, 3}})
        SetGroup(*d, r, h, g);
    d->WinnerCountAllowed[3][1] = 0;
    ReduceSystem(*d, {});
    PackKeptRows(*d);
    ASSERT_EQ(d->RowCount, 11);
    ASSERT_GT(d->CouponCount, 1);
    std::mt19937 rng(4);
    for (int mode = 1; mode <= 4; ++mode) {
        d->ReserveMode = static_cast<byte>(mode);
        std::shuffle(d->OwnReserveOrder[mode] + 1, d->OwnReserveOrder[mode] + 16, rng);
        d->FixedReserves[mode][1] = 0;
        d->FixedReserves[mode][2] = static_cast<byte>(4 + mode);
        loadsBack(("enumerated, reserve rule " + std::to_string(mode)).c_str(), d->CouponCount);
    }

    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            d->SmartPoints[r][h] = d->HorseGroups[r][0][h] != 0 ? static_cast<byte>(5 * h) : 0;
    d->SingleRowCount = 5;
    SingleRowSettings settings;
    settings.difference = 1;
    GeneratorDraws draws(d->Rng);
    SingleRowObserver unstopped;
    ASSERT_EQ(ConstructSingleRows(*d, settings, draws, unstopped).rows, 5);
    ASSERT_EQ(d->RowStore[Races][1], CouponCell::OfStartNumber(8)) << "race 8 keeps the first coupon's cell code";
    loadsBack("single rows over an enumerated system", 0);

    NormalizeSmartPoints(*d);
    SmartDrawObserver watched;
    FinishSmartConstruction(*d, DrawSmartRows(*d, BuildDrawLists(*d), 1, 6, draws, [](const int*) { return true; },
                                              watched));
    ASSERT_EQ(d->RowCount, 6);
    loadsBack("smart", d->CouponCount);

    d->RowCount = 0;
    loadsBack("rows gone, coupons kept", 0);
}

namespace {

// Every element at the widest the writer can write it: a byte as 255, any
// other number as its type's least value, a text at the longest the reader keeps.
template <class T>
void Widest(T& v)
{
    if constexpr (std::is_array_v<T>) {
        for (auto& e : v)
            Widest(e);
    } else if constexpr (std::is_same_v<T, QString>) {
        v = QString(SystemFileLayout::TextMax, QChar(u'ö'));
    } else if constexpr (std::is_same_v<T, byte>) {
        v = 255;
    } else if constexpr (std::is_integral_v<T>) {
        v = std::numeric_limits<T>::min();
    }
}

}  // namespace

// The size a system file is read up to comes from the layout: the widest file
// the writer can give, every row of a full store and every condition in it,
// fits, with the room of UTF-16 and a margin, and not much more.
TEST(SystemFileKind, TheWidestFileTheWriterGivesFits)
{
    auto d = std::make_unique<SharedData>();
    InitGlobalData(*d, 1);
    auto widen = [](auto& table) { Widest(table); };
    SystemFileLayout::TableNamer<decltype(widen)> namer(widen);
    SystemFileWindowState window;
    SystemFileLayout::Fields(namer, *d, window);
    const QString caption(SystemFileLayout::TextMax, QChar(u'ö'));
    window = {caption, caption, caption, {}};
    for (int c = 1; c <= MaxConditions; ++c)
        d->StartNrCondUsed[c] = 1;
    d->RowCount = MaxRows;
    for (int r = 1; r <= Races; ++r)
        std::fill_n(d->RowStore[r] + 1, MaxRows, std::numeric_limits<int32>::min());
    qint64 written = 0;
    qint64 notAscii = 0;
    {
        FileWriter::Output out([&](const char* data, qsizetype size) {
            written += size;
            notAscii += std::count_if(data, data + size, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
            return true;
        });
        WriteSystemFile(*d, window, out);
        out.flush();
    }
    const qint64 most = SystemFileKind(*d).maxBytes;
    EXPECT_GT(written, qint64(8) * MaxRows * 13);
    EXPECT_GT(notAscii, 0);
    // The same lines as another program may write them: in UTF-16 or UTF-8 (a
    // byte of Windows-1252 past ASCII takes two there), with the byte-order mark.
    const qint64 forms[] = {written, 2 + 2 * written, 3 + written + notAscii};
    for (const qint64 size : forms)
        EXPECT_LE(size, most) << size;
    EXPECT_LE(most, forms[1] * 5 / 4);
}

// A hand-edited file whose texts are longer than their slots gives each
// back cut between characters as the user sees them: a letter keeps its
// accent on the last place, and the slot's bound on units holds for a letter
// under marks without end. A system whose every text is at its longest in
// units is written within the size a system file is read up to, and reads
// back the same.
TEST_F(SystemFile, TextsLongerThanTheirSlotsAreCutBetweenCharacters)
{
    GoldenState(d);
    const QString accented = QString::fromUtf8("e\u0301");
    // A mark that UTF-8 spells in three bytes, as many as one character may carry.
    const QString heavy = QStringLiteral("o") + QString(Characters::UnitsPerCharacter - 1, QChar(0x20D7));
    d.SystemName = QStringLiteral("name");
    d.SystemDate = QStringLiteral("date");
    d.StartNrCondComment[1] = QStringLiteral("start");
    d.StartNrCondComment[2] = QStringLiteral("flag");
    d.PointsConditionComment[2] = QStringLiteral("points");
    d.HorseName[1][1] = QStringLiteral("horse");
    d.SavedOddsText[1][1] = QStringLiteral("odds");
    const QString slot200 = QString(199, QLatin1Char('a')) + accented;
    const QString slot40 = QString(39, QLatin1Char('a')) + accented;
    const struct {
        QString placed;
        QString written;
        QString kept;
        const QString& read;
    } cases[] = {
        {QStringLiteral("name"), slot200 + QStringLiteral("x"), slot200, back.SystemName},
        {QStringLiteral("date"), slot200 + accented, slot200, back.SystemDate},
        {QStringLiteral("start"), slot40 + QString::fromUtf8("🐎"), slot40, back.StartNrCondComment[1]},
        {QStringLiteral("flag"), QString(38, QLatin1Char('a')) + QString::fromUtf8("🐎🇸🇪Z"),
         QString(38, QLatin1Char('a')) + QString::fromUtf8("🐎🇸🇪"), back.StartNrCondComment[2]},
        {QStringLiteral("points"), heavy.repeated(39) + QStringLiteral("o") + QString(100, QChar(0x0308)),
         heavy.repeated(39), back.PointsConditionComment[2]},
        {QStringLiteral("horse"), slot200 + QStringLiteral("b"), slot200, back.HorseName[1][1]},
        {QStringLiteral("odds"), QString(198, QLatin1Char('o')) + QString::fromUtf8("👍🏽👍🏽"),
         QString(198, QLatin1Char('o')) + QString::fromUtf8("👍🏽👍🏽"), back.SavedOddsText[1][1]},
    };
    QStringList lines = SystemFileLines(d, GoldenWindow);
    for (const auto& c : cases) {
        ASSERT_EQ(lines.count(c.placed), 1) << c.placed.toStdString();
        lines.replace(lines.indexOf(c.placed), c.written);
    }
    InitGlobalData(back, 2);
    ASSERT_EQ(ReadSystemFile(back, lines).status, SystemFileStatus::Complete);
    for (const auto& c : cases)
        EXPECT_EQ(c.read, c.kept) << c.placed.toStdString();

    for (int c = 1; c <= MaxConditions; ++c)
        d.StartNrCondComment[c] = d.PointsConditionComment[c] = heavy.repeated(ShortTextMax);
    d.SystemName = d.SystemDate = heavy.repeated(SystemFileLayout::TextMax);
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            d.HorseName[r][h] = d.SavedOddsText[r][h] = heavy.repeated(SystemFileLayout::TextMax);
    const QByteArray bytes = SystemFileBytes(d, GoldenWindow);
    EXPECT_LE(bytes.size(), SystemFileKind(d).maxBytes);
    InitGlobalData(back, 2);
    ASSERT_EQ(ReadInChunks(back, bytes, 1 << 16).status, SystemFileStatus::Complete);
    EXPECT_EQ(back.PointsConditionComment[MaxConditions], heavy.repeated(ShortTextMax));
}

// A name with a character outside the basic plane (an emoji in a horse's or a
// driver's name), as another program writes it in UTF-16, reads whole wherever
// the pieces of the file part it.
TEST_F(SystemFile, NamesOutsideTheBasicPlaneReadWholeInPiecesOfAnySize)
{
    GoldenState(d);
    const QString driver = QString::fromUtf8("\xC3\x96rjan \xF0\x9F\x90\x8E K");
    const QString horse = QString::fromUtf8("Solvalla \xF0\x9F\x8F\x86");
    d.DriverName[1][1] = QStringLiteral("driver");
    d.HorseName[1][1] = QStringLiteral("horse");
    QStringList lines = SystemFileLines(d, GoldenWindow);
    ASSERT_EQ(lines.count(QStringLiteral("driver")), 1);
    ASSERT_EQ(lines.count(QStringLiteral("horse")), 1);
    lines.replace(lines.indexOf(QStringLiteral("driver")), driver);
    lines.replace(lines.indexOf(QStringLiteral("horse")), horse);
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    for (const qint64 chunk : {1, 2, 3, 5, 4096}) {
        InitGlobalData(back, 2);
        const SystemFileReadResult r = ReadInChunks(back, utf16, chunk);
        ASSERT_EQ(r.status, SystemFileStatus::Complete) << chunk << " " << r.error.toStdString();
        EXPECT_EQ(back.DriverName[1][1], driver) << chunk;
        EXPECT_EQ(back.HorseName[1][1], horse) << chunk;
    }
}

// Saving and loading a long system give the windows their turns as they go.
TEST(SystemFileProgress, LongSystemsCallBackAsTheyGo)
{
    constexpr int rows = 200000;
    auto big = std::make_unique<SharedData>(rows);
    InitGlobalData(*big, 1);
    big->RowCount = rows;
    for (int r = 1; r <= Races; ++r)
        for (int i = 1; i <= rows; ++i)
            big->RowStore[r][i] = 1 + i % MaxStartNr;
    int written = 0;
    QByteArray bytes;
    {
        FileWriter::Output out([&](const char* data, qsizetype size) {
            bytes.append(data, size);
            return true;
        });
        WriteSystemFile(*big, {}, out, [&] { ++written; });
        out.flush();
    }
    EXPECT_GE(written, 8 * rows / 65536);  // a call every 65,536 numbers

    auto back = std::make_unique<SharedData>(rows);
    InitGlobalData(*back, 2);
    int read = 0;
    qsizetype at = 0;
    const SystemFileReadResult r = ReadSystemFile(
        *back,
        {[&](char* data, qint64 size) {
             const qint64 n = std::min<qint64>(size, bytes.size() - at);
             std::memcpy(data, bytes.constData() + at, static_cast<std::size_t>(n));
             at += n;
             return n;
         },
         {}},
        {}, [&] { ++read; });
    ASSERT_EQ(r.status, SystemFileStatus::Complete);
    EXPECT_GE(read, static_cast<int>(bytes.size() >> 20));  // a call every megabyte
    EXPECT_EQ(back->RowStore[8][rows], big->RowStore[8][rows]);
}

TEST_F(SystemFile, LengthAndMarkerPositionsFollowTheCarriedCounts)
{
    InitGlobalData(d, 1);
    QStringList lines = SystemFileLines(d, {});
    ASSERT_EQ(lines.size(), 10645);
    EXPECT_EQ(IndexOf(lines, "ktrl 0") + 1, 849);
    EXPECT_EQ(IndexOf(lines, "ktrl 1,8") + 1, 7221);
    EXPECT_EQ(IndexOf(lines, "ktrl 2") + 1, 7223);
    EXPECT_EQ(IndexOf(lines, "ktrl 3") + 1, 7600);
    EXPECT_EQ(IndexOf(lines, "ktrl 4") + 1, 7711);
    EXPECT_EQ(IndexOf(lines, "ktrl 5") + 1, 7712);
    EXPECT_EQ(IndexOf(lines, "ktrl 10"), IndexOf(lines, "ktrl 9") + 250);
    EXPECT_EQ(lines.last(), "0");

    const struct {
        const char* what;
        std::function<void(SharedData&)> change;
        int added;
    } cases[] = {
        {"a used start-number condition", [](SharedData& s) { s.StartNrCondUsed[50] = 1; }, 162},
        {"a used flag other than 1 is not used", [](SharedData& s) { s.StartNrCondUsed[50] = 2; }, 0},
        {"points with both switches off", [](SharedData& s) { s.PointsConditionValues[4][9][100] = 1; }, 122},
        {"only the sum switch", [](SharedData& s) { s.PointsSumActive[1] = 1; }, 122},
        {"only the product switch", [](SharedData& s) { s.PointsProductActive[1] = 1; }, 122},
        {"an active flag alone", [](SharedData& s) { s.PointsConditionActive[1] = 1; }, 0},
        {"a row", [](SharedData& s) { s.RowCount = 1; }, 8},
    };
    for (const auto& c : cases) {
        InitGlobalData(d, 1);
        c.change(d);
        EXPECT_EQ(SystemFileLines(d, {}).size(), 10645 + c.added) << c.what;
    }
}

TEST_F(SystemFile, TextsWithLineBreaksStayOnOneLine)
{
    InitGlobalData(d, 1);
    d.DriverName[3][4] = QStringLiteral("Anna\r\nB");
    d.SystemName = QStringLiteral("a\nb");
    const QStringList lines = SystemFileLines(d, {});
    EXPECT_EQ(lines.size(), 10645);
    EXPECT_EQ(lines[1], "a b");
}

class SystemFileReading : public SystemFile {
protected:
    void SetUp() override
    {
        GoldenState(d);
        lines = SystemFileLines(d, GoldenWindow);
        InitGlobalData(back, 2);
    }
    SystemFileReadResult Read() { return ReadSystemFile(back, lines); }
    QStringList lines;
};

// Only "V86-6" is read. Another version's first line is refused as of another
// version; an empty file, or one whose first line names no version, is no
// system file.
TEST_F(SystemFileReading, SignatureMustMatchExactly)
{
    const QString notASystemFile = QString::fromUtf8("Det är ingen systemfil.");
    const struct {
        const char* first;
        SystemFileStatus status;
    } cases[] = {
        {"V86-6 ", SystemFileStatus::Refused},
        {" V86-6", SystemFileStatus::Refused},
        {"v86-6", SystemFileStatus::Refused},
        {"V86-5", SystemFileStatus::Refused},
        {"V75-12", SystemFileStatus::Refused},
        {"", SystemFileStatus::NotASystemFile},
        {"V85", SystemFileStatus::NotASystemFile},
        {"V86-6-1", SystemFileStatus::NotASystemFile},
        {"Valdra", SystemFileStatus::NotASystemFile},
        {"\x89PNG\x1A", SystemFileStatus::NotASystemFile},
    };
    for (const auto& c : cases) {
        lines[0] = QString::fromLatin1(c.first);
        back.SystemName = QStringLiteral("kept");
        const SystemFileReadResult r = Read();
        EXPECT_EQ(r.status, c.status) << c.first;
        EXPECT_EQ(r.error, c.status == SystemFileStatus::Refused ? QString() : notASystemFile) << c.first;
        EXPECT_EQ(back.SystemName, "kept");
    }
    for (const QByteArray& empty : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        const SystemFileReadResult r = ReadSystemFile(back, empty);
        EXPECT_EQ(r.status, SystemFileStatus::NotASystemFile);
        EXPECT_EQ(r.error, QString::fromUtf8("Den är tom."));
    }
}

// A file with no line break near its start is refused as soon as that shows:
// only the first chunk is asked for, not the rest of gigabytes of one line.
TEST_F(SystemFileReading, AFirstLineLongerThanAnyVersionsEndsTheReading)
{
    for (const QByteArray& start : {QByteArray("V86-6"), QByteArray("\xFF\xFE" "V\0" "8\0"), QByteArray()}) {
        qint64 given = 0;
        const SystemFileReadResult r = ReadSystemFile(
            back, {[&](char* data, qint64 size) -> qint64 {
                       // 3 GB in all, the first bytes start's, the rest 'x'.
                       const qint64 n = std::min<qint64>(size, (qint64(3) << 30) - given);
                       std::memset(data, 'x', static_cast<std::size_t>(n));
                       if (given == 0)
                           std::memcpy(data, start.constData(),
                                       static_cast<std::size_t>(std::min<qint64>(n, start.size())));
                       given += n;
                       return n;
                   },
                   {}});
        EXPECT_EQ(r.status, SystemFileStatus::NotASystemFile) << start.toHex().toStdString();
        EXPECT_EQ(r.error, QString::fromUtf8("Det är ingen systemfil."));
        EXPECT_LE(given, qint64(1) << 20) << start.toHex().toStdString();
    }
}

// A number line converts exactly as the text of the line would (QString::toInt).
TEST_F(SystemFileReading, NumberLinesConvertAsTextWould)
{
    const int at = IndexOf(lines, "ktrl 7") + 5;  // the lower product mantissa of condition 1, any whole number
    for (const char* line : {"5", "-5", "0", "-0", "007", "+5", " 5", "5 ", "\t5", "\xA0" "5", "5\xA0", "--5", "-",
                             "", "5-", "1e3", "0x10", "1 000", "2147483647", "-2147483648", "2147483648",
                             "-2147483649", "99999999999", "00000000000000000012", "\xB3"}) {
        lines[at] = TextFile::Decode(QByteArray(line));
        bool ok = false;
        const int expected = lines[at].toInt(&ok, 10);
        InitGlobalData(back, 2);
        const SystemFileReadResult r = Read();
        if (ok) {
            EXPECT_EQ(r.status, SystemFileStatus::Complete) << line;
            EXPECT_EQ(back.PointsProductMinMantissa[1], expected) << line;
        } else {
            EXPECT_EQ(r.status, SystemFileStatus::Failed) << line;
            EXPECT_EQ(r.error, QString::fromUtf8("Rad %1 är inget heltal: \"%2\".").arg(at + 1).arg(lines[at])) << line;
        }
    }
}

// The rows, most of a file, read as every other number line: any form of
// number, any line break, and a source that hands the bytes over in pieces.
// A number a row may not hold fails the file at its line, as a line that is
// no number does, on every way a line is read.
TEST_F(SystemFileReading, RowLinesConvertAsTextWould)
{
    std::mt19937 rng(12);
    d.RowCount = Capacity;
    PlayTheRows(d, d.CouponCount, rng);
    for (int r = 1; r <= Races; ++r)
        for (int i = 4; i <= Capacity; ++i)
            d.RowStore[r][i] = 1 + (r + i) % MaxStartNr;
    lines = SystemFileLines(d, GoldenWindow);
    const int first = IndexOf(lines, "ktrl 9") + 250;
    const char* const breaks[] = {"\r\n", "\n", "\r"};
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // Mostly as the writer writes a number, now and then as another program may.
    auto form = [&](int v) {
        const QByteArray n = QByteArray::number(v);
        switch (pick(12)) {
        case 0: return "0" + n;
        case 1: return QByteArray(pick(16) + 1, '0') + n;  // past the eight digits read at once
        case 2: return "+" + n;
        case 3: return " " + n;
        case 4: return n + " ";
        case 5: return "\t" + n;
        default: return n;
        }
    };
    for (int round = 0; round < 4; ++round) {
        PlayTheRows(d, d.CouponCount, rng);
        QByteArray bytes;
        int expected[Races + 1][Capacity + 1] = {};
        for (int at = 0; at < lines.size(); ++at) {
            const int row = at - first;
            if (row < 0 || row >= Races * Capacity) {
                bytes += TextFile::ToCp1252(lines[at]) + "\r\n";
                continue;
            }
            // The coupons' cell codes of every length, then start numbers.
            const int i = 1 + row % Capacity;
            const int value = i <= d.CouponCount ? d.RowStore[1 + row / Capacity][i] : 1 + pick(MaxStartNr);
            expected[1 + row / Capacity][i] = value;
            bytes += form(value) + breaks[pick(3)];
        }
        for (const qint64 chunk : {qint64(1) << 30, qint64(61)}) {
            InitGlobalData(back, 2);
            const SystemFileReadResult r = ReadInChunks(back, bytes, chunk);
            ASSERT_EQ(r.status, SystemFileStatus::Complete) << r.error.toStdString();
            for (int race = 1; race <= Races; ++race)
                for (int i = 1; i <= Capacity; ++i)
                    ASSERT_EQ(back.RowStore[race][i], expected[race][i]) << race << " " << i << " chunk " << chunk;
        }
    }
    // A start number or a coupon's cell code in another form, a line that is
    // no number: each named with its line and what it may hold, also where the
    // line breaks are found many at a time. %1 is the value as read.
    const int coupon = first + Capacity + 1;  // race 2, coupon 2
    const struct {
        std::initializer_list<int> at;
        std::initializer_list<const char*> bad;
        const char* fault;
    } cases[] = {
        {{first + 100, first + 101, first + Races * Capacity - 1},
         {"12a", "2147483648", "-", "", "1-2", "5\xA0"},
         "är inget heltal: \"%2\""},
        {{first + 100, first + Races * Capacity - 1},
         {"0", "16", "-7", "0016", "-99999999", "123456789"},
         "ska vara mellan 1 och 15: \"%1\""},
        {{coupon}, {"-5", "0000320000", "99999999"}, "ska vara en kupongkod av tre tal mellan 0 och 31: \"%1\""},
        {{coupon}, {"0", "-0", "000000000"}, "ska spela minst en häst i avd 2: \"%1\""},
    };
    for (const auto& c : cases)
        for (const int at : c.at)
            for (const char* bad : c.bad)
                for (const qint64 chunk : {qint64(1) << 30, qint64(61)}) {
                    QStringList damaged = lines;
                    damaged[at] = TextFile::Decode(QByteArray(bad));
                    InitGlobalData(back, 2);
                    const SystemFileReadResult r = ReadInChunks(back, TextFile::JoinLines(damaged), chunk);
                    EXPECT_EQ(r.status, SystemFileStatus::Failed) << bad;
                    const QString fault = QString::fromUtf8(c.fault)
                                              .replace(QLatin1String("%1"), QString::number(damaged[at].toInt()))
                                              .replace(QLatin1String("%2"), damaged[at]);
                    EXPECT_EQ(r.error, QStringLiteral("Rad %1 %2.").arg(at + 1).arg(fault))
                        << bad << " chunk " << chunk;
                }
}

// A file that is refused or fails anywhere leaves every table as it was, and
// the reset before taking a file runs only for a file that is taken.
TEST_F(SystemFileReading, RefusedOrFailingFileChangesNothing)
{
    const QStringList good = lines;
    const struct {
        const char* what;
        std::function<void(QStringList&)> damage;
        SystemFileStatus status;
        QString error;
    } cases[] = {
        {"wrong marker", [](QStringList& l) { l[IndexOf(l, "ktrl 6")] = QStringLiteral("ktrl  6"); },
         SystemFileStatus::Refused, {}},
        {"misspelt last marker", [](QStringList& l) { l[IndexOf(l, "ktrl 11")] = QStringLiteral("ktrl 12"); },
         SystemFileStatus::Refused, {}},
        {"not a number", [](QStringList& l) { l[IndexOf(l, "ktrl 8") + 3] = QStringLiteral("tre"); },
         SystemFileStatus::Failed,
         QString::fromUtf8("Rad %1 är inget heltal: \"tre\".").arg(IndexOf(good, "ktrl 8") + 4)},
        {"file ends early", [](QStringList& l) { l = l.mid(0, IndexOf(l, "ktrl 10") + 5); },
         SystemFileStatus::Failed, {}},
    };
    for (const auto& c : cases) {
        lines = good;
        c.damage(lines);
        RandomStateFor(back);
        const QStringList before = SystemFileLines(back, {});
        bool reset = false;
        const SystemFileReadResult r = ReadSystemFile(back, lines, [&] { reset = true; });
        EXPECT_EQ(r.status, c.status) << c.what;
        if (!c.error.isEmpty()) {
            EXPECT_EQ(r.error, c.error);
        }
        EXPECT_FALSE(reset) << c.what;
        EXPECT_EQ(SystemFileLines(back, {}), before) << c.what;
    }
    lines = good.mid(0, IndexOf(good, "ktrl 10") + 5);
    EXPECT_EQ(ReadSystemFile(back, lines).error,
              QStringLiteral("Rad %1 saknas i filen, som bara har %2 rader.").arg(lines.size() + 1).arg(lines.size()));
}

TEST_F(SystemFileReading, BadLastCountsOnlySkipTheirDisplay)
{
    lines.last() = QStringLiteral("x");
    SystemFileReadResult r = ReadSystemFile(back, lines);
    EXPECT_EQ(r.status, SystemFileStatus::Complete);
    EXPECT_FALSE(r.horseCountsRead);
    EXPECT_EQ(back.SmartHorseCounts[1][1], 2);  // the counts before the bad one are taken
    lines.removeLast();
    r = ReadSystemFile(back, lines);
    EXPECT_EQ(r.status, SystemFileStatus::Complete);
    EXPECT_FALSE(r.horseCountsRead);
    lines << QStringLiteral("3");
    EXPECT_TRUE(ReadSystemFile(back, lines).horseCountsRead);
}

TEST_F(SystemFileReading, ValuesReadAsTheFieldsHoldThem)
{
    const int points = IndexOf(lines, "ktrl 9") + 1;
    lines[points] = QStringLiteral("300");
    lines[points + 1] = QStringLiteral("-156");
    const int rebuild = IndexOf(lines, "ktrl 1,8") - 7;
    lines[rebuild] = QStringLiteral("ja");
    lines[rebuild + 1] = QStringLiteral("JA");
    lines[rebuild + 2] = QString();
    lines[rebuild + 3] = QStringLiteral("Ja");
    lines[IndexOf(lines, "ktrl 3") + 4] = QStringLiteral("Ja");
    const int comments = IndexOf(lines, "ktrl 10") + 1;
    lines[comments] = QString(45, u'k');
    lines[comments + 200 + 3] = QString(250, u'n');
    lines[comments + 200 + 4] = QString(250, u'd');
    const SystemFileReadResult r = Read();
    ASSERT_EQ(r.status, SystemFileStatus::Complete);
    EXPECT_EQ(back.SmartPoints[1][1], 44);
    EXPECT_EQ(back.SmartPointsNormalized[1][1], 100);
    EXPECT_EQ(back.RebuildReserveRow[1], 0);
    EXPECT_EQ(back.RebuildReserveRow[2], 0);
    EXPECT_EQ(back.RebuildReserveRow[3], 0);
    EXPECT_EQ(back.RebuildReserveRow[4], 1);
    EXPECT_FALSE(r.window.switches[0]);
    EXPECT_EQ(back.StartNrCondComment[1].size(), 40);
    EXPECT_EQ(back.HorseName[1][1].size(), 200);
    EXPECT_EQ(back.DriverName[1][1].size(), 250);
}

// A damaged file of this version is refused at its first bad line, which the
// message names (from 1, as an editor counts) with what is wrong there, and
// nothing changes. Every line that the program indexes by, counts with, tests
// as a flag or plays is held to what the program may hold there as it is
// read. %1 in a message is the line's number, %2 the lines of a file cut short.
TEST_F(SystemFileReading, DamagedLinesAreNamedWithWhatIsWrong)
{
    const int first = 3 + 11 + 120;  // coupon count, then row count, then the groups
    const int rows = IndexOf(lines, "ktrl 9") + 250;  // race 1: coupons 1 and 2, then a row
    const int reserves = IndexOf(lines, "ktrl 2") + 1;
    const int counts = IndexOf(lines, "ktrl 0") + 1 + 9 * 5 * 101;  // each count's flag, then its disabled flag
    const int ktrl3 = IndexOf(lines, "ktrl 3"), ktrl5 = IndexOf(lines, "ktrl 5"), ktrl6 = IndexOf(lines, "ktrl 6");
    const int ktrl7 = IndexOf(lines, "ktrl 7"), ktrl8 = IndexOf(lines, "ktrl 8"), ktrl10 = IndexOf(lines, "ktrl 10");
    const char* const notACode = "Rad %1 ska vara en kupongkod av tre tal mellan 0 och 31: \"%3\".";
    const struct {
        const char* what;
        int line;
        const char* value;  // nullptr: the file ends before the line
        const char* message;
    } cases[] = {
        // Lines that are no whole number, or missing, from the first to the last that counts.
        {"the first number", 3, "x", "Rad %1 är inget heltal: \"x\"."},
        {"a condition cell", 1999, "12x", "Rad 2000 är inget heltal: \"12x\"."},
        {"a row in the middle", rows + 12, "1 2", "Rad %1 är inget heltal: \"1 2\"."},
        {"the last betting percentage", IndexOf(lines, "ktrl 11") - 4, "", "Rad %1 är inget heltal: \"\"."},
        {"the end after the first line", 1, nullptr, "Rad 2 saknas i filen, som bara har 1 rad."},
        {"the end among the rows", rows + 12, nullptr, "Rad %1 saknas i filen, som bara har %2 rader."},
        {"the end before the last marker", IndexOf(lines, "ktrl 11"), nullptr,
         "Rad %1 saknas i filen, som bara har %2 rader."},
        // Values outside what the tables hold.
        {"horse share above 100 percent", 14, "101", "Rad 15 ska vara mellan 0 och 100: \"101\"."},
        {"negative horse share", 14 + 119, "-1", "Rad 134 ska vara mellan 0 och 100: \"-1\"."},
        {"coupon count above the row store", first, "65", "Rad %1 ska vara mellan 0 och 64: \"65\"."},
        {"negative coupon count", first, "-1", "Rad %1 ska vara mellan 0 och 64: \"-1\"."},
        {"row count above the row store", first + 1, "1000000", "Rad %1 ska vara mellan 0 och 64: \"1000000\"."},
        {"group code above D", first + 2 + 3, "5", "Rad %1 ska vara mellan 0 och 4: \"5\"."},
        {"a group code of 261, kept as 5", first + 2 + 3, "261", "Rad %1 ska vara mellan 0 och 4: \"5\"."},
        {"a group in the spare slot", first + 2, "1", "Rad %1 ska vara 0: \"1\"."},
        {"wrong group count", first + 2 + 16, "3", "Rad %1 ska vara 1: \"3\"."},
        {"membership without the group code", first + 2 + 16 + 9, "1", "Rad %1 ska vara 0: \"1\"."},
        {"reserve slot 0", reserves, "0", "Rad %1 ska vara mellan 1 och 15: \"0\"."},
        {"reserve label horse 16", reserves + 1, "16", "Rad %1 ska vara mellan 1 och 15: \"16\"."},
        {"own reserve order 256", reserves + 2, "256", "Rad %1 ska vara mellan 1 och 15: \"256\"."},
        {"reserve rule 0", IndexOf(lines, "ktrl 1,8") - 8, "0", "Rad %1 ska vara mellan 1 och 4: \"0\"."},
        {"reserve rule 5", IndexOf(lines, "ktrl 1,8") - 8, "5", "Rad %1 ska vara mellan 1 och 4: \"5\"."},
        {"fixed reserve 16", reserves + 45, "16", "Rad %1 ska vara mellan 0 och 15: \"16\"."},
        {"used start-number conditions above 100", IndexOf(lines, "ktrl 3") + 10, "101",
         "Rad %1 ska vara mellan 0 och 100: \"101\"."},
        {"number-group slots above 20", IndexOf(lines, "ktrl 7") - 1, "21", "Rad %1 ska vara mellan 0 och 20: \"21\"."},
        {"betting percentage 2147483647", IndexOf(lines, "ktrl 10") + 203, "2147483647",
         "Rad %1 ska vara mellan 0 och 100: \"2147483647\"."},
        {"betting percentage 101, race 8", IndexOf(lines, "ktrl 11") - 4, "101",
         "Rad %1 ska vara mellan 0 och 100: \"101\"."},
        {"row count of the rows above the row store", rows - 1, "65", "Rad %1 ska vara mellan 0 och 64: \"65\"."},
        {"negative row count of the rows", rows - 1, "-8", "Rad %1 ska vara mellan 0 och 64: \"-8\"."},
        // The coupons' cell codes: three parts of 0..31, and a horse in every race.
        {"first part 32", rows, "320000", notACode},
        {"second part 32", rows + 3, "3200", notACode},
        {"third part 32", rows + 1, "32", notACode},
        {"999999", rows + 21, "999999", notACode},
        {"99999999", rows + 21, "99999999", notACode},
        {"323232", rows + 1, "323232", notACode},
        {"a negative code", rows, "-5", notACode},
        {"a coupon with no horse in race 1", rows, "0", "Rad %1 ska spela minst en häst i avd 1: \"0\"."},
        {"a coupon with no horse in race 8", rows + 22, "0", "Rad %1 ska spela minst en häst i avd 8: \"0\"."},
        // The rows past the coupons: start numbers.
        {"start number 16 past the coupons", rows + 2, "16", "Rad %1 ska vara mellan 1 och 15: \"16\"."},
        {"start number 0 past the coupons, race 8", rows + 23, "0", "Rad %1 ska vara mellan 1 och 15: \"0\"."},
        // Yes/no lines, and a count among them.
        {"a forbidden pair count of 2", 3, "2", "Rad 4 ska vara mellan 0 och 1: \"2\"."},
        {"a winner count's lock of 3", first + 2 + 640 + 1, "3", "Rad %1 ska vara mellan 0 och 1: \"3\"."},
        {"a group-condition cell of 99", counts - 1, "99", "Rad %1 ska vara mellan 0 och 1: \"99\"."},
        {"a group-condition cell of -1", counts - 1, "-1", "Rad %1 ska vara mellan 0 och 1: \"-1\"."},
        {"9 races with a marked cell", IndexOf(lines, "ktrl 0") + 2, "9", "Rad %1 ska vara mellan 0 och 8: \"9\"."},
        {"a forbidden count of 2", counts, "2", "Rad %1 ska vara mellan 0 och 1: \"2\"."},
        {"the repeated disabled flag of 2", counts + 2 * 101 + 1, "2", "Rad %1 ska vara mellan 0 och 1: \"2\"."},
        {"a used flag of 2", ktrl3 + 11, "2", "Rad %1 ska vara mellan 0 och 1: \"2\"."},
        {"a start-number mark of 2", IndexOf(lines, "ktrl 4") + 19, "2", "Rad %1 ska vara mellan 0 och 1: \"2\"."},
        {"an in-use flag of 2", ktrl5 + 102, "2", "Rad %1 ska vara mellan 0 och 1: \"2\"."},
        {"a product's \"Krav\" of 2", ktrl7 + 4, "2", "Rad %1 ska vara mellan 0 och 1: \"2\"."},
        {"an odd count's flag of 2", ktrl8 + 9, "2", "Rad %1 ska vara mellan 0 och 1: \"2\"."},
        {"a scratched flag of 2", ktrl10 + 201, "2", "Rad %1 ska vara mellan 0 och 1: \"2\"."},
        // Other values the program counts with, as it holds them.
        {"payout minimum -1", ktrl3 + 8, "-1", "Rad %1 ska vara mellan 0 och 100000000: \"-1\"."},
        {"payout maximum above the largest", ktrl3 + 9, "100000001",
         "Rad %1 ska vara mellan 0 och 100000000: \"100000001\"."},
        {"101 active points conditions", ktrl5 + 1, "101", "Rad %1 ska vara mellan 0 och 100: \"101\"."},
        {"sum maximum 801", ktrl5 + 202, "801", "Rad %1 ska vara mellan 0 och 800: \"801\"."},
        {"sum minimum 701", ktrl5 + 203, "701", "Rad %1 ska vara mellan 0 och 700: \"701\"."},
        {"points 101", ktrl5 + 204, "101", "Rad %1 ska vara mellan 0 och 100: \"101\"."},
        {"a group's \"Högst\" 9", ktrl6 + 436, "9", "Rad %1 ska vara mellan 0 och 8: \"9\"."},
        {"a group's \"Lägst\" 16", ktrl6 + 437, "16", "Rad %1 ska vara mellan 0 och 15: \"16\"."},
        {"a product exponent of 4", ktrl7 + 7, "4", "Rad %1 ska vara 0, 3, 6, 9, 12 eller 15: \"4\"."},
        {"pair rule 3", ktrl8 + 18, "3", "Rad %1 ska vara mellan 0 och 2: \"3\"."},
        {"typed points 101", IndexOf(lines, "ktrl 9") + 1, "101", "Rad %1 ska vara mellan 0 och 100: \"101\"."},
        {"normalised points 101", IndexOf(lines, "ktrl 9") + 2, "101", "Rad %1 ska vara mellan 0 och 100: \"101\"."},
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.value)
            lines[c.line] = TextFile::Decode(QByteArray(c.value));
        else
            lines = lines.mid(0, c.line);
        RandomStateFor(back);
        const QStringList before = SystemFileLines(back, {});
        const SystemFileReadResult r = Read();
        EXPECT_EQ(r.status, SystemFileStatus::Failed) << c.what;
        const QString message = QString::fromUtf8(c.message)
                                    .replace(QLatin1String("%1"), QString::number(c.line + 1))
                                    .replace(QLatin1String("%2"), QString::number(c.line))
                                    .replace(QLatin1String("%3"), QString::fromLatin1(c.value));
        EXPECT_EQ(r.error, message) << c.what;
        EXPECT_EQ(SystemFileLines(back, {}), before) << c.what;
    }
}

// A line that disagrees with the lines before it is named, not the line it
// disagrees with: the group table follows its codes, the reserve order takes
// each start number once, and the rows are at least as many as the coupons.
// Only the row count is named where the coupons after it do not play as many
// rows, since no one coupon is the wrong one.
TEST_F(SystemFileReading, LinesThatDisagreeWithEarlierOnesAreNamed)
{
    const int first = 3 + 11 + 120;
    const int reserves = IndexOf(lines, "ktrl 2") + 1;
    const int rows = IndexOf(lines, "ktrl 9") + 250;  // race 1: coupons 1 and 2, then a row
    const struct {
        const char* what;
        int line;
        const char* value;
        int named;  // the line the message names, from 0
        const char* fault;
        bool rowAdded = false;  // a start number added past the coupons in every race
    } cases[] = {
        // Race 1 has start number 1 in group A and 2 in B.
        {"a group code without its membership flag", first + 2 + 3, "2", first + 2 + 32, "ska vara 2: \"1\""},
        {"the same start number twice in the reserve order", reserves + 2, "2", reserves + 5,
         "upprepar startnummer 2 i reservordningen för avd 1"},
        {"reserve order without 15, race 8", IndexOf(lines, "ktrl 3") - 3, "14", IndexOf(lines, "ktrl 3") - 3,
         "upprepar startnummer 14 i reservordningen för avd 8"},
        {"more coupons than rows", first, "4", rows - 1, "ska vara minst 4, så många som kupongerna: \"3\""},
        // Coupon 1 plays horses 1 and 11 in race 1 and horse 11 in race 2: 2 rows, coupon 2 one.
        {"a coupon with a horse fewer", rows, "10000", rows - 1,
         "ska vara 2, så många rader som kupongerna spelar: \"3\""},
        {"a coupon with a horse more", rows + 3, "6", rows - 1,
         "ska vara 5, så många rader som kupongerna spelar: \"3\""},
        {"a row more than the coupons play", rows - 1, "4", rows - 1,
         "ska vara 3, så många rader som kupongerna spelar: \"4\"", true},
    };
    for (const auto& c : cases) {
        SetUp();
        for (int r = Races; c.rowAdded && r >= 1; --r)
            lines.insert(rows + 3 * r, QStringLiteral("7"));
        lines[c.line] = QString::fromLatin1(c.value);
        RandomStateFor(back);
        const QStringList before = SystemFileLines(back, {});
        const SystemFileReadResult r = Read();
        EXPECT_EQ(r.status, SystemFileStatus::Failed) << c.what;
        EXPECT_EQ(r.error, QString::fromUtf8("Rad %1 %2.").arg(c.named + 1).arg(QString::fromUtf8(c.fault))) << c.what;
        EXPECT_EQ(SystemFileLines(back, {}), before) << c.what;
    }
}

TEST_F(SystemFileReading, DamagedFilesNeverLeaveTablesOutOfRange)
{
    std::mt19937 rng(1);
    const QStringList good = lines;
    const QString junk[] = {QStringLiteral("-1"), QStringLiteral("2147483647"), QStringLiteral("99999999999"),
                            QStringLiteral("16"), QStringLiteral("ktrl 3"), QString(), QStringLiteral("x"),
                            QStringLiteral("0"), QStringLiteral("999999")};
    for (int round = 0; round < 300; ++round) {
        lines = good;
        for (int n = std::uniform_int_distribution<int>(1, 4)(rng); n > 0; --n) {
            const int at = std::uniform_int_distribution<int>(0, static_cast<int>(lines.size()) - 1)(rng);
            switch (std::uniform_int_distribution<int>(0, 2)(rng)) {
            case 0: lines[at] = junk[std::uniform_int_distribution<int>(0, std::size(junk) - 1)(rng)]; break;
            case 1: lines.removeAt(at); break;
            default: lines = lines.mid(0, at); break;
            }
        }
        InitGlobalData(back, 2);
        Read();
        ASSERT_GE(back.RowCount, 0);
        ASSERT_LE(back.RowCount, Capacity);
        ASSERT_GE(back.CouponCount, 0);
        ASSERT_LE(back.CouponCount, back.RowCount);
        ASSERT_GE(back.ReserveMode, 1);
        ASSERT_LE(back.ReserveMode, 4);
        ASSERT_LE(back.NumberGroupCount, NumberGroupSlots);
        // Every coupon is a cell code that plays a horse in each race.
        for (int r = 1; r <= Races; ++r)
            for (int c = 1; c <= back.CouponCount; ++c) {
                const std::uint16_t horses = CouponCell::Decode(back.RowStore[r][c]);
                ASSERT_NE(horses, 0);
                ASSERT_EQ(CouponCell::Encode(horses), back.RowStore[r][c]);
            }
        for (int r = 1; r <= Races; ++r)
            for (int i = 1; i <= MaxStartNr; ++i) {
                ASSERT_GE(back.BetPercent[r][i], 0);
                ASSERT_LE(back.BetPercent[r][i], 100);
                ASSERT_GE(back.SystemHorseShare[r][i], 0);
                ASSERT_LE(back.SystemHorseShare[r][i], 100);
                ASSERT_LE(back.HorseGroups[r][0][i], Groups);
                ASSERT_GE(back.OwnReserveOrder[r][i], 1);
                ASSERT_LE(back.OwnReserveOrder[r][i], MaxStartNr);
                ASSERT_LE(back.ReserveLabelSlot[r][i], MaxStartNr);
            }
    }
}

// Loading a file over another system gives what loading it after a start gives,
// also in what the file does not carry: the start-number and points conditions
// it does not list and the points conditions' product values.
TEST_F(SystemFile, ALoadLeavesNothingOfThePreviousSystem)
{
    GoldenState(d);
    const QStringList golden = SystemFileLines(d, GoldenWindow);
    auto fresh = std::make_unique<SharedData>(Capacity);
    InitGlobalData(*fresh, 2);
    ASSERT_EQ(ReadSystemFile(*fresh, golden).status, SystemFileStatus::Complete);

    std::mt19937 rng(3);
    RandomState(back, rng);
    for (int c = 1; c <= MaxConditions; ++c) {
        back.PointsProductHighValue[c] = 5.0 * c;
        back.PointsProductLowValue[c] = 1.0 * c;
    }
    back.SameNumberForbidden[0] = 9;
    ASSERT_EQ(ReadSystemFile(back, golden).status, SystemFileStatus::Complete);
    EXPECT_EQ(SystemFileLines(back, {}), SystemFileLines(*fresh, {}));
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    EXPECT_TRUE(same(back.StartNrCondMarks, fresh->StartNrCondMarks));
    EXPECT_TRUE(same(back.StartNrCondForbidden, fresh->StartNrCondForbidden));
    EXPECT_TRUE(same(back.StartNrCondDisabled, fresh->StartNrCondDisabled));
    EXPECT_TRUE(same(back.PointsConditionValues, fresh->PointsConditionValues));
    EXPECT_TRUE(same(back.PointsSumMax, fresh->PointsSumMax));
    EXPECT_TRUE(same(back.PointsSumMin, fresh->PointsSumMin));
    EXPECT_TRUE(same(back.PointsProductHighValue, fresh->PointsProductHighValue));
    EXPECT_TRUE(same(back.PointsProductLowValue, fresh->PointsProductLowValue));
    EXPECT_TRUE(same(back.SameNumberForbidden, fresh->SameNumberForbidden));
}

// The payout interval counts after a load when every race has percentages,
// as after an import.
TEST_F(SystemFile, PercentagesInEveryRaceSwitchThePayoutTestOn)
{
    GoldenState(d);
    for (int r = 1; r <= Races; ++r)
        d.BetPercent[r][r] = 1;
    const QStringList all = SystemFileLines(d, GoldenWindow);
    d.BetPercent[8][8] = 0;
    const QStringList missing = SystemFileLines(d, GoldenWindow);
    for (const auto& [lines, loaded] : {std::pair{all, 1}, std::pair{missing, 0}, std::pair{all, 1}}) {
        ASSERT_EQ(ReadSystemFile(back, lines).status, SystemFileStatus::Complete);
        EXPECT_EQ(back.BetPercentLoaded, loaded);
    }
}

}  // namespace
