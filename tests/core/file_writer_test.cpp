#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>

#include "core/FileWriter.h"

namespace {

using FileWriter::Fault;
using FileWriter::Step;

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct ClearFault {
    ~ClearFault() { FileWriter::SetFaultForTesting(std::nullopt); }
};

class FileWriterTest : public ::testing::Test {
protected:
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QTemporaryDir dir;
    ClearFault clear;
};

// A file several buffers long, produced piece by piece.
void ProduceLong(FileWriter::Output& out)
{
    for (int i = 0; i < 400000; ++i) {
        const QByteArray n = QByteArray::number(i) + "\r\n";
        out.write(n);
    }
}

QByteArray Long()
{
    QByteArray all;
    for (int i = 0; i < 400000; ++i)
        all += QByteArray::number(i) + "\r\n";
    return all;
}

TEST_F(FileWriterTest, EveryFailingStepKeepsTheOldFileAndSaysWhy)
{
    const struct {
        Step step;
        qint64 afterBytes;
        int error;
        const char* reason;
    } cases[] = {
        {Step::Create, 0, EACCES, "Du har inte behörighet att skriva där."},
        {Step::Write, 0, ENOSPC, "Disken är full."},
        {Step::Write, 1500000, ENOSPC, "Disken är full."},  // after the first buffers went out
        {Step::Write, 10, EDQUOT, "Diskutrymmet som du får använda är slut."},
        {Step::Sync, 0, EIO, "Det blev ett fel på disken."},
        {Step::Close, 0, ENOSPC, "Disken är full."},
        {Step::Rename, 0, EROFS, "Disken är skrivskyddad."},
    };
    const QString path = file("sys.V85");
    const QByteArray old = "old system\r\n";
    for (const auto& c : cases) {
        Put(path, old);
        FileWriter::SetFaultForTesting(Fault{c.step, c.afterBytes, c.error});
        const QString failure = FileWriter::WriteFileAtomically(path, ProduceLong);
        EXPECT_EQ(failure, QString::fromUtf8("Filen %1 kunde inte sparas. %2 Den tidigare filen är oförändrad.")
                               .arg(QDir::toNativeSeparators(path), QString::fromUtf8(c.reason)));
        EXPECT_EQ(Contents(path), old) << int(c.step);
        EXPECT_EQ(entries(), QStringList{"sys.V85"}) << "no scratch file left behind";
    }

    // Without an old file there is nothing to keep, and nothing is left.
    QFile::remove(path);
    FileWriter::SetFaultForTesting(Fault{Step::Write, 100, ENOSPC});
    EXPECT_EQ(FileWriter::WriteFileAtomically(path, ProduceLong),
              QString::fromUtf8("Filen %1 kunde inte sparas. Disken är full.").arg(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(FileWriterTest, CompleteWriteReplacesTheFileKeepingItsModeAndLinks)
{
    const QString path = file("sys.V85");
    Put(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    EXPECT_EQ(FileWriter::WriteFileAtomically(path, ProduceLong), QString());
    EXPECT_EQ(Contents(path), Long());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // Written through a link, the link stays and its file gets the bytes.
    ASSERT_TRUE(QFile::link(path, file("link.V85")));
    EXPECT_EQ(FileWriter::WriteFileAtomically(file("link.V85"), QByteArrayView("new")), QString());
    EXPECT_TRUE(QFileInfo(file("link.V85")).isSymLink());
    EXPECT_EQ(Contents(path), "new");

    // A new file in a folder that does not exist.
    const QString lost = file("saknas/sys.V85");
    EXPECT_EQ(FileWriter::WriteFileAtomically(lost, QByteArrayView("x")),
              QString::fromUtf8("Filen %1 kunde inte sparas. Mappen finns inte.").arg(QDir::toNativeSeparators(lost)));
    // A folder in the way.
    ASSERT_TRUE(QDir(dir.path()).mkdir("mapp"));
    EXPECT_TRUE(FileWriter::WriteFileAtomically(file("mapp"), QByteArrayView("x")).contains("mapp med det namnet"));
}

TEST_F(FileWriterTest, ADeviceIsWrittenInPlaceAndAFullOneIsReported)
{
    EXPECT_EQ(FileWriter::WriteFileAtomically(QStringLiteral("/dev/full"), ProduceLong),
              QString::fromUtf8("Filen /dev/full kunde inte sparas. Disken är full."));
    EXPECT_EQ(FileWriter::WriteFileAtomically(QStringLiteral("/dev/null"), ProduceLong), QString());
}

// A file named after its bytes: written first, named when whole.
TEST_F(FileWriterTest, PendingFileTakesItsNameOnlyOnceItIsWhole)
{
    const QString path = file("spel-1A2B.xml");
    {
        FileWriter::PendingFile pending(dir.path());
        EXPECT_EQ(pending.fill(ProduceLong), 0);
        const QStringList scratch = entries();
        ASSERT_EQ(scratch.size(), 1);
        EXPECT_TRUE(scratch[0].startsWith('.')) << "hidden until it has its name";
        EXPECT_EQ(pending.place(path), 0);
    }
    EXPECT_EQ(Contents(path), Long());
    EXPECT_EQ(entries(), QStringList{"spel-1A2B.xml"});

    // Over an existing file through a link: its mode and the link stay.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(path, file("link.xml")));
    {
        FileWriter::PendingFile pending(dir.path());
        EXPECT_EQ(pending.fill([](FileWriter::Output& out) { out.write(QByteArrayView("new")); }), 0);
        EXPECT_EQ(pending.place(file("link.xml")), 0);
    }
    EXPECT_TRUE(QFileInfo(file("link.xml")).isSymLink());
    EXPECT_EQ(Contents(path), "new");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // Never placed (the user would not overwrite): nothing is left.
    {
        FileWriter::PendingFile pending(dir.path());
        EXPECT_EQ(pending.fill(ProduceLong), 0);
    }
    EXPECT_EQ(entries(), (QStringList{"link.xml", "spel-1A2B.xml"}));

    // A folder of that name is not replaced.
    ASSERT_TRUE(QDir(dir.path()).mkdir("mapp-1A2B.xml"));
    FileWriter::PendingFile pending(dir.path());
    EXPECT_EQ(pending.fill(ProduceLong), 0);
    EXPECT_EQ(pending.place(file("mapp-1A2B.xml")), EISDIR);
}

TEST_F(FileWriterTest, PendingFileThatFailsLeavesTheOldFileAndNoScratch)
{
    const struct {
        Step step;
        int error;
    } cases[] = {{Step::Create, EACCES}, {Step::Write, ENOSPC}, {Step::Sync, EIO}, {Step::Close, ENOSPC},
                 {Step::Rename, EROFS}};
    const QString path = file("spel-1A2B.xml");
    Put(path, "old");
    for (const auto& c : cases) {
        FileWriter::SetFaultForTesting(Fault{c.step, 0, c.error});
        {
            FileWriter::PendingFile pending(dir.path());
            int produced = 0;
            const int error = pending.fill([&](FileWriter::Output& out) {
                ProduceLong(out);
                ++produced;
            });
            EXPECT_EQ(produced, 1) << "the producer runs to its end";
            const int placed = pending.place(path);
            EXPECT_EQ(c.step == Step::Rename ? placed : error, c.error) << int(c.step);
            EXPECT_NE(placed, 0);
        }
        FileWriter::SetFaultForTesting(std::nullopt);
        EXPECT_EQ(Contents(path), "old") << int(c.step);
        EXPECT_EQ(entries(), QStringList{"spel-1A2B.xml"}) << int(c.step);
    }
}

TEST(FileWriterOutput, StopsOnceTheSinkFails)
{
    int calls = 0;
    QByteArray got;
    FileWriter::Output out(
        [&](const char* d, qsizetype n) {
            ++calls;
            got.append(d, n);
            return calls < 2;
        },
        8);
    out.write(QByteArrayView("abcdef"));
    out.write(QByteArrayView("ghij"));  // the first chunk goes out
    EXPECT_FALSE(out.failed());
    out.write(QByteArrayView("klmnopqrstuvwxyz"));  // the second ("ghij") fails
    EXPECT_TRUE(out.failed());
    out.put('!');
    EXPECT_FALSE(out.flush());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(got, "abcdefghij");
}

}  // namespace
