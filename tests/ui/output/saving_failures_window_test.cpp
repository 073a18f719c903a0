// Every command that writes a file, on a disk that fills up while it writes:
// the old file stays byte for byte and the user is told. A pipe, a device, a
// write-protected file or a link that leads nowhere in the way is refused
// before anything is asked; a chain of links is followed to its end.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <optional>
#include <vector>

#include "core/CouponCell.h"
#include "core/FileErrors.h"
#include "core/FileWriter.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "grading/TEkonomi.h"
#include "grading/TRetta2.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "output/SystemFileCommands.h"
#include "output/TATGFilform.h"
#include "output/TEgentext.h"
#include "output/TFyllikup.h"
#include "output/TKommentar.h"
#include "output/TSkriva.h"
#include "platform/Printer.h"
#include "points/TChansvillkor.h"
#include "startlists/TData.h"
#include "support/AppWindows.h"
#include "support/AtgFileCheck.h"
#include "support/PdfPages.h"
#include "support/PlainUser.h"
#include "support/ScriptedDialogs.h"
#include "support/SpecialFiles.h"
#include "support/WindowPress.h"
#include "widgets/TextMemo.h"

namespace {

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Coupons of one row each, horse k in every race.
void MakeSystem(int coupons)
{
    for (int k = 1; k <= coupons; ++k)
        for (int r = 1; r <= Races; ++r)
            G.RowStore[r][k] = CouponCell::OfStartNumber(k);
    G.CouponCount = coupons;
    G.RowCount = coupons;
    G.SystemExists = 1;
}

class SavingFailures : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedData();
        // After the windows, so that start-up's files stay out of it.
        folder.emplace(dir.path() + QLatin1Char('/'));
        SystemFileDialogs() = {};
    }
    void TearDown() override
    {
        FileWriter::SetFaultForTesting(std::nullopt);
        SharedPrinter::instance().setPdfOutput(QString());
        for (QWidget* w :
             QList<QWidget*>{Chansvillkor, Ekonomi, Retta2, Skriva, Fyllikup, Egentext, Kommentar, Data, ATGFilform})
            w->hide();
    }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    struct Command {
        const char* what;
        QString path;
        std::function<void()> run;
    };
    // The saves onto a name chosen in the save dialog, which ask before they
    // replace a file.
    std::vector<Command> chosenFileSaves()
    {
        return {
            {"Spara system", file("sys.V85"),
             [&] {
                 dialogs.fileNames << file("sys");
                 ClickAt(Open(V75x)->Button9);
             }},
            {"points file", file("villkor.str"),
             [&] {
                 dialogs.fileNames << file("villkor");
                 ClickAt(Open(Chansvillkor)->Button6);
             }},
            {"ledger", file("bok.eko"),
             [&] {
                 dialogs.fileNames << file("bok");
                 ClickAt(Open(Ekonomi)->Button3);
             }},
            {"grading report", file("res.txt"),
             [&] {
                 // Its button stays hidden on the window; the handler is what writes.
                 G.Graded = 1;
                 dialogs.fileNames << file("res");
                 Retta2->Button7Click();
             }},
        };
    }
    // The saves of the data folder's settings files, which ask nothing.
    std::vector<Command> settingsSaves()
    {
        return {
            {"print settings", file("ninst.pap"), [] { ClickAt(Open(Skriva)->SparaKnapp); }},
            {"paper-coupon settings", file("ninstV86.kup"), [] { ClickAt(Open(Fyllikup)->Knappspara); }},
            {"own text's font", file("inst1.mmo"), [] { ClickAt(Open(Egentext)->Spara); }},
            {"start-list box", file("Startruta.txt"), [] { ClickAt(Open(Data)->CBStartruta); }},
        };
    }
    // The other saves that ask before they replace a file: the bet file (at
    // the name the first save of the same coupons gave it), the comment and
    // the PDF. Leaves a system of three coupons, the bet window ready to save
    // them and the print window open with the PDF printer.
    std::vector<Command> moreChosenFileSaves()
    {
        MakeSystem(3);
        G.TrackName = QStringLiteral("Solvalla");
        Open(ATGFilform)->FormActivate();
        ATGFilform->CBAndroid->setChecked(false);
        ATGFilform->RadioButton1->setChecked(true);
        // The bet file's name carries the checksum of its bytes: a first save tells it.
        dialogs.fileNames << file("lordag");
        ClickAt(ATGFilform->Button4);
        const QString atgFile = ATGFilform->SaveDialogFilName;
        EXPECT_TRUE(QFile::exists(atgFile)) << dialogs.messages.join('|').toStdString();
        SharedPrinter::instance().setPdfOutput(QString());  // the PDF printer asks for its file
        V75x->Papperskopia();
        return {
            {"bet file", atgFile,
             [&] {
                 dialogs.fileNames << file("lordag");
                 ClickAt(ATGFilform->Button4);
             }},
            {"comment", file("text.kom"),
             [&] {
                 dialogs.fileNames << file("text");
                 ClickAt(Open(Kommentar)->Spara);
             }},
            {"PDF", file("rapport.pdf"),
             [&] {
                 dialogs.fileNames << file("rapport");
                 ClickAt(Skriva->Button2);
             }},
        };
    }
    // Every save that asks before it replaces a file, as moreChosenFileSaves() leaves the windows.
    std::vector<Command> everySaveThatAsks()
    {
        std::vector<Command> commands = chosenFileSaves();
        const std::vector<Command> more = moreChosenFileSaves();
        commands.insert(commands.end(), more.begin(), more.end());
        return commands;
    }
    static void FillTheDisk() { FileWriter::SetFaultForTesting(FileWriter::Fault{FileWriter::Step::Write, 0, ENOSPC}); }
    static QString DiskFull(const QString& path) { return FileWriter::FailureText(path, ENOSPC, true); }

    QTemporaryDir dir;
    std::optional<DataFolderOverride> folder;
    ScriptedDialogs dialogs;
};

