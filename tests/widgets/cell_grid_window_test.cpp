#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "support/WindowPress.h"
#include "widgets/CellGrid.h"

namespace {

struct Fixture {
    QWidget parent;
    CellGrid* grid;
    Fixture()
    {
        parent.resize(200, 100);
        grid = new CellGrid(&parent);
        grid->addCell("A1", QRect(10, 20, 13, 14), 1, 1);
        grid->addCell("A2", QRect(24, 20, 13, 14), 1, 2);
        grid->addCell("B1", QRect(10, 35, 13, 14), 2, 1);
    }
};

}  // namespace

TEST(CellGrid, CellsAreFoundByNameAndIndexesAndTheGridCoversThem)
{
    Fixture f;
    EXPECT_EQ(f.grid->geometry(), QRect(10, 20, 27, 29));
    EXPECT_EQ(f.grid->indexOf("A2"), 1);
    EXPECT_EQ(f.grid->indexOf(2, 1), 2);
    EXPECT_EQ(f.grid->indexOf(3, 3), -1);
    EXPECT_EQ(f.grid->indexOf("nope"), -1);
    EXPECT_THROW(f.grid->cell("nope"), std::out_of_range);
    f.grid->setLook(1, "7", Qt::yellow, Qt::black);
    EXPECT_EQ(f.grid->cell("A2").caption, "7");
    EXPECT_EQ(f.grid->cell("A2").background, QColor(Qt::yellow));
}

TEST(CellGrid, PressReportsTheCellAndButtonAndADoubleClickIsASecondPress)
{
    Fixture f;
    f.parent.show();
    QSignalSpy pressed(f.grid, &CellGrid::cellPressed);
    ClickCell(f.grid, "B1", Qt::RightButton);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].toInt(), 2);
    EXPECT_EQ(pressed[0][1].value<Qt::MouseButton>(), Qt::RightButton);

    pressed.clear();
    // A double click arrives as a click followed by a double-click event: two presses.
    DoubleClickCell(f.grid, "A1");
    ASSERT_EQ(pressed.count(), 2);
    for (const auto& args : pressed)
        EXPECT_EQ(args[0].toInt(), 0);

    // The one-pixel gap between cells belongs to no cell.
    pressed.clear();
    ClickAt(&f.parent, f.grid->mapTo(&f.parent, QPoint(13, 5)));
    EXPECT_EQ(pressed.count(), 0);
}

TEST(CellGrid, DraggingAcrossCellsReportsEachNewCell)
{
    Fixture f;
    f.parent.show();
    QSignalSpy entered(f.grid, &CellGrid::cellEntered);
    PressAt(f.grid, f.grid->cellCenter("A1"));
    MoveMouseTo(f.grid, f.grid->cellCenter("A2"));
    ReleaseAt(f.grid, f.grid->cellCenter("A2"));
    ASSERT_EQ(entered.count(), 1);
    EXPECT_EQ(entered[0][0].toInt(), 1);
}

// A caption longer than its cell stays inside it: nothing of it shows on a
// neighbour's cell, even one that was painted before it.
TEST(CellGrid, ACaptionIsClippedToItsOwnCell)
{
    QWidget parent;
    parent.resize(120, 40);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, Qt::white);
    parent.setPalette(pal);
    parent.setAutoFillBackground(true);
    auto* grid = new CellGrid(&parent);
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    grid->addCell("H21", QRect(41, 10, 60, 14));
    const int name = grid->addCell("H11", QRect(10, 10, 30, 14));
    grid->setFont(name, font);
    grid->setAlignment(name, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setLook(name, QStringLiteral("Mycket långt hästnamn"), Qt::yellow, Qt::black);

    const QImage image = parent.grab().toImage();
    int inked = 0, stray = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (QRect(10, 10, 30, 14).contains(x, y))
                inked += c != QColor(Qt::yellow);
            else
                stray += c != QColor(Qt::white);
        }
    EXPECT_GT(inked, 20);  // the caption is drawn in its cell
    EXPECT_EQ(stray, 0);
}

// Where the grid shortens captions, one too wide for its cell is drawn cut short
// with "…" and shows whole on hovering; one that fits is drawn whole with no tip.
// Without shortening a caption is only clipped, and hovering shows nothing.
TEST(CellGrid, ACaptionTooWideIsCutShortWithAnEllipsisAndShownWholeOnHovering)
{
    QWidget parent;
    parent.resize(200, 60);
    auto* grid = new CellGrid(&parent);
    QFont font("Liberation Sans");
    font.setPixelSize(11);
    const QString longName = QStringLiteral("3 Kronprinsessans Guldregn");
    const int cut = grid->addCell("H11", QRect(10, 10, 60, 14));
    const int whole = grid->addCell("H12", QRect(10, 30, 60, 14));
    for (int i : {cut, whole}) {
        grid->setFont(i, font);
        grid->setAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
    }
    grid->setCaption(cut, longName);
    grid->setCaption(whole, QStringLiteral("3 Ek"));
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    auto tipAt = [&](int i) { return ToolTipAt(&parent, grid->mapTo(&parent, grid->cellCenter(i))); };

    EXPECT_EQ(grid->shownCaption(cut), longName);
    EXPECT_TRUE(tipAt(cut).isEmpty());

    grid->setShortensCaptions(true);
    const QString shown = grid->shownCaption(cut);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(longName.startsWith(shown.chopped(1)));
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(shown), 60);
    EXPECT_EQ(tipAt(cut), longName);
    EXPECT_EQ(grid->shownCaption(whole), QStringLiteral("3 Ek"));
    EXPECT_TRUE(tipAt(whole).isEmpty());

    // The cell takes the room it is given: wide enough, the caption is whole again.
    grid->setCellRect(cut, QRect(10, 10, 180, 14));
    EXPECT_EQ(grid->shownCaption(cut), longName);
    EXPECT_TRUE(tipAt(cut).isEmpty());
}
