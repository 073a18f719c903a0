#pragma once
// Every file the user names is read through here. Opening a pipe would wait for
// a writer, and a device may never come to an end, so the file is opened
// without waiting and looked at through the open descriptor: only a regular
// file is read. A file larger than its kind can be is refused before any of
// its bytes are read. Every failure comes back as a message in Swedish that
// names the file.

#include <QByteArray>
#include <QString>

#include <limits>
#include <span>

namespace FileReader {

// A kind of file the program reads and writes: what the user calls it, the
// largest it can be, how many of its lines the program takes and how long one
// may be. Each format's home works out its own bounds from its layout; the
// text file reader and writer hold every file of the kind to them, so no
// window can write what it would refuse to read.
struct Kind {
    const char* name;       // with its article, for the message: "en systemfil"
    qint64 maxBytes;        // the file's size on disk, byte-order mark included
    qsizetype maxLines = 0; // lines past this many are not read (0: every line)
    // The longest a line may be in characters as the user sees them (0: any
    // length); a file with a longer one is neither read nor written.
    qsizetype maxLineCharacters = 0;
};

// For the program's own scratch and backup files, which are no user's kind.
inline constexpr Kind AnySize{"en fil", std::numeric_limits<qint64>::max()};

// A file open for reading, or the reason it is not.
class File {
public:
    File(const QString& path, const Kind& kind);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // 0 while all went well, else the error number (FileErrors::NotARegularFile
    // for a pipe, a socket or a device, FileErrors::TooLarge past the kind's size).
    int error() const { return error_; }
    // The message for the user when error() is set, else empty.
    QString errorText() const;
    // The size the file had when it was opened.
    qint64 size() const { return size_; }
    // Fills data with at most size bytes: the number read, 0 at the end, -1 on failure.
    qint64 read(char* data, qint64 size);
    // Back to the start, to read the file again; false on failure.
    bool rewind();
    // The rest of the file; false (and bytes empty) on failure.
    bool readAll(QByteArray& bytes);

private:
    QString path_;
    Kind kind_;
    int fd_ = -1;
    int error_ = 0;
    qint64 size_ = 0;
    qint64 read_ = 0;
};

// Reads the whole file; empty, or the message (and bytes empty).
QString ReadAll(const QString& path, const Kind& kind, QByteArray& bytes);

// The message for a file that could not be read, from an error number.
QString FailureText(const QString& path, int error);
// The message for a file that was read whole but holds what the program cannot
// take, with the reason.
QString DamagedText(const QString& path, const QString& reason);
// The message for a file of size bytes that is larger than its kind can be.
QString TooLargeText(const QString& path, qint64 size, const Kind& kind);
// Why a file that would be size bytes is not written: it is larger than its
// kind can be, so its reader would refuse it.
QString TooLargeToWriteText(qint64 size, const Kind& kind);
// A count of lines in words: "1 rad", "2 rader".
QString LineCountText(qint64 lines);
// A line of a file as a message quotes it: its start only, when it is long.
QString Excerpt(const QString& line);
// What is wrong with a line of a file, numbered from 1 as an editor counts:
// "Rad 12 " and the fault, as one of those below gives it.
QString LineFaultText(qint64 line, const QString& fault);
// The line is no whole number: 'är inget heltal: "x"'.
QString NotAWholeNumberFault(const QString& line);
// The line's number lies outside low..high: 'ska vara mellan 0 och 4: "7"'.
QString OutOfRangeFault(qint64 low, qint64 high, const QString& line);
// The line's number is none of the values: 'ska vara 0, 3 eller 6: "4"'.
QString OneOfFault(std::span<const int> values, const QString& line);

}  // namespace FileReader
