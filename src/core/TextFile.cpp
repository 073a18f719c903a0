#include "core/TextFile.h"

#include "core/Characters.h"
#include "core/FileReader.h"
#include "core/FileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace {

using Encoding = TextFile::Decoder::Encoding;

// How many of the bytes hold whole characters: a UTF-8 sequence or a UTF-16
// pair cut off at the end waits for the rest.
qsizetype WholeCharacters(QByteArrayView bytes, Encoding encoding)
{
    const qsizetype n = bytes.size();
    const auto byte = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    switch (encoding) {
    case Encoding::Utf8:
        for (qsizetype i = n - 1; i >= 0 && i >= n - 4; --i) {
            if (byte(i) < 0x80)
                return n;
            if (byte(i) >= 0xC0) {
                const qsizetype length = byte(i) >= 0xF0 ? 4 : byte(i) >= 0xE0 ? 3 : 2;
                return n - i >= length ? n : i;
            }
        }
        return n;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const qsizetype even = n & ~qsizetype(1);
        if (even < 2)
            return even;
        const unsigned high = encoding == Encoding::Utf16LE ? byte(even - 1) : byte(even - 2);
        // The first half of a surrogate pair.
        return (high & 0xFC) == 0xD8 ? even - 2 : even;
    }
    default:
        return n;
    }
}

// A file's lines, decoded and split as its bytes are read, one piece at a
// time. A line longer than a piece is handed out in parts, as its pieces come,
// so that every character is looked at once and only a piece is held here.
class FileLines {
public:
    FileLines(const QString& path, const FileReader::Kind& kind) : path_(path), file_(path, kind) {}

    // The next part of a line, valid until the next call: a whole line (ends
    // set), or its start or more of it, which goes on in the next part (ends
    // clear). False after the last line, when the file cannot be read, and
    // when it is to be read again (startedOver()).
    bool next(QStringView& part, bool& ends)
    {
        for (;;) {
            const char16_t* const b = QStringView(text_).utf16() + begin_;
            const char16_t* const e = QStringView(text_).utf16() + text_.size();
            if (b != e) {
                const char16_t* after = nullptr;
                if (const char16_t* end = TextFile::LineEnd(b, e, more_, after)) {
                    // A line that ends with the file's end ends at no break.
                    breaks_ += end == e ? 0 : 1;
                    return hand(part, ends, b, end, after, true);
                }
                // No line end in the piece: what there is goes out now, but a
                // CR at its end waits for what follows it.
                const char16_t* const cut = e[-1] == u'\r' ? e - 1 : e;
                if (cut != b)
                    return hand(part, ends, b, cut, cut, false);
            } else if (!more_ && open_) {
                // The last line, without a line break, ended with the file.
                return hand(part, ends, b, b, b, true);
            }
            if (!more_) {
                if (decoder_.damaged())
                    damagedLine_ = breaks_ + 1;
                return false;
            }
            text_.remove(0, begin_);
            begin_ = 0;
            more_ = nextPiece();
            if (startedOver_)
                return false;
        }
    }
    // Once after next() gave false because the file is to be read again from
    // its start: what was taken of it is to be dropped.
    bool startedOver() { return std::exchange(startedOver_, false); }
    qint64 charactersAtMost() const { return decoder_.charactersAtMost(file_.size()); }
    // The message when the file could not be read whole, else empty.
    QString errorText() const
    {
        if (damagedLine_ > 0)
            return FileReader::DamagedText(path_, TextFile::NotUtf8Text(damagedLine_));
        return file_.errorText();
    }

private:
    bool hand(QStringView& part, bool& ends, const char16_t* b, const char16_t* end, const char16_t* after,
              bool lineEnds)
    {
        part = QStringView(b, end);
        ends = lineEnds;
        open_ = !lineEnds;
        begin_ += after - b;
        return true;
    }

    // Appends the next piece of the text; false once the file's end was decoded,
    // it is damaged or it cannot be read.
    bool nextPiece()
    {
        if (file_.error())
            return false;
        char bytes[TextFile::ReadPieceBytes];
        const qint64 n = file_.read(bytes, TextFile::ReadPieceBytes);
        if (n < 0)
            return false;
        text_.append(decoder_.decode(QByteArrayView(bytes, n), n == 0));
        if (decoder_.startOver()) {
            text_.clear();
            begin_ = 0;
            breaks_ = 0;
            open_ = false;
            startedOver_ = file_.rewind();
            return startedOver_;
        }
        return n > 0 && !decoder_.damaged();
    }

