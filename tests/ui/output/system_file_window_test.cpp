#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <random>
#include <utility>

#include "conditions/TRadvillkor.h"
#include "core/FileWriter.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "core/TextFile.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "output/SystemFile.h"
#include "output/SystemFileLines.h"
#include "output/SystemFileCommands.h"
#include "output/TReserver.h"
#include "points/TChansvillkor.h"
#include "points/TInfoutd.h"
#include "reduction/ResultSummary.h"
#include "reduction/TKuponger.h"
#include "reduction/TReduceraF.h"
#include "startlists/TData.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/TestHttpsServer.h"
#include "support/WindowPress.h"
#include "widgets/CellGrid.h"
#include "widgets/Colours.h"

namespace {

void SetGroup(int race, int nr, int group)
{
    G.HorseGroups[race][0][nr] = static_cast<byte>(group);
    G.HorseGroups[race][group][nr] = 1;
    ++G.HorseGroups[race][group][0];
}

const CellGrid::Cell& Cell(CellGrid* grid, int a, int b, int c = 0)
{
    return grid->cell(c ? grid->indexOf(a, b, c) : grid->indexOf(a, b));
}

QLabel* ReserveLabel(int race, int n)
{
    return Reserver->findChild<QLabel*>(QStringLiteral("R%1%2").arg(race).arg(n));
}

class SystemFileWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedData();
        V75x->show();
        for (QCheckBox* box : {V75x->VlkstartnrJA, V75x->VlkvinstchJA, V75x->Vlkovrigt, V75x->CBUtdelning})
            box->setChecked(false);
        SystemFileDialogs() = {};
        V75x->Namn->clear();
        V75x->Datum->clear();
        // As the program starts: nothing to save.
        Model().setModified(false);
    }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    static void press(QPushButton* b) { ClickAt(b); }

    // A system worth saving: marks, a coupon, conditions, reserves, horse data.
    void BuildSystem()
    {
        SetGroup(1, 1, 1);
        SetGroup(1, 2, 2);
        SetGroup(3, 7, 3);
        G.RowCount = 3;
        G.CouponCount = 1;
        // The coupon plays horses 1-3 in race 1 and horse 1 in every other race,
        // the 3 rows; the rows past it keep their start numbers.
        for (int r = 1; r <= Races; ++r) {
            G.RowStore[r][1] = r == 1 ? 160000 : 10000;
            G.RowStore[r][2] = G.RowStore[r][3] = 1;
        }
        G.SystemHorseShare[1][1] = 5;
        G.SystemHorseShare[1][2] = 45;
        G.SystemHorseShare[3][7] = 100;
        G.WinnerCountLocked[0][1] = 1;
        G.WinnerCountAllowed[0][1] = 0;
        G.WinnerCountLocked[1][1] = 0;
        G.WinnerCountAllowed[1][1] = 0;
        G.WinnerCountLocked[2][1] = 0;
        G.ReserveMode = 4;
        G.ReserveLabelHorse[1][1] = 2;
        G.ReserveLabelHorse[1][2] = 1;
        G.StartNrCondActive[4] = G.StartNrCondActive[9] = 1;
        G.ActivePointsConditionCount = 3;
        G.ConditionCells[0][0][2] = 1;
        G.ConditionCells[4][1][2] = 1;
        G.BetPercent[1][1] = 12;
        G.PayoutMin = 2500;
        G.PayoutMax = 90000;
        G.SavedOddsText[1][1] = QStringLiteral("3,45");
        G.HorseName[1][1] = QStringLiteral("Storm");
        V75x->Namn->setText(QStringLiteral("Veckans"));
        V75x->VlkvinstchJA->setChecked(true);
        V75x->CBUtdelning->setChecked(true);
        // Built after the switches, as a construction leaves it.
        ShowSystemSummary();
    }
    // The start-number editor at condition 1 and the points editor at
    // condition 3 open, their "Kommentar" boxes those of these conditions.
    static void OpenCommentBoxes()
    {
        Open(Radvillkor);
        Radvillkor->ScrollBar1->setValue(1);
        Open(Chansvillkor);
        Chansvillkor->ScrollBar1->setValue(3);
    }
    void Save(const QString& chosen)
    {
        ScriptedDialogs dialogs;
        dialogs.fileNames << chosen;
        press(V75x->Button9);
    }

    QTemporaryDir dir;
};

TEST_F(SystemFileWindow, SaveWritesTheFileUnderV85AndAsksBeforeOverwriting)
{
    BuildSystem();
    Model().setText(MainText::SingleCouponRows, QStringLiteral("Max 12 rader"));
    ScriptedDialogs dialogs;
    dialogs.fileNames << file("lordag.txt");
    press(V75x->Button9);
    EXPECT_EQ(dialogs.filters, QStringList{QString::fromUtf8("Valdra för V85 (*.V85)|*.V85")});
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_FALSE(Model().modified());
    EXPECT_EQ(Model().ownFile(), file("lordag.V85"));
    QStringList lines;
    ASSERT_TRUE(TextFile::Read(file("lordag.V85"), FileReader::AnySize, lines));
    EXPECT_EQ(lines.mid(0, 3), (QStringList{QStringLiteral("V86-6"), QStringLiteral("Veckans"), QStringLiteral("DD")}));
    const int captions = static_cast<int>(lines.indexOf(QStringLiteral("ktrl 3"))) + 1;
    EXPECT_EQ(lines.mid(captions + 1, 6), (QStringList{QStringLiteral("Max 12 rader"), V75x->Antalkusar->text(),
                                                       QStringLiteral("NEJ"), QStringLiteral("JA"),
                                                       QStringLiteral("NEJ"), QStringLiteral("JA")}));

    // Saving again over it: No keeps the file and the flag.
    QFile::resize(file("lordag.V85"), 10);
    Model().markModified();
    dialogs.fileNames << file("lordag");
    dialogs.answers << false;
    press(V75x->Button9);
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("Ska systemet lordag.V85 skrivas över?")});
    EXPECT_EQ(QFileInfo(file("lordag.V85")).size(), 10);
    EXPECT_TRUE(Model().modified());

    // Cancelling writes nothing.
    press(V75x->Button9);
    EXPECT_TRUE(Model().modified());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

// A name typed with characters that Windows-1252 lacks is saved whole: the
// file is UTF-8 after its byte-order mark and loads back with the name as
// typed. A system whose texts all fit is written in Windows-1252 as before,
// and a file in UTF-8 without a mark (as a Linux editor writes) loads right.
TEST_F(SystemFileWindow, ANameThatWindows1252LacksIsSavedWholeAndLoadsBack)
{
    BuildSystem();
    const QString polish = QString::fromUtf8("Łukasz Świątek på Åby ✓");
    ReplaceText(V75x->Namn, polish);
    ASSERT_EQ(V75x->Namn->text(), polish);
    Save(file("polsk"));
    QFile f(file("polsk.V85"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" "V86-6\r\n" "\xC5\x81ukasz \xC5\x9Awi\xC4\x85tek p\xC3\xA5 \xC3\x85" "by "
                                 "\xE2\x9C\x93\r\n"))
        << bytes.left(40).toHex().toStdString();
    EXPECT_EQ(bytes.mid(3), TextFile::Decode(bytes).toUtf8());

    // Swedish only: Windows-1252, no mark, as older installations write it.
    ReplaceText(V75x->Namn, QString::fromUtf8("Åby"));
    Save(file("svensk"));
    QFile swedish(file("svensk.V85"));
    ASSERT_TRUE(swedish.open(QIODevice::ReadOnly));
    const QByteArray swedishBytes = swedish.readAll();
    EXPECT_TRUE(swedishBytes.startsWith("V86-6\r\n\xC5" "by\r\n")) << swedishBytes.left(20).toHex().toStdString();
    QByteArray cp1252;
    for (const QString& line : TextFile::SplitLines(TextFile::Decode(swedishBytes)))
        cp1252 += TextFile::ToCp1252(line) + "\r\n";
    EXPECT_EQ(swedishBytes, cp1252);

    // The same system in UTF-8 without its mark.
    QFile unmarked(file("linux.V85"));
    ASSERT_TRUE(unmarked.open(QIODevice::WriteOnly));
    unmarked.write(TextFile::Decode(bytes).replace(polish, QString::fromUtf8("Åby och Łukasz")).toUtf8());
    unmarked.close();

    const struct {
        const char* file;
        QString name;
    } loads[] = {{"polsk", polish}, {"linux", QString::fromUtf8("Åby och Łukasz")}, {"svensk", QString::fromUtf8("Åby")}};
    for (const auto& load : loads) {
        ReplaceText(V75x->Namn, QStringLiteral("annat"));
        ScriptedDialogs dialogs;
        dialogs.choices << DialogProvider::Choice::No;
        dialogs.fileNames << file(load.file);
        press(V75x->Button8);
        EXPECT_TRUE(dialogs.messages.isEmpty()) << load.file << dialogs.messages.join('|').toStdString();
        EXPECT_EQ(V75x->Namn->text(), load.name) << load.file;
        EXPECT_EQ(G.SystemName, load.name) << load.file;
    }
}

