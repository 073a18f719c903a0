#include "platform/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

namespace {

DialogProvider* g_provider = nullptr;

// "Name (*.ext)|*.ext|Other (*.x)|*.x" -> "Name (*.ext);;Other (*.x)"
QString QtFilter(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList names;
    for (int i = 0; i < parts.size(); i += 2)
        names << parts[i];
    return names.join(";;");
}

}  // namespace

void QtDialogProvider::showMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    // Texts from outside (the version note) must never be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtDialogProvider::askYesNo(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text,
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

QString QtDialogProvider::getOpenFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, dir, QtFilter(filter));
}

QString QtDialogProvider::getSaveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    // The windows ask their own overwrite questions.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, dir, QtFilter(filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

bool QtDialogProvider::chooseFont(QFont& font)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, QApplication::activeWindow());
    if (ok)
        font = chosen;
    return ok;
}

void SetDialogProvider(DialogProvider* provider) { g_provider = provider; }

DialogProvider& Dialogs()
{
    static QtDialogProvider qtDialogs;
    return g_provider ? *g_provider : qtDialogs;
}

void ShowMessage(const QString& text) { Dialogs().showMessage(text); }
bool AskYesNo(const QString& text) { return Dialogs().askYesNo(text); }
QString GetOpenFileName(const QString& filter, const QString& dir, const QString& caption)
{
    return Dialogs().getOpenFileName(caption, dir, filter);
}
QString GetSaveFileName(const QString& filter, const QString& dir, const QString& caption)
{
    return Dialogs().getSaveFileName(caption, dir, filter);
}
bool ChooseFont(QFont& font) { return Dialogs().chooseFont(font); }
