#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <set>

#include "core/CouponCell.h"
#include "core/SharedData.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "points/TChansvillkor.h"
#include "reduction/SmartReference.h"
#include "reduction/TInfoVchans.h"
#include "reduction/TInforeducering.h"
#include "reduction/TReduceraF.h"
#include "reduction/TSlump.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/TestHttpsServer.h"
#include "support/WindowPress.h"
#include "widgets/CellGrid.h"

namespace {

// Shown and active, so that its fields take the focus.
void ShowActive()
{
    ReduceraF->show();
    Activate(ReduceraF);
    ASSERT_EQ(QApplication::activeWindow(), ReduceraF);
}

// Shared data back to its defaults and the window's fields to their start,
// the window closed; the main window open.
void Reset()
{
    SwitchConditionsOff();
    ResetSharedData();
    V75x->show();
    ReduceraF->hide();
    // No system built yet: both share grids as the window first shows them.
    for (int i = 0; i < ReduceraF->ShareGrid->count(); ++i) {
        ReduceraF->ShareGrid->setCaption(i, QStringLiteral("   0"));
        ReduceraF->ReducedGrid->setCaption(i, QStringLiteral("0"));
    }
    ReduceraF->Editradantal->setText("0");
    ReduceraF->RBSkillnad[1]->setChecked(true);
    ReduceraF->CBVinnare->setChecked(true);
    ReduceraF->CBVillkor->setChecked(true);
    Slump->KnappNormal->setChecked(true);
    ReduceraF->KnAvbryt->show();
    ReduceraF->FormActivate();  // as opening it takes the main window's switches
}

// `horses` marked horses 1..horses in every race, groups A..D in turn.
void MarkEveryRace(int horses)
{
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= horses; ++h)
            MarkHorse(G, r, h, 1 + (h - 1) % 4);
}

// The field's text typed over.
void TypeInto(QLineEdit* edit, const QString& text) { ReplaceText(edit, text); }

// Moves the focus on, so that the field with the focus is left.
void Leave() { ReduceraF->Button1->setFocus(Qt::TabFocusReason); }

void Press(QPushButton* b) { ClickAt(b); }

// Expands the coupons into rows; every coupon row once.
std::multiset<std::array<int, 9>> CouponRows()
{
    std::multiset<std::array<int, 9>> rows;
    for (int k = 1; k <= G.CouponCount; ++k) {
        std::vector<int> sets[9];
        for (int r = 1; r <= Races; ++r) {
            const std::uint16_t bits = CouponCell::Decode(G.RowStore[r][k]);
            for (int h = 1; h <= MaxStartNr; ++h)
                if (bits & (1u << h))
                    sets[r].push_back(h);
        }
        std::array<int, 9> row{};
        std::function<void(int)> expand = [&](int r) {
            if (r > Races) {
                rows.insert(row);
                return;
            }
            for (int h : sets[r]) {
                row[r] = h;
                expand(r + 1);
            }
        };
        expand(1);
    }
    return rows;
}

// The drawn rows, in the order they were kept.
std::vector<std::array<int, 9>> BackupRowList()
{
    std::vector<std::array<int, 9>> rows;
    for (int k = 1; k <= G.RowCount; ++k) {
        std::array<int, 9> row{};
        for (int r = 1; r <= Races; ++r)
            row[r] = G.SingleRowBackup[r][k];
        rows.push_back(row);
    }
    return rows;
}

std::multiset<std::array<int, 9>> BackupRows()
{
    const auto list = BackupRowList();
    return {list.begin(), list.end()};
}

}  // namespace

