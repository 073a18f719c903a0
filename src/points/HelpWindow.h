#pragma once
// The help windows of the points and payout windows: a read-only scrollable
// text over the whole window and one button at the bottom right that hides it.

#include <QString>

class QPlainTextEdit;
class QPushButton;
class QWidget;

void FillHelpWindow(QWidget* window, const QString& text, const QString& buttonCaption, QPlainTextEdit*& memo,
                    QPushButton*& button);
