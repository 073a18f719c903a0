// On the X server named by DISPLAY, under the window manager running there:
// "Egen text" as the program shows it, and beside it the window of another
// program (this probe run again with the argument "source") that holds a text
// and lets the user drag it, as a text editor does: it starts a drag that
// offers to copy or move the text and, when the drag's answer is that it was
// moved, deletes its text; it prints "ended <action> <characters it holds>"
// after each drag. The user drags through the X server (xdotool's mouse), and
// closes the program's message with Enter. The cases:
//   refused   a line of 20,001 letters dropped on the box, which refuses it in
//             words: the drag must end as taken by nobody, the source's text
//             stays, and the box is as it was
//   in-box    "abc" of the box's second line dragged onto its first line of
//             20,000 letters, which would make it too long: refused in words,
//             and the box keeps both lines as they were
//   in-box-kept
//             "abc" at the start of a short line moved to its end, before a
//             line one letter short of the bound: taken, the line as long as
//             before
//   in-box-longer
//             a whole first line moved to the end of a short second one, which
//             becomes one letter too long: refused in words, the box as it was
//   taken     a short text dropped on the box: moved, the source empty, the
//             text in the box (the drags do reach the box)
//   middle-paste
//             with nothing copied, a selected text of 55 letters pasted into
//             the main window's name box with the middle button: the box holds
//             its first 50
// Prints one line a case: "<case> ok", or "<case> failed: <what>". Runs the
// cases named as arguments, else all. Exit code 0 when every case went right,
// 1 when not, 2 when the windows did not come up. The drop test runs it.
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "core/DataFolder.h"
#include "core/SharedData.h"
#include "core/TextFile.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "output/TEgentext.h"
#include "platform/Dialogs.h"
#include "platform/Screen.h"
#include "support/ProbeProgram.h"
#include "widgets/TextMemo.h"

namespace {

// The most any step waits for the X server, the window manager and Qt, on a
// machine however busy; a step that goes well ends its wait at once.
constexpr int Patience = 30000;

bool Xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }

bool MouseTo(QPoint at)
{
    return Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
}

// A text editor's selection, as a drag source: pressed and moved, it offers its
// text to copy or to move, and deletes it when the drop says it was moved.
class Source : public QLabel {
public:
    Source()
    {
        setWindowTitle(QStringLiteral("Källa"));
        setAlignment(Qt::AlignCenter);
    }
    QString held;  // the text it holds
    std::optional<Qt::DropAction> result;  // what the last drag ended in
    bool dragging = false;

protected:
    void mousePressEvent(QMouseEvent* e) override { pressedAt_ = e->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!(e->buttons() & Qt::LeftButton) || dragging ||
            (e->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
            return;
        dragging = true;
        std::printf("dragging\n");
        std::fflush(stdout);
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setText(held);
        drag->setMimeData(data);
        result = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        if (*result == Qt::MoveAction)
            held.clear();
        dragging = false;
        std::printf("ended %d %lld\n", int(*result), static_cast<long long>(held.size()));
        std::fflush(stdout);
    }

private:
    QPoint pressedAt_;
};

// Counts the drag moves that reach a widget: the drop may come once the box has
// answered one.
class DragMoves : public QObject {
public:
    int seen = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::DragMove)
            ++seen;
        return false;
    }
};

// Steps run off a timer, so that they go on inside the drag's own loop and the
// message box's: each waits until its condition holds, then acts.
struct Step {
    std::function<bool()> ready;
    std::function<bool()> act;  // false: the act failed
    const char* what;
};

class Script : public QObject {
public:
    Script(QList<std::pair<QString, QList<Step>>> cases, std::function<QString(const QString&)> check)
        : cases_(std::move(cases)), check_(std::move(check))
    {
        connect(&tick_, &QTimer::timeout, this, &Script::step);
        tick_.start(20);
        deadline_ = QDeadlineTimer(Patience);
    }
    bool allWent = true;

private:
    void step()
    {
        if (busy_)
            return;
        if (case_ >= cases_.size()) {
            tick_.stop();
            // Not quit(): that closes the windows, and the main window asks about an unsaved system.
            QCoreApplication::exit(0);
            return;
        }
        const auto& [name, steps] = cases_[case_];
        if (index_ == steps.size()) {
            report(name, check_(name));
            return;
        }
        const Step& s = steps[index_];
        if (!s.ready()) {
            if (deadline_.hasExpired())
                report(name, QStringLiteral("waited in vain: %1").arg(QString::fromLatin1(s.what)));
            return;
        }
        // An act may run a loop of its own (the drag's), in which this timer
        // goes on ticking.
        busy_ = true;
        const bool went = s.act();
        busy_ = false;
        if (!went)
            return report(name, QStringLiteral("could not: %1").arg(QString::fromLatin1(s.what)));
        ++index_;
        deadline_ = QDeadlineTimer(Patience);
    }
    void report(const QString& name, const QString& failure)
    {
        if (failure.isEmpty()) {
            std::printf("%s ok\n", qPrintable(name));
        } else {
            std::printf("%s failed: %s\n", qPrintable(name), qPrintable(failure));
            allWent = false;
            // A drag cut short lets go, so the next case starts with no button held.
            Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        }
        std::fflush(stdout);
        ++case_;
        index_ = 0;
        deadline_ = QDeadlineTimer(Patience);
    }

