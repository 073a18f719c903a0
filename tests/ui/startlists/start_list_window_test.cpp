#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <cerrno>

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
    f.open(QIODevice::ReadOnly);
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
        QTest::mousePress(Data->windowHandle(), b, {}, p);
    }
    void Release(const QPoint& p, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseRelease(Data->windowHandle(), b, {}, p);
    }
    void Drag(const QPoint& from, const QPoint& to)
    {
        Press(from);
        QTest::mouseMove(Data->windowHandle(), to);
        Release(to);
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
        ASSERT_TRUE(TextFile::Read(file, lines));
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
        ASSERT_TRUE(TextFile::Read(file, before));

        FileWriter::SetFaultForTesting(FileWriter::Fault{FileWriter::Step::Write, 0, ENOSPC});
        dialogs.messages.clear();
        ClickAt(Data->CBStartruta);
        FileWriter::SetFaultForTesting(std::nullopt);
        EXPECT_EQ(Data->CBStartruta->isChecked(), saved) << saved;
        EXPECT_EQ(Config.ShowStartListAtStart, saved ? 1 : 0) << saved;
        EXPECT_EQ(dialogs.messages, QStringList{FileWriter::FailureText(file, ENOSPC, true)}) << saved;
        QStringList after;
        ASSERT_TRUE(TextFile::Read(file, after));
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

    // A bad line stops the reading; what came before it stays.
    lines[20] = QStringLiteral("x");
    lines[0] = QStringLiteral("55");
    ASSERT_TRUE(TextFile::Write(file, lines));
    dialogs.messages.clear();
    dialogs.fileNames.enqueue(file);
    Data->Button12Click();
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(G.StartListPoints[1][1], 55);
    EXPECT_EQ(G.StartListPoints[5][9], 100);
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

    ClickAt(V75x->Button14);  // "Poängvillkor"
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
