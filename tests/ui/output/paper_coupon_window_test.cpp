#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <optional>

#include "core/CouponCell.h"
#include "core/SharedData.h"
#include "core/TextFile.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "output/CouponPicture.h"
#include "output/PrintProgress.h"
#include "output/TFyllikup.h"
#include "platform/Printer.h"
#include "support/AppWindows.h"
#include "support/DuringPrint.h"
#include "support/PdfPages.h"
#include "support/PdfStrokes.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"
#include "widgets/WholeNumberSpinBox.h"

namespace {

class PaperCouponWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedData();
        V75x->show();
        // After the windows, so that start-up's files stay out of it.
        folder.emplace(dir.path() + QLatin1Char('/'));
        for (int k = 1; k <= 5; ++k)
            for (int r = 1; r <= Races; ++r)
                G.RowStore[r][k] = CouponCell::OfStartNumber(r);
        G.CouponCount = 5;
        G.RowCount = 5;
        G.SystemExists = 1;
        pdf = dir.filePath("kuponger.pdf");
        SharedPrinter::instance().setPdfOutput(pdf);
    }
    void TearDown() override
    {
        Fyllikup->hide();
        SharedPrinter::instance().setPdfOutput(QString());
    }

    QTemporaryDir dir;
    std::optional<DataFolderOverride> folder;
    QString pdf;
    ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(PaperCouponWindow, OpensWithTheRangeAndPrintsOnePageACoupon)
{
    ClickAt(V75x->Button11);
    ASSERT_TRUE(Fyllikup->isVisible());
    EXPECT_EQ(Fyllikup->GroupBoxKuponger->title(), QStringLiteral(" 5 kuponger "));
    EXPECT_EQ(Fyllikup->Skrivfromkup->value(), 1);
    EXPECT_EQ(Fyllikup->Skrivtomkup->value(), 5);
    EXPECT_EQ(Fyllikup->Skrivtomkup->maximum(), 5);
    EXPECT_EQ(Fyllikup->ChosenWeekday(), 3);

    Fyllikup->Skrivfromkup->setValue(2);
    Fyllikup->Skrivtomkup->setValue(4);
    dialogs.fileNames.enqueue(pdf);
    ClickAt(Fyllikup->Knappskriv);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(PdfPages(pdf), 3);

    QFile::remove(pdf);
    dialogs.fileNames.enqueue(pdf);
    ClickAt(Fyllikup->Button4);
    EXPECT_EQ(PdfPages(pdf), 1);

    QFile::remove(pdf);
    Fyllikup->Skrivfromkup->setValue(4);
    Fyllikup->Skrivtomkup->setValue(2);
    ClickAt(Fyllikup->Knappskriv);
    EXPECT_EQ(dialogs.messages, QStringList{"     Kupongnumren??     "});
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PaperCouponWindow, SavedSettingsComeBackInANewWindow)
{
    Open(Fyllikup);
    Fyllikup->vmarginalK->setValue(135);
    Fyllikup->skrivhojdK->setValue(640);
    Fyllikup->VridN->setValue(-7);
    Fyllikup->CBNumrera->setChecked(false);
    Fyllikup->Numtopp->setValue(420);
    QFont f("Courier New");
    f.setPointSize(12);
    f.setItalic(true);
    dialogs.fonts.enqueue(f);
    ClickAt(Fyllikup->Button3);
    ClickAt(Fyllikup->Knappspara);
    QStringList lines;
    ASSERT_TRUE(TextFile::Read(TFyllikup::SettingsPath(), FileReader::AnySize, lines));
    EXPECT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[15], "1");

    TFyllikup fresh;
    EXPECT_EQ(fresh.vmarginalK->value(), 135);
    EXPECT_EQ(fresh.skrivhojdK->value(), 640);
    EXPECT_EQ(fresh.VridN->value(), -7);
    EXPECT_FALSE(fresh.CBNumrera->isChecked());
    EXPECT_EQ(fresh.Numtopp->value(), 420);
    EXPECT_EQ(fresh.PrintFont.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(fresh.PrintFont.pointSize(), 12);
    EXPECT_TRUE(fresh.PrintFont.italic());

    // The font dialog goes up to 14 points.
    f.setPointSize(20);
    dialogs.fonts.enqueue(f);
    ClickAt(Fyllikup->Button3);
    EXPECT_EQ(Fyllikup->PrintFont.pointSize(), 14);

    // A data folder taken away is made again.
    Config.DataFolder = dir.filePath("saknas/");
    ClickAt(Fyllikup->Knappspara);
    EXPECT_EQ(dialogs.messages, QStringList());
    EXPECT_TRUE(QFile::exists(Config.DataFolder + "ninstV86.kup"));
}

TEST_F(PaperCouponWindow, WithoutAFileTheDefaultsStandAndThePictureIsDrawn)
{
    TFyllikup fresh;
    const FillSettings s = fresh.Settings();
    EXPECT_EQ(s.width, 1600);
    EXPECT_EQ(s.height, 620);
    EXPECT_EQ(s.thickness, 10);
    EXPECT_EQ(s.length, 40);
    EXPECT_EQ(s.left, 100);
    EXPECT_EQ(s.top, 100);
    EXPECT_TRUE(s.numbered);

    // The picture is our own drawing: white boxes on the coupon's colour.
    const QImage shot = fresh.Image1->grab().toImage();
    const QPoint box = fresh.Image1->boxOrigin(0, 0) + QPoint(1, 1);
    EXPECT_EQ(shot.pixelColor(box), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(3, 3), QColor(255, 236, 214));
}

