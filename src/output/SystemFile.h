#pragma once
// The program's own system file (".V85"): the whole system as one value a line,
// in marked blocks. Writing and reading work on a list of lines; the file
// itself is read and written whole through TextFile.

#include <QString>
#include <QStringList>

#include <functional>

struct SharedData;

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

// Every line of the file. Changes nothing.
QStringList SystemFileLines(const SharedData& d, const SystemFileWindowState& window);

enum class SystemFileStatus {
    Complete,
    // Wrong signature, a marker that does not match, or values this program
    // cannot hold: reading stopped at that line.
    Refused,
    // A line that is not a whole number, or the file ended early.
    Failed,
};

struct SystemFileReadResult {
    SystemFileStatus status = SystemFileStatus::Complete;
    SystemFileWindowState window;
    QString error;                  // for Failed: what went wrong
    bool horseCountsRead = false;   // every SmartHorseCounts value read without error
};

// Reads the whole file into a staging copy first, checking every count and
// index that it gives against the tables. Only a Complete file is taken: then
// beforeApply runs (the reset of the present system) and every table the file
// carries is copied into d. A refused or failed file leaves d as it was.
SystemFileReadResult ReadSystemFile(SharedData& d, const QStringList& lines,
                                    const std::function<void()>& beforeApply = {});

// The chosen name cut to 200 characters, with the extension ".V85".
QString SystemFilePath(const QString& chosen);
