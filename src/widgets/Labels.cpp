#include "widgets/Labels.h"

#include <QLabel>

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& r, Qt::Alignment align,
                  const QColor& back)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(r);
    l->setAlignment(align);
    if (back.isValid()) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, back);
        l->setPalette(pal);
        l->setAutoFillBackground(true);
    }
    return l;
}
