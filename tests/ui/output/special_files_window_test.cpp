// Files that cannot be read: a pipe, a socket or a device, a folder, a file
// nobody may read, one that is not there, a link to itself, one that fails
// while it is read or one larger than its kind can be. Every command says so at once, naming the file, and
// changes nothing. (Saves onto
// such a file: saving_failures_window_test.cpp.)

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "core/DataFolder.h"
#include "core/SharedData.h"
#include "core/FileReader.h"
#include "core/SystemModel.h"
#include "core/TextFile.h"
#include "grading/Ledger.h"
#include "grading/TEkonomi.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "output/OwnTextFiles.h"
#include "output/SystemFile.h"
#include "output/SystemFileCommands.h"
#include "output/TEgentext.h"
#include "output/TKommentar.h"
#include "points/PointsFile.h"
#include "points/TChansvillkor.h"
#include "reduction/SingleRows.h"
#include "reduction/TReducerader.h"
#include "startlists/TData.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/SpecialFiles.h"
#include "support/WindowPress.h"
#include "widgets/TextMemo.h"

namespace {

class SpecialFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedData();
        folder.emplace(dir.path() + QLatin1Char('/'));
        SystemFileDialogs() = {};
        // A command that opened the pipe would wait for a writer forever.
        ::alarm(60);
    }
    void TearDown() override
    {
        ::alarm(0);
        for (QWidget* w : QList<QWidget*>{Chansvillkor, Ekonomi, Egentext, Kommentar, Data, Reducerader})
            w->hide();
    }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    std::optional<DataFolderOverride> folder;  // the own text's files and the distribution lie here
    ScriptedDialogs dialogs;
};

std::string Shown(const QStringList& messages) { return messages.join('\n').toStdString(); }

QString Numbers(const auto& table)
{
    QStringList all;
    for (const auto& row : table)
        for (const auto& value : row)
            all << QString::number(value);
    return all.join(',');
}

// What the reader says of path, read as a file of that kind.
QString ReadFailure(const QString& path, const FileReader::Kind& kind)
{
    QByteArray bytes;
    return FileReader::ReadAll(path, kind, bytes);
}

