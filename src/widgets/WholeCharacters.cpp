#include "widgets/WholeCharacters.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QTextBoundaryFinder>

#include "core/Characters.h"

WholeCharacters::WholeCharacters(qsizetype most, QLineEdit* edit) : QValidator(edit), most_(most)
{
    edit->installEventFilter(this);
}

QValidator::State WholeCharacters::validate(QString& input, int& pos) const
{
    const auto fits = [this](const QString& text) { return Characters::First(text, most_).size() == text.size(); };
    if (fits(input))
        return Acceptable;
    cut_ = true;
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

bool WholeCharacters::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Drop)
        return false;
    // Text dropped from elsewhere that the box takes only in part is copied,
    // not moved: the program it came from keeps the whole of it.
    auto* drop = static_cast<QDropEvent*>(event);
    cut_ = false;
    watched->event(drop);
    if (cut_ && drop->isAccepted() && drop->dropAction() == Qt::MoveAction)
        drop->setDropAction(Qt::CopyAction);
    return true;
}

void KeepWholeCharacters(QLineEdit* edit, qsizetype most) { edit->setValidator(new WholeCharacters(most, edit)); }
