// A name chosen in a file dialog is used whole, however long its folder and
// its own name are: the file lies in the chosen folder under the chosen name
// with its extension, and reads back from there. A name the file system
// refuses is called too long, naming the file, and nothing is written anywhere.
// Only a real extension is set, the same way for every kind of file: one that
// is the kind's own in another case is kept as typed, and whatever else
// follows a dot ("14.12", "v.12b", "x.ÅÄÖ") is part of the name.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <optional>

#include "core/CouponCell.h"
#include "core/FileReader.h"
#include "core/FileWriter.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "grading/TEkonomi.h"
#include "grading/TRetta2.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "output/SystemFileCommands.h"
#include "output/TATGFilform.h"
#include "output/TKommentar.h"
#include "output/TSkriva.h"
#include "platform/Printer.h"
#include "points/PointsFile.h"
#include "points/TChansvillkor.h"
#include "startlists/TData.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"
#include "widgets/TextMemo.h"

namespace {

class WholePaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedData();
        // Settings files saved along with a file (the comment's font) go elsewhere.
        settings.emplace(data.path() + QLatin1Char('/'));
        SystemFileDialogs() = {};
        // Coupons of one row each, horse k in every race: a system to print and bet.
        for (int k = 1; k <= 2; ++k)
            for (int r = 1; r <= Races; ++r)
                G.RowStore[r][k] = CouponCell::OfStartNumber(k);
        G.CouponCount = G.RowCount = 2;
        G.SystemExists = 1;
    }
    void TearDown() override
    {
        SharedPrinter::instance().setPdfOutput(QString());
        for (QWidget* w : QList<QWidget*>{Chansvillkor, Ekonomi, Retta2, Skriva, Kommentar, ATGFilform})
            w->hide();
    }

    // Every command that saves or reads a file the user names, by its kind.
    struct Kind {
        const char* what;
        QString extension;  // the kind's own
        bool tagged;        // the name ends in the checksum of the bytes (the bet file)
        std::function<void(const QString&)> save;
        std::function<void(const QString&)> load = {};  // none for a file that is only written
        std::function<QString()> state = {};            // what the load brings back
        std::function<void()> change = {};
    };
    // The windows ready for every kind's command, with something to save.
    std::vector<Kind> everyKind()
    {
        Kommentar->Memo1->setPlainText(QStringLiteral("min kommentar"));
        Ekonomi->StringGrid1->setItem(0, 0, new QTableWidgetItem(QStringLiteral("insats")));
        G.PointsConditionValues[1][1][G.CurrentPointsCondition] = 7;
        G.StartListPoints[1][1] = 7;
        V75x->Namn->setText(QStringLiteral("Veckans"));
        G.Graded = 1;
        G.TrackName = QStringLiteral("Solvalla");
        ATGFilform->FormActivate();
        ATGFilform->CBAndroid->setChecked(false);
        ATGFilform->RadioButton1->setChecked(true);
        SharedPrinter::instance().setPdfOutput(QString());  // the PDF printer asks for its file
        SharedPrinter::instance().printer().setPageSize(QPageSize(QPageSize::A4));
        V75x->Papperskopia();

        const auto press = [this](QWidget* button) {
            return [this, button](const QString& chosen) {
                dialogs.fileNames << chosen;
                Open(button->window());
                ClickAt(button);
            };
        };
        return {
            {"system", ".V85", false, press(V75x->Button9),
             [this, press](const QString& chosen) {
                 dialogs.choices << DialogProvider::Choice::No;  // the changed name is not saved
                 press(V75x->Button8)(chosen);
             },
             [] { return V75x->Namn->text(); },
             [] { V75x->Namn->setText(QStringLiteral("annat")); }},
            {"points condition", ".str", false, press(Chansvillkor->Button6), press(Chansvillkor->Button7),
             [] { return PointsFileLines(G, G.CurrentPointsCondition, QLatin1Char(',')).join('|'); },
             [] { G.PointsConditionValues[1][1][G.CurrentPointsCondition] = 3; }},
            {"points of the start list", ".str", false, press(Chansvillkor->Button6),
             [this](const QString& chosen) {
                 // Its button stays hidden on the window; the handler is what reads.
                 dialogs.fileNames << chosen;
                 Data->Button12Click();
             },
             [] { return QString::number(G.StartListPoints[1][1]); }, [] { G.StartListPoints[1][1] = 3; }},
            {"ledger", ".eko", false, press(Ekonomi->Button3), press(Ekonomi->Button2),
             [] { return Ekonomi->cells()[0][0]; },
             [] { Ekonomi->StringGrid1->setItem(0, 0, new QTableWidgetItem(QStringLiteral("annat"))); }},
            {"comment", ".kom", false, press(Kommentar->Spara), press(Kommentar->Hamta),
             [] { return Kommentar->Memo1->toPlainText(); },
             [] { Kommentar->Memo1->setPlainText(QStringLiteral("annat")); }},
            {"grading report", ".txt", false,
             [this](const QString& chosen) {
                 // Its button stays hidden on the window; the handler is what writes.
                 dialogs.fileNames << chosen;
                 Retta2->Button7Click();
             }},
            {"PDF", ".pdf", false, press(Skriva->Button2)},
            {"bet file", ".xml", true, press(ATGFilform->Button4)},
        };
    }
    // The end of the file's name after base, as a pattern.
    static QString Ending(const Kind& k)
    {
        return (k.tagged ? QStringLiteral("-[0-9A-F]{4}") : QString()) + QRegularExpression::escape(k.extension);
    }
    // Every file and folder under the test's folder.
    QStringList everything() const
    {
        QStringList all;
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            all << it.next();
        all.sort();
        return all;
    }

    QTemporaryDir dir;
    QTemporaryDir data;
    std::optional<DataFolderOverride> settings;
    ScriptedDialogs dialogs;
};

