#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <cerrno>

#include "core/FileReader.h"
#include "core/FileWriter.h"
#include "core/SharedData.h"
#include "core/TextFile.h"
#include "core/SystemModel.h"
#include "mainwindow/TATGBrowser.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "platform/Desktop.h"
#include "platform/Http.h"
#include "points/TChansvillkor.h"
#include "startlists/StartListParser.h"
#include "startlists/TData.h"
#include "startlists/TMarkeraflera.h"
#include "support/AppWindows.h"
#include "support/ScriptedClipboard.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"
#include "widgets/CellGrid.h"
#include "widgets/Colours.h"

using namespace Colours;

namespace {

QString Page(const char* file)
{
    QFile f(QStringLiteral(V85_TEST_DATA_DIR "/") + QLatin1String(file));
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << file;
    return QString::fromUtf8(f.readAll());
}

QString Name(const char* prefix, int r, int h) { return QStringLiteral("%1%2%3").arg(prefix).arg(r).arg(h); }
QString Box(int r, int g, int h) { return QStringLiteral("R%1%2%3").arg(r).arg(g).arg(h, 2, 10, QChar('0')); }

// The start numbers of a race from the top row down.
std::vector<int> Shown(int race)
{
    std::vector<int> v;
    for (int p = 1; p <= MaxStartNr; ++p)
        v.push_back(Data->HorseAtRow(race, p));
    return v;
}
std::vector<int> Own(int race) { return std::vector<int>(G.OwnOrder[race] + 1, G.OwnOrder[race] + 16); }
std::vector<int> Upto15() { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}; }

class StartListWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedData();
        Model().announceMarksCleared();
        Data->CBStreck->setChecked(true);
        Data->CBKusk->setChecked(true);
        Data->CBOdds->setChecked(false);
        G.ShowOdds = 1;
        Data->Button5Click();  // own order 1..15 everywhere, "egen"
        Data->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Data));
    }
    void TearDown() override
    {
        Data->hide();
        ATGBrowser->hide();
        Markeraflera->hide();
    }

    void Import(const char* file)
    {
        clipboard.text = Page(file);
        ClickAt(Data->Button23);
    }
    // Every start number has a named horse, so every row shows.
    void NameEveryHorse()
    {
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h)
                G.HorseName[r][h] = QStringLiteral("%1 Häst").arg(h);
        Data->FillStartListWindow();
    }
    QPoint At(CellGrid* grid, const QString& cell) { return grid->mapTo(Data, grid->cellCenter(cell)); }
    void Press(const QPoint& p, Qt::MouseButton b = Qt::LeftButton)
    {
        PressAt(Data, p, b);
    }
    void Release(const QPoint& p, Qt::MouseButton b = Qt::LeftButton)
    {
        ReleaseAt(Data, p, b);
    }
    void Drag(const QPoint& from, const QPoint& to)
    {
        Press(from);
        MoveMouseTo(Data, to);
        Release(to);
    }

    // A text shows whole within its label's width, or cut short with "…" and
    // whole in the tip that hovering shows.
    static void ExpectWholeOrCutWithTip(const QString& text, const QString& shown, const QFont& font, int width,
                                        const QString& tip, const QString& where)
    {
        const std::string at = where.toStdString();
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(shown), width) << at << ": " << shown.toStdString();
        if (shown == text) {
            EXPECT_TRUE(tip.isEmpty()) << at;
            return;
        }
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << at << ": " << shown.toStdString();
        EXPECT_TRUE(text.startsWith(shown.chopped(1))) << at << ": " << shown.toStdString();
        EXPECT_EQ(tip, text) << at;
    }
    QString TipOn(QWidget* w, const QPoint& at) { return ToolTipAt(Data, w->mapTo(Data, at)); }
    static QRect Rect(CellGrid* family, int r, int h) { return family->cell(family->indexOf(r, h)).rect; }

    void ExpectHeaderReadable(int race)
    {
        ElidingLabel* s = Data->S[race];
        const int line = 7 + 114 * race;  // the race's right line
        EXPECT_LT(s->geometry().right(), line) << race;
        // The label holds the whole header; only its painting is cut short.
        EXPECT_EQ(s->text(), G.RaceHeader[race][1]) << race;
        ExpectWholeOrCutWithTip(G.RaceHeader[race][1], s->shownText(), s->font(), s->width(),
                                TipOn(s, s->rect().center()), s->objectName());
    }
    // Every text of a shown row whole or cut short with its tip, and none runs
    // into the next: the name stops before the driver's text, the odds before
    // the group boxes, the percentage after them.
    void ExpectRowTextsReadable(int r, int h)
    {
        for (CellGrid* family : {Data->NameGrid, Data->DriverGrid, Data->BetGrid, Data->OddsGrid}) {
            const int i = family->indexOf(r, h);
            const auto& c = family->cell(i);
            if (!c.visible || c.caption.isEmpty())
                continue;
            ExpectWholeOrCutWithTip(c.caption, family->shownCaption(i), c.font, c.rect.width(),
                                    TipOn(family, family->cellCenter(i)), c.name);
        }
        const auto& name = Data->NameGrid->cell(Data->NameGrid->indexOf(r, h));
        const auto& driver = Data->DriverGrid->cell(Data->DriverGrid->indexOf(r, h));
        if (driver.visible && !driver.caption.isEmpty()) {
            const int nameEnd = name.rect.left() +
                                QFontMetrics(name.font).horizontalAdvance(Data->NameGrid->shownCaption(
                                    Data->NameGrid->indexOf(r, h)));
            EXPECT_LT(nameEnd, driver.rect.left() - 1) << name.name.toStdString();
        }
        auto box = [&](int g) { return Data->MarkBoxGrid->cell(Data->MarkBoxGrid->indexOf(r, g, h)).rect; };
        EXPECT_LT(Rect(Data->OddsGrid, r, h).right(), box(1).left()) << r << "/" << h;
        EXPECT_GT(Rect(Data->BetGrid, r, h).left(), box(4).right()) << r << "/" << h;
    }

    ScriptedDialogs dialogs;
    ScriptedClipboard clipboard;
};

}  // namespace

