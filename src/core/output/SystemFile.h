#pragma once
// The program's own system file (".V85"): the whole system as one value a line,
// in marked blocks. Saving streams the bytes out and loading parses them as
// they come in, so a system of a million rows never stands in memory as text.

#include <QByteArray>
#include <QString>

#include <functional>

#include "core/FileReader.h"

struct SharedData;

namespace FileWriter {
class Output;
}

// What the file carries of the main window: three result captions and the four
// "aktiv" switches (start numbers, points, other conditions, payout interval).
struct SystemFileWindowState {
    QString rowSummary;        // LabelRadantal
    QString singleCouponRows;  // Maxrader
    QString horseCount;        // Antalkusar
    bool switches[4] = {};
};

// A points condition is written when it gives a horse points or has a switch on.
bool PointsConditionInUse(const SharedData& d, int condition);

// Writes the file's bytes (CR LF after every line, encoded as
// TextFile::Encoder chooses for the file's texts). Changes nothing. progress
// runs now and then on long systems.
void WriteSystemFile(const SharedData& d, const SystemFileWindowState& window, FileWriter::Output& out,
                     const std::function<void()>& progress = {});
// The same bytes in memory.
QByteArray SystemFileBytes(const SharedData& d, const SystemFileWindowState& window);

// The kind that the file is read as: at most the size of the longest file that
// a system of d's row store can give, worked out from the layout.
FileReader::Kind SystemFileKind(const SharedData& d);

enum class SystemFileStatus {
    Complete,
    // Empty, or its first line is no system file's of any version.
    NotASystemFile,
    // A system file of another version: its first line names another, or a
    // marker does not match.
    Refused,
    // Damaged: a line that is not a whole number, a value this program cannot
    // hold or that does not agree with the lines before it, or the file ended
    // early (each named by its line); or it could not be read.
    Failed,
};

struct SystemFileReadResult {
    SystemFileStatus status = SystemFileStatus::Complete;
    SystemFileWindowState window;
    QString error;                  // for NotASystemFile and Failed: what went wrong
    bool horseCountsRead = false;   // every SmartHorseCounts value read without error
};

// The file's bytes: read fills data with at most size bytes of the file, 0 at
// its end, -1 when it cannot be read; rewind goes back to its start (for a file
// whose encoding shows only late, TextFile::Decoder), false when it cannot.
struct SystemFileSource {
    std::function<qint64(char* data, qint64 size)> read;
    std::function<bool()> rewind;
};

// Reads the whole file into a staging copy first, checking every count and
// index that it gives against the tables. Only a Complete file is taken: then
// beforeApply runs (the reset of the present system), every table of the system
// is copied into d (what the file leaves out at its start-up value) and
// BetPercentLoaded is set from the percentages. A refused or failed file leaves
// d as it was. progress runs after every chunk read.
SystemFileReadResult ReadSystemFile(SharedData& d, const SystemFileSource& source,
                                    const std::function<void()>& beforeApply = {},
                                    const std::function<void()>& progress = {});
// The same from bytes in memory.
SystemFileReadResult ReadSystemFile(SharedData& d, const QByteArray& bytes,
                                    const std::function<void()>& beforeApply = {});
