#pragma once
// The reserves window: the reserve rule, each race's own reserve order set by
// dragging the start-number labels along their row, and the fixed reserves.
// The settings are stored when the window closes.

#include <QByteArray>

#include "core/SharedData.h"
#include "widgets/Form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TReserver : public Form {
    Q_OBJECT
public:
    explicit TReserver(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* ResI = nullptr;
    QRadioButton* ResV = nullptr;
    QRadioButton* ResF = nullptr;
    QRadioButton* ResL = nullptr;
    QPushButton* Button1 = nullptr;  // "Info"
    QPushButton* Button5 = nullptr;  // "Tillbaka"
    QFrame* A[9] = {};               // row shapes A1..A8
    QLabel* R[9][16] = {};           // R11..R815: race, label
    QSpinBox* FR[9][3] = {};         // fixed reserves: race, first / second

    // Working state of a drag.
    int ReserveSlotX[17] = {};
    int DragOffset = 0;
    int DraggedLabelId = 0;  // race digit followed by the label number
    int DragFromSlot = 0;
    int DropLeft = 0;
    int DropSlot = 0;

    void FormActivate();
    void FormClose();
    void ResIClick();
    void ResVClick();
    void ResFClick();
    void ResLClick();
    void Button1Click();
    void Button5Click();

    // Drag handlers of the labels and the row shapes.
    void LabelStartDrag(int race, int label);
    // The mouse at x (0..339) within race's row shape.
    void RowDragOver(int race, int x);
    void LabelEndDrag(int race, int label);
    void ReorderReserveRow(int race);

    // Captions and group colours of every label from the stored tables, for the
    // refresh after a system file is loaded.
    void PaintLabelsFromTables();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void done(int result) override;

private:
    void BuildLayout();
    void PaintLabel(int race, int label);
    void PlaceRowBySlots(int race);
    void SetReserveMode(byte mode);
    // Routes the mouse at a point of the window while a label is dragged; true
    // when the point is a place that takes the drop.
    bool DragOverAt(const QPoint& windowPos);

    bool dragging_ = false;
    // What the coupons play of the reserves (the rule, each race's own order as
    // its row stands, the fixed pairs), so that closing the window announces a
    // change only when the user made one.
    QByteArray ReserveChoice() const;
    QByteArray choiceAtShow_;
};