TEST_F(StartListWindow, ImportFillsTheWindowInBettingOrderAndSetsBothCaptions)
{
    Data->Button3Click();  // "Startnr"
    Import("startlist_chrome_popular.txt");
    EXPECT_EQ(dialogs.messages,
              (QStringList{StartListImport::NumberOrderReminder, StartListImport::DecimalsMessage}));
    EXPECT_EQ(Data->windowTitle(), QStringLiteral("Startlistor, streck och odds för  Solvalla "));
    const QString eleven(11, QLatin1Char(' '));
    EXPECT_EQ(V75x->windowTitle(), "Valdra för V85 2.4" + eleven + "Solvalla" + eleven + MakerWebSite());
    EXPECT_EQ(Data->S[1]->text(), QStringLiteral("V85-1  2140"));
    EXPECT_EQ(Data->S[8]->text(), QStringLiteral("V85-8  1640"));

    // Rows by betting percentage, highest first; the order label stays, and the
    // first betting order becomes the own order.
    EXPECT_EQ(Data->Lordning->text(), QStringLiteral("startnr"));
    EXPECT_EQ(G.OwnOrderMode, 0);
    EXPECT_EQ(G.OwnOrderSeeded, 1);
    for (int r = 1; r <= Races; ++r) {
        const std::vector<int> rows = Shown(r);
        for (int p = 1; p < MaxStartNr; ++p)
            EXPECT_GE(G.BetPercent[r][rows[p - 1]], G.BetPercent[r][rows[p]]) << r;
        EXPECT_EQ(Own(r), rows) << r;
    }
    EXPECT_EQ(Shown(1)[0], 2);

    const auto& name = Data->NameGrid->cell("H11");
    EXPECT_EQ(name.caption, QStringLiteral("1 Ålandsflickan 1"));
    EXPECT_EQ(Data->DriverGrid->cell("Ps11").caption, QStringLiteral("Kusk A1"));
    EXPECT_TRUE(Data->DriverGrid->cell("Ps11").visible);
    EXPECT_EQ(Data->BetGrid->cell("P11").caption, QStringLiteral("20%"));
    EXPECT_EQ(Data->OddsGrid->cell("O11").caption, QStringLiteral("4,58"));
    EXPECT_FALSE(Data->OddsGrid->cell("O11").visible);  // "Odds/Trend" is not ticked
    // Scratched: red and struck out.
    EXPECT_EQ(Data->NameGrid->cell("H42").foreground, Red);
    EXPECT_TRUE(Data->NameGrid->cell("H42").font.strikeOut());
    EXPECT_EQ(Data->OddsGrid->cell("O42").caption, QStringLiteral("EJ"));
    EXPECT_FALSE(name.font.strikeOut());
    // Rows of start numbers the page lacks are hidden.
    EXPECT_TRUE(Data->PanelVisible(1, 10));
    EXPECT_FALSE(Data->PanelVisible(1, 11));
    EXPECT_TRUE(Data->PanelVisible(8, 15));

    // A later import keeps the own order, and "Egen" shows it.
    const std::vector<int> own = Own(3);
    Data->Button3Click();
    G.OwnOrder[3][1] = own[1];
    G.OwnOrder[3][2] = own[0];
    Import("startlist_firefox_detailed.txt");
    EXPECT_EQ(Data->Lordning->text(), QStringLiteral("startnr"));
    EXPECT_EQ(Own(3)[0], own[1]);
    ClickAt(Data->Button5);
    EXPECT_EQ(Data->Lordning->text(), QStringLiteral("egen"));
    EXPECT_EQ(Shown(3), Own(3));
}

TEST_F(StartListWindow, RefusedImportKeepsTheRaceDayThatWasLoaded)
{
    Import("startlist_chrome_popular.txt");
    Data->FormActivate();
    const QString title = Data->windowTitle();
    const QString mainTitle = V75x->windowTitle();
    const QString pages[] = {QStringLiteral("Bana\nnågot annat\n"),
                             Page("startlist_chrome_popular.txt").replace("Avdelning 6,", "Avdelning 6 ")};
    const QStringList messages[] = {{StartListImport::SeeHowToMessage},
                                    {StartListImport::NumberOrderReminder, StartListImport::DecimalsMessage,
                                     StartListImport::RaceNotFoundMessage(6)}};
    for (int i = 0; i < 2; ++i) {
        dialogs.messages.clear();
        clipboard.text = pages[i];
        ClickAt(Data->Button23);
        EXPECT_EQ(dialogs.messages, messages[i]);
        EXPECT_EQ(G.StartListImported, 1);
        EXPECT_EQ(G.HorsePresent[1][1], 1);
        EXPECT_EQ(G.BetPercent[1][1], 20);
        Data->FormActivate();
        EXPECT_TRUE(Data->PanelVisible(1, 1));
        EXPECT_EQ(Data->BetGrid->cell("P11").caption, QStringLiteral("20%"));
        EXPECT_EQ(Data->windowTitle(), title);
        EXPECT_EQ(V75x->windowTitle(), mainTitle);
    }
}

