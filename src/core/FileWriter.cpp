#include "core/FileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileWriter {

namespace {

std::optional<Fault> g_fault;
int g_passed = 0;  // times the faulty step went well so far

// The error number a test asked for at this step, else 0.
int FaultAt(Step step)
{
    if (!g_fault || g_fault->step != step)
        return 0;
    return g_passed++ == g_fault->passes ? g_fault->error : 0;
}

// Writes whole chunks to a descriptor, retrying short writes.
class FileSink {
public:
    explicit FileSink(int fd) : fd_(fd) {}
    bool write(const char* data, qsizetype size)
    {
        while (size > 0) {
            qsizetype chunk = size;
            if (g_fault && g_fault->step == Step::Write) {
                const qint64 room = g_fault->afterBytes - written_;
                if (room <= 0) {
                    error_ = g_fault->error;
                    return false;
                }
                chunk = std::min<qint64>(chunk, room);
            }
            const ssize_t n = ::write(fd_, data, static_cast<std::size_t>(chunk));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                error_ = errno;
                return false;
            }
            if (n == 0) {
                error_ = EIO;
                return false;
            }
            data += n;
            size -= n;
            written_ += n;
        }
        return true;
    }
    int error() const { return error_; }

private:
    int fd_;
    qint64 written_ = 0;
    int error_ = 0;
};

// Produces into fd and syncs it; the error number, or 0.
int Fill(int fd, const Producer& produce)
{
    FileSink sink(fd);
    {
        Output out([&sink](const char* d, qsizetype n) { return sink.write(d, n); });
        produce(out);
        if (!out.flush() || out.failed())
            return sink.error() ? sink.error() : EIO;
    }
    if (int e = FaultAt(Step::Sync))
        return e;
    if (::fsync(fd) != 0)
        return errno;
    return 0;
}

int CloseChecked(int fd)
{
    const int injected = FaultAt(Step::Close);
    if (::close(fd) != 0 && errno != EINTR)
        return errno;
    return injected;
}

// Scratch files are named ".v85-<machine>-<pid>-<random>.tmp", so that one
// left by a killed save can be told from one that is being written.
const char ScratchPrefix[] = ".v85-";
const char ScratchSuffix[] = ".tmp";

// A fixed tag of this machine's name: a writer on another machine sharing the
// folder cannot be checked for life from here.
QByteArray MachineTag()
{
    static const QByteArray tag = [] {
        quint32 hash = 2166136261u;  // FNV-1a
        for (char c : QSysInfo::machineHostName().toUtf8()) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return QByteArray::number(hash, 16).rightJustified(8, '0');
    }();
    return tag;
}

QByteArray ScratchName()
{
    return ScratchPrefix + MachineTag() + '-' + QByteArray::number(static_cast<qint64>(::getpid())) + '-'
           + QByteArray::number(QRandomGenerator::global()->generate(), 16) + ScratchSuffix;
}

// The writer's process id when name is a scratch file of this machine, else 0.
pid_t ScratchWriter(const char* name)
{
    const QByteArray head = ScratchPrefix + MachineTag() + '-';
    if (std::strncmp(name, head.constData(), static_cast<std::size_t>(head.size())) != 0)
        return 0;
    const char* p = name + head.size();
    if (*p < '1' || *p > '9')
        return 0;
    long long pid = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        pid = pid * 10 + (*p - '0');
        if (pid > INT_MAX)
            return 0;
    }
    if (*p++ != '-')
        return 0;
    const char* random = p;
    while ((*p >= '0' && *p <= '9') || (*p >= 'a' && *p <= 'f'))
        ++p;
    if (p == random || std::strcmp(p, ScratchSuffix) != 0)
        return 0;
    return static_cast<pid_t>(pid);
}

