#include <gtest/gtest.h>

#include <QString>

#include "core/Characters.h"

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// A cut keeps whole characters as the user sees them: a letter with its marks,
// an emoji with its skin tone or its joined members, a flag; it ends before
// the character that would go past the limit.
TEST(Characters, FirstKeepsWholeCharacters)
{
    const QString acute = U("e\xCC\x81");                                        // e + combining acute
    const QString horse = U("\xF0\x9F\x90\x8E");                                 // a surrogate pair
    const QString thumb = U("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");                 // thumbs up, skin tone
    const QString family = U("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
    const QString flag = U("\xF0\x9F\x87\xB8\xF0\x9F\x87\xAA");                  // SE
    const QString zealand = U("\xF0\x9F\x87\xB3\xF0\x9F\x87\xBF");               // NZ: the last flag letter
    const QString hebrew = U("\xD7\xA9\xD7\x81\xD6\xB8");                        // shin, shin dot, qamats
    const QString arabic = U("\xD8\xA8\xD9\x8E\xD9\x91");                        // beh, fatha, shadda
    const QString a39(39, QLatin1Char('a'));
    const struct {
        const char* what;
        QString text;
        qsizetype most;
        QString kept;
    } cases[] = {
        {"plain", QString(45, QLatin1Char('a')), 40, QString(40, QLatin1Char('a'))},
        {"shorter", U("Åby"), 40, U("Åby")},
        {"exactly", QString(40, QLatin1Char('a')), 40, QString(40, QLatin1Char('a'))},
        {"empty", QString(), 40, QString()},
        {"nothing kept", U("abc"), 0, QString()},
        {"mark on the last place", a39 + acute + U("xyz"), 40, a39 + acute},
        {"mark past the limit", a39 + U("b\xCC\x81xyz"), 40, a39 + U("b\xCC\x81")},
        {"marked letter past the limit", QString(40, QLatin1Char('a')) + acute, 40, QString(40, QLatin1Char('a'))},
        {"accents counted as one", acute.repeated(45), 40, acute.repeated(40)},
        {"surrogate pair", a39 + horse + U("x"), 40, a39 + horse},
        {"pair past the limit", QString(40, QLatin1Char('a')) + horse, 40, QString(40, QLatin1Char('a'))},
        {"skin tone", a39 + thumb + U("x"), 40, a39 + thumb},
        {"joined family", a39 + family + U("x"), 40, a39 + family},
        {"flag", a39 + flag + flag, 40, a39 + flag},
        {"flag after an emoji", QString(48, QLatin1Char('a')) + horse + flag + U("Z"), 50,
         QString(48, QLatin1Char('a')) + horse + flag},
        {"flags after an emoji", QString(48, QLatin1Char('a')) + horse + flag + flag, 50,
         QString(48, QLatin1Char('a')) + horse + flag},
        {"flag of Z after an emoji", QString(48, QLatin1Char('a')) + horse + zealand + U("x"), 50,
         QString(48, QLatin1Char('a')) + horse + zealand},
        {"flag after a lone flag letter", flag.left(2) + U("x") + flag, 2, flag.left(2) + U("x")},
        {"Hebrew with points", hebrew.repeated(45), 40, hebrew.repeated(40)},
        {"Arabic with marks", arabic.repeated(41), 40, arabic.repeated(40)},
        {"date", U("l\xC3\xB6rdag 2") + acute.repeated(20), 25, U("l\xC3\xB6rdag 2") + acute.repeated(17)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Characters::First(c.text, c.most), c.kept) << c.what;
}

// The count is what the user sees, the same on every Qt: the letters of flags
// pair from the start of their run, whatever stands before it.
TEST(Characters, CountSeesEachFlagAsOne)
{
    const QString horse = U("\xF0\x9F\x90\x8E");
    const QString S = U("\xF0\x9F\x87\xB8");
    const QString E = U("\xF0\x9F\x87\xAA");
    const QString thumb = U("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");
    const struct {
        const char* what;
        QString text;
        qsizetype count;
    } cases[] = {
        {"flag", S + E, 1},
        {"emoji and flag", horse + S + E, 2},
        {"emoji and two flags", horse + S + E + S + E, 3},
        {"emoji, flag and a lone letter", horse + S + E + S, 3},
        {"skin tone and flag", thumb + S + E, 2},
        {"accent and flag", U("e\xCC\x81") + S + E, 2},
        {"joiner between", horse + QChar(0x200D) + S + E, 2},
        {"flag letters apart", S + U("x") + E + S, 3},
        {"accent on a flag", S + E + QChar(0x0301) + S + E, 2},
        {"plain", U("V85 l\xC3\xB6rdag"), 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Characters::Count(c.text), c.count) << c.what;
}

// A letter under marks without end (as a hand-edited file may hold) stays
// within the units a cut text may hold, so the slot's bound holds; the cut
// still ends between characters.
TEST(Characters, FirstStaysWithinTheUnitsOfItsCharacters)
{
    const QString heavy = QStringLiteral("e") + QString(Characters::UnitsPerCharacter * 5, QChar(0x0301));
    const QString text = QStringLiteral("ab") + heavy + QStringLiteral("cd");
    EXPECT_EQ(Characters::First(text, 4), QStringLiteral("ab"));
    const QString many = QString(Characters::UnitsPerCharacter + 10, QLatin1Char('x'));
    const QString mixed = U("\xC3\xA9") + QStringLiteral("e") + QString(Characters::UnitsPerCharacter - 2, QChar(0x0301));
    // Two characters take one unit and UnitsPerCharacter - 1 units: both fit in two.
    EXPECT_EQ(Characters::First(mixed + many, 2), mixed);
    EXPECT_LE(Characters::First(mixed.repeated(100), 50).size(), Characters::MostUnits(50));
    EXPECT_EQ(Characters::First(heavy.repeated(3000), 40).size() % heavy.size(), 0);
}
