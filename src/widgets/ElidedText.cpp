/*
 * Cuts texts short to fit a width and shows the whole text as a tooltip only where it was cut.
 * ElidedToFit returns the text unchanged when it fits, so comparing shown with whole tells whether
 * anything was cut. ElidingLabel and ElidingLineEdit measure with their own font and area. They
 * paint normally when the text fits and draw the shortened text themselves otherwise.
 */
#include "widgets/ElidedText.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

QString ElidedToFit(const QFontMetrics& metrics, const QString& text, Qt::TextElideMode mode, int width)
{
    // Example: at width 50, a text 40 wide comes back whole, while one 80 wide is elided.
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    return metrics.elidedText(text, mode, width);
}

bool ShowWholeText(QWidget* widget, const QPoint& globalPos, const QString& shown, const QString& whole,
                   const QRect& area)
{
    // False lets the caller pass the event on; the area keeps the tooltip up while the pointer is
    // inside it.
    if (shown == whole)
        return false;
    QToolTip::showText(globalPos, whole, widget, area);
    return true;
}

ElidingLabel::ElidingLabel(QWidget* parent, Qt::TextElideMode mode) : QLabel(parent), mode_(mode)
{
    // Plain text keeps the measured width equal to the drawn one.
    setTextFormat(Qt::PlainText);
}

QString ElidingLabel::shownText() const
{
    return ElidedToFit(fontMetrics(), text(), mode_, contentsRect().width());
}

void ElidingLabel::paintEvent(QPaintEvent* event)
{
    const QString shown = shownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    // The shortened text follows the label's alignment, mirrored for right-to-left layouts, and is
    // greyed when disabled.
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), shown, foregroundRole());
}

bool ElidingLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip &&
        ShowWholeText(this, static_cast<QHelpEvent*>(event)->globalPos(), shownText(), text(), rect()))
        return true;
    return QLabel::event(event);
}

ElidingLineEdit::ElidingLineEdit(QWidget* parent, Qt::TextElideMode mode) : QLineEdit(parent), mode_(mode)
{
    setReadOnly(true);
}

QRect ElidingLineEdit::textArea() const
{
    // A line edit keeps 2 pixels beside its text and scrolls once the text
    // takes all the rest.
    constexpr int Beside = 2;
    // Example: a contents width of 100 with no text margins leaves 95 for the text.
    return contentsRect().marginsRemoved(textMargins()).adjusted(Beside, 0, -Beside - 1, 0);
}

QString ElidingLineEdit::shownText() const
{
    return ElidedToFit(fontMetrics(), text(), mode_, textArea().width());
}

void ElidingLineEdit::paintEvent(QPaintEvent* event)
{
    const QString shown = shownText();
    // While focused, the normal paint shows the whole text, so moving the cursor and selecting
    // work on the real text.
    if (hasFocus() || shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    // The panel is drawn by the style as QLineEdit would draw it, and the shortened text is drawn
    // over it.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(textArea(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

bool ElidingLineEdit::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip &&
        ShowWholeText(this, static_cast<QHelpEvent*>(event)->globalPos(), shownText(), text(), rect()))
        return true;
    return QLineEdit::event(event);
}
