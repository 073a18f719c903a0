/*
 * Builds the start-list window out of seven CellGrid families of per-horse cells placed over a
 * drawn race grid. Each horse row has one panel cell, five label cells and one box per group,
 * found again by race and start number through indexOf. Visibility is stored in panelShown_ and
 * labelShown_ and reaches the cells only through ApplyVisibility. SetPanelTop moves all cells of a
 * row by one distance. A press on a group box becomes G.GroupClickCode and a call to
 * MarkHorseGroup.
 */
#include "startlists/TData.h"

#include <QLabel>

#include "core/SharedData.h"
#include "mainwindow/Marking.h"
#include "platform/Printer.h"
#include "widgets/CellGrid.h"
#include "widgets/ColourBlock.h"
#include "widgets/Colours.h"

using namespace Colours;

namespace {

constexpr int ColumnWidth = 114;

// Race 1's column starts at x 9 and each next one 114 further on. Race 8 starts at 807, two pixels
// right of its grid line at 7 + 114 × 7.
int PanelLeft(int race) { return 9 + ColumnWidth * (race - 1); }
// Row p of a column starts here; at creation start number n stands in row n.
int RowTopAtCreation(int row) { return 31 * row - 8; }

// The driver and points labels of races 7 and 8 have lower-case names.
QString RowLabelName(const char* upper, const char* lower, int race, int startNr)
{
    // Example: race 6, start number 3 gives Ps63, and race 7 gives ps73.
    return QStringLiteral("%1%2%3").arg(QLatin1String(race <= 6 ? upper : lower)).arg(race).arg(startNr);
}

}  // namespace

TData::TData(QWidget* parent) : Form(parent, QStringLiteral("Läs in startlistor"), 926, 633, LightCream)
{
    setObjectName("Data");
    setFont(ScreenFont("Tahoma", 8));
    G.ShowOdds = 1;
    BuildRaceGrid();
    BuildRows();
}

void TData::BuildRaceGrid()
{
    // One vertical line left of each column plus one closing the last column. The horizontal lines
    // at 6, 22 and 489 frame the Avd header band and the bottom of the rows.
    for (int k = 0; k <= Races; ++k)
        MakeColourBlock(this, QRect(7 + ColumnWidth * k, 6, 1, 484), Black);
    MakeColourBlock(this, QRect(7, 6, 914, 1), Black);
    MakeColourBlock(this, QRect(7, 22, 914, 1), Black);
    MakeColourBlock(this, QRect(7, 489, 914, 1), Black);
    for (int k = 1; k <= Races; ++k) {
        auto* l = new QLabel(QStringLiteral("Avd %1").arg(k), this);
        l->setFont(ScreenFont("Arial", 9));
        l->move(16 + ColumnWidth * (k - 1), 7);
    }
}

