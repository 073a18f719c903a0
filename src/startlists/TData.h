#pragma once
// The start-list window: eight race columns of fifteen horse rows. Each row is a
// panel holding the horse's name, driver, betting percentage, odds and points
// labels and its four group boxes A-D. A row always belongs to one start
// number; orderings move it up or down.

#include <QColor>

#include "widgets/Form.h"

class CellGrid;

class TData : public Form {
    Q_OBJECT
public:
    explicit TData(QWidget* parent = nullptr);

    // Per-horse families, drawn in this order from the bottom up. Cell indexes:
    // a = race, b = start number; the boxes a = race, b = group 1..4, c = start number.
    CellGrid* PanelGrid = nullptr;   // Panel11..Panel815, the row panels
    CellGrid* NameGrid = nullptr;    // H11..H815
    CellGrid* DriverGrid = nullptr;  // Ps11..Ps615, ps71..ps815 (hidden at first)
    CellGrid* BetGrid = nullptr;     // P11..P815
    CellGrid* OddsGrid = nullptr;    // O11..O815
    CellGrid* PointsGrid = nullptr;  // Po11..Po615, po71..po815 (hidden at first)
    CellGrid* MarkBoxGrid = nullptr; // R1101..R8415, the group boxes

    // The label families inside the row panels: name, driver, percentage, odds, points.
    static constexpr int LabelFamilies = 5;
    CellGrid* LabelFamily(int i) const;

    // Panel visibility hides or shows everything inside the panel; a label inside
    // keeps its own visibility for when the panel is shown.
    bool PanelVisible(int race, int startNr) const;
    void SetPanelVisible(int race, int startNr, bool visible);
    bool LabelVisible(CellGrid* family, int race, int startNr) const;
    void SetLabelVisible(CellGrid* family, int race, int startNr, bool visible);
    // Moves a horse's row panel with everything inside it to a new top.
    void SetPanelTop(int race, int startNr, int top);
    int PanelTop(int race, int startNr) const;

    // Colouring of a horse's row. A label that has had no colour of its own shows
    // the panel's colour through it.
    void SetPanelColour(int race, int startNr, const QColor& colour);
    void SetLabelColour(CellGrid* family, int race, int startNr, const QColor& colour);
    void SetNameBold(int race, int startNr, bool bold);
    void SetMarkBoxColour(int race, int group, int startNr, const QColor& colour);

    // A press on a group box with any mouse button.
    void MarkBoxMouseDown(int race, int group, int startNr);

private:
    void BuildRaceGrid();
    void BuildRows();
    void ApplyVisibility(int race, int startNr);

    bool panelShown_[9][16] = {};
    // Own visibility of each row label, by family and horse.
    bool labelShown_[LabelFamilies][9][16] = {};
};
