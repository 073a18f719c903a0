#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <optional>
#include <random>
#include <vector>

#include "core/FileWriter.h"
#include "core/TextFile.h"

TEST(TextFile, SwedishRoundTripInWindows1252WithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.txt");
    const QStringList lines = {QString::fromUtf8("Rätta Åsa Ökna €"), "", "  0", QString::fromUtf8("Övriga villkor")};
    ASSERT_TRUE(TextFile::Write(path, lines));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    EXPECT_EQ(raw, QByteArray("R\xE4tta \xC5sa \xD6kna \x80\r\n\r\n  0\r\n\xD6vriga villkor\r\n"));

    QStringList back;
    ASSERT_TRUE(TextFile::Read(path, FileReader::AnySize, back));
    EXPECT_EQ(back, lines);
}

TEST(TextFile, ByteOrderMarkIsHonouredAndLineEndsAreAccepted)
{
    EXPECT_EQ(TextFile::SplitLines(TextFile::Decode("\xEF\xBB\xBFVisa ej ruta.\r\nx")),
              QStringList({"Visa ej ruta.", "x"}));
    EXPECT_EQ(TextFile::Decode(QByteArray("\xFF\xFE" "A\0\xE4\0", 6)), QString::fromUtf8("Aä"));
    EXPECT_EQ(TextFile::SplitLines("a\nb\rc\r\n"), QStringList({"a", "b", "c"}));
    EXPECT_EQ(TextFile::SplitLines(""), QStringList());
}

namespace {

// Where two lists of lines part, in a few words; empty when they are the same.
std::string Difference(const QStringList& a, const QStringList& b)
{
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) {
            qsizetype c = 0;
            while (c < std::min(a[i].size(), b[i].size()) && a[i][c] == b[i][c])
                ++c;
            return "line " + std::to_string(i) + " at " + std::to_string(c) + ": " +
                   QByteArray::number(c < a[i].size() ? a[i][c].unicode() : -1, 16).toStdString() + " against " +
                   QByteArray::number(c < b[i].size() ? b[i][c].unicode() : -1, 16).toStdString() + ", lengths " +
                   std::to_string(a[i].size()) + " and " + std::to_string(b[i].size());
        }
    return a.size() == b.size() ? std::string() : "counts " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

}  // namespace

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

}  // namespace

