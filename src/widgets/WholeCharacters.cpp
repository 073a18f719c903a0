#include "widgets/WholeCharacters.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>

#include "core/Characters.h"

WholeCharacters::WholeCharacters(qsizetype most, QLineEdit* edit) : QValidator(edit), most_(most) {}

QValidator::State WholeCharacters::validate(QString& input, int& pos) const
{
    const auto fits = [this](const QString& text) { return Characters::First(text, most_).size() == text.size(); };
    if (fits(input))
        return Acceptable;
    // What was typed, pasted or dropped ends at the cursor: it is cut from its
    // end, as a full box takes no more, and the text after it stays.
    const QString after = input.mid(pos);
    QString before = Characters::First(input.left(pos), most_);
    while (!before.isEmpty() && !fits(before + after)) {
        QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, before);
        boundaries.toEnd();
        before.truncate(boundaries.toPreviousBoundary());
    }
    input = before + after;
    // A text that is too long after the cursor too (set by the program) keeps its start.
    if (!fits(input))
        input = Characters::First(input, most_);
    pos = static_cast<int>(std::min(before.size(), input.size()));
    return Acceptable;
}

void KeepWholeCharacters(QLineEdit* edit, qsizetype most) { edit->setValidator(new WholeCharacters(most, edit)); }
