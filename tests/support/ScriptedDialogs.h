#pragma once
// A stand-in for the message boxes and file dialogs: records every message and
// question and answers from queues. Installed for its lifetime.

#include <QQueue>
#include <QStringList>

#include <functional>

#include "platform/Dialogs.h"

class ScriptedDialogs : public DialogProvider {
public:
    ScriptedDialogs() { SetDialogProvider(this); }
    ~ScriptedDialogs() override { SetDialogProvider(nullptr); }

    void showMessage(const QString& text) override { messages << text; }
    bool askYesNo(const QString& text) override
    {
        questions << text;
        if (whileAsked)
            whileAsked(text);
        return answers.isEmpty() ? defaultAnswer : answers.dequeue();
    }
    // Recorded and answered as a Yes/No question too.
    bool askYesNoDefaultNo(const QString& text) override
    {
        questionsDefaultNo << text;
        return askYesNo(text);
    }
    // Answers from warningAnswers while it has any, else as a Yes/No question.
    Answer askWarningYesNo(const QString& text) override
    {
        if (warningAnswers.isEmpty())
            return askYesNo(text) ? Answer::Yes : Answer::No;
        questions << text;
        return warningAnswers.dequeue();
    }
    // Answers from choices while it has any, else as a Yes/No question.
    Choice askYesNoCancel(const QString& text) override
    {
        if (choices.isEmpty())
            return askYesNo(text) ? Choice::Yes : Choice::No;
        questions << text;
        return choices.dequeue();
    }
    QString getOpenFileName(const QString&, const QString& dir, const QString& filter) override
    {
        filters << filter;
        dirs << dir;
        return fileNames.isEmpty() ? QString() : fileNames.dequeue();
    }
    QString getSaveFileName(const QString&, const QString& dir, const QString& filter) override
    {
        filters << filter;
        dirs << dir;
        return fileNames.isEmpty() ? QString() : fileNames.dequeue();
    }

    bool chooseFont(QFont& font) override
    {
        fontRequests << font;
        if (fonts.isEmpty())
            return false;
        font = fonts.dequeue();
        return true;
    }

    QStringList messages;
    QStringList questions;
    QStringList questionsDefaultNo;  // asked with Nej as the default button
    QStringList filters;
    QStringList dirs;  // the folder or file each file dialog was offered
    QQueue<bool> answers;
    QQueue<Answer> warningAnswers;
    QQueue<Choice> choices;
    QQueue<QString> fileNames;
    QList<QFont> fontRequests;  // the font each font dialog started from
    QQueue<QFont> fonts;        // chosen fonts; an empty queue cancels
    bool defaultAnswer = true;
    // Runs while a Yes/No question is open, as something else on the machine
    // might act before the user answers.
    std::function<void(const QString& question)> whileAsked;
};