// Removes the scratch files in folder whose writing process is gone: a save
// that was killed leaves its scratch file, which no one else would remove.
void RemoveAbandonedScratchFiles(const QByteArray& folder)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t writer = ScratchWriter(entry->d_name);
        // Our own are being written; a process that lives, or that we may not
        // signal, may still be writing its own.
        if (writer <= 0 || writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH)
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// A new hidden file in folder, opened for writing; 0 or the error number.
int CreateScratch(const QByteArray& folder, QByteArray& temporary, int& fd)
{
    RemoveAbandonedScratchFiles(folder);
    fd = -1;
    int error = FaultAt(Step::Create);
    for (int attempt = 0; !error && attempt < 100; ++attempt) {
        temporary = folder + '/' + ScratchName();
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return 0;
        if (errno != EEXIST)
            error = errno;
    }
    return error ? error : EEXIST;
}

// The rename itself reaches the disk with the folder.
void SyncFolder(const QByteArray& folder)
{
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// Whether the user may make a file in folder and rename it over old (when
// given): 0, or the error number.
int FolderCheck(const QByteArray& folder, const struct stat* old)
{
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return errno;
    // In a folder with the sticky bit (as /tmp) only the file's owner, the
    // folder's owner or root may replace a file.
    struct stat st {};
    const uid_t user = ::geteuid();
    if (old && user != 0 && old->st_uid != user && ::stat(folder.constData(), &st) == 0 && (st.st_mode & S_ISVTX)
        && st.st_uid != user)
        return EPERM;
    return 0;
}

// SaveCheck on the end of a chain of links, already encoded; old gets what is
// there, when exists.
int Check(const QByteArray& native, struct stat& old, bool& exists)
{
    exists = ::stat(native.constData(), &old) == 0;
    // A name the system cannot look up at all (too long, below a file, through
    // a looping folder) is refused as it is.
    if (!exists && errno != ENOENT)
        return errno;
    if (exists) {
        if (S_ISDIR(old.st_mode))
            return EISDIR;
        // Replacing a device node by a file would break the system; writing into a
        // pipe, a socket or a device is not saving a file.
        if (!S_ISREG(old.st_mode))
            return FileErrors::NotARegularFile;
        if ((old.st_mode & 0222) == 0)
            return FileErrors::WriteProtected;
        // The folder's words would send the user to the wrong place: the file
        // itself is another's or its mode shuts this user out.
        if (::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) != 0)
            return errno == EACCES || errno == EPERM ? FileErrors::NotYoursToChange : errno;
    }
    // The new file is made beside the old one and takes its name, so the folder
    // decides too, whatever the file's own mode says.
    return FolderCheck(FolderOf(native), exists ? &old : nullptr);
}

// The mode a new file takes from the old one, or from its own as made: always
// one its owner can read and write, so that the program reads it back.
mode_t NewMode(const struct stat& base) { return (base.st_mode & 07777) | S_IRUSR | S_IWUSR; }

// The new file takes the old one's owner and group, so that root saving over a
// user's file leaves it the user's; a user may give it only a group they are
// in. Without the right the new file stays the process's and the save goes
// on. The owner's change clears the set-id bits, so the mode comes after it.
void SetOwnersAndMode(int fd, const struct stat* old)
{
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return;
    if (old && (made.st_uid != old->st_uid || made.st_gid != old->st_gid)
        && ::fchown(fd, old->st_uid, old->st_gid) != 0 && made.st_gid != old->st_gid)
        (void)::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
    const mode_t mode = NewMode(old ? *old : made);
    if (old || mode != (made.st_mode & 07777))
        ::fchmod(fd, mode);
}

// As many links as the system follows in one name before it gives ELOOP.
constexpr int MaxLinks = 40;

