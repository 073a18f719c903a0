/*
 * Defines the row tables, the shared data instance and configuration, and the routines that reset
 * or release them. RowTable keeps each table in zeroed anonymous memory; clear gives its pages
 * back, and copyFrom copies only the rows in use. SharedData owns four such tables of one
 * capacity. InitGlobalData seeds the generator, then writes every group of fields back to its
 * start value, with InitOtherConditions doing the number-pattern tables. FinalizeGlobalData
 * empties the texts at the end of the run.
 */
#include "core/SharedData.h"

#include "core/Characters.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

// The stride is capacity + 1 so each race column holds rows 0..capacity, and bytes() spans nine
// columns, races 0..8. With capacity 1000000 that is 9 × 1000001 × 4 = 36000036 bytes of address
// space, backed only where written.
RowTable::RowTable(int capacity)
    : capacity_(capacity), stride_(static_cast<std::size_t>(capacity) + 1)
{
    // A private anonymous mapping starts zero-filled, so a new table needs no clearing; a failed
    // mapping throws std::bad_alloc.
    void* p = mmap(nullptr, bytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    data_ = static_cast<int32*>(p);
}

// bytes() depends on stride_, which swap moves together with data_, so a swapped table still
// unmaps the size of its own mapping.
RowTable::~RowTable() { munmap(data_, bytes()); }

// When madvise fails, memset zeroes the whole table instead, touching every page; either way every
// row of every race reads 0 afterwards.
void RowTable::clear()
{
    // Dropped pages of a private anonymous mapping read as zeros again; pages
    // never touched are only looked up, not touched.
    if (madvise(data_, bytes(), MADV_DONTNEED) != 0)
        std::memset(data_, 0, bytes());
}

// Copies rows 0..rows, clamped to 0..capacity, in all nine columns including race 0. For example
// rows 5 copies six values per race, rows −3 copies row 0 only, and rows above capacity copy whole
// columns. Columns of other are read with this table's length, hence the same capacity.
void RowTable::copyFrom(const RowTable& other, int rows)
{
    const std::size_t n = static_cast<std::size_t>(std::clamp(rows, 0, capacity_)) + 1;
    for (int race = 0; race <= Races; ++race)
        std::memcpy((*this)[race], other[race], n * sizeof(int32));
}

// All four tables get one capacity, which copyFrom and swap between them rely on.
SharedData::SharedData(int rowCapacity)
    : RowStore(rowCapacity), SingleRowBackup(rowCapacity), SingleRowCopy(rowCapacity),
      CouponMergeTable(rowCapacity)
{
}

// Built with MaxRows, so each of its four tables reserves about 36 MB of address space at
// start-up.
SharedData G;

// The build gives the project's version.
ProgramConfig::ProgramConfig() : ProgramVersion(QStringLiteral(V85_PROGRAM_VERSION)) {}

ProgramConfig Config;

QString ShortText(const QString& s) { return Characters::First(s, ShortTextMax); }

// Each call draws a new seed from the clock, so random constructions differ between runs; the
// seeded overload repeats a sequence.
void InitGlobalData(SharedData& d) { InitGlobalData(d, ClockSeed()); }

// InitGlobalData calls this too; on its own it resets just the number-pattern conditions.
void InitOtherConditions(SharedData& d)
{
    std::memset(d.NumberCountForbidden, 0, sizeof d.NumberCountForbidden);
    std::memset(d.NumberGroupMembers, 0, sizeof d.NumberGroupMembers);
    // memset stores the byte 8 in each of the 21 byte slots, so every group's maximum starts at 8.
    std::memset(d.NumberGroupMax, 8, sizeof d.NumberGroupMax);
    std::memset(d.NumberGroupMin, 0, sizeof d.NumberGroupMin);
    std::memset(d.NumberGroupRequire, 0, sizeof d.NumberGroupRequire);
    std::memset(d.NumberGroupRemove, 0, sizeof d.NumberGroupRemove);
    d.NumberGroupCount = 0;
    std::memset(d.SameNumberForbidden, 0, sizeof d.SameNumberForbidden);
    std::memset(d.OddCountForbidden, 0, sizeof d.OddCountForbidden);
    std::memset(d.PairCountForbidden, 0, sizeof d.PairCountForbidden);
    std::memset(d.TripleCountForbidden, 0, sizeof d.TripleCountForbidden);
    std::memset(d.QuadCountForbidden, 0, sizeof d.QuadCountForbidden);
    std::memset(d.PairRule, 0, sizeof d.PairRule);
}

// Seeds the generator first; Config is not touched, and the row tables keep their capacity while
// their contents are dropped.
void InitGlobalData(SharedData& d, std::uint32_t seed)
{
    d.Rng.seed(seed);

    d.SystemName.clear();
    d.SystemDate.clear();
    d.RandomCode = 765;
    d.BetMultiplier = 1;
    d.TrackCode.clear();

    std::memset(d.HorseGroups, 0, sizeof d.HorseGroups);
    // On these byte arrays memset with 1 sets each entry to 1, so every winner count of every
    // group starts allowed and locked; the disabled counts below work the same way.
    std::memset(d.WinnerCountAllowed, 1, sizeof d.WinnerCountAllowed);
    std::memset(d.WinnerCountLocked, 1, sizeof d.WinnerCountLocked);
    d.SingleCouponRows = 0;

    std::memset(d.ConditionCells, 0, sizeof d.ConditionCells);
    std::memset(d.ConditionCounts, 0, sizeof d.ConditionCounts);
    std::memset(d.ConditionCountDisabled, 1, sizeof d.ConditionCountDisabled);
    d.ConditionUsedCount = 0;

    std::memset(d.StartNrCondMarks, 0, sizeof d.StartNrCondMarks);
    std::memset(d.StartNrCondForbidden, 0, sizeof d.StartNrCondForbidden);
    std::memset(d.StartNrCondDisabled, 1, sizeof d.StartNrCondDisabled);
    std::memset(d.StartNrCondUsed, 0, sizeof d.StartNrCondUsed);
    d.StartNrCondUsedCount = 0;
    std::memset(d.StartNrCondActive, 0, sizeof d.StartNrCondActive);
    d.StartNrCondActiveCount = 0;
    for (auto& c : d.StartNrCondComment)
        c.clear();
    d.StartNrCondClipboard = StartNrCondClip{};

    InitOtherConditions(d);

    std::memset(d.PointsConditionValues, 0, sizeof d.PointsConditionValues);
    // The loop includes the spare slot 0, so all 101 entries get the defaults.
    for (int c = 0; c <= MaxConditions; ++c) {
        d.PointsSumMax[c] = 800;
        d.PointsSumMin[c] = 0;
        d.PointsSumRequire[c] = 1;
        d.PointsProductRequire[c] = 1;
        d.PointsConditionActive[c] = 0;
        d.PointsSumActive[c] = 0;
        d.PointsProductActive[c] = 0;
        d.PointsProductMaxMantissa[c] = 100;
        d.PointsProductMaxExponent[c] = 12;
        d.PointsProductMinMantissa[c] = 1;
        d.PointsProductMinExponent[c] = 0;
        // 1.0e14 equals the default maximum mantissa 100 times ten to the default maximum exponent
        // 12.
        d.PointsProductHighValue[c] = 1.0e14;
        d.PointsProductLowValue[c] = 0.0;
        d.PointsConditionComment[c].clear();
    }
    d.CurrentPointsCondition = 1;
    d.ActivePointsConditionCount = 0;
    d.PointsConditionClipboard = PointsCondClip{};
    d.PointsUndoCopy = PointsUndo{};
    d.PayoutMin = 0;
    d.PayoutMax = MaxPayout;

    std::memset(d.SmartPoints, 0, sizeof d.SmartPoints);
    std::memset(d.SmartPointsNormalized, 0, sizeof d.SmartPointsNormalized);
    std::memset(d.SmartHorseCounts, 0, sizeof d.SmartHorseCounts);
    std::memset(d.ChanceSum, 0, sizeof d.ChanceSum);
    d.SingleRowCount = 0;
    d.ScaledBetShareMode = 0;
    std::memset(d.ScaledBetShare, 0, sizeof d.ScaledBetShare);
    d.HorseNameHints = 0;

    // The pages go back through madvise, so after a reset the tables cost memory again only as
    // rows are written.
    d.RowStore.clear();
    d.SingleRowBackup.clear();
    d.SingleRowCopy.clear();
    d.CouponMergeTable.clear();
    d.RowCount = 0;
    d.CouponCount = 0;
    std::memset(d.SystemHorseShare, 0, sizeof d.SystemHorseShare);
    d.HorseSharesShown = 0;
    d.CountOnly = 0;
    d.AbortRequested = 0;
    d.SystemExists = 0;
    d.SystemCurrent = 0;
    d.IsSingleRowSystem = 0;
    d.MultiCouponRowCount = 0;
    std::memset(d.CouponKept, 0, sizeof d.CouponKept);
    std::memset(d.CouponDropUndo, 0, sizeof d.CouponDropUndo);
    std::memset(d.CouponByPosition, 0, sizeof d.CouponByPosition);
    d.DropOutCouponCount = 0;
    d.ViewerStepPosition = 0;
    d.NoCouponWarning = 0;
    d.ResultsInvalidated = 0;

    d.CurrentCoupon = 0;
    std::memset(d.CouponMarks, 0, sizeof d.CouponMarks);
    std::memset(d.CouponReserves, 0, sizeof d.CouponReserves);
    d.ReserveMode = 1;
    std::memset(d.OwnReserveOrder, 0, sizeof d.OwnReserveOrder);
    std::memset(d.FixedReserves, 0, sizeof d.FixedReserves);
    std::memset(d.ReserveLabelHorse, 0, sizeof d.ReserveLabelHorse);
    std::memset(d.ReserveLabelSlot, 0, sizeof d.ReserveLabelSlot);
    std::memset(d.ReserveOrder, 0, sizeof d.ReserveOrder);
    std::memset(d.RebuildReserveRow, 0, sizeof d.RebuildReserveRow);
    std::memset(d.ReserveOrderLength, 0, sizeof d.ReserveOrderLength);
    // The memsets above come first, so race 0 and slot 0 stay 0. Races 1..8 then get the order
    // 1..15 in the own order, labels and grading order, with fixed reserves 1 and 2 and a length
    // of 15.
    for (int r = 1; r <= Races; ++r) {
        for (int i = 1; i <= MaxStartNr; ++i) {
            d.OwnReserveOrder[r][i] = static_cast<byte>(i);
            d.ReserveLabelHorse[r][i] = static_cast<byte>(i);
            d.ReserveLabelSlot[r][i] = static_cast<byte>(i);
            d.ReserveOrder[r][i] = static_cast<byte>(i);
        }
        d.FixedReserves[r][1] = 1;
        d.FixedReserves[r][2] = 2;
        d.RebuildReserveRow[r] = 1;
        d.ReserveOrderLength[r] = 15;
    }
    d.RestoreReservePositions = 0;

    std::memset(d.BetPercent, 0, sizeof d.BetPercent);
    std::memset(d.OddsValue, 0, sizeof d.OddsValue);
    std::memset(d.ScratchedFlags, 0, sizeof d.ScratchedFlags);
    std::memset(d.HorsePresent, 0, sizeof d.HorsePresent);
    for (int r = 0; r <= Races; ++r) {
        for (int h = 0; h <= MaxStartNr; ++h) {
            d.HorseName[r][h].clear();
            d.DriverName[r][h].clear();
            // Real cells start as "  0", while the spare race 0 and start number 0 stay empty.
            d.BetPercentText[r][h] = (r >= 1 && h >= 1) ? QStringLiteral("  0") : QString();
            d.OddsText[r][h].clear();
            d.TrendText[r][h].clear();
            d.OddsColumnText[r][h].clear();
            d.SavedOddsText[r][h].clear();
            // Only races 1..8 and start numbers 1..15 are marked present; column 16 of the [9][17]
            // table stays 0.
            if (r >= 1 && h >= 1)
                d.HorsePresent[r][h] = 1;
        }
        for (auto& line : d.RaceHeader[r])
            line.clear();
    }
    d.Turnover.clear();
    d.TrackName.clear();
    d.RaceDate.clear();
    d.BetPercentLoaded = 0;
    d.StartListImported = 0;
    d.ShowOdds = 0;
    d.OwnOrderSeeded = 0;
    d.OwnOrderMode = 1;
    std::memset(d.DisplayRank, 0, sizeof d.DisplayRank);
    std::memset(d.StartListPoints, 0, sizeof d.StartListPoints);
    for (int i = 0; i <= MaxStartNr; ++i)
        d.RowTop[i] = i == 0 ? 0 : 31 * i - 8;
    // Races 1..8 start in start-number order, OwnOrder[r][i] = i; race 0 is all zero.
    for (int r = 0; r <= Races; ++r)
        for (int i = 0; i <= MaxStartNr; ++i)
            d.OwnOrder[r][i] = r == 0 ? 0 : i;

    std::memset(d.CorrectRow, 0, sizeof d.CorrectRow);
    d.Graded = 0;
    d.GradingPrintOrientation = 1;
    std::memset(d.Payouts, 0, sizeof d.Payouts);
    std::memset(d.RowsByCorrect, 0, sizeof d.RowsByCorrect);
    d.NextRace = 0;
    d.RightsSoFar = 0;
    std::memset(d.ChanceCorrectRow, 0, sizeof d.ChanceCorrectRow);
    d.ChanceRowCount = 0;
    std::memset(d.GroupPatternInUse, 0, sizeof d.GroupPatternInUse);
    for (QString& t : d.GroupPatternText)
        t.clear();
    d.PrintOrientation = 1;
    d.FyllikupOrientation = 1;
    d.FillStakeSetting = 0;
}

// Empties every text, the clipboard and undo comments included, and leaves the numbers and row
// tables as they are.
void FinalizeGlobalData(SharedData& d)
{
    d.TrackCode.clear();
    d.SystemName.clear();
    d.SystemDate.clear();
    d.StartNrCondClipboard.Comment.clear();
    d.PointsConditionClipboard.Comment.clear();
    d.PointsUndoCopy.Comment.clear();
    for (int r = 0; r <= Races; ++r) {
        for (int h = 0; h <= MaxStartNr; ++h) {
            d.HorseName[r][h].clear();
            d.DriverName[r][h].clear();
            d.BetPercentText[r][h].clear();
            d.OddsText[r][h].clear();
            d.TrendText[r][h].clear();
            d.OddsColumnText[r][h].clear();
            d.SavedOddsText[r][h].clear();
        }
        for (auto& line : d.RaceHeader[r])
            line.clear();
    }
    d.Turnover.clear();
    d.TrackName.clear();
    d.RaceDate.clear();
}
