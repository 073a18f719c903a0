#pragma once
// A box of typed text that is saved and read back (the own text, a comment):
// a QPlainTextEdit that gives its text back as typed and keeps every line of
// it short enough to work with.
//
// The box lays out a line (a paragraph) whole, again at every change to it
// and at every blink and move of the cursor, and Qt's wrapping at word
// boundaries measures a run of characters with no place to break, when it is
// wider than the box, again from each screen line to the run's end: the time
// grows with the square of such a run. One line of some megabytes kept the
// program busy for seconds a key, or minutes. So no line longer than
// LineMaxCharacters comes in: a paste, a drop or a text read from a file that
// would make one is refused in words, and the box stays as it was.

#include <QPlainTextEdit>
#include <QString>
#include <QStringView>

class QTextCursor;

class TextMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    // Some eight pages of text in one paragraph. A line this long with no
    // place to break takes under half a second a key in the narrowest box with
    // a large font, some 50 ms in the font the box opens with; a paragraph of
    // words that long some 10 ms.
    static constexpr qsizetype LineMaxCharacters = 20'000;

    explicit TextMemo(QWidget* parent = nullptr);

    // The text as typed, its lines joined by '\n': a non-breaking space stays
    // one (toPlainText makes it a plain space).
    QString text() const;
    // The selection the same way.
    QString selectedText() const;
    // The text as text() gives it, of raw text as the document holds it.
    static QString TypedText(QString raw);

    // Inserts text at the cursor in place of the selection, as a paste does;
    // false, with the refusal shown and nothing changed, when a line would
    // pass the bound.
    bool insertChecked(const QString& text);
    // The same at the end of the text, without a line break before it.
    bool appendChecked(const QString& text);

    // Why a text read from a file cannot be shown, naming its first line past
    // the bound and the file; empty when every line fits.
    static QString RefusalOfFile(const QString& text, const QString& path);
    // Why the box's text cannot be saved to path: a line typed past the bound
    // (two lines joined by deleting the break between them) would make a file
    // that "Läs in" refuses. Empty when every line fits.
    static QString RefusalOfSave(const QString& text, const QString& path);

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Whether text may take the place of the cursor's selection; else says why.
    bool fits(const QTextCursor& at, QStringView text) const;

    bool ownDrop_ = false;
};