TEST(SmartReductionWindow, LayoutWithReachableAndUnreachableControls)
{
    Reset();
    EXPECT_EQ(ReduceraF->windowTitle(), QString::fromUtf8("Varierande reducering"));
    EXPECT_EQ(ReduceraF->size(), QSize(734, 522));
    struct Button {
        const char* name;
        const char* caption;
        QPoint pos;
    };
    const Button buttons[] = {
        {"Button3", "Beräkna", {60, 322}},
        {"Button4", "Överför till poäng", {123, 322}},
        {"Button22", "Insatsförd. till poäng", {258, 322}},
        {"Button23", "Neutral", {372, 322}},
        {"Button10", "Överför till poäng", {564, 322}},
        {"Konstrueraknapp", "Konstruera system", {462, 476}},
        {"KnAvbryt", "Avbryt", {605, 479}},
        {"Button1", "Stäng", {655, 479}},
        {"Button20", "Info", {418, 13}},
    };
    for (const Button& b : buttons) {
        auto* w = ReduceraF->findChild<QPushButton*>(b.name);
        ASSERT_NE(w, nullptr) << b.name;
        EXPECT_EQ(w->text(), QString::fromUtf8(b.caption)) << b.name;
        EXPECT_EQ(w->pos(), b.pos) << b.name;
        EXPECT_FALSE(w->isHidden()) << b.name;
    }
    for (const char* hidden : {"Button7", "Button8", "Button12", "Minskakn", "Button13", "Button21", "CheckBox8",
                               "RBNytt", "RadioButton4", "CBABCD", "Lock11", "Lock83"})
        EXPECT_TRUE(ReduceraF->findChild<QWidget*>(hidden)->isHidden()) << hidden;
    // The betting column and its commands lie right of the client area.
    for (const char* outside : {"Button2", "RadioButton1", "RadioButton2", "Label41"})
        EXPECT_GE(ReduceraF->findChild<QWidget*>(outside)->x(), 734) << outside;
    EXPECT_EQ(ReduceraF->findChild<QLineEdit*>("Editradantal")->text(), "0");
    EXPECT_EQ(ReduceraF->findChild<QLineEdit*>("Editradantal")->maxLength(), 5);
    EXPECT_TRUE(ReduceraF->findChild<QRadioButton*>("RBSkillnad1")->isChecked());
    EXPECT_TRUE(ReduceraF->findChild<QCheckBox*>("CheckBox9")->isChecked());
    EXPECT_EQ(ReduceraF->findChild<QCheckBox*>("CheckBox9")->text(), "8");
    EXPECT_TRUE(ReduceraF->CBVinnare->isChecked());
    EXPECT_FALSE(ReduceraF->CBStartnr->isChecked());
    EXPECT_EQ(ReduceraF->Ecvnr->minimum(), 1);
    EXPECT_EQ(ReduceraF->Ecvnr->maximum(), 100);

    ScriptedDialogs dialogs;
    ShowActive();
    Press(ReduceraF->Button20);
    EXPECT_TRUE(InfoVchans->isVisible());
    Press(InfoVchans->findChild<QPushButton*>("Button1"));
    EXPECT_FALSE(InfoVchans->isVisible());

    // The hidden "Info", which no press reaches, opens the help on packing single rows; "Stäng" closes it.
    ReduceraF->Button12Click();
    EXPECT_TRUE(Inforeducering->isVisible());
    EXPECT_EQ(Inforeducering->windowTitle(), QStringLiteral("Enkelrader till kuponger"));
    EXPECT_EQ(Inforeducering->size(), QSize(450, 270));
    EXPECT_TRUE(Inforeducering->Memo1->isReadOnly());
    Press(Inforeducering->Button1);
    EXPECT_FALSE(Inforeducering->isVisible());
}

TEST(SmartReductionWindow, SmartReduceringOpensOnlyWithEveryRaceMarked)
{
    Reset();
    ScriptedDialogs dialogs;
    MarkEveryRace(2);
    ApplyGroupPress(G, 5, 1, 1);  // a second press takes the horse out again
    ApplyGroupPress(G, 5, 2, 2);
    V75x->LabelRadantal->setText("x");
    Press(V75x->Bereknaerader);
    EXPECT_EQ(dialogs.messages, QStringList{"Markera minst en häst i varje avd."});
    EXPECT_FALSE(ReduceraF->isVisible());
    EXPECT_NE(V75x->LabelRadantal->text(), "x");

    MarkEveryRace(2);
    V75x->LabelRadantal->setText("x");
    Press(V75x->Bereknaerader);
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(ReduceraF->isVisible());
    EXPECT_NE(V75x->LabelRadantal->text(), "x");
    Press(ReduceraF->Button1);
    EXPECT_FALSE(ReduceraF->isVisible());
}