TEST_F(StartListWindow, APageCopiedTwiceIsReadOnceAndTheUserIsTold)
{
    QStringList page = TextFile::SplitLines(Page("startlist_firefox_popular.txt"));
    // Race 8 ends after its twelfth horse, leaving room in the tables.
    const int thirteenth = static_cast<int>(page.indexOf(QStringLiteral("Månfärd 8")));
    page.erase(page.begin() + thirteenth, page.begin() + page.indexOf(QStringLiteral("Visa mer"), thirteenth));
    clipboard.text = (page + page).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    ClickAt(Data->Button23);

    EXPECT_EQ(dialogs.messages, (QStringList{StartListImport::NumberOrderReminder, StartListImport::DecimalsMessage,
                                             StartListImport::SecondPageMessage}));
    EXPECT_EQ(G.StartListImported, 1);
    EXPECT_TRUE(Data->PanelVisible(8, 12));
    EXPECT_EQ(Data->NameGrid->cell("H812").caption, QStringLiteral("12 Ljusglimt 8"));
    for (int n = 13; n <= MaxStartNr; ++n) {
        EXPECT_FALSE(Data->PanelVisible(8, n)) << n;
        EXPECT_EQ(G.HorsePresent[8][n], 0) << n;
    }
    EXPECT_EQ(Data->windowTitle(), QStringLiteral("Startlistor, streck och odds för  Solvalla "));
}

TEST_F(StartListWindow, APageCutShortAndCopiedAgainIsReadFromItsWholeCopy)
{
    // The page copied before it had loaded, cut in race 6's third horse, and again whole.
    const QStringList page = TextFile::SplitLines(Page("startlist_chrome_popular.txt"));
    const QStringList cut = page.mid(0, page.indexOf(QStringLiteral("Carlo Örn 6")) + 2);
    clipboard.text = (cut + page).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    ClickAt(Data->Button23);

    EXPECT_EQ(dialogs.messages, (QStringList{StartListImport::NumberOrderReminder, StartListImport::DecimalsMessage,
                                             StartListImport::SecondPageMessage}));
    EXPECT_EQ(G.StartListImported, 1);
    for (int n = 1; n <= MaxStartNr; ++n) {
        EXPECT_EQ(Data->PanelVisible(6, n), n <= 13) << n;
        EXPECT_EQ(G.HorsePresent[6][n], n <= 13 ? 1 : 0) << n;
    }
    EXPECT_EQ(Data->NameGrid->cell("H613").caption, QStringLiteral("13 Månfärd 6"));
    EXPECT_EQ(G.HorsePresent[7][8] + G.HorsePresent[8][15], 2);
    EXPECT_EQ(Data->windowTitle(), QStringLiteral("Startlistor, streck och odds för  Solvalla "));
}

TEST_F(StartListWindow, ActivationRefillsFromTheTables)
{
    // Before any import: captions without a track, headers empty, only marked rows.
    G.HorseGroups[2][0][7] = 3;
    Data->FormActivate();
    EXPECT_EQ(Data->windowTitle(), QStringLiteral("Startlistor, streck och odds för V85   "));
    EXPECT_TRUE(Data->S[2]->text().isEmpty());
    EXPECT_TRUE(Data->PanelVisible(2, 7));
    EXPECT_FALSE(Data->PanelVisible(2, 6));
    EXPECT_EQ(Data->BetGrid->cell("P26").caption, QStringLiteral("  0"));

    G.StartListImported = 1;
    G.TrackName = QStringLiteral("Åby");
    G.RaceDate = QStringLiteral("2026-12-12");
    G.HorseName[5][3] = QStringLiteral("3 Tösen");
    G.ScratchedFlags[5][3] = 1;
    G.OddsText[5][3] = QStringLiteral("7,10");
    G.TrendText[5][3] = QStringLiteral("+1,10");
    Data->FormActivate();
    EXPECT_EQ(Data->windowTitle(), QStringLiteral("Startlistor, streck och odds för V85   2026-12-12  Åby"));
    EXPECT_TRUE(Data->PanelVisible(5, 3));
    EXPECT_EQ(Data->NameGrid->cell("H53").foreground, Red);
    G.ScratchedFlags[5][3] = 0;
    Data->FormActivate();
    EXPECT_EQ(Data->NameGrid->cell("H53").foreground, Black);
    EXPECT_FALSE(Data->NameGrid->cell("H53").font.strikeOut());

    // "Kusk" off: no drivers, wide names; the next fill shows the drivers again
    // while the box and the widths stay.
    Data->CBKusk->setChecked(false);
    EXPECT_FALSE(Data->DriverGrid->cell("Ps53").visible);
    EXPECT_EQ(Data->NameGrid->cell("H53").rect.width(), 107);
    Data->FormActivate();
    EXPECT_TRUE(Data->DriverGrid->cell("Ps53").visible);
    EXPECT_FALSE(Data->CBKusk->isChecked());
    EXPECT_EQ(Data->NameGrid->cell("H53").rect.width(), 107);
    Data->CBKusk->setChecked(true);
    EXPECT_EQ(Data->NameGrid->cell("H53").rect.width(), 58);

    // "Växla" switches odds and trend, and the fill keeps what it switched to.
    Data->CBOdds->setChecked(true);
    EXPECT_TRUE(Data->OddsGrid->cell("O53").visible);
    EXPECT_EQ(Data->OddsGrid->cell("O53").caption, QStringLiteral("7,10"));
    ClickAt(Data->Button22);
    EXPECT_EQ(Data->OddsGrid->cell("O53").caption, QStringLiteral("+1,10"));
    Data->FormActivate();
    EXPECT_EQ(Data->OddsGrid->cell("O53").caption, QStringLiteral("+1,10"));
    EXPECT_TRUE(Data->OddsGrid->cell("O53").visible);
    ClickAt(Data->Button22);
    EXPECT_EQ(Data->OddsGrid->cell("O53").caption, QStringLiteral("7,10"));
    Data->CBStreck->setChecked(false);
    EXPECT_FALSE(Data->BetGrid->cell("P53").visible);
}

