#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <utility>

#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "points/PointsWindowSupport.h"
#include "points/TInfoutd.h"
#include "points/TUtdelningen.h"
#include "reduction/TReduceraF.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"
#include "widgets/Colours.h"

namespace {

// A shown, current and saved system with the smart window's coupon state moved on.
void CurrentSystem()
{
    G.SystemCurrent = 1;
    Model().setModified(false);
    G.IsSingleRowSystem = 1;
    G.HorseSharesShown = 1;
    V75x->LabelRadantal->setText("120");
    ReduceraF->Label21->setText("Kup");
    ReduceraF->Button11->setEnabled(false);
}

void ExpectStale()
{
    EXPECT_EQ(V75x->LabelRadantal->text(), "x");
    EXPECT_EQ(G.SystemCurrent, 0);
    EXPECT_TRUE(Model().modified());
    EXPECT_EQ(G.IsSingleRowSystem, 0);
    EXPECT_EQ(ReduceraF->Label21->text(), "   ");
    EXPECT_TRUE(ReduceraF->Button11->isEnabled());
}

}  // namespace

TEST(PayoutIntervalWindow, FieldsTakeWholeNumbersWithinTheRangeAndMakeTheSystemStale)
{
    ResetPointsWindows();
    {
        // A window of its own for the start: the program's one shows the limits other tests typed.
        TInfoutd fresh;
        ASSERT_EQ(fresh.size(), QSize(371, 211));
        EXPECT_EQ(fresh.windowTitle(), QString::fromUtf8("Utdelningsintervall"));
        EXPECT_EQ(fresh.Edit1->text(), "0");
        EXPECT_EQ(fresh.Edit2->text(), "100000000");
        EXPECT_FALSE(fresh.CBUtdAktiv->isVisibleTo(&fresh));
    }

    ActivateFromMain(Infoutd);
    struct Step {
        QLineEdit* field;
        const char* typed;  // replaces the field's text as a paste would
        const char* shown;
        int32 min, max;
    };
    const Step steps[] = {
        {Infoutd->Edit1, "", "0", 0, 100000000},          // deleting the digit puts 0 back
        {Infoutd->Edit1, "10000", "10000", 10000, 100000000},
        {Infoutd->Edit1, "-5", "0", 0, 100000000},
        {Infoutd->Edit1, "00750", "750", 750, 100000000},
        {Infoutd->Edit1, "12345678901", "750", 750, 100000000},  // eleven digits: the previous value
        {Infoutd->Edit2, "abc", "100000000", 750, 100000000},
        {Infoutd->Edit2, "40000", "40000", 750, 40000},
        {Infoutd->Edit2, "999999999", "100000000", 750, 100000000},
    };
    for (const Step& s : steps) {
        CurrentSystem();
        s.field->setText(QString::fromLatin1(s.typed));
        EXPECT_EQ(s.field->text(), QString::fromLatin1(s.shown)) << s.typed;
        EXPECT_EQ(G.PayoutMin, s.min) << s.typed;
        EXPECT_EQ(G.PayoutMax, s.max) << s.typed;
        ExpectStale();
        EXPECT_EQ(G.HorseSharesShown, 1) << "the share labels stay";
    }

    // Typed key by key into the lower limit.
    ReplaceText(Infoutd->Edit1, "25x0");
    EXPECT_EQ(Infoutd->Edit1->text(), "250");
    EXPECT_EQ(G.PayoutMin, 250);

    PressKey(Infoutd->Edit1, Qt::Key_Return);  // Enter presses no button
    EXPECT_TRUE(Infoutd->isVisible());
    ClickAt(Infoutd->Button1);
    EXPECT_FALSE(Infoutd->isVisible());
    EXPECT_EQ(Infoutd->Edit1->text(), "250");
}

