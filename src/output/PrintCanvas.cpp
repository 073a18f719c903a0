/*
 * Draws on the program-wide printer from SharedPrinter through a QPainter that exists only from
 * beginDocument until endDocument or stopDocument. Outside that span, newPage and the drawing
 * calls do nothing, while the font, pen width and text width still work on stored values. The font
 * is shared with SharedPrinter. The destructor ends a document left open as finished.
 */
#include "output/PrintCanvas.h"

#include <QFontMetrics>
#include <QPainter>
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
    // The job is claimed first. If QPainter::begin then fails, the painter is deleted and the job
    // is released as not finished.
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
    // Applies the pen width set before the document began, because a new painter starts with its
    // default pen.
    setPenWidth(pen_);
    return true;
}

void SharedPrinterCanvas::endDocument() { finish(true); }

void SharedPrinterCanvas::stopDocument() { finish(false); }

void SharedPrinterCanvas::finish(bool finished)
{
    // Calling it twice, or with no document open, does nothing.
    if (!painter_)
        return;
    // A printer drops the pages it was sent; a PDF's scratch file is removed.
    if (!finished && ThePrinter().outputFormat() == QPrinter::NativeFormat)
        ThePrinter().abort();
    painter_->end();
    delete painter_;
    painter_ = nullptr;
    SharedPrinter::instance().endJob(finished);
}

void SharedPrinterCanvas::newPage()
{
    if (painter_)
        ThePrinter().newPage();
}

void SharedPrinterCanvas::setFont(const QFont& font)
{
    font_ = font;
    SharedPrinter::instance().setFont(font);
    if (painter_)
        painter_->setFont(font);
}

int SharedPrinterCanvas::textWidth(const QString& text) const
{
    // Measured on the printer device, so widths match what drawText draws.
    return QFontMetrics(font_, &ThePrinter()).horizontalAdvance(text);
}

void SharedPrinterCanvas::setPenWidth(int width)
{
    pen_ = width;
    if (painter_) {
        QPen pen(Qt::black);
        pen.setWidth(width);
        painter_->setPen(pen);
    }
}

void SharedPrinterCanvas::drawText(int x, int y, const QString& text)
{
    if (painter_)
        painter_->drawText(x, y + QFontMetrics(font_, &ThePrinter()).ascent(), text);
}

void SharedPrinterCanvas::drawLine(int x1, int y1, int x2, int y2)
{
    if (painter_)
        painter_->drawLine(x1, y1, x2, y2);
}
