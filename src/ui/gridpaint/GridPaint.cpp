/*
 * Paints the horses' group marks onto the main window's mark and share grids, the smart-reduction
 * window and the start-list window, and blanks them again. The three Show helpers carry one
 * horse's look to one window. ClearCouponGrids and the two Paint functions loop over every race
 * and start number, and over the groups, then call those helpers or the start-list window
 * directly. The painters read only HorseGroups from the shared data.
 */
#include "gridpaint/GridPaint.h"

#include "core/SharedData.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "reduction/TReduceraF.h"
#include "startlists/TData.h"
#include "widgets/CellGrid.h"
#include "widgets/Colours.h"

using namespace Colours;

void ShowMarkSquare(int race, int group, int startNr, bool marked)
{
    CellGrid* grid = V75x->MarkGrid;
    const int i = grid->indexOf(race, group, startNr);
    grid->setCaption(i, marked ? QString::number(startNr) : QString());
    // Only the background changes; the foreground is read back from the cell, so the font colour
    // set elsewhere stays.
    grid->setColors(i, marked ? Group(group) : White, grid->cell(i).foreground);
}

void ShowHorseShareColour(int race, int startNr, const QColor& colour)
{
    CellGrid* grid = V75x->ShareGrid;
    const int i = grid->indexOf(race, startNr);
    grid->setColors(i, colour, grid->cell(i).foreground);
    // The same colour goes to the smart-reduction window, which keeps its controls in step with
    // the share label.
    ReduceraF->SetHorseColour(race, startNr, colour);
}

void ShowStartListRow(int race, int startNr, const QColor& colour, bool bold)
{
    Data->SetNameBold(race, startNr, bold);
    Data->SetPanelColour(race, startNr, colour);
    // The points label is not recoloured here, whereas PaintStartListGroups also colours
    // PointsGrid.
    for (CellGrid* label : {Data->NameGrid, Data->OddsGrid, Data->BetGrid})
        Data->SetLabelColour(label, race, startNr, colour);
}

void ClearCouponGrids()
{
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            for (int g = 1; g <= Groups; ++g) {
                ShowMarkSquare(r, g, h, false);
                // Every group's mark box in the start-list row goes white, one box per group.
                Data->SetMarkBoxColour(r, g, h, White);
            }
            ShowStartListRow(r, h, LightCream, false);
            ShowHorseShareColour(r, h, White);
        }
}

void ClearWinnerCountCells()
{
    CellGrid* grid = V75x->WinnerGrid;
    for (int i = 0; i < grid->count(); ++i)
        grid->setColors(i, White, Silver);
}

void PaintCouponGroups()
{
    for (int r = 1; r <= Races; ++r)
        for (int g = 1; g <= Groups; ++g)
            for (int h = 1; h <= MaxStartNr; ++h) {
                // Only a flag of exactly 1 counts; the group row and the counts are not read.
                if (G.HorseGroups[r][g][h] != 1)
                    continue;
                ShowMarkSquare(r, g, h, true);
                ShowHorseShareColour(r, h, Group(g));
            }
}

void PaintStartListGroups()
{
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            // Row 0 of HorseGroups holds the horse's group number, 0 for none, while rows 1 to
            // Groups hold the flags read by PaintCouponGroups.
            const int g = G.HorseGroups[r][0][h];
            for (int box = 1; box <= Groups; ++box)
                Data->SetMarkBoxColour(r, box, h, White);
            Data->SetNameBold(r, h, g != 0);
            // A value above Groups still gets white boxes and a bold name, but its panel and
            // labels keep their previous colour.
            if (g > Groups)
                continue;
            const QColor colour = g == 0 ? LightCream : Group(g);
            Data->SetPanelColour(r, h, colour);
            for (CellGrid* label : {Data->NameGrid, Data->PointsGrid, Data->OddsGrid, Data->BetGrid})
                Data->SetLabelColour(label, r, h, colour);
            // Only the box of the horse's own group takes the colour. For example, g = 2 colours
            // box 2 and leaves the other boxes white.
            if (g != 0)
                Data->SetMarkBoxColour(r, g, h, colour);
        }
}
