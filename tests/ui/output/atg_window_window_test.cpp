#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "core/CouponCell.h"
#include "core/SharedData.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "output/AtgFile.h"
#include "output/SystemFile.h"
#include "output/TATGFilform.h"
#include "support/AppWindows.h"
#include "support/AtgFileCheck.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"
#include "widgets/WholeNumberSpinBox.h"

namespace {

class AtgWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedData();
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
    void TearDown() override
    {
        w->hide();
        V75x->hide();
    }
    QStringList FilesInDir() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    // "Spara ATG-fil" on the main window, as the user presses it.
    void OpenFromMain()
    {
        V75x->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(V75x));
        Activate(V75x);
        ClickAt(V75x->LATGfil);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        // The window system activates the window just shown; what it had
        // queued before is handled first, so nothing activates later by surprise.
        QCoreApplication::processEvents();
        Activate(w);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), w);
    }
    // Into the box at the control's place: all of its text replaced, then Tab.
    void TypeAt(QWidget* control, const QString& text)
    {
        ClickAt(control);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus == control || control->isAncestorOf(focus)) << control->objectName().toStdString();
        PressKey(focus, Qt::Key_A, Qt::ControlModifier);
        PressKey(focus, Qt::Key_Delete);
        TypeText(focus, text);
        PressKey(focus, Qt::Key_Tab);
    }
    // The one file written since the folder was last emptied, read back as the operator reads it.
    std::vector<AtgCoupon> WrittenCoupons()
    {
        const QStringList files = FilesInDir();
        EXPECT_EQ(files.size(), 1) << files.join(' ').toStdString();
        if (files.size() != 1)
            return {};
        QFile f(dir.filePath(files[0]));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        std::vector<AtgCoupon> coupons;
        EXPECT_TRUE(IsAtgBetFile(f.readAll(), &coupons));
        f.close();
        QFile::remove(dir.filePath(files[0]));
        return coupons;
    }

    TATGFilform* w = nullptr;
    QTemporaryDir dir;
};