TEST_F(StartListWindow, OrderButtonsLayOutEveryRaceAndNameTheOrder)
{
    G.OddsValue[1][1] = 250;
    G.OddsValue[1][2] = 410;
    G.OddsValue[1][3] = 180;
    G.BetPercent[6][4] = 30;
    struct Case {
        QPushButton* button;
        const char* label;
        int mode;
    };
    ClickAt(Data->Button17);
    EXPECT_EQ(Data->Lordning->text(), QStringLiteral("odds"));
    EXPECT_EQ(G.OwnOrderMode, 0);
    EXPECT_EQ(Shown(1), (std::vector<int>{3, 1, 2, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4}));
    Data->CaptureDisplayRanking();
    EXPECT_EQ(G.DisplayRank[1][3], 1);
    EXPECT_EQ(G.DisplayRank[1][4], 15);

    ClickAt(Data->Button2);
    EXPECT_EQ(Data->Lordning->text(), QStringLiteral("streck"));
    EXPECT_EQ(Shown(6)[0], 4);
    EXPECT_EQ(Shown(1), Upto15());
    // That first betting order became the own order.
    EXPECT_EQ(Own(6)[0], 4);

    ClickAt(Data->Button3);
    EXPECT_EQ(Data->Lordning->text(), QStringLiteral("startnr"));
    EXPECT_EQ(Shown(6), Upto15());

    ClickAt(Data->Button5);
    EXPECT_EQ(Data->Lordning->text(), QStringLiteral("egen"));
    EXPECT_EQ(G.OwnOrderMode, 1);
    EXPECT_EQ(Shown(6), Own(6));
}

TEST_F(StartListWindow, ShowBoxAtStartWritesTheSettingsFile)
{
    const QString file = Config.DataFolder + QStringLiteral("Startruta.txt");
    Data->CBStartruta->setChecked(true);
    for (bool show : {false, true}) {
        ClickAt(Data->CBStartruta);
        EXPECT_EQ(Config.ShowStartListAtStart, show ? 1 : 0);
        QStringList lines;
        ASSERT_TRUE(TextFile::Read(file, FileReader::AnySize, lines));
        EXPECT_EQ(lines, QStringList{show ? QStringLiteral("Visa ruta.") : QStringLiteral("Visa ej ruta.")});
    }
}

// A setting that cannot be saved is no setting: the box goes back to what
// the next start reads, and the file keeps it.
TEST_F(StartListWindow, ShowBoxAtStartGoesBackWhenItCannotBeSaved)
{
    const QString file = Config.DataFolder + QStringLiteral("Startruta.txt");
    for (const bool saved : {true, false}) {
        Data->CBStartruta->setChecked(!saved);
        ClickAt(Data->CBStartruta);  // written: the saved setting
        ASSERT_EQ(Config.ShowStartListAtStart, saved ? 1 : 0);
        QStringList before;
        ASSERT_TRUE(TextFile::Read(file, FileReader::AnySize, before));

        FileWriter::SetFaultForTesting(FileWriter::Fault{FileWriter::Step::Write, 0, ENOSPC});
        dialogs.messages.clear();
        ClickAt(Data->CBStartruta);
        FileWriter::SetFaultForTesting(std::nullopt);
        EXPECT_EQ(Data->CBStartruta->isChecked(), saved) << saved;
        EXPECT_EQ(Config.ShowStartListAtStart, saved ? 1 : 0) << saved;
        EXPECT_EQ(dialogs.messages, QStringList{FileWriter::FailureText(file, ENOSPC, true)}) << saved;
        QStringList after;
        ASSERT_TRUE(TextFile::Read(file, FileReader::AnySize, after));
        EXPECT_EQ(after, before) << saved;
    }
}

TEST_F(StartListWindow, HelpButtonsOpenTheirWindows)
{
    ClickAt(Data->Button19);
    EXPECT_TRUE(ATGBrowser->isVisible());
    ClickAt(Data->Button20);
    EXPECT_TRUE(Markeraflera->isVisible());
    EXPECT_EQ(Markeraflera->windowTitle(), QStringLiteral("Hur man markerar flera på samma gång."));
    EXPECT_FALSE(Data->KnViktigt->isVisible());
    ClickAt(Data->Button1);
    EXPECT_FALSE(Data->isVisible());
}

