/*
 * Tests DataFolder. Compute turns a local application-data path, or a fallback user-data path,
 * into the Valdra/V85 folder. SettleStartBox makes that folder and "Startruta.txt" when they are
 * missing, then reads the file's first line to decide whether the start list shows. It reports any
 * failure in words and still returns a setting. ReadWebSite reads the first line of
 * "Webbplats.txt", and WriteSettings returns an empty string or the reason a save failed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <optional>

#include "core/DataFolder.h"
#include "core/FileWriter.h"
#include "core/TextFile.h"
#include "support/PlainUser.h"
#include "support/ReadOnlyMount.h"

TEST(DataFolder, ComputedFromLocalAppDataOrTheUserDataLocation)
{
    const QString s = QDir::separator();
    // The first path gets "Valdra" and "V85" appended, each after a separator, with one trailing
    // separator.
    EXPECT_EQ(DataFolder::Compute("/x/app", "/home/u/.local/share"), "/x/app" + s + "Valdra" + s + "V85" + s);
    // A value that already ends in the separator gets no second one.
    EXPECT_EQ(DataFolder::Compute("/x/app" + s, "/ignored"), "/x/app" + s + "Valdra" + s + "V85" + s);
    // Not set: the user's data location, never the root of the drive.
    EXPECT_EQ(DataFolder::Compute(QString(), "/home/u/.local/share"),
              "/home/u/.local/share" + s + "Valdra" + s + "V85" + s);
}

// The folder lies two missing levels below a fresh temporary directory, so SettleStartBox must
// create parents too; the directory is removed after each test.
class StartBox : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString folder() const { return tmp.path() + "/a/b/Valdra/V85/"; }
    void writeBox(const QByteArray& content)
    {
        QDir().mkpath(folder());
        // A QFile opened WriteOnly is truncated, so each case replaces the previous content.
        QFile f(folder() + "Startruta.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
};

TEST_F(StartBox, FirstRunCreatesFolderAndFile)
{
    const auto r = DataFolder::SettleStartBox(folder());
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.showStartListAtStart, 1);
    QStringList lines;
    // The file created holds exactly one line, "Visa ruta.".
    ASSERT_TRUE(TextFile::Read(folder() + "Startruta.txt", FileReader::AnySize, lines));
    EXPECT_EQ(lines, QStringList{"Visa ruta."});
}

TEST_F(StartBox, FirstLineDecides)
{
    struct Case {
        QByteArray content;
        int expected;
    };
    // Only a first line that is exactly "Visa ej ruta." turns the list off: a leading UTF-8
    // byte-order mark is skipped, letter case and a trailing space count, later lines are ignored.
    const Case cases[] = {
        {"Visa ej ruta.\r\n", 0},
        {"Visa ej ruta.", 0},
        {"\xEF\xBB\xBFVisa ej ruta.\r\n", 0},
        {"visa ej ruta.\r\n", 1},
        {"Visa ej ruta. \r\n", 1},
        {"Visa ruta.\r\nVisa ej ruta.\r\n", 1},
        {"", 1},  // empty: stays on, no message
    };
    for (const Case& c : cases) {
        writeBox(c.content);
        const auto r = DataFolder::SettleStartBox(folder());
        EXPECT_EQ(r.showStartListAtStart, c.expected) << c.content.constData();
        EXPECT_TRUE(r.error.isEmpty());
    }
}

TEST_F(StartBox, FolderWithoutFileGetsTheFile)
{
    // An existing folder without the file gets the file, and the folder's other contents stay.
    QDir().mkpath(folder());
    QFile other(folder() + "other.txt");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    const auto r = DataFolder::SettleStartBox(folder());
    EXPECT_EQ(r.showStartListAtStart, 1);
    EXPECT_TRUE(QFile::exists(folder() + "Startruta.txt"));
    EXPECT_TRUE(QFile::exists(folder() + "other.txt"));
}

// A folder that cannot be made is reported with the reason, in words: a file
// in its way, a folder the user may not change (as LOCALAPPDATA on a disk
// mounted read-only, or one of the system's), and start-up goes on.
TEST_F(StartBox, FolderThatCannotBeCreatedIsReportedWithWhy)
{
    // Mode 0755 on the temporary directory and 0555 on "locked" make writing depend only on the
    // mode bits.
    ASSERT_TRUE(SetMode(tmp.path(), 0755));
    QFile blocker(tmp.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(QDir(tmp.path()).mkdir("locked"));
    ASSERT_TRUE(SetMode(tmp.path() + "/locked", 0555));
    const struct {
        QString local;
        QString reason;
    } cases[] = {
        {tmp.path() + "/file", QString::fromUtf8("I stället för mappen %1/file finns en fil.").arg(tmp.path())},
        {tmp.path() + "/file/under", QString::fromUtf8("I stället för mappen %1/file finns en fil.").arg(tmp.path())},
        {tmp.path() + "/locked", QString::fromUtf8("Du har inte behörighet att skriva där.")},
    };
    PlainUser plain;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.local.toStdString());
        // The empty fallback makes the folder depend only on the case's path.
        const QString folder = DataFolder::Compute(c.local, QString());
        const auto r = DataFolder::SettleStartBox(folder);
        // Even after a failure the start list stays on, so start-up can go on.
        EXPECT_EQ(r.showStartListAtStart, 1);
        EXPECT_EQ(r.error, QString::fromUtf8("Kunde inte skapa mappen %1/Valdra/V85. %2").arg(c.local, c.reason));
    }
}

TEST_F(StartBox, AFolderOnADiskMountedReadOnlyIsReportedWithWhy)
{
    const std::optional<QString> error = WithFolderReadOnly(
        tmp.path(), [&] { return DataFolder::SettleStartBox(DataFolder::Compute(tmp.path(), QString())).error; });
    if (!error)
        GTEST_SKIP() << "this machine lets the test mount no folder read-only";
    EXPECT_EQ(*error,
              QString::fromUtf8("Kunde inte skapa mappen %1/Valdra/V85. Disken är skrivskyddad.").arg(tmp.path()));
}

// "Webbplats.txt" names the maker's site on its first line.
TEST(WebSiteSetting, FirstLineTrimmedWithHttpsBeforeABareHost)
{
    QTemporaryDir tmp;
    const QString folder = tmp.path() + "/";
    // With no file, the result is empty.
    EXPECT_EQ(DataFolder::ReadWebSite(folder), "") << "no file, no address";
    const struct {
        QByteArray content;
        QString address;
    } cases[] = {
        {"https://www.valdra.se\r\n", "https://www.valdra.se"},
        {"  http://127.0.0.1:8080/v85/ \r\nhttps://second.se\r\n", "http://127.0.0.1:8080/v85/"},
        {"www.valdra.se", "https://www.valdra.se"},
        {"\xEF\xBB\xBFwww.valdra.se\r\n", "https://www.valdra.se"},
        {"ftp://files.valdra.se\r\n", "ftp://files.valdra.se"},  // kept, and refused where it is used
        {"   \r\nwww.valdra.se\r\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        QFile f(folder + "Webbplats.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        EXPECT_EQ(DataFolder::ReadWebSite(folder), c.address) << c.content.toStdString();
    }
}

// A settings file that cannot be written says why and names the file; only
// where rights are missing does it say to set them.
TEST(SettingsFile, AFailureSaysWhyAndAsksForRightsOnlyWhereTheyAreMissing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ninst.pap");
    const struct {
        std::optional<FileWriter::Fault> fault;
        const char* name;
        QString expected;
    } cases[] = {
        {{}, "ninst.pap", QString()},
        {FileWriter::Fault{FileWriter::Step::Create, 0, EACCES}, "ninst.pap",
         FileWriter::FailureText(path, EACCES, true) + QString::fromUtf8(" Ställ in admin.rättigheter först.")},
        {{}, "borta/igen/ninst.pap", QString()},  // a folder taken away is made again
        {{}, "mapp", FileWriter::FailureText(dir.filePath("mapp"), EISDIR, false)},
    };
    ASSERT_TRUE(QDir(dir.path()).mkdir("mapp"));
    for (const auto& c : cases) {
        // The injected fault makes the create step fail with EACCES; resetting it after each case
        // lets the later cases write for real.
        FileWriter::SetFaultForTesting(c.fault);
        EXPECT_EQ(DataFolder::WriteSettings(dir.filePath(c.name), {QStringLiteral("Visa ruta.")}), c.expected) << c.name;
        FileWriter::SetFaultForTesting(std::nullopt);
    }
    // Both successful saves, including the one whose folders had to be made, are read back line
    // for line.
    for (const QString& written : {path, dir.filePath("borta/igen/ninst.pap")}) {
        QStringList lines;
        EXPECT_TRUE(TextFile::Read(written, FileReader::AnySize, lines));
        EXPECT_EQ(lines, QStringList{"Visa ruta."});
    }
}
