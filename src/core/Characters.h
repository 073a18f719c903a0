#pragma once
// What the user sees as one character: a letter with its accents, an emoji
// with its skin tone or the members of a joined family, a flag. Every cut of
// a text to a length, in a box or in a slot of a file, counts these and never
// parts one, so that "é" spelt as an "e" and an accent stays whole.

#include <QString>

namespace Characters {

// One character may be spelt with any number of marks, while each slot of a
// file is read up to a bound: a cut text also stays within this many UTF-16
// units a character (a family emoji with skin tones takes 19, a letter with
// two accents 3).
inline constexpr qsizetype UnitsPerCharacter = 24;

// The most UTF-16 units a text cut to `most` characters holds.
constexpr qsizetype MostUnits(qsizetype most) { return most * UnitsPerCharacter; }

// How many characters the text shows: a letter with its marks, an emoji of
// two units or of several joined, a flag, each one.
qsizetype Count(QStringView text);

// The first `most` characters of text, ending before the first character that
// would go past `most` characters or MostUnits(most) units.
QString First(const QString& text, qsizetype most);

}  // namespace Characters