QByteArray NameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// FollowLinks on an encoded name.
int FollowNative(const QByteArray& path, QByteArray& end)
{
    end = path;
    QByteArray current = path;
    int links = 0;
    for (;; ++links) {
        struct stat st {};
        if (::lstat(current.constData(), &st) != 0) {
            const int error = errno;
            // Without a link the name is used as given, and the write says what is wrong.
            if (links == 0)
                return 0;
            if (error == ENOENT)
                break;  // a new file at the chain's end
            return error == ENOTDIR ? FileErrors::BrokenLink : error;
        }
        if (!S_ISLNK(st.st_mode))
            break;
        if (links == MaxLinks)
            return ELOOP;
        char target[PATH_MAX + 1];
        const ssize_t n = ::readlink(current.constData(), target, sizeof target);
        if (n < 0)
            return errno;
        if (n == static_cast<ssize_t>(sizeof target))
            return ENAMETOOLONG;
        const QByteArray next(target, n);
        // A relative link leads from the folder the link is in.
        current = next.startsWith('/') ? next : FolderOf(current) + '/' + next;
    }
    if (links == 0)
        return 0;
    // The end's folder as it really is, so that no later tidying of the name
    // (a ".." after a linked folder) leads anywhere else.
    char* folder = ::realpath(FolderOf(current).constData(), nullptr);
    if (!folder)
        return errno == ENOENT || errno == ENOTDIR ? FileErrors::BrokenLink : errno;
    end = QByteArray(folder) + '/' + NameOf(current);
    ::free(folder);
    return 0;
}

// The file a save onto path writes (the end of its chain of links), and
// whether it may: 0, or the error number. old gets what is there, when exists.
int Resolve(const QString& path, QByteArray& native, struct stat& old, bool& exists)
{
    if (const int broken = FollowNative(QFile::encodeName(path), native))
        return broken;
    return Check(native, old, exists);
}

Destination Found(const QString& path, const QByteArray& native, const struct stat& old, bool exists)
{
    Destination found{path, exists, native};
    if (exists) {
        found.kind = old.st_mode & S_IFMT;
        found.device = old.st_dev;
        found.inode = old.st_ino;
    }
    return found;
}

bool SamePlace(const Destination& a, const Destination& b)
{
    return a.exists == b.exists && a.end == b.end && a.kind == b.kind && a.device == b.device && a.inode == b.inode;
}

// Whether the name still leads where the user agreed to save: 0,
// FileErrors::NameTakenMeanwhile, or the error number of a save refused now.
int StillLeadsTo(const Destination& agreed)
{
    QByteArray native;
    struct stat now {};
    bool exists = false;
    if (const int refused = Resolve(agreed.path, native, now, exists))
        return refused;
    return SamePlace(Found(agreed.path, native, now, exists), agreed) ? 0 : FileErrors::NameTakenMeanwhile;
}

// Replaces the file with what produce gives; 0, or the error number.
// oldFileKept tells whether a file was there, and so is still as it was.
// Given agreed, the name must lead there before and after the bytes are
// written.
int Replace(const QString& path, const Producer& produce, bool& oldFileKept, const Destination* agreed)
{
    QByteArray native;
    struct stat old {};
    bool exists = false;
    if (const int refused = Resolve(path, native, old, exists))
        return refused;
    if (agreed && !SamePlace(Found(path, native, old, exists), *agreed))
        return FileErrors::NameTakenMeanwhile;
    oldFileKept = exists;

    // The new file is made in the same folder so that the rename replaces the
    // old one in one step.
    const QByteArray folder = FolderOf(native);
    QByteArray temporary;
    int fd = -1;
    int error = CreateScratch(folder, temporary, fd);
    if (fd < 0)
        return error;
    SetOwnersAndMode(fd, exists ? &old : nullptr);

    error = Fill(fd, produce);
    const int closeError = CloseChecked(fd);
    if (!error)
        error = closeError;
    if (!error && agreed) {
        error = StillLeadsTo(*agreed);
        // Nothing was asked about what is there now: it is not the old file.
        oldFileKept = oldFileKept && error != FileErrors::NameTakenMeanwhile;
    }
    if (!error)
        error = FaultAt(Step::Rename);
    if (!error && ::rename(temporary.constData(), native.constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(temporary.constData());
        return error;
    }
    SyncFolder(folder);
    return 0;
}

}  // namespace

Output::Output(Sink sink, qsizetype bufferSize)
    : sink_(std::move(sink)), buffer_(static_cast<std::size_t>(bufferSize)), next_(buffer_.data()),
      end_(buffer_.data() + buffer_.size())
{
}

Output::~Output() = default;

bool Output::flush()
{
    const qsizetype size = next_ - buffer_.data();
    next_ = buffer_.data();
    if (size > 0 && !failed_ && !sink_(buffer_.data(), size))
        failed_ = true;
    return !failed_;
}

