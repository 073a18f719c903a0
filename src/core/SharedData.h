#pragma once
// The program's shared state: every table and value that the windows and engines
// read and write. Tables keep their spare slots (index 0, sometimes 16) so that
// code indexes races 1..8, start numbers 1..15 and conditions 1..100 directly.

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "core/Random.h"

using byte = std::uint8_t;
using int32 = std::int32_t;
using int64 = std::int64_t;

constexpr int Races = 8;
constexpr int MaxStartNr = 15;
constexpr int Groups = 4;
constexpr int MaxConditions = 100;
constexpr int MaxRows = 1000000;
constexpr int NumberGroupSlots = 20;
constexpr int ShortTextMax = 40;
constexpr int DropOutMaxCoupon = 5500;
// The largest payout in kr that a payout field takes; as the payout interval's
// maximum it means no limit.
constexpr int32 MaxPayout = 100000000;

// A row table [race 0..8][row 0..capacity]: one contiguous column per race.
// The memory is mapped zeroed and stays unbacked until written, so a table
// costs only the pages its rows use; clearing hands the pages back.
class RowTable {
public:
    explicit RowTable(int capacity = MaxRows);
    ~RowTable();
    RowTable(const RowTable&) = delete;
    RowTable& operator=(const RowTable&) = delete;

    int32* operator[](int race) { return data_ + static_cast<std::size_t>(race) * stride_; }
    const int32* operator[](int race) const { return data_ + static_cast<std::size_t>(race) * stride_; }
    int capacity() const { return capacity_; }
    void clear();
    // Copies rows 0..rows of every race from another table of the same
    // capacity; the caller knows how many rows hold the system, and the rows
    // beyond keep what they held, never read, their pages never touched.
    void copyFrom(const RowTable& other, int rows);
    // Trades contents with another table of the same capacity, copying nothing.
    void swap(RowTable& other) noexcept
    {
        std::swap(capacity_, other.capacity_);
        std::swap(stride_, other.stride_);
        std::swap(data_, other.data_);
    }

private:
    std::size_t bytes() const { return 9 * stride_ * sizeof(int32); }

    int capacity_;
    std::size_t stride_;
    int32* data_;
};

// One copied start-number condition ("Kopiera" / "Klistra in").
struct StartNrCondClip {
    byte Forbidden[9] = {};
    byte Disabled[9] = {};
    byte Marks[9][16] = {};
    byte Active = 0;
    QString Comment;
    bool Filled = false;
};

// One copied points condition ("Kopiera" / "Klistra in").
struct PointsCondClip {
    byte Values[9][16] = {};
    int32 SumMax = 800, SumMin = 0, SumRequire = 1, ProductRequire = 1;
    int32 Active = 0, SumActive = 0, ProductActive = 0;
    int32 ProductMaxMantissa = 100, ProductMaxExponent = 12;
    int32 ProductMinMantissa = 1, ProductMinExponent = 0;
    double ProductHighValue = 1.0e14, ProductLowValue = 0.0;
    QString Comment;
    bool Filled = false;
};

// The points and comment of one condition as they were before "100" ("Ångra").
struct PointsUndo {
    int32 Values[9][16] = {};
    QString Comment;
};

// What the program knows of itself and of the machine it runs on. Start-up sets
// it once; resetting the system and the race day leaves it alone.
struct ProgramConfig {
    ProgramConfig();

    QString ProgramVersion;        // the build's version
    QString DataFolder;            // ends in the separator; empty until start-up settles it
    byte ShowStartListAtStart = 1; // as "Startruta.txt" in the data folder says
    int32 VersionNoticeCount = 0;  // version notes shown in this run
};

// The program's one configuration.
extern ProgramConfig Config;

struct SharedData {
    explicit SharedData(int rowCapacity = MaxRows);

    // Run values of the system.
    QString SystemName;
    QString SystemDate;
    int32 RandomCode = 765;
    int32 BetMultiplier = 1;
    QString TrackCode;
    Random Rng;

    // Marks and groups. HorseGroups[race][0][nr] is the group of a start number
    // (0 none, 1..4 A..D); HorseGroups[race][g][0] counts group g's horses and
    // HorseGroups[race][g][nr] is 1 when the number is in group g.
    byte HorseGroups[9][5][17] = {};
    byte WinnerCountAllowed[9][5] = {};  // [count 0..8][group 1..4]
    byte WinnerCountLocked[9][5] = {};   // [count 0..8][group 1..4]
    int64 SingleCouponRows = 0;

