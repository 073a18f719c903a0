#pragma once
// A box that holds at most so many characters as the user sees them (a letter
// with its accents, a whole emoji: Characters::First), however the text comes:
// typed, pasted, dropped or set by the program. A line edit's own most length
// counts UTF-16 units, which would stop "é" spelt with an accent at half the
// length and could part a letter from its accent or an emoji in two.
//
// What the user puts in and does not fit is cut as one step of the box's undo,
// so Ctrl+Z gives back the text as it was before; what does not fit at all
// changes nothing, neither the text nor what Ctrl+Z and redo would do. (A line
// edit forgets its undo when its validator changes the text, so the validator
// refuses the user's text whole and the box puts the cut part in itself.)

#include <QValidator>

#include <functional>
#include <optional>

class QContextMenuEvent;
class QEvent;
class QLineEdit;

class WholeCharacters : public QValidator {
    Q_OBJECT
public:
    WholeCharacters(qsizetype most, QLineEdit* edit);
    State validate(QString& input, int& pos) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend void GiveInput(QLineEdit* edit, QEvent* event);
    void give(QEvent* event);
    // Text that an input event puts in at `at`, in place of the selection
    // when `replacing`.
    struct Given {
        QString text;
        int at;
        bool replacing;
    };
    std::optional<Given> givenBy(QEvent* event) const;
    bool takesNothing(const Given& given) const;
    // Runs `deliver` with the user's text refused when it does not fit, then
    // puts the part that fits in as an undo step of its own.
    void take(const std::function<void()>& deliver);
    void putIn(const QString& input, int pos);
    void paste();
    void showMenu(QContextMenuEvent* event);

    qsizetype most_;
    QLineEdit* edit_;
    bool taking_ = false;  // the user's input is being handed to the box
    struct Attempt {
        QString input;
        int pos;
    };
    mutable std::optional<Attempt> refused_;  // the user's text the box refused, while taking
};

// The line edit's text at most `most` characters long.
void KeepWholeCharacters(QLineEdit* edit, qsizetype most);

// The user's input event for a line edit (a drop, a key), handed to it now: a
// box kept to whole characters takes it as above, any other as it comes.
void GiveInput(QLineEdit* edit, QEvent* event);
