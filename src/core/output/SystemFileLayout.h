#pragma once
// The system file line by line, written to any line sink and read from any
// line source. The program streams bytes (SystemFile.cpp); the benchmark also
// runs the layout over a list of lines, as the file was once handled.
//
// A sink has number(v), text(t) for a text already on one line, and ascii(s)
// for a fixed text. A source has atEnd(), line() (the next line as text),
// lineIs(s) (whether the next line is exactly the fixed text s), number()
// (the next line as a whole number) and lineNumber() (the lines taken so far,
// so the number of the last, from 1); each of line, lineIs and number takes one
// line and throws Stop, naming the line, when the file has ended or the line is
// not a number. A source may also have numbers(out, n, rule), n lines as
// numbers in a row, each held to rule, for the rows.

#include <QString>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>

#include "core/Characters.h"
#include "core/CouponCell.h"
#include "core/ListedTables.h"
#include "core/SharedData.h"
#include "output/SystemFile.h"
#include "points/PointsConditions.h"
#include "reduction/SingleRows.h"

namespace SystemFileLayout {

constexpr int TextMax = 200;

struct Stop {
    SystemFileStatus status;
    QString error;
};

// A file of another version: its first line names one, or a marker is not where ours has it.
inline Stop Refusal() { return Stop{SystemFileStatus::Refused, {}}; }
// A file of ours that is damaged at the given line.
inline Stop Damage(qint64 line, const QString& fault)
{
    return Stop{SystemFileStatus::Failed, FileReader::LineFaultText(line, fault)};
}
QString MissingLineText(qint64 line, qint64 lines);
QString UnreadableText();
// Why a file is refused before its second line: it is empty, or its first line
// names no version of the system file ("V86-6" and the like).
Stop NotASystemFile(bool empty);
bool NamesAVersion(const QString& firstLine);

// One value a line: a line break inside a text would shift every later line.
QString OneLine(QString text);
// What is wrong with entry e of row of one race's HorseGroups, read after the
// rows before it; empty when it agrees with them.
QString GroupEntryFault(const byte (&groups)[5][17], int row, int e);
// What is wrong with entry i of race's own reserve order: a start number
// that an earlier entry holds; empty when there is none.
QString OrderEntryFault(const byte (&order)[16], int i, int race);
// What is wrong with a product limit's power of ten: one the editor does not
// offer; empty when there is none.
QString ExponentFault(int32 exponent);

// What a row line may hold, asked of every row as it is read: holds is cheap,
// fault says what is wrong with a value that it refuses.
struct CouponCode {
    int race;
    bool holds(int32 v) const { return v != 0 && CouponCell::IsCode(v); }
    QString fault(int32 v) const;
};
struct StartNumber {
    bool holds(int32 v) const { return v >= 1 && v <= MaxStartNr; }
    QString fault(int32 v) const;
};
struct AnyNumber {
    bool holds(int32) const { return true; }
    QString fault(int32) const { return {}; }
};

// The rows that the first `coupons` coupons of the row store play together.
inline qint64 CouponRows(const SharedData& d, int coupons)
{
    qint64 rows = 0;
    for (int k = 1; k <= coupons; ++k) {
        qint64 product = 1;
        for (int r = 1; r <= Races; ++r)
            product *= std::popcount(CouponCell::Decode(d.RowStore[r][k]));
        rows += product;
    }
    return rows;
}

// The rows the file carries: those the row store holds of the system.
inline int FileRows(const SharedData& d) { return std::clamp(d.RowCount, 0, d.RowStore.capacity()); }

// An element of a table of any rank: At(t, i, j) is t[i][j].
template <class T>
T& At(T& table)
{
    return table;
}
template <class T, class... I>
auto& At(T& table, int i, I... rest)
{
    return At(table[i], rest...);
}

// The file line by line, in order, for the writer, the reader and the copy
// from the staging copy. A table named here is carried by the file and is
// copied whole after a load, elements the file leaves out included.
//
// number, within, yesNo, textOr and line are one line each for an element of a
// table; a 1-byte element keeps the low eight bits of its number. within is a
// number that something indexes by, counts with or tests as a flag, held to
// what the program may hold there: outside lo..hi the file is refused as
// damaged at that line (a flag is within 0..1). number is a value that nothing
// indexes by or counts with. check refuses the file the same way when the line
// just read does not agree with those before it, or is none of the values it
// may be: its argument is the fault, empty when there is none. when tells
// whether a block is in the file; the copy takes it whatever the values.
// unsaved names a table that has no line but goes with the system. caption and
// windowSwitch are the main window's, no tables.
template <class Io, class Data, class Window>
void Fields(Io& io, Data& d, Window& window)
{
    io.signature("V86-6");
    io.textOr("NN", TextMax, d.SystemName);
    io.textOr("DD", TextMax, d.SystemDate);

    for (int i = 0; i <= 4; ++i)
        io.within(0, 1, d.PairCountForbidden, i);
    for (int i = 0; i <= 2; ++i)
        io.within(0, 1, d.TripleCountForbidden, i);
    for (int i = 0; i <= 2; ++i)
        io.within(0, 1, d.QuadCountForbidden, i);
    // Shares and betting percentages are whole percents; the views and fills sum them.
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            io.within(0, 100, d.SystemHorseShare, r, h);
    // Both counts bound loops over the row store.
    io.coupons(d);
    io.within(0, d.RowStore.capacity(), d.RowCount);
    // The marking and the constructions index by the groups, so each entry must
    // agree with the group codes of row 0, which come first.
    for (int r = 1; r <= Races; ++r)
        for (int row = 0; row <= 4; ++row)
            for (int e = 0; e <= 15; ++e) {
                io.number(d.HorseGroups, r, row, e);
                io.check(GroupEntryFault(d.HorseGroups[r], row, e));
            }
    for (int k = 0; k <= 8; ++k)
        for (int g = 1; g <= Groups; ++g) {
            io.within(0, 1, d.WinnerCountAllowed, k, g);
            io.within(0, 1, d.WinnerCountLocked, k, g);
        }

    io.marker("ktrl 0");
    // Flags, but for race 0 group 0: the number of races with a marked cell.
    for (int r = 0; r <= Races; ++r)
        for (int g = 0; g <= Groups; ++g)
            for (int c = 0; c <= MaxConditions; ++c)
                io.within(0, r == 0 && g == 0 ? Races : 1, d.ConditionCells, r, g, c);
    for (int k = 0; k <= 8; ++k)
        for (int i = 0; i <= MaxConditions; ++i) {
            io.within(0, 1, d.ConditionCounts, k, i);
            // Condition 0 has no flag of its own; its place repeats the one before.
            if (i == 0)
                io.spare(0, 1, k == 0 ? 0 : d.ConditionCountDisabled[k - 1][MaxConditions]);
            else
                io.within(0, 1, d.ConditionCountDisabled, k, i);
        }
    // The reserve rule picks the decoding's branch; any other value plays no reserves.
    io.within(1, 4, d.ReserveMode);
    for (int r = 1; r <= 7; ++r)
        io.yesNo("Ja", "Nej", d.RebuildReserveRow, r);

    io.marker("ktrl 1,8");
    io.yesNo("Ja", "Nej", d.RebuildReserveRow, 8);

    // Reserve labels, orders and fixed reserves name start numbers that the
    // reserves window and the decoding look up.
    io.marker("ktrl 2");
    for (int r = 1; r <= Races; ++r) {
        for (int i = 1; i <= MaxStartNr; ++i) {
            io.within(1, MaxStartNr, d.ReserveLabelSlot, r, i);
            io.within(1, MaxStartNr, d.ReserveLabelHorse, r, i);
            io.within(1, MaxStartNr, d.OwnReserveOrder, r, i);
            // A number twice in the order would play the same reserve twice.
            io.check(OrderEntryFault(d.OwnReserveOrder[r], i, r));
        }
        io.within(0, MaxStartNr, d.FixedReserves, r, 1);
        io.within(0, MaxStartNr, d.FixedReserves, r, 2);
    }

    io.marker("ktrl 3");
    io.caption(window.rowSummary);
    io.caption(window.singleCouponRows);
    io.caption(window.horseCount);
    for (auto& on : window.switches)
        io.windowSwitch(on);
    // The payout window holds its limits within these, and would bring another into them on the load.
    io.within(0, MaxPayout, d.PayoutMin);
    io.within(0, MaxPayout, d.PayoutMax);
    io.within(0, MaxConditions, d.StartNrCondUsedCount);
    for (int c = 1; c <= MaxConditions; ++c)
        io.within(0, 1, d.StartNrCondUsed, c);

    io.marker("ktrl 4");
    for (int c = 1; c <= MaxConditions; ++c) {
        if (!io.when(d.StartNrCondUsed[c] == 1))
            continue;
        for (int k = 0; k <= 8; ++k)
            io.within(0, 1, d.StartNrCondForbidden, k, c);
        for (int k = 0; k <= 8; ++k)
            io.within(0, 1, d.StartNrCondDisabled, k, c);
        for (int r = 0; r <= Races; ++r)
            for (int h = 0; h <= MaxStartNr; ++h)
                io.within(0, 1, d.StartNrCondMarks, r, h, c);
    }

    io.marker("ktrl 5");
    io.within(0, MaxConditions, d.ActivePointsConditionCount);
    for (int c = 1; c <= MaxConditions; ++c)
        io.within(0, 1, d.PointsConditionActive, c);
    bool inUse[MaxConditions + 1] = {};
    for (int c = 1; c <= MaxConditions; ++c)
        io.flag(inUse[c], [&d, c] { return PointsConditionInUse(d, c); });
    for (int c = 1; c <= MaxConditions; ++c) {
        if (!io.when(inUse[c]))
            continue;
        // As the editor and a points file hold them.
        io.within(0, 800, d.PointsSumMax, c);
        io.within(0, 700, d.PointsSumMin, c);
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h)
                io.within(0, 100, d.PointsConditionValues, r, h, c);
    }
    // The product values go with their conditions: a load leaves them at their start-up values.
    io.unsaved(d.PointsProductHighValue);
    io.unsaved(d.PointsProductLowValue);

