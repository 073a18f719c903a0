#pragma once
// A line edit cuts what is typed, pasted or set past its most characters by
// UTF-16 units, which can leave half of a surrogate pair (an emoji at the
// 50th place of the system's name): a half that no file can hold, and that a
// save would turn into "?". KeepWholeCharacters leaves such a half out as it
// comes, so that the box, and what is copied from it, holds whole characters.

#include <QValidator>

class QLineEdit;

class WholeCharacters : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// The line edit's text at most `most` units long, cut between characters.
void KeepWholeCharacters(QLineEdit* edit, int most);
