#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/AppWindows.h"
#include "support/WindowPress.h"
#include "widgets/Form.h"

// Enter in a field presses no button; Enter on a focused button presses it.
TEST(Form, EnterPressesOnlyTheFocusedButton)
{
    Form form(nullptr, "t", 200, 100);
    auto* edit = new QLineEdit(&form);
    auto* wipe = new QPushButton("0", &form);
    wipe->move(0, 40);
    int pressed = 0;
    QObject::connect(wipe, &QPushButton::clicked, [&] { ++pressed; });
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    Activate(&form);
    ClickAt(edit);
    PressKey(edit, Qt::Key_Return);
    PressKey(edit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(form.isVisible());

    PressKey(edit, Qt::Key_Tab);  // on to the button
    PressKey(wipe, Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
}