    QString path_;
    FileReader::File file_;
    TextFile::Decoder decoder_;
    QString text_;
    qsizetype begin_ = 0;
    bool more_ = true;
    bool open_ = false;         // a part of a line went out, and not its end
    bool startedOver_ = false;
    qint64 breaks_ = 0;         // line breaks passed
    qint64 damagedLine_ = 0;
};

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char EncodeChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

namespace TextFile {

QByteArray ToCp1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(EncodeChar(c.unicode()));
    return out;
}

bool FitsCp1252(QStringView text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && (u < 0xA0 || u > 0xFF) && EncodeChar(u) == '?')
            return false;
    }
    return true;
}

QString Decode(QByteArrayView bytes)
{
    return Decoder().decode(bytes, true);
}

QString DecodeCp1252(QByteArrayView bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar* p = out.data();
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        *p++ = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArrayView Encoder::start() const
{
    return utf8_ ? QByteArrayView("\xEF\xBB\xBF") : QByteArrayView();
}

void Encoder::append(QByteArray& out, const QString& text) const
{
    out.append(encode(text));
}

QByteArray Encoder::encode(const QString& text) const
{
    return utf8_ ? text.toUtf8() : ToCp1252(text);
}

QString NotUtf8Text(qint64 line)
{
    return QStringLiteral("Den är märkt som UTF-8, men rad %1 är inte skriven i UTF-8.").arg(line);
}

qsizetype Decoder::Utf8Check::firstBroken(QByteArrayView bytes, bool last, bool& high)
{
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = begin + bytes.size();
    const unsigned char* p = begin;
    // Where the present sequence began; before begin when in an earlier call.
    const unsigned char* lead = due_ > 0 ? nullptr : begin;
    const auto broken = [&] {
        due_ = 0;
        return lead ? lead - begin : 0;
    };
    while (p < end) {
        if (due_ == 0) {
            // Plain ASCII eight bytes at a time.
            while (end - p >= 8) {
                std::uint64_t word;
                std::memcpy(&word, p, 8);
                if (word & 0x8080808080808080u)
                    break;
                p += 8;
            }
            if (p == end)
                break;
            const unsigned char b = *p;
            lead = p++;
            if (b < 0x80)
                continue;
            high = true;
            low_ = 0x80;
            highest_ = 0xBF;
            if (b >= 0xC2 && b <= 0xDF) {
                due_ = 1;
            } else if (b >= 0xE0 && b <= 0xEF) {
                due_ = 2;
                // No overlong form, no surrogate.
                if (b == 0xE0)
                    low_ = 0xA0;
                else if (b == 0xED)
                    highest_ = 0x9F;
            } else if (b >= 0xF0 && b <= 0xF4) {
                due_ = 3;
                // No overlong form, nothing past U+10FFFF.
                if (b == 0xF0)
                    low_ = 0x90;
                else if (b == 0xF4)
                    highest_ = 0x8F;
            } else {
                return broken();
            }
        } else {
            if (*p < low_ || *p > highest_)
                return broken();
            ++p;
            --due_;
            low_ = 0x80;
            highest_ = 0xBF;
        }
    }
    if (last && due_ > 0)
        return broken();
    return -1;
}

qsizetype Decoder::start(QByteArrayView first)
{
    struct Mark {
        QByteArrayView bytes;
        Encoding encoding;
    };
    static constexpr Mark marks[] = {{"\xEF\xBB\xBF", Encoding::Utf8},
                                     {"\xFF\xFE", Encoding::Utf16LE},
                                     {"\xFE\xFF", Encoding::Utf16BE}};
    for (const Mark& mark : marks)
        if (first.startsWith(mark.bytes)) {
            encoding_ = mark.encoding;
            return mark.bytes.size();
        }
    encoding_ = Encoding::Utf8Unmarked;
    return 0;
}

bool Decoder::take(QByteArrayView bytes, bool last)
{
    held_.append(bytes);
    if (encoding_ == Encoding::Unknown) {
        if (held_.size() < 3 && !last)
            return false;
        held_.remove(0, start(held_));
    }
    return true;
}

bool Decoder::notUtf8()
{
    encoding_ = Encoding::Cp1252;
    if (!sawHigh_)
        return false;
    startOver_ = true;
    held_.clear();
    atStart_ = true;
    return true;
}

QString Decoder::decode(QByteArrayView bytes, bool last)
{
    startOver_ = false;
    if (damaged_)
        return {};
    return take(bytes, last) ? decodeHeld(last) : QString();
}

QByteArrayView Decoder::checked(QByteArrayView bytes, bool last)
{
    if (encoding_ != Encoding::Utf8 && encoding_ != Encoding::Utf8Unmarked)
        return bytes;
    bool high = false;
    const qsizetype broken = check_.firstBroken(bytes, last, high);
    if (broken < 0) {
        sawHigh_ = sawHigh_ || high;
        return bytes;
    }
    if (encoding_ == Encoding::Utf8) {
        damaged_ = true;
        return bytes.first(broken);
    }
    // All passed on before was ASCII, the same in Windows-1252.
    return notUtf8() ? QByteArrayView() : bytes;
}

QByteArrayView Decoder::decodeToBytes(QByteArrayView bytes, bool last)
{
    startOver_ = false;
    if (damaged_)
        return {};
    // Mostly the first piece tells the encoding, and need not be held.
    if (encoding_ == Encoding::Unknown && held_.isEmpty() && (bytes.size() >= 3 || last))
        bytes = bytes.sliced(start(bytes));
    const auto asTheyAre = [this] {
        return encoding_ == Encoding::Cp1252 || encoding_ == Encoding::Utf8 || encoding_ == Encoding::Utf8Unmarked;
    };
    if (asTheyAre() && held_.isEmpty())
        return checked(bytes, last);
    if (!take(bytes, last))
        return {};
    if (asTheyAre()) {
        bytes_ = std::exchange(held_, QByteArray());
        return checked(bytes_, last);
    }
    bytes_ = decodeHeld(last).toUtf8();
    return bytes_;
}

QString Decoder::textOfBytes(QByteArrayView bytes) const
{
    return encoding_ == Encoding::Cp1252 || encoding_ == Encoding::Unknown ? DecodeCp1252(bytes)
                                                                            : QString::fromUtf8(bytes);
}

QString Decoder::decodeHeld(bool last)
{
    if (encoding_ == Encoding::Utf8 || encoding_ == Encoding::Utf8Unmarked) {
        const qsizetype whole = last ? held_.size() : WholeCharacters(held_, Encoding::Utf8);
        // What is held starts at a character, so it is checked on its own.
        Utf8Check check;
        bool high = false;
        const qsizetype broken = check.firstBroken(QByteArrayView(held_).first(whole), true, high);
        if (broken >= 0 && encoding_ == Encoding::Utf8Unmarked) {
            // Only ASCII went out before, the same in Windows-1252: what is
            // held goes on as that, unless the reader starts over.
            if (notUtf8())
                return {};
        } else {
            // A file marked UTF-8 ends before what is not.
            damaged_ = broken >= 0;
            sawHigh_ = sawHigh_ || high;
            const qsizetype valid = damaged_ ? broken : whole;
            // As QString::fromUtf8 of the whole: a byte-order mark is dropped
            // only at the very start.
            QStringDecoder decoder(QStringConverter::Utf8,
                                   atStart_ ? QStringDecoder::Flag::Stateless
                                            : QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            const QString out = decoder(QByteArrayView(held_).first(valid));
            if (valid > 0)
                atStart_ = false;
            held_.remove(0, damaged_ ? held_.size() : whole);
            return out;
        }
    }
    const qsizetype whole = last ? held_.size() : WholeCharacters(held_, encoding_);
    const QByteArrayView text = QByteArrayView(held_).first(whole);
    QString out;
    if (encoding_ == Encoding::Cp1252) {
        out = DecodeCp1252(text);
    } else {
        // One decoder for the whole, as Decode has: an odd last byte is dropped.
        if (!utf16_)
            utf16_ = std::make_unique<QStringDecoder>(encoding_ == Encoding::Utf16LE ? QStringConverter::Utf16LE
                                                                                     : QStringConverter::Utf16BE);
        out = (*utf16_)(text);
    }
    if (whole > 0)
        atStart_ = false;
    held_.remove(0, whole);
    return out;
}

qint64 Decoder::charactersAtMost(qint64 bytes) const
{
    return encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf16BE ? bytes / 2 : bytes;
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    const char16_t* p = QStringView(text).utf16();
    const char16_t* const e = p + text.size();
    while (p < e) {
        const char16_t* after = nullptr;
        lines.append(QStringView(p, LineEnd(p, e, false, after)).toString());
        p = after;
    }
    return lines;
}

QByteArray JoinLines(const QStringList& lines)
{
    Encoder encoder;
    for (const QString& line : lines)
        encoder.add(line);
    QByteArray out = encoder.start().toByteArray();
    for (const QString& line : lines) {
        encoder.append(out, line);
        out.append("\r\n");
    }
    return out;
}

bool EndsABoxLine(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case QChar::ParagraphSeparator:
    case 0xFDD0:
    case 0xFDD1:
        return true;
    default:
        return false;
    }
}

namespace {

QString Count(qsizetype n) { return QLocale(QLocale::Swedish, QLocale::Sweden).toString(n); }

}  // namespace

QString LineTooLong(QStringView line, qsizetype most, const QString& start)
{
    // A character is one unit at least: a line of no more units fits.
    if (most == 0 || line.size() <= most)
        return {};
    const qsizetype seen = Characters::Count(line);
    if (seen > most)
        return QStringLiteral("%1 %2 tecken lång, men en rad i rutan är aldrig längre än %3 tecken.")
            .arg(start, Count(seen), Count(most));
    if (line.size() > UnitsACharacter * most)
        return QStringLiteral("%1 %2 tecken lång, men tecknen är sammansatta av %3 delar, och en rad i rutan har "
                              "aldrig fler än %4 delar.")
            .arg(start, Count(seen), Count(line.size()), Count(UnitsACharacter * most));
    return {};
}

namespace {

// The first line of a box in text too long, as "Rad <number> är …", counting
// the lines of the file from number; the line ends that a file has no more.
QString FirstTooLong(QStringView text, qsizetype most, qsizetype number)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !EndsABoxLine(text[i]))
            continue;
        if (QString reason = LineTooLong(text.mid(start, i - start), most, QStringLiteral("Rad %1 är").arg(number));
            !reason.isEmpty())
            return reason;
        number += i < text.size() && text[i] == u'\n' ? 1 : 0;
        start = i + 1;
    }
    return {};
}

}  // namespace

