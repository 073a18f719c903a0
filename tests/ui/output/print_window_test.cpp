#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <optional>

#include "core/Characters.h"
#include "core/CouponCell.h"
#include "core/DataFolder.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "core/TextFile.h"
#include "grading/GradingReport.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "output/OwnTextFiles.h"
#include "output/TEgentext.h"
#include "output/TKommentar.h"
#include "output/PrintProgress.h"
#include "output/TFyllikup.h"
#include "output/TSkriva.h"
#include "platform/Desktop.h"
#include "platform/Printer.h"
#include "support/AppWindows.h"
#include "support/DuringPrint.h"
#include "support/PdfGlyphs.h"
#include "support/PdfPages.h"
#include "support/PdfTexts.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"
#include "widgets/SpinButton.h"
#include "widgets/TextMemo.h"
#include "widgets/WholeNumberSpinBox.h"

namespace {

// n coupons of one row each: horse 1 in every race.
void MakeSystem(int n)
{
    for (int k = 1; k <= n; ++k)
        for (int r = 1; r <= Races; ++r)
            G.RowStore[r][k] = CouponCell::OfStartNumber(1);
    G.CouponCount = n;
    G.RowCount = n;
    G.SystemExists = 1;
}

// A box's refusal of a line: "<start> 20 001 tecken lång, men …".
QString TooLong(const QString& start, qsizetype length, qsizetype most)
{
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    return QStringLiteral("%1 %2 tecken lång, men en rad i rutan är aldrig längre än %3 tecken.")
        .arg(start, swedish.toString(length), swedish.toString(most));
}

class PrintWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedData();
        V75x->show();
        // After the windows, so that start-up's files stay out of it.
        folder.emplace(dir.path() + QLatin1Char('/'));
        pdf = dir.filePath("system.pdf");
        SharedPrinter::instance().setPdfOutput(pdf);
        SharedPrinter::instance().printer().setPageSize(QPageSize(QPageSize::A4));
    }
    void TearDown() override
    {
        Skriva->hide();
        Egentext->hide();
        SharedPrinter::instance().setPdfOutput(QString());
    }

    QTemporaryDir dir;
    std::optional<DataFolderOverride> folder;
    QString pdf;
    ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(PrintWindow, ActivationSetsTheRangeAndPrintsToPdf)
{
    MakeSystem(60);
    V75x->Papperskopia();
    ASSERT_TRUE(Skriva->isVisible());
    EXPECT_TRUE(Skriva->Button2->isEnabled());
    EXPECT_EQ(Skriva->LabelNKup->text(), QStringLiteral("Totalt 60 kup."));
    EXPECT_EQ(Skriva->KnappAllaKup->text(), QStringLiteral("Alla kup."));
    EXPECT_EQ(Skriva->TomkupEdit->value(), 60);
    EXPECT_EQ(Skriva->TomkupEdit->maximum(), 60);
    EXPECT_EQ(Skriva->FromkupEdit->value(), 1);

    dialogs.fileNames.enqueue(pdf);
    ClickAt(Skriva->Button2);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    const int withCoupons = PdfPages(pdf);
    EXPECT_GE(withCoupons, 2);

    // Only coupons 1..3: one page.
    QFile::remove(pdf);
    Skriva->KnappValdaKup->setChecked(true);
    Skriva->TomkupEdit->setValue(3);
    dialogs.fileNames.enqueue(pdf);
    ClickAt(Skriva->Button2);
    EXPECT_EQ(PdfPages(pdf), 1);

    // The reversed range: the message and no file.
    QFile::remove(pdf);
    Skriva->FromkupEdit->setValue(5);
    ClickAt(Skriva->Button2);
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8("Kupongnumren är fel. Ändra!")});
    EXPECT_FALSE(QFile::exists(pdf));
}

// A system built, loaded or changed while the print windows are open, without
// their being activated again: their counts and ranges follow it, so no range
// of a system that is gone is printed. The same count keeps the chosen range.
TEST_F(PrintWindow, OpenPrintWindowsFollowTheSystem)
{
    MakeSystem(60);
    V75x->Papperskopia();
    Fyllikup->showModeless();
    Skriva->FromkupEdit->setValue(20);
    Skriva->TomkupEdit->setValue(40);
    Fyllikup->Skrivfromkup->setValue(20);
    Fyllikup->Skrivtomkup->setValue(40);

    MakeSystem(30);
    AnnounceSystemChanged();
    EXPECT_EQ(Skriva->LabelNKup->text(), QStringLiteral("Totalt 30 kup."));
    EXPECT_EQ(Skriva->TomkupEdit->maximum(), 30);
    EXPECT_EQ(Skriva->FromkupEdit->value(), 1);
    EXPECT_EQ(Skriva->TomkupEdit->value(), 30);
    EXPECT_EQ(Fyllikup->GroupBoxKuponger->title(), QStringLiteral(" 30 kuponger "));
    EXPECT_EQ(Fyllikup->Skrivtomkup->maximum(), 30);
    EXPECT_EQ(Fyllikup->Skrivfromkup->value(), 1);
    EXPECT_EQ(Fyllikup->Skrivtomkup->value(), 30);

    // Reserves changed: the coupons are the same, and so is the range.
    Skriva->FromkupEdit->setValue(5);
    Fyllikup->Skrivfromkup->setValue(5);
    AnnounceSystemChanged();
    EXPECT_EQ(Skriva->FromkupEdit->value(), 5);
    EXPECT_EQ(Fyllikup->Skrivfromkup->value(), 5);
    Fyllikup->hide();
}

// Coupons that do not add up to the system's rows: the message, and the job
// stops before the printer is asked for anything.
TEST_F(PrintWindow, RowsThatDoNotAddUpPrintNothing)
{
    MakeSystem(4);
    G.RowCount = 5;
    V75x->Papperskopia();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Skriva));
    Skriva->NKopiorEdit->setValue(2);
    ClickAt(Skriva->Button2);
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8("Något blev fel. AVBRYT!")});
    EXPECT_FALSE(QFile::exists(pdf));
    Skriva->NKopiorEdit->setValue(1);
}

