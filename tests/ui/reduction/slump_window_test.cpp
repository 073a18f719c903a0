#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/SharedData.h"
#include "mainwindow/Windows.h"
#include "reduction/TReducerader.h"
#include "reduction/TSlump.h"
#include "support/AppWindows.h"
#include "support/WindowPress.h"

TEST(RandomCodeWindow, FieldKeepsTheCodeInPlainDecimalAndReturnHides)
{
    EnsureWindows();
    G.RandomCode = 765;
    Slump->slumpedit->setText("765");
    Slump->show();
    QLineEdit* edit = Slump->findChild<QLineEdit*>("slumpedit");
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(Slump->findChild<QRadioButton*>("KnappNormal")->isChecked());
    EXPECT_FALSE(Slump->drawsWithCode());

    ReplaceText(edit, "12345");
    EXPECT_EQ(edit->text(), "1234");  // no fifth character
    EXPECT_EQ(G.RandomCode, 1234);

    PressKey(edit, Qt::Key_A);
    EXPECT_EQ(edit->text(), "1234");
    EXPECT_EQ(G.RandomCode, 1234);

    PressKey(edit, Qt::Key_A, Qt::ControlModifier);
    PressKey(edit, Qt::Key_Backspace);  // emptied: the code comes back at once
    EXPECT_EQ(edit->text(), "1234");

    edit->setText("0765");
    EXPECT_EQ(edit->text(), "765");
    EXPECT_EQ(G.RandomCode, 765);

    ClickAt(Slump->RadioButton2);
    EXPECT_TRUE(Slump->drawsWithCode());
    ClickAt(Slump->findChild<QPushButton*>("Button1"));
    EXPECT_FALSE(Slump->isVisible());
    EXPECT_TRUE(Slump->drawsWithCode());  // the choice outlives the window
    Slump->KnappNormal->setChecked(true);
}

// A full box of digits refuses a drag of one more at its moves and at its
// drop: a source that reads either answer keeps its text.
TEST(DigitBoxes, AFullBoxRefusesADraggedDigitAtItsMovesAndItsDrop)
{
    EnsureWindows();
    const struct {
        QWidget* window;
        QLineEdit* box;
        QString full;
    } boxes[] = {
        {Slump, Slump->slumpedit, QStringLiteral("1234")},
        {Reducerader, Reducerader->Editradantal, QStringLiteral("12345")},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box->objectName().toStdString());
        Open(b.window);
        ReplaceText(b.box, b.full);
        ASSERT_EQ(b.box->text(), b.full);
        const DropAnswers answers = DropTextAt(b.box, QStringLiteral("6"), Qt::MoveAction);
        EXPECT_EQ(answers.atMove, Qt::IgnoreAction);
        EXPECT_EQ(answers.atDrop, Qt::IgnoreAction);
        EXPECT_EQ(b.box->text(), b.full);
        b.window->hide();
    }
}
