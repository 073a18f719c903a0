#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/DataFolder.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "output/TKommentar.h"
#include "platform/Dialogs.h"
#include "points/PointsWindowSupport.h"
#include "points/TChansvillkor.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"

namespace {

QString DataFolderShown() { return QDir::toNativeSeparators(DataFolder::ForThisMachine()); }

// Presses a window's button and gives back the folder its file dialog offered.
QString FolderOffered(ScriptedDialogs& dialogs, QWidget* window, QPushButton* button)
{
    ActivateFromMain(window);
    const qsizetype before = dialogs.dirs.size();
    ClickAt(button);
    if (window != V75x)
        window->hide();
    return dialogs.dirs.size() == before + 1 ? dialogs.dirs.last() : QStringLiteral("<no file dialog>");
}

}  // namespace

// Each kind of file opens where a file of its kind was last chosen: a system
// saved in one folder and a points condition in another are looked for where
// each went, and comment files, none chosen yet, start in the data folder.
TEST(FileDialogFolders, EachKindOpensInTheFolderLastChosenForIt)
{
    EnsureWindows();
    ForgetFileDialogFolders();
    ScriptedDialogs dialogs;
    QTemporaryDir systems, points;
    ASSERT_TRUE(systems.isValid() && points.isValid());
    const struct {
        const char* kind;
        QWidget* window;
        QPushButton* save;
        QPushButton* load;
        QString file;
    } kinds[] = {
        {"system", V75x, V75x->Button9, V75x->Button8, systems.filePath(QStringLiteral("lördag.V85"))},
        {"points", Chansvillkor, Chansvillkor->Button6, Chansvillkor->Button7, points.filePath(QStringLiteral("villkor.str"))},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(FolderOffered(dialogs, k.window, k.load), DataFolderShown());
        dialogs.fileNames << k.file;
        EXPECT_EQ(FolderOffered(dialogs, k.window, k.save), DataFolderShown());
        ASSERT_TRUE(QFileInfo::exists(k.file));
    }
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        // A cancelled dialog (no names left) keeps the folder.
        for (int twice = 0; twice < 2; ++twice)
            EXPECT_EQ(FolderOffered(dialogs, k.window, k.load), QFileInfo(k.file).absolutePath());
    }
    EXPECT_EQ(FolderOffered(dialogs, Kommentar, Kommentar->Hamta), DataFolderShown());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('\n').toStdString();
    ForgetFileDialogFolders();
}

// A file the window remembers with its folder opens there; a bare name goes to
// the folder of its kind, never to the process's current folder.
TEST(FileDialogFolders, ANameWithoutItsFolderGoesToTheFolderOfItsKind)
{
    ForgetFileDialogFolders();
    const QString filter = QStringLiteral("ATG-fil (*.xml)|*.xml");
    const QString elsewhere = QDir::toNativeSeparators(QDir::rootPath() + QStringLiteral("spel/v85.xml"));
    EXPECT_EQ(FileDialogStart(filter, elsewhere), elsewhere);
    EXPECT_EQ(FileDialogStart(filter, QStringLiteral("v85.xml")), DataFolderShown() + QStringLiteral("v85.xml"));

    ScriptedDialogs dialogs;
    QTemporaryDir bets;
    dialogs.fileNames << bets.filePath(QStringLiteral("lopp.xml"));
    GetSaveFileName(filter);
    EXPECT_EQ(FileDialogStart(filter, QStringLiteral("v85.xml")),
              QDir::toNativeSeparators(bets.filePath(QStringLiteral("v85.xml"))));
    EXPECT_EQ(FileDialogStart(QStringLiteral("Valdra för V85 (*.V85)|*.V85")), DataFolderShown());
    ForgetFileDialogFolders();
}
