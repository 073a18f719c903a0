#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/FileWriter.h"
#include "core/TextFile.h"
#include "support/PlainUser.h"
#include "support/ReadOnlyMount.h"
#include "support/SpecialFiles.h"

// Every fsync of this test program comes here first: a definition in the
// program is found before the C library's, so a test sees each sync that the
// writer really makes, and on what.
namespace {
std::function<void(int fd)> g_syncWatch;
}

extern "C" int fsync(int fd)
{
    const int result = static_cast<int>(::syscall(SYS_fsync, fd));
    if (g_syncWatch)
        g_syncWatch(fd);
    return result;
}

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
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name); }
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
        {Step::Rename, 0, EXDEV, "Filen kan inte flyttas till en annan disk."},
        {Step::Rename, 0, EBUSY, "Filen eller mappen används av systemet."},
        {Step::Create, 0, ETXTBSY, "Filen är ett program som körs just nu."},
        {Step::Create, 0, EMFILE, "För många filer är öppna."},
        // A number without words of its own still says who stopped the save.
        {Step::Sync, 0, 1000, "Systemet avbröt med felkod 1000."},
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
            EXPECT_EQ(produced, c.step == Step::Create ? 0 : 1) << "once the file is made, the producer runs";
            const int placed = pending.place(path);
            EXPECT_EQ(c.step == Step::Rename ? placed : error, c.error) << int(c.step);
            EXPECT_NE(placed, 0);
        }
        FileWriter::SetFaultForTesting(std::nullopt);
        EXPECT_EQ(Contents(path), "old") << int(c.step);
        EXPECT_EQ(entries(), QStringList{"spel-1A2B.xml"}) << int(c.step);
    }
}

