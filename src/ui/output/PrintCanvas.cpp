#include "output/PrintCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QPrinter>

#include "platform/Dialogs.h"
#include "platform/Printer.h"

namespace {
QPrinter& ThePrinter() { return SharedPrinter::instance().printer(); }
}  // namespace

SharedPrinterCanvas::SharedPrinterCanvas(PrintKind kind) : kind_(kind), font_(SharedPrinter::instance().font()) {}

SharedPrinterCanvas::~SharedPrinterCanvas()
{
    if (painter_)
        endDocument();
}

int SharedPrinterCanvas::pageWidth() const { return ThePrinter().width(); }
int SharedPrinterCanvas::pageHeight() const { return ThePrinter().height(); }
double SharedPrinterCanvas::pageWidthMm() const
{
    return ThePrinter().pageLayout().paintRect(QPageLayout::Millimeter).width();
}
double SharedPrinterCanvas::pageHeightMm() const
{
    return ThePrinter().pageLayout().paintRect(QPageLayout::Millimeter).height();
}

bool SharedPrinterCanvas::beginDocument(const QString& title)
{
    if (!SharedPrinter::instance().beginJob(kind_))
        return false;
    ThePrinter().setDocName(title);
    painter_ = new QPainter;
    if (!painter_->begin(&ThePrinter())) {
        delete painter_;
        painter_ = nullptr;
        SharedPrinter::instance().endJob(false);
        ShowMessage(QStringLiteral("Utskriften kunde inte startas."));
        return false;
    }
    painter_->setFont(font_);
    painterHasFont_ = true;
    metrics_.reset();
    setPenWidth(pen_);
    return true;
}

void SharedPrinterCanvas::endDocument() { finish(true); }

void SharedPrinterCanvas::stopDocument() { finish(false); }

void SharedPrinterCanvas::finish(bool finished)
{
    if (!painter_)
        return;
    // A printer drops the pages it was sent; a PDF's scratch file is removed.
    if (finished)
        flushTexts();
    pending_ = {};
    if (!finished && ThePrinter().outputFormat() == QPrinter::NativeFormat)
        ThePrinter().abort();
    painter_->end();
    delete painter_;
    painter_ = nullptr;
    SharedPrinter::instance().endJob(finished);
}

void SharedPrinterCanvas::newPage()
{
    if (!painter_)
        return;
    flushTexts();
    ThePrinter().newPage();
}

bool SharedPrinterCanvas::copiesInOneDocument() const { return ThePrinter().outputFormat() == QPrinter::PdfFormat; }

void SharedPrinterCanvas::setFont(const QFont& font)
{
    // Sized in points, whatever the font was made for.
    const QFont printed = PrinterFont(font);
    // Coupon after coupon switches between the same few fonts.
    if (printed == font_ && metrics_)
        return;
    font_ = printed;
    metrics_.reset();
    fontTexts_ = nullptr;
    SharedPrinter::instance().setFont(printed);
    // The painter gets the font when a text is drawn by it: laid-out glyphs carry their own.
    painterHasFont_ = false;
}

const QFontMetrics& SharedPrinterCanvas::metrics() const
{
    if (!metrics_)
        metrics_.emplace(font_, &ThePrinter());
    return *metrics_;
}

int SharedPrinterCanvas::textWidth(const QString& text) const { return metrics().horizontalAdvance(text); }

void SharedPrinterCanvas::setPenWidth(int width)
{
    pen_ = width;
    if (painter_) {
        flushTexts();
        QPen pen(Qt::black);
        pen.setWidth(width);
        painter_->setPen(pen);
    }
}

void SharedPrinterCanvas::drawTextInFont(int x, int y, const QString& text)
{
    flushTexts();
    if (!painterHasFont_) {
        painter_->setFont(font_);
        painterHasFont_ = true;
    }
    painter_->drawText(x, y + metrics().ascent(), text);
}

const SharedPrinterCanvas::Shaped* SharedPrinterCanvas::shaped(const QString& text)
{
    // Enough for every text that recurs in a printout; numbers met once (a
    // coupon's own) are laid out and let go.
    constexpr std::size_t Kept = 4096;
    if (!fontTexts_) {
        for (const auto& f : shaped_)
            if (f->font == font_)
                fontTexts_ = f.get();
        if (!fontTexts_)
            fontTexts_ = shaped_.emplace_back(std::make_unique<FontTexts>(FontTexts{font_, {}})).get();
    }
    if (auto it = fontTexts_->texts.find(text); it != fontTexts_->texts.end())
        return &it->second;
    QTextLayout layout(text, font_, &ThePrinter());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    Shaped s;
    // One run in the font itself; a text that needs other fonts is drawn as it is.
    if (runs.size() == 1) {
        s.glyphs = runs.first();
        // On the same baseline as drawText puts it.
        s.offset = QPointF(0, metrics().ascent() - line.ascent());
    }
    if (fontTexts_->texts.size() >= Kept) {
        once_ = s;
        return &once_;
    }
    return &fontTexts_->texts.emplace(text, s).first->second;
}

void SharedPrinterCanvas::drawText(int x, int y, const QString& text)
{
    if (!painter_ || text.isEmpty())
        return;
    const Shaped* s = shaped(text);
    if (s->glyphs.isEmpty()) {
        drawTextInFont(x, y, text);
        return;
    }
    const QGlyphRun& run = s->glyphs;
    if (run.underline() || run.overline() || run.strikeOut()) {
        // A stroke through or under the text belongs to this text alone.
        flushTexts();
        painter_->drawGlyphRun(QPointF(x, y) + s->offset, run);
        return;
    }
    // Texts in one font follow each other into one run of glyphs for the
    // printer, each glyph at its own place.
    if (!pending_.glyphs.isEmpty() && !(pending_.font == run.rawFont()))
        flushTexts();
    pending_.font = run.rawFont();
    const QPointF at = QPointF(x, y) + s->offset;
    pending_.glyphs += run.glyphIndexes();
    for (const QPointF& p : run.positions())
        pending_.positions.append(p + at);
}

void SharedPrinterCanvas::flushTexts()
{
    if (pending_.glyphs.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(pending_.font);
    run.setGlyphIndexes(pending_.glyphs);
    run.setPositions(pending_.positions);
    painter_->drawGlyphRun(QPointF(0, 0), run);
    pending_.glyphs.clear();
    pending_.positions.clear();
}

void SharedPrinterCanvas::drawLine(int x1, int y1, int x2, int y2)
{
    if (!painter_)
        return;
    flushTexts();
    painter_->drawLine(x1, y1, x2, y2);
}
