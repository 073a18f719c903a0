#include "startlists/StartListParser.h"

#include <limits>
#include <memory>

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

class Page {
public:
    explicit Page(QStringList lines) : lines_(std::move(lines)) {}

    int count() const { return static_cast<int>(lines_.size()); }
    QString at(int i) const { return i >= 0 && i < count() ? lines_[i] : QString(); }
    bool hasPercent(int i) const { return at(i).contains(QLatin1Char('%')); }

    // The first line at or after from that equals text; -1 when none.
    int find(int from, const QString& text) const
    {
        for (int i = qMax(from, 0); i < count(); ++i)
            if (lines_[i] == text)
                return i;
        return -1;
    }
    // The first line at or after from that equals one of texts; -1 when none.
    int findAnyOf(int from, const QStringList& texts) const
    {
        for (int i = qMax(from, 0); i < count(); ++i)
            if (texts.contains(lines_[i]))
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
    void dropLinesBefore(int line) { lines_.erase(lines_.begin(), lines_.begin() + line); }
    void dropLinesFrom(int line) { lines_.erase(lines_.begin() + line, lines_.end()); }

private:
    QStringList lines_;
};

QString RaceLine(int race) { return QStringLiteral("Avdelning %1").arg(race); }

struct Reader {
    SharedData& d;
    const Hooks& hooks;
    const Page& page;
    Browser browser;

    void message(const QString& text) const
    {
        if (hooks.showMessage)
            hooks.showMessage(text);
    }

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
};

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
    auto message = [&hooks](const QString& text) {
        if (hooks.showMessage)
            hooks.showMessage(text);
    };

    ClearForImport(d);

    Page page(TextFile::SplitLines(pageText));
    bool accepted = page.count() > 50;

    // The page proper starts at its overview line; what the browser put above goes.
    const int top = page.find(1, QStringLiteral("ÖverBlick"));
    if (top >= 1)
        page.dropLinesBefore(top);

    // Firefox leaves a near-empty line above the track heading.
    const int bana = page.find(1, QStringLiteral("Bana"));
    if (bana >= 0) {
        out.browser = page.at(bana - 1).size() < 3 ? Browser::Firefox : Browser::Chrome;
    } else if (const std::optional<Browser> answer = hooks.askBrowser ? hooks.askBrowser() : std::nullopt) {
        out.browser = *answer;
    } else {
        // A question closed without an answer: the page's layout is not known.
        message(SeeHowToMessage);
        return out;
    }
    const bool chrome = out.browser == Browser::Chrome;
    auto raceStart = [chrome](int k) { return chrome ? RaceLine(k) + QLatin1Char(',') : RaceLine(k); };

    if (accepted) {
        const int gameSelection = page.find(1, QStringLiteral("Välj dag, bana och spel"));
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

    // A page copied twice (or a second day's page) brings its overview line or
    // its race 1 again after race 8 has begun. The day's page ends there, so
    // race 8 takes no horses of another race and the view is judged on one page.
    bool secondPage = false;
    if (const int race8 = page.find(1, raceStart(Races)); race8 >= 0) {
        const int second = page.findAnyOf(race8 + 1, {QStringLiteral("ÖverBlick"), raceStart(1)});
        if (second >= 0) {
            page.dropLinesFrom(second);
            secondPage = true;
        }
    }
    const int N = page.count();

    out.simpleView = N < (chrome ? ChromeFullViewLines : FirefoxFullViewLines);
    if (out.simpleView)
        message(SimpleViewMessage);

    const Reader reader{d, hooks, page, out.browser};
    const int headerOffset = chrome ? 2 : 3;
    bool firefoxDetailed = false;
    QString trackLine;
    int p = 1;
    for (int k = 1; k <= Races; ++k) {
        const int start = page.find(p + 1, raceStart(k));
        if (start < 0) {
            message(RaceNotFoundMessage(k));
            return {};
        }
        p = start;
        const int next = k < Races ? page.find(p + 1, RaceLine(k + 1)) : -1;
        const int e = next >= 0 ? next - 2 : N - 2;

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
                if (k == 1 && horses == 0)
                    firefoxDetailed = page.hasPercent(p + 10);
                detailed = firefoxDetailed;
            }
            if (p >= e)
                break;
            // The tables hold fifteen start numbers; anything further is not read.
            if (horses == MaxStartNr)
                break;
            ++horses;
            reader.readHorse(k, horses, p, detailed);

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
        out.horses[k] = horses;
    }

    d.BetPercentLoaded = 1;
    d.StartListImported = 1;
    d.TrackName = trackLine;
    if (secondPage)
        message(SecondPageMessage);
    out.accepted = true;
    return out;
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