// What is there and is not a regular file the user may write is neither
// replaced nor written into, by a save or by a file named once it is whole.
TEST_F(FileWriterTest, OnlyARegularFileTheUserMayWriteIsReplaced)
{
    // A regression that opened a pipe for writing would wait for a reader forever.
    ::alarm(60);
    for (SpecialKind kind : AllSpecialKinds)
        ASSERT_TRUE(MakeSpecialFile(kind, file(SpecialKindName(kind)))) << SpecialKindName(kind);
    ASSERT_TRUE(QFile::link(file("pipe"), file("link to a pipe")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const struct {
        const char* name;
        int mode;  // a regular file of this mode, else 0
        int error;
        const char* reason;
    } cases[] = {
        {"pipe", 0, FileErrors::NotARegularFile, "Det är ingen vanlig fil."},
        {"socket", 0, FileErrors::NotARegularFile, "Det är ingen vanlig fil."},
        {"link to a device", 0, FileErrors::NotARegularFile, "Det är ingen vanlig fil."},
        {"link to a pipe", 0, FileErrors::NotARegularFile, "Det är ingen vanlig fil."},
        {"folder", 0, EISDIR, "Det finns en mapp med det namnet."},
        {"read-only", 0444, FileErrors::WriteProtected, "Den är skrivskyddad."},
        {"no rights", 0, FileErrors::WriteProtected, "Den är skrivskyddad."},
    };
    Put(file("read-only"), "kept");
    Put(file("no rights"), "kept");
    ASSERT_EQ(::chmod(QFile::encodeName(file("read-only")).constData(), 0444), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(file("no rights")).constData(), 0), 0);
    const auto looks = [](const QString& path) {
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        return QStringList{QString::number(st.st_ino), QString::number(st.st_mode, 8), QString::number(st.st_size)};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(c.name);
        const QStringList before = looks(path);
        const QStringList names = entries();
        const QString refused = QString::fromUtf8("Filen %1 kunde inte sparas. %2").arg(path, QString::fromUtf8(c.reason));
        EXPECT_EQ(FileWriter::SaveCheck(path), c.error);
        EXPECT_EQ(FileWriter::SaveRefusal(path), refused);
        int error = 0;
        EXPECT_EQ(FileWriter::WriteFileAtomically(path, ProduceLong, &error), refused);
        EXPECT_EQ(error, c.error);
        {
            FileWriter::PendingFile pending(dir.path());
            EXPECT_EQ(pending.fill(ProduceLong), 0);
            EXPECT_EQ(pending.place(path), c.error);
        }
        EXPECT_EQ(looks(path), before);
        EXPECT_EQ(entries(), names) << "no scratch file left behind";
    }
    EXPECT_EQ(FileWriter::SaveCheck(QStringLiteral("/dev/null")), FileErrors::NotARegularFile);
    ::alarm(0);
}

// The new file is made beside the old one and takes its name, so a folder the
// user may not change refuses the save before anything is written, however
// writable the file itself is; so does a sticky folder (as /tmp) holding
// another user's file. Behind a link the folder at the chain's end decides. A
// file that shuts the user out in a folder the user may change is blamed on
// the file, not the folder.
TEST_F(FileWriterTest, AFolderTheUserMayNotChangeRefusesTheSave)
{
    ASSERT_TRUE(SetMode(dir.path(), 0755));
    const auto folder = [&](const char* name, mode_t mode) {
        const QString path = file(name);
        EXPECT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(name)));
        Put(path + "/fil", "kept");
        EXPECT_TRUE(SetMode(path + "/fil", 0666));
        EXPECT_TRUE(SetMode(path, mode));
        return path;
    };
    const QString locked = folder("locked", 0555);
    const QString sticky = folder("sticky", 01777);
    const QString open = folder("open", 0777);
    Put(open + "/annans", "kept");
    EXPECT_TRUE(SetMode(open + "/annans", 0644));
    ASSERT_TRUE(QFile::link(locked + "/fil", open + "/länk in"));
    ASSERT_TRUE(QFile::link(open + "/fil", locked + "/länk ut"));

    std::optional<PlainUser> plain;
    plain.emplace();
    const char* folderReason = "Du har inte behörighet att skriva där.";
    const char* fileReason = "Du har inte behörighet att ändra filen.";
    const struct {
        QString path;
        int error;
        const char* reason = nullptr;
    } cases[] = {
        {locked + "/fil", EACCES, folderReason},
        {locked + "/ny", EACCES, folderReason},
        {open + "/länk in", EACCES, folderReason},
        // Only a user other than the file's owner is kept out of a sticky
        // folder; the test's own files are another user's once it runs as root.
        {sticky + "/fil", plain->switched() ? EPERM : 0, folderReason},
        {open + "/annans", plain->switched() ? FileErrors::NotYoursToChange : 0, fileReason},
        {sticky + "/ny", 0},
        {open + "/fil", 0},
        {locked + "/länk ut", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QByteArray before = Contents(c.path);
        EXPECT_EQ(FileWriter::SaveCheck(c.path), c.error);
        if (c.error == 0) {
            EXPECT_EQ(FileWriter::SaveRefusal(c.path), QString());
            EXPECT_EQ(FileWriter::WriteFileAtomically(c.path, QByteArrayView("new")), QString());
            EXPECT_EQ(Contents(c.path), "new");
            continue;
        }
        const QString refused = QString::fromUtf8("Filen %1 kunde inte sparas. %2").arg(c.path, QString::fromUtf8(c.reason));
        EXPECT_EQ(FileWriter::SaveRefusal(c.path), refused);
        EXPECT_EQ(FileWriter::WriteFileAtomically(c.path, QByteArrayView("new")), refused);
        QString together;
        EXPECT_FALSE(TextFile::WriteTogether({{c.path, {QStringLiteral("new")}}}, &together));
        EXPECT_EQ(together, refused);
        EXPECT_EQ(Contents(c.path), before);
    }
    plain.reset();
    EXPECT_TRUE(QFileInfo(open + "/länk in").isSymLink());
    EXPECT_TRUE(QFileInfo(locked + "/länk ut").isSymLink());
    SetMode(locked, 0755);  // so the temporary folder can go
}

// On a disk mounted read-only neither a file there nor a new one is saved,
// and the message says why before anything is asked.
TEST_F(FileWriterTest, ADiskMountedReadOnlyRefusesTheSave)
{
    Put(file("fil"), "kept");
    const std::optional<QString> seen = WithFolderReadOnly(dir.path(), [&] {
        QStringList seen;
        for (const char* name : {"fil", "ny"})
            seen << QString::number(FileWriter::SaveCheck(file(name))) << FileWriter::SaveRefusal(file(name))
                 << FileWriter::WriteFileAtomically(file(name), QByteArrayView("new"));
        return seen.join('\n');
    });
    if (!seen)
        GTEST_SKIP() << "this machine lets the test mount no folder read-only";
    QStringList expected;
    for (const char* name : {"fil", "ny"}) {
        const QString refused =
            QString::fromUtf8("Filen %1 kunde inte sparas. Disken är skrivskyddad.").arg(file(name));
        expected << QString::number(EROFS) << refused << refused;
    }
    EXPECT_EQ(seen->toStdString(), expected.join('\n').toStdString());
    EXPECT_EQ(Contents(file("fil")), "kept");
}

