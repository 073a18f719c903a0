#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/DataFolder.h"
#include "core/FileReader.h"
#include "core/TextFile.h"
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
        EXPECT_FALSE(TextFile::Read(path, lines, &error));
        EXPECT_EQ(error, expected);
        EXPECT_TRUE(lines.isEmpty());
    }

    // A file marked read-only reads as any other.
    ASSERT_EQ(::chmod(QFile::encodeName(file("plain")).constData(), 0444), 0);
    QByteArray bytes;
    EXPECT_EQ(FileReader::ReadAll(file("plain"), bytes), QString());
    EXPECT_EQ(bytes, "a\r\n");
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