    io.marker("ktrl 6");
    for (int h = 1; h <= MaxStartNr; ++h)
        for (int k = 0; k <= 8; ++k)
            io.within(0, 1, d.NumberCountForbidden, h, k);
    for (int h = 1; h <= MaxStartNr; ++h)
        for (int s = 1; s <= NumberGroupSlots; ++s)
            io.within(0, 1, d.NumberGroupMembers, h, s);
    // "Högst" and "Lägst" as the editor offers them.
    for (int s = 1; s <= NumberGroupSlots; ++s) {
        io.within(0, Races, d.NumberGroupMax, s);
        io.within(0, MaxStartNr, d.NumberGroupMin, s);
        io.within(0, 1, d.NumberGroupRequire, s);
        io.within(0, 1, d.NumberGroupRemove, s);
    }
    // The number of slots in force bounds loops over the 20 slots.
    io.within(0, NumberGroupSlots, d.NumberGroupCount);

    io.marker("ktrl 7");
    for (int c = 1; c <= MaxConditions; ++c) {
        io.within(0, 1, d.PointsSumActive, c);
        io.within(0, 1, d.PointsProductActive, c);
        io.within(0, 1, d.PointsSumRequire, c);
        io.within(0, 1, d.PointsProductRequire, c);
        io.number(d.PointsProductMinMantissa, c);
        io.number(d.PointsProductMaxMantissa, c);
        io.number(d.PointsProductMinExponent, c);
        io.check(ExponentFault(d.PointsProductMinExponent[c]));
        io.number(d.PointsProductMaxExponent, c);
        io.check(ExponentFault(d.PointsProductMaxExponent[c]));
        io.within(0, 1, d.StartNrCondActive, c);
    }

