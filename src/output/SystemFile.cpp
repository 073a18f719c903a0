/*
 * Turns the shared system tables into the .V85 line format and reads them back with checks.
 * SystemFileLines walks the tables in a fixed order through Writer, one value a line, with marker
 * lines between blocks. ReadInto walks the same order through Reader, so any change to one walk
 * must be mirrored in the other. Reader throws Stop on a missing line, a non-number, a wrong
 * marker or an out-of-range index, and ReadInto turns that into the result status. ReadSystemFile
 * reads into a staging SharedData and copies it into the live data only when the whole file is
 * Complete.
 */
#include "output/SystemFile.h"

#include <algorithm>
#include <memory>

#include "core/SharedData.h"
#include "output/FileNames.h"

namespace {

// The first line of every file; ReadInto refuses any file whose first line differs.
const QString Signature = QStringLiteral("V86-6");
// Character cap on reading for the system name, the date, horse names and saved odds texts;
// comments use ShortTextMax instead.
constexpr int TextMax = 200;

QString Marker(const char* name) { return QString::fromLatin1(name); }

// One value a line: a line break inside a text would shift every later line.
QString OneLine(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// Appends each value as its own line to the caller's list, which it holds by reference, so the
// list must outlive the Writer.
class Writer {
public:
    explicit Writer(QStringList& lines) : lines_(lines) {}
    void number(long long v) { lines_ << QString::number(v); }
    void text(const QString& t) { lines_ << OneLine(t); }
    // An empty text becomes the placeholder line so that the number of lines stays fixed; the
    // reader maps the placeholder back to an empty string.
    void textOr(const QString& t, const char* placeholder) { lines_ << (t.isEmpty() ? QString::fromLatin1(placeholder) : OneLine(t)); }
    void marker(const char* m) { lines_ << Marker(m); }

private:
    QStringList& lines_;
};

// Thrown to abandon the read; status is Refused or Failed, and error holds a message only for
// Failed.
struct Stop {
    SystemFileStatus status;
    QString error;
};

// Hands out lines in order from next_, which only moves forward; each read takes exactly one line,
// matching one Writer call.
class Reader {
public:
    explicit Reader(const QStringList& lines) : lines_(lines) {}

    const QString& line()
    {
        if (next_ >= lines_.size())
            throw Stop{SystemFileStatus::Failed,
                       QStringLiteral("Rad %1 saknas i filen, som bara har %2 rader.").arg(next_ + 1).arg(lines_.size())};
        return lines_[next_++];
    }
    int number()
    {
        const QString& s = line();
        bool ok = false;
        // Base 10 only. Text, an empty line or a value beyond int range leaves ok false and gives
        // a Failed stop that quotes the line.
        const int v = s.toInt(&ok, 10);
        if (!ok)
            throw Stop{SystemFileStatus::Failed, QStringLiteral("'%1' är inget heltal.").arg(s)};
        return v;
    }
    // A 1-byte field keeps the low eight bits.
    byte byteValue() { return static_cast<byte>(number() & 0xFF); }
    // A value that something indexes by, or counts with, must lie in lo..hi.
    int within(int lo, int hi)
    {
        const int v = number();
        // Out of range is Refused, not Failed, and carries no error text.
        if (v < lo || v > hi)
            throw Stop{SystemFileStatus::Refused, {}};
        return v;
    }
    byte byteWithin(int lo, int hi)
    {
        // The range test sees the truncated byte, so 257 is checked as 1.
        const byte v = byteValue();
        if (v < lo || v > hi)
            throw Stop{SystemFileStatus::Refused, {}};
        return v;
    }
    void marker(const char* m)
    {
        // Takes one line whatever it holds, so a wrong marker line is used up before the refusal.
        if (line() != Marker(m))
            throw Stop{SystemFileStatus::Refused, {}};
    }
    // Unlike marker, it returns the result and lets the caller keep reading.
    bool markerMatches(const char* m) { return line() == Marker(m); }
    QString textOr(const char* placeholder, int max)
    {
        const QString& s = line();
        // With max 200, a 250-character line keeps its first 200 characters.
        return s == QLatin1String(placeholder) ? QString() : s.left(max);
    }

private:
    const QStringList& lines_;
    qsizetype next_ = 0;
};

// Row 0 holds each start number's group; row g flags the members of group g and
// counts them in entry 0. The marking and the constructions index by these
// values, so only a table kept in step is taken.
bool GroupsConsistent(const byte (&hg)[5][17])
{
    // Entry 0 of row 0 belongs to no start number and must stay 0.
    if (hg[0][0] != 0)
        return false;
    for (int h = 1; h <= MaxStartNr; ++h)
        if (hg[0][h] > Groups)
            return false;
    for (int g = 1; g <= Groups; ++g) {
        int members = 0;
        for (int h = 1; h <= MaxStartNr; ++h) {
            // Example: hg[0][3] = 2 requires hg[2][3] = 1 and hg[1][3] = 0, and counts start 3
            // towards hg[2][0].
            if (hg[g][h] != (hg[0][h] == g ? 1 : 0))
                return false;
            members += hg[g][h];
        }
        // A group holding starts 2 and 5 must have 2 in its entry 0.
        if (hg[g][0] != members)
            return false;
    }
    return true;
}

// Entries 1..15 hold each of 1..15 once.
bool IsOrdering(const byte (&order)[16])
{
    bool seen[MaxStartNr + 1] = {};
    for (int i = 1; i <= MaxStartNr; ++i) {
        // The range test comes before the seen lookup, so seen is indexed only inside
        // 1..MaxStartNr.
        if (order[i] < 1 || order[i] > MaxStartNr || seen[order[i]])
            return false;
        seen[order[i]] = true;
    }
    return true;
}

}  // namespace

// True when either switch is exactly 1 or any start 1..MaxStartNr in races 1..Races has a positive
// value; index 0 is not looked at.
bool PointsConditionInUse(const SharedData& d, int c)
{
    if (d.PointsSumActive[c] == 1 || d.PointsProductActive[c] == 1)
        return true;
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            if (d.PointsConditionValues[r][h][c] > 0)
                return true;
    return false;
}

// Builds the file in memory. The order of the calls below is the format, and ReadInto reads it
// back line by line.
QStringList SystemFileLines(const SharedData& d, const SystemFileWindowState& window)
{
    // Clamping keeps the row loop inside the store: a negative count writes no rows, and one above
    // capacity writes capacity rows.
    const int rows = std::clamp(d.RowCount, 0, d.RowStore.capacity());
    QStringList lines;
    // A size hint only; the list still grows past it if needed.
    lines.reserve(11000 + 8 * rows);
    Writer w(lines);

    w.text(Signature);
    w.textOr(d.SystemName, "NN");
    w.textOr(d.SystemDate, "DD");

    for (int i = 0; i <= 4; ++i)
        w.number(d.PairCountForbidden[i]);
    for (int i = 0; i <= 2; ++i)
        w.number(d.TripleCountForbidden[i]);
    for (int i = 0; i <= 2; ++i)
        w.number(d.QuadCountForbidden[i]);
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            w.number(d.SystemHorseShare[r][h]);
    w.number(d.CouponCount);
    // The raw count goes here. The row block later writes the clamped count, which decides how
    // many rows follow.
    w.number(d.RowCount);
    for (int r = 1; r <= Races; ++r)
        for (int row = 0; row <= 4; ++row)
            for (int e = 0; e <= 15; ++e)
                w.number(d.HorseGroups[r][row][e]);
    for (int k = 0; k <= 8; ++k)
        for (int g = 1; g <= Groups; ++g) {
            w.number(d.WinnerCountAllowed[k][g]);
            w.number(d.WinnerCountLocked[k][g]);
        }

    // Marker lines let ReadInto catch a shifted read: a line out of place is refused at the next
    // marker instead of giving wrong values further on.
    w.marker("ktrl 0");
    for (int r = 0; r <= Races; ++r)
        for (int g = 0; g <= Groups; ++g)
            for (int c = 0; c <= MaxConditions; ++c)
                w.number(d.ConditionCells[r][g][c]);
    for (int k = 0; k <= 8; ++k)
        for (int i = 0; i <= MaxConditions; ++i) {
            w.number(d.ConditionCounts[k][i]);
            // Condition 0 has no flag of its own; its place repeats the one before.
            if (i == 0)
                w.number(k == 0 ? 0 : d.ConditionCountDisabled[k - 1][MaxConditions]);
            else
                w.number(d.ConditionCountDisabled[k][i]);
        }
    w.number(d.ReserveMode);
    for (int r = 1; r <= 7; ++r)
        w.text(d.RebuildReserveRow[r] == 1 ? QStringLiteral("Ja") : QStringLiteral("Nej"));

    w.marker("ktrl 1,8");
    w.text(d.RebuildReserveRow[8] == 1 ? QStringLiteral("Ja") : QStringLiteral("Nej"));

    w.marker("ktrl 2");
    for (int r = 1; r <= Races; ++r) {
        for (int i = 1; i <= MaxStartNr; ++i) {
            w.number(d.ReserveLabelSlot[r][i]);
            w.number(d.ReserveLabelHorse[r][i]);
            w.number(d.OwnReserveOrder[r][i]);
        }
        w.number(d.FixedReserves[r][1]);
        w.number(d.FixedReserves[r][2]);
    }

    w.marker("ktrl 3");
    w.text(window.rowSummary);
    w.text(window.singleCouponRows);
    w.text(window.horseCount);
    // Always four lines, JA or NEJ, in the order of window.switches.
    for (bool on : window.switches)
        w.text(on ? QStringLiteral("JA") : QStringLiteral("NEJ"));
    w.number(d.PayoutMin);
    w.number(d.PayoutMax);
    w.number(d.StartNrCondUsedCount);
    for (int c = 1; c <= MaxConditions; ++c)
        w.number(d.StartNrCondUsed[c]);

    w.marker("ktrl 4");
    for (int c = 1; c <= MaxConditions; ++c) {
        // Only conditions flagged exactly 1 get their three tables. ReadInto skips the same
        // conditions using the flags it has just read, so the flags must come before this block.
        if (d.StartNrCondUsed[c] != 1)
            continue;
        for (int k = 0; k <= 8; ++k)
            w.number(d.StartNrCondForbidden[k][c]);
        for (int k = 0; k <= 8; ++k)
            w.number(d.StartNrCondDisabled[k][c]);
        for (int r = 0; r <= Races; ++r)
            for (int h = 0; h <= MaxStartNr; ++h)
                w.number(d.StartNrCondMarks[r][h][c]);
    }

    w.marker("ktrl 5");
    w.number(d.ActivePointsConditionCount);
    for (int c = 1; c <= MaxConditions; ++c)
        w.number(d.PointsConditionActive[c]);
    // The in-use flags are computed once, then both written and used to pick which conditions'
    // sums and values follow, keeping the flags and the detail block in step.
    bool inUse[MaxConditions + 1] = {};
    for (int c = 1; c <= MaxConditions; ++c) {
        inUse[c] = PointsConditionInUse(d, c);
        w.number(inUse[c] ? 1 : 0);
    }
    for (int c = 1; c <= MaxConditions; ++c) {
        if (!inUse[c])
            continue;
        // Max before min, then a value for each race 1..Races and start 1..MaxStartNr.
        w.number(d.PointsSumMax[c]);
        w.number(d.PointsSumMin[c]);
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h)
                w.number(d.PointsConditionValues[r][h][c]);
    }

