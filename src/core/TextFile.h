#pragma once
// Text files as lists of lines, in Windows-1252 with CR LF after every line, so
// that files move unchanged between this program and older installations.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

#include "core/FileReader.h"
#include "core/FileWriter.h"

namespace TextFile {

QByteArray ToCp1252(const QString& text);
// A byte-order mark (UTF-8 or UTF-16) at the start is honoured.
QString FromCp1252(const QByteArray& bytes);
// Windows-1252 bytes as text, with no byte-order mark looked for.
QString DecodeCp1252(QByteArrayView bytes);

// A text decoded as its bytes come in, piece by piece: the one place where the
// first bytes decide the encoding (a byte-order mark, else Windows-1252). Each
// piece ends at a whole character, so a piece can be used, or encoded again, on
// its own. FromCp1252 is this decoder given the whole at once.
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

    enum class Encoding { Unknown, Cp1252, Utf8, Utf16LE, Utf16BE };

private:
    // Sets the encoding from the first bytes of the text; returns the length of
    // its byte-order mark.
    qsizetype start(QByteArrayView first);
    // Takes bytes in behind those held back; false while they are too few to
    // tell the encoding.
    bool take(QByteArrayView bytes, bool last);
    QString decodeHeld(bool last);

    QByteArray held_;
    QByteArray bytes_;  // what decodeToBytes made
    Encoding encoding_ = Encoding::Unknown;
    bool atStart_ = true;
    std::unique_ptr<QStringDecoder> utf16_;
};

// The most a file of text typed into one of the program's boxes can be (the
// ledger's cells, a comment, the own text): the formats set no bound, but 16 MiB
// is some 8,000 pages of typed text, more than any box is worked with, and a
// file of that size is read in about twice its size of memory.
inline constexpr qint64 TypedTextMaxBytes = 16 << 20;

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
// Every line followed by CR LF.
QByteArray JoinLines(const QStringList& lines);

// Files are read in pieces of this many bytes.
inline constexpr qsizetype ReadPieceBytes = 1 << 16;

// Reads a file of the given kind through FileReader, its first kind.maxLines
// lines (all when that is 0). The bytes are decoded and split as they come in,
// so no copy of the whole file is held beside the lines. Returns false (and
// leaves lines empty) when it cannot be read; error then holds the message for
// the user.
bool Read(const QString& path, const FileReader::Kind& kind, QStringList& lines, QString* error = nullptr);
// The same file as one text, its lines joined by '\n' (as a text box holds them).
bool ReadText(const QString& path, const FileReader::Kind& kind, QString& text, QString* error = nullptr);
// Writes a whole file through FileWriter: the old file is replaced only by a
// complete new one. Returns false when it cannot be written; error then holds
// the message for the user.
bool Write(const QString& path, const QStringList& lines, QString* error = nullptr);
// The same onto a name the user agreed to replace, while it leads there.
bool Write(const FileWriter::Destination& onto, const QStringList& lines, QString* error = nullptr);
// Writes every file or none: when FileWriter refuses one, nothing is written;
// else each new file is written whole beside its target first, then they
// replace the old ones one after the other; when one cannot, those already
// replaced get their old contents back (or go, when they were new). Returns
// false when the files are not all written, with the message in error and its
// error number in errorNumber.
bool WriteTogether(const std::vector<std::pair<QString, QStringList>>& files, QString* error = nullptr,
                   int* errorNumber = nullptr);

}  // namespace TextFile
