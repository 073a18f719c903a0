#include "reduction/CouponPacker.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/CouponCell.h"
#include "core/SystemModel.h"
#include "platform/WaitCursor.h"
#include "reduction/ReductionEngine.h"

std::array<int, 9> CouponWorkOrder(const SharedData& d)
{
    std::array<int, 9> order{};
    int marked[9] = {};
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            if (d.HorseGroups[r][0][h] != 0)
                ++marked[r];
    for (int k = 1; k <= Races; ++k)
        order[k] = k;
    std::stable_sort(order.begin() + 1, order.end(), [&](int a, int b) { return marked[a] < marked[b]; });
    return order;
}

namespace {

using Clock = std::chrono::steady_clock;

// Entries worked between two looks at the clock.
constexpr int Block = 8192;

// Entries per bucket of a pass, about: a bucket's hash table stays in the
// core's own cache.
constexpr int BucketEntries = 2048;

// Lets the observer know now and then that the packing goes on.
class Heartbeat {
public:
    Heartbeat(ReductionObserver* observer, std::chrono::milliseconds interval)
        : observer_(observer), interval_(interval), last_(Clock::now())
    {
    }

    void beat()
    {
        if (observer_ && Clock::now() - last_ >= interval_) {
            observer_->packing();
            last_ = Clock::now();
        }
    }

private:
    ReductionObserver* observer_;
    std::chrono::milliseconds interval_;
    Clock::time_point last_;
};

// While the passes run, the work table holds tokens in place of cells: a
// well-formed code is held as its horses (bits 1..15); any other value (a
// start number outside 1..15 is left as it stands, and may be no code at all)
// as an odd token: bit 0 set, above it the value's number among such values.
// Two tokens are equal exactly when their cells are, and the low 16 bits of
// seven tokens make a key of two words that travels with the entry: the
// cells, eight tables of four megabytes, are not read at random, which missed
// the caches at nearly every read on large systems.
class Tokens {
public:
    std::int32_t of(std::int32_t value)
    {
        if (value >= 1 && value <= MaxStartNr)
            return 1 << value;
        const std::uint16_t horses = CouponCell::Decode(value);
        if (CouponCell::Encode(horses) == value)
            return horses;
        const auto [it, added] = odd_.try_emplace(value, static_cast<std::int32_t>(oddValues_.size()));
        if (added) {
            oddValues_.push_back(value);
            oddHorses_.push_back(horses);
        }
        return it->second << 1 | 1;
    }

    bool anyOdd() const { return !oddValues_.empty(); }

    std::uint16_t horses(std::int32_t token) const
    {
        return (token & 1) ? oddHorses_[static_cast<std::size_t>(token >> 1)] : static_cast<std::uint16_t>(token);
    }

    std::int32_t cell(std::int32_t token) const
    {
        return (token & 1) ? oddValues_[static_cast<std::size_t>(token >> 1)] : Code()[token >> 1];
    }

private:
    // The code of every set of horses (bits 1..15, by the set shifted down one).
    static const std::vector<std::int32_t>& Code()
    {
        static const std::vector<std::int32_t> code = [] {
            std::vector<std::int32_t> c(1 << 15);
            for (std::size_t i = 0; i < c.size(); ++i)
                c[i] = CouponCell::Encode(static_cast<std::uint16_t>(i << 1));
            return c;
        }();
        return code;
    }

