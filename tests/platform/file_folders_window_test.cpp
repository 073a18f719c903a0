#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/CouponCell.h"
#include "core/SharedData.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "output/TFyllikup.h"
#include "output/TKommentar.h"
#include "output/TSkriva.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "points/PointsWindowSupport.h"
#include "points/TChansvillkor.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"

namespace {

// A home folder of the test's own, so that no test depends on the real one;
// the desktop's folder names are read below it too.
class TemporaryHome {
public:
    TemporaryHome() : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(dir.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral(".config"))));
    }
    ~TemporaryHome()
    {
        qputenv("HOME", home_);
        if (config_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", config_);
    }
    QString folder(const char* name) const { return QDir::toNativeSeparators(dir.filePath(QString::fromUtf8(name))); }
    QTemporaryDir dir;

private:
    QByteArray home_;
    QByteArray config_;
};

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
// each went, and comment files, none chosen yet, start in the documents folder.
TEST(FileDialogFolders, EachKindOpensInTheFolderLastChosenForIt)
{
    EnsureWindows();
    ForgetFileDialogFolders();
    TemporaryHome home;
    ASSERT_TRUE(QDir(home.dir.path()).mkdir(QStringLiteral("Dokument")));
    const QString documents = home.folder("Dokument");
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
        EXPECT_EQ(FolderOffered(dialogs, k.window, k.load), documents);
        dialogs.fileNames << k.file;
        EXPECT_EQ(FolderOffered(dialogs, k.window, k.save), documents);
        ASSERT_TRUE(QFileInfo::exists(k.file));
    }
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        // A cancelled dialog (no names left) keeps the folder.
        for (int twice = 0; twice < 2; ++twice)
            EXPECT_EQ(FolderOffered(dialogs, k.window, k.load), QFileInfo(k.file).absolutePath());
    }
    EXPECT_EQ(FolderOffered(dialogs, Kommentar, Kommentar->Hamta), documents);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('\n').toStdString();
    ForgetFileDialogFolders();
}

// A file the window remembers with its folder opens there; a bare name goes to
// the folder of its kind, never to the process's current folder.
TEST(FileDialogFolders, ANameWithoutItsFolderGoesToTheFolderOfItsKind)
{
    ForgetFileDialogFolders();
    TemporaryHome home;
    const QString filter = QStringLiteral("ATG-fil (*.xml)|*.xml");
    const QString elsewhere = QDir::toNativeSeparators(QDir::rootPath() + QStringLiteral("spel/v85.xml"));
    EXPECT_EQ(FileDialogStart(filter, elsewhere), elsewhere);
    EXPECT_EQ(FileDialogStart(filter, QStringLiteral("v85.xml")), home.folder("v85.xml"));

    ScriptedDialogs dialogs;
    QTemporaryDir bets;
    dialogs.fileNames << bets.filePath(QStringLiteral("lopp.xml"));
    GetSaveFileName(filter);
    EXPECT_EQ(FileDialogStart(filter, QStringLiteral("v85.xml")),
              QDir::toNativeSeparators(bets.filePath(QStringLiteral("v85.xml"))));
    EXPECT_EQ(FileDialogStart(QStringLiteral("Valdra för V85 (*.V85)|*.V85")), home.folder(""));

    // A PDF named just "system" in the print dialog is offered in the same
    // place as the other files, never in the data folder.
    SharedPrinter& printer = SharedPrinter::instance();
    printer.forgetPdfNamesForTests();
    printer.setPdfOutput(QStringLiteral("system"));
    EXPECT_FALSE(printer.beginJob(PrintKind::SystemPrintout));  // the save dialog is cancelled
    EXPECT_EQ(dialogs.dirs.last(), home.folder("system"));
    printer.setPdfOutput(QString());
    ForgetFileDialogFolders();
}

