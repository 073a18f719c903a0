#include "core/Characters.h"

namespace Characters {

namespace {

bool IsFlagLetter(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// The code point at i and its length in units; a lone surrogate is one.
char32_t CodePoint(QStringView text, qsizetype i, qsizetype* units)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    *units = 1;
    return c.unicode();
}

}  // namespace

Ends::Ends(QStringView text)
    : text_(text), finder_(QTextBoundaryFinder::Grapheme, text.data(), static_cast<int>(text.size()))
{
}

qsizetype Ends::next()
{
    if (from_ >= text_.size())
        return -1;
    qsizetype at = from_;
    for (;;) {
        qsizetype units = 0;
        regionals_ = IsFlagLetter(CodePoint(text_, at, &units)) ? regionals_ + 1 : 0;
        at += units;
        if (at >= text_.size())
            break;
        // Between two flag letters only the count from the run's start decides.
        if (regionals_ > 0 && IsFlagLetter(CodePoint(text_, at, &units))) {
            if (regionals_ % 2 == 0)
                break;
            continue;
        }
        finder_.setPosition(at);
        if (finder_.isAtBoundary())
            break;
    }
    from_ = at;
    return at;
}

qsizetype Count(QStringView text)
{
    Ends ends(text);
    qsizetype count = 0;
    while (ends.next() != -1)
        ++count;
    return count;
}

QString First(const QString& text, qsizetype most)
{
    const qsizetype units = MostUnits(most);
    if (most <= 0)
        return {};
    // Whether a character ends at a place depends on what follows it only up to
    // the next code point, so a long text is looked at only that far.
    Ends ends(QStringView(text).left(std::min(text.size(), units + 2)));
    qsizetype cut = 0;
    for (qsizetype n = 0; n < most; ++n) {
        const qsizetype end = ends.next();
        if (end < 0 || end > units)
            break;
        cut = end;
    }
    return cut == text.size() ? text : text.left(cut);
}

}  // namespace Characters