    io.marker("ktrl 8");
    for (int i = 1; i <= 8; ++i)
        io.within(0, 1, d.SameNumberForbidden, i);
    for (int i = 0; i <= 8; ++i)
        io.within(0, 1, d.OddCountForbidden, i);
    // 0 none, 1 "Krav", 2 "Ta bort".
    for (int i = 1; i <= 4; ++i)
        io.within(0, 2, d.PairRule, i);

    io.marker("ktrl 9");
    // The points weigh the horses in the drawing: each 0..100, as typed and as made a share of 100.
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            io.within(0, 100, d.SmartPoints, r, h);
            io.within(0, 100, d.SmartPointsNormalized, r, h);
        }
    for (int r = 1; r <= Races; ++r)
        io.number(d.ChanceSum, r);
    io.rows(d);

    io.marker("ktrl 10");
    for (int c = 1; c <= MaxConditions; ++c) {
        io.textOr("0", ShortTextMax, d.StartNrCondComment, c);
        io.textOr("0", ShortTextMax, d.PointsConditionComment, c);
    }
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            io.within(0, 1, d.ScratchedFlags, r, h);
            io.within(0, 1, d.HorsePresent, r, h);
            io.within(0, 100, d.BetPercent, r, h);
            io.textOr("0", TextMax, d.HorseName, r, h);
            io.line(d.DriverName, r, h);
            io.textOr("0", TextMax, d.SavedOddsText, r, h);
        }

    io.lastBlock("ktrl 11", [&] {
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h)
                io.number(d.SmartHorseCounts, r, h);
    });
}

