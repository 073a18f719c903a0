/*
 * Builds the grading report in two forms. GradingReportLines gives the text lines for the result
 * file, and PrintGradingReport draws the same content on the shared printer, with the columns
 * aligned by measured widths. Both use GradingReportHeading. Whether any payout is above zero
 * decides if the per-row amounts and the win sum are shown, or replaced by a question mark.
 * Printing checks the page room before a job is begun, then brackets all painting between beginJob
 * and endJob.
 */
#include "grading/GradingReport.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

#include "output/PrintLayout.h"
#include "platform/Printer.h"

QString GradingReportHeading(const SharedData& d)
{
    // An empty name or the placeholder "NN" gives the default heading. A date that is empty or
    // "DD" is left out, so name "Test" with date "DD" gives just "Test".
    QString heading = (d.SystemName.isEmpty() || d.SystemName == QLatin1String("NN")) ? QStringLiteral("Valdra V75")
                                                                                        : d.SystemName;
    if (!d.SystemDate.isEmpty() && d.SystemDate != QLatin1String("DD"))
        heading += QStringLiteral("  ") + d.SystemDate;
    return heading;
}

namespace {
// Index 0 is not read. Payouts[1..3] belong to 5, 6 and 7 correct, the reverse of the
// RowsByCorrect order used below.
bool AnyPayout(const SharedData& d) { return d.Payouts[1] > 0 || d.Payouts[2] > 0 || d.Payouts[3] > 0; }

QString SizeLine(const SharedData& d)
{
    return QStringLiteral("Storlek: %1 rader, %2 kuponger.").arg(d.RowCount).arg(d.CouponCount);
}

QString CorrectRowLine(const SharedData& d)
{
    QStringList n;
    // Races are indexed from 1, so index 0 of CorrectRow is skipped.
    for (int r = 1; r <= Races; ++r)
        n << QString::number(d.CorrectRow[r]);
    return QStringLiteral("Rätt rad: ") + n.join(QStringLiteral(", "));
}
}  // namespace

QStringList GradingReportLines(const SharedData& d, const QString& winSumText)
{
    const bool paid = AnyPayout(d);
    // Heading, size and correct row sit at indexes 0, 2 and 4 with blank lines between them; the
    // printout draws exactly these three indexes.
    QStringList lines{GradingReportHeading(d), QString(), SizeLine(d), QString(), CorrectRowLine(d), QString()};
    const char* labels[3] = {"   7 rätt: ", "   6 rätt: ", "   5 rätt: "};
    for (int i = 0; i < 3; ++i) {
        QString line = QString::fromUtf8(labels[i]) + QString::number(d.RowsByCorrect[i + 1]);
        // RowsByCorrect[1..3] hold 7, 6 and 5 correct while payouts run the other way, so i = 0
        // pairs RowsByCorrect[1] with Payouts[3].
        line += paid ? QStringLiteral(" st  á %1 kr").arg(d.Payouts[3 - i]) : QStringLiteral(" st");
        lines << line;
    }
    lines << QString();
    // With no payout the win sum is unknown, so a question mark stands in its place.
    lines << (paid ? QStringLiteral("   Vinst: ") + winSumText + QStringLiteral(" kr.") : QStringLiteral("   Vinst:  ? kr"));
    lines << QString();
    return lines;
}

namespace {
}  // namespace

