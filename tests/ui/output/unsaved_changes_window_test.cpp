// Whether the system counts as modified, held against what a save would write:
// after each thing a user does, the system is modified exactly when the system
// file would differ from the one saved before it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

#include "conditions/TRadvillkor.h"
#include "conditions/Tovrigavillkor.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "output/SystemFile.h"
#include "output/SystemFileCommands.h"
#include "output/TATGFilform.h"
#include "output/TFyllikup.h"
#include "output/TReserver.h"
#include "output/TSkriva.h"
#include "platform/Desktop.h"
#include "reduction/TKuponger.h"
#include "points/TChansvillkor.h"
#include "points/TInfoutd.h"
#include "points/TUtdelningen.h"
#include "reduction/TReduceraF.h"
#include "grading/TRetta2.h"
#include "startlists/TData.h"
#include "mainwindow/TATGBrowser.h"
#include "support/AppWindows.h"
#include "support/ScriptedClipboard.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"
#include "widgets/CellGrid.h"
#include "widgets/ClickLabel.h"
#include "widgets/SpinEdit.h"

namespace {

QByteArray FileNow() { return SystemFileBytes(G, CurrentSystemFileWindowState()); }

// Types into a field as a user does: the old text selected, the new typed, the
// field left with Tab.
void Type(QWidget* field, const QString& text)
{
    Activate(field->window());
    ReplaceText(field, text);
    PressKey(field->window(), Qt::Key_Tab);
}

void Drag(QWidget* window, const QPoint& from, const QPoint& to)
{
    PressAt(window, from);
    MoveMouseTo(window, (from + to) / 2);
    MoveMouseTo(window, to);
    ReleaseAt(window, to);
}

// Presses a button that opens a modal window and does `inside` there, which
// must close it.
void InModal(QPushButton* opener, const std::function<void()>& inside)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        inside();
    });
    ClickAt(opener);
    EXPECT_TRUE(ran);
}

class UnsavedChanges : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedData();
        SwitchConditionsOff();
        for (const WindowEntry& w : AllWindows())
            if (w.window != V75x)
                w.window->hide();
        V75x->Namn->clear();
        V75x->Datum->clear();
        // A race day with percentages, and three horses a race marked on the main window.
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= 6; ++h) {
                G.BetPercent[r][h] = 30 - 4 * h;
                G.HorseName[r][h] = QStringLiteral("Häst %1").arg(h);
            }
        V75x->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(V75x));
        for (int r = 1; r <= Races; ++r)
            for (auto [group, horse] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 3}})
                ClickCell(V75x->MarkGrid, QStringLiteral("R%1%2%3").arg(r).arg(group).arg(horse, 2, 10, QChar('0')));
        ASSERT_EQ(G.HorseGroups[8][0][3], 2);
    }
    void TearDown() override
    {
        for (const WindowEntry& w : AllWindows())
            w.window->hide();
    }

    ScriptedDialogs dialogs;
};

struct Step {
    const char* what;
    std::function<void()> prepare;  // not part of the step: done before the save
    std::function<void()> act;
    bool changes;  // whether the step changes what the file holds
};

void Check(const Step& s)
{
    SCOPED_TRACE(s.what);
    if (s.prepare)
        s.prepare();
    const QByteArray saved = FileNow();
    Model().setModified(false);  // as a save leaves it
    s.act();
    const bool differs = FileNow() != saved;
    EXPECT_EQ(differs, s.changes) << "the step does not do what it is meant to";
    EXPECT_EQ(Model().modified(), differs);
}

}  // namespace

TEST_F(UnsavedChanges, MainWindow)
{
    const Step steps[] = {
        {"a horse marked", {}, [] { ClickCell(V75x->MarkGrid, "R1104"); }, true},
        {"a horse unmarked", {}, [] { ClickCell(V75x->MarkGrid, "R1104"); }, true},
        {"a winner-count filter cell", {}, [] { ClickCell(V75x->WinnerGrid, "Avin3"); }, true},
        {"a group-condition cell", {}, [] { ClickCell(V75x->CondGrid, "V11A"); }, true},
        {"a group-condition count", {}, [] { ClickCell(V75x->CountGrid, "V11"); }, true},
        {"a switch", {}, [] { ClickAt(V75x->Vlkovrigt); }, true},
        {"the name", {}, [] { Type(V75x->Namn, QStringLiteral("Fredag")); }, true},
        {"the date", {}, [] { Type(V75x->Datum, QStringLiteral("3 maj")); }, true},
        {"the condition rows scrolled", {}, [] { V75x->RullistV->setValue(5); }, false},
        {"\"Flerkupong\"", {}, [] { ClickAt(V75x->Berekna); }, true},
        {"\"Se kup.\" opened and closed", {}, [] { InModal(V75x->Button4, [] { Kuponger->close(); }); }, false},
        {"the conditions' \"0\"", {}, [] { ClickAt(V75x->Button12); }, true},
        {"the marks' \"0\"", {}, [] { ClickAt(V75x->Button10); }, true},
    };
    for (const Step& s : steps)
        Check(s);
}

