#pragma once
// "Villkor på startnummer": the editor of the 100 start-number conditions, two at
// a time side by side (condition p on the left, p + 1 on the right, p being the
// scroll position 1..99). Lives for the whole run; closing only hides it.

#include "widgets/Form.h"

class CellGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

// A label that reports a click (press and release on it) while it is enabled.
class ClickLabel;

class TRadvillkor : public Form {
    Q_OBJECT
public:
    explicit TRadvillkor(QWidget* parent = nullptr);

    // Horse cells v1a11..v1a815 (left) and v2a11..v2a815 (right):
    // a = panel 1 or 2, b = race, c = start number.
    CellGrid* HorseCells = nullptr;
    ClickLabel* CountLabel[3][9] = {};  // [panel][count]: v10..v18, v20..v28

    QPushButton* Nollaradvlk = nullptr;  // "0"
    QLabel* Vlkrubrik = nullptr;         // "Villkor på startnr, " + used count + " st"
    QLabel* Laktiva = nullptr;           // "aktiva: " + active count + " st"
    QScrollBar* ScrollBar1 = nullptr;
    QLabel* Vnr1 = nullptr;
    QLabel* Vnr2 = nullptr;
    QCheckBox* aktiv1 = nullptr;
    QCheckBox* aktiv2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button7 = nullptr;  // "Radera" left
    QPushButton* Button1 = nullptr;  // "Kopiera" left
    QPushButton* Button4 = nullptr;  // "Klistra in" left
    QPushButton* Button8 = nullptr;  // "Radera" right
    QPushButton* Button5 = nullptr;  // "Kopiera" right
    QPushButton* Button6 = nullptr;  // "Klistra in" right
    QPushButton* Button2 = nullptr;  // "Tillbaka"

    // The condition shown on a side: p on panel 1, p + 1 on panel 2.
    int ConditionOf(int panel) const;

    // Painting and recounting of the shown pair.
    void RefreshStartNrConditionView();
    void UpdateStartNrCountLabelsTop();
    void UpdateStartNrCountLabelsBottom();

    // Handlers.
    void FormActivate();
    void HorseCellMouseDown(int panel, int race, int startNr);
    void CountLabelClick(int panel, int count);
    void NollaradvlkClick();
    void ScrollBar1Change();
    void EditChange(int panel);
    void KopieraClick(int panel);
    void KlistraInClick(int panel);
    void RaderaClick(int panel);
    void AktivClick(int panel);
    void Button2Click();

protected:
    bool event(QEvent* e) override;

private:
    void ToggleStartNrMark(int panel, int race, int startNr);
    void UpdateStartNrCountLabels(int panel);
    QCheckBox* AktivBox(int panel) const { return panel == 1 ? aktiv1 : aktiv2; }
    QLineEdit* CommentBox(int panel) const { return panel == 1 ? Edit1 : Edit2; }
};

// Counts the active start-number conditions and shows the number in the editor's
// Laktiva and the main window's Lsnvlk. Also run after a system file is loaded.
void CountActiveStartNrConditions();
// "Villkor på startnr, " + n + " st".
QString StartNrHeadingText(int n);