TEST(SmartReductionWindow, BeraknaShowsTheUnreducedSharesAndKeepsTheSystem)
{
    Reset();
    MarkEveryRace(1);
    MarkHorse(G, 1, 2, 2);
    G.RowCount = 4;
    G.CouponCount = 2;
    ShowActive();
    Press(ReduceraF->Button3);
    EXPECT_EQ(G.CountOnly, 1);
    EXPECT_EQ(G.HorseSharesShown, 1);
    EXPECT_EQ(G.RowCount, 4);
    EXPECT_EQ(G.CouponCount, 2);
    EXPECT_EQ(ReduceraF->ShareGrid->cell("o11").caption, " 50");
    EXPECT_EQ(ReduceraF->ShareGrid->cell("o12").caption, " 50");
    EXPECT_EQ(ReduceraF->ShareGrid->cell("o81").caption, "100");
    EXPECT_EQ(ReduceraF->ShareGrid->cell("o82").caption, "   0");
    EXPECT_EQ(V75x->ShareGrid->cell("o12").caption, " 50");

    // "Överför till poäng" under the shares takes them as shown.
    Press(ReduceraF->Button4);
    EXPECT_EQ(G.SmartPoints[1][2], 50);
    EXPECT_EQ(ReduceraF->PointsEdit[8][2]->text(), "   0");
}

TEST(SmartReductionWindow, ActivationRefreshesPointsSwitchesPercentagesAndHint)
{
    Reset();
    G.SmartPoints[2][3] = 45;
    ReduceraF->PointsEdit[2][3]->setText("typed");
    ReduceraF->PointsEdit[1][1]->setText("9");
    V75x->VlkstartnrJA->setChecked(true);
    V75x->Vlkovrigt->setChecked(false);
    ReduceraF->CBovrigt->setChecked(true);
    ReduceraF->CBVinnare->setChecked(false);
    for (int r = 1; r <= 7; ++r)
        G.BetPercent[r][1] = 100;
    G.BetPercentText[1][1] = "100";
    G.PointsConditionComment[1] = "Favoriter";
    G.StartListImported = 1;
    G.HorseName[1][1] = "1 Stjärnfall";
    ReduceraF->Ecvnr->setValue(9);

    ReduceraF->FormActivate();
    EXPECT_EQ(ReduceraF->PointsEdit[2][3]->text(), "45");
    EXPECT_EQ(ReduceraF->PointsEdit[1][1]->text(), "0");
    EXPECT_TRUE(ReduceraF->CBStartnr->isChecked());
    EXPECT_FALSE(ReduceraF->CBovrigt->isChecked());
    EXPECT_FALSE(ReduceraF->CBVinnare->isChecked());  // only the user sets it
    EXPECT_EQ(G.BetPercentLoaded, 0);                // race 8 has no percentages
    EXPECT_EQ(ReduceraF->BetSum[1]->text(), "  0");
    EXPECT_EQ(ReduceraF->Ecvnr->value(), 1);
    EXPECT_EQ(ReduceraF->Ecvnrkomm->text(), "Favoriter");
    const int r11 = ReduceraF->ReducedGrid->indexOf("r11");
    EXPECT_EQ(ReduceraF->ReducedShareHint(r11), QString::fromUtf8("1 Stjärnfall"));
    EXPECT_EQ(ReduceraF->ReducedShareHint(ReduceraF->ReducedGrid->indexOf("r12")), "");

    G.BetPercent[8][4] = 100;
    G.BetPercentText[8][4] = "7";
    G.StartListImported = 0;
    ReduceraF->FormActivate();
    EXPECT_EQ(G.BetPercentLoaded, 1);
    EXPECT_EQ(ReduceraF->BetSum[8]->text(), "100");
    EXPECT_EQ(ReduceraF->BetGrid->cell("s84").caption, "  7");
    EXPECT_EQ(ReduceraF->ReducedShareHint(r11), "");
    V75x->VlkstartnrJA->setChecked(false);
}

TEST(SmartReductionWindow, PointsEditsAreAcceptedWhenLeft)
{
    Reset();
    ShowActive();
    G.SmartPoints[3][7] = 20;
    QLineEdit* e = ReduceraF->PointsEdit[3][7];
    const struct {
        const char* typed;
        const char* shown;
        int stored;
    } cases[] = {{"50", " 50", 50}, {"5", "   5", 5}, {"101", "   5", 5}, {"x", "   5", 5}, {"100", "100", 100}};
    for (const auto& c : cases) {
        const int before = G.SmartPoints[3][7];
        TypeInto(e, c.typed);
        EXPECT_EQ(G.SmartPoints[3][7], before);  // nothing until the edit is left
        PressKey(e, Qt::Key_Tab);  // Tab moves down the race's column
        EXPECT_TRUE(ReduceraF->PointsEdit[3][8]->hasFocus());
        EXPECT_EQ(e->text(), c.shown) << c.typed;
        EXPECT_EQ(G.SmartPoints[3][7], c.stored) << c.typed;
    }
    ReduceraF->hide();
}