// "Skrivare" with the PDF printer: the print dialog names its file in the home
// folder. A printout's PDF dialog offers that name where the PDF files go, the
// documents folder on a new run, then the folder last chosen for a PDF,
// whichever window's "Skrivare" chose the printer.
TEST(FileDialogFolders, ThePdfPrinterChosenWithSkrivareOffersItsFileWhereThePdfsGo)
{
    ResetSharedData();
    ForgetFileDialogFolders();
    TemporaryHome home;
    ASSERT_TRUE(QDir(home.dir.path()).mkdir(QStringLiteral("Dokument")));
    SharedPrinter& printer = SharedPrinter::instance();
    printer.forgetPdfNamesForTests();
    printer.setPdfOutput(QString());
    for (int r = 1; r <= Races; ++r)
        G.RowStore[r][1] = CouponCell::OfStartNumber(1);
    G.CouponCount = G.RowCount = G.SystemExists = 1;
    ScriptedDialogs dialogs;
    const auto choosePdfPrinter = [](QPushButton* skrivare) {
        bool chosen = false;
        QTimer::singleShot(0, [&chosen] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            [dialog] {
                auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
                ASSERT_NE(printers, nullptr);
                printers->setCurrentIndex(printers->findText(PdfPrinterName()));
                // The file's name after the home folder that the dialog shows, as
                // it puts it there itself on X11.
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
                ASSERT_NE(name, nullptr);
                if (name->text().endsWith(QLatin1Char('/'))) {
                    name->setFocus();
                    name->end(false);
                    TypeInto(name, QStringLiteral("print.pdf"));
                }
                ClickAt(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
            }();
            chosen = !dialog->isVisible();
            if (!chosen)  // a dialog left open would hang the test
                dialog->reject();
        });
        ClickAt(skrivare);
        return chosen;
    };
    const auto offeredFolder = [&dialogs] { return QFileInfo(dialogs.dirs.last()).absolutePath(); };

    ClickAt(Open(V75x)->Button26);  // "Pappersk. Pdf"
    ASSERT_TRUE(choosePdfPrinter(Skriva->Button3));
    const QString dialogsName = printer.printer().outputFileName();
    ASSERT_EQ(QFileInfo(dialogsName).absolutePath(), home.dir.path()) << dialogsName.toStdString();
    ClickAt(Skriva->Button2);  // "Skriv", the PDF dialog cancelled
    ASSERT_EQ(dialogs.dirs.size(), 1);
    EXPECT_EQ(QFileInfo(dialogs.dirs.last()).fileName(), QFileInfo(dialogsName).fileName());
    EXPECT_EQ(offeredFolder(), home.dir.filePath(QStringLiteral("Dokument")));

    // A PDF written elsewhere; then the paper coupons' "Skrivare".
    QTemporaryDir pdfs;
    dialogs.fileNames << pdfs.filePath(QStringLiteral("system.pdf"));
    ClickAt(Skriva->Button2);
    ASSERT_TRUE(QFile::exists(pdfs.filePath(QStringLiteral("system.pdf"))));
    Skriva->hide();
    ClickAt(V75x->Button11);  // "Fylla i kup."
    ASSERT_TRUE(choosePdfPrinter(Fyllikup->Button1));
    ClickAt(Fyllikup->Button4);  // the test coupon, the PDF dialog cancelled
    ASSERT_EQ(dialogs.dirs.size(), 3);
    EXPECT_EQ(offeredFolder(), pdfs.path());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    Fyllikup->hide();
    printer.setPdfOutput(QString());
    ForgetFileDialogFolders();
}

// A new run offers the home folder's documents folder, by the name the
// desktop gives it or the usual ones, else the home folder itself; the data
// folder holds the program's settings, not the user's files.
TEST(FileDialogFolders, ANewRunStartsInTheDocumentsFolderElseAtHome)
{
    ForgetFileDialogFolders();
    const struct {
        const char* what;
        QStringList folders;   // made in the home folder
        QString desktopsName;  // the desktop's own name for the documents folder
        const char* offered;
    } homes[] = {
        {"bare home", {}, {}, ""},
        {"English", {"Documents"}, {}, "Documents"},
        {"Swedish", {"Dokument"}, {}, "Dokument"},
        {"the desktop's name", {"Papper", "Dokument"}, QStringLiteral("$HOME/Papper"), "Papper"},
        {"the desktop's name for a folder not there", {"Documents"}, QStringLiteral("$HOME/Papper"), "Documents"},
        {"the desktop's name for the home folder", {"Dokument"}, QStringLiteral("$HOME/"), "Dokument"},
    };
    for (const auto& h : homes) {
        SCOPED_TRACE(h.what);
        TemporaryHome home;
        for (const QString& folder : h.folders)
            ASSERT_TRUE(QDir(home.dir.path()).mkpath(folder));
        if (!h.desktopsName.isEmpty()) {
            ASSERT_TRUE(QDir(home.dir.path()).mkpath(QStringLiteral(".config")));
            QFile dirs(home.dir.filePath(QStringLiteral(".config/user-dirs.dirs")));
            ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
            dirs.write("XDG_DOCUMENTS_DIR=\"" + h.desktopsName.toUtf8() + "\"\n");
        }
        const std::string expected = QDir::cleanPath(home.folder(h.offered)).toStdString();
        EXPECT_EQ(QDir::cleanPath(UserFilesFolder()).toStdString(), expected);
        EXPECT_EQ(QDir::cleanPath(FileDialogStart(QStringLiteral("PDF-fil (*.pdf)|*.pdf"))).toStdString(), expected);
    }
}
