/*
 * Lays out a help window's read-only text and its hiding button from the window's size, and strips
 * default status from a window's push buttons.
 */
#include "points/WindowParts.h"

#include <QPlainTextEdit>
#include <QPushButton>

void FillHelpWindow(QWidget* window, const QString& text, const QString& buttonCaption, QPlainTextEdit*& memo,
                    QPushButton*& button)
{
    // The size is read now, so the window must be sized first; 460 by 320 gives a 444 by 270 memo
    // and puts the button at (377, 286).
    const int w = window->width(), h = window->height();
    memo = new QPlainTextEdit(window);
    memo->setObjectName("Memo1");
    memo->setGeometry(8, 8, w - 16, h - 50);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setPlainText(text);
    button = new QPushButton(buttonCaption, window);
    button->setObjectName("Button1");
    button->setGeometry(w - 83, h - 34, 75, 25);
    QObject::connect(button, &QPushButton::clicked, window, &QWidget::hide);
}

void TakeNoDefaultButton(QWidget* window)
{
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}
