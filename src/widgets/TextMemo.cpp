#include "widgets/TextMemo.h"

#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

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

QString TextMemo::refusal(QStringView before, QStringView text, QStringView after) const
{
    // Each line the text makes, the first with what stands before it and the
    // last with what stands after; a line of no more units than the bound
    // fits, so only a long one is put together and counted.
    QString worst;
    qsizetype worstUnits = 0;
    const auto check = [&](QStringView head, QStringView middle, QStringView tail) {
        const qsizetype units = head.size() + middle.size() + tail.size();
        if (units <= lineMaxCharacters_ || units <= worstUnits)
            return;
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

QString TextMemo::refusal(const QTextCursor& at, QStringView text) const
{
    const QTextBlock first = document()->findBlock(at.selectionStart());
    const QTextBlock last = document()->findBlock(at.selectionEnd());
    const QString firstText = first.text();
    const QString lastText = last.text();
    return refusal(QStringView(firstText).first(at.selectionStart() - first.position()), text,
                   QStringView(lastText).sliced(at.selectionEnd() - last.position()));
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

void TextMemo::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (isReadOnly() || !data || !data->hasText())
        return QPlainTextEdit::dropEvent(event);
    const QString dropped = data->text();
    const int at = cursorForPosition(event->position().toPoint()).position();
    QString reason;
    const auto* from = qobject_cast<const QWidget*>(event->source());
    const bool ownMove = event->dropAction() == Qt::MoveAction && from && (from == this || isAncestorOf(from));
    const QTextCursor selection = textCursor();
    if (ownMove && selection.hasSelection()) {
        // Qt takes the selection out first and puts the text in where the
        // drop lands in what is left.
        const QString raw = document()->toRawText();
        const int start = selection.selectionStart();
        const int end = selection.selectionEnd();
        QString left = raw.left(start);
        left.append(QStringView(raw).sliced(end));
        const qsizetype to = at < start ? at : at <= end ? start : at - (end - start);
        qsizetype lineStart = to;
        while (lineStart > 0 && !TextFile::EndsABoxLine(left[lineStart - 1]))
            --lineStart;
        qsizetype lineEnd = to;
        while (lineEnd < left.size() && !TextFile::EndsABoxLine(left[lineEnd]))
            ++lineEnd;
        reason = refusal(QStringView(left).sliced(lineStart, to - lineStart), dropped,
                         QStringView(left).sliced(to, lineEnd - to));
    } else {
        QTextCursor cursor(document());
        cursor.setPosition(at);
        reason = refusal(cursor, dropped);
    }
    if (!reason.isEmpty()) {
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