TEST_F(SavingFailures, EveryCommandKeepsTheOldFileAndSaysSo)
{
    std::vector<Command> commands = chosenFileSaves();
    const std::vector<Command> settings = settingsSaves();
    commands.insert(commands.end(), settings.begin(), settings.end());
    const QByteArray old = "gammalt innehåll\r\n";
    for (const auto& c : commands) {
        Put(c.path, old);
        dialogs.messages.clear();
        dialogs.answers << true;
        Model().markModified();
        FillTheDisk();
        c.run();
        FileWriter::SetFaultForTesting(std::nullopt);
        EXPECT_EQ(Contents(c.path), old) << c.what;
        EXPECT_EQ(dialogs.messages, QStringList{DiskFull(c.path)}) << c.what;
    }
    EXPECT_TRUE(Model().modified());
    EXPECT_EQ(Model().ownFile(), QString());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(".tmp"), QStringList());
}

// The own text's font file and text go together: when the text cannot be
// saved, the font file keeps its old contents too.
TEST_F(SavingFailures, OwnTextSavesBothFilesOrNeither)
{
    Egentext->show();
    Egentext->Memo1->setPlainText(QStringLiteral("Lycka till"));
    const QByteArray oldFont = "Arial\r\n10\r\n\r\n\r\n\r\n\r\n285\r\n";
    Put(file("inst1.mmo"), oldFont);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("inst2.mmo")));  // the text cannot take its name
    ClickAt(Egentext->Spara);
    EXPECT_EQ(Contents(file("inst1.mmo")), oldFont);
    EXPECT_EQ(dialogs.messages, QStringList{FileWriter::FailureText(file("inst2.mmo"), EISDIR, false)});

    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("inst2.mmo")));
    dialogs.messages.clear();
    ClickAt(Egentext->Spara);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_NE(Contents(file("inst1.mmo")), oldFont);
    EXPECT_EQ(Contents(file("inst2.mmo")), "Lycka till\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(".tmp"), QStringList());
}