QString FirstLineTooLong(const QStringList& lines, qsizetype most)
{
    if (most == 0)
        return {};
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (QString reason = FirstTooLong(lines[i], most, i + 1); !reason.isEmpty())
            return reason;
    return {};
}

QString FirstLineTooLong(QStringView text, qsizetype most)
{
    return most == 0 ? QString() : FirstTooLong(text, most, 1);
}

bool Read(const QString& path, const FileReader::Kind& kind, QStringList& lines, QString* error)
{
    lines.clear();
    FileLines file(path, kind);
    QStringList read;
    QString longLine;  // the parts of a line that came in more than one
    do {
        read.clear();
        longLine.clear();
        QStringView part;
        bool ends = false;
        while ((kind.maxLines == 0 || read.size() < kind.maxLines) && file.next(part, ends)) {
            if (!ends || !longLine.isEmpty()) {
                longLine.append(part);
                if (ends)
                    read.append(std::exchange(longLine, QString()));
            } else {
                read.append(part.toString());
            }
        }
    } while (file.startedOver());
    QString failure = file.errorText();
    if (failure.isEmpty())
        if (const QString reason = FirstLineTooLong(read, kind.maxLineCharacters); !reason.isEmpty())
            failure = FileReader::DamagedText(path, reason);
    if (error)
        *error = failure;
    if (!failure.isEmpty())
        return false;
    lines = std::move(read);
    return true;
}

