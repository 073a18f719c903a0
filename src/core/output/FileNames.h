#pragma once
// File names as the save and open dialogs give them. A chosen name is used
// whole: only its extension is set, never a part of it cut. The text after the
// name's last dot is its extension only when it holds a letter and no blank:
// "lördag 14.12", "v.1" and "14.12 variant b" have none, and a dot in them is
// part of the name.

#include <QString>

// The path less the extension of its last component ("a.b/c.xml" -> "a.b/c",
// "a/14.12" stays).
QString PathWithoutExtension(const QString& path);
// The path with the extension ext (".V85") for its kind of file: an extension
// that is ext in another case stays as typed, another one is replaced by ext,
// and a name without one gets ext appended.
QString WithExtension(const QString& path, const QString& ext);