std::string Shown(const QStringList& messages) { return messages.join('\n').toStdString(); }

TEST_F(WholePaths, ALongFolderAndALongNameAreUsedWholeAndATooLongNameIsRefused)
{
    const std::vector<Kind> kinds = everyKind();
    const QString folder = dir.filePath(QString(190, u'm'));
    ASSERT_TRUE(QDir().mkdir(folder));
    // 230 letters and the extension: under the 255 bytes a name may have, while
    // the whole path is far beyond 200 characters.
    const QString name = QStringLiteral("Lordag") + QString(224, u'n');
    const QString tooLong = folder + QLatin1Char('/') + QString(260, u'n');
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.what);
        dialogs.messages.clear();
        const QString before = k.state ? k.state() : QString();
        k.save(folder + QLatin1Char('/') + name);
        EXPECT_EQ(Shown(dialogs.messages), "");
        const QStringList saved = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(saved.size(), 1) << saved.join('|').toStdString();
        const QRegularExpression whole(QRegularExpression::anchoredPattern(QRegularExpression::escape(name) + Ending(k)));
        EXPECT_TRUE(whole.match(saved[0]).hasMatch()) << saved[0].toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QFileInfo(folder).fileName()});
        const QString path = folder + QLatin1Char('/') + saved[0];
        const QString extension = saved[0].mid(name.size());
        if (k.load) {
            k.change();
            ASSERT_NE(k.state(), before);
            k.load(path);
            EXPECT_EQ(Shown(dialogs.messages), "");
            EXPECT_EQ(k.state(), before);
        }

        // One letter too many for the file system: said so, nothing written.
        const QStringList all = everything();
        dialogs.messages.clear();
        dialogs.answers << true;
        k.save(tooLong);
        dialogs.answers.clear();
        EXPECT_EQ(Shown(dialogs.messages), Shown({FileWriter::FailureText(tooLong + extension, ENAMETOOLONG, false)}));
        EXPECT_TRUE(dialogs.messages.value(0).endsWith(QString::fromUtf8("Namnet är för långt.")));
        EXPECT_EQ(everything(), all);
        if (k.load) {
            dialogs.messages.clear();
            k.load(tooLong);
            EXPECT_EQ(Shown(dialogs.messages), Shown({FileReader::FailureText(tooLong + extension, ENAMETOOLONG)}));
        }
        ASSERT_TRUE(QFile::remove(path));
    }
    EXPECT_TRUE(dialogs.fileNames.isEmpty());
}

QString SwapCase(const QString& text)
{
    QString swapped;
    for (QChar c : text)
        swapped += c.isUpper() ? c.toLower() : c.toUpper();
    return swapped;
}

