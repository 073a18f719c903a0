#pragma once
// A box of typed text that is saved and read back (the own text, a comment):
// a QPlainTextEdit that gives its text back as typed and keeps every line of
// it as short as the kind of file it is saved as holds (the box lays a line
// out whole at every key, at a cost that grows with the square of a long run;
// see TextFile::TypedLineMaxCharacters). A paste or a drop that would make a
// longer line is refused in words and the box stays as it was; a refused drop
// tells the drag's source that nothing was taken, so the source keeps its text.

#include <QPlainTextEdit>
#include <QString>
#include <QStringView>

#include <optional>

#include "core/FileReader.h"

class QTextCursor;

class TextMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    // A box for text saved as a file of kind `savedAs`, whose lines it keeps to.
    explicit TextMemo(const FileReader::Kind& savedAs, QWidget* parent = nullptr);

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

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Why text cannot come in between `before` (the start of the line it
    // starts in) and `after` (the rest of the line it ends in); empty when it
    // fits. Without words, a refusal says only that it does not fit.
    QString refusal(QStringView before, QStringView text, QStringView after, bool inWords = true) const;
    // The same in place of the cursor's selection.
    QString refusal(const QTextCursor& at, QStringView text, bool inWords = true) const;

    // A drag's text where it is over the box: the place it would come in, and
    // whether it moves the box's own selection there.
    struct Drop {
        QString text;
        int at;
        bool ownMove;
    };
    // None when the box takes no text of the drag at all.
    std::optional<Drop> dropOf(const QDropEvent* event) const;
    QString refusal(const Drop& drop, bool inWords) const;

    qsizetype lineMaxCharacters_;
    bool dropChecked_ = false;  // a drop under way was let in by dropEvent
    std::optional<Drop> refusedHere_;  // the drag where it is now, when a drop there is refused
};