TEST_F(AtgWindow, ActivationShowsCountsDateTrackAndPrice)
{
    OpenFromMain();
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

// Text moved from a text editor onto the bank code: letters, which the box
// refuses, are refused to the drag too, so the editor keeps them; digits move in.
TEST_F(AtgWindow, ADropTheBankCodeRefusesLeavesTheSourceItsText)
{
    w->show();
    QApplication::processEvents();
    w->EditBkod->clear();
    const DropAnswers letters = DropTextAt(w->EditBkod, QStringLiteral("ab"), Qt::MoveAction);
    EXPECT_EQ(letters.atMove, Qt::IgnoreAction);
    EXPECT_EQ(letters.atDrop, Qt::IgnoreAction);
    EXPECT_EQ(w->EditBkod->text(), "");
    const DropAnswers digits = DropTextAt(w->EditBkod, QStringLiteral("82"), Qt::MoveAction);
    EXPECT_EQ(digits.atMove, Qt::MoveAction);
    EXPECT_EQ(digits.atDrop, Qt::MoveAction);
    EXPECT_EQ(w->EditBkod->text(), "82");
}

TEST_F(AtgWindow, ChecksReportEachFaultAndWriteNothing)
{
    G.TrackName = QStringLiteral("Vincennes");
    OpenFromMain();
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
    OpenFromMain();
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
    EXPECT_TRUE(IsAtgBetFile(bytes));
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

// The box under "Spara filen" holds the whole path of the file: what is
// selected and copied there is whole. A path that fits is painted whole, a
// longer one with its middle left out, so that neither the start of the folder
// nor the file's name is cut off, and resting the mouse on it shows it whole.
// The paths are made to the box's width wherever the temporary folder is: the
// widest that fits (when the folder leaves room for one), the narrowest that
// does not, and one far longer with blanks and accents.
TEST_F(AtgWindow, TheSavedFileIsHeldWholeAndPaintedFromItsFirstCharacterToItsName)
{
    ScriptedDialogs dialogs;
    OpenFromMain();
    ElidingLineEdit* box = w->EditSparadfil;
    const QPoint inBox = box->mapTo(w, box->rect().center());
    // A line edit without a frame keeps 2 pixels beside its text, and one more
    // for the cursor; a wider text would scroll.
    const int room = box->width() - 5;
    const QFontMetrics metrics = box->fontMetrics();
    const auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text) <= room; };
    // "lordag" saved in folder, and the box then; madeTooLong: the folder was
    // made so long that the path cannot fit.
    const auto saveIn = [&](const QString& folder, bool madeTooLong) {
        SCOPED_TRACE(folder.toStdString());
        dialogs.fileNames << folder + QStringLiteral("/lordag");
        ClickAt(w->Button4);
        ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        const QString whole = QDir::toNativeSeparators(w->SaveDialogFilName);
        ASSERT_TRUE(whole.startsWith(QDir::toNativeSeparators(folder) + QDir::separator()));
        const bool fitting = fits(whole);
        ASSERT_FALSE(fitting && madeTooLong) << whole.toStdString();
        EXPECT_EQ(box->text(), whole);
        const QString shown = box->shownText();
        // Text that fits the box is never scrolled: it shows from its first character.
        EXPECT_LE(metrics.horizontalAdvance(shown), room) << shown.toStdString();
        if (fitting) {
            EXPECT_EQ(shown, whole);
            EXPECT_EQ(ToolTipAt(w, inBox), QString());
        } else {
            const qsizetype cut = shown.indexOf(QChar(0x2026));
            ASSERT_GT(cut, 0) << shown.toStdString();
            EXPECT_TRUE(whole.startsWith(shown.left(cut))) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(QFileInfo(whole).fileName())) << shown.toStdString();
            EXPECT_TRUE(whole.endsWith(shown.mid(cut + 1))) << shown.toStdString();
            EXPECT_EQ(ToolTipAt(w, inBox), whole);
        }

        // In the box, all of it selected and copied.
        QApplication::clipboard()->clear();
        ClickAt(box);
        PressKey(box, Qt::Key_A, Qt::ControlModifier);
        PressKey(box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), whole);
        w->Button4->setFocus();
    };

    // The file's name, tagged with the system's checksum, is the same in every folder.
    QTemporaryDir near(QDir::tempPath() + QStringLiteral("/v-XXXXXX"));
    ASSERT_NO_FATAL_FAILURE(saveIn(near.path(), false));
    const QString name = QFileInfo(w->SaveDialogFilName).fileName();
    // Folders named with thin letters and letters less than a pixel wider, in
    // every mix, which gives paths of every width in pixels (in a font that has
    // such letters): the widest path that fits and the narrowest that does not.
    const QChar thin = u'i';
    QChar thick = u'r';
    const QFontMetricsF exact(box->font());
    for (const QChar c : QStringLiteral("tfjlr")) {
        const qreal wider = exact.horizontalAdvance(c) - exact.horizontalAdvance(thin);
        if (wider > 0 && wider < 1) {
            thick = c;
            break;
        }
    }
    const auto pathIn = [&](const QString& folder) { return QDir::toNativeSeparators(folder + u'/' + name); };
    QString longest, longer;
    int widest = -1, narrowest = std::numeric_limits<int>::max();
    // Once letters - 1 thin ones are too wide, no more letters can give either.
    for (int letters = 1; longer.isEmpty() || fits(pathIn(near.filePath(QString(letters - 1, thin)))); ++letters)
        for (int thicks = 0; thicks <= letters; ++thicks) {
            const QString folder = near.filePath(QString(thicks, thick) + QString(letters - thicks, thin));
            const int width = metrics.horizontalAdvance(pathIn(folder));
            if (width <= room && width > widest) {
                widest = width;
                longest = folder;
            } else if (width > room && width < narrowest) {
                narrowest = width;
                longer = folder;
            }
        }
    const QString far = dir.filePath(QString::fromUtf8("spelfiler för lördagens omgång/Solvalla och Åby/"
                                                       "en mapp med ett långt namn"));
    for (const QString& folder : {longest, longer, far})
        ASSERT_TRUE(folder.isEmpty() || QDir().mkpath(folder));

    if (!longest.isEmpty()) {
        ASSERT_NO_FATAL_FAILURE(saveIn(longest, false));
    }
    ASSERT_NO_FATAL_FAILURE(saveIn(longer, true));
    ASSERT_NO_FATAL_FAILURE(saveIn(far, true));
}