TEST_F(PrintWindow, SettingsFileKeepsBoxesMarginsSpacingAndFont)
{
    Open(Skriva);
    Skriva->Kollarank->setChecked(false);
    Skriva->Kollatext->setChecked(false);
    Skriva->Kollastartnr->setChecked(false);  // not stored
    Skriva->tmarginal->setValue(12);
    Skriva->hmarginal->setValue(7);
    Skriva->litetavstand->setChecked(true);
    QFont chosen("Courier New");
    chosen.setPointSize(11);
    chosen.setBold(true);
    chosen.setItalic(true);
    dialogs.fonts.enqueue(chosen);
    ClickAt(Skriva->Button1);
    EXPECT_EQ(Skriva->MetricSize, 11);
    ClickAt(Skriva->SparaKnapp);
    QStringList lines;
    ASSERT_TRUE(TextFile::Read(TSkriva::SettingsPath(), FileReader::AnySize, lines));
    EXPECT_EQ(lines.size(), 18);

    TSkriva fresh;
    EXPECT_FALSE(fresh.Kollarank->isChecked());
    EXPECT_FALSE(fresh.Kollatext->isChecked());
    EXPECT_TRUE(fresh.Kollavinnare->isChecked());
    EXPECT_TRUE(fresh.Kollastartnr->isChecked());
    EXPECT_EQ(fresh.tmarginal->value(), 12);
    EXPECT_EQ(fresh.hmarginal->value(), 7);
    EXPECT_TRUE(fresh.litetavstand->isChecked());
    EXPECT_EQ(fresh.PrintFont.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(fresh.PrintFont.pointSize(), 11);
    EXPECT_TRUE(fresh.PrintFont.bold());
    EXPECT_TRUE(fresh.PrintFont.italic());
    EXPECT_EQ(fresh.MetricSize, 11);

    // Damaged contents: rubbish in every line leaves sane values.
    ASSERT_TRUE(TextFile::Write(TSkriva::SettingsPath(),
                                {"x", "x", "x", "x", "x", "x", "-5", "99999", "x", "x", "x", "", "0", "x"}));
    TSkriva damaged;
    EXPECT_FALSE(damaged.Kollarank->isChecked());
    EXPECT_EQ(damaged.tmarginal->value(), 0);
    EXPECT_EQ(damaged.bmarginal->value(), 999);
    EXPECT_TRUE(damaged.normalavstand->isChecked());
    EXPECT_GT(damaged.MetricSize, 0);

    // A data folder taken away is made again.
    Config.DataFolder = dir.filePath("saknas/");
    const QStringList shown = dialogs.messages;
    ClickAt(Skriva->SparaKnapp);
    EXPECT_EQ(dialogs.messages, shown);
    EXPECT_TRUE(QFile::exists(Config.DataFolder + "ninst.pap"));
}

TEST_F(PrintWindow, OwnTextSavesAndReadsBack)
{
    Open(Egentext);
    // The window lives on between tests; start from the width it opens with.
    Egentext->Memo1->setGeometry(0, Egentext->Memo1->y(), 285, Egentext->Memo1->height());
    Egentext->Memo1->setPlainText("Rad ett\nRad två");
    QFont f("Courier New");
    f.setPointSize(12);
    f.setUnderline(true);
    dialogs.fonts.enqueue(f);
    ClickAt(Egentext->Tecken);
    for (int i = 0; i < 3; ++i)
        ClickAt(Egentext->SpinButton1->downButton());
    const int width = Egentext->Memo1->width();
    EXPECT_EQ(width, 285 - 18);
    ClickAt(Egentext->Spara);
    ClickAt(Egentext->Radera);
    EXPECT_TRUE(Egentext->Memo1->toPlainText().isEmpty());
    Egentext->MemoFont = QFont("Arial");
    for (int i = 0; i < 5; ++i)
        ClickAt(Egentext->SpinButton1->upButton());

    ClickAt(Egentext->Lesain);
    EXPECT_EQ(Egentext->Memo1->toPlainText(), QString::fromUtf8("Rad ett\nRad två"));
    EXPECT_EQ(Egentext->MemoFont.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(Egentext->MemoFont.pointSize(), 12);
    EXPECT_TRUE(Egentext->MemoFont.underline());
    EXPECT_FALSE(Egentext->MemoFont.bold());
    EXPECT_EQ(Egentext->Memo1->width(), width);
    EXPECT_EQ(Egentext->Memo1->x(), (743 - width) / 2);

    // A damaged font file: the text shown stays, in the stored font at size 10.
    // (A file that cannot be read changes nothing: special_files_window_test.cpp.)
    ASSERT_TRUE(TextFile::Write(TEgentext::FontFilePath(), {"Courier New", "stor"}));
    ClickAt(Egentext->Lesain);
    EXPECT_EQ(Egentext->Memo1->toPlainText(), QString::fromUtf8("Rad ett\nRad två"));
    EXPECT_EQ(Egentext->MemoFont.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(Egentext->MemoFont.pointSize(), 10);

    // Without the font file there is nothing to read: text, font and width stay,
    // even when the text file exists.
    Egentext->Memo1->setPlainText("kvar");
    ClickAt(Egentext->Spara);
    QFile::remove(TEgentext::FontFilePath());
    Egentext->MemoFont.setPointSize(13);
    Egentext->Memo1->setFont(Egentext->MemoFont);
    ClickAt(Egentext->Lesain);
    EXPECT_EQ(Egentext->Memo1->toPlainText(), QStringLiteral("kvar"));
    EXPECT_EQ(Egentext->MemoFont.pointSize(), 13);
    EXPECT_EQ(Egentext->Memo1->width(), width);

    // A damaged width is kept within what the buttons allow.
    ASSERT_TRUE(TextFile::Write(TEgentext::FontFilePath(), {"Arial", "9", "Fet", "x", "x", "x", "100000"}));
    ClickAt(Egentext->Lesain);
    EXPECT_LE(Egentext->Memo1->width(), 743 - 44);
    EXPECT_GE(Egentext->Memo1->x(), 0);
    EXPECT_TRUE(Egentext->MemoFont.bold());
    EXPECT_EQ(Egentext->Memo1->toPlainText(), QStringLiteral("kvar"));
}

// An own text of many pieces (the files are read 64 kB at a time) reads and
// saves back as it was, also where a line's CR LF falls on a piece's edge.
TEST_F(PrintWindow, ALongOwnTextSavesBackAsItWasRead)
{
    Open(Egentext);
    Egentext->Memo1->setPlainText(QStringLiteral("kort"));
    ClickAt(Egentext->Spara);
    // The CR of a CR LF the last byte of the first piece.
    QByteArray text;
    while (text.size() < TextFile::ReadPieceBytes - 100)
        text += QByteArray(70, 'a') + "\r\n";
    text += QByteArray(TextFile::ReadPieceBytes - 1 - text.size(), 'a') + "\r\nb\r\n";
    for (int i = 0; text.size() < 3 * TextFile::ReadPieceBytes; ++i)
        text += QByteArray(i % 70, 'x') + "\r\n";
    {
        QFile f(TEgentext::TextFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(text), text.size());
    }
    ClickAt(Egentext->Lesain);
    EXPECT_EQ(Egentext->Memo1->document()->blockCount(), text.count("\r\n"));
    ClickAt(Egentext->Spara);
    QFile f(TEgentext::TextFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == text);
}

// Every text of the printout at its font's size on the paper: the own text in
// the font it opens with (11 screen pixels, 8.25 points), in that font saved
// and read back (whole points) and in one the settings files name; the print
// font's text, the heading and the reserves beside it.
TEST_F(PrintWindow, EachTextPrintsAtItsFontsSize)
{
    MakeSystem(2);
    G.ReserveMode = 2;
    ClickAt(V75x->Button26);  // "Pappersk. Pdf"
    ASSERT_TRUE(Skriva->isVisible());
    ClickAt(Skriva->Button5);  // "Lägg till egen text"
    ASSERT_TRUE(Egentext->isVisible());
    // Heading and reserves are 1.3 and 0.9 times the line height f = size x v / 2.54 pixels.
    const double f = Skriva->MetricSize * 72 / (2.54 * 25.4);
    const double printFont = Skriva->PrintFont.pointSizeF();

    struct Case {
        const char* name;
        std::function<void()> prepare;
        QString ownText;
        double ownPoints;
    };
    const Case cases[] = {
        {"the own text's first font", [] {}, QStringLiteral("Plats för egen text."), 8.25},
        {"that font saved and read back",
         [] {
             ClickAt(Egentext->Spara);
             ClickAt(Egentext->Lesain);
         },
         QStringLiteral("Plats för egen text."), 8},
        {"a font the settings files name",
         [] {
             ASSERT_TRUE(TextFile::Write(TEgentext::FontFilePath(), {"Liberation Serif", "14", "ejFet", "ejKursiv",
                                                                     "ejUnderstruken", "ejGenomstruken", "285"}));
             ASSERT_TRUE(TextFile::Write(TEgentext::TextFilePath(), {"Till stallet"}));
             ClickAt(Egentext->Lesain);
         },
         QStringLiteral("Till stallet"), 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        QFile::remove(pdf);
        dialogs.fileNames.enqueue(pdf);
        ClickAt(Skriva->Button2);  // "Skriv"
        const QList<QList<PdfText>> pages = PdfPageTexts(pdf);
        ASSERT_FALSE(pages.isEmpty());
        // The PDF gives each size in whole printer pixels: 0.06 points at 1200 dots per inch.
        EXPECT_NEAR(PdfTextPoints(pages, c.ownText), c.ownPoints, 0.04);
        EXPECT_NEAR(PdfTextPoints(pages, QStringLiteral("Insats")), printFont, 0.04);
        EXPECT_NEAR(PdfTextPoints(pages, QStringLiteral("Valdra för V85")), 1.3 * f, 0.04);
        EXPECT_NEAR(PdfTextPoints(pages, QStringLiteral("Reserv")), 0.9 * f, 0.04);
    }
}

// The font a user picks in Qt's font dialog names its face ("Regular"): the
// title and every heading print in that face's bold one, keeping its slant and
// width, and the other texts in the face picked.
TEST_F(PrintWindow, HeadingsPrintInTheBoldFaceOfThePickedFont)
{
    MakeSystem(2);
    G.SystemName = QStringLiteral("Solvalla");
    ClickAt(V75x->Button26);  // "Pappersk. Pdf"
    ASSERT_TRUE(Skriva->isVisible());
    struct Case {
        const char* family;
        const char* style;
        QString text, heading;
    };
    const Case cases[] = {
        {"Liberation Sans", "Regular", "LiberationSans", "LiberationSans-Bold"},
        {"Liberation Sans", "Italic", "LiberationSans-Italic", "LiberationSans-BoldItalic"},
        {"Liberation Sans", "Bold", "LiberationSans-Bold", "LiberationSans-Bold"},
        {"DejaVu Sans", "Condensed Oblique", "DejaVuSansCondensed-Oblique", "DejaVuSansCondensed-BoldOblique"},
    };
    const QString headings[] = {QStringLiteral("Solvalla"), QStringLiteral("Ranking"), QStringLiteral("Vinnare"),
                                QString::fromUtf8("Villkor på ABCD"), QStringLiteral("Kupong 1")};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.style);
        // As the dialog gives it: the face by its style name.
        dialogs.fonts.enqueue(QFontDatabase::font(QString::fromLatin1(c.family), QString::fromLatin1(c.style), 12));
        ClickAt(Skriva->Button1);  // "Teckensnitt"
        QFile::remove(pdf);
        dialogs.fileNames.enqueue(pdf);
        ClickAt(Skriva->Button2);  // "Skriv"
        const QList<QList<PdfText>> pages = PdfPageTexts(pdf);
        ASSERT_FALSE(pages.isEmpty());
        for (const QString& heading : headings) {
            const PdfText* t = FindPdfText(pages, heading);
            ASSERT_NE(t, nullptr) << heading.toStdString();
            EXPECT_EQ(t->face, c.heading) << heading.toStdString();
        }
        ASSERT_NE(FindPdfText(pages, QStringLiteral("Insats")), nullptr);
        EXPECT_EQ(FindPdfText(pages, QStringLiteral("Insats"))->face, c.text);
        ASSERT_NE(FindPdfText(pages, QStringLiteral("Avd 1:")), nullptr);
        EXPECT_EQ(FindPdfText(pages, QStringLiteral("Avd 1:"))->face, c.text);
    }
}

// The grading report's heading, in the same way: its font's bold face.
TEST_F(PrintWindow, TheGradingReportsHeadingIsTheBoldFaceOfItsFont)
{
    MakeSystem(1);
    G.SystemName = QStringLiteral("Solvalla");
    dialogs.fileNames.enqueue(pdf);
    EXPECT_EQ(PrintGradingReport(G, QStringLiteral("0"), QFontDatabase::font("Liberation Sans", "Italic", 10)), QString());
    const QList<QList<PdfText>> pages = PdfPageTexts(pdf);
    ASSERT_NE(FindPdfText(pages, QStringLiteral("Solvalla")), nullptr);
    EXPECT_EQ(FindPdfText(pages, QStringLiteral("Solvalla"))->face, QStringLiteral("LiberationSans-BoldItalic"));
    ASSERT_NE(FindPdfText(pages, QStringLiteral("Storlek")), nullptr);
    EXPECT_EQ(FindPdfText(pages, QStringLiteral("Storlek"))->face, QStringLiteral("LiberationSans-Italic"));
}

// A face picked in a font dialog prints as picked, and a font read back from a
// settings file as the file says, whatever face was picked before it.
TEST_F(PrintWindow, PickedFacesAndFacesReadBackPrintAsChosen)
{
    MakeSystem(1);
    ClickAt(V75x->Button26);  // "Pappersk. Pdf"
    ClickAt(Skriva->Button5);  // "Lägg till egen text"
    ASSERT_TRUE(Egentext->isVisible());
    auto ownTextFace = [&] {
        QFile::remove(pdf);
        dialogs.fileNames.enqueue(pdf);
        ClickAt(Skriva->Button2);  // "Skriv"
        const QList<QList<PdfText>> pages = PdfPageTexts(pdf);
        const PdfText* t = FindPdfText(pages, QStringLiteral("Till stallet"));
        return t ? t->face : QString();
    };
    dialogs.fonts.enqueue(QFontDatabase::font("Liberation Sans", "Bold", 12));
    ClickAt(Egentext->Tecken);
    Egentext->Memo1->setPlainText(QStringLiteral("Till stallet"));
    EXPECT_EQ(ownTextFace(), QStringLiteral("LiberationSans-Bold"));
    ASSERT_TRUE(TextFile::Write(TEgentext::FontFilePath(), {"Liberation Serif", "14", "ejFet", "Kursiv",
                                                            "ejUnderstruken", "ejGenomstruken", "285"}));
    ASSERT_TRUE(TextFile::Write(TEgentext::TextFilePath(), {"Till stallet"}));
    ClickAt(Egentext->Lesain);
    EXPECT_EQ(ownTextFace(), QStringLiteral("LiberationSerif-Italic"));

    // The print window's face picked, saved, and read at the next start.
    struct Case {
        const char* family;
        const char* style;
        const char* bold;
        const char* italic;
    };
    const Case cases[] = {
        {"Liberation Sans", "Regular", "ejFet", "ejKursiv"},
        {"Liberation Sans", "Bold Italic", "Fet", "Kursiv"},
        {"DejaVu Sans", "Oblique", "ejFet", "Kursiv"},  // the family's slanted face
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.style);
        dialogs.fonts.enqueue(QFontDatabase::font(QString::fromLatin1(c.family), QString::fromLatin1(c.style), 11));
        ClickAt(Skriva->Button1);  // "Teckensnitt"
        ClickAt(Skriva->SparaKnapp);
        QStringList lines;
        ASSERT_TRUE(TextFile::Read(TSkriva::SettingsPath(), DataFolder::SettingsKind, lines));
        ASSERT_EQ(lines.size(), 18);
        EXPECT_EQ(lines[14], QString::fromLatin1(c.bold));
        EXPECT_EQ(lines[15], QString::fromLatin1(c.italic));
        TSkriva fresh;
        EXPECT_EQ(QFontInfo(fresh.PrintFont).styleName(), QString::fromLatin1(c.style));
    }
}

TEST_F(PrintWindow, OwnTextWidthButtonsCommentsAndWrapping)
{
    Open(Egentext);
    Egentext->Memo1->resize(156, Egentext->Memo1->height());
    ClickAt(Egentext->SpinButton1->downButton());
    EXPECT_EQ(Egentext->Memo1->width(), 150);
    ClickAt(Egentext->SpinButton1->downButton());
    EXPECT_EQ(Egentext->Memo1->width(), 150);

    G.StartNrCondComment[3] = "tre";
    G.StartNrCondComment[7] = "sju";
    Egentext->Memo1->setPlainText("Start.");
    ClickAt(Egentext->Button1);
    EXPECT_EQ(Egentext->Memo1->toPlainText(), QString::fromUtf8("Start.Villkor på startnr.  3:tre   7:sju   "));
    G.PointsConditionComment[2] = "poäng";
    Egentext->Memo1->clear();
    ClickAt(Egentext->Button1);
    EXPECT_EQ(Egentext->Memo1->toPlainText(),
              QString::fromUtf8("Villkor på startnr.  3:tre   7:sju   Villkor på chans/poäng.  2:poäng   "));

    // A narrower memo gives more, shorter printed lines.
    Egentext->Memo1->setPlainText(QStringLiteral("ord ").repeated(60));
    const QStringList narrow = Egentext->PrintLines();
    for (int i = 0; i < 30; ++i)
        ClickAt(Egentext->SpinButton1->upButton());
    const QStringList wide = Egentext->PrintLines();
    EXPECT_GT(narrow.size(), wide.size());
    EXPECT_EQ(narrow.join(QString()), wide.join(QString()));

    // Paste from the clipboard at the caret, copy the selection back.
    SetClipboardText("inklistrat");
    Egentext->Memo1->setPlainText("ab");
    QTextCursor c = Egentext->Memo1->textCursor();
    c.setPosition(1);
    Egentext->Memo1->setTextCursor(c);
    ClickAt(Egentext->Klistra);
    EXPECT_EQ(Egentext->Memo1->toPlainText(), QStringLiteral("ainklistratb"));
}

// The own text comes back as typed: a non-breaking space (a name copied from
// a web page) stays one in the file, in the print, in a copy and after "Läs
// in"; a line break typed with Shift+Enter is a line of the file.
TEST_F(PrintWindow, OwnTextKeepsNonBreakingSpacesAsTyped)
{
    Open(Egentext);
    Egentext->Memo1->clear();
    ClickAt(Egentext->Memo1);
    TypeText(Egentext, QString::fromUtf8("Ada\u00A0Lind"));
    PressKey(Egentext, Qt::Key_Return, Qt::ShiftModifier);
    TypeText(Egentext, QStringLiteral("Bo"));
    ClickAt(Egentext->Spara);
    QFile f(TEgentext::TextFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Ada\xA0Lind\r\nBo\r\n"));
    EXPECT_EQ(Egentext->PrintLines(), QStringList({QString::fromUtf8("Ada\u00A0Lind"), QStringLiteral("Bo")}));
    ClickAt(Egentext->Memo1);
    PressKey(Egentext->Memo1, Qt::Key_A, Qt::ControlModifier);
    ClickAt(Egentext->Kopiera);
    EXPECT_EQ(ClipboardText(), QString::fromUtf8("Ada\u00A0Lind\nBo"));

    ClickAt(Egentext->Radera);
    ClickAt(Egentext->Lesain);
    EXPECT_EQ(Egentext->Memo1->document()->toRawText(), QString::fromUtf8("Ada\u00A0Lind\u2029Bo"));
}

// "Spara" never writes an own text that "Läs in" would refuse: one larger than
// such a file can be is refused in words before either file is replaced, and
// the text saved before still reads back.
TEST_F(PrintWindow, AnOwnTextLargerThanItsFileCanBeIsNotSaved)
{
    Open(Egentext);
    Egentext->Memo1->setPlainText(QStringLiteral("gammal"));
    ClickAt(Egentext->Spara);
    const auto bytesOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray font = bytesOf(TEgentext::FontFilePath());
    const QByteArray text = bytesOf(TEgentext::TextFilePath());
    ASSERT_EQ(text, "gammal\r\n");

    // 56,000 lines of 100 check marks: 302 bytes a line in UTF-8, 16,912,003
    // with the mark, past 16 MiB in fewer than 6 million characters.
    const QString line = QString::fromUtf8("✓").repeated(100) + QLatin1Char('\n');
    SetClipboardText(line.repeated(56000));
    Egentext->Memo1->clear();
    ClickAt(Egentext->Klistra);
    ASSERT_EQ(Egentext->Memo1->document()->blockCount(), 56001);
    ClickAt(Egentext->Spara);
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("Filen %1 kunde inte sparas. Den skulle bli 16,13 MiB, men en fil med egen text "
                                         "är aldrig större än 16,00 MiB. Den tidigare filen är oförändrad.")
                              .arg(TEgentext::TextFilePath())});
    EXPECT_TRUE(bytesOf(TEgentext::FontFilePath()) == font);
    EXPECT_TRUE(bytesOf(TEgentext::TextFilePath()) == text);
    ClickAt(Egentext->Lesain);
    EXPECT_EQ(Egentext->Memo1->toPlainText(), QStringLiteral("gammal"));

    // Two lines that fit, joined by Backspace into one longer than "Läs in"
    // takes: small, and refused all the same.
    const qsizetype most = OwnTextKind.maxLineCharacters;
    Egentext->Memo1->setPlainText(QStringLiteral("ab\n") + QString(most, QLatin1Char('x')));
    ClickAt(Egentext->Memo1);
    QTextCursor c = Egentext->Memo1->textCursor();
    c.setPosition(3);
    Egentext->Memo1->setTextCursor(c);
    PressKey(Egentext->Memo1, Qt::Key_Backspace);
    ASSERT_EQ(Egentext->Memo1->document()->blockCount(), 1);
    ClickAt(Egentext->Spara);
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    EXPECT_EQ(dialogs.messages.value(1),
              QStringLiteral("Filen %1 kunde inte sparas. Rad 1 är %2 tecken lång, men en rad i rutan är aldrig längre "
                             "än %3 tecken. Den tidigare filen är oförändrad.")
                  .arg(TEgentext::TextFilePath(), swedish.toString(most + 2), swedish.toString(most)));
    EXPECT_TRUE(bytesOf(TEgentext::FontFilePath()) == font);
    EXPECT_TRUE(bytesOf(TEgentext::TextFilePath()) == text);
}