// Every save syncs the new file, whole, before it takes its name, and the
// folder after it has, so that neither the bytes nor the name are lost when
// the power goes: each writer, a settings file written with another too.
TEST_F(FileWriterTest, EveryWriterSyncsTheFileBeforeItTakesItsNameAndTheFolderAfter)
{
    const QString path = file("sys.V85");
    const struct {
        const char* name;
        std::function<QString()> write;
    } writers[] = {
        {"written", [&] { return FileWriter::WriteFileAtomically(path, ProduceLong); }},
        {"written together",
         [&] {
             QString error;
             TextFile::WriteTogether({{file("other.txt"), {QStringLiteral("x")}}, {path, {QStringLiteral("new")}}},
                                     &error);
             return error;
         }},
    };
    struct Sync {
        bool folder;
        ino_t ino;
        off_t size;
        ino_t named;  // the file of that name at the time
    };
    const auto inode = [](const QString& p) {
        struct stat st {};
        return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? st.st_ino : 0;
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        Put(path, "old");
        std::vector<Sync> syncs;
        g_syncWatch = [&](int fd) {
            struct stat st {};
            ::fstat(fd, &st);
            syncs.push_back({S_ISDIR(st.st_mode), st.st_ino, st.st_size, inode(path)});
        };
        const QString failure = writer.write();
        g_syncWatch = nullptr;
        ASSERT_EQ(failure, QString());
        struct stat written {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &written), 0);
        const auto fileSync = std::find_if(syncs.begin(), syncs.end(), [&](const Sync& s) {
            return !s.folder && s.ino == written.st_ino;
        });
        ASSERT_NE(fileSync, syncs.end()) << "the new file is synced";
        EXPECT_EQ(fileSync->size, written.st_size) << "whole";
        EXPECT_NE(fileSync->named, written.st_ino) << "before it takes its name";
        EXPECT_TRUE(std::any_of(fileSync, syncs.end(), [&](const Sync& s) {
            return s.folder && s.ino == inode(dir.path()) && s.named == written.st_ino;
        })) << "the folder is synced once the name is the new file's";
    }
}

