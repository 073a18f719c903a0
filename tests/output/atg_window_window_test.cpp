#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "core/CouponCell.h"
#include "core/SharedData.h"
#include "mainwindow/Windows.h"
#include "output/AtgFile.h"
#include "output/TATGFilform.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"
#include "widgets/WholeNumberSpinBox.h"

namespace {

class AtgWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureWindows();
        InitGlobalData(G, 1);
        w = ATGFilform;
        w->RadioButton1->setChecked(true);
        w->RBMulti[0]->setChecked(true);
        w->CBAndroid->setChecked(false);
        w->EditBkod->clear();
        G.TrackCode.clear();
        for (int c = 1; c <= 5; ++c)
            for (int r = 1; r <= Races; ++r)
                G.RowStore[r][c] = CouponCell::OfStartNumber(c);
        G.CouponCount = 5;
        G.RowCount = 1203;
        G.TrackName = QStringLiteral("Solvalla");
    }
    void TearDown() override { w->hide(); }
    QStringList FilesInDir() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    TATGFilform* w = nullptr;
    QTemporaryDir dir;
};

TEST_F(AtgWindow, ActivationShowsCountsDateTrackAndPrice)
{
    w->SpinEdit1->setRange(1, 50);
    w->SpinEdit1->setValue(40);
    w->Edit1->setText(QStringLiteral("typed"));
    w->FormActivate();
    EXPECT_EQ(w->labelalla->text(), "alla kuponger, 5 st");
    EXPECT_EQ(w->SpinEdit1->maximum(), 5);
    EXPECT_EQ(w->SpinEdit1->value(), 5);
    EXPECT_EQ(w->Edit1->text(), FirstSaturdayText(QDate::currentDate()));
    EXPECT_EQ(G.RaceDate, w->Edit1->text());
    EXPECT_EQ(w->LabelBana->text(), "Solvalla");
    EXPECT_EQ(w->EditBkod->text(), "05");
    EXPECT_EQ(w->Pris2->text(), QString::fromUtf8("Pris för alla kup. 601,50 kr"));

    ClickAt(w->RBMulti[1]);
    EXPECT_EQ(G.BetMultiplier, 2);
    EXPECT_EQ(w->Pris2->text(), QString::fromUtf8("Pris för alla kup. 1203,00 kr"));
    ClickAt(w->RBMulti[6]);
    EXPECT_EQ(G.BetMultiplier, 100);
}

TEST_F(AtgWindow, TypedCodeNamesAKnownTrackOnly)
{
    G.TrackName = QStringLiteral("Vincennes");
    w->FormActivate();
    EXPECT_EQ(w->EditBkod->text(), "");  // a track not in the table keeps the earlier code
    EXPECT_EQ(w->LabelBana->text(), "Vincennes");
    w->EditBkod->setText(QStringLiteral("82"));
    EXPECT_EQ(w->LabelBana->text(), "Jarlsberg");
    EXPECT_EQ(G.TrackName, "Jarlsberg");
    w->EditBkod->setText(QStringLiteral("99"));
    EXPECT_EQ(w->LabelBana->text(), "Jarlsberg");
    EXPECT_EQ(G.TrackCode, "99");
}

TEST_F(AtgWindow, ChecksReportEachFaultAndWriteNothing)
{
    G.TrackName = QStringLiteral("Vincennes");
    w->FormActivate();
    w->RadioButton2->setChecked(true);
    w->SpinEdit1->setValue(4);
    w->SpinEdit2->setValue(2);
    ScriptedDialogs dialogs;
    dialogs.fileNames << dir.filePath(QStringLiteral("lordag.xml"));
    ClickAt(w->Button4);
    EXPECT_EQ(dialogs.messages,
              (QStringList{QStringLiteral("Skriva från - till? Ändra!"), QStringLiteral("Bankod saknas.")}));
    EXPECT_TRUE(dialogs.filters.isEmpty());
    EXPECT_TRUE(FilesInDir().isEmpty());
}

TEST_F(AtgWindow, SavesTheRangeUnderTheTaggedNameAndAsksBeforeOverwriting)
{
    w->FormActivate();
    w->RadioButton2->setChecked(true);
    w->SpinEdit1->setValue(2);
    w->SpinEdit2->setValue(3);
    w->CBAndroid->setChecked(true);
    ScriptedDialogs dialogs;
    dialogs.fileNames << dir.filePath(QStringLiteral("lordag.xml")) << dir.filePath(QStringLiteral("lordag"))
                      << dir.filePath(QStringLiteral("lordag"));
    ClickAt(w->Button4);
    EXPECT_EQ(dialogs.filters, QStringList{QStringLiteral("ATG-fil (*.xml)|*.xml")});
    const QStringList written = FilesInDir();
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written[0], "lordag-Andr.Q86");
    ASSERT_TRUE(written[1].startsWith(QStringLiteral("lordag-")));
    EXPECT_EQ(w->EditSparadfil->text(), QDir::toNativeSeparators(dir.filePath(written[1])));
    EXPECT_EQ(w->SaveDialogFilName, dir.filePath(written[1]));

    QFile f(dir.filePath(written[1]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(written[1], QStringLiteral("lordag-%1.xml").arg(QString::number(Crc16Arc(bytes), 16).rightJustified(4, u'0').toUpper()));
    EXPECT_TRUE(bytes.contains("<v85Coupon couponid=\"2\""));
    EXPECT_FALSE(bytes.contains("<v85Coupon couponid=\"3\""));
    EXPECT_TRUE(bytes.contains("marks=\"001000000000000\""));  // coupon 3 of the system
    EXPECT_TRUE(bytes.contains("trackcode=\"05\""));
    EXPECT_EQ(G.CurrentCoupon, 3);

    // The same system again: the same tagged file, so the question comes; No keeps it.
    dialogs.answers << false;
    QFile::remove(dir.filePath(QStringLiteral("lordag-Andr.Q86")));
    ClickAt(w->Button4);
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("Ska filen %1 skrivas över?").arg(written[1])});
    EXPECT_EQ(FilesInDir().size(), 1);

    // Cancelling the dialog writes nothing and asks nothing.
    dialogs.fileNames.clear();
    ClickAt(w->Button4);
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(FilesInDir().size(), 1);
}

TEST_F(AtgWindow, TillbakaHidesTheWindow)
{
    w->showModeless();
    ASSERT_TRUE(w->isVisible());
    ClickAt(w->Button3);
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
