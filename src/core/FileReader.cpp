#include "core/FileReader.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Characters.h"
#include "core/FileErrors.h"
#include "core/TextFile.h"

namespace FileReader {

namespace {

// The error number for what the open descriptor shows, 0 for a file to read.
int Refusal(int fd, const Kind& kind, qint64& size)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    size = st.st_size;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISREG(st.st_mode))
        return FileErrors::NotARegularFile;
    // root may read anything; a file whose mode lets nobody read it is still
    // one the user keeps closed.
    if ((st.st_mode & 0444) == 0)
        return EACCES;
    if (st.st_size > kind.maxBytes)
        return FileErrors::TooLarge;
    return 0;
}

// A size as the file dialog shows it: "3,00 GiB", "64,00 KiB", "512 byte".
QString SizeText(qint64 bytes) { return QLocale(QLocale::Swedish, QLocale::Sweden).formattedDataSize(bytes); }

}  // namespace

File::File(const QString& path, const Kind& kind) : path_(path), kind_(kind)
{
    // Without O_NONBLOCK a pipe with no writer would keep open() waiting.
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        // A socket, or a device without its driver, cannot be opened at all.
        error_ = errno == ENXIO ? FileErrors::NotARegularFile : errno;
        return;
    }
    error_ = Refusal(fd_, kind_, size_);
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

QString File::errorText() const
{
    if (error_ == FileErrors::TooLarge)
        return TooLargeText(path_, std::max(size_, read_), kind_);
    return error_ ? FailureText(path_, error_) : QString();
}

qint64 File::read(char* data, qint64 size)
{
    if (fd_ < 0)
        return -1;
    for (;;) {
        const ssize_t n = ::read(fd_, data, static_cast<std::size_t>(size));
        if (n >= 0) {
            read_ += n;
            // A file that grew after it was opened is still held to its kind's size.
            if (read_ > kind_.maxBytes) {
                error_ = FileErrors::TooLarge;
                return -1;
            }
            return n;
        }
        if (errno != EINTR) {
            error_ = errno;
            return -1;
        }
    }
}

bool File::rewind()
{
    if (fd_ < 0 || error_)
        return false;
    if (::lseek(fd_, 0, SEEK_SET) != 0) {
        error_ = errno;
        return false;
    }
    read_ = 0;
    return true;
}

bool File::readAll(QByteArray& bytes)
{
    bytes.clear();
    if (error_)
        return false;
    // Read into one block of the file's size, not grown (and copied) as it fills;
    // one more byte shows whether the file has grown since.
    QByteArray all(static_cast<qsizetype>(std::max<qint64>(std::min(size_, kind_.maxBytes) - read_, 0)) + 1,
                   Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == all.size())
            all.resize(all.size() + std::max<qsizetype>(all.size() / 2, 1 << 16));
        const qint64 n = read(all.data() + filled, all.size() - filled);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        filled += n;
    }
    all.truncate(filled);
    bytes = std::move(all);
    return true;
}

QString ReadAll(const QString& path, const Kind& kind, QByteArray& bytes)
{
    File file(path, kind);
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

namespace {

// The pattern with the size, the kind's name and its bound put in.
QString TooLarge(const QString& pattern, qint64 size, const Kind& kind)
{
    QString have = SizeText(size);
    QString most = SizeText(kind.maxBytes);
    // Just past the bound both round alike; then the bytes tell them apart.
    if (have == most) {
        const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
        have = QStringLiteral("%1 byte").arg(swedish.toString(size));
        most = QStringLiteral("%1 byte").arg(swedish.toString(kind.maxBytes));
    }
    return pattern.arg(have, QString::fromUtf8(kind.name), most);
}

}  // namespace

QString TooLargeText(const QString& path, qint64 size, const Kind& kind)
{
    return DamagedText(path, TooLarge(QStringLiteral("Den är på %1, men %2 är aldrig större än %3."), size, kind));
}

QString TooLargeToWriteText(qint64 size, const Kind& kind)
{
    return TooLarge(QStringLiteral("Den skulle bli %1, men %2 är aldrig större än %3."), size, kind);
}

QString Excerpt(const QString& line)
{
    constexpr qsizetype Shown = 60;
    const QString shown = Characters::First(line, Shown);
    return shown.size() == line.size() ? line : shown + QStringLiteral("…");
}

QString LineCountText(qint64 lines)
{
    return lines == 1 ? QStringLiteral("1 rad") : QStringLiteral("%1 rader").arg(lines);
}

QString LineFaultText(qint64 line, const QString& fault)
{
    return QStringLiteral("Rad %1 %2.").arg(line).arg(fault);
}

QString NotAWholeNumberFault(const QString& line)
{
    return QStringLiteral("är inget heltal: \"%1\"").arg(Excerpt(line));
}

QString OutOfRangeFault(qint64 low, qint64 high, const QString& line)
{
    if (low == high)
        return QStringLiteral("ska vara %1: \"%2\"").arg(low).arg(Excerpt(line));
    return QStringLiteral("ska vara mellan %1 och %2: \"%3\"").arg(low).arg(high).arg(Excerpt(line));
}

QString OneOfFault(std::span<const int> values, const QString& line)
{
    QStringList each;
    for (const int v : values)
        each << QString::number(v);
    const QString last = each.takeLast();
    return QStringLiteral("ska vara %1 eller %2: \"%3\"").arg(each.join(QStringLiteral(", ")), last, Excerpt(line));
}

}  // namespace FileReader
