#pragma once
// Swedish for what Qt's own dialogs show beyond their translated texts: the
// file list's sizes, types and dates, which Qt formats with the system's
// locale, and the font dialog's style names, which come from the font files.

#include <QString>

class QFileDialog;
class QFontDialog;

// Shows sizes, types and dates of the file list in Swedish ("2026-12-14 20:49"),
// with a date column wide enough for them.
void ShowSwedishFileColumns(QFileDialog& dialog);
// The same for the file dialogs that Qt's own dialogs open, as they show.
void ShowSwedishFileColumnsInQtsFileDialogs();
// Shows the style names of the font dialog in Swedish; the dialog still
// chooses by the font's own names.
void ShowSwedishStyleNames(QFontDialog& dialog);
// "Bold Italic" -> "Fet kursiv"; words it does not know stay as they are.
QString SwedishFontStyle(const QString& style);
