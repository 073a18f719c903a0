#include "startlists/StartListParser.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "core/Characters.h"
#include "core/ListedTables.h"
#include "core/SharedData.h"
#include "core/TextFile.h"
#include "reduction/SmartReduction.h"

namespace StartListImport {

namespace {

// Fewer lines than this after the top is cut is the simple list view.
constexpr int ChromeFullViewLines = 1100;
constexpr int FirefoxFullViewLines = 1200;
// A race's header lines below its heading; its horses come after them.
constexpr int HeaderLines = 14;

// The page's first line, and its game selection: lines of the page's top.
const QString Overview = QStringLiteral("ÖverBlick");
const QString GameSelection = QStringLiteral("Välj dag, bana och spel");

using Sink = std::function<void(const QString&)>;

class Page {
public:
    explicit Page(QStringList lines) : lines_(std::move(lines)) {}

    int count() const { return static_cast<int>(lines_.size()); }
    QString at(int i) const { return i >= 0 && i < count() ? lines_[i] : QString(); }
    bool hasPercent(int i) const { return at(i).contains(QLatin1Char('%')); }

    // The first line at or after from that equals text; -1 when none.
    int find(int from, const QString& text, int to = -1) const
    {
        for (int i = qMax(from, 0); i < (to < 0 ? count() : qMin(to, count())); ++i)
            if (lines_[i] == text)
                return i;
        return -1;
    }
    int findStartingWith(int from, const QString& text) const
    {
        for (int i = qMax(from, 0); i < count(); ++i)
            if (lines_[i].startsWith(text))
                return i;
        return -1;
    }
    // Lines begin..end-1, read as a text of their own.
    Page slice(int begin, int end) const { return Page(lines_.mid(begin, end - begin)); }

private:
    QStringList lines_;
};

QString RaceLine(int race) { return QStringLiteral("Avdelning %1").arg(race); }
QString RaceStart(int race, Browser browser)
{
    return browser == Browser::Chrome ? RaceLine(race) + QLatin1Char(',') : RaceLine(race);
}

// The race whose heading a line is, in either browser's form; 0 for any other line.
int HeadingRace(const QString& line)
{
    const QString head = QStringLiteral("Avdelning ");
    if (!line.startsWith(head) || line.size() > head.size() + 2)
        return 0;
    const int race = line.mid(head.size(), 1).toInt();
    if (race < 1 || race > Races)
        return 0;
    return line == RaceLine(race) || line == RaceStart(race, Browser::Chrome) ? race : 0;
}

// One copy of the page in the text: from the page's top, or from a race heading
// that comes out of order, to where the next copy begins.
struct Copy {
    int begin = 0;
    int end = 0;
    bool fromTop = true;  // begins at the text's start or at a line of the page's top
    // The lines of race k's heading (Chrome heads a race with two); -1 when the copy lacks it.
    int heading[Races + 1];
    int headingEnd[Races + 1];

    Copy()
    {
        std::fill(std::begin(heading), std::end(heading), -1);
        std::fill(std::begin(headingEnd), std::end(headingEnd), -1);
    }