// Every writer follows a chain of links to its end, a relative link leading
// from its own folder, and writes the file there (a new one when the chain
// ends in a name not yet taken); every link stays as it was.
TEST_F(FileWriterTest, EveryWriterWritesTheFileAtTheEndOfAChainOfLinks)
{
    const struct {
        const char* name;
        std::function<QString(const QString&)> write;  // the message, empty when written
    } writers[] = {
        {"written",
         [](const QString& path) { return FileWriter::WriteFileAtomically(path, QByteArrayView("new\r\n")); }},
        {"placed",
         [](const QString& path) {
             FileWriter::PendingFile pending(QFileInfo(path).absolutePath());
             int error = pending.fill([](FileWriter::Output& out) { out.write(QByteArrayView("new\r\n")); });
             if (!error)
                 error = pending.place(path);
             return error ? QString::number(error) : QString();
         }},
        {"written together",
         [](const QString& path) {
             QString error;
             TextFile::WriteTogether({{path, {QStringLiteral("new")}}}, &error);
             return error;
         }},
    };
    const struct {
        const char* what;
        bool endExists;
    } chains[] = {{"chain onto a file", true}, {"chain onto a new name", false}};
    for (const auto& writer : writers) {
        for (const auto& chain : chains) {
            SCOPED_TRACE(std::string(writer.name) + ", " + chain.what);
            QTemporaryDir here;
            const auto at = [&](const char* name) { return here.filePath(QString::fromUtf8(name)); };
            ASSERT_TRUE(QDir(here.path()).mkpath("a/b"));
            // topp.V85 -> a/mellan.V85 -> b/mål.V85 (from a) -> ../mål.V85 (from a/b)
            ASSERT_TRUE(QFile::link("a/mellan.V85", at("topp.V85")));
            ASSERT_TRUE(QFile::link("b/mål.V85", at("a/mellan.V85")));
            ASSERT_TRUE(QFile::link("../mål.V85", at("a/b/mål.V85")));
            if (chain.endExists) {
                Put(at("a/mål.V85"), "old\r\n");
                ASSERT_EQ(::chmod(QFile::encodeName(at("a/mål.V85")).constData(), 0640), 0);
            }
            EXPECT_EQ(FileWriter::SaveCheck(at("topp.V85")), 0);
            EXPECT_EQ(writer.write(at("topp.V85")), QString());
            EXPECT_EQ(Contents(at("a/mål.V85")), "new\r\n");
            EXPECT_EQ(Contents(at("topp.V85")), "new\r\n");
            EXPECT_EQ(QFileInfo(at("topp.V85")).symLinkTarget(), at("a/mellan.V85"));
            EXPECT_EQ(QFileInfo(at("a/mellan.V85")).symLinkTarget(), at("a/b/mål.V85"));
            EXPECT_EQ(QFileInfo(at("a/b/mål.V85")).symLinkTarget(), at("a/mål.V85"));
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(at("a/mål.V85")).constData(), &st), 0);
            if (chain.endExists) {
                EXPECT_EQ(st.st_mode & 0777, 0640u) << "the end file keeps its mode";
            }
            const auto names = [&](const char* folder) {
                return QDir(at(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
            };
            EXPECT_EQ(names("."), QStringList{"topp.V85"});
            EXPECT_EQ(names("a"), (QStringList{QString::fromUtf8("mellan.V85"), QString::fromUtf8("mål.V85")}));
            EXPECT_EQ(names("a/b"), QStringList{QString::fromUtf8("mål.V85")});
        }
    }
}

// A name whose chain of links goes round, is longer than the system follows or
// leads into a folder that is not there, or a name too long, is refused by
// every writer before anything is written, with the reason in words.
TEST_F(FileWriterTest, NamesThatLeadNowhereAreRefusedBeforeAnythingIsWritten)
{
    Put(file("vanlig"), "kept");
    ASSERT_TRUE(QFile::link("ring2", file("ring1")));
    ASSERT_TRUE(QFile::link("ring1", file("ring2")));
    ASSERT_TRUE(QFile::link("saknas/fil", file("in i en mapp som saknas")));
    ASSERT_TRUE(QFile::link("vanlig/fil", file("in under en fil")));
    // 41 links in a row; the system follows 40.
    for (int i = 0; i < 41; ++i)
        ASSERT_TRUE(QFile::link(QStringLiteral("kedja%1").arg(i + 1), file("kedja") + QString::number(i)));
    const QString tooLong = file(std::string(300, 'x').c_str());
    const char Loop[] = "Länkarna går i ring eller är för många i rad.";
    const char Broken[] = "Länken leder till en mapp som inte finns.";
    const struct {
        QString path;
        int error;
        const char* reason;
    } cases[] = {
        {file("ring1"), ELOOP, Loop},
        {file("kedja0"), ELOOP, Loop},
        {file("in i en mapp som saknas"), FileErrors::BrokenLink, Broken},
        {file("in under en fil"), FileErrors::BrokenLink, Broken},
        {tooLong, ENAMETOOLONG, "Namnet är för långt."},
    };
    const auto looks = [&] {
        QStringList all;
        for (const QFileInfo& e : QDir(dir.path()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                 | QDir::NoDotAndDotDot, QDir::Name))
            all << e.fileName() + "->" + e.symLinkTarget() + ":" + QString::number(e.size());
        return all;
    };
    const QStringList before = looks();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QString refused =
            QString::fromUtf8("Filen %1 kunde inte sparas. %2").arg(c.path, QString::fromUtf8(c.reason));
        EXPECT_EQ(FileWriter::SaveCheck(c.path), c.error);
        EXPECT_EQ(FileWriter::SaveRefusal(c.path), refused);
        int error = 0;
        EXPECT_EQ(FileWriter::WriteFileAtomically(c.path, QByteArrayView("new"), &error), refused);
        EXPECT_EQ(error, c.error);
        {
            FileWriter::PendingFile pending(dir.path());
            EXPECT_EQ(pending.fill([](FileWriter::Output& out) { out.write(QByteArrayView("new")); }), 0);
            EXPECT_EQ(pending.place(c.path), c.error);
        }
        QString together;
        EXPECT_FALSE(TextFile::WriteTogether({{c.path, {QStringLiteral("new")}}}, &together));
        EXPECT_EQ(together, refused);
        EXPECT_EQ(looks(), before);
    }
    // The 40th link from the end is still followed.
    EXPECT_EQ(FileWriter::WriteFileAtomically(file("kedja1"), QByteArrayView("end")), QString());
    EXPECT_EQ(Contents(file("kedja41")), "end");
}

