#pragma once
// A name the user chose may stand for a pipe, a socket or a device. Opening a
// pipe waits until something opens its other end, and a device may never come
// to an end, so a file is looked at (stat, which never waits) before it is
// opened, and such a one is refused with a message.

#include <QString>

namespace SpecialFile {

// True when path is a pipe, a socket or a device, also through a link. A
// regular file, a folder or a name that is not there is none.
bool Is(const QString& path);
// The message for reading path when it is such a file; else empty.
QString ReadRefusal(const QString& path);
// The message for saving onto path when it is such a file or a folder; else
// empty. Commands ask it before they ask whether to replace the file.
QString SaveRefusal(const QString& path);

}  // namespace SpecialFile
