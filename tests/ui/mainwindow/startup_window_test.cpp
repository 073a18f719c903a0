#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include "core/SharedData.h"
#include "core/TextFile.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "support/AppWindows.h"

TEST(StartUp, AllWindowsCreatedOnceInOrderWithTheirCaptions)
{
    EnsureWindows();
    const QList<WindowEntry>& w = AllWindows();
    const QStringList expected = {
        "V75x", "Konsys", "Kuponger", "Retta2", "Radera", "AboutC", "Nesta", "Information", "ovrigavillkor",
        "Radvillkor", "Chansvillkor", "Reducera", "Reducinfo", "ATGFilform", "Ordningsf", "Reducerader",
        "Reserver", "Seenkelrader", "KupongerE", "Reservinfo", "Slump", "Inforeducering", "Egentext",
        "Rettningsinfo", "Ekonomi", "InfoChans", "Kommentar", "ReduceraF", "Chans", "Infoutdelning", "Infoutd",
        "Kupongerkomp", "InfoR", "InfoVchans", "Markeraflera", "Data", "InfoData", "Utdelningen",
        "InfoIntervall", "InfoSpara", "Skriva", "Fyllikup", "ATGBrowser", "InfoATGlistor"};
    QStringList names;
    for (const auto& e : w)
        names << e.name;
    EXPECT_EQ(names, expected);

    struct Caption {
        QWidget* window;
        const char* caption;
    };
    const Caption captions[] = {
        {w[2].window, "Se kupongerna"},
        {w[3].window, "Rätta"},
        {w[5].window, "Valdra "},
        {w[8].window, "Övriga villkor på startnr"},
        {w[27].window, "Varierande reducering"},
        {w[34].window, "Hur man markerar flera på samma gång."},
        {w[39].window, " "},
        {w[42].window, "Hämta statlistor"},
        {w[43].window, "Information om startlistor"},
    };
    for (const auto& c : captions)
        EXPECT_EQ(c.window->windowTitle(), QString::fromUtf8(c.caption));
    for (const auto& e : w) {
        EXPECT_FALSE(e.window->isVisible()) << e.name.toStdString();
        EXPECT_EQ(e.window->minimumSize(), e.window->maximumSize()) << e.name.toStdString() << " is not fixed";
    }
}

// A window tells the window manager which title-bar buttons it has: none has a
// maximise box, the main window, the coupon viewer and the smart-reduction
// window have a minimise box, every other window the close box only. The
// customise hint hands the window system these buttons, not Qt's defaults.
TEST(StartUp, TitleBarsHaveTheirWindowsButtons)
{
    EnsureWindows();
    const QStringList minimisable = {"V75x", "Kuponger", "ReduceraF"};
    for (const auto& e : AllWindows()) {
        const Qt::WindowFlags f = e.window->windowFlags();
        EXPECT_TRUE(f.testFlag(Qt::CustomizeWindowHint)) << e.name.toStdString();
        EXPECT_TRUE(f.testFlag(Qt::WindowCloseButtonHint)) << e.name.toStdString();
        EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint)) << e.name.toStdString();
        EXPECT_EQ(f.testFlag(Qt::WindowMinimizeButtonHint), minimisable.contains(e.name)) << e.name.toStdString();
    }
}

TEST(StartUp, MainWindowSettlesTheDataFolderAndSetsItsCaptionWhenShown)
{
    EnsureWindows();
    EXPECT_TRUE(Config.DataFolder.startsWith(TestLocalAppData()));
    EXPECT_TRUE(Config.DataFolder.endsWith("Valdra/V85/"));
    QStringList lines;
    ASSERT_TRUE(TextFile::Read(Config.DataFolder + "Startruta.txt", FileReader::AnySize, lines));
    EXPECT_EQ(lines, QStringList{"Visa ruta."});
    EXPECT_EQ(Config.ShowStartListAtStart, 1);

    EXPECT_EQ(V75x->size(), QSize(751, 600));
    V75x->setWindowTitle("x");
    V75x->show();
    EXPECT_TRUE(V75x->windowTitle().startsWith(QString::fromUtf8("Valdra för V85 2.4     ")));
    V75x->hide();
}

// At the end of the run every window goes, also those left open, with their
// hide handlers run while the others still exist, and no reference is left
// to a window that is gone.
TEST(StartUp, AtTheEndEveryWindowGoesAndNoReferenceIsLeft)
{
    EnsureWindows();
    QList<QPointer<QWidget>> windows;
    for (const WindowEntry& e : AllWindows()) {
        windows << e.window;
        if (QStringList{"V75x", "Retta2", "Ordningsf", "Radvillkor", "Data", "Skriva", "Fyllikup"}.contains(e.name))
            e.window->show();
    }
    ASSERT_EQ(windows.size(), 44);

    DestroyAllWindows();
    for (const QPointer<QWidget>& w : windows)
        EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(AllWindows().isEmpty());
    const void* references[] = {V75x, Retta2, Radvillkor, ReduceraF, Data, Skriva, InfoATGlistor};
    for (const void* r : references)
        EXPECT_EQ(r, nullptr);

    // The tests after this one get their windows again.
    EnsureWindows();
    EXPECT_EQ(AllWindows().size(), 44);
    EXPECT_NE(V75x, nullptr);
}

// The main window carries the program's own icon, drawn for small and large sizes.
TEST(StartUp, TheMainWindowCarriesTheProgramsIcon)
{
    EnsureWindows();
    const QIcon icon = V75x->windowIcon();
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {256, 256}}));
    const QImage image = icon.pixmap(QSize(48, 48)).toImage();
    ASSERT_EQ(image.size(), QSize(48, 48));
    // A blue tile around a white coupon.
    const QColor edge = image.pixelColor(3, 24), middle = image.pixelColor(24, 8);
    EXPECT_GT(edge.blue(), 2 * edge.red()) << edge.name().toStdString();
    EXPECT_EQ(middle, QColor(Qt::white)) << middle.name().toStdString();
}
