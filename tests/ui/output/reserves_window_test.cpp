#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <vector>

#include "core/SharedData.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "output/TReserver.h"
#include "output/TReservinfo.h"
#include "support/AppWindows.h"
#include "support/WindowPress.h"
#include "widgets/Colours.h"

namespace {

constexpr int RowTop[9] = {0, 158, 184, 210, 236, 262, 288, 314, 339};

std::vector<int> Row(const byte (&t)[16]) { return std::vector<int>(std::begin(t) + 1, std::end(t)); }
std::vector<int> Identity() { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}; }

class ReservesWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedData();
    }
    void TearDown() override { Reserver->hide(); }

    QLabel* Label(int race, int n) { return Reserver->findChild<QLabel*>(QStringLiteral("R%1%2").arg(race).arg(n)); }
    QColor Colour(int race, int n) { return Label(race, n)->palette().color(QPalette::Window); }

    // Presses a label, moves the mouse to window point `to` (and on to `then`
    // when given) and releases it there, as a user's drag does.
    void Drag(QLabel* label, QPoint to, QPoint then = {})
    {
        const QPoint start = label->rect().center();
        PressAt(label, start);
        // The window passes the moves and the release to the pressed label, as its grab does.
        MoveMouseTo(Reserver, to);
        QPoint last = to;
        if (!then.isNull()) {
            MoveMouseTo(Reserver, then);
            last = then;
        }
        ReleaseAt(Reserver, last);
    }
    // A point in race's row shape, above the labels, whose label Left would be `left`.
    static QPoint RowPointForLeft(int race, int left) { return {left - 73 + 81, RowTop[race] + 2}; }
};

TEST_F(ReservesWindow, FirstOpeningLaysRowsOutInGroupOrderAndColours)
{
    G.HorseGroups[3][0][5] = 1;
    G.HorseGroups[3][0][2] = 2;
    G.HorseGroups[3][0][14] = 4;
    Reserver->show();
    EXPECT_EQ(Label(3, 1)->text(), "5");
    EXPECT_EQ(Label(3, 2)->text(), "2");
    EXPECT_EQ(Label(3, 3)->text(), "14");
    EXPECT_EQ(Label(3, 4)->text(), "1");
    EXPECT_EQ(Colour(3, 1), Colours::Fuchsia);
    EXPECT_EQ(Colour(3, 2), Colours::Yellow);
    EXPECT_EQ(Colour(3, 3), Colours::Silver);
    EXPECT_EQ(Colour(3, 4), Colours::White);
    for (int n = 1; n <= 15; ++n) {
        EXPECT_EQ(Label(1, n)->text(), QString::number(n));
        EXPECT_EQ(Label(1, n)->x(), 89 + 22 * (n - 1));
        EXPECT_EQ(Colour(1, n), Colours::White);
    }
    for (int r = 1; r <= 8; ++r)
        EXPECT_EQ(G.RebuildReserveRow[r], 0);
    Reserver->close();
    EXPECT_EQ(Row(G.OwnReserveOrder[1]), Identity());
    EXPECT_EQ(Row(G.OwnReserveOrder[3]), (std::vector<int>{5, 2, 14, 1, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 15}));
}

