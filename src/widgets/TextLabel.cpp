#include "widgets/TextLabel.h"

#include <QLabel>

namespace {

QLabel* MakeColouredLabel(QWidget* parent, const QString& name, const QString& text, const QColor& foreground,
                          const QColor& background)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, foreground);
    if (background.isValid()) {
        pal.setColor(QPalette::Window, background);
        l->setAutoFillBackground(true);
    }
    l->setPalette(pal);
    return l;
}

}  // namespace

QLabel* MakeTextLabel(QWidget* parent, const QString& name, const QString& text, int x, int y,
                      const QColor& foreground, const QColor& background)
{
    QLabel* l = MakeColouredLabel(parent, name, text, foreground, background);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QLabel* MakeBoxLabel(QWidget* parent, const QString& name, const QString& text, const QRect& rect,
                     const QColor& background, Qt::Alignment alignment)
{
    QLabel* l = MakeColouredLabel(parent, name, text, QColor(0, 0, 0), background);
    l->setGeometry(rect);
    l->setAlignment(alignment);
    return l;
}
