#pragma once
// The system file line by line, written to any line sink and read from any
// line source. The program streams bytes (SystemFile.cpp); the benchmark also
// runs the layout over a list of lines, as the file was once handled.
//
// A sink has number(v), text(t) for a text already on one line, and ascii(s)
// for a fixed text. A source has atEnd(), line() (the next line as text),
// lineIs(s) (whether the next line is exactly the fixed text s) and number()
// (the next line as a whole number); each of the last three takes one line and
// throws Stop when the file has ended or the line is not a number. A source may
// also have numbers(out, n), n lines as numbers in a row, for the rows.

#include <QString>

#include <algorithm>

#include "core/SharedData.h"
#include "output/SystemFile.h"

namespace SystemFileLayout {

constexpr int TextMax = 200;

struct Stop {
    SystemFileStatus status;
    QString error;
};

inline Stop Refusal() { return Stop{SystemFileStatus::Refused, {}}; }
QString NotANumberText(const QString& line);
QString MissingLineText(qint64 line, qint64 lines);

// One value a line: a line break inside a text would shift every later line.
QString OneLine(QString text);
// HorseGroups of one race with its group codes and memberships in step.
bool GroupsConsistent(const byte (&groups)[5][17]);
// Entries 1..15 hold each of 1..15 once.
bool IsOrdering(const byte (&order)[16]);

template <class In>
byte ByteValue(In& in)
{
    // A 1-byte field keeps the low eight bits.
    return static_cast<byte>(in.number() & 0xFF);
}

// A value that something indexes by, or counts with, must lie in lo..hi.
template <class In>
int Within(In& in, int lo, int hi)
{
    const int v = in.number();
    if (v < lo || v > hi)
        throw Refusal();
    return v;
}

template <class In>
byte ByteWithin(In& in, int lo, int hi)
{
    const byte v = ByteValue(in);
    if (v < lo || v > hi)
        throw Refusal();
    return v;
}

template <class In>
void Marker(In& in, const char* marker)
{
    if (!in.lineIs(marker))
        throw Refusal();
}

template <class In>
QString TextOr(In& in, const char* placeholder, int max)
{
    const QString s = in.line();
    return s == QLatin1String(placeholder) ? QString() : s.left(max);
}

template <class Out>
void TextOr(Out& w, const QString& text, const char* placeholder)
{
    if (text.isEmpty())
        w.ascii(placeholder);
    else
        w.text(OneLine(text));
}

template <class Out>
void Write(const SharedData& d, const SystemFileWindowState& window, Out& w)
{
    const int rows = std::clamp(d.RowCount, 0, d.RowStore.capacity());

    w.ascii("V86-6");
    TextOr(w, d.SystemName, "NN");
    TextOr(w, d.SystemDate, "DD");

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

    w.ascii("ktrl 0");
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
        w.ascii(d.RebuildReserveRow[r] == 1 ? "Ja" : "Nej");

    w.ascii("ktrl 1,8");
    w.ascii(d.RebuildReserveRow[8] == 1 ? "Ja" : "Nej");

    w.ascii("ktrl 2");
    for (int r = 1; r <= Races; ++r) {
        for (int i = 1; i <= MaxStartNr; ++i) {
            w.number(d.ReserveLabelSlot[r][i]);
            w.number(d.ReserveLabelHorse[r][i]);
            w.number(d.OwnReserveOrder[r][i]);
        }
        w.number(d.FixedReserves[r][1]);
        w.number(d.FixedReserves[r][2]);
    }

    w.ascii("ktrl 3");
    w.text(OneLine(window.rowSummary));
    w.text(OneLine(window.singleCouponRows));
    w.text(OneLine(window.horseCount));
    for (bool on : window.switches)
        w.ascii(on ? "JA" : "NEJ");
    w.number(d.PayoutMin);
    w.number(d.PayoutMax);
    w.number(d.StartNrCondUsedCount);
    for (int c = 1; c <= MaxConditions; ++c)
        w.number(d.StartNrCondUsed[c]);

    w.ascii("ktrl 4");
    for (int c = 1; c <= MaxConditions; ++c) {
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

    w.ascii("ktrl 5");
    w.number(d.ActivePointsConditionCount);
    for (int c = 1; c <= MaxConditions; ++c)
        w.number(d.PointsConditionActive[c]);
    bool inUse[MaxConditions + 1] = {};
    for (int c = 1; c <= MaxConditions; ++c) {
        inUse[c] = PointsConditionInUse(d, c);
        w.number(inUse[c] ? 1 : 0);
    }
    for (int c = 1; c <= MaxConditions; ++c) {
        if (!inUse[c])
            continue;
        w.number(d.PointsSumMax[c]);
        w.number(d.PointsSumMin[c]);
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h)
                w.number(d.PointsConditionValues[r][h][c]);
    }

    w.ascii("ktrl 6");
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

    w.ascii("ktrl 7");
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

    w.ascii("ktrl 8");
    for (int i = 1; i <= 8; ++i)
        w.number(d.SameNumberForbidden[i]);
    for (int i = 0; i <= 8; ++i)
        w.number(d.OddCountForbidden[i]);
    for (int i = 1; i <= 4; ++i)
        w.number(d.PairRule[i]);

    w.ascii("ktrl 9");
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            w.number(d.SmartPoints[r][h]);
            w.number(d.SmartPointsNormalized[r][h]);
        }
    for (int r = 1; r <= Races; ++r)
        w.number(d.ChanceSum[r]);
    w.number(rows);
    for (int r = 1; r <= Races; ++r) {
        const int32* column = d.RowStore[r];
        for (int i = 1; i <= rows; ++i)
            w.number(column[i]);
    }