    bool holdsEveryRace() const { return std::all_of(heading + 1, heading + Races + 1, [](int l) { return l >= 0; }); }
    // The start marker of race k in this browser, counted from the copy's begin; -1 when none.
    int start(int k, Browser browser, const Page& text) const
    {
        if (heading[k] < 0)
            return -1;
        const int at = text.find(heading[k], RaceStart(k, browser), headingEnd[k]);
        return at < 0 ? -1 : at - begin;
    }
    // Where what follows race k begins: the next race's heading, or the copy's end.
    int after(int k) const
    {
        for (int j = k + 1; j <= Races; ++j)
            if (heading[j] >= 0)
                return heading[j];
        return end;
    }
};

// The copies of the page that the text holds. A line of the page's top that
// the copy has already had or that comes after its races have begun, or a race
// heading that does not come after the one before it (a race again, a lower
// race), begins a copy. A line where a horse's name stands (below the race's
// header, three or four lines above a percentage line) is a name, whatever it
// reads. The lines above the first copy's overview line are no part of the page.
std::vector<Copy> SplitIntoCopies(const Page& text)
{
    std::vector<Copy> copies(1);
    int race = 0;  // the last race headed in the current copy
    int held = 0;  // the lines of the page's top that the current copy has had, one bit each
    auto begin = [&](int line, bool fromTop) {
        copies.back().end = line;
        copies.emplace_back();
        copies.back().begin = line;
        copies.back().fromTop = fromTop;
        race = 0;
        held = 0;
    };
    for (int i = 0; i < text.count(); ++i) {
        Copy& copy = copies.back();
        if (race > 0 && i > copy.heading[race] + HeaderLines && (text.hasPercent(i + 3) || text.hasPercent(i + 4)))
            continue;
        const QString line = text.at(i);
        const int top = line == Overview ? 1 : line == GameSelection ? 2 : 0;
        if (top != 0) {
            if (race > 0 || (held & top) != 0)
                begin(i, true);
            else if (copies.size() == 1 && line == Overview)
                copy.begin = i;
            held |= top;
            continue;
        }
        const int k = HeadingRace(line);
        if (k == 0)
            continue;
        if (k == race && i == copy.headingEnd[k]) {
            ++copy.headingEnd[k];
            continue;
        }
        if (k <= race)
            begin(i, false);
        race = k;
        copies.back().heading[k] = i;
        copies.back().headingEnd[k] = i + 1;
    }
    copies.back().end = text.count();
    return copies;
}

// The browser that copied a page, told by the line above the track heading of
// the page's top; none when the top has no track heading.
std::optional<Browser> BrowserOf(const Page& text, const Copy& copy)
{
    int top = copy.end;
    for (int k = Races; k >= 1; --k)
        if (copy.heading[k] >= 0)
            top = copy.heading[k];
    // Firefox leaves a near-empty line above the track heading.
    const int bana = text.find(copy.begin + 1, QStringLiteral("Bana"), top);
    if (bana < 0)
        return std::nullopt;
    return text.at(bana - 1).size() < 3 ? Browser::Firefox : Browser::Chrome;
}

struct Reader {
    SharedData& d;
    const Page& page;
    Browser browser;
    const Sink& message;

    void readHorse(int race, int nr, int p, bool detailed) const
    {
        QString nameLine, driverLine;
        if (browser == Browser::Chrome) {
            nameLine = page.at(detailed ? p - 4 : p - 3);
            driverLine = page.at(p - 1);
        } else {
            const int nameAt = page.at(p - 4).isEmpty() ? p - 3 : p - 4;
            nameLine = page.at(nameAt);
            driverLine = page.at(nameAt + 1);
        }
        d.HorseName[race][nr] = QString::number(nr) + QLatin1Char(' ') + nameLine;
        d.DriverName[race][nr] = driverLine;
        d.HorsePresent[race][nr] = 1;

        const Percentage pct = ReadPercentage(page.at(p));
        d.BetPercent[race][nr] = pct.value;
        d.BetPercentText[race][nr] = pct.text;
        if (pct.status == Percentage::DecimalsUnreadable)
            message(DecimalsMessage);
        else if (pct.status == Percentage::WholeUnreadable)
            message(PercentMessage);

        const QString scratchMark = QStringLiteral("EJ");
        if (browser == Browser::Chrome) {
            const bool scratched = page.at(p + 1) == scratchMark;
            const QString odds = page.at(p + 2);
            d.ScratchedFlags[race][nr] = scratched ? 1 : 0;
            d.TrendText[race][nr] = scratched ? QString() : page.at(p + 1);
            d.OddsValue[race][nr] = ReadOdds(odds);
            d.OddsText[race][nr] = scratched ? scratchMark : odds;
        } else {
            const bool noTrend = page.at(p + 2).isEmpty();
            d.ScratchedFlags[race][nr] = (page.at(p + 3) == scratchMark || noTrend) ? 1 : 0;
            d.TrendText[race][nr] = noTrend ? page.at(p + 3) : page.at(p + 2);
            d.OddsText[race][nr] = page.at(p + 4);
            d.OddsValue[race][nr] = ReadOdds(page.at(p + 4));
        }
    }

