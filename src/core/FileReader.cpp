#include "core/FileReader.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FileErrors.h"

namespace FileReader {

namespace {

// The error number for what the open descriptor shows, 0 for a file to read.
int Refusal(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISREG(st.st_mode))
        return FileErrors::NotARegularFile;
    // root may read anything; a file whose mode lets nobody read it is still
    // one the user keeps closed.
    if ((st.st_mode & 0444) == 0)
        return EACCES;
    return 0;
}

}  // namespace

File::File(const QString& path) : path_(path)
{
    // Without O_NONBLOCK a pipe with no writer would keep open() waiting.
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        // A socket, or a device without its driver, cannot be opened at all.
        error_ = errno == ENXIO ? FileErrors::NotARegularFile : errno;
        return;
    }
    error_ = Refusal(fd_);
    if (!error_ && ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK) != 0)
        error_ = errno;
    if (error_) {
        ::close(fd_);
        fd_ = -1;
    }
}

File::~File()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QString File::errorText() const { return error_ ? FailureText(path_, error_) : QString(); }

qint64 File::read(char* data, qint64 size)
{
    if (fd_ < 0)
        return -1;
    for (;;) {
        const ssize_t n = ::read(fd_, data, static_cast<std::size_t>(size));
        if (n >= 0)
            return n;
        if (errno != EINTR) {
            error_ = errno;
            return -1;
        }
    }
}

bool File::readAll(QByteArray& bytes)
{
    bytes.clear();
    QByteArray all;
    char chunk[1 << 16];
    for (qint64 n = 0; !error_ && (n = read(chunk, sizeof chunk)) > 0;)
        all.append(chunk, n);
    if (error_)
        return false;
    bytes = std::move(all);
    return true;
}

QString ReadAll(const QString& path, QByteArray& bytes)
{
    File file(path);
    return file.readAll(bytes) ? QString() : file.errorText();
}

QString FailureText(const QString& path, int error)
{
    const QString name = QDir::toNativeSeparators(path);
    QString reason;
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Filen %1 finns ej.").arg(name);
    case EACCES:
    case EPERM:
        reason = QStringLiteral("Du har inte behörighet att läsa den.");
        break;
    case EISDIR:
        reason = QStringLiteral("Det är en mapp.");
        break;
    default:
        reason = FileErrors::Reason(error);
    }
    return QStringLiteral("Filen %1 kunde inte läsas. %2").arg(name, reason);
}

QString DamagedText(const QString& path, const QString& reason)
{
    return QStringLiteral("Filen %1 kan inte läsas. %2").arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace FileReader