void Output::writeSlow(const char* data, qsizetype size)
{
    flush();
    if (size >= static_cast<qsizetype>(buffer_.size())) {
        if (!failed_ && !sink_(data, size))
            failed_ = true;
        return;
    }
    std::memcpy(next_, data, static_cast<std::size_t>(size));
    next_ += size;
}

QString FailureText(const QString& path, int error, bool oldFileKept)
{
    return FailureText(path, FileErrors::Reason(error), oldFileKept);
}

QString FailureText(const QString& path, const QString& reason, bool oldFileKept)
{
    QString text = QStringLiteral("Filen %1 kunde inte sparas. %2").arg(QDir::toNativeSeparators(path), reason);
    if (oldFileKept)
        text += QStringLiteral(" Den tidigare filen är oförändrad.");
    return text;
}

int FollowLinks(const QString& path, QString& end)
{
    QByteArray native;
    const int error = FollowNative(QFile::encodeName(path), native);
    end = QFile::decodeName(native);
    return error;
}

int SaveCheck(const QString& path, Destination* found)
{
    QByteArray native;
    struct stat old {};
    bool exists = false;
    const int refused = Resolve(path, native, old, exists);
    if (found)
        *found = Found(path, native, old, exists);
    return refused;
}

QString SaveRefusal(const QString& path, Destination* found)
{
    const int refused = SaveCheck(path, found);
    return refused ? FailureText(path, refused, false) : QString();
}

QString WriteFileAtomically(const QString& path, QByteArrayView bytes, int* error)
{
    return WriteFileAtomically(path, [bytes](Output& out) { out.write(bytes); }, error);
}

namespace {

QString Written(const QString& path, const Producer& produce, int* error, const Destination* agreed)
{
    bool oldFileKept = false;
    const int failed = Replace(path, produce, oldFileKept, agreed);
    if (error)
        *error = failed;
    return failed ? FailureText(path, failed, oldFileKept) : QString();
}

}  // namespace

QString WriteFileAtomically(const QString& path, const Producer& produce, int* error)
{
    return Written(path, produce, error, nullptr);
}

QString WriteFileAtomically(const Destination& onto, QByteArrayView bytes, int* error)
{
    return WriteFileAtomically(onto, [bytes](Output& out) { out.write(bytes); }, error);
}

QString WriteFileAtomically(const Destination& onto, const Producer& produce, int* error)
{
    return Written(onto.path, produce, error, &onto);
}

PendingFile::PendingFile(const QString& folder) : folder_(QFile::encodeName(QFileInfo(folder).absoluteFilePath())) {}

PendingFile::~PendingFile()
{
    if (!temporary_.isEmpty())
        ::unlink(temporary_.constData());
}

int PendingFile::fill(const Producer& produce)
{
    int fd = -1;
    error_ = CreateScratch(folder_, temporary_, fd);
    if (fd < 0) {
        temporary_.clear();
        return error_;
    }
    SetOwnersAndMode(fd, nullptr);
    error_ = Fill(fd, produce);
    const int closeError = CloseChecked(fd);
    if (!error_)
        error_ = closeError;
    filled_ = !error_;
    return error_;
}

int PendingFile::place(const QString& path)
{
    if (!filled_)
        return error_ ? error_ : EIO;
    QByteArray native;
    struct stat old {};
    bool exists = false;
    if (const int refused = Resolve(path, native, old, exists))
        return refused;
    if (exists) {
        const int fd = ::open(temporary_.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            SetOwnersAndMode(fd, &old);
            ::close(fd);
        }
    }
    int error = FaultAt(Step::Rename);
    if (!error && ::rename(temporary_.constData(), native.constData()) != 0)
        error = errno;
    if (error)
        return error;
    temporary_.clear();
    filled_ = false;
    SyncFolder(FolderOf(native));
    return 0;
}

void SetFaultForTesting(std::optional<Fault> fault)
{
    g_fault = fault;
    g_passed = 0;
}

}  // namespace FileWriter
