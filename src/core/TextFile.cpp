#include "core/TextFile.h"

#include "core/FileReader.h"
#include "core/FileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <memory>

namespace {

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
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        auto decoder = QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                                   : QStringConverter::Utf16BE);
        return decoder(bytes.mid(2));
    }
    return DecodeCp1252(bytes);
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

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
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

bool Read(const QString& path, QStringList& lines, QString* error)
{
    lines.clear();
    QByteArray bytes;
    const QString failure = FileReader::ReadAll(path, bytes);
    if (error)
        *error = failure;
    if (!failure.isEmpty())
        return false;
    lines = SplitLines(FromCp1252(bytes));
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
            FileReader::File oldFile(e.target);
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
