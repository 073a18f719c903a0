/*
 * Turns a press and release into a clicked signal. A left press arms pressed_. A later left
 * release inside the label's rectangle then emits clicked, after QLabel's own handling. The
 * background is the palette's Window colour, which the label fills itself.
 */
#include "widgets/ClickLabel.h"

#include <QMouseEvent>

ClickLabel::ClickLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setAutoFillBackground(true);
}

void ClickLabel::setBackground(const QColor& colour)
{
    // Setting the colour without a group sets it in every group, disabled included.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
}

QColor ClickLabel::background() const { return palette().color(QPalette::Window); }

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the label, or with another button, disarms it without a click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}