template <class Out>
class Writer {
public:
    explicit Writer(Out& w) : w_(w) {}

    void signature(const char* text) { w_.ascii(text); }
    void marker(const char* text) { w_.ascii(text); }
    template <class T, class... I>
    void number(const T& table, I... i)
    {
        w_.number(At(table, i...));
    }
    template <class T, class... I>
    void within(int, int, const T& table, I... i)
    {
        w_.number(At(table, i...));
    }
    template <class T, class... I>
    void yesNo(const char* yes, const char* no, const T& table, I... i)
    {
        w_.ascii(At(table, i...) == 1 ? yes : no);
    }
    template <class T, class... I>
    void textOr(const char* placeholder, int, const T& table, I... i)
    {
        const QString& text = At(table, i...);
        if (text.isEmpty())
            w_.ascii(placeholder);
        else
            w_.text(OneLine(text));
    }
    template <class T, class... I>
    void line(const T& table, I... i)
    {
        w_.text(OneLine(At(table, i...)));
    }
    void caption(const QString& text) { w_.text(OneLine(text)); }
    void windowSwitch(bool on) { w_.ascii(on ? "JA" : "NEJ"); }
    void spare(int, int, long long value) { w_.number(value); }
    void check(const QString&) {}
    bool when(bool inFile) { return inFile; }
    template <class F>
    void flag(bool& on, F&& compute)
    {
        on = compute();
        w_.number(on ? 1 : 0);
    }
    template <class T>
    void unsaved(const T&)
    {
    }
    // The coupons are the first rows of the file: it claims none that it does
    // not hold, such as those the "0" of the marks leaves without their rows.
    void coupons(const SharedData& d) { w_.number(std::clamp(d.CouponCount, 0, FileRows(d))); }
    void rows(const SharedData& d)
    {
        const int rows = FileRows(d);
        w_.number(rows);
        for (int r = 1; r <= Races; ++r) {
            const int32* column = d.RowStore[r];
            for (int i = 1; i <= rows; ++i)
                w_.number(column[i]);
        }
    }
    template <class Body>
    void lastBlock(const char* marker, Body&& body)
    {
        w_.ascii(marker);
        body();
    }

private:
    Out& w_;
};

// Stores each value as it is read; a Stop ends the reading there.
template <class In>
class Reader {
public:
    Reader(In& in, SystemFileReadResult& result) : in_(in), result_(result) {}