// Every settings file fails the same way: the message names the file, and
// asks for rights when they are missing. A data folder taken away is made
// again. Old bytes that cannot be read to be kept aside are reported as such.
TEST_F(SavingFailures, SettingsSavesShareOneWayAndOneFailureText)
{
    Egentext->show();
    Egentext->Memo1->setPlainText(QStringLiteral("Lycka till"));
    const QByteArray old = "gammalt innehåll\r\n";
    for (const auto& c : settingsSaves()) {
        SCOPED_TRACE(c.what);
        Put(c.path, old);
        dialogs.messages.clear();
        FileWriter::SetFaultForTesting(FileWriter::Fault{FileWriter::Step::Create, 0, EACCES});
        c.run();
        FileWriter::SetFaultForTesting(std::nullopt);
        EXPECT_EQ(dialogs.messages, QStringList{FileWriter::FailureText(c.path, EACCES, true)
                                                + QString::fromUtf8(" Ställ in admin.rättigheter först.")});
        EXPECT_EQ(Contents(c.path), old);
    }

    for (const auto& c : settingsSaves()) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(dir.path()).removeRecursively());
        dialogs.messages.clear();
        c.run();
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        EXPECT_TRUE(QFileInfo(c.path).isFile());
    }

    // The font file's old bytes are kept until the text is in place too.
    ClickAt(Egentext->Spara);
    const QByteArray oldFont = Contents(file("inst1.mmo"));
    ASSERT_FALSE(oldFont.isEmpty());
    ASSERT_TRUE(QFile(file("inst1.mmo")).setPermissions(QFileDevice::WriteOwner));
    dialogs.messages.clear();
    ClickAt(Egentext->Spara);
    EXPECT_EQ(dialogs.messages,
              QStringList{FileWriter::FailureText(file("inst1.mmo"), FileErrors::OldFileUnreadable, true)});
    ASSERT_TRUE(QFile(file("inst1.mmo")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(Contents(file("inst1.mmo")), oldFont);
}

// A save onto a link follows its chain (a relative link leading from its own
// folder) and writes the file at its end; the links stay.
TEST_F(SavingFailures, SavesWriteTheFileAtTheEndOfAChainOfLinks)
{
    Model().markModified();
    G.Graded = 1;
    std::vector<Command> commands = chosenFileSaves();
    const std::vector<Command> settings = settingsSaves();
    commands.insert(commands.end(), settings.begin(), settings.end());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("kedja")));
    const QByteArray old = "gammalt innehåll\r\n";
    for (const auto& c : commands) {
        SCOPED_TRACE(c.what);
        // name -> kedja/name -> name.mål (from kedja)
        const QString name = QFileInfo(c.path).fileName();
        const QString middle = dir.filePath(QStringLiteral("kedja/") + name);
        const QString end = middle + QString::fromUtf8(".mål");
        QFile::remove(c.path);  // the start-list box's file is there from the start
        ASSERT_TRUE(QFile::link(QStringLiteral("kedja/") + name, c.path));
        ASSERT_TRUE(QFile::link(name + QString::fromUtf8(".mål"), middle));
        Put(end, old);
        dialogs.messages.clear();
        dialogs.answers << true;
        c.run();
        dialogs.answers.clear();
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        EXPECT_NE(Contents(end), old);
        EXPECT_FALSE(Contents(end).isEmpty());
        EXPECT_EQ(QFileInfo(c.path).symLinkTarget(), middle);
        EXPECT_EQ(QFileInfo(middle).symLinkTarget(), end);
    }
}

