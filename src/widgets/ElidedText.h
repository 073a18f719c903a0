#pragma once
// A text too long for its place: the control holds it whole (what is selected,
// copied and read back), only the painting leaves a part out, and resting the
// mouse on it shows it whole.

#include <QLabel>
#include <QLineEdit>
#include <QString>

class QFontMetrics;

// The text as painted in width pixels: whole when it fits, else elided.
QString ElidedToFit(const QFontMetrics& metrics, const QString& text, Qt::TextElideMode mode, int width);

// The tooltip of a text painted in area of widget, for the mouse resting at
// globalPos: the whole text when what is painted is not all of it. False when
// there is nothing to show.
bool ShowWholeText(QWidget* widget, const QPoint& globalPos, const QString& shown, const QString& whole,
                   const QRect& area);

// A label of plain text, painted elided when it is wider than the label.
class ElidingLabel : public QLabel {
public:
    explicit ElidingLabel(QWidget* parent = nullptr, Qt::TextElideMode mode = Qt::ElideRight);
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    Qt::TextElideMode mode_;
};

// A read-only box, painted elided while the user is not in it; in it, it is
// the plain box that scrolls, selects and copies the whole text.
class ElidingLineEdit : public QLineEdit {
public:
    explicit ElidingLineEdit(QWidget* parent = nullptr, Qt::TextElideMode mode = Qt::ElideMiddle);
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect textArea() const;

    Qt::TextElideMode mode_;
};
