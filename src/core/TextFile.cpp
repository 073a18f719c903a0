#include "core/TextFile.h"

#include "core/FileReader.h"
#include "core/FileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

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

// A file's lines, decoded and split as its bytes are read, one piece at a time.
class FileLines {
public:
    FileLines(const QString& path, const FileReader::Kind& kind) : file_(path, kind) {}

    // The next line, valid until the next call; false after the last one, or
    // when the file cannot be read.
    bool next(QStringView& line)
    {
        for (;;) {
            const QStringView rest = QStringView(text_).sliced(begin_);
            const char16_t* const b = rest.utf16();
            const char16_t* const e = b + rest.size();
            const char16_t* after = nullptr;
            if (const char16_t* end = b == e ? nullptr : TextFile::LineEnd(b, e, more_, after)) {
                line = QStringView(b, end);
                begin_ += after - b;
                return true;
            }
            if (!more_)
                return false;
            // The line goes on in the next piece: only its start is kept.
            text_.remove(0, begin_);
            begin_ = 0;
            more_ = nextPiece();
        }
    }
    qint64 charactersAtMost() const { return decoder_.charactersAtMost(file_.size()); }
    // The message when the file could not be read whole, else empty.
    QString errorText() const { return file_.errorText(); }

private:
    // Appends the next piece of the text; false once the file's end was decoded
    // or it cannot be read.
    bool nextPiece()
    {
        if (file_.error())
            return false;
        char bytes[TextFile::ReadPieceBytes];
        const qint64 n = file_.read(bytes, TextFile::ReadPieceBytes);
        if (n < 0)
            return false;
        text_.append(decoder_.decode(QByteArrayView(bytes, n), n == 0));
        return n > 0;
    }

    FileReader::File file_;
    TextFile::Decoder decoder_;
    QString text_;
    qsizetype begin_ = 0;
    bool more_ = true;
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

QString FromCp1252(const QByteArray& bytes)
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
    encoding_ = Encoding::Cp1252;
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

QString Decoder::decode(QByteArrayView bytes, bool last)
{
    return take(bytes, last) ? decodeHeld(last) : QString();
}

QByteArrayView Decoder::decodeToBytes(QByteArrayView bytes, bool last)
{
    // Mostly the first piece tells the encoding, and need not be held.
    if (encoding_ == Encoding::Unknown && held_.isEmpty() && (bytes.size() >= 3 || last))
        bytes = bytes.sliced(start(bytes));
    const bool asTheyAre = encoding_ == Encoding::Cp1252 || encoding_ == Encoding::Utf8;
    if (asTheyAre && held_.isEmpty())
        return bytes;
    if (!take(bytes, last))
        return {};
    bytes_ = asTheyAre ? std::exchange(held_, QByteArray()) : decodeHeld(last).toUtf8();
    return bytes_;
}

QString Decoder::textOfBytes(QByteArrayView bytes) const
{
    return encoding_ == Encoding::Cp1252 || encoding_ == Encoding::Unknown ? DecodeCp1252(bytes)
                                                                            : QString::fromUtf8(bytes);
}

QString Decoder::decodeHeld(bool last)
{
    const qsizetype whole = last ? held_.size() : WholeCharacters(held_, encoding_);
    const QByteArrayView text = QByteArrayView(held_).first(whole);
    QString out;
    if (encoding_ == Encoding::Cp1252) {
        out = DecodeCp1252(text);
    } else if (encoding_ == Encoding::Utf8) {
        // As QString::fromUtf8 of the whole: a byte-order mark is dropped only
        // at the very start, a sequence cut short at the end gives U+FFFD.
        QStringDecoder decoder(QStringConverter::Utf8, atStart_ ? QStringDecoder::Flag::Stateless
                                                                : QStringDecoder::Flag::Stateless |
                                                                      QStringDecoder::Flag::ConvertInitialBom);
        out = decoder(text);
    } else {
        // One decoder for the whole, as FromCp1252 has: an odd last byte is dropped.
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
    QByteArray out;
    for (const QString& line : lines) {
        out.append(ToCp1252(line));
        out.append("\r\n");
    }
    return out;
}

bool Read(const QString& path, const FileReader::Kind& kind, QStringList& lines, QString* error)
{
    lines.clear();
    FileLines file(path, kind);
    QStringList read;
    QStringView line;
    while ((kind.maxLines == 0 || read.size() < kind.maxLines) && file.next(line))
        read.append(line.toString());
    const QString failure = file.errorText();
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
    QStringView line;
    for (bool first = true; file.next(line); first = false) {
        // The lines as a text box holds them, each after a line feed but the first.
        if (first)
            all.reserve(static_cast<qsizetype>(file.charactersAtMost()));
        else
            all.append(u'\n');
        all.append(line);
    }
    const QString failure = file.errorText();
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

}  // namespace

bool Write(const QString& path, const QStringList& lines, QString* error)
{
    return Written(FileWriter::WriteFileAtomically(path, JoinLines(lines)), error);
}

bool Write(const FileWriter::Destination& onto, const QStringList& lines, QString* error)
{
    return Written(FileWriter::WriteFileAtomically(onto, JoinLines(lines)), error);
}

bool WriteTogether(const std::vector<std::pair<QString, QStringList>>& files, QString* error, int* errorNumber)
{
    struct Entry {
        QString path;
        QString target;        // the file replaced (through links, the file at the end of their chain)
        bool existed = false;  // a file (not a folder) of that name was there
        std::unique_ptr<FileWriter::PendingFile> fresh;
        std::unique_ptr<FileWriter::PendingFile> old;  // the old bytes, to put back
    };
    const auto fail = [error, errorNumber](const QString& path, int number, bool oldFileKept) {
        if (error)
            *error = FileWriter::FailureText(path, number, oldFileKept);
        if (errorNumber)
            *errorNumber = number;
        return false;
    };
    const auto bytesOf = [](const QByteArray& bytes) {
        return [&bytes](FileWriter::Output& out) { out.write(bytes); };
    };

    // None is written when one of them may not be replaced.
    for (const auto& file : files)
        if (const int refused = FileWriter::SaveCheck(file.first))
            return fail(file.first, refused, false);

    // Every new file whole, and every old one that may have to be put back
    // kept aside, before any is replaced.
    std::vector<Entry> entries;
    for (const auto& [path, lines] : files) {
        Entry e;
        e.path = path;
        if (const int broken = FileWriter::FollowLinks(path, e.target))
            return fail(path, broken, false);
        const QFileInfo target(e.target);
        e.existed = target.isFile();
        e.fresh = std::make_unique<FileWriter::PendingFile>(target.absolutePath());
        const QByteArray bytes = JoinLines(lines);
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