TEST_F(SpecialFiles, EveryReadingCommandRefusesAtOnceAndChangesNothing)
{
    for (QWidget* w : QList<QWidget*>{V75x, Chansvillkor, Ekonomi, Kommentar, Egentext, Reducerader})
        Open(w);
    G.RowCount = 5;
    G.StartListPoints[1][1] = 42;
    G.SmartPoints[1][1] = 7;
    Ekonomi->StringGrid1->setItem(0, 0, new QTableWidgetItem(QStringLiteral("insats")));
    Kommentar->Memo1->setPlainText(QStringLiteral("min kommentar"));
    Egentext->Memo1->setPlainText(QStringLiteral("min text"));
    const QString ownFont = Egentext->FontFilePath();
    const auto ownText = [] {
        return Egentext->Memo1->toPlainText() + Egentext->Memo1->font().toString()
               + QString::number(Egentext->Memo1->width());
    };

    const struct {
        const char* what;
        QString path;
        FileReader::Kind kind;
        std::function<void()> run;
        std::function<QString()> state;  // what the command would change
        std::function<void()> setUp = {};
        bool silentWhenMissing = false;  // a missing file is nothing to read
    } commands[] = {
        {"Hämta system", file("lordag.V85"), SystemFileKind(G),
         [&] {
             dialogs.fileNames << file("lordag.V85");
             ClickAt(V75x->Button8);
         },
         [] {
             return SystemFileDialogs().open + QString::number(G.RowCount) + Model().text(MainText::Caption);
         }},
        {"points condition", file("villkor.str"), PointsFileKind,
         [&] {
             dialogs.fileNames << file("villkor.str");
             ClickAt(Chansvillkor->Button7);
         },
         [] { return PointsFileLines(G, G.CurrentPointsCondition, QLatin1Char(',')).join('|'); }},
        {"start-list points", file("poang.str"), PointsFileKind,
         [&] {
             // Its button stays hidden on the window.
             dialogs.fileNames << file("poang.str");
             Data->Button12Click();
         },
         [] { return Numbers(G.StartListPoints); }},
        {"ledger", file("bok.eko"), LedgerFileKind,
         [&] {
             dialogs.fileNames << file("bok.eko");
             ClickAt(Ekonomi->Button2);
         },
         [] {
             QStringList cells;
             for (const auto& row : Ekonomi->cells())
                 for (const QString& cell : row)
                     cells << cell;
             return cells.join('|') + Ekonomi->OpenName;
         }},
        {"comment", file("text.kom"), CommentFileKind,
         [&] {
             dialogs.fileNames << file("text.kom");
             ClickAt(Kommentar->Hamta);
         },
         [] { return Kommentar->Memo1->toPlainText(); }},
        {"own text's font", ownFont, DataFolder::SettingsKind, [] { ClickAt(Egentext->Lesain); }, ownText, {}, true},
        {"own text's text", Egentext->TextFilePath(), OwnTextKind, [] { ClickAt(Egentext->Lesain); }, ownText,
         // A font file that reads well, so only the text is in the way.
         [&] { ASSERT_TRUE(TextFile::Write(ownFont, BuildOwnTextFontFile(QFont(QStringLiteral("Arial"), 20), 300))); }},
        {"betting distribution", file("OS.txt"), BettingDistributionKind, [] { ClickAt(Reducerader->Button3); },
         [] { return Reducerader->Label31->text() + Numbers(G.SmartPoints); }},
    };
    const auto special = [](SpecialKind kind) {
        return [kind](const QString& path) { return MakeSpecialFile(kind, path); };
    };
    const struct {
        const char* name;
        std::function<bool(const QString&)> make;
    } obstacles[] = {
        {"pipe", special(SpecialKind::Pipe)},
        {"socket", special(SpecialKind::Socket)},
        {"link to a device", special(SpecialKind::DeviceLink)},
        {"folder", [](const QString& path) { return QDir().mkdir(path); }},
        {"file nobody may read",
         [](const QString& path) {
             QFile f(path);
             return f.open(QIODevice::WriteOnly) && f.write("1\r\n") == 3 && ::chmod(QFile::encodeName(path), 0) == 0;
         }},
        // Reading where nothing of the process's memory lies fails as a bad disk does.
        {"file that fails while read", [](const QString& path) { return QFile::link("/proc/self/mem", path); }},
        {"missing file", [](const QString&) { return true; }},
        {"link to itself", [](const QString& path) { return QFile::link(path, path); }},
        // Sparse: 3 GB on no disk. Refused before a byte of it is read.
        {"file larger than its kind can be",
         [](const QString& path) {
             QFile f(path);
             return f.open(QIODevice::WriteOnly) && f.resize(qint64(3) << 30);
         }},
    };
    for (const auto& c : commands) {
        for (const auto& obstacle : obstacles) {
            SCOPED_TRACE(std::string(c.what) + ", " + obstacle.name);
            if (c.setUp)
                c.setUp();
            ASSERT_TRUE(obstacle.make(c.path));
            const QString before = c.state();
            const bool silent = c.silentWhenMissing && !QFileInfo::exists(c.path);
            dialogs.messages.clear();
            c.run();
            EXPECT_EQ(Shown(dialogs.messages), silent ? std::string() : Shown({ReadFailure(c.path, c.kind)}));
            EXPECT_EQ(c.state(), before);
            EXPECT_TRUE(dialogs.questions.isEmpty());
            QFile::remove(c.path);
            QDir().rmdir(c.path);
            ASSERT_FALSE(QFileInfo::exists(c.path) || QFileInfo(c.path).isSymLink());
            QFile::remove(ownFont);
        }
    }
    EXPECT_TRUE(dialogs.fileNames.isEmpty());
}

}  // namespace
