/*
 * Provides the building blocks of the smart construction: whole-number parsing and padding,
 * half-even rounding, and SmartPoints fills from neutral shares, betting percentages or a points
 * condition. NormalizeSmartPoints turns the points into per-race weights that sum to 100, and
 * BuildDrawLists turns those into cumulative lists. DrawSmartRows draws full rows, keeps those
 * that pass the given test and are far enough from earlier rows by RowDifferenceIndex, and writes
 * them into RowStore. FinishSmartConstruction then sets RowCount, recounts each horse's rows and
 * packs the rows.
 */
#include "reduction/SmartReduction.h"

#include "reduction/CouponPacker.h"

#include <algorithm>
#include <bit>
#include <cstring>

// ---- Number texts --------------------------------------------------------

bool ReadWholeNumber(const QString& text, int& value)
{
    // Only leading blanks are skipped; a trailing blank fails the digit check.
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // Text of only blanks, or blanks and a sign, is rejected.
    if (i == n)
        return false;
    std::int64_t v = 0;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        v = v * 10 + (c.unicode() - '0');
        // Bounding the magnitude at 2^31 keeps int64 from overflowing on long digit strings; 2^31
        // itself is let through only for -2147483648, and the positive case is rejected below.
        if (v > 2147483648LL)
            return false;
    }
    if (negative)
        v = -v;
    if (v > 2147483647LL)
        return false;
    value = static_cast<int>(v);
    return true;
}

QString PaddedNumber(int value)
{
    QString t = QString::number(value);
    // "7" becomes "   7", "42" becomes " 42", and three or more characters stay as they are.
    if (t.size() == 2)
        t.prepend(QLatin1Char(' '));
    else if (t.size() == 1)
        t.prepend(QLatin1String("   "));
    return t;
}

std::int64_t RoundHalfEvenQuotient(std::int64_t a, std::int64_t b)
{
    // For a non-negative `a` and a positive `b`: 5/2 gives q = 2 with an exact half, and 2 is
    // even, so it stays 2; 7/2 gives 3, which is odd, so it becomes 4.
    std::int64_t q = a / b;
    const std::int64_t twice = 2 * (a % b);
    if (twice > b || (twice == b && (q & 1)))
        ++q;
    return q;
}

// ---- Points and weights --------------------------------------------------

QString AcceptSmartPointsEdit(SharedData& d, int code, const QString& text)
{
    // The code packs race*100 + start number: 305 is race 3, horse 5.
    const int r = code / 100;
    const int h = code - 100 * r;
    int v = 0;
    // Bad or out-of-range text keeps the stored points, and the padded old value is returned for
    // the edit to show.
    if (!ReadWholeNumber(text, v) || v < 0 || v > 100)
        v = d.SmartPoints[r][h];
    d.SmartPoints[r][h] = static_cast<byte>(v);
    return PaddedNumber(v);
}

void NormalizeSmartPoints(SharedData& d)
{
    for (int r = 1; r <= Races; ++r) {
        const auto marked = [&](int h) { return d.HorseGroups[r][0][h] != 0; };
        int sum = 0;
        for (int h = 1; h <= MaxStartNr; ++h)
            if (marked(h))
                sum += d.SmartPoints[r][h];

        int w[16] = {};
        int total = 0;
        for (int h = 1; h <= MaxStartNr; ++h) {
            // sum is positive here because this horse's points are nonzero. Points 1,1,1 give 33
            // each, total 99; the loop below then raises the smallest marked weight, the lowest
            // start number among ties, giving 34,33,33.
            if (marked(h) && d.SmartPoints[r][h] != 0)
                w[h] = static_cast<int>(RoundHalfEvenQuotient(d.SmartPoints[r][h] * 100, sum));
            total += w[h];
        }
        // Rounding can miss 100 by a few; the largest (smallest) weight gives (takes) one at a time.
        if (total != 0) {
            while (total > 100) {
                int pick = 0;
                for (int h = 1; h <= MaxStartNr; ++h)
                    if (marked(h) && (pick == 0 || w[h] > w[pick]))
                        pick = h;
                --w[pick];
                --total;
            }
            while (total < 100) {
                int pick = 0;
                for (int h = 1; h <= MaxStartNr; ++h)
                    if (marked(h) && (pick == 0 || w[h] < w[pick]))
                        pick = h;
                ++w[pick];
                ++total;
            }
        }
        for (int h = 1; h <= MaxStartNr; ++h)
            d.SmartPointsNormalized[r][h] = static_cast<byte>(w[h]);
    }
}

