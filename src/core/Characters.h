#pragma once
// What the user sees as one character: a letter with its accents, an emoji
// with its skin tone or the members of a joined family, a flag. Every cut of
// a text to a length, in a box or in a slot of a file, counts these and never
// parts one, so that "é" spelt as an "e" and an accent stays whole.

#include <QString>
#include <QTextBoundaryFinder>

namespace Characters {

// One character may be spelt with any number of marks, while each slot of a
// file is read up to a bound: a cut text also stays within this many UTF-16
// units a character (a family emoji with skin tones takes 19, a letter with
// two accents 3).
inline constexpr qsizetype UnitsPerCharacter = 24;

// The most UTF-16 units a text cut to `most` characters holds.
constexpr qsizetype MostUnits(qsizetype most) { return most * UnitsPerCharacter; }

// Where the characters of a text end, one after another. Qt's own grapheme
// boundaries, except that the letters of flags (regional indicators) always
// pair from the start of their run: Qt 6.4 pairs them wrongly after an emoji,
// where it would count "🐎🇸🇪" as three and cut a flag in half. The text must
// outlive this.
class Ends {
public:
    explicit Ends(QStringView text);
    // The end of the next character, or -1 after the last.
    qsizetype next();

private:
    QStringView text_;
    QTextBoundaryFinder finder_;
    qsizetype from_ = 0;
    qsizetype regionals_ = 0;  // flag letters in a row just before from_
};

// How many characters the text shows: a letter with its marks, an emoji of
// two units or of several joined, a flag, each one.
qsizetype Count(QStringView text);

// The first `most` characters of text, ending before the first character that
// would go past `most` characters or MostUnits(most) units.
QString First(const QString& text, qsizetype most);

}  // namespace Characters
