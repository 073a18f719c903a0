#pragma once
// Root may write into any folder, so a test of what a user may not change runs
// its checks as a user without root's rights: while a PlainUser lives, a
// process running as root acts as "nobody" (its effective ids only, so the
// rights come back afterwards). Run by another user, nothing changes: that
// user is plain already. Files made for the test must be reachable by others
// (a folder of mode 0755 on the way), or every check fails for that instead.

#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

class PlainUser {
public:
    static constexpr uid_t Nobody = 65534;

    PlainUser()
    {
        if (::geteuid() != 0 || ::setegid(Nobody) != 0)
            return;
        switched_ = ::seteuid(Nobody) == 0;
        if (!switched_)
            (void)::setegid(0);
    }
    ~PlainUser()
    {
        if (switched_ && ::seteuid(0) == 0)
            (void)::setegid(0);
    }
    PlainUser(const PlainUser&) = delete;
    PlainUser& operator=(const PlainUser&) = delete;

    // Whether the process was root and now acts as "nobody".
    bool switched() const { return switched_; }

private:
    bool switched_ = false;
};

// Sets a folder's or file's mode; false when it cannot.
inline bool SetMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}