TEST(AtgWindowChoices, OpensWithTheFirstRangeAndTheFirstMultiplierChosen)
{
    EnsureWindows();
    TATGFilform fresh;
    EXPECT_TRUE(fresh.RadioButton1->isChecked());
    EXPECT_TRUE(fresh.RBMulti[0]->isChecked());
    EXPECT_EQ(fresh.RangeGroup->checkedButton(), fresh.RadioButton1);
    EXPECT_EQ(fresh.MultiplierGroup->checkedButton(), fresh.RBMulti[0]);
}

// The coupon range and the multiplier are two choices: either order writes
// exactly the coupons and the multiplier chosen.
TEST_F(AtgWindow, RangeAndMultiplierChosenInEitherOrderGoIntoTheFile)
{
    ScriptedDialogs dialogs;
    OpenFromMain();
    struct Case {
        bool rangeFirst;
        int first, last, multiplierButton, multiplier;
    };
    const Case cases[] = {{true, 2, 3, 1, 2}, {false, 4, 5, 4, 20}, {true, 1, 5, 6, 100}, {false, 3, 3, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " x" << c.multiplier);
        ClickAt(w->RadioButton1);  // start from all coupons and a multiplier other than the one chosen
        ClickAt(w->RBMulti[c.multiplierButton == 2 ? 3 : 2]);
        const auto range = [&] {
            ClickAt(w->RadioButton2);
            TypeAt(w->SpinEdit1, QString::number(c.first));
            TypeAt(w->SpinEdit2, QString::number(c.last));
        };
        if (c.rangeFirst)
            range();
        ClickAt(w->RBMulti[c.multiplierButton]);
        if (!c.rangeFirst)
            range();
        EXPECT_TRUE(w->RadioButton2->isChecked());
        EXPECT_TRUE(w->RBMulti[c.multiplierButton]->isChecked());
        EXPECT_EQ(G.BetMultiplier, c.multiplier);

        dialogs.fileNames << dir.filePath(QStringLiteral("lordag"));
        ClickAt(w->Button4);
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        const std::vector<AtgCoupon> coupons = WrittenCoupons();
        ASSERT_EQ(static_cast<int>(coupons.size()), c.last - c.first + 1);
        for (int i = 0; i < static_cast<int>(coupons.size()); ++i) {
            EXPECT_EQ(coupons[i].betmultiplier, c.multiplier);
            // Coupon k of the system plays horse k in every race.
            EXPECT_EQ(coupons[i].legs[1].marks.indexOf(u'1') + 1, c.first + i);
        }
    }
}

