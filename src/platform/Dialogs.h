#pragma once
// Message boxes, Yes/No questions and file dialogs. Everything in the program
// goes through these calls, so tests can install a scripted stand-in.

#include <QFont>
#include <QString>

#include <functional>
#include <optional>

#include "core/FileWriter.h"

class QDialog;
class QWidget;

class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    virtual void showMessage(const QString& text) = 0;
    // A message centred on the screen of the window it belongs to, not over
    // that window.
    virtual void showMessageOnScreen(const QString& text) { showMessage(text); }
    virtual bool askYesNo(const QString& text) = 0;
    // A Yes/No question whose default button is No, so that Enter answers No.
    virtual bool askYesNoDefaultNo(const QString& text) { return askYesNo(text); }
    // A warning with Yes and No that the user can also close (Esc, the title
    // bar) without answering.
    enum class Answer { Yes, No, Closed };
    virtual Answer askWarningYesNo(const QString& text) { return askYesNo(text) ? Answer::Yes : Answer::No; }
    // A question with Ja, Nej and Avbryt; Esc and closing the box mean Avbryt.
    enum class Choice { Yes, No, Cancel };
    virtual Choice askYesNoCancel(const QString& text) { return askYesNo(text) ? Choice::Yes : Choice::No; }
    // Return an empty text when the user cancels.
    virtual QString getOpenFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString getSaveFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    // The font dialog, starting from font; false when the user cancels. A stand-in
    // that does not answer it cancels.
    virtual bool chooseFont(QFont& font)
    {
        (void)font;
        return false;
    }
};

// The Qt dialogs, centred over the window they belong to (DialogOwner), with
// Swedish buttons. A box wraps a long name that has no blank in it, so its end
// stays in view.
class QtDialogProvider : public DialogProvider {
public:
    void showMessage(const QString& text) override;
    void showMessageOnScreen(const QString& text) override;
    bool askYesNo(const QString& text) override;
    bool askYesNoDefaultNo(const QString& text) override;
    Answer askWarningYesNo(const QString& text) override;
    Choice askYesNoCancel(const QString& text) override;
    QString getOpenFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString getSaveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    bool chooseFont(QFont& font) override;
};

// Installs a provider (not owned); nullptr restores the Qt dialogs.
void SetDialogProvider(DialogProvider* provider);
DialogProvider& Dialogs();

void ShowMessage(const QString& text);
void ShowMessageOnScreen(const QString& text);
// A message that a window gives of its own accord, not on a command of the
// window the user is in (the version note, as the main window shows): it
// belongs to that window while that shows, and opens over it.
void ShowMessageOver(QWidget* window, const QString& text);
// Whether a command may save onto path, and then where: what FileWriter
// refuses (a pipe, a socket, a device, a folder, a write-protected file) is
// refused with its message before anything is asked, and a file that is there
// is replaced only after Ja to question (its %1 the file's name). Nej is the
// question's default button, so Enter keeps the file. The save goes to the
// destination given back: it is refused in words, writing nothing, when the
// name no longer leads to the file the question was about (or to nothing, when
// nothing was asked), since the user agreed to replace that file only.
std::optional<FileWriter::Destination> MaySaveOnto(
    const QString& path, const QString& question = QStringLiteral("Ska filen %1 skrivas över?"));
bool AskYesNo(const QString& text);
bool AskYesNoDefaultNo(const QString& text);
DialogProvider::Answer AskWarningYesNo(const QString& text);
DialogProvider::Choice AskYesNoCancel(const QString& text);
// Filters are written "Name (*.ext)|*.ext" as the windows give them. The
// dialog opens at dir when it names a file or folder with its path; otherwise
// (empty, or a bare name) in the folder last chosen for that kind of file
// (its patterns, "*.ext") during the run, else in UserFilesFolder().
QString GetOpenFileName(const QString& filter, const QString& dir = {}, const QString& caption = {});
QString GetSaveFileName(const QString& filter, const QString& dir = {}, const QString& caption = {});
// The folder a file dialog for this filter offers when given dir.
QString FileDialogStart(const QString& filter, const QString& dir = {});
// Forgets the folders chosen so far, so every kind starts in UserFilesFolder().
void ForgetFileDialogFolders();
// Where the user's own files (systems, bet files, PDFs...) are first looked for
// in a run: the home folder's documents folder ("Dokument" or "Documents", or
// the one the desktop names) when there is one, else the home folder. The data
// folder is for the program's settings.
QString UserFilesFolder();
// The font dialog; font is changed only when the user chooses OK.
bool ChooseFont(QFont& font);

// The window a box or dialog belongs to, the one whose command raised it: the
// modal window the user is in, else the one the box before belonged to while
// the command that raised it goes on, else the window the user pressed a button
// or key in or that became active, whichever came last, else the active one; a
// message a window gives of its own accord belongs to that window
// (ShowMessageOver). The box opens over it, on its screen.
QWidget* DialogOwner();
// Has the boxes and dialogs that follow belong to the window the user worked
// in last (see DialogOwner); the program's windows call it as they are made.
void WatchWhereTheUserWorks();
// Runs a box or dialog, made with DialogOwner() as its parent, in front of the
// program's windows. While a window that stays in front of the others shows
// (the start-list help), so does the box: a window manager keeps such windows
// in a layer above all others, where a plain box would fall behind them. When
// it closes, the window it was raised from is the active one again, with the
// focus on the control it had. Tried under openbox, icewm, metacity and xfwm4:
// the first three give the keys back to it themselves; xfwm4 hands them to
// another window of the program's. So the program asks the window manager for
// them (as an application, at the current time: xfwm4 refuses Qt's own
// request), and takes them back from any window of its own the window manager
// hands them to until they have stayed on one for half a second (5 s at most)
// or the user presses a key or button anywhere, as the X server tells through
// XInput 2 (without it, the program asks once). A window manager that refuses
// such a request, or hands the keys on later, has its way. The window the user
// activates after that (a click, Alt+Tab) keeps the keys.
int ExecInFront(QDialog& dialog);
// Raises and activates a window of the program's own choosing; the program's
// choice stands over a closed box's giving the keys back to its raiser.
void BringToFront(QWidget* window);
// A window of the program's (not a box) that the user closes while working in
// it (Esc, a button of its own, its close box, the window manager's close)
// gives the keys back to the window it was opened from, as a box does, and not
// to the main window behind, which an X window manager picks. A window hidden
// while the keys are elsewhere (the user works in another window, the
// program's or another program's, and closes it from the panel) leaves them
// there.
void KeysBackOnClosing(QWidget* closed, QWidget* opener);
// The clock, in milliseconds, that times the moment after a box closes while
// the window manager may still hand the keys on; nullptr: the steady clock. A
// test passes one it steps itself.
void SetKeysBackClock(std::function<qint64()> now);

// Loads the program's Swedish texts for Qt's own dialogs (file, print, font and
// their standard buttons), and Qt's Swedish catalogue, where installed, for the
// rest. False when the program's catalogue cannot be loaded.
bool InstallSwedishTexts();
