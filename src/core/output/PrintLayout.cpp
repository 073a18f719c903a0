/*
 * Turns page sizes in pixels and millimetres into line pitches, margins and lines per page for the
 * printout and the guide pages, and works out the stake line with its coupon fees. It also writes
 * font styles and print settings as word lines and reads them back. BuildPrintSettings and
 * ReadPrintSettings share one fixed line order, and StyleWords and ReadStyleWords share the word
 * order. Most rounding goes through RoundHalfEven, so halves go to the even neighbour.
 */
#include "output/PrintLayout.h"

#include <cmath>

PrintGeometry ComputePrintGeometry(int W, int H, double widthMm, double heightMm, double metricSize,
                                   LineSpacing spacing, const PrintMargins& m, bool exactlyBold)
{
    PrintGeometry g;
    g.W = W;
    g.H = H;
    // Pixels per millimetre on each axis; a zero or negative paper size gives 0 rather than a
    // division by zero.
    g.v = heightMm > 0 ? H / heightMm : 0;
    g.h = widthMm > 0 ? W / widthMm : 0;
    g.f = metricSize * g.v / 2.54;
    switch (spacing) {
    case LineSpacing::ExtraLarge: g.s = g.f / 1.4; break;
    case LineSpacing::Large: g.s = g.f / 2.5; break;
    case LineSpacing::Normal: g.s = g.f / 6; break;
    case LineSpacing::Small: g.s = 0; break;
    }
    // For example, H 7000 over 297 mm gives v ≈ 23.57, a metricSize of 10 gives f ≈ 92.8, and
    // Normal adds s ≈ 15.5, so the pitch L is 108.
    g.L = RoundHalfEven(g.f + g.s);
    g.mT = RoundHalfEven(m.top * g.v);
    g.mB = RoundHalfEven(m.bottom * g.v);
    g.mL = RoundHalfEven(m.left * g.h);
    g.mR = RoundHalfEven(m.right * g.h);
    // The line count is truncated, not rounded, so a line is counted only when it fits whole
    // between the top and bottom margins.
    g.N = (g.f + g.s) > 0 ? static_cast<int>(std::trunc((H - g.mT - g.mB) / (g.f + g.s))) : 0;
    g.penWidth = RoundHalfEven(g.f / 50) + 1;
    if (exactlyBold)
        g.penWidth *= 2;
    // P is what is left of the pitch after 1.05 font heights.
    g.P = g.L - RoundHalfEven(1.05 * g.f);
    return g;
}

int CouponFee(std::int64_t rows)
{
    if (rows <= 0)
        return 0;
    // From 1300 rows on the fee no longer follows the hundred steps: it is 23, and from 1500 rows
    // it is 25.
    if (rows >= 1500)
        return 25;
    if (rows >= 1300)
        return 23;
    // From 1 to 1299 the fee steps every hundred rows: 2, 4, 5, 7, 8, ...
    static const int byHundred[13] = {2, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17, 19, 20};
    // rows is 1..1299 here, so the index is 0..12; for example, 250 rows gives index 2 and a fee
    // of 5.
    return byHundred[rows / 100];
}

QString StakeLine(std::int64_t rowCount, std::int64_t feeSum)
{
    // Each row costs 0.50 kr, so odd counts add ",50" to both the stake and the total. For
    // example, 1203 rows and fees of 48 give "Insats 601,50 kr + kup.avgifter 48 kr = 649,50 kr".
    const std::int64_t k = rowCount / 2;
    const QString half = (rowCount % 2 != 0) ? QStringLiteral(",50") : QString();
    return QStringLiteral("Insats ") + QString::number(k) + half + QStringLiteral(" kr + kup.avgifter ") +
           QString::number(feeSum) + QStringLiteral(" kr = ") + QString::number(k + feeSum) + half +
           QStringLiteral(" kr");
}