bool ReducedShares(const SharedData& d, int shares[9][16])
{
    // Without rows there is nothing to divide by, so false is returned and `shares` is left
    // untouched.
    if (d.RowCount <= 0)
        return false;
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            shares[r][h] = static_cast<int>(RoundHalfEvenQuotient(std::int64_t(d.SmartHorseCounts[r][h]) * 100,
                                                                  d.RowCount));
    return true;
}

void CountSmartHorses(SharedData& d)
{
    std::memset(d.SmartHorseCounts, 0, sizeof d.SmartHorseCounts);
    for (int r = 1; r <= Races; ++r) {
        const int32* column = d.RowStore[r];
        for (int k = 1; k <= d.RowCount; ++k) {
            const int32 h = column[k];
            if (h >= 1 && h <= MaxStartNr)
                ++d.SmartHorseCounts[r][h];
        }
    }
}

void FinishSmartConstruction(SharedData& d, std::int32_t n, ReductionObserver* observer)
{
    // RowCount is set first because CountSmartHorses walks rows 1..RowCount, and the counts are
    // taken before PackKeptRows works on the rows.
    d.RowCount = n;
    CountSmartHorses(d);
    PackKeptRows(d, observer);
}

// ---- Betting percentages -------------------------------------------------

void CheckBetPercentLoaded(SharedData& d)
{
    // The flag stays 1 only when every race 1..Races has a nonzero sum of percentages.
    d.BetPercentLoaded = 1;
    for (int r = 1; r <= Races; ++r) {
        int sum = 0;
        for (int h = 1; h <= MaxStartNr; ++h)
            sum += d.BetPercent[r][h];
        if (sum == 0)
            d.BetPercentLoaded = 0;
    }
}

void ComputeScaledBetShares(SharedData& d)
{
    if (d.BetPercentLoaded != 1)
        return;
    for (int r = 1; r <= Races; ++r) {
        std::int64_t total = 0;
        for (int h = 1; h <= MaxStartNr; ++h)
            total += d.BetPercent[r][h];
        for (int h = 1; h <= MaxStartNr; ++h) {
            const int p = d.BetPercent[r][h];
            if (p > 0 && total > 0)
                d.ScaledBetShare[r][h] = std::max<int>(1, static_cast<int>(RoundHalfEvenQuotient(p * 100LL, total)));
            else
                d.ScaledBetShare[r][h] = 0;
        }
    }
}

// ---- Fills of the points -------------------------------------------------

namespace {
template <typename Value>
void FillPoints(SharedData& d, Value value)
{
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            d.SmartPoints[r][h] = static_cast<byte>(std::clamp(value(r, h), 0, 100));
}
}  // namespace

void FillPointsNeutral(SharedData& d)
{
    for (int r = 1; r <= Races; ++r) {
        int marked = 0;
        for (int g = 1; g <= Groups; ++g)
            marked += d.HorseGroups[r][g][0];
        const int share = marked > 0 ? static_cast<int>(RoundHalfEvenQuotient(100, marked)) : 0;
        for (int h = 1; h <= MaxStartNr; ++h)
            d.SmartPoints[r][h] = static_cast<byte>(d.HorseGroups[r][0][h] != 0 ? share : 0);
    }
}

void FillPointsFromBetPercent(SharedData& d)
{
    FillPoints(d, [&](int r, int h) { return d.BetPercent[r][h]; });
}

void FillPointsFromBetColumn(SharedData& d)
{
    // Mode 1 takes the scaled shares; any other mode takes the raw percentages.
    if (d.ScaledBetShareMode == 1)
        FillPoints(d, [&](int r, int h) { return d.ScaledBetShare[r][h]; });
    else
        FillPointsFromBetPercent(d);
}