TEST(PayoutDistributionWindow, ComputesBothColumnsAndEmptiesOnActivationAndConstruction)
{
    ResetPointsWindows();
    ScriptedDialogs dialogs;
    ASSERT_EQ(Utdelningen->size(), QSize(645, 434));
    // Colour value 14221311, blue byte 0xD8.
    EXPECT_EQ(Utdelningen->palette().color(QPalette::Window), QColor(255, 255, 216));
    // Two horses at 50 % in every race: every public row pays under 1,000 kr.
    for (int r = 1; r <= Races; ++r) {
        G.BetPercent[r][1] = 50;
        G.BetPercent[r][2] = 50;
        G.BetPercent[r][3] = 0;
        G.HorseGroups[r][0][1] = 1;
    }
    G.BetPercent[8][2] = 1;
    G.BetPercentLoaded = 1;
    // Three rows: one of class 1, one of class 2 (the 1 % horse gives R = 781,250) and one with a 0 % horse.
    const int rows[3][9] = {{0, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1, 1, 1, 2}, {0, 1, 1, 1, 1, 1, 1, 1, 3}};
    for (int i = 0; i < 3; ++i)
        for (int r = 1; r <= Races; ++r)
            G.SingleRowBackup[r][i + 1] = rows[i][r];
    G.RowCount = 3;

    ActivateFromMain(Utdelningen);
    ClickAt(Utdelningen->Button1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    const int left = Utdelningen->folkestapel[1]->x();
    // The public: half of all rows in class 1 and 1 % of them in class 2.
    EXPECT_EQ(Utdelningen->LFP[1]->text(), "50 %");
    EXPECT_EQ(Utdelningen->folkestapel[1]->width(), 100);
    EXPECT_EQ(Utdelningen->LFP[1]->x(), left + 100 + 3);
    EXPECT_EQ(Utdelningen->LFP[2]->text(), "1 %");
    EXPECT_EQ(Utdelningen->folkestapel[2]->width(), 2);
    EXPECT_EQ(Utdelningen->LFP[15]->text(), "0 %");
    EXPECT_EQ(Utdelningen->folkestapel[15]->width(), 0);

    EXPECT_EQ(Utdelningen->LSP[1]->text(), "33 %");
    EXPECT_EQ(Utdelningen->systemstapel[1]->width(), 66);
    EXPECT_EQ(Utdelningen->LSP[2]->text(), "33 %");
    EXPECT_EQ(Utdelningen->LSP[3]->text(), "");  // 0 % is not written
    EXPECT_EQ(Utdelningen->LSP[3]->x(), Utdelningen->systemstapel[1]->x() + 3);
    EXPECT_EQ(Utdelningen->Lrader[1]->text(), "1");
    EXPECT_EQ(Utdelningen->Lrader[2]->text(), "1");
    EXPECT_EQ(Utdelningen->Lrader[15]->text(), "0");

    // Pressing again shows the same.
    ClickAt(Utdelningen->Button1);
    EXPECT_EQ(Utdelningen->LFP[1]->text(), "50 %");
    EXPECT_EQ(Utdelningen->Lrader[2]->text(), "1");

    // Coming back to the window empties it; the labels keep their places.
    ActivateFromMain(Utdelningen);
    EXPECT_EQ(Utdelningen->LFP[1]->text(), "");
    EXPECT_EQ(Utdelningen->Lrader[1]->text(), "");
    EXPECT_EQ(Utdelningen->folkestapel[1]->width(), 0);
    EXPECT_EQ(Utdelningen->LFP[1]->x(), left + 100 + 3);

    // "Flerkupong" empties it before its question, also when the answer is No.
    ClickAt(Utdelningen->Button1);
    G.SystemExists = 1;
    dialogs.answers.enqueue(false);
    V75x->BereknaClick();
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(Utdelningen->LFP[1]->text(), "");
    EXPECT_EQ(Utdelningen->systemstapel[1]->width(), 0);

    // The smart construction empties it as its first step, also when it then refuses to run.
    ClickAt(Utdelningen->Button1);
    ASSERT_EQ(Utdelningen->LFP[1]->text(), "50 %");
    ReduceraF->KonstrueraknappClick();
    EXPECT_EQ(Utdelningen->LFP[1]->text(), "");
    dialogs.messages.clear();

    // A system loaded or changed while the window is open empties it too.
    ClickAt(Utdelningen->Button1);
    ASSERT_EQ(Utdelningen->LFP[1]->text(), "50 %");
    AnnounceSystemChanged();
    EXPECT_EQ(Utdelningen->LFP[1]->text(), "");
    EXPECT_EQ(Utdelningen->Lrader[1]->text(), "");

    // Without percentages only the system's column; without a system only the public's.
    G.BetPercentLoaded = 0;
    ClickAt(Utdelningen->Button1);
    EXPECT_EQ(Utdelningen->LFP[1]->text(), "");
    EXPECT_EQ(Utdelningen->LSP[1]->text(), "33 %");
    Utdelningen->ClearPayoutDistribution();
    G.BetPercentLoaded = 1;
    G.RowCount = 0;
    ClickAt(Utdelningen->Button1);
    EXPECT_EQ(Utdelningen->LFP[1]->text(), "50 %");
    EXPECT_EQ(Utdelningen->LSP[1]->text(), "");
    EXPECT_EQ(Utdelningen->Lrader[1]->text(), "");

    // Races without a horse above 1 %: one message each, and 0 % everywhere.
    G.BetPercent[2][1] = 1;
    G.BetPercent[2][2] = 1;
    G.BetPercent[5][1] = 1;
    G.BetPercent[5][2] = 0;
    ClickAt(Utdelningen->Button1);
    EXPECT_EQ(dialogs.messages, (QStringList{"Fel. Avbryt!", "Fel. Avbryt!"}));
    EXPECT_EQ(Utdelningen->LFP[1]->text(), "0 %");

    // "Läs mer" opens the explanation.
    ClickAt(Utdelningen->Label22);
    EXPECT_TRUE(InfoIntervall->isVisible());
    ClickAt(InfoIntervall->Button1);
    EXPECT_FALSE(InfoIntervall->isVisible());
}

TEST(PayoutDistributionWindow, EveryRowCountsInOneClassAndTheSharesMakeTheWhole)
{
    ResetPointsWindows();
    ScriptedDialogs dialogs;
    // Fifteen horses in every race summing to 100, three of them at 1 %.
    const int percents[MaxStartNr] = {30, 15, 13, 10, 8, 6, 5, 4, 3, 2, 1, 1, 1, 1, 0};
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            G.BetPercent[r][h] = percents[(h - 1 + r) % MaxStartNr];
    G.BetPercentLoaded = 1;
    // A system row at R = 631.8 (rounded 632, 1,800,411 kr): class 14, not class 15 as well.
    const int edge[9] = {0, 8, 8, 13, 15, 15, 15, 15, 15};
    for (int r = 1; r <= Races; ++r) {
        int h = 1;
        while (G.BetPercent[r][h] != edge[r])
            ++h;
        G.SingleRowBackup[r][1] = h;
    }
    G.RowCount = 1;

    ActivateFromMain(Utdelningen);
    ClickAt(Utdelningen->Button1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(Utdelningen->Lrader[14]->text(), "1");
    EXPECT_EQ(Utdelningen->Lrader[15]->text(), "0");
    EXPECT_EQ(Utdelningen->LSP[14]->text(), "100 %");
    EXPECT_EQ(Utdelningen->LSP[15]->text(), "");
    // The public's shares, computed unrounded, make the whole.
    const PublicPayoutDistribution pub = ComputePublicPayoutDistribution(G);
    double total = 0;
    int shown = 0;
    for (int k = 1; k <= PayoutClassCount; ++k) {
        total += pub.share[k];
        shown += Utdelningen->LFP[k]->text().chopped(2).toInt();
        EXPECT_EQ(Utdelningen->LFP[k]->text(), QString::number(SharePercentOf(pub.share[k])) + " %") << k;
    }
    EXPECT_NEAR(total, 1.0, 1e-12);
    EXPECT_NEAR(shown, 100, PayoutClassCount / 2);
}

// A race whose percentages add up to more than 100 gives the public a class of
// more than 100 %: its bar stays in its column, short of "Systemets rader", and
// leaves room there for its label; a system bar of 100 % stays out of "Antal".
TEST(PayoutDistributionWindow, BarsStayInTheirColumns)
{
    ResetPointsWindows();
    ScriptedDialogs dialogs;
    for (int r = 1; r <= Races; ++r) {
        G.BetPercent[r][1] = 60;
        G.BetPercent[r][2] = 60;
        G.BetPercent[r][3] = 0;
        G.SingleRowBackup[r][1] = 1;
    }
    G.BetPercentLoaded = 1;
    G.RowCount = 1;
    ActivateFromMain(Utdelningen);
    ClickAt(Utdelningen->Button1);
    ASSERT_EQ(Utdelningen->LFP[1]->text(), "430 %");
    ASSERT_EQ(Utdelningen->LSP[1]->text(), "100 %");

    const QImage shot = Utdelningen->grab().toImage();
    const int folkRight = Utdelningen->systemstapel[1]->x() - 4, systemRight = Utdelningen->Lrader[1]->x() - 5;
    const QRect folkBar = Utdelningen->folkestapel[1]->geometry(), systemBar = Utdelningen->systemstapel[1]->geometry();
    // The rightmost pixel of the bar's colour in its band.
    const auto barEnd = [&](const QRect& bar, const QColor& colour) {
        int end = -1;
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, bar.center().y()) == colour)
                end = x;
        return end;
    };
    EXPECT_GT(barEnd(folkBar, Colours::Blue), folkRight - 60);
    EXPECT_LT(barEnd(folkBar, Colours::Blue), folkRight);
    EXPECT_GT(barEnd(systemBar, Colours::Yellow), systemRight - 60);
    EXPECT_LT(barEnd(systemBar, Colours::Yellow), systemRight);
    // The labels' texts end inside their columns.
    for (const auto& [label, right] : {std::pair{Utdelningen->LFP[1], folkRight}, {Utdelningen->LSP[1], systemRight}})
        EXPECT_LT(label->x() + label->fontMetrics().horizontalAdvance(label->text()), right)
            << label->objectName().toStdString();
}