QString PrintTitle(const QString& systemName, const QString& systemDate)
{
    // "NN" and "DD" count as no name and no date.
    QString title = (systemName.isEmpty() || systemName == QLatin1String("NN")) ? QStringLiteral("Valdra för V85")
                                                                                 : systemName;
    if (!systemDate.isEmpty() && systemDate != QLatin1String("DD"))
        title += QStringLiteral("  ") + systemDate;
    return title;
}

BlockRow ArrangeBlocks(int U, int w, int g0)
{
    BlockRow r;
    const int step = w + g0;
    int q = step > 0 ? U / step : 1;
    // The last block in a row needs no gap after it, so a remainder wider than one block holds one
    // more. For example, U 1010, w 300 and g0 50 give 2 plus 1, so 3 per row with gaps of 55.
    if (step > 0 && w < U % step)
        ++q;
    r.perRow = q < 1 ? 1 : q;
    if (r.perRow > 1)
        r.gap = RoundHalfEven(double(U - r.perRow * w) / (r.perRow - 1));
    return r;
}

int LinesThatFit(int bottomLimit, int y, int pitch)
{
    // The count is rounded, not truncated, so a line that is more than half inside the limit
    // counts.
    return pitch > 0 ? RoundHalfEven(double(bottomLimit - y) / pitch) : 0;
}

QString OnOffWord(bool on, const char* word)
{
    return on ? QString::fromLatin1(word) : QStringLiteral("ej") + QString::fromLatin1(word);
}

FontStyle StyleOf(const QFont& font) { return {font.bold(), font.italic(), font.underline(), font.strikeOut()}; }

void ApplyStyle(QFont& font, const FontStyle& style)
{
    // The words name the whole face: a face named by the font dialog would
    // ignore the weight and slant set here.
    font.setStyleName(QString());
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(style.strikeOut);
}

QStringList StyleWords(const FontStyle& s)
{
    return {OnOffWord(s.bold, "Fet"), OnOffWord(s.italic, "Kursiv"), OnOffWord(s.underline, "Understruken"),
            OnOffWord(s.strikeOut, "Genomstruken")};
}

bool ReadStyleWords(const QStringList& lines, int first, FontStyle& style)
{
    // The style is cleared first, and any line that is not exactly the word, "ejFet" included,
    // counts as off.
    style = FontStyle{};
    bool* const flags[] = {&style.bold, &style.italic, &style.underline, &style.strikeOut};
    static const char* const words[] = {"Fet", "Kursiv", "Understruken", "Genomstruken"};
    for (int i = 0; i < 4; ++i) {
        if (first + i >= lines.size())
            return false;
        *flags[i] = lines[first + i] == QLatin1String(words[i]);
    }
    return true;
}

QStringList BuildPrintSettings(const PrintSettings& s)
{
    // This list is indexed by the spacing's underlying value, so it must follow that value's
    // order.
    static const char* const spacingWord[] = {"extrastort", "stort", "normalt", "litet"};
    QStringList lines{OnOffWord(s.ranking, "Rank"),
            OnOffWord(s.chances, "Chanser"),
            OnOffWord(s.winners, "Vinnare"),
            OnOffWord(s.conditions, "Villkor"),
            OnOffWord(s.coupons, "Avskrifter"),
            OnOffWord(s.ownText, "EgenText"),
            QString::number(s.top),
            QString::number(s.bottom),
            QString::number(s.left),
            QString::number(s.right),
            QString::fromLatin1(spacingWord[static_cast<int>(s.spacing)]),
            s.fontName,
            QString::number(s.fontSize),
            s.portrait ? QStringLiteral("Portrait") : QStringLiteral("Landscape")};
    // The result is 18 lines: six switches, four margins, spacing, font name, size and
    // orientation, then the four style words.
    return lines + StyleWords(s.style);
}