// No line longer than the box holds comes in, however it would come: pasted
// with "Klistra in" or Ctrl+V (the text before and after the selection
// counted), appended by "Klistra in kommentarer", or read by "Läs in". Each is
// refused in words and leaves the box as it was; a line at the bound comes in.
TEST_F(PrintWindow, ALineLongerThanTheOwnTextBoxHoldsIsRefusedInWords)
{
    const qsizetype most = OwnTextKind.maxLineCharacters;
    const auto tooLong = [&](const QString& start, qsizetype length) { return TooLong(start, length, most); };
    Open(Egentext);
    Egentext->Memo1->setPlainText(QStringLiteral("cd\nab"));
    ClickAt(Egentext->Spara);
    const auto placeCursor = [](int position, int selectedUpTo) {
        QTextCursor c = Egentext->Memo1->textCursor();
        c.setPosition(position);
        c.setPosition(selectedUpTo, QTextCursor::KeepAnchor);
        Egentext->Memo1->setTextCursor(c);
    };
    // Between "a" and "b".
    placeCursor(4, 4);
    SetClipboardText(QString(most - 1, QLatin1Char('x')));
    const QString refusal = QStringLiteral("Texten klistras inte in. ") + tooLong(QStringLiteral("En rad skulle bli"), most + 1);
    ClickAt(Egentext->Klistra);
    ClickAt(Egentext->Memo1);
    placeCursor(4, 4);
    PressKey(Egentext->Memo1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialogs.messages, QStringList({refusal, refusal}));
    EXPECT_EQ(Egentext->Memo1->toPlainText(), QStringLiteral("cd\nab"));

    // In place of "b" the line is as long as it may be.
    placeCursor(4, 5);
    ClickAt(Egentext->Klistra);
    EXPECT_EQ(Egentext->Memo1->document()->lastBlock().length() - 1, most);
    EXPECT_EQ(dialogs.messages.size(), 2);
    G.StartNrCondComment[3] = QStringLiteral("tre");
    ClickAt(Egentext->Button1);
    EXPECT_EQ(dialogs.messages.size(), 3);
    const qsizetype comments = QString::fromUtf8("Villkor på startnr.  3:tre   ").size();
    EXPECT_EQ(dialogs.messages.value(2),
              QStringLiteral("Texten klistras inte in. ") + tooLong(QStringLiteral("En rad skulle bli"), most + comments));
    EXPECT_EQ(Egentext->Memo1->document()->lastBlock().length() - 1, most);

    // A file with a line of 4 MiB changes nothing: not the text, its font or the width.
    Egentext->Memo1->setPlainText(QStringLiteral("kvar"));
    const QFont font = Egentext->MemoFont;
    ClickAt(Egentext->SpinButton1->upButton());
    const int width = Egentext->Memo1->width();
    {
        QFile f(TEgentext::TextFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("kort\r\n" + QByteArray(4 << 20, 'x') + "\r\n");
    }
    ClickAt(Egentext->Lesain);
    EXPECT_EQ(dialogs.messages.value(3),
              FileReader::DamagedText(TEgentext::TextFilePath(), tooLong(QStringLiteral("Rad 2 är"), 4 << 20)));
    EXPECT_EQ(Egentext->Memo1->toPlainText(), QStringLiteral("kvar"));
    EXPECT_EQ(Egentext->MemoFont, font);
    EXPECT_EQ(Egentext->Memo1->width(), width);
}

// Text of another program dropped on the own text's box, counted in
// characters as the user sees them: a line one emoji longer than the box holds
// is refused in words, and the drag is told at its move and at its drop that
// nothing was taken, so its source keeps the text; a line as long as the box
// holds is taken.
TEST_F(PrintWindow, ADroppedLineLongerThanTheBoxHoldsIsNotTaken)
{
    const qsizetype most = OwnTextKind.maxLineCharacters;
    const QString horse = QString::fromUtf8("🐎");
    Open(Egentext);
    Egentext->Memo1->setPlainText(QStringLiteral("kvar"));
    const QPoint onText = Egentext->Memo1->viewport()->mapTo(Egentext->Memo1, QPoint(60, 6));
    const DropAnswers refused = DropTextAt(Egentext->Memo1, onText, horse.repeated(most - 3));
    QCoreApplication::processEvents();
    EXPECT_EQ(refused.atMove, Qt::IgnoreAction);
    EXPECT_EQ(refused.atDrop, Qt::IgnoreAction);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Texten klistras inte in. ") +
                                            TooLong(QStringLiteral("En rad skulle bli"), most + 1, most)});
    EXPECT_EQ(Egentext->Memo1->text(), QStringLiteral("kvar"));

    const DropAnswers taken = DropTextAt(Egentext->Memo1, onText, horse.repeated(most - 4));
    QCoreApplication::processEvents();
    // Qt proposes a copy to a drag that comes without a preferred action.
    EXPECT_EQ(taken.atMove, Qt::CopyAction);
    EXPECT_EQ(taken.atDrop, Qt::CopyAction);
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(Characters::Count(Egentext->Memo1->text()), most);
}

