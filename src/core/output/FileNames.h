#pragma once
// File names as the save and open dialogs give them.

#include <QString>

// The path less the extension of its last component ("a.b/c.xml" -> "a.b/c").
QString PathWithoutExtension(const QString& path);
