/*
 * Lays out and prints the getting-started guide. It derives the line pitch, margins and lines per
 * page from the printable area and the font size. A font too wide for the page is refused before
 * printing starts. After that, each line is placed by its index alone, and a new page starts
 * whenever that index crosses into the next page.
 */
#include "mainwindow/GuidePrint.h"

#include <cmath>

#include "output/PrintCanvas.h"
#include "platform/Printer.h"

// std::nearbyint in the default rounding mode rounds a half to even: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

GuidePageLayout ComputeGuidePageLayout(int pageW, int pageH, double widthMm, double heightMm, double fontPoints)
{
    GuidePageLayout p;
    p.ry = pageH / heightMm;
    p.rx = pageW / widthMm;
    // Example: ry 10 px/mm and 12 pt give f 47.24, a pitch of round(55.12) = 55 and a top margin
    // of 200. With pageH 2800, that is round(2400 / 55) = 44 lines per page.
    p.f = fontPoints * p.ry / 2.54;
    p.linePitch = RoundHalfEven(p.f + p.f / 6);
    p.top = RoundHalfEven(20 * p.ry);
    p.left = RoundHalfEven(20 * p.rx);
    // A zero pitch gives zero lines, and GuideFitsPage then refuses the page rather than dividing
    // by zero.
    p.linesPerPage = p.linePitch > 0 ? RoundHalfEven(double(pageH - 2 * p.top) / p.linePitch) : 0;
    return p;
}

bool GuideFitsPage(const GuidePageLayout& page, int measuredWidth, int pageW)
{
    return measuredWidth <= pageW - 2 * page.left && page.linesPerPage > 0;
}

GuideLinePlace PlaceGuideLine(const GuidePageLayout& page, int lineIndex)
{
    return {lineIndex / page.linesPerPage, page.top + (lineIndex % page.linesPerPage) * page.linePitch};
}

int GuidePageCount(const GuidePageLayout& page, int lineCount)
{
    // Rounds up: 45 lines at 44 per page take 2 pages.
    return lineCount <= 0 ? 0 : (lineCount + page.linesPerPage - 1) / page.linesPerPage;
}

QString GuideMeasuringLine()
{
    return QStringLiteral("För att kunna använda programmet behöver du manualen. Här  ");
}

QString PrintGuide(PrintCanvas& canvas, const QStringList& lines, const QFont& printFont, PrintObserver* observer)
{
    const int pageW = canvas.pageWidth();
    const int pageH = canvas.pageHeight();
    // The pitch follows the font being printed, whatever the printer held before.
    const GuidePageLayout page = ComputeGuidePageLayout(pageW, pageH, canvas.pageWidthMm(), canvas.pageHeightMm(),
                                                        FontPointSize(printFont));
    canvas.setFont(printFont);
    // The font is set before measuring, so the width is that of the printed text.
    if (!GuideFitsPage(page, canvas.textWidth(GuideMeasuringLine()), pageW))
        return QString::fromUtf8(GuideTooNarrowMessage);

    // A document that cannot begin gives an empty text, so the user sees no message.
    if (!canvas.beginDocument(QStringLiteral("Komma igång")))
        return {};
    canvas.setPenWidth(1);
    int currentPage = 0;
    for (int i = 0; i < lines.size(); ++i) {
        // Stopping is checked before each line. stopDocument drops the whole job, including the
        // pages already drawn.
        if (observer && observer->stopRequested(i, lines.size())) {
            observer->idle();
            canvas.stopDocument();
            return {};
        }
        const GuideLinePlace at = PlaceGuideLine(page, i);
        // beginDocument opens page 0, so a new page is started only when the page index changes.
        if (at.page != currentPage) {
            canvas.newPage();
            currentPage = at.page;
        }
        // Lines are neither wrapped again nor cut at the paper's edge.
        canvas.drawText(page.left, at.y, lines[i]);
    }
    Idle(observer);
    canvas.endDocument();
    return {};
}
