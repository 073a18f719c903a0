#pragma once
// A box that holds at most so many characters as the user sees them (a letter
// with its accents, a whole emoji: Characters::First), however the text comes:
// typed, pasted, dropped or set by the program. A line edit's own most length
// counts UTF-16 units, which would stop "é" spelt with an accent at half the
// length and could part a letter from its accent or an emoji in two.

#include <QValidator>

class QLineEdit;

class WholeCharacters : public QValidator {
public:
    WholeCharacters(qsizetype most, QLineEdit* edit);
    State validate(QString& input, int& pos) const override;

private:
    qsizetype most_;
};

// The line edit's text at most `most` characters long.
void KeepWholeCharacters(QLineEdit* edit, qsizetype most);
