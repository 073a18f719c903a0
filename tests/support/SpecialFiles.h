#pragma once
// Files that are not regular files, made where a test needs them. A command
// that opened the pipe would wait forever, so tests that hand one out arm an
// alarm(): a regression ends the test instead of keeping it waiting.

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

enum class SpecialKind { Pipe, Socket, DeviceLink };

inline const char* SpecialKindName(SpecialKind kind)
{
    switch (kind) {
    case SpecialKind::Pipe:
        return "pipe";
    case SpecialKind::Socket:
        return "socket";
    case SpecialKind::DeviceLink:
        return "link to a device";
    }
    return "?";
}

inline constexpr SpecialKind AllSpecialKinds[] = {SpecialKind::Pipe, SpecialKind::Socket, SpecialKind::DeviceLink};

// Makes a pipe, a socket nobody listens on or a link to /dev/null at path;
// false when it cannot.
inline bool MakeSpecialFile(SpecialKind kind, const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case SpecialKind::Pipe:
        return ::mkfifo(native.constData(), 0600) == 0;
    case SpecialKind::Socket: {
        // A socket's name holds about a hundred bytes, less than a temporary
        // folder's path may take: it is bound through the folder's descriptor.
        const QFileInfo info(path);
        const int folder = ::open(QFile::encodeName(info.absolutePath()).constData(), O_PATH | O_DIRECTORY);
        if (folder < 0)
            return false;
        const QByteArray name =
            "/proc/self/fd/" + QByteArray::number(folder) + '/' + QFile::encodeName(info.fileName());
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        bool bound = false;
        if (name.size() < static_cast<qsizetype>(sizeof address.sun_path)) {
            std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            if (fd >= 0)
                ::close(fd);  // the socket's name stays in the folder
        }
        ::close(folder);
        return bound;
    }
    case SpecialKind::DeviceLink:
        return QFile::link(QStringLiteral("/dev/null"), path);
    }
    return false;
}
