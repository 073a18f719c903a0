/*
 * Exercises the grading window Retta2 and the windows it touches. These are the main window's
 * button that opens it, winner cells that also update the chance window's copy, and the grading
 * itself. The grading counts the rows in G.RowStore by number right and computes wins from the
 * payout fields. The results can then be written as a text report or printed to PDF. SetUp resets
 * G, shows the main window, zeroes the four payout fields and clears winner cells in the chance
 * grid, since every window is shared between tests. Dialogs are scripted: queued file names and
 * answers act for the user, and every message shown is collected.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>

#include <cerrno>

#include "core/CouponCell.h"
#include "core/FileWriter.h"
#include "output/PrintLayout.h"
#include "core/SharedData.h"
#include "core/TextFile.h"
#include "grading/TChans.h"
#include "grading/TNesta.h"
#include "grading/TRetta2.h"
#include "grading/TRettningsinfo.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "platform/Printer.h"
#include "support/AppWindows.h"
#include "support/PdfTexts.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"
#include "widgets/CellGrid.h"
#include "widgets/Colours.h"

namespace {

class GradingWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedData();
        V75x->show();
        Retta2->MarkCorrectRow();
        // Payout fields 5..8 start at 0, so no grading meets text left by an earlier test.
        for (int c = 5; c <= 8; ++c)
            Retta2->UtdEdit[c]->setText(QStringLiteral("0"));
        for (int r = 1; r <= 7; ++r)
            for (int n = 1; n <= MaxStartNr; ++n)
                if (!Chans->CorrectCells->cell(Chans->CorrectCells->indexOf(r, n)).caption.isEmpty())
                    Chans->PaintChanceCorrectCell(r, n, 0);
    }
    void TearDown() override
    {
        Retta2->hide();
        Nesta->hide();
    }

    // Two coupons: 1,2,3 / 4 / 5,6 / one horse in races 4..8, and one row 1/4/5/9..13.
    static void TwoCoupons()
    {
        // Each horse sets bit h of a 16-bit mask, so {1, 2, 3} becomes 0b1110 before encoding.
        auto cell = [](std::initializer_list<int> horses) {
            std::uint16_t bits = 0;
            for (int h : horses)
                bits |= std::uint16_t(1u << h);
            return CouponCell::Encode(bits);
        };
        // Coupon 1 spans 3 × 1 × 2 = 6 rows in races 1..3 and coupon 2 one row. Races 4..8 hold
        // horse r + 5 on both coupons, so RowCount is 6 + 1 = 7.
        G.RowStore[1][1] = cell({1, 2, 3});
        G.RowStore[2][1] = cell({4});
        G.RowStore[3][1] = cell({5, 6});
        G.RowStore[1][2] = cell({1});
        G.RowStore[2][2] = cell({4});
        G.RowStore[3][2] = cell({5});
        for (int r = 4; r <= 8; ++r)
            G.RowStore[r][1] = G.RowStore[r][2] = cell({r + 5});
        G.CouponCount = 2;
        G.RowCount = 7;
    }
    static void Press(int race, int nr, Qt::MouseButton button = Qt::LeftButton)
    {
        const QString name = QStringLiteral("rr%1%2").arg(race).arg(nr, 2, 10, QLatin1Char('0'));
        ClickCell(Retta2->CorrectCells, name, button);
    }
    static const CellGrid::Cell& Cell(int race, int nr)
    {
        return Retta2->CorrectCells->cell(Retta2->CorrectCells->indexOf(race, nr));
    }
    // Result labels are looked up by object name, such as N7rett or VinstSummaEdit.
    static QString Text(const char* name) { return Retta2->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    static void Leave(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->setText(text);
        // Focus moves to Button1 so the field's leave handling validates and stores the payout.
        Retta2->Button1->setFocus(Qt::TabFocusReason);
    }
    static void ShowActive()
    {
        // The window blanks its results when activated from another window, so it is shown and
        // activated before anything is graded.
        Retta2->show();
        Activate(Retta2);
    }

    ScriptedDialogs dialogs;
};

TEST_F(GradingWindow, MainWindowOpensItOnlyForASystemAndPreparesIt)
{
    // With RowCount still 0 the main window refuses, and Retta2 stays hidden.
    ClickAt(V75x->Button5);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Det finns inget system att rätta.")});
    EXPECT_FALSE(Retta2->isVisible());

    // A winner marked earlier shows in its horse's current group.
    G.CorrectRow[2] = 7;
    G.HorseGroups[2][0][7] = 3;
    G.RowCount = 5;
    // Text put into a result label beforehand must be gone once the window opens.
    Retta2->NRett[1]->setText(QStringLiteral("9"));
    ClickAt(V75x->Button5);
    EXPECT_TRUE(Retta2->isVisible());
    EXPECT_EQ(Retta2->windowTitle(), QStringLiteral("Rätta"));
    EXPECT_EQ(Retta2->size(), QSize(506, 404));
    EXPECT_EQ(Text("N7rett"), QString());
    // The earlier winner 7 of race 2 is painted in horse 7's group 3, aqua in these tests.
    EXPECT_EQ(Cell(2, 7).caption, QStringLiteral("7"));
    EXPECT_EQ(Cell(2, 7).background, Colours::Aqua);
    EXPECT_EQ(Retta2->Rettlista->rowCount(), 6);
    EXPECT_EQ(Retta2->Rettlista->item(0, 3)->text(), QStringLiteral("   6 r"));
    EXPECT_EQ(G.Graded, 0);
}

TEST_F(GradingWindow, WinnerCellsKeepOneWinnerPerRaceAndTheChanceCopy)
{
    Retta2->show();
    G.HorseGroups[1][0][4] = 1;
    G.HorseGroups[1][0][9] = 2;
    Press(1, 4);
    EXPECT_EQ(G.CorrectRow[1], 4);
    EXPECT_EQ(Cell(1, 4).caption, QStringLiteral("4"));
    EXPECT_EQ(Cell(1, 4).background, Colours::Fuchsia);
    EXPECT_EQ(G.ChanceCorrectRow[1], 4);

    Press(1, 9, Qt::RightButton);  // any button moves the winner
    EXPECT_EQ(G.CorrectRow[1], 9);
    EXPECT_EQ(Cell(1, 9).background, Colours::Yellow);
    // Counting painted cells shows the old winner 4 was unpainted, not only overwritten.
    int painted = 0;
    for (int n = 1; n <= MaxStartNr; ++n)
        painted += !Cell(1, n).caption.isEmpty();
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(G.ChanceCorrectRow[1], 9);
    const CellGrid* chance = Chans->CorrectCells;
    EXPECT_EQ(chance->cell(chance->indexOf(1, 9)).caption, QStringLiteral("9"));
    EXPECT_TRUE(chance->cell(chance->indexOf(1, 4)).caption.isEmpty());

    // Pressing the winner again clears both G.CorrectRow and the chance copy.
    Press(1, 9);
    EXPECT_EQ(G.CorrectRow[1], 0);
    EXPECT_TRUE(Cell(1, 9).caption.isEmpty());
    EXPECT_EQ(Cell(1, 9).background, Colours::White);
    EXPECT_EQ(G.ChanceCorrectRow[1], 0);

    Press(8, 15);  // race 8 has no chance copy
    EXPECT_EQ(G.CorrectRow[8], 15);
    // Horse 15 in race 8 has no group set, so its winner cell stays white.
    EXPECT_EQ(Cell(8, 15).background, Colours::White);
}

TEST_F(GradingWindow, GradingShowsCountsWinsAndSum)
{
    TwoCoupons();
    ShowActive();
    // Index 0 is unused. Coupon 1 has winner 2 in race 1 and winner 5 in race 3, misses race 2 and
    // hits races 4..8.
    const byte winners[9] = {0, 2, 7, 5, 9, 10, 11, 12, 13};
    for (int r = 1; r <= Races; ++r)
        Press(r, winners[r]);
    Leave(Retta2->UtdEdit[7], QStringLiteral("1000"));
    // Leading zeros are dropped on leave and 250 is stored in G.Payouts[2]. UtdEdit[5] and [8] are
    // set without leaving, so only the grading reads them.
    Leave(Retta2->UtdEdit[6], QStringLiteral("00250"));
    EXPECT_EQ(Retta2->UtdEdit[6]->text(), QStringLiteral("250"));
    EXPECT_EQ(G.Payouts[2], 250);
    Retta2->UtdEdit[5]->setText(QStringLiteral("50"));
    Retta2->UtdEdit[8]->setText(QStringLiteral("100000000"));

    ClickAt(Retta2->Button1);
    // Coupon 1: 1 x 7, 3 x 6, 2 x 5 correct; coupon 2 (1/4/5): 6 correct.
    const char* names[9] = {"N8rett", "N7rett", "N6rett", "N5rett", "N4rett", "N3rett", "N2rett", "N1rett", "N0rett"};
    // Coupon 1 is right in race 1 for 1 of 3 horses and in race 3 for 1 of 2. So 1 row has 7
    // right, 1 + 2 rows have 6, and 2 rows have 5. Adding coupon 2's single 6 gives 1, 4 and 2.
    const char* counts[9] = {"0", "1", "4", "2", "0", "0", "0", "0", "0"};
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(Text(names[i]), QString::fromLatin1(counts[i])) << names[i];
    EXPECT_EQ(Text("Vinst8Edit"), QStringLiteral("0"));
    // Wins are count times payout: 1 × 1000, 4 × 250 = 1000, 2 × 50 = 100 and 0 × 100000000 = 0,
    // totalling 2100.
    EXPECT_EQ(Text("Vinst7Edit"), QStringLiteral("1000"));
    EXPECT_EQ(Text("Vinst6Edit"), QStringLiteral("1000"));
    EXPECT_EQ(Text("Vinst5Edit"), QStringLiteral("100"));
    EXPECT_EQ(Text("VinstSummaEdit"), QStringLiteral("2100"));
    EXPECT_EQ(G.Graded, 1);
    EXPECT_EQ(G.CurrentCoupon, 2);

    // A second grading recounts from scratch, so counts and sum do not double.
    ClickAt(Retta2->Button1);
    EXPECT_EQ(Text("N6rett"), QStringLiteral("4"));
    EXPECT_EQ(Text("VinstSummaEdit"), QStringLiteral("2100"));

    // Typing in a payout field blanks the wins only.
    TypeInto(Retta2->UtdEdit[5], QStringLiteral("1"));
    EXPECT_EQ(Text("Vinst7Edit"), QString());
    EXPECT_EQ(Text("VinstSummaEdit"), QString());
    EXPECT_EQ(Text("N6rett"), QStringLiteral("4"));
    EXPECT_EQ(G.Graded, 0);

    // A bad text in the 8-correct field stops after the counts.
    Retta2->UtdEdit[8]->setText(QStringLiteral("12a"));
    // The error names the bad text in quotes. The counts are already shown, but no win is written
    // and Graded stays 0.
    ClickAt(Retta2->Button1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("'12a'")));
    EXPECT_EQ(Text("N7rett"), QStringLiteral("1"));
    EXPECT_EQ(Text("Vinst7Edit"), QString());
    EXPECT_EQ(G.Graded, 0);

    // A press on a winner cell or a new activation blanks every result.
    Retta2->UtdEdit[8]->setText(QStringLiteral("0"));
    ClickAt(Retta2->Button1);
    // Pressing race 3's winner cell again clears it and blanks every count.
    Press(3, 5);
    EXPECT_EQ(Text("N7rett"), QString());
    EXPECT_EQ(Text("N0rett"), QString());
    ClickAt(Retta2->Button1);
    EXPECT_EQ(Text("N0rett"), QStringLiteral("0"));
    // Calling FormActivate directly, as an activation from elsewhere would, blanks counts and sum
    // too.
    Retta2->FormActivate();
    EXPECT_EQ(Text("N0rett"), QString());
    EXPECT_EQ(Text("VinstSummaEdit"), QString());
}

TEST_F(GradingWindow, ComingBackFromItsOwnMessageKeepsTheCounts)
{
    Retta2->show();
    TwoCoupons();
    ClickAt(Retta2->Button1);
    // WindowActivate is sent directly so the order of activations is exact with no window manager
    // involved.
    auto activate = [](QWidget* w) {
        QEvent e(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w, &e);
    };
    // The window activates again after a message box it showed: no new activation.
    QMessageBox box;
    activate(&box);
    activate(Retta2);
    // With no winners set, all 7 rows have 0 right and the counts survive.
    EXPECT_EQ(Text("N0rett"), QStringLiteral("7"));

    // Coming back from another of the program's windows is one.
    activate(V75x);
    activate(Retta2);
    EXPECT_EQ(Text("N0rett"), QString());
}

TEST_F(GradingWindow, NoWinnersCountEveryRowAsMissed)
{
    Retta2->show();
    TwoCoupons();
    ClickAt(Retta2->Button1);
    // None of the seven rows has any winner, so every row lands in N0rett and the sum is 0.
    EXPECT_EQ(Text("N0rett"), QStringLiteral("7"));
    EXPECT_EQ(Text("VinstSummaEdit"), QStringLiteral("0"));
}

TEST_F(GradingWindow, PayoutFieldsFallBackToTheLastAcceptedValue)
{
    ShowActive();
    struct Case {
        const char* typed;
        const char* shown;
        int32 stored;
    };
    // "1.500" and 100000001 are refused and the field falls back to the last accepted value, 0.
    // 100000000 is accepted as the largest value. "abc" and "-1" fall back to it, and 75 replaces
    // it.
    const Case cases[] = {{"1.500", "0", 0}, {"100000001", "0", 0}, {"100000000", "100000000", 100000000},
                          {"abc", "100000000", 100000000}, {"-1", "100000000", 100000000}, {"75", "75", 75}};
    for (const Case& c : cases) {
        Leave(Retta2->UtdEdit[7], QString::fromLatin1(c.typed));
        EXPECT_EQ(Retta2->UtdEdit[7]->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(G.Payouts[3], c.stored) << c.typed;
    }
    // An accepted payout is also copied into the chance window's matching field.
    EXPECT_EQ(Chans->UtdEdit[7]->text(), QStringLiteral("75"));
    // The 8-correct field is read only by the grading.
    Leave(Retta2->UtdEdit[8], QStringLiteral("12a"));
    // Leaving the 8-correct field keeps the text unchecked; only the grading refuses it.
    EXPECT_EQ(Retta2->UtdEdit[8]->text(), QStringLiteral("12a"));
}

// "Textfil" and "Skriv" lie hidden, out of the user's reach: no press reaches
// them, and the test runs their routines.
TEST_F(GradingWindow, ReportFileAndPrintout)
{
    QTemporaryDir dir;
    TwoCoupons();
    Retta2->show();
    G.SystemName = QStringLiteral("NN");
    // Both routines refuse until a grading has run.
    Retta2->Button7Click();
    EXPECT_EQ(dialogs.messages.value(0), QStringLiteral("Rätta innan resultatet kan sparas."));
    Retta2->Button3Click();
    EXPECT_EQ(dialogs.messages.value(1), QStringLiteral("Rätta innan resultatet kan skrivas ut."));

    ClickAt(Retta2->Button1);
    // The .doc extension is replaced by .txt. The filter string pairs a label and a pattern with a
    // bar.
    dialogs.fileNames.enqueue(dir.filePath(QStringLiteral("res.doc")));
    Retta2->Button7Click();
    EXPECT_EQ(dialogs.filters.value(0), QStringLiteral("Resultatfil (*.txt)|*.txt"));
    QStringList lines;
    ASSERT_TRUE(TextFile::Read(dir.filePath(QStringLiteral("res.txt")), FileReader::AnySize, lines));
    EXPECT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], QStringLiteral("Valdra V75"));
    // The size line is built from RowCount 7 and CouponCount 2.
    EXPECT_EQ(lines[2], QStringLiteral("Storlek: 7 rader, 2 kuponger."));
    EXPECT_EQ(lines[10], QStringLiteral("   Vinst:  ? kr"));

    // Declining to overwrite keeps the file.
    TextFile::Write(dir.filePath(QStringLiteral("res.txt")), {QStringLiteral("gammal")});
    // A name given without extension still targets res.txt, and the overwrite question names that
    // file.
    dialogs.fileNames.enqueue(dir.filePath(QStringLiteral("res")));
    dialogs.answers.enqueue(false);
    Retta2->Button7Click();
    EXPECT_EQ(dialogs.questions.value(0), QStringLiteral("Ska filen res.txt skrivas över?"));
    ASSERT_TRUE(TextFile::Read(dir.filePath(QStringLiteral("res.txt")), FileReader::AnySize, lines));
    EXPECT_EQ(lines, QStringList{QStringLiteral("gammal")});

    const QString pdf = dir.filePath(QStringLiteral("rapport.pdf"));
    // Printing goes to a PDF file through the shared printer, and A4 fixes the page size.
    SharedPrinter::instance().setPdfOutput(pdf);
    SharedPrinter::instance().printer().setPageSize(QPageSize(QPageSize::A4));
    const int before = dialogs.messages.size();
    dialogs.fileNames.enqueue(pdf);
    Retta2->Button3Click();
    // A successful printout adds no message.
    EXPECT_EQ(dialogs.messages.size(), before);
    EXPECT_GT(QFile(pdf).size(), 0);

    // A font too large for 14 lines a page prints nothing.
    const QFont kept = SharedPrinter::instance().font();
    QFont huge = kept;
    huge.setPointSize(60);
    SharedPrinter::instance().setFont(huge);
    QFile::remove(pdf);
    Retta2->Button3Click();
    EXPECT_EQ(dialogs.messages.value(before), QStringLiteral("För liten skrivyta. Välj mindre tecken."));
    EXPECT_FALSE(QFile::exists(pdf));
    SharedPrinter::instance().setFont(kept);
    SharedPrinter::instance().setPdfOutput(QString());
}

// The printed report on paper: its heading 1.3 times the line height of the
// printer's font (e = size x c / 2.54 pixels), its lines in the chosen font.
TEST_F(GradingWindow, TheReportPrintsItsHeadingAndLinesAtTheirSizes)
{
    Retta2->show();
    QTemporaryDir dir;
    TwoCoupons();
    G.SystemName = QStringLiteral("NN");
    ClickAt(Retta2->Button1);  // "Rätta"
    const QString pdf = dir.filePath(QStringLiteral("rapport.pdf"));
    SharedPrinter::instance().setPdfOutput(pdf);
    SharedPrinter::instance().printer().setPageSize(QPageSize(QPageSize::A4));
    // The expected heading size is derived from the printer font's size before anything prints.
    const double e = FontPoints(SharedPrinter::instance().font()) * 72 / (2.54 * 25.4);
    dialogs.fileNames.enqueue(pdf);
    Retta2->Button3Click();  // the hidden "Skriv"
    const QList<QList<PdfText>> pages = PdfPageTexts(pdf);
    // The PDF gives each size in whole printer pixels: 0.06 points at 1200 dots per inch.
    EXPECT_NEAR(PdfTextPoints(pages, QStringLiteral("Valdra V75")), 1.3 * e, 0.04);
    EXPECT_NEAR(PdfTextPoints(pages, QStringLiteral("Storlek: 7 rader")), Retta2->ReportFont.pointSizeF(), 0.04);
    SharedPrinter::instance().setPdfOutput(QString());
}

// The save dialog offers the report last written: a name given up at the
// overwrite question or lost to a failed write is not remembered. The hidden
// "Textfil" writes it.
TEST_F(GradingWindow, TheReportsNameIsRememberedOnlyWhenTheReportIsWritten)
{
    Retta2->show();
    QTemporaryDir dir;
    TwoCoupons();
    ClickAt(Retta2->Button1);
    // The save routine is called with no name queued, so the save dialog is cancelled and nothing
    // is written. The path it suggested is recorded in dialogs.dirs, and that path is the
    // remembered report name.
    auto offered = [&] {
        dialogs.dirs.clear();
        Retta2->Button7Click();  // cancelled: no name queued
        return dialogs.dirs.value(0);
    };
    dialogs.fileNames.enqueue(dir.filePath(QStringLiteral("res")));
    Retta2->Button7Click();
    // res is saved as res.txt, and that name is offered next time.
    ASSERT_EQ(offered(), dir.filePath(QStringLiteral("res.txt")));

    // An existing annan.txt makes the save ask to overwrite, and the queued false answer declines
    // it.
    TextFile::Write(dir.filePath(QStringLiteral("annan.txt")), {QStringLiteral("gammal")});
    const struct {
        const char* what;
        const char* name;
        bool fails;
        const char* remembered;
    } cases[] = {
        {"overwrite declined", "annan", false, "res.txt"},
        {"write failed", "ny", true, "res.txt"},
        {"written", "ny", false, "ny.txt"},
    };
    for (const auto& c : cases) {
        dialogs.fileNames.enqueue(dir.filePath(QString::fromLatin1(c.name)));
        dialogs.answers.enqueue(false);
        if (c.fails)
            FileWriter::SetFaultForTesting(FileWriter::Fault{FileWriter::Step::Write, 0, ENOSPC});
        Retta2->Button7Click();
        FileWriter::SetFaultForTesting(std::nullopt);
        // Answers a case did not use are dropped, so every case starts with an empty queue.
        dialogs.answers.clear();
        EXPECT_EQ(offered(), dir.filePath(QString::fromLatin1(c.remembered))) << c.what;
    }
}

TEST_F(GradingWindow, HiddenReserveOrderAndScratchedCells)
{
    // The grid lies hidden right of the client area; only code reaches it.
    Retta2->ReserveOrderCellClicked(4, 1);
    EXPECT_EQ(G.ReserveOrder[4][1], 2);
    EXPECT_EQ(Retta2->ReserveOrderCells->cell(QStringLiteral("Turo41")).caption, QStringLiteral("2"));
    EXPECT_EQ(Retta2->ReserveOrderCells->cell(QStringLiteral("Turo42")).caption, QStringLiteral("1"));
    EXPECT_GE(Retta2->ReserveOrderCells->indexOf(QStringLiteral("Tiro87")), 0);

    // Each press toggles G.ScratchedFlags, and the cell shows its start number only while the flag
    // is set.
    Retta2->ScratchedCellPressed(6, 11);
    EXPECT_EQ(G.ScratchedFlags[6][11], 1);
    EXPECT_EQ(Retta2->ScratchedCells->cell(QStringLiteral("st611")).caption, QStringLiteral("11"));
    Retta2->ScratchedCellPressed(6, 11);
    EXPECT_EQ(G.ScratchedFlags[6][11], 0);
    EXPECT_TRUE(Retta2->ScratchedCells->cell(QStringLiteral("st611")).caption.isEmpty());
    EXPECT_FALSE(Retta2->ReserveOrderCells->isVisible());
    EXPECT_FALSE(Retta2->Button3->isVisible());
}

TEST_F(GradingWindow, ButtonsOpenTheOutlookAndTheHelp)
{
    Retta2->show();
    ClickAt(Retta2->Button10);
    EXPECT_TRUE(Nesta->isVisible());

    bool shown = false;
    // The zero-delay timer fires inside the help window's own event loop. It therefore sees the
    // window open and closes it before Button6Click returns; without that loop, shown would stay
    // false.
    QTimer::singleShot(0, [&] {
        shown = Rettningsinfo->isVisible();
        ClickAt(Rettningsinfo->Button1);
    });
    Retta2->Button6Click();  // "Info", a hidden button
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Rettningsinfo->isVisible());
    EXPECT_EQ(Rettningsinfo->windowTitle(), QStringLiteral("Rättningsdelen"));
    EXPECT_TRUE(Rettningsinfo->Memo1->isReadOnly());
    EXPECT_TRUE(Rettningsinfo->Memo1->toPlainText().startsWith(QStringLiteral("Rättningsdelen\n")));
}

}  // namespace
