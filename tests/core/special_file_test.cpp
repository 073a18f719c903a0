#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <unistd.h>

#include "core/DataFolder.h"
#include "core/FileWriter.h"
#include "core/SpecialFile.h"
#include "core/TextFile.h"
#include "support/SpecialFiles.h"

namespace {

class SpecialFileTest : public ::testing::Test {
protected:
    // A regression that opens a pipe would wait for a writer forever.
    void SetUp() override { ::alarm(60); }
    void TearDown() override { ::alarm(0); }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

QString ReadText(const QString& path)
{
    return QString::fromUtf8("Filen %1 kunde inte läsas. Det är ingen vanlig fil.").arg(path);
}
QString SaveText(const QString& path)
{
    return QString::fromUtf8("Filen %1 kunde inte sparas. Det är ingen vanlig fil.").arg(path);
}

}  // namespace

// What a name stands for is seen through links; only pipes, sockets and
// devices are refused, and a folder only as a place to save to.
TEST_F(SpecialFileTest, PipesSocketsAndDevicesAreRefusedAlsoThroughALink)
{
    QFile regular(file("vanlig.txt"));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.close();
    ASSERT_TRUE(QFile::link(file("vanlig.txt"), file("till-vanlig.txt")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("mapp")));
    for (SpecialKind kind : AllSpecialKinds)
        ASSERT_TRUE(MakeSpecialFile(kind, file(SpecialKindName(kind)))) << SpecialKindName(kind);
    ASSERT_TRUE(QFile::link(file("pipe"), file("till-pipe")));

    const struct {
        const char* name;
        bool special;
    } names[] = {{"vanlig.txt", false}, {"till-vanlig.txt", false}, {"saknas.txt", false}, {"mapp", false},
                 {"pipe", true},        {"socket", true},           {"link to a device", true}, {"till-pipe", true}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        const QString path = file(n.name);
        EXPECT_EQ(SpecialFile::Is(path), n.special);
        EXPECT_EQ(SpecialFile::ReadRefusal(path), n.special ? ReadText(path) : QString());
        if (n.special)
            EXPECT_EQ(SpecialFile::SaveRefusal(path), SaveText(path));
        else if (QFileInfo(path).isDir())
            EXPECT_EQ(SpecialFile::SaveRefusal(path), FileWriter::FailureText(path, EISDIR, false));
        else
            EXPECT_EQ(SpecialFile::SaveRefusal(path), QString());
    }
    EXPECT_TRUE(SpecialFile::Is(QStringLiteral("/dev/null")));
}

// Every text file is read through one reader, so a pipe among the settings
// read at start-up is passed over as an unreadable file is, without waiting.
TEST_F(SpecialFileTest, TheTextReaderAndStartUpPassOverAPipe)
{
    const QString pipe = file("kanal.txt");
    ASSERT_TRUE(MakeSpecialFile(SpecialKind::Pipe, pipe));
    QStringList lines{QStringLiteral("kvar")};
    QString error;
    EXPECT_FALSE(TextFile::Read(pipe, lines, &error));
    EXPECT_EQ(error, ReadText(pipe));
    EXPECT_TRUE(lines.isEmpty());

    const QString folder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(MakeSpecialFile(SpecialKind::Pipe, folder + QStringLiteral("Startruta.txt")));
    ASSERT_TRUE(MakeSpecialFile(SpecialKind::Pipe, folder + QLatin1String(DataFolder::WebSiteFile)));
    const DataFolder::StartBoxResult start = DataFolder::SettleStartBox(folder);
    EXPECT_EQ(start.showStartListAtStart, 1);
    EXPECT_EQ(start.error, QString());
    EXPECT_EQ(DataFolder::ReadWebSite(folder), QString());
}
