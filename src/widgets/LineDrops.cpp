#include "widgets/LineDrops.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QValidator>

#include "widgets/WholeCharacters.h"

namespace {

// The line edit's text after `dropped` is let go at cursor position `at`, as
// the box takes it: cut to its most length, refused whole by its validator.
QString TextAfterDrop(const QLineEdit* edit, int at, const QString& dropped)
{
    const QString text = edit->text();
    // The line edit drops the end of an insertion past its most length.
    const QString taken = dropped.left(std::max<qsizetype>(0, edit->maxLength() - text.size()));
    QString after = text.left(at) + taken + text.mid(at);
    if (const QValidator* validator = edit->validator()) {
        int pos = static_cast<int>(at + taken.size());
        if (validator->validate(after, pos) == QValidator::Invalid)
            return text;
    }
    return after;
}

class LineDrops : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto* edit = qobject_cast<QLineEdit*>(watched);
        auto* drag = static_cast<QDropEvent*>(event);
        // A move inside the box is the line edit's own business: it takes the text out first.
        if (!edit || edit->isReadOnly() || drag->source() == edit || !drag->mimeData()->hasText())
            return false;
        const QString dropped = drag->mimeData()->text();
        const QString before = edit->text();
        const int at = edit->cursorPositionAt(drag->position().toPoint());
        const QString whole = before.left(at) + dropped + before.mid(at);
        if (type == QEvent::Drop) {
            GiveInput(edit, drag);
            if (edit->text() == before) {
                drag->setDropAction(Qt::IgnoreAction);
                drag->ignore();
            } else if (edit->text() != whole && drag->dropAction() == Qt::MoveAction) {
                drag->setDropAction(Qt::CopyAction);
            }
            return true;
        }
        const QString after = TextAfterDrop(edit, at, dropped);
        if (after == before) {
            drag->setDropAction(Qt::IgnoreAction);
            drag->ignore();
            return true;
        }
        watched->event(drag);
        if (after != whole && drag->isAccepted() && drag->dropAction() == Qt::MoveAction)
            drag->setDropAction(Qt::CopyAction);
        return true;
    }
};

}  // namespace

void AnswerLineEditDropsAsTaken()
{
    static LineDrops* drops = nullptr;
    if (drops)
        return;
    drops = new LineDrops;
    qApp->installEventFilter(drops);
}
