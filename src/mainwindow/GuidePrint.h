#pragma once
// Page arithmetic of the getting-started guide's printout: line pitch, margins
// and lines per page from the printable area and the font size.

#include <QFont>
#include <QString>
#include <QStringList>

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

class PrintCanvas;
class PrintObserver;

// Prints the lines in the given font, which becomes the printer's font. Returns
// an empty text, or the message to show when nothing was printed. The observer,
// when given, follows the lines and may stop the job, which drops the document.
QString PrintGuide(PrintCanvas& canvas, const QStringList& lines, const QFont& printFont,
                   PrintObserver* observer = nullptr);
