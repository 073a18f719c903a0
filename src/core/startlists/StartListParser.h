#pragma once
// Reading the text of ATG's start-list page, as the user copies it from a web
// browser, into the race-day tables. The page is read purely by the order of its
// lines: fixed marker lines and fixed offsets from them. The text comes from
// outside, so every read is bounded: a line outside the text reads as empty.

#include <QString>
#include <functional>
#include <optional>

struct SharedData;

namespace StartListImport {

inline const QString BrowserQuestion = QStringLiteral("Är din webbläsare Chrome?");
inline const QString WrongGameMessage =
    QStringLiteral("Märk rätt spel, sidan med alla 8 avd, med ctrl+A och välj sedan ctrl+C");
inline const QString AllRacesMessage = QStringLiteral("Välj sidan med alla 8 avd.");
inline const QString NumberOrderReminder =
    QStringLiteral("Du har väl hästarna i nummerordning på atg-sidam. Annars får hästarna fel nr.");
inline const QString SeeHowToMessage = QStringLiteral("Se Hur gör man?");
inline const QString SimpleViewMessage = QStringLiteral(
    "Strykningar, Trend och Odds visas inte i Enkel Lista. Byt till Populär eller Detaljerad och starta om "
    "programmet.");
inline const QString DecimalsMessage = QStringLiteral("Något blev fel. Försök med procenten utan decimaler.");
inline const QString PercentMessage = QStringLiteral("Procenten kan inte visas.");
inline const QString SecondPageMessage =
    QStringLiteral("Sidan finns mer än en gång i urklippet. Bara den första hela sidan har lästs in.");
inline const QString NoWholePageMessage = QStringLiteral(
    "Sidan finns mer än en gång i urklippet, men aldrig hel med alla 8 avd. Startlistorna har inte lästs in.");

// The odds value of a line that does not read as odds with two decimals.
constexpr int UnreadableOdds = 99999;

enum class Browser { Chrome, Firefox };

struct Hooks {
    std::function<void(const QString&)> showMessage;
    // Asked when the page does not tell its browser; no answer when the
    // question was closed without Yes or No.
    std::function<std::optional<Browser>()> askBrowser;
};

struct Outcome {
    bool accepted = false;  // the page passed its checks; the tables hold it
    Browser browser = Browser::Chrome;
    bool simpleView = false;  // too few lines for the views that show odds and trend
    int horses[9] = {};       // horses read per race
};

// Empties what an import refills: percentages, trends, odds, present and
// scratched flags, and the two flags. Names, drivers and headers stay.
void ClearForImport(SharedData& d);

// The message when race k has no start on the page.
QString RaceNotFoundMessage(int race);

// The whole import: checks the page and reads every race into a copy of the
// race-day tables. Only a page that is read whole replaces them, with the two
// flags set and TrackName the page's track; a refused page, a browser question
// not answered Yes, or a race without its start leaves them as they were. Text
// that holds the page more than once (cut short and copied again, or with
// a part of it or of another page) is read from its first whole copy alone, and
// the user is told so; with no whole copy it is refused.
Outcome ReadStartListText(SharedData& d, const QString& pageText, const Hooks& hooks);

// The betting percentage of a percentage line; a value outside 0..100 does not read.
struct Percentage {
    enum Status { Read, DecimalsUnreadable, WholeUnreadable } status = Read;
    int value = 0;  // whole percent, a half and above rounded up; 0 when unreadable
    QString text;   // as shown; empty when the decimals did not read
};
Percentage ReadPercentage(const QString& line);

// Odds times 100: the line without its decimal separator (the third-last
// character); UnreadableOdds when that is no whole number.
int ReadOdds(const QString& line);

}  // namespace StartListImport
