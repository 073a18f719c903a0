#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "core/SystemModel.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "support/AppWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPress.h"

namespace {

// File names from the script; the question whether to replace a file in the
// real box, where the user answers it.
class RealReplaceQuestion : public ScriptedDialogs {
public:
    bool askYesNoDefaultNo(const QString& text) override
    {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown << box->text();
            answer(box);
            if (box->isVisible()) {
                shown << QStringLiteral("the box stayed open");
                box->done(QMessageBox::Cancel);
            }
        });
        return QtDialogProvider().askYesNoDefaultNo(text);
    }
    std::function<void(QMessageBox*)> answer;
    QStringList shown;
};

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// A bettor who saves over last week's system and closes the question with
// Enter keeps last week's file: Enter answers Nej. Ja, pressed, replaces it.
TEST(ReplaceQuestion, EnterKeepsTheFileThatIsThere)
{
    EnsureWindows();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("forra.V85"));
    const QByteArray lastWeek("förra veckan\r\n");
    const struct {
        const char* what;
        std::function<void(QMessageBox*)> answer;
        bool replaced;
    } cases[] = {
        {"Enter", [](QMessageBox* box) { PressKey(box, Qt::Key_Return); }, false},
        {"Ja", [](QMessageBox* box) { ClickAt(box->button(QMessageBox::Yes)); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(lastWeek), lastWeek.size());
        file.close();
        RealReplaceQuestion dialogs;
        dialogs.fileNames << path;
        dialogs.answer = c.answer;
        ClickAt(Open(V75x)->Button9);  // "Spara system"
        EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("Ska systemet forra.V85 skrivas över?")});
        EXPECT_EQ(Contents(path) != lastWeek, c.replaced);
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    }
    V75x->hide();
}

// While the question is open, the file it names becomes a link to another
// file: Ja, pressed, writes neither, and the message says why. The system
// stays unsaved, and a new save asks about what is there now.
TEST(ReplaceQuestion, JaWritesOnlyTheFileTheQuestionWasAbout)
{
    EnsureWindows();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.V85"));
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    for (const QString& name : {path, other}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("kvar\r\n"), 6);
    }
    Model().markModified();
    RealReplaceQuestion dialogs;
    dialogs.fileNames << path;
    dialogs.answer = [&](QMessageBox* box) {
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::link(other, path));
        ClickAt(box->button(QMessageBox::Yes));
    };
    ClickAt(Open(V75x)->Button9);  // "Spara system"
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("Ska systemet x.V85 skrivas över?")});
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8("Filen %1 kunde inte sparas. %2")
                                                .arg(path, QString::fromUtf8("Något annat har fått det namnet "
                                                                             "sedan du valde det."))});
    EXPECT_EQ(Contents(other), "kvar\r\n");
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), other);
    EXPECT_TRUE(Model().modified());

    // Asked again, the question is about the file the link leads to now.
    dialogs.shown.clear();
    dialogs.fileNames << path;
    dialogs.answer = [](QMessageBox* box) { ClickAt(box->button(QMessageBox::Yes)); };
    ClickAt(V75x->Button9);
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("Ska systemet x.V85 skrivas över?")});
    EXPECT_NE(Contents(other), "kvar\r\n");
    EXPECT_FALSE(Model().modified());
    V75x->hide();
}