// A regular file the user may write, or none, is saved, and the new file is
// always one its owner can read and write, whatever the old one's mode or the
// process's mask.
TEST_F(FileWriterTest, TheNewFileIsOneItsOwnerCanReadAndWrite)
{
    const struct {
        const char* what;
        int oldMode;  // -1: no old file
        mode_t mask;
        int newMode;
    } cases[] = {
        {"write-only old file", 0200, 022, 0600},
        {"new file", -1, 022, 0644},
        {"new file under a mask that takes the owner's rights", -1, 0277, 0600},
    };
    for (const auto& c : cases) {
        for (const bool pending : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (pending ? ", placed" : ", written"));
            const QString path = file("sys.V85");
            QFile::remove(path);
            if (c.oldMode >= 0) {
                Put(path, "old");
                ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(c.oldMode)), 0);
                EXPECT_EQ(FileWriter::SaveCheck(path), 0);
            }
            const mode_t mask = ::umask(c.mask);
            if (pending) {
                FileWriter::PendingFile file(dir.path());
                EXPECT_EQ(file.fill([](FileWriter::Output& out) { out.write(QByteArrayView("new")); }), 0);
                EXPECT_EQ(file.place(path), 0);
            } else {
                EXPECT_EQ(FileWriter::WriteFileAtomically(path, QByteArrayView("new")), QString());
            }
            ::umask(mask);
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(c.newMode));
            EXPECT_EQ(Contents(path), "new");
        }
    }
}

// The writers that replace a file: at once, or once the bytes are whole.
const struct {
    const char* name;
    std::function<QString(const QString&, QByteArrayView)> write;  // the message, empty when written
} Replacers[] = {
    {"written", [](const QString& path, QByteArrayView bytes) { return FileWriter::WriteFileAtomically(path, bytes); }},
    {"placed",
     [](const QString& path, QByteArrayView bytes) {
         FileWriter::PendingFile pending(QFileInfo(path).absolutePath());
         int error = pending.fill([bytes](FileWriter::Output& out) { out.write(bytes); });
         if (!error)
             error = pending.place(path);
         return error ? QString::number(error) : QString();
     }},
};

// A save over a file keeps its owner and group where the process may give
// them: root keeps both (so a user's own system stays the user's), a user
// keeps a group they are in; without the right the save goes through, the
// new file the user's. The mode is set after the owner, whose change would
// clear its set-id bits.
TEST_F(FileWriterTest, TheNewFileKeepsTheOwnerAndGroupWhereTheProcessMay)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may make a file another user's or put it in a group the user is not in";
    ASSERT_TRUE(SetMode(dir.path(), 0777));
    // "nobody" keeps root's supplementary groups: for the test, one group that
    // is its own, and not another.
    constexpr uid_t Nobody = PlainUser::Nobody;
    constexpr gid_t Own = 60001, Other = 60002;
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(static_cast<std::size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
    if (::setgroups(1, &Own) != 0)
        GTEST_SKIP() << "this machine lets the test set no supplementary group";
    struct Restore {
        const std::vector<gid_t>& groups;
        ~Restore() { (void)::setgroups(groups.size(), groups.data()); }
    } restore{groups};
    const struct {
        const char* what;
        bool plain;  // saved by a user without root's rights ("nobody", whose groups include root's)
        uid_t uid;
        gid_t gid;
        mode_t mode;
        uid_t newUid;
        gid_t newGid;
    } cases[] = {
        {"root over a user's file", false, Nobody, Nobody, 06750, Nobody, Nobody},
        {"a user over a file of a group of theirs", true, Nobody, Own, 0664, Nobody, Own},
        {"a user over another's file of a group of theirs", true, 0, Own, 0666, Nobody, Own},
        {"a user over another's file of another group", true, 0, Other, 0666, Nobody, Nobody},
    };
    const QString path = file("sys.V85");
    for (const auto& c : cases) {
        for (const auto& writer : Replacers) {
            SCOPED_TRACE(std::string(c.what) + ", " + writer.name);
            QFile::remove(path);
            Put(path, "old");
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), c.uid, c.gid), 0);
            ASSERT_TRUE(SetMode(path, c.mode));
            {
                std::optional<PlainUser> plain;
                if (c.plain) {
                    plain.emplace();
                    ASSERT_TRUE(plain->switched());
                }
                EXPECT_EQ(writer.write(path, "new"), QString());
            }
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
            EXPECT_EQ(Contents(path), "new");
            EXPECT_EQ(st.st_uid, c.newUid);
            EXPECT_EQ(st.st_gid, c.newGid);
            EXPECT_EQ(st.st_mode & 07777, c.mode);
        }
    }
}

