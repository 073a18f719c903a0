#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "platform/Dialogs.h"
#include "platform/Screen.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"

namespace {

// While the box or dialog of `ask` waits for the user, hands it to `answer`.
template <typename Dialog>
void WhenOpen(const std::function<void(Dialog*)>& answer)
{
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(dialog);
    });
}

// A button's text as it shows, its underlined letter's mark left out.
QString Shown(const QAbstractButton* b) { return QString(b->text()).remove(QLatin1Char('&')); }

QStringList ButtonTexts(QMessageBox* box)
{
    QStringList texts;
    for (QAbstractButton* b : box->buttons())
        texts << Shown(b);
    texts.sort();
    return texts;
}

QAbstractButton* ButtonNamed(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons())
        if (Shown(b) == text)
            return b;
    return nullptr;
}

}  // namespace

TEST(QtDialogs, QuestionsAndMessagesHaveSwedishButtons)
{
    QtDialogProvider dialogs;
    for (const bool yes : {true, false}) {
        QStringList shown;
        WhenOpen<QMessageBox>([&](QMessageBox* box) {
            shown = ButtonTexts(box);
            ClickAt(ButtonNamed(box, yes ? QStringLiteral("Ja") : QStringLiteral("Nej")));
        });
        EXPECT_EQ(dialogs.askYesNo(QStringLiteral("Ska filen a.V85 skrivas över?")), yes);
        EXPECT_EQ(shown, (QStringList{"Ja", "Nej"}));
    }
    QStringList shown;
    WhenOpen<QMessageBox>([&](QMessageBox* box) {
        shown = ButtonTexts(box);
        ClickAt(box->buttons().value(0));
    });
    dialogs.showMessage(QStringLiteral("Det finns inga kuponger."));
    EXPECT_EQ(shown, QStringList{"OK"});
}

TEST(QtDialogs, AWarningQuestionToldApartFromClosingIt)
{
    QtDialogProvider dialogs;
    using Answer = DialogProvider::Answer;
    const struct {
        const char* press;  // a button's text; nullptr: Esc
        Answer answer;
    } cases[] = {{"Ja", Answer::Yes}, {"Nej", Answer::No}, {nullptr, Answer::Closed}};
    for (const auto& c : cases) {
        QStringList shown;
        WhenOpen<QMessageBox>([&](QMessageBox* box) {
            for (QAbstractButton* b : box->buttons())
                if (b->isVisible())
                    shown << Shown(b);
            shown.sort();
            if (c.press)
                ClickAt(ButtonNamed(box, QString::fromUtf8(c.press)));
            else
                PressKey(box, Qt::Key_Escape);
        });
        EXPECT_EQ(dialogs.askWarningYesNo(QStringLiteral("Är din webbläsare Chrome?")), c.answer);
        EXPECT_EQ(shown, (QStringList{"Ja", "Nej"}));
    }
}

TEST(QtDialogs, AQuestionWithAvbrytTakesEscAndClosingTheBoxAsAvbryt)
{
    QtDialogProvider dialogs;
    using Choice = DialogProvider::Choice;
    const struct {
        const char* what;
        std::function<void(QMessageBox*)> act;
        Choice choice;
    } cases[] = {
        {"Ja", [](QMessageBox* box) { ClickAt(ButtonNamed(box, QStringLiteral("Ja"))); }, Choice::Yes},
        {"Nej", [](QMessageBox* box) { ClickAt(ButtonNamed(box, QStringLiteral("Nej"))); }, Choice::No},
        {"Avbryt", [](QMessageBox* box) { ClickAt(ButtonNamed(box, QStringLiteral("Avbryt"))); }, Choice::Cancel},
        {"Esc", [](QMessageBox* box) { PressKey(box, Qt::Key_Escape); }, Choice::Cancel},
        {"closed", [](QMessageBox* box) { box->close(); }, Choice::Cancel},
    };
    for (const auto& c : cases) {
        QStringList shown;
        bool stillOpen = false;
        WhenOpen<QMessageBox>([&](QMessageBox* box) {
            shown = ButtonTexts(box);
            c.act(box);
            // A box that refused to close would hang the test.
            stillOpen = box->isVisible();
            if (stillOpen)
                box->done(QMessageBox::Yes);
        });
        EXPECT_EQ(dialogs.askYesNoCancel(QStringLiteral("Ska systemet sparas innan programmet stängs?")), c.choice)
            << c.what;
        EXPECT_FALSE(stillOpen) << c.what;
        EXPECT_EQ(shown, (QStringList{"Avbryt", "Ja", "Nej"})) << c.what;
    }
}