// A file is decoded and split as it is read, in pieces; whatever falls on the
// pieces' edges (a character of UTF-8 or UTF-16, a surrogate pair, CR LF, a
// byte that makes a file without a mark Windows-1252) it reads as the whole
// file decoded at once does, as lines and as one text.
TEST(TextFile, ReadInPiecesAsTheWholeFileDecodes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.txt");
    std::mt19937 rng(35);
    // Bytes that make line ends, UTF-8 sequences whole and cut, surrogates and marks likely.
    const std::vector<QByteArray> bytesAlphabet = {"a", "b", "\r", "\n", QByteArray(1, '\0'), "\x80", "\xC3", "\xA4",
                                                   "\xE2", "\x82", "\xAC", "\xF0", "\x9F", "\x98", "\xD8", "\xDC",
                                                   "\x3D", "\xEF", "\xBB", "\xBF", "\xFF", "\xFE"};
    // Whole UTF-8 characters of one to four bytes, and line ends.
    const std::vector<QByteArray> utf8Alphabet = {"a", "b", "\r", "\n", QByteArray(1, '\0'), "\xC3\xA4", "\xC5\x81",
                                                  "\xE2\x82\xAC", "\xE2\x9C\x93", "\xEF\xBB\xBF", "\xF0\x9F\x90\x8E"};
    const struct {
        QByteArray mark;
        const std::vector<QByteArray>& alphabet;
        const char* what;
    } files[] = {{{}, bytesAlphabet, "no mark, not UTF-8"},
                 {{}, utf8Alphabet, "no mark, UTF-8"},
                 {"\xEF\xBB\xBF", utf8Alphabet, "UTF-8"},
                 {"\xFF\xFE", bytesAlphabet, "UTF-16LE"},
                 {"\xFE\xFF", bytesAlphabet, "UTF-16BE"}};
    for (const auto& file : files) {
        for (int round = 0; round < 6; ++round) {
            QByteArray bytes = file.mark;
            // Past several of the reader's pieces of 64 kB, odd or even.
            const int size = 150000 + round;
            while (bytes.size() < size)
                bytes.append(file.alphabet[rng() % file.alphabet.size()]);
            WriteBytes(path, bytes);
            const QStringList whole = TextFile::SplitLines(TextFile::Decode(bytes));
            QStringList lines;
            QString text;
            ASSERT_TRUE(TextFile::Read(path, FileReader::AnySize, lines));
            ASSERT_TRUE(TextFile::ReadText(path, FileReader::AnySize, text));
            EXPECT_EQ(Difference(lines, whole), "") << file.what << " " << round;
            EXPECT_TRUE(text == whole.join(QLatin1Char('\n'))) << file.what << " " << round;
        }
    }

    // Whatever falls on the edge between two pieces: a CR LF is one line end,
    // a character of UTF-8 or UTF-16 one character, however it is cut.
    const QString horse = QString::fromUtf8("\xF0\x9F\x90\x8E");
    const struct {
        QByteArray mark;
        const char* what;
    } encodings[] = {{{}, "no mark"}, {"\xEF\xBB\xBF", "UTF-8"}, {"\xFF\xFE", "UTF-16LE"}, {"\xFE\xFF", "UTF-16BE"}};
    for (const auto& encoding : encodings) {
        const QByteArray& mark = encoding.mark;
        const int unit = mark.size() == 2 ? 2 : 1;
        const auto encode = [&](const QString& s) {
            if (unit == 1)
                return s.toUtf8();
            QByteArray out;
            for (const QChar c : s) {
                const char low = static_cast<char>(c.unicode() & 0xFF), high = static_cast<char>(c.unicode() >> 8);
                if (mark == "\xFF\xFE")
                    out.append(low).append(high);
                else
                    out.append(high).append(low);
            }
            return out;
        };
        const struct {
            const char* what;
            QString atEdge;
            int unitsInFirst;  // of atEdge's bytes, how many units end the first piece
        } edges[] = {{"CR LF", QStringLiteral("\r\n"), 1},
                     {"a character of two bytes cut after one", QString::fromUtf8("Ł"), 1},
                     {"a character of three bytes cut after one", QString::fromUtf8("✓"), 1},
                     {"a character of three bytes cut after two", QString::fromUtf8("✓"), 2},
                     {"a character of four bytes cut after one", horse, 1},
                     {"a character of four bytes cut after two", horse, 2},
                     {"a character of four bytes cut after three", horse, 3}};
        for (const auto& edge : edges) {
            if (edge.unitsInFirst >= encode(edge.atEdge).size() / unit)
                continue;
            const QString first(static_cast<qsizetype>((TextFile::ReadPieceBytes - mark.size()) / unit - edge.unitsInFirst),
                                QLatin1Char('a'));
            const QString text = first + edge.atEdge + QStringLiteral("b\r\n");
            WriteBytes(path, mark + encode(text));
            const QStringList expected = TextFile::SplitLines(text);
            QStringList lines;
            QString read;
            ASSERT_TRUE(TextFile::Read(path, FileReader::AnySize, lines)) << encoding.what << ", " << edge.what;
            ASSERT_TRUE(TextFile::ReadText(path, FileReader::AnySize, read)) << encoding.what << ", " << edge.what;
            EXPECT_EQ(lines, expected) << encoding.what << ", " << edge.what;
            EXPECT_TRUE(read == expected.join(u'\n')) << encoding.what << ", " << edge.what;
        }
    }
}