    w.marker("ktrl 6");
    for (int h = 1; h <= MaxStartNr; ++h)
        for (int k = 0; k <= 8; ++k)
            w.number(d.NumberCountForbidden[h][k]);
    for (int h = 1; h <= MaxStartNr; ++h)
        for (int s = 1; s <= NumberGroupSlots; ++s)
            w.number(d.NumberGroupMembers[h][s]);
    for (int s = 1; s <= NumberGroupSlots; ++s) {
        w.number(d.NumberGroupMax[s]);
        w.number(d.NumberGroupMin[s]);
        w.number(d.NumberGroupRequire[s]);
        w.number(d.NumberGroupRemove[s]);
    }
    w.number(d.NumberGroupCount);

    w.marker("ktrl 7");
    for (int c = 1; c <= MaxConditions; ++c) {
        w.number(d.PointsSumActive[c]);
        w.number(d.PointsProductActive[c]);
        w.number(d.PointsSumRequire[c]);
        w.number(d.PointsProductRequire[c]);
        w.number(d.PointsProductMinMantissa[c]);
        w.number(d.PointsProductMaxMantissa[c]);
        w.number(d.PointsProductMinExponent[c]);
        w.number(d.PointsProductMaxExponent[c]);
        w.number(d.StartNrCondActive[c]);
    }