    // Group conditions of the main window's condition grid.
    byte ConditionCells[9][5][101] = {};     // [race][group][condition]; [0][0][c] marks c as in use
    byte ConditionCounts[9][101] = {};       // [count][condition]
    byte ConditionCountDisabled[9][101] = {};
    byte ConditionUsedCount = 0;

    // Start-number conditions.
    byte StartNrCondMarks[9][16][101] = {};  // [race][start number][condition]
    byte StartNrCondForbidden[9][101] = {};  // [count][condition]
    byte StartNrCondDisabled[9][101] = {};   // [count][condition]
    byte StartNrCondUsed[101] = {};
    int32 StartNrCondUsedCount = 0;
    byte StartNrCondActive[101] = {};
    int32 StartNrCondActiveCount = 0;
    std::array<QString, 101> StartNrCondComment;
    StartNrCondClip StartNrCondClipboard;

    // Other (number-pattern) conditions.
    byte NumberCountForbidden[16][9] = {};   // [start number][count]
    byte NumberGroupMembers[16][21] = {};    // [start number][slot]
    byte NumberGroupMax[21] = {};
    byte NumberGroupMin[21] = {};
    byte NumberGroupRequire[21] = {};
    byte NumberGroupRemove[21] = {};
    byte NumberGroupCount = 0;
    int32 SameNumberForbidden[9] = {};
    int32 OddCountForbidden[9] = {};
    int32 PairCountForbidden[5] = {};
    int32 TripleCountForbidden[3] = {};
    int32 QuadCountForbidden[3] = {};
    int32 PairRule[5] = {};

    // Points conditions and the payout interval.
    byte PointsConditionValues[9][16][101] = {};  // [race][start number][condition]
    int32 PointsSumMax[101] = {};
    int32 PointsSumMin[101] = {};
    int32 PointsSumRequire[101] = {};
    int32 PointsProductRequire[101] = {};
    int32 PointsConditionActive[101] = {};
    int32 PointsSumActive[101] = {};
    int32 PointsProductActive[101] = {};
    int32 PointsProductMaxMantissa[101] = {};
    int32 PointsProductMaxExponent[101] = {};
    int32 PointsProductMinMantissa[101] = {};
    int32 PointsProductMinExponent[101] = {};
    double PointsProductHighValue[101] = {};
    double PointsProductLowValue[101] = {};
    std::array<QString, 101> PointsConditionComment;
    byte CurrentPointsCondition = 1;
    byte ActivePointsConditionCount = 0;
    PointsCondClip PointsConditionClipboard;
    PointsUndo PointsUndoCopy;
    int32 PayoutMin = 0;
    int32 PayoutMax = MaxPayout;

    // Smart reduction.
    byte SmartPoints[9][16] = {};
    byte SmartPointsNormalized[9][16] = {};
    int32 SmartHorseCounts[9][16] = {};
    int32 ChanceSum[9] = {};
    int32 SingleRowCount = 0;         // rows wanted of a random construction ("Antal rader:")
    byte ScaledBetShareMode = 0;      // 1 = the betting column shows "Streck -100"
    int32 ScaledBetShare[9][16] = {};
    byte HorseNameHints = 0;

    // The constructed system.
    RowTable RowStore;
    int32 RowCount = 0;
    int32 CouponCount = 0;
    RowTable SingleRowBackup;
    RowTable SingleRowCopy;
    RowTable CouponMergeTable;  // plane 0: alive flag, planes 1..8: race cells
    int32 SystemHorseShare[9][16] = {};
    byte HorseSharesShown = 0;
    int32 CountOnly = 0;
    int32 AbortRequested = 0;
    byte SystemExists = 0;
    byte SystemCurrent = 0;
    byte IsSingleRowSystem = 0;
    int32 MultiCouponRowCount = 0;
    byte NoCouponWarning = 0;
    // 1 once an editor that clears the results once per activation has cleared them.
    byte ResultsInvalidated = 0;