bool ReadText(const QString& path, const FileReader::Kind& kind, QString& text, QString* error)
{
    text.clear();
    FileLines file(path, kind);
    QString all;
    do {
        // The lines as a text box holds them, each after a line feed but the first.
        all.truncate(0);
        bool first = true;
        bool lineStarts = true;
        QStringView part;
        bool ends = false;
        while (file.next(part, ends)) {
            if (first)
                all.reserve(static_cast<qsizetype>(file.charactersAtMost()));
            else if (lineStarts)
                all.append(u'\n');
            all.append(part);
            first = false;
            lineStarts = ends;
        }
    } while (file.startedOver());
    QString failure = file.errorText();
    if (failure.isEmpty())
        if (const QString reason = FirstLineTooLong(all, kind.maxLineCharacters); !reason.isEmpty())
            failure = FileReader::DamagedText(path, reason);
    if (error)
        *error = failure;
    if (!failure.isEmpty())
        return false;
    all.squeeze();
    text = std::move(all);
    return true;
}

namespace {

bool Written(const QString& failure, QString* error)
{
    if (error)
        *error = failure;
    return failure.isEmpty();
}

// Why a file of these lines and bytes would be refused by the reader of its
// kind; empty when it would be read.
QString RefusalOnReading(const QStringList& lines, const QByteArray& bytes, const FileReader::Kind& kind)
{
    if (bytes.size() > kind.maxBytes)
        return FileReader::TooLargeToWriteText(bytes.size(), kind);
    return FirstLineTooLong(lines, kind.maxLineCharacters);
}

}  // namespace

