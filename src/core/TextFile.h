#pragma once
// Text files as lists of lines with CR LF after every line, in Windows-1252 so
// that files move unchanged between this program and older installations; a
// file whose text Windows-1252 cannot spell is written whole in UTF-8 after its
// byte-order mark, which every reader honours.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <utility>
#include <vector>

#include "core/FileReader.h"
#include "core/FileWriter.h"

namespace TextFile {

// Windows-1252 bytes of text, '?' for a character it has none for: for a
// format that holds a text in those bytes whatever it is.
QByteArray ToCp1252(const QString& text);
// Whether Windows-1252 has every character of text.
bool FitsCp1252(QStringView text);
// The text of a whole file's bytes, as Decoder decodes them.
QString Decode(QByteArrayView bytes);
// Windows-1252 bytes as text, with no byte-order mark looked for.
QString DecodeCp1252(QByteArrayView bytes);

// How one file's texts become bytes: Windows-1252 when it has every character
// of them (the file then is byte for byte what older installations write),
// else UTF-8 after its byte-order mark. Every text of the file is added before
// any is encoded, so that the whole file is in one encoding.
class Encoder {
public:
    void add(QStringView text)
    {
        if (!utf8_)
            utf8_ = !FitsCp1252(text);
    }
    bool utf8() const { return utf8_; }
    // What the file starts with: the byte-order mark, or nothing.
    QByteArrayView start() const;
    void append(QByteArray& out, const QString& text) const;
    QByteArray encode(const QString& text) const;

private:
    bool utf8_ = false;
};

// A text decoded as its bytes come in, piece by piece: the one place where a
// file's encoding is decided. A byte-order mark (UTF-8 or UTF-16) decides it;
// without one the file is UTF-8 when it all is (as Linux editors write), else
// Windows-1252. Each piece ends at a whole character, so a piece can be used,
// or encoded again, on its own. Decode is this decoder given the whole at once.
//
// Without a mark the encoding is known only at the file's end: UTF-8 is taken
// while the bytes are UTF-8, and the first that is not makes the file
// Windows-1252 then. Text that came out before in UTF-8 is then wrong: the
// decoder starts over (startOver()) and the reader reads the file again from
// its start, which happens at most once. A file marked UTF-8 that stops being
// UTF-8 is damaged: nothing is decoded past its last whole character before
// that (damaged()).
class Decoder {
public:
    // The text of the whole characters among bytes and those held back before;
    // with last set, everything (a character cut short as the whole text would
    // decode it).
    QString decode(QByteArrayView bytes, bool last = false);
    // The same text for a reader that parses bytes: Windows-1252 and UTF-8 as
    // they come, UTF-16 made UTF-8, the byte-order mark dropped. The view is of
    // bytes itself or of the decoder's own, valid until the next call.
    QByteArrayView decodeToBytes(QByteArrayView bytes, bool last = false);
    // The text of bytes that decodeToBytes gave (a line of them, say).
    QString textOfBytes(QByteArrayView bytes) const;
    // At most this many characters come of a text of the given bytes, once the
    // encoding is known.
    qint64 charactersAtMost(qint64 bytes) const;
    // Set by the call that found a file without a mark not to be UTF-8 after
    // UTF-8 text was given: that call gave nothing, and the next is to give
    // the file's bytes again from its start, to be read as Windows-1252.
    bool startOver() const { return startOver_; }
    // The file is marked UTF-8 and its next bytes are not: what came out so
    // far is all there is.
    bool damaged() const { return damaged_; }

    enum class Encoding { Unknown, Cp1252, Utf8, Utf8Unmarked, Utf16LE, Utf16BE };

    // Where UTF-8 is broken in bytes that follow those checked before: the
    // sequences to be completed are carried over from one call to the next.
    class Utf8Check {
    public:
        // The index in bytes of the start of the first sequence that is not
        // UTF-8 (0 when it started in an earlier call), or -1; with last set,
        // a sequence cut short at the end is not. high is set when bytes hold
        // one of 0x80 or more.
        qsizetype firstBroken(QByteArrayView bytes, bool last, bool& high);

    private:
        int due_ = 0;  // continuation bytes the present sequence still needs
        unsigned char low_ = 0x80, highest_ = 0xBF;  // the range of the next one
    };

private:
    // Sets the encoding from the first bytes of the text; returns the length of
    // its byte-order mark.
    qsizetype start(QByteArrayView first);
    // Takes bytes in behind those held back; false while they are too few to
    // tell the encoding.
    bool take(QByteArrayView bytes, bool last);
    QString decodeHeld(bool last);
    // The part of bytes, passed on as they are, that a reader may take; decides
    // a file without a mark.
    QByteArrayView checked(QByteArrayView bytes, bool last);
    // The file without a mark is not UTF-8: Windows-1252 from here, or from the
    // start again when UTF-8 text was given. True when the reader starts over.
    bool notUtf8();