// Alt and the underlined letter answer the questions, as on the desktop's own:
// J for Ja, N for Nej, A for Avbryt, whichever button is the default.
TEST(QtDialogs, AltAndTheUnderlinedLetterAnswerTheQuestions)
{
    QtDialogProvider dialogs;
    using Answer = DialogProvider::Answer;
    using Choice = DialogProvider::Choice;
    const QString question = QStringLiteral("Ska systemet sparas innan programmet stängs?");
    const struct {
        const char* what;
        Qt::Key key;
        std::function<int()> ask;  // the answer, as a number to compare
        int answer;
        QStringList underlined;  // the buttons' letters, each after its "&"
    } cases[] = {
        {"Ja", Qt::Key_J, [&] { return int(dialogs.askYesNo(question)); }, 1, {"&Ja", "&Nej"}},
        {"Nej", Qt::Key_N, [&] { return int(dialogs.askYesNo(question)); }, 0, {"&Ja", "&Nej"}},
        {"Ja, Nej the default", Qt::Key_J, [&] { return int(dialogs.askYesNoDefaultNo(question)); }, 1,
         {"&Ja", "&Nej"}},
        {"warning, Ja", Qt::Key_J, [&] { return int(dialogs.askWarningYesNo(question)); }, int(Answer::Yes),
         {"&Ja", "&Nej"}},
        {"warning, Nej", Qt::Key_N, [&] { return int(dialogs.askWarningYesNo(question)); }, int(Answer::No),
         {"&Ja", "&Nej"}},
        {"Ja of three", Qt::Key_J, [&] { return int(dialogs.askYesNoCancel(question)); }, int(Choice::Yes),
         {"&Avbryt", "&Ja", "&Nej"}},
        {"Nej of three", Qt::Key_N, [&] { return int(dialogs.askYesNoCancel(question)); }, int(Choice::No),
         {"&Avbryt", "&Ja", "&Nej"}},
        {"Avbryt", Qt::Key_A, [&] { return int(dialogs.askYesNoCancel(question)); }, int(Choice::Cancel),
         {"&Avbryt", "&Ja", "&Nej"}},
    };
    for (const auto& c : cases) {
        QStringList underlined;
        bool stillOpen = false;
        WhenOpen<QMessageBox>([&](QMessageBox* box) {
            for (QAbstractButton* b : box->buttons())
                if (b->isVisible())
                    underlined << b->text();
            underlined.sort();
            // The user presses once the box is in front.
            EXPECT_TRUE(QTest::qWaitForWindowActive(box)) << c.what;
            PressKey(box, c.key, Qt::AltModifier);
            // The button shows itself pressed a moment before it answers; a
            // box the keys did not answer would hang the test.
            stillOpen = !QTest::qWaitFor([box] { return !box->isVisible(); }, 10000);
            if (stillOpen)
                box->done(QMessageBox::Escape);
        });
        EXPECT_EQ(c.ask(), c.answer) << c.what;
        EXPECT_FALSE(stillOpen) << c.what;
        EXPECT_EQ(underlined, c.underlined) << c.what;
    }
}

TEST(QtDialogs, FileDialogsSpeakSwedish)
{
    QtDialogProvider dialogs;
    for (const bool save : {false, true}) {
        QString accept, reject, name;
        WhenOpen<QFileDialog>([&](QFileDialog* d) {
            accept = d->labelText(QFileDialog::Accept);
            reject = d->labelText(QFileDialog::Reject);
            name = d->labelText(QFileDialog::FileName);
            d->reject();
        });
        const QString file = save ? dialogs.getSaveFileName({}, {}, QStringLiteral("ATG-fil (*.xml)|*.xml"))
                                  : dialogs.getOpenFileName({}, {}, QStringLiteral("Valdra för V85 (*.V85)|*.V85"));
        EXPECT_TRUE(file.isEmpty());  // cancelled
        EXPECT_EQ(accept, save ? QStringLiteral("Spara") : QStringLiteral("Öppna"));
        EXPECT_EQ(reject, QStringLiteral("Avbryt"));
        EXPECT_EQ(name, QStringLiteral("Filnamn:"));
    }
}

// Qt's own dialogs (file, print, font) take their texts from Qt's Swedish
// catalogue, which the project's scripts install; the standard buttons that it
// leaves in English are Swedish too.
TEST(QtDialogs, QtsOwnDialogsGetTheirSwedishTexts)
{
    ASSERT_TRUE(InstallSwedishTexts());
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Öppna"));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Skriv ut"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Avbryt"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Avbryt"));
}