    w.marker("ktrl 8");
    for (int i = 1; i <= 8; ++i)
        w.number(d.SameNumberForbidden[i]);
    for (int i = 0; i <= 8; ++i)
        w.number(d.OddCountForbidden[i]);
    for (int i = 1; i <= 4; ++i)
        w.number(d.PairRule[i]);

    w.marker("ktrl 9");
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            w.number(d.SmartPoints[r][h]);
            w.number(d.SmartPointsNormalized[r][h]);
        }
    for (int r = 1; r <= Races; ++r)
        w.number(d.ChanceSum[r]);
    // The clamped count: exactly this many values follow for each race.
    w.number(rows);
    for (int r = 1; r <= Races; ++r) {
        // Each race has its own column; entries 1..rows are written and index 0 is left out.
        const int32* column = d.RowStore[r];
        for (int i = 1; i <= rows; ++i)
            w.number(column[i]);
    }

    w.marker("ktrl 10");
    for (int c = 1; c <= MaxConditions; ++c) {
        w.textOr(d.StartNrCondComment[c], "0");
        w.textOr(d.PointsConditionComment[c], "0");
    }
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            w.number(d.ScratchedFlags[r][h]);
            w.number(d.HorsePresent[r][h]);
            w.number(d.BetPercent[r][h]);
            w.textOr(d.HorseName[r][h], "0");
            // The driver name has no placeholder, so an empty name writes an empty line.
            w.text(d.DriverName[r][h]);
            w.textOr(d.SavedOddsText[r][h], "0");
        }

    w.marker("ktrl 11");
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            w.number(d.SmartHorseCounts[r][h]);
    return lines;
}

