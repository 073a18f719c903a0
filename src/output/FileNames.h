#pragma once
// File names as the save and open dialogs give them.

#include <QString>

// The path less the extension of its last component ("a.b/c.xml" -> "a.b/c").
QString PathWithoutExtension(const QString& path);
// The message for a file that could not be written, with the system's reason.
QString CannotCreateFileText(const QString& path, const QString& reason);
