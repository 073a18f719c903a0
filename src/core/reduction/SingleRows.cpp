/*
 * Handles single rows over races 1..7: edits and fills of the chances in SmartPoints, reading of
 * the betting-distribution file, and the random construction. ConstructSingleRows normalizes the
 * chances into percentages, builds weighted draw lists and draws seven start numbers per row. It
 * keeps a row only if RowPasses accepts it and RowDifferenceIndex finds it far enough from every
 * kept row, and it writes the kept rows into RowStore. Because RowStore also holds coupon codes,
 * the construction ends by clearing CouponCount and sorting the rows.
 */
#include "reduction/SingleRows.h"

#include <algorithm>
#include <vector>

#include "core/SystemModel.h"

// ---- Chances -------------------------------------------------------------

bool TakeChanceText(SharedData& d, int race, int nr, const QString& text)
{
    // An empty text keeps the stored chance and still counts as readable, so the edit is not
    // reset.
    const int old = d.SmartPoints[race][nr];
    int value = old;
    bool readable = true;
    if (!text.isEmpty()) {
        readable = ReadWholeNumber(text, value);
        if (!readable)
            value = old;
    }
    // A readable number outside 0..100, such as 150, also keeps the stored chance, yet the return
    // stays true.
    if (value > 100 || value < 0)
        value = old;
    d.SmartPoints[race][nr] = static_cast<byte>(value);
    return readable;
}

int32 UpdateChanceSum(SharedData& d, int race)
{
    int32 sum = 0;
    for (int h = 1; h <= MaxStartNr; ++h)
        sum += d.SmartPoints[race][h];
    d.ChanceSum[race] = sum;
    return sum;
}

