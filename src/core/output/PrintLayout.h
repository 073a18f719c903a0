#pragma once
// Page arithmetic of the printed system: line pitch, margins, lines per page,
// the fee per coupon, the stake line and the placing of coupon blocks. Pure
// functions, so the layout can be checked without a printer.

#include <QFont>
#include <QString>
#include <QStringList>

#include <cstdint>

enum class LineSpacing { ExtraLarge, Large, Normal, Small };

struct PrintGeometry {
    int W = 0, H = 0;       // printable area in printer pixels
    double v = 0, h = 0;    // printer pixels per millimetre, down and across
    double f = 0;           // font height in pixels
    double s = 0;           // extra spacing in pixels
    int L = 0;              // line height
    int mT = 0, mB = 0, mL = 0, mR = 0;
    int N = 0;              // lines per page
    int penWidth = 1;
    int P = 0;              // a ruled line of a text row lies P above the row's top
};

struct PrintMargins {
    int top = 0, bottom = 0, left = 0, right = 0;  // millimetres
};

PrintGeometry ComputePrintGeometry(int W, int H, double widthMm, double heightMm, double metricSize,
                                   LineSpacing spacing, const PrintMargins& margins, bool exactlyBold);

// Fee of one coupon in whole kronor by its number of rows.
int CouponFee(std::int64_t rows);

// "Insats ..." line for a row count and a fee sum (0.50 kr a row).
QString StakeLine(std::int64_t rowCount, std::int64_t feeSum);

// The heading: the system's name (or the program's) and the date. A date of
// "DD" counts as none.
QString PrintTitle(const QString& systemName, const QString& systemDate);

// Coupon blocks across the usable width U: how many go on a row and the gap
// between them.
struct BlockRow {
    int perRow = 1;
    int gap = 0;
};
BlockRow ArrangeBlocks(int usableWidth, int blockWidth, int leastGap);

// Own text: how many lines fit from y down to the bottom limit with pitch d.
int LinesThatFit(int bottomLimit, int y, int pitch);

// A font's style as the settings files keep it.
struct FontStyle {
    bool bold = false, italic = false, underline = false, strikeOut = false;
};

// Settings of the print window as the settings file stores them.
struct PrintSettings {
    bool ranking = true, chances = true, winners = true, conditions = true, coupons = true, ownText = true;
    int top = 0, bottom = 0, left = 0, right = 0;
    LineSpacing spacing = LineSpacing::Normal;
    QString fontName;
    int fontSize = 0;       // points; 0 until a file sets it
    bool fontSizeRead = false;
    bool portrait = true;
    FontStyle style;
};

QStringList BuildPrintSettings(const PrintSettings& s);
// Takes the lines in order; a missing line or a size that is not a whole
// number ends the reading, keeping what was taken before it.
void ReadPrintSettings(const QStringList& lines, PrintSettings& s);

// The settings files' words: "Fet" or "ejFet" and the like.
QString OnOffWord(bool on, const char* word);

FontStyle StyleOf(const QFont& font);
void ApplyStyle(QFont& font, const FontStyle& style);
// "Fet"/"ejFet", "Kursiv"/"ejKursiv", "Understruken"/..., "Genomstruken"/...
QStringList StyleWords(const FontStyle& style);
// The style from those four lines, from first on; false when a line is missing
// (the styles read so far are set, the rest stay off).
bool ReadStyleWords(const QStringList& lines, int first, FontStyle& style);

// Point size of a font whether it was given in points or pixels (96 per inch).
double FontPoints(const QFont& font);
// Sizes a font a number of printer pixels high, in points as the printer takes
// every font; pixelsPerMm is the printer's resolution down the page.
void SetPrinterPixelSize(QFont& font, int pixels, double pixelsPerMm);

// The getting-started guide's pages: line pitch, margins and lines per page
// from the printable area and the font size.
struct GuidePageLayout {
    double rx = 0, ry = 0;  // printer pixels per millimetre, across and down
    double f = 0;           // font height in printer pixels
    int linePitch = 0;
    int top = 0;   // top margin, also the bottom margin
    int left = 0;  // left margin
    int linesPerPage = 0;
};

// Nearest whole number, a half to the even neighbour.
int RoundHalfEven(double v);

// pageW x pageH: the printable area in printer pixels; widthMm x heightMm: the
// same in millimetres; fontPoints: the size of the font being printed.
GuidePageLayout ComputeGuidePageLayout(int pageW, int pageH, double widthMm, double heightMm, double fontPoints);

// Whether a line measuring measuredWidth fits between the left margin and the
// same margin on the right, and at least one line fits on a page.
bool GuideFitsPage(const GuidePageLayout& page, int measuredWidth, int pageW);

struct GuideLinePlace {
    int page = 0;  // from 0
    int y = 0;     // top of the text
};
GuideLinePlace PlaceGuideLine(const GuidePageLayout& page, int lineIndex);
int GuidePageCount(const GuidePageLayout& page, int lineCount);

// The line whose printed width decides whether the font fits the page.
QString GuideMeasuringLine();
inline const char* const GuideTooNarrowMessage = "För liten skrivyta. Välj mindre tecken.";