// What is typed into the comment boxes of "Villkor på startnummer" and
// "Poängvillkor" and into the system's name and date keeps every character
// through a save and a load, each text cut at its most as the user counts
// characters: a letter with its accent, or an emoji, on the last place stays
// whole, and what comes after it is left out. A hand-edited file whose texts
// are longer than their slots gives them back cut the same way. A system whose
// comments all fit Windows-1252 is saved in it, as older installations keep
// comments, and reads back right.
TEST_F(SystemFileWindow, CommentsTheNameAndTheDateKeepEveryCharacterTyped)
{
    BuildSystem();
    const QString polish = QString::fromUtf8("Łukasz Świątek");
    const QString horse = QString::fromUtf8("🐎");
    const QString accented = QString::fromUtf8("e\u0301");  // an "e" and a combining acute
    const QString name = QString(49, QLatin1Char('n')) + accented;
    const QString date = QString(24, QLatin1Char('d')) + accented;
    const QString comment = QString(39, QLatin1Char('k')) + accented;
    Open(Radvillkor);
    Radvillkor->ScrollBar1->setValue(1);
    ReplaceText(Radvillkor->Edit1, polish);
    ReplaceText(Radvillkor->Edit2, comment + QStringLiteral("x"));
    Open(Chansvillkor);
    Chansvillkor->ScrollBar1->setValue(3);
    ReplaceText(Chansvillkor->Edit1, QString(39, QLatin1Char('p')) + horse + QStringLiteral("x"));
    ReplaceText(V75x->Namn, name + QStringLiteral("x"));
    ReplaceText(V75x->Datum, date + QStringLiteral("x"));
    EXPECT_EQ(V75x->Namn->text(), name);
    EXPECT_EQ(V75x->Datum->text(), date);
    EXPECT_EQ(Radvillkor->Edit2->text(), comment);
    const auto expectTexts = [&](const char* when) {
        EXPECT_EQ(G.StartNrCondComment[1], polish) << when;
        EXPECT_EQ(G.StartNrCondComment[2], comment) << when;
        EXPECT_EQ(G.PointsConditionComment[3], QString(39, QLatin1Char('p')) + horse) << when;
        EXPECT_EQ(G.SystemName, name) << when;
        EXPECT_EQ(G.SystemDate, date) << when;
    };
    expectTexts("typed");
    Save(file("polsk"));
    QFile f(file("polsk.V85"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" "V86-6\r\n" + name.toUtf8() + "\r\n" + date.toUtf8() + "\r\n"));
    // Conditions 1 to 3, each with its start-number comment, then its points comment.
    EXPECT_TRUE(bytes.contains("\r\n" + polish.toUtf8() + "\r\n0\r\n" + comment.toUtf8() + "\r\n0\r\n0\r\n" +
                               (QString(39, QLatin1Char('p')) + horse).toUtf8() + "\r\n"));

    const auto load = [&](const char* name) {
        for (QString& comment : G.StartNrCondComment)
            comment.clear();
        G.PointsConditionComment[3].clear();
        ReplaceText(V75x->Namn, QStringLiteral("annat"));
        ReplaceText(V75x->Datum, QStringLiteral("annat"));
        ScriptedDialogs dialogs;
        dialogs.choices << DialogProvider::Choice::No;
        dialogs.fileNames << file(name);
        press(V75x->Button8);
        EXPECT_TRUE(dialogs.messages.isEmpty()) << name << dialogs.messages.join('|').toStdString();
    };
    load("polsk");
    expectTexts("loaded");
    EXPECT_EQ(Radvillkor->Edit2->text(), comment);
    EXPECT_EQ(V75x->Namn->text(), name);
    EXPECT_EQ(V75x->Datum->text(), date);

    // Longer texts in the file are cut as the boxes cut them.
    QFile longer(file("lang.V85"));
    ASSERT_TRUE(longer.open(QIODevice::WriteOnly));
    const auto line = [](const QString& text) { return "\r\n" + text.toUtf8() + "\r\n"; };
    longer.write(QByteArray(bytes)
                     .replace(line(name), line(name + accented + QStringLiteral("slut")))
                     .replace(line(date), line(date + QStringLiteral("2026")))
                     .replace(line(comment), line(comment + horse + accented)));
    longer.close();
    load("lang");
    expectTexts("longer texts loaded");
    EXPECT_EQ(V75x->Namn->text(), name);

    // Comments that fit Windows-1252 are saved in it, and read back.
    ReplaceText(Radvillkor->Edit1, QString::fromUtf8("Åby travbana €"));
    ReplaceText(Radvillkor->Edit2, QStringLiteral("x"));
    ReplaceText(Chansvillkor->Edit1, QString::fromUtf8("Öst"));
    ReplaceText(V75x->Namn, QStringLiteral("Veckans"));
    ReplaceText(V75x->Datum, QStringLiteral("1/5"));
    Save(file("svensk"));
    QFile swedish(file("svensk.V85"));
    ASSERT_TRUE(swedish.open(QIODevice::ReadOnly));
    const QByteArray swedishBytes = swedish.readAll();
    EXPECT_FALSE(swedishBytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(swedishBytes.contains("\r\n\xC5" "by travbana \x80\r\n0\r\nx\r\n0\r\n0\r\n\xD6st\r\n"));
    load("svensk");
    EXPECT_EQ(G.StartNrCondComment[1], QString::fromUtf8("Åby travbana €"));
    EXPECT_EQ(G.PointsConditionComment[3], QString::fromUtf8("Öst"));
}

// Each "Kommentar" box stops at 40 characters, whether they are typed,
// pasted or dropped on it, as the name stops at 50: the box shows what
// "Spara system" and "Spara villkoret" keep, and a load shows it again. What
// it leaves out of a dropped text stays where it was dragged from.
TEST_F(SystemFileWindow, EachCommentBoxStopsAtFortyCharacters)
{
    BuildSystem();
    OpenCommentBoxes();
    const QString accented = QString::fromUtf8("e\u0301");
    const QString thumb = QString::fromUtf8("👍🏽");
    const struct {
        const char* what;
        QLineEdit* box;
        QString& stored;
    } boxes[] = {
        {"start number, left", Radvillkor->Edit1, G.StartNrCondComment[1]},
        {"start number, right", Radvillkor->Edit2, G.StartNrCondComment[2]},
        {"points", Chansvillkor->Edit1, G.PointsConditionComment[3]},
    };
    const QString pasted = QString(39, QLatin1Char('p')) + thumb;
    const QString dropped = QString(40, QLatin1Char('d'));
    const QString typed = QString(39, QLatin1Char('t')) + accented;
    for (const auto& b : boxes) {
        Activate(b.box->window());
        QGuiApplication::clipboard()->setText(pasted + QStringLiteral("qrstu"));
        ReplaceText(b.box, QStringLiteral("x"));
        PressKey(b.box, Qt::Key_A, Qt::ControlModifier);
        PressKey(b.box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(b.box->text(), pasted) << b.what;
        EXPECT_EQ(b.stored, pasted) << b.what;
        // A full box takes no more, wherever the cursor stands.
        PressKey(b.box, Qt::Key_Home);
        TypeText(b.box, QStringLiteral("z"));
        EXPECT_EQ(b.box->text(), pasted) << b.what;

        PressKey(b.box, Qt::Key_A, Qt::ControlModifier);
        PressKey(b.box, Qt::Key_Delete);
        ASSERT_TRUE(b.box->text().isEmpty()) << b.what;
        // A text editor's selection that would be moved stays there when the
        // box takes only part of it, and moves when the box takes it whole.
        // A full box refuses the drag, so its source keeps the text.
        EXPECT_EQ(DropTextAt(b.box, QString(35, QLatin1Char('d')), Qt::MoveAction).atDrop, Qt::MoveAction) << b.what;
        const DropAnswers part = DropTextAt(b.box, QStringLiteral("ddddd") + QStringLiteral("efghi"), Qt::MoveAction);
        EXPECT_EQ(part.atMove, Qt::CopyAction) << b.what;
        EXPECT_EQ(part.atDrop, Qt::CopyAction) << b.what;
        EXPECT_EQ(b.box->text(), dropped) << b.what;
        EXPECT_EQ(b.stored, dropped) << b.what;
        const DropAnswers none = DropTextAt(b.box, QStringLiteral("x"), Qt::MoveAction);
        EXPECT_EQ(none.atMove, Qt::IgnoreAction) << b.what;
        EXPECT_EQ(none.atDrop, Qt::IgnoreAction) << b.what;
        EXPECT_EQ(b.box->text(), dropped) << b.what;

        ReplaceText(b.box, typed + QStringLiteral("vwxyz"));
        EXPECT_EQ(b.box->text(), typed) << b.what;
        EXPECT_EQ(b.stored, typed) << b.what;
    }

    Save(file("kommentar"));
    QStringList lines;
    ASSERT_TRUE(TextFile::Read(file("kommentar.V85"), FileReader::AnySize, lines));
    const qsizetype comments = lines.indexOf(QStringLiteral("ktrl 10")) + 1;
    ASSERT_GT(comments, 0);
    // Conditions 1 to 3, each with its start-number comment, then its points comment.
    EXPECT_EQ(lines.mid(comments, 6), (QStringList{typed, QStringLiteral("0"), typed, QStringLiteral("0"),
                                                   QStringLiteral("0"), typed}));

    // "Spara villkoret" keeps the shown condition's comment as its last line.
    {
        ScriptedDialogs dialogs;
        dialogs.fileNames << file("villkor.str");
        press(Chansvillkor->Button6);
        QStringList condition;
        ASSERT_TRUE(TextFile::Read(file("villkor.str"), FileReader::AnySize, condition));
        ASSERT_FALSE(condition.isEmpty());
        EXPECT_EQ(condition.last(), typed);
    }

    for (const auto& b : boxes)
        ReplaceText(b.box, QStringLiteral("annat"));
    ScriptedDialogs dialogs;
    dialogs.choices << DialogProvider::Choice::No;
    dialogs.fileNames << file("kommentar");
    press(V75x->Button8);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    // Each window shows the loaded conditions when the user comes back to it.
    for (const auto& b : boxes) {
        Activate(b.box->window());
        EXPECT_EQ(b.box->text(), typed) << b.what;
        EXPECT_EQ(b.stored, typed) << b.what;
    }
}

// The key of a standard command, as this platform binds it first.
void PressStandardKey(QWidget* box, QKeySequence::StandardKey key)
{
    const QKeyCombination k = QKeySequence::keyBindings(key).value(0)[0];
    PressKey(box, k.key(), k.keyboardModifiers());
}

// An entry of the box's own menu, opened with the right button as a user does
// and pressed when it is enabled; whether it was.
bool ChooseFromMenu(QLineEdit* box, const char* entry)
{
    ClickAt(box, Qt::RightButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
        ADD_FAILURE() << "no menu";
        return false;
    }
    for (QAction* action : menu->actions())
        if (action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr(entry)) {
            const bool enabled = action->isEnabled();
            if (enabled)
                ClickAt(menu, menu->actionGeometry(action).center());
            else
                menu->close();
            return enabled;
        }
    ADD_FAILURE() << "no entry " << entry;
    menu->close();
    return false;
}

// Whatever a name, a date or a comment box cut at its bound can be undone:
// Ctrl+Z gives back the text as it was before the paste, the menu's paste,
// the input method's text or the drop, with its selection, and redo the cut
// text again. A mark typed after it is a step of its own. A key or a paste of
// which nothing fits changes nothing: neither the text nor what undo and redo
// give back.
TEST_F(SystemFileWindow, EveryBoxUndoesWhatItCut)
{
    BuildSystem();
    OpenCommentBoxes();
    const QString thumb = QString::fromUtf8("👍🏽");
    const QString accent = QString::fromUtf8("\u0301");
    const QString old = QStringLiteral("Min gamla anteckning");
    const struct {
        const char* what;
        QLineEdit* box;
        qsizetype most;
        QString& stored;
    } boxes[] = {
        {"name", V75x->Namn, 50, G.SystemName},
        {"date", V75x->Datum, 25, G.SystemDate},
        {"start number, left", Radvillkor->Edit1, 40, G.StartNrCondComment[1]},
        {"start number, right", Radvillkor->Edit2, 40, G.StartNrCondComment[2]},
        {"points", Chansvillkor->Edit1, 40, G.PointsConditionComment[3]},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.what);
        Activate(b.box->window());
        const QString cut = QString(b.most - 1, QLatin1Char('p')) + thumb;
        QGuiApplication::clipboard()->setText(cut + QStringLiteral("qrstu"));
        ReplaceText(b.box, old);
        PressKey(b.box, Qt::Key_A, Qt::ControlModifier);
        PressKey(b.box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(b.box->text(), cut);
        PressStandardKey(b.box, QKeySequence::Undo);
        EXPECT_EQ(b.box->text(), old);
        EXPECT_EQ(b.box->selectedText(), old);
        EXPECT_EQ(b.stored, old);
        PressStandardKey(b.box, QKeySequence::Redo);
        EXPECT_EQ(b.box->text(), cut);
        EXPECT_EQ(b.stored, cut);

        TypeText(b.box, accent);
        EXPECT_EQ(b.box->text(), cut + accent);
        PressStandardKey(b.box, QKeySequence::Undo);
        ASSERT_EQ(b.box->text(), cut);
        // Full, with the mark to redo; a soft hyphen is typed as a letter is.
        TypeText(b.box, QStringLiteral("z"));
        TypeText(b.box, QString(QChar::SoftHyphen));
        PressKey(b.box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(b.box->text(), cut);
        PressStandardKey(b.box, QKeySequence::Redo);
        EXPECT_EQ(b.box->text(), cut + accent);
        PressStandardKey(b.box, QKeySequence::Undo);
        PressStandardKey(b.box, QKeySequence::Undo);
        EXPECT_EQ(b.box->text(), old);

        // At the cursor the paste loses its end and the text after it stays.
        PressKey(b.box, Qt::Key_Home);
        for (int i = 0; i < 3; ++i)
            PressKey(b.box, Qt::Key_Right);
        PressKey(b.box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(b.box->text(), old.left(3) + QString(b.most - old.size(), QLatin1Char('p')) + old.mid(3));
        PressStandardKey(b.box, QKeySequence::Undo);
        EXPECT_EQ(b.box->text(), old);

        // The menu's paste, and its undo.
        PressKey(b.box, Qt::Key_A, Qt::ControlModifier);
        EXPECT_TRUE(ChooseFromMenu(b.box, "&Paste"));
        EXPECT_EQ(b.box->text(), cut);
        EXPECT_TRUE(ChooseFromMenu(b.box, "&Undo"));
        EXPECT_EQ(b.box->text(), old);

        // An input method's text, as it hands it to the focused box.
        PressKey(b.box, Qt::Key_End);
        QInputMethodEvent commit;
        commit.setCommitString(cut);
        QCoreApplication::sendEvent(QGuiApplication::focusObject(), &commit);
        EXPECT_EQ(b.box->text(), old + QString(b.most - old.size(), QLatin1Char('p')));
        PressStandardKey(b.box, QKeySequence::Undo);
        EXPECT_EQ(b.box->text(), old);

        // A drop of text from elsewhere.
        const int at = b.box->cursorPositionAt(b.box->rect().center());
        DropTextAt(b.box, cut + QStringLiteral("qrstu"));
        EXPECT_EQ(b.box->text(), old.left(at) + QString(b.most - old.size(), QLatin1Char('p')) + old.mid(at));
        PressStandardKey(b.box, QKeySequence::Undo);
        EXPECT_EQ(b.box->text(), old);
        EXPECT_EQ(b.stored, old);
    }
}

// A built, unsaved system large enough that its save repaints the windows:
// its coupon plays horses 1-5 in races 1-4, 1-2 in races 5-7 and 1-4 in race 8.
void BuildLargeSystem()
{
    G.RowCount = 5 * 5 * 5 * 5 * 2 * 2 * 2 * 4;  // 20,000
    G.CouponCount = 1;
    for (int r = 1; r <= Races; ++r) {
        G.RowStore[r][1] = r <= 4 ? 310000 : r <= 7 ? 60000 : 260000;
        for (int i = 2; i <= G.RowCount; ++i)
            G.RowStore[r][i] = 1 + i % 15;
    }
    G.SystemCurrent = 1;
    Model().markModified();
}

// When the work first lets the windows repaint, the user presses "Hämta
// system", clicks into the name, types, presses Space on the command that has
// the focus (the one that started the work) and closes the program: input that
// reaches the window at once, and input still queued when the work ends. None
// of it moves the focus.
struct DuringTheWork {
    bool during = false;
    bool focusKept = false;
};
void ActDuringTheWork(DuringTheWork& seen)
{
    QTimer::singleShot(0, [&seen] {
        seen.during = QGuiApplication::overrideCursor() != nullptr;  // the work's hourglass
        const QWidget* focus = V75x->focusWidget();
        ClickAt(V75x->Button8);
        ClickAt(V75x->Namn);
        TypeText(V75x, QStringLiteral("x"));
        PressKey(V75x, Qt::Key_Space);
        seen.focusKept = focus && V75x->focusWidget() == focus;
        PressCloseBox(V75x);
        QueueClickAt(V75x->Button8);
        QueueKeyClicks(V75x, QStringLiteral("y "));
    });
}

// Presses, typing and a close of the program made during a long "Spara system"
// act neither during the save nor after it; the close is asked about once the
// save is over: a saved system closes without a question, a failed save asks.
TEST_F(SystemFileWindow, InputDuringASaveIsDroppedAndACloseWaitsForItsEnd)
{
    for (const bool fails : {false, true}) {
        SetUp();
        BuildSystem();
        BuildLargeSystem();
        V75x->show();
        ScriptedDialogs dialogs;
        dialogs.fileNames << file(fails ? "full" : "lang");
        dialogs.choices << DialogProvider::Choice::Cancel;
        if (fails)
            FileWriter::SetFaultForTesting(FileWriter::Fault{FileWriter::Step::Rename, 0, ENOSPC});
        DuringTheWork seen;
        ActDuringTheWork(seen);
        press(V75x->Button9);
        FileWriter::SetFaultForTesting(std::nullopt);

        EXPECT_TRUE(seen.during) << fails;
        EXPECT_TRUE(seen.focusKept) << fails;
        EXPECT_EQ(dialogs.filters.size(), 1) << fails;  // the save's own dialog, no open dialog
        EXPECT_TRUE(dialogs.questions.isEmpty()) << fails;
        EXPECT_EQ(V75x->Namn->text(), QStringLiteral("Veckans")) << fails;
        EXPECT_TRUE(V75x->isVisible()) << fails;
        EXPECT_EQ(Model().modified(), fails) << fails;
        EXPECT_EQ(dialogs.messages.size(), fails ? 1 : 0) << fails;

        ASSERT_TRUE(RunEventsUntil([&] { return !V75x->isVisible() || !dialogs.questions.isEmpty(); })) << fails;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        if (fails) {
            // Avbryt: the program stays with its unsaved system.
            EXPECT_EQ(dialogs.questions, QStringList{QString::fromUtf8(SaveBeforeClosingQuestion)});
            EXPECT_TRUE(V75x->isVisible());
        } else {
            EXPECT_TRUE(dialogs.questions.isEmpty());
            EXPECT_FALSE(V75x->isVisible());
        }
        EXPECT_EQ(dialogs.filters.size(), 1) << fails;
        EXPECT_EQ(V75x->Namn->text(), QStringLiteral("Veckans")) << fails;
    }
    V75x->hide();
}

// The same during "Hämta system": the loaded system is shown, nothing else acts,
// and the close comes after the load.
TEST_F(SystemFileWindow, InputDuringALoadIsDroppedAndACloseWaitsForItsEnd)
{
    BuildSystem();
    BuildLargeSystem();
    V75x->show();
    Save(file("lang"));
    ASSERT_FALSE(Model().modified());
    V75x->Namn->setText(QStringLiteral("Annat"));
    ASSERT_TRUE(Model().modified());
    ScriptedDialogs dialogs;
    dialogs.fileNames << file("lang");
    // The changed name is not saved; a question on closing would keep the program.
    dialogs.choices << DialogProvider::Choice::No << DialogProvider::Choice::Cancel;
    DuringTheWork seen;
    ActDuringTheWork(seen);
    press(V75x->Button8);

    EXPECT_TRUE(seen.during);
    EXPECT_TRUE(seen.focusKept);
    EXPECT_EQ(dialogs.filters.size(), 1);
    const QStringList asked{QString::fromUtf8(SaveBeforeLoadingQuestion)};
    EXPECT_EQ(dialogs.questions, asked);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(V75x->Namn->text(), QStringLiteral("Veckans"));
    EXPECT_EQ(G.RowCount, 20000);
    EXPECT_TRUE(V75x->isVisible());

    // Closed after the load, without a question: nothing changed since.
    ASSERT_TRUE(RunEventsUntil([&] { return !V75x->isVisible() || dialogs.questions != asked; }));
    EXPECT_EQ(dialogs.questions, asked);
    EXPECT_EQ(dialogs.filters.size(), 1);
    EXPECT_EQ(V75x->Namn->text(), QStringLiteral("Veckans"));
    V75x->hide();
}

TEST_F(SystemFileWindow, LoadRestoresTheSystemAndRepaintsEveryWindow)
{
    BuildSystem();
    V75x->Datum->setText(QStringLiteral("3 maj"));
    G.SmartHorseCounts[1][2] = 2;  // of 3 rows
    Save(file("veckans"));
    ASSERT_FALSE(Model().modified());

    // Another state in memory, which the load must replace.
    InitGlobalData(G, 3);
    SetGroup(5, 5, 4);
    Model().announceMarksLoaded();
    V75x->RullistV->setValue(1);
    G.OddsText[1][1] = QStringLiteral("old");
    G.Turnover = QStringLiteral("12 345 678 kr");
    V75x->setWindowTitle(QStringLiteral("other"));
    V75x->Namn->setText(QStringLiteral("Annat"));
    V75x->Datum->setText(QStringLiteral("annat"));
    V75x->VlkvinstchJA->setChecked(false);
    V75x->Vlkovrigt->setChecked(true);

    ReduceraF->ReducedGrid->setCaption(ReduceraF->ReducedGrid->indexOf(1, 2), QStringLiteral("0"));
    ScriptedDialogs dialogs;
    dialogs.choices << DialogProvider::Choice::No;
    dialogs.fileNames << file("veckans.xml");
    press(V75x->Button8);
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(dialogs.questions, QStringList{QString::fromUtf8(SaveBeforeLoadingQuestion)});
    EXPECT_EQ(SystemFileDialogs().open, file("veckans.V85"));

    EXPECT_EQ(V75x->windowTitle(), QString::fromUtf8("Valdra för V85"));
    EXPECT_EQ(V75x->Namn->text(), "Veckans");
    EXPECT_EQ(G.SystemName, "Veckans");
    EXPECT_EQ(V75x->Datum->text(), "3 maj");
    EXPECT_EQ(G.SystemDate, "3 maj");
    EXPECT_EQ(G.HorseGroups[5][0][5], 0);
    EXPECT_EQ(G.HorseGroups[1][0][2], 2);
    EXPECT_EQ(Cell(V75x->MarkGrid, 1, 2, 2).caption, "2");
    EXPECT_EQ(Cell(V75x->MarkGrid, 1, 2, 2).background, Colours::Yellow);
    EXPECT_EQ(Cell(V75x->MarkGrid, 5, 4, 5).background, Colours::White);
    // The start-list and smart-reduction windows, closed during the load, follow too.
    EXPECT_EQ(Cell(Data->PanelGrid, 1, 2).background, Colours::Yellow);
    EXPECT_EQ(Cell(Data->MarkBoxGrid, 1, 2, 2).background, Colours::Yellow);
    EXPECT_EQ(Cell(Data->PanelGrid, 5, 5).background, Colours::LightCream);
    EXPECT_EQ(Cell(Data->MarkBoxGrid, 5, 4, 5).background, Colours::White);
    EXPECT_EQ(Cell(ReduceraF->ReducedGrid, 1, 2).background, Colours::Yellow);
    EXPECT_EQ(Cell(ReduceraF->ReducedGrid, 5, 5).background, Colours::White);
    EXPECT_EQ(Cell(ReduceraF->ReducedGrid, 1, 2).caption, "67");
    EXPECT_EQ(Cell(V75x->ShareGrid, 1, 1).caption, "   5");
    EXPECT_EQ(Cell(V75x->ShareGrid, 1, 2).caption, " 45");
    EXPECT_EQ(Cell(V75x->ShareGrid, 3, 7).caption, "100");
    EXPECT_EQ(Cell(ReduceraF->ShareGrid, 1, 2).caption, " 45");
    // Winner counts: locked white on silver whatever allowed says, else lime or red on black.
    EXPECT_EQ(Cell(V75x->WinnerGrid, 1, 0).background, Colours::White);
    EXPECT_EQ(Cell(V75x->WinnerGrid, 1, 0).foreground, Colours::Silver);
    EXPECT_EQ(Cell(V75x->WinnerGrid, 1, 1).background, Colours::Red);
    EXPECT_EQ(Cell(V75x->WinnerGrid, 1, 1).foreground, Colours::Black);
    EXPECT_EQ(Cell(V75x->WinnerGrid, 1, 2).background, Colours::Lime);
    // Reserves: the rule's letter, the labels from the tables in their horses' colours.
    EXPECT_EQ(V75x->LabelRes->text(), "L");
    EXPECT_EQ(G.RestoreReservePositions, 1);
    EXPECT_EQ(ReserveLabel(1, 1)->text(), "2");
    EXPECT_EQ(ReserveLabel(1, 1)->palette().color(QPalette::Window), Colours::Yellow);
    EXPECT_EQ(ReserveLabel(1, 3)->palette().color(QPalette::Window), Colours::White);
    // Group conditions, counts and switches.
    EXPECT_EQ(G.ConditionCells[4][1][2], 1);
    EXPECT_EQ(V75x->Vnr[2]->text(), "2");
    EXPECT_EQ(Cell(V75x->CondGrid, 2, 4, 1).background, Colours::Fuchsia);
    EXPECT_EQ(Cell(V75x->CondGrid, 1, 4, 1).background, Colours::White);
    EXPECT_EQ(V75x->Labelantalvlk->text(), "Villkor, 1 st");
    EXPECT_EQ(V75x->Lsnvlk->text(), "2");
    EXPECT_EQ(V75x->Lvchvlk->text(), "3");
    EXPECT_EQ(Chansvillkor->Laktiva->text(), "aktiva: 3 st");
    EXPECT_FALSE(V75x->VlkstartnrJA->isChecked());
    EXPECT_TRUE(V75x->VlkvinstchJA->isChecked());
    EXPECT_FALSE(V75x->Vlkovrigt->isChecked());
    EXPECT_TRUE(V75x->CBUtdelning->isChecked());
    EXPECT_EQ(Infoutd->Edit1->text(), "2500");
    EXPECT_EQ(Infoutd->Edit2->text(), "90000");
    EXPECT_EQ(G.PayoutMin, 2500);
    EXPECT_EQ(G.PayoutMax, 90000);
    // Horse data as the start-list window shows it.
    EXPECT_EQ(G.BetPercentText[1][1], "12%");  // as after an import
    Data->FormActivate();
    EXPECT_EQ(Data->BetGrid->cell("P11").caption, "12%");
    EXPECT_EQ(G.OddsText[1][1], "3,45");
    EXPECT_EQ(G.OddsColumnText[1][1], "3,45");
    EXPECT_EQ(G.OddsText[1][2], "");
    EXPECT_EQ(G.HorseName[1][1], "Storm");
    EXPECT_EQ(G.Turnover, "");
    // The system itself.
    EXPECT_EQ(G.RowCount, 3);
    EXPECT_EQ(G.CouponCount, 1);
    EXPECT_EQ(G.RowStore[8][1], 10000);
    EXPECT_EQ(G.SystemExists, 1);
    EXPECT_FALSE(Model().modified());  // it is what the file holds
    EXPECT_EQ(V75x->LabelRadantal->text(), SystemSummaryText(3, 1));
}

// A system saved after a change that its coupons do not hold loads as it was
// saved: stale, as a change of the marks leaves it, with no coupons to show.
TEST_F(SystemFileWindow, SystemSavedStaleLoadsStale)
{
    V75x->show();
    ScriptedDialogs dialogs;
    for (const char* cell : {"R1101", "R2101", "R3101", "R4101", "R5101", "R5102", "R6101", "R7101", "R8101",
                             "R8202", "R8303"})
        ClickCell(V75x->MarkGrid, QString::fromLatin1(cell));
    press(V75x->Berekna);
    ASSERT_TRUE(V75x->LabelRadantal->text().startsWith(QStringLiteral("6 rader"))) << V75x->LabelRadantal->text().toStdString();
    dialogs.fileNames << file("dag");
    press(V75x->Button9);
    ClickCell(V75x->MarkGrid, "R1402");  // not on the coupons
    ASSERT_EQ(V75x->LabelRadantal->text(), "x");
    dialogs.fileNames << file("dag") << file("dag");
    dialogs.answers << true;  // over the file saved before
    press(V75x->Button9);
    press(V75x->Button8);
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(G.HorseGroups[1][0][2], 4);
    EXPECT_EQ(V75x->LabelRadantal->text(), "x");
    EXPECT_EQ(G.SystemCurrent, 0);
    EXPECT_FALSE(Model().modified());
    ASSERT_EQ(G.SystemExists, 0);  // else "Se kup." would open the coupons
    press(V75x->Button4);  // "Se kup."
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Det finns inga kuponger.")});
    V75x->hide();
}

// A system without rows loads as no system: one never built, and one whose
// rows "0" of the marks took while its coupons stay, which is saved without them.
TEST_F(SystemFileWindow, SystemWithoutRowsLoadsAsNoSystem)
{
    SetGroup(2, 2, 1);
    Save(file("tomt"));
    G.SystemExists = 1;
    ScriptedDialogs dialogs;
    dialogs.fileNames << file("tomt");
    press(V75x->Button8);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(G.SystemExists, 0);
    EXPECT_EQ(G.HorseGroups[2][0][2], 1);

    V75x->show();
    for (int r = 1; r <= Races; ++r)
        ClickCell(V75x->MarkGrid, QStringLiteral("R%1").arg(r) + QStringLiteral("101"));
    ClickCell(V75x->MarkGrid, "R1202");
    press(V75x->Berekna);
    ASSERT_EQ(G.CouponCount, 1);
    dialogs.answers << true;  // "Ska vi ta bort alla markeringar i ranken?"
    press(V75x->Button10);
    ASSERT_EQ(G.RowCount, 0);
    ASSERT_EQ(G.CouponCount, 1);
    dialogs.fileNames << file("nollad") << file("nollad");
    press(V75x->Button9);
    press(V75x->Button8);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(G.CouponCount, 0);
    EXPECT_EQ(G.SystemExists, 0);
    V75x->hide();
}

TEST_F(SystemFileWindow, CancelOrMissingFileChangesNothing)
{
    SetGroup(2, 2, 1);
    V75x->Vlkovrigt->setChecked(true);
    ScriptedDialogs dialogs;
    dialogs.choices << DialogProvider::Choice::No << DialogProvider::Choice::No;
    press(V75x->Button8);
    dialogs.fileNames << file("saknas.txt");
    press(V75x->Button8);
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_TRUE(Model().modified());
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("Filen %1 finns ej.").arg(QDir::toNativeSeparators(file("saknas.V85")))});
    EXPECT_EQ(G.HorseGroups[2][0][2], 1);
    EXPECT_TRUE(V75x->Vlkovrigt->isChecked());
    EXPECT_EQ(SystemFileDialogs().open, "");
}

// A refused or damaged file leaves the present system and every window as they
// were. Only a file of another version is called one; a damaged file of this
// version is named with its line and what is wrong there.
TEST_F(SystemFileWindow, RefusedOrDamagedFileChangesNothing)
{
    BuildSystem();
    Save(file("hel"));
    QStringList good;
    ASSERT_TRUE(TextFile::Read(file("hel.V85"), FileReader::AnySize, good));
    auto with = [&good](qsizetype line, const QString& value) {
        QStringList l = good;
        l[line] = value;
        return l;
    };
    const QStringList cutShort = good.mid(0, good.indexOf(QStringLiteral("ktrl 10")) + 3);
    const qsizetype coupon = good.indexOf(QStringLiteral("ktrl 9")) + 250;                 // race 1 of coupon 1
    const qsizetype cell = good.indexOf(QStringLiteral("ktrl 0")) + 1 + (5 + 1) * 101 + 1;  // race 1, A, condition 1
    const QString name = QDir::toNativeSeparators(file("trasig.V85"));
    const QString damaged = QString::fromUtf8("Filen %1 kan inte läsas. ").arg(name);
    const QString otherVersion = QString::fromUtf8("Filen %1 kan inte läsas in till den här versionen.").arg(name);
    QByteArray noise(4096, '\0');
    std::mt19937 rng(35);
    for (char& b : noise)
        b = static_cast<char>(rng());
    const qint64 largest = SystemFileKind(G).maxBytes;
    const struct {
        const char* what;
        QStringList lines;  // else the bytes, or a file of that size with nothing in it
        QString message;
        QByteArray bytes = {};
        qint64 size = 0;
    } cases[] = {
        {"another version", {QStringLiteral("V86-5"), QStringLiteral("x")}, otherVersion},
        {"misspelt marker", QStringList(good).replaceInStrings(QRegularExpression("^ktrl 6$"), "ktrl 66"), otherVersion},
        {"reserve rule 7", with(good.indexOf(QStringLiteral("ktrl 1,8")) - 8, QStringLiteral("7")),
         damaged + QStringLiteral("Rad %1 ska vara mellan 1 och 4: \"7\".").arg(good.indexOf(QStringLiteral("ktrl 1,8")) - 7)},
        {"a coupon code of 999999", with(coupon, QStringLiteral("999999")),
         damaged + QStringLiteral("Rad %1 ska vara en kupongkod av tre tal mellan 0 och 31: \"999999\".").arg(coupon + 1)},
        // Horses 1 and 2 of the 3: the coupon plays 2 rows; the row count before it is named.
        {"a coupon that plays a row fewer", with(coupon, QStringLiteral("60000")),
         damaged + QStringLiteral("Rad %1 ska vara 2, så många rader som kupongerna spelar: \"3\".").arg(coupon)},
        {"a yes/no line of 99", with(cell, QStringLiteral("99")),
         damaged + QStringLiteral("Rad %1 ska vara mellan 0 och 1: \"99\".").arg(cell + 1)},
        {"betting percentage 2147483647", with(good.indexOf(QStringLiteral("ktrl 10")) + 203, QStringLiteral("2147483647")),
         damaged + QStringLiteral("Rad %1 ska vara mellan 0 och 100: \"2147483647\".")
                       .arg(good.indexOf(QStringLiteral("ktrl 10")) + 204)},
        // The program's own reasons come after the file's name.
        {"cut short", cutShort,
         damaged + QStringLiteral("Rad %1 saknas i filen, som bara har %2 rader.").arg(cutShort.size() + 1).arg(cutShort.size())},
        {"cut short after its first line", {QStringLiteral("V86-6")},
         damaged + QStringLiteral("Rad 2 saknas i filen, som bara har 1 rad.")},
        {"not a number", with(good.indexOf(QStringLiteral("ktrl 10")) + 203, QStringLiteral("abc")),
         damaged + QString::fromUtf8("Rad %1 är inget heltal: \"abc\".").arg(good.indexOf(QStringLiteral("ktrl 10")) + 204)},
        {"not a number deep in the file", with(1999, QStringLiteral("12x")),
         damaged + QString::fromUtf8("Rad 2000 är inget heltal: \"12x\".")},
        {"empty", {}, damaged + QString::fromUtf8("Den är tom.")},
        {"random bytes", {}, damaged + QString::fromUtf8("Det är ingen systemfil."), noise},
        // Marked UTF-8, with the name in Windows-1252.
        {"marked UTF-8 but not", {},
         damaged + QString::fromUtf8("Den är märkt som UTF-8, men rad 2 är inte skriven i UTF-8."),
         "\xEF\xBB\xBF" + TextFile::JoinLines(with(1, QString::fromUtf8("Åby")))},
        // Refused before a byte of it is read.
        {"3 GiB", {}, damaged + QString::fromUtf8("Den är på 3,00 GiB, men en systemfil är aldrig större än %1 MiB.")
                                  .arg(QLocale(QLocale::Swedish).toString(largest / 1048576.0, 'f', 2)), {}, qint64(3) << 30},
        {"one byte more than a system file can be", {},
         damaged + QString::fromUtf8("Den är på %1 byte, men en systemfil är aldrig större än %2 byte.")
                       .arg(QLocale(QLocale::Swedish).toString(largest + 1), QLocale(QLocale::Swedish).toString(largest)),
         {}, largest + 1},
        // At the bound the file is read: these zeros are no system file.
        {"as large as a system file can be", {}, damaged + QString::fromUtf8("Det är ingen systemfil."), {}, largest},
    };
    for (const auto& c : cases) {
        QFile::remove(file("trasig.V85"));
        if (!c.lines.isEmpty()) {
            ASSERT_TRUE(TextFile::Write(file("trasig.V85"), c.lines));
        } else {
            QFile f(file("trasig.V85"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(c.bytes), c.bytes.size());
            // Sparse: the size costs no disk.
            ASSERT_TRUE(c.size == 0 || f.resize(c.size));
        }
        InitGlobalData(G, 3);
        SetGroup(2, 2, 1);
        G.ConditionCells[1][1][1] = 1;
        G.WinnerCountAllowed[3][3] = 0;
        G.RowCount = 2;
        G.SystemExists = 1;
        Model().announceMarksLoaded();
        V75x->Vlkovrigt->setChecked(true);
        V75x->LabelRadantal->setText(QStringLiteral("kvar"));
        V75x->Labelantalvlk->setText(QStringLiteral("Villkor, 1 st"));
        V75x->setWindowTitle(QStringLiteral("titel"));
        V75x->Namn->setText(QStringLiteral("mitt"));
        const QStringList before = SystemFileLines(G, {});

        ScriptedDialogs dialogs;
        dialogs.choices << DialogProvider::Choice::No;
        dialogs.fileNames << file("trasig");
        ClickAt(V75x->Button8);
        EXPECT_TRUE(Model().modified()) << c.what;
        EXPECT_EQ(dialogs.messages, QStringList{c.message}) << c.what;
        EXPECT_EQ(SystemFileLines(G, {}), before) << c.what;
        EXPECT_EQ(G.SystemExists, 1);
        EXPECT_EQ(Cell(V75x->MarkGrid, 2, 1, 2).background, Colours::Fuchsia) << c.what;
        EXPECT_EQ(V75x->LabelRadantal->text(), "kvar");
        EXPECT_EQ(V75x->Labelantalvlk->text(), "Villkor, 1 st");
        EXPECT_EQ(V75x->windowTitle(), "titel");
        EXPECT_EQ(V75x->Namn->text(), "mitt");
        EXPECT_TRUE(V75x->Vlkovrigt->isChecked());
    }
}

// The program's own open dialog, with every other dialog scripted.
class RealOpenDialog : public ScriptedDialogs {
public:
    QString getOpenFileName(const QString& caption, const QString& dir, const QString& filter) override
    {
        return QtDialogProvider().getOpenFileName(caption, dir, filter);
    }
};

TEST_F(SystemFileWindow, OpenDialogTakesANameTypedWithoutItsExtension)
{
    BuildSystem();
    Save(file("sys1"));
    InitGlobalData(G, 3);

    // Types the name into the dialog and presses Enter; anything still open
    // afterwards (a refusal of the name) is closed so the test cannot hang.
    bool typed = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(top);
            if (!dialog || !dialog->isVisible())
                continue;
            auto* files = qobject_cast<QFileDialog*>(dialog);
            if (files && !typed) {
                typed = true;
                files->setDirectory(dir.path());
                auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(edit, nullptr);
                TypeInto(edit, QStringLiteral("sys1"));
                // Pressed from the dialog's own loop, so that this timer still
                // runs while whatever the press opens is open.
                QTimer::singleShot(0, edit, [edit] { PressKey(edit, Qt::Key_Return); });
                return;
            }
            ADD_FAILURE() << "still open: " << dialog->metaObject()->className();
            dialog->done(QDialog::Rejected);
            return;
        }
    });
    driver.start(10);
    RealOpenDialog dialogs;
    ClickAt(V75x->Button8);
    driver.stop();
    EXPECT_TRUE(typed);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(SystemFileDialogs().open, file("sys1.V85"));
    EXPECT_EQ(G.SystemName, "Veckans");
    EXPECT_EQ(G.HorseGroups[3][0][7], 3);
}

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The constructed system: counts and every stored row.
QList<int> Rows()
{
    QList<int> rows{G.RowCount, G.CouponCount};
    for (int r = 1; r <= Races; ++r)
        for (int i = 1; i <= G.RowCount; ++i)
            rows << G.RowStore[r][i];
    return rows;
}

// The race day: build with a payout interval, save, start the program again,
// load, build again: the same rows, and saved again the same file.
TEST_F(SystemFileWindow, ALoadedSystemRebuildsToTheSameRows)
{
    V75x->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(V75x));
    ScriptedDialogs dialogs;
    // Percentages as an import gives them, four horses a race marked in groups A and B.
    const int percent[5] = {0, 40, 30, 20, 10};
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= 4; ++h) {
            G.BetPercent[r][h] = percent[h];
            const QString square = QStringLiteral("R%1%2%3").arg(r).arg(1 + h % 2).arg(h, 2, 10, QChar('0'));
            ClickCell(V75x->MarkGrid, square);
        }
    ASSERT_EQ(G.HorseGroups[8][0][4], 1);
    ClickAt(V75x->Button7);  // "Utdelning"
    ASSERT_TRUE(V75x->CBUtdelning->isChecked());
    for (auto [field, limit] : {std::pair{Infoutd->Edit1, "1000"}, std::pair{Infoutd->Edit2, "2000000"}})
        ReplaceText(field, QString::fromLatin1(limit));
    Infoutd->hide();
    ClickAt(V75x->Berekna);  // "Flerkupong"
    ASSERT_GT(G.RowCount, 0);
    ASSERT_LT(G.RowCount, 65536) << "the interval drops rows";
    const QList<int> built = Rows();
    dialogs.fileNames << file("dag");
    press(V75x->Button9);
    ASSERT_FALSE(Model().modified());

    SetUp();  // the program started again
    ASSERT_EQ(G.BetPercentLoaded, 0);
    dialogs.fileNames << file("dag");
    ClickAt(V75x->Button8);
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(G.BetPercentLoaded, 1);
    ClickAt(V75x->Berekna);
    EXPECT_EQ(Rows(), built);
    dialogs.fileNames << file("igen");
    press(V75x->Button9);
    EXPECT_EQ(Contents(file("igen.V85")), Contents(file("dag.V85")));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    V75x->hide();
}