// A wrong date or code is named before the save dialog opens; nothing is written.
TEST_F(AtgWindow, DateAndTrackCodeAreCheckedBeforeTheSaveDialog)
{
    ScriptedDialogs dialogs;
    G.TrackName = QStringLiteral("Vincennes");
    OpenFromMain();
    const QString bad = BadRaceDateMessage, code = BadTrackCodeMessage;
    struct Case {
        const char* date;
        const char* code;
        QStringList messages;
    };
    const Case cases[] = {
        {"lördag", "05", {bad}},
        {"2026-12-19\"/>", "05", {bad}},
        {"2026-02-30", "05", {bad}},
        {"19/12 2026", "5", {bad, code}},
        {"2026-12-19", "123", {code}},
        {"2026-12-19", "00", {code}},
        {"2026-12-19", "", {QStringLiteral("Bankod saknas.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        TypeAt(w->Edit1, QString::fromUtf8(c.date));
        TypeAt(w->EditBkod, QString::fromUtf8(c.code));
        dialogs.messages.clear();
        dialogs.fileNames << dir.filePath(QStringLiteral("lordag"));
        ClickAt(w->Button4);
        EXPECT_EQ(dialogs.messages, c.messages);
        EXPECT_TRUE(dialogs.filters.isEmpty());
        EXPECT_TRUE(FilesInDir().isEmpty());
        dialogs.fileNames.clear();
    }

    // Put right, the file carries what was typed.
    TypeAt(w->Edit1, QStringLiteral("2026-12-26"));
    TypeAt(w->EditBkod, QStringLiteral("82"));
    dialogs.messages.clear();
    dialogs.fileNames << dir.filePath(QStringLiteral("lordag"));
    ClickAt(w->Button4);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    const std::vector<AtgCoupon> coupons = WrittenCoupons();
    ASSERT_EQ(coupons.size(), 5u);
    EXPECT_EQ(coupons[0].date, "2026-12-26");
    EXPECT_EQ(coupons[0].trackcode, "82");
}

// Back from its own message box the window keeps the date the user typed;
// coming back from another of the program's windows is a new activation.
TEST_F(AtgWindow, ReturningFromItsOwnMessageKeepsTheTypedDate)
{
    OpenFromMain();
    TypeAt(w->Edit1, QStringLiteral("2026-12-26"));
    w->EditBkod->clear();  // "Bankod saknas."

    // The real message box: the window system activates it, the user answers
    // it, and the window system gives the window back its activation.
    QString shown;
    std::function<void()> answer = [&] {
        auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!m) {
            QTimer::singleShot(0, answer);
            return;
        }
        Activate(m);
        shown = m->text();
        m->accept();
    };
    QTimer::singleShot(0, answer);
    ClickAt(w->Button4);
    ASSERT_EQ(shown, QStringLiteral("Bankod saknas."));
    Activate(w);
    ASSERT_EQ(QApplication::activeWindow(), w);
    EXPECT_EQ(w->Edit1->text(), "2026-12-26");

    Activate(V75x);
    Activate(w);
    EXPECT_EQ(w->Edit1->text(), FirstSaturdayText(QDate::currentDate()));
}

// A system file of `coupons` coupons and `rows` rows; coupon c plays horse c in
// every race, coupon 1 the rest of the rows too, with horses 1-a in race 1
// and 1-b in race 2; the rows past the coupons horse 1.
void WriteSystem(const QString& path, int coupons, int rows)
{
    auto d = std::make_unique<SharedData>(64);
    InitGlobalData(*d, 1);
    for (int i = 1; i <= rows; ++i)
        for (int r = 1; r <= Races; ++r)
            d->RowStore[r][i] = i <= coupons ? CouponCell::OfStartNumber(i) : 1;
    const int rest = rows - coupons + 1;
    int a = MaxStartNr;
    while (rest % a != 0)
        --a;
    ASSERT_LE(rest / a, MaxStartNr);
    d->RowStore[1][1] = CouponCell::Encode(static_cast<std::uint16_t>(((1 << a) - 1) << 1));
    d->RowStore[2][1] = CouponCell::Encode(static_cast<std::uint16_t>(((1 << (rest / a)) - 1) << 1));
    d->CouponCount = coupons;
    d->RowCount = rows;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(SystemFileBytes(*d, {}));
}

// The window left open follows the system: loaded over by a smaller one, it
// shows the new count, limits and price at once and writes coupons of the new
// system, never an empty bet.
TEST_F(AtgWindow, FollowsASystemLoadedWhileItIsOpen)
{
    const QString eleven = dir.filePath(QStringLiteral("elva.V85"));
    const QString two = dir.filePath(QStringLiteral("tva.V85"));
    WriteSystem(eleven, 11, 30);
    WriteSystem(two, 2, 7);
    ScriptedDialogs dialogs;
    dialogs.defaultAnswer = false;
    G.CouponCount = G.RowCount = 0;
    V75x->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(V75x));
    dialogs.fileNames << eleven;
    ClickAt(V75x->Button8);  // "Hämta system"
    ASSERT_EQ(G.CouponCount, 11);
    QFile::remove(eleven);

    OpenFromMain();
    EXPECT_EQ(w->labelalla->text(), "alla kuponger, 11 st");
    ClickAt(w->RadioButton2);
    TypeAt(w->SpinEdit1, QStringLiteral("9"));
    TypeAt(w->SpinEdit2, QStringLiteral("11"));
    TypeAt(w->EditBkod, QStringLiteral("05"));
    ASSERT_EQ(w->SpinEdit1->value(), 9);
    ASSERT_EQ(w->SpinEdit2->value(), 11);
    EXPECT_EQ(w->Pris2->text(), QString::fromUtf8("Pris för alla kup. 15,00 kr"));

    dialogs.fileNames << two;
    ClickAt(V75x->Button8);
    ASSERT_EQ(G.CouponCount, 2);
    QFile::remove(two);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->labelalla->text(), "alla kuponger, 2 st");
    EXPECT_EQ(w->SpinEdit1->maximum(), 2);
    EXPECT_EQ(w->SpinEdit2->maximum(), 2);
    EXPECT_EQ(w->SpinEdit1->value(), 2);
    EXPECT_EQ(w->SpinEdit2->value(), 2);
    EXPECT_EQ(w->Pris2->text(), QString::fromUtf8("Pris för alla kup. 3,50 kr"));

    dialogs.messages.clear();
    dialogs.fileNames << dir.filePath(QStringLiteral("lordag"));
    ClickAt(w->Button4);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    const std::vector<AtgCoupon> coupons = WrittenCoupons();
    ASSERT_EQ(coupons.size(), 1u);
    EXPECT_EQ(coupons[0].legs[1].marks, "010000000000000");  // coupon 2 of the new system
}

