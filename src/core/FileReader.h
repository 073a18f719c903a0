#pragma once
// Every file the user names is read through here. Opening a pipe would wait for
// a writer, and a device may never come to an end, so the file is opened
// without waiting and looked at through the open descriptor: only a regular
// file is read. Every failure comes back as a message in Swedish that names
// the file.

#include <QByteArray>
#include <QString>

namespace FileReader {

// A file open for reading, or the reason it is not.
class File {
public:
    explicit File(const QString& path);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // 0 while all went well, else the error number (FileErrors::NotARegularFile
    // for a pipe, a socket or a device).
    int error() const { return error_; }
    // The message for the user when error() is set, else empty.
    QString errorText() const;
    // Fills data with at most size bytes: the number read, 0 at the end, -1 on failure.
    qint64 read(char* data, qint64 size);
    // The rest of the file; false (and bytes empty) on failure.
    bool readAll(QByteArray& bytes);

private:
    QString path_;
    int fd_ = -1;
    int error_ = 0;
};

// Reads the whole file; empty, or the message (and bytes empty).
QString ReadAll(const QString& path, QByteArray& bytes);

// The message for a file that could not be read, from an error number.
QString FailureText(const QString& path, int error);
// The message for a file that was read whole but holds what the program cannot
// take, with the reason.
QString DamagedText(const QString& path, const QString& reason);

}  // namespace FileReader
