#pragma once
// A folder on a disk mounted read-only, as a user meets one: the body runs in a
// child process of its own mount namespace, where the folder is mounted again
// read-only over itself; nothing outside the child sees it. A machine that does
// not let the test make mounts (no rights for a namespace) gives no answer.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

// What body returns, run where folder is read-only; nothing when the mount
// cannot be made here.
inline std::optional<QString> WithFolderReadOnly(const QString& folder, const std::function<QString()>& body)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return std::nullopt;
    const QByteArray path = QFile::encodeName(folder);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const bool mounted = ::unshare(CLONE_NEWNS) == 0
                             && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                             && ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0
                             && ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr)
                                    == 0;
        if (mounted) {
            const QByteArray answer = body().toUtf8();
            if (::write(pipe[1], "y", 1) != 1 || ::write(pipe[1], answer.constData(), answer.size()) != answer.size())
                ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    QByteArray got;
    char chunk[4096];
    for (ssize_t n; child > 0 && (n = ::read(pipe[0], chunk, sizeof chunk)) > 0;)
        got.append(chunk, n);
    ::close(pipe[0]);
    int status = 0;
    if (child <= 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0
        || !got.startsWith('y'))
        return std::nullopt;
    return QString::fromUtf8(got.mid(1));
}
