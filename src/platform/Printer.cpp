#include "platform/Printer.h"

#include "platform/Dialogs.h"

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

QPrinter& SharedPrinter::printer()
{
    if (!printer_)
        printer_ = new QPrinter(QPrinter::HighResolution);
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

bool SharedPrinter::beginJob()
{
    QPrinter& p = printer();
    fileForOneJob_ = false;
    if (p.outputFormat() != QPrinter::PdfFormat || !p.outputFileName().isEmpty())
        return true;
    QString file = GetSaveFileName(QStringLiteral("PDF-fil (*.pdf)|*.pdf"));
    if (file.isEmpty())
        return false;
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QLatin1String(".pdf");
    p.setOutputFileName(file);
    fileForOneJob_ = true;
    return true;
}

void SharedPrinter::endJob()
{
    if (fileForOneJob_)
        printer().setOutputFileName(QString());
    fileForOneJob_ = false;
}

bool SharedPrinter::askPrintDialog(QWidget* parent)
{
    if (dialogAnswer_ >= 0)
        return dialogAnswer_ == 1;
    QPrintDialog dialog(&printer(), parent);
    return dialog.exec() == QDialog::Accepted;
}

int PointsToPixels(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

QFont ScreenFont(const QString& family, double points, bool bold)
{
    QFont f(family);
    f.setPixelSize(PointsToPixels(points));
    f.setBold(bold);
    return f;
}

double FontPointSize(const QFont& font)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    return font.pixelSize() * 72.0 / 96.0;
}