void TData::BuildRows()
{
    const QFont arial8 = ScreenFont("Arial", 8);
    const QFont arial7 = ScreenFont("Arial", 7);
    auto family = [this](const char* objectName) {
        auto* grid = new CellGrid(this);
        grid->setObjectName(QLatin1String(objectName));
        return grid;
    };
    PanelGrid = family("PanelGrid");
    NameGrid = family("NameGrid");
    DriverGrid = family("DriverGrid");
    BetGrid = family("BetGrid");
    OddsGrid = family("OddsGrid");
    PointsGrid = family("PointsGrid");
    MarkBoxGrid = family("MarkBoxGrid");

    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            // Row h starts at y 31 h - 8, so row 1 is at 23 and row 15 at 457. Each panel is 30
            // high, which leaves one pixel between rows, and the last row ends at 487, above the
            // line at 489.
            const QPoint at(PanelLeft(r), RowTopAtCreation(h));
            // Offsets are relative to the panel's corner, so SetPanelTop can move every cell of a
            // horse by the same distance and keep the layout.
            auto place = [&at](int x, int y, int w, int hgt) { return QRect(at + QPoint(x, y), QSize(w, hgt)); };

            int i = PanelGrid->addCell(QStringLiteral("Panel%1%2").arg(r).arg(h), place(0, 0, 110, 30), r, h);
            PanelGrid->setColors(i, LightCream, Black);

            i = NameGrid->addCell(QStringLiteral("H%1%2").arg(r).arg(h), place(1, 1, 58, 13), r, h);
            NameGrid->setFont(i, arial8);
            NameGrid->setAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
            NameGrid->setColors(i, LightCream, Black);

            i = DriverGrid->addCell(RowLabelName("Ps", "ps", r, h), place(70, 1, 38, 12), r, h);
            DriverGrid->setFont(i, arial8);
            DriverGrid->setAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);

            i = BetGrid->addCell(QStringLiteral("P%1%2").arg(r).arg(h), place(83, 14, 21, 12), r, h);
            BetGrid->setFont(i, arial8);
            BetGrid->setCaption(i, QStringLiteral("0"));

            i = OddsGrid->addCell(QStringLiteral("O%1%2").arg(r).arg(h), place(r == 1 ? 8 : 6, 15, 25, 11), r, h);
            OddsGrid->setFont(i, arial7);
            OddsGrid->setAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
            OddsGrid->setCaption(i, QStringLiteral("999"));

            i = PointsGrid->addCell(RowLabelName("Po", "po", r, h), place(4, 15, 10, 11), r, h);
            PointsGrid->setFont(i, arial7);
            PointsGrid->setAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
            PointsGrid->setCaption(i, QStringLiteral("99"));

            for (int g = 1; g <= Groups; ++g) {
                // The start number is padded to two digits: race 3, group 2, horse 5 gives R3205.
                i = MarkBoxGrid->addCell(QStringLiteral("R%1%2%3").arg(r).arg(g).arg(h, 2, 10, QChar('0')),
                                         place(26 + 10 * g, 16, 10, 10), r, g, h);
                MarkBoxGrid->setColors(i, White, Black);
                MarkBoxGrid->setOutline(i, Black);
            }

            // Every panel and label starts shown. The driver and points labels are hidden just
            // below through SetLabelVisible, which also applies the change to the cells.
            panelShown_[r][h] = true;
            for (int f = 0; f < LabelFamilies; ++f)
                labelShown_[f][r][h] = true;
        }

    // Driver, percentage, odds and points show the panel's colour until one is set.
    for (CellGrid* grid : {DriverGrid, BetGrid, OddsGrid, PointsGrid})
        for (int i = 0; i < grid->count(); ++i) {
            grid->setColors(i, LightCream, Black);
            grid->setTransparent(i, true);
        }
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            SetLabelVisible(DriverGrid, r, h, false);
            SetLabelVisible(PointsGrid, r, h, false);
        }

    // Presses on a label reach the panel beneath; the boxes take their own.
    for (int f = 0; f < LabelFamilies; ++f)
        LabelFamily(f)->setAttribute(Qt::WA_TransparentForMouseEvents);
    MarkBoxGrid->setClickThrough(true);
    // Button and modifiers are ignored. The box cell's a, b and c are the race, group and start
    // number.
    connect(MarkBoxGrid, &CellGrid::cellPressed, this, [this](int i, Qt::MouseButton, Qt::KeyboardModifiers) {
        const auto& c = MarkBoxGrid->cell(i);
        MarkBoxMouseDown(c.a, c.b, c.c);
    });
}

// The index matches the first index of labelShown_: 0 name, 1 driver, 2 percentage, 3 odds, 4
// points.
CellGrid* TData::LabelFamily(int i) const
{
    CellGrid* const families[LabelFamilies] = {NameGrid, DriverGrid, BetGrid, OddsGrid, PointsGrid};
    return families[i];
}

bool TData::PanelVisible(int race, int startNr) const { return panelShown_[race][startNr]; }