TEST_F(SavingFailures, AtgFileThatCannotBeWrittenIsNotShownAsSaved)
{
    MakeSystem(3);
    G.TrackName = QStringLiteral("Solvalla");
    ATGFilform->show();
    ATGFilform->FormActivate();
    ATGFilform->CBAndroid->setChecked(false);
    // All coupons, as the window first opens; other tests leave a range chosen.
    ATGFilform->RadioButton1->setChecked(true);
    dialogs.fileNames << file("lordag");
    ClickAt(ATGFilform->Button4);
    const QString saved = ATGFilform->SaveDialogFilName;
    ASSERT_TRUE(QFile::exists(saved)) << dialogs.messages.join('|').toStdString();
    const QByteArray old = Contents(saved);
    EXPECT_TRUE(IsAtgBetFile(old));

    // The same coupons again, onto a full disk.
    ATGFilform->EditSparadfil->clear();
    ATGFilform->SaveDialogFilName = QStringLiteral("tidigare");
    dialogs.fileNames << file("lordag");
    dialogs.answers << true;
    FillTheDisk();
    ClickAt(ATGFilform->Button4);
    EXPECT_EQ(dialogs.messages, QStringList{DiskFull(saved)});
    EXPECT_EQ(Contents(saved), old);
    EXPECT_EQ(ATGFilform->EditSparadfil->text(), QString());
    EXPECT_EQ(ATGFilform->SaveDialogFilName, "tidigare");
}

TEST_F(SavingFailures, PdfGetsItsExtensionTheQuestionAndReportsAFailure)
{
    MakeSystem(2);
    SharedPrinter::instance().setPdfOutput(QString());  // the PDF printer asks for its file
    SharedPrinter::instance().printer().setPageSize(QPageSize(QPageSize::A4));
    V75x->Papperskopia();
    dialogs.fileNames << file("rapport");
    ClickAt(Skriva->Button2);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(PdfPages(file("rapport.pdf")), 1);
    EXPECT_EQ(SharedPrinter::instance().printer().outputFileName(), QString());  // the next job asks again
    const QByteArray printed = Contents(file("rapport.pdf"));

    // The same name again: the question names the file; No prints nothing.
    dialogs.fileNames << file("rapport");
    dialogs.answers << false;
    ClickAt(Skriva->Button2);
    EXPECT_EQ(dialogs.questions, QStringList{QString::fromUtf8("Ska filen rapport.pdf skrivas över?")});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"rapport.pdf"});

    // Yes onto a full disk keeps the old document and says so.
    dialogs.fileNames << file("rapport.pdf");
    dialogs.answers << true;
    FillTheDisk();
    ClickAt(Skriva->Button2);
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_EQ(Contents(file("rapport.pdf")), printed);
    EXPECT_EQ(dialogs.messages, QStringList{DiskFull(file("rapport.pdf"))});
    FileWriter::SetFaultForTesting(std::nullopt);

    // A folder that is not there.
    dialogs.messages.clear();
    dialogs.fileNames << file("saknas/rapport");
    ClickAt(Skriva->Button2);
    EXPECT_EQ(dialogs.messages, QStringList{FileWriter::FailureText(file("saknas/rapport.pdf"), ENOENT, false)});
}