    w.ascii("ktrl 10");
    for (int c = 1; c <= MaxConditions; ++c) {
        TextOr(w, d.StartNrCondComment[c], "0");
        TextOr(w, d.PointsConditionComment[c], "0");
    }
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            w.number(d.ScratchedFlags[r][h]);
            w.number(d.HorsePresent[r][h]);
            w.number(d.BetPercent[r][h]);
            TextOr(w, d.HorseName[r][h], "0");
            w.text(OneLine(d.DriverName[r][h]));
            TextOr(w, d.SavedOddsText[r][h], "0");
        }

    w.ascii("ktrl 11");
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            w.number(d.SmartHorseCounts[r][h]);
}

// Reads into d, storing each value as it is read; a Stop ends the reading there.
template <class In>
SystemFileReadResult Read(SharedData& d, In& in)
{
    SystemFileReadResult result;
    const int capacity = d.RowStore.capacity();
    try {
        // An empty file has no signature either.
        if (in.atEnd() || !in.lineIs("V86-6"))
            throw Refusal();
        d.SystemName = TextOr(in, "NN", TextMax);
        d.SystemDate = TextOr(in, "DD", TextMax);

        for (int i = 0; i <= 4; ++i)
            d.PairCountForbidden[i] = in.number();
        for (int i = 0; i <= 2; ++i)
            d.TripleCountForbidden[i] = in.number();
        for (int i = 0; i <= 2; ++i)
            d.QuadCountForbidden[i] = in.number();
        // Shares and betting percentages are whole percents; the views and fills sum them.
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h)
                d.SystemHorseShare[r][h] = Within(in, 0, 100);
        // Both counts bound loops over the row store.
        d.CouponCount = Within(in, 0, capacity);
        d.RowCount = Within(in, 0, capacity);
        {
            byte groups[9][5][17] = {};
            for (int r = 1; r <= Races; ++r)
                for (int row = 0; row <= 4; ++row)
                    for (int e = 0; e <= 15; ++e)
                        groups[r][row][e] = ByteValue(in);
            for (int r = 1; r <= Races; ++r)
                if (!GroupsConsistent(groups[r]))
                    throw Refusal();
            for (int r = 1; r <= Races; ++r)
                for (int row = 0; row <= 4; ++row)
                    for (int e = 0; e <= 15; ++e)
                        d.HorseGroups[r][row][e] = groups[r][row][e];
        }
        for (int k = 0; k <= 8; ++k)
            for (int g = 1; g <= Groups; ++g) {
                d.WinnerCountAllowed[k][g] = ByteValue(in);
                d.WinnerCountLocked[k][g] = ByteValue(in);
            }

        Marker(in, "ktrl 0");
        for (int r = 0; r <= Races; ++r)
            for (int g = 0; g <= Groups; ++g)
                for (int c = 0; c <= MaxConditions; ++c)
                    d.ConditionCells[r][g][c] = ByteValue(in);
        for (int k = 0; k <= 8; ++k)
            for (int i = 0; i <= MaxConditions; ++i) {
                d.ConditionCounts[k][i] = ByteValue(in);
                const byte disabled = ByteValue(in);
                if (i > 0)
                    d.ConditionCountDisabled[k][i] = disabled;
            }
        // The reserve rule picks the decoding's branch; any other value plays no reserves.
        d.ReserveMode = ByteWithin(in, 1, 4);
        for (int r = 1; r <= 7; ++r)
            d.RebuildReserveRow[r] = in.lineIs("Ja") ? 1 : 0;

        Marker(in, "ktrl 1,8");
        d.RebuildReserveRow[8] = in.lineIs("Ja") ? 1 : 0;

        // Reserve labels, orders and fixed reserves name start numbers that the
        // reserves window and the decoding look up.
        Marker(in, "ktrl 2");
        for (int r = 1; r <= Races; ++r) {
            for (int i = 1; i <= MaxStartNr; ++i) {
                d.ReserveLabelSlot[r][i] = ByteWithin(in, 1, MaxStartNr);
                d.ReserveLabelHorse[r][i] = ByteWithin(in, 1, MaxStartNr);
                d.OwnReserveOrder[r][i] = ByteWithin(in, 1, MaxStartNr);
            }
            // A number twice in the order would play the same reserve twice.
            if (!IsOrdering(d.OwnReserveOrder[r]))
                throw Refusal();
            d.FixedReserves[r][1] = ByteWithin(in, 0, MaxStartNr);
            d.FixedReserves[r][2] = ByteWithin(in, 0, MaxStartNr);
        }

        Marker(in, "ktrl 3");
        result.window.rowSummary = in.line();
        result.window.singleCouponRows = in.line();
        result.window.horseCount = in.line();
        for (bool& on : result.window.switches)
            on = in.lineIs("JA");
        d.PayoutMin = in.number();
        d.PayoutMax = in.number();
        d.StartNrCondUsedCount = Within(in, 0, MaxConditions);
        for (int c = 1; c <= MaxConditions; ++c)
            d.StartNrCondUsed[c] = ByteValue(in);

        Marker(in, "ktrl 4");
        for (int c = 1; c <= MaxConditions; ++c) {
            if (d.StartNrCondUsed[c] != 1)
                continue;
            for (int k = 0; k <= 8; ++k)
                d.StartNrCondForbidden[k][c] = ByteValue(in);
            for (int k = 0; k <= 8; ++k)
                d.StartNrCondDisabled[k][c] = ByteValue(in);
            for (int r = 0; r <= Races; ++r)
                for (int h = 0; h <= MaxStartNr; ++h)
                    d.StartNrCondMarks[r][h][c] = ByteValue(in);
        }

        Marker(in, "ktrl 5");
        d.ActivePointsConditionCount = ByteValue(in);
        for (int c = 1; c <= MaxConditions; ++c)
            d.PointsConditionActive[c] = in.number();
        bool inUse[MaxConditions + 1] = {};
        for (int c = 1; c <= MaxConditions; ++c)
            inUse[c] = ByteValue(in) == 1;
        for (int c = 1; c <= MaxConditions; ++c) {
            if (!inUse[c])
                continue;
            d.PointsSumMax[c] = in.number();
            d.PointsSumMin[c] = in.number();
            for (int r = 1; r <= Races; ++r)
                for (int h = 1; h <= MaxStartNr; ++h)
                    d.PointsConditionValues[r][h][c] = ByteValue(in);
        }

        Marker(in, "ktrl 6");
        for (int h = 1; h <= MaxStartNr; ++h)
            for (int k = 0; k <= 8; ++k)
                d.NumberCountForbidden[h][k] = ByteValue(in);
        for (int h = 1; h <= MaxStartNr; ++h)
            for (int s = 1; s <= NumberGroupSlots; ++s)
                d.NumberGroupMembers[h][s] = ByteValue(in);
        for (int s = 1; s <= NumberGroupSlots; ++s) {
            d.NumberGroupMax[s] = ByteValue(in);
            d.NumberGroupMin[s] = ByteValue(in);
            d.NumberGroupRequire[s] = ByteValue(in);
            d.NumberGroupRemove[s] = ByteValue(in);
        }
        // The number of slots in force bounds loops over the 20 slots.
        d.NumberGroupCount = ByteWithin(in, 0, NumberGroupSlots);

        Marker(in, "ktrl 7");
        for (int c = 1; c <= MaxConditions; ++c) {
            d.PointsSumActive[c] = in.number();
            d.PointsProductActive[c] = in.number();
            d.PointsSumRequire[c] = in.number();
            d.PointsProductRequire[c] = in.number();
            d.PointsProductMinMantissa[c] = in.number();
            d.PointsProductMaxMantissa[c] = in.number();
            d.PointsProductMinExponent[c] = in.number();
            d.PointsProductMaxExponent[c] = in.number();
            d.StartNrCondActive[c] = ByteValue(in);
        }

        Marker(in, "ktrl 8");
        for (int i = 1; i <= 8; ++i)
            d.SameNumberForbidden[i] = in.number();
        for (int i = 0; i <= 8; ++i)
            d.OddCountForbidden[i] = in.number();
        for (int i = 1; i <= 4; ++i)
            d.PairRule[i] = in.number();

        Marker(in, "ktrl 9");
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h) {
                d.SmartPoints[r][h] = ByteValue(in);
                d.SmartPointsNormalized[r][h] = ByteValue(in);
            }
        for (int r = 1; r <= Races; ++r)
            d.ChanceSum[r] = in.number();
        // The row count fixes how many lines follow and where they go.
        d.RowCount = Within(in, 0, capacity);
        // Coupons are the first rows of the store; more coupons than rows would
        // send every consumer past the system.
        if (d.CouponCount > d.RowCount)
            throw Refusal();
        for (int r = 1; r <= Races; ++r) {
            int32* column = d.RowStore[r];
            if constexpr (requires { in.numbers(column, d.RowCount); }) {
                in.numbers(column + 1, d.RowCount);
            } else {
                for (int i = 1; i <= d.RowCount; ++i)
                    column[i] = in.number();
            }
        }

        Marker(in, "ktrl 10");
        for (int c = 1; c <= MaxConditions; ++c) {
            d.StartNrCondComment[c] = TextOr(in, "0", ShortTextMax);
            d.PointsConditionComment[c] = TextOr(in, "0", ShortTextMax);
        }
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h) {
                d.ScratchedFlags[r][h] = in.number();
                d.HorsePresent[r][h] = in.number();
                d.BetPercent[r][h] = Within(in, 0, 100);
                d.HorseName[r][h] = TextOr(in, "0", TextMax);
                d.DriverName[r][h] = in.line();
                d.SavedOddsText[r][h] = TextOr(in, "0", TextMax);
            }

        // A misspelt last marker still lets its counts be read before the refusal.
        const bool lastMarkerMatches = in.lineIs("ktrl 11");
        result.horseCountsRead = true;
        try {
            for (int r = 1; r <= Races; ++r)
                for (int h = 1; h <= MaxStartNr; ++h)
                    d.SmartHorseCounts[r][h] = in.number();
        } catch (const Stop&) {
            result.horseCountsRead = false;
        }
        if (!lastMarkerMatches)
            throw Refusal();
    } catch (const Stop& stop) {
        result.status = stop.status;
        result.error = stop.error;
    }
    return result;
}

}  // namespace SystemFileLayout
