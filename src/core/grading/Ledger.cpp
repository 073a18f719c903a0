/*
 * Moves the ledger cells to and from the file's lines in row-major order and lays out the used
 * rows for printing. ComputeLedgerPage turns the page size into a pitch, margins and a line count,
 * which PlaceLedgerRows uses to give each used row its page and y.
 */
#include "grading/Ledger.h"

#include <cmath>

#include "output/PrintLayout.h"

QStringList LedgerLines(const LedgerCells& cells)
{
    QStringList lines;
    lines.reserve(LedgerRows * LedgerColumns);
    for (const auto& row : cells)
        for (const QString& cell : row)
            lines << cell;
    return lines;
}

bool FillLedger(LedgerCells& cells, const QStringList& lines)
{
    const int total = LedgerRows * LedgerColumns;
    const int n = std::min<int>(total, lines.size());
    for (int k = 0; k < n; ++k)
        cells[k / LedgerColumns][k % LedgerColumns] = lines[k];
    return lines.size() >= total;
}

bool LedgerRowUsed(const LedgerCells& cells, int row)
{
    for (const QString& cell : cells[row])
        if (!cell.isEmpty())
            return true;
    return false;
}

LedgerPageLayout ComputeLedgerPage(int pageW, int pageH, double widthMm, double heightMm, double fontPoints)
{
    LedgerPageLayout p;
    const double v = pageH / heightMm;
    const double h = pageW / widthMm;
    p.f = fontPoints * v / 2.54;
    p.pitch = RoundHalfEven(p.f + p.f / 6);
    p.top = p.bottom = RoundHalfEven(10 * v);
    p.left = RoundHalfEven(10 * h);
    const double unrounded = p.f + p.f / 6;
    // Example: pageH 2800 over 280 mm gives v = 10, and 12 points gives f ≈ 47.24, pitch 55,
    // margins 100 and floor(2600 / 55.12) = 47 lines.
    p.linesPerPage = unrounded > 0 ? static_cast<int>(std::floor((pageH - p.top - p.bottom) / unrounded)) : 0;
    return p;
}

std::vector<LedgerLinePlace> PlaceLedgerRows(const LedgerPageLayout& page, int usedRows, int* pages)
{
    std::vector<LedgerLinePlace> out;
    int n = 1, current = 0;
    for (int i = 0; i < usedRows; ++i) {
        out.push_back({current, page.top + n * page.pitch, false});
        ++n;
        // With 47 lines per page, rows take n = 1..45 and the page break follows the 45th row.
        if (n == page.linesPerPage - 1) {
            out.back().pageBreakAfter = true;
            ++current;
            n = 1;
        }
    }
    if (pages)
        *pages = current + 1;
    return out;
}