    std::unordered_map<std::int32_t, std::int32_t> odd_;
    std::vector<std::int32_t> oddValues_;
    std::vector<std::uint16_t> oddHorses_;
};

std::uint64_t Mix(std::uint64_t a, std::uint64_t b)
{
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

// An entry of a pass: its number, 32 bits of its hash, and in two words the
// tokens of its seven other cells (16 bits each) and the horses of its cell
// in the pass's column (the top 16 bits of the second word).
struct Slot {
    std::uint32_t entry;
    std::uint32_t hash;
    std::uint64_t low;
    std::uint64_t high;
};

constexpr std::uint64_t KeyOfHigh = (1ull << 48) - 1;
// Bit 0 of every token of a key; bit 48 of the second word is bit 0 of a set
// of horses, never set.
constexpr std::uint64_t OddBits = 0x0001000100010001ull;
constexpr std::uint32_t Grown = 1u << 31;  // on a table entry whose cell took in another

// A block for one packing that grows as needed; its contents are not set,
// as every pass writes what it reads.
template <typename T>
class Buffer {
public:
    T* at_least(std::size_t size)
    {
        if (size_ >= size)
            return data_.get();
        data_ = std::make_unique_for_overwrite<T[]>(size);
        size_ = size;
        return data_.get();
    }

private:
    std::unique_ptr<T[]> data_;
    std::size_t size_ = 0;
};

// Work space of the passes, taken for one packing.
struct Scratch {
    Buffer<std::uint64_t> hash;         // [entry]: hash of its cells in the seven other columns
    std::vector<std::uint64_t> filter;  // two bits a place: hashed to once, and again
    Buffer<Slot> staged;                // the entries that may meet another, in entry order
    std::vector<std::uint32_t> start;   // bucket b's entries are spread[start[b] .. start[b + 1])
    std::vector<std::uint32_t> fill;
    Buffer<Slot> spread;                // the staged entries by bucket, in entry order within each
    Buffer<Slot> table;                 // one bucket's hash table
    std::vector<std::uint32_t> absorbed;  // entries united into an earlier one
};

// One pass over work column u: every group of alive entries that agree in all
// other columns is united into its lowest-numbered entry. The entries that
// may meet another are spread by their hash over buckets of a few thousand,
// keeping their order, and each bucket is worked with a hash table small
// enough to stay in the core's cache: one table over a million entries
// missed it on nearly every probe, and a pass cost three times as much per
// entry on a million rows as on a hundred thousand.
void UniteColumn(SharedData& d, int n, int u, const Tokens& tokens, const PackOptions& options, Scratch& s,
                 Heartbeat& heartbeat)
{
    RowTable& t = d.CouponMergeTable;
    const std::int32_t* other[7];
    int w = 0;
    for (int k = 1; k <= Races; ++k)
        if (k != u)
            other[w++] = t[k];
    std::int32_t* alive = t[0];
    std::int32_t* column = t[u];
    const std::uint64_t hashMask = options.hashBits >= 64 ? ~0ull : (1ull << options.hashBits) - 1;

    const auto token = [](std::int32_t c) { return static_cast<std::uint64_t>(static_cast<std::uint16_t>(c)); };
    const auto keyLow = [&](int i) {
        return token(other[0][i]) | token(other[1][i]) << 16 | token(other[2][i]) << 32 | token(other[3][i]) << 48;
    };
    const auto keyHigh = [&](int i) {
        return token(other[4][i]) | token(other[5][i]) << 16 | token(other[6][i]) << 32;
    };

    // Most entries of a large system meet no other in a pass. A filter with
    // two bits for each of about 2n hash places (seen once, seen again) finds
    // the places that two entries or more hashed to; only their entries go on
    // to be spread and compared. It is small enough to stay in the core's
    // cache, as the bits are set and read at random.
    const int filterBits = std::max(5, static_cast<int>(std::bit_width(static_cast<unsigned>(n))) + 1);
    const std::size_t filterMask = (std::size_t{1} << filterBits) - 1;
    s.filter.assign(std::size_t{1} << (filterBits - 5), 0);
    std::uint64_t* hash = s.hash.at_least(static_cast<std::size_t>(n) + 1);
    std::uint64_t* filter = s.filter.data();
    for (int from = 1; from <= n; from += Block) {
        const int to = std::min(n, from + Block - 1);
        for (int i = from; i <= to; ++i) {
            if (alive[i] == 0)
                continue;
            const std::uint64_t h =
                Mix(Mix(keyLow(i) ^ 0x243F6A8885A308D3ull, keyHigh(i) ^ 0x13198A2E03707344ull) ^ 0xA4093822299F31D0ull,
                    0x082EFA98EC4E6C89ull) &
                hashMask;
            hash[i] = h;
            const std::size_t place = h & filterMask;
            std::uint64_t& word = filter[place >> 5];
            const std::uint64_t once = 1ull << (place & 31) * 2;
            word |= (word & once) << 1 | once;
        }
        heartbeat.beat();
    }
    Slot* staged = s.staged.at_least(static_cast<std::size_t>(n));
    std::size_t met = 0;
    for (int from = 1; from <= n; from += Block) {
        const int to = std::min(n, from + Block - 1);
        for (int i = from; i <= to; ++i) {
            if (alive[i] == 0)
                continue;
            const std::uint64_t h = hash[i];
            const std::size_t place = h & filterMask;
            if ((filter[place >> 5] >> ((place & 31) * 2 + 1) & 1) == 0)
                continue;
            Slot& e = staged[met++];
            e.entry = static_cast<std::uint32_t>(i);
            e.low = keyLow(i);
            e.high = keyHigh(i) | static_cast<std::uint64_t>(tokens.horses(column[i])) << 48;
            // The bucket from the top bits, the place in its table from the bottom ones.
            e.hash = static_cast<std::uint32_t>(h >> 32 & 0xFFFF0000u) | static_cast<std::uint32_t>(h & 0xFFFFu);
        }
        heartbeat.beat();
    }

    int bits = 0;
    while ((met >> bits) > BucketEntries)
        ++bits;
    const int buckets = 1 << bits;
    const auto bucketOf = [bits](const Slot& e) { return static_cast<std::size_t>(e.hash >> 16 >> (16 - bits)); };
    s.start.assign(static_cast<std::size_t>(buckets) + 1, 0);
    std::uint32_t* count = s.start.data() + 1;
    for (std::size_t i = 0; i < met; ++i)
        ++count[bucketOf(staged[i])];
    std::uint32_t largest = 0;
    for (int b = 0; b < buckets; ++b) {
        largest = std::max(largest, count[b]);
        count[b] += s.start[b];
    }
    s.fill.assign(s.start.begin(), s.start.end() - 1);
    Slot* spread = s.spread.at_least(met);
    for (std::size_t i = 0; i < met; ++i)
        spread[s.fill[bucketOf(staged[i])]++] = staged[i];
    heartbeat.beat();

    // Odd tokens keep only the low 16 bits of their number in a key: keys
    // holding one are checked against the tokens themselves.
    const bool odd = tokens.anyOdd();
    const auto sameTokens = [&](std::uint32_t a, std::uint32_t b) {
        for (const std::int32_t* c : other)
            if (c[a] != c[b])
                return false;
        return true;
    };
    Slot* table = s.table.at_least(std::bit_ceil(static_cast<std::size_t>(largest) * 2 + 2));
    s.absorbed.clear();
    int worked = 0;
    for (int b = 0; b < buckets; ++b) {
        const std::uint32_t first = s.start[b];
        const std::uint32_t entries = s.start[b + 1] - first;
        if (entries < 2)
            continue;
        const std::size_t size = std::bit_ceil(static_cast<std::size_t>(entries) * 2);
        std::memset(table, 0, size * sizeof(Slot));
        const std::size_t places = size - 1;
        for (const Slot* e = spread + first; e != spread + first + entries; ++e) {
            for (std::size_t p = e->hash & places;; p = (p + 1) & places) {
                Slot& held = table[p];
                if (held.entry == 0) {
                    held = *e;
                    break;
                }
                const std::uint32_t into = held.entry & ~Grown;
                if (held.hash == e->hash && held.low == e->low && ((held.high ^ e->high) & KeyOfHigh) == 0 &&
                    (!odd || ((e->low | e->high) & OddBits) == 0 || sameTokens(into, e->entry))) {
                    held.entry |= Grown;
                    held.high |= e->high & ~KeyOfHigh;
                    s.absorbed.push_back(e->entry);
                    break;
                }
            }
        }
        // The grown cells: written now, as the table is cleared for the next bucket.
        for (std::size_t p = 0; p < size; ++p)
            if (table[p].entry & Grown)
                column[table[p].entry & ~Grown] = static_cast<std::int32_t>(table[p].high >> 48);
        worked += static_cast<int>(entries);
        if (worked >= Block) {
            worked = 0;
            heartbeat.beat();
        }
    }
    for (std::uint32_t entry : s.absorbed)
        alive[entry] = 0;
    d.CouponCount -= static_cast<std::int32_t>(s.absorbed.size());
}

}  // namespace

int CompactMergeTable(SharedData& d, int n)
{
    RowTable& t = d.CouponMergeTable;
    int low = 0;
    int high = n + 1;
    do {
        ++low;
        if (low > n)
            break;  // nothing beyond n is moved or read
        if (t[0][low] == 0) {
            do
                --high;
            while (high > low && t[0][high] == 0);
            if (high > low) {
                for (int k = 0; k <= Races; ++k)
                    t[k][low] = t[k][high];
                t[0][high] = 0;
            }
        }
    } while (high > low);
    return std::min(low, n);
}

void MergeRowsToCoupons(SharedData& d, ReductionObserver* observer, const PackOptions& options)
{
    WaitCursor wait;
    Heartbeat heartbeat(observer, options.pollInterval);
    const int rows = std::clamp(d.RowCount, 0, d.RowStore.capacity());
    d.SingleRowCopy.copyFrom(d.RowStore, rows);
    heartbeat.beat();
    const std::array<int, 9> order = CouponWorkOrder(d);
    RowTable& t = d.CouponMergeTable;
    Tokens tokens;
    for (int k = 1; k <= Races; ++k) {
        const std::int32_t* from = d.RowStore[order[k]];
        std::int32_t* to = t[k];
        for (int i = 1; i <= rows; ++i) {
            const std::int32_t h = from[i];
            to[i] = h >= 1 && h <= MaxStartNr ? 1 << h : tokens.of(h);
        }
    }
    std::fill(t[0] + 1, t[0] + 1 + rows, 1);
    heartbeat.beat();
    d.CouponCount = rows;
    int n = rows;
    Scratch scratch;
    for (int pass = 1; pass <= Races; ++pass) {
        UniteColumn(d, n, Races + 1 - pass, tokens, options, scratch, heartbeat);
        n = CompactMergeTable(d, n);
        heartbeat.beat();
    }
    for (int k = 1; k <= Races; ++k) {
        std::int32_t* to = d.RowStore[order[k]];
        const std::int32_t* from = t[k];
        for (int i = 1; i <= d.CouponCount; ++i)
            to[i] = tokens.cell(from[i]);
    }
}

void PackKeptRows(SharedData& d, ReductionObserver* observer)
{
    WaitCursor wait;
    if (observer)
        observer->starting();
    if (d.RowCount > 0) {
        d.SingleRowBackup.copyFrom(d.RowStore, d.RowCount);
        MergeRowsToCoupons(d, observer);
        d.SystemExists = 1;
        d.SystemCurrent = 1;
    } else {
        d.CouponCount = 0;
        d.SystemExists = 0;
    }
    AnnounceSystemChanged();
}