// A pipe, a device, a write-protected file or a link that leads nowhere in the
// way of a save is refused before the question whether to replace it (no
// answer could make the save go through) and stays as it was; the settings
// saves say so the same way.
TEST_F(SavingFailures, WhatCannotBeReplacedIsRefusedBeforeTheOverwriteQuestion)
{
    // A regression that opened the pipe for writing would wait for a reader forever.
    ::alarm(60);
    const std::vector<Command> more = moreChosenFileSaves();
    Model().markModified();
    ASSERT_TRUE(QFile::remove(more[0].path));
    const QString shownBefore = ATGFilform->EditSparadfil->text();
    ATGFilform->SaveDialogFilName = QStringLiteral("tidigare");
    Data->CBStartruta->setChecked(true);
    Config.ShowStartListAtStart = 1;

    const auto entries = [&] {
        QStringList all;
        for (const QFileInfo& e : QDir(dir.path()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                 | QDir::NoDotAndDotDot)) {
            struct stat st {};
            ::lstat(QFile::encodeName(e.filePath()).constData(), &st);
            all << e.fileName() + QLatin1Char(' ') + QString::number(st.st_ino) + QLatin1Char(' ')
                       + QString::number(st.st_mode, 8) + QLatin1Char(' ') + QString::number(st.st_size);
        }
        return all;
    };
    const auto protectedFile = [](mode_t mode) {
        return [mode](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write("kept") == 4 && ::chmod(QFile::encodeName(path), mode) == 0;
        };
    };
    const struct {
        const char* name;
        std::function<bool(const QString&)> make;
    } obstacles[] = {
        {"pipe", [](const QString& path) { return MakeSpecialFile(SpecialKind::Pipe, path); }},
        {"link to a device", [](const QString& path) { return MakeSpecialFile(SpecialKind::DeviceLink, path); }},
        {"read-only file", protectedFile(0444)},
        {"file of mode 000", protectedFile(0)},
        {"loop of two links",
         [](const QString& path) {
             const QString other = path + QStringLiteral(".ring");
             return QFile::link(other, path) && QFile::link(path, other);
         }},
        {"link into a missing folder",
         [](const QString& path) { return QFile::link(QStringLiteral("saknas/fil"), path); }},
    };
    std::vector<Command> commands = chosenFileSaves();
    const std::vector<Command> settings = settingsSaves();
    commands.insert(commands.end(), settings.begin(), settings.end());
    commands.push_back({"own text's text", file("inst2.mmo"), [] { ClickAt(Open(Egentext)->Spara); }});
    commands.insert(commands.end(), more.begin(), more.end());
    for (const auto& c : commands) {
        for (const auto& obstacle : obstacles) {
            SCOPED_TRACE(std::string(c.what) + ", " + obstacle.name);
            // The start-list box's file is there from the start; a loop's other link is left from before.
            QFile::remove(c.path);
            QFile::remove(c.path + QStringLiteral(".ring"));
            ASSERT_TRUE(obstacle.make(c.path));
            const QStringList before = entries();
            dialogs.messages.clear();
            dialogs.questions.clear();
            dialogs.answers << true;
            c.run();
            EXPECT_TRUE(dialogs.questions.isEmpty()) << dialogs.questions.join('|').toStdString();
            dialogs.answers.clear();
            EXPECT_EQ(dialogs.messages, QStringList{FileWriter::SaveRefusal(c.path)})
                << dialogs.messages.join('|').toStdString();
            EXPECT_NE(FileWriter::SaveCheck(c.path), 0);
            EXPECT_EQ(entries(), before) << "nothing replaced, nothing else written";
            ASSERT_TRUE(QFile::remove(c.path));
        }
    }
    EXPECT_TRUE(Model().modified());
    EXPECT_EQ(Model().ownFile(), QString());
    EXPECT_EQ(ATGFilform->EditSparadfil->text(), shownBefore);
    EXPECT_EQ(ATGFilform->SaveDialogFilName, QStringLiteral("tidigare"));
    EXPECT_TRUE(dialogs.fileNames.isEmpty());
    EXPECT_TRUE(Data->CBStartruta->isChecked());
    EXPECT_EQ(Config.ShowStartListAtStart, 1);
    ::alarm(0);
}

