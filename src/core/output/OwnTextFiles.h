#pragma once
// The own text's font file and the wrapping of the text into printed lines.

#include <QFont>
#include <QString>
#include <QStringList>

#include "core/TextFile.h"

// The own text ("inst2.mmo") and a comment (".kom"): typed text, read whole
// into a box, so no line longer than the box shows.
inline constexpr FileReader::Kind OwnTextKind{.name = "en fil med egen text",
                                              .maxBytes = TextFile::TypedTextMaxBytes,
                                              .maxLineCharacters = TextFile::TypedLineMaxCharacters};
inline constexpr FileReader::Kind CommentFileKind{.name = "en kommentarsfil",
                                                  .maxBytes = TextFile::TypedTextMaxBytes,
                                                  .maxLineCharacters = TextFile::TypedLineMaxCharacters};

struct OwnTextFontSettings {
    QFont font;
    int memoWidth = 285;
};

// A font as six lines: name, size in points, then the style words.
QStringList FontLines(const QFont& font);
// Reads those six lines into font (style cleared first). False at the first
// missing line or a size that is not a whole number; what came before stays.
bool ReadFontLines(const QStringList& lines, QFont& font);

// The seven lines of the font file.
QStringList BuildOwnTextFontFile(const QFont& font, int memoWidth);
// Reads the seven lines into s. False at the first missing line or number that
// is not a whole number; what was read before it stays in s.
bool ReadOwnTextFontFile(const QStringList& lines, OwnTextFontSettings& s);

// The text as a box of the given width wraps it, one entry per shown line.
QStringList WrapText(const QString& text, const QFont& font, int width);

// Comments of the start-number and points conditions, as "Klistra in
// kommentarer" appends them.
struct SharedData;
QString ConditionCommentsText(const SharedData& d);