TEST(SmartReductionWindow, AntalRaderStoresWholeNumbersAndQuestionsOddTextsOnLeaving)
{
    Reset();
    ShowActive();
    ScriptedDialogs dialogs;
    QLineEdit* e = ReduceraF->Editradantal;
    TypeInto(e, "250");
    Leave();
    EXPECT_EQ(G.SingleRowCount, 250);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    TypeInto(e, "25x");  // the letter is refused at once
    EXPECT_EQ(e->text(), "25");
    EXPECT_EQ(G.SingleRowCount, 25);

    e->setText("-3");
    EXPECT_EQ(G.SingleRowCount, 0);
    e->setFocus();
    Leave();
    EXPECT_EQ(dialogs.messages, QStringList{"Radantal?"});
    EXPECT_EQ(e->text(), "-3");

    e->setText("007");
    EXPECT_EQ(G.SingleRowCount, 7);
    e->setFocus();
    Leave();
    e->setText("");
    EXPECT_EQ(G.SingleRowCount, 7);
    e->setFocus();
    Leave();
    EXPECT_EQ(dialogs.messages.size(), 3);
    TypeInto(e, "123456");
    EXPECT_EQ(e->text(), "12345");
    EXPECT_EQ(G.SingleRowCount, 12345);
    ReduceraF->hide();
}

TEST(SmartReductionWindow, VisaAvdHidesARaceAndBringsItBackUnchanged)
{
    Reset();
    ShowActive();
    G.SmartPoints[3][2] = 40;
    ReduceraF->FormActivate();
    QCheckBox* box = ReduceraF->findChild<QCheckBox*>("CheckBox3");
    ClickAt(box);
    EXPECT_FALSE(ReduceraF->PointsEdit[3][2]->isVisible());
    EXPECT_TRUE(ReduceraF->PointsEdit[4][2]->isVisible());
    for (const char* cover : {"Lock31", "Lock32", "Lock33"})
        EXPECT_FALSE(ReduceraF->findChild<QWidget*>(cover)->isHidden()) << cover;
    EXPECT_TRUE(ReduceraF->findChild<QWidget*>("Lock42")->isHidden());
    ClickAt(box);
    EXPECT_TRUE(ReduceraF->PointsEdit[3][2]->isVisible());
    EXPECT_EQ(ReduceraF->PointsEdit[3][2]->text(), "40");
    EXPECT_TRUE(ReduceraF->findChild<QWidget*>("Lock32")->isHidden());
    EXPECT_EQ(G.SmartPoints[3][2], 40);
    ReduceraF->hide();
}