// A construction while the window is open shows in it at once.
TEST_F(AtgWindow, FollowsAConstructionWhileItIsOpen)
{
    ScriptedDialogs dialogs;
    OpenFromMain();
    ASSERT_EQ(w->labelalla->text(), "alla kuponger, 5 st");
    V75x->Button10Click();  // no marks left, then two horses in race 1 and one in each other race
    for (int race = 1; race <= Races; ++race)
        for (int nr = 1; nr <= (race == 1 ? 2 : 1); ++nr)
            ClickCell(V75x->MarkGrid, QStringLiteral("R%1%2%3").arg(race).arg(1).arg(nr, 2, 10, QChar('0')));
    ClickAt(V75x->Berekna);  // "Flerkupong"
    ASSERT_EQ(G.RowCount, 2);
    ASSERT_EQ(G.CouponCount, 1);
    EXPECT_EQ(w->labelalla->text(), "alla kuponger, 1 st");
    EXPECT_EQ(w->SpinEdit2->maximum(), 1);
    EXPECT_EQ(w->Pris2->text(), QString::fromUtf8("Pris för alla kup. 1,00 kr"));
}

// Whatever left the range outside the system, it is named before the save
// dialog and nothing is written.
TEST_F(AtgWindow, RangeOutsideTheSystemIsRefusedBeforeTheSaveDialog)
{
    ScriptedDialogs dialogs;
    OpenFromMain();
    ClickAt(w->RadioButton2);
    TypeAt(w->SpinEdit1, QStringLiteral("4"));
    TypeAt(w->SpinEdit2, QStringLiteral("5"));
    struct Case {
        int coupons;
        QString message;
    };
    const Case cases[] = {
        {3, QStringLiteral("Kupongerna 4 - 5 finns inte i systemet, som har kupongerna 1 - 3. Ändra!")},
        {4, QStringLiteral("Kupongerna 4 - 5 finns inte i systemet, som har kupongerna 1 - 4. Ändra!")},
        {0, QStringLiteral("Inget system.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coupons);
        G.CouponCount = c.coupons;  // changed behind the window's back
        dialogs.messages.clear();
        dialogs.fileNames << dir.filePath(QStringLiteral("lordag"));
        ClickAt(w->Button4);
        EXPECT_EQ(dialogs.messages, QStringList{c.message});
        EXPECT_TRUE(dialogs.filters.isEmpty());
        EXPECT_TRUE(FilesInDir().isEmpty());
        dialogs.fileNames.clear();
        // The writer itself refuses too.
        dialogs.messages.clear();
        dialogs.fileNames << dir.filePath(QStringLiteral("lordag"));
        w->WriteATGFile();
        EXPECT_EQ(dialogs.messages, QStringList{c.message});
        EXPECT_TRUE(FilesInDir().isEmpty());
        dialogs.fileNames.clear();
    }
}

// The operator numbers a file's coupons 1..9999: a larger choice, all coupons
// included, is refused with the limit and the parts to save instead, and each
// part is then written whole.
TEST_F(AtgWindow, MoreCouponsThanOneFileHoldsAreSavedInParts)
{
    const int coupons = 10050;
    for (int c = 1; c <= coupons; ++c)
        for (int r = 1; r <= Races; ++r)
            G.RowStore[r][c] = CouponCell::OfStartNumber(c % MaxStartNr + 1);
    G.CouponCount = G.RowCount = coupons;
    ScriptedDialogs dialogs;
    OpenFromMain();
    ASSERT_EQ(w->labelalla->text(), "alla kuponger, 10050 st");
    const QString refusal = QStringLiteral("En ATG-fil får innehålla högst 9999 kuponger, och kupongerna 1 - 10050 är "
                                           "10050. Spara dem i flera filer, en för varje del, med \"kupongerna\":\n"
                                           "1 - 9999\n10000 - 10050");

    dialogs.fileNames << dir.filePath(QStringLiteral("lordag"));
    ClickAt(w->Button4);  // "alla kuponger"
    EXPECT_EQ(dialogs.messages, QStringList{refusal});
    ClickAt(w->RadioButton2);
    TypeAt(w->SpinEdit1, QStringLiteral("1"));
    TypeAt(w->SpinEdit2, QStringLiteral("10050"));
    ClickAt(w->Button4);
    EXPECT_EQ(dialogs.messages, (QStringList{refusal, refusal}));
    EXPECT_TRUE(dialogs.filters.isEmpty());
    EXPECT_TRUE(FilesInDir().isEmpty());

    const int parts[][2] = {{1, 9999}, {10000, 10050}};
    for (const auto& part : parts) {
        SCOPED_TRACE(part[0]);
        TypeAt(w->SpinEdit2, QString::number(part[1]));
        TypeAt(w->SpinEdit1, QString::number(part[0]));
        dialogs.messages.clear();
        ClickAt(w->Button4);
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        const std::vector<AtgCoupon> written = WrittenCoupons();
        ASSERT_EQ(static_cast<int>(written.size()), part[1] - part[0] + 1);
        for (int i : {0, static_cast<int>(written.size()) - 1}) {
            const int c = part[0] + i;
            EXPECT_EQ(written[i].id, i + 1);
            EXPECT_EQ(written[i].legs[8].marks.indexOf(u'1'), c % MaxStartNr) << c;
        }
        dialogs.fileNames << dir.filePath(QStringLiteral("lordag"));
    }
}

// The tagged name may be a link into another folder, on another disk where
// the machine has one: nothing is written while the question is open, and the
// file is made in the folder at the chain's end, so it can take its name there.
TEST_F(AtgWindow, ALinkedNameIsWrittenInTheFolderAtTheEndOfItsChain)
{
    struct WatchedDialogs : ScriptedDialogs {
        bool askYesNo(const QString& text) override
        {
            if (onQuestion)
                onQuestion();
            return ScriptedDialogs::askYesNo(text);
        }
        std::function<void()> onQuestion;
    } dialogs;
    OpenFromMain();
    w->FormActivate();
    // A first save tells the tagged name.
    dialogs.fileNames << dir.filePath(QStringLiteral("lordag"));
    ClickAt(w->Button4);
    const QString tagged = w->SaveDialogFilName;
    QFile first(tagged);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly)) << dialogs.messages.join('|').toStdString();
    const QByteArray bytes = first.readAll();
    first.close();
    ASSERT_TRUE(QFile::remove(tagged));

    auto elsewhere = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/v85-XXXXXX"));
    if (!elsewhere->isValid())
        elsewhere = std::make_unique<QTemporaryDir>();
    const QString end = elsewhere->filePath(QStringLiteral("spel.xml"));
    QFile old(end);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    ASSERT_TRUE(QFile::link(end, tagged));
    const auto entries = [](const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    };
    QStringList whileAsked;
    dialogs.onQuestion = [&] { whileAsked = entries(dir.path()) + entries(elsewhere->path()); };
    dialogs.answers << true;
    dialogs.fileNames << dir.filePath(QStringLiteral("lordag"));
    ClickAt(w->Button4);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    const QString question = QStringLiteral("Ska filen %1 skrivas över?").arg(QFileInfo(tagged).fileName());
    EXPECT_EQ(dialogs.questions.join('|').toStdString(), question.toStdString());
    const QString names = QFileInfo(tagged).fileName() + QStringLiteral(" spel.xml");
    EXPECT_EQ(whileAsked.join(' ').toStdString(), names.toStdString()) << "nothing written while asked";
    EXPECT_EQ(QFileInfo(tagged).symLinkTarget(), end);
    QFile written(end);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), bytes);
    EXPECT_EQ((entries(dir.path()) + entries(elsewhere->path())).join(' ').toStdString(), names.toStdString())
        << "no scratch file left";
}

TEST_F(AtgWindow, TillbakaHidesTheWindow)
{
    w->showModeless();
    ASSERT_TRUE(w->isVisible());
    ClickAt(w->Button3);
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
