#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/CouponCell.h"
#include "core/SharedData.h"
#include "grading/TNesta.h"
#include "mainwindow/Windows.h"
#include "support/AppWindows.h"
#include "support/WindowPress.h"
#include "widgets/WholeNumberSpinBox.h"

namespace {

class OutlookWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedData();
        // Four rows: picks in races 1..3 and race 4.
        const int rows[4][5] = {{0, 1, 2, 3, 7}, {0, 1, 2, 4, 7}, {0, 1, 5, 3, 9}, {0, 6, 2, 3, 11}};
        G.RowCount = 4;
        for (int k = 1; k <= 4; ++k)
            for (int r = 1; r <= 4; ++r)
                G.SingleRowCopy[r][k] = rows[k - 1][r];
        for (int k = 1; k <= 4; ++k)
            for (int r = 5; r <= 8; ++r)
                G.SingleRowCopy[r][k] = 1;
        // Packed one row a coupon, as a construction leaves them.
        G.CouponCount = 4;
        for (int k = 1; k <= 4; ++k)
            for (int r = 1; r <= 8; ++r)
                G.RowStore[r][k] = CouponCell::OfStartNumber(G.SingleRowCopy[r][k]);
        Nesta->show();
    }
    void TearDown() override { Nesta->hide(); }

    static void Run(const QString& upTo)
    {
        QLineEdit* edit = Nesta->SpinEdit1->findChild<QLineEdit*>();
        edit->selectAll();
        edit->setText(upTo);
        ClickAt(Nesta->Button1);
    }
    static QStringList Counts()
    {
        QStringList out;
        for (int i = 1; i <= 15; ++i)
            out << Nesta->r[i]->text();
        return out;
    }
    static QStringList With(std::initializer_list<std::pair<int, const char*>> shown)
    {
        QStringList out;
        for (int i = 1; i <= 15; ++i)
            out << QString();
        for (const auto& s : shown)
            out[s.first - 1] = QString::fromLatin1(s.second);
        return out;
    }
};

TEST_F(OutlookWindow, BestRowsSoFarAndTheirPicksInTheNextRace)
{
    EXPECT_EQ(Nesta->windowTitle(), QStringLiteral("Nästa avdelning"));
    EXPECT_EQ(Nesta->size(), QSize(410, 188));

    // No winners yet: every row is among the best; blanks where no row picks.
    Run(QStringLiteral("1"));
    EXPECT_EQ(Nesta->LRett->text(), QStringLiteral("0"));
    EXPECT_EQ(Counts(), With({{2, "3"}, {5, "1"}}));

    G.CorrectRow[1] = 1;
    G.CorrectRow[2] = 2;
    G.CorrectRow[3] = 3;
    Run(QStringLiteral("3"));
    EXPECT_EQ(Nesta->LRett->text(), QStringLiteral("3"));
    EXPECT_EQ(Counts(), With({{7, "1"}}));

    // Text that is no number counts as 1, a number above 7 as 7.
    Run(QStringLiteral("x"));
    EXPECT_EQ(Nesta->SpinEdit1->value(), 1);
    EXPECT_EQ(Nesta->LRett->text(), QStringLiteral("1"));
    EXPECT_EQ(Counts(), With({{2, "2"}, {5, "1"}}));
    Run(QStringLiteral("9"));
    EXPECT_EQ(Nesta->SpinEdit1->value(), 7);
    EXPECT_EQ(Counts(), With({{1, "1"}}));  // race 8, the one row with three right

    // A loaded system's coupons stand in for single rows of another system.
    for (int r = 1; r <= Races; ++r)
        G.SingleRowCopy[r][2] = 14;
    Run(QStringLiteral("3"));
    EXPECT_EQ(Nesta->LRett->text(), QStringLiteral("3"));
    EXPECT_EQ(Counts(), With({{7, "1"}}));

    // Activation resets the display.
    Nesta->FormActivate();
    EXPECT_EQ(Nesta->LRett->text(), QStringLiteral("-"));
    EXPECT_EQ(Counts(), With({}));
}

}  // namespace
