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