TEST_F(ReservesWindow, DraggingLabelsReordersTheirRowAndClosingStoresEverything)
{
    V75x->ResF->show();
    Reserver->show();

    // The label at slot 5 of race 1 dragged left until its Left is 150: slot 4.
    Drag(Label(1, 5), RowPointForLeft(1, 150));
    EXPECT_EQ(Label(1, 5)->x(), 155);
    EXPECT_EQ(Label(1, 4)->x(), 177);
    EXPECT_EQ(G.ReserveLabelSlot[1][5], 4);
    EXPECT_EQ(G.ReserveLabelSlot[1][4], 5);

    // Race 2: dragged right to Left 160, then over race 5's row and released
    // there. It stays in its own row at the slot its last Left there gives.
    Drag(Label(2, 2), RowPointForLeft(2, 160), RowPointForLeft(5, 300));
    EXPECT_EQ(Label(2, 2)->y(), 188);
    EXPECT_EQ(Label(2, 2)->x(), 155);
    EXPECT_EQ(Row(G.ReserveLabelSlot[2]), (std::vector<int>{1, 4, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(Row(G.ReserveLabelSlot[5]), Identity());

    // Past the right end of race 7's row: slot 15.
    Drag(Label(7, 1), RowPointForLeft(7, 412));
    EXPECT_EQ(G.ReserveLabelSlot[7][1], 15);
    EXPECT_EQ(Label(7, 1)->x(), 397);

    // A press and release without moving changes nothing.
    ClickAt(Label(6, 9));
    EXPECT_EQ(Row(G.ReserveLabelSlot[6]), Identity());
    EXPECT_EQ(Label(6, 9)->x(), 265);

    Reserver->findChild<QSpinBox*>("FR21")->setValue(0);
    Reserver->findChild<QSpinBox*>("Fr82")->setValue(15);
    ClickAt(Reserver->ResL);
    EXPECT_EQ(G.ReserveMode, 4);
    // The own order is stored only when the window closes.
    EXPECT_EQ(Row(G.OwnReserveOrder[1]), Identity());

    Reserver->close();  // as by the title bar
    EXPECT_FALSE(Reserver->isVisible());
    EXPECT_EQ(G.ReserveMode, 4);
    EXPECT_EQ(V75x->LabelRes->text(), "L");
    EXPECT_FALSE(V75x->ResF->isVisibleTo(V75x));
    EXPECT_FALSE(V75x->LabelRes->isHidden());
    EXPECT_EQ(Row(G.OwnReserveOrder[1]), (std::vector<int>{1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(Row(G.OwnReserveOrder[2]), (std::vector<int>{1, 3, 4, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(Row(G.OwnReserveOrder[7]), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1}));
    EXPECT_EQ(G.FixedReserves[2][1], 0);
    EXPECT_EQ(G.FixedReserves[2][2], 2);
    EXPECT_EQ(G.FixedReserves[8][1], 1);
    EXPECT_EQ(G.FixedReserves[8][2], 15);
}

TEST_F(ReservesWindow, ReopeningRebuildsOnlyTheRowsWhoseMarksWereClicked)
{
    Reserver->show();
    Drag(Label(1, 1), RowPointForLeft(1, 412));
    Drag(Label(2, 1), RowPointForLeft(2, 412));
    Reserver->close();

    G.RebuildReserveRow[2] = 1;
    G.HorseGroups[2][0][9] = 3;
    G.HorseGroups[4][0][9] = 3;  // changed without a click on race 4: no rebuild
    Reserver->show();
    EXPECT_EQ(Row(G.ReserveLabelSlot[1]), (std::vector<int>{15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(Label(1, 1)->x(), 397);
    EXPECT_EQ(Row(G.ReserveLabelSlot[2]), Identity());
    EXPECT_EQ(Label(2, 1)->text(), "9");
    EXPECT_EQ(Colour(2, 1), Colours::Aqua);
    EXPECT_EQ(Label(2, 1)->x(), 89);
    EXPECT_EQ(Colour(4, 9), Colours::White);
    Reserver->close();
    EXPECT_EQ(Row(G.OwnReserveOrder[2]), (std::vector<int>{9, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15}));
}

TEST_F(ReservesWindow, LoadedTablesPlaceTheLabelsAndShowTheSettings)
{
    Reserver->show();
    Reserver->close();

    // What a loaded file leaves: race 3 reversed, a damaged race 6, rule 3,
    // fixed reserves (0, 7) in race 1 and out of range in race 4.
    for (int n = 1; n <= 15; ++n) {
        G.ReserveLabelHorse[3][n] = static_cast<byte>(16 - n);
        G.ReserveLabelSlot[3][n] = static_cast<byte>(n);
    }
    G.ReserveLabelSlot[3][1] = 2;
    G.ReserveLabelSlot[3][2] = 1;
    G.ReserveLabelHorse[6][4] = 5;
    G.HorseGroups[3][0][15] = 2;
    G.ReserveMode = 3;
    G.FixedReserves[1][1] = 0;
    G.FixedReserves[1][2] = 7;
    G.FixedReserves[4][1] = 20;
    G.RestoreReservePositions = 1;
    Reserver->PaintLabelsFromTables();
    EXPECT_EQ(Label(3, 1)->text(), "15");
    EXPECT_EQ(Colour(3, 1), Colours::Yellow);

    Reserver->show();
    EXPECT_TRUE(Reserver->ResF->isChecked());
    EXPECT_EQ(Label(3, 1)->x(), 111);
    EXPECT_EQ(Label(3, 2)->x(), 89);
    EXPECT_EQ(G.RestoreReservePositions, 0);
    EXPECT_EQ(Row(G.ReserveLabelHorse[6]), Identity());
    EXPECT_EQ(Reserver->findChild<QSpinBox*>("FR11")->value(), 0);
    EXPECT_EQ(Reserver->findChild<QSpinBox*>("FR41")->value(), 15);
    ClickAt(Reserver->Button5);
    EXPECT_FALSE(Reserver->isVisible());
    EXPECT_EQ(V75x->LabelRes->text(), "F");
    EXPECT_EQ(Row(G.OwnReserveOrder[3]), (std::vector<int>{14, 15, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(G.FixedReserves[1][1], 0);
    EXPECT_EQ(G.FixedReserves[1][2], 7);
    EXPECT_EQ(G.FixedReserves[4][1], 15);
}

TEST_F(ReservesWindow, TypedFixedReservesAreBroughtIntoRange)
{
    Reserver->show();
    auto* spin = Reserver->findChild<QSpinBox*>("FR51");
    struct Case {
        const char* typed;
        int value;
    } cases[] = {{"7", 7}, {"40", 15}, {"abc", 0}, {"", 0}, {"12", 12}};
    for (const Case& c : cases) {
        ReplaceText(spin, QString::fromLatin1(c.typed));
        if (!*c.typed)
            PressKey(spin, Qt::Key_Backspace);
        spin->interpretText();
        EXPECT_EQ(spin->value(), c.value) << c.typed;
    }
    Reserver->close();
    EXPECT_EQ(G.FixedReserves[5][1], 12);
}

TEST_F(ReservesWindow, MainWindowOpensItModallyAndInfoShowsTheHelp)
{
    Open(V75x);
    bool reserverShown = false, helpShown = false;
    QTimer::singleShot(0, [&] {
        reserverShown = Reserver->isVisible() && Reserver->isModal();
        QTimer::singleShot(0, [&] {
            helpShown = Reservinfo->isVisible();
            EXPECT_TRUE(Reservinfo->Memo1->toPlainText().startsWith("Reserverna kan väljas på 4 olika sätt."));
            ClickAt(Reservinfo->Button1);
        });
        ClickAt(Reserver->Button1);  // waits for the help window
        EXPECT_FALSE(Reservinfo->isVisible());
        ClickAt(Reserver->ResV);
        ClickAt(Reserver->Button5);
    });
    ClickAt(V75x->Button13);
    EXPECT_TRUE(reserverShown);
    EXPECT_TRUE(helpShown);
    EXPECT_FALSE(Reserver->isVisible());
    EXPECT_EQ(G.ReserveMode, 2);
    EXPECT_EQ(V75x->LabelRes->text(), "V");
    EXPECT_EQ(ReserveHelpLines().size(), 22);
}

// Dark pixels in a widget's picture.
int Ink(QWidget* w)
{
    const QImage image = w->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

// The main window's letter is drawn whole whatever letter it held before: the
// label fits its letter anew at each change ("V" in a label sized for "-" showed
// only its left stroke).
TEST_F(ReservesWindow, TheMainWindowShowsTheWholeLetterOfTheRule)
{
    const struct {
        QRadioButton* button;
        const char* letter;
    } rules[] = {{Reserver->ResI, "-"}, {Reserver->ResV, "V"}, {Reserver->ResL, "L"}, {Reserver->ResI, "-"},
                 {Reserver->ResF, "F"}};
    for (const auto& rule : rules) {
        rule.button->setChecked(true);
        Reserver->FormClose();
        QLabel* label = V75x->LabelRes;
        EXPECT_EQ(label->text(), rule.letter);
        const int shown = Ink(label);
        // The same label with room to spare draws the letter whole.
        const QSize fitted = label->size();
        label->resize(fitted + QSize(30, 10));
        EXPECT_EQ(shown, Ink(label)) << rule.letter;
        label->resize(fitted);
    }
}

}  // namespace
