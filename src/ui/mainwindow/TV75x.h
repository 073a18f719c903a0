#pragma once
// The main window: the bettor's work sheet with the marking grid, the share
// labels, the winner-count filter, the group-condition grid and the commands.
// The labels that lie right of the client area are not built: nothing there
// can be seen or reached.

#include <QWidget>

#include "core/SystemModel.h"
#include "platform/Screen.h"

class CellGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QScrollBar;

class TV75x : public QWidget {
    Q_OBJECT
public:
    explicit TV75x(QWidget* parent = nullptr);

    // Reads the web-site setting, sets the caption, then checks the version
    // note; on every showing.
    void FormShow();
    // Places the window centred on the primary screen's available area, its
    // frame kept on that area.
    void PlaceOnScreen();
    // The window's size and scroll bars for the screen: where the client area
    // and the window's frame do not fit the available area, the client area
    // scrolls inside a window that fits it. Again whenever the screen or the
    // frame changes (SetScreenFit).
    void FitToScreen();

    // The client area, 751 x 600, inside the scroller that shows it.
    QScrollArea* Scroller = nullptr;
    QWidget* Client = nullptr;
    // The reserve rule's letter, the label fitted to it.
    void ShowReserveLetter(const QString& letter);

    // Whether the window may close: offers to save a current, unsaved system.
    bool FormCloseQuery();

    // Control families, one CellGrid each. Cell indexes:
    //   MarkGrid   R1101..R8415  a = race, b = group 1..4, c = start number
    //   ShareGrid  o11..o815     a = race, b = start number
    //   WinnerGrid Avin0..Dvin8  a = group 1..4, b = count 0..8
    //   CondGrid   V11A..V48D    a = visible row 1..4, b = race, c = group 1..4
    //   CountGrid  V10..V48      a = visible row 1..4, b = count 0..8
    CellGrid* MarkGrid = nullptr;
    CellGrid* ShareGrid = nullptr;
    CellGrid* WinnerGrid = nullptr;
    CellGrid* CondGrid = nullptr;
    CellGrid* CountGrid = nullptr;
    QLabel* Vnr[5] = {};  // Vnr1..Vnr4
    QScrollBar* RullistV = nullptr;

    QLineEdit* Namn = nullptr;
    QLineEdit* Datum = nullptr;
    QLabel* LabelRadantal = nullptr;
    QLabel* Maxrader = nullptr;
    QLabel* Antalkusar = nullptr;
    QLabel* LabelRes = nullptr;
    QLabel* ResF = nullptr;
    QLabel* Label78 = nullptr;
    QLabel* LabelVersionskoll = nullptr;
    QLabel* LabelBeskrivning = nullptr;  // where the program is described
    QLabel* Labelantalvlk = nullptr;
    QLabel* Lsnvlk = nullptr;
    QLabel* Lvchvlk = nullptr;
    QCheckBox* VlkstartnrJA = nullptr;
    QCheckBox* VlkvinstchJA = nullptr;
    QCheckBox* CBUtdelning = nullptr;
    QCheckBox* Vlkovrigt = nullptr;

    QPushButton* Button8 = nullptr;        // "Hämta system"
    QPushButton* Button5 = nullptr;        // "Rätta"
    QPushButton* Button9 = nullptr;        // "Spara system"
    QPushButton* LATGfil = nullptr;        // "Spara ATG-fil"
    QPushButton* Button1 = nullptr;        // "?"
    QPushButton* Button2 = nullptr;        // "Startlistor"
    QPushButton* Button13 = nullptr;       // "Reserver"
    QPushButton* Bereknaerader = nullptr;  // "Smart reducering"
    QPushButton* Berekna = nullptr;        // "Flerkupong"
    QPushButton* Button4 = nullptr;        // "Se kup."
    QPushButton* Button26 = nullptr;       // "Pappersk. Pdf"
    QPushButton* Button11 = nullptr;       // "Fylla i kup."
    QPushButton* Button28 = nullptr;       // the maker's web site
    QPushButton* Button10 = nullptr;       // "0" of the marks
    QPushButton* Button12 = nullptr;       // "0" of the conditions
    QPushButton* Button16 = nullptr;       // "Startnummer"
    QPushButton* Button14 = nullptr;       // "Poängvillkor"
    QPushButton* Button7 = nullptr;        // "Utdelning"
    QPushButton* Button17 = nullptr;       // "Övrigt"
    QPushButton* Button3 = nullptr;        // "Beräknad utdelning"

    // ---- The marks and conditions shown. The tables hold them; the model's
    // announcements of their changes redraw these.
    // A horse's group went from `before` to its group row's: squares and share label.
    void ShowHorseGroup(int race, int startNr, int before);
    // Every square empty and white, every share label white.
    void ClearCouponGrids();
    // After a load: every horse flagged in a group row of HorseGroups. Only
    // paints, never blanks.
    void PaintCouponGroups();
    // The 36 winner-count cells from WinnerCountAllowed and WinnerCountLocked.
    void PaintWinnerCountFilter();
    // The 36 winner-count cells white with a silver font, the look of a count that cannot occur.
    void ClearWinnerCountCells();
    // The four visible condition rows, numbers and cells, from the tables at the
    // scroll position. Visible row k (1..4) shows condition RullistV + k - 1.
    void PaintConditionRows();
    // Every group and count cell of the four rows white with a silver font;
    // touches no table and no number.
    void ClearConditionRows();
    int ConditionInView(int row) const;

    // Handlers. The per-race, per-group and per-row families share one routine
    // each, with the cell's indexes as arguments.
    void MarkCellMouseDown(int race, int group, int startNr);
    void WinnerCellMouseDown(int group, int count);
    void ConditionCellMouseDown(int row, int race, int group);
    void CountCellMouseDown(int row, int count);
    void RullistVChange();
    void NamnChange();
    void DatumChange();
    // The model's switch changed: the box follows and the results are stale.
    void FollowSwitch(ConditionSwitch which, bool on);
    QCheckBox* SwitchBox(ConditionSwitch which) const;
    // The model's text changed: its label, or the caption, shows it.
    void FollowText(MainText which, const QString& text);
    // The system's name and date were replaced: the edits show them.
    void FollowNameAndDate();
    // The reserve letter, or the red " ? " while the reserves must be looked over.
    void FollowReservesToCheck(bool check);
    void Button8Click();
    void Button5Click();
    void Button9Click();
    void LATGfilClick();
    void Button1Click();
    void Button2Click();
    void Button13Click();
    void BereknaeraderClick();
    void BereknaClick();
    void Button4Click();
    void Papperskopia();
    void Button11Click();
    void Button28Click();
    void Button10Click();
    void Button12Click();
    void Button16Click();
    void Button14Click();
    void Button7Click();
    void Button17Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    // The maker's web site from the data folder's settings, on the button and the
    // description line.
    void ShowWebSite();
    void BuildLayout();
    void BuildMarkingGrid();
    void BuildShareLabels();
    void BuildWinnerFilter();
    void BuildConditionGrid();
    void BuildSingleControls();
    void BuildButtons();
    void ConnectHandlers();
    void FollowModelMarks();
    // One square of the marking grid: the start number on the group's colour, or empty and white.
    void ShowMarkSquare(int race, int group, int startNr, bool marked);
    void PaintConditionGroupCell(int row, int race, int group, bool marked);
    void PaintConditionCountCell(int row, int count, int condition);
};

// The caption the main window shows.
QString MainWindowCaption();
