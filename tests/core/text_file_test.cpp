#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <optional>
#include <random>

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
    EXPECT_EQ(TextFile::SplitLines(TextFile::FromCp1252("\xEF\xBB\xBFVisa ej ruta.\r\nx")),
              QStringList({"Visa ej ruta.", "x"}));
    EXPECT_EQ(TextFile::FromCp1252(QByteArray("\xFF\xFE" "A\0\xE4\0", 6)), QString::fromUtf8("Aä"));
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

// A file is decoded and split as it is read, in pieces; whatever falls on the
// pieces' edges (a character of UTF-8 or UTF-16, a surrogate pair, CR LF, a
// damaged sequence) it reads as the whole file decoded at once does, as lines
// and as one text.
TEST(TextFile, ReadInPiecesAsTheWholeFileDecodes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.txt");
    std::mt19937 rng(35);
    // Bytes that make line ends, UTF-8 sequences whole and cut, surrogates and marks likely.
    const char alphabet[] = {'a', 'b', '\r', '\n', '\0', '\x80', '\xC3', '\xA4', '\xE2', '\x82', '\xAC', '\xF0', '\x9F',
                             '\x98', '\xD8', '\xDC', '\x3D', '\xEF', '\xBB', '\xBF', '\xFF', '\xFE'};
    for (const QByteArray& mark : {QByteArray(), QByteArray("\xEF\xBB\xBF"), QByteArray("\xFF\xFE"), QByteArray("\xFE\xFF")}) {
        for (int round = 0; round < 6; ++round) {
            QByteArray bytes = mark;
            // Past several of the reader's pieces of 64 kB, odd or even.
            const int size = 150000 + round;
            for (int i = 0; i < size; ++i)
                bytes.append(alphabet[rng() % sizeof alphabet]);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
            f.close();
            const QStringList whole = TextFile::SplitLines(TextFile::FromCp1252(bytes));
            QStringList lines;
            QString text;
            ASSERT_TRUE(TextFile::Read(path, FileReader::AnySize, lines));
            ASSERT_TRUE(TextFile::ReadText(path, FileReader::AnySize, text));
            EXPECT_EQ(Difference(lines, whole), "") << mark.toHex().toStdString() << " " << round;
            EXPECT_TRUE(text == whole.join(QLatin1Char('\n'))) << mark.toHex().toStdString() << " " << round;
        }

        // Whatever falls on the edge between two pieces: a CR LF is one line end,
        // a surrogate pair one character.
        const int unit = mark.size() == 2 ? 2 : 1;
        const auto encode = [&](const QString& s) {
            if (unit == 1)
                return mark.isEmpty() ? TextFile::ToCp1252(s) : s.toUtf8();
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
        const QString horse = QString::fromUtf8("\xF0\x9F\x90\x8E");
        const struct {
            const char* what;
            QString atEdge;  // its first unit the last of the first piece
            bool wholeInEveryEncoding;
        } edges[] = {{"CR LF", QStringLiteral("\r\n"), true}, {"a surrogate pair", horse, false}};
        for (const auto& edge : edges) {
            if (!edge.wholeInEveryEncoding && unit == 1)
                continue;
            const QString first(static_cast<qsizetype>((TextFile::ReadPieceBytes - mark.size()) / unit - 1),
                                QLatin1Char('a'));
            const QString text = first + edge.atEdge + QStringLiteral("b\r\n");
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(mark + encode(text));
            f.close();
            const QStringList expected = TextFile::SplitLines(text);
            QStringList lines;
            QString read;
            ASSERT_TRUE(TextFile::Read(path, FileReader::AnySize, lines));
            ASSERT_TRUE(TextFile::ReadText(path, FileReader::AnySize, read));
            EXPECT_EQ(lines, expected) << mark.toHex().toStdString() << " " << edge.what;
            EXPECT_TRUE(read == expected.join(u'\n')) << mark.toHex().toStdString() << " " << edge.what;
        }
    }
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
