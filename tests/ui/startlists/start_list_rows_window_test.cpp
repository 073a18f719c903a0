/*
 * Checks the start-list window's fixed layout. A freshly built TData must open with its title,
 * size and cream background, and each cell grid must place its named cells at computed rectangles.
 * Cell names join a grid prefix, the race and the start number, and mark boxes also carry a group
 * digit and a two-digit row. The second test uses the program's shared Data window, so it puts
 * back every visibility and panel top it changes.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "core/SharedData.h"
#include "mainwindow/Windows.h"
#include "startlists/TData.h"
#include "support/AppWindows.h"
#include "widgets/CellGrid.h"
#include "widgets/Colours.h"

using namespace Colours;

TEST(StartListRows, WindowAndRowControlsAtTheirPlaces)
{
    EnsureWindows();
    // A window of its own, as start-up creates it: the program's one holds the imports of other tests.
    TData fresh;
    TData* const w = &fresh;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Läs in startlistor"));
    EXPECT_EQ(w->size(), QSize(926, 633));
    EXPECT_EQ(w->palette().color(QPalette::Window), LightCream);
    EXPECT_EQ(G.ShowOdds, 1);

    struct Case {
        CellGrid* grid;
        const char* name;
        QRect rect;
        const char* caption;
    };
    // Race 3, start number 2: panel at 9 + 228, 31 * 2 - 8.
    const int x = 237, y = 54;
    // Offsets within a row: name +1, driver +70, bet +83 on the second line, odds +6 and points +4
    // lower down. Mark-box groups sit 10 pixels apart, so group 1 is at +36 and group 4 at +66.
    // Panel815 lies at 9 + 114·7 = 807 and 31·15 − 8 = 457.
    const Case cases[] = {
        {w->PanelGrid, "Panel32", {x, y, 110, 30}, ""},
        {w->NameGrid, "H32", {x + 1, y + 1, 58, 13}, ""},
        {w->DriverGrid, "Ps32", {x + 70, y + 1, 38, 12}, ""},
        {w->BetGrid, "P32", {x + 83, y + 14, 21, 12}, "0"},
        {w->OddsGrid, "O32", {x + 6, y + 15, 25, 11}, "999"},
        {w->PointsGrid, "Po32", {x + 4, y + 15, 10, 11}, "99"},
        {w->MarkBoxGrid, "R3102", {x + 36, y + 16, 10, 10}, ""},
        {w->MarkBoxGrid, "R3402", {x + 66, y + 16, 10, 10}, ""},
        {w->OddsGrid, "O11", {9 + 8, 23 + 15, 25, 11}, "999"},
        {w->PanelGrid, "Panel815", {9 + 798, 457, 110, 30}, ""},
        {w->DriverGrid, "ps815", {9 + 798 + 70, 458, 38, 12}, ""},
        {w->PointsGrid, "po71", {9 + 684 + 4, 23 + 15, 10, 11}, "99"},
    };
    for (const Case& c : cases) {
        const auto& cell = c.grid->cell(c.name);
        EXPECT_EQ(cell.rect, c.rect) << c.name;
        EXPECT_EQ(cell.caption, QString::fromUtf8(c.caption)) << c.name;
    }
    // Each grid has one cell per race and row: 8 races of 15 rows give 120, and four mark-box
    // groups give 480.
    EXPECT_EQ(w->MarkBoxGrid->count(), 480);
    for (CellGrid* g : {w->PanelGrid, w->NameGrid, w->DriverGrid, w->BetGrid, w->OddsGrid, w->PointsGrid})
        EXPECT_EQ(g->count(), 120);

    // Boxes white with a black frame, name on cream; driver and points hidden at first.
    const auto& box = w->MarkBoxGrid->cell("R5309");
    EXPECT_EQ(box.background, White);
    EXPECT_EQ(box.outline, Black);
    EXPECT_EQ(w->NameGrid->cell("H59").background, LightCream);
    EXPECT_FALSE(w->NameGrid->cell("H59").font.bold());
    EXPECT_TRUE(w->OddsGrid->cell("O59").transparent);
    EXPECT_FALSE(w->DriverGrid->cell("Ps59").visible);
    EXPECT_FALSE(w->PointsGrid->cell("Po59").visible);
    EXPECT_TRUE(w->OddsGrid->cell("O59").visible);
}

TEST(StartListRows, PanelCarriesItsLabelsAndBoxes)
{
    EnsureWindows();
    // Hiding a panel hides what it holds; showing it again restores each label's own state.
    Data->SetPanelVisible(4, 6, false);
    EXPECT_FALSE(Data->PanelGrid->cell("Panel46").visible);
    EXPECT_FALSE(Data->NameGrid->cell("H46").visible);
    EXPECT_FALSE(Data->MarkBoxGrid->cell("R4206").visible);
    Data->SetPanelVisible(4, 6, true);
    EXPECT_TRUE(Data->NameGrid->cell("H46").visible);
    EXPECT_TRUE(Data->MarkBoxGrid->cell("R4206").visible);
    // The points label was hidden before, so showing its panel must leave it hidden rather than
    // make it visible.
    EXPECT_FALSE(Data->PointsGrid->cell("Po46").visible);

    // Moving a panel moves its contents with it.
    const int top = Data->PanelTop(4, 6);
    Data->SetPanelTop(4, 6, 457);
    // Contents keep their offsets from the panel top: the name at +1 (458) and the mark boxes at
    // +16 (473).
    EXPECT_EQ(Data->NameGrid->cell("H46").rect.top(), 458);
    EXPECT_EQ(Data->MarkBoxGrid->cell("R4406").rect.top(), 473);
    Data->SetPanelTop(4, 6, top);
    EXPECT_EQ(Data->MarkBoxGrid->cell("R4406").rect.top(), top + 16);
}
