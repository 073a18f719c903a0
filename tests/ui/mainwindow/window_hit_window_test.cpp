#include <gtest/gtest.h>

#include "mainwindow/Windows.h"
#include "support/AppWindows.h"
#include "support/WindowPress.h"
#include "widgets/CellGrid.h"
#include "widgets/Form.h"

namespace {

std::string Name(const QWidget* w)
{
    if (!w)
        return "nothing";
    return (w->objectName().isEmpty() ? QStringLiteral("(unnamed %1)").arg(QLatin1String(w->metaObject()->className()))
                                      : w->objectName())
        .toStdString();
}

// Checks one window as it stands; a press that lands on `allowedCover` (a panel
// that covers controls on purpose) is no fault. Returns the number of cells and
// controls looked at.
int CheckWindow(const QString& windowName, QWidget* window, const QWidget* allowedCover = nullptr)
{
    const QRect client = window->rect();
    const auto coveredOnPurpose = [&](const QWidget* hit) {
        return allowedCover && (hit == allowedCover || allowedCover->isAncestorOf(hit));
    };
    int looked = 0;
    for (CellGrid* grid : window->findChildren<CellGrid*>()) {
        if (!grid->isVisibleTo(window) || !grid->takesPresses())
            continue;
        for (int i = 0; i < grid->count(); ++i) {
            const CellGrid::Cell& cell = grid->cell(i);
            const QPoint centre = grid->mapTo(window, grid->cellCenter(i));
            if (!cell.visible || !client.contains(centre))
                continue;
            ++looked;
            QWidget* hit = WidgetAtWindowPoint(window, centre);
            if (coveredOnPurpose(hit))
                continue;
            EXPECT_TRUE(hit == grid && grid->cellAt(grid->mapFrom(window, centre)) == i)
                << windowName.toStdString() << ": cell " << cell.name.toStdString() << " is covered by " << Name(hit);
        }
    }
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!IsPressable(control) || !control->isVisibleTo(window) || !control->isEnabled() ||
            control->window() != window)
            continue;
        const QPoint centre = control->mapTo(window, control->rect().center());
        if (!client.contains(centre))
            continue;
        ++looked;
        QWidget* hit = WidgetAtWindowPoint(window, centre);
        if (coveredOnPurpose(hit))
            continue;
        EXPECT_TRUE(PressReaches(control))
            << windowName.toStdString() << ": " << Name(control) << " is covered by " << Name(hit);
    }
    return looked;
}

}  // namespace

// Every clickable cell and every enabled control that a window shows inside its
// client area takes a press at its centre: no other control, cell family or
// panel lies over it. Controls that lie hidden or right of the client area are
// out of the user's reach by design and are not looked at.
TEST(WindowHitTest, EveryCellAndControlAnswersAtItsCentre)
{
    EnsureWindows();
    ASSERT_EQ(AllWindows().size(), 44);
    // Panels that cover controls on purpose while they are shown; with the panel
    // hidden, the controls beneath must answer again.
    struct Cover {
        const char* window;
        const char* panel;
    };
    const Cover covers[] = {
        // The single-row constructor's percent view lies over its 105 chance edits.
        {"Reducerader", "Panel1"},
    };
    int looked = 0;
    for (const WindowEntry& entry : AllWindows()) {
        QWidget* window = entry.window;
        // As fitted to the tests' screen, which every window fits.
        if (auto* form = qobject_cast<Form*>(window))
            form->fitToScreen();
        QWidget* panel = nullptr;
        for (const Cover& c : covers)
            if (entry.name == QLatin1String(c.window))
                panel = window->findChild<QWidget*>(QLatin1String(c.panel));
        looked += CheckWindow(entry.name, window, panel);
        if (panel) {
            const bool shown = panel->isVisibleTo(window);
            panel->hide();
            looked += CheckWindow(entry.name + QStringLiteral(" without ") + panel->objectName(), window);
            panel->setVisible(shown);
        }
    }
    // The main window alone has 800 cells that take presses.
    EXPECT_GT(looked, 1500);
}
