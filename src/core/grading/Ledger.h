#pragma once
// The economy ledger's cells and its ".eko" file: 100 rows of five free texts,
// one line per cell, row by row.

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "core/TextFile.h"

constexpr int LedgerRows = 100;
constexpr int LedgerColumns = 5;

// The cells are typed text; lines past the 500th are not read.
inline constexpr FileReader::Kind LedgerFileKind{"en ekonomifil", TextFile::TypedTextMaxBytes,
                                                 LedgerRows * LedgerColumns};
using LedgerCells = std::array<std::array<QString, LedgerColumns>, LedgerRows>;

// The 500 lines of the file.
QStringList LedgerLines(const LedgerCells& cells);

// Fills cells from lines in file order; lines after the 500th are ignored.
// Returns false when the lines end before the 500th (the rest stays as it was).
bool FillLedger(LedgerCells& cells, const QStringList& lines);

// Whether a row holds any text; empty rows take no line in the printout.
bool LedgerRowUsed(const LedgerCells& cells, int row);

struct LedgerPageLayout {
    double f = 0;          // font height in printer pixels
    int pitch = 0;         // line pitch, rounded
    int top = 0, bottom = 0, left = 0;
    int linesPerPage = 0;  // from the unrounded pitch
};
LedgerPageLayout ComputeLedgerPage(int pageW, int pageH, double widthMm, double heightMm, double fontPoints);

// Page and y of each used row: a new page begins when the line counter
// reaches linesPerPage - 1, so a page holds at most linesPerPage - 2 rows.
struct LedgerLinePlace {
    int page = 0;
    int y = 0;
    bool pageBreakAfter = false;
};
std::vector<LedgerLinePlace> PlaceLedgerRows(const LedgerPageLayout& page, int usedRows, int* pages = nullptr);
