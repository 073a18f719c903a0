#pragma once
// The one printer of the whole program: the selected printer, its orientation
// and its font stay as the last print dialog, printout or settings file left them.

#include <QFont>
#include <QString>
#include <QTemporaryFile>

#include <memory>

#include "core/FileWriter.h"

class QPrinter;

// The kinds of printout; each offers the PDF name it was last written to.
enum class PrintKind { SystemPrintout, PaperCoupons, HelpText, GradingReport, Ledger, Count };

class SharedPrinter {
public:
    static SharedPrinter& instance();

    QPrinter& printer();
    // The printer's font, in points; 9 points before anything sets it.
    QFont font() const { return font_; }
    void setFont(const QFont& f);
    bool portrait() const;
    void setPortrait(bool portrait);
    // Chooses the PDF printer, as the print dialog's "print to file" does;
    // path is the name the dialog offers.
    void setPdfOutput(const QString& path);
    // Before a print job: when the selected printer is the PDF printer, asks for
    // the file every time, offering the name this kind of printout was last
    // written to (else the print dialog's name, without its folder, in the
    // folder of the PDF files); the name gets the extension ".pdf" as every
    // kind of file gets its own, and an existing file is asked about. False
    // when the user cancels; nothing is to be printed then.
    bool beginJob(PrintKind kind);
    // After a print job started with beginJob: a finished PDF goes to its file
    // (a failure is reported); a stopped one leaves no file behind, and a stopped
    // job on a printer is cancelled there.
    void endJob(bool finished = true);
    // The name the kind of printout was last written to; empty before the first.
    QString lastPdf(PrintKind kind) const { return lastPdf_[static_cast<int>(kind)]; }
    void forgetPdfNamesForTests()
    {
        for (QString& name : lastPdf_)
            name.clear();
    }
    // Shows the print dialog; false when the user cancels. Tests install an answer.
    bool askPrintDialog();
    void setDialogAnswerForTests(int answer) { dialogAnswer_ = answer; }  // -1 real dialog, 0 cancel, 1 accept

private:
    SharedPrinter();
    QPrinter* printer_ = nullptr;
    QFont font_;
    int dialogAnswer_ = -1;
    PrintKind kind_ = PrintKind::SystemPrintout;
    QString dialogFile_;  // the print dialog's file name, given back after each job
    FileWriter::Destination pdfTarget_;  // the PDF's name, and the file the user agreed to replace
    QString lastPdf_[static_cast<int>(PrintKind::Count)];
    std::unique_ptr<QTemporaryFile> pdfScratch_;
};

// The message for a PDF file that could not be made.
QString CannotCreatePdfText(const QString& path);

// A print font by the name the program's defaults give it. "System" and "MS Sans
// Serif" exist only on Windows; here they are the metric-compatible sans serif
// that the project installs, so the font dialogs and the settings files name a
// font that exists. Other names stay as they are.
QFont PrintFontNamed(const QString& family);

// The name the print dialog gives its printer that makes a PDF file.
QString PdfPrinterName();

// The font as a printer is to draw it: sized in points. A size in pixels is a
// screen font's, made for 96 dots per inch; a printer would take it in its own
// far smaller dots.
QFont PrinterFont(const QFont& font);
// The font's bold face, keeping its slant and width: a heading in the print font.
// The font dialog names the face it gives ("Regular", "Condensed Oblique"), and a
// named face ignores setBold(); the family's bold face of that name is taken then.
QFont BoldFace(const QFont& font);
// Point size to pixel size at 96 dots per inch, the resolution the layouts were made for.
int PointsToPixels(double points);
// A screen font given in points, fixed to its pixel size so layouts do not move with the display's resolution.
QFont ScreenFont(const QString& family, double points, bool bold = false);