TEST_F(StartListWindow, DragOverGroupBoxesMarksTheRectangle)
{
    NameEveryHorse();
    // Left press on race 3 row 2, group A; release over race 5 row 4.
    Press(At(Data->MarkBoxGrid, Box(3, 1, 2)));
    Release(At(Data->MarkBoxGrid, Box(5, 3, 4)));
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            EXPECT_EQ(G.HorseGroups[r][0][h], (r >= 3 && r <= 5 && h >= 2 && h <= 4) ? 1 : 0) << r << " " << h;
    EXPECT_EQ(Data->Rectangle.EndRace, 5);
    EXPECT_EQ(Data->Rectangle.EndRow, 4);
    EXPECT_EQ(Data->MarkBoxGrid->cell("R4103").background, Fuchsia);

    // The opposite drag over the same rectangle with group B moves them all into B.
    Press(At(Data->MarkBoxGrid, Box(5, 2, 4)));
    Release(At(Data->MarkBoxGrid, Box(3, 2, 2)));
    for (int r = 3; r <= 5; ++r)
        for (int h = 2; h <= 4; ++h)
            EXPECT_EQ(G.HorseGroups[r][0][h], 2);

    // A press that takes its horse out of B: B horses leave, others move into B,
    // unmarked ones stay unmarked. Rows are display rows.
    G.BetPercent[3][6] = 50;
    Data->Button2Click();
    ASSERT_EQ(Shown(3), (std::vector<int>{6, 2, 3, 4, 5, 1, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    Data->MarkBoxMouseDown(3, 1, 5);  // horse 5 into A
    Data->MarkBoxMouseUp(Qt::LeftButton, At(Data->MarkBoxGrid, Box(3, 1, 5)));
    Press(At(Data->MarkBoxGrid, Box(3, 2, 3)));    // row 3, out of B
    Release(At(Data->MarkBoxGrid, Box(3, 2, 1)));  // row 6
    const int expected[] = {0, 0, 2, 0, 0, 2, 0};  // horses 1..6
    for (int h = 1; h <= 6; ++h)
        EXPECT_EQ(G.HorseGroups[3][0][h], expected[h]) << h;
}

TEST_F(StartListWindow, RectangleEdgesHiddenRowsAndOtherButtons)
{
    NameEveryHorse();
    // Released far left and far down: race 1 and row 15.
    Press(At(Data->MarkBoxGrid, Box(2, 4, 13)));
    Release(QPoint(2, 620));
    EXPECT_EQ(Data->Rectangle.EndRace, 1);
    EXPECT_EQ(Data->Rectangle.EndRow, 15);
    for (int h = 1; h <= MaxStartNr; ++h) {
        EXPECT_EQ(G.HorseGroups[1][0][h], h >= 13 ? 4 : 0) << h;
        EXPECT_EQ(G.HorseGroups[2][0][h], h >= 13 ? 4 : 0) << h;
    }
    // Hidden rows inside the rectangle are skipped.
    G.HorsePresent[2][9] = 0;
    Data->SetPanelVisible(2, 9, false);
    Press(At(Data->MarkBoxGrid, Box(2, 4, 7)));
    Release(At(Data->MarkBoxGrid, Box(2, 1, 13)));
    for (int h = 7; h <= 13; ++h)
        EXPECT_EQ(G.HorseGroups[2][0][h], h == 9 ? 0 : 4) << h;

    // A right press takes no hold: its release counts from the box it lands on.
    Press(At(Data->MarkBoxGrid, Box(6, 3, 2)), Qt::RightButton);
    Release(At(Data->MarkBoxGrid, Box(8, 3, 9)), Qt::RightButton);
    for (int r = 6; r <= 8; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            EXPECT_EQ(G.HorseGroups[r][0][h], r == 6 && h == 2 ? 3 : 0) << r << " " << h;
    // A release with no press before it does nothing.
    Data->MarkBoxMouseUp(Qt::LeftButton, At(Data->MarkBoxGrid, Box(8, 3, 9)));
    EXPECT_EQ(G.HorseGroups[8][0][2], 0);
}

TEST_F(StartListWindow, DraggingRowsEditsTheOwnOrder)
{
    NameEveryHorse();
    auto panel = [](int r, int h) { return Name("Panel", r, h); };
    // Races 1-5: a drop lands the row above the row dropped on.
    Drag(At(Data->PanelGrid, panel(3, 2)), At(Data->NameGrid, Name("H", 3, 7)));
    EXPECT_EQ(Own(3), (std::vector<int>{1, 3, 4, 5, 6, 2, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(Shown(3), Own(3));
    EXPECT_EQ(Data->DragPanelCode, 32);
    // Races 6-8: below the top line of the part hit, below the row dropped on.
    Drag(At(Data->NameGrid, Name("H", 7, 2)), At(Data->BetGrid, Name("P", 7, 7)));
    EXPECT_EQ(Own(7), (std::vector<int>{1, 3, 4, 5, 6, 7, 2, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(Shown(7), Own(7));
    Drag(At(Data->PanelGrid, panel(7, 11)), At(Data->MarkBoxGrid, Box(7, 2, 15)));
    EXPECT_EQ(Shown(7)[14], 11);

    // Across races: the race-2 row at position 3 onto row 9 of race 6 moves in race 2.
    Drag(At(Data->PanelGrid, panel(2, 3)), At(Data->BetGrid, Name("P", 6, 9)));
    EXPECT_EQ(Own(2), (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9, 3, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(Own(6), Upto15());
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Pressing and releasing in place moves nothing.
    Press(At(Data->PanelGrid, panel(4, 5)));
    Release(At(Data->PanelGrid, panel(4, 5)));
    EXPECT_EQ(Own(4), Upto15());

    // Another order shown: every drop is refused.
    Data->Button3Click();
    Drag(At(Data->PanelGrid, panel(4, 5)), At(Data->PanelGrid, panel(4, 9)));
    Drag(At(Data->PanelGrid, panel(4, 5)), At(Data->PanelGrid, panel(4, 5)) + QPoint(20, 0));
    EXPECT_EQ(dialogs.messages,
              (QStringList{"Klicka först på \"Egen\" ordning!", "Klicka först på \"Egen\" ordning!"}));
    EXPECT_EQ(Own(4), Upto15());

    // Between rows or outside the grid nothing happens.
    dialogs.messages.clear();
    Data->Button5Click();
    Drag(At(Data->PanelGrid, panel(4, 5)), QPoint(400, 560));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(Own(4), Upto15());
}

TEST_F(StartListWindow, HiddenPointsColumnReadsAPointsFileAndOrdersByIt)
{
    const QString dir = TestLocalAppData();
    const QString file = dir + QStringLiteral("/poang.str");
    QStringList lines;
    for (int i = 1; i <= 129; ++i)
        lines << QString::number(i <= 120 ? (i * 7) % 100 : 0);
    lines[15 * 4 + 8] = QStringLiteral("100");  // race 5, horse 9
    ASSERT_TRUE(TextFile::Write(file, lines));

    dialogs.fileNames.enqueue(dir + QStringLiteral("/poang.txt"));  // the extension becomes .str
    Data->Button12Click();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(G.StartListPoints[5][9], 100);
    EXPECT_EQ(G.StartListPoints[1][3], 21);
    Data->Button11Click();
    EXPECT_EQ(Data->Lordning->text(), QStringLiteral("poäng"));
    EXPECT_EQ(Shown(5)[0], 9);

    dialogs.fileNames.enqueue(dir + QStringLiteral("/saknas.str"));
    Data->Button12Click();
    EXPECT_EQ(dialogs.messages, QStringList{"Filen " + dir + "/saknas.str finns ej."});

    // The file is read as the points editor reads it: a damaged one, or one
    // cut short, changes nothing and the message names it.
    const QStringList whole = lines;
    const struct {
        const char* what;
        QStringList lines;
        QString reason;
    } damaged[] = {
        {"a line that is no number", [&] { QStringList l = whole; l[0] = "55"; l[20] = "x"; return l; }(),
         QString::fromUtf8("Rad 21 är inget heltal: \"x\".")},
        {"a points line out of range", [&] { QStringList l = whole; l[0] = "55"; l[119] = "101"; return l; }(),
         QString::fromUtf8("Rad 120 ska vara mellan 0 och 100: \"101\".")},
        {"a switch line out of range", [&] { QStringList l = whole; l[0] = "55"; l[124] = "2"; return l; }(),
         QString::fromUtf8("Rad 125 ska vara mellan 0 och 1: \"2\".")},
        {"120 lines only", [&] { QStringList l = whole.mid(0, 120); l[0] = "55"; return l; }(),
         QString::fromUtf8("Filen har bara 120 rader av 129.")},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(TextFile::Write(file, c.lines));
        dialogs.messages.clear();
        dialogs.fileNames.enqueue(file);
        Data->Button12Click();
        EXPECT_EQ(dialogs.messages, QStringList{FileReader::DamagedText(file, c.reason)});
        EXPECT_EQ(G.StartListPoints[1][1], 7);
        EXPECT_EQ(G.StartListPoints[5][9], 100);
    }
}

// A share outside 0..100 is an unreadable percentage: the message, the text as
// the page has it, and no points from it in the points editor's fill.
TEST_F(StartListWindow, PercentagesOutsideTheWholeAreUnreadableAndGiveNoPoints)
{
    QString page = Page("startlist_chrome_popular.txt");
    ASSERT_EQ(page.count(QStringLiteral("20,48%")), 1);  // race 1, horses 1 and 2
    ASSERT_EQ(page.count(QStringLiteral("33,85%")), 1);
    page.replace(QStringLiteral("20,48%"), QStringLiteral("-5%"));
    page.replace(QStringLiteral("33,85%"), QStringLiteral("300%"));
    clipboard.text = page;
    ClickAt(Data->Button23);
    ASSERT_EQ(G.StartListImported, 1);
    EXPECT_EQ(dialogs.messages.count(StartListImport::PercentMessage), 2);
    EXPECT_EQ(G.BetPercent[1][1], 0);
    EXPECT_EQ(G.BetPercent[1][2], 0);
    EXPECT_EQ(G.BetPercent[1][3], 6);
    EXPECT_EQ(Data->BetGrid->cell("P11").caption, QStringLiteral("-5%"));
    EXPECT_EQ(Data->BetGrid->cell("P12").caption, QStringLiteral("300%"));

    ClickAt(Open(V75x)->Button14);  // "Poängvillkor"
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Chansvillkor));
    const int c = G.CurrentPointsCondition;
    G.PointsConditionValues[1][1][c] = 50;
    G.PointsConditionValues[1][2][c] = 50;
    ClickAt(Chansvillkor->Button5);  // "Streckförd."
    EXPECT_EQ(G.PointsConditionValues[1][1][c], 0);
    EXPECT_EQ(G.PointsConditionValues[1][2][c], 0);
    EXPECT_EQ(G.PointsConditionValues[1][3][c], 6);
    Chansvillkor->hide();
}

// After an import every name, driver, percentage, odds and mark box of a row
// lies inside its row, and every row inside its race's column: the captions,
// clipped to their cells, never run into a neighbour.
TEST_F(StartListWindow, EveryRowTextStaysInsideItsRowAndRace)
{
    Import("startlist_chrome_popular.txt");
    for (int r = 1; r <= Races; ++r) {
        const QRect column(7 + 114 * (r - 1), 22, 115, 468);  // between the race lines
        for (int h = 1; h <= MaxStartNr; ++h) {
            const QRect row = Data->PanelGrid->cell(Data->PanelGrid->indexOf(r, h)).rect;
            EXPECT_TRUE(column.contains(row)) << r << "/" << h;
            for (CellGrid* family : {Data->NameGrid, Data->DriverGrid, Data->BetGrid, Data->OddsGrid, Data->PointsGrid})
                EXPECT_TRUE(row.contains(family->cell(family->indexOf(r, h)).rect))
                    << family->objectName().toStdString() << " " << r << "/" << h;
            for (int g = 1; g <= Groups; ++g)
                EXPECT_TRUE(row.contains(Data->MarkBoxGrid->cell(Data->MarkBoxGrid->indexOf(r, g, h)).rect));
        }
    }
}

// A page's texts after an import: every header, name, driver, percentage and
// odds shows whole, or cut short with "…" and whole on hovering.
TEST_F(StartListWindow, ImportedTextsShowWholeOrCutShortWithTheWholeOnHovering)
{
    Data->CBOdds->setChecked(true);
    Import("startlist_chrome_popular.txt");
    auto expectAllReadable = [this] {
        for (int r = 1; r <= Races; ++r) {
            ExpectHeaderReadable(r);
            for (int h = 1; h <= MaxStartNr; ++h)
                if (Data->PanelVisible(r, h))
                    ExpectRowTextsReadable(r, h);
        }
    };
    expectAllReadable();
    // The page's names are longer than a name label: they run up to the driver.
    const int h11 = Data->NameGrid->indexOf(1, 1);
    EXPECT_GT(Rect(Data->NameGrid, 1, 1).width(), 58);
    EXPECT_NE(Data->NameGrid->shownCaption(h11), G.HorseName[1][1]);

    // Without drivers the names take the whole row and show whole.
    Data->CBKusk->setChecked(false);
    EXPECT_EQ(Rect(Data->NameGrid, 1, 1).width(), 107);
    EXPECT_EQ(Data->NameGrid->shownCaption(h11), G.HorseName[1][1]);
    expectAllReadable();
    // The next fill shows the drivers again: the names give them room.
    Data->FormActivate();
    EXPECT_TRUE(Data->DriverGrid->cell("Ps11").visible);
    expectAllReadable();
}

// Texts longer than a row can hold: a name grows up to the driver, or over the
// whole row when there is no driver; the header over its race's column; what
// still does not fit is cut short. A shorter text later gets its own place back.
TEST_F(StartListWindow, LongTextsTakeTheRoomTheRowHasAndAreCutShortBeyondIt)
{
    const QString longHeader = QStringLiteral("V85-3 Bronsdivisionen  2140");
    struct Row {
        const char* name;
        const char* driver;
        const char* percent;
        const char* odds;
    } rows[] = {
        {"1 Kronprinsessans Guldregn Exp", "Örjan Kihlström", "100%", "105,32"},
        {"2 Åsahjälten Express", "", "45%", "4,58"},
        {"3 Ek", "B Goop", "7%", "12,10"},
        {"10 Järnsida", "B Goop", "7%", "12,10"},
        {"5 Ek", "Örjan Kihlström", "7%", "12,10"},
    };
    for (int h = 1; h <= 5; ++h) {
        G.HorseName[2][h] = QString::fromUtf8(rows[h - 1].name);
        G.DriverName[2][h] = QString::fromUtf8(rows[h - 1].driver);
        G.BetPercentText[2][h] = QString::fromUtf8(rows[h - 1].percent);
        G.OddsText[2][h] = QString::fromUtf8(rows[h - 1].odds);
        G.HorsePresent[2][h] = 1;
    }
    const QString thirty = G.HorseName[2][1];
    ASSERT_EQ(thirty.size(), 30);
    G.RaceHeader[3][1] = longHeader;
    G.RaceHeader[7][1] = QStringLiteral("V85-7 Gulddivisionen  2640");
    G.RaceHeader[4][1] = QStringLiteral("V85-4  1640");
    Data->CBOdds->setChecked(true);
    Data->FormActivate();

    const int left = Data->PanelLeft(2, 1);
    const QFontMetrics name(Data->NameGrid->cell("H21").font);
    ASSERT_GT(name.horizontalAdvance(G.HorseName[2][2]), 70);
    ASSERT_LT(name.horizontalAdvance(G.HorseName[2][2]), 107);
    struct Expect {
        int h;
        int nameWidth;
        bool nameWhole;
    } expects[] = {{1, 66, false}, {2, 107, true}, {3, 58, true}, {5, 58, true}};
    for (const Expect& e : expects) {
        const QRect r = Rect(Data->NameGrid, 2, e.h);
        EXPECT_EQ(r.left(), left + 1) << e.h;
        EXPECT_EQ(r.width(), e.nameWidth) << e.h;
        EXPECT_EQ(Data->NameGrid->shownCaption(Data->NameGrid->indexOf(2, e.h)) == G.HorseName[2][e.h], e.nameWhole)
            << e.h;
        ExpectRowTextsReadable(2, e.h);
    }
    // A long driver beside a long name stays in its place; beside a short name
    // it takes the room the name leaves and shows whole.
    EXPECT_EQ(Rect(Data->DriverGrid, 2, 1).left(), left + 70);
    EXPECT_LT(Rect(Data->DriverGrid, 2, 5).left(), left + 70);
    EXPECT_EQ(Data->DriverGrid->shownCaption(Data->DriverGrid->indexOf(2, 5)), G.DriverName[2][5]);
    EXPECT_EQ(TipOn(Data->NameGrid, Data->NameGrid->cellCenter("H21")), thirty);
    EXPECT_EQ(TipOn(Data->DriverGrid, Data->DriverGrid->cellCenter("Ps21")), QStringLiteral("Örjan Kihlström"));
    // Marking sets a name in bold, and a bold name may need the room beside it.
    QFont bold = Data->NameGrid->cell("H24").font;
    bold.setBold(true);
    ASSERT_LE(name.horizontalAdvance(G.HorseName[2][4]), 58);
    ASSERT_GT(QFontMetrics(bold).horizontalAdvance(G.HorseName[2][4]), 58);
    ASSERT_LE(QFontMetrics(bold).horizontalAdvance(G.HorseName[2][4]), 66);
    EXPECT_EQ(Rect(Data->NameGrid, 2, 4).width(), 58);
    ClickCell(Data->MarkBoxGrid, Box(2, 1, 4));
    EXPECT_EQ(Rect(Data->NameGrid, 2, 4).width(), 66);
    ExpectRowTextsReadable(2, 4);
    EXPECT_EQ(Data->NameGrid->shownCaption(Data->NameGrid->indexOf(2, 4)), G.HorseName[2][4]);
    // Percentage and odds widen and show whole; short ones keep their places.
    for (CellGrid* family : {Data->BetGrid, Data->OddsGrid}) {
        EXPECT_EQ(family->shownCaption(family->indexOf(2, 1)), family->cell(family->indexOf(2, 1)).caption);
        EXPECT_GT(Rect(family, 2, 1).width(), Rect(family, 2, 3).width());
    }
    EXPECT_EQ(Rect(Data->BetGrid, 2, 3), QRect(left + 83, Data->PanelTop(2, 3) + 14, 21, 12));
    EXPECT_EQ(Rect(Data->OddsGrid, 2, 3), QRect(left + 6, Data->PanelTop(2, 3) + 15, 25, 11));

    // Headers: a long one starts at its label's left and runs to the race's
    // line, cut short; a short one keeps its centred label.
    for (int k : {3, 7}) {
        ExpectHeaderReadable(k);
        EXPECT_TRUE(Data->S[k]->shownText().endsWith(QChar(0x2026))) << k;
        EXPECT_EQ(Data->S[k]->geometry().left(), k == 7 ? 735 : 52 + 114 * (k - 1));
        EXPECT_EQ(Data->S[k]->geometry().right(), 7 + 114 * k - 2);
        EXPECT_EQ(Data->S[k]->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    }
    EXPECT_EQ(TipOn(Data->S[3], Data->S[3]->rect().center()), longHeader);
    ExpectHeaderReadable(4);
    EXPECT_EQ(Data->S[4]->geometry(), QRect(52 + 114 * 3, 8, 62, 14));
    EXPECT_EQ(Data->S[4]->alignment(), Qt::AlignCenter);

    // The next day's short texts get the places of the layout back.
    G.HorseName[2][1] = QStringLiteral("1 Ek");
    G.BetPercentText[2][1] = QStringLiteral("5%");
    G.OddsText[2][1] = QStringLiteral("3,10");
    G.RaceHeader[3][1] = QStringLiteral("V85-3  2140");
    Data->FormActivate();
    EXPECT_EQ(Rect(Data->NameGrid, 2, 1).width(), 58);
    EXPECT_EQ(Rect(Data->BetGrid, 2, 1).width(), 21);
    EXPECT_EQ(Rect(Data->OddsGrid, 2, 1).width(), 25);
    EXPECT_EQ(Data->S[3]->geometry(), QRect(52 + 228, 8, 62, 14));
    EXPECT_TRUE(TipOn(Data->NameGrid, Data->NameGrid->cellCenter("H21")).isEmpty());
    EXPECT_TRUE(TipOn(Data->S[3], Data->S[3]->rect().center()).isEmpty());
}
