#pragma once
// A filled rectangle: frames, grid lines and the backdrops that show through
// the gaps between cells.

#include <QColor>
#include <QRect>

class QWidget;

QWidget* MakeColourBlock(QWidget* parent, const QRect& rect, const QColor& colour);
