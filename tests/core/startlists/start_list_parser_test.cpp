/*
 * Drives ReadStartListText with saved browser pages and edited copies of them, then checks the
 * race-day tables it writes, the messages it shows and how often it asks which browser the text
 * came from. The fixture resets SharedData before each test, and Recorder stands in for the user
 * interface through the import's hooks. RaceTables and RaceDay flatten every table an import
 * writes into one string list, so a whole import can be compared with another or with the state
 * before a refused one. Page edits such as a cut at a horse, a race heading or a shrunk filler
 * build the damaged, doubled and short texts. A fuzz round and direct tests of the percentage and
 * odds readers close the file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <random>
#include <utility>

#include "core/SharedData.h"
#include "core/TextFile.h"
#include "startlists/StartListParser.h"

using namespace StartListImport;

namespace {

// If the file cannot be opened, a failure is recorded but reading goes on, so the test continues
// with an empty list of lines.
QStringList PageLines(const char* file)
{
    QFile f(QStringLiteral(V85_TEST_DATA_DIR "/") + QLatin1String(file));
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing " << file;
    return TextFile::SplitLines(QString::fromUtf8(f.readAll()));
}

// Every line, the last one included, ends in a newline, as in a pasted page.
QString Text(const QStringList& lines) { return lines.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

// Records what the import shows and answers its browser question.
struct Recorder {
    // The messages are kept in the order the import shows them, which the tests compare exactly.
    QStringList messages;
    int questions = 0;
    // An empty answer acts as a closed question; the cases below expect such a page to be refused.
    std::optional<Browser> answer = Browser::Chrome;  // none: the question is closed
    // The hooks capture this Recorder. Read builds fresh hooks on each call, so rec can be
    // replaced by a new Recorder between reads.
    Hooks hooks()
    {
        Hooks h;
        h.showMessage = [this](const QString& m) { messages << m; };
        h.askBrowser = [this] {
            ++questions;
            return answer;
        };
        return h;
    }
};

class StartListImportTest : public ::testing::Test {
protected:
    // Each test starts from reset tables. Tests that read several times call InitGlobalData again
    // themselves.
    void SetUp() override { InitGlobalData(d, 1); }

    Outcome Read(const QStringList& lines) { return ReadStartListText(d, Text(lines), rec.hooks()); }
    // A page of a form below, read alone: in its view, with twelve horses in race 8.
    Outcome ReadAlone(const QStringList& page, bool simple)
    {
        // The checks below hold for pages made by FormPage, whose race 8 ends after its twelfth
        // horse.
        const Outcome out = Read(page);
        EXPECT_EQ(out.simpleView, simple);
        EXPECT_EQ(out.horses[8], 12);
        return out;
    }

    SharedData d{10};
    Recorder rec;
};

// Index of the first line equal to text.
int LineOf(const QStringList& lines, const QString& text) { return static_cast<int>(lines.indexOf(text)); }

// The horse count of each race 1..8 in the saved pages; entry 0 is unused.
const int kHorses[9] = {0, 10, 12, 12, 9, 11, 13, 8, 15};

}  // namespace

TEST_F(StartListImportTest, ReadsBothBrowsersInBothViews)
{
    struct Page {
        const char* file;
        Browser browser;
        bool detailed;
    };
    const Page pages[] = {
        {"startlist_chrome_popular.txt", Browser::Chrome, false},
        {"startlist_chrome_detailed.txt", Browser::Chrome, true},
        {"startlist_firefox_popular.txt", Browser::Firefox, false},
        {"startlist_firefox_detailed.txt", Browser::Firefox, true},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.file);
        // A reset and a new Recorder per page keep one browser's reading from showing in the next
        // page's checks.
        InitGlobalData(d, 1);
        rec = Recorder();
        const Outcome out = Read(PageLines(page.file));
        const bool chrome = page.browser == Browser::Chrome;

        ASSERT_TRUE(out.accepted);
        EXPECT_EQ(out.browser, page.browser);
        EXPECT_FALSE(out.simpleView);
        // Every saved page has its track heading, so the browser is found without asking.
        EXPECT_EQ(rec.questions, 0);
        // The reminder, then one message for the percentage with a single decimal.
        EXPECT_EQ(rec.messages, (QStringList{NumberOrderReminder, DecimalsMessage}));
        EXPECT_EQ(d.BetPercentLoaded, 1);
        EXPECT_EQ(d.StartListImported, 1);
        EXPECT_EQ(d.TrackName, QStringLiteral("Solvalla"));
        EXPECT_EQ(d.RaceHeader[1][1], QStringLiteral("V85-1  2140"));
        EXPECT_EQ(d.RaceHeader[8][1], QStringLiteral("V85-8  1640"));
        for (int k = 1; k <= Races; ++k) {
            EXPECT_EQ(out.horses[k], kHorses[k]) << k;
            for (int n = 1; n <= MaxStartNr; ++n)
                EXPECT_EQ(d.HorsePresent[k][n], n <= kHorses[k] ? 1 : 0) << k << " " << n;
        }

        struct Horse {
            int race, nr;
            const char* name;
            const char* driver;
            int percent;
            const char* percentText;
            const char* trend;
            const char* oddsText;
            int odds;
            int scratched;
        };
        // On Chrome's detailed page the driver's line carries the trainer in brackets, so that is
        // the expected text there.
        const QString d11 = chrome && page.detailed ? QStringLiteral("Kusk A1 (Tränare 1)") : QStringLiteral("Kusk A1");
        // A null text or a negative number leaves that field unchecked for the horse. An odds
        // value of 99999 is what ReadOdds returns for text it cannot read.
        const Horse horses[] = {
            {1, 1, "1 Ålandsflickan 1", nullptr, 20, "20%", "-1,20", "4,58", 458, 0},
            {2, 3, nullptr, nullptr, 10, "10%", nullptr, nullptr, -1, 0},
            {2, 4, nullptr, nullptr, 9, "9%", nullptr, nullptr, -1, 0},
            {3, 1, nullptr, nullptr, 7, "7%", nullptr, nullptr, -1, 0},
            {3, 12, "12 Ljusglimt 3", "Kusk C12", 18, "18%", "+0,80", "29,73", 2973, 0},
            {5, 2, nullptr, nullptr, 0, "", nullptr, nullptr, -1, 0},
            {6, 6, nullptr, nullptr, 1, "1%", nullptr, nullptr, -1, 0},
            {7, 1, nullptr, nullptr, -1, nullptr, nullptr, "5,5", 99999, 0},
            {7, 2, nullptr, nullptr, -1, nullptr, nullptr, "EJ", 99999, 0},
            {8, 15, "15 Östanvind 8", "Kusk H15", 0, "0%", "-0,30", "40,91", 4091, 0},
            // Scratched: Chrome writes EJ for the trend and shows EJ for the odds;
            // Firefox leaves the trend empty (the line below becomes the trend) or
            // writes EJ below it, and keeps the odds.
            {4, 2, "2 Bästa Blixten 4", "Kusk D2", 14, "14%", chrome ? "" : "EJ", chrome ? "EJ" : "9,60", 960, 1},
            {6, 3, "3 Carlo Örn 6", "Kusk F3", 2, "2%", chrome ? "" : "+1,30", chrome ? "EJ" : "13,65", 1365, 1},
        };
        for (const Horse& h : horses) {
            SCOPED_TRACE(testing::Message() << "race " << h.race << " nr " << h.nr);
            if (h.name) {
                EXPECT_EQ(d.HorseName[h.race][h.nr], QString::fromUtf8(h.name));
            }
            // Chrome's detailed page adds the trainer to every driver, so the bare driver names
            // are checked only on the other pages.
            if (h.driver && !(chrome && page.detailed)) {
                EXPECT_EQ(d.DriverName[h.race][h.nr], QString::fromUtf8(h.driver));
            }
            if (h.percent >= 0) {
                EXPECT_EQ(d.BetPercent[h.race][h.nr], h.percent);
            }
            if (h.percentText) {
                EXPECT_EQ(d.BetPercentText[h.race][h.nr], QString::fromUtf8(h.percentText));
            }
            if (h.trend) {
                EXPECT_EQ(d.TrendText[h.race][h.nr], QString::fromUtf8(h.trend));
            }
            if (h.oddsText) {
                EXPECT_EQ(d.OddsText[h.race][h.nr], QString::fromUtf8(h.oddsText));
            }
            if (h.odds >= 0) {
                EXPECT_EQ(d.OddsValue[h.race][h.nr], h.odds);
            }
            EXPECT_EQ(d.ScratchedFlags[h.race][h.nr], h.scratched);
        }
        EXPECT_EQ(d.DriverName[1][1], d11);
        // Firefox: a horse block that starts with an empty line has its name one line lower.
        EXPECT_EQ(d.HorseName[1][5], QStringLiteral("5 Eldfänger 1"));
        EXPECT_EQ(d.DriverName[1][5], chrome && page.detailed ? QStringLiteral("Kusk A5 (Tränare 5)")
                                                              : QStringLiteral("Kusk A5"));
    }
}

namespace {

// Every race-day table of race k.
QStringList RaceTables(const SharedData& d, int k)
{
    // Header lines first, then nine fields for each start number from 0 to MaxStartNr. Slot 0 is
    // included, so stray writes there show up too.
    QStringList all;
    for (const QString& h : d.RaceHeader[k])
        all << h;
    for (int n = 0; n <= MaxStartNr; ++n)
        all << d.HorseName[k][n] << d.DriverName[k][n] << d.BetPercentText[k][n] << d.OddsText[k][n]
            << d.TrendText[k][n] << QString::number(d.BetPercent[k][n]) << QString::number(d.OddsValue[k][n])
            << QString::number(d.ScratchedFlags[k][n]) << QString::number(d.HorsePresent[k][n]);
    return all;
}

// Every race-day table an import writes, to see that a refused one changes none.
QStringList RaceDay(const SharedData& d)
{
    // Race 0 is included alongside races 1..Races, together with the track name and both import
    // flags.
    QStringList all{d.TrackName, QString::number(d.BetPercentLoaded), QString::number(d.StartListImported)};
    for (int k = 0; k <= Races; ++k)
        all << RaceTables(d, k);
    return all;
}

}  // namespace

TEST_F(StartListImportTest, RefusedPagesSayWhyAndKeepTheRaceDayThatWasLoaded)
{
    const QStringList page = PageLines("startlist_chrome_popular.txt");
    // Removes only the first line equal to the given text.
    auto without = [&page](const QString& line) {
        QStringList l = page;
        l.removeAt(LineOf(l, line));
        return l;
    };
    auto replaced = [&page](const QString& line, const QString& by) {
        QStringList l = page;
        l[LineOf(l, line)] = by;
        return l;
    };
    struct Case {
        const char* what;
        QStringList lines;
        QStringList messages;
        int questions;
        std::optional<Browser> answer = Browser::Chrome;
    };
    // The empty text has no track heading, so the browser question is asked once before the text
    // is refused. Replacing the heading line "Bana" with "Banor" has the same effect on a whole
    // page.
    const Case cases[] = {
        {"empty clipboard", {}, {SeeHowToMessage}, 1},
        {"no game selection", without(QStringLiteral("Välj dag, bana och spel")), {SeeHowToMessage}, 0},
        {"another game", replaced(QStringLiteral("V85, Bana Solvalla"), QStringLiteral("V86, Bana Solvalla")),
         {WrongGameMessage, SeeHowToMessage}, 0},
        {"one race only", without(QStringLiteral("Avdelning 2")), {AllRacesMessage, NumberOrderReminder, SeeHowToMessage},
         0},
        {"browser question closed", replaced(QStringLiteral("Bana"), QStringLiteral("Banor")), {SeeHowToMessage}, 1,
         std::nullopt},
        {"Chrome page answered as Firefox", replaced(QStringLiteral("Bana"), QStringLiteral("Banor")),
         {NumberOrderReminder, SimpleViewMessage, RaceNotFoundMessage(1)}, 1, Browser::Firefox},
        {"race 5 without its start", replaced(QStringLiteral("Avdelning 5,"), QStringLiteral("Avdelning 5")),
         {NumberOrderReminder, RaceNotFoundMessage(5)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InitGlobalData(d, 1);
        // Each case starts with a race day that was loaded, so the check below shows that the
        // refused text left it as it was.
        ASSERT_TRUE(Read(page).accepted);
        const QStringList loaded = RaceDay(d);
        rec = Recorder();
        rec.answer = c.answer;
        EXPECT_FALSE(Read(c.lines).accepted);
        EXPECT_EQ(rec.messages, c.messages);
        EXPECT_EQ(rec.questions, c.questions);
        EXPECT_EQ(RaceDay(d), loaded);
        // The flag set by the earlier good import must survive the refusal.
        EXPECT_EQ(d.StartListImported, 1);
    }
}

namespace {

// The page with race 8 ending after its twelfth horse, so that the tables have
// room for horses that do not belong to it. As many filler lines below the
// track line keep the page's length, and so its view.
QStringList WithTwelveInRace8(QStringList lines)
{
    // The thirteenth horse's block runs up to the next "Visa mer" and is cut away. The same number
    // of filler lines then go in below the track line, so the page keeps its length. For example,
    // cutting 20 lines inserts 20 "Spelförslag" lines.
    const int thirteenth = LineOf(lines, QStringLiteral("Månfärd 8"));
    const int end = static_cast<int>(lines.indexOf(QStringLiteral("Visa mer"), thirteenth));
    lines.erase(lines.begin() + thirteenth, lines.begin() + end);
    for (int i = thirteenth; i < end; ++i)
        lines.insert(LineOf(lines, QStringLiteral("Bana")) + 1, QStringLiteral("Spelförslag"));
    return lines;
}

// Every page form: each browser's popular and detailed list, and the simple
// list (as short as the popular page without its filler).
struct Form {
    // file is read; other is the other browser's page of the same view; simple marks the form
    // whose filler lines are all removed.
    const char* file;
    const char* other;  // the other browser's page of the same view
    bool simple;        // the filler cut away: too few lines for odds and trend
};
// The last two forms are the popular pages without their filler, short enough to be read in the
// simple view.
const Form kForms[] = {
    {"startlist_chrome_popular.txt", "startlist_firefox_popular.txt", false},
    {"startlist_chrome_detailed.txt", "startlist_firefox_detailed.txt", false},
    {"startlist_firefox_popular.txt", "startlist_chrome_popular.txt", false},
    {"startlist_firefox_detailed.txt", "startlist_chrome_detailed.txt", false},
    {"startlist_chrome_popular.txt", "startlist_firefox_popular.txt", true},
    {"startlist_firefox_popular.txt", "startlist_chrome_popular.txt", true},
};

// A page of the form with room in race 8 for horses that are not its own.
QStringList FormPage(const Form& form, const char* file)
{
    // The form's simple flag is applied even when file names the other browser's page, so both
    // pages of a pair share one view.
    QStringList page = WithTwelveInRace8(PageLines(file));
    if (form.simple)
        page.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("Spelförslag")); });
    return page;
}

}  // namespace

TEST_F(StartListImportTest, TextWithASecondPageIsReadUpToWhereTheSecondBegins)
{
    for (const Form& form : kForms) {
        const QStringList once = FormPage(form, form.file);
        InitGlobalData(d, 1);
        rec = Recorder();
        const Outcome single = ReadAlone(once, form.simple);
        ASSERT_TRUE(single.accepted) << form.file;
        const QStringList onceRead = RaceDay(d);
        const QStringList onceMessages = rec.messages;

        // The whole page again, as a second ctrl+V gives; the page from its
        // race 1 on; the other browser's page, whose races start otherwise.
        const bool chrome = single.browser == Browser::Chrome;
        // Chrome heads race 1 with a comma after the number and Firefox without one.
        const QString race1 = chrome ? QStringLiteral("Avdelning 1,") : QStringLiteral("Avdelning 1");
        const std::pair<const char*, QStringList> seconds[] = {
            {"whole page", once},
            {"from race 1", once.mid(LineOf(once, race1))},
            {"other browser", PageLines(chrome ? "startlist_firefox_popular.txt" : "startlist_chrome_popular.txt")}};
        for (const auto& [what, second] : seconds) {
            SCOPED_TRACE(testing::Message() << form.file << (form.simple ? " simple" : "") << ", then " << what);
            InitGlobalData(d, 1);
            rec = Recorder();
            // The second copy directly follows the first, as two pastes in a row would give.
            const Outcome twice = Read(once + second);
            ASSERT_TRUE(twice.accepted);
            EXPECT_EQ(twice.horses[8], 12);
            EXPECT_EQ(twice.simpleView, form.simple);
            EXPECT_EQ(RaceDay(d), onceRead);
            // A second page adds exactly one message at the end and changes no table.
            EXPECT_EQ(rec.messages, onceMessages + QStringList{SecondPageMessage});
        }
    }
}

namespace {

// The page copied before it had loaded: cut inside a race's third horse, or its first.
QStringList CutInRace(const QStringList& page, int race, const char* horse = "Carlo Örn")
{
    // Keeps everything up to the line after "<horse> <race>", so the copy breaks inside that
    // horse's block.
    return page.mid(0, LineOf(page, QStringLiteral("%1 %2").arg(QString::fromUtf8(horse)).arg(race)) + 2);
}

// A selection that began at a race's heading (Chrome heads race 1 with one line only).
QStringList FromRace(const QStringList& page, int race)
{
    const QString heading = QStringLiteral("Avdelning %1").arg(race);
    const int at = LineOf(page, heading);
    // Chrome heads race 1 with the comma form only, so that form is the fallback when the plain
    // heading is missing.
    return page.mid(at >= 0 ? at : LineOf(page, heading + QLatin1Char(',')));
}

// Another day's page: other horses at another track.
QStringList AnotherDay(QStringList page)
{
    // The regular expression matches lines that end in a space and a race digit 1-8 but do not
    // begin with "Avdelning ", and prefixes them with "Ny ". The track name is changed as well.
    static const QRegularExpression horse(QStringLiteral("^(?!Avdelning )(.+ [1-8])$"));
    for (QString& line : page) {
        line.replace(horse, QStringLiteral("Ny \\1"));
        line.replace(QStringLiteral("Solvalla"), QStringLiteral("Åby"));
    }
    return page;
}

}  // namespace

TEST_F(StartListImportTest, TextWithSeveralCopiesIsReadFromItsFirstWholeOne)
{
    for (const Form& form : kForms) {
        const QStringList page = FormPage(form, form.file);
        const QStringList otherBrowser = FormPage(form, form.other);
        // Each reading follows another day's, whose names stay beyond the page's horses.
        const QStringList before = AnotherDay(page);
        InitGlobalData(d, 1);
        Read(before);
        rec = Recorder();
        const Outcome alone = ReadAlone(page, form.simple);
        ASSERT_TRUE(alone.accepted) << form.file;
        const QStringList aloneRead = RaceDay(d);
        std::vector<QStringList> aloneRaces;
        for (int k = 0; k <= Races; ++k)
            aloneRaces.push_back(RaceTables(d, k));
        const QStringList aloneMessages = rec.messages;

        struct Case {
            QString what;
            QStringList text;
            bool read = true;  // false: no whole copy, refused
        };
        std::vector<Case> cases;
        // The first copy stops right after its track line and so holds no race at all.
        cases.push_back(
            {"cut above race 1, then the page", page.mid(0, LineOf(page, QStringLiteral("Bana")) + 1) + page});
        for (int k = 1; k <= Races; ++k)
            cases.push_back({QStringLiteral("cut in race %1, then the page").arg(k), CutInRace(page, k) + page});
        cases.push_back({"the page, then its races 5-8", page + FromRace(page, 5)});
        cases.push_back({"the page, then another day's from race 2", page + FromRace(AnotherDay(page), 2)});
        cases.push_back({"the page, then itself cut in race 8", page + CutInRace(page, 8)});
        cases.push_back({"cut in race 8, then the page from its game selection",
                         CutInRace(page, 8) + page.mid(LineOf(page, QStringLiteral("Välj dag, bana och spel")))});
        cases.push_back(
            {"the other browser's page cut in race 3, then the page", CutInRace(otherBrowser, 3) + page});
        cases.push_back(
            {"cut in race 3, cut in race 8, then the page", CutInRace(page, 3) + CutInRace(page, 8) + page});
        // These three texts never hold one copy from its top through race 8, so they must be
        // refused with the tables unchanged.
        cases.push_back({"cut in race 6, then from race 2", CutInRace(page, 6) + FromRace(page, 2), false});
        cases.push_back({"cut in race 8, then from race 1", CutInRace(page, 8) + FromRace(page, 1), false});
        cases.push_back({"cut at race 8's first horse, then races 2-6",
                         CutInRace(page, 8, "Ålandsflickan") + FromRace(CutInRace(page, 7), 2), false});

        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << form.file << (form.simple ? " simple" : "") << ": "
                                            << c.what.toStdString());
            InitGlobalData(d, 1);
            Read(before);
            const QStringList loaded = RaceDay(d);
            rec = Recorder();
            const Outcome out = Read(c.text);
            // Every text here contains the page's own track heading, so the browser is never asked
            // for.
            EXPECT_EQ(rec.questions, 0);
            if (!c.read) {
                EXPECT_FALSE(out.accepted);
                EXPECT_EQ(rec.messages, (QStringList{NumberOrderReminder, NoWholePageMessage}));
                EXPECT_EQ(RaceDay(d), loaded);
                continue;
            }
            ASSERT_TRUE(out.accepted);
            // The expected messages are those of the page read alone plus one second-page message.
            EXPECT_EQ(rec.messages, aloneMessages + QStringList{SecondPageMessage});
            EXPECT_EQ(out.browser, alone.browser);
            EXPECT_EQ(out.simpleView, alone.simpleView);
            for (int k = 1; k <= Races; ++k) {
                EXPECT_EQ(out.horses[k], alone.horses[k]) << "race " << k;
                EXPECT_EQ(RaceTables(d, k), aloneRaces[k]) << "race " << k;
            }
            EXPECT_EQ(RaceDay(d), aloneRead);
        }
    }
}

TEST_F(StartListImportTest, AHorseNamedLikeAMarkerIsAHorse)
{
    // Names the reader looks for as a page's top, a race's heading (a lower race
    // and the same race again) and the track heading that tells the browser.
    struct Name {
        const char* was;
        const char* is;
        int race, nr;
    };
    // The replacement names are a page top, a lower race's heading, the same race's heading and
    // the track heading line.
    const Name names[] = {{"Carlo Örn 8", "ÖverBlick", 8, 3},
                          {"Dimmans Dröm 5", "Avdelning 2", 5, 4},
                          {"Bästa Blixten 6", "Avdelning 6", 6, 2},
                          {"Bästa Blixten 2", "Bana", 2, 2}};
    for (const Form& form : kForms) {
        SCOPED_TRACE(testing::Message() << form.file << (form.simple ? " simple" : ""));
        const QStringList page = FormPage(form, form.file);
        InitGlobalData(d, 1);
        rec = Recorder();
        const Outcome plain = Read(page);
        ASSERT_TRUE(plain.accepted);
        const QStringList plainRead = RaceDay(d);
        const QStringList plainMessages = rec.messages;

        QStringList named = page;
        for (const Name& n : names)
            named[LineOf(named, QString::fromUtf8(n.was))] = QString::fromUtf8(n.is);
        // Without the page's own track heading the only line "Bana" is the horse's.
        QStringList unheaded = named;
        // LineOf finds the page's own track heading first, because it comes before race 2. After
        // the change, the only "Bana" line left is the horse's.
        unheaded[LineOf(unheaded, QStringLiteral("Bana"))] = QStringLiteral("Banor");
        const std::pair<const char*, QStringList> texts[] = {
            {"alone", named}, {"twice", named + named}, {"without the track heading", unheaded}};
        for (const auto& [what, text] : texts) {
            SCOPED_TRACE(what);
            InitGlobalData(d, 1);
            rec = Recorder();
            // The question is answered with the browser found in the plain reading, so the
            // unheaded text is read the same way.
            rec.answer = plain.browser;
            const Outcome out = Read(text);
            ASSERT_TRUE(out.accepted);
            EXPECT_EQ(rec.questions, text.contains(QStringLiteral("Banor")) ? 1 : 0);
            // Only the doubled text is longer than the page, and it alone adds the second-page
            // message.
            EXPECT_EQ(rec.messages, text.size() > page.size() ? plainMessages + QStringList{SecondPageMessage}
                                                                : plainMessages);
            for (const Name& n : names) {
                EXPECT_EQ(d.HorseName[n.race][n.nr], QStringLiteral("%1 %2").arg(n.nr).arg(QString::fromUtf8(n.is)));
                // Putting the old names back lets the whole race day be compared with the plain
                // reading.
                d.HorseName[n.race][n.nr] = QStringLiteral("%1 %2").arg(n.nr).arg(QString::fromUtf8(n.was));
            }
            EXPECT_EQ(RaceDay(d), plainRead);
        }
    }
}

TEST_F(StartListImportTest, LineCountsDecideCompletenessAndTheSimpleView)
{
    // A page of one race: the fewest lines that pass the page checks.
    QStringList small = PageLines("startlist_chrome_popular.txt");
    // The page is cut just after the race 2 heading, and both the suggestion block and race 1's
    // horses from "Carlo Örn 1" on are removed, leaving fewer than 50 lines.
    const int race2 = LineOf(small, QStringLiteral("Avdelning 2"));
    small = small.mid(0, race2 + 1);
    small.erase(small.begin() + LineOf(small, QStringLiteral("Spelförslag 1 - Tipsrad och kommentar")),
                small.begin() + LineOf(small, QStringLiteral("Avdelning 1,")));
    small.erase(small.begin() + LineOf(small, QStringLiteral("Carlo Örn 1")),
                small.begin() + LineOf(small, QStringLiteral("Visa mer")));
    ASSERT_LT(small.size(), 50);
    auto padded = [&small](int total) {
        QStringList l = small;
        // Lines above the overview line count here and are cut away afterwards.
        while (l.size() < total)
            l.prepend(QStringLiteral("Meny"));
        return l;
    };
    // At 50 lines the text is refused with the how-to message alone, before any race is looked
    // for.
    Read(padded(50));
    EXPECT_EQ(rec.messages, QStringList{SeeHowToMessage});
    // 51 lines pass the length check; the page then lacks the other races.
    rec = Recorder();
    // At 51 lines the length check passes, the page reads as the simple view, and race 2 is not
    // found.
    EXPECT_FALSE(Read(padded(51)).accepted);
    EXPECT_EQ(rec.messages, (QStringList{NumberOrderReminder, SimpleViewMessage, RaceNotFoundMessage(2)}));

    // The views with odds and trend give longer pages: 1100 lines (Chrome) or
    // 1200 (Firefox) counted from the overview line.
    struct Case {
        const char* file;
        int lines;
        bool simple;
    };
    const Case cases[] = {
        {"startlist_chrome_popular.txt", 1099, true},
        {"startlist_chrome_popular.txt", 1100, false},
        {"startlist_firefox_popular.txt", 1199, true},
        {"startlist_firefox_popular.txt", 1200, false},
    };
    for (const Case& c : cases) {
        QStringList l = PageLines(c.file);
        // Lines are counted from the "ÖverBlick" line, so anything above it does not count.
        const int top = LineOf(l, QStringLiteral("ÖverBlick"));
        // Filler below the track line is removed one line at a time until exactly c.lines remain
        // from the top. One line fewer than 1100 (Chrome) or 1200 (Firefox) turns the view simple.
        while (l.size() - top > c.lines)
            l.removeAt(LineOf(l, QStringLiteral("Bana")) + 1);  // the filler below the track line
        rec = Recorder();
        const Outcome o = Read(l);
        EXPECT_TRUE(o.accepted) << c.file;
        EXPECT_EQ(o.simpleView, c.simple) << c.file << " " << c.lines;
        EXPECT_EQ(rec.messages.contains(SimpleViewMessage), c.simple) << c.file << " " << c.lines;
        // These are the whole pages, so race 8 has all fifteen horses.
        EXPECT_EQ(o.horses[8], 15) << c.file;
    }
}

TEST_F(StartListImportTest, BrowserFromTheLineAboveTheTrackHeadingOrByAsking)
{
    const QStringList page = PageLines("startlist_chrome_popular.txt");
    const int bana = LineOf(page, QStringLiteral("Bana"));
    struct Case {
        const char* above;  // nullptr: no track heading line at all
        std::optional<Browser> answer;
        std::optional<Browser> browser;  // none: the page is not read
        int questions;
    };
    // The line above the track heading decides the browser: "ab" and an empty line read as
    // Firefox, "abc" as Chrome. Without the heading, the question decides.
    const Case cases[] = {
        {"ab", Browser::Chrome, Browser::Firefox, 0},
        {"abc", Browser::Firefox, Browser::Chrome, 0},
        {"", Browser::Chrome, Browser::Firefox, 0},
        {nullptr, Browser::Chrome, Browser::Chrome, 1},
        {nullptr, Browser::Firefox, Browser::Firefox, 1},
        {nullptr, std::nullopt, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        QStringList l = page;
        if (c.above)
            l[bana - 1] = QString::fromUtf8(c.above);
        else
            l[bana] = QStringLiteral("Banor");
        rec = Recorder();
        rec.answer = c.answer;
        const Outcome out = Read(l);
        EXPECT_EQ(rec.questions, c.questions);
        // A Chrome page read as Firefox finds no start of race 1, and a closed
        // question reads nothing.
        const bool read = c.browser == Browser::Chrome;
        EXPECT_EQ(out.accepted, read) << (c.above ? c.above : "asked");
        if (read) {
            EXPECT_EQ(out.horses[1], 10);
        } else {
            // The last message tells the two refusals apart: race 1 not found after a Firefox
            // reading, the how-to message after a closed question.
            EXPECT_EQ(rec.messages.last(), c.browser ? RaceNotFoundMessage(1) : SeeHowToMessage);
        }
    }
}

TEST_F(StartListImportTest, StartNumbersArePositionsAndANewPageKeepsOldNames)
{
    QStringList page = PageLines("startlist_chrome_popular.txt");
    ASSERT_TRUE(Read(page).accepted);

    // Race 3 without its last two horses, and race 8 with a sixteenth.
    const int race3Last = LineOf(page, QStringLiteral("Ljusglimt 3"));
    // Each horse takes six lines: name, trainer, driver, percent, trend and odds. The cut runs
    // from six lines above the twelfth horse's name to the end of its block, so horses 11 and 12
    // go.
    page.erase(page.begin() + race3Last - 6, page.begin() + race3Last + 6);
    const int race8Last = LineOf(page, QStringLiteral("Östanvind 8"));
    // A sixteenth six-line block goes in directly after the fifteenth horse.
    page.insert(race8Last + 6, QStringLiteral("Sextonde 8"));
    page.insert(race8Last + 7, QStringLiteral("Tränare 16"));
    page.insert(race8Last + 8, QStringLiteral("Kusk H16"));
    page.insert(race8Last + 9, QStringLiteral("3,00%"));
    page.insert(race8Last + 10, QStringLiteral("+0,10"));
    page.insert(race8Last + 11, QStringLiteral("9,90"));
    rec = Recorder();
    const Outcome out = Read(page);
    ASSERT_TRUE(out.accepted);
    EXPECT_EQ(out.horses[3], 10);
    for (int n : {11, 12}) {
        EXPECT_EQ(d.HorsePresent[3][n], 0);
        EXPECT_EQ(d.BetPercent[3][n], 0);
    }
    // Horse 12 is absent now, yet its name stays from the earlier page.
    EXPECT_EQ(d.HorseName[3][12], QStringLiteral("12 Ljusglimt 3"));
    // The tables hold fifteen horses; the sixteenth is left unread.
    EXPECT_EQ(out.horses[8], 15);
    EXPECT_EQ(d.HorseName[8][15], QStringLiteral("15 Östanvind 8"));
    // Neither the 0 slots nor start number 16 receive a percentage.
    EXPECT_EQ(d.BetPercent[0][0] + d.BetPercent[8][16], 0);
    EXPECT_TRUE(d.HorseName[8][0].isEmpty());
}

TEST(StartListReading, PercentagesAndOdds)
{
    struct PercentCase {
        const char* line;
        Percentage::Status status;
        int value;
        const char* text;
    };
    // Two decimals are rounded half up to a whole percent, so 9,50 gives 10 and 9,49 gives 9.
    // Other decimal forms give DecimalsUnreadable with an empty text, while a whole number that
    // cannot be read keeps its line as the text. Only 0..100 is read, so 100,49 rounds to 100 and
    // is kept, but 100,50 would round to 101 and is refused.
    const PercentCase percents[] = {
        {"9,50%", Percentage::Read, 10, "10%"},  {"9,49%", Percentage::Read, 9, "9%"},
        {"12,49%", Percentage::Read, 12, "12%"}, {"12,50%", Percentage::Read, 13, "13%"},
        {"0,50%", Percentage::Read, 1, "1%"},    {"99,99%", Percentage::Read, 100, "100%"},
        {"12%", Percentage::Read, 12, "12%"},    {"7%", Percentage::Read, 7, "7%"},
        {"12,5%", Percentage::DecimalsUnreadable, 0, ""},
        {",5%", Percentage::DecimalsUnreadable, 0, ""},
        {"x,50%", Percentage::DecimalsUnreadable, 0, ""},
        {"99999999999,00%", Percentage::DecimalsUnreadable, 0, ""},
        {"12 %", Percentage::WholeUnreadable, 0, "12 %"},
        {"%", Percentage::WholeUnreadable, 0, "%"},
        {"V85%", Percentage::WholeUnreadable, 0, "V85%"},
        // Outside 0..100: no share of the pool, whichever form.
        {"0%", Percentage::Read, 0, "0%"},       {"100%", Percentage::Read, 100, "100%"},
        {"-5%", Percentage::WholeUnreadable, 0, "-5%"},
        {"101%", Percentage::WholeUnreadable, 0, "101%"},
        {"300%", Percentage::WholeUnreadable, 0, "300%"},
        {"-5,00%", Percentage::DecimalsUnreadable, 0, ""},
        {"100,50%", Percentage::DecimalsUnreadable, 0, ""},
        {"100,49%", Percentage::Read, 100, "100%"},
    };
    for (const PercentCase& c : percents) {
        const Percentage p = ReadPercentage(QString::fromUtf8(c.line));
        EXPECT_EQ(p.status, c.status) << c.line;
        EXPECT_EQ(p.value, c.value) << c.line;
        EXPECT_EQ(p.text, QString::fromUtf8(c.text)) << c.line;
    }

    struct OddsCase {
        const char* line;
        int value;
    };
    // Exactly two decimals give the odds times 100, for example 3,40 gives 340. Any other form,
    // including EJ and the empty line, gives 99999.
    const OddsCase odds[] = {
        {"12,34", 1234}, {"3,40", 340}, {"1,00", 100}, {"123,45", 12345}, {"EJ", 99999},
        {"", 99999},     {"5,5", 99999}, {"1,234", 99999}, {"ab,cd", 99999}, {"99999999,99", 99999},
    };
    for (const OddsCase& c : odds)
        EXPECT_EQ(ReadOdds(QString::fromUtf8(c.line)), c.value) << c.line;
}

// Any text at all: the import ends, keeps inside its tables, and what it
// reports agrees with the tables.
TEST(StartListReading, SurvivesGarbageAndDamagedPages)
{
    static SharedData d(10);
    // The vocabulary mixes the markers the reader looks for with near-misses and malformed
    // numbers.
    const QStringList vocabulary = {
        "ÖverBlick", "Bana", "Välj dag, bana och spel", "V85, Bana Solvalla", "Avdelning 1", "Avdelning 1,",
        "Avdelning 2", "Avdelning 2,", "Avdelning 3", "Avdelning 8", "Avdelning 8,", "Avdelning 9", "EJ", "%",
        "12,34%", ",%", "7%", "x)", ")", "", "a", "ab", "12,34", "1,2", "-5,00%", "99999999999%"};
    const QStringList pages[] = {PageLines("startlist_chrome_popular.txt"),
                                 PageLines("startlist_firefox_detailed.txt")};
    // A fixed seed makes every round repeatable, and a failing round is identified by its number.
    std::mt19937 rng(85);
    auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto randomLine = [&] {
        if (below(3) == 0) {
            QString s;
            // Up to seven characters, each either printable ASCII from 32 to 126 or a code point
            // from 0xC0 to 0xFF.
            for (int i = below(8); i > 0; --i)
                s += QChar(below(2) ? 32 + below(95) : 0xC0 + below(64));
            return s;
        }
        return vocabulary[below(static_cast<int>(vocabulary.size()))];
    };

    for (int round = 0; round < 400; ++round) {
        QStringList lines;
        if (round % 2 == 0) {
            // Even rounds are random lines, up to 1999 of them on every tenth round and up to 299
            // otherwise. Odd rounds damage a real page.
            for (int i = below(round % 10 == 0 ? 2000 : 300); i > 0; --i)
                lines << randomLine();
        } else {
            // A real page with lines removed, doubled, inserted and replaced.
            lines = pages[below(2)];
            for (int i = below(40) + 1; i > 0; --i) {
                const int at = below(static_cast<int>(lines.size()));
                switch (below(4)) {
                case 0: lines.removeAt(at); break;
                case 1: lines.insert(at, lines[at]); break;
                case 2: lines.insert(at, randomLine()); break;
                default: lines[at] = randomLine(); break;
                }
            }
        }
        const QString separators[] = {"\n", "\r\n", "\r"};
        // One separator is drawn per text, so newline, CR LF and lone CR texts are all read.
        const QString text = lines.join(separators[below(3)]);

        InitGlobalData(d, 1);
        Recorder rec;
        const std::optional<Browser> answers[] = {Browser::Chrome, Browser::Firefox, std::nullopt};
        rec.answer = answers[below(3)];
        const QStringList before = RaceDay(d);
        const Outcome out = ReadStartListText(d, text, rec.hooks());
        // A refused text must leave every race-day table as it was.
        if (!out.accepted) {
            ASSERT_EQ(RaceDay(d), before) << round;
            continue;
        }

        ASSERT_EQ(d.StartListImported, 1) << round;
        // An accepted text must agree with its own report: start numbers up to the reported count
        // are present and no others, every scratched flag is 0 or 1, and the 0 and 16 slots stay
        // empty.
        for (int k = 1; k <= Races; ++k) {
            ASSERT_GE(out.horses[k], 0);
            ASSERT_LE(out.horses[k], MaxStartNr);
            for (int n = 1; n <= MaxStartNr; ++n) {
                ASSERT_EQ(d.HorsePresent[k][n], n <= out.horses[k] ? 1 : 0) << round;
                ASSERT_TRUE(d.ScratchedFlags[k][n] == 0 || d.ScratchedFlags[k][n] == 1);
            }
            ASSERT_EQ(d.HorsePresent[k][0] + d.HorsePresent[k][16] + d.BetPercent[k][16], 0);
        }
        for (int n = 0; n <= 16; ++n)
            ASSERT_EQ(d.HorsePresent[0][n], 0);
    }
}