TEST_F(PrintWindow, CommentWindowKeepsItsTextAndFont)
{
    Open(Kommentar);
    Kommentar->Memo1->setPlainText("Första\nAndra");
    QFont f("Courier New");
    f.setPointSize(13);
    f.setStrikeOut(true);
    dialogs.fonts.enqueue(f);
    ClickAt(Kommentar->Tecken);
    const QString file = dir.filePath("notis.txt");
    dialogs.fileNames.enqueue(file);
    ClickAt(Kommentar->Spara);
    ASSERT_TRUE(QFile::exists(dir.filePath("notis.kom")));
    EXPECT_TRUE(dialogs.questions.isEmpty());

    // The same name again: the question, and No keeps the file as it was.
    Kommentar->Memo1->setPlainText("Ny");
    dialogs.fileNames.enqueue(dir.filePath("notis.kom"));
    dialogs.answers.enqueue(false);
    ClickAt(Kommentar->Spara);
    EXPECT_EQ(dialogs.questions, QStringList{QString::fromUtf8("Ska filen notis.kom skrivas över?")});

    ClickAt(Kommentar->Rensa);
    Kommentar->MemoFont = QFont("Arial");
    dialogs.fileNames.enqueue(dir.filePath("notis"));
    ClickAt(Kommentar->Hamta);
    EXPECT_EQ(Kommentar->Memo1->toPlainText(), QString::fromUtf8("Första\nAndra"));
    EXPECT_EQ(Kommentar->MemoFont.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(Kommentar->MemoFont.pointSize(), 13);
    EXPECT_TRUE(Kommentar->MemoFont.strikeOut());

    // A missing file is reported; a damaged font file gives size 10.
    ASSERT_TRUE(TextFile::Write(TKommentar::FontFilePath(), {"Arial", "stor"}));
    const QString missing = dir.filePath("borta.kom");
    dialogs.fileNames.enqueue(missing);
    ClickAt(Kommentar->Hamta);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Filen ") + missing + QStringLiteral(" finns ej.")});
    EXPECT_TRUE(Kommentar->Memo1->toPlainText().isEmpty());
    EXPECT_EQ(Kommentar->MemoFont.pointSize(), 10);
}

// The comment window keeps to its file's bounds both ways. "Spara" writes no
// comment that "Hämta" would refuse: a line joined past the bound by Backspace,
// or a comment larger than a comment file can be; "Hämta" takes no line longer
// than the box shows. Each is refused in words and the file stays as it was.
// Lines are counted in characters as the user sees them: an emoji is one.
TEST_F(PrintWindow, TheCommentWindowSavesNothingItsHamtaRefuses)
{
    const qsizetype most = CommentFileKind.maxLineCharacters;
    const auto tooLong = [&](const QString& start, qsizetype length) { return TooLong(start, length, most); };
    const QString horse = QString::fromUtf8("🐎");
    const QString file = dir.filePath(QStringLiteral("notis.kom"));
    const auto bytesOf = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto save = [&] {
        dialogs.fileNames.enqueue(file);
        dialogs.answers.enqueue(true);
        ClickAt(Kommentar->Spara);
    };
    Open(Kommentar);
    Kommentar->Memo1->setPlainText(QStringLiteral("gammal"));
    save();
    const QByteArray saved = bytesOf();
    ASSERT_EQ(saved, "gammal\r\n");

    // A line of emoji at the bound, two units each, and "ab" joined to it.
    Kommentar->Memo1->setPlainText(QStringLiteral("ab\n") + horse.repeated(most));
    ClickAt(Kommentar->Memo1);
    QTextCursor c = Kommentar->Memo1->textCursor();
    c.setPosition(3);
    Kommentar->Memo1->setTextCursor(c);
    PressKey(Kommentar->Memo1, Qt::Key_Backspace);
    ASSERT_EQ(Kommentar->Memo1->document()->blockCount(), 1);
    save();
    EXPECT_EQ(dialogs.messages.value(0),
              FileWriter::FailureText(file, tooLong(QStringLiteral("Rad 1 är"), most + 2), true));
    EXPECT_TRUE(bytesOf() == saved);

    // 56,000 lines of 100 check marks: 16,912,003 bytes in UTF-8, past 16 MiB.
    SetClipboardText((QString::fromUtf8("✓").repeated(100) + QLatin1Char('\n')).repeated(56000));
    ClickAt(Kommentar->Rensa);
    ClickAt(Kommentar->Memo1);
    PressKey(Kommentar->Memo1, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Kommentar->Memo1->document()->blockCount(), 56001);
    save();
    EXPECT_EQ(dialogs.messages.value(1),
              QStringLiteral("Filen %1 kunde inte sparas. Den skulle bli 16,13 MiB, men en kommentarsfil är aldrig "
                             "större än 16,00 MiB. Den tidigare filen är oförändrad.")
                  .arg(file));
    EXPECT_TRUE(bytesOf() == saved);

    // A file whose second line is one emoji past the bound is not taken.
    ASSERT_TRUE(TextFile::Write(file, {QStringLiteral("kort"), horse.repeated(most + 1)}));
    dialogs.fileNames.enqueue(file);
    ClickAt(Kommentar->Hamta);
    EXPECT_EQ(dialogs.messages.value(2), FileReader::DamagedText(file, tooLong(QStringLiteral("Rad 2 är"), most + 1)));
    EXPECT_EQ(Kommentar->Memo1->document()->blockCount(), 1);
    EXPECT_TRUE(Kommentar->Memo1->toPlainText().isEmpty());
    EXPECT_EQ(dialogs.messages.size(), 3);
}

// The hint names the PDF printer that this platform's print dialog offers.
TEST_F(PrintWindow, ThePdfHintNamesThePrinterTheDialogOffers)
{
    QPrintDialog dialog(&SharedPrinter::instance().printer());
    dialog.show();  // the dialog lists its printers when it is shown
    QStringList printers;
    for (QComboBox* box : dialog.findChildren<QComboBox*>())
        for (int i = 0; i < box->count(); ++i)
            printers << box->itemText(i);
    dialog.hide();
    EXPECT_TRUE(printers.contains(PdfPrinterName())) << printers.join(", ").toStdString();
    EXPECT_EQ(Skriva->findChild<QLabel*>("LabelPdf")->text(),
              QStringLiteral("Välj skrivaren ") + PdfPrinterName() + QStringLiteral(" för att göra en pdf-fil."));
}

// Every printout to PDF asks for its file; each kind offers the name it last
// wrote (before that the print dialog's name, where the PDF files go), and an
// existing file is asked about.
TEST_F(PrintWindow, EachKindOfPrintoutAsksForItsPdfAndOffersItsOwnLastName)
{
    MakeSystem(3);
    SharedPrinter::instance().forgetPdfNamesForTests();
    const QString chosenInDialog = dir.filePath("utskrift.pdf");
    SharedPrinter::instance().setPdfOutput(chosenInDialog);
    const QString system = dir.filePath("system.pdf");
    const QString coupons = dir.filePath("kuponger.pdf");
    auto contents = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    V75x->Papperskopia();
    dialogs.fileNames.enqueue(system);
    ClickAt(Skriva->Button2);
    ASSERT_EQ(dialogs.dirs.size(), 1);
    EXPECT_EQ(QFileInfo(dialogs.dirs[0]).fileName(), QStringLiteral("utskrift.pdf"));
    EXPECT_TRUE(dialogs.questions.isEmpty());
    ASSERT_EQ(PdfPages(system), 1);
    const QByteArray systemPdf = contents(system);

    // The paper coupons have written nothing yet: the print dialog's name is
    // offered. Its answer names the system's file: the question, and No keeps it.
    ClickAt(V75x->Button11);
    ASSERT_TRUE(Fyllikup->isVisible());
    dialogs.fileNames.enqueue(system);
    dialogs.answers.enqueue(false);
    ClickAt(Fyllikup->Knappskriv);
    EXPECT_EQ(QFileInfo(dialogs.dirs.value(1)).fileName(), QStringLiteral("utskrift.pdf"));
    EXPECT_EQ(dialogs.questions, QStringList{QString::fromUtf8("Ska filen system.pdf skrivas över?")});
    EXPECT_EQ(contents(system), systemPdf);

    dialogs.fileNames.enqueue(dir.filePath("kuponger"));
    ClickAt(Fyllikup->Knappskriv);
    EXPECT_EQ(PdfPages(coupons), 3);
    EXPECT_EQ(contents(system), systemPdf);

    // Each kind now offers its own file; the question applies to it as well.
    dialogs.fileNames.enqueue(coupons);
    dialogs.answers.enqueue(true);
    ClickAt(Fyllikup->Button4);
    EXPECT_EQ(dialogs.dirs.value(3), coupons);
    EXPECT_EQ(dialogs.questions.value(1), QString::fromUtf8("Ska filen kuponger.pdf skrivas över?"));
    EXPECT_EQ(PdfPages(coupons), 1);

    Skriva->activateWindow();
    ClickAt(Skriva->Button2);  // the dialog cancelled: nothing printed, the name stays
    EXPECT_EQ(dialogs.dirs.value(4), system);
    EXPECT_EQ(contents(system), systemPdf);
    EXPECT_EQ(SharedPrinter::instance().lastPdf(PrintKind::SystemPrintout), system);
    EXPECT_EQ(SharedPrinter::instance().printer().outputFileName(), chosenInDialog);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"kuponger.pdf", "system.pdf"}));
    Fyllikup->hide();
}