TEST(SmartReductionWindow, FillCommandsWriteThePointsAndTheirEdits)
{
    Reset();
    for (int h : {2, 5, 11})
        MarkHorse(G, 1, h, 1);
    G.BetPercent[2][1] = 45;
    G.BetPercent[2][2] = 30;
    G.BetPercent[2][3] = 25;
    G.PointsConditionValues[4][1][7] = 100;
    G.PointsConditionValues[4][2][7] = 40;
    G.PointsConditionComment[7] = "Sju";
    ShowActive();

    Press(ReduceraF->Button23);
    EXPECT_EQ(ReduceraF->PointsEdit[1][5]->text(), "33");
    EXPECT_EQ(ReduceraF->PointsEdit[1][6]->text(), "0");
    EXPECT_EQ(G.SmartPoints[1][11], 33);

    Press(ReduceraF->Button22);
    EXPECT_EQ(ReduceraF->PointsEdit[2][1]->text(), "45");
    EXPECT_EQ(ReduceraF->PointsEdit[2][4]->text(), "0");
    EXPECT_EQ(G.SmartPoints[1][5], 0);

    ReduceraF->Ecvnr->setValue(7);
    EXPECT_EQ(ReduceraF->Ecvnrkomm->text(), "Sju");
    Press(ReduceraF->Button9);
    EXPECT_EQ(ReduceraF->PointsEdit[4][1]->text(), "100");
    EXPECT_EQ(ReduceraF->PointsEdit[4][2]->text(), " 40");
    EXPECT_EQ(ReduceraF->PointsEdit[4][3]->text(), "   0");
    EXPECT_EQ(G.SmartPoints[4][2], 40);
    ReduceraF->Ecvnr->setValue(8);
    EXPECT_EQ(ReduceraF->Ecvnrkomm->text(), "");

    // The two transfers take what their grid shows, the unreduced one with its blanks.
    ReduceraF->ShareGrid->setCaption(ReduceraF->ShareGrid->indexOf(6, 3), "   7");
    Press(ReduceraF->Button4);
    EXPECT_EQ(ReduceraF->PointsEdit[6][3]->text(), "   7");
    EXPECT_EQ(G.SmartPoints[6][3], 7);
    EXPECT_EQ(G.SmartPoints[4][2], 0);
    ReduceraF->ReducedGrid->setCaption(ReduceraF->ReducedGrid->indexOf(2, 4), "31");
    Press(ReduceraF->Button10);
    EXPECT_EQ(ReduceraF->PointsEdit[2][4]->text(), "31");
    EXPECT_EQ(G.SmartPoints[2][4], 31);
    EXPECT_EQ(G.SmartPoints[6][3], 0);
}

TEST(SmartReductionWindow, ConstructionBuildsTheWantedSystemAndShowsIt)
{
    Reset();
    ScriptedDialogs dialogs;
    MarkEveryRace(6);
    ShowActive();
    Press(ReduceraF->Button23);  // equal points
    TypeInto(ReduceraF->Editradantal, "250");
    ClickAt(ReduceraF->RBSkillnad[2]);
    // What the progress label shows each time it is painted.
    struct PaintLog : QObject {
        QStringList shown;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                shown << static_cast<QLabel*>(o)->text();
            return false;
        }
    } log;
    ReduceraF->LRader->installEventFilter(&log);
    Press(ReduceraF->Konstrueraknapp);
    ReduceraF->LRader->removeEventFilter(&log);
    EXPECT_TRUE(log.shown.contains("100"));
    EXPECT_TRUE(log.shown.contains("200"));

    EXPECT_TRUE(dialogs.messages.isEmpty());
    ASSERT_EQ(G.RowCount, 250);
    EXPECT_EQ(G.SingleRowCount, 250);
    EXPECT_EQ(G.SystemExists, 1);
    EXPECT_GE(G.CouponCount, 1);
    EXPECT_LE(G.CouponCount, 250);
    EXPECT_EQ(CouponRows(), BackupRows());  // the coupons hold exactly the drawn rows
    const auto rows = BackupRows();
    for (auto i = rows.begin(); i != rows.end(); ++i)
        for (auto j = std::next(i); j != rows.end(); ++j) {
            int differ = 0;
            for (int r = 1; r <= Races; ++r)
                differ += (*i)[r] != (*j)[r];
            ASSERT_GE(differ, 2);
        }
    for (int r = 1; r <= Races; ++r) {
        int sum = 0;
        for (int h = 1; h <= MaxStartNr; ++h)
            sum += G.SmartHorseCounts[r][h];
        EXPECT_EQ(sum, 250);
    }
    const int count = G.SmartHorseCounts[2][4];
    EXPECT_EQ(ReduceraF->ReducedGrid->cell("r24").caption, QString::number(qRound(count * 100.0 / 250)));
    EXPECT_EQ(ReduceraF->ReducedGrid->cell("r27").caption, "0");
    EXPECT_EQ(ReduceraF->LRader->text(), "250");
    EXPECT_TRUE(ReduceraF->KnAvbryt->isHidden());
    EXPECT_TRUE(V75x->LabelRadantal->text().startsWith("250 rader, "));
    ReduceraF->hide();
}

