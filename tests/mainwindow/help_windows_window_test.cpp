/*
 * Tests the guide window (Information) and the start-list help window by clicking their buttons,
 * with every dialog answered from ScriptedDialogs and printing sent to PDF files in a temporary
 * directory. Before each guide test the fixture shows the window and resets the shared printer to
 * a PDF file, portrait and A4, so one test's printer settings cannot leak into the next. Tests
 * queue dialog answers before each click, then check the PDF page count, any messages shown and
 * the fonts left on the window and the printer.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "mainwindow/GuidePrint.h"
#include "mainwindow/TATGBrowser.h"
#include "mainwindow/TInformation.h"
#include "output/PrintProgress.h"
#include "mainwindow/Windows.h"
#include "platform/Http.h"
#include "platform/Printer.h"
#include "support/AppWindows.h"
#include "support/DuringPrint.h"
#include "support/PdfPages.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"

namespace {

// Builds a font by family and point size so that the font a test sets and the font it expects
// compare equal.
QFont PointFont(const QString& family, int points)
{
    QFont f(family);
    f.setPointSize(points);
    return f;
}

class GuideWindow : public ::testing::Test {
protected:
    // Waiting until the window is exposed lets the simulated clicks reach its buttons.
    void SetUp() override
    {
        EnsureWindows();
        Information->showModeless();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Information));
        pdf = dir.filePath("guide.pdf");
        SharedPrinter::instance().setPdfOutput(pdf);
        SharedPrinter::instance().setPortrait(true);
        SharedPrinter::instance().printer().setPageSize(QPageSize(QPageSize::A4));
    }
    void TearDown() override { Information->hide(); }

    // The temporary directory is removed with the fixture, so every test starts with an empty
    // directory.
    QTemporaryDir dir;
    QString pdf;
    // Holds the queued answers for file, font and directory dialogs and records what each dialog
    // was asked; a dialog with nothing queued counts as cancelled.
    ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(GuideWindow, ShowsTheGuideUnwrapped)
{
    const QStringList lines = Information->ShownLines();
    // The guide has 82 lines, none longer than 70 characters, so the window shows it without
    // wrapping.
    EXPECT_EQ(lines.size(), 82);
    EXPECT_EQ(lines.first(), QString::fromUtf8("Valdra för V85"));
    EXPECT_EQ(lines.last(), MakerWebSite());
    for (const QString& l : lines)
        EXPECT_LE(l.size(), 70) << l.toStdString();
}

TEST_F(GuideWindow, PrintsToPdfWithItsPitchFromThePrintFont)
{
    // Another printout left a large font on the printer; the guide's lines are
    // still spaced for the font it prints in.
    SharedPrinter::instance().setFont(PointFont("Arial", 30));
    Information->PrintFont = PointFont("Arial", 8);
    // The queued name answers the save dialog. At 8 points the guide fills two pages even though
    // the printer holds a 30-point font, and afterwards the printer carries the guide's font.
    dialogs.fileNames.enqueue(pdf);
    ClickAt(Information->Button2);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(PdfPages(pdf), 2);
    EXPECT_EQ(SharedPrinter::instance().font(), Information->PrintFont);

    // A larger print font: fewer lines a page.
    QFile::remove(pdf);
    // Raising the font to 14 points through the font dialog stretches the same text to three
    // pages.
    dialogs.fonts.enqueue(PointFont("Arial", 14));
    ClickAt(Information->Button3);
    dialogs.fileNames.enqueue(pdf);
    ClickAt(Information->Button2);
    EXPECT_EQ(dialogs.dirs.value(1), pdf);  // the guide's own last file
    EXPECT_EQ(PdfPages(pdf), 3);
}

// The PDF printer with no file chosen asks for one, for that printout only;
// cancelling prints nothing.
TEST_F(GuideWindow, ThePdfPrinterAsksForItsFile)
{
    SharedPrinter::instance().setPdfOutput(QString());
    // The test is skipped when a system printer is the default, because then no file is asked for.
    if (SharedPrinter::instance().printer().outputFormat() != QPrinter::PdfFormat)
        GTEST_SKIP() << "a system printer is installed here";
    Information->PrintFont = PointFont("Arial", 8);
    const QString chosen = dir.filePath("komma-igang");
    dialogs.fileNames.enqueue(chosen);
    ClickAt(Information->Button2);
    EXPECT_EQ(dialogs.filters, QStringList{"PDF-fil (*.pdf)|*.pdf"});
    // The chosen name has no extension, so ".pdf" is added to it.
    EXPECT_EQ(PdfPages(chosen + ".pdf"), 2);
    EXPECT_TRUE(SharedPrinter::instance().printer().outputFileName().isEmpty());

    ClickAt(Information->Button2);  // no answer: cancelled
    // The second click asks for a file again, but nothing is queued, so the printout is cancelled
    // and only the first file remains.
    EXPECT_EQ(dialogs.filters.size(), 2);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"komma-igang.pdf"});
}

// "Avbryt" under the guide's progress stops it, and no file is left.
TEST_F(GuideWindow, AvbrytStopsThePrintoutAndLeavesNoFile)
{
    Information->PrintFont = PointFont("Arial", 8);
    dialogs.fileNames.enqueue(pdf);
    bool acted = false;
    // Once the progress panel is visible, the second callback runs during the printout. The
    // PageDown must not scroll the text, and Avbryt must remove the partly written file.
    DuringPrint([] { return Information->PanelUtskrift->isVisible(); },
                [&] {
                    acted = true;
                    QTest::keyClick(Information->Info, Qt::Key_PageDown);  // dropped
                    ClickAt(Information->PanelUtskrift->KnAvbryt);
                });
    // Setting the scroll position to zero first lets the check after printing show that the
    // PageDown had no effect.
    Information->Info->verticalScrollBar()->setValue(0);
    ClickAt(Information->Button2);
    ASSERT_TRUE(acted);
    EXPECT_EQ(Information->Info->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(Information->PanelUtskrift->isVisible());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(GuideWindow, TooLargeAFontPrintsNothing)
{
    // At 30 points the printable area is too small, so the user is warned, no file is written and
    // the window stays open.
    dialogs.fonts.enqueue(PointFont("Arial", 30));
    ClickAt(Information->Button3);
    ClickAt(Information->Button2);
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8("För liten skrivyta. Välj mindre tecken.")});
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(Information->isVisible());
}

TEST_F(GuideWindow, FontDialogStartsFromThePrintFontAndSetsThePrinterEvenOnCancel)
{
    const QFont before = PointFont("Arial", 11);
    Information->PrintFont = before;
    SharedPrinter::instance().setFont(PointFont("Courier", 12));
    // The dialog opens with PrintFont rather than the printer's Courier font; even when cancelled,
    // it copies PrintFont to the printer.
    ClickAt(Information->Button3);  // cancelled
    ASSERT_EQ(dialogs.fontRequests.size(), 1);
    EXPECT_EQ(dialogs.fontRequests[0], before);
    EXPECT_EQ(Information->PrintFont, before);
    EXPECT_EQ(SharedPrinter::instance().font(), before);

    dialogs.fonts.enqueue(PointFont("Arial", 9));
    ClickAt(Information->Button3);
    EXPECT_EQ(Information->PrintFont.pointSize(), 9);
    EXPECT_EQ(SharedPrinter::instance().font(), Information->PrintFont);
}

TEST_F(GuideWindow, TillbakaHidesAndKeepsThePrintFont)
{
    Information->PrintFont = PointFont("Arial", 7);
    ClickAt(Information->Button1);
    EXPECT_FALSE(Information->isVisible());
    EXPECT_EQ(Information->PrintFont.pointSize(), 7);
}

TEST(StartListHelpWindow, ShowsItsLinesAsBrokenWithoutScrolling)
{
    EnsureWindows();
    ATGBrowser->showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ATGBrowser));
    QPlainTextEdit* memo = ATGBrowser->Memo4;
    // No line is wrapped again by the box, so no word is left alone on a line of its own.
    EXPECT_EQ(memo->document()->lineCount(), 27);
    EXPECT_EQ(memo->document()->firstBlock().text(), QString::fromUtf8("Inläsning av startlistor"));
    // The box has no scroll bars: the whole text is on view.
    EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);
    ATGBrowser->hide();
}
