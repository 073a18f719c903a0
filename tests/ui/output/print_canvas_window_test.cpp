#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <functional>

#include "output/PrintCanvas.h"
#include "platform/Printer.h"
#include "support/PdfGlyphs.h"
#include "support/ScriptedDialogs.h"

namespace {

struct Step {
    QFont font;
    int x, y;
    QString text;  // empty: a line, or with x < 0 a new page
};

// Texts drawn the plain way: each laid out and drawn on its own.
void DrawPlainly(const QString& pdf, const QList<Step>& steps)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    QPainter p(&printer);
    for (const Step& s : steps) {
        if (s.x < 0) {
            printer.newPage();
        } else if (s.text.isEmpty()) {
            p.drawLine(s.x, s.y, s.x + 500, s.y);
        } else {
            p.setFont(s.font);
            p.drawText(s.x, s.y + QFontMetrics(s.font, &printer).ascent(), s.text);
        }
    }
}

}  // namespace

// The shared printer lays out a text once and sends the texts of one font
// together: the glyphs land where drawing each text on its own puts them.
TEST(PrinterCanvas, GlyphsLandWhereEachTextDrawnOnItsOwnPutsThem)
{
    QFont plain(QStringLiteral("Liberation Sans"));
    plain.setPointSizeF(9.75);
    QFont bold = plain;
    bold.setBold(true);
    QFont small = plain;
    small.setPointSizeF(7.2);  // 120 pixels at 1200 dots per inch
    QFont underlined = plain;
    underlined.setUnderline(true);
    QList<Step> steps;
    for (int k = 0; k < 3; ++k) {
        const int x = 200 + 2500 * k;
        steps << Step{bold, x, 300, QStringLiteral("Kupong %1").arg(k + 1)};
        for (int r = 1; r <= 8; ++r) {
            steps << Step{plain, x, 300 + 180 * r, QStringLiteral("Avd %1:").arg(r)};
            steps << Step{plain, x + 600, 300 + 180 * r, r % 2 ? QStringLiteral(" 3 7") : QStringLiteral(" 12")};
        }
        steps << Step{small, x + 1400, 480, QStringLiteral("3 7")};
        steps << Step{plain, x, 2100, QString()};  // a line between texts
        steps << Step{underlined, x, 2200, QStringLiteral("1x2x1 = 2 r")};
        steps << Step{plain, x, 2400, QString::fromUtf8("Åäö 漢字 ✓")};  // needs other fonts
    }
    steps << Step{plain, -1, 0, QString()};
    steps << Step{plain, 200, 300, QStringLiteral("Avd 1:")};

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    const QString pdf = dir.filePath("canvas.pdf");
    SharedPrinter::instance().setPdfOutput(dir.filePath("skrivare.pdf"));
    SharedPrinter::instance().printer().setPageSize(QPageSize(QPageSize::A4));
    dialogs.fileNames << pdf;
    {
        SharedPrinterCanvas canvas(PrintKind::SystemPrintout);
        ASSERT_TRUE(canvas.beginDocument(QStringLiteral("Prov")));
        for (const Step& s : steps) {
            canvas.setFont(s.font);
            if (s.x < 0)
                canvas.newPage();
            else if (s.text.isEmpty())
                canvas.drawLine(s.x, s.y, s.x + 500, s.y);
            else
                canvas.drawText(s.x, s.y, s.text);
        }
        canvas.endDocument();
    }
    const QString reference = dir.filePath("reference.pdf");
    DrawPlainly(reference, steps);

    const QList<QList<PdfGlyph>> drawn = PdfPageGlyphs(pdf);
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_GT(drawn[0].size(), 3 * (8 + 16 + 6));
    EXPECT_EQ(drawn, PdfPageGlyphs(reference));
    SharedPrinter::instance().setPdfOutput(QString());
}