// A file's text in Windows-1252 when it has every character of it, byte for
// byte as older installations write it; else the whole file in UTF-8 after
// its byte-order mark. Either reads back whole.
TEST(TextFile, WrittenInUtf8WithItsMarkOnlyWhenWindows1252LacksACharacter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.txt");
    const struct {
        const char* what;
        QStringList lines;
        QByteArray bytes;
    } cases[] = {
        {"Swedish and the signs of 0x80..0x9F", {QString::fromUtf8("Åby"), QString::fromUtf8("€ Š Ÿ ‰")},
         "\xC5" "by\r\n\x80 \x8A \x9F \x89\r\n"},
        {"a Polish name among Swedish ones", {QString::fromUtf8("Åby"), QString::fromUtf8("Łukasz Świątek")},
         "\xEF\xBB\xBF\xC3\x85" "by\r\n\xC5\x81ukasz \xC5\x9Awi\xC4\x85tek\r\n"},
        {"a check mark in the last line", {QStringLiteral("a"), QString::fromUtf8("ja ✓")},
         "\xEF\xBB\xBF" "a\r\nja \xE2\x9C\x93\r\n"},
        {"an emoji", {QString::fromUtf8("🐎")}, "\xEF\xBB\xBF\xF0\x9F\x90\x8E\r\n"},
        {"none", {}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFile::JoinLines(c.lines), c.bytes) << c.what;
        ASSERT_TRUE(TextFile::Write(path, c.lines)) << c.what;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.bytes) << c.what;
        QStringList back;
        ASSERT_TRUE(TextFile::Read(path, FileReader::AnySize, back));
        EXPECT_EQ(back, c.lines) << c.what;
    }
    // The formats that hold a text in Windows-1252 bytes whatever it is.
    EXPECT_EQ(TextFile::ToCp1252(QString::fromUtf8("Łåby✓")), QByteArray("?\xE5" "by?"));
}

// A file without a mark is UTF-8 when all of it is, else Windows-1252 all
// through: also when its first bytes that are not UTF-8 come in a later piece
// than UTF-8 text, and the reader starts over.
TEST(TextFile, AFileWithoutAMarkIsUtf8OnlyWhenAllOfItIs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.txt");
    const QByteArray farOn(2 * TextFile::ReadPieceBytes + 17, 'x');
    const struct {
        const char* what;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"ASCII", "Solvalla\r\nV85", QStringLiteral("Solvalla\nV85")},
        {"UTF-8", "\xC3\x85" "by\r\n\xC5\x81ukasz \xF0\x9F\x90\x8E", QString::fromUtf8("Åby\nŁukasz 🐎")},
        {"Windows-1252", "\xC5" "by\r\nR\xE4tt\x80", QString::fromUtf8("Åby\nRätt€")},
        {"UTF-8, then Windows-1252 in the same piece", "\xC3\x85" "by\r\n\xC5" "by",
         QString::fromUtf8("Ã…by\nÅby")},
        {"UTF-8, then Windows-1252 two pieces on", "\xC3\x85" "by\r\n" + farOn + "\xC5" "by",
         QString::fromUtf8("Ã…by\n") + QString::fromLatin1(farOn) + QString::fromUtf8("Åby")},
        {"Windows-1252 two pieces on, else ASCII", farOn + "\xC5" "by", QString::fromLatin1(farOn) + QString::fromUtf8("Åby")},
        {"UTF-8 cut short at the end", "\xC3\x85" "by\r\n\xE2\x9C", QString::fromUtf8("Ã…by\nâœ")},
        {"an overlong form", "\xC3\x85\xC0\xAF", QString::fromUtf8("Ã…À¯")},
        {"a surrogate", "\xC3\x85\xED\xA0\x80", QString::fromUtf8("Ã…í\u00A0€")},
        {"past U+10FFFF", "\xC3\x85\xF4\x90\x80\x80", QString::fromUtf8("Ã…ô\u0090€€")},
        // Windows-1252 letters that UTF-8 takes for lead bytes, before bytes
        // that UTF-8 takes for the rest: no lead byte past F4, and after E0
        // nothing below A0 (an overlong form).
        {"õ before three signs", "K\xF5\x80\x80\x80", QString::fromUtf8("Kõ€€€")},
        {"ö before three signs", "G\xF6\x82\x82\x82", QString::fromUtf8("Gö‚‚‚")},
        {"÷ before three signs", "8\xF7\x84\x84\x84", QString::fromUtf8("8÷„„„")},
        {"à before two signs", "\xE0\x80\x80", QString::fromUtf8("à€€")},
        {"à before Ÿ¿", "\xE0\x9F\xBF", QString::fromUtf8("àŸ¿")},
        // The last characters before those ranges are UTF-8.
        {"U+D7FF", "\xC3\x85\xED\x9F\xBF", QString::fromUtf8("Å\uD7FF")},
        {"U+0800", "\xE0\xA0\x80", QString::fromUtf8("\u0800")},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", QString::fromUcs4(U"\U0010FFFF")},
    };
    for (const auto& c : cases) {
        WriteBytes(path, c.bytes);
        QString text;
        QStringList lines;
        ASSERT_TRUE(TextFile::ReadText(path, FileReader::AnySize, text)) << c.what;
        ASSERT_TRUE(TextFile::Read(path, FileReader::AnySize, lines)) << c.what;
        EXPECT_TRUE(text == c.text) << c.what << ": " << text.left(20).toStdString();
        EXPECT_EQ(lines, TextFile::SplitLines(c.text)) << c.what;
        EXPECT_EQ(TextFile::SplitLines(TextFile::Decode(c.bytes)), TextFile::SplitLines(c.text)) << c.what;
    }
}