    // Coupon drop-out: per coupon number 1 = kept in play, anything else dropped;
    // the coupons of the last drop; the coupon number at each position of the
    // list a drop works on; how many coupons the undo and keep-all go over; the
    // coupon the add/remove button acts on.
    byte CouponKept[DropOutMaxCoupon + 4] = {};
    byte CouponDropUndo[DropOutMaxCoupon + 1] = {};
    int32 CouponByPosition[DropOutMaxCoupon + 1] = {};
    int32 DropOutCouponCount = 0;
    int32 DropOutCurrentCoupon = 1;
    // Position counter shared by the two seven-race coupon viewers.
    int32 ViewerStepPosition = 0;

    // Coupon decoding and reserves.
    int32 CurrentCoupon = 0;
    byte CouponMarks[9][16] = {};
    byte CouponReserves[9][3] = {};  // [race][0 count, 1 first, 2 second]
    byte ReserveMode = 1;
    byte OwnReserveOrder[9][16] = {};
    byte FixedReserves[9][3] = {};
    byte ReserveLabelHorse[9][16] = {};
    byte ReserveLabelSlot[9][16] = {};
    byte RebuildReserveRow[9] = {};
    byte RestoreReservePositions = 0;

    // Race-day data.
    std::array<std::array<QString, 16>, 9> HorseName;
    std::array<std::array<QString, 16>, 9> DriverName;
    std::array<std::array<QString, 16>, 9> BetPercentText;
    int32 BetPercent[9][17] = {};
    std::array<std::array<QString, 16>, 9> OddsText;
    int32 OddsValue[9][17] = {};
    std::array<std::array<QString, 16>, 9> TrendText;
    int32 ScratchedFlags[9][17] = {};
    int32 HorsePresent[9][17] = {};
    std::array<std::array<QString, 11>, 9> RaceHeader;
    std::array<std::array<QString, 16>, 9> OddsColumnText;
    // Odds texts as the last loaded system file carried them.
    std::array<std::array<QString, 16>, 9> SavedOddsText;
    QString Turnover;
    QString TrackName;
    QString RaceDate;
    byte BetPercentLoaded = 0;
    byte StartListImported = 0;
    byte ShowOdds = 0;
    byte OwnOrderSeeded = 0;
    byte OwnOrderMode = 1;
    // The start-list window's rows: the pixel top of display row 1..15, the own
    // order (start number at each position; slot 0 is scratch space during a
    // move), the display row of each horse at the last capture, and the points
    // of its hidden points column.
    int32 RowTop[16] = {};
    int32 OwnOrder[9][16] = {};
    int32 DisplayRank[9][17] = {};
    int32 StartListPoints[9][17] = {};

    // Grading.
    byte CorrectRow[9] = {};
    byte Graded = 0;
    byte ReserveOrder[9][16] = {};
    byte ReserveOrderLength[9] = {};
    byte GradingPrintOrientation = 1;
    int32 Payouts[5] = {};          // [3], [2], [1]: kr per row for 7, 6, 5 correct
    int64 RowsByCorrect[9] = {};    // [i]: rows of the system with 8 - i correct
    byte NextRace = 0;
    byte RightsSoFar = 0;
    byte ChanceCorrectRow[9] = {};  // the win-chance window's correct row, races 1..7
    int32 ChanceRowCount = 0;
    std::array<QString, 121> GroupPatternText;  // " a  b  c  d" patterns of the win-chance test
    byte GroupPatternInUse[121] = {};

    // Output settings kept between openings of their windows (1 portrait, 0 landscape).
    byte PrintOrientation = 1;
    byte FyllikupOrientation = 1;
    byte FillStakeSetting = 0;  // the paper-coupon window's hidden "Fylla i insatsen"
};

// Sets every table and value to its start-up default and seeds the generator.
// The configuration is not part of it.
void InitGlobalData(SharedData& d, std::uint32_t seed);
// The same, seeded from the clock.
void InitGlobalData(SharedData& d);
// The other (number-pattern) conditions at their start-up defaults.
void InitOtherConditions(SharedData& d);
// Releases the texts at the end of the run.
void FinalizeGlobalData(SharedData& d);

// The program's one instance.
extern SharedData G;

// Copies one table (an array of any rank, or a value) whole.
template <class T>
void CopyTable(T& to, const T& from)
{
    if constexpr (std::is_array_v<T>)
        std::memcpy(&to, &from, sizeof(T));
    else
        to = from;
}

// Cuts a text to what a short-text slot holds, between characters.
QString ShortText(const QString& s);
