/*
 * Builds the economy ledger window: a fixed table of date, stake, win, balance and notes that is
 * loaded from and saved to .eko text files and printed on the shared printer. The table widget is
 * the only store of the data. cells() and setCells move its contents to and from LedgerCells, and
 * FillLedger, LedgerLines and PrintLedger work on that form. PrintFont is the printing font;
 * Teckensnitt sets it, and both Teckensnitt and printing pass it to the shared printer.
 */
#include "grading/TEkonomi.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>

#include "core/TextFile.h"
#include "grading/GradingReport.h"
#include "output/FileNames.h"
#include "output/PrintLayout.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "widgets/Colours.h"

namespace {
// Used by both the open and the save dialog.
const QString LedgerFilter = QStringLiteral("Ekonomi (*.eko)|*.eko");

}  // namespace

TEkonomi::TEkonomi(QWidget* parent) : Form(parent, QStringLiteral("Ekonomi"), 556, 308, LightCream)
{
    setObjectName("TEkonomi");
    const QFont arial = ScreenFont("Arial", 9);
    setFont(arial);
    struct Heading {
        const char* text;
        int x;
    };
    const Heading headings[] = {{"Datum", 22}, {"Insats", 94}, {"Vinst", 155}, {"Saldo", 216}, {"Anteckningar", 283}};
    int i = 1;
    for (const Heading& h : headings) {
        auto* l = new QLabel(QString::fromLatin1(h.text), this);
        l->setObjectName(QStringLiteral("Rubrik%1").arg(i++));
        l->setGeometry(h.x, 21, 110, 15);
    }

    // The table's size is fixed at LedgerRows by LedgerColumns; no code here adds rows.
    StringGrid1 = new QTableWidget(LedgerRows, LedgerColumns, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setGeometry(17, 40, 520, 213);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The column widths add up to 495 pixels, leaving room for the vertical scroll bar that is
    // always shown in the 520-pixel table.
    const int widths[LedgerColumns] = {71, 60, 60, 60, 244};
    for (int c = 0; c < LedgerColumns; ++c)
        StringGrid1->setColumnWidth(c, widths[c]);
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setTabKeyNavigation(true);
    // Gives every cell an empty item, so the table starts blank and cells() finds an item in each
    // place.
    setCells({});

    struct Btn {
        QPushButton*& button;
        const char* name;
        const char* caption;
        int x, w;
        void (TEkonomi::*handler)();
    };
    // Each entry binds a button member by reference, so the loop below assigns Button1..Button5
    // themselves.
    const Btn buttons[] = {
        {Button2, "Button2", "Hämta", 148, 57, &TEkonomi::Button2Click},
        {Button3, "Button3", "Spara", 206, 57, &TEkonomi::Button3Click},
        {Button4, "Button4", "Skriv", 264, 57, &TEkonomi::Button4Click},
        {Button5, "Button5", "Teckensnitt", 322, 73, &TEkonomi::Button5Click},
        {Button1, "Button1", "Tillbaka", 396, 57, &TEkonomi::Button1Click},
    };
    for (const Btn& b : buttons) {
        b.button = new QPushButton(QString::fromUtf8(b.caption), this);
        b.button->setObjectName(QString::fromLatin1(b.name));
        b.button->setGeometry(b.x, 269, b.w, 25);
        connect(b.button, &QPushButton::clicked, this, b.handler);
    }
    PrintFont = PrintFontNamed(QStringLiteral("MS Sans Serif"));
    PrintFont.setPointSize(8);
}

void TEkonomi::paintEvent(QPaintEvent* e)
{
    Form::paintEvent(e);
    QPainter p(this);
    p.setPen(QPen(Colours::Black, 1));
    // Draws the heading frame: a line at y 16 and column separators 23 pixels tall, reaching down
    // to the table at y 40. The x positions sit one pixel past the sums of the column widths.
    p.drawLine(18, 16, 18 + 500, 16);
    for (int x : {18, 90, 151, 212, 273, 518})
        p.drawLine(x, 16, x, 16 + 23);
}

LedgerCells TEkonomi::cells() const
{
    LedgerCells out;
    for (int r = 0; r < LedgerRows; ++r)
        for (int c = 0; c < LedgerColumns; ++c)
            if (const QTableWidgetItem* item = StringGrid1->item(r, c))
                out[r][c] = item->text();
    return out;
}

void TEkonomi::setCells(const LedgerCells& cells)
{
    for (int r = 0; r < LedgerRows; ++r)
        for (int c = 0; c < LedgerColumns; ++c)
            StringGrid1->setItem(r, c, new QTableWidgetItem(cells[r][c]));
}

// "Hämta"
void TEkonomi::Button2Click()
{
    // The grid is emptied only for a file that is read; a cancel or a file
    // that is not there keeps what it shows.
    const QString chosen = GetOpenFileName(LedgerFilter, OpenName);
    if (chosen.isEmpty())
        return;
    // The .eko extension is applied to the chosen name through WithExtension.
    const QString path = WithExtension(chosen, QStringLiteral(".eko"));
    QStringList lines;
    QString error;
    if (!TextFile::Read(path, LedgerFileKind, lines, &error)) {
        ShowMessage(error);
        return;
    }
    // OpenName changes only after a successful read; both file dialogs start from it.
    OpenName = path;
    LedgerCells loaded;
    // A short file still loads what it has. FillLedger returns false when the file ran out before
    // every cell was filled, and that case only adds a message.
    const bool whole = FillLedger(loaded, lines);
    setCells(loaded);
    if (!whole)
        ShowMessage(QStringLiteral("Filen %1 tar slut före rad %2; resten av tabellen är tom.")
                        .arg(path)
                        .arg(LedgerRows * LedgerColumns));
}

// "Spara"
void TEkonomi::Button3Click()
{
    const QString chosen = GetSaveFileName(LedgerFilter, OpenName);
    if (chosen.isEmpty())
        return;
    const QString path = WithExtension(chosen, QStringLiteral(".eko"));
    // An empty result stops the save without any message here; the file is written to the path it
    // returns.
    const auto onto = MaySaveOnto(path);
    if (!onto)
        return;
    QString error;
    if (!TextFile::Write(*onto, LedgerLines(cells()), LedgerFileKind, &error))
        ShowMessage(error);
}

// "Skriv"
void TEkonomi::Button4Click()
{
    const QString message = PrintLedger(cells(), PrintFont);
    if (!message.isEmpty())
        ShowMessage(message);
}

// "Teckensnitt": the dialog's font stands whichever way it closes.
void TEkonomi::Button5Click()
{
    ChooseFont(PrintFont);
    // The shared printer takes the font at once, and its size sets the line spacing of the next
    // printout.
    SharedPrinter::instance().setFont(PrintFont);
}

void TEkonomi::Button1Click() { close(); }

QString PrintLedger(const LedgerCells& cells, const QFont& font)
{
    SharedPrinter& shared = SharedPrinter::instance();
    QPrinter& printer = shared.printer();
    const QRectF mm = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    const int pageW = printer.width();
    // The page layout uses the shared font's size before setFont below replaces that font with the
    // one passed in.
    const LedgerPageLayout page =
        ComputeLedgerPage(pageW, printer.height(), mm.width(), mm.height(), FontPoints(shared.font()));
    if (!shared.beginJob(PrintKind::Ledger))
        return {};
    shared.setFont(font);
    QPainter p;
    if (!p.begin(&printer)) {
        shared.endJob();
        return QStringLiteral("Utskriften kunde inte startas.");
    }
    p.setFont(font);
    p.setPen(Qt::black);
    const QFontMetrics fm(font, &printer);
    // Unlike the grading report, this width check comes after the job has begun; it only warns,
    // and printing goes on.
    if (pageW < fm.horizontalAdvance(QStringLiteral(
                    "123456789  12345678  12345678  12345678 123456789101234567891012345")))
        ShowMessage(QStringLiteral("För liten skrivyta. Ändra tecken/pappersstorl"));
    int x[LedgerColumns];
    x[0] = page.left;
    // Column 1 starts nine digits and two spaces after the left margin, and each later column
    // follows eight digits and two spaces further on. With digits 10 and spaces 5 pixels wide,
    // x[1] = left + 100 and x[2] = x[1] + 90.
    x[1] = x[0] + fm.horizontalAdvance(QStringLiteral("123456789  "));
    for (int c = 2; c < LedgerColumns; ++c)
        x[c] = x[c - 1] + fm.horizontalAdvance(QStringLiteral("12345678  "));
    const int ascent = fm.ascent();
    auto headings = [&] {
        const char* texts[LedgerColumns] = {"Datum", "Insats", "Vinst", "Saldo", "Anteckningar"};
        for (int c = 0; c < LedgerColumns; ++c)
            p.drawText(QPoint(x[c], page.top + ascent), QString::fromLatin1(texts[c]));
    };
    headings();
    // Only rows that LedgerRowUsed accepts are printed, packed without gaps. PlaceLedgerRows gives
    // each one its y and tells whether the page turns after it.
    std::vector<int> used;
    for (int r = 0; r < LedgerRows; ++r)
        if (LedgerRowUsed(cells, r))
            used.push_back(r);
    const std::vector<LedgerLinePlace> places = PlaceLedgerRows(page, static_cast<int>(used.size()));
    for (std::size_t i = 0; i < used.size(); ++i) {
        for (int c = 0; c < LedgerColumns; ++c)
            p.drawText(QPoint(x[c], places[i].y + ascent), cells[used[i]][c]);
        // The page turns as soon as it is full, even when no row follows.
        if (places[i].pageBreakAfter) {
            printer.newPage();
            // Each new page repeats the column headings at the top margin.
            headings();
        }
    }
    p.end();
    shared.endJob();
    return {};
}
