#include "platform/Printer.h"

#include "core/FileReader.h"
#include "core/FileWriter.h"
#include "output/FileNames.h"
#include "output/PrintLayout.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <cmath>

SharedPrinter& SharedPrinter::instance()
{
    static SharedPrinter p;
    return p;
}

SharedPrinter::SharedPrinter()
{
    font_ = QFont(QStringLiteral("Arial"));
    font_.setPointSize(9);
}

void SharedPrinter::setFont(const QFont& f) { font_ = PrinterFont(f); }

QPrinter& SharedPrinter::printer()
{
    if (!printer_) {
        printer_ = new QPrinter(QPrinter::HighResolution);
        // Margins are the user's, measured from the paper's edge.
        printer_->setFullPage(true);
    }
    return *printer_;
}

bool SharedPrinter::portrait() const
{
    return !printer_ || printer_->pageLayout().orientation() == QPageLayout::Portrait;
}

void SharedPrinter::setPortrait(bool portrait)
{
    printer().setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
}

void SharedPrinter::setPdfOutput(const QString& path)
{
    printer().setOutputFormat(QPrinter::PdfFormat);
    printer().setOutputFileName(path);
}

bool SharedPrinter::beginJob(PrintKind kind)
{
    QPrinter& p = printer();
    pdfScratch_.reset();
    if (p.outputFormat() != QPrinter::PdfFormat)
        return true;
    // Every printout to PDF asks for its name, so no printout replaces another's
    // file unasked.
    dialogFile_ = p.outputFileName();
    const QString& last = lastPdf_[static_cast<int>(kind)];
    // The print dialog puts its own folder (the home folder) before the name it
    // makes up; the name alone is offered where the PDFs go.
    QString file = GetSaveFileName(QStringLiteral("PDF-fil (*.pdf)|*.pdf"),
                                   last.isEmpty() ? QFileInfo(dialogFile_).fileName() : last);
    if (file.isEmpty())
        return false;
    file = WithExtension(file, QStringLiteral(".pdf"));
    const auto onto = MaySaveOnto(file);
    if (!onto)
        return false;
    kind_ = kind;
    pdfTarget_ = *onto;
    // The printer writes a scratch file; only a finished document goes to the
    // chosen name, through the one writer of the program.
    pdfScratch_ = std::make_unique<QTemporaryFile>();
    if (!pdfScratch_->open()) {
        pdfScratch_.reset();
        ShowMessage(CannotCreatePdfText(file));
        return false;
    }
    p.setOutputFileName(pdfScratch_->fileName());
    return true;
}

void SharedPrinter::endJob(bool finished)
{
    if (!pdfScratch_)
        return;
    printer().setOutputFileName(dialogFile_);
    QByteArray pdf;
    // An unreadable scratch file leaves pdf empty, which the check below reports.
    if (finished)
        FileReader::ReadAll(pdfScratch_->fileName(), FileReader::AnySize, pdf);
    pdfScratch_.reset();
    if (!finished)
        return;
    // A document cut short has no end-of-file mark.
    const QString failure = pdf.trimmed().endsWith("%%EOF") ? FileWriter::WriteFileAtomically(pdfTarget_, pdf)
                                                            : CannotCreatePdfText(pdfTarget_.path);
    if (failure.isEmpty())
        lastPdf_[static_cast<int>(kind_)] = pdfTarget_.path;
    else
        ShowMessage(failure);
}

QString CannotCreatePdfText(const QString& path)
{
    return QStringLiteral("Pdf-filen %1 kunde inte skapas.").arg(QDir::toNativeSeparators(path));
}

bool SharedPrinter::askPrintDialog()
{
    if (dialogAnswer_ >= 0)
        return dialogAnswer_ == 1;
    // Opened as the program's boxes are, so the start-list help cannot hide it.
    QPrintDialog dialog(&printer(), DialogOwner());
    const bool accepted = ExecInFront(dialog) == QDialog::Accepted;
    printer().setFullPage(true);
    return accepted;
}

QFont PrintFontNamed(const QString& family)
{
    if (family == QLatin1String("System") || family == QLatin1String("MS Sans Serif"))
        return QFont(QStringLiteral("Liberation Sans"));
    return QFont(family);
}

QString PdfPrinterName()
{
    // The print dialog's own text, so the two read the same in any language.
    return QCoreApplication::translate("QPrintDialog", "Print to File (PDF)");
}

int PointsToPixels(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

QFont ScreenFont(const QString& family, double points, bool bold)
{
    QFont f(family);
    f.setPixelSize(PointsToPixels(points));
    f.setBold(bold);
    return f;
}

QFont PrinterFont(const QFont& font)
{
    if (font.pointSizeF() > 0 || font.pixelSize() <= 0)
        return font;
    QFont f = font;
    f.setPointSizeF(FontPoints(font));
    return f;
}

namespace {
// A style name without the words that give its weight: "Condensed Bold Oblique"
// and "Condensed Oblique" both leave "condensed oblique".
QString WithoutWeight(const QString& style)
{
    static const QStringList weights{"thin",     "hairline",  "extralight", "ultralight", "light", "regular",
                                     "normal",   "book",      "roman",      "medium",     "semibold",
                                     "demibold", "bold",      "extrabold",  "ultrabold",  "black", "heavy"};
    QStringList kept;
    for (const QString& word : style.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!weights.contains(word))
            kept << word;
    return kept.join(QLatin1Char(' '));
}
}  // namespace

QFont BoldFace(const QFont& font)
{
    QFont bold = font;
    if (!font.styleName().isEmpty()) {
        const QString rest = WithoutWeight(font.styleName());
        for (const QString& style : QFontDatabase::styles(font.family()))
            if (QFontDatabase::weight(font.family(), style) == QFont::Bold && WithoutWeight(style) == rest) {
                bold.setStyleName(style);
                bold.setWeight(QFont::Bold);
                return bold;
            }
        // No such face by name: the nearest bold one by weight, in the slant the
        // named face has.
        bold.setStyle(QFontInfo(font).style());
        bold.setStyleName(QString());
    }
    bold.setBold(true);
    return bold;
}
