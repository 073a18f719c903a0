#include "platform/Dialogs.h"

#include "core/FileWriter.h"
#include "platform/QtDialogTexts.h"
#include "platform/Screen.h"
#include "platform/XServer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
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
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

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
        QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, chars);
        qsizetype start = 0;
        for (qsizetype end = boundaries.toNextBoundary(); end != -1; end = boundaries.toNextBoundary()) {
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
// version note comes from outside), wrappable, with Swedish buttons; centred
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
        } texts[] = {{Ok, "OK"}, {Yes, "Ja"}, {No, "Nej"}, {Cancel, "Avbryt"}};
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
    xcb_connection_t* c = XConnection();
    const xcb_screen_t* root = c ? DefaultRoot(c) : nullptr;
    if (!root)
        return;
    static constexpr char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
    if (atom && atom->atom != XCB_ATOM_NONE) {
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = static_cast<xcb_window_t>(window->winId());
        request.type = atom->atom;
        request.data.data32[0] = 1;  // from an application
        request.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, root->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&request));
        xcb_flush(c);
    }
    free(atom);
}

// The window a closed box or dialog was raised from becomes the active one
// again, its focus on the control it had, and stays so: for a moment after the
// box closes, xfwm4 may still hand the activation on to a window the raiser
// stands over (the main window), and the raiser then asks for it once more.
// Only what the window manager does on its own is undone: the moment ends at
// the user's first key or click anywhere (a title bar, Alt+Tab), whatever
// window it activates, and half a second after the program waits for the user
// again. Where the X server cannot tell of the user's presses, the raiser asks
// once.
class KeysBack : public QObject {
public:
    explicit KeysBack(QWidget* raiser) : QObject(raiser), raiser_(raiser)
    {
        Activate(raiser);
        if (!presses_.watching()) {
            deleteLater();
            return;
        }
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &KeysBack::focusWent);
        QTimer::singleShot(0, this, [this] { QTimer::singleShot(500, this, &QObject::deleteLater); });
    }

private:
    void focusWent(QWindow* to)
    {
        if (!to || !raiser_->isVisible() || QApplication::activeModalWidget())
            return;
        for (const QWidget* under = raiser_->parentWidget(); under; under = under->parentWidget())
            if (under->window()->windowHandle() == to) {
                if (presses_.any())
                    return deleteLater();
                return Activate(raiser_);
            }
    }

    QWidget* raiser_;
    UserPresses presses_;
};

// Without X there is no window manager that hands the activation on.
void GiveTheKeysBack(QWidget* raiser)
{
    if (XConnection())
        new KeysBack(raiser);
    else
        raiser->activateWindow();
}

// The window a message given of its own accord belongs to, while it is given.
QPointer<QWidget> g_messageOwner;

}  // namespace

QWidget* DialogOwner()
{
    if (g_messageOwner && g_messageOwner->isVisible())
        return g_messageOwner;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // Between two boxes of one command no window is active for a moment: the
    // next box belongs where the one before did.
    static QPointer<QWidget> last;
    if (QWidget* active = QApplication::activeWindow())
        last = active;
    return last && last->isVisible() ? last.data() : nullptr;
}

int ExecInFront(QDialog& dialog)
{
    if (AnyWindowStaysInFront())
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const QPointer<QWidget> raiser = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const int result = dialog.exec();
    if (raiser && raiser->isVisible() && !raiser->isMinimized())
        GiveTheKeysBack(raiser);
    return result;
}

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
    const QPointer<QWidget> before = g_messageOwner;
    g_messageOwner = window;
    Dialogs().showMessage(text);
    g_messageOwner = before;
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