void ReadPrintSettings(const QStringList& lines, PrintSettings& s)
{
    bool* const boxes[] = {&s.ranking, &s.chances, &s.winners, &s.conditions, &s.coupons, &s.ownText};
    static const char* const words[] = {"Rank", "Chanser", "Vinnare", "Villkor", "Avskrifter", "EgenText"};
    // Reading stops at the first missing line, and every field after it keeps its value.
    for (int i = 0; i < 6; ++i) {
        if (i >= lines.size())
            return;
        *boxes[i] = lines[i] == QLatin1String(words[i]);
    }
    int* const margins[] = {&s.top, &s.bottom, &s.left, &s.right};
    for (int i = 0; i < 4; ++i) {
        if (6 + i >= lines.size())
            return;
        bool ok = false;
        const int v = lines[6 + i].trimmed().toInt(&ok);
        // The margin boxes hold 0..999.
        *margins[i] = ok ? qBound(0, v, 999) : 0;
    }
    if (lines.size() <= 10)
        return;
    // Any unknown spacing word reads as Normal.
    const QString sp = lines[10];
    if (sp == QLatin1String("extrastort"))
        s.spacing = LineSpacing::ExtraLarge;
    else if (sp == QLatin1String("stort"))
        s.spacing = LineSpacing::Large;
    else if (sp == QLatin1String("litet"))
        s.spacing = LineSpacing::Small;
    else
        s.spacing = LineSpacing::Normal;
    if (lines.size() <= 11)
        return;
    s.fontName = lines[11];
    if (lines.size() <= 12)
        return;
    bool ok = false;
    const int size = lines[12].trimmed().toInt(&ok);
    // A size of 0 or less would give no line height at all.
    if (!ok || size <= 0)
        return;
    s.fontSize = size;
    s.fontSizeRead = true;
    // The style words start at index 14, after the orientation line at 13.
    ReadStyleWords(lines, 14, s.style);
}

double FontPoints(const QFont& font)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    // A font set in pixels is converted at 96 pixels per inch: 16 px gives 12 points.
    return font.pixelSize() * 72.0 / 96.0;
}

void SetPrinterPixelSize(QFont& font, int pixels, double pixelsPerMm)
{
    // Pixels over pixels per millimetre give millimetres, and 72/25.4 turns those into points: 50
    // px at 23.6 px/mm gives about 6 points.
    if (pixels > 0 && pixelsPerMm > 0)
        font.setPointSizeF(pixels / pixelsPerMm * 72.0 / 25.4);
}

// nearbyint follows the current rounding mode, which by default rounds halves to even: 2.5 gives 2
// and 3.5 gives 4.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

GuidePageLayout ComputeGuidePageLayout(int pageW, int pageH, double widthMm, double heightMm, double fontPoints)
{
    GuidePageLayout p;
    p.ry = pageH / heightMm;
    p.rx = pageW / widthMm;
    p.f = fontPoints * p.ry / 2.54;
    p.linePitch = RoundHalfEven(p.f + p.f / 6);
    // The guide page has a 20 mm margin on each side.
    p.top = RoundHalfEven(20 * p.ry);
    p.left = RoundHalfEven(20 * p.rx);
    p.linesPerPage = p.linePitch > 0 ? RoundHalfEven(double(pageH - 2 * p.top) / p.linePitch) : 0;
    return p;
}

bool GuideFitsPage(const GuidePageLayout& page, int measuredWidth, int pageW)
{
    // The callers must have this true before PlaceGuideLine or GuidePageCount, which divide by
    // linesPerPage.
    return measuredWidth <= pageW - 2 * page.left && page.linesPerPage > 0;
}

GuideLinePlace PlaceGuideLine(const GuidePageLayout& page, int lineIndex)
{
    return {lineIndex / page.linesPerPage, page.top + (lineIndex % page.linesPerPage) * page.linePitch};
}

int GuidePageCount(const GuidePageLayout& page, int lineCount)
{
    return lineCount <= 0 ? 0 : (lineCount + page.linesPerPage - 1) / page.linesPerPage;
}

QString GuideMeasuringLine()
{
    // The two trailing blanks are part of the string, and so part of any width measured from it.
    return QStringLiteral("För att kunna använda programmet behöver du manualen. Här  ");
}
