#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "support/WindowPress.h"
#include "widgets/CellGrid.h"

// Families that overlap: presses must reach the family whose cell lies under
// the pointer, as the window system routes them.
TEST(CellGrid, AGridPassesPressesOutsideItsCellsToTheGridBeneath)
{
    QWidget parent;
    parent.resize(200, 100);
    auto* below = new CellGrid(&parent);
    below->addCell("Panel", QRect(10, 10, 110, 30));
    auto* above = new CellGrid(&parent);
    above->addCell("Box1", QRect(40, 20, 10, 10));
    above->addCell("Box2", QRect(100, 20, 10, 10));
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));

    QSignalSpy belowPressed(below, &CellGrid::cellPressed);
    QSignalSpy abovePressed(above, &CellGrid::cellPressed);
    ClickAt(&parent, QPoint(45, 25));
    EXPECT_EQ(abovePressed.count(), 1);
    EXPECT_EQ(belowPressed.count(), 0);
    // Between the boxes, inside the upper grid's bounds: the panel takes it.
    ClickAt(&parent, QPoint(75, 25));
    EXPECT_EQ(abovePressed.count(), 1);
    EXPECT_EQ(belowPressed.count(), 1);

    // A hidden box lets presses through; a moved box takes them at its new place.
    above->setCellVisible(0, false);
    ClickAt(&parent, QPoint(45, 25));
    EXPECT_EQ(belowPressed.count(), 2);
    above->setCellRect(1, QRect(100, 60, 10, 10));
    EXPECT_EQ(above->geometry(), QRect(40, 20, 70, 50));
    ClickAt(&parent, QPoint(105, 65));
    ASSERT_EQ(abovePressed.count(), 2);
    EXPECT_EQ(abovePressed[1][0].toInt(), 1);
}