void SetAllChances(SharedData& d, int value)
{
    for (int r = 1; r <= SingleRowRaces; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            d.SmartPoints[r][h] = static_cast<byte>(value);
}

void SetChancesFromCondition(SharedData& d, int condition)
{
    // An out-of-range condition number is clamped, so 0 reads condition 1.
    const int c = std::clamp(condition, 1, MaxConditions);
    for (int r = 1; r <= SingleRowRaces; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            d.SmartPoints[r][h] = d.PointsConditionValues[r][h][c];
}

bool RaceHasMarkedZeroPercent(const SharedData& d, int race)
{
    for (int h = 1; h <= MaxStartNr; ++h) {
        // A horse counts as marked here only when its group-0 entry lies in 1..Groups.
        const int g = d.HorseGroups[race][0][h];
        if (g >= 1 && g <= Groups && d.SmartPointsNormalized[race][h] == 0)
            return true;
    }
    return false;
}

// ---- The betting distribution --------------------------------------------

namespace {

// Character 5, and 6 when it is a digit; false for a short line or no number.
bool HorsePercent(const QString& line, int& value)
{
    if (line.size() < 5)
        return false;
    // Index 4 is the fifth character; the sixth is appended only when it is an ASCII digit, so "01
    // 7 x" reads 7 and "01  25x" reads 25.
    QString field = line.mid(4, 1);
    if (line.size() >= 6 && line[5].isDigit() && line[5].unicode() < 128)
        field += line[5];
    // A negative share fits no chance.
    return ReadWholeNumber(field, value) && value >= 0;
}

}  // namespace

bool ParseBettingDistribution(const QStringList& lines, BettingDistribution& out, QString& error)
{
    BettingDistribution work;
    const QString first = lines.value(0);
    // Searching from index 1 keeps a leading blank from cutting the heading word to nothing.
    const int blank = first.indexOf(QLatin1Char(' '), 1);
    work.heading = (blank < 0 ? first : first.left(blank)) + QStringLiteral(", ") + lines.value(1);

    const auto percent = [&](qsizetype i, int& value) {
        if (HorsePercent(lines[i], value))
            return true;
        error = QStringLiteral("Rad %1 har ingen andel: \"%2\".").arg(i + 1).arg(FileReader::Excerpt(lines[i]));
        return false;
    };
    // Indexes 0..2 are the two headings and the unread line, so race 1 begins at index 3.
    qsizetype i = 3;
    for (int r = 1; r <= 6; ++r) {
        for (int h = 1; h <= MaxStartNr; ++h) {
            if (i >= lines.size()) {
                error = QStringLiteral("Filen slutar i avd %1.").arg(r);
                return false;
            }
            // An empty line ends the race and is read again for every start number left.
            if (lines[i].isEmpty())
                continue;
            if (!percent(i, work.percent[r][h]))
                return false;
            ++i;
        }
        ++i;  // the separator, whatever it holds
    }
    // Race 7 has no separator; it ends at the file's end or at its first empty line, so a short
    // race 7 is no error, unlike races 1..6.
    for (int h = 1; h <= MaxStartNr && i < lines.size(); ++h, ++i) {
        if (lines[i].isEmpty())
            break;
        if (!percent(i, work.percent[7][h]))
            return false;
    }
    // `out` is written only after every line has been read, so a failure leaves it as it was.
    out = work;
    return true;
}

// ---- The construction ----------------------------------------------------

namespace {

// True for n = 0; otherwise false as soon as any race 1..7 entry of rows 1..n lies outside 1..15.
bool RowsHoldStartNumbers(const SharedData& d, std::int32_t n)
{
    for (int r = 1; r <= SingleRowRaces; ++r)
        for (std::int32_t k = 1; k <= n; ++k)
            if (d.RowStore[r][k] < 1 || d.RowStore[r][k] > MaxStartNr)
                return false;
    return true;
}

}  // namespace

SingleRowOutcome ConstructSingleRows(SharedData& d, const SingleRowSettings& settings, SmartDrawSource& draws,
                                     SingleRowObserver& observer)
{
    SingleRowOutcome out;
    // The percentages must be current before the zero-weight check and the draw lists read them.
    NormalizeSmartPoints(d);
    if (const int race = HighestRaceWithoutWeights(d, SingleRowRaces)) {
        out.kind = SingleRowOutcome::ZeroPercentRace;
        out.race = race;
        return out;
    }
    const SmartDrawLists lists = BuildDrawLists(d);
    // Extending requires a target above the present RowCount.
    if (settings.extend && d.SingleRowCount <= d.RowCount) {
        out.kind = SingleRowOutcome::CannotExtend;
        return out;
    }
    if (d.SingleRowCount == 0) {
        out.kind = SingleRowOutcome::NoRowCount;
        return out;
    }

    // The target is bounded by the store's capacity, so writes at index u stay inside it.
    const std::int32_t wanted = std::min<std::int32_t>(d.SingleRowCount, d.RowStore.capacity());
    std::int32_t u = 0;
    // A packed system holds coupon codes, not rows to extend: it is drawn anew.
    if (settings.extend && RowsHoldStartNumbers(d, d.RowCount))
        u = std::min(d.RowCount, wanted);

    RowTestGates gates = settings.gates;
    // The payout interval is turned off whatever the settings say, and the test then covers races
    // 1..7 with the pair rule.
    gates.payoutInterval = false;
    RowTestSetup setup = PrepareRowTest(d, gates);
    setup.races = SingleRowRaces;
    setup.pairRule = true;

    // Race 8 takes the same number in every row, so agreeing in more than
    // 8 - difference of eight races is agreeing in more than 7 - difference of seven.
    RowDifferenceIndex index(std::clamp(settings.difference, 1, 5), static_cast<std::size_t>(wanted));
    int row[9] = {};
    row[8] = 1;
    for (std::int32_t k = 1; k <= u; ++k) {
        for (int r = 1; r <= SingleRowRaces; ++r)
            row[r] = d.RowStore[r][k];
        index.add(row);
    }

    observer.started(u);
    // When the present rows already reach the target, nothing is drawn, but started has still been
    // called.
    bool stop = u >= wanted;
    std::uint8_t h[9] = {};
    while (!stop) {
        for (int r = 1; r <= SingleRowRaces; ++r) {
            // One draw per race, race 1 first; h holds bytes for RowPasses and row holds ints for
            // the index.
            h[r] = static_cast<std::uint8_t>(PickStartNumber(lists[r], draws.next()));
            row[r] = h[r];
        }
        if (RowPasses(d, setup, h) && !index.tooClose(row)) {
            index.add(row);
            ++u;
            for (int r = 1; r <= SingleRowRaces; ++r)
                d.RowStore[r][u] = h[r];
            observer.kept(u);
            if (u == wanted)
                stop = true;
        }
        // Polled after every draw, whether the row was kept or not.
        if (observer.stopRequested())
            stop = true;
    }

    // Both counts take u even when the observer stopped the drawing early.
    d.SingleRowCount = u;
    d.RowCount = u;
    d.IsSingleRowSystem = u > 0 ? 1 : 0;
    if (u > 0) {
        d.SystemCurrent = 0;
        // The rows overwrote the coupon codes at the head of the store.
        d.CouponCount = 0;
        SortSingleRows(d, u);
    }
    out.rows = u;
    AnnounceSystemChanged();
    return out;
}

void SortSingleRows(SharedData& d, std::int32_t n)
{
    // Each key packs races 1..7 as 4-bit fields with race 1 highest, so numeric order is row order
    // by race 1 first: 1,2,3,4,5,6,7 gives 0x1234567.
    std::vector<std::uint32_t> keys(static_cast<std::size_t>(n));
    for (std::int32_t k = 1; k <= n; ++k) {
        std::uint32_t key = 0;
        for (int r = 1; r <= SingleRowRaces; ++r)
            key = key * 16 + static_cast<std::uint32_t>(d.RowStore[r][k] & 0xF);
        keys[static_cast<std::size_t>(k - 1)] = key;
    }
    std::sort(keys.begin(), keys.end());
    for (std::int32_t k = 1; k <= n; ++k) {
        std::uint32_t key = keys[static_cast<std::size_t>(k - 1)];
        // Unpacking starts at race 7, the lowest four bits.
        for (int r = SingleRowRaces; r >= 1; --r) {
            d.RowStore[r][k] = static_cast<int32>(key & 0xF);
            key >>= 4;
        }
        d.RowStore[0][k] = 1;
    }
}

QString SingleRowPriceText(std::int32_t n)
{
    // n/2 whole kronor, plus ",50" for odd n: 7 rows give "3,50".
    return QString::number(n / 2) + (n % 2 != 0 ? QStringLiteral(",50") : QString());
}