    // Reads race k from its start marker p to its last line e: the header, then
    // the horses. Firefox's view is decided at race 1's first horse when asked
    // to (decideView), else taken as given. Returns the horses read.
    int readRace(int k, int p, int e, bool decideView, bool& firefoxDetailed, QString& trackLine) const
    {
        const bool chrome = browser == Browser::Chrome;
        const int headerOffset = chrome ? 2 : 3;
        trackLine = page.at(p + headerOffset);
        const QString heading = page.at(p + headerOffset + 8);
        const QString distance = page.at(p + headerOffset + 12);
        p += headerOffset + 12;
        d.RaceHeader[k][1] = heading + QStringLiteral("  ") + Characters::First(distance, 4);

        int horses = 0;
        while (p < e) {
            do
                ++p;
            while (p < e && !page.hasPercent(p));

            bool detailed;
            if (chrome) {
                detailed = page.at(p - 1).contains(QLatin1Char(')'));
            } else {
                if (decideView && horses == 0)
                    firefoxDetailed = page.hasPercent(p + 10);
                detailed = firefoxDetailed;
            }
            if (p >= e)
                break;
            // The tables hold fifteen start numbers; anything further is not read.
            if (horses == MaxStartNr)
                break;
            ++horses;
            readHorse(k, horses, p, detailed);

            if (detailed) {
                if (chrome) {
                    int q = p + 1;
                    while (q < e && !page.hasPercent(q))
                        ++q;
                    p = q + 1;
                } else {
                    p += 11;
                }
                if (p > e)
                    p = e;
            }
        }
        return horses;
    }
};

// What reading one copy of the page gave.
struct CopyReading {
    bool everyRace = false;  // every race's start was found
    bool simpleView = false;
    bool firefoxDetailed = false;
    int horses[Races + 1] = {};
    QString track;
};

// Reads one copy into d as though it were the whole text: the view by its
// length, then every race from its start to two lines before what follows it.
// The first race without its start ends the reading, with a message. A copy
// read to be compared with another (sameWayAs) is read in that one's view and
// skips the races it lacks.
CopyReading ReadCopy(SharedData& d, const Page& text, const Copy& copy, Browser browser, const Sink& message,
                     const CopyReading* sameWayAs = nullptr)
{
    CopyReading r;
    const Page page = text.slice(copy.begin, copy.end);
    r.simpleView = page.count() < (browser == Browser::Chrome ? ChromeFullViewLines : FirefoxFullViewLines);
    if (r.simpleView)
        message(SimpleViewMessage);
    if (sameWayAs)
        r.firefoxDetailed = sameWayAs->firefoxDetailed;

    const Reader reader{d, page, browser, message};
    for (int k = 1; k <= Races; ++k) {
        const int start = copy.start(k, browser, text);
        if (start < 0) {
            if (sameWayAs)
                continue;
            message(RaceNotFoundMessage(k));
            return r;
        }
        const int e = copy.after(k) - copy.begin - 2;
        r.horses[k] = reader.readRace(k, start, e, !sameWayAs && k == 1, r.firefoxDetailed, r.track);
    }
    r.everyRace = true;
    return r;
}

// Whether a copy can be whole before it is read: it begins at a page's top and
// heads every race. Whole (below) holds the rest of the rule.
bool MayBeWhole(const Copy& copy) { return copy.fromTop && copy.holdsEveryRace(); }

// A copy is whole when it may be (above), every race has its start and a horse,
// and no other copy in the text shows one of its races cut short: the same race,
// read the same way, with more horses, the first of them this copy's. A page
// copied before it had loaded, and again after, holds only the first horses of
// the race where it was cut.
bool Whole(const Page& text, const std::vector<Copy>& copies, const Copy& copy, Browser browser,
           const CopyReading& read, const SharedData& readData, SharedData& scratch)
{
    if (!MayBeWhole(copy) || !read.everyRace)
        return false;
    for (int k = 1; k <= Races; ++k)
        if (read.horses[k] == 0)
            return false;
    const Sink silent = [](const QString&) {};
    for (const Copy& other : copies) {
        if (&other == &copy)
            continue;
        const CopyReading o = ReadCopy(scratch, text, other, browser, silent, &read);
        for (int k = 1; k <= Races; ++k) {
            if (o.horses[k] <= read.horses[k])
                continue;
            bool same = true;
            for (int n = 1; n <= read.horses[k] && same; ++n)
                same = scratch.HorseName[k][n] == readData.HorseName[k][n];
            if (same)
                return false;
        }
    }
    return true;
}

}  // namespace

void ClearForImport(SharedData& d)
{
    d.BetPercentLoaded = 0;
    d.StartListImported = 0;
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            d.TrendText[r][h].clear();
            d.BetPercentText[r][h].clear();
            d.OddsText[r][h].clear();
            d.BetPercent[r][h] = 0;
            d.OddsValue[r][h] = 0;
            d.HorsePresent[r][h] = 0;
            d.ScratchedFlags[r][h] = 0;
        }
}

