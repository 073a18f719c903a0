#include "core/Characters.h"

#include <QTextBoundaryFinder>

namespace Characters {

qsizetype Count(QStringView text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), static_cast<int>(text.size()));
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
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
    const QString looked = text.size() > units + 2 ? text.left(units + 2) : text;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, looked);
    qsizetype cut = 0;
    for (qsizetype n = 0; n < most; ++n) {
        const qsizetype end = boundaries.toNextBoundary();
        if (end < 0 || end > units)
            break;
        cut = end;
    }
    return cut == text.size() ? text : text.left(cut);
}

}  // namespace Characters
