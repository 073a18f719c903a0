#include <gtest/gtest.h>

#include <QFont>
#include <QStringList>

#include <vector>

#include "core/Random.h"
#include "output/EarlierWrap.h"
#include "output/OwnTextFiles.h"

namespace {

// Letters of one kind, each a grapheme as the reader sees it.
const std::vector<QString>& Kind(int k)
{
    static const std::vector<std::vector<QString>> kinds = [] {
        auto split = [](const char* utf8) {
            std::vector<QString> out;
            for (const QString& g : QString::fromUtf8(utf8).split(QLatin1Char('|')))
                out.push_back(g);
            return out;
        };
        return std::vector<std::vector<QString>>{
            split("a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r|s|t|u|v|w|x|y|z|å|ä|ö"),
            split("A|V|W|T|Y|L|o|f|i|j|r|t|.|,|'|Å|Ä|Ö|P|F"),  // pairs a font kerns, letters that overhang
            split("e\u0301|a\u0308|o\u0302\u0323|n\u0303|u|i\u0307\u0301"),  // letters with marks
            split("🐎|𝒜|😀|👍🏽|🇸🇪|x|𝔅"),                                     // beyond 16 bits
            split("א|ב|ג|ד|ה|ו|ש\u05C1|ת|ם"),                                 // right to left
            split("ا|ب|ت|ث|ج|ح|س|ش|ل|م|ن|ه|و|ي"),                             // joined right to left
            split("日|本|語|中|文|漢|字|、"),                                   // a break after each
            split("0|1|2|3|4|5|6|7|8|9|-|/|(|)|%|+"),                         // breaks after some
            split("\u00A0|\u00AD|\u200B|\u2060|\u202F|\u200D|e\u0301"),      // joiners, soft hyphens
        };
    }();
    return kinds[k];
}

// A paragraph of words and long runs without a blank, in one or two kinds of letters.
QString Paragraph(Random& rng)
{
    static const char* const blanks[] = {" ", "   ", "\t", "\u00A0", "\u3000", "\u2028", ""};
    QString para;
    if (rng.below(6) == 0)
        para += QStringLiteral("  ");
    const int pieces = 1 + static_cast<int>(rng.below(6));
    for (int p = 0; p < pieces; ++p) {
        const bool run = rng.below(3) == 0;
        const int length = run ? 256 + static_cast<int>(rng.below(900)) : 1 + static_cast<int>(rng.below(9));
        const int first = static_cast<int>(rng.below(8));
        const int second = rng.below(3) == 0 ? static_cast<int>(rng.below(9)) : first;
        for (int i = 0; i < length; ++i) {
            const int k = rng.below(8) == 0 ? second : first;
            const std::vector<QString>& letters = Kind(k);
            para += letters[rng.below(static_cast<std::uint32_t>(letters.size()))];
        }
        para += QString::fromUtf8(blanks[rng.below(7)]);
    }
    return para;
}

QString Text(std::uint32_t seed)
{
    Random rng;
    rng.seed(seed);
    QStringList paragraphs;
    const int n = 1 + static_cast<int>(rng.below(4));
    for (int i = 0; i < n; ++i)
        paragraphs << (rng.below(8) == 0 ? QString() : Paragraph(rng));
    return paragraphs.join(rng.below(2) ? QStringLiteral("\n") : QStringLiteral("\r\n"));
}

QFont PixelFont(const char* family, int pixels, bool italic = false)
{
    QFont f{QString::fromLatin1(family)};
    f.setPixelSize(pixels);
    f.setItalic(italic);
    return f;
}

// The lines of text as the wrap gives them and as Qt's own wrap gives them.
void ExpectQtsLines(const QString& text, const QFont& font, int width, const std::string& name)
{
    const QStringList expected = EarlierWrapText(text, font, width);
    const QStringList lines = WrapText(text, font, width);
    if (lines == expected)
        return;
    qsizetype i = 0;
    while (i < lines.size() && i < expected.size() && lines[i] == expected[i])
        ++i;
    ADD_FAILURE() << name << ", " << font.family().toStdString() << ", width " << width << ": line " << i << " of "
                  << expected.size() << " is \"" << lines.value(i).toStdString() << "\", Qt's \""
                  << expected.value(i).toStdString() << "\"";
}

}  // namespace

// The wrap lays long runs out anywhere at once; every line is still the line
// Qt's own wrap gives, for words, runs, blanks, tabs, non-breaking spaces, soft
// hyphens, letters beyond 16 bits, marks, right-to-left and kerned text, in
// the own text's font and others, from the narrowest box to a wide one.
TEST(OwnTextWrap, GivesTheLinesQtsWrapGives)
{
    const QFont fonts[] = {PixelFont("Liberation Sans", 11), PixelFont("DejaVu Serif", 13, true),
                           PixelFont("DejaVu Sans", 17)};
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        const QString text = Text(seed);
        for (const QFont& font : fonts)
            for (const int width : {1, 23, 90, 263})
                ExpectQtsLines(text, font, width, "text " + std::to_string(seed));
    }
}

// Where a run's line may end: after non-breaking spaces within it, before a
// tab, a soft hyphen, a line separator or blanks that end the paragraph, and
// a blank before a word that half fits; a run of right-to-left letters whose
// soft hyphen is followed by left-to-right ones, which Qt measures with a
// hyphen's width though no line ends there; and a run that is one letter to Qt
// (horses joined by zero-width joiners) before a tab, which Qt may measure with
// the tab. Every width, so that each falls at a line's end.
TEST(OwnTextWrap, GivesQtsLinesWhereverARunsLineEnds)
{
    const QString x(200, QLatin1Char('x'));
    const QString nbsp(20, QChar::Nbsp);
    const QString hebrew = QString::fromUtf8("אבגדהוםת").repeated(16);
    const QString texts[] = {
        x + nbsp + x.left(10) + QStringLiteral(" abcdefghijkl mnop"),
        x + QString(12, QLatin1Char(' ')),
        x + QStringLiteral("\tabc def"),
        QStringLiteral("  ") + x + QStringLiteral(" yz"),
        x + QChar::SoftHyphen + x + QStringLiteral(" abcdefghijkl"),
        nbsp + x + nbsp,
        x + QChar::LineSeparator + x + QChar::LineSeparator,
        hebrew + QChar::SoftHyphen + QStringLiteral("ATYAWjY "),
        QString::fromUtf8("🐎") + QString::fromUtf8("\u200D🐎").repeated(43) + QStringLiteral("\tbc def"),
    };
    const QFont fonts[] = {PixelFont("Liberation Sans", 11), PixelFont("DejaVu Serif", 13, true)};
    for (std::size_t t = 0; t < std::size(texts); ++t)
        for (const QFont& font : fonts)
            for (int width = 1; width <= 160; ++width)
                ExpectQtsLines(texts[t], font, width, "text " + std::to_string(t));
}