// One session uses the same windows for two systems: build, look at the coupon
// and the start lists, save; mark one more horse, build, look, save; then load
// each system in turn and open the windows again: they show the system loaded,
// nothing of the one they showed before.
TEST_F(SystemFileWindow, TheWindowsShowEachSystemOfASession)
{
    V75x->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(V75x));
    ScriptedDialogs dialogs;
    const auto mark = [](int r, int g, int h) {
        ClickCell(V75x->MarkGrid, QStringLiteral("R%1%2%3").arg(r).arg(g).arg(h, 2, 10, QChar('0')));
    };
    // "Se kup.": the viewer's heading and the start numbers of each race.
    const auto coupon = [] {
        QStringList shown;
        QTimer::singleShot(0, [&shown] {
            shown << Kuponger->Kupongnummer->text();
            for (int r = 1; r <= Races; ++r)
                shown << Kuponger->Startnr[r]->text();
            ClickAt(Kuponger->Button1);
        });
        ClickAt(V75x->Button4);
        return shown;
    };
    // "Startlistor": whether the window shows horse h of race r in group g.
    const auto startList = [](int r, int g, int h) {
        ClickAt(V75x->Button2);
        const bool marked = Data->isVisible() && Cell(Data->MarkBoxGrid, r, g, h).background == Colours::Group(g);
        PressCloseBox(Data);
        return marked;
    };

    for (int r = 1; r <= Races; ++r)
        mark(r, 1, 1);
    mark(1, 1, 2);
    mark(1, 2, 3);
    ClickAt(V75x->Berekna);  // "Flerkupong"
    ASSERT_EQ(G.RowCount, 3);
    const QStringList first = coupon();
    EXPECT_EQ(first, (QStringList{"Kupong nr 1 av 1", "1, 2, 3", "1", "1", "1", "1", "1", "1", "1"}));
    EXPECT_TRUE(startList(1, 2, 3));
    dialogs.fileNames << file("forsta");
    press(V75x->Button9);

    mark(2, 3, 5);
    ClickAt(V75x->Berekna);  // Yes to "Kupongerna raderas"
    ASSERT_EQ(G.RowCount, 6);
    const QStringList second = coupon();
    EXPECT_EQ(second.value(2), "1, 5");
    EXPECT_TRUE(startList(2, 3, 5));
    dialogs.fileNames << file("andra");
    press(V75x->Button9);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the first system loaded" : "the second system loaded");
        dialogs.fileNames << file(round == 0 ? "forsta.V85" : "andra.V85");
        ClickAt(V75x->Button8);  // "Hämta system"
        EXPECT_EQ(V75x->LabelRadantal->text(), round == 0 ? SystemSummaryText(3, 1) : SystemSummaryText(6, 1));
        EXPECT_EQ(coupon(), round == 0 ? first : second);
        EXPECT_EQ(startList(2, 3, 5), round == 1);
        EXPECT_TRUE(startList(1, 2, 3));
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    V75x->hide();
}