// While "Ska ... skrivas över?" is open, the file it names is replaced by a
// link to another file: Ja writes neither the link's file nor anything else,
// and the save says why; the system stays unsaved. Every save that asks.
TEST_F(SavingFailures, AFileSwappedWhileTheQuestionIsOpenIsNotWritten)
{
    const std::vector<Command> commands = everySaveThatAsks();
    Model().markModified();
    G.Graded = 1;
    const QString shownBefore = ATGFilform->EditSparadfil->text();
    const QString other = file("other.txt");
    for (const auto& c : commands) {
        SCOPED_TRACE(c.what);
        Put(c.path, "gammalt");
        Put(other, "annat");
        dialogs.messages.clear();
        dialogs.questions.clear();
        dialogs.answers << true;
        dialogs.whileAsked = [&](const QString&) {
            ASSERT_TRUE(QFile::remove(c.path));
            ASSERT_TRUE(QFile::link(other, c.path));
        };
        c.run();
        dialogs.whileAsked = nullptr;
        EXPECT_EQ(dialogs.questions.size(), 1);
        EXPECT_EQ(dialogs.messages,
                  QStringList{FileWriter::FailureText(c.path, FileErrors::NameTakenMeanwhile, false)});
        EXPECT_EQ(Contents(other), "annat");
        EXPECT_EQ(QFileInfo(c.path).symLinkTarget(), other);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(".tmp"), QStringList());
        ASSERT_TRUE(QFile::remove(c.path));
    }
    EXPECT_TRUE(Model().modified());
    EXPECT_EQ(Model().ownFile(), QString());
    EXPECT_EQ(ATGFilform->EditSparadfil->text(), shownBefore);
}

// Root saving over a user's file leaves it the user's, owner and group, with
// its mode: every save, the settings files' too.
TEST_F(SavingFailures, EverySaveKeepsTheOwnerAndGroupOfTheFileItReplaces)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may make a file another user's";
    std::vector<Command> commands = chosenFileSaves();
    const std::vector<Command> settings = settingsSaves();
    const std::vector<Command> more = moreChosenFileSaves();
    commands.insert(commands.end(), settings.begin(), settings.end());
    commands.push_back({"own text's text", file("inst2.mmo"), [] { ClickAt(Open(Egentext)->Spara); }});
    commands.insert(commands.end(), more.begin(), more.end());
    G.Graded = 1;
    for (const auto& c : commands) {
        SCOPED_TRACE(c.what);
        Put(c.path, "gammalt");
        ASSERT_EQ(::chown(QFile::encodeName(c.path).constData(), PlainUser::Nobody, PlainUser::Nobody), 0);
        ASSERT_TRUE(SetMode(c.path, 0640));
        dialogs.messages.clear();
        dialogs.answers << true;
        c.run();
        dialogs.answers.clear();
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        EXPECT_NE(Contents(c.path), "gammalt");
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(c.path).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, PlainUser::Nobody);
        EXPECT_EQ(st.st_gid, PlainUser::Nobody);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
    }
}

// A file the user may write, in a folder the user may not change, cannot be
// replaced: the new file is made beside it. Every save that asks before it
// replaces a file refuses it before the question, in words, and writes
// nothing. Run as a user without root's rights, since root may write anywhere.
TEST_F(SavingFailures, AFolderTheUserMayNotChangeIsRefusedBeforeTheOverwriteQuestion)
{
    const std::vector<Command> commands = everySaveThatAsks();
    Model().markModified();
    G.Graded = 1;
    for (const auto& c : commands) {
        Put(c.path, "kept");
        ASSERT_TRUE(SetMode(c.path, 0666));
    }
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    ASSERT_TRUE(SetMode(dir.path(), 0555));
    {
        PlainUser plain;
        for (const auto& c : commands) {
            SCOPED_TRACE(c.what);
            dialogs.messages.clear();
            dialogs.questions.clear();
            dialogs.answers << true;
            c.run();
            dialogs.answers.clear();
            EXPECT_TRUE(dialogs.questions.isEmpty()) << dialogs.questions.join('|').toStdString();
            EXPECT_EQ(dialogs.messages.join('|').toStdString(),
                      QString::fromUtf8("Filen %1 kunde inte sparas. Du har inte behörighet att skriva där.")
                          .arg(c.path)
                          .toStdString());
            EXPECT_EQ(Contents(c.path), "kept");
        }
    }
    ASSERT_TRUE(SetMode(dir.path(), 0755));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), before);
    EXPECT_TRUE(Model().modified());
}

}  // namespace
