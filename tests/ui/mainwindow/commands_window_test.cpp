/*
 * Drives the main window's buttons, switch boxes, labels and edits, and checks the shared data,
 * the model and the windows they open. The fixture resets shared data, shows the main window,
 * clears its four switches, plants a known summary, and afterwards hides every other window.
 * ScriptedDialogs records messages and questions and answers them from a queue. RecordingDesktop
 * and ImmediateHttp take the place of the browser and the network. Saving and loading go through
 * routines set with SetSystemFileRoutines, so tests can see the order of calls and the modified
 * flag each leaves. The summary label turning "x" marks the results as stale.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTest>
#include <QTimer>

#include <functional>

#include "conditions/TRadvillkor.h"
#include "conditions/Tovrigavillkor.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "core/TextFile.h"
#include "grading/TRetta2.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/TATGBrowser.h"
#include "mainwindow/TInformation.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "output/TATGFilform.h"
#include "output/TFyllikup.h"
#include "output/TSkriva.h"
#include "platform/Desktop.h"
#include "platform/Http.h"
#include "points/TChansvillkor.h"
#include "points/TInfoutd.h"
#include "points/TUtdelningen.h"
#include "startlists/TData.h"
#include "support/AppWindows.h"
#include "support/ImmediateHttp.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"

namespace {

// Records every address it is asked to open and answers with opens. It unregisters itself on
// destruction, so it must live through the press it serves.
class RecordingDesktop : public DesktopProvider {
public:
    RecordingDesktop() { SetDesktopProvider(this); }
    ~RecordingDesktop() override { SetDesktopProvider(nullptr); }
    QString clipboardText() override { return {}; }
    void setClipboardText(const QString&) override {}
    bool openWebAddress(const QString& url) override
    {
        opened << url;
        return opens;
    }
    QStringList opened;
    bool opens = true;  // false: no browser took the address
};

class MainCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedData();
        V75x->show();
        // Ticked boxes are cleared first and the summary is planted after, because clearing a
        // ticked box turns the summary into "x".
        for (QCheckBox* box : switches())
            box->setChecked(false);
        V75x->LabelRadantal->setText(summary);
        // Empty routines make sure no lambda left by an earlier test, capturing its finished
        // locals, runs on a press.
        SetSystemFileRoutines({});
    }
    void TearDown() override
    {
        SetSystemFileRoutines({});
        // The main window stays shown; every other window is closed so the next case starts
        // without them.
        for (const WindowEntry& w : AllWindows())
            if (w.window != V75x)
                w.window->hide();
    }
    static QList<QCheckBox*> switches()
    {
        return {V75x->VlkstartnrJA, V75x->VlkvinstchJA, V75x->CBUtdelning, V75x->Vlkovrigt};
    }
    static void press(QPushButton* b) { ClickAt(b); }
    // A built, saved system that the switches must leave in place.
    static void builtSystem()
    {
        G.RowCount = 12;
        G.CouponCount = 3;
        G.SystemExists = 1;
        Model().setModified(false);
        G.SystemCurrent = 1;
        G.HorseSharesShown = 1;
    }
    // Gives horse 3 a percent of 40 in every race except race, which gets 0. Race 0 matches none,
    // so betPercentsInEveryRaceBut(0) leaves every race percented.
    static void betPercentsInEveryRaceBut(int race)
    {
        for (int r = 1; r <= Races; ++r)
            G.BetPercent[r][3] = r == race ? 0 : 40;
    }

    const QString summary = QStringLiteral("12 rader, 3 kup.   6,00 kr");
    ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(MainCommands, ChecksBeforeOpeningAWindow)
{
    struct Case {
        const char* what;
        QPushButton* button;
        std::function<void()> arrange;
        QWidget* window;      // opened when the check passes
        const char* message;  // shown when it fails, else nullptr
    };
    const Case cases[] = {
        {"ATG file without rows", V75x->LATGfil, [] { G.CouponCount = 3; }, ATGFilform, "System saknas."},
        {"ATG file", V75x->LATGfil, [] { G.RowCount = 1; }, ATGFilform, nullptr},
        {"paper coupons without coupons", V75x->Button11, [] { G.RowCount = 5; }, Fyllikup,
         "Det finns inga kuponger."},
        {"paper coupons, system dropped by a mark change", V75x->Button11,
         [] {
             G.CouponCount = 2;
             G.SystemExists = 0;
         },
         Fyllikup, nullptr},
        {"grading without rows", V75x->Button5, [] { G.CouponCount = 3; }, Retta2,
         "Det finns inget system att rätta."},
        {"grading", V75x->Button5, [] { G.RowCount = 7; }, Retta2, nullptr},
        {"print window", V75x->Button26, [] {}, Skriva, nullptr},
        {"payout distribution, race 8 without percentages", V75x->Button3, [] { betPercentsInEveryRaceBut(8); },
         Utdelningen, "Streckfördelningen saknas. Hämta in startlistorna."},
        {"payout distribution", V75x->Button3, [] { betPercentsInEveryRaceBut(0); }, Utdelningen, nullptr},
        {"payout interval, race 1 without percentages", V75x->Button7, [] { betPercentsInEveryRaceBut(1); }, Infoutd,
         "Streckfördelningen saknas."},
        {"payout interval", V75x->Button7, [] { betPercentsInEveryRaceBut(0); }, Infoutd, nullptr},
    };
    for (const Case& c : cases) {
        // Runs the fixture again for each case. The TearDown at the end of the loop closes the
        // window that case opened.
        SetUp();
        dialogs.messages.clear();
        // Non-default values show whether a press rewrites them. BetPercentLoaded = 7 can only end
        // at 0 or 1 if the press set it.
        G.Graded = 1;
        G.BetPercentLoaded = 7;
        c.arrange();
        press(c.button);
        if (c.message) {
            EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8(c.message)}) << c.what;
            EXPECT_FALSE(c.window->isVisible()) << c.what;
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty()) << c.what;
            EXPECT_TRUE(c.window->isVisible()) << c.what;
            EXPECT_FALSE(c.window->isModal()) << c.what;
        }
        if (c.button == V75x->Button5) {  // grading clears its flag also when it refuses
            EXPECT_EQ(G.Graded, 0) << c.what;
        }
        if (c.button == V75x->Button3 || c.button == V75x->Button7) {
            EXPECT_EQ(G.BetPercentLoaded, c.message ? 0 : 1) << c.what;
        }
        if (c.button == V75x->Button7) {  // the payout switch is ticked only when the window opens
            EXPECT_EQ(V75x->CBUtdelning->isChecked(), c.message == nullptr) << c.what;
        }
        TearDown();
    }
}

TEST_F(MainCommands, EverySwitchChangeMakesTheResultsStaleButKeepsTheSystem)
{
    // After SetUp every box is clear, so ticking and then clearing are both real changes.
    for (QCheckBox* box : switches()) {
        for (bool ticked : {true, false}) {
            builtSystem();
            V75x->LabelRadantal->setText(summary);
            box->setChecked(ticked);  // by code runs the handler as a click does
            // The "x" means the results no longer match the marks.
            EXPECT_EQ(V75x->LabelRadantal->text(), "x") << box->objectName().toStdString() << ticked;
            EXPECT_TRUE(Model().modified());
            EXPECT_EQ(G.SystemCurrent, 0);
            EXPECT_EQ(G.HorseSharesShown, 0);
            EXPECT_EQ(G.SystemExists, 1);
            EXPECT_EQ(G.RowCount, 12);
            EXPECT_EQ(G.CouponCount, 3);
        }
    }
    // Setting a box to the state it has runs nothing.
    builtSystem();
    V75x->LabelRadantal->setText(summary);
    // The box is already clear after the loop's last step.
    V75x->Vlkovrigt->setChecked(false);
    EXPECT_EQ(V75x->LabelRadantal->text(), summary);
    EXPECT_FALSE(Model().modified());
}

TEST_F(MainCommands, TheSwitchBoxesAreViewsOfTheModel)
{
    const std::pair<QCheckBox*, ConditionSwitch> views[] = {{V75x->VlkstartnrJA, ConditionSwitch::StartNr},
                                                           {V75x->VlkvinstchJA, ConditionSwitch::Points},
                                                           {V75x->CBUtdelning, ConditionSwitch::Payout},
                                                           {V75x->Vlkovrigt, ConditionSwitch::Other}};
    for (const auto& [box, which] : views) {
        const std::string name = box->objectName().toStdString();
        // Every other switch is off here, because each round ends by switching its own one off
        // through the model.
        ClickAt(box);  // a press writes through the model
        EXPECT_TRUE(Model().switchOn(which)) << name;
        for (const auto& [otherBox, other] : views)
            EXPECT_EQ(Model().switchOn(other), other == which) << name;

        // A change of the model by code: the box follows and the results are stale.
        builtSystem();
        V75x->LabelRadantal->setText(summary);
        Model().setSwitch(which, false);
        EXPECT_FALSE(box->isChecked()) << name;
        EXPECT_EQ(V75x->LabelRadantal->text(), "x") << name;
        EXPECT_TRUE(Model().modified()) << name;
    }
}

TEST_F(MainCommands, EachResultLabelShowsItsTextOfTheModel)
{
    const std::pair<MainText, QLabel*> views[] = {
        {MainText::RowSummary, V75x->LabelRadantal},    {MainText::SingleCouponRows, V75x->Maxrader},
        {MainText::HorseCount, V75x->Antalkusar},       {MainText::UsedConditions, V75x->Labelantalvlk},
        {MainText::StartNrConditions, V75x->Lsnvlk},    {MainText::PointsConditions, V75x->Lvchvlk},
        {MainText::ReserveLetter, V75x->LabelRes},
    };
    // The current texts are kept and written back at the end, so later tests see them unchanged.
    QStringList before;
    for (const auto& [which, label] : views)
        before << Model().text(which);
    for (const auto& [which, label] : views) {
        // The text is built from the enum's integer value. The EXPECT_NE below checks that no
        // other label takes it.
        const QString text = QStringLiteral("T%1").arg(static_cast<int>(which));
        Model().setText(which, text);
        EXPECT_EQ(label->text(), text) << label->objectName().toStdString();
        for (const auto& [other, otherLabel] : views) {
            if (other != which) {
                EXPECT_NE(otherLabel->text(), text) << otherLabel->objectName().toStdString();
            }
        }
        // Writing the label directly makes it differ from the model. Setting the unchanged model
        // text must still rewrite the label.
        label->setText(QStringLiteral("annat"));
        Model().setText(which, text);  // the same text again still reaches the label
        EXPECT_EQ(label->text(), text) << label->objectName().toStdString();
    }
    for (int i = 0; i < before.size(); ++i)
        Model().setText(views[i].first, before[i]);
}

TEST_F(MainCommands, EditorButtonsTickTheirSwitchFirst)
{
    struct Case {
        QPushButton* button;
        QCheckBox* box;
        QWidget* editor;
    };
    const Case cases[] = {
        {V75x->Button16, V75x->VlkstartnrJA, Radvillkor},
        {V75x->Button14, V75x->VlkvinstchJA, Chansvillkor},
        {V75x->Button17, V75x->Vlkovrigt, ovrigavillkor},
    };
    for (const Case& c : cases) {
        const std::string name = c.button->text().toStdString();
        // The box is clear from SetUp on the first press, so that press must tick it and make the
        // results stale.
        builtSystem();
        V75x->LabelRadantal->setText(summary);
        press(c.button);
        EXPECT_TRUE(c.box->isChecked()) << name;
        EXPECT_EQ(V75x->LabelRadantal->text(), "x") << name;
        EXPECT_TRUE(c.editor->isVisible()) << name;
        EXPECT_FALSE(c.editor->isModal()) << name;

        // Already ticked: the editor opens and the results stay.
        c.editor->hide();
        builtSystem();
        V75x->LabelRadantal->setText(summary);
        press(c.button);
        EXPECT_TRUE(c.editor->isVisible()) << name;
        EXPECT_EQ(V75x->LabelRadantal->text(), summary) << name;
        EXPECT_FALSE(Model().modified()) << name;
    }
}

TEST_F(MainCommands, NameAndDateFollowTheirEdits)
{
    // Typed keys and a direct insert both must reach G.SystemName.
    TypeInto(V75x->Namn, "Solvalla ");
    V75x->Namn->insert(QString::fromUtf8("lördag"));
    EXPECT_EQ(G.SystemName, QString::fromUtf8("Solvalla lördag"));
    V75x->Namn->clear();
    EXPECT_EQ(G.SystemName, "");
    // Of 30 typed nines, only 25 reach G.SystemDate.
    TypeInto(V75x->Datum, QString(30, '9'));
    EXPECT_EQ(G.SystemDate, QString(25, '9'));
    // Cleared so the date does not leak into later tests.
    V75x->Datum->clear();
}

TEST_F(MainCommands, StartListsOpenTheHelpSheetInFrontWhenTheSettingSaysSo)
{
    Config.ShowStartListAtStart = 1;
    press(V75x->Button2);
    EXPECT_TRUE(ATGBrowser->isVisible());
    // The help sheet must stay above the start-list window opened with it.
    EXPECT_TRUE(ATGBrowser->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(Data->isVisible());
    EXPECT_FALSE(Data->isModal());

    ATGBrowser->hide();
    Data->hide();
    Config.ShowStartListAtStart = 0;
    press(V75x->Button2);
    EXPECT_FALSE(ATGBrowser->isVisible());
    EXPECT_TRUE(Data->isVisible());
    EXPECT_FALSE(Data->CBStartruta->isChecked());
    QStringList lines;
    // After the press with the setting at 0, the file holds the single line the check expects.
    ASSERT_TRUE(TextFile::Read(Config.DataFolder + "Startruta.txt", FileReader::AnySize, lines));
    EXPECT_EQ(lines, QStringList{"Visa ej ruta."});
    // The box writes the setting back for the tests that follow.
    Data->CBStartruta->setChecked(true);
    Data->hide();
}

TEST_F(MainCommands, GuideOpensModally)
{
    bool seenModal = false;
    // A zero timer runs inside the modal run the press starts. It sees the guide while it is open,
    // and its click ends the run so the press returns.
    QTimer::singleShot(0, [&] {
        seenModal = Information->isVisible() && Information->isModal();
        ClickAt(Information->Button1);
    });
    press(V75x->Button1);
    EXPECT_TRUE(seenModal);
    EXPECT_FALSE(Information->isVisible());
}

// The button opens the site that "Webbplats.txt" names, and says why when it cannot.
TEST_F(MainCommands, WebSiteButtonOpensTheSiteOfTheSetting)
{
    // The message names the settings file with the platform's own path separators.
    const QString noAddress = "Ingen adress till webbplatsen är inställd. Skriv adressen på första raden i filen " +
                              QDir::toNativeSeparators(Config.DataFolder + "Webbplats.txt") + ".";
    const struct {
        QString setting;  // null: no file
        bool browser;
        QString caption;
        QStringList opened;
        QStringList messages;
    } cases[] = {
        {QString(), true, "Webbplats", {}, {noAddress}},
        {"https://www.valdra.se", true, "valdra.se", {"https://www.valdra.se"}, {}},
        {"www.valdra.se/v85", true, "valdra.se/v85", {"https://www.valdra.se/v85"}, {}},
        {"https://www.valdra.se", false, "valdra.se", {"https://www.valdra.se"},
         {"Det finns ingen webbläsare som kunde öppna https://www.valdra.se."}},
        {"file:///etc/passwd", true, "/etc/passwd", {},
         {"Adressen file:///etc/passwd i filen Webbplats.txt är ingen webbadress. Den ska börja med https:// "
          "eller http://."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        // The main window reads the setting only when shown, hence the hide and show.
        WriteWebSiteSetting(c.setting);
        // The main window reads the setting when it is shown.
        V75x->hide();
        V75x->show();
        EXPECT_EQ(V75x->Button28->text(), c.caption);
        // Registered anew for each case and removed when the case's scope ends.
        RecordingDesktop desktop;
        desktop.opens = c.browser;
        dialogs.messages.clear();
        press(V75x->Button28);
        EXPECT_EQ(desktop.opened, c.opened);
        EXPECT_EQ(dialogs.messages, c.messages);
    }
    // Restores the setting the other tests expect.
    WriteWebSiteSetting(TestWebSite);
    V75x->hide();
}

TEST_F(MainCommands, SaveAndLoadRunTheSystemFileRoutines)
{
    QStringList calls;
    // Clears the modified flag, as a completed save does, so the load checks below start from a
    // known state.
    SetSystemFileRoutines({[&] {
                               calls << "save";
                               Model().setModified(false);
                           },
                           [&] { calls << "load"; }});
    press(V75x->Button9);
    EXPECT_EQ(calls, QStringList{"save"});

    // A modified system: the question comes before the load.
    struct Case {
        bool answer;
        bool saveSucceeds;
        QStringList calls;
    };
    // Ja runs "Spara system", with its dialog.
    const Case cases[] = {
        {false, true, {"load"}},
        {true, true, {"save", "load"}},
        {true, false, {"save"}},  // a cancelled save keeps the system and loads nothing
    };
    for (const Case& c : cases) {
        calls.clear();
        dialogs.questions.clear();
        // The answer is queued before the press that asks for it.
        dialogs.answers.enqueue(c.answer);
        Model().markModified();
        SetSystemFileRoutines({.save =
                                   [&] {
                                       calls << "save";
                                       // A save is judged by the modified flag it leaves. A set
                                       // flag counts as cancelled, so the load does not run.
                                       Model().setModified(!c.saveSucceeds);
                                   },
                               .load = [&] { calls << "load"; }});
        // Button8 loads a system and asks first when the system is modified.
        press(V75x->Button8);
        EXPECT_EQ(dialogs.questions, QStringList{QString::fromUtf8(SaveBeforeLoadingQuestion)});
        EXPECT_EQ(calls, c.calls) << c.answer << c.saveSucceeds;
    }

    // A system with nothing changed since its save or load loads without a question.
    calls.clear();
    dialogs.questions.clear();
    Model().setModified(false);
    press(V75x->Button8);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(calls, QStringList{"load"});
}

TEST_F(MainCommands, ClosingOffersToSaveAModifiedSystem)
{
    struct Case {
        const char* what;
        bool modified;
        bool answer, saveSucceeds;
        bool asked, closes;
    };
    const Case cases[] = {
        {"modified, No", true, false, false, true, true},
        {"modified, Yes, saved", true, true, true, true, true},
        {"modified, Yes, save cancelled", true, true, false, true, false},
        {"nothing changed since the save or the load", false, true, true, false, true},
    };
    for (const Case& c : cases) {
        // Shown again each case, because a case that closes hides the window.
        V75x->show();
        dialogs.questions.clear();
        dialogs.answers.enqueue(c.answer);
        Model().setModified(c.modified);
        int saves = 0;
        SetSystemFileRoutines({.save =
                                   [&] {
                                       ++saves;
                                       Model().setModified(!c.saveSucceeds);
                                   },
                               .load = {}});
        // close() returns whether the window accepted closing.
        EXPECT_EQ(V75x->close(), c.closes) << c.what;
        EXPECT_EQ(V75x->isVisible(), !c.closes) << c.what;
        EXPECT_EQ(dialogs.questions.size(), c.asked ? 1 : 0) << c.what;
        if (c.asked) {
            EXPECT_EQ(dialogs.questions[0], QString::fromUtf8(SaveBeforeClosingQuestion)) << c.what;
        }
        EXPECT_EQ(saves, c.asked && c.answer ? 1 : 0) << c.what;
        // Clears any answer that was not used, as in the case with no question, so it cannot
        // answer a later case.
        dialogs.answers.clear();
    }
    V75x->hide();
}

// The program's own Ja / Nej / Avbryt box, with every other dialog scripted.
class RealSaveQuestion : public ScriptedDialogs {
public:
    // Records the question, then shows the real Qt box, so the test must answer it by a button, a
    // key or a close.
    Choice askYesNoCancel(const QString& text) override
    {
        questions << text;
        return QtDialogProvider().askYesNoCancel(text);
    }
};

QAbstractButton* BoxButton(QMessageBox* box, const char* text)
{
    // Button texts are compared with the '&' shortcut marker removed. nullptr is returned when no
    // button matches.
    for (QAbstractButton* b : box->buttons())
        if (QString(b->text()).remove(QLatin1Char('&')) == QString::fromUtf8(text))
            return b;
    return nullptr;
}

// Closing the program and "Hämta system" over an unsaved system: only Ja and
// Nej go on; Avbryt, Esc and a box closed unanswered save, load and close nothing.
TEST_F(MainCommands, SaveQuestionsKeepTheSystemOnAvbrytEscAndAClosedBox)
{
    RealSaveQuestion real;  // over the fixture's stand-in for the whole test
    const struct {
        const char* what;
        std::function<void(QMessageBox*)> act;
        bool saves, goesOn;
    } answers[] = {
        {"Ja", [](QMessageBox* box) { ClickAt(BoxButton(box, "Ja")); }, true, true},
        {"Nej", [](QMessageBox* box) { ClickAt(BoxButton(box, "Nej")); }, false, true},
        {"Avbryt", [](QMessageBox* box) { ClickAt(BoxButton(box, "Avbryt")); }, false, false},
        {"Esc", [](QMessageBox* box) { PressKey(box, Qt::Key_Escape); }, false, false},
        {"box closed", [](QMessageBox* box) { box->close(); }, false, false},
    };
    for (const bool closing : {true, false}) {
        for (const auto& a : answers) {
            const std::string what = std::string(closing ? "closing, " : "loading, ") + a.what;
            V75x->show();
            real.questions.clear();
            Model().markModified();
            int saves = 0, loads = 0;
            SetSystemFileRoutines({.save =
                                       [&] {
                                           ++saves;
                                           Model().setModified(false);
                                       },
                                   .load = [&] { ++loads; }});
            bool answered = false;
            // The zero timer fires inside the box's modal loop and finds the box as the active
            // modal widget.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                answered = true;
                a.act(box);
                if (box->isVisible())  // a box that stays would hang the test
                    box->done(QMessageBox::Cancel);
            });
            if (closing)
                V75x->close();
            else
                ClickAt(V75x->Button8);
            EXPECT_TRUE(answered) << what;
            EXPECT_EQ(real.questions, QStringList{QString::fromUtf8(closing ? SaveBeforeClosingQuestion
                                                                             : SaveBeforeLoadingQuestion)})
                << what;
            EXPECT_EQ(saves, a.saves ? 1 : 0) << what;
            if (closing)
                EXPECT_EQ(V75x->isVisible(), !a.goesOn) << what;
            else
                EXPECT_EQ(loads, a.goesOn ? 1 : 0) << what;
            // Modified stays set unless the save ran, because only the save routine clears it.
            EXPECT_EQ(Model().modified(), !a.saves) << what;
        }
    }
    V75x->hide();
}

TEST_F(MainCommands, ShowingTheMainWindowChecksTheVersionNote)
{
    // Answers every request at once with this note text.
    ImmediateHttp note(QByteArray("Version 2.5 finns nu."));

    V75x->hide();
    V75x->show();  // the test windows are offline
    // Offline, the version label stays shown and no notice is counted.
    EXPECT_TRUE(V75x->LabelVersionskoll->isVisible());
    EXPECT_EQ(Config.VersionNoticeCount, 0);
    V75x->hide();

    // The offline provider is restored right after the show, so only this one showing sees the
    // note.
    HttpProvider* offline = &Http();
    SetHttpProvider(&note);
    V75x->show();
    SetHttpProvider(offline);
    EXPECT_FALSE(V75x->LabelVersionskoll->isVisible());
    EXPECT_EQ(dialogs.messages, QStringList{"Version 2.5 finns nu."});
    EXPECT_EQ(Config.VersionNoticeCount, 1);
    V75x->hide();
}

TEST_F(MainCommands, RestoringTheMinimisedWindowIsNoNewShowing)
{
    // Counts the requests made while it is the provider.
    ImmediateHttp http;

    HttpProvider* offline = &Http();
    SetHttpProvider(&http);
    V75x->hide();
    V75x->show();
    EXPECT_EQ(http.requests, 1);

    // The start-list import has put the race day into the caption; the window
    // system shows the window again when the user restores it from the task bar.
    V75x->setWindowTitle(QString::fromUtf8("Valdra för V85 2.4          Solvalla"));
    // Marked spontaneous, as when the window system restores the window. The request count staying
    // at 1 and the unchanged caption show this is not handled as a new showing.
    QShowEvent restored;
    QSpontaneKeyEvent::setSpontaneous(&restored);
    qApp->notify(V75x, &restored);  // as the window system delivers it
    SetHttpProvider(offline);
    EXPECT_EQ(http.requests, 1);
    EXPECT_EQ(V75x->windowTitle().toStdString(), "Valdra för V85 2.4          Solvalla");
    V75x->hide();
}