// A file read again from its start, as Windows-1252 once its first byte that
// is not UTF-8 comes after UTF-8 text, is held to its kind's bound once: a
// file past half the bound reads.
TEST(TextFile, AFileReadAgainFromItsStartIsHeldToItsBoundOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.txt");
    const QByteArray farOn(2 * TextFile::ReadPieceBytes + 17, 'x');
    const QByteArray bytes = "\xC3\x85" "by\r\n" + farOn + "\xC5" "by";
    WriteBytes(path, bytes);
    const FileReader::Kind kind{"en fil", bytes.size()};
    const QString expected = QString::fromUtf8("Ã…by\n") + QString::fromLatin1(farOn) + QString::fromUtf8("Åby");
    QString text, error;
    EXPECT_TRUE(TextFile::ReadText(path, kind, text, &error)) << error.toStdString();
    EXPECT_TRUE(text == expected);
    QStringList lines;
    EXPECT_TRUE(TextFile::Read(path, kind, lines, &error)) << error.toStdString();
    EXPECT_EQ(lines, TextFile::SplitLines(expected));
}

// A file marked UTF-8 whose bytes stop being UTF-8 is not read: the message
// names the file and the line, and no line of it is taken.
TEST(TextFile, AFileMarkedUtf8ThatIsNotIsDamagedAtItsLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.txt");
    const QByteArray farOn = QByteArray("x\r\n").repeated(TextFile::ReadPieceBytes / 3 + 5);
    const struct {
        const char* what;
        QByteArray bytes;  // after the mark
        qint64 line;
    } cases[] = {
        {"Windows-1252 in the first line", "\xC5" "by\r\nx", 1},
        {"in the third line", "a\r\n\xC3\x85" "by\r\nR\xE4tt\r\n", 3},
        {"after a CR", "a\r\xE4", 2},
        {"in a later piece", farOn + "\xFF", TextFile::ReadPieceBytes / 3 + 6},
        {"a character cut short at the end", "a\r\nb\xF0\x9F\x90", 2},
    };
    for (const auto& c : cases) {
        WriteBytes(path, "\xEF\xBB\xBF" + c.bytes);
        const QString message = FileReader::DamagedText(path, TextFile::NotUtf8Text(c.line));
        QStringList lines{QStringLiteral("gammal")};
        QString text = QStringLiteral("gammal");
        QString error;
        EXPECT_FALSE(TextFile::Read(path, FileReader::AnySize, lines, &error)) << c.what;
        EXPECT_EQ(error, message) << c.what;
        EXPECT_TRUE(lines.isEmpty()) << c.what;
        EXPECT_FALSE(TextFile::ReadText(path, FileReader::AnySize, text, &error)) << c.what;
        EXPECT_EQ(error, message) << c.what;
        EXPECT_TRUE(text.isEmpty()) << c.what;
    }
    EXPECT_EQ(TextFile::NotUtf8Text(3), QString::fromUtf8("Den är märkt som UTF-8, men rad 3 är inte skriven i UTF-8."));
}