    QByteArray held_;
    QByteArray bytes_;  // what decodeToBytes made
    Encoding encoding_ = Encoding::Unknown;
    bool atStart_ = true;
    bool sawHigh_ = false;  // bytes of 0x80 or more were given as UTF-8
    bool startOver_ = false;
    bool damaged_ = false;
    Utf8Check check_;  // of the bytes decodeToBytes passes on
    std::unique_ptr<QStringDecoder> utf16_;
};

// The reason a file marked UTF-8 is not read, for FileReader::DamagedText.
QString NotUtf8Text(qint64 line);

// The most a file of text typed into one of the program's boxes can be (the
// ledger's cells, a comment, the own text): the formats set no bound, but 16 MiB
// is some 8,000 pages of typed text, more than any box is worked with, and a
// file of that size is read in about twice its size of memory.
inline constexpr qint64 TypedTextMaxBytes = 16 << 20;

// The longest line of typed text a box shows (the own text, a comment), in
// characters as the user sees them: some eight pages in one paragraph. A box
// lays a line out whole at every change to it and every move of the cursor,
// and Qt wraps a run with no place to break at a cost that grows with the
// square of its length: a line of some megabytes kept the program busy for
// seconds a key, or minutes. A line of this many letters with no place to
// break takes under half a second a key in the narrowest box with a large
// font, some 50 ms in the font the box opens with. The bound counts what the
// user counts, so that a refusal's "aldrig längre än 20 000 tecken" holds for
// emoji and accented letters too.
inline constexpr qsizetype TypedLineMaxCharacters = 20'000;

// Qt's work on a line follows its UTF-16 units, not what it shows: a line of
// more units than this many a character, for the whole of the bound, is
// refused whatever it shows. Two take a letter with a mark and an emoji alone;
// a flag or an emoji with a skin tone takes four, so a line of more than half
// the bound of those is refused in words of its own. A run of twice the units
// costs about four times as much a key.
inline constexpr qsizetype UnitsACharacter = 2;

// Whether a character ends a line of a text box: a line end in any form, the
// paragraph separator, or one of the document's frame marks.
bool EndsABoxLine(QChar c);
// Why a line cannot be kept where lines are at most `most` characters long,
// as "<start> 20 001 tecken lång, men en rad i rutan är aldrig längre än
// 20 000 tecken."; empty when it fits. A letter with marks piled on it can
// make a line many times its length in units: a line of more than
// UnitsACharacter units a character for the whole bound is refused as well,
// saying so.
QString LineTooLong(QStringView line, qsizetype most, const QString& start);
// The first of lines (a file's) with a line of a box in it longer than most
// characters, as "Rad N är …"; empty when all fit, or most is 0.
QString FirstLineTooLong(const QStringList& lines, qsizetype most);
// The same for the lines of a text joined by '\n', as a text box holds them.
QString FirstLineTooLong(QStringView text, qsizetype most);

// The line at the start of [begin, end) of a text split at CR LF, a lone LF or a
// lone CR: returns where the line ends (at its line break, or at end for a last
// line without one) and sets next to the start of the line after it. Returns
// nullptr while more of the text is to come and the line's end is not known yet:
// no break in [begin, end), or a CR as its last character, which may be the
// first half of a CR LF. Every reader of lines splits them here.
template <typename Char>
const Char* LineEnd(const Char* begin, const Char* end, bool more, const Char*& next)
{
    for (const Char* p = begin; p < end; ++p) {
        if (*p == Char('\n')) {
            next = p + 1;
            return p;
        }
        if (*p == Char('\r')) {
            if (p + 1 == end && more)
                return nullptr;
            next = p + 1 < end && p[1] == Char('\n') ? p + 2 : p + 1;
            return p;
        }
    }
    if (more)
        return nullptr;
    next = end;
    return end;
}

// Splits at CR LF, lone LF or lone CR; a final line ending adds no empty line.
QStringList SplitLines(const QString& text);
// Every line followed by CR LF, the lines' encoding as Encoder chooses.
QByteArray JoinLines(const QStringList& lines);

// Files are read in pieces of this many bytes.
inline constexpr qsizetype ReadPieceBytes = 1 << 16;

// Reads a file of the given kind through FileReader, its first kind.maxLines
// lines (all when that is 0); a file with a line longer than the kind's is
// refused as damaged. The bytes are decoded and split as they come in,
// so no copy of the whole file is held beside the lines, and each byte is
// looked at once (twice when Decoder starts over). Returns false (and leaves
// lines empty) when it cannot be read or is damaged; error then holds the
// message for the user.
bool Read(const QString& path, const FileReader::Kind& kind, QStringList& lines, QString* error = nullptr);
// The same file as one text, its lines joined by '\n' (as a text box holds them).
bool ReadText(const QString& path, const FileReader::Kind& kind, QString& text, QString* error = nullptr);
// Writes a whole file, as JoinLines makes it, through FileWriter: the old file is replaced only by a
// complete new one. Returns false when it cannot be written; error then holds
// the message for the user.
bool Write(const QString& path, const QStringList& lines, QString* error = nullptr);
// The same onto a name the user agreed to replace, while it leads there.
bool Write(const FileWriter::Destination& onto, const QStringList& lines, QString* error = nullptr);
// The same for a file that is read back as the given kind: one larger than
// the kind can be, or with a line longer, which its reader would refuse, is
// not written, and the old file stays.
bool Write(const FileWriter::Destination& onto, const QStringList& lines, const FileReader::Kind& readAs,
           QString* error = nullptr);

// A file of WriteTogether, and the kind it is read back as.
struct FileToWrite {
    QString path;
    QStringList lines;
    FileReader::Kind readAs = FileReader::AnySize;
};
// Writes every file or none: when FileWriter refuses one, or its kind's reader
// would (Write above), nothing is written; else each new file is written
// whole beside its target first, then they replace the old ones one after the
// other; when one cannot, those already replaced get their old contents back
// (or go, when they were new). Returns false when the files are not all
// written, with the message in error and its error number in errorNumber.
bool WriteTogether(const std::vector<FileToWrite>& files, QString* error = nullptr, int* errorNumber = nullptr);

}  // namespace TextFile
