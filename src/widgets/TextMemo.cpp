#include "widgets/TextMemo.h"

#include <QCursor>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <utility>

#include "core/TextFile.h"
#include "platform/Dialogs.h"

namespace {

const QString Refused = QStringLiteral("Texten klistras inte in. ");
const QString WouldBe = QStringLiteral("En rad skulle bli");

}  // namespace

TextMemo::TextMemo(const FileReader::Kind& savedAs, QWidget* parent)
    : QPlainTextEdit(parent), lineMaxCharacters_(savedAs.maxLineCharacters)
{
}

QString TextMemo::TypedText(QString raw)
{
    for (QChar& c : raw)
        if (TextFile::EndsABoxLine(c) || c == QChar::LineSeparator)
            c = u'\n';
    return raw;
}

QString TextMemo::text() const { return TypedText(document()->toRawText()); }

QString TextMemo::selectedText() const { return TypedText(textCursor().selectedText()); }

QString TextMemo::refusal(QStringView before, QStringView text, QStringView after, bool inWords) const
{
    // Each line the text makes, the first with what stands before it and the
    // last with what stands after; a line of no more units than the bound
    // fits, so only a long one is put together and counted.
    QString worst;
    qsizetype worstUnits = 0;
    const auto check = [&](QStringView head, QStringView middle, QStringView tail) {
        const qsizetype units = head.size() + middle.size() + tail.size();
        if (units <= lineMaxCharacters_ || units <= worstUnits || (!inWords && !worst.isEmpty()))
            return;
        // Refused whatever it shows: counting it only says by how much.
        if (!inWords && units > TextFile::UnitsACharacter * lineMaxCharacters_) {
            worst = QStringLiteral("…");
            return;
        }
        QString line;
        line.reserve(units);
        line.append(head).append(middle).append(tail);
        if (QString reason = TextFile::LineTooLong(line, lineMaxCharacters_, WouldBe); !reason.isEmpty()) {
            worst = std::move(reason);
            worstUnits = units;
        }
    };
    qsizetype start = 0;
    bool first = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!TextFile::EndsABoxLine(text[i]))
            continue;
        check(first ? before : QStringView(), text.mid(start, i - start), {});
        first = false;
        start = i + 1;
    }
    check(first ? before : QStringView(), text.mid(start), after);
    return worst.isEmpty() ? QString() : Refused + worst;
}

QString TextMemo::refusal(const QTextCursor& at, QStringView text, bool inWords) const
{
    const QTextBlock first = document()->findBlock(at.selectionStart());
    const QTextBlock last = document()->findBlock(at.selectionEnd());
    const QString firstText = first.text();
    const QString lastText = last.text();
    return refusal(QStringView(firstText).first(at.selectionStart() - first.position()), text,
                   QStringView(lastText).sliced(at.selectionEnd() - last.position()), inWords);
}

bool TextMemo::insertChecked(const QString& text)
{
    QTextCursor cursor = textCursor();
    if (const QString reason = refusal(cursor, text); !reason.isEmpty()) {
        ShowMessage(reason);
        return false;
    }
    cursor.insertText(text);
    return true;
}

bool TextMemo::appendChecked(const QString& text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (const QString reason = refusal(cursor, text); !reason.isEmpty()) {
        ShowMessage(reason);
        return false;
    }
    cursor.insertText(text);
    return true;
}

void TextMemo::insertFromMimeData(const QMimeData* source)
{
    if (!dropChecked_ && source && source->hasText()) {
        if (const QString reason = refusal(textCursor(), source->text()); !reason.isEmpty()) {
            ShowMessage(reason);
            return;
        }
    }
    QPlainTextEdit::insertFromMimeData(source);
}

std::optional<TextMemo::Drop> TextMemo::dropOf(const QDropEvent* event) const
{
    const QMimeData* data = event->mimeData();
    if (isReadOnly() || !data || !data->hasText())
        return std::nullopt;
    const auto* from = qobject_cast<const QWidget*>(event->source());
    return Drop{data->text(), cursorForPosition(event->position().toPoint()).position(),
                event->dropAction() == Qt::MoveAction && from && (from == this || isAncestorOf(from))};
}

QString TextMemo::refusal(const Drop& drop, bool inWords) const
{
    const QTextCursor selection = textCursor();
    if (!drop.ownMove || !selection.hasSelection()) {
        QTextCursor cursor(document());
        cursor.setPosition(drop.at);
        return refusal(cursor, drop.text, inWords);
    }
    // Qt takes the selection out first and puts the text in where the drop
    // lands in what is left.
    const QString raw = document()->toRawText();
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    QString left = raw.left(start);
    left.append(QStringView(raw).sliced(end));
    const qsizetype to = drop.at < start ? drop.at : drop.at <= end ? start : drop.at - (end - start);
    qsizetype lineStart = to;
    while (lineStart > 0 && !TextFile::EndsABoxLine(left[lineStart - 1]))
        --lineStart;
    qsizetype lineEnd = to;
    while (lineEnd < left.size() && !TextFile::EndsABoxLine(left[lineEnd]))
        ++lineEnd;
    return refusal(QStringView(left).sliced(lineStart, to - lineStart), drop.text,
                   QStringView(left).sliced(to, lineEnd - to), inWords);
}

void TextMemo::dragMoveEvent(QDragMoveEvent* event)
{
    QPlainTextEdit::dragMoveEvent(event);
    refusedHere_.reset();
    // A drop here would be refused: the drag is told so at once, as a source
    // in another program may take this answer for the drop's (Qt's does) and
    // then not offer the drop at all. Only whether it fits is worked out at
    // every move; the words, when the drag ends here.
    if (!event->isAccepted())
        return;
    if (std::optional<Drop> drop = dropOf(event); drop && !refusal(*drop, false).isEmpty())
        refusedHere_ = std::move(drop);
    if (refusedHere_) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    }
}

void TextMemo::dragLeaveEvent(QDragLeaveEvent* event)
{
    QPlainTextEdit::dragLeaveEvent(event);
    // A drag that ends over the box where it was refused, without a drop
    // offered, was let go there: the user is told why nothing came in.
    const std::optional<Drop> refused = std::exchange(refusedHere_, std::nullopt);
    if (!refused || !viewport()->rect().contains(viewport()->mapFromGlobal(QCursor::pos())))
        return;
    if (const QString reason = refusal(*refused, true); !reason.isEmpty())
        QTimer::singleShot(0, this, [reason] { ShowMessage(reason); });
}

void TextMemo::dropEvent(QDropEvent* event)
{
    refusedHere_.reset();
    const std::optional<Drop> drop = dropOf(event);
    if (const QString reason = drop ? refusal(*drop, true) : QString(); !reason.isEmpty()) {
        // Nothing was taken: the source keeps its text, a move within the box
        // included. The drop's caret goes as after a drag that left.
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        QDragLeaveEvent left;
        QPlainTextEdit::dragLeaveEvent(&left);
        // Said once the drag is over, so that its source is not kept waiting
        // for the answer while the message shows.
        QTimer::singleShot(0, this, [reason] { ShowMessage(reason); });
        return;
    }
    dropChecked_ = true;
    QPlainTextEdit::dropEvent(event);
    dropChecked_ = false;
}
