/*
 * Drives the shared ledger window Ekonomi: a 100-row, five-column grid saved to and loaded from
 * .eko files one cell per line, and printed through the shared printer. SetUp empties the grid
 * with setCells({}) and shows the window. Each test gets a fresh temporary directory and scripted
 * dialogs that supply file names, overwrite answers and fonts, and collect messages. The tests
 * check file contents, which cells a load fills or clears, the size limit on saving, and the font
 * warning when printing.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "core/TextFile.h"
#include "grading/TEkonomi.h"
#include "mainwindow/Windows.h"
#include "platform/Printer.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"

namespace {

class LedgerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureWindows();
        Ekonomi->setCells({});
        Ekonomi->show();
    }
    void TearDown() override { Ekonomi->hide(); }

    static QString Cell(int r, int c)
    {
        const QTableWidgetItem* item = Ekonomi->StringGrid1->item(r, c);
        // A cell without an item reads as an empty string.
        return item ? item->text() : QString();
    }
    static void Type(int r, int c, const QString& text) { Ekonomi->StringGrid1->item(r, c)->setText(text); }
    static void Click(QPushButton* b) { ClickAt(b); }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
};

TEST_F(LedgerWindow, SaveAndLoadRestoreEveryCell)
{
    EXPECT_EQ(Ekonomi->size(), QSize(556, 308));
    EXPECT_EQ(Ekonomi->StringGrid1->rowCount(), 100);
    Type(0, 0, QStringLiteral("12/12"));
    Type(0, 4, QStringLiteral(" Åby "));
    Type(42, 3, QStringLiteral("-1200"));

    // Another extension is replaced; the question names the ".eko" file.
    const QString name = dir.filePath(QStringLiteral("bok.txt"));
    TextFile::Write(dir.filePath(QStringLiteral("bok.eko")), {});
    dialogs.fileNames.enqueue(name);
    Click(Ekonomi->Button3);
    EXPECT_EQ(dialogs.filters.value(0), QStringLiteral("Ekonomi (*.eko)|*.eko"));
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("Ska filen bok.eko skrivas över?")});
    QStringList lines;
    ASSERT_TRUE(TextFile::Read(dir.filePath(QStringLiteral("bok.eko")), LedgerFileKind, lines));
    EXPECT_EQ(lines.size(), 500);
    EXPECT_EQ(lines[4], QStringLiteral(" Åby "));
    EXPECT_FALSE(QFile::exists(name));

    Ekonomi->setCells({});
    // A name with no extension loads bok.eko.
    dialogs.fileNames.enqueue(dir.filePath(QStringLiteral("bok")));
    Click(Ekonomi->Button2);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("12/12"));
    EXPECT_EQ(Cell(0, 4), QStringLiteral(" Åby "));
    EXPECT_EQ(Cell(42, 3), QStringLiteral("-1200"));
    EXPECT_TRUE(dialogs.messages.isEmpty());

}

TEST_F(LedgerWindow, MissingShortAndDamagedFiles)
{
    // A cancel or a missing file keeps what the grid shows.
    Type(5, 1, QStringLiteral("kvar"));
    // No file name is queued, so the dialog is cancelled and the grid stays as it is.
    ClickAt(Ekonomi->Button2);
    EXPECT_EQ(Cell(5, 1), QStringLiteral("kvar"));
    const QString missing = dir.filePath(QStringLiteral("saknas.eko"));
    dialogs.fileNames.enqueue(missing);
    ClickAt(Ekonomi->Button2);
    EXPECT_EQ(dialogs.messages.value(0), QStringLiteral("Filen %1 finns ej.").arg(missing));
    EXPECT_EQ(Cell(5, 1), QStringLiteral("kvar"));

    // Seven lines fill the first row and two cells of the second, then an error.
    const QString seven = dir.filePath(QStringLiteral("kort.eko"));
    // A load fills five cells per row: a..e go to row 0 and f, g to (1, 0) and (1, 1). Every other
    // cell is emptied and one error message follows.
    TextFile::Write(seven, {"a", "b", "c", "d", "e", "f", "g"});
    dialogs.fileNames.enqueue(seven);
    Click(Ekonomi->Button2);
    EXPECT_EQ(Cell(0, 4), QStringLiteral("e"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("g"));
    EXPECT_EQ(Cell(1, 2), QString());
    EXPECT_EQ(Cell(5, 1), QString());  // a file that is read replaces the whole grid
    EXPECT_EQ(dialogs.messages.size(), 2);

    // Bytes that are no text, lone CRs and over 500 lines still load.
    QByteArray junk("\x81\x00\xff\r1\r\n2\n", 9);
    // The lone CR after the junk bytes ends a line, so 1 and 2 land in (0, 1) and (0, 2). Lines
    // beyond the 500th cell are ignored, the last x goes to (99, 4), and no message is added.
    for (int i = 0; i < 600; ++i)
        junk += "x\r\n";
    const QString damaged = dir.filePath(QStringLiteral("trasig.eko"));
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(junk);
    f.close();
    dialogs.fileNames.enqueue(damaged);
    Click(Ekonomi->Button2);
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(Cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(Cell(0, 2), QStringLiteral("2"));
    EXPECT_EQ(Cell(99, 4), QStringLiteral("x"));
}

// "Spara" writes no ledger that "Hämta" would refuse. A ledger of 500 cells of
// 17,500 "é" is 8.75 MB in Windows-1252 and loads; a "✓" typed into a cell
// makes the file UTF-8, two bytes an "é", 17.5 MB: larger than a ledger file
// can be. The save is refused in words and the file saved before stays.
TEST_F(LedgerWindow, ALedgerLargerThanItsFileCanBeIsNotSaved)
{
    const QString path = dir.filePath(QStringLiteral("bok.eko"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each line is 17,500 bytes of 0xE9 plus CRLF, one for each of the 500 cells.
        const QByteArray line = QByteArray(17500, '\xE9') + "\r\n";
        for (int i = 0; i < LedgerRows * LedgerColumns; ++i)
            f.write(line);
    }
    const auto bytesOf = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytesOf();
    dialogs.fileNames.enqueue(path);
    Click(Ekonomi->Button2);
    // A file this size in single-byte text loads without any message.
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    ASSERT_EQ(Cell(99, 4), QString(17500, QChar(0xE9)));

    // Clicking the cell, typing, then pressing Tab commits the edit through the grid's real
    // editor.
    ClickAt(Ekonomi->StringGrid1->viewport(), Ekonomi->StringGrid1->visualItemRect(Ekonomi->StringGrid1->item(0, 0)).center());
    TypeText(Ekonomi->StringGrid1->window(), QString::fromUtf8("✓"));
    PressKey(Ekonomi->StringGrid1->window(), Qt::Key_Tab);
    ASSERT_EQ(Cell(0, 0), QString::fromUtf8("✓"));
    dialogs.fileNames.enqueue(path);
    // The overwrite answer is yes, so only the size check can stop the save.
    dialogs.answers.enqueue(true);
    Click(Ekonomi->Button3);
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("Filen %1 kunde inte sparas. Den skulle bli 16,66 MiB, men en ekonomifil är "
                                         "aldrig större än 16,00 MiB. Den tidigare filen är oförändrad.")
                              .arg(path)});
    // Whole contents are compared, so the earlier file must be kept byte for byte.
    EXPECT_TRUE(bytesOf() == before);
}

TEST_F(LedgerWindow, PrintsToThePrinter)
{
    const QString pdf = dir.filePath(QStringLiteral("bok.pdf"));
    SharedPrinter::instance().setPdfOutput(pdf);
    SharedPrinter::instance().printer().setPageSize(QPageSize(QPageSize::A4));
    Type(3, 4, QStringLiteral(" "));
    QFont chosen(QStringLiteral("Arial"));
    chosen.setPointSize(10);
    // Button5 takes the queued font from the font dialog and sets it on the shared printer.
    dialogs.fonts.enqueue(chosen);
    Click(Ekonomi->Button5);
    EXPECT_EQ(SharedPrinter::instance().font().pointSize(), 10);
    dialogs.fileNames.enqueue(pdf);
    Click(Ekonomi->Button4);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_GT(QFile(pdf).size(), 0);

    // Too wide a font: a warning, and the printout goes on.
    QFile::remove(pdf);
    // At 48 points the columns no longer fit the page: one warning appears, and the PDF is still
    // written.
    chosen.setPointSize(48);
    dialogs.fonts.enqueue(chosen);
    Click(Ekonomi->Button5);
    dialogs.fileNames.enqueue(pdf);
    Click(Ekonomi->Button4);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("För liten skrivyta. Ändra tecken/pappersstorl")});
    EXPECT_GT(QFile(pdf).size(), 0);
    // A 9-point Arial and plain printer output are restored so later tests start from them.
    QFont normal(QStringLiteral("Arial"));
    normal.setPointSize(9);
    SharedPrinter::instance().setFont(normal);
    SharedPrinter::instance().setPdfOutput(QString());
}

}  // namespace