// Presses "Konstruera system" and, once rows are being drawn, gives `act` the
// window: the user's input while the work runs. Whether that input stopped
// the drawing: input that never reaches "Avbryt" leaves the drawing running,
// and the test ends it itself after a few hundred turns of the window system,
// so that it fails instead of hanging.
bool StoppedByTheUser(const std::function<void()>& act)
{
    bool acted = false, forced = false;
    int turns = 0;
    QTimer turn;
    QObject::connect(&turn, &QTimer::timeout, [&] {
        if (!ReduceraF->constructing())
            return;
        if (!acted) {
            acted = true;
            act();
        } else if (++turns == 500) {
            forced = true;
            G.AbortRequested = 1;
        }
    });
    turn.start(0);
    Press(ReduceraF->Konstrueraknapp);
    return acted && !forced;
}

// One horse a race: a second row can never differ, so only "Avbryt" ends the
// drawing. It gets the user's click and, as it takes the keyboard's focus when
// the drawing starts, Space and Enter; everything else is held back, the close
// box until the drawing is over. The focus then goes back to "Konstruera system".
TEST(SmartReductionWindow, AvbrytIsTheOnlyCommandThatGetsThroughWhileRowsAreDrawn)
{
    const struct {
        const char* what;
        std::function<void()> stop;  // through the window system's queue, as a user's input waits there
    } stops[] = {
        {"click", [] { QueueClickAt(ReduceraF->KnAvbryt); }},
        {"Space", [] { QueueKey(ReduceraF, Qt::Key_Space); }},
        {"Enter", [] { QueueKey(ReduceraF, Qt::Key_Return); }},
    };
    for (const auto& s : stops) {
        SCOPED_TRACE(s.what);
        Reset();
        ScriptedDialogs dialogs;
        MarkEveryRace(1);
        for (int r = 1; r <= Races; ++r)
            G.SmartPoints[r][1] = 100;
        G.SmartPoints[3][5] = 60;  // unmarked, so "Neutral" would clear it
        ShowActive();
        TypeInto(ReduceraF->Editradantal, "2");
        bool focused = false;
        const bool stopped = StoppedByTheUser([&] {
            focused = ReduceraF->focusWidget() == ReduceraF->KnAvbryt;
            Press(ReduceraF->Button23);         // "Neutral"
            Press(ReduceraF->Konstrueraknapp);  // a second construction
            Press(V75x->Bereknaerader);
            ClickAt(ReduceraF->Editradantal);
            TypeText(ReduceraF, "9");
            PressKey(ReduceraF, Qt::Key_Tab);
            ClickAt(ReduceraF->VisaAvd[2]);
            PressCloseBox(ReduceraF);
            s.stop();
        });

        EXPECT_TRUE(stopped);
        EXPECT_TRUE(focused);
        EXPECT_FALSE(ReduceraF->constructing());
        EXPECT_EQ(G.SmartPoints[3][5], 60);
        EXPECT_EQ(G.SingleRowCount, 2);
        EXPECT_EQ(ReduceraF->Editradantal->text(), "2");
        EXPECT_TRUE(ReduceraF->VisaAvd[2]->isChecked());
        EXPECT_TRUE(dialogs.messages.isEmpty());
        ASSERT_EQ(G.RowCount, 1);
        ASSERT_EQ(G.CouponCount, 1);
        for (int r = 1; r <= Races; ++r)
            EXPECT_EQ(G.RowStore[r][1], CouponCell::OfStartNumber(1));
        EXPECT_EQ(G.SystemExists, 1);
        EXPECT_EQ(ReduceraF->LRader->text(), "1");
        EXPECT_EQ(ReduceraF->ReducedGrid->cell("r81").caption, "100");
        EXPECT_TRUE(ReduceraF->KnAvbryt->isHidden());
        EXPECT_EQ(ReduceraF->focusWidget(), ReduceraF->Konstrueraknapp);
        EXPECT_TRUE(ReduceraF->isVisible());

        // Input reaches every window again; the close box acts now.
        Press(ReduceraF->Button23);
        EXPECT_EQ(G.SmartPoints[3][5], 0);
        EXPECT_TRUE(RunEventsUntil([] { return !ReduceraF->isVisible(); }));
    }
}