void FillPointsFromCondition(SharedData& d, int condition)
{
    const int c = std::clamp(condition, 1, MaxConditions);
    FillPoints(d, [&](int r, int h) { return int(d.PointsConditionValues[r][h][c]); });
}


// ---- Drawing -------------------------------------------------------------

SmartDrawLists BuildDrawLists(const SharedData& d)
{
    // Each list holds the horses with a positive weight in start-number order, with running sums:
    // weights 50,30,20 for horses 2,5,9 give upTo 50,80,100.
    SmartDrawLists lists{};
    for (int r = 1; r <= Races; ++r) {
        SmartDrawList& l = lists[r];
        int sum = 0;
        for (int h = 1; h <= MaxStartNr; ++h) {
            const int w = d.SmartPointsNormalized[r][h];
            if (w > 0) {
                sum += w;
                l.startNr[l.count] = h;
                l.upTo[l.count] = sum;
                ++l.count;
            }
        }
    }
    return lists;
}

int HighestRaceWithoutWeights(const SharedData& d, int races)
{
    int highest = 0;
    for (int r = 1; r <= races; ++r) {
        // Returns the highest race among 1..races with no positive weight, or 0 when every race
        // has one.
        bool any = false;
        for (int h = 1; h <= MaxStartNr; ++h)
            any = any || d.SmartPointsNormalized[r][h] != 0;
        if (!any)
            highest = r;
    }
    return highest;
}

void SeedForConstruction(SharedData& d, bool withCode)
{
    // Without the code, Rng goes on from its present state.
    if (withCode)
        d.Rng.seed(static_cast<std::uint32_t>(d.RandomCode));
}

QString AcceptRandomCodeText(SharedData& d, const QString& text)
{
    int v = 0;
    // Unreadable text leaves RandomCode as it was, and the returned text shows the stored value.
    if (ReadWholeNumber(text, v))
        d.RandomCode = v;
    return QString::number(d.RandomCode);
}

// ---- Row difference ------------------------------------------------------

namespace {
// Scrambles all 64 key bits so that masking the low bits spreads the keys over the table.
std::uint64_t Mix(std::uint64_t k)
{
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    k ^= k >> 33;
    return k;
}
}  // namespace

namespace {
// Sets of at most this many races get bit tables (56 sets of 5: 7 MB; sets
// of 6 would take 56 MB, more than a hash table of a large run).
constexpr int WidestBitTableSet = 5;
// The hash table is sized at most this large at the start (32 MB); only a run
// keeping more rows than that holds lets it grow.
constexpr std::size_t MostSlotsAtStart = std::size_t(1) << 22;
}  // namespace

RowDifferenceIndex::RowDifferenceIndex(int difference, std::size_t expectedRows)
    : width_(Races + 1 - std::clamp(difference, 1, 5))
{
    // Enumerates every subset of the races with exactly width_ members, storing each subset's race
    // list and a mask of its 4-bit fields.
    for (unsigned set = 0; set < (1u << Races); ++set) {
        if (__builtin_popcount(set) != width_)
            continue;
        std::array<std::uint8_t, 8> races = {};
        std::uint64_t mask = 0;
        int n = 0;
        for (int r = 1; r <= Races; ++r)
            if (set & (1u << (r - 1))) {
                races[n++] = static_cast<std::uint8_t>(r);
                mask |= std::uint64_t(0xF) << (4 * (r - 1));
            }
        races_.push_back(races);
        masks_.push_back(mask);
    }
    if (width_ <= WidestBitTableSet) {
        // Each set gets 16^width bits, which is 2^(4*width-6) 64-bit words: width 5 gives 2^14
        // words per set, and 56 sets give 917,504 words.
        bits_.assign(masks_.size() << (4 * width_ - 6), 0);
    } else {
        const std::size_t keys = expectedRows * masks_.size();
        // At least two slots per expected key, rounded up to a power of two so a mask can replace
        // the modulo, and kept between 1,024 and 2^22 slots.
        slots_.assign(std::clamp(std::bit_ceil(2 * keys + 1), std::size_t(1024), MostSlotsAtStart), 0);
    }
}

std::uint64_t RowDifferenceIndex::pack(const int row[9])
{
    std::uint64_t p = 0;
    for (int r = 1; r <= Races; ++r)
        p |= std::uint64_t(row[r] & 0xF) << (4 * (r - 1));
    return p;
}