TEST_F(UnsavedChanges, ConditionEditors)
{
    const Step steps[] = {
        // The start-number editor, opened with its switch ticked.
        {"a start-number condition's horse", [] { ClickAt(V75x->Button16); },
         [] { ClickCell(Radvillkor->HorseCells, "v1a11"); }, true},
        {"the same horse once more, the condition already ticked", {},
         [] { ClickCell(Radvillkor->HorseCells, "v1a11"); }, true},
        {"a start-number count", [] { ClickCell(Radvillkor->HorseCells, "v1a11"); },
         [] { ClickAt(Radvillkor->CountLabel[1][1]); }, true},
        {"a start-number comment", {}, [] { Type(Radvillkor->Edit1, QStringLiteral("favoriter")); }, true},
        {"a condition copied and pasted", {},
         [] {
             ClickAt(Radvillkor->Button1);
             ClickAt(Radvillkor->Button6);
         },
         true},
        {"a start-number \"aktiv\"", {}, [] { ClickAt(Radvillkor->aktiv2); }, true},
        // The other conditions.
        {"an other-conditions count", [] { ClickAt(V75x->Button17); },
         [] { ClickCell(ovrigavillkor->CountCells, "ovrn13"); }, true},
        {"a second change in the same activation", {},
         [] { ClickCell(ovrigavillkor->CountCells, "ovrn14"); }, true},
        {"a number group member", {}, [] { ClickCell(ovrigavillkor->GroupCells, "ovrvlk11"); }, true},
        {"a number group's \"Krav\"", {}, [] { ClickAt(ovrigavillkor->ovrk[1]); }, true},
        {"a number group's \"Högst\"", {}, [] { Type(ovrigavillkor->ovrh[1]->edit(), QStringLiteral("2")); }, true},
        {"a number group's \"Lägst\"", {}, [] { Type(ovrigavillkor->ovrl[1]->edit(), QStringLiteral("1")); }, true},
        // The points conditions.
        {"a horse's points", [] { ClickAt(V75x->Button14); },
         [] { Type(Chansvillkor->vch[1][1], QStringLiteral("5")); }, true},
        {"more points in the same activation", {}, [] { Type(Chansvillkor->vch[1][2], QStringLiteral("7")); },
         true},
        {"a points comment", {}, [] { Type(Chansvillkor->Edit1, QStringLiteral("mina")); }, true},
        {"a points sum switch", {}, [] { ClickAt(Chansvillkor->CBSummaaktiv); }, true},
        {"a points sum limit", {}, [] { Type(Chansvillkor->SEMax, QStringLiteral("50")); }, true},
        {"the points conditions scrolled", {}, [] { Chansvillkor->ScrollBar1->setValue(4); }, false},
        // The payout interval.
        {"a payout limit", [] { ClickAt(V75x->Button7); }, [] { Type(Infoutd->Edit1, QStringLiteral("1000")); },
         true},
    };
    for (const Step& s : steps)
        Check(s);
}

TEST_F(UnsavedChanges, ReservesAndSmartReduction)
{
    const Step steps[] = {
        // The first opening after the marks changed lays the reserve rows out afresh.
        {"the reserves looked at", [] { InModal(V75x->Button13, [] { ClickAt(Reserver->Button5); }); },
         [] { InModal(V75x->Button13, [] { ClickAt(Reserver->Button5); }); }, false},
        {"a reserve rule", {},
         [] {
             InModal(V75x->Button13, [] {
                 ClickAt(Reserver->ResV);
                 ClickAt(Reserver->Button5);
             });
         },
         true},
        {"a fixed reserve", {},
         [] {
             InModal(V75x->Button13, [] {
                 Type(Reserver->FR[2][1], QStringLiteral("6"));
                 ClickAt(Reserver->Button5);
             });
         },
         true},
        {"a reserve dragged", {},
         [] {
             InModal(V75x->Button13, [] {
                 QLabel* l = Reserver->findChild<QLabel*>(QStringLiteral("R35"));
                 const QPoint from = l->mapTo(Reserver, l->rect().center());
                 Drag(Reserver, from, from - QPoint(4 * l->width(), 0));
                 ClickAt(Reserver->Button5);
             });
         },
         true},
        // The smart reduction.
        {"a horse's points", [] { ClickAt(V75x->Bereknaerader); },
         [] { Type(ReduceraF->PointsEdit[2][1], QStringLiteral("40")); }, true},
        {"\"Neutral\"", {}, [] { ClickAt(ReduceraF->Button23); }, true},
        {"\"Konstruera system\"", {}, [] { ClickAt(ReduceraF->Konstrueraknapp); }, true},
    };
    for (const Step& s : steps)
        Check(s);
}

