/*
 * Packs the kept single rows into coupons. The rows are copied into CouponMergeTable with the
 * races reordered by CouponWorkOrder. Then each work column in turn, last first, has the entries
 * that agree in every other column united, and the table is compacted after each pass. The
 * survivors are written back to RowStore in race order, and CouponCount holds how many there are.
 * PackKeptRows is the entry point, and it saves the uncombined rows in SingleRowBackup first.
 */
#include "reduction/CouponPacker.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "core/CouponCell.h"
#include "core/SystemChanges.h"
#include "core/SystemState.h"
#include "platform/WaitCursor.h"

// Sorts the races by how many horses are marked in group 0, fewest first. stable_sort keeps race
// order on ties, and order[0] stays 0. Example: counts of 3, 1 and 2 for race 1, race 2 and races
// 3..8 give 2, 3, 4, 5, 6, 7, 8, 1.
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

// The cells of one entry in every work column but one.
struct Key {
    std::int32_t cell[7];
    bool operator==(const Key& o) const { return std::memcmp(cell, o.cell, sizeof cell) == 0; }
};

std::uint64_t Hash(const Key& k)
{
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::int32_t c : k.cell) {
        h ^= static_cast<std::uint32_t>(c);
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    return h;
}

// One pass over work column u: every group of alive entries that agree in all
// other columns is united into its lowest-numbered entry. Found through a hash
// of the other seven cells, which gives what comparing every pair gives.
void UniteColumn(SharedData& d, int n, int u, std::vector<Key>& keys, std::vector<std::int32_t>& table)
{
    RowTable& t = d.CouponMergeTable;
    for (int i = 1; i <= n; ++i) {
        int w = 0;
        for (int k = 1; k <= Races; ++k)
            if (k != u)
                keys[i].cell[w++] = t[k][i];
    }
    // The table is a power of two with more than twice n slots, so the mask wraps the linear
    // probing and a free slot is always found. A slot holding 0 is empty because entries count
    // from 1. Example: n = 3 gives 8 slots and mask 7.
    const std::size_t size = std::bit_ceil(static_cast<std::size_t>(n) * 2 + 2);
    table.assign(size, 0);
    const std::size_t mask = size - 1;
    std::int32_t* alive = t[0];
    std::int32_t* column = t[u];
    for (int i = 1; i <= n; ++i) {
        if (alive[i] == 0)
            continue;
        std::size_t s = Hash(keys[i]) & mask;
        for (;;) {
            const std::int32_t first = table[s];
            if (first == 0) {
                table[s] = i;
                break;
            }
            // The entry already in the table is the lowest-numbered one of its group, so it takes
            // the united cell and the later entry dies.
            if (keys[first] == keys[i]) {
                column[first] = UniteCouponCells(column[first], column[i]);
                alive[i] = 0;
                --d.CouponCount;
                break;
            }
            s = (s + 1) & mask;
        }
    }
}

}  // namespace

// Moves entries from the top end into dead slots so that alive entries come first. The result can
// include one dead entry at its end: alive flags 1, 0, 1, 0 with n = 4 end as 1, 1, 0, 0 and
// return 3. This is why UniteColumn checks the alive flag.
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

void MergeRowsToCoupons(SharedData& d)
{
    WaitCursor wait;
    d.SingleRowCopy.copyFrom(d.RowStore);
    const std::array<int, 9> order = CouponWorkOrder(d);
    const int rows = std::clamp(d.RowCount, 0, d.RowStore.capacity());
    RowTable& t = d.CouponMergeTable;
    for (int k = 1; k <= Races; ++k) {
        const std::int32_t* from = d.RowStore[order[k]];
        std::int32_t* to = t[k];
        for (int i = 1; i <= rows; ++i)
            to[i] = CouponCell::OfStartNumber(from[i]);
    }
    for (int i = 1; i <= rows; ++i)
        t[0][i] = 1;
    d.CouponCount = rows;
    int n = rows;
    std::vector<Key> keys(static_cast<std::size_t>(rows) + 1);
    std::vector<std::int32_t> table;
    // Pass 1 unites column 8, the race with the most marked horses, and the last pass unites
    // column 1.
    for (int pass = 1; pass <= Races; ++pass) {
        UniteColumn(d, n, Races + 1 - pass, keys, table);
        n = CompactMergeTable(d, n);
    }
    for (int k = 1; k <= Races; ++k) {
        std::int32_t* to = d.RowStore[order[k]];
        const std::int32_t* from = t[k];
        for (int i = 1; i <= d.CouponCount; ++i)
            to[i] = from[i];
    }
}

// A RowCount of 0 clears the system instead of packing it. The change is announced in both cases.
void PackKeptRows(SharedData& d)
{
    if (d.RowCount > 0) {
        d.SingleRowBackup.copyFrom(d.RowStore);
        MergeRowsToCoupons(d);
        d.SystemExists = 1;
        MarkSystemCurrent(d);
    } else {
        d.CouponCount = 0;
        d.SystemExists = 0;
    }
    AnnounceSystemChanged();
}