    QList<std::pair<QString, QList<Step>>> cases_;
    std::function<QString(const QString&)> check_;
    QTimer tick_;
    QDeadlineTimer deadline_;
    qsizetype case_ = 0;
    qsizetype index_ = 0;
    bool busy_ = false;
};

// The other program: holds a line of 20,001 letters ("long") or a short text,
// and tells where the user may press to drag it ("at <x> <y>").
int RunSource(QApplication& app, const QString& what)
{
    Source source;
    source.held = what == QLatin1String("long") ? QString(20001, QLatin1Char('y')) : QStringLiteral("kort text");
    source.setText(source.held.left(20) + QStringLiteral("…"));
    source.setGeometry(20, 60, 300, 200);
    source.show();
    if (!QTest::qWaitForWindowExposed(&source, Patience))
        return 2;
    const QPoint at = source.mapToGlobal(source.rect().center());
    std::printf("at %d %d\n", at.x(), at.y());
    std::fflush(stdout);
    return app.exec();
}

// The other program as this one runs it, and what it says.
class OtherProgram {
public:
    void start(const QString& what)
    {
        said_.clear();
        process_.kill();
        process_.waitForFinished();
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("source"), what});
    }
    // The line it said that starts with `start`, without it; none yet: empty.
    std::optional<QString> said(const QString& start)
    {
        while (process_.canReadLine())
            said_ << QString::fromLocal8Bit(process_.readLine()).trimmed();
        for (const QString& line : said_)
            if (line == start || line.startsWith(start + QLatin1Char(' ')))
                return line.mid(start.size() + 1);
        return std::nullopt;
    }
    void stop()
    {
        process_.kill();
        process_.waitForFinished();
    }
    ~OtherProgram() { stop(); }

private:
    QProcess process_;
    QStringList said_;
};

}  // namespace