// Every reader splits its lines here: a line's end is known only once what
// follows a CR is, so that a CR LF that arrives in two pieces is one line end.
TEST(TextFile, LineEndsAreFoundOnceTheyAreKnown)
{
    const struct {
        const char* text;
        bool more;
        int end;   // -1: not known yet
        int next;
    } cases[] = {
        {"ab\r\ncd", false, 2, 4}, {"ab\r\ncd", true, 2, 4},   {"ab\ncd", true, 2, 3},
        {"ab\rcd", true, 2, 3},     {"ab\r", true, -1, 0},       {"ab\r", false, 2, 3},
        {"ab", true, -1, 0},         {"ab", false, 2, 2},          {"\r\r\n", true, 0, 1},
        {"\n\r", false, 0, 1},     {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const char16_t* begin = QStringView(text).utf16();
        const char16_t* next = nullptr;
        const char16_t* end = TextFile::LineEnd(begin, begin + text.size(), c.more, next);
        const QByteArray bytes(c.text);
        const char* next8 = nullptr;
        const char* end8 = TextFile::LineEnd(bytes.constData(), bytes.constData() + bytes.size(), c.more, next8);
        SCOPED_TRACE(QByteArray(c.text).toPercentEncoding().toStdString() + (c.more ? " with more to come" : " at the end"));
        if (c.end < 0) {
            EXPECT_EQ(end, nullptr);
            EXPECT_EQ(end8, nullptr);
            continue;
        }
        ASSERT_NE(end, nullptr);
        ASSERT_NE(end8, nullptr);
        EXPECT_EQ(end - begin, c.end);
        EXPECT_EQ(next - begin, c.next);
        EXPECT_EQ(end8 - bytes.constData(), c.end);
        EXPECT_EQ(next8 - bytes.constData(), c.next);
    }
}

// Lines past a kind's count are not read.
TEST(TextFile, LinesPastTheKindsCountAreNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.txt");
    ASSERT_TRUE(TextFile::Write(path, {"1", "2", "3", "4"}));
    for (const qsizetype count : {1, 3, 4, 5}) {
        QStringList lines;
        ASSERT_TRUE(TextFile::Read(path, FileReader::Kind{"en fil", 100, count}, lines));
        EXPECT_EQ(lines, QStringList({"1", "2", "3", "4"}).mid(0, count)) << count;
    }
}

TEST(TextFile, MissingFileIsAnError)
{
    QStringList lines{"old"};
    QString err;
    EXPECT_FALSE(TextFile::Read("/nonexistent/dir/file.txt", FileReader::AnySize, lines, &err));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_FALSE(err.isEmpty());
}

// Files written together are all written or none is, whichever step fails:
// the new bytes of either, the second taking its name after the first did, or
// a second name the writer refuses from the start.
TEST(TextFile, FilesWrittenTogetherAreAllWrittenOrNone)
{
    using FileWriter::FailureText;
    const QStringList fontLines{QStringLiteral("ny")};
    const QStringList textLines{QStringLiteral("en text som är längre än tio tecken")};
    const struct {
        const char* what;
        bool firstExisted;
        bool secondIsFolder;
        std::optional<FileWriter::Fault> fault;
        const char* failing;  // the file the message names; nullptr: all written
        int error;
        const char* unreadable = nullptr;  // an old file nobody may read
    } cases[] = {
        {"both written over old files", true, false, {}, nullptr, 0},
        {"both written as new files", false, false, {}, nullptr, 0},
        {"second a folder", true, true, {}, "b.txt", EISDIR},
        {"second cannot take its name, first put back", true, false, FileWriter::Fault{FileWriter::Step::Rename, 0, EROFS, 1},
         "b.txt", EROFS},
        {"second cannot take its name, new first removed", false, false,
         FileWriter::Fault{FileWriter::Step::Rename, 0, EROFS, 1}, "b.txt", EROFS},
        {"disk full at the second", true, false, FileWriter::Fault{FileWriter::Step::Write, 10, ENOSPC}, "b.txt", ENOSPC},
        {"disk full at the first", true, false, FileWriter::Fault{FileWriter::Step::Write, 0, ENOSPC}, "a.txt", ENOSPC},
        // The first's old bytes are kept aside to be put back, so they must be read.
        {"first's old file unreadable", true, false, {}, "a.txt", FileErrors::OldFileUnreadable, "a.txt"},
        // Nothing is replaced after the last: its old bytes are never needed.
        {"second's old file unreadable", true, false, {}, nullptr, 0, "b.txt"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.txt"));
        const QString b = dir.filePath(QStringLiteral("b.txt"));
        const QByteArray oldA = "gammal\r\n";
        if (c.firstExisted) {
            QFile f(a);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(oldA);
        }
        if (c.secondIsFolder) {
            ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("b.txt")));
        }
        const QString unreadable = c.unreadable ? dir.filePath(QString::fromLatin1(c.unreadable)) : QString();
        if (c.unreadable) {
            QFile f(unreadable);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(oldA);
            f.close();
            ASSERT_TRUE(f.setPermissions(QFileDevice::WriteOwner));
        }
        FileWriter::SetFaultForTesting(c.fault);
        QString error;
        const bool written = TextFile::WriteTogether({{a, fontLines}, {b, textLines}}, &error);
        FileWriter::SetFaultForTesting(std::nullopt);
        if (c.failing && c.unreadable) {
            ASSERT_TRUE(QFile(unreadable).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }

        QStringList readA, readB;
        if (!c.failing) {
            EXPECT_TRUE(written) << c.what;
            EXPECT_EQ(error, QString()) << c.what;
            EXPECT_TRUE(TextFile::Read(a, FileReader::AnySize, readA)) << c.what;
            EXPECT_TRUE(TextFile::Read(b, FileReader::AnySize, readB)) << c.what;
            EXPECT_EQ(readA, fontLines) << c.what;
            EXPECT_EQ(readB, textLines) << c.what;
        } else {
            const QString failing = dir.filePath(QString::fromLatin1(c.failing));
            EXPECT_FALSE(written) << c.what;
            EXPECT_EQ(error, FailureText(failing, c.error, failing == a ? c.firstExisted : false)) << c.what;
            QFile f(a);
            if (c.firstExisted) {
                ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.what;
                EXPECT_EQ(f.readAll(), oldA) << c.what;
            } else {
                EXPECT_FALSE(f.exists()) << c.what;
            }
            EXPECT_EQ(QFileInfo(b).isFile(), false) << c.what;
            EXPECT_EQ(QFileInfo(b).isDir(), c.secondIsFolder) << c.what;
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".tmp")), QStringList())
            << c.what;
    }
}