QString PrintGradingReport(const SharedData& d, const QString& winSumText, const QFont& font)
{
    SharedPrinter& shared = SharedPrinter::instance();
    QPrinter& printer = shared.printer();
    const QRectF mm = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    const int pageW = printer.width();
    const int pageH = printer.height();
    // c is printer pixels per millimetre of the vertical paint area. e is the shared font's size
    // scaled by c, and lines are spaced by 7/6 of it. For example, c = 10 and 10 points give e ≈
    // 39.4 and pitch ≈ 45.9.
    const double c = pageH / mm.height();
    const double e = FontPoints(shared.font()) * c / 2.54;
    const double pitch = e + e / 6;
    // Both margins are 20 mm: the top one uses the vertical scale and the left one the horizontal
    // scale.
    const int top = RoundHalfEven(20 * c);
    const int left = RoundHalfEven(20 * pageW / mm.width());
    const double linesPerPage = pitch > 0 ? (pageH - 2.0 * top) / pitch : 0;
    const QFontMetrics fm(font, &printer);
    // Refuses before any job is begun when fewer than 14 lines fit between the margins, or when
    // the sample line is wider than the space between them.
    if (linesPerPage < 14 ||
        fm.horizontalAdvance(QStringLiteral("Kup 23:  1 sjua + 15 sexor + 427 femmmor")) > pageW - 2 * left)
        return QStringLiteral("För liten skrivyta. Välj mindre tecken.");

    // A false result means the printer's file question was cancelled, which counts as no message
    // to show.
    if (!shared.beginJob(PrintKind::GradingReport))
        return {};
    QPainter p;
    if (!p.begin(&printer)) {
        shared.endJob();
        return QStringLiteral("Utskriften kunde inte startas.");
    }
    p.setPen(Qt::black);
    const QStringList lines = GradingReportLines(d, winSumText);
    // at turns a line number, fractions allowed, into a device y below the top margin. text treats
    // y as the top of the text by adding the current font's ascent.
    auto at = [&](double y) { return RoundHalfEven(top + y * pitch); };
    auto text = [&](int x, int y, const QString& s) { p.drawText(QPoint(x, y + QFontMetrics(p.font(), &printer).ascent()), s); };

    QFont bold = BoldFace(font);
    // The heading is set in bold at 1.3 times e, and never smaller than 1 pixel.
    SetPrinterPixelSize(bold, std::max(1, RoundHalfEven(1.3 * e)), c);
    p.setFont(bold);
    text(left, top, lines[0]);
    p.setFont(font);
    text(left, at(1.5), lines[2]);
    text(left, at(2.5), lines[4]);

    // The counts block appears only when some row has 5 to 7 correct. Otherwise one line says
    // there is no win, unlike the file lines, which always list all three counts.
    if (d.RowsByCorrect[1] > 0 || d.RowsByCorrect[2] > 0 || d.RowsByCorrect[3] > 0) {
        const bool paid = d.Payouts[1] > 0 || d.Payouts[2] > 0 || d.Payouts[3] > 0;
        // The block is indented by the width of "Re" relative to the other lines.
        const int x = left + fm.horizontalAdvance(QStringLiteral("Re"));
        const QString labels[3] = {QStringLiteral("7 rätt:  "), QStringLiteral("6 rätt:  "), QStringLiteral("5 rätt:  ")};
        QString counts[3], pays[3];
        int labelW = 0, countW = 0, payW = 0;
        for (int i = 0; i < 3; ++i) {
            counts[i] = QString::number(d.RowsByCorrect[i + 1]);
            pays[i] = QString::number(d.Payouts[3 - i]);
            labelW = std::max(labelW, fm.horizontalAdvance(labels[i]));
            countW = std::max(countW, fm.horizontalAdvance(counts[i]));
            payW = std::max(payW, fm.horizontalAdvance(pays[i]));
        }
        // edge1 is the right edge of the count column and edge2 that of the payout column; each
        // value is drawn at its edge minus its own width. For example, x 100, labelW 60 and countW
        // 20 give edge1 180, so a count 10 pixels wide starts at 170.
        const int edge1 = x + labelW + countW;
        const int edge2 = edge1 + fm.horizontalAdvance(QStringLiteral(" st  á  ")) + payW;
        for (int i = 0; i < 3; ++i) {
            const int y = at(3.7 + i);
            text(x, y, labels[i]);
            text(edge1 - fm.horizontalAdvance(counts[i]), y, counts[i]);
            text(edge1, y, paid ? QStringLiteral(" st  á") : QStringLiteral(" st"));
            if (paid) {
                text(edge2 - fm.horizontalAdvance(pays[i]), y, pays[i]);
                text(edge2, y, QStringLiteral(" kr"));
            }
        }
        text(x, at(7), paid ? QStringLiteral("Vinst: ") + winSumText + QStringLiteral(" kr.")
                            : QStringLiteral("Vinst:  ? kr"));
    } else {
        text(left, at(3.7), QStringLiteral("Ingen vinst."));
    }
    // Painting must end before endJob releases the shared printer.
    p.end();
    shared.endJob();
    return {};
}