// Margins are millimetres from the paper's edge: the PDF printer adds none of
// its own. The test coupon's first stroke is start number 1 of race 1, at the
// margins; the stroke of race 8's number 15 lies 30 columns and 3 rows further.
TEST_F(PaperCouponWindow, StrokesLandWhereTheMarginsSayOnThePaper)
{
    SharedPrinter::instance().printer().setPageSize(QPageSize(QPageSize::A4));
    ClickAt(V75x->Button11);
    ASSERT_TRUE(Fyllikup->isVisible());
    // No scale, bulge or tilt correction: the window lives on between tests.
    for (WholeNumberSpinBox* box : {Fyllikup->JusterpS, Fyllikup->JusterpH, Fyllikup->VridN})
        box->setValue(0);
    Fyllikup->skrivbrK->setValue(1600);
    Fyllikup->skrivhojdK->setValue(620);
    Fyllikup->vmarginalK->setValue(250);
    Fyllikup->tmarginalK->setValue(150);
    Fyllikup->StrecklengdK->setValue(40);
    dialogs.fileNames.enqueue(pdf);
    ClickAt(Fyllikup->Button4);
    const QList<PdfStroke> strokes = PdfFirstPageStrokesMm(pdf);
    ASSERT_FALSE(strokes.isEmpty());
    // The strokes are placed in the printer's pixels at its pixels per millimetre
    // (the page's width in pixels over its width in millimetres), and the PDF
    // holds them as whole pixels. Qt's PDF page is A4 in whole points (595 x 842
    // where A4 is 595.28 x 841.89) turned into whole pixels (Qt 6.4 rounds, 6.8
    // and later cut), so that scale is off the resolution's by up to 0.06 %: a
    // place may miss by that share of its distance besides the one pixel.
    const QPrinter& printer = SharedPrinter::instance().printer();
    const double pixel = 25.4 / printer.resolution();
    const QRectF paper = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    const double offAcross = std::abs(printer.width() / paper.width() * pixel - 1);
    const double offDown = std::abs(printer.height() / paper.height() * pixel - 1);
    EXPECT_NEAR(strokes.first().from.x(), 25.0, pixel + 25.0 * offAcross);
    EXPECT_NEAR(strokes.first().from.y(), 15.0, pixel + 15.0 * offDown);
    EXPECT_NEAR(strokes.first().to.y() - strokes.first().from.y(), 4.0, pixel + 4.0 * offDown);
    // The grid keeps its pitch within a tenth of a millimetre over the coupon.
    bool farCorner = false;
    for (const PdfStroke& s : strokes)
        farCorner = farCorner || (std::abs(s.from.x() - (25.0 + 30 * 4.44)) < 0.1 &&
                                  std::abs(s.from.y() - (15.0 + 3 * 6.33)) < 0.1);
    EXPECT_TRUE(farCorner);
}

// Esc stops the paper coupons, and so do Space and Enter on "Avbryt", which
// has the keyboard's focus while they print: no file is left, the focus goes
// back to the print button, and the window takes presses again.
TEST_F(PaperCouponWindow, EscOrTheFocusedAvbrytStopsThePrintoutAndLeavesNoFile)
{
    ClickAt(V75x->Button11);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Fyllikup));
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        dialogs.fileNames.enqueue(pdf);
        Fyllikup->CBNumrera->setChecked(true);
        bool acted = false;
        DuringPrint([] { return Fyllikup->PanelUtskrift->isVisible(); },
                    [&] {
                        acted = true;
                        ClickAt(Fyllikup->CBNumrera);  // dropped
                        PressKey(Fyllikup, key);
                    });
        ClickAt(Fyllikup->Knappskriv);
        ASSERT_TRUE(acted);
        EXPECT_TRUE(Fyllikup->isVisible());
        EXPECT_TRUE(Fyllikup->CBNumrera->isChecked());
        EXPECT_FALSE(Fyllikup->PanelUtskrift->isVisible());
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_EQ(Fyllikup->focusWidget(), Fyllikup->Knappskriv);
    }

    dialogs.fileNames.enqueue(pdf);
    ClickAt(Fyllikup->Knappskriv);
    EXPECT_EQ(PdfPages(pdf), 5);
}

// The labels around the coupon picture lie beside it, each text clear of the
// picture and of every other control: "Höjd" and "( 620 )" were drawn over the
// coupon range.
TEST(PaperCouponLayout, TheLabelsAroundThePictureOverlapNothing)
{
    TFyllikup w;
    const QRect picture = w.Image1->geometry();
    const char* const names[] = {"LabelVanster", "LabelToppmarg", "LabelHojd", "LabelHojd620", "LabelBredd",
                                 "LabelMittpunkt", "LabelVridning", "LabelPlus", "LabelMinus"};
    for (const char* name : names) {
        auto* label = w.findChild<QLabel*>(QLatin1String(name));
        ASSERT_NE(label, nullptr) << name;
        const QRect text(label->pos(), label->fontMetrics().size(0, label->text()));
        EXPECT_TRUE(w.rect().contains(text)) << name;
        EXPECT_FALSE(text.intersects(picture)) << name;
        for (QWidget* other : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != label && other != w.Image1 && other->isVisibleTo(&w)) {
                EXPECT_FALSE(text.intersects(other->geometry()))
                    << name << " runs into " << other->objectName().toStdString();
            }
        }
    }
    // The height stands beside the picture, within its height.
    for (const char* name : {"LabelHojd", "LabelHojd620"}) {
        auto* label = w.findChild<QLabel*>(QLatin1String(name));
        EXPECT_GE(label->y(), picture.top()) << name;
        EXPECT_LE(label->geometry().bottom(), picture.bottom()) << name;
    }
}