// The user agreed to replace what a name led to when asked: the save writes
// only while the name still leads there. Something put in its place
// meanwhile (a link to another file, another file, a file where there was
// none) is neither replaced nor written into, and the save says so; the same
// file changed in place is still the one agreed to.
TEST_F(FileWriterTest, ASaveOntoADestinationWritesOnlyWhileTheNameLeadsThere)
{
    const QString path = file("x.V85");
    const QString other = file("other.txt");
    const auto replaceBy = [&](const std::function<void()>& make) {
        return [&, make] {
            QFile::remove(path);
            make();
        };
    };
    const auto link = [&](const QString& target) { return [&, target] { ASSERT_TRUE(QFile::link(target, path)); }; };
    const auto regular = [&] { Put(path, "another"); };
    const auto changedInPlace = [&] {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("+");
    };
    // Another file renamed over it, as another program's save does (a file
    // removed first may leave its number to the next one made).
    const auto renamedOver = [&] {
        Put(file("another"), "another");
        ASSERT_EQ(::rename(QFile::encodeName(file("another")).constData(), QFile::encodeName(path).constData()), 0);
    };
    const struct {
        const char* what;
        bool existed;
        std::function<void()> change;
        bool duringTheWrite;  // while the bytes are written, else before
        bool written;
    } cases[] = {
        {"file replaced by a link to another", true, replaceBy(link(other)), false, false},
        {"file replaced by another file", true, renamedOver, false, false},
        {"file replaced by a link to another, during the write", true, replaceBy(link(other)), true, false},
        {"new name taken by a file", false, regular, false, false},
        {"new name taken by a link to a new name", false, link(file("elsewhere.V85")), false, false},
        {"new name taken by a file, during the write", false, regular, true, false},
        {"file changed in place", true, changedInPlace, false, true},
        {"file left as it was", true, [] {}, true, true},
        {"new name left free", false, [] {}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : entries())
            QFile::remove(file(name.toUtf8().constData()));
        Put(other, "other");
        if (c.existed)
            Put(path, "old");
        FileWriter::Destination onto;
        ASSERT_EQ(FileWriter::SaveCheck(path, &onto), 0);
        EXPECT_EQ(onto.exists, c.existed);
        if (!c.duringTheWrite)
            c.change();
        int error = 0;
        const QString failure = FileWriter::WriteFileAtomically(onto, [&](FileWriter::Output& out) {
            if (c.duringTheWrite)
                c.change();
            out.write(QByteArrayView("new"));
        }, &error);
        EXPECT_EQ(Contents(other), "other");
        if (c.written) {
            EXPECT_EQ(failure, QString());
            EXPECT_EQ(Contents(path), "new");
            continue;
        }
        EXPECT_EQ(error, FileErrors::NameTakenMeanwhile);
        EXPECT_EQ(failure, QString::fromUtf8("Filen %1 kunde inte sparas. %2")
                               .arg(path, QString::fromUtf8("Något annat har fått det namnet sedan du valde det.")));
        EXPECT_NE(Contents(path), "new");
        EXPECT_EQ(entries().filter(QStringLiteral(".tmp")), QStringList()) << "no scratch file left behind";
        EXPECT_FALSE(QFileInfo::exists(file("elsewhere.V85")));
    }
}

// Runs produce in a child process and gives its exit status.
template <class Body>
pid_t Child(Body&& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    return pid;
}