// Enter answers what the default button says: Nej on a question whether to
// replace a file, which the user then keeps; Ja on the other questions.
TEST(QtDialogs, EnterAnswersNejWhereAFileWouldBeReplaced)
{
    QtDialogProvider dialogs;
    const struct {
        const char* what;
        std::function<bool()> ask;
        bool enter;
    } cases[] = {
        {"replace", [&] { return dialogs.askYesNoDefaultNo(QStringLiteral("Ska filen a.V85 skrivas över?")); }, false},
        {"other", [&] { return dialogs.askYesNo(QStringLiteral("Kupongerna raderas. Är det OK?    ")); }, true},
    };
    for (const auto& c : cases) {
        bool stillOpen = false;
        WhenOpen<QMessageBox>([&](QMessageBox* box) {
            PressKey(box, Qt::Key_Return);
            stillOpen = box->isVisible();
            if (stillOpen)
                box->done(QMessageBox::Cancel);
        });
        EXPECT_EQ(c.ask(), c.enter) << c.what;
        EXPECT_FALSE(stillOpen) << c.what;
    }
}

// Every question whether to replace a file is asked with Nej as its default
// button, in either wording; nothing is asked where no file is.
TEST(Dialogs, TheQuestionWhetherToReplaceAFileHasNejAsItsDefault)
{
    QTemporaryDir dir;
    const QString there = dir.filePath(QStringLiteral("forra.V85"));
    QFile file(there);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ScriptedDialogs dialogs;
    dialogs.defaultAnswer = false;
    EXPECT_FALSE(MaySaveOnto(there));
    EXPECT_FALSE(MaySaveOnto(there, QStringLiteral("Ska systemet %1 skrivas över?")));
    EXPECT_TRUE(MaySaveOnto(dir.filePath(QStringLiteral("ny.V85"))));
    EXPECT_EQ(dialogs.questionsDefaultNo, (QStringList{QStringLiteral("Ska filen forra.V85 skrivas över?"),
                                                       QStringLiteral("Ska systemet forra.V85 skrivas över?")}));
    EXPECT_EQ(dialogs.questions, dialogs.questionsDefaultNo);
}

// A message naming a long file shows all of it, its extension too, inside its
// screen: the box wraps a name with no blank in it, between whole characters.
TEST(QtDialogs, AMessageNamingALongFileShowsItsEnd)
{
    QtDialogProvider dialogs;
    const QString accented = QStringLiteral("a\u0308");  // "ä" written as "a" and its dots
    const QString horseAndFlag = QStringLiteral("\U0001F40E\U0001F1F8\U0001F1EA");
    const QString name = QStringLiteral("/home/spelare/Dokument/") + QString(160, QLatin1Char('v')) +
                         accented.repeated(40) + horseAndFlag.repeated(20) + QStringLiteral(".V85");
    for (const QString& text : {QStringLiteral("Filen ") + name + QStringLiteral(" finns ej."), name}) {
        QString shown;
        bool whole = false, onScreen = false;
        WhenOpen<QMessageBox>([&](QMessageBox* box) {
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            shown = label->text();
            // No word of it is wider than the label shows.
            whole = label->minimumSizeHint().width() <= label->width();
            onScreen = ScreenOf(box).available.contains(OuterRect(box));
            ClickAt(box->button(QMessageBox::Ok));
        });
        dialogs.showMessage(text);
        EXPECT_TRUE(whole);
        EXPECT_TRUE(onScreen);
        EXPECT_FALSE(shown.contains(QStringLiteral("\u200B\u0308")));
        EXPECT_FALSE(shown.contains(QStringLiteral("\U0001F1F8\u200B\U0001F1EA")));
        EXPECT_EQ(shown.remove(QChar(0x200B)), text);
    }
}

// The user may select a box's text and copy it: the copy holds the name as it
// is, without the invisible spaces that let the box wrap it.
TEST(QtDialogs, TheCopyOfAWrappedNameIsTheName)
{
    QtDialogProvider dialogs;
    const QString name = QStringLiteral("/home/spelare/Dokument/") + QString(120, QLatin1Char('v')) + QStringLiteral(".V85");
    QGuiApplication::clipboard()->clear();
    WhenOpen<QMessageBox>([&](QMessageBox* box) {
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        // Drag across the whole text, then Ctrl+C.
        const QPoint to(label->width() - 1, label->height() - 1);
        PressAt(label, QPoint(1, 1));
        MoveMouseTo(label, to);
        ReleaseAt(label, to);
        PressKey(box, Qt::Key_C, Qt::ControlModifier);
        ClickAt(box->button(QMessageBox::Ok));
    });
    dialogs.showMessage(name);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), name);
}