std::size_t RowDifferenceIndex::bitOf(std::size_t s, const int row[9]) const
{
    // The set number sits above the set's 4-bit start numbers: set 2 of width 3 with numbers 1,5,9
    // gives (2<<12)|0x159.
    std::size_t at = s;
    for (int i = 0; i < width_; ++i)
        at = (at << 4) | static_cast<std::size_t>(row[races_[s][i]] & 0xF);
    return at;
}

bool RowDifferenceIndex::contains(std::uint64_t key) const
{
    const std::size_t mask = slots_.size() - 1;
    // Linear probing always ends because insert keeps the table at most half full.
    for (std::size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
        if (slots_[i] == key)
            return true;
        if (slots_[i] == 0)
            return false;
    }
}

void RowDifferenceIndex::insert(std::uint64_t key)
{
    // Growing before the load would pass one half leaves empty slots to end every probe.
    if (2 * (used_ + 1) > slots_.size())
        grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
        if (slots_[i] == key)
            return;
        if (slots_[i] == 0) {
            slots_[i] = key;
            ++used_;
            return;
        }
    }
}

void RowDifferenceIndex::grow()
{
    // The table doubles and every key is inserted again, so the probe positions match the new
    // mask.
    std::vector<std::uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    used_ = 0;
    for (std::uint64_t key : old)
        if (key != 0)
            insert(key);
}

bool RowDifferenceIndex::tooClose(const int row[9]) const
{
    if (!bits_.empty()) {
        for (std::size_t s = 0; s < races_.size(); ++s) {
            const std::size_t at = bitOf(s, row);
            if (bits_[at >> 6] & (std::uint64_t(1) << (at & 63)))
                return true;
        }
        return false;
    }
    // Start numbers are 1..15, so a key is never 0 (the empty slot).
    const std::uint64_t p = pack(row);
    for (std::size_t s = 0; s < masks_.size(); ++s)
        if (contains((std::uint64_t(s) << 32) | (p & masks_[s])))
            return true;
    return false;
}

void RowDifferenceIndex::add(const int row[9])
{
    if (!bits_.empty()) {
        for (std::size_t s = 0; s < races_.size(); ++s) {
            const std::size_t at = bitOf(s, row);
            bits_[at >> 6] |= std::uint64_t(1) << (at & 63);
        }
    } else {
        const std::uint64_t p = pack(row);
        for (std::size_t s = 0; s < masks_.size(); ++s)
            insert((std::uint64_t(s) << 32) | (p & masks_[s]));
    }
    ++rows_;
}

// ---- The drawing loop ----------------------------------------------------

std::int32_t DrawSmartRows(SharedData& d, const SmartDrawLists& lists, int difference, std::int32_t wanted,
                           SmartDrawSource& draws, const SmartRowTest& passes, SmartDrawObserver& observer)
{
    // With no target, or any race's list empty, nothing can be drawn and 0 rows are returned.
    wanted = std::min<std::int32_t>(wanted, d.RowStore.capacity());
    if (wanted <= 0)
        return 0;
    for (int r = 1; r <= Races; ++r)
        if (lists[r].count == 0)
            return 0;

    RowDifferenceIndex kept(difference, static_cast<std::size_t>(wanted));
    std::int32_t n = 0;
    int h[9] = {};
    for (;;) {
        for (int r = 1; r <= Races; ++r)
            h[r] = PickStartNumber(lists[r], draws.next());
        // A kept row is written to RowStore row n for races 1..Races.
        if (passes(h) && !kept.tooClose(h)) {
            kept.add(h);
            ++n;
            for (int r = 1; r <= Races; ++r)
                d.RowStore[r][n] = h[r];
            observer.kept(n);
        }
        // Reaching the target ends the loop before afterDraw, so the last kept row gets no
        // afterDraw call.
        if (n >= wanted)
            break;
        observer.afterDraw(n);
        // AbortRequested is checked after every draw, and a 1 ends the drawing with the rows kept
        // so far.
        if (d.AbortRequested == 1)
            break;
    }
    return n;
}
