#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

#include "core/SharedData.h"
#include "mainwindow/TATGBrowser.h"
#include "mainwindow/TInformation.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/VersionCheck.h"
#include "mainwindow/Windows.h"
#include "output/PrintProgress.h"
#include "output/TATGFilform.h"
#include "output/TSkriva.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Http.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "startlists/StartListParser.h"
#include "startlists/TData.h"
#include "support/AppWindows.h"
#include "support/DuringPrint.h"
#include "support/ImmediateHttp.h"
#include "support/PdfPages.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"

namespace {

QFont PointFont(const QString& family, int points)
{
    QFont f(family);
    f.setPointSize(points);
    return f;
}

class GuideWindow : public ::testing::Test {
protected:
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

    QTemporaryDir dir;
    QString pdf;
    ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(GuideWindow, ShowsTheGuideUnwrapped)
{
    const QStringList lines = Information->ShownLines();
    EXPECT_EQ(lines.size(), 82);
    EXPECT_EQ(lines.first(), QString::fromUtf8("Valdra för V85"));
    EXPECT_EQ(lines.last(), MakerWebSite());
    for (const QString& l : lines)
        EXPECT_LE(l.size(), 70) << l.toStdString();
}

// The guide names the site the setting gives, and no site when there is none.
TEST(GuideText, NamesTheSiteOnlyWhenOneIsSet)
{
    const QString before = MakerWebSiteAddress();
    SetMakerWebSiteAddress("https://www.valdra.se");
    QString text = GuideText();
    EXPECT_TRUE(text.contains("webbplats, www.valdra.se. Här följer"));
    EXPECT_TRUE(text.endsWith("\nValdra\nwww.valdra.se"));
    SetMakerWebSiteAddress({});
    text = GuideText();
    EXPECT_TRUE(text.contains("webbplats. Här följer")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\nValdra"));
    SetMakerWebSiteAddress(before);
}

TEST_F(GuideWindow, PrintsToPdfWithItsPitchFromThePrintFont)
{
    // Another printout left a large font on the printer; the guide's lines are
    // still spaced for the font it prints in.
    SharedPrinter::instance().setFont(PointFont("Arial", 30));
    Information->PrintFont = PointFont("Arial", 8);
    dialogs.fileNames.enqueue(pdf);
    ClickAt(Information->Button2);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(PdfPages(pdf), 2);
    EXPECT_EQ(SharedPrinter::instance().font(), Information->PrintFont);

    // A larger print font: fewer lines a page.
    QFile::remove(pdf);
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
    if (SharedPrinter::instance().printer().outputFormat() != QPrinter::PdfFormat)
        GTEST_SKIP() << "a system printer is installed here";
    Information->PrintFont = PointFont("Arial", 8);
    const QString chosen = dir.filePath("komma-igang");
    dialogs.fileNames.enqueue(chosen);
    ClickAt(Information->Button2);
    EXPECT_EQ(dialogs.filters, QStringList{"PDF-fil (*.pdf)|*.pdf"});
    EXPECT_EQ(PdfPages(chosen + ".pdf"), 2);
    EXPECT_TRUE(SharedPrinter::instance().printer().outputFileName().isEmpty());

    ClickAt(Information->Button2);  // no answer: cancelled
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
    DuringPrint([] { return Information->PanelUtskrift->isVisible(); },
                [&] {
                    acted = true;
                    ClickAt(Information->Info);  // dropped, and the focus stays
                    PressKey(Information, Qt::Key_PageDown);
                    ClickAt(Information->PanelUtskrift->KnAvbryt);
                });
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

namespace {

class PageOnClipboard : public DesktopProvider {
public:
    explicit PageOnClipboard(const QString& file)
    {
        QFile f(QStringLiteral(V85_TEST_DATA_DIR "/") + file);
        if (f.open(QIODevice::ReadOnly))
            page = QString::fromUtf8(f.readAll());
        SetDesktopProvider(this);
    }
    ~PageOnClipboard() override { SetDesktopProvider(nullptr); }
    QString clipboardText() override { return page; }
    void setClipboardText(const QString&) override {}
    bool openWebAddress(const QString&) override { return true; }
    QString page;
};

// Answers every box that opens while it lives, as a user would with the mouse,
// and notes whom each box belonged to, where it opened and whether it stayed in
// front. Where a window manager is named, it then activates that window, as
// one may on its own when a box closes.
class BoxAnswerer {
public:
    explicit BoxAnswerer(const QString& press, QWidget* handOffTo = nullptr) : press_(press), handOffTo_(handOffTo)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(0);
    }
    struct Box {
        QString text;
        QWidget* owner;
        bool staysInFront;
        // A box's title bar has the close box only.
        bool minimiseOrMaximise;
        QRect at;
    };
    QList<Box> boxes;

private:
    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        const Qt::WindowFlags f = box->windowFlags();
        boxes.append({box->text(), box->parentWidget(), f.testFlag(Qt::WindowStaysOnTopHint),
                      f.testAnyFlags(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint), OuterRect(box)});
        for (QAbstractButton* b : box->buttons())
            if (QString(b->text()).remove(QLatin1Char('&')) == press_ || box->buttons().size() == 1) {
                ClickAt(b);
                if (handOffTo_) {
                    handOffTo_->activateWindow();
                    EXPECT_TRUE(BecameActive(handOffTo_));
                }
                return;
            }
    }
    QString press_;
    QWidget* handOffTo_;
    QTimer timer_;
};

}  // namespace

namespace {

// How far apart the centres of two rectangles lie, across or down.
int Apart(const QRect& a, const QRect& b)
{
    const QPoint d = a.center() - b.center();
    return std::max(std::abs(d.x()), std::abs(d.y()));
}

// With Qt's own boxes, "Startlistor" on the main window opens the start-list
// window and its help window.
void OpenTheStartListsWithTheirHelp()
{
    EnsureWindows();
    SetDialogProvider(nullptr);
    Config.ShowStartListAtStart = 1;
    V75x->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(V75x));
    ClickAt(V75x->Button2);  // "Startlistor"
    ASSERT_TRUE(ATGBrowser->isVisible());
    ASSERT_TRUE(Data->isVisible());
}

}  // namespace

// The help window stays in front of the program's other windows. A box opens
// over the window whose command raised it, on that window's screen, and stays
// in front too while the help window shows, so it never hides behind it; the
// import's messages are centred on the screen. With the help window closed, a
// box is a plain one again.
TEST(StartListHelpWindow, BoxesOpenOverTheirWindowInFrontOfIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheStartListsWithTheirHelp());
    // Dragged to a corner, away from the middle of the screen.
    Data->move(ScreenOf(Data).available.topLeft());
    const QRect screen = ScreenOf(Data).available;
    {
        PageOnClipboard clipboard(QStringLiteral("startlist_chrome_popular.txt"));
        ASSERT_FALSE(clipboard.page.isEmpty());
        BoxAnswerer user(QStringLiteral("Ja"));
        Data->activateWindow();  // as the user's press does
        ASSERT_TRUE(BecameActive(Data));
        ClickAt(Data->Button23);  // "Läs in startlistor"
        ASSERT_FALSE(user.boxes.isEmpty());
        for (const BoxAnswerer::Box& box : user.boxes) {
            SCOPED_TRACE(box.text.toStdString());
            EXPECT_EQ(box.owner, Data);
            EXPECT_TRUE(box.staysInFront);
            EXPECT_FALSE(box.minimiseOrMaximise);
            EXPECT_TRUE(screen.contains(box.at));
            // Qt allows for a frame it guesses.
            if (box.text == StartListImport::BrowserQuestion)
                EXPECT_LE(Apart(box.at, OuterRect(Data)), 40);
            else
                EXPECT_LE(Apart(box.at, screen), 1);
        }
        EXPECT_FALSE(G.TrackName.isEmpty());
    }
    V75x->activateWindow();
    ASSERT_TRUE(BecameActive(V75x));
    {
        BoxAnswerer user(QStringLiteral("Nej"));
        ClickAt(V75x->Button10);  // "0"
        ASSERT_EQ(user.boxes.size(), 1);
        EXPECT_EQ(user.boxes[0].owner, V75x);
        EXPECT_TRUE(user.boxes[0].staysInFront);
        EXPECT_LE(Apart(user.boxes[0].at, OuterRect(V75x)), 40);
    }
    ATGBrowser->hide();
    {
        BoxAnswerer user(QStringLiteral("Nej"));
        ClickAt(V75x->Button10);
        ASSERT_EQ(user.boxes.size(), 1);
        EXPECT_EQ(user.boxes[0].owner, V75x);
        EXPECT_FALSE(user.boxes[0].staysInFront);
    }
    Data->hide();
}

