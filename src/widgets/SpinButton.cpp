#include "widgets/SpinButton.h"

#include <QToolButton>

SpinButton::SpinButton(QWidget* parent, const QString& name, const QRect& geometry) : QWidget(parent)
{
    setObjectName(name);
    setGeometry(geometry);
    const int upHeight = geometry.height() / 2;
    auto make = [&](const QString& suffix, Qt::ArrowType arrow, int y, int h) {
        auto* b = new QToolButton(this);
        b->setObjectName(name + suffix);
        b->setArrowType(arrow);
        b->setAutoRepeat(true);
        b->setGeometry(0, y, geometry.width(), h);
        return b;
    };
    up_ = make(QStringLiteral("Up"), Qt::UpArrow, 0, upHeight);
    down_ = make(QStringLiteral("Down"), Qt::DownArrow, upHeight, geometry.height() - upHeight);
    connect(up_, &QToolButton::clicked, this, &SpinButton::upClicked);
    connect(down_, &QToolButton::clicked, this, &SpinButton::downClicked);
}