namespace {

// Every table the file carries, but the rows.
void CopyCarriedTables(const SharedData& from, SharedData& to)
{
    // Used both to seed the staging copy and to apply it, so a table added to the format must also
    // be added here, or it is neither kept nor applied.
    CopyTable(to.SystemName, from.SystemName);
    CopyTable(to.SystemDate, from.SystemDate);
    CopyTable(to.PairCountForbidden, from.PairCountForbidden);
    CopyTable(to.TripleCountForbidden, from.TripleCountForbidden);
    CopyTable(to.QuadCountForbidden, from.QuadCountForbidden);
    CopyTable(to.SystemHorseShare, from.SystemHorseShare);
    CopyTable(to.CouponCount, from.CouponCount);
    CopyTable(to.RowCount, from.RowCount);
    CopyTable(to.HorseGroups, from.HorseGroups);
    CopyTable(to.WinnerCountAllowed, from.WinnerCountAllowed);
    CopyTable(to.WinnerCountLocked, from.WinnerCountLocked);
    CopyTable(to.ConditionCells, from.ConditionCells);
    CopyTable(to.ConditionCounts, from.ConditionCounts);
    CopyTable(to.ConditionCountDisabled, from.ConditionCountDisabled);
    CopyTable(to.ReserveMode, from.ReserveMode);
    CopyTable(to.RebuildReserveRow, from.RebuildReserveRow);
    CopyTable(to.ReserveLabelSlot, from.ReserveLabelSlot);
    CopyTable(to.ReserveLabelHorse, from.ReserveLabelHorse);
    CopyTable(to.OwnReserveOrder, from.OwnReserveOrder);
    CopyTable(to.FixedReserves, from.FixedReserves);
    CopyTable(to.PayoutMin, from.PayoutMin);
    CopyTable(to.PayoutMax, from.PayoutMax);
    CopyTable(to.StartNrCondUsedCount, from.StartNrCondUsedCount);
    CopyTable(to.StartNrCondUsed, from.StartNrCondUsed);
    CopyTable(to.StartNrCondForbidden, from.StartNrCondForbidden);
    CopyTable(to.StartNrCondDisabled, from.StartNrCondDisabled);
    CopyTable(to.StartNrCondMarks, from.StartNrCondMarks);
    CopyTable(to.ActivePointsConditionCount, from.ActivePointsConditionCount);
    CopyTable(to.PointsConditionActive, from.PointsConditionActive);
    CopyTable(to.PointsSumMax, from.PointsSumMax);
    CopyTable(to.PointsSumMin, from.PointsSumMin);
    CopyTable(to.PointsConditionValues, from.PointsConditionValues);
    CopyTable(to.NumberCountForbidden, from.NumberCountForbidden);
    CopyTable(to.NumberGroupMembers, from.NumberGroupMembers);
    CopyTable(to.NumberGroupMax, from.NumberGroupMax);
    CopyTable(to.NumberGroupMin, from.NumberGroupMin);
    CopyTable(to.NumberGroupRequire, from.NumberGroupRequire);
    CopyTable(to.NumberGroupRemove, from.NumberGroupRemove);
    CopyTable(to.NumberGroupCount, from.NumberGroupCount);
    CopyTable(to.PointsSumActive, from.PointsSumActive);
    CopyTable(to.PointsProductActive, from.PointsProductActive);
    CopyTable(to.PointsSumRequire, from.PointsSumRequire);
    CopyTable(to.PointsProductRequire, from.PointsProductRequire);
    CopyTable(to.PointsProductMinMantissa, from.PointsProductMinMantissa);
    CopyTable(to.PointsProductMaxMantissa, from.PointsProductMaxMantissa);
    CopyTable(to.PointsProductMinExponent, from.PointsProductMinExponent);
    CopyTable(to.PointsProductMaxExponent, from.PointsProductMaxExponent);
    CopyTable(to.StartNrCondActive, from.StartNrCondActive);
    CopyTable(to.SameNumberForbidden, from.SameNumberForbidden);
    CopyTable(to.OddCountForbidden, from.OddCountForbidden);
    CopyTable(to.PairRule, from.PairRule);
    CopyTable(to.SmartPoints, from.SmartPoints);
    CopyTable(to.SmartPointsNormalized, from.SmartPointsNormalized);
    CopyTable(to.ChanceSum, from.ChanceSum);
    CopyTable(to.StartNrCondComment, from.StartNrCondComment);
    CopyTable(to.PointsConditionComment, from.PointsConditionComment);
    CopyTable(to.ScratchedFlags, from.ScratchedFlags);
    CopyTable(to.HorsePresent, from.HorsePresent);
    CopyTable(to.BetPercent, from.BetPercent);
    CopyTable(to.HorseName, from.HorseName);
    CopyTable(to.DriverName, from.DriverName);
    CopyTable(to.SavedOddsText, from.SavedOddsText);
    CopyTable(to.SmartHorseCounts, from.SmartHorseCounts);
}

// Reads the lines into d, storing each value as it is read.
SystemFileReadResult ReadInto(SharedData& d, const QStringList& lines)
{
    // Starts as Complete with horseCountsRead false; only a caught Stop changes the status.
    SystemFileReadResult result;
    Reader in(lines);
    // Both row counts are checked against the staging store's capacity, which ReadSystemFile makes
    // equal to the live store's.
    const int capacity = d.RowStore.capacity();
    try {
        // An empty file has no signature either.
        if (lines.isEmpty() || in.line() != Signature)
            throw Stop{SystemFileStatus::Refused, {}};
        // Name and date are the only texts before the first marker; a placeholder line reads as
        // empty.
        d.SystemName = in.textOr("NN", TextMax);
        d.SystemDate = in.textOr("DD", TextMax);

        for (int i = 0; i <= 4; ++i)
            d.PairCountForbidden[i] = in.number();
        for (int i = 0; i <= 2; ++i)
            d.TripleCountForbidden[i] = in.number();
        for (int i = 0; i <= 2; ++i)
            d.QuadCountForbidden[i] = in.number();
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h)
                d.SystemHorseShare[r][h] = in.number();
        // Both counts bound loops over the row store.
        d.CouponCount = in.within(0, capacity);
        // This first RowCount is range-checked and later overwritten by the count in the row
        // block.
        d.RowCount = in.within(0, capacity);
        {
            // Groups go into a scratch table and are copied into d only after every race passes
            // GroupsConsistent, so a bad race leaves HorseGroups untouched.
            byte groups[9][5][17] = {};
            for (int r = 1; r <= Races; ++r)
                for (int row = 0; row <= 4; ++row)
                    for (int e = 0; e <= 15; ++e)
                        groups[r][row][e] = in.byteValue();
            for (int r = 1; r <= Races; ++r)
                if (!GroupsConsistent(groups[r]))
                    throw Stop{SystemFileStatus::Refused, {}};
            for (int r = 1; r <= Races; ++r)
                for (int row = 0; row <= 4; ++row)
                    for (int e = 0; e <= 15; ++e)
                        d.HorseGroups[r][row][e] = groups[r][row][e];
        }
        for (int k = 0; k <= 8; ++k)
            for (int g = 1; g <= Groups; ++g) {
                d.WinnerCountAllowed[k][g] = in.byteValue();
                d.WinnerCountLocked[k][g] = in.byteValue();
            }

        in.marker("ktrl 0");
        for (int r = 0; r <= Races; ++r)
            for (int g = 0; g <= Groups; ++g)
                for (int c = 0; c <= MaxConditions; ++c)
                    d.ConditionCells[r][g][c] = in.byteValue();
        for (int k = 0; k <= 8; ++k)
            for (int i = 0; i <= MaxConditions; ++i) {
                d.ConditionCounts[k][i] = in.byteValue();
                // Each condition index has a disabled line; the one at index 0 is read to keep the
                // position and then dropped.
                const byte disabled = in.byteValue();
                if (i > 0)
                    d.ConditionCountDisabled[k][i] = disabled;
            }
        // The reserve rule picks the decoding's branch; any other value plays no reserves.
        d.ReserveMode = in.byteWithin(1, 4);
        for (int r = 1; r <= 7; ++r)
            d.RebuildReserveRow[r] = in.line() == QLatin1String("Ja") ? 1 : 0;

        in.marker("ktrl 1,8");
        d.RebuildReserveRow[8] = in.line() == QLatin1String("Ja") ? 1 : 0;

        // Reserve labels, orders and fixed reserves name start numbers that the
        // reserves window and the decoding look up.
        in.marker("ktrl 2");
        for (int r = 1; r <= Races; ++r) {
            for (int i = 1; i <= MaxStartNr; ++i) {
                // Labels and order entries must be start numbers 1..MaxStartNr; only the fixed
                // reserves below may also be 0.
                d.ReserveLabelSlot[r][i] = in.byteWithin(1, MaxStartNr);
                d.ReserveLabelHorse[r][i] = in.byteWithin(1, MaxStartNr);
                d.OwnReserveOrder[r][i] = in.byteWithin(1, MaxStartNr);
            }
            // A number twice in the order would play the same reserve twice.
            if (!IsOrdering(d.OwnReserveOrder[r]))
                throw Stop{SystemFileStatus::Refused, {}};
            d.FixedReserves[r][1] = in.byteWithin(0, MaxStartNr);
            d.FixedReserves[r][2] = in.byteWithin(0, MaxStartNr);
        }

        in.marker("ktrl 3");
        // The captions are stored as read, with no length cap.
        result.window.rowSummary = in.line();
        result.window.singleCouponRows = in.line();
        result.window.horseCount = in.line();
        for (bool& on : result.window.switches)
            on = in.line() == QLatin1String("JA");
        d.PayoutMin = in.number();
        d.PayoutMax = in.number();
        d.StartNrCondUsedCount = in.within(0, MaxConditions);
        for (int c = 1; c <= MaxConditions; ++c)
            d.StartNrCondUsed[c] = in.byteValue();

        in.marker("ktrl 4");
        for (int c = 1; c <= MaxConditions; ++c) {
            // Conditions whose flag is not 1 keep the values seeded from the present system.
            if (d.StartNrCondUsed[c] != 1)
                continue;
            for (int k = 0; k <= 8; ++k)
                d.StartNrCondForbidden[k][c] = in.byteValue();
            for (int k = 0; k <= 8; ++k)
                d.StartNrCondDisabled[k][c] = in.byteValue();
            for (int r = 0; r <= Races; ++r)
                for (int h = 0; h <= MaxStartNr; ++h)
                    d.StartNrCondMarks[r][h][c] = in.byteValue();
        }

        in.marker("ktrl 5");
        d.ActivePointsConditionCount = in.byteValue();
        for (int c = 1; c <= MaxConditions; ++c)
            d.PointsConditionActive[c] = in.number();
        bool inUse[MaxConditions + 1] = {};
        for (int c = 1; c <= MaxConditions; ++c)
            inUse[c] = in.byteValue() == 1;
        for (int c = 1; c <= MaxConditions; ++c) {
            if (!inUse[c])
                continue;
            // Conditions that are skipped keep their present sums and values from the staging
            // seed.
            d.PointsSumMax[c] = in.number();
            d.PointsSumMin[c] = in.number();
            for (int r = 1; r <= Races; ++r)
                for (int h = 1; h <= MaxStartNr; ++h)
                    d.PointsConditionValues[r][h][c] = in.byteValue();
        }

        in.marker("ktrl 6");
        for (int h = 1; h <= MaxStartNr; ++h)
            for (int k = 0; k <= 8; ++k)
                d.NumberCountForbidden[h][k] = in.byteValue();
        for (int h = 1; h <= MaxStartNr; ++h)
            for (int s = 1; s <= NumberGroupSlots; ++s)
                d.NumberGroupMembers[h][s] = in.byteValue();
        for (int s = 1; s <= NumberGroupSlots; ++s) {
            d.NumberGroupMax[s] = in.byteValue();
            d.NumberGroupMin[s] = in.byteValue();
            d.NumberGroupRequire[s] = in.byteValue();
            d.NumberGroupRemove[s] = in.byteValue();
        }
        // The number of slots in force bounds loops over the 20 slots.
        d.NumberGroupCount = in.byteWithin(0, NumberGroupSlots);

        in.marker("ktrl 7");
        for (int c = 1; c <= MaxConditions; ++c) {
            d.PointsSumActive[c] = in.number();
            d.PointsProductActive[c] = in.number();
            d.PointsSumRequire[c] = in.number();
            d.PointsProductRequire[c] = in.number();
            d.PointsProductMinMantissa[c] = in.number();
            d.PointsProductMaxMantissa[c] = in.number();
            d.PointsProductMinExponent[c] = in.number();
            d.PointsProductMaxExponent[c] = in.number();
            d.StartNrCondActive[c] = in.byteValue();
        }

        in.marker("ktrl 8");
        for (int i = 1; i <= 8; ++i)
            d.SameNumberForbidden[i] = in.number();
        for (int i = 0; i <= 8; ++i)
            d.OddCountForbidden[i] = in.number();
        for (int i = 1; i <= 4; ++i)
            d.PairRule[i] = in.number();

        in.marker("ktrl 9");
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h) {
                d.SmartPoints[r][h] = in.byteValue();
                d.SmartPointsNormalized[r][h] = in.byteValue();
            }
        for (int r = 1; r <= Races; ++r)
            d.ChanceSum[r] = in.number();
        // The row count fixes how many lines follow and where they go.
        d.RowCount = in.within(0, capacity);
        // Coupons are the first rows of the store; more coupons than rows would
        // send every consumer past the system.
        if (d.CouponCount > d.RowCount)
            throw Stop{SystemFileStatus::Refused, {}};
        // Only entries 1..RowCount of each column are filled, and ReadSystemFile copies back just
        // that many.
        for (int r = 1; r <= Races; ++r) {
            int32* column = d.RowStore[r];
            for (int i = 1; i <= d.RowCount; ++i)
                column[i] = in.number();
        }

