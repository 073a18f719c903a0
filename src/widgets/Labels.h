#pragma once
// A named label at a fixed place, optionally on a colour of its own.

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& r,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, const QColor& back = QColor());
