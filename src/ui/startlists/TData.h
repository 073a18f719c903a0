#pragma once
// The start-list window: eight race columns of fifteen horse rows. Each row is a
// panel holding the horse's name, driver, betting percentage, odds and points
// labels and its four group boxes A-D. A row always belongs to one start
// number; orderings move it up or down.

#include <QColor>
#include <QPoint>

#include "startlists/StartListOrder.h"
#include "widgets/ElidedText.h"
#include "widgets/Form.h"

class CellGrid;
class QCheckBox;
class QLabel;
class QPushButton;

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
    int PanelLeft(int race, int startNr) const;

    // Colouring of a horse's row. A label that has had no colour of its own shows
    // the panel's colour through it.
    void SetPanelColour(int race, int startNr, const QColor& colour);
    void SetLabelColour(CellGrid* family, int race, int startNr, const QColor& colour);
    void SetNameBold(int race, int startNr, bool bold);
    void SetMarkBoxColour(int race, int group, int startNr, const QColor& colour);

    // The marks shown, redrawn when the model announces their change.
    // A horse's group went from `before` to its group row's: boxes and row look;
    // the row of a start number the start list does not hold is hidden when unmarked.
    void ShowHorseGroup(int race, int startNr, int before);
    // Every row the look of a horse in no group; hidden rows stay hidden.
    void ClearCouponGrids();
    // After a load: every row from the group row of HorseGroups.
    void PaintStartListGroups();

    // The start number shown at display row p of a race; 0 when no panel stands there.
    int HorseAtRow(int race, int row) const;

    // Controls of the band below the columns.
    ElidingLabel* S[9] = {};  // S1..S8, the race headers
    QPushButton* Button19 = nullptr;  // "Hur gör man?"
    QPushButton* Button23 = nullptr;  // "Läs in startlistor"
    QCheckBox* CBStartruta = nullptr;
    QPushButton* Button20 = nullptr;  // "Gruppmarkering"
    QCheckBox* CBStreck = nullptr;
    QCheckBox* CBKusk = nullptr;
    QCheckBox* CBOdds = nullptr;
    QPushButton* Button22 = nullptr;  // "Växla"
    QLabel* Lordning = nullptr;
    QPushButton* Button2 = nullptr;   // "Streck"
    QPushButton* Button3 = nullptr;   // "Startnr"
    QPushButton* Button17 = nullptr;  // "Odds"
    QPushButton* Button5 = nullptr;   // "Egen"
    QPushButton* Button1 = nullptr;   // "Stäng"
    // Out of the user's sight: the points column's controls below the window,
    // and the per-race import buttons to the right of it, reached with Tab.
    QCheckBox* CBStr100 = nullptr;
    QCheckBox* CBStart = nullptr;
    QCheckBox* CBPoeng = nullptr;
    QPushButton* Button11 = nullptr;  // "Poäng"
    QPushButton* Button12 = nullptr;  // "Hämta"
    QPushButton* KnViktigt = nullptr; // "Viktigt!"
    QPushButton* KnLesinAvd[9] = {};  // "Lägg in avd 1" .. "Lägg in avd 8"

    // Activation and fill.
    void FormActivate();
    void FillStartListWindow();
    // "Läs in startlistor": the clipboard's start-list page into the race-day tables.
    void ReadStartListPage();

    // Orderings; each lays every race out by its own key.
    void OrderByBetPercent();
    void Button2Click();   // "Streck"
    void Button3Click();   // "Startnr"
    void Button17Click();  // "Odds"
    void Button5Click();   // "Egen"
    void Button11Click();  // "Poäng"
    void Button12Click();  // "Hämta"
    void Button22Click();  // "Växla"
    // Every horse's current display row into DisplayRank.
    void CaptureDisplayRanking();

    // "Visa rutan vid start" follows the setting; the box's own handler rewrites
    // the settings file when the box changes.
    void FollowStartListSetting();
    void CBStartrutaClick();
    void CBStreckClick();
    void CBKuskClick();
    void CBOddsClick();
    void CBStr100Click();
    void CBStartClick();
    void CBPoengClick();

    // A press on a group box with any mouse button, and the release that ends it
    // (point in window coordinates).
    void MarkBoxMouseDown(int race, int group, int startNr);
    void MarkBoxMouseUp(Qt::MouseButton button, const QPoint& point);
    void MarkRectangle();

    struct RectangleMarkState {
        int ReleaseX = 0, ReleaseY = 0;
        int PressedGroup = 0, StartRace = 0, StartRow = 0, EndRace = 0, EndRow = 0;
        int PressedRace = 0, PressedNr = 0;  // the pressed horse's row panel
    } Rectangle;

    // Row dragging: a press on a row arms it, a drop on a row moves the dragged
    // horse in the own order.
    void PanelMouseDown(int race, int startNr);
    // A drop at a point of the window; a point on no row does nothing.
    void DropAtPoint(const QPoint& point);
    void DropRow();
    void MoveInOwnOrder();

    int DragPanelCode = 11;
    int DragSourceTop = 0;
    int DragFromRow = 0;
    int DropTop = 0;
    int DropTargetRow = 0;
    int MoveDirection = 0;
    bool RelayAllRaces = false;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ShowRowLook(int race, int startNr, const QColor& colour, bool bold);
    void BuildRaceGrid();
    void BuildRows();
    void BuildControls();
    void ApplyVisibility(int race, int startNr);
    void LayOut(int race, const StartListOrder::RowOrder& order);
    // A row text too wide for its label widens the label into the row's free
    // room; what still does not fit is cut short with "…".
    void FitLabel(CellGrid* family, int race, int startNr, int left, int width, int roomLeft, int roomRight);
    void FitRowTexts(int race, int startNr);
    void FitRowTexts();
    void ShowRaceHeader(int race, const QString& text);
    void ShowOddsOrTrend();
    // Also fits the names to the room the drivers leave them.
    void SetDriversVisible(bool visible);
    bool PanelMouse(QEvent* e);
    bool MarkBoxMouse(QEvent* e);

    // The name labels' width as "Kusk" set it; a long name may take more.
    int nameWidth_ = 58;
    bool panelShown_[9][16] = {};
    // Own visibility of each row label, by family and horse.
    bool labelShown_[LabelFamilies][9][16] = {};

    // A pressed box waits for its release.
    bool markPressPending_ = false;
    // A pressed row waits for the pointer to pass the drag distance.
    bool dragArmed_ = false;
    bool dragging_ = false;
    QPoint dragPressPoint_;
};