Percentage ReadPercentage(const QString& line)
{
    Percentage result;
    const int length = static_cast<int>(line.size());
    if (line.contains(QLatin1Char(','))) {
        // Whole number, comma, two decimals, percent sign.
        int whole = 0, decimals = 0;
        const QString wholeText = length >= 4 ? line.left(length - 4) : QString();
        const QString decimalText = line.mid(qMax(length - 3, 0), 2);
        if (!::ReadWholeNumber(wholeText, whole) || !::ReadWholeNumber(decimalText, decimals)) {
            result.status = Percentage::DecimalsUnreadable;
            return result;
        }
        if (decimals > 49 && whole < std::numeric_limits<int>::max())
            ++whole;
        if (whole < 0 || whole > 100) {
            result.status = Percentage::DecimalsUnreadable;
            return result;
        }
        result.value = whole;
        result.text = QString::number(whole) + QLatin1Char('%');
        return result;
    }
    result.text = line;
    // A share of the pool outside 0..100 is no percentage either.
    if (!::ReadWholeNumber(line.left(length - 1), result.value) || result.value < 0 || result.value > 100) {
        result.value = 0;
        result.status = Percentage::WholeUnreadable;
    }
    return result;
}

int ReadOdds(const QString& line)
{
    const int length = static_cast<int>(line.size());
    if (length < 3)
        return UnreadableOdds;
    int value = 0;
    if (!::ReadWholeNumber(line.left(length - 3) + line.right(2), value))
        return UnreadableOdds;
    return value;
}