// Opening "Reserver" lays the rows of races whose marks changed out afresh in
// group order. That follows from what the file holds, so looking at the
// reserves after a save or a load is no change, and the file loaded again
// shows the same order.
TEST_F(UnsavedChanges, LookingAtTheReservesAfterASaveOrALoadIsNoChange)
{
    QTemporaryDir dir;
    const auto look = [] { InModal(V75x->Button13, [] { ClickAt(Reserver->Button5); }); };
    const auto order = [] { return QByteArray(reinterpret_cast<const char*>(G.OwnReserveOrder), sizeof G.OwnReserveOrder); };
    ClickCell(V75x->MarkGrid, "R2105");  // race 2 in group order: 1 2 5 3 4 6 ...
    ClickAt(V75x->Berekna);
    dialogs.fileNames << dir.filePath(QStringLiteral("dag"));
    ClickAt(V75x->Button9);
    ASSERT_FALSE(Model().modified());
    ASSERT_EQ(G.OwnReserveOrder[2][3], 3);

    look();
    EXPECT_EQ(G.OwnReserveOrder[2][3], 5);
    EXPECT_FALSE(Model().modified());
    const QByteArray looked = order();

    dialogs.fileNames << dir.filePath(QStringLiteral("dag"));
    ClickAt(V75x->Button8);
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    look();
    EXPECT_EQ(order(), looked);
    EXPECT_FALSE(Model().modified());

    EXPECT_TRUE(V75x->close());
    EXPECT_TRUE(dialogs.questions.isEmpty()) << dialogs.questions.join('|').toStdString();
}

TEST_F(UnsavedChanges, StartListImportAndWindowsThatOnlyShow)
{
    ScriptedClipboard clipboard;
    QFile page(QStringLiteral(V85_TEST_DATA_DIR "/startlist_chrome_popular.txt"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    clipboard.text = QString::fromUtf8(page.readAll());
    auto hideAll = [] {
        for (const WindowEntry& w : AllWindows())
            if (w.window != V75x)
                w.window->hide();
    };
    const Step steps[] = {
        {"a start-list import", [] { ClickAt(V75x->Button2); }, [] { ClickAt(Data->Button23); }, true},
        {"the start lists sorted", {}, [] { ClickAt(Data->Button3); }, false},
        {"a system built", hideAll, [] { ClickAt(V75x->Berekna); }, true},
        {"windows opened and closed", {},
         [&] {
             for (QPushButton* opener : {V75x->Button26, V75x->LATGfil, V75x->Button11, V75x->Button3, V75x->Button5,
                                         V75x->Button2}) {
                 ClickAt(opener);
                 EXPECT_NE(QApplication::activeWindow(), V75x) << opener->text().toStdString();
                 hideAll();
             }
         },
         false},
    };
    for (const Step& s : steps)
        Check(s);
    EXPECT_TRUE(dialogs.messages.filter(QStringLiteral("saknas")).isEmpty()) << dialogs.messages.join('|').toStdString();
}

namespace {

// The program's own Ja / Nej / Avbryt box, with the file dialogs scripted.
class RealSaveQuestion : public ScriptedDialogs {
public:
    Choice askYesNoCancel(const QString& text) override
    {
        questions << text;
        return QtDialogProvider().askYesNoCancel(text);
    }
};

// Answers the next box, once it is open: Esc, or a press on the button with
// that text. A box left open is closed so that the test goes on.
void AnswerBox(const QString& button, bool& answered)
{
    answered = false;
    QTimer::singleShot(0, [button, &answered] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        answered = true;
        if (button.isEmpty())
            PressKey(box, Qt::Key_Escape);
        for (QAbstractButton* b : box->buttons())
            if (QString(b->text()).remove(QLatin1Char('&')) == button)
                ClickAt(b);
        if (box->isVisible())
            box->done(QMessageBox::Cancel);
    });
}

}  // namespace

// Save, change, close: the question comes, and Esc keeps the program and the
// change. Load, close: nothing is asked and the program ends.
TEST_F(UnsavedChanges, ClosingAsksAfterAChangeAndNotAfterALoad)
{
    QTemporaryDir dir;
    RealSaveQuestion real;
    real.fileNames << dir.filePath(QStringLiteral("dag"));
    ClickAt(V75x->Berekna);
    ClickAt(V75x->Button9);  // "Spara system"
    ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("dag.V85"))));
    ASSERT_FALSE(Model().modified());

    ClickCell(V75x->MarkGrid, "R1405");  // one more horse
    bool answered = false;
    AnswerBox({}, answered);
    EXPECT_FALSE(V75x->close());
    EXPECT_TRUE(answered);
    EXPECT_EQ(real.questions, QStringList{QString::fromUtf8(SaveBeforeClosingQuestion)});
    EXPECT_TRUE(V75x->isVisible());
    EXPECT_EQ(G.HorseGroups[1][0][5], 4);
    EXPECT_TRUE(Model().modified());

    // "Hämta system" asks too; Nej loads the saved system without the horse.
    real.questions.clear();
    real.fileNames << dir.filePath(QStringLiteral("dag"));
    AnswerBox(QStringLiteral("Nej"), answered);
    ClickAt(V75x->Button8);
    EXPECT_TRUE(answered);
    EXPECT_EQ(real.questions, QStringList{QString::fromUtf8(SaveBeforeLoadingQuestion)});
    EXPECT_EQ(G.HorseGroups[1][0][5], 0);
    EXPECT_FALSE(Model().modified());

    real.questions.clear();
    EXPECT_TRUE(V75x->close());
    EXPECT_TRUE(real.questions.isEmpty());
}
