#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "core/FileReader.h"
#include "core/SharedData.h"
#include "core/TextFile.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "reduction/SingleRowLook.h"
#include "reduction/SingleRows.h"
#include "reduction/SmartReference.h"
#include "reduction/TReducerader.h"
#include "reduction/TSlump.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"
#include "widgets/Colours.h"
#include "widgets/SpinEdit.h"

namespace {

TReducerader* W() { return Reducerader; }

void Reset()
{
    ResetSharedData();
    Slump->KnappNormal->setChecked(true);
    W()->RBNytt->setChecked(true);
    W()->RBSkillnad[2]->setChecked(true);
    W()->show();
    Activate(W());
    W()->FormActivate();
}

QColor Back(QWidget* w) { return w->palette().color(QPalette::Window); }

// The field's text typed over.
void TypeInto(QLineEdit* edit, const QString& text) { ReplaceText(edit, text); }

void Leave() { W()->Kn1->setFocus(Qt::TabFocusReason); }

void Press(QPushButton* b) { ClickAt(b); }

const QColor Teal(0, 170, 170);

}  // namespace

TEST(SingleRowWindow, ChanceEntryViewsCommandsAndConstruction)
{
    Reset();
    ScriptedDialogs dialogs;
    EXPECT_EQ(W()->windowTitle(), QStringLiteral("Beräkna enkelrader"));
    EXPECT_EQ(W()->size(), QSize(580, 446));
    ASSERT_TRUE(QApplication::activeWindow() == W());

    // Chance entry: a refused text stays until the edit is left, letters revert at once.
    MarkHorse(G, 1, 2, 1);
    QLineEdit* p11 = W()->findChild<QLineEdit*>("p11");
    QLineEdit* p12 = W()->findChild<QLineEdit*>("p12");
    TypeInto(p11, "40");
    TypeInto(p12, "30");
    EXPECT_EQ(W()->findChild<QLabel*>("LSumma1")->text(), "70");
    EXPECT_EQ(Back(p12), QColor(255, 0, 255));
    EXPECT_EQ(Back(p11), Teal);
    TypeInto(p12, "x");
    EXPECT_EQ(p12->text(), "30");
    p12->setText("101");  // typed, "10" would be stored on the way
    EXPECT_EQ(p12->text(), "101");
    EXPECT_EQ(G.SmartPoints[1][2], 30);
    EXPECT_EQ(p11->maxLength(), 3);
    TypeInto(p12, "");
    TypeText(p12, "0");
    EXPECT_EQ(G.SmartPoints[1][2], 0);
    EXPECT_EQ(Back(p12), QColor(255, 255, 255));
    TypeInto(p12, "007");
    EXPECT_EQ(G.SmartPoints[1][2], 7);
    Leave();
    EXPECT_EQ(p12->text(), "7");

    // Percent view.
    Press(W()->KnProcent);
    EXPECT_TRUE(W()->Panel1->isVisible());
    EXPECT_FALSE(W()->KnNoll->isVisible());
    EXPECT_EQ(W()->findChild<QLabel*>("L12")->text(), "100");
    EXPECT_EQ(W()->findChild<QLabel*>("L11")->text(), "0");
    EXPECT_EQ(W()->LProc[1]->text(), "100");
    MarkHorse(G, 2, 1, 2);
    MarkHorse(G, 2, 2, 3);
    G.SmartPoints[2][1] = 50;
    Press(W()->KnInmatning);
    Press(W()->KnProcent);
    EXPECT_EQ(W()->LProc[2]->text(), "");
    EXPECT_EQ(Back(W()->LProc[2]), QColor(255, 0, 0));
    EXPECT_EQ(Back(W()->findChild<QLabel*>("L22")), QColor(255, 255, 255));
    Press(W()->KnInmatning);
    EXPECT_FALSE(W()->Panel1->isVisible());
    EXPECT_TRUE(W()->KnNoll->isVisible());

    // "1", "0" and a points condition; race 8 keeps its chances.
    G.SmartPoints[8][1] = 33;
    Press(W()->KnEtt);
    EXPECT_EQ(W()->RaceSum[7]->text(), "15");
    Press(W()->KnNoll);
    EXPECT_EQ(W()->RaceSum[3]->text(), "0");
    EXPECT_EQ(G.SmartPoints[8][1], 33);
    G.PointsConditionValues[4][6][7] = 60;
    G.PointsConditionComment[7] = "sju";
    W()->Ecvnr->setValue(7);
    EXPECT_EQ(W()->Ecvnrkomm->text(), "sju");
    Press(W()->Button1);
    EXPECT_EQ(W()->findChild<QLineEdit*>("p46")->text(), "60");

    // "Antal rader:".
    W()->Editradantal->setText("-3");  // typed, the lone "-" would already be refused
    EXPECT_EQ(G.SingleRowCount, 0);
    TypeInto(W()->Editradantal, "12a");
    EXPECT_EQ(W()->Editradantal->text(), "12");
    TypeInto(W()->Editradantal, "0100");
    Leave();
    EXPECT_EQ(G.SingleRowCount, 100);
    EXPECT_EQ(dialogs.messages.value(0), "Radantal?");

    // The betting distribution of "OS.txt" becomes the chances.
    dialogs.messages.clear();
    QFile::remove(Config.DataFolder + "OS.txt");
    Press(W()->Button3);
    EXPECT_EQ(dialogs.messages, QStringList{"Filen " + Config.DataFolder + "OS.txt finns ej."});
    QStringList os{"V85 lördag", "Solvalla", ""};
    for (int r = 1; r <= 7; ++r)
        os << "1   60" << "2   40" << "";
    ASSERT_TRUE(TextFile::Write(Config.DataFolder + "OS.txt", os));
    Press(W()->KnProcent);
    Press(W()->Button3);
    EXPECT_EQ(W()->Label31->text(), "V85, Solvalla");
    EXPECT_EQ(W()->findChild<QLineEdit*>("p72")->text(), "40");
    EXPECT_EQ(W()->RaceSum[5]->text(), "100");
    EXPECT_FALSE(W()->Panel1->isVisible());
    // A damaged file changes nothing; the message names it and says why.
    const QStringList damaged[][2] = {
        {os.mid(0, 3) + QStringList{"1   10", "", "1   20", "", "1   30"}, {"Filen slutar i avd 3."}},
        {os.mid(0, 3) + QStringList{"1   10", "", "1   x"}, {QString::fromUtf8("Rad 6 har ingen andel: \"1   x\".")}},
    };
    for (const auto& [lines, reason] : damaged) {
        ASSERT_TRUE(TextFile::Write(Config.DataFolder + "OS.txt", lines));
        dialogs.messages.clear();
        Press(W()->Button3);
        EXPECT_EQ(dialogs.messages, QStringList{FileReader::DamagedText(Config.DataFolder + "OS.txt", reason[0])});
        EXPECT_EQ(W()->Label31->text(), "V85, Solvalla");
        EXPECT_EQ(W()->findChild<QLineEdit*>("p72")->text(), "40");
        EXPECT_EQ(G.SmartPoints[1][1], 60);
    }

    // The construction: every race has start numbers 1 and 2 marked.
    dialogs.messages.clear();
    Press(W()->Button2);
    EXPECT_EQ(dialogs.messages, QStringList{"Det finns inga rader."});
    for (int r = 1; r <= 7; ++r) {
        MarkHorse(G, r, 1, 1);
        MarkHorse(G, r, 2, 2);
    }
    W()->CBVinnare->setChecked(false);
    W()->CBVillkor->setChecked(false);
    TypeInto(W()->Editradantal, "7");
    G.RowStore[8][1] = 4242;
    Press(W()->KnKonstruera);
    EXPECT_EQ(G.RowCount, 7);
    EXPECT_EQ(G.IsSingleRowSystem, 1);
    EXPECT_EQ(V75x->LabelRadantal->text(), "7");
    EXPECT_EQ(W()->LRader->text(), "7");
    EXPECT_TRUE(W()->LKlaraRader->isVisible());
    EXPECT_FALSE(W()->KnAvbryt->isVisible());
    EXPECT_EQ(G.RowStore[8][1], 4242);
    for (int k = 2; k <= 7; ++k) {
        std::uint32_t a = 0, b = 0;
        for (int r = 1; r <= 7; ++r) {
            a = a * 16 + G.RowStore[r][k - 1];
            b = b * 16 + G.RowStore[r][k];
        }
        EXPECT_LT(a, b);
    }

    Press(W()->Button2);
    EXPECT_TRUE(SingleRowListWindow()->isVisible());
    SingleRowListWindow()->hide();
    G.SystemCurrent = 1;
    Press(W()->Button2);
    EXPECT_EQ(dialogs.messages.last(), "Systemet är inte på enkelrader.");
    G.SystemCurrent = 0;

    // Extending to fewer rows than present is refused.
    W()->RadioButton6->setChecked(true);
    TypeInto(W()->Editradantal, "5");
    Press(W()->KnKonstruera);
    EXPECT_EQ(dialogs.messages.last(), "7 rader kan inte utökas till 5.");
    EXPECT_EQ(G.RowCount, 7);

    // One certain row and two wanted: the drawing goes on until a left press.
    W()->RBNytt->setChecked(true);
    for (int r = 1; r <= 7; ++r) {
        G.SmartPoints[r][1] = 100;
        G.SmartPoints[r][2] = 0;
    }
    TypeInto(W()->Editradantal, "2");
    QTimer::singleShot(0, W(), [] {
        EXPECT_TRUE(W()->KnAvbryt->isVisible());
        PressAt(W()->KnAvbryt);
    });
    Press(W()->KnKonstruera);
    EXPECT_EQ(G.RowCount, 1);
    EXPECT_EQ(W()->Editradantal->text(), "1");
    EXPECT_EQ(G.RowStore[4][1], 1);

    // A race with only zero chances.
    W()->RBNytt->setChecked(true);
    TypeInto(W()->findChild<QLineEdit*>("p61"), "0");
    TypeInto(W()->findChild<QLineEdit*>("p62"), "0");
    Press(W()->KnKonstruera);
    EXPECT_EQ(dialogs.messages.last(), "Det är bara nollprocentare i avd. 6. Ändra!");

    Press(W()->Kn1);
    EXPECT_FALSE(W()->isVisible());
}

TEST(SingleRowChances, ColourFollowsGroupThenValue)
{
    EXPECT_EQ(ChanceEditColour(0, 50), QColor(0, 170, 170));
    EXPECT_EQ(ChanceEditColour(0, 0), QColor(0, 170, 170));
    for (int g = 1; g <= 4; ++g) {
        EXPECT_EQ(ChanceEditColour(g, 0), QColor(255, 255, 255));
        EXPECT_EQ(ChanceEditColour(g, 1), Colours::Group(g));
    }
}