// A load replaces the whole system: what the system before it held and the file
// does not carry (its points conditions) never reaches the next save, which
// writes what a load right after a start writes.
TEST_F(SystemFileWindow, LoadReplacesThePreviousSystemWhole)
{
    ScriptedDialogs dialogs;
    SetGroup(2, 2, 1);
    G.PayoutMax = 700000;
    dialogs.fileNames << file("b") << file("b") << file("b efter start");
    press(V75x->Button9);
    press(V75x->Button8);
    press(V75x->Button9);
    const QByteArray b = Contents(file("b efter start.V85"));

    SetUp();
    SetGroup(4, 1, 2);
    G.PointsConditionValues[3][5][6] = 20;  // condition 6 gives points,
    G.PointsSumMax[6] = 150;
    G.PointsSumActive[9] = 1;               // condition 9 has its sum switch on
    G.PointsSumMin[9] = 40;
    G.StartNrCondUsed[7] = 1;
    G.StartNrCondUsedCount = 1;
    G.StartNrCondMarks[1][3][7] = 1;
    dialogs.fileNames << file("a") << file("a") << file("b") << file("b igen");
    press(V75x->Button9);
    press(V75x->Button8);
    ASSERT_EQ(G.PointsConditionValues[3][5][6], 20);
    press(V75x->Button8);
    press(V75x->Button9);
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(Contents(file("b igen.V85")), b);
}