// The version note comes of the main window's accord, as it shows: it opens
// over the main window, in front of the help window, also when the answer comes
// while the help window is the active one (after "Startlistor").
TEST(StartListHelpWindow, TheVersionNoteOpensOverTheMainWindowInFrontOfIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheStartListsWithTheirHelp());
    ATGBrowser->activateWindow();
    ASSERT_TRUE(BecameActive(ATGBrowser));
    ASSERT_GT(Apart(OuterRect(ATGBrowser), OuterRect(V75x)), 40);

    ImmediateHttp site(QByteArray("Version 2.5 finns nu."));
    HttpProvider* before = &Http();
    SetHttpProvider(&site);
    qputenv("V85_VERSION_URL", "https://127.0.0.1/SenasteV85.txt");
    Config.VersionNoticeCount = 0;
    {
        BoxAnswerer user(QStringLiteral("OK"));
        // The answer to the main window's showing comes now.
        StartVersionCheck(Config, V75x, [](bool) {});
        ASSERT_EQ(user.boxes.size(), 1);
        EXPECT_EQ(user.boxes[0].text, QStringLiteral("Version 2.5 finns nu."));
        EXPECT_EQ(user.boxes[0].owner, V75x);
        EXPECT_TRUE(user.boxes[0].staysInFront);
        EXPECT_LE(Apart(user.boxes[0].at, OuterRect(V75x)), 40);
    }
    SetHttpProvider(before);
    qunsetenv("V85_VERSION_URL");
    Config.VersionNoticeCount = 0;
    ATGBrowser->hide();
    Data->hide();
}