bool Write(const QString& path, const QStringList& lines, QString* error)
{
    return Written(FileWriter::WriteFileAtomically(path, JoinLines(lines)), error);
}

bool Write(const FileWriter::Destination& onto, const QStringList& lines, QString* error)
{
    return Write(onto, lines, FileReader::AnySize, error);
}

bool Write(const FileWriter::Destination& onto, const QStringList& lines, const FileReader::Kind& readAs,
           QString* error)
{
    const QByteArray bytes = JoinLines(lines);
    if (const QString refusal = RefusalOnReading(lines, bytes, readAs); !refusal.isEmpty())
        return Written(FileWriter::FailureText(onto.path, refusal, QFileInfo::exists(onto.path)), error);
    return Written(FileWriter::WriteFileAtomically(onto, bytes), error);
}

bool WriteTogether(const std::vector<FileToWrite>& files, QString* error, int* errorNumber)
{
    struct Entry {
        QString path;
        QString target;        // the file replaced (through links, the file at the end of their chain)
        bool existed = false;  // a file (not a folder) of that name was there
        std::unique_ptr<FileWriter::PendingFile> fresh;
        std::unique_ptr<FileWriter::PendingFile> old;  // the old bytes, to put back
    };
    const auto fail = [error, errorNumber](const QString& path, int number, bool oldFileKept,
                                           const QString& reason = QString()) {
        if (error)
            *error = reason.isEmpty() ? FileWriter::FailureText(path, number, oldFileKept)
                                      : FileWriter::FailureText(path, reason, oldFileKept);
        if (errorNumber)
            *errorNumber = number;
        return false;
    };
    const auto bytesOf = [](const QByteArray& bytes) {
        return [&bytes](FileWriter::Output& out) { out.write(bytes); };
    };

    // None is written when one of them may not be replaced.
    for (const auto& file : files)
        if (const int refused = FileWriter::SaveCheck(file.path))
            return fail(file.path, refused, false);

    // Every new file whole, and every old one that may have to be put back
    // kept aside, before any is replaced.
    std::vector<Entry> entries;
    for (const auto& [path, lines, readAs] : files) {
        Entry e;
        e.path = path;
        if (const int broken = FileWriter::FollowLinks(path, e.target))
            return fail(path, broken, false);
        const QFileInfo target(e.target);
        e.existed = target.isFile();
        const QByteArray bytes = JoinLines(lines);
        // What its reader would refuse is not written.
        if (const QString refusal = RefusalOnReading(lines, bytes, readAs); !refusal.isEmpty())
            return fail(path, FileErrors::TooLarge, e.existed, refusal);
        e.fresh = std::make_unique<FileWriter::PendingFile>(target.absolutePath());
        if (const int failed = e.fresh->fill(bytesOf(bytes)))
            return fail(path, failed, e.existed);
        // The last is never put back: nothing is replaced after it.
        if (e.existed && entries.size() + 1 < files.size()) {
            // The old bytes go back as they were, whatever their size.
            FileReader::File oldFile(e.target, FileReader::AnySize);
            QByteArray before;
            if (!oldFile.readAll(before))
                return fail(path, FileErrors::OldFileUnreadable, true);
            e.old = std::make_unique<FileWriter::PendingFile>(target.absolutePath());
            if (const int failed = e.old->fill(bytesOf(before)))
                return fail(path, failed, true);
        }
        entries.push_back(std::move(e));
    }

    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int failed = entries[i].fresh->place(entries[i].path);
        if (!failed)
            continue;
        bool restored = true;
        for (std::size_t j = i; j-- > 0;) {
            Entry& e = entries[j];
            if (e.old)
                restored = e.old->place(e.path) == 0 && restored;
            else
                restored = QFile::remove(e.target) && restored;
        }
        return fail(entries[i].path, failed, entries[i].existed && restored);
    }
    if (error)
        error->clear();
    if (errorNumber)
        *errorNumber = 0;
    return true;
}

}  // namespace TextFile