TEST_F(WholePaths, EveryKindCutsNothingButARealExtension)
{
    for (const Kind& k : everyKind()) {
        // The kind's own extension in another case is kept, except where the
        // name goes on after it (the bet file's checksum); so is a blank after
        // it, pasted with the name, which goes.
        const QString own = QStringLiteral("forra") + SwapCase(k.extension);
        const QString pasted = QStringLiteral("spel") + k.extension;
        const struct {
            QString typed;
            QString base;  // the name before its ending
            bool whole;    // the name is the whole file name, with no ending after it
        } names[] = {
            {QString::fromUtf8("V85 lördag 14.12"), QString::fromUtf8("V85 lördag 14.12"), false},
            {QStringLiteral("14.12 variant b"), QStringLiteral("14.12 variant b"), false},
            {QStringLiteral("v.1"), QStringLiteral("v.1"), false},
            {QString::fromUtf8("Jägersro v.12b"), QString::fromUtf8("Jägersro v.12b"), false},
            {QStringLiteral("Solvalla 2024-12-14.final"), QStringLiteral("Solvalla 2024-12-14.final"), false},
            {QString::fromUtf8("x.ÅÄÖ"), QString::fromUtf8("x.ÅÄÖ"), false},
            {QStringLiteral("lordag.doc"), QStringLiteral("lordag"), false},
            {own, k.tagged ? QStringLiteral("forra") : own, !k.tagged},
            {pasted + QLatin1Char(' '), k.tagged ? QStringLiteral("spel") : pasted, !k.tagged},
        };
        for (const auto& n : names) {
            SCOPED_TRACE(std::string(k.what) + ": " + n.typed.toStdString());
            dialogs.messages.clear();
            dialogs.questions.clear();
            const QString before = k.state ? k.state() : QString();
            k.save(dir.filePath(n.typed));
            EXPECT_EQ(Shown(dialogs.messages), "");
            EXPECT_EQ(Shown(dialogs.questions), "") << "a new file";
            const QStringList saved = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
            ASSERT_EQ(saved.size(), 1) << saved.join('|').toStdString();
            const QRegularExpression expected(QRegularExpression::anchoredPattern(
                QRegularExpression::escape(n.base) + (n.whole ? QString() : Ending(k))));
            EXPECT_TRUE(expected.match(saved[0]).hasMatch()) << saved[0].toStdString();
            if (k.load) {
                // The file under that name, as the dialog lists it whoever wrote it,
                // chosen to be read: it is the file that is read.
                const QString listed = n.base + (n.whole ? QString() : k.extension);
                QFile::rename(dir.filePath(saved[0]), dir.filePath(listed));
                k.change();
                k.load(dir.filePath(n.typed));
                EXPECT_EQ(Shown(dialogs.messages), "");
                EXPECT_EQ(k.state(), before);
            }
            for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
                QFile::remove(dir.filePath(name));
        }
    }
    EXPECT_TRUE(dialogs.fileNames.isEmpty());
}

// Two systems of one race day, "v.12a" and "v.12b", are two files: the second
// save asks about no name the user never typed and keeps the first file.
TEST_F(WholePaths, NamesThatDifferAfterADotAreTwoFiles)
{
    for (const Kind& k : everyKind()) {
        SCOPED_TRACE(k.what);
        dialogs.questions.clear();
        k.save(dir.filePath(QString::fromUtf8("Jägersro v.12a")));
        k.save(dir.filePath(QString::fromUtf8("Jägersro v.12b")));
        EXPECT_EQ(Shown(dialogs.questions), "");
        EXPECT_EQ(Shown(dialogs.messages), "");
        QStringList saved = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        ASSERT_EQ(saved.size(), 2) << saved.join('|').toStdString();
        for (const char* version : {"a", "b"}) {
            const QRegularExpression expected(QRegularExpression::anchoredPattern(
                QRegularExpression::escape(QString::fromUtf8("Jägersro v.12") + QLatin1String(version)) + Ending(k)));
            EXPECT_TRUE(expected.match(saved.takeFirst()).hasMatch()) << version;
        }
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(dir.filePath(name));
    }
    EXPECT_TRUE(dialogs.fileNames.isEmpty());
}

}  // namespace