// A box opens over the window whose command raised it, on that window's screen
// and in front of the help window wherever that is; so do the boxes that follow
// it in one command. A click acts at once, while a busy window manager may
// activate the clicked window only later, or hand the activation on to another
// window as a box closes: the boxes are still the clicked one's.
TEST(StartListHelpWindow, ABoxOpensOverTheWindowOfItsCommand)
{
    EnsureWindows();
    SetDialogProvider(nullptr);
    const ScreenGeometry left = Screens()[0], right = Screens()[1];
    V75x->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(V75x));
    V75x->move(right.full.topLeft() + QPoint(500, 300));
    ATGBrowser->showModeless();
    ATGBrowser->move(left.full.topLeft() + QPoint(40, 40));  // as the user drags it
    ATGFilform->showModeless();
    ASSERT_TRUE(right.available.contains(OuterRect(ATGFilform)));
    const struct {
        const char* what;
        QWidget* window;
        QPushButton* command;
        qsizetype boxes;
        QWidget* activeBefore;
        QWidget* handOffTo;
    } cases[] = {
        {"Se kup.", V75x, V75x->Button4, 1, V75x, nullptr},                     // "Det finns inga kuponger."
        {"Spara filen", ATGFilform, ATGFilform->Button4, 2, ATGFilform, nullptr},  // "Bankod saknas.", "Inget system."
        {"Se kup. before it is active", V75x, V75x->Button4, 1, ATGBrowser, nullptr},
        {"Spara filen before it is active", ATGFilform, ATGFilform->Button4, 2, V75x, nullptr},
        {"Spara filen, handed on between its boxes", ATGFilform, ATGFilform->Button4, 2, ATGFilform, ATGBrowser},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.activeBefore->activateWindow();
        ASSERT_TRUE(BecameActive(c.activeBefore));
        BoxAnswerer user(QStringLiteral("OK"), c.handOffTo);
        ClickAt(c.command);
        ASSERT_EQ(user.boxes.size(), c.boxes);
        for (const BoxAnswerer::Box& box : user.boxes) {
            SCOPED_TRACE(box.text.toStdString());
            EXPECT_EQ(box.owner, c.window);
            EXPECT_TRUE(box.staysInFront);
            EXPECT_TRUE(right.available.contains(box.at));
            EXPECT_LE(Apart(box.at, OuterRect(c.window)), 40);
        }
    }
    ATGFilform->hide();
    ATGBrowser->hide();
}

// The print dialog opens as the boxes do: over the window it was asked from,
// and in front while the help window is open.
TEST(StartListHelpWindow, ThePrintDialogOpensInFrontOfIt)
{
    EnsureWindows();
    V75x->show();
    ClickAt(V75x->Button26);  // "Pappersk. Pdf"
    ASSERT_TRUE(Skriva->isVisible());
    struct Seen {
        bool opened = false;
        QWidget* owner = nullptr;
        bool staysInFront = false;
    };
    const auto pressPrinterButton = [] {
        Seen seen;
        QTimer::singleShot(0, [&seen] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = {true, dialog->parentWidget(), dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
            PressKey(dialog, Qt::Key_Escape);
        });
        ClickAt(Skriva->Button3);  // "Skrivare"
        return seen;
    };

    ATGBrowser->showModeless();
    Skriva->activateWindow();
    ASSERT_TRUE(BecameActive(Skriva));
    Seen seen = pressPrinterButton();
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.owner, Skriva);
    EXPECT_TRUE(seen.staysInFront);

    ATGBrowser->hide();
    Activate(Skriva);
    seen = pressPrinterButton();
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.owner, Skriva);
    EXPECT_FALSE(seen.staysInFront);
    Skriva->hide();
}