    void signature(const char* text)
    {
        if (in_.atEnd())
            throw NotASystemFile(true);
        const QString first = in_.line();
        if (first == QLatin1String(text))
            return;
        throw NamesAVersion(first) ? Refusal() : NotASystemFile(false);
    }
    void marker(const char* text)
    {
        if (!in_.lineIs(text))
            throw Refusal();
    }
    template <class T, class... I>
    void number(T& table, I... i)
    {
        auto& element = At(table, i...);
        element = value<std::remove_reference_t<decltype(element)>>();
    }
    template <class T, class... I>
    void within(int lo, int hi, T& table, I... i)
    {
        auto& element = At(table, i...);
        const int read = in_.number();
        const auto v = Kept<std::remove_reference_t<decltype(element)>>(read);
        if (v < lo || v > hi)
            throw Damage(in_.lineNumber(), FileReader::OutOfRangeFault(lo, hi, QString::number(read)));
        element = v;
    }
    template <class T, class... I>
    void yesNo(const char* yes, const char*, T& table, I... i)
    {
        At(table, i...) = in_.lineIs(yes) ? 1 : 0;
    }
    template <class T, class... I>
    void textOr(const char* placeholder, int max, T& table, I... i)
    {
        const QString s = in_.line();
        At(table, i...) = s == QLatin1String(placeholder) ? QString() : Characters::First(s, max);
    }
    template <class T, class... I>
    void line(T& table, I... i)
    {
        At(table, i...) = in_.line();
    }
    void caption(QString& text) { text = in_.line(); }
    void windowSwitch(bool& on) { on = in_.lineIs("JA"); }
    void spare(int lo, int hi, long long)
    {
        int value = 0;
        within(lo, hi, value);
    }
    void check(const QString& fault)
    {
        if (!fault.isEmpty())
            throw Damage(in_.lineNumber(), fault);
    }
    bool when(bool inFile) { return inFile; }
    template <class F>
    void flag(bool& on, F&&)
    {
        byte value = 0;
        within(0, 1, value);
        on = value == 1;
    }
    template <class T>
    void unsaved(T&)
    {
    }
    void coupons(SharedData& d) { within(0, d.RowStore.capacity(), d.CouponCount); }
    void rows(SharedData& d)
    {
        // The row count fixes how many lines follow and where they go.
        within(0, d.RowStore.capacity(), d.RowCount);
        const qint64 countLine = in_.lineNumber();
        // Coupons are the first rows of the store; more coupons than rows would
        // send every consumer past the system.
        if (d.CouponCount > d.RowCount)
            throw Damage(in_.lineNumber(), QStringLiteral("ska vara minst %1, så många som kupongerna: \"%2\"")
                                               .arg(d.CouponCount)
                                               .arg(d.RowCount));
        const int coupons = d.CouponCount;
        for (int r = 1; r <= Races; ++r) {
            int32* column = d.RowStore[r] + 1;
            // The coupons are played: in each race each holds a cell code with a horse.
            take(column, coupons, CouponCode{r});
            // The rows past them keep the start numbers a construction gave
            // them. The single rows (a file without coupons) draw races 1..7
            // only; race 8 keeps what it held, which nothing reads.
            if (r <= SingleRowRaces || coupons > 0)
                take(column + coupons, d.RowCount - coupons, StartNumber{});
            else
                take(column + coupons, d.RowCount - coupons, AnyNumber{});
        }
        // The coupons play the system's rows, each once: the printout, the bet
        // file and the grading go by them.
        if (const qint64 played = CouponRows(d, coupons); coupons > 0 && played != d.RowCount)
            throw Damage(countLine, QStringLiteral("ska vara %1, så många rader som kupongerna spelar: \"%2\"")
                                        .arg(played)
                                        .arg(d.RowCount));
    }
    // A misspelt last marker still lets its block be read before the refusal;
    // a bad value in it only leaves horseCountsRead false.
    template <class Body>
    void lastBlock(const char* marker, Body&& body)
    {
        const bool markerMatches = in_.lineIs(marker);
        result_.horseCountsRead = true;
        try {
            body();
        } catch (const Stop&) {
            result_.horseCountsRead = false;
        }
        if (!markerMatches)
            throw Refusal();
    }

private:
    // Reads count row lines into out, each held to rule.
    template <class Rule>
    void take(int32* out, int count, const Rule& rule)
    {
        if constexpr (requires { in_.numbers(out, count, rule); }) {
            in_.numbers(out, count, rule);
        } else {
            for (int i = 0; i < count; ++i) {
                const int v = in_.number();
                if (!rule.holds(v))
                    throw Damage(in_.lineNumber(), rule.fault(v));
                out[i] = v;
            }
        }
    }
    template <class V>
    static V Kept(int read)
    {
        if constexpr (std::is_same_v<V, byte>)
            return static_cast<byte>(read & 0xFF);
        else
            return read;
    }
    template <class V>
    V value()
    {
        return Kept<V>(in_.number());
    }

    In& in_;
    SystemFileReadResult& result_;
};

// Hands every table that Fields names to visit, whatever the values, for
// CopyListedTables; the rows and the window's texts are no tables of it.
template <class Visit>
class TableNamer {
public:
    explicit TableNamer(Visit& visit) : visit_(visit) {}

    void signature(const char*) {}
    void marker(const char*) {}
    template <class T, class... I>
    void number(T& table, I...)
    {
        visit_(table);
    }
    template <class T, class... I>
    void within(int, int, T& table, I...)
    {
        visit_(table);
    }
    template <class T, class... I>
    void yesNo(const char*, const char*, T& table, I...)
    {
        visit_(table);
    }
    template <class T, class... I>
    void textOr(const char*, int, T& table, I...)
    {
        visit_(table);
    }
    template <class T, class... I>
    void line(T& table, I...)
    {
        visit_(table);
    }
    void caption(const QString&) {}
    void windowSwitch(bool) {}
    void spare(int, int, long long) {}
    void check(const QString&) {}
    bool when(bool) { return true; }
    template <class F>
    void flag(bool&, F&&)
    {
    }
    template <class T>
    void unsaved(T& table)
    {
        visit_(table);
    }
    template <class D>
    void coupons(D& d)
    {
        visit_(d.CouponCount);
    }
    template <class D>
    void rows(D&)
    {
    }
    template <class Body>
    void lastBlock(const char*, Body&& body)
    {
        body();
    }

private:
    Visit& visit_;
};