void TData::SetPanelVisible(int race, int startNr, bool visible)
{
    panelShown_[race][startNr] = visible;
    ApplyVisibility(race, startNr);
}

bool TData::LabelVisible(CellGrid* family, int race, int startNr) const
{
    for (int f = 0; f < LabelFamilies; ++f)
        if (LabelFamily(f) == family)
            return labelShown_[f][race][startNr];
    return false;
}

// For a grid that is not a label family nothing is stored, but the horse's cells are still
// reapplied.
void TData::SetLabelVisible(CellGrid* family, int race, int startNr, bool visible)
{
    for (int f = 0; f < LabelFamilies; ++f)
        if (LabelFamily(f) == family)
            labelShown_[f][race][startNr] = visible;
    ApplyVisibility(race, startNr);
}

// A label shows only when both its panel flag and its own flag are set. The group boxes follow the
// panel flag alone.
void TData::ApplyVisibility(int race, int startNr)
{
    const bool panel = panelShown_[race][startNr];
    PanelGrid->setCellVisible(PanelGrid->indexOf(race, startNr), panel);
    for (int f = 0; f < LabelFamilies; ++f) {
        CellGrid* grid = LabelFamily(f);
        grid->setCellVisible(grid->indexOf(race, startNr), panel && labelShown_[f][race][startNr]);
    }
    for (int g = 1; g <= Groups; ++g)
        MarkBoxGrid->setCellVisible(MarkBoxGrid->indexOf(race, g, startNr), panel);
}

int TData::PanelTop(int race, int startNr) const
{
    return PanelGrid->cell(PanelGrid->indexOf(race, startNr)).rect.top();
}

// The distance comes from the panel's current top and is added to every cell of the horse.
// Example: moving row 1's panel from 23 to 54 gives dy 31, so its name cell moves from 24 to 55.
void TData::SetPanelTop(int race, int startNr, int top)
{
    const int dy = top - PanelTop(race, startNr);
    if (dy == 0)
        return;
    auto move = [dy](CellGrid* grid, int i) { grid->setCellRect(i, grid->cell(i).rect.translated(0, dy)); };
    move(PanelGrid, PanelGrid->indexOf(race, startNr));
    for (int f = 0; f < LabelFamilies; ++f)
        move(LabelFamily(f), LabelFamily(f)->indexOf(race, startNr));
    for (int g = 1; g <= Groups; ++g)
        move(MarkBoxGrid, MarkBoxGrid->indexOf(race, g, startNr));
}

void TData::SetPanelColour(int race, int startNr, const QColor& colour)
{
    const int i = PanelGrid->indexOf(race, startNr);
    PanelGrid->setColors(i, colour, PanelGrid->cell(i).foreground);
}

// Clearing transparency is what stops the label from showing the panel's colour. The text colour
// is kept.
void TData::SetLabelColour(CellGrid* family, int race, int startNr, const QColor& colour)
{
    const int i = family->indexOf(race, startNr);
    family->setColors(i, colour, family->cell(i).foreground);
    family->setTransparent(i, false);
}

void TData::SetNameBold(int race, int startNr, bool bold)
{
    const int i = NameGrid->indexOf(race, startNr);
    QFont f = NameGrid->cell(i).font;
    if (f.bold() == bold)
        return;
    f.setBold(bold);
    NameGrid->setFont(i, f);
}

void TData::SetMarkBoxColour(int race, int group, int startNr, const QColor& colour)
{
    const int i = MarkBoxGrid->indexOf(race, group, startNr);
    MarkBoxGrid->setColors(i, colour, Black);
}

void TData::MarkBoxMouseDown(int race, int group, int startNr)
{
    // The group goes in the hundreds and the start number in the last two digits, so group 2,
    // horse 7 gives 207. The race is passed separately to MarkHorseGroup.
    G.GroupClickCode = group * 100 + startNr;
    MarkHorseGroup(race);
}
