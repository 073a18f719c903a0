#pragma once
// File names as the save and open dialogs give them. A chosen name is used
// whole: nothing of it is cut but a real extension, one of the program's own
// kinds of file or of the common documents (FileNames.cpp lists them, in any
// case). Any other text after a dot is part of the name: "Jägersro v.12b",
// "lördag 14.12" and "x.ÅÄÖ" have no extension. Blanks and dots at the end of
// a name are dropped, so a pasted "spel.V85 " is "spel.V85".

#include <QString>

// The path less the real extension of its last component ("a.b/c.xml" ->
// "a.b/c", "a/v.12b" stays), and less blanks and dots at its end.
QString PathWithoutExtension(const QString& path);
// The path with the extension ext (".V85") for its kind of file: an extension
// that is ext in another case stays as typed, another real one is replaced by
// ext, and any other name gets ext appended.
QString WithExtension(const QString& path, const QString& ext);