int ExitStatus(pid_t pid)
{
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A save killed midway leaves its hidden scratch file; the next save into the
// folder removes the scratch files of writers that are gone, and nothing else.
TEST_F(FileWriterTest, ScratchFilesOfKilledSavesGoWithTheNextSave)
{
    const QString path = file("sys.V85");
    Put(path, "old");
    // Killed after the first buffer went out.
    const pid_t killed = Child([&] {
        FileWriter::WriteFileAtomically(path, [](FileWriter::Output& out) {
            ProduceLong(out);
            ::_exit(0);
        });
    });
    ASSERT_EQ(ExitStatus(killed), 0);
    ASSERT_EQ(entries().size(), 2);
    const QString left = entries().first();
    const QRegularExpression form(QStringLiteral("^\\.v85-([0-9a-f]{8})-(\\d+)-([0-9a-f]+)\\.tmp$"));
    const auto parts = form.match(left);
    ASSERT_TRUE(parts.hasMatch()) << left.toStdString();
    EXPECT_EQ(parts.captured(2), QString::number(killed)) << "the name carries the writer";
    EXPECT_GT(QFileInfo(dir.filePath(left)).size(), 0);

    // Beside it: what is not a scratch file of a writer that is gone on this machine.
    const QString machine = parts.captured(1);
    const QString gone = QString::number(killed);
    const QStringList others = {
        QStringLiteral(".v85-%1-%2-1f.tmp").arg(QStringLiteral("0badc0de") == machine ? "0badc0df" : "0badc0de", gone),
        QStringLiteral(".v85-%1-%2-1f.tmp~").arg(machine, gone),
        QStringLiteral(".v85-%1-%2-1f.tmp").arg(machine, QString::number(::getppid())),  // alive
        QStringLiteral(".v85-%1-%2-1f.tmp").arg(machine, QString::number(::getpid())),   // this process
        QStringLiteral(".v85-%1-0-1f.tmp").arg(machine),
        QStringLiteral(".v85-%1-0%2-1f.tmp").arg(machine, gone),
        QStringLiteral(".v85-1f.tmp"),
        QStringLiteral("v85-%1-%2-1f.tmp").arg(machine, gone),
        QStringLiteral("notes.tmp"),
    };
    for (const QString& name : others)
        Put(dir.filePath(name), "keep");
    // A folder and a link under a scratch name are not scratch files either.
    const QString folderName = QStringLiteral(".v85-%1-%2-2f.tmp").arg(machine, gone);
    ASSERT_TRUE(QDir(dir.path()).mkdir(folderName));
    const QString linkName = QStringLiteral(".v85-%1-%2-3f.tmp").arg(machine, gone);
    ASSERT_TRUE(QFile::link(path, dir.filePath(linkName)));

    EXPECT_EQ(FileWriter::WriteFileAtomically(path, QByteArrayView("new")), QString());
    EXPECT_EQ(Contents(path), "new");
    QStringList expected = others;
    expected << "sys.V85" << linkName;
    expected.sort();
    EXPECT_EQ(entries(), expected);
    EXPECT_TRUE(QFileInfo(dir.filePath(folderName)).isDir());
}

// Two programs saving into one folder: the scratch file of the one still
// writing stays, and its save completes.
TEST_F(FileWriterTest, AScratchFileOfALiveWriterStays)
{
    int go[2], ready[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(ready), 0);
    const QString theirs = file("deras.V85");
    const pid_t writer = Child([&] {
        const QString failure = FileWriter::WriteFileAtomically(theirs, [&](FileWriter::Output& out) {
            ProduceLong(out);
            out.flush();
            char c = 0;
            // Tells the test its scratch file is there, then waits for the other save.
            if (::write(ready[1], "r", 1) != 1 || ::read(go[0], &c, 1) != 1)
                ::_exit(2);
        });
        ::_exit(failure.isEmpty() ? 0 : 1);
    });
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(FileWriter::WriteFileAtomically(file("mitt.V85"), QByteArrayView("mine")), QString());
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    EXPECT_EQ(ExitStatus(writer), 0);
    EXPECT_EQ(Contents(theirs), Long());
    EXPECT_EQ(entries(), (QStringList{"deras.V85", "mitt.V85"}));
    for (int fd : {go[0], go[1], ready[0], ready[1]})
        ::close(fd);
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
