#pragma once
// "Övriga villkor på startnr": the editor of the number-pattern conditions. Every
// change writes the tables at once; the first change after each activation makes
// the main window's results stale. Stays on top; closing only hides it.

#include "conditions/OtherConditions.h"
#include "widgets/Form.h"

class CellGrid;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;
class SpinEdit;

class Tovrigavillkor : public Form {
    Q_OBJECT
public:
    explicit Tovrigavillkor(QWidget* parent = nullptr);

    // Cell families. Indexes:
    //   CountCells   ovrn10..ovrn158   a = start number, b = count 0..8
    //   GroupCells   ovrvlk11..ovrvlk153  a = start number, b = column 1..3
    //   PatternCells LL1..LL8, LU0..LU8, Lpar0..Lpar4, Ltriss0..Ltriss2, Lfyr0..Lfyr2
    //                a = PatternKind, b = count
    CellGrid* CountCells = nullptr;
    CellGrid* GroupCells = nullptr;
    CellGrid* PatternCells = nullptr;
    QScrollBar* Rullist = nullptr;
    QLabel* Label160 = nullptr;        // "Villkor på nr, " + slots in force + " st"
    SpinEdit* ovrh[4] = {};            // "Högst" of columns 1..3
    SpinEdit* ovrl[4] = {};            // "Lägst"
    QCheckBox* ovrk[4] = {};           // "Krav"
    QCheckBox* ovrtb[4] = {};          // "Ta bort"
    QCheckBox* park[5] = {};           // "Krav" of "1 par".."4 par", beyond the right edge
    QCheckBox* partb[5] = {};          // "Ta bort" of the same
    QLabel* LabelPar = nullptr;        // beyond the right edge
    QPushButton* Button1 = nullptr;    // "Tillbaka"

    // The slot that column 1..3 shows.
    int SlotOf(int column) const;

    // Handlers.
    void FormActivate();
    void CountCellClick(int startNr, int count);
    void GroupCellClick(int startNr, int column);
    void PatternCellClick(PatternKind kind, int index);
    void RuleBoxClick(int column, bool requireClicked);
    void HogstChange(int column);
    void LagstChange(int column);
    void PairBoxClick(int pairs, bool requireClicked);
    void RullistChange();
    void Button1Click();

protected:
    // Beside the main window, 493 pixels right of and 96 below its top-left corner.
    QPoint firstPlace(const QSize& outer) const override;
    bool event(QEvent* e) override;

private:
    // Fills the three columns from the slots at the scroll position; runs no handler.
    void ShowSlots();
    void PaintCountCell(int startNr, int count);
    void PaintGroupCell(int startNr, int column);
    void PaintPatternCell(PatternKind kind, int index);
    void ShowHeading();

    bool filling_ = false;
};

// Does nothing: the points editor's hidden "Beräkna antalet rader" calls it.
void CountRowsStub();
// "Villkor på nr, " + n + " st".
QString NumberGroupHeadingText(int n);
