#pragma once
// File names as the save and open dialogs give them. A chosen name is used
// whole: only its extension is set, never a part of it cut.

#include <QString>

// The path less the extension of its last component ("a.b/c.xml" -> "a.b/c").
QString PathWithoutExtension(const QString& path);
// The path with the extension of its last component replaced by ext (".V85"),
// or ext appended when it has none.
QString WithExtension(const QString& path, const QString& ext);