int main(int argc, char** argv)
{
    InitGlobalData(G);
    QApplication app(argc, argv);
    if (app.arguments().value(1) == QLatin1String("source"))
        return RunSource(app, app.arguments().value(2));
    StartAsTheProgram();

    // "Egen text" right of where the other program's window opens.
    Egentext->show();
    if (!QTest::qWaitForWindowExposed(Egentext, Patience))
        return 2;
    Egentext->move(380, 60);

    TextMemo* memo = Egentext->Memo1;
    DragMoves moves;
    memo->viewport()->installEventFilter(&moves);
    const QString firstLine(20000, QLatin1Char('x'));
    QString shown;      // the message the program showed
    QString boxBefore;  // the box's text before the drop
    OtherProgram other;
    QPoint sourceAt;

    const auto memoPoint = [&](QPoint inViewport) { return memo->viewport()->mapToGlobal(inViewport); };
    // A drag from `from` to `to` in a few strokes, let go there once the box has
    // had a drag move.
    const auto dragSteps = [&](std::function<QPoint()> from, std::function<QPoint()> to,
                               std::function<bool()> dragStarted) {
        auto movesBefore = std::make_shared<int>(0);
        auto nudge = std::make_shared<QDeadlineTimer>(300);
        DragMoves* const seen = &moves;
        return QList<Step>{
            {[] { return true; },
             [=] {
                 *movesBefore = seen->seen;
                 return MouseTo(from()) && Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
             },
             "press"},
            {[] { return true; }, [=] { return MouseTo(from() + QPoint(12, 0)) && MouseTo(from() + QPoint(24, 4)); },
             "start the drag"},
            {[=] { return dragStarted(); },
             [=] {
                 const QPoint a = from(), b = to();
                 return MouseTo((a + b) / 2) && MouseTo(b - QPoint(6, 0)) && MouseTo(b);
             },
             "move onto the box"},
            // The box answers a move once the drag has reached it; until then
            // the pointer moves a little, now and then, as a hand does.
            {[=] {
                 if (seen->seen > *movesBefore)
                     return true;
                 if (nudge->hasExpired()) {
                     static int side = 1;
                     side = -side;
                     MouseTo(to() + QPoint(side, 0));
                     *nudge = QDeadlineTimer(300);
                 }
                 return false;
             },
             [] { return Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}); }, "let go over the box"},
        };
    };
    const auto answerMessage = Step{[&] {
                                        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                                        return box && box->isVisible() && QApplication::activeWindow() == box;
                                    },
                                    [&] {
                                        shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->text();
                                        return Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
                                    },
                                    "the refusal shown"};
    const auto messageGone = Step{[] { return QApplication::activeModalWidget() == nullptr; }, [] { return true; },
                                  "the message closed"};
    const auto dragOver = Step{[&] { return other.said(QStringLiteral("ended")).has_value(); }, [] { return true; },
                               "the drag ended"};
    const auto prepare = [&](const QString& source, const QString& inBox) {
        return QList<Step>{{[] { return true; },
                            [&, source, inBox] {
                                shown.clear();
                                memo->setPlainText(inBox);
                                boxBefore = memo->text();
                                if (!source.isEmpty())
                                    other.start(source);
                                return true;
                            },
                            "set up"},
                           {[&, source] { return source.isEmpty() || other.said(QStringLiteral("at")).has_value(); },
                            [&, source] {
                                if (!source.isEmpty()) {
                                    const QStringList xy = other.said(QStringLiteral("at"))->split(QLatin1Char(' '));
                                    sourceAt = QPoint(xy.value(0).toInt(), xy.value(1).toInt());
                                }
                                return true;
                            },
                            "the other program's window"}};
    };
    const auto fromSource = [&] { return sourceAt; };
    const auto sourceDragging = [&] { return other.said(QStringLiteral("dragging")).has_value(); };
    // In the middle of the box's first line, away from its start.
    const auto onFirstLine = [&] { return memoPoint(QPoint(memo->viewport()->width() / 2, 8)); };

    QList<std::pair<QString, QList<Step>>> all;
    all.append({QStringLiteral("refused"), prepare(QStringLiteral("long"), QStringLiteral("kvar")) +
                                               dragSteps(fromSource, onFirstLine, sourceDragging) +
                                               QList<Step>{answerMessage, messageGone, dragOver}});
    // The second line's "abc" selected; pressed in its middle.
    const auto onAbc = [&] {
        const QTextBlock second = memo->document()->lastBlock();
        QTextCursor c(second);
        c.setPosition(second.position() + 1);
        return memoPoint(memo->cursorRect(c).center());
    };
    all.append({QStringLiteral("in-box"),
                prepare(QString(), firstLine + QStringLiteral("\nabc")) +
                    QList<Step>{{[] { return true; },
                                 [&] {
                                     // The box's first line wraps over many
                                     // screen lines; its last shows at the foot.
                                     memo->moveCursor(QTextCursor::End);
                                     QTextCursor c = memo->textCursor();
                                     c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
                                     memo->setTextCursor(c);
                                     memo->ensureCursorVisible();
                                     return true;
                                 },
                                 "select abc"}} +
                    dragSteps(onAbc, onFirstLine, [] { return true; }) + QList<Step>{answerMessage, messageGone}});
    // A move within the box is measured where the text lands once it is taken
    // out: "abc" moved to the end of its own line keeps the line as long as it
    // was. Measured at the drop's place in the text before, it would land in
    // the next line, one letter short of the bound.
    const qsizetype most = TextFile::TypedLineMaxCharacters;
    const QString nearlyFull(most - 2, QLatin1Char('m'));
    const auto at = [&](int position) {
        QTextCursor c(memo->document());
        c.setPosition(position);
        return memoPoint(memo->cursorRect(c).center());
    };
    all.append({QStringLiteral("in-box-kept"),
                prepare(QString(), QStringLiteral("abcdefgh\n") + nearlyFull) +
                    QList<Step>{{[] { return true; },
                                 [&] {
                                     QTextCursor c(memo->document());
                                     c.setPosition(3, QTextCursor::KeepAnchor);
                                     memo->setTextCursor(c);
                                     return true;
                                 },
                                 "select abc"}} +
                    dragSteps([&] { return at(1); }, [&] { return at(8); }, [] { return true; })});
    // The whole first line moved to the end of the short second one makes that
    // line one letter too long. Measured at the drop's place in the text
    // before, it would land in the short last line, which has room for it.
    const QString whole(most - 10, QLatin1Char('s'));
    const QString shortLine(11, QLatin1Char('l'));
    const auto wholeEnd = static_cast<int>(whole.size());
    const auto shortEnd = static_cast<int>(whole.size() + 1 + shortLine.size());
    all.append({QStringLiteral("in-box-longer"),
                prepare(QString(), whole + QLatin1Char('\n') + shortLine + QLatin1Char('\n') +
                                       QString(whole.size() - 5, QLatin1Char('m')) + QLatin1Char('\n') +
                                       QString(10, QLatin1Char('n'))) +
                    QList<Step>{{[] { return true; },
                                 [&, wholeEnd, shortEnd] {
                                     // The short line at the foot of the box, the
                                     // end of the first just above it.
                                     QTextCursor c(memo->document());
                                     c.setPosition(shortEnd);
                                     memo->setTextCursor(c);
                                     c.setPosition(0);
                                     c.setPosition(wholeEnd, QTextCursor::KeepAnchor);
                                     memo->setTextCursor(c);
                                     return true;
                                 },
                                 "select the first line"}} +
                    dragSteps([&, wholeEnd] { return at(wholeEnd - 2); }, [&, shortEnd] { return at(shortEnd); },
                              [] { return true; }) +
                    QList<Step>{answerMessage, messageGone}});
    all.append({QStringLiteral("taken"), prepare(QStringLiteral("short"), QStringLiteral("kvar")) +
                                             dragSteps(fromSource, onFirstLine, sourceDragging) + QList<Step>{dragOver}});
    QLineEdit* const nameBox = V75x->Namn;
    const QString selected = QString(45, QLatin1Char('m')) + QStringLiteral("abcdefghij");
    all.append({QStringLiteral("middle-paste"),
                QList<Step>{{[] { return true; },
                             [&] {
                                 Egentext->hide();
                                 nameBox->clear();
                                 QGuiApplication::clipboard()->clear();
                                 QGuiApplication::clipboard()->setText(selected, QClipboard::Selection);
                                 V75x->show();
                                 return true;
                             },
                             "set up"},
                            {[] {
                                 return QApplication::activeWindow() == V75x &&
                                        QTest::qWaitForWindowExposed(V75x, 0);
                             },
                             [&] {
                                 return MouseTo(nameBox->mapToGlobal(nameBox->rect().center())) &&
                                        Xdotool({QStringLiteral("click"), QStringLiteral("2")});
                             },
                             "middle click on the name box"},
                            {[&] { return !nameBox->text().isEmpty(); }, [] { return true; }, "the paste"}}});

    QStringList wanted = app.arguments().mid(1);
    QList<std::pair<QString, QList<Step>>> cases;
    for (const auto& c : all)
        if (wanted.isEmpty() || wanted.contains(c.first))
            cases.append(c);

    const QString refusal = QStringLiteral("Texten klistras inte in. En rad skulle bli ");
    const auto check = [&](const QString& name) -> QString {
        const QString box = memo->text();
        const QString ended = other.said(QStringLiteral("ended")).value_or(QStringLiteral("(none)"));
        other.stop();
        // IgnoreAction is 0, MoveAction 2.
        if (name == QLatin1String("taken")) {
            if (ended != QLatin1String("2 0") || !box.contains(QStringLiteral("kort text")))
                return QStringLiteral("the text was not moved: the drag ended \"%1\", the box holds \"%2\"")
                    .arg(ended, box.left(40));
            return {};
        }
        if (name == QLatin1String("middle-paste")) {
            if (nameBox->text() != selected.left(50))
                return QStringLiteral("the name box holds \"%1\"").arg(nameBox->text());
            return {};
        }
        if (name == QLatin1String("in-box-kept")) {
            if (!shown.isEmpty() || box != QStringLiteral("defghabc\n") + nearlyFull)
                return QStringLiteral("the move was not taken: the message was \"%1\", the first line is \"%2\"")
                    .arg(shown, box.section(QLatin1Char('\n'), 0, 0).left(40));
            return {};
        }
        QStringList what;
        if (!shown.startsWith(refusal))
            what << QStringLiteral("the message was \"%1\"").arg(shown);
        if (box != boxBefore)
            what << QStringLiteral("the box changed to %1 lines, the first %2 long")
                        .arg(memo->document()->blockCount())
                        .arg(memo->document()->firstBlock().length() - 1);
        if (name == QLatin1String("refused") && ended != QLatin1String("0 20001"))
            what << QStringLiteral("the drag ended \"%1\" (action, characters the source holds), not \"0 20001\"")
                        .arg(ended);
        return what.join(QStringLiteral("; "));
    };
    Script script(cases, check);
    app.exec();
    return script.allWent ? 0 : 1;
}