// The longest file a system can give, with as many rows as its row store
// holds: every line at its
// longest as the writer writes it, with its CR LF, every condition in the file.
// A number takes the widest value of its type ("255" for a byte,
// "-2147483648" for a 4-byte field), a number kept within bounds the wider
// bound, a text the most UTF-16 units that the reader keeps of it (TextMax for
// a text it takes whole). Digits and words count apart from texts, which UTF-8
// may spell in up to three bytes a unit.
class LongestLines {
public:
    qint64 plainCharacters() const { return plain_; }
    qint64 textCharacters() const { return text_; }

    void signature(const char* s) { word(s); }
    void marker(const char* s) { word(s); }
    template <class T, class... I>
    void number(T& table, I... i)
    {
        plain(Widest<std::remove_cvref_t<decltype(At(table, i...))>>());
    }
    template <class T, class... I>
    void within(int lo, int hi, T&, I...)
    {
        plain(std::max(Digits(lo), Digits(hi)));
    }
    template <class T, class... I>
    void yesNo(const char* yes, const char* no, T&, I...)
    {
        plain(static_cast<qint64>(std::max(std::strlen(yes), std::strlen(no))));
    }
    template <class T, class... I>
    void textOr(const char* placeholder, int max, T&, I...)
    {
        text(std::max<qint64>(static_cast<qint64>(std::strlen(placeholder)), Characters::MostUnits(max)));
    }
    template <class T, class... I>
    void line(T&, I...)
    {
        text(TextMax);
    }
    void caption(const QString&) { text(TextMax); }
    void windowSwitch(bool) { word("NEJ"); }
    void spare(int lo, int hi, long long) { plain(std::max(Digits(lo), Digits(hi))); }
    template <class D>
    void coupons(D& d)
    {
        within(0, d.RowStore.capacity(), d.CouponCount);
    }
    void check(const QString&) {}
    bool when(bool) { return true; }
    template <class F>
    void flag(bool& on, F&&)
    {
        on = true;
        plain(1);
    }
    template <class T>
    void unsaved(T&)
    {
    }
    template <class D>
    void rows(D& d)
    {
        within(0, d.RowStore.capacity(), d.RowCount);
        plain_ += static_cast<qint64>(Races) * d.RowStore.capacity() * (Widest<int32>() + 2);
    }
    template <class Body>
    void lastBlock(const char* s, Body&& body)
    {
        word(s);
        body();
    }

private:
    template <class V>
    static qint64 Widest()
    {
        if constexpr (sizeof(V) == 1)
            return 3;
        else
            return std::numeric_limits<V>::digits10 + 2;
    }
    static qint64 Digits(long long v)
    {
        qint64 n = v < 0 ? 2 : 1;
        for (v = v < 0 ? -v : v; v >= 10; v /= 10)
            ++n;
        return n;
    }
    void word(const char* s) { plain(static_cast<qint64>(std::strlen(s))); }
    void plain(qint64 characters) { plain_ += characters + 2; }
    void text(qint64 characters)
    {
        text_ += characters;
        plain_ += 2;
    }

    qint64 plain_ = 0;
    qint64 text_ = 0;
};

template <class Out>
void Write(const SharedData& d, const SystemFileWindowState& window, Out& w)
{
    Writer<Out> io(w);
    Fields(io, d, window);
}

template <class In>
SystemFileReadResult Read(SharedData& d, In& in)
{
    SystemFileReadResult result;
    Reader<In> io(in, result);
    try {
        Fields(io, d, result.window);
    } catch (const Stop& stop) {
        result.status = stop.status;
        result.error = stop.error;
    }
    return result;
}

// Every table of the system that the file carries, and the product values that
// go with the points conditions, whole; the rows go apart.
inline void CopyTables(const SharedData& from, SharedData& to)
{
    CopyListedTables(to, from, [](auto& visit, auto& data) {
        TableNamer<std::remove_reference_t<decltype(visit)>> io(visit);
        SystemFileWindowState window;
        Fields(io, data, window);
    });
}

}  // namespace SystemFileLayout
