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
    SystemFileWindowState window;  // what was read of it; the rest stays empty
    QString error;                 // for Failed: what went wrong
};

// Called while reading, at the points where the windows follow the tables.
struct SystemFileReadSteps {
    std::function<void()> afterHeader;       // name and date read
    std::function<void()> afterGroups;       // HorseGroups read
    std::function<void()> afterHorseCounts;  // every SmartHorseCounts value read without error
};

// Reads lines into d, storing each value as it is read. Every count and index
// that the file gives is checked against the tables before it is used.
SystemFileReadResult ReadSystemFile(SharedData& d, const QStringList& lines, const SystemFileReadSteps& steps = {});

// The chosen name cut to 200 characters, with the extension ".V85".
QString SystemFilePath(const QString& chosen);
