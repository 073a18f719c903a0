/*
 * Creates a plain child widget covering the rectangle and filled with the colour through its
 * palette's Window role.
 */
#include "widgets/ColourBlock.h"

#include <QWidget>

QWidget* MakeColourBlock(QWidget* parent, const QRect& rect, const QColor& colour)
{
    auto* block = new QWidget(parent);
    block->setGeometry(rect);
    QPalette pal = block->palette();
    pal.setColor(QPalette::Window, colour);
    block->setPalette(pal);
    block->setAutoFillBackground(true);
    return block;
}
