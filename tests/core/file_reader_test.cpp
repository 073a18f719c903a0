#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/DataFolder.h"
#include "core/FileReader.h"
#include "core/SharedData.h"
#include "core/TextFile.h"
#include "grading/Ledger.h"
#include "output/OwnTextFiles.h"
#include "output/SystemFile.h"
#include "points/PointsFile.h"
#include "reduction/SingleRows.h"
#include "support/SpecialFiles.h"

namespace {

class FileReaderTest : public ::testing::Test {
protected:
    // A regression that opens a pipe would wait for a writer forever.
    void SetUp() override { ::alarm(60); }
    void TearDown() override { ::alarm(0); }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

void Put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file of that size that takes no disk: all zeros, never written.
void Sparse(const QString& path, qint64 size)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(size));
}

// The bytes this thread has read from any file so far.
qint64 BytesRead()
{
    std::ifstream io("/proc/thread-self/io");
    std::string field;
    qint64 value = -1;
    while (io >> field >> value)
        if (field == "rchar:")
            return value;
    return -1;
}

}  // namespace

// Whatever is in the way, the read returns at once with a Swedish message that
// names the file, and gives no lines.
TEST_F(FileReaderTest, EveryFailureIsRefusedAtOnceWithASwedishMessage)
{
    for (SpecialKind kind : AllSpecialKinds)
        ASSERT_TRUE(MakeSpecialFile(kind, file(SpecialKindName(kind)))) << SpecialKindName(kind);
    ASSERT_TRUE(QFile::link(file("pipe"), file("link to a pipe")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    Put(file("no rights"), "secret\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(file("no rights")).constData(), 0), 0);
    Put(file("plain"), "a\r\n");
    // Reading the start of a process's memory, where nothing is mapped, fails as a bad disk does.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), file("broken")));
    ASSERT_TRUE(QFile::link(QStringLiteral("loop"), file("loop")));
    const std::string tooLong(300, 'x');

    const char NotAFile[] = "Det är ingen vanlig fil.";
    const struct {
        const char* name;
        const char* reason;  // nullptr: the message for a missing file
    } cases[] = {
        {"pipe", NotAFile},
        {"socket", NotAFile},
        {"link to a device", NotAFile},
        {"link to a pipe", NotAFile},
        {"folder", "Det är en mapp."},
        {"no rights", "Du har inte behörighet att läsa den."},
        {"broken", "Det blev ett fel på disken."},
        {"loop", "Länkarna går i ring eller är för många i rad."},
        {tooLong.c_str(), "Namnet är för långt."},
        {"missing", nullptr},
        {"plain/below a file", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(c.name);
        const QString expected = c.reason ? QString::fromUtf8("Filen %1 kunde inte läsas. %2").arg(path, QString::fromUtf8(c.reason))
                                          : QString::fromUtf8("Filen %1 finns ej.").arg(path);
        QStringList lines{QStringLiteral("kvar")};
        QString error;
        EXPECT_FALSE(TextFile::Read(path, FileReader::AnySize, lines, &error));
        EXPECT_EQ(error, expected);
        EXPECT_TRUE(lines.isEmpty());
    }

    // A file marked read-only reads as any other.
    ASSERT_EQ(::chmod(QFile::encodeName(file("plain")).constData(), 0444), 0);
    QByteArray bytes;
    EXPECT_EQ(FileReader::ReadAll(file("plain"), FileReader::AnySize, bytes), QString());
    EXPECT_EQ(bytes, "a\r\n");
}

// Every kind of file the program reads is refused before a byte of it is read
// when it is larger than the kind can be, naming the file and both sizes; a
// file as large as its kind can be is read.
TEST_F(FileReaderTest, AFileLargerThanItsKindCanBeIsRefusedUnread)
{
    const auto d = std::make_unique<SharedData>();
    const struct {
        const char* name;
        FileReader::Kind kind;
    } kinds[] = {
        {"sys.V85", SystemFileKind(*d)},       {"poang.str", PointsFileKind},  {"OS.txt", BettingDistributionKind},
        {"bok.eko", LedgerFileKind},           {"text.kom", CommentFileKind},  {"inst2.mmo", OwnTextKind},
        {"ninst.pap", DataFolder::SettingsKind},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        const QString path = file(k.name);
        Sparse(path, k.kind.maxBytes + 1);
        const qint64 before = BytesRead();
        QStringList lines{QStringLiteral("kvar")};
        QString text = QStringLiteral("kvar");
        QByteArray bytes("kvar");
        QString error, textError;
        EXPECT_FALSE(TextFile::Read(path, k.kind, lines, &error));
        EXPECT_FALSE(TextFile::ReadText(path, k.kind, text, &textError));
        const QString all = FileReader::ReadAll(path, k.kind, bytes);
        // Reading the count itself takes a few hundred bytes; the smallest kind is 64 KiB.
        EXPECT_LT(BytesRead() - before, 16384);
        EXPECT_TRUE(lines.isEmpty() && text.isEmpty() && bytes.isEmpty());
        EXPECT_TRUE(error.startsWith(QStringLiteral("Filen %1 kan inte läsas. Den är på ").arg(path))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral(", men %1 är aldrig större än ").arg(QString::fromUtf8(k.kind.name))))
            << error.toStdString();
        EXPECT_EQ(textError, error);
        EXPECT_EQ(all, error);

        // At its largest it is read (the system file only opened: the reader
        // that takes it streams, tested with it).
        // A kind with a bound on its lines gets lines of 1 KiB, which it takes.
        const qint64 lineBytes = k.kind.maxLineCharacters ? 1024 : k.kind.maxBytes;
        if (k.kind.maxLineCharacters) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            const QByteArray line = QByteArray(lineBytes - 2, 'x') + "\r\n";
            for (qint64 n = 0; n < k.kind.maxBytes / lineBytes; ++n)
                f.write(line);
        } else {
            ASSERT_TRUE(QFile::resize(path, k.kind.maxBytes));
        }
        ASSERT_EQ(QFileInfo(path).size(), k.kind.maxBytes);
        FileReader::File atMost(path, k.kind);
        EXPECT_EQ(atMost.error(), 0);
        if (k.kind.maxBytes <= TextFile::TypedTextMaxBytes) {
            EXPECT_TRUE(TextFile::Read(path, k.kind, lines, &error)) << error.toStdString();
            const qsizetype expected = k.kind.maxBytes / lineBytes;
            ASSERT_EQ(lines.size(), k.kind.maxLines ? std::min<qsizetype>(expected, k.kind.maxLines) : expected);
            EXPECT_EQ(lines[0].size(), k.kind.maxLineCharacters ? lineBytes - 2 : k.kind.maxBytes);
        }
    }

    // The sizes as the user reads them.
    Sparse(file("stor.str"), qint64(3) << 30);
    EXPECT_EQ(FileReader::File(file("stor.str"), PointsFileKind).errorText(),
              QStringLiteral("Filen %1 kan inte läsas. Den är på 3,00 GiB, men en fil med poängvillkor är aldrig större "
                             "än 64,00 KiB.")
                  .arg(file("stor.str")));
    Sparse(file("nyss.str"), PointsFileKind.maxBytes + 1);
    EXPECT_EQ(FileReader::File(file("nyss.str"), PointsFileKind).errorText(),
              QStringLiteral("Filen %1 kan inte läsas. Den är på 65\u00A0537 byte, men en fil med poängvillkor är "
                             "aldrig större än 65\u00A0536 byte.")
                  .arg(file("nyss.str")));
}

// Every text file is read through one reader, so a pipe among the settings
// read at start-up is passed over as an unreadable file is, without waiting.
TEST_F(FileReaderTest, StartUpPassesOverAPipe)
{
    const QString folder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(MakeSpecialFile(SpecialKind::Pipe, folder + QStringLiteral("Startruta.txt")));
    ASSERT_TRUE(MakeSpecialFile(SpecialKind::Pipe, folder + QLatin1String(DataFolder::WebSiteFile)));
    const DataFolder::StartBoxResult start = DataFolder::SettleStartBox(folder);
    EXPECT_EQ(start.showStartListAtStart, 1);
    EXPECT_EQ(start.error, QString());
    EXPECT_EQ(DataFolder::ReadWebSite(folder), QString());
}
