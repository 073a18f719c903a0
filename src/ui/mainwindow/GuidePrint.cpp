/*
 * Prints the guide's lines on a PrintCanvas. It first checks that a measuring line in the print
 * font fits the page, and returns the too-narrow message if it does not. It then draws each line
 * where PlaceGuideLine puts it, starting a new page whenever that place's page changes. An
 * optional observer can stop the run between lines.
 */
#include "mainwindow/GuidePrint.h"

#include "output/PrintCanvas.h"
#include "output/PrintLayout.h"
#include "platform/Printer.h"

QString PrintGuide(PrintCanvas& canvas, const QStringList& lines, const QFont& printFont, PrintObserver* observer)
{
    const int pageW = canvas.pageWidth();
    const int pageH = canvas.pageHeight();
    // The pitch follows the font being printed, whatever the printer held before.
    const GuidePageLayout page = ComputeGuidePageLayout(pageW, pageH, canvas.pageWidthMm(), canvas.pageHeightMm(),
                                                        FontPoints(printFont));
    canvas.setFont(printFont);
    // The font is set before textWidth measures the line, so the width is taken in the font that
    // will actually print.
    if (!GuideFitsPage(page, canvas.textWidth(GuideMeasuringLine()), pageW))
        return QString::fromUtf8(GuideTooNarrowMessage);

    // A failed begin returns an empty text, so the caller shows no message.
    if (!canvas.beginDocument(QStringLiteral("Komma igång")))
        return {};
    canvas.setPenWidth(1);
    // newPage is called only when a line's page number differs from this one, so lines on page 0
    // go on the page beginDocument opened.
    int currentPage = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (observer && observer->stopRequested(i, lines.size())) {
            observer->idle();
            canvas.stopDocument();
            return {};
        }
        const GuideLinePlace at = PlaceGuideLine(page, i);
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
