#include "mainwindow/GuidePrint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <cmath>

#include "platform/Printer.h"

int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

GuidePageLayout ComputeGuidePageLayout(int pageW, int pageH, double widthMm, double heightMm, double fontPoints)
{
    GuidePageLayout p;
    p.ry = pageH / heightMm;
    p.rx = pageW / widthMm;
    p.f = fontPoints * p.ry / 2.54;
    p.linePitch = RoundHalfEven(p.f + p.f / 6);
    p.top = RoundHalfEven(20 * p.ry);
    p.left = RoundHalfEven(20 * p.rx);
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
    return lineCount <= 0 ? 0 : (lineCount + page.linesPerPage - 1) / page.linesPerPage;
}

QString GuideMeasuringLine()
{
    return QStringLiteral("För att kunna använda programmet behöver du manualen. Här  ");
}

QString PrintGuide(const QStringList& lines, const QFont& printFont)
{
    SharedPrinter& shared = SharedPrinter::instance();
    QPrinter& printer = shared.printer();
    const QRectF mm = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    const int pageW = printer.width();
    const int pageH = printer.height();
    // The pitch follows the font being printed, whatever the printer held before.
    const GuidePageLayout page = ComputeGuidePageLayout(pageW, pageH, mm.width(), mm.height(), FontPointSize(printFont));
    shared.setFont(printFont);
    const int measured = QFontMetrics(printFont, &printer).horizontalAdvance(GuideMeasuringLine());
    if (!GuideFitsPage(page, measured, pageW))
        return QString::fromUtf8(GuideTooNarrowMessage);

    if (!shared.beginJob())
        return {};
    QPainter painter;
    if (!painter.begin(&printer)) {
        shared.endJob();
        return QStringLiteral("Utskriften kunde inte startas.");
    }
    painter.setFont(printFont);
    painter.setPen(Qt::black);
    const int ascent = QFontMetrics(printFont, &printer).ascent();
    int currentPage = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const GuideLinePlace at = PlaceGuideLine(page, i);
        if (at.page != currentPage) {
            printer.newPage();
            currentPage = at.page;
        }
        // Lines are neither wrapped again nor cut at the paper's edge.
        painter.drawText(QPoint(page.left, at.y + ascent), lines[i]);
    }
    painter.end();
    shared.endJob();
    return {};
}