TEST_F(SystemFileWindow, CurrentUnsavedSystemIsOfferedForSavingBeforeALoad)
{
    BuildSystem();
    G.SystemCurrent = 1;
    Model().markModified();
    ScriptedDialogs dialogs;
    dialogs.answers << true;
    dialogs.fileNames << file("forst") << file("forst");
    press(V75x->Button8);
    EXPECT_EQ(dialogs.questions, QStringList{QString::fromUtf8(SaveBeforeLoadingQuestion)});
    EXPECT_TRUE(QFile::exists(file("forst.V85")));
    EXPECT_EQ(dialogs.filters.size(), 2);  // the save, then the load
    EXPECT_EQ(G.HorseGroups[3][0][7], 3);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Ja to the question before "Hämta system" or on closing runs "Spara system":
// its dialog offers the system's own file, the one it was loaded from or last
// saved to, not the last name saved (another system's), and replacing that
// file is asked about by its name. No leaves the file and keeps the system.
TEST_F(SystemFileWindow, JaShowsTheSaveDialogOfferingTheSystemsOwnFile)
{
    V75x->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(V75x));
    BuildSystem();
    Save(file("eget"));
    ClickCell(V75x->MarkGrid, "R2103");
    Save(file("annat"));
    ScriptedDialogs dialogs;
    dialogs.fileNames << file("eget.V85");
    press(V75x->Button8);
    ASSERT_EQ(G.HorseGroups[2][0][3], 0);  // "eget" is loaded
    // "Spara system" right after the load offers it; cancelled, nothing is written.
    press(V75x->Button9);
    EXPECT_EQ(dialogs.dirs.last(), file("eget.V85"));

    ClickCell(V75x->MarkGrid, "R4105");
    const QByteArray eget = Contents(file("eget.V85"));
    const QByteArray annat = Contents(file("annat.V85"));
    dialogs.dirs.clear();
    dialogs.choices << DialogProvider::Choice::Yes;
    dialogs.fileNames << file("eget.V85");  // the name as offered
    dialogs.answers << false;
    press(V75x->Button8);
    EXPECT_EQ(dialogs.questions, (QStringList{QString::fromUtf8(SaveBeforeLoadingQuestion),
                                              QString::fromUtf8("Ska systemet eget.V85 skrivas över?")}));
    EXPECT_EQ(dialogs.dirs, QStringList{file("eget.V85")});  // the save's dialog; no load follows
    EXPECT_EQ(Contents(file("eget.V85")), eget);
    EXPECT_EQ(Contents(file("annat.V85")), annat);
    EXPECT_TRUE(Model().modified());
    EXPECT_EQ(G.HorseGroups[4][0][5], 1);

    // Ja to both: the file shown is written, then the load's own dialog follows.
    QByteArray expected = SystemFileBytes(G, CurrentSystemFileWindowState());
    dialogs.questions.clear();
    dialogs.dirs.clear();
    dialogs.choices << DialogProvider::Choice::Yes;
    dialogs.fileNames << file("eget.V85") << file("annat.V85");
    dialogs.answers << true;
    press(V75x->Button8);
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_EQ(dialogs.dirs.value(0), file("eget.V85"));
    EXPECT_EQ(dialogs.dirs.size(), 2);
    EXPECT_EQ(Contents(file("eget.V85")), expected);
    EXPECT_EQ(Contents(file("annat.V85")), annat);
    EXPECT_EQ(G.HorseGroups[2][0][3], 1);  // "annat" is loaded
    EXPECT_EQ(G.HorseGroups[4][0][5], 0);

    // Closing: Ja shows the dialog offering "annat", now the system's own file.
    ClickCell(V75x->MarkGrid, "R6106");
    expected = SystemFileBytes(G, CurrentSystemFileWindowState());
    dialogs.questions.clear();
    dialogs.dirs.clear();
    dialogs.choices << DialogProvider::Choice::Yes;
    dialogs.fileNames << file("annat.V85");
    dialogs.answers << true;
    PressCloseBox(V75x);
    EXPECT_EQ(dialogs.questions, (QStringList{QString::fromUtf8(SaveBeforeClosingQuestion),
                                              QString::fromUtf8("Ska systemet annat.V85 skrivas över?")}));
    EXPECT_EQ(dialogs.dirs, QStringList{file("annat.V85")});
    EXPECT_EQ(Contents(file("annat.V85")), expected);
    EXPECT_FALSE(V75x->isVisible());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

// A system without a file gets the dialog with no name in it; a save that is
// cancelled or fails keeps the program and the system.
TEST_F(SystemFileWindow, JaOnASystemWithoutAFileAsksForItsNameAndAFailedSaveKeepsTheProgram)
{
    V75x->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(V75x));
    ClickCell(V75x->MarkGrid, "R2103");
    ScriptedDialogs dialogs;
    dialogs.choices << DialogProvider::Choice::Yes << DialogProvider::Choice::Yes;
    PressCloseBox(V75x);  // the dialog cancelled
    EXPECT_TRUE(V75x->isVisible());
    EXPECT_TRUE(Model().modified());
    EXPECT_FALSE(dialogs.dirs.value(0).endsWith(QStringLiteral(".V85"))) << dialogs.dirs.value(0).toStdString();
    dialogs.fileNames << file("ny");
    PressCloseBox(V75x);
    EXPECT_FALSE(V75x->isVisible());
    EXPECT_EQ(dialogs.filters.size(), 2);
    EXPECT_TRUE(QFile::exists(file("ny.V85")));

    // A failed save onto its file says so and the program stays.
    V75x->show();
    ClickCell(V75x->MarkGrid, "R4105");
    const QByteArray saved = Contents(file("ny.V85"));
    dialogs.choices << DialogProvider::Choice::Yes;
    dialogs.fileNames << file("ny.V85");
    FileWriter::SetFaultForTesting(FileWriter::Fault{FileWriter::Step::Rename, 0, ENOSPC});
    PressCloseBox(V75x);
    FileWriter::SetFaultForTesting(std::nullopt);
    EXPECT_EQ(dialogs.questions.last(), QString::fromUtf8("Ska systemet ny.V85 skrivas över?"));
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(V75x->isVisible());
    EXPECT_TRUE(Model().modified());
    EXPECT_EQ(Contents(file("ny.V85")), saved);
    V75x->hide();
}

}  // namespace