        in.marker("ktrl 10");
        for (int c = 1; c <= MaxConditions; ++c) {
            // Comments are cut to ShortTextMax; the horse texts below are cut to TextMax.
            d.StartNrCondComment[c] = in.textOr("0", ShortTextMax);
            d.PointsConditionComment[c] = in.textOr("0", ShortTextMax);
        }
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h) {
                d.ScratchedFlags[r][h] = in.number();
                d.HorsePresent[r][h] = in.number();
                d.BetPercent[r][h] = in.number();
                d.HorseName[r][h] = in.textOr("0", TextMax);
                // The driver name has no placeholder and no length cap.
                d.DriverName[r][h] = in.line();
                d.SavedOddsText[r][h] = in.textOr("0", TextMax);
            }

        // A misspelt last marker still lets its counts be read before the refusal.
        const bool lastMarkerMatches = in.markerMatches("ktrl 11");
        // Set before the loop and cleared by a Stop from it. So when the marker matched, a file
        // ending inside or right after this block is still Complete, with horseCountsRead false
        // and the counts read so far kept.
        result.horseCountsRead = true;
        try {
            for (int r = 1; r <= Races; ++r)
                for (int h = 1; h <= MaxStartNr; ++h)
                    d.SmartHorseCounts[r][h] = in.number();
        } catch (const Stop&) {
            result.horseCountsRead = false;
        }
        // The refusal comes only after the counts, so a misspelt marker gives Refused whatever the
        // counts held.
        if (!lastMarkerMatches)
            throw Stop{SystemFileStatus::Refused, {}};
    } catch (const Stop& stop) {
        // Values stored before the Stop stay in d, which here is the staging copy.
        result.status = stop.status;
        result.error = stop.error;
    }
    return result;
}

}  // namespace

SystemFileReadResult ReadSystemFile(SharedData& d, const QStringList& lines, const std::function<void()>& beforeApply)
{
    // What the file leaves out keeps the present values, so the staging copy starts from them.
    auto staged = std::make_unique<SharedData>(d.RowStore.capacity());
    // Rows are not seeded; only those the file lists are copied back.
    CopyCarriedTables(d, *staged);
    const SystemFileReadResult result = ReadInto(*staged, lines);
    if (result.status != SystemFileStatus::Complete)
        return result;
    // Runs only after a Complete read and before any table is overwritten, so whatever it resets
    // in d is then replaced for every carried table.
    if (beforeApply)
        beforeApply();
    CopyCarriedTables(*staged, d);
    for (int r = 1; r <= Races; ++r)
        std::copy_n(staged->RowStore[r] + 1, staged->RowCount, d.RowStore[r] + 1);
    return result;
}

QString SystemFilePath(const QString& chosen)
{
    // The first cut limits the input and the second the result: "d/plan.txt" becomes "d/plan.V85".
    return (PathWithoutExtension(chosen.left(200)) + QStringLiteral(".V85")).left(200);
}
