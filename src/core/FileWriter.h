#pragma once
// Every file the program writes goes through here. The bytes go to a new file
// beside the target; every write, the flush and the sync to disk are checked,
// and only a complete file replaces the old one. A failure leaves the old file
// as it was and comes back as a message in Swedish for the user. A scratch file
// left by a save that was killed goes with the next save into its folder.
// Only a regular file the user may write, in a folder the user may write, is
// replaced: a pipe, a socket, a device, a folder, a write-protected file or
// one in a folder the user may not change is refused before anything is
// written, and again by the write itself. A name that is a link stays a link:
// the file at the end of its chain is the one written. The new file keeps the
// old one's mode, and its owner and group where the process may give them
// (root; a user keeps the group when a member of it). Only the chosen name
// gets the new bytes: another hard link to the old file keeps the old ones.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstring>
#include <functional>
#include <optional>
#include <sys/types.h>
#include <vector>

#include "core/FileErrors.h"

namespace FileWriter {

// A buffered byte stream in front of a sink. Once the sink has failed the rest
// is dropped and failed() is true, so a long producer may stop early.
class Output {
public:
    // The sink takes a whole chunk and returns false when it could not.
    using Sink = std::function<bool(const char* data, qsizetype size)>;
    explicit Output(Sink sink, qsizetype bufferSize = 1 << 20);
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void write(const char* data, qsizetype size)
    {
        if (size <= end_ - next_) {
            // An empty view may carry no pointer, which memcpy must not be given.
            if (size > 0)
                std::memcpy(next_, data, static_cast<std::size_t>(size));
            next_ += size;
        } else {
            writeSlow(data, size);
        }
    }
    void write(QByteArrayView bytes) { write(bytes.data(), bytes.size()); }
    void put(char c)
    {
        if (next_ == end_)
            flush();
        *next_++ = c;
    }
    // Room for at least n bytes (n at most the buffer's size) to fill in place;
    // commit() then takes what was filled.
    char* reserve(qsizetype n)
    {
        if (end_ - next_ < n)
            flush();
        return next_;
    }
    void commit(char* end) { next_ = end; }
    // Hands the buffered bytes to the sink.
    bool flush();
    bool failed() const { return failed_; }

private:
    void writeSlow(const char* data, qsizetype size);

    Sink sink_;
    std::vector<char> buffer_;
    char* next_;
    char* end_;
    bool failed_ = false;
};

using Producer = std::function<void(Output&)>;

// The file a save onto path writes: path itself, or when path is a link, the
// file at the end of its chain of links (a relative link leads from its own
// folder), which need not exist yet. 0 and end set, or the error number: ELOOP
// for a loop or a chain longer than the system follows, FileErrors::BrokenLink
// when the chain leads into a folder that is not there. Every writer finds its
// file here.
int FollowLinks(const QString& path, QString& end);

// A name to save onto, and what it led to when the user agreed to the save:
// the end of its chain of links and the file there (kind, device and inode),
// or nothing there. A question whether to replace a file is about that file;
// a save onto a Destination writes only while the name still leads to it, so
// a file or a link put in its place meanwhile is never written.
struct Destination {
    QString path;
    bool exists = false;
    QByteArray end;  // the end of the chain of links, encoded
    mode_t kind = 0;
    dev_t device = 0;
    ino_t inode = 0;
};

// Whether a save may replace what path names (through links, the file at the
// end of the chain): 0 when nothing is there or a regular file the user may
// write, in a folder where the user may make a file and give it that name,
// else the error number. "May write" is what access() says and, since that is
// always yes for root, also that the mode has a write bit: a file marked
// read-only is read-only for everybody. found, when given, gets what path
// leads to now.
int SaveCheck(const QString& path, Destination* found = nullptr);
// The message when a save onto path is refused, else empty; found as in
// SaveCheck. Commands ask it before they ask whether to replace the file.
QString SaveRefusal(const QString& path, Destination* found = nullptr);

// Writes the file. Empty when the complete file is in place, else the message
// that names the file and the reason; error, when given, gets its number.
QString WriteFileAtomically(const QString& path, QByteArrayView bytes, int* error = nullptr);
QString WriteFileAtomically(const QString& path, const Producer& produce, int* error = nullptr);
// The same onto a destination the user agreed to: refused with
// FileErrors::NameTakenMeanwhile, writing nothing, once the name leads
// elsewhere, before the write and again before the new file takes the name.
QString WriteFileAtomically(const Destination& onto, QByteArrayView bytes, int* error = nullptr);
QString WriteFileAtomically(const Destination& onto, const Producer& produce, int* error = nullptr);

// A file filled first and named later, so that several files are all whole
// before any of them replaces its old one: the bytes go to a new file in the
// folder (the one at the end of the name's chain of links), and the file takes
// its name once it is whole. A file never placed is removed. Failures come
// back as error numbers, so the caller names the file in FailureText.
class PendingFile {
public:
    explicit PendingFile(const QString& folder);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Writes and syncs the bytes; 0, or the error number. Once the file is
    // made, the producer runs to its end also when writing fails.
    int fill(const Producer& produce);
    // Gives the filled file its name in the same folder, replacing a file of
    // that name (through links, the file at the end of their chain) when
    // SaveCheck allows; 0, or the error number.
    int place(const QString& path);

private:
    QByteArray folder_;
    QByteArray temporary_;
    int error_ = 0;
    bool filled_ = false;
};

// The message for a file that could not be written, from the error number.
QString FailureText(const QString& path, int error, bool oldFileKept);
// The same with the reason in words.
QString FailureText(const QString& path, const QString& reason, bool oldFileKept);

// For tests: makes one step of the next writes fail with an error number, the
// way a full disk or a broken device would. Writing fails once afterBytes bytes
// have gone through; another step fails once, after it went well passes times.
enum class Step { Create, Write, Sync, Close, Rename };
struct Fault {
    Step step = Step::Write;
    qint64 afterBytes = 0;
    int error = 0;
    int passes = 0;
};
void SetFaultForTesting(std::optional<Fault> fault);

}  // namespace FileWriter
