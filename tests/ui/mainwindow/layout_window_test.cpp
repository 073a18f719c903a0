/*
 * Pins the main window's layout: the cell rectangles, captions, colours and counts of the five
 * cell grids, and each named button's caption and position, along with the filter check boxes,
 * labels, scroll bar and the winner heading with its group letters. Both tests build their own
 * TV75x, so values left on the shared window by other tests do not show.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "support/AppWindows.h"
#include "widgets/CellGrid.h"
#include "widgets/Colours.h"

using namespace Colours;

TEST(MainWindowLayout, CellFamiliesAtTheirPositionsWithTheirLooks)
{
    EnsureWindows();
    // A window of its own: the program's one has been marked and cleared by other tests.
    TV75x fresh;
    TV75x* const w = &fresh;
    struct Case {
        CellGrid* grid;
        const char* name;
        QRect rect;
        const char* caption;
        QColor background, foreground;
    };
    // Rectangles are written as the first cell's corner plus offsets; for R8415 that gives x 37 +
    // 399 + 42 = 478 and y 144 + 210 = 354.
    const Case cases[] = {
        {w->MarkGrid, "R1101", {37, 144, 13, 14}, "", White, Black},
        {w->MarkGrid, "R8415", {37 + 57 * 7 + 42, 144 + 15 * 14, 13, 14}, "", White, Black},
        {w->MarkGrid, "R3207", {37 + 114 + 14, 144 + 90, 13, 14}, "", White, Black},
        {w->ShareGrid, "o11", {547, 146, 20, 14}, "   0", LightCream, Black},
        {w->ShareGrid, "o815", {547 + 147, 146 + 210, 20, 14}, "   0", LightCream, Black},
        {w->WinnerGrid, "Avin0", {18, 555, 14, 15}, "0", White, Silver},
        {w->WinnerGrid, "Dvin8", {66, 555 - 128, 14, 15}, "8", White, Silver},
        {w->CondGrid, "V11A", {163, 443, 14, 15}, " A", White, Silver},
        {w->CondGrid, "V48D", {163 + 228 + 45, 443 + 112, 14, 15}, " D", White, Silver},
        {w->CountGrid, "V10", {224, 556, 13, 14}, "0", White, Silver},
        // Count 8 stands at 443 and is one pixel taller; 7 at 458, then 14 lower each.
        {w->CountGrid, "V48", {224 + 228, 443, 13, 15}, "8", White, Silver},
        {w->CountGrid, "V17", {224, 458, 13, 14}, "7", White, Silver},
    };
    for (const Case& c : cases) {
        // Cells are looked up by name, and each failure names the cell.
        const auto& cell = c.grid->cell(c.name);
        EXPECT_EQ(cell.rect, c.rect) << c.name;
        EXPECT_EQ(cell.caption, QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(cell.background, c.background) << c.name;
        EXPECT_EQ(cell.foreground, c.foreground) << c.name;
    }
    // Totals per grid catch cells added or lost beyond the sampled ones.
    EXPECT_EQ(w->MarkGrid->count(), 480);
    EXPECT_EQ(w->ShareGrid->count(), 120);
    EXPECT_EQ(w->WinnerGrid->count(), 36);
    EXPECT_EQ(w->CondGrid->count(), 128);
    EXPECT_EQ(w->CountGrid->count(), 36);
    // The cells' indexes name race, group and start number.
    const auto& r = w->MarkGrid->cell("R5312");
    // Comparing tuples reports all three indexes in one failure.
    EXPECT_EQ((std::tuple{r.a, r.b, r.c}), (std::tuple{5, 3, 12}));
}

TEST(MainWindowLayout, SingleControlsAndButtons)
{
    EnsureWindows();
    TV75x fresh;
    TV75x* const w = &fresh;
    struct Button {
        const char* name;
        const char* caption;
        QPoint pos;
    };
    // Positions are relative to the window, as pos() gives them.
    const Button buttons[] = {
        {"Button8", "Hämta system", {14, 0}},      {"Button5", "Rätta", {123, 0}},
        {"Button9", "Spara system", {14, 23}},     {"LATGfil", "Spara ATG-fil", {123, 23}},
        {"Button1", "?", {14, 46}},                {"Button2", "Startlistor", {42, 46}},
        {"Button13", "Reserver", {123, 46}},       {"Bereknaerader", "Smart reducering", {215, 46}},
        {"Berekna", "Flerkupong", {335, 46}},      {"Button4", "Se kup.", {421, 46}},
        {"Button26", "Pappersk. Pdf", {485, 70}},  {"Button11", "Fylla i kup.", {586, 70}},
        {"Button10", "0", {15, 120}},              {"Button12", "0", {141, 418}},
        {"Button16", "Startnummer", {530, 410}},   {"Button14", "Poängvillkor", {530, 432}},
        {"Button7", "Utdelning", {530, 454}},      {"Button17", "Övrigt", {530, 476}},
        {"Button3", "Beräknad utdelning", {530, 507}},
    };
    for (const Button& b : buttons) {
        auto* button = w->findChild<QPushButton*>(b.name);
        // ASSERT stops the test at a missing button before it is dereferenced.
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption)) << b.name;
        EXPECT_EQ(button->pos(), b.pos) << b.name;
        // No listed button may reach past x 750.
        EXPECT_LE(button->geometry().right(), 750) << b.name << " lies outside the client area";
    }
    // Every caption is seen whole: no button cuts its text at the edges.
    for (QPushButton* button : w->findChildren<QPushButton*>())
        EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()), button->width() - 2)
            << button->objectName().toStdString();
    EXPECT_EQ(w->findChild<QPushButton*>("Berekna")->toolTip(), "Konstruera flerkupongsystem.");
    EXPECT_EQ(w->findChild<QPushButton*>("Bereknaerader")->toolTip(),
              "Konstruera system med varierande reducering.");

    // The four filter switches start unchecked and line up at x 646.
    for (const char* name : {"VlkstartnrJA", "VlkvinstchJA", "CBUtdelning", "Vlkovrigt"}) {
        auto* box = w->findChild<QCheckBox*>(name);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->text(), "aktiv");
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(box->x(), 646);
    }
    EXPECT_EQ(w->findChild<QLabel*>("Labelantalvlk")->text(), "Villkor, 0 st");
    EXPECT_EQ(w->findChild<QLabel*>("LabelRes")->text(), "-");
    EXPECT_EQ(w->findChild<QLabel*>("Lsnvlk")->text(), "0");
    EXPECT_EQ(w->findChild<QLabel*>("Lvchvlk")->text(), "0");
    EXPECT_TRUE(w->findChild<QLabel*>("ResF")->isHidden());
    EXPECT_TRUE(w->findChild<QLabel*>("LabelVersionskoll")->isHidden());
    // The whole geometry is pinned here, not only the position.
    EXPECT_EQ(w->findChild<QLabel*>("LabelRadantal")->geometry(), QRect(490, 27, 245, 15));
    auto* bar = w->findChild<QScrollBar*>("RullistV");
    // The scroll bar starts at its minimum, 1, of the range 1 to 97.
    EXPECT_EQ((std::tuple{bar->minimum(), bar->maximum(), bar->value()}), (std::tuple{1, 97, 1}));
    // Vnr1 to Vnr4 each show their own number.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Vnr%1").arg(k))->text(), QString::number(k));

    // The winner-count filter's heading and its group letters above the cells.
    auto* heading = w->findChild<QLabel*>("Label177");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), "Vinnare");
    EXPECT_EQ(heading->pos(), QPoint(18, 387));
    EXPECT_EQ(heading->palette().color(QPalette::WindowText), Black);
    const char* const letters[] = {"Label178", "Label179", "Label183", "Label184"};
    for (int g = 1; g <= 4; ++g) {
        auto* letter = w->findChild<QLabel*>(letters[g - 1]);
        ASSERT_NE(letter, nullptr) << letters[g - 1];
        // Indexing "ABCD" gives A for group 1 up to D for group 4; each letter sits 16 pixels
        // right of the last, so group 4 is at x 18 + 48 = 66, the x of cell Dvin8.
        EXPECT_EQ(letter->text(), QString("ABCD"[g - 1]));
        EXPECT_EQ(letter->geometry(), QRect(18 + 16 * (g - 1), 408, 14, 17)) << letters[g - 1];
        // Each letter's background is the colour Colours::Group gives its group.
        EXPECT_EQ(letter->palette().color(QPalette::Window), Group(g)) << letters[g - 1];
    }
}
