#include "widgets/TextMemo.h"

#include <QDropEvent>
#include <QFile>
#include <QLocale>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "core/FileReader.h"
#include "core/FileWriter.h"
#include "platform/Dialogs.h"

namespace {

// The characters that end a paragraph of the box: a line end in any form, the
// paragraph separator, and the document's frame marks.
bool EndsAParagraph(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case QChar::ParagraphSeparator:
    case 0xFDD0:
    case 0xFDD1:
        return true;
    default:
        return false;
    }
}

QString Count(qsizetype n) { return QLocale(QLocale::Swedish, QLocale::Sweden).toString(n); }

QString TooLongText(const QString& line, qsizetype length)
{
    return QStringLiteral("%1 %2 tecken lång, men en rad i rutan är aldrig längre än %3 tecken.")
        .arg(line, Count(length), Count(TextMemo::LineMaxCharacters));
}

}  // namespace

TextMemo::TextMemo(QWidget* parent) : QPlainTextEdit(parent) {}

QString TextMemo::TypedText(QString raw)
{
    for (QChar& c : raw)
        if (EndsAParagraph(c) || c == QChar::LineSeparator)
            c = u'\n';
    return raw;
}

QString TextMemo::text() const { return TypedText(document()->toRawText()); }

QString TextMemo::selectedText() const { return TypedText(textCursor().selectedText()); }

bool TextMemo::fits(const QTextCursor& at, QStringView text) const
{
    const QTextBlock first = document()->findBlock(at.selectionStart());
    const QTextBlock last = document()->findBlock(at.selectionEnd());
    // The line the text starts in keeps what stands before the selection, the
    // line it ends in what stands after it.
    qsizetype longest = 0;
    qsizetype line = at.selectionStart() - first.position();
    for (const QChar c : text) {
        if (EndsAParagraph(c)) {
            longest = std::max(longest, line);
            line = 0;
        } else {
            ++line;
        }
    }
    longest = std::max(longest, line + last.position() + last.length() - 1 - at.selectionEnd());
    if (longest <= LineMaxCharacters)
        return true;
    ShowMessage(QStringLiteral("Texten klistras inte in. ") + TooLongText(QStringLiteral("En rad skulle bli"), longest));
    return false;
}

bool TextMemo::insertChecked(const QString& text)
{
    QTextCursor cursor = textCursor();
    if (!fits(cursor, text))
        return false;
    cursor.insertText(text);
    return true;
}

bool TextMemo::appendChecked(const QString& text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (!fits(cursor, text))
        return false;
    cursor.insertText(text);
    return true;
}

namespace {

// The first line of text longer than the bound, as "Rad N är … tecken lång,
// …"; empty when every line fits. The lines are those of the file the text is
// kept in; a paragraph separator in one ends a line of the box there too.
QString FirstLineTooLong(const QString& text)
{
    qsizetype number = 1;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !EndsAParagraph(text[i]))
            continue;
        if (i - start > TextMemo::LineMaxCharacters)
            return TooLongText(QStringLiteral("Rad %1 är").arg(number), i - start);
        number += i < text.size() && text[i] == u'\n' ? 1 : 0;
        start = i + 1;
    }
    return {};
}

}  // namespace

QString TextMemo::RefusalOfFile(const QString& text, const QString& path)
{
    const QString reason = FirstLineTooLong(text);
    return reason.isEmpty() ? QString() : FileReader::DamagedText(path, reason);
}

QString TextMemo::RefusalOfSave(const QString& text, const QString& path)
{
    const QString reason = FirstLineTooLong(text);
    return reason.isEmpty() ? QString() : FileWriter::FailureText(path, reason, QFile::exists(path));
}

void TextMemo::insertFromMimeData(const QMimeData* source)
{
    // Text moved within the box was in it already: refused, it would be gone.
    if (!ownDrop_ && source && source->hasText() && !fits(textCursor(), source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

void TextMemo::dropEvent(QDropEvent* event)
{
    const auto* from = qobject_cast<const QWidget*>(event->source());
    ownDrop_ = from && (from == this || isAncestorOf(from));
    QPlainTextEdit::dropEvent(event);
    ownDrop_ = false;
}