// A file is never written larger than the kind it is read back as, since its
// reader would refuse it: with others, none of them is written, and the old
// files stay. The bound is on the bytes as written, byte-order mark and line
// ends included; a file at the bound is written and reads back.
// What the reader of a file's kind would refuse is not written, and the old
// file stays: a file larger than the kind can be, or with a line longer than
// the kind's bound, in characters as the user sees them (an emoji of two units,
// a letter with its mark, a flag or a family of joined emoji is one; a
// paragraph separator ends a line of the box it is read into). A line of more
// than two units a character for the whole bound is refused as well. The
// kind's reader refuses such lines the same way.
TEST(TextFile, WhatTheKindsReaderWouldRefuseIsNotWritten)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.txt"));
    const QString b = dir.filePath(QStringLiteral("b.txt"));
    const FileReader::Kind sized{"en fil med egen text", 100};
    const FileReader::Kind lined{.name = "en kommentarsfil", .maxBytes = 1000, .maxLineCharacters = 10};
    const QByteArray old = "gammal\r\n";
    const auto readBytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(saknas)");
    };
    const QString horse = QString::fromUtf8("🐎");
    const QString flag = QString::fromUtf8("🇸🇪");
    const QString family = QString::fromUtf8("👨‍👩‍👧‍👦");
    const QString accented = QString::fromUtf8("e\u0301");
    const QString piled = QString::fromUtf8("e\u0301\u0323");
    const QChar separator(QChar::ParagraphSeparator);
    const char* const tooLarge = "Den skulle bli 101 byte, men en fil med egen text är aldrig större än 100 byte.";
    const struct {
        const char* what;
        const FileReader::Kind& kind;
        QStringList lines;
        const char* refusal;  // the reason; nullptr: written
    } cases[] = {
        {"at the bound", sized, {QString(98, QLatin1Char('x'))}, nullptr},
        {"one byte past it", sized, {QString(99, QLatin1Char('x'))}, tooLarge},
        // 94 characters, 96 bytes of UTF-8 between the mark and the line end.
        {"past it in UTF-8", sized, {QString(92, QLatin1Char('x')) + QString::fromUtf8("ŁŚ")}, tooLarge},
        {"past it in lines", sized, {QString(48, QLatin1Char('x')), QString(49, QLatin1Char('x'))}, tooLarge},
        {"letters at the line bound", lined, {QStringLiteral("a"), QString(10, QLatin1Char('x'))}, nullptr},
        {"one past it", lined, {QStringLiteral("a"), QString(11, QLatin1Char('x'))},
         "Rad 2 är 11 tecken lång, men en rad i rutan är aldrig längre än 10 tecken."},
        {"emoji at the bound", lined, {horse.repeated(10)}, nullptr},
        {"emoji past it", lined, {horse.repeated(11)},
         "Rad 1 är 11 tecken lång, men en rad i rutan är aldrig längre än 10 tecken."},
        {"letters with a mark at the bound", lined, {accented.repeated(10)}, nullptr},
        {"flags and a family", lined, {flag.repeated(4) + family},
         "Rad 1 är 5 tecken lång, men tecknen är sammansatta av 27 delar, och en rad i rutan har aldrig fler än 20 "
         "delar."},
        {"a family past the bound", lined, {family + QString(10, QLatin1Char('x'))},
         "Rad 1 är 11 tecken lång, men en rad i rutan är aldrig längre än 10 tecken."},
        {"marks piled up", lined, {piled.repeated(7)},
         "Rad 1 är 7 tecken lång, men tecknen är sammansatta av 21 delar, och en rad i rutan har aldrig fler än 20 "
         "delar."},
        {"two lines of a box in one of the file", lined,
         {QString(10, QLatin1Char('x')) + separator + QString(10, QLatin1Char('y'))}, nullptr},
        {"the second of them past it", lined,
         {QStringLiteral("a"), QStringLiteral("x") + separator + QString(11, QLatin1Char('y'))},
         "Rad 2 är 11 tecken lång, men en rad i rutan är aldrig längre än 10 tecken."},
    };
    for (const auto& c : cases) {
        for (const bool together : {true, false}) {
            for (const QString& path : {a, b}) {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(old);
            }
            QString error;
            FileWriter::Destination onto;
            ASSERT_EQ(FileWriter::SaveCheck(b, &onto), 0);
            const std::vector<TextFile::FileToWrite> both{{a, {QStringLiteral("ny")}}, {b, c.lines, c.kind}};
            const bool written =
                together ? TextFile::WriteTogether(both, &error) : TextFile::Write(onto, c.lines, c.kind, &error);
            SCOPED_TRACE(std::string(c.what) + (together ? ", together" : ", alone"));
            if (!c.refusal) {
                EXPECT_TRUE(written) << error.toStdString();
                QStringList back;
                EXPECT_TRUE(TextFile::Read(b, c.kind, back));
                EXPECT_EQ(back, c.lines);
                continue;
            }
            EXPECT_FALSE(written);
            EXPECT_EQ(error.toStdString(), FileWriter::FailureText(b, QString::fromUtf8(c.refusal), true).toStdString());
            EXPECT_EQ(readBytes(a), old);
            EXPECT_EQ(readBytes(b), old);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
        }
        if (!c.refusal || &c.kind != &lined)
            continue;
        // The same lines written as any file are refused by the kind's reader.
        SCOPED_TRACE(std::string(c.what) + ", read");
        ASSERT_TRUE(TextFile::Write(b, c.lines));
        QStringList lines{QStringLiteral("kvar")};
        QString text = QStringLiteral("kvar");
        QString error, textError;
        EXPECT_FALSE(TextFile::Read(b, c.kind, lines, &error));
        EXPECT_FALSE(TextFile::ReadText(b, c.kind, text, &textError));
        EXPECT_EQ(error.toStdString(), FileReader::DamagedText(b, QString::fromUtf8(c.refusal)).toStdString());
        EXPECT_EQ(textError, error);
        EXPECT_TRUE(lines.isEmpty() && text.isEmpty());
    }
    EXPECT_EQ(FileWriter::FailureText(b, QStringLiteral("Skäl."), true),
              QStringLiteral("Filen %1 kunde inte sparas. Skäl. Den tidigare filen är oförändrad.").arg(b));
}
