#pragma once
// Plain labels of the windows: a caption in a colour, on the window's background
// or on a colour of its own.

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// A label sized to its text, its top-left corner at (x, y).
QLabel* MakeTextLabel(QWidget* parent, const QString& name, const QString& text, int x, int y,
                      const QColor& foreground = QColor(0, 0, 0), const QColor& background = QColor());
// A label of fixed place and size.
QLabel* MakeBoxLabel(QWidget* parent, const QString& name, const QString& text, const QRect& rect,
                     const QColor& background = QColor(), Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
