#pragma once
// Pieces shared by the points and payout windows.

#include <QString>

class QPlainTextEdit;
class QPushButton;
class QWidget;

// A help window: a read-only scrollable text over the whole window and one
// button at the bottom right that hides it.
void FillHelpWindow(QWidget* window, const QString& text, const QString& buttonCaption, QPlainTextEdit*& memo,
                    QPushButton*& button);

// No button of the window is a default button: Enter in a field presses nothing.
void TakeNoDefaultButton(QWidget* window);
