#pragma once
// The version note: each showing of the main window fetches a short text from
// the maker's web site; it is shown once per run unless it names the running
// version, and a failed fetch shows a line on the main window instead. The
// fetch never holds the window back.

#include <QByteArray>
#include <QString>

#include <functional>

class QObject;
struct ProgramConfig;

// Position, counted from 1, of the first " " + version in the note; 0 when absent.
int VersionMentionPosition(const QString& note, const QString& version);

struct VersionNoteOutcome {
    bool showNote = false;   // show the note in a message box
    bool showLabel = false;  // show "Kunde inte kontrollera ..." on the main window
    int noticeCount = 0;     // the new count of successful fetches
};

// What one check does, given whether the fetch succeeded, the note, the count of
// earlier successful fetches in this run and the running version.
VersionNoteOutcome DecideVersionNote(bool fetched, const QString& note, int noticeCount, const QString& version);

// The note's text: the answer's declared character set, else Windows-1252.
QString DecodeVersionNote(const QByteArray& body, const QByteArray& contentType);

// The whole check, each time the main window is shown: hides the label and asks
// for the note (no request when no address is set); the window goes on
// meanwhile. When the answer or the time limit comes, the note (over `context`,
// the window that asked) or the label is shown and d.VersionNoticeCount kept. A
// later check takes the place of one still waiting; nothing happens once
// `context` is gone. `finished` (for tests) runs when the answer has been dealt
// with.
void StartVersionCheck(ProgramConfig& d, QObject* context, std::function<void(bool visible)> setLabelVisible,
                       std::function<void()> finished = {});
