#pragma once
// Named buttons, check boxes and radio buttons at fixed places, for the
// reduction windows.

#include <QPushButton>
#include <QRect>
#include <QString>

inline QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QRect& r)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(r);
    return b;
}

// A check box or radio button with its caption and state.
template <typename Toggle>
Toggle* MakeToggle(QWidget* parent, const QString& name, const QString& caption, const QRect& r, bool on)
{
    auto* t = new Toggle(caption, parent);
    t->setObjectName(name);
    t->setGeometry(r);
    t->setChecked(on);
    return t;
}