// While the system prints, the window shows how far it has come and lets only
// "Avbryt" through; a stopped printout leaves no file, and the next one asks again.
TEST_F(PrintWindow, APrintoutShowsItsProgressDropsOtherInputAndStopsOnAvbryt)
{
    MakeSystem(400);
    V75x->Papperskopia();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Skriva));
    Skriva->NKopiorEdit->setValue(2);
    const QString stopped = dir.filePath("avbruten.pdf");
    dialogs.fileNames.enqueue(stopped);
    PrintProgressPanel* panel = Skriva->PanelUtskrift;
    bool acted = false, shown = false;
    int progress = -1;
    // Once the document is under way: its file was asked for, the fees of all
    // 400 coupons are counted, and each copy lays out 400 more.
    DuringPrint([&] { return panel->isVisible() && dialogs.fileNames.isEmpty(); },
                [&] {
                    acted = true;
                    shown = PressReaches(panel->KnAvbryt) && panel->LabelUtskrift->text() == "Skriver ut:";
                    progress = panel->Framsteg->value();
                    // The buttons lie under the panel; a box beside it takes no press either.
                    shown = shown && !PressReaches(Skriva->Button2) && !PressReaches(Skriva->Button4);
                    ClickAt(Skriva->Kollarank);
                    ClickAt(panel->KnAvbryt);
                });
    Skriva->Kollarank->setChecked(true);
    ClickAt(Skriva->Button2);
    ASSERT_TRUE(acted);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Skriva->Kollarank->isChecked());
    EXPECT_GE(progress, 33);
    EXPECT_LT(progress, 67);
    EXPECT_TRUE(Skriva->isVisible());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(dialogs.dirs.size(), 1);  // neither the second copy nor a second job began
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // The window takes presses again.
    Skriva->NKopiorEdit->setValue(1);
    dialogs.fileNames.enqueue(stopped);
    ClickAt(Skriva->Button2);
    EXPECT_GE(PdfPages(stopped), 2);
}

