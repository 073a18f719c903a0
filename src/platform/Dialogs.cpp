#include "platform/Dialogs.h"

#include "core/Characters.h"
#include "core/FileWriter.h"
#include "platform/QtDialogTexts.h"
#include "platform/Screen.h"
#include "platform/XServer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <utility>

namespace {

DialogProvider* g_provider = nullptr;

bool StaysInFront(const QWidget* w) { return w && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// "Name (*.ext)|*.ext|Other (*.x)|*.x" -> "Name (*.ext);;Other (*.x)"
QString QtFilter(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList names;
    for (int i = 0; i < parts.size(); i += 2)
        names << parts[i];
    return names.join(";;");
}

// The kind of file a filter asks for: its patterns, "*.v85" for "Valdra för V85 (*.V85)|*.V85".
QString FileKind(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList patterns;
    for (int i = 1; i < parts.size(); i += 2)
        patterns << parts[i].trimmed().toLower();
    return patterns.join(';');
}

// The folder last chosen for each kind of file during this run.
QHash<QString, QString>& LastFolders()
{
    static QHash<QString, QString> folders;
    return folders;
}

QString RememberFolder(const QString& filter, const QString& chosen)
{
    if (!chosen.isEmpty())
        LastFolders().insert(FileKind(filter), QFileInfo(chosen).absolutePath());
    return chosen;
}

constexpr QChar ZeroWidthSpace(u'\u200B');

// A box wraps its text at blanks and after the slashes of a path; a longer run
// with neither (a long file name) would run off the box, its end out of view.
// Such a run may break after any character: an invisible zero-width space
// stands between its characters, and the box fills each line before it breaks.
QString Wrappable(const QString& text)
{
    static const QRegularExpression longRun(QStringLiteral(R"([^\s/]{31,})"));
    QString wrappable;
    qsizetype from = 0;
    for (auto runs = longRun.globalMatch(text); runs.hasNext();) {
        const QRegularExpressionMatch run = runs.next();
        wrappable += QStringView(text).mid(from, run.capturedStart() - from);
        // Between whole characters: never inside a surrogate pair or before an accent.
        const QString chars = run.captured();
        Characters::Ends ends(chars);
        qsizetype start = 0;
        for (qsizetype end = ends.next(); end != -1; end = ends.next()) {
            if (start > 0)
                wrappable += ZeroWidthSpace;
            wrappable += QStringView(chars).mid(start, end - start);
            start = end;
        }
        from = run.capturedEnd();
    }
    return wrappable + text.mid(from);
}

// A box of the program's: its text as plain text, never taken for markup (the
// version note comes from outside), wrappable, with Swedish buttons that take
// Alt and their underlined letter, as the desktop's own questions do; centred
// over the window it belongs to, or on that window's screen. The user may
// select its text and copy it: the copy goes without the spaces put in to wrap.
class Box : public QMessageBox {
public:
    Box(Icon icon, const QString& text, StandardButtons buttons, bool centredOnScreen = false)
        : QMessageBox(icon, QApplication::applicationName(), QString(), buttons, DialogOwner()),
          centredOnScreen_(centredOnScreen)
    {
        setTextFormat(Qt::PlainText);
        setText(Wrappable(text));
        const struct {
            StandardButton button;
            const char* text;
        } texts[] = {{Ok, "OK"}, {Yes, "&Ja"}, {No, "&Nej"}, {Cancel, "&Avbryt"}};
        for (const auto& t : texts)
            if (QAbstractButton* b = button(t.button))
                b->setText(QString::fromUtf8(t.text));
        connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [](QClipboard::Mode mode) {
            QClipboard* clipboard = QGuiApplication::clipboard();
            if (const QString copied = clipboard->text(mode); copied.contains(ZeroWidthSpace))
                clipboard->setText(QString(copied).remove(ZeroWidthSpace), mode);
        });
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // Sized to its text, and centred over its owner, as it shows.
        QMessageBox::showEvent(event);
        if (centredOnScreen_ && !event->spontaneous())
            PlaceFrame(this, CentredOnItsScreen(this, size().grownBy(WindowFrame(this))));
    }

private:
    bool centredOnScreen_;
};

bool AskWithBox(const QString& text, QMessageBox::StandardButton byDefault)
{
    Box box(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(byDefault);
    return ExecInFront(box) == QMessageBox::Yes;
}

bool AnyWindowStaysInFront()
{
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isMinimized() && StaysInFront(w))
            return true;
    return false;
}

QString RunFileDialog(const QString& caption, const QString& dir, const QString& filter, bool save)
{
    QFileDialog dialog(DialogOwner(), caption, dir, QtFilter(filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The windows give a name its extension and look for the file themselves,
    // so a name typed without its extension is taken as typed, also to open.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The windows ask their own overwrite questions.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Leta i:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Filnamn:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Filtyp:"));
    dialog.setLabelText(QFileDialog::Accept, save ? QStringLiteral("Spara") : QStringLiteral("Öppna"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Avbryt"));
    ShowSwedishFileColumns(dialog);
    if (ExecInFront(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

// Asks for the window to be the active one. Of openbox, icewm, metacity and
// xfwm4, only xfwm4 hands the activation on as a dialog closes (to the window
// the raiser stands over), and it refuses Qt's request for the raiser, which
// bears the time of the user's last key: older than the hand-off. A request
// that bears no time (the current one) it obeys, whether it says it comes from
// an application or from a pager; this one says what it is.
void Activate(QWidget* window)
{
    window->activateWindow();
    if (xcb_connection_t* c = XConnection())
        AskToActivate(c, static_cast<xcb_window_t>(window->winId()), 1);  // from an application
}

// The clock the moment after a box closes is timed by, in milliseconds.
std::function<qint64()>& KeysBackClock()
{
    static std::function<qint64()> now;
    return now;
}

qint64 Now()
{
    static const QElapsedTimer steady = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return KeysBackClock() ? KeysBackClock()() : steady.elapsed();
}

// The window a closed box or dialog was raised from becomes the active one
// again, its focus on the control it had, and stays so: for a moment after the
// box closes, xfwm4 may still hand the activation on to another window of the
// program (the main window the raiser stands over, or the start-list help
// beside it, which is higher in the stack), and the raiser then asks for it
// once more. Only what the window manager does on its own is undone: the
// moment ends at the user's first key or click anywhere (a title bar,
// Alt+Tab), whatever window it activates, when the program brings a window to
// the front itself or opens one, and once the activation has stayed on a
// window of the program for half a second with the program waiting for the
// user (a busy window manager catches up late). Where the X server cannot
// tell of the user's presses, the raiser asks once.
class KeysBack : public QObject {
public:
    explicit KeysBack(QWidget* raiser) : QObject(raiser), raiser_(raiser), born_(Now())
    {
        Activate(raiser);
        if (!presses_.watching()) {
            deleteLater();
            return;
        }
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->isVisible() && w != raiser->windowHandle())
                shown_ << w;
        all().append(this);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &KeysBack::focusWent);
        QTimer::singleShot(0, this, [this] {
            waiting_ = true;
            activeIs(QGuiApplication::focusWindow());
        });
        // Gone once the moment is over, whether or not anything happens.
        connect(&sweep_, &QTimer::timeout, this, [this] {
            if (over())
                deleteLater();
        });
        sweep_.start(Settles);
    }
    ~KeysBack() override { all().removeAll(this); }

    static void endAll()
    {
        for (KeysBack* k : std::as_const(all())) {
            QObject::disconnect(qGuiApp, nullptr, k, nullptr);
            k->deleteLater();
        }
    }

private:
    static constexpr qint64 Settles = 500;
    static constexpr qint64 AtMost = 5000;

    static QList<KeysBack*>& all()
    {
        static QList<KeysBack*> live;
        return live;
    }

    bool over() const { return (settling_ >= 0 && Now() - settling_ >= Settles) || Now() - born_ >= AtMost; }

    // The settling clock runs while a window of the program is active with the
    // program waiting for the user; with none active, the window manager is on
    // its way.
    void activeIs(QWindow* active)
    {
        if (!active)
            settling_ = -1;
        else if (waiting_)
            settling_ = Now();
    }

    void focusWent(QWindow* to)
    {
        if (over())
            return deleteLater();
        if (!raiser_->isVisible() || QApplication::activeModalWidget())
            return;
        if (to && to != raiser_->windowHandle()) {
            // A window shown since is one the program opened; a press is the user's.
            if (!shown_.contains(to) || presses_.any())
                return deleteLater();
            Activate(raiser_);
        }
        activeIs(to);
    }

    QWidget* raiser_;
    QList<QPointer<QWindow>> shown_;
    UserPresses presses_;
    const qint64 born_;
    qint64 settling_ = -1;  // when the settling clock started; -1 while it stands
    QTimer sweep_;
    bool waiting_ = false;
};

// Without X there is no window manager that hands the activation on.
void GiveTheKeysBack(QWidget* raiser)
{
    if (XConnection())
        new KeysBack(raiser);
    else
        raiser->activateWindow();
}

// Whose the boxes and dialogs are (DialogOwner): everything that decides it,
// kept here alone. A click on a window's button acts at once, while the window
// manager may activate that window only later; until then Qt's active window
// is the one before, so the window worked in is the one activated last or the
// one last pressed in, whichever came later, boxes and dialogs left out.
class BoxOwner : public QObject {
public:
    static BoxOwner& record()
    {
        static BoxOwner* owner = new BoxOwner(qApp);
        return *owner;
    }

    QWidget* owner() const
    {
        if (shown(givenOver_))
            return givenOver_;
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        if (shown(command_))
            return command_;
        if (shown(workedIn_))
            return workedIn_;
        return QApplication::activeWindow();
    }

    // A message a window gives of its own accord belongs to it while it is given.
    QWidget* giveOver(QWidget* window) { return std::exchange(givenOver_, window); }
    // A box the same command raises next belongs to the window the box that
    // just closed was raised from, whichever window the window manager has
    // made active meanwhile, until the command is done.
    void commandGoesOn(QWidget* raiser)
    {
        command_ = raiser;
        QTimer::singleShot(0, this, [this] { command_ = nullptr; });
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) && event->spontaneous())
            if (auto* widget = qobject_cast<QWidget*>(receiver))
                workedIn(widget->window());
        return false;
    }

private:
    explicit BoxOwner(QObject* app) : QObject(app)
    {
        app->installEventFilter(this);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                [this] { workedIn(QApplication::activeWindow()); });
    }

    static bool shown(const QPointer<QWidget>& w) { return w && w->isVisible(); }

    void workedIn(QWidget* w)
    {
        if (w && w->windowType() != Qt::Popup && w->windowModality() == Qt::NonModal &&
            !(qobject_cast<QDialog*>(w) && static_cast<QDialog*>(w)->isModal()))
            workedIn_ = w;
    }

    QPointer<QWidget> givenOver_;
    QPointer<QWidget> command_;
    QPointer<QWidget> workedIn_;
};

}  // namespace

QWidget* DialogOwner()
{
    return qApp ? BoxOwner::record().owner() : nullptr;
}

void WatchWhereTheUserWorks()
{
    if (qApp)
        BoxOwner::record();
}

int ExecInFront(QDialog& dialog)
{
    if (AnyWindowStaysInFront())
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const QPointer<QWidget> raiser = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const int result = dialog.exec();
    if (raiser && raiser->isVisible() && !raiser->isMinimized()) {
        GiveTheKeysBack(raiser);
        BoxOwner::record().commandGoesOn(raiser);
    }
    return result;
}

void BringToFront(QWidget* window)
{
    KeysBack::endAll();
    window->raise();
    window->activateWindow();
}

void KeysBackOnClosing(QWidget* closed, QWidget* opener)
{
    // Elsewhere the window system picks no window behind. A window closed from
    // elsewhere (a panel's window list) while the user works in another window,
    // of the program's or another program's, does not hold the keys as it goes.
    if (XConnection() && opener && opener != closed && QGuiApplication::focusWindow() == closed->windowHandle() &&
        opener->isVisible() && !opener->isMinimized())
        new KeysBack(opener);
}

void SetKeysBackClock(std::function<qint64()> now) { KeysBackClock() = std::move(now); }

bool InstallSwedishTexts()
{
    static QTranslator qt;
    static QTranslator ours;
    static bool loaded = false;
    if (loaded)
        return true;
    // Qt's own catalogue, where installed, for texts outside the dialogs;
    // ours, installed last and so asked first, for every text of the file,
    // print and font dialogs and their standard buttons.
    if (qt.load(QLocale(QLocale::Swedish, QLocale::Sweden), QStringLiteral("qt"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
    ShowSwedishFileColumnsInQtsFileDialogs();
    loaded = ours.load(QStringLiteral(":/translations/qtdialogs_sv.qm"));
    if (loaded)
        QCoreApplication::installTranslator(&ours);
    return loaded;
}

void QtDialogProvider::showMessage(const QString& text)
{
    Box box(QMessageBox::NoIcon, text, QMessageBox::Ok);
    ExecInFront(box);
}

void QtDialogProvider::showMessageOnScreen(const QString& text)
{
    Box box(QMessageBox::NoIcon, text, QMessageBox::Ok, true);
    ExecInFront(box);
}

bool QtDialogProvider::askYesNo(const QString& text) { return AskWithBox(text, QMessageBox::Yes); }

bool QtDialogProvider::askYesNoDefaultNo(const QString& text) { return AskWithBox(text, QMessageBox::No); }

DialogProvider::Answer QtDialogProvider::askWarningYesNo(const QString& text)
{
    Box box(QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No);
    // Esc and the title bar press a button the box does not show, so closing
    // the box is told apart from No.
    QAbstractButton* closed = box.addButton(QMessageBox::Cancel);
    closed->hide();
    box.setEscapeButton(closed);
    ExecInFront(box);
    if (box.clickedButton() == box.button(QMessageBox::Yes))
        return Answer::Yes;
    if (box.clickedButton() == box.button(QMessageBox::No))
        return Answer::No;
    return Answer::Closed;
}

DialogProvider::Choice QtDialogProvider::askYesNoCancel(const QString& text)
{
    Box box(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Esc and the title bar press Avbryt: a box closed unanswered changes nothing.
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = ExecInFront(box);
    if (answer == QMessageBox::Yes)
        return Choice::Yes;
    if (answer == QMessageBox::No)
        return Choice::No;
    return Choice::Cancel;
}

QString QtDialogProvider::getOpenFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return RunFileDialog(caption, dir, filter, false);
}

QString QtDialogProvider::getSaveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return RunFileDialog(caption, dir, filter, true);
}

bool QtDialogProvider::chooseFont(QFont& font)
{
    QFontDialog dialog(font, DialogOwner());
    ShowSwedishStyleNames(dialog);
    if (ExecInFront(dialog) != QDialog::Accepted)
        return false;
    font = dialog.selectedFont();
    return true;
}

void SetDialogProvider(DialogProvider* provider) { g_provider = provider; }

DialogProvider& Dialogs()
{
    static QtDialogProvider qtDialogs;
    return g_provider ? *g_provider : qtDialogs;
}

void ShowMessage(const QString& text) { Dialogs().showMessage(text); }
void ShowMessageOnScreen(const QString& text) { Dialogs().showMessageOnScreen(text); }
void ShowMessageOver(QWidget* window, const QString& text)
{
    const QPointer<QWidget> before = BoxOwner::record().giveOver(window);
    Dialogs().showMessage(text);
    BoxOwner::record().giveOver(before);
}
std::optional<FileWriter::Destination> MaySaveOnto(const QString& path, const QString& question)
{
    FileWriter::Destination onto;
    if (const QString refusal = FileWriter::SaveRefusal(path, &onto); !refusal.isEmpty()) {
        ShowMessage(refusal);
        return std::nullopt;
    }
    if (onto.exists && !AskYesNoDefaultNo(question.arg(QFileInfo(path).fileName())))
        return std::nullopt;
    return onto;
}
bool AskYesNo(const QString& text) { return Dialogs().askYesNo(text); }
bool AskYesNoDefaultNo(const QString& text) { return Dialogs().askYesNoDefaultNo(text); }
DialogProvider::Answer AskWarningYesNo(const QString& text) { return Dialogs().askWarningYesNo(text); }
DialogProvider::Choice AskYesNoCancel(const QString& text) { return Dialogs().askYesNoCancel(text); }
QString FileDialogStart(const QString& filter, const QString& dir)
{
    // The process's current folder means nothing to the user: a name without
    // its folder goes to the folder of its kind.
    if (!dir.isEmpty() && QFileInfo(dir).isAbsolute())
        return dir;
    QString folder = LastFolders().value(FileKind(filter));
    if (folder.isEmpty())
        folder = UserFilesFolder();
    return dir.isEmpty() ? QDir::toNativeSeparators(folder) : QDir::toNativeSeparators(QDir(folder).filePath(dir));
}
void ForgetFileDialogFolders() { LastFolders().clear(); }
QString UserFilesFolder()
{
    const QString home = QDir::homePath();
    // The desktop's documents folder may have another name; one set to the
    // home folder itself means there is none.
    const QString candidates[] = {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                  home + QStringLiteral("/Dokument"), home + QStringLiteral("/Documents")};
    for (const QString& folder : candidates)
        if (!folder.isEmpty() && QDir(folder) != QDir(home) && QFileInfo(folder).isDir())
            return folder;
    return home;
}
QString GetOpenFileName(const QString& filter, const QString& dir, const QString& caption)
{
    return RememberFolder(filter, Dialogs().getOpenFileName(caption, FileDialogStart(filter, dir), filter));
}
QString GetSaveFileName(const QString& filter, const QString& dir, const QString& caption)
{
    return RememberFolder(filter, Dialogs().getSaveFileName(caption, FileDialogStart(filter, dir), filter));
}
bool ChooseFont(QFont& font) { return Dialogs().chooseFont(font); }