namespace {

// Every race-day table that an import writes, for the copy into the staging
// copy and back.
template <class Visit, class Data>
void RaceDayTables(Visit& visit, Data& d)
{
    visit(d.HorseName);
    visit(d.DriverName);
    visit(d.BetPercentText);
    visit(d.BetPercent);
    visit(d.OddsText);
    visit(d.OddsValue);
    visit(d.TrendText);
    visit(d.ScratchedFlags);
    visit(d.HorsePresent);
    visit(d.RaceHeader);
    visit(d.TrackName);
    visit(d.BetPercentLoaded);
    visit(d.StartListImported);
}

void CopyRaceDay(const SharedData& from, SharedData& to)
{
    CopyListedTables(to, from, [](auto& visit, auto& data) { RaceDayTables(visit, data); });
}

Outcome ReadInto(SharedData& d, const QString& pageText, const Hooks& hooks)
{
    Outcome out;
    const Sink message = [&hooks](const QString& text) {
        if (hooks.showMessage)
            hooks.showMessage(text);
    };

    ClearForImport(d);

    const Page text(TextFile::SplitLines(pageText));
    bool accepted = text.count() > 50;

    // A single copy is read whatever it holds; of several, one that may be whole.
    const std::vector<Copy> copies = SplitIntoCopies(text);
    std::vector<const Copy*> candidates;
    for (const Copy& copy : copies)
        if (copies.size() == 1 || MayBeWhole(copy))
            candidates.push_back(&copy);

    // Each of them tells its browser; where one does not, the user is asked once.
    std::vector<Browser> browsers;
    std::optional<Browser> answer;
    bool asked = false;
    for (const Copy* copy : candidates) {
        if (const std::optional<Browser> told = BrowserOf(text, *copy)) {
            browsers.push_back(*told);
            continue;
        }
        if (!asked) {
            answer = hooks.askBrowser ? hooks.askBrowser() : std::nullopt;
            asked = true;
        }
        if (!answer) {
            // A question closed without an answer: the page's layout is not known.
            message(SeeHowToMessage);
            return out;
        }
        browsers.push_back(*answer);
    }

    // The page proper starts at its overview line; what the browser put above goes.
    const Page page = text.slice(copies.front().begin, text.count());
    if (accepted) {
        const int gameSelection = page.find(1, GameSelection);
        if (gameSelection < 0)
            accepted = false;
        else if (page.findStartingWith(gameSelection + 1, QStringLiteral("V85, Bana")) < 0) {
            accepted = false;
            message(WrongGameMessage);
        }
    }
    if (accepted) {
        if (page.find(2, RaceLine(2)) < 0) {
            message(AllRacesMessage);
            accepted = false;
        }
        message(NumberOrderReminder);
    }
    if (!accepted) {
        message(SeeHowToMessage);
        return out;
    }

    auto accept = [&](const CopyReading& read, Browser browser) {
        d.BetPercentLoaded = 1;
        d.StartListImported = 1;
        d.TrackName = read.track;
        out.accepted = true;
        out.browser = browser;
        out.simpleView = read.simpleView;
        std::copy(std::begin(read.horses), std::end(read.horses), std::begin(out.horses));
        return out;
    };
    if (copies.size() == 1) {
        const CopyReading read = ReadCopy(d, text, copies.front(), browsers.front(), message);
        return read.everyRace ? accept(read, browsers.front()) : Outcome{};
    }

    // Several copies: the first whole one is read, and only what reading it says is shown.
    auto reading = std::make_unique<SharedData>(0);
    auto scratch = std::make_unique<SharedData>(0);
    for (size_t i = 0; i < candidates.size(); ++i) {
        CopyRaceDay(d, *reading);
        QStringList said;
        const Sink record = [&said](const QString& m) { said << m; };
        const CopyReading read = ReadCopy(*reading, text, *candidates[i], browsers[i], record);
        if (!Whole(text, copies, *candidates[i], browsers[i], read, *reading, *scratch))
            continue;
        for (const QString& m : said)
            message(m);
        message(SecondPageMessage);
        CopyRaceDay(*reading, d);
        return accept(read, browsers[i]);
    }
    message(NoWholePageMessage);
    return {};
}

}  // namespace

QString RaceNotFoundMessage(int race)
{
    return QStringLiteral("Avd %1 finns inte på sidan. Startlistorna har inte lästs in.").arg(race);
}

Outcome ReadStartListText(SharedData& d, const QString& pageText, const Hooks& hooks)
{
    // The page is read into a copy; only a page read whole replaces the race day.
    auto staged = std::make_unique<SharedData>(0);
    CopyRaceDay(d, *staged);
    Outcome out = ReadInto(*staged, pageText, hooks);
    if (out.accepted)
        CopyRaceDay(*staged, d);
    return out;
}

}  // namespace StartListImport
