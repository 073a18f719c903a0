#include "widgets/WholeCharacters.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <utility>

#include "core/Characters.h"

namespace {

bool Fits(const QString& text, qsizetype most) { return Characters::First(text, most).size() == text.size(); }

// `input` at most `most` characters long, as the box takes it; `pos` becomes
// the end of what was kept of the text put in.
QString Cut(QString input, int& pos, qsizetype most)
{
    if (Fits(input, most))
        return input;
    // What was typed, pasted or dropped ends at the cursor: it is cut from its
    // end, as a full box takes no more, and the text after it stays.
    const QString after = input.mid(pos);
    QString before = Characters::First(input.left(pos), most);
    while (!before.isEmpty() && !Fits(before + after, most))
        before = Characters::First(before, Characters::Count(before) - 1);
    input = before + after;
    // A text that is too long after the cursor too (set by the program) keeps its start.
    if (!Fits(input, most))
        input = Characters::First(input, most);
    pos = static_cast<int>(std::min(before.size(), input.size()));
    return input;
}

// Whether the line edit puts a key's text in, as Qt's input control decides.
bool Types(const QKeyEvent& key)
{
    const QString text = key.text();
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format)
        return true;
    if (key.modifiers() == Qt::ControlModifier || key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

// The clipboard a paste key reads: Ctrl+Shift+Insert takes the selection where
// the window system has one.
QClipboard::Mode PasteMode(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Insert && key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                   QGuiApplication::clipboard()->supportsSelection()
               ? QClipboard::Selection
               : QClipboard::Clipboard;
}

// The line edit's undo puts its next change in a step of its own once the
// cursor has moved.
void NewUndoStep(QLineEdit* edit)
{
    const int at = edit->cursorPosition();
    edit->setCursorPosition(at > 0 ? at - 1 : at + 1);
    edit->setCursorPosition(at);
}

bool IsPaste(const QAction* action)
{
    return action->objectName() == QLatin1String("edit-paste") ||
           action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste");
}

}  // namespace

WholeCharacters::WholeCharacters(qsizetype most, QLineEdit* edit) : QValidator(edit), most_(most), edit_(edit)
{
    edit->installEventFilter(this);
}

QValidator::State WholeCharacters::validate(QString& input, int& pos) const
{
    if (Fits(input, most_))
        return Acceptable;
    if (taking_) {
        // The line edit goes back to its text before the change, its undo whole.
        refused_ = Attempt{input, pos};
        return Invalid;
    }
    input = Cut(input, pos, most_);
    return Acceptable;
}

std::optional<WholeCharacters::Given> WholeCharacters::givenBy(QEvent* event) const
{
    const int cursor = edit_->cursorPosition();
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool replacing = edit_->hasSelectedText();
        const int at = replacing ? edit_->selectionStart() : cursor;
        if (key->matches(QKeySequence::Paste))
            return Given{QGuiApplication::clipboard()->text(PasteMode(*key)), at, replacing};
        if (Types(*key))
            return Given{key->text(), at, replacing};
        return std::nullopt;
    }
    case QEvent::MouseButtonRelease:
        // The middle button's press put the cursor there; its release drops the selection.
        return Given{QGuiApplication::clipboard()->text(QClipboard::Selection), cursor, false};
    case QEvent::Drop: {
        const auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasText())
            return std::nullopt;
        // The line edit lets go of its selection and puts the text in where it lands.
        return Given{drop->mimeData()->text(), edit_->cursorPositionAt(drop->position().toPoint()), false};
    }
    default:
        return std::nullopt;
    }
}

bool WholeCharacters::takesNothing(const Given& given) const
{
    if (given.replacing)
        return false;
    const QString text = edit_->text();
    int pos = static_cast<int>(given.at + given.text.size());
    return Cut(text.left(given.at) + given.text + text.mid(given.at), pos, most_) == text;
}

void WholeCharacters::give(QEvent* event)
{
    // Input of which nothing fits does not reach the line edit, which would
    // drop its redo before it found that out.
    if (const std::optional<Given> given = givenBy(event); given && takesNothing(*given)) {
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            drop->setDropAction(Qt::IgnoreAction);
            drop->ignore();
        } else {
            event->accept();
        }
        return;
    }
    take([&] { static_cast<QObject*>(edit_)->event(event); });
}

void WholeCharacters::take(const std::function<void()>& deliver)
{
    refused_.reset();
    {
        const QScopedValueRollback taking(taking_, true);
        deliver();
    }
    if (std::optional<Attempt> refused = std::exchange(refused_, std::nullopt))
        putIn(refused->input, refused->pos);
}

void WholeCharacters::putIn(const QString& input, int pos)
{
    const QString wanted = Cut(input, pos, most_);
    const QString now = edit_->text();
    if (wanted == now)
        return;
    // The line edit is back at its selection (or cursor) before the change:
    // what fits takes its place, so undo gives back the selection too. When
    // the change was of another shape, the part where the texts differ.
    const bool replacing = edit_->hasSelectedText();
    qsizetype from = replacing ? edit_->selectionStart() : edit_->cursorPosition();
    qsizetype kept = now.size() - (replacing ? edit_->selectionEnd() : from);
    const QStringView shown(now), cut(wanted);
    if (wanted.size() < from + kept || cut.first(from) != shown.first(from) || cut.last(kept) != shown.last(kept)) {
        const qsizetype shorter = std::min(now.size(), wanted.size());
        from = 0;
        while (from < shorter && now[from] == wanted[from])
            ++from;
        kept = 0;
        while (kept < shorter - from && now[now.size() - 1 - kept] == wanted[wanted.size() - 1 - kept])
            ++kept;
    }
    const int start = static_cast<int>(from);
    const int end = static_cast<int>(now.size() - kept);
    if (end > start) {
        edit_->setSelection(start, end - start);
    } else {
        NewUndoStep(edit_);
        edit_->setCursorPosition(start);
    }
    edit_->insert(wanted.mid(from, wanted.size() - from - kept));
    edit_->setCursorPosition(pos);
    // Typing after it is a step of its own.
    NewUndoStep(edit_);
}

void WholeCharacters::paste()
{
    const int at = edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
    if (takesNothing({QGuiApplication::clipboard()->text(), at, edit_->hasSelectedText()}))
        return;
    take([this] { edit_->paste(); });
}

void WholeCharacters::showMenu(QContextMenuEvent* event)
{
    // The line edit's own menu, whose paste goes through the box as Ctrl+V does.
    QMenu* menu = edit_->createStandardContextMenu();
    for (QAction* action : menu->actions())
        if (IsPaste(action)) {
            action->disconnect(edit_);
            connect(action, &QAction::triggered, edit_, [this] { paste(); });
        }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

bool WholeCharacters::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_ || edit_->isReadOnly())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Paste) && !Types(*key))
            return false;
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection())
            return false;
        break;
    case QEvent::InputMethod:
    case QEvent::Drop:
        break;
    case QEvent::ContextMenu:
        if (edit_->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        showMenu(static_cast<QContextMenuEvent*>(event));
        return true;
    default:
        return false;
    }
    give(event);
    return true;
}

void KeepWholeCharacters(QLineEdit* edit, qsizetype most) { edit->setValidator(new WholeCharacters(most, edit)); }

void GiveInput(QLineEdit* edit, QEvent* event)
{
    if (auto* bound = qobject_cast<const WholeCharacters*>(edit->validator()))
        const_cast<WholeCharacters*>(bound)->give(event);
    else
        static_cast<QObject*>(edit)->event(event);
}