// "Antal kopior" with the PDF printer: one file, asked for once, holding the
// copies one after another, each on pages of its own; the field says so.
TEST_F(PrintWindow, CopiesGoIntoTheOnePdfAskedForOnce)
{
    MakeSystem(60);
    V75x->Papperskopia();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Skriva));
    const QString oneFile = QStringLiteral("Med skrivaren ") + PdfPrinterName() +
                            QStringLiteral(" hamnar alla kopior efter varandra i samma pdf-fil.");
    for (const char* name : {"LabelKopior", "NKopiorEdit"}) {
        auto* w = Skriva->findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(ToolTipAt(Skriva, w->mapTo(Skriva, w->rect().center())), oneFile) << name;
    }
    dialogs.fileNames.enqueue(pdf);
    ClickAt(Skriva->Button2);
    const QList<QList<PdfGlyph>> copy = PdfPageGlyphs(pdf);
    ASSERT_GE(copy.size(), 2);

    QFile::remove(pdf);
    ReplaceText(Skriva->NKopiorEdit, QStringLiteral("3"));
    ASSERT_EQ(Skriva->NKopiorEdit->value(), 3);
    dialogs.fileNames.enqueue(pdf);
    ClickAt(Skriva->Button2);
    EXPECT_EQ(dialogs.dirs.size(), 2);  // once for each printout
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    const QList<QList<PdfGlyph>> copies = PdfPageGlyphs(pdf);
    ASSERT_EQ(copies.size(), 3 * copy.size());
    for (qsizetype page = 0; page < copies.size(); ++page)
        EXPECT_EQ(copies[page], copy[page % copy.size()]) << "page " << page + 1;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("system.pdf")});
    Skriva->NKopiorEdit->setValue(1);
}