// The points conditions open beside the drawing: the wheel turned over one of
// their number boxes changes nothing while rows are drawn, and the same turn
// changes the condition once they are not.
TEST(SmartReductionWindow, TheWheelChangesNoConditionWhileRowsAreDrawn)
{
    Reset();
    ScriptedDialogs dialogs;
    MarkEveryRace(1);
    for (int r = 1; r <= Races; ++r)
        G.SmartPoints[r][1] = 100;
    const int condition = G.CurrentPointsCondition;
    QSpinBox* box = Chansvillkor->vch[2][3];
    ShowWindow(Chansvillkor);
    Activate(Chansvillkor);
    ASSERT_EQ(box->value(), 0);
    ShowActive();
    TypeInto(ReduceraF->Editradantal, "2");
    EXPECT_TRUE(StoppedByTheUser([&] {
        TurnWheelAt(box, 3);
        QueueClickAt(ReduceraF->KnAvbryt);
    }));
    EXPECT_EQ(G.RowCount, 1);
    EXPECT_EQ(box->value(), 0);
    EXPECT_EQ(G.PointsConditionValues[2][3][condition], 0);

    TurnWheelAt(box, 3);
    EXPECT_EQ(box->value(), 3);
    EXPECT_EQ(G.PointsConditionValues[2][3][condition], 3);
    Chansvillkor->hide();
    ReduceraF->hide();
}

TEST(SmartReductionWindow, AvbrytWithoutARowLeavesNoOldCoupons)
{
    Reset();
    ScriptedDialogs dialogs;
    MarkEveryRace(3);
    ShowActive();
    Press(ReduceraF->Button23);
    // An earlier system, and a winner-count filter that no row passes.
    G.RowCount = 12;
    G.CouponCount = 5;
    G.SystemExists = 1;
    for (int k = 0; k <= 8; ++k)
        G.WinnerCountAllowed[k][1] = 0;
    TypeInto(ReduceraF->Editradantal, "10");
    EXPECT_TRUE(StoppedByTheUser([] { Press(ReduceraF->KnAvbryt); }));

    EXPECT_EQ(G.RowCount, 0);
    EXPECT_EQ(G.CouponCount, 0);
    EXPECT_EQ(G.SystemExists, 0);
    EXPECT_EQ(ReduceraF->LRader->text(), "0");
    EXPECT_TRUE(V75x->LabelRadantal->text().startsWith("0 rader, 0 kup."));

    // With "Vinnare" cleared the filter takes no part.
    ClickAt(ReduceraF->CBVinnare);
    Press(ReduceraF->Konstrueraknapp);
    EXPECT_EQ(G.RowCount, 10);
    ReduceraF->hide();
}

TEST(SmartReductionWindow, RefusalsBeforeDrawingLeaveTheSystemAlone)
{
    Reset();
    ScriptedDialogs dialogs;
    MarkEveryRace(2);
    for (int r = 1; r <= Races; ++r)
        G.SmartPoints[r][1] = 10;
    G.SmartPoints[3][1] = 0;
    G.SmartPoints[6][1] = 0;
    G.RowCount = 4;
    G.CouponCount = 2;
    ReduceraF->Editradantal->setText("10");
    ShowActive();
    Press(ReduceraF->Konstrueraknapp);
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8("Det är bara nollprocentare i avd. 6. Ändra!")});
    G.SmartPoints[3][1] = G.SmartPoints[6][1] = 10;
    ReduceraF->Editradantal->setText("0");
    Press(ReduceraF->Konstrueraknapp);
    EXPECT_EQ(dialogs.messages.last(), "Radantal?");
    EXPECT_EQ(G.RowCount, 4);
    EXPECT_EQ(G.CouponCount, 2);
    EXPECT_EQ(ReduceraF->LRader->text(), "4");
}

TEST(SmartReductionWindow, TheSameRandomCodeBuildsTheSameRows)
{
    Reset();
    MarkEveryRace(5);
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= 5; ++h)
            G.SmartPoints[r][h] = static_cast<byte>(10 * h);
    ReduceraF->Editradantal->setText("60");
    ShowActive();
    ClickAt(ReduceraF->RBSkillnad[3]);
    Slump->RadioButton2->setChecked(true);
    Slump->slumpedit->setText("4711");
    auto build = [] {
        Press(ReduceraF->Konstrueraknapp);
        return BackupRowList();
    };
    const auto first = build();
    ASSERT_EQ(first.size(), 60u);
    G.Rng.seed(99);  // whatever the generator did in between
    EXPECT_EQ(build(), first);
    Slump->KnappNormal->setChecked(true);
    EXPECT_NE(build(), first);
}