// During a printout the user's input reaches the real question: the copies'
// file exists, and the one question about it takes the user's press.
TEST_F(PrintWindow, TheRealQuestionDuringAPrintoutTakesTheUsersPress)
{
    // File names from the script, questions in the real box.
    struct RealQuestions : ScriptedDialogs {
        bool askYesNo(const QString& text) override { return QtDialogProvider().askYesNo(text); }
    } real;
    MakeSystem(200);
    V75x->Papperskopia();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Skriva));
    Skriva->NKopiorEdit->setValue(2);
    const QString target = dir.filePath("kopior.pdf");
    ASSERT_TRUE(TextFile::Write(target, {"gammal"}));
    real.fileNames << target;
    QStringList seen;
    DuringPrint([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
                [&] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    seen << box->text();
                    ClickAt(box->button(QMessageBox::Yes));
                    if (box->isVisible()) {
                        seen << QStringLiteral("the press did not reach the box");
                        box->close();
                    }
                });
    ClickAt(Skriva->Button2);
    EXPECT_EQ(seen, QStringList{QString::fromUtf8("Ska filen kopior.pdf skrivas över?")});
    EXPECT_EQ(real.dirs.size(), 1);
    EXPECT_TRUE(real.messages.isEmpty()) << real.messages.join('|').toStdString();
    EXPECT_GE(PdfPages(target), 2);
    Skriva->NKopiorEdit->setValue(1);
}
